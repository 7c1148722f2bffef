#include "vobk/posting_program.h"

#include <cerrno>

#include "common/child_commands.h"
#include "common/child_intake.h"
#include "common/date_text.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entries_journal.h"
#include "platform/dos.h"
#include "vobk/balance_commands.h"
#include "vobk/day_book.h"
#include "vobk/ledger_months.h"
#include "vobk/posting_error.h"
#include "vobk/reports.h"
#include "vobk/voucher_posting.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

constexpr int16_t kQueryNotStarted = 1260;

// The request as the exchange file holds it when the command starts.
std::vector<uint8_t> ReadRequest() {
  std::vector<uint8_t> bytes;
  exchangeStream.Clear();
  const int64_t size = exchangeStream.Size();
  if (size > 0 && exchangeStream.Seek(0)) {
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadExchangeBytes(bytes.data(), bytes.size())) bytes.clear();
  }
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  return bytes;
}

using Handler = void (*)(PostingContext&);

struct CommandEntry {
  VobkCommand command;
  Handler handler;
  // Answers from the entries file: without it the command does not run.
  bool usesEntriesFile;
};

// Every command; the codes without one (2, 16, 21, the unknown) do nothing
// and leave the exchange file as acctmain wrote it.
constexpr CommandEntry kCommands[] = {
    {VobkCommand::kLedgerMonths, &SendMonthlySummary, true},
    {VobkCommand::kDayBook, &SendDayBook, true},
    {VobkCommand::kDayBookVoucherId, &SendDayBookVoucherId, true},
    {VobkCommand::kDeleteVoucher, &DeleteDayBookVoucher, true},
    {VobkCommand::kMonthVouchers, &SendAccountMonthVouchers, true},
    {VobkCommand::kMonthVoucherId, &SendAccountMonthVoucherId, true},
    {VobkCommand::kLatestEntryDate, &SendLatestEntryDate, true},
    {VobkCommand::kAccountBalance, &SendAccountBalance, true},
    {VobkCommand::kPeriodStartBalances, &SendPeriodStartBalances, true},
    {VobkCommand::kPostVoucher, &PostVoucher, true},
    {VobkCommand::kRewriteVoucher, &RewriteVoucher, true},
    {VobkCommand::kReplaceVoucher, &ReplaceVoucher, true},
    {VobkCommand::kLoadVoucher, &SendVoucher, true},
    {VobkCommand::kVoucherQuery, &RunVoucherQuery, false},
    {VobkCommand::kGroupSummary, &SendGroupSummary, true},
    {VobkCommand::kProfitAndLoss, &SendProfitAndLoss, true},
    {VobkCommand::kBalanceSheet, &SendBalanceSheet, true},
    {VobkCommand::kTrialBalance, &SendTrialBalance, true},
    {VobkCommand::kNarrationAndBalances, &SendNarrationAndBalances, true},
};

// The entry of a code; null for a code without a command.
const CommandEntry* FindCommand(int16_t code) {
  for (const CommandEntry& entry : kCommands) {
    if (CodeOf(entry.command) == code) return &entry;
  }
  return nullptr;
}

}  // namespace

bool TakeGlbFile(const GlbFile& glb, PostingContext& context, std::string& error) {
  context.command = glb.commandCode;
  context.accountNames = glb.accountNames;
  context.companyName = glb.CompanyNameText();
  const std::string booksBegin = glb.BooksBeginText();
  if (!TryParseDateText(booksBegin.c_str(), booksStartDate)) {
    error = "Error In Date Format";
    return false;
  }
  return true;
}

void DispatchCommand(PostingContext& context) {
  if (const CommandEntry* entry = FindCommand(context.command)) entry->handler(context);
}

void RunVoucherQuery(PostingContext&) {
  // The query program reads the entries file and the exchange file itself.
  entriesStream.Flush();
  exchangeStream.Close();
  const std::string path = dos::OwnProgramFolder() + "/" + fileNameTable[kQueryFile];
  if (dos::RunProgram(path) < 0) ExitWithError(kQueryNotStarted);
}

int RunPostingProgram() {
  int status = 0;
  std::string company;
  try {
    Result<> exchange = OpenChildExchangeFile();
    if (!exchange) {
      // Without the exchange file there is no request to act on and no
      // place for a reply.
      dos::PrintErr("Error: : %s\n", exchange.Message().c_str());
      dos::PrintOut("Error 020");
      dos::WaitChar();
      return 1;
    }
    const GlbFileIntake glb = TakeChildGlbFile(GlbFilePart::kWhole);
    if (!glb.header) {
      ReportGlbFileFailure(glb.failure);
      exchangeStream.Close();
      return 1;
    }
    PostingContext context;
    std::string error;
    if (!TakeGlbFile(*glb.header, context, error)) StopWithText(error);
    company = context.companyName;
    context.request = ReadRequest();
    // A change that a crash cut short is undone before any command reads
    // the entries file.
    const Result<std::string> recovered = RecoverEntriesJournal(context.companyName);
    if (!recovered) StopWithText(recovered.Message());
    if (!recovered->empty()) dos::PrintOut("\n%s\n", recovered->c_str());
    // Every pass checks the vouchers it meets against the chart of GLBFILE.
    entriesFile.chartAccounts = context.AccountCount();
    const Result<> opened = OpenEntriesFile(entriesFile);
    if (!opened) ShowEntriesFileFailure(opened.Message());
    // Without the entries file a reply would show an empty file as the
    // books: the open has shown its message, the command does not run.
    const CommandEntry* entry = FindCommand(context.command);
    if (!opened && entry && entry->usesEntriesFile) {
      status = 1;
    } else if (entry) {
      entry->handler(context);
    }
  } catch (const PostingError& e) {
    // A damaged voucher: the books it belongs to, then what is wrong.
    if (!entriesFile.damage.empty()) dos::PrintOut("\nThe Books Of %s Are Damaged", company.c_str());
    dos::PrintOut(e.Exact() ? "%s" : "\n%s", e.what());
    dos::WaitChar();
    status = 1;
  }
  exchangeStream.Close();
  entriesStream.Flush();
  entriesStream.Close();
  errno = 0;
  ShowMouseCursor();
  return status;
}

}  // namespace vobk
