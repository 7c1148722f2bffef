#pragma once
// The title bar at the top of every screen and the status panel around the
// menus.
#include <cstdint>

namespace acctmain {

// The title bar at the top of the screen, with or without its picture.
void DrawTitleBar(uint8_t withLogo);
// The status panel (title bar, period, date, clock area, key panel); clears
// screenDirty.
void DrawStatusPanel();

}  // namespace acctmain
