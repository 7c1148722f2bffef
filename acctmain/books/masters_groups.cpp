// The groups master: the user's groups under the 28 built-in ones.
#include <string>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "acctmain/books/pick_one.h"
#include "acctmain/state/notice.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "widgets/fatal_error.h"
#include "widgets/key_wait.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

// A label's position is the nature value stored with a group, so a new order here would change
// what stored groups show.
const char* const kNatureLabels[kGroupNatureCount] = {"Assets",   "Liabilities", "Net Loss",
                                                      "Net Gain", "Gross Loss",  "Gross Profit"};

std::vector<const char*> NatureItems() { return {std::begin(kNatureLabels), std::end(kNatureLabels)}; }

// A nature outside the table gives an empty label instead of a read past the array.
const char* NatureLabel(int nature) { return nature >= 0 && nature < kGroupNatureCount ? kNatureLabels[nature] : ""; }

}  // namespace

Result<> GroupsMaster::Load() {
  GroupRecordBuffer buffer;
  return TakenWhole(LoadGroups(GroupRecordBuffer::Create(buffer)));
}

void GroupsMaster::RunMenu() {
  RunMastersMenu("Groups", [this](int16_t answer) {
    if (answer == 1) {
      Create();
      ClearScreen(0);
    } else if (answer == 2) {
      Show();
    } else if (answer == 3) {
      Modify();
    }
  });
  // Create and Modify save after each accepted group, so this covers the way out of the menu; with
  // the company closed it writes nothing.
  SaveIfOpen();
}

void GroupsMaster::BeginScreen() { logOutsAtStart_ = idleLogOutCount; }

bool GroupsMaster::LoggedOut() const { return LoggedOutSince(logOutsAtStart_); }

void GroupsMaster::SaveIfOpen() const {
  // After a log-out or a change of folder the save is dropped without a message, since this chart
  // must not land in another company's folder.
  if (!owner_.StillOpen()) return;
  GroupRecordBuffer buffer;
  const Result<> saved = SaveGroups(GroupRecordBuffer::Create(buffer));
  if (!saved) FatalError(saved.Message());
}

// The edited name against the chart: a group of that name (other than
// `self`) refuses it, an account of that name asks.
GroupsMaster::NameCheck GroupsMaster::CheckName(const char* name, int self) {
  if (NameExists(groupTable.names.data(), groupTable.count, name, self)) {
    Beep();
    ShowNotice("Error Group Exists");
    return NameCheck::Taken;
  }
  if (NameExists(accountTable.names.data(), accountTable.count, name, -1) &&
      !AskMasters("Warning Account Exists.\r Accept it")) {
    // EditName treats this like Taken: both put the user back in the editor.
    return NameCheck::Refused;
  }
  return NameCheck::Accepted;
}

// Edits the name until it is one a group may take; false when the screen ends.
bool GroupsMaster::EditName(char* name, int self) {
  nameBox_.Draw(name, -1, kTextInput, 1, 0, 0);
  for (;;) {
    const int16_t result = nameBox_.Edit(kTextInput, name, {.noEmpty = 1});
    // The log-out is tested before Esc, so that no quit question appears once the company is
    // closed.
    if (LoggedOut()) return false;
    if (result == kEditEscaped) {
      if (AskQuit()) return false;
      continue;
    }
    if (CheckName(name, self) == NameCheck::Accepted) return true;
  }
}

// Picks a parent for `group` (-1: a new group), refusing a choice under
// the group itself; -1 when the screen ends.
int16_t GroupsMaster::PickParent(const char* title, int16_t preselected, int group) {
  for (;;) {
    askQuitOnPickerEsc = 1;
    // The items start at group 0, so the row is the group index itself. A choice of 0 makes the
    // callers ask for a nature as well.
    const int16_t parent = PickOne(
        {350, 73, 600, 456}, GroupItems(0),
        {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = title, .preselected = preselected, .sorted = 1});
    askQuitOnPickerEsc = 0;
    if (parent < 0 || LoggedOut()) return -1;
    // A new group has no subgroups yet, so only an existing one needs the test. With 30 under 29,
    // putting 29 under 30 walks from 30 up to 29, meets the group itself and is refused.
    if (group < 0 || !WouldMakeCycle(group, parent)) return parent;
    Beep();
    ShowNotice("Group Can Not Be Under Itself");
    // The list opens again on the refused group, not on the earlier preselection.
    preselected = parent;
  }
}

int16_t GroupsMaster::PickNature(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t topGap, int16_t rowGap,
                                 const char* title, int16_t preselected) {
  askQuitOnPickerEsc = 1;
  const int16_t nature = PickOne({x1, y1, x2, y2}, NatureItems(),
                                 {.topGap = topGap,
                                  .rowGap = rowGap,
                                  .textOffset = 15,
                                  .title = title,
                                  .saveScreen = 1,
                                  .preselected = preselected});
  askQuitOnPickerEsc = 0;
  // A log-out overrides whatever was picked; otherwise the picker's own negative answer passes
  // through to the caller.
  return LoggedOut() ? -1 : nature;
}

// Shows a group in the three boxes of the view and modify screens.
void GroupsMaster::ShowGroupBoxes(int group) {
  nameBox_.Draw(groupTable.names[group].c_str(), -1, kTextInput, 1, 0, 0);
  parentBox_.Draw(groupTable.names[groupTable.parent[group]].c_str(), -1, kTextInput, 1, 0, 0);
  natureBox_.Draw(NatureLabel(groupTable.nature[group]), -1, kTextInput, 1, 0, 0);
}

