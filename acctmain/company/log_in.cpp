/*
 * Takes a company from its number to open books and back, keeping the current directory, the chart
 * and the open-company state in step. OpenCompany logs in first, then closes the company that was
 * open, loads the chart from the folder the log-in left current and has ApplyCompany make the
 * balances. The dialogs watch idleLogOutCount, since an idle log-out can close the company and
 * change the folder while they wait. Changed company records are stored by running fima, while the
 * company list is written directly.
 */
#include "acctmain/company/log_in.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acctmain/company/books_check.h"
#include "acctmain/company/period.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/company/start_up.h"
#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "acctmain/state/working_values.h"
#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/child_commands.h"
#include "common/company_save_exchange.h"
#include "common/current_directory.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/password_form.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "widgets/ask_yes_no.h"
#include "widgets/fatal_error.h"
#include "widgets/framed_window.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"

using namespace common;
using namespace widgets;

namespace acctmain {
namespace {

constexpr int kRetryDelay_ms = 1000;

// Quit when the user says so, or when the idle log-out came (before or
// during the question).
bool AskQuit(const char* question, int32_t logOutsAtStart) {
  return LoggedOutSince(logOutsAtStart) || AskYesNo(question, 190, 200, 450, 280, 7, 11) != 0 ||
         LoggedOutSince(logOutsAtStart);
}

// The first user whose name (any case) and password match; -1 when none.
int FindUser(const CompanyRecord& record, const char* name, const char* password) {
  int found = -1;
  // Every slot is compared, so the time does not tell which one matched.
  for (int i = 0; i < record.ValidUserCount(); ++i) {
    // Both tests are made before they are joined; with the calls inside one condition, a wrong
    // name would skip the password check and its time.
    const bool nameMatches = strcasecmp(SlotText(record.userNames[i]).c_str(), name) == 0;
    const bool passwordMatches = PasswordMatches(record.passwords[i], SlotText(record.userNames[i]), password);
    if (found < 0 && nameMatches && passwordMatches) found = i;
  }
  return found;
}

// The chart files of the current folder; false (shown) when either cannot
// be taken whole, so that nothing is later saved from half of it.
bool LoadChart() {
  // The openings and the scratch records only serve the loading here. LoadPeriodBalances reads the
  // openings again when it needs them.
  std::vector<double> openings(accountCapacity, 0.0);
  AccountRecord scratch{};
  const Result<> accounts = TakenWhole(LoadAccounts(scratch, openings));
  if (!accounts) {
    ShowNotice(accounts.Message());
    return false;
  }
  GroupRecordBuffer buffer{};
  const Result<> groups = TakenWhole(LoadGroups(buffer));
  if (!groups) {
    ShowNotice(groups.Message());
    return false;
  }
  return true;
}

}  // namespace

void EnterHomeDataFolder() {
  if (dos::ChangeDirectory(homeDataPath) != 0)
    FatalError(ErrorLine(kHomeFolderError, std::string("Entering The Data Folder ") + homeDataPath));
}

// On 0 the company's folder stays current, which LoadChart depends on. On -4 the directory from
// before is entered again, or the data folder when that fails.
int16_t LogInToCompany(int16_t number, CompanyRecord& record) {
  const int32_t logOutsAtStart = idleLogOutCount;
  char remembered[256] = {};
  ReadCurrentDirectory(remembered);
  EnterHomeDataFolder();
  const std::string folder = CompanyFolder(homeDataPath, number);
  if (dos::ChangeDirectory(folder) != 0) {
    FatalError(ErrorLine(kCompanyFolderError, "Entering The Company Folder " + folder));
  }
  // Damaged books are refused before anything changes: no log-in, no file written.
  const auto refuse = [&](const std::string& damage) -> int16_t {
    ShowWideNotice(damage);
    if (dos::ChangeDirectory(remembered) != 0) EnterHomeDataFolder();
    return -4;
  };
  const char* companyFile = fileNameTable[kCompanyFile];
  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(companyFile, bytes))
    FatalError(ErrorLine(kCompanyFileError, "Reading " + folder + "\\" + companyFile));
  // The size is checked before decoding, so a record is not made from missing bytes. A longer file
  // is accepted.
  if (bytes.size() < kCompanyRecordSize) {
    return refuse(BooksDamageText(
        companyFile, ListedCompanyName(number),
        "Cut Short, " + std::to_string(bytes.size()) + " Of " + std::to_string(kCompanyRecordSize) + " Bytes"));
  }
  ByteReader in(bytes);
  record = DecodeCompanyRecord(in);
  // The chart is checked before the password is asked for, so damaged books are reported without a
  // log-in.
  const std::string damage = FindChartDamage(SlotText(record.name));
  if (!damage.empty()) return refuse(damage);
  if (!record.UsesSecurity()) return 0;
  char title[32];
  // At most 15 characters of the name are taken: with the 6 of "Cmp - " that makes 21, well within
  // the 32.
  std::snprintf(title, sizeof title, "Cmp - %-.15s", SlotText(record.name).c_str());
  for (int attempt = 1;; ++attempt) {
    char name[kLoginNameSize] = {}, password[kLoginPasswordSize] = {};
    if (PromptLogin(name, password, title) != 0) break;
    const int user = FindUser(record, name, password);
    if (user >= 0) {
      currentUser = static_cast<int16_t>(user);
      // The typed password is at hand only now, so this is the moment to renew its stored form. If
      // fima cannot store the record, the old one is kept and the log-in still holds.
      if (IsOlderPasswordForm(record.passwords[user])) {
        // Renewed to the one-way form on disk at once.
        CompanyRecord renewed = record;
        StorePassword(renewed.passwords[user], SlotText(renewed.userNames[user]), password);
        if (SaveCompanyRecord(renewed, number, 0, 0) == 0) record = renewed;
      }
      return 0;
    }
    ShowNotice("User Not Exist");
    // With 3 attempts the waits are 1 and 2 seconds; the third wrong try ends the loop without
    // one.
    if (attempt >= kLoginAttempts) break;
    // Each further try waits longer.
    clk::Delay(kRetryDelay_ms * attempt);
  }
  // After the idle log-out no company is open: the data folder stays current.
  if (LoggedOutSince(logOutsAtStart) || dos::ChangeDirectory(remembered) != 0) EnterHomeDataFolder();
  return -4;
}

