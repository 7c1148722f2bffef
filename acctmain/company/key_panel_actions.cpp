/*
 * Turns a chosen entry of the company key panel into its work and tells the caller through the
 * index what followed. Backup, restore, user changes and the calculator go the same way: a request
 * is encoded and written, fima is run, and its reply is decoded and shown. User changes pass
 * through StoreUser, which works on a copy of activeCompany. An idle log-out can come while the
 * user is being waited for, so the settings screen and the calculator note idleLogOutCount at the
 * start and leave the screen alone once it has moved on.
 */
#include "acctmain/company/key_panel_actions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "acctmain/company/company_menu.h"
#include "acctmain/company/log_in.h"
#include "acctmain/company/period.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "common/backup_exchange.h"
#include "common/calculator_exchange.h"
#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "common/password_form.h"
#include "common/working_dates.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/clock_widget.h"
#include "widgets/form.h"
#include "widgets/framed_window.h"
#include "widgets/input_box.h"
#include "widgets/key_panel.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {
namespace {

constexpr int kPanelEntries = 11;
// The first nine entries answer. The last two, for users, join when ApplyCompany sets visibleCount
// to 11 for a company that uses security.
constexpr int kPanelAnswering = 9;
// Captions, kCodes and the cases of RunCompanyAction share one order and must be changed together:
// entry 8 is "Calculator", its key is kKeyAltC and case 8 runs it.
const char kCaptions[kPanelEntries][kKeyPanelCaptionSize] = {"F1: Date",   "Create Cmp",  "Select Cmp", "F4 ShutCmp",
                                                             "F5: Period", "F6: Backup",  "F7 Restore", "F8 Settings",
                                                             "Calculator", "F9 Add User", "Modify User"};
const int16_t kCodes[kPanelEntries] = {kKeyF1, kKeyF2, kKeyF3,   kKeyF4, kKeyF5, kKeyF6,
                                       kKeyF7, kKeyF8, kKeyAltC, kKeyF9, kKeyF10};

// RunSettingsScreen reaches the fields by position: 0 to 2 are numbers, 3 and 4 yes or no, 5 the
// narration and 6 the alarm. A field put in between shifts those indexes.
constexpr int kSettingsFields = 7;
// The settings screen's fields, empty.
const std::array<FormField, kSettingsFields> kSettingsForm = {{
    {.label = "Log Out After Min",
     .maxLength = 5,
     .visibleWidth = 5,
     .x = 320,
     .y = 130,
     .kind = kNumberInput,
     .noEmpty = 1},
    {.label = "Scale Bal Sheet To",
     .maxLength = 10,
     .visibleWidth = 5,
     .x = 320,
     .y = 170,
     .kind = kNumberInput,
     .noEmpty = 1},
    {.label = "Scale Grp Summary To",
     .maxLength = 10,
     .visibleWidth = 5,
     .x = 320,
     .y = 190,
     .kind = kNumberInput,
     .noEmpty = 1},
    {.label = "Show % In Bal Sheet",
     .maxLength = 5,
     .visibleWidth = 5,
     .x = 320,
     .y = 220,
     .kind = kYesNoInput,
     .noEmpty = 1},
    {.label = "Show % In Grp Summary",
     .maxLength = 5,
     .visibleWidth = 5,
     .x = 320,
     .y = 240,
     .kind = kYesNoInput,
     .noEmpty = 1},
    {.label = "Std. Narration", .maxLength = 79, .visibleWidth = 16, .x = 320, .y = 270},
    {.label = "Alarm", .maxLength = 6, .visibleWidth = 6, .x = 320, .y = 290, .kind = kTimeInput},
}};

void BackUpCompany() {
  char name[kFileNameSize] = "c:\\data.bak";
  // Esc leaves before any request is written. The name handed in is the default the user may edit.
  if (PromptFileName(name, 75, "Backup To") == 0) return;
  ByteWriter request;
  EncodeBackupRequest(request, BackupRequest{currentCompanyNumber, SlotText(homeDataPath), name});
  WriteRequest(request);
  const Result<std::vector<uint8_t>> run =
      RunChild({.command = FimaCommand::kBackUpCompany, .replySize = kBackupReplySize});
  const std::vector<uint8_t> reply = LeftByRun(run);
  ByteReader in(reply);
  // Decoded before the run is checked, because a failed run may still have left a message from
  // fima that says more than the failure itself.
  const Result<BackupReply> backedUp = DecodeBackupReply(in);
  if (!run) {
    ShowFailedReply(run, backedUp.Ok() ? backedUp->message : std::string());
    return;
  }
  ShowNotice(backedUp->message);
}

// The list entry of a restored company, from its restored "cole.dat" (the
// backup may be older than a change of name or books start): updated, or
// added for a company the list did not hold; fima's reply where the record
// cannot be read.
void ListRestoredCompany(int16_t number, const RestoreReply& answer) {
  std::string name = SlotText(answer.name);
  std::string booksBegin = SlotText(answer.booksBegin);
  const Result<CompanyRecord> restored = ReadCompanyFile(CompanyFolder(homeDataPath, number));
  if (restored) {
    name = SlotText(restored->name);
    booksBegin = SlotText(restored->booksBegin);
  }
  const int index = companyList.IndexOf(number);
  // A company already listed is updated in place, so restoring it again does not give it a second
  // entry.
  if (index >= 0) {
    companyList.Update(static_cast<int16_t>(index), name.c_str(), booksBegin.c_str());
  } else {
    companyList.Add(number, name.c_str(), booksBegin.c_str());
  }
  SaveCompanyList();
}

// -4 when the company was restored (and opened again), else -1.
int16_t RestoreCompany() {
  // Restoring takes two runs of fima: the first only inspects the backup and names its company,
  // the second restores it once the user has agreed. Until CloseCompany below, giving up answers
  // -1, since the open company has not been touched.
  char name[kFileNameSize] = {};
  if (PromptFileName(name, 75, "Restore From") == 0) return -1;
  ByteWriter inspect;
  EncodeInspectRequest(inspect, InspectRequest{name, currentCompanyNumber});
  WriteRequest(inspect);
  const Result<std::vector<uint8_t>> inspected =
      RunChild({.command = FimaCommand::kInspectBackup, .replySize = kInspectReplySize});
  const std::vector<uint8_t> reply = LeftByRun(inspected);
  ByteReader in(reply);
  const Result<InspectReply> look = DecodeInspectReply(in);
  if (!inspected) {
    ShowFailedReply(inspected, FlaggedMessage(look));
    return -1;
  }
  const int16_t number = look->companyNumber;
  const std::string& message = look->message;
  const std::string& tip = look->tip;
  // The run itself can succeed while fima still refuses the backup; the flag in the reply tells
  // this case from a failed run.
  if (look->errorFlag) {
    ShowMessageBox(message.c_str(), 160, 160, 450, 260);
    return -1;
  }
  // The list must have room before a new folder is made.
  if (companyList.IndexOf(number) < 0 && !RoomForCompany()) return -1;
  ShowStatusLine(tip.c_str());
  // On a refusal the key panel is made active again and the screen marked for redrawing, as the
  // question and the status line have been drawn over it.
  if (!AskYesNo(message.c_str(), 190, 200, 450, 280, 7, 11)) {
    keyPanelActive = 1;
    screenDirty = 1;
    return -1;
  }
  // The open company is closed before its files may be replaced, so no chart or record in memory
  // outlives them. From here on each return is -4, whether or not the restore succeeds.
  CloseCompany();
  ByteWriter restore;
  EncodeRestoreRequest(restore, RestoreRequest{SlotText(homeDataPath), name});
  WriteRequest(restore);
  const Result<std::vector<uint8_t>> restored =
      RunChild({.command = FimaCommand::kRestoreCompany, .replySize = kRestoreReplySize});
  const std::vector<uint8_t> restoreReply = LeftByRun(restored);
  ByteReader out(restoreReply);
  const Result<RestoreReply> answer = DecodeRestoreReply(out);
  if (!restored) {
    // fima puts the restored files in place only when all are whole: what
    // it refused or failed left the company's files untouched.
    const std::string failure = answer.Ok() ? SlotText(answer->message) : std::string();
    // The note that the books are unchanged is added only to a message from fima. Without one the
    // text stays empty and just the failure of the run is reported.
    ShowFailedReply(restored, failure.empty() ? failure : failure + "\rThe Books Are As They Were", true);
    EnterHomeDataFolder();
    return -4;
  }
  // The list is brought up to date before the company is opened, so a log-in given up afterwards
  // still leaves the restored company listed.
  ListRestoredCompany(number, *answer);
  ShowNotice(SlotText(answer->message));
  ShowStatusLine("");
  OpenCompany(openedCompany, number);
  // A restore whose log-in is given up leaves the data folder current.
  if (!companyOpen) EnterHomeDataFolder();
  return -4;
}

// The record with its change stored through fima; the record in memory
// changes only when fima stored it.
void StoreUser(int user, const char* name, const char* password, int16_t count) {
  CompanyRecord changed = activeCompany;
  // The name goes in before the password, because the stored password is made with the name as the
  // slot holds it. FindUser checks it against the same slot text, so a password made with another
  // name would not match.
  SetSlotText(changed.userNames[user], name);
  StorePassword(changed.passwords[user], SlotText(changed.userNames[user]), password);
  changed.userCount = count;
  if (SaveCompanyRecord(changed, currentCompanyNumber, 0, 0) == 0) activeCompany = changed;
}

void AddUser() {
  // Checked before the dialog, so the user does not type a name for which there is no slot.
  if (activeCompany.userCount >= kMaxUsers) {
    ShowNotice("No More Users");
    return;
  }
  char name[kLoginNameSize] = {}, password[kLoginPasswordSize] = {};
  if (PromptLogin(name, password, "Adding User") != 0) return;
  // The new user takes the slot after the last one: with 3 users that is slot 3 and the count
  // becomes 4. A negative count is read as 0, giving slot 0 and a count of 1.
  const int16_t count = activeCompany.userCount < 0 ? 0 : activeCompany.userCount;
  StoreUser(count, name, password, static_cast<int16_t>(count + 1));
}

void ModifyUser() {
  const int user = currentUser;
  // currentUser comes from a log-in, so it is checked against the record now active before it is
  // used as an index.
  if (user < 0 || user >= activeCompany.ValidUserCount()) return;
  // Only the user who knows the present password may change it.
  char present[kLoginPasswordSize] = {};
  if (PromptPassword(present, "Modifying User") != 0) return;
  if (!PasswordMatches(activeCompany.passwords[user], SlotText(activeCompany.userNames[user]), present)) {
    ShowNotice("User Not Exist");
    return;
  }
  char name[kLoginNameSize] = {}, password[kLoginPasswordSize] = {};
  if (PromptLogin(name, password, "Modifying User") != 0) return;
  // Name and password are both replaced in the user's own slot and the count stays as it was.
  // currentUser therefore still points to the same user.
  StoreUser(user, name, password, activeCompany.userCount);
}

void ShutCompany() {
  // CloseCompany leaves the current directory alone, so the way back to the data folder is a step
  // of its own.
  CloseCompany();
  EnterHomeDataFolder();
}

}  // namespace

