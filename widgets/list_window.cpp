/*
 * Builds a list's window in the caller's storage or on the heap, and notes the corners asked for
 * before anything can move them.
 */
#include "widgets/list_window.h"

#include <new>

namespace widgets {

ListWindow* ListWindow::Create(ListWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!window) window = new (std::nothrow) ListWindow;
  if (!window) return nullptr;
  FramedWindow::Create(window, x1, y1, x2, y2);
  // The bit fields hold 0 to 1023 for x and 0 to 511 for y; higher bits are dropped.
  window->requestedX1 = static_cast<uint32_t>(x1);
  window->requestedY1 = static_cast<uint32_t>(y1);
  window->requestedX2 = static_cast<uint32_t>(x2);
  window->requestedY2 = static_cast<uint32_t>(y2);
  return window;
}

void ListWindow::Destroy(int16_t flags) {
  FramedWindow::Destroy(0);
  if (flags & 1) delete this;
}

}  // namespace widgets
