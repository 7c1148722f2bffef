// The groups master: the user's groups under the 28 built-in ones.
#include <string>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "acctmain/books/masters_frame.h"
#include "acctmain/books/pick_one.h"
#include "acctmain/company/notice.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "widgets/fatal_error.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

const char* const kNatureLabels[kGroupNatureCount] = {"Assets",   "Liabilities", "Net Loss",
                                                      "Net Gain", "Gross Loss",  "Gross Profit"};

std::vector<const char*> NatureItems() { return {std::begin(kNatureLabels), std::end(kNatureLabels)}; }

const char* NatureLabel(int nature) {
  return nature >= 0 && nature < kGroupNatureCount ? kNatureLabels[nature] : "";
}

// The owner of the chart for the time the menu is open.
const ChartOwner* groupsOwner = nullptr;

// Writes "grs.dat" while the company it was read from is still open.
void SaveGroupsIfOpen() {
  if (!groupsOwner || !groupsOwner->StillOpen()) return;
  GroupRecordBuffer buffer;
  const Result<> saved = SaveGroups(GroupRecordBuffer::Create(buffer));
  if (!saved) FatalError(saved.Message());
}

// The log-outs seen when the screen began.
int32_t logOutsAtStart = 0;
bool LoggedOut() { return LoggedOutSince(logOutsAtStart); }

enum class NameCheck { Taken, Accepted, Refused };

// The edited name against the chart: a group of that name (other than
// `self`) refuses it, an account of that name asks.
NameCheck CheckGroupName(const char* name, int self) {
  if (NameExists(groupTable.names.data(), groupTable.count, name, self)) {
    Beep();
    ShowNotice("Error Group Exists");
    return NameCheck::Taken;
  }
  if (NameExists(accountTable.names.data(), accountTable.count, name, -1) &&
      !AskMasters("Warning Account Exists.\r Accept it")) {
    return NameCheck::Refused;
  }
  return NameCheck::Accepted;
}

// Edits the name until it is one a group may take; false when the screen ends.
bool EditGroupName(InputBox& box, char* name, int self) {
  box.Draw(name, -1, kTextInput, 1, 0, 0);
  for (;;) {
    const int16_t result = box.Edit(kTextInput, name, {.noEmpty = 1});
    if (LoggedOut()) return false;
    if (result == kEditEscaped) {
      if (AskQuit()) return false;
      continue;
    }
    if (CheckGroupName(name, self) == NameCheck::Accepted) return true;
  }
}

// Picks a parent for `group` (-1: a new group), refusing a choice under
// the group itself; -1 when the screen ends.
int16_t PickParent(const char* title, int16_t x1, int16_t preselected, int group) {
  for (;;) {
    askQuitOnPickerEsc = 1;
    const int16_t parent = PickOne({x1, 73, 600, 456}, GroupItems(0),
                                   {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = title,
                                    .preselected = preselected, .sorted = 1});
    askQuitOnPickerEsc = 0;
    if (parent < 0 || LoggedOut()) return -1;
    if (group < 0 || !WouldMakeCycle(group, parent)) return parent;
    Beep();
    ShowNotice("Group Can Not Be Under Itself");
    preselected = parent;
  }
}

int16_t PickNature(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t topGap, int16_t rowGap, const char* title,
                   int16_t preselected) {
  askQuitOnPickerEsc = 1;
  const int16_t nature = PickOne({x1, y1, x2, y2}, NatureItems(),
                                 {.topGap = topGap, .rowGap = rowGap, .textOffset = 15, .title = title,
                                  .saveScreen = 1, .preselected = preselected});
  askQuitOnPickerEsc = 0;
  return LoggedOut() ? -1 : nature;
}

// Shows a group in the three boxes of the view and modify screens.
void ShowGroupBoxes(InputBox& name, InputBox& parent, InputBox& nature, int group) {
  name.Draw(groupTable.names[group].c_str(), -1, kTextInput, 1, 0, 0);
  parent.Draw(groupTable.names[groupTable.parent[group]].c_str(), -1, kTextInput, 1, 0, 0);
  nature.Draw(NatureLabel(groupTable.nature[group]), -1, kTextInput, 1, 0, 0);
}

struct GroupBoxes {
  InputBox name, parent, nature;
};

void PlaceViewBoxes(GroupBoxes& boxes, int16_t nameMax) {
  InputBox::Place(&boxes.name, 150, 100, nameMax == 25 ? 24 : 25, nameMax, "NAME ", 1);
  InputBox::Place(&boxes.parent, 150, 160, nameMax == 25 ? 24 : 25, nameMax, "UNDER", 1);
  InputBox::Place(&boxes.nature, 150, 220, 14, 15, "Group Type", 1);
}

