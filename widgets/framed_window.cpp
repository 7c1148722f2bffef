#include "widgets/framed_window.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/message_box.h"
#include "widgets/wrapped_text.h"

using namespace common;

namespace widgets {

namespace {

constexpr int kTitleBarHeight = 15;

// Strip k covers rows top(k) to top(k) + h, with h = (y2 - y1 + 3) / 4.
int StripHeight(const FramedWindow& w) { return (static_cast<int>(w.y2) - static_cast<int>(w.y1) + 3) / 4; }
int StripTop(const FramedWindow& w, int k) { return static_cast<int>(w.y1) + k * (StripHeight(w) + 1); }

// Clearing backgroundSaved as well lets a later Open save the screen afresh.
void FreeStrips(FramedWindow& w) {
  for (uint8_t*& strip : w.strips) {
    delete[] strip;
    strip = nullptr;
  }
  w.backgroundSaved = 0;
}

}  // namespace

// Storage passed in must already be a constructed window, since title and strips are left as they
// are. The bit fields keep x up to 1023 and y up to 511.
FramedWindow* FramedWindow::Create(FramedWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!window) window = new (std::nothrow) FramedWindow;
  if (!window) return nullptr;
  window->x1 = static_cast<uint32_t>(x1);
  window->y1 = static_cast<uint32_t>(y1);
  window->x2 = static_cast<uint32_t>(x2);
  window->y2 = static_cast<uint32_t>(y2);
  window->backgroundSaved = 0;
  return window;
}

void FramedWindow::SetTitle(uint8_t spareFlag, uint8_t isTitled, const char* text, uint8_t save) {
  spare = spareFlag & 1;
  titled = isTitled & 1;
  saveBackground = save & 1;
  // The old title is freed before text is read, so text must not point into it. A null text gives
  // an empty title, and a failed allocation leaves null, which Open draws as "".
  delete[] title;
  title = nullptr;
  const std::size_t length = text ? std::strlen(text) : 0;
  title = new (std::nothrow) char[length + 1];
  if (title) {
    if (length) std::memcpy(title, text, length);
    title[length] = '\0';
  }
}

void FramedWindow::Open(int16_t fillColour) {
  const HiddenMouseCursor hidden;
  const char* text = title ? title : "";
  const int textWidth = gfx::TextWidth(text);
  if (titled && textWidth > static_cast<int>(x2) - static_cast<int>(x1)) x2 = x1 + textWidth + 8;
  if (saveBackground && !backgroundSaved) SaveBackground();
  if (titled) {
    FillBar(x1, y1, x2, y1 + kTitleBarHeight - 1, gfx::kBlue);
    gfx::SetColour(gfx::kYellow);
    gfx::OutTextXY(x1 + (x2 - x1) / 2 - textWidth / 2, y1 + 4, text);
    y1 = y1 + kTitleBarHeight;
  }
  gfx::SetColour(gfx::kBrown);
  gfx::Rectangle(x1, y1, x2, y2);
  // A window one or two rows high has no inside; filling the turned-round
  // rectangle would paint above it, outside what was saved.
  if (x2 >= x1 + 2 && y2 >= y1 + 2) FillBar(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fillColour);
}

void FramedWindow::SaveBackground() {
  backgroundSaved = 1;
  const int h = StripHeight(*this);
  for (int k = 0; k < 4; ++k) {
    const int top = StripTop(*this, k);
    strips[k] = new (std::nothrow) uint8_t[gfx::ImageSize(x1, top, x2, top + h + 1)];
    if (!strips[k]) {
      FreeStrips(*this);
      // The window cannot be taken back off the screen: acctmain stops.
      ShowNotEnoughMemory();
      std::exit(0);
    }
    const HiddenMouseCursor hidden;
    gfx::GetImage(x1, top, x2, top + h, strips[k]);
  }
}

void FramedWindow::Close() {
  const HiddenMouseCursor hidden;
  if (titled) y1 = y1 - kTitleBarHeight;
  if (saveBackground) {
    if (backgroundSaved) {
      for (int k = 0; k < 4; ++k) {
        if (strips[k]) gfx::PutImage(x1, StripTop(*this, k), strips[k], gfx::PutMode::Copy);
      }
    }
    FreeStrips(*this);
  } else {
    FillBar(x1, y1, x2, y2, static_cast<int16_t>(gfx::BkColour()));
  }
}

void FramedWindow::Destroy(int16_t flags) {
  delete[] title;
  title = nullptr;
  FreeStrips(*this);
  if (flags & 1) delete this;
}

ListWindow* ListWindow::Create(ListWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!window) window = new (std::nothrow) ListWindow;
  if (!window) return nullptr;
  FramedWindow::Create(window, x1, y1, x2, y2);
  window->requestedX1 = static_cast<uint32_t>(x1);
  window->requestedY1 = static_cast<uint32_t>(y1);
  window->requestedX2 = static_cast<uint32_t>(x2);
  window->requestedY2 = static_cast<uint32_t>(y2);
  return window;
}

void ListWindow::Destroy(int16_t flags) {
  // The destructor is not virtual, so the base gets 0 and the object is deleted here under its own
  // type.
  FramedWindow::Destroy(0);
  if (flags & 1) delete this;
}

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
    // Placed from the requested rectangle because Open has already moved y1. The offset of 18
    // clears the 15-pixel title bar with 3 to spare.
    DrawWrappedText(requestedX1, isTitled ? requestedY1 + 18 : requestedY1, requestedX2, requestedY2, 6, 8, text);
  }
}

void MessageWindow::Destroy(int16_t flags) {
  // Close needs the strips, which the base Destroy frees.
  Close();
  FramedWindow::Destroy(0);
  if (flags & 1) delete this;
}

}  // namespace widgets
