/*
 * Keeps a fixed column of push buttons paired with key codes. Create must run first, as it
 * allocates the buttons and sets the rectangle; Layout then places and labels them, Draw paints
 * them, and Poll turns a key or click into an entry index.
 */
#include "widgets/key_panel.h"

#include <new>

#include "widgets/screen_basics.h"

using namespace common;

namespace widgets {

KeyPanel keyPanel = [] {
  KeyPanel panel;
  KeyPanel::Create(&panel, 541, 83, 637, 383);
  return panel;
}();

KeyPanel* KeyPanel::Create(KeyPanel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!panel) panel = new (std::nothrow) KeyPanel;
  if (!panel) return nullptr;
  for (int i = 0; i < kKeyPanelEntries; ++i) {
    PushButton::Allocate(&panel->buttons[i]);
    panel->keyCodes[i] = -1;
  }
  panel->x1 = x1;
  panel->y1 = y1;
  panel->x2 = x2;
  panel->y2 = y2;
  return panel;
}

void KeyPanel::Layout(const char (*captions)[kKeyPanelCaptionSize], const int16_t* codes, int16_t count) {
  if (count < 0) count = 0;
  if (count > kKeyPanelEntries) count = kKeyPanelEntries;
  // Fourteen equal shares less a 2-pixel gap: for y 83 to 383, 300 / 14 - 2 gives h = 19, so tops
  // lie 21 apart and the last button ends at 375.
  const int h = (y2 - y1) / kKeyPanelEntries - 2;
  for (int i = 0; i < kKeyPanelEntries; ++i) {
    const int top = y1 + i * (h + 2);
    const bool used = i < count;
    keyCodes[i] = used ? codes[i] : -1;
    // A caption slot need not be terminated: the button reads and keeps at
    // most 14 characters.
    static_assert(sizeof buttons[i].caption == kKeyPanelCaptionSize);
    buttons[i].Init(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(top), static_cast<int16_t>(x2 - 2),
                    static_cast<int16_t>(top + h), used ? captions[i] : " ", 0, used ? 0 : 1);
  }
  visibleCount = static_cast<uint8_t>(count);
}

void KeyPanel::Draw() {
  for (PushButton& button : buttons) button.Draw(3, 9);
}

int16_t KeyPanel::Poll(int16_t key) {
  // Entries past visibleCount hold -1, so stopping here keeps a `key` of -1 from matching them.
  for (int i = 0; i < visibleCount && i < kKeyPanelEntries; ++i) {
    if (key == keyCodes[i] || buttons[i].WasClicked()) {
      Beep();
      return static_cast<int16_t>(i);
    }
  }
  return -1;
}

}  // namespace widgets
