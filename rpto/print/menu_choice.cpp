/*
 * Holds the blocking menu call, the screen reset and the out-of-memory result that the setup menu
 * and the designer share.
 */
#include "rpto/print/menu_choice.h"

#include "common/exits.h"
#include "platform/con.h"
#include "rpto/list_menu.h"
#include "rpto/text_window.h"

namespace rpto {

int ChooseFromMenu(ListMenu& menu) {
  menu.Show();
  int chosen;
  // Poll returns without a key too, so this loop spins until Enter or Esc.
  while ((chosen = menu.Poll()) == ListMenu::kNothingYet) {}
  return chosen;
}

void ClearScreenWhiteOnBlack() {
  SetTextWindow(1, 1, 80, 25);
  con::TextColour(15);
  con::TextBackground(0);
  con::ClrScr();
}

common::Result<> ReportedOutOfMemory() {
  common::ReportOutOfMemory();
  return common::Fail("Not Enough Memory.");
}

}  // namespace rpto
