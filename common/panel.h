#pragma once
// The children's panel: a rectangle of the graphics screen that keeps the
// image it covers from the moment it is made.
#include <cstdint>

namespace common {

struct Panel {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t imageSaved = 0;    // the panel owns a saved screen image
  uint8_t* image = nullptr;  // the screen saved under the rectangle

  // Fills `panel` (a new one when null; null when that fails) and saves the
  // screen under it.
  static Panel* Create(Panel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void SaveBackground();
  // Puts the saved image back; it stays saved for another restore.
  void RestoreBackground();
  // Frees the image, and the panel itself when bit 0 of flags is set.
  void Destroy(int16_t flags);
  // Face in the fill colour, optional double border in dark grey, optional
  // title at (x1 + 8, y1 + 8) in the current colour. `unused` is taken for
  // the callers' sake and ignored.
  void Draw(const char* title, int16_t fillColour, uint8_t showTitle, uint8_t border, int16_t unused);
};

}  // namespace common
