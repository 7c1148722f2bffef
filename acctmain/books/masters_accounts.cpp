// The accounts master: accounts under groups, with their opening balances.
#include <cstring>
#include <string>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "acctmain/books/pick_one.h"
#include "acctmain/state/notice.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/number_text.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/fatal_error.h"
#include "widgets/key_wait.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

// The index is the side as ApplySide and the "Type" picker use it: 0 for debit, 1 for credit.
const char* const kSideLabels[2] = {"Dr", "Cr"};
// Counted without the terminator, so buffers for this text are one byte larger.
constexpr int kBalanceTextSize = 14;

// The built-in accounts hold the first indexes of the table. Edit lets only their opening balance
// change, not their name or group.
bool IsBuiltIn(int account) { return account >= 0 && account < kBuiltInAccountCount; }

// "Cr" turns the typed text's sign round. The text has room for the sign
// at every length the box takes.
void ApplySide(char (&text)[kBalanceTextSize + 1], int side) {
  // An empty text stays empty, so no lone minus sign can come out of it.
  if (side != 1 || text[0] == '\0') return;
  const std::size_t length = strnlen(text, kBalanceTextSize);
  if (text[0] == '-') {
    // The move takes the terminator along: for "-250" length is 4, and the three digits and the
    // zero byte move down one place.
    std::memmove(text, text + 1, length);
  } else if (length < kBalanceTextSize) {
    // "250" moves up one place, gets its terminator at index 4 and then the sign, giving "-250".
    std::memmove(text + 1, text, length);
    text[length + 1] = '\0';
    text[0] = '-';
  }
}

}  // namespace

// One slot for each account the table may hold, so an account's index serves for its opening too.
AccountsMaster::AccountsMaster() : openings_(accountCapacity, 0.0) {}

Result<> AccountsMaster::Load() {
  AccountRecord record;
  return TakenWhole(LoadAccounts(record, openings_));
}

void AccountsMaster::RunMenu() {
  RunMastersMenu("Accounts", [this](int16_t answer) {
    if (answer == 1) {
      Edit(0);
    } else if (answer == 2) {
      Show();
    } else if (answer == 3) {
      Edit(1);
    }
  });
  // Edit already saves after each accepted account; this last save does nothing when the company
  // was closed meanwhile.
  SaveIfOpen();
}

void AccountsMaster::BeginScreen() { logOutsAtStart_ = idleLogOutCount; }

bool AccountsMaster::LoggedOut() const { return LoggedOutSince(logOutsAtStart_); }

void AccountsMaster::SaveIfOpen() const {
  if (!owner_.StillOpen()) return;
  AccountRecord record;
  // The openings are held in this object, so they are handed over for the save. A failed save is
  // fatal.
  const Result<> saved = SaveAccounts(record, openings_);
  if (!saved) FatalError(saved.Message());
}

// Edits the account's name until no other account has it; false when the
// screen ends. A new account needs a name; a modified one may leave it
// empty, and then keeps its old name.
bool AccountsMaster::EditName(char* name, int self, uint8_t modify) {
  for (;;) {
    const int16_t result = nameBox_.Edit(kTextInput, name, {.noEmpty = !modify});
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
    // An account may share a group's name once the user agrees. self is an account index and means
    // nothing among the groups, so -1 is passed to leave no entry out.
    if (NameExists(groupTable.names.data(), groupTable.count, name, -1) &&
        !AskMasters("Warning Group Exists\r Accept it")) {
      continue;
    }
    return true;
  }
}

