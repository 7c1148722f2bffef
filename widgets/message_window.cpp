/*
 * Shows a text in a framed window: Create records the rectangle, Open draws frame and text from
 * it, and Destroy closes the window before freeing it.
 */
#include "widgets/message_window.h"

#include <new>

#include "widgets/wrapped_text.h"

namespace widgets {

MessageWindow* MessageWindow::Create(MessageWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!window) window = new (std::nothrow) MessageWindow;
  if (!window) return nullptr;
  FramedWindow::Create(window, x1, y1, x2, y2);
  window->requestedX1 = x1;
  window->requestedY1 = y1;
  window->requestedX2 = x2;
  window->requestedY2 = y2;
  return window;
}

void MessageWindow::Open(const char* text, const char* titleText, uint8_t isTitled, uint8_t drawText) {
  SetTitle(isTitled, isTitled, titleText, 1);
  FramedWindow::Open(7);
  if (drawText) {
    // With a title the text starts 18 pixels lower, so y1 200 gives 218.
    DrawWrappedText(requestedX1, isTitled ? requestedY1 + 18 : requestedY1, requestedX2, requestedY2, 6, 8, text);
  }
}

void MessageWindow::Destroy(int16_t flags) {
  Close();
  FramedWindow::Destroy(0);
  // Bit 0 is for objects Create allocated; one on the stack needs 0.
  if (flags & 1) delete this;
}

}  // namespace widgets
