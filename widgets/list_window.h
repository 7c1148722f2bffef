#pragma once
// The window of a list: a framed window that keeps the rectangle it was
// asked for, since opening widens x2 for the title and moves y1 below it.
#include <cstdint>

#include "widgets/framed_window.h"

namespace widgets {

struct ListWindow : FramedWindow {
  uint32_t requestedX1 : 10 = 0;
  uint32_t requestedY1 : 9 = 0;
  uint32_t requestedX2 : 10 = 0;
  uint32_t requestedY2 : 9 = 0;
  uint32_t requestedSpare : 2 = 0;

  static ListWindow* Create(ListWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Frees the title, and the object itself when bit 0 of flags is set.
  void Destroy(int16_t flags);
};

}  // namespace widgets
