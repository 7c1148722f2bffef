// The accounts master: accounts under groups, with their opening balances.
#include <array>
#include <cstring>
#include <string>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "acctmain/books/masters_frame.h"
#include "acctmain/books/pick_one.h"
#include "acctmain/company/notice.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/number_text.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/fatal_error.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

const char* const kSideLabels[2] = {"Dr", "Cr"};
constexpr int kBalanceTextSize = 14;

int32_t logOutsAtStart = 0;
bool LoggedOut() { return LoggedOutSince(logOutsAtStart); }

const ChartOwner* accountsOwner = nullptr;
std::span<const double> ownerOpenings;

void SaveAccountsIfOpen() {
  if (!accountsOwner || !accountsOwner->StillOpen()) return;
  AccountRecord record;
  const Result<> saved = SaveAccounts(record, ownerOpenings);
  if (!saved) FatalError(saved.Message());
}

bool IsBuiltIn(int account) { return account >= 0 && account < kBuiltInAccountCount; }

// Edits the account's name until no other account has it; false when the
// screen ends. A new account needs a name; a modified one may leave it
// empty, and then keeps its old name.
bool EditAccountName(InputBox& box, char* name, int self, uint8_t modify) {
  for (;;) {
    const int16_t result = box.Edit(kTextInput, name, {.noEmpty = !modify});
    if (LoggedOut()) return false;
    if (result == kEditEscaped) {
      if (AskQuit()) return false;
      continue;
    }
    if (modify && name[0] == '\0') return true;
    if (NameExists(accountTable.names.data(), accountTable.count, name, self)) {
      Beep();
      ShowNotice("Error Account Exists");
      continue;
    }
    if (NameExists(groupTable.names.data(), groupTable.count, name, -1) &&
        !AskMasters("Warning Group Exists\r Accept it")) {
      continue;
    }
    return true;
  }
}

// "Cr" turns the typed text's sign round. The text has room for the sign
// at every length the box takes.
void ApplySide(char (&text)[kBalanceTextSize + 1], int side) {
  if (side != 1 || text[0] == '\0') return;
  const std::size_t length = strnlen(text, kBalanceTextSize);
  if (text[0] == '-') {
    std::memmove(text, text + 1, length);
  } else if (length < kBalanceTextSize) {
    std::memmove(text + 1, text, length);
    text[length + 1] = '\0';
    text[0] = '-';
  }
}

struct AccountBoxes {
  InputBox name, group, balance, side;
};

}  // namespace

