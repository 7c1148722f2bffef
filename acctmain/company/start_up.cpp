/*
 * Brings the program up, hands control to the company menu and takes everything down again.
 * ConstructGlobals registers the hooks and readies the shared values before StartUpMainProgram
 * finds the data folder, locks it and runs fima, whose reply fills the company list. Requests and
 * replies travel through the exchange file: write the request, run the child, decode what it left.
 * EndProgram goes through ShutDownGlobals, which a flag in workingState limits to one pass.
 */
#include "acctmain/company/start_up.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "acctmain/company/company_menu.h"
#include "acctmain/company/key_panel_actions.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "acctmain/state/working_values.h"
#include "common/child_commands.h"
#include "common/company_record.h"
#include "common/current_directory.h"
#include "common/environment_exchange.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/keys_mouse.h"
#include "common/picture_exchange.h"
#include "common/program_hooks.h"
#include "entries/entries_file.h"
#include "entries/entry_line.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "widgets/clock_widget.h"
#include "widgets/fatal_error.h"
#include "widgets/key_panel.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace acctmain {
namespace {

constexpr const char* kDataFolderName = "\\data";
// The full wait on a normal start; ShowBanner's loop tests only the clock, so a key press does not
// shorten it.
constexpr int kBannerDelay_ms = 5000;

// The data folder beside the programs: the folder acctmain started in,
// followed by "\data", when it fits its slot.
void FixHomeDataPath() {
  char start[256] = {};
  ReadCurrentDirectory(start);
  // The >= keeps one byte for the terminating zero: with 5 characters in the suffix, the start
  // folder may have at most kHomeDataPathSize - 6. Both printing and failing come before
  // homeDataPath is filled.
  if (std::strlen(start) + std::strlen(kDataFolderName) >= kHomeDataPathSize) {
    dos::PrintOut("\nPath Too Long: %s", start);
    FatalError(kDataFolderNotMade);
  }
  SetSlotText(homeDataPath, (std::string(start) + kDataFolderName).c_str());
}

// The prompt of a first start, in text mode.
void EnterDataFolder() {
  // Zero means the change succeeded, so an existing folder is entered without a question.
  if (dos::ChangeDirectory(homeDataPath) == 0) return;
  dos::PrintOut("\nDirectory Missing:%s", homeDataPath);
  dos::PrintOut("\nNo Earlier Data Will Be Accessed. Proceed Anyway(Y/N)");
  // The prompt does not end in a newline, so it is flushed before the program waits for a key.
  std::fflush(stdout);
  for (;;) {
    const int16_t key = ReadKey();
    if (key == 'y' || key == 'Y' || key == kKeyEnter) {
      if (dos::MakeDirectory(homeDataPath) != 0)
        FatalError(ErrorLine(kDataFolderNotMade, std::string("Making The Data Folder ") + homeDataPath));
      if (dos::ChangeDirectory(homeDataPath) != 0)
        FatalError(ErrorLine(kDataFolderNotEntered, std::string("Entering The Data Folder ") + homeDataPath));
      return;
    }
    if (key == 'n' || key == 'N') EndProgram(0);
    Beep();
  }
}

// One acctmain per set of books: the lock in the data folder, held until
// the program ends. A second one says so and ends before it writes a file
// (the shut-down would clean up the first one's exchange files).
void HoldTheBooks() {
  // The folder must already be known and entered, and the exchange file not yet touched;
  // StartUpMainProgram keeps that order.
  const long holder = dos::HoldLockFile(std::string(homeDataPath) + "\\" + kBooksLockFileName);
  if (holder == dos::kLockHeld) return;
  if (holder == dos::kLockNotOpened) {
    dos::PrintErr("\nThe Books Can Not Be Locked: %s %s", kBooksLockFileName, dos::LastErrorText());
    std::fflush(stderr);
    // A plain exit, not EndProgram: homeDataPath is already set here, so the shut-down would go on
    // to run fima's clean-up in these books.
    std::exit(1);
  }
  char text[96];
  // A positive result is the holder's process number; other values left at this point give the
  // message without one.
  if (holder > 0) {
    std::snprintf(text, sizeof text, "These Books Are Open In Another Orvanta (Process %ld)", holder);
  } else {
    std::snprintf(text, sizeof text, "These Books Are Open In Another Orvanta");
  }
  // Printed before graphics are tried, so the message is given even when no graphics screen can be
  // opened.
  dos::PrintErr("\n%s\n", text);
  std::fflush(stderr);
  if (gfx::OpenGraphics() >= 0) {
    gfx::SetBkColour(3);
    ResetMouse();
    ShowMouseCursor();
    ShowNotice(text);
    gfx::CloseGraphics();
  }
  std::exit(1);
}

// Returns only with graphics open. Otherwise the error is shown in text mode and waits for a key
// before the program ends with status 1.
void StartGraphics() {
  const int error = gfx::OpenGraphics();
  if (error >= 0) return;
  dos::PrintOut("Graphics Error: %s\n", gfx::ErrorText(error));
  std::fflush(stdout);
  dos::WaitChar();
  EndProgram(1);
}

}  // namespace

