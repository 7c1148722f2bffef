#pragma once
// The mouse driver of interrupt 33h over the machine's mouse state.
#include <cstdint>

namespace mouse {

struct Registers {
  uint16_t ax, bx, cx, dx, si, di, cflag;
};

// Runs driver function regs.ax (0 reset, 1 show, 2 hide, 3 state, 5 press
// information, 6 release information; BX names the button for 5 and 6) and
// leaves the reply in the same record. Other functions leave it unchanged.
// In text mode positions are in units of 8 per cell.
void Interrupt(Registers& regs);

// Front ends and tests feed the state through these.
void MoveTo(int x, int y);
void SetButton(int button, bool down);

}  // namespace mouse
