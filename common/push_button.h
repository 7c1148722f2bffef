#pragma once
// The push button of the graphics screens: a face with a shadow, a caption,
// a dotted focus frame, a pressed look drawn over a saved image, and the
// click test that follows the left mouse button until it is let go.
#include <cstdint>

namespace common {

struct PushButton {
  uint32_t focused : 1 = 0;   // carries the focus frame
  uint32_t built : 1 = 0;     // set by every construction
  uint32_t disabled : 1 = 0;  // a blank entry of the key panel
  uint32_t x1 : 10 = 0;
  uint32_t y1 : 9 = 0;
  uint32_t x2 : 10 = 0;
  uint32_t y2 : 9 = 0;
  uint32_t spare : 7 = 0;
  char caption[15] = {};
  // Screen image under the button while it looks pressed.
  uint8_t* image = nullptr;

  // Fills `button` (a new one when null) and returns it.
  static PushButton* Create(PushButton* button, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* caption,
                            uint8_t focused, uint8_t disabled);
  // The storage itself, or a new empty button when none is given.
  static PushButton* Allocate(PushButton* storage);
  void Init(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* caption, uint8_t focused, uint8_t disabled);
  // Frees a held image, and the button itself when bit 0 of flags is set.
  void Destroy(int16_t flags);

  // acctmain's look: grey face, magenta shadow, caption from x1 + 5.
  void Draw(int16_t focusColour, int16_t textColour);
  // The children's look: caption centred, shadow one pixel further in.
  void DrawCentred(int16_t focusColour, int16_t textColour, int16_t faceColour);
  void Focus(int16_t colour);
  // Covers the focus frame with a solid frame in the colour (the face colour).
  void Unfocus(int16_t colour);

  void SaveBackground();
  void RestoreBackground();
  void DrawPressed();
  // Puts the saved image back and frees it.
  void ReleaseBackground();
  // 1 when the left button was pressed and let go inside the button.
  uint8_t WasClicked();
};

}  // namespace common
