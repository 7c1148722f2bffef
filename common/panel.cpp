/*
 * Saves the screen under a rectangle, draws a panel over it and puts the old picture back. Create
 * has to come before Draw, since it is the step that copies the screen, and RestoreBackground
 * before Destroy, which frees the copy.
 */
#include "common/panel.h"

#include <new>

#include "common/exits.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"

namespace common {

Panel* Panel::Create(Panel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!panel) panel = new (std::nothrow) Panel;
  if (!panel) return nullptr;
  panel->x1 = x1;
  panel->y1 = y1;
  panel->x2 = x2;
  panel->y2 = y2;
  panel->imageSaved = 1;
  panel->image = nullptr;
  panel->SaveBackground();
  return panel;
}

void Panel::SaveBackground() {
  // The cursor must be gone before the copy is taken, or it would be saved as part of the
  // background.
  const HiddenMouseCursor hidden;
  delete[] image;
  image = new (std::nothrow) uint8_t[gfx::ImageSize(x1, y1, x2, y2 + 1)];
  if (image) {
    gfx::GetImage(x1, y1, x2, y2, image);
  } else {
    ReportOutOfMemory();
  }
}

void Panel::RestoreBackground() {
  const HiddenMouseCursor hidden;
  if (image) gfx::PutImage(x1, y1, image, gfx::PutMode::Copy);
}

void Panel::Destroy(int16_t flags) {
  if (imageSaved) {
    delete[] image;
    image = nullptr;
  }
  // Bit 0 is for a panel made with new, as Create does when given null; one in the caller's own
  // storage must come without it.
  if (flags & 1) delete this;
}

void Panel::Draw(const char* title, int16_t fillColour, uint8_t showTitle, uint8_t border, int16_t) {
  FillBar(x1 + 2, y1 + 2, x2 - 2, y2 - 2, fillColour);
  const HiddenMouseCursor hidden;
  if (border) {
    gfx::SetColour(gfx::kDarkGrey);
    gfx::Rectangle(x1, y1, x2, y2 - 2);
    gfx::Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 4);
    gfx::SetFillStyle(gfx::FillPattern::Solid, fillColour);
    // The fill spreads from the centre until it meets dark grey, so the borders must already be
    // drawn in that colour.
    gfx::FloodFill((x1 + x2) / 2, (y1 + y2) / 2, gfx::kDarkGrey);
  }
  if (showTitle && title) gfx::OutTextXY(x1 + 8, y1 + 8, title);
}

}  // namespace common
