#pragma once
// The mouse driver calls. Every call loads its function number into AX of
// the one register record and leaves the driver's reply there.
#include <cstdint>

#include "platform/mouse.h"

namespace common {

struct MouseState {
  int16_t buttons;  // button bits after a state query; press/release count after those queries
  int16_t x, y;
};

extern mouse::Registers mouseRegisters;
extern MouseState mouseState;

// Non-zero when a mouse driver is installed.
int16_t ResetMouse();
void ShowMouseCursor();
void HideMouseCursor();
void ReadMouseState(MouseState& state);
// Press and release information, always of the left button.
void ReadMousePress(MouseState& state);
void ReadMouseRelease(MouseState& state);

}  // namespace common
