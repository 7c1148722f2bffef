#pragma once
// A window with a brown frame, an optional blue title bar, and the screen
// under it saved in four horizontal strips and put back on closing; and its
// two kinds that keep the rectangle they were asked for: the window of a
// list and the window of a message.
#include <cstdint>

namespace widgets {

struct FramedWindow {
  uint32_t x1 : 10 = 0;
  uint32_t y1 : 9 = 0;   // 15 pixels down while a titled window is open
  uint32_t x2 : 10 = 0;  // widened by Open to fit the title
  uint32_t y2 : 9 = 0;
  uint32_t spare : 1 = 0;
  uint32_t titled : 1 = 0;
  uint32_t saveBackground : 1 = 0;
  uint32_t backgroundSaved : 1 = 0;
  uint32_t unused : 6 = 0;
  char* title = nullptr;  // heap copy, owned
  uint8_t* strips[4] = {};

  static FramedWindow* Create(FramedWindow* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Stores the flags and a copy of the title (replacing an earlier one).
  void SetTitle(uint8_t spare, uint8_t titled, const char* title, uint8_t saveBackground);
  void Open(int16_t fillColour);
  void SaveBackground();
  // Puts the saved strips back, or clears the area in the background colour.
  void Close();
  // Frees the title, and the window itself when bit 0 of flags is set.
  void Destroy(int16_t flags);
};

// The window of a list: a framed window that keeps the rectangle it was
// asked for, since opening widens x2 for the title and moves y1 below it.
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

// A framed window showing a wrapped text, placed from the rectangle it was
// asked for.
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
