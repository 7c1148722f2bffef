#include "acctmain/books/masters_frame.h"

#include <cstring>

#include "acctmain/books/menu_window.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/state/working_state.h"
#include "common/chart_tables.h"
#include "common/current_directory.h"
#include "widgets/ask_yes_no.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

ChartOwner::ChartOwner() : logOutsAtStart_(idleLogOutCount) { ReadCurrentDirectory(folder_); }

bool ChartOwner::StillOpen() const {
  if (!companyOpen || LoggedOutSince(logOutsAtStart_)) return false;
  char now[kHomeDataPathSize];
  ReadCurrentDirectory(now);
  // Comparing folders catches a company switched without a log-out, which the count alone would
  // miss.
  return std::strcmp(now, folder_) == 0;
}

void RunMastersMenu(const char* title, const std::function<void(int16_t)>& act) {
  {
    SubMenuDepth depth;
    MenuWindow menu;
    for (;;) {
      titleTrailPending = 1;
      if (screenDirty == 1) {
        ClearScreen(0);
        DrawStatusPanel();
      }
      const int16_t answer = menu.Run(title, {"%new", "%show Old", "%modify", "%Back"}, kSubMenuSpacing);
      if (answer <= 0 || answer == 4 || !companyOpen) break;
      act(answer);
      // Logged out inside the screen: not the menu again without a company.
      if (!companyOpen) break;
      // A screen may end on a partial clear (the accounts' form area), which
      // does not mark the screen: the menu comes back on a whole one.
      screenDirty = 1;
    }
  }
  // The menu above comes back on a whole screen, the key panel with it.
  if (companyOpen) {
    ClearScreen(0);
    DrawStatusPanel();
  }
}

uint8_t AskQuit() { return AskMasters("    Quit Y/N"); }

uint8_t AskMasters(const char* text) { return AskYesNo(text, 190, 200, 450, 280, 7, 11); }

// Row r of the list is group r + first. The pointers belong to the strings in groupTable, so a
// list must not be kept across a change to the table.
std::vector<const char*> GroupItems(int first) {
  std::vector<const char*> items;
  for (int i = first; i < groupTable.count; ++i) items.push_back(groupTable.names[i].c_str());
  return items;
}

std::vector<const char*> AccountItems() {
  std::vector<const char*> items;
  for (int i = 0; i < accountTable.count; ++i) items.push_back(accountTable.names[i].c_str());
  return items;
}

// Climbs from parent towards group 0. If 9 lies under 12, putting 12 under 9 starts at 9, climbs
// to 12, meets the group itself and answers 1. Reaching 0 or a number outside the table answers 0.
uint8_t WouldMakeCycle(int group, int parent) {
  // Bounded by the table, so that a cycle already stored cannot hold us.
  for (int steps = 0; steps <= kGroupCapacity; ++steps) {
    if (parent == group) return 1;
    if (parent <= 0 || parent >= groupTable.count) return 0;
    parent = groupTable.parent[parent];
  }
  // More steps than the table can hold groups means the climb is going round in a stored cycle, so
  // the move is refused.
  return 1;
}

void SetBuffer(char* buffer, std::size_t size, const std::string& text) {
  if (size == 0) return;
  std::strncpy(buffer, text.c_str(), size - 1);
  buffer[size - 1] = '\0';
}

}  // namespace acctmain