// "Select Group" over the groups from `first` on, the pick shown in the
// boxes; -1 when the screen ends.
int PickShownGroup(GroupBoxes& boxes, int first) {
  ClearScreen(1);
  const int16_t picked = PickOne({220, 73, 420, 456}, GroupItems(first),
                                 {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Select Group", .sorted = 1});
  if (picked < 0 || LoggedOut()) return -1;
  ShowGroupBoxes(boxes.name, boxes.parent, boxes.nature, picked + first);
  return picked + first;
}

}  // namespace

void CreateGroups() {
  logOutsAtStart = idleLogOutCount;
  GroupBoxes boxes;
  InputBox::Place(&boxes.name, 100, 100, 20, 40, "NAME ", 1);
  InputBox::Place(&boxes.parent, 100, 150, 20, 40, "UNDER", 1);
  InputBox::Place(&boxes.nature, 100, 200, 15, 17, "Type ", 1);
  char name[kChartNameSize] = "";
  int16_t lastParent = 1;
  while (groupTable.count < kGroupCapacity) {
    ClearScreen(1);
    if (!EditGroupName(boxes.name, name, -1)) return;
    boxes.parent.Draw(groupTable.names[lastParent].c_str(), -1, kTextInput, 1, 0, 0);
    const int16_t parent = PickParent("Under Group", 350, lastParent, -1);
    if (parent < 0) return;
    lastParent = parent;
    boxes.parent.Draw(groupTable.names[parent].c_str(), -1, kTextInput, 1, 0, 0);
    uint8_t nature = groupTable.nature[parent];
    if (parent == 0) {
      boxes.nature.Draw("", -1, kTextInput, 1, 0, 0);
      const int16_t picked = PickNature(250, 120, 400, 290, 10, 8, "Nature Of Group", 0);
      if (picked < 0) return;
      nature = static_cast<uint8_t>(picked);
      boxes.nature.Draw(NatureLabel(nature), -1, kTextInput, 1, 0, 0);
    }
    if (!AskMasters(" Accept it")) continue;
    AddGroup(name, static_cast<uint8_t>(parent), nature);
    SaveGroupsIfOpen();
    name[0] = '\0';
  }
  ShowNotice("No More Groups Can Be Created");
}

void ShowGroups() {
  logOutsAtStart = idleLogOutCount;
  GroupBoxes boxes;
  PlaceViewBoxes(boxes, 25);
  while (PickShownGroup(boxes, 1) >= 0) {
    if (GetKey() == 27) return;
  }
}

void ModifyGroups() {
  logOutsAtStart = idleLogOutCount;
  GroupBoxes boxes;
  PlaceViewBoxes(boxes, 40);
  for (;;) {
    const int group = PickShownGroup(boxes, kReservedGroupCount);
    if (group < 0) return;
    char name[kChartNameSize];
    SetBuffer(name, sizeof name, groupTable.names[group]);
    for (;;) {
      if (!EditGroupName(boxes.name, name, group)) return;
      boxes.parent.Draw(groupTable.names[groupTable.parent[group]].c_str(), -1, kTextInput, 1, 0, 0);
      const int16_t parent = PickParent("Under", 350, groupTable.parent[group], group);
      if (parent < 0) return;
      boxes.parent.Draw(groupTable.names[parent].c_str(), -1, kTextInput, 1, 0, 0);
      uint8_t nature = groupTable.nature[parent];
      if (parent == 0) {
        boxes.nature.Draw(NatureLabel(groupTable.nature[group]), -1, kTextInput, 1, 0, 0);
        const int16_t picked2 = PickNature(350, 80, 550, 300, 15, 12, "Group Type", groupTable.nature[group]);
        if (picked2 < 0) return;
        nature = static_cast<uint8_t>(picked2);
        boxes.nature.Draw(NatureLabel(nature), -1, kTextInput, 1, 0, 0);
      }
      if (!AskMasters("Accept")) continue;
      groupTable.names[group] = name;
      groupTable.parent[group] = static_cast<uint8_t>(parent);
      groupTable.nature[group] = nature;
      SaveGroupsIfOpen();
      break;
    }
  }
}

void RunGroupsMenu() {
  GroupRecordBuffer buffer;
  const Result<> loaded = TakenWhole(LoadGroups(GroupRecordBuffer::Create(buffer)));
  if (!loaded) {
    // A chart read in part must not be written back over the file.
    ShowNotice(loaded.Message());
    return;
  }
  const ChartOwner owner;
  groupsOwner = &owner;
  RunMastersMenu("Groups", [](int16_t answer) {
    if (answer == 1) {
      CreateGroups();
      ClearScreen(0);
    } else if (answer == 2) {
      ShowGroups();
    } else if (answer == 3) {
      ModifyGroups();
    }
  });
  SaveGroupsIfOpen();
  groupsOwner = nullptr;
}

}  // namespace acctmain