int16_t PromptLogin(char (&name)[kLoginNameSize], char (&password)[kLoginPasswordSize], const char* title) {
  const int32_t logOutsAtStart = idleLogOutCount;
  MessageWindow window;
  MessageWindow::Create(&window, 220, 220, 420, 295);
  window.Open("", title, 1, 0);
  InputBox user, secret;
  InputBox::Place(&user, 310, 240, 10, 20, "User:  ", 1);
  user.Draw(" ", -1, kTextInput, 0, 0, 0);
  InputBox::Place(&secret, 310, 270, 9, 9, "Password", 1);
  secret.Draw(" ", -1, kTextInput, 0, 0, 0);
  int16_t answer = 0;
  // Esc in either field asks whether to quit. If the user stays, the dialog starts over at the
  // name, even when Esc came in the password field, and both texts are typed again.
  for (;;) {
    name[0] = '\0';
    if (user.Edit(kTextInput, name, {.showOld = 0, .noEmpty = 1}) == kEditEscaped) {
      if (AskQuit(" Quit (Y/n)", logOutsAtStart)) {
        answer = 1;
        break;
      }
      continue;
    }
    password[0] = '\0';
    if (secret.Edit(kPasswordInput, password, {.showOld = 0, .noEmpty = 1}) == kEditEscaped) {
      if (AskQuit("    Quit Y/N", logOutsAtStart)) {
        answer = 1;
        break;
      }
      continue;
    }
    break;
  }
  window.Destroy(0);
  return answer;
}

int16_t PromptPassword(char (&password)[kLoginPasswordSize], const char* title) {
  const int32_t logOutsAtStart = idleLogOutCount;
  MessageWindow window;
  MessageWindow::Create(&window, 220, 220, 420, 280);
  window.Open("", title, 1, 0);
  InputBox secret;
  InputBox::Place(&secret, 310, 250, 9, 9, "Password", 1);
  secret.Draw(" ", -1, kTextInput, 0, 0, 0);
  int16_t answer = 0;
  for (;;) {
    password[0] = '\0';
    // A quit that is turned down clears the text and asks for the password again.
    if (secret.Edit(kPasswordInput, password, {.showOld = 0, .noEmpty = 1}) != kEditEscaped) break;
    if (AskQuit("    Quit Y/N", logOutsAtStart)) {
      answer = 1;
      break;
    }
  }
  window.Destroy(0);
  return answer;
}

