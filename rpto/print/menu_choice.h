#pragma once
// The print program's modal use of a menu: shown, then polled until answered.
struct ListMenu;

namespace rpto {

// The chosen index, or ListMenu::kEscaped.
int ChooseFromMenu(ListMenu& menu);
// The whole screen as the text window, white on black, cleared.
void ClearScreenWhiteOnBlack();

}  // namespace rpto
