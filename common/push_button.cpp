/*
 * Draws the push buttons of the graphics screens and follows a left click until the mouse button
 * is let go. Create or Init sets the bounds, caption and flags that the draw methods work from. On
 * a press inside, WasClicked calls DrawPressed, which saves the screen under the button into
 * `image`; on release, ReleaseBackground puts it back and frees it. The mouse position passes
 * through the shared mouseState, and a completed click restamps the shared idleStart.
 */
#include "common/push_button.h"

#include <cstring>
#include <new>

#include "common/exits.h"
#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "common/program_hooks.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"

namespace common {

namespace {

void SetCaption(char (&caption)[15], const char* text) {
  // Clearing all 15 bytes and copying at most 14 keeps the caption NUL-terminated, since strncpy
  // adds no NUL to a longer text.
  std::memset(caption, 0, sizeof caption);
  if (text) std::strncpy(caption, text, sizeof caption - 1);
}

void FrameRect(int x1, int y1, int x2, int y2, int colour, gfx::LineStyle style) {
  gfx::SetColour(colour);
  gfx::SetLineStyle(style, gfx::kThickWidth);
  gfx::Rectangle(x1, y1, x2, y2);
  gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
}

bool StrictlyInside(const PushButton& b, int x, int y) {
  return static_cast<int>(b.x1) < x && x < static_cast<int>(b.x2) && static_cast<int>(b.y1) < y &&
         y < static_cast<int>(b.y2);
}

}  // namespace

PushButton* PushButton::Create(PushButton* button, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* caption,
                               uint8_t focused, uint8_t disabled) {
  if (!button) button = new (std::nothrow) PushButton;
  if (!button) return nullptr;
  button->Init(x1, y1, x2, y2, caption, focused, disabled);
  return button;
}

PushButton* PushButton::Allocate(PushButton* storage) { return storage ? storage : new (std::nothrow) PushButton; }

void PushButton::Init(int16_t left, int16_t top, int16_t right, int16_t bottom, const char* text, uint8_t isFocused,
                      uint8_t isDisabled) {
  built = 1;
  focused = isFocused & 1;
  disabled = isDisabled & 1;
  // The bounds go into bit-fields, 10 bits for x and 9 for y, so they must lie in 0..1023 and
  // 0..511; a larger value keeps just its low bits (1030 becomes 6).
  x1 = static_cast<uint32_t>(left);
  y1 = static_cast<uint32_t>(top);
  x2 = static_cast<uint32_t>(right);
  y2 = static_cast<uint32_t>(bottom);
  SetCaption(caption, text);
}

void PushButton::Destroy(int16_t flags) {
  delete[] image;
  image = nullptr;
  // Bit 0 is for a button that came from new, not for one filled in the caller's own storage.
  if (flags & 1) delete this;
}

void PushButton::Draw(int16_t focusColour, int16_t textColour) {
  const int left = x1, top = y1, right = x2, bottom = y2;
  FillBar(left - 2, top - 2, right + 2, bottom + 2, gfx::kLightGrey);
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kMagenta);
  gfx::Line(left + 1, bottom - 2, right - 1, bottom - 2);
  gfx::Line(right, top + 1, right, bottom - 1);
  gfx::SetColour(textColour);
  gfx::OutTextXY(left + 5, top + (bottom - top) / 2 - 4, caption);
  if (focused) FrameRect(left - 2, top - 2, right + 2, bottom + 2, focusColour, gfx::LineStyle::Dotted);
}

void PushButton::DrawCentred(int16_t focusColour, int16_t textColour, int16_t faceColour) {
  const int left = x1, top = y1, right = x2, bottom = y2;
  FillBar(left - 2, top - 2, right + 2, bottom + 2, faceColour);
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kMagenta);
  gfx::Line(left + 1, bottom - 2, right - 1, bottom - 2);
  gfx::Line(right - 2, top + 1, right - 2, bottom - 1);
  gfx::SetColour(textColour);
  // Room left after 8 pixels per character and a margin of 8. From 100 to 180 with 4 letters it is
  // 80 - 8 - 32 = 40, so the text starts at 100 + 3 + 20 = 123. A caption too wide starts at left
  // + 3.
  int slack = right - left - 8 - 8 * static_cast<int>(std::strlen(caption));
  if (slack < 0) slack = 1;
  gfx::OutTextXY(left + 3 + slack / 2, top + (bottom - top) / 2 - 4, caption);
  // The children's frame starts two pixels inside on the left, as they have it.
  if (focused) FrameRect(left + 2, top - 2, right + 2, bottom + 2, focusColour, gfx::LineStyle::Dotted);
}

void PushButton::Focus(int16_t colour) {
  focused = 1;
  const HiddenMouseCursor hidden;
  FrameRect(x1 - 2, y1 - 2, x2 + 2, y2 + 2, colour, gfx::LineStyle::Dotted);
}

void PushButton::Unfocus(int16_t colour) {
  focused = 0;
  const HiddenMouseCursor hidden;
  FrameRect(x1 - 2, y1 - 2, x2 + 2, y2 + 2, colour, gfx::LineStyle::Solid);
}

void PushButton::SaveBackground() {
  delete[] image;
  image = new (std::nothrow) uint8_t[gfx::ImageSize(x1, y1, x2, y2 + 1)];
  if (!image) {
    // Every hook is set, so no null test is needed; image stays null, which tells DrawPressed to
    // draw nothing.
    CurrentProgramHooks().buttonMemoryShortage();
    return;
  }
  const HiddenMouseCursor hidden;
  gfx::GetImage(x1, y1, x2, y2, image);
}

void PushButton::RestoreBackground() {
  if (!image) return;
  const HiddenMouseCursor hidden;
  gfx::PutImage(x1, y1, image, gfx::PutMode::Copy);
}

void PushButton::DrawPressed() {
  const HiddenMouseCursor hidden;
  SaveBackground();
  // Without a saved image the pressed look could not be taken back: skip it.
  if (image) {
    const int left = x1, top = y1, right = x2, bottom = y2;
    gfx::SetColour(gfx::kBlue);
    // Three nested corners along the top and left, from 2 pixels inside out to the edge (a runs 2,
    // 1, 0). All lines stay within the saved rectangle, so restoring it removes the whole look.
    for (int i = 0; i < 3; ++i) {
      const int a = 2 - i;
      gfx::Line(left + a, top + a, right + i - 2, top + a);
      gfx::Line(left + a, top + a, left + a, bottom + i - 2);
    }
    gfx::SetColour(gfx::kWhite);
    gfx::Line(left, bottom, right, bottom);
    gfx::Line(right, bottom, right, top);
    gfx::Line(left + 1, bottom - 1, right - 1, bottom - 1);
    gfx::Line(right - 1, bottom - 1, right - 1, top + 1);
  }
}

void PushButton::ReleaseBackground() {
  RestoreBackground();
  delete[] image;
  image = nullptr;
}

uint8_t PushButton::WasClicked() {
  ReadMouseState(mouseState);
  if (!(mouseState.buttons & 1)) return 0;
  if (StrictlyInside(*this, mouseState.x, mouseState.y)) {
    DrawPressed();
    do {
      ReadMouseState(mouseState);
    } while (mouseState.buttons & 1);
    mouseState.buttons = 0;
    ReleaseBackground();
  }
  // After a press inside, mouseState holds the release point, so dragging off the button before
  // letting go cancels the click. After a press outside, the position has not been read again and
  // the test fails as before.
  if (StrictlyInside(*this, mouseState.x, mouseState.y)) {
    idleStart = Now_s();
    return 1;
  }
  mouseState.buttons = 0;
  return 0;
}

}  // namespace common