// Reads activeCompany at the time of each call, so the hook is registered once and still follows a
// change of company.
GlbFile GlbFileOfAcctmainRun(int16_t commandCode) { return GlbFileOfRun(commandCode, activeCompany); }

// The pointer belongs to workingState's string and holds only until that path is assigned again.
const char* CompanyListPath() { return workingState.companyListPath.c_str(); }

void ConstructGlobals() {
  // The current hooks are fetched, changed and set back, so the ones not named here keep their
  // values.
  common::ProgramHooks commonHooks = common::CurrentProgramHooks();
  commonHooks.glbFileSource = &GlbFileOfAcctmainRun;
  commonHooks.childRunFatalError = &FatalError;
  common::SetProgramHooks(commonHooks);
  widgets::ProgramHooks hooks = ProgramHooksOfAcctmain();
  // Without this a fatal error would not pass through ShutDownGlobals. It must be set before
  // StartUpMainProgram, which can already fail.
  hooks.fatalErrorShutDown = &ShutDownGlobals;
  widgets::SetProgramHooks(hooks);
  SetCompanyCalls(CompanyCallsOfAcctmain());
  CompanyRecord::Create(activeCompany);
  exchangeStream.Close();
  EntryLine_Create(&currentEntryLine);
  ClockWidget::Create(&screenClock, 546, 36);
  KeyPanel::Create(&keyPanel, 541, 83, 637, 383);
  StartUpMainProgram();
  CompanyRecord::Create(openedCompany);
}

// Each step relies on the one before: path, folder, lock, exchange file, fima's check, graphics,
// then the list. The prompts up to the lock use text mode, while notices about fima's reply need
// the graphics screen.
void StartUpMainProgram() {
  CompanyList::Create(companyList);
  FixHomeDataPath();
  workingState.companyListPath = std::string(homeDataPath) + "\\" + kCompanyListFileName;
  EnterDataFolder();
  HoldTheBooks();
  ResetExchangeFile();
  const Result<std::vector<uint8_t>> run =
      RunChild({.command = FimaCommand::kPrepareWorkingEnvironment, .replySize = kEnvironmentReplyHeadSize});
  // Taken even when the run failed, because a child that ends with an error can still leave its
  // message in the exchange file.
  const std::vector<uint8_t> reply = LeftByRun(run);
  const bool answered = run.Ok();
  ByteReader in(reply);
  const Result<EnvironmentReply> environment = DecodeEnvironmentReply(in);
  if (answered && environment.Ok() && environment->fatal != 0) {
    // Never sent by fima; the message would follow.
    StartGraphics();
    ShowNotice(environment->message);
    EndProgram(1);
  }
  StartGraphics();
  // A failed check ends fima with its error reply.
  const std::string checking = std::string("Checking The Working Environment With ") + fileNameTable[kFimaFile];
  // fima's own message is preferred for the fatal line; when it is empty, the reason from the run
  // stands in.
  if (!answered) {
    const std::string message = FlaggedMessage(environment);
    ShowFailedReply(run, message);
    FatalError(ErrorLine(kEnvironmentError, checking, message.empty() ? run.Message() : message));
  }
  // Here the run itself ended well, but the decoded reply reports an error, which is just as
  // fatal.
  if (environment.Ok() && environment->errorFlag != 0) {
    ShowNotice(environment->message);
    FatalError(ErrorLine(kEnvironmentError, checking, environment->message));
  }
  ShowBanner();
  ResetMouse();
  ShowMouseCursor();
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
  gfx::SetBkColour(3);
  if (!workingState.companyListStream.Open(workingState.companyListPath, dos::OpenMode::ReadWrite)) {
    FatalError(ErrorLine(kCompanyListFileError, "Opening " + workingState.companyListPath));
  }
  // fima's reply is the cleaned list; the file itself is only written.
  if (!environment.Ok()) {
    ShowNotice(environment.Message());
    const std::string reading = std::string("Reading The Company List From ") + fileNameTable[kFimaFile];
    FatalError(ErrorLine(kCompanyListFileError, reading, environment.Message()));
  }
  companyList = environment->list;
  nextCompanyNumber = environment->lastValidCompanyNumber;
  // With -1 in the list the current number keeps its value; a stored 3 makes company 3 current.
  if (companyList.currentCompany != -1) currentCompanyNumber = companyList.currentCompany;
}

