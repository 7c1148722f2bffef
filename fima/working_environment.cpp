/*
 * Readies the folders at startup and answers with a reply record. PrepareWorkingEnvironment takes
 * the current directory as home and stores it in homeDataPath, from which the program folder and
 * the company folders are derived, so that comes first. It then checks the program folder, returns
 * home, offers the readme if there is no company list, and opens that list for
 * ValidateCompanyList, which writes the success reply. A failed check ends in an error reply and
 * status 1. Files are opened by bare name, so each step depends on which directory is current.
 */
#include "fima/working_environment.h"

#include <cstring>
#include <vector>

#include "common/company_list.h"
#include "common/current_directory.h"
#include "common/environment_exchange.h"
#include "common/file_names.h"
#include "fima/command_io.h"
#include "fima/frame.h"
#include "fima/temporary_files.h"
#include "fima/text_yes_no_box.h"
#include "platform/con.h"
#include "rpto/error_beep.h"

using namespace common;
using namespace rpto;

namespace fima {

namespace {

// Both bounds are allowed: a home path of 4 or 47 characters passes, one of 3 or 48 is refused.
constexpr std::size_t kMinPathLength = 4;
constexpr std::size_t kMaxPathLength = 47;

constexpr const char* kReadmeText =
    "Orvanta - Double-Entry Books For Small Businesses\n"
    "=================================================\n"
    "\n"
    "Orvanta keeps the books of up to 112 companies. Each company has its own\n"
    "chart of groups and accounts, its vouchers and its users.\n"
    "\n"
    "Getting started\n"
    "  1. Choose Create Company and fill in the company form. Answer Y to\n"
    "     \"Use Security\" to have users log in with a password.\n"
    "  2. Open Accounts Info to add your groups and accounts with their\n"
    "     opening balances. \"Cash\" and \"P&L A/C\" are always there.\n"
    "  3. Enter vouchers under Transactions: debit and credit lines that\n"
    "     balance, and a narration.\n"
    "  4. See the day book, ledgers, trial balance, profit and loss account\n"
    "     and balance sheet under Display Reports, or print them under\n"
    "     Printings.\n"
    "\n"
    "Your data\n"
    "  Everything lives in the folder \"data\" beside the programs: the\n"
    "  company list main.ppk and one folder per company (data1, data2 ...).\n"
    "  Take a backup of each company regularly from the company key panel,\n"
    "  and keep it on another disk. A restore replaces the company's record,\n"
    "  chart and vouchers with those of the backup.\n"
    "\n"
    "Keep the programs together\n"
    "  acctmain.exe, vobk.dat, fima.dat, query.dat and rpto.dat must stay in\n"
    "  one folder. Do not put the programs inside a folder named data.\n"
    "\n"
    "After some minutes without a key Orvanta closes the open company for\n"
    "safety; log in again to go on.\n";
// The empty literal adds one byte for the closing NUL. A text that grows past the limit stops the
// build.
static_assert(sizeof "" + std::char_traits<char>::length(kReadmeText) <= 1784);

// Only sends the text; the caller still has to return its own failure.
void WriteErrorReply(const std::string& message) {
  EnvironmentReply reply;
  reply.errorFlag = 1;  // never fatal
  reply.message = message;
  WriteReplyRecord(reply, &EncodeEnvironmentReply);
}

// A program file of the current folder; the error text when it is missing.
bool CheckProgramFile(int fileIndex, std::string& error) {
  dos::File file;
  if (file.Open(fileNameTable[fileIndex], dos::OpenMode::Read)) return true;
  // The precision cuts the folder at 44 characters: one of 47 loses its last three in the message.
  error = Format("file: %s in Dir: %.44s missing", fileNameTable[fileIndex], CurrentFolder().c_str());
  return false;
}

// Step 5: in the program folder, the readme and the two program files.
std::string CheckProgramFolder(const std::string& programFolder) {
  // From here on the program folder stays current, on success and on error alike; the caller has
  // to go back home.
  if (dos::ChangeDirectory(programFolder) != 0) return "Can not change to directory";
  // The letters count anywhere in the path, so C:\MYDATA\BOOKS is refused just as C:\DATA is.
  if (CurrentFolder().find("DATA") != std::string::npos) return "Path Must Not Have 'Data' File/Folder In Between";
  // Comes before the program files are checked, so the readme is written even when one of them is
  // missing.
  WriteReadmeFile();
  std::string error;
  if (!CheckProgramFile(kVobkFile, error) || !CheckProgramFile(kRptoFile, error)) return error;
  return {};
}

}  // namespace

void WriteReadmeFile() {
  dos::File readme;
  // Opening for reading serves as the test for existence, so a readme the user has edited is not
  // overwritten.
  if (readme.Open(kReadmeFileName, dos::OpenMode::Read)) {
    readme.Close();
    dos::PrintOut("\nReadme.txt file exists");
    return;
  }
  // A readme that cannot be created is passed over without a message: startup does not depend on
  // it.
  if (readme.Open(kReadmeFileName, dos::OpenMode::TextOut)) readme.WriteText(kReadmeText);
}

void OfferReadme() {
  // The caller opens the company list from the current folder right after this, so both ways out
  // change back to the remembered one.
  const std::string remembered = CurrentFolder();
  const std::string programFolder = ProgramFolderOf(homeDataPath);
  if (dos::ChangeDirectory(programFolder) != 0) {
    dos::ChangeDirectory(remembered);
    dos::PrintOut("\nSee Readme File In Folder %s", programFolder.c_str());
    dos::WaitChar();
    return;
  }
  if (ShowTextYesNoBox(10, 10, 40, 13, "See Readme On First Run Of   The Software..  ")) {
    std::string editor = dos::SearchPath(kReadmeEditor);
    if (editor.empty()) {
      dos::PrintOut("\nReadme.txt File Generated. Can't Find Editor. Open File Yourself");
      dos::WaitChar();
    } else {
      // The editor is a program of the host: it gets the readme as the host names it.
      std::string readme = dos::HostPath(PathIn(programFolder, kReadmeFileName));
      dos::RunProgram(editor, {readme});
    }
  }
  dos::ChangeDirectory(remembered);
}

bool ValidateCompanyList(dos::File& listFile) {
  CompanyList stored;
  int64_t length = listFile.Size();
  // Zero or one byte counts as empty. That includes the file which the caller's open has just
  // created.
  if (length < 2) {
    dos::PrintOut("\n Main File Empty Writing...");
    std::vector<uint8_t> empty = EncodeCompanyList(CompanyList::Create());
    if (!dos::WriteFileAtomically(kCompanyListFileName, empty.data(), empty.size())) {
      WriteErrorReply("Error File Access Restart Computer");
      return false;
    }
  } else {
    std::vector<uint8_t> bytes(kCompanyListSize);
    listFile.Clear();
    // The length is compared first, so a file of the wrong size is not read at all. The decoder
    // then still runs, on a buffer of zeros, and it is `whole` that keeps its result from being
    // used.
    bool whole = length == static_cast<int64_t>(kCompanyListSize) && listFile.Seek(0) &&
                 listFile.Read(bytes.data(), bytes.size()) == bytes.size();
    // A list of another length or count is not ours to clean: it stays as
    // it is on disk, and acctmain stops with the message.
    Result<CompanyList> decoded = DecodeCompanyList(bytes);
    if (!whole || !decoded) {
      dos::PrintOut("\nError: main.ppk Is Damaged");
      WriteErrorReply("Error: Company List main.ppk Is Damaged Or Not Of Orvanta");
      return false;
    }
    stored = *decoded;
  }

  const std::string remembered = CurrentFolder();
  // Companies are dropped from this copy, which goes out in the reply; nothing here writes it back
  // to the list file.
  CompanyList cleaned = CompanyList::Create();
  bool found = false;
  dos::PrintOut("\nNumber of Companies Detected %d...\n", stored.count);
  for (int i = 0; i < stored.count; ++i) {
    const int16_t number = stored.numbers[i];
    // Built from homeDataPath rather than the current directory, so that path must be set before
    // the list is validated.
    const std::string folder = CompanyFolder(homeDataPath, number);
    // Presence only: a folder or record that is read-only still belongs to
    // its company.
    if (!dos::IsDirectory(folder)) {
      dos::PrintOut("\nInvalid path %s\nCompany Directory not found. \nDeleting company information...",
                    folder.c_str());
      dos::WaitChar();
      continue;
    }
    if (!dos::Exists(PathIn(folder, fileNameTable[kCompanyFile]))) {
      dos::PrintOut(
          "\n%s File Missing Of Company Number %d\nDeleting Company Info...\nDelete folder %s or restore deleted "
          "files ",
          fileNameTable[kCompanyFile], number, folder.c_str());
      dos::WaitChar();
      continue;
    }
    cleaned.Add(number, stored.names[i], stored.booksBegin[i]);
    // Ends as the last company kept in list order, not the highest number: 3, 7, 5 leaves 5. If
    // none is kept, the earlier value stays and goes into the reply.
    fimaState.lastValidCompanyNumber = number;
    if (number == stored.currentCompany) found = true;
  }
  // The current company carries over only if it was itself kept. With company 4 current and its
  // folder gone, the reply says -1.
  cleaned.currentCompany = found ? stored.currentCompany : -1;

  EnvironmentReply reply;
  reply.message = "No Error";
  reply.list = cleaned;
  reply.lastValidCompanyNumber = fimaState.lastValidCompanyNumber;
  bool written = WriteReplyRecord(reply, &EncodeEnvironmentReply);
  dos::ChangeDirectory(remembered);
  return written;
}

int PrepareWorkingEnvironment() {
  con::ClrScr();
  dos::PrintOut("\nProcessing And Creating Working Environment...");
  char current[kFolderTextSize];
  ReadCurrentDirectory(current);
  const std::string home = current;
  // The copy below brings no closing NUL, so the zeros supply it. Clearing before the length test
  // also leaves the path empty when the home folder is refused.
  std::memset(homeDataPath, 0, sizeof homeDataPath);
  if (home.size() < kMinPathLength || home.size() > kMaxPathLength) {
    WriteErrorReply("Error: Path Too long Or Out Of orvanta Directory");
    dos::PrintOut("%s", home.c_str());
    return 1;
  }
  std::memcpy(homeDataPath, home.data(), home.size());

  std::string error = CheckProgramFolder(ProgramFolderOf(home));
  // Going home comes before the error is looked at, because the check left the program folder
  // current. If the return fails, its message is sent and the check's own is dropped.
  if (dos::ChangeDirectory(home) != 0) {
    WriteErrorReply(Format("Can Not change to home dir %s", dos::LastErrorText()));
    return 1;
  }
  if (!error.empty()) {
    WriteErrorReply(error);
    return 1;
  }

  {
    // Has to come before the open below, which creates the file: after that a first run could no
    // longer be told from a later one.
    dos::File probe;
    if (probe.Open(kCompanyListFileName, dos::OpenMode::Read)) {
      probe.Close();
    } else {
      OfferReadme();
    }
  }
  dos::File listFile;
  if (!listFile.Open(kCompanyListFileName, dos::OpenMode::ReadWriteCreate)) {
    const std::string reason = dos::ErrorText(listFile.LastError());
    SoundErrorBeep();
    dos::PrintErr("\nError: %s\n", reason.c_str());
    dos::PrintOut("\nError: 014 A Main File Is Not Accessible");
    dos::PrintOut("\nPeossible Reason: A Recent Abnormal Terminaion Of The Programme");
    dos::PrintOut("\nSolution: Restart The Computer And Than Run Again");
    dos::WaitChar();
    WriteErrorReply("Error File Access Restart Computer");
    return 1;
  }
  // By now the reply has been written, for success and for a damaged list alike, so only the
  // status is left to give.
  bool ok = ValidateCompanyList(listFile);
  listFile.Close();
  return ok ? 0 : 1;
}

}  // namespace fima