void BuildCompanyKeyPanel() {
  currentDate = TodayPackedDate();
  // All 11 entries are laid out although 9 answer, so ApplyCompany can later bring in the last two
  // by raising visibleCount alone.
  keyPanel.Layout(kCaptions, kCodes, kPanelEntries);
  keyPanel.visibleCount = kPanelAnswering;
}

// The index comes in as the entry's position and goes out as the answer. Creating and selecting
// give -4 even when the user gave up, while a restore passes on its own answer. An index without a
// case is left as it came.
void RunCompanyAction(int16_t& index) {
  switch (index) {
    case 0:
      EditCurrentDate();
      index = -1;
      break;
    case 1:
      RunCompanyCreationScreen();
      index = -4;
      break;
    case 2: {
      const int16_t picked = PickCompany("Select Company");
      // PickCompany answers a negative value when nothing was chosen, so the pick is checked
      // before it indexes the list.
      if (picked >= 0 && picked < companyList.count) OpenCompany(openedCompany, companyList.numbers[picked]);
      index = -4;
      break;
    }
    case 3:
      ShutCompany();
      index = -1;
      break;
    case 4:
      EditPeriod(200, 200, 440, 280);
      index = -1;
      break;
    case 5:
      BackUpCompany();
      index = -1;
      break;
    case 6: index = RestoreCompany(); break;
    case 7:
      RunSettingsScreen();
      index = -1;
      break;
    case 8:
      RunCalculator();
      index = -1;
      break;
    case 9:
      AddUser();
      index = -1;
      break;
    case 10:
      ModifyUser();
      index = -1;
      break;
    default: break;
  }
}