void ShowBanner() {
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kBrown);
  gfx::Bar(190, 120, 470, 330);
  gfx::SetTextStyle(gfx::Font::Triplex, gfx::Direction::Horizontal, 5);
  gfx::OutTextXY(260, 180, "Orvanta");
  gfx::SetColour(gfx::kCyan);
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
  gfx::OutTextXY(117, 440, "See terms.txt, working.txt, readme.txt files for help");
  // A wait that polls, as the key waits do: keys typed meanwhile stay for
  // the company menu, and a scripted run can look at the banner.
  const int64_t end_ms = clk::Now_ms() + kBannerDelay_ms;
  while (clk::Now_ms() < end_ms) pc::IdlePoll(pc::IdleSource::Mouse);
  ClearScreen(0);
}

void ShutDownMainProgram() {
  // Graphics may never have been opened, since a fatal error can come while the start is still in
  // text mode.
  if (gfx::IsGraphicsMode()) gfx::CloseGraphics();
  // Stopped before the data folder was known: nothing of a run to clean up.
  if (homeDataPath[0] != '\0') {
    ByteWriter request;
    EncodeCleanUpRequest(request, CleanUpRequest{SlotText(homeDataPath)});
    // The request must be in the exchange file before fima starts. The result of the run is
    // dropped, so a failed clean-up does not keep the program from ending.
    WriteRequest(request);
    static_cast<void>(RunChildProgram(FimaCommand::kCleanUpOnExit));
  }
  workingState.companyListStream.Close();
}

void ShutDownGlobals() {
  // A fatal error inside the shut-down (fima missing) must not start it again.
  if (workingState.shutDownDone) return;
  // Set before the work, not after it, so that a nested call finds it and returns at once.
  workingState.shutDownDone = true;
  ShutDownMainProgram();
  for (PushButton& button : keyPanel.buttons) button.Destroy(0);
  // Closed last, because the clean-up request above still goes through the exchange file.
  exchangeStream.Close();
}

void RunMainProgram() {
  BuildCompanyKeyPanel();
  RunCompanyMenu();
  // Reached when the menu returns; it is what keeps the promise that this function does not.
  EndProgram(0);
}

void EndProgram(int status) {
  ShutDownGlobals();
  std::fflush(stdout);
  std::exit(status);
}

// Asks fima for the picture and draws it point by point. A refusal by fima ends the program with
// status 0, while a failed run or an unreadable reply is reported and returns with nothing drawn.
void DrawPictureFromChild(const char* fileName, int16_t x, int16_t y) {
  ByteWriter request;
  EncodePictureRequest(request, PictureRequest{fileName, currentCompanyNumber, SlotText(homeDataPath)});
  WriteRequest(request);
  const Result<std::vector<uint8_t>> run =
      RunChild({.command = FimaCommand::kSendPicture, .replySize = kPictureReplyHeadSize});
  const std::vector<uint8_t> reply = LeftByRun(run);
  ByteReader in(reply);
  const Result<PictureReply> picture = DecodePictureReply(in);
  // fima's own refusal (no picture file, a bitmap it cannot read) ends the run.
  if (picture.Ok() && picture->errorFlag == 1) {
    ShowNotice(picture->message);
    EndProgram(0);
  }
  // Two cases meet here: a failed run gives its own message, and a good run whose reply cannot be
  // decoded counts as no answer.
  if (!run || !picture.Ok()) {
    ShowChildFailure(run ? NoAnswerText(kFimaFile) : run.Message());
    return;
  }
  // Lives until the function returns, so the cursor stays hidden for the whole drawing.
  const HiddenMouseCursor hidden;
  for (int row = 0; row < picture->rows; ++row) {
    // Offsets count from 0: with x = 100, column 10 lands on 110.
    for (int column = 0; column < picture->columns; ++column)
      gfx::PutPixel(x + column, y + row, picture->At(row, column));
  }
}

}  // namespace acctmain
