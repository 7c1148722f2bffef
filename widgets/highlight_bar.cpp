#include "widgets/highlight_bar.h"

#include <new>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/message_box.h"

using namespace common;

namespace widgets {

namespace {

struct BarRect {
  int left, top, right, bottom, colour;
};

BarRect CurrentRect(const HighlightBar& bar) {
  if (!bar.twoColumns)
    return {static_cast<int>(bar.x1), static_cast<int>(bar.y1), static_cast<int>(bar.x2), static_cast<int>(bar.y2),
            gfx::kDarkGrey};
  const int left = bar.x1 + bar.column * (bar.columnWidth + bar.columnGap);
  return {left, static_cast<int>(bar.y1), left + static_cast<int>(bar.columnWidth), static_cast<int>(bar.y2),
          gfx::kLightCyan};
}

// Makes room for the current rectangle; a bar moved to a larger rectangle
// than the one it was made for must not save past its buffer.
bool EnsureImage(HighlightBar& bar, const BarRect& r) {
  const std::size_t needed = gfx::ImageSize(r.left, r.top, r.right, r.bottom + 1);
  // A buffer that is large enough is kept, so it grows but does not shrink. Replacing it drops the
  // saved pixels, hence imageHeld is cleared below.
  if (bar.image && bar.imageCapacity >= needed) return true;
  delete[] bar.image;
  bar.image = new (std::nothrow) uint8_t[needed];
  bar.imageCapacity = bar.image ? needed : 0;
  bar.imageHeld = false;
  if (!bar.image) ShowNotEnoughMemory();
  return bar.image != nullptr;
}

}  // namespace

HighlightBar* HighlightBar::Create(HighlightBar* bar, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                   uint8_t twoColumns, int16_t columnWidth, int16_t columnGap) {
  if (!bar) bar = new (std::nothrow) HighlightBar;
  if (!bar) return nullptr;
  bar->x1 = static_cast<uint32_t>(x1);
  bar->y1 = static_cast<uint32_t>(y1);
  bar->x2 = static_cast<uint32_t>(x2);
  bar->y2 = static_cast<uint32_t>(y2);
  bar->twoColumns = twoColumns & 1;
  bar->columnWidth = static_cast<uint32_t>(columnWidth);
  bar->columnGap = static_cast<uint32_t>(columnGap);
  bar->column = 0;
  // The storage is treated as holding no image; one still owned by it must be freed with Destroy
  // beforehand. If the allocation fails the bar is still returned, and Show tries again.
  bar->image = nullptr;
  bar->imageCapacity = 0;
  bar->imageHeld = false;
  bar->AllocateImage();
  return bar;
}

void HighlightBar::AllocateImage() {
  const BarRect whole{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), 0};
  EnsureImage(*this, whole);
}

void HighlightBar::Show() {
  const BarRect r = CurrentRect(*this);
  if (!EnsureImage(*this, r)) return;
  const HiddenMouseCursor hidden;
  gfx::GetImage(r.left, r.top, r.right, r.bottom, image);
  imageHeld = true;
  FillBar(r.left, r.top, r.right, r.bottom, r.colour);
  gfx::PutImage(r.left, r.top, image, gfx::PutMode::Xor);
}

void HighlightBar::ShowInColumn(int16_t newColumn) {
  column = static_cast<uint32_t>(newColumn) & 0xF;
  Show();
}

void HighlightBar::Hide() {
  if (!image || !imageHeld) return;
  const BarRect r = CurrentRect(*this);
  const HiddenMouseCursor hidden;
  gfx::PutImage(r.left, r.top, image, gfx::PutMode::Copy);
}

void HighlightBar::MoveTo(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  x1 = static_cast<uint32_t>(left);
  y1 = static_cast<uint32_t>(top);
  x2 = static_cast<uint32_t>(right);
  y2 = static_cast<uint32_t>(bottom);
}

void HighlightBar::MoveBy(int16_t dx, int16_t dy) {
  Hide();
  MoveTo(static_cast<int16_t>(x1 + dx), static_cast<int16_t>(y1 + dy), static_cast<int16_t>(x2 + dx),
         static_cast<int16_t>(y2 + dy));
  Show();
}

void HighlightBar::Destroy(int16_t flags) {
  delete[] image;
  image = nullptr;
  imageCapacity = 0;
  imageHeld = false;
  if (flags & 1) delete this;
}

}  // namespace widgets
