/*
 * Keeps a bar of 14 button slots and turns a key or a click into the index of an entry. Create
 * sets the bounds and allocates the buttons; Layout then gives them captions, codes and
 * rectangles, and until it has run a new panel has no visible entry to answer for. WaitForInput
 * repeats Poll until a key or a click arrives.
 */
#include "query/key_panel.h"

#include "platform/gfx.h"
#include "platform/kbd.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace query {

namespace {

constexpr int kCaptionPadding = 8;

int CaptionWidth(const char* caption) {
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
  return gfx::TextWidth(caption);
}

}  // namespace

KeyPanel* KeyPanel::Create(KeyPanel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t horizontal) {
  if (!panel) panel = new KeyPanel;
  panel->x1 = x1;
  panel->y1 = y1;
  panel->x2 = x2;
  panel->y2 = y2;
  panel->horizontal = horizontal;
  for (int i = 0; i < kKeyPanelEntries; ++i) {
    PushButton::Allocate(&panel->buttons[i]);
    panel->keyCodes[i] = -1;
  }
  return panel;
}

void KeyPanel::Layout(const char (*captions)[kKeyPanelCaptionSize], const int16_t* codes, int16_t count) {
  // Stacked entries divide the height by 14 whatever the count: 280 pixels give a pitch of 20 and
  // buttons 18 high.
  const int h = (y2 - y1) / kKeyPanelEntries - 2;
  int before = 0;  // the widths of the entries to the left
  for (int i = 0; i < kKeyPanelEntries; ++i) {
    const bool used = i < count;
    const char* caption = used ? captions[i] : " ";
    keyCodes[i] = used ? codes[i] : static_cast<int16_t>(-1);
    int bx1, by1, bx2, by2;
    if (horizontal) {
      const int width = CaptionWidth(caption) + kCaptionPadding;
      // Widths of 32 and 40 put the first three entries at x1, x1 + 34 and x1 + 76.
      bx1 = x1 + before + 2 * i;
      bx2 = bx1 + width;
      by1 = y1 + 2;
      by2 = y2 - 2;
      before += width;
    } else {
      bx1 = x1 + 2;
      bx2 = x2 - 2;
      by1 = y1 + i * (h + 2);
      by2 = by1 + h;
    }
    buttons[i].Init(static_cast<int16_t>(bx1), static_cast<int16_t>(by1), static_cast<int16_t>(bx2),
                    static_cast<int16_t>(by2), caption, 0, used ? 0 : 1);
  }
  visibleCount = static_cast<uint8_t>(count);
}

void KeyPanel::Draw() {
  // A stacked panel also draws its unused entries, which Layout gave a blank caption.
  const int shown = horizontal ? visibleCount : kKeyPanelEntries;
  for (int i = 0; i < shown; ++i) buttons[i].DrawCentred(gfx::kGreen, gfx::kLightBlue, gfx::kLightGrey);
}

int16_t KeyPanel::Poll(int16_t key) {
  for (int i = 0; i < visibleCount; ++i) {
    if (key == keyCodes[i] || buttons[i].WasClicked()) {
      Beep();
      return static_cast<int16_t>(i);
    }
  }
  return -1;
}

int16_t KeyPanel::WaitForInput(int16_t& key) {
  for (;;) {
    key = -1;
    if (kbd::KeyWaiting()) {
      key = static_cast<int16_t>(kbd::ReadKey());
      return Poll(key);
    }
    // Not -1 here: a visible entry with code -1 would answer at once.
    const int16_t clicked = Poll(kClicksOnly);
    if (clicked >= 0) return clicked;
  }
}

void KeyPanel::Destroy() {
  for (PushButton& button : buttons) button.Destroy(0);
}

}  // namespace query