void EditAccounts(uint8_t modify, std::span<double> openings) {
  logOutsAtStart = idleLogOutCount;
  AccountBoxes boxes;
  InputBox::Place(&boxes.name, 100, 100, 20, 40, "NAME ", 1);
  InputBox::Place(&boxes.group, 100, 160, 20, 40, "UNDER", 1);
  InputBox::Place(&boxes.balance, 100, 220, 12, kBalanceTextSize, "OPN BAL", 1);
  InputBox::Place(&boxes.side, 250, 220, 4, 4, "", 0);
  int16_t side = 0;
  char name[kChartNameSize] = "";
  char balance[kBalanceTextSize + 1] = "";
  for (;;) {
    if (!modify && accountTable.count >= accountCapacity) {
      ShowNotice("No More Accounts Can Be Created");
      return;
    }
    FillBar(0, 90, 640, 470, static_cast<int16_t>(gfx::BkColour()));
    int account = accountTable.count;
    double oldOpening = 0;
    if (modify) {
      const int16_t picked =
          PickOne({220, 80, 420, 400}, AccountItems(),
                  {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Select Account To Modify", .sorted = 1});
      if (picked < 0 || LoggedOut()) return;
      account = picked;
      SetBuffer(name, sizeof name, accountTable.names[account]);
      oldOpening = openings[account];
      SetBuffer(balance, sizeof balance, FormatOpeningText(oldOpening));
    }
    boxes.name.Draw(name, -1, kTextInput, 1, 0, 0);
    if (!(modify && IsBuiltIn(account)) && !EditAccountName(boxes.name, name, modify ? account : -1, modify)) {
      return;
    }
    int16_t group = modify ? accountTable.group[account] : 1;
    boxes.group.Draw(modify ? groupTable.names[group].c_str() : "", -1, kTextInput, 1, 0, 0);
    if (!(modify && IsBuiltIn(account))) {
      askQuitOnPickerEsc = 1;
      const int16_t picked = PickOne({350, 73, 600, 456}, GroupItems(1),
                                     {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Under Group",
                                      .preselected = static_cast<int16_t>(modify ? group - 1 : 0), .sorted = 1});
      askQuitOnPickerEsc = 0;
      if (picked < 0 || LoggedOut()) return;
      group = static_cast<int16_t>(picked + 1);
    }
    boxes.group.Draw(groupTable.names[group].c_str(), -1, kTextInput, 1, 0, 0);
    // The editor draws the box, not its label.
    boxes.balance.Draw(balance, -1, kTextInput, 1, 0, 0);
    boxes.balance.Edit(kNumberInput, balance, {.allowMinus = 1, .escOk = 0});
    if (LoggedOut()) return;
    if (balance[0] != '\0') {
      boxes.side.Draw(kSideLabels[side], -1, kTextInput, 1, 0, 0);
      askQuitOnPickerEsc = 1;
      const int16_t picked = PickOne({300, 200, 400, 300}, {kSideLabels[0], kSideLabels[1]},
                                     {.title = "Type", .saveScreen = 1, .preselected = side});
      askQuitOnPickerEsc = 0;
      if (picked < 0 || LoggedOut()) return;
      side = picked;
      boxes.side.Draw(kSideLabels[side], -1, kTextInput, 1, 0, 0);
    }
    char signedText[kBalanceTextSize + 1];
    std::memcpy(signedText, balance, sizeof signedText);
    ApplySide(signedText, side);
    if (!AskMasters("Accept It")) continue;
    if (!modify) {
      AddAccount(name, group, signedText, openings);
    } else {
      if (!IsBuiltIn(account)) {
        if (name[0] != '\0') accountTable.names[account] = name;
        accountTable.group[account] = group;
      }
      const double opening = ParseOpeningText(signedText);
      openings[account] = opening;
      accountTable.broughtForward[account] = opening + (accountTable.broughtForward[account] - oldOpening);
    }
    SaveAccountsIfOpen();
    name[0] = '\0';
    balance[0] = '\0';
  }
}

void ShowAccounts(std::span<const double> openings) {
  logOutsAtStart = idleLogOutCount;
  AccountBoxes boxes;
  InputBox::Place(&boxes.name, 100, 100, 24, 25, "NAME", 1);
  InputBox::Place(&boxes.group, 100, 160, 24, 25, "UNDER", 1);
  for (;;) {
    ClearScreen(1);
    const int16_t account = PickOne({220, 80, 420, 400}, AccountItems(),
                                    {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Select Account",
                                     .sorted = 1});
    if (account < 0 || LoggedOut()) {
      ClearScreen(1);
      return;
    }
    boxes.name.Draw(accountTable.names[account].c_str(), -1, kTextInput, 1, 0, 0);
    boxes.group.Draw(groupTable.names[accountTable.group[account]].c_str(), -1, kTextInput, 1, 0, 0);
    std::string text = FormatOpeningText(openings[account]);
    char cut[kOpeningTextSize];
    SetBuffer(cut, sizeof cut, text);
    TruncateDecimals(cut, 2);
    const int16_t length = static_cast<int16_t>(std::strlen(cut));
    InputBox::Place(&boxes.balance, 100, 220, static_cast<int16_t>(length + 4), 12, "OPN BAL", 1);
    const bool credit = cut[0] == '-';
    boxes.balance.Draw(credit ? cut + 1 : cut, -1, kTextInput, 1, 0, 0);
    gfx::SetColour(14);
    gfx::OutTextXY(110 + 8 * length, 225, credit ? "Cr" : "Dr");
    if (GetKey() == 27) return;
  }
}

void RunAccountsMenu() {
  static std::array<double, accountCapacity> openings;
  openings.fill(0);
  AccountRecord record;
  const Result<> loaded = TakenWhole(LoadAccounts(record, openings));
  if (!loaded) {
    ShowNotice(loaded.Message());
    return;
  }
  const ChartOwner owner;
  accountsOwner = &owner;
  ownerOpenings = openings;
  RunMastersMenu("Accounts", [](int16_t answer) {
    if (answer == 1) {
      EditAccounts(0, openings);
    } else if (answer == 2) {
      ShowAccounts(openings);
    } else if (answer == 3) {
      EditAccounts(1, openings);
    }
  });
  SaveAccountsIfOpen();
  accountsOwner = nullptr;
}

}  // namespace acctmain
