#pragma once
// The print program's modal use of a menu: shown, then polled until answered.
#include "common/result.h"

struct ListMenu;

namespace rpto {

// The chosen index, or ListMenu::kEscaped.
int ChooseFromMenu(ListMenu& menu);
// The whole screen as the text window, white on black, cleared.
void ClearScreenWhiteOnBlack();
// No memory for a menu: "Not Enough Memory." shown, and the failure that
// gives the run its status.
common::Result<> ReportedOutOfMemory();

}  // namespace rpto
