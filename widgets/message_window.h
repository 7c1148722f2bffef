#pragma once
// A framed window showing a wrapped text, placed from the rectangle it was
// asked for.
#include <cstdint>

#include "widgets/framed_window.h"

namespace widgets {

struct MessageWindow : FramedWindow {
  // The requested rectangle, unchanged by opening.
  int16_t requestedX1 = 0, requestedY1 = 0, requestedX2 = 0, requestedY2 = 0;

  static MessageWindow* Create(MessageWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Light grey window with the background saved; the text in brown, 16
  // pixels a line, below the title bar when titled.
  void Open(const char* text, const char* title, uint8_t titled, uint8_t drawText);
  // Closes the window (the screen comes back), frees the title, and the
  // object itself when bit 0 of flags is set.
  void Destroy(int16_t flags);
};

}  // namespace widgets