void GroupsMaster::PlaceViewBoxes(int16_t nameMax) {
  // The width follows from the text limit: Show passes 25 and gets 24, Modify passes 40 and gets
  // 25.
  InputBox::Place(&nameBox_, 150, 100, nameMax == 25 ? 24 : 25, nameMax, "NAME ", 1);
  InputBox::Place(&parentBox_, 150, 160, nameMax == 25 ? 24 : 25, nameMax, "UNDER", 1);
  InputBox::Place(&natureBox_, 150, 220, 14, 15, "Group Type", 1);
}

// "Select Group" over the groups from `first` on, the pick shown in the
// boxes; -1 when the screen ends.
int GroupsMaster::PickShownGroup(int first) {
  ClearScreen(1);
  const int16_t picked = PickOne({220, 73, 420, 456}, GroupItems(first),
                                 {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Select Group", .sorted = 1});
  if (picked < 0 || LoggedOut()) return -1;
  ShowGroupBoxes(picked + first);
  // Rows count from the first group offered: with first at 28, row 2 is group 30.
  return picked + first;
}

// Each pass asks for name, parent and, where needed, nature. AddGroup runs only after a Yes, so
// leaving at an earlier step adds nothing.
void GroupsMaster::Create() {
  BeginScreen();
  InputBox::Place(&nameBox_, 100, 100, 20, 40, "NAME ", 1);
  InputBox::Place(&parentBox_, 100, 150, 20, 40, "UNDER", 1);
  InputBox::Place(&natureBox_, 100, 200, 15, 17, "Type ", 1);
  char name[kChartNameSize] = "";
  // Kept across passes, as name is: the next group starts from the parent last picked, and after a
  // No the typed name is offered again.
  int16_t lastParent = 1;
  while (groupTable.count < kGroupCapacity) {
    ClearScreen(1);
    if (!EditName(name, -1)) return;
    parentBox_.Draw(groupTable.names[lastParent].c_str(), -1, kTextInput, 1, 0, 0);
    const int16_t parent = PickParent("Under Group", lastParent, -1);
    if (parent < 0) return;
    lastParent = parent;
    parentBox_.Draw(groupTable.names[parent].c_str(), -1, kTextInput, 1, 0, 0);
    // A group takes over its parent's nature; only one placed directly under group 0 gets a nature
    // chosen by the user.
    uint8_t nature = groupTable.nature[parent];
    if (parent == 0) {
      natureBox_.Draw("", -1, kTextInput, 1, 0, 0);
      const int16_t picked = PickNature(250, 120, 400, 290, 10, 8, "Nature Of Group", 0);
      if (picked < 0) return;
      nature = static_cast<uint8_t>(picked);
      natureBox_.Draw(NatureLabel(nature), -1, kTextInput, 1, 0, 0);
    }
    if (!AskMasters(" Accept it")) continue;
    // The parent is handed over as one byte, so the cast relies on group indexes staying below
    // 256.
    AddGroup(name, static_cast<uint8_t>(parent), nature);
    SaveIfOpen();
    name[0] = '\0';
  }
  // Reached only with a full table, at once if it was full on entry; the other ways out return
  // above.
  ShowNotice("No More Groups Can Be Created");
}

void GroupsMaster::Show() {
  BeginScreen();
  PlaceViewBoxes(25);
  // Group 0 is not offered. PickShownGroup has already drawn the boxes, and the key wait keeps
  // them on the screen until the user has read them; Esc leaves, another key brings the list back.
  while (PickShownGroup(1) >= 0) {
    if (GetKey() == 27) return;
  }
}

void GroupsMaster::Modify() {
  BeginScreen();
  PlaceViewBoxes(40);
  for (;;) {
    // The list starts behind the reserved groups, so these cannot be changed here.
    const int group = PickShownGroup(kReservedGroupCount);
    if (group < 0) return;
    char name[kChartNameSize];
    SetBuffer(name, sizeof name, groupTable.names[group]);
    // This loop stays with one group. After a No the edited name is kept, while parent and nature
    // start again from the table, which is untouched until the Yes.
    for (;;) {
      // The group's own index goes along as self, so that its unchanged name is accepted.
      if (!EditName(name, group)) return;
      parentBox_.Draw(groupTable.names[groupTable.parent[group]].c_str(), -1, kTextInput, 1, 0, 0);
      const int16_t parent = PickParent("Under", groupTable.parent[group], group);
      if (parent < 0) return;
      parentBox_.Draw(groupTable.names[parent].c_str(), -1, kTextInput, 1, 0, 0);
      uint8_t nature = groupTable.nature[parent];
      if (parent == 0) {
        natureBox_.Draw(NatureLabel(groupTable.nature[group]), -1, kTextInput, 1, 0, 0);
        // The group's present nature is preselected, so confirming the list leaves it as it was.
        const int16_t picked = PickNature(350, 80, 550, 300, 15, 12, "Group Type", groupTable.nature[group]);
        if (picked < 0) return;
        nature = static_cast<uint8_t>(picked);
        natureBox_.Draw(NatureLabel(nature), -1, kTextInput, 1, 0, 0);
      }
      if (!AskMasters("Accept")) continue;
      groupTable.names[group] = name;
      groupTable.parent[group] = static_cast<uint8_t>(parent);
      groupTable.nature[group] = nature;
      SaveIfOpen();
      // Leaves the inner loop only: the list of groups comes back for the next change.
      break;
    }
  }
}

void RunGroupsMenu() {
  GroupsMaster master;
  const Result<> loaded = master.Load();
  if (!loaded) {
    // A chart read in part must not be written back over the file.
    ShowNotice(loaded.Message());
    return;
  }
  master.RunMenu();
}

}  // namespace acctmain
