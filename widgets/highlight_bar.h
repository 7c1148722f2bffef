#pragma once
// The bar that marks the current row (or cell) of a list by inverting it:
// colour c becomes c XOR 8 in one-column mode, c XOR 11 in a column cell.
#include <cstddef>
#include <cstdint>

namespace widgets {

struct HighlightBar {
  uint32_t x1 : 10 = 0;
  uint32_t y1 : 9 = 0;
  uint32_t x2 : 10 = 0;
  uint32_t y2 : 9 = 0;
  uint32_t columnWidth : 10 = 0;  // one column's bar in two-column mode
  uint32_t column : 4 = 0;        // current column, 0 or 1
  uint32_t columnGap : 10 = 0;
  uint32_t twoColumns : 1 = 0;
  uint32_t spare : 1 = 0;
  // The screen under the bar, saved by Show and put back by Hide.
  uint8_t* image = nullptr;
  std::size_t imageCapacity = 0;
  bool imageHeld = false;  // Show has saved something Hide can put back

  static HighlightBar* Create(HighlightBar* bar, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t twoColumns,
                              int16_t columnWidth, int16_t columnGap);
  // The buffer for (x1, y1)-(x2, y2 + 1); "Not Enough Memory" when it fails.
  void AllocateImage();
  void Show();
  void ShowInColumn(int16_t column);
  void Hide();
  // A new rectangle, nothing drawn.
  void MoveTo(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Hides the bar, moves it by (dx, dy) keeping its size, shows it.
  void MoveBy(int16_t dx, int16_t dy);
  // Frees the image, and the bar itself when bit 0 of flags is set.
  void Destroy(int16_t flags);
};

}  // namespace widgets