// Takes digits only, so signs, blanks, null and empty text are refused, as is "0"; leading zeros
// pass, "007" being 7. The limit is tested after each digit, which keeps the value from
// overflowing however long the text is: with a largest of 32767, "32768" goes 3, 32, 327, 3276,
// 32768 and is refused there.
bool IsWholeNumberFromOne(const char* text, long long largest) {
  if (!text || !*text) return false;
  long long value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > largest) return false;
  }
  return value >= 1;
}

void RunSettingsScreen() {
  const int32_t logOutsAtStart = idleLogOutCount;
  // The form is a copy, so what is typed stays out of the template and out of the settings until
  // it is accepted.
  std::array<FormField, kSettingsFields> form = kSettingsForm;
  std::snprintf(form[0].value, kFormValueSize, "%d", logOutMinutes);
  std::snprintf(form[1].value, kFormValueSize, "%u", balanceSheetScale);
  std::snprintf(form[2].value, kFormValueSize, "%u", groupSummaryScale);
  SetSlotText(form[5].value, kFormValueSize, standardNarration);
  // The widths keep hour and minute at fixed places, with blanks for missing digits: 7 and 5 give
  // " 7: 5". Reading back relies on this, taking the hour from the first two characters and the
  // minute from the fourth on.
  std::snprintf(form[6].value, kFormValueSize, "%2u:%2u", screenClock.alarmHour, screenClock.alarmMinute);
  FramedWindow window;
  FramedWindow::Create(&window, 120, 100, 520, 360);
  window.SetTitle(0, 1, "Settings", 1);
  window.Open(7);
  int16_t answer = -1;
  for (;;) {
    answer = RunForm(form, {.isSettings = 1});
    if (answer != 1 || LoggedOutSince(logOutsAtStart)) break;
    // Each limit is the largest value its setting's type holds, so the conversions further down
    // cannot cut a number. When one is refused, the same form runs again with the user's entries
    // still in it.
    const bool whole = IsWholeNumberFromOne(form[0].value, INT16_MAX) &&
                       IsWholeNumberFromOne(form[1].value, UINT32_MAX) &&
                       IsWholeNumberFromOne(form[2].value, UINT32_MAX);
    if (whole) break;
    ShowNotice("Enter Whole Numbers From 1");
  }
  if (LoggedOutSince(logOutsAtStart)) {
    // The screen is no longer this window's; nothing is taken.
    window.Destroy(0);
    return;
  }
  window.Close();
  window.Destroy(0);
  ShowMouseCursor();
  // Anything but an accepted form leaves every setting as it was.
  if (answer != 1) return;
  logOutMinutes = static_cast<int16_t>(std::atoi(form[0].value));
  balanceSheetScale = static_cast<uint32_t>(std::strtoul(form[1].value, nullptr, 10));
  groupSummaryScale = static_cast<uint32_t>(std::strtoul(form[2].value, nullptr, 10));
  // Only a capital Y in first place turns the percentages on; any other content turns them off.
  showPercentInBalanceSheet = form[3].value[0] == 'Y';
  showPercentInGroupSummary = form[4].value[0] == 'Y';
  std::snprintf(standardNarration, sizeof standardNarration, "%s", form[5].value);
  // An emptied alarm field keeps the alarm time set before.
  if (form[6].value[0]) {
    screenClock.alarmHour = static_cast<uint8_t>(std::atoi(std::string(form[6].value, 2).c_str()));
    screenClock.alarmMinute = static_cast<uint8_t>(std::atoi(form[6].value + 3));
  }
}

