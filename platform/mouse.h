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

// Front ends and tests feed the state through these. Positions are pixels
// of the screen as shown: 640 x 480 in graphics mode, 640 x 400 in text mode
// (80 x 25 cells of 8 x 16); the driver answers text-mode positions in its
// own units, 8 a cell. Button 0 is the left, 1 the right.
void MoveTo(int x, int y);
// With `shownUntilSeen` (the window, whose clicks can be shorter than a
// program's round of polls), a press is answered as down by the state
// queries of the program's next round (until its next idle sleep) even when
// the button was let go before them, unless half a second passed; the press
// and release counts are the same either way.
void SetButton(int button, bool down, bool shownUntilSeen = false);

}  // namespace mouse
