#include "query/query_program.h"

#include <cerrno>
#include <cstdio>

#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/child_intake.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entries_journal.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "query/list_screen.h"
#include "query/query_state.h"
#include "query/voucher_list.h"
#include "widgets/program_hooks.h"

using namespace common;
using namespace entries;

namespace query {

namespace {

constexpr std::size_t kCopiedNameLength = kAccountNameSize - 1;

// Stops before anything is shown: the message, a character, status 1.
int StopWith(const char* message) {
  ShowTextAndWait(message);
  return 1;
}

// The account names (each at most 41 characters, as its slot holds them
// with their NUL); the books-begin text is not used, the company name only
// names the company in a notice of the entries journal.
void TakeAccountNames(const GlbFile& header) {
  accountTable.count = static_cast<int16_t>(header.accountNames.size());
  for (std::size_t i = 0; i < header.accountNames.size(); ++i) {
    accountTable.names[i] = header.accountNames[i].substr(0, kCopiedNameLength);
  }
}

}  // namespace

int RunQueryProgram() {
  // No company screens behind query: the toolkit's defaults serve.
  widgets::SetProgramHooks({});
  const int graphics = gfx::OpenGraphics();
  if (graphics != 0) {
    dos::PrintOut("Graphics error: %s\n", gfx::ErrorText(graphics));
    dos::PrintOut("Press any key to halt:");
    std::fflush(stdout);
    ReadKey();
    return 1;
  }
  gfx::SetBkColour(gfx::kCyan);
  // The exchange file stays open for the run and is never written.
  if (!exchangeStream.Open(fileNameTable[kExchangeFile], dos::OpenMode::ReadWrite)) return StopWith("Error 121");
  const GlbFileIntake glb = TakeChildGlbFile(GlbFilePart::kWhole);
  if (!glb.header) {
    exchangeStream.Close();
    if (glb.opened) dos::PrintOut("\n%s\n", glb.failure.c_str());
    return StopWith("Error 1a");
  }
  const GlbFile& header = *glb.header;
  TakeAccountNames(header);
  // A change to the entries file that a crash cut short is undone first.
  const Result<std::string> recovered = RecoverEntriesJournal(header.CompanyNameText());
  if (!recovered) {
    exchangeStream.Close();
    return StopWith(recovered.Message().c_str());
  }
  if (!recovered->empty()) ShowTextAndWait(*recovered);
  // The query program only reads the entries file: never created.
  if (Result<> opened = OpenEntriesFile(entriesFile, dos::OpenMode::Read); !opened) {
    // No entries file yet is a company without vouchers: the empty list.
    if (entriesStream.LastError() != ENOENT) {
      ShowEntriesFileFailure(opened.Message());
      queryState.errorShown = true;
    }
  }
  if (header.commandCode == CodeOf(QueryCommand::kListVouchers)) {
    ShowVoucherList();
    ClearGraphicsScreen();
  }
  entriesStream.Close();
  exchangeStream.Close();
  return queryState.errorShown ? 1 : 0;
}

}  // namespace query