int16_t PromptFileName(char (&text)[kFileNameSize], int16_t maxLength, const char* title) {
  // Two bytes of the buffer are kept back, so at most 78 of its 80 can be asked for. The callers'
  // 75 passes unchanged.
  if (maxLength > kFileNameSize - 2) maxLength = kFileNameSize - 2;
  MessageWindow window;
  MessageWindow::Create(&window, 170, 170, 425, 235);
  window.Open("", title, 1, 0);
  InputBox field;
  InputBox::Place(&field, 235, 200, 18, maxLength, "File:", 1);
  field.Draw(" ", -1, kTextInput, 0, 0, 0);
  const int16_t r = field.Edit(kTextInput, text, {.noEmpty = 1});
  window.Destroy(0);
  // The answer runs the other way from PromptLogin and PromptPassword: here 0 means given up and 1
  // accepted.
  return r == kEditEscaped ? 0 : 1;
}

int16_t OpenCompany(CompanyRecord& target, int16_t number) {
  // The log-in fills a local record, so giving it up leaves both the target and the company now
  // open as they were.
  CompanyRecord record = CompanyRecord::Create();
  if (LogInToCompany(number, record) == -4) return -4;
  if (companyOpen) CloseCompany();
  // Needed besides CloseCompany, which is skipped when no company was open; the chart must be
  // empty before the new one is loaded.
  ResetChart();
  if (!LoadChart()) {
    ResetChart();
    EnterHomeDataFolder();
    return -4;
  }
  // Number and flag are set before ApplyCompany, which makes the balances by running vobk; they
  // are taken back below if that fails.
  companyOpen = 1;
  currentCompanyNumber = number;
  target = record;
  if (ApplyCompany(target) == 0) return 0;
  // Damaged books: no figure of theirs is shown. vobk has named what is
  // wrong; the company stays closed and nothing is written.
  ShowNotice("Company Not Opened: Its Books Are Damaged");
  // These steps stand in for CloseCompany, which would also rewrite the company list.
  SetSlotText(activeCompany.name, kNoCompanyName);
  ResetChart();
  companyOpen = 0;
  currentCompanyNumber = -1;
  EnterHomeDataFolder();
  return -4;
}

void CloseCompany() {
  SetSlotText(activeCompany.name, kNoCompanyName);
  ResetChart();
  // Reset before the list is saved, because SaveCompanyList writes this number as the current
  // company: a closed one is recorded as -1.
  currentCompanyNumber = -1;
  companyOpen = 0;
  SaveCompanyList();
}

uint8_t SaveCompanyRecord(CompanyRecord record, int16_t number, uint8_t create, uint8_t show) {
  ByteWriter request;
  EncodeCompanySaveRequest(request, CompanySaveRequest{record, number, create, SlotText(homeDataPath)});
  WriteRequest(request);
  const Result<std::vector<uint8_t>> run =
      RunChild({.command = FimaCommand::kCreateOrAlterCompany, .replySize = kCompanySaveReplySize});
  const std::vector<uint8_t> reply = LeftByRun(run);
  ByteReader in(reply);
  const Result<CompanySaveReply> saved = DecodeCompanySaveReply(in);
  // A failed run answers 1 like a refusal by fima, so callers that test for 0 keep their old
  // record in both cases.
  if (!run) {
    ShowFailedReply(run, FlaggedMessage(saved));
    return 1;
  }
  if (show || saved->errorFlag != 0) ShowNotice(saved->message);
  return saved->errorFlag;
}

bool SaveCompanyList() {
  // The number is put into the list at each save, so the list in memory may lag behind until then.
  companyList.currentCompany = currentCompanyNumber;
  const Result<> saved = WriteCompanyListFile(CompanyListPath(), companyList);
  if (!saved) ShowNotice(saved.Message());
  return saved.Ok();
}

}  // namespace acctmain