// One pass handles one account: name, group, balance, side, then the question. The tables change
// only after a Yes, so leaving earlier keeps the chart as it was.
void AccountsMaster::Edit(uint8_t modify) {
  BeginScreen();
  InputBox::Place(&nameBox_, 100, 100, 20, 40, "NAME ", 1);
  InputBox::Place(&groupBox_, 100, 160, 20, 40, "UNDER", 1);
  InputBox::Place(&balanceBox_, 100, 220, 12, kBalanceTextSize, "OPN BAL", 1);
  InputBox::Place(&sideBox_, 250, 220, 4, 4, "", 0);
  // These outlive a pass: when a new account is answered No, its name and balance are offered
  // again. The side stays as last picked even after a save.
  int16_t side = 0;
  char name[kChartNameSize] = "";
  char balance[kBalanceTextSize + 1] = "";
  for (;;) {
    // Tested at the head of each pass, so a full table ends the screen before a name is typed.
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
      oldOpening = openings_[account];
      SetBuffer(balance, sizeof balance, FormatOpeningText(oldOpening));
    }
    nameBox_.Draw(name, -1, kTextInput, 1, 0, 0);
    // The short circuit keeps the editor closed for a built-in account. When modifying, the
    // account's own index goes along as self, so that its unchanged name is not taken for a
    // duplicate.
    if (!(modify && IsBuiltIn(account)) && !EditName(name, modify ? account : -1, modify)) {
      return;
    }
    int16_t group = modify ? accountTable.group[account] : 1;
    groupBox_.Draw(modify ? groupTable.names[group].c_str() : "", -1, kTextInput, 1, 0, 0);
    if (!(modify && IsBuiltIn(account))) {
      // Raised only around the picker and lowered before any return, so that other pickers do not
      // inherit it.
      askQuitOnPickerEsc = 1;
      // Group 0 is not offered, so rows and groups differ by one: group 5 is preselected as row 4,
      // and row 4 comes back as group 5.
      const int16_t picked = PickOne({350, 73, 600, 456}, GroupItems(1),
                                     {.topGap = 15,
                                      .rowGap = 12,
                                      .textOffset = 15,
                                      .title = "Under Group",
                                      .preselected = static_cast<int16_t>(modify ? group - 1 : 0),
                                      .sorted = 1});
      askQuitOnPickerEsc = 0;
      if (picked < 0 || LoggedOut()) return;
      group = static_cast<int16_t>(picked + 1);
    }
    groupBox_.Draw(groupTable.names[group].c_str(), -1, kTextInput, 1, 0, 0);
    // The editor draws the box, not its label.
    balanceBox_.Draw(balance, -1, kTextInput, 1, 0, 0);
    balanceBox_.Edit(kNumberInput, balance, {.allowMinus = 1, .escOk = 0});
    if (LoggedOut()) return;
    // A blank balance has no side to ask for, and ApplySide leaves the empty text alone.
    if (balance[0] != '\0') {
      sideBox_.Draw(kSideLabels[side], -1, kTextInput, 1, 0, 0);
      askQuitOnPickerEsc = 1;
      const int16_t picked = PickOne({300, 200, 400, 300}, {kSideLabels[0], kSideLabels[1]},
                                     {.title = "Type", .saveScreen = 1, .preselected = side});
      askQuitOnPickerEsc = 0;
      if (picked < 0 || LoggedOut()) return;
      side = picked;
      sideBox_.Draw(kSideLabels[side], -1, kTextInput, 1, 0, 0);
    }
    char signedText[kBalanceTextSize + 1];
    // The sign goes on a copy. After a No for a new account the box offers balance again, and a
    // sign already put on it would be turned round a second time.
    std::memcpy(signedText, balance, sizeof signedText);
    ApplySide(signedText, side);
    if (!AskMasters("Accept It")) continue;
    if (!modify) {
      AddAccount(name, group, signedText, openings_);
    } else {
      if (!IsBuiltIn(account)) {
        if (name[0] != '\0') accountTable.names[account] = name;
        accountTable.group[account] = group;
      }
      const double opening = ParseOpeningText(signedText);
      openings_[account] = opening;
      // What has been added to the opening is kept: with an old opening of 100 and 130 brought
      // forward, a new opening of 250 gives 250 + (130 - 100) = 280.
      accountTable.broughtForward[account] = opening + (accountTable.broughtForward[account] - oldOpening);
    }
    SaveIfOpen();
    name[0] = '\0';
    balance[0] = '\0';
  }
}

void AccountsMaster::Show() {
  BeginScreen();
  InputBox::Place(&nameBox_, 100, 100, 24, 25, "NAME", 1);
  InputBox::Place(&groupBox_, 100, 160, 24, 25, "UNDER", 1);
  for (;;) {
    ClearScreen(1);
    const int16_t account =
        PickOne({220, 80, 420, 400}, AccountItems(),
                {.topGap = 15, .rowGap = 12, .textOffset = 15, .title = "Select Account", .sorted = 1});
    if (account < 0 || LoggedOut()) {
      ClearScreen(1);
      return;
    }
    nameBox_.Draw(accountTable.names[account].c_str(), -1, kTextInput, 1, 0, 0);
    groupBox_.Draw(groupTable.names[accountTable.group[account]].c_str(), -1, kTextInput, 1, 0, 0);
    std::string text = FormatOpeningText(openings_[account]);
    char cut[kOpeningTextSize];
    SetBuffer(cut, sizeof cut, text);
    TruncateDecimals(cut, 2);
    // The balance box is placed anew for each account because its width follows the text. With 6
    // characters, a minus sign counted, the width is 10 and the side label stands at x = 158.
    const int16_t length = static_cast<int16_t>(std::strlen(cut));
    InputBox::Place(&balanceBox_, 100, 220, static_cast<int16_t>(length + 4), 12, "OPN BAL", 1);
    // The sign is shown as the side: "-250" appears as 250 with Cr, and a text without a minus
    // sign gets Dr.
    const bool credit = cut[0] == '-';
    balanceBox_.Draw(credit ? cut + 1 : cut, -1, kTextInput, 1, 0, 0);
    gfx::SetColour(14);
    gfx::OutTextXY(110 + 8 * length, 225, credit ? "Cr" : "Dr");
    // 27 is Esc and ends the view with the account still on the screen; another key goes back to
    // the list.
    if (GetKey() == 27) return;
  }
}

void RunAccountsMenu() {
  AccountsMaster master;
  const Result<> loaded = master.Load();
  // Returning here also skips the save at the end of RunMenu, which would write an incomplete
  // chart back over the file.
  if (!loaded) {
    ShowNotice(loaded.Message());
    return;
  }
  master.RunMenu();
}

}  // namespace acctmain