// Evaluates one expression after another until Esc, each by its own run of fima, with the answer
// on the status line. A failed run is shown and the next expression is asked for.
void RunCalculator() {
  const int32_t logOutsAtStart = idleLogOutCount;
  InputBox field;
  InputBox::Place(&field, 60, 447, 40, 78, "Calc:", 1);
  field.Draw(" ", -1, kTextInput, 0, 0, 0);
  for (;;) {
    char expression[kFormValueSize] = {};
    if (field.Edit(kTextInput, expression, {.showOld = 0, .noEmpty = 1}) == kEditEscaped) break;
    // After an idle log-out the typed text is dropped and the line is not wiped, because the
    // screen has been handed over. The same test follows the loop for the case where the edit
    // ended as Esc.
    if (LoggedOutSince(logOutsAtStart)) return;
    ByteWriter request;
    EncodeCalculatorSlot(request, CalculatorRequestFor(expression));
    WriteRequest(request);
    const Result<std::vector<uint8_t>> reply =
        RunChild({.command = FimaCommand::kEvaluateExpression, .replySize = kCalculatorSlotSize});
    if (!reply) {
      ShowChildFailure(reply.Message());
      continue;
    }
    ByteReader in(*reply);
    const Result<CalculatorSlot> answer = DecodeCalculatorReply(in);
    if (answer.Ok()) ShowStatusLine(CalculatorSlotText(*answer).c_str());
  }
  if (LoggedOutSince(logOutsAtStart)) return;
  const HiddenMouseCursor hidden;
  gfx::SetFillStyle(gfx::FillPattern::Solid, 0);
  // The label stands left of the box: it goes too.
  gfx::Bar(std::min<int>(60, field.LabelLeft()), 447, 410, 464);
}

uint8_t LogOutIfIdle() {
  // The flag stops a second log-out from starting inside this one. With logOutMinutes at 5, 299
  // idle seconds are too few and 300 log out.
  if (workingState.loggingOut || idleSeconds / 60 < logOutMinutes) return 0;
  workingState.loggingOut = true;
  CloseCompany();
  EnterHomeDataFolder();
  idleSeconds = 0;
  // Graphics are closed for the time the child program has the screen and resumed after it;
  // background colour and mouse cursor are then set up again.
  gfx::CloseGraphics();
  screenDirty = 1;
  // The result is dropped on purpose: the company is already closed, so the log-out stands whether
  // or not the program could run.
  static_cast<void>(RunChildProgram(FimaCommand::kPlayCatchGame));
  gfx::ResumeGraphics();
  gfx::SetBkColour(3);
  ShowMouseCursor();
  // Idle time counts from here, so the time spent in the child program does not bring on the next
  // log-out at once.
  idleStart = Now_s();
  workingState.loggingOut = false;
  return 1;
}

}  // namespace acctmain
