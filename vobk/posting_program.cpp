#include "vobk/posting_program.h"

#include <cerrno>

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

// Every command but 15 (and the codes without a command) answers from the
// entries file.
bool CommandUsesEntriesFile(int16_t command) {
  switch (command) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 11: case 12: case 13: case 14: case 17: case 18: case 19: case 20: case 22:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TakeGlbFile(const GlbFile& glb, PostingContext& context, std::string& error) {
  periodStart = glb.periodStart;
  periodEnd = glb.periodEnd;
  currentDate = glb.currentDate;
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
  switch (context.command) {
    case 1: SendMonthlySummary(context); break;
    case 3: SendDayBook(context); break;
    case 4: SendDayBookVoucherId(context); break;
    case 5: DeleteDayBookVoucher(context); break;
    case 6: SendAccountMonthVouchers(context); break;
    case 7: SendAccountMonthVoucherId(context); break;
    case 8: SendLatestEntryDate(context); break;
    case 9: SendAccountBalance(context); break;
    case 10: SendPeriodStartBalances(context); break;
    case 11: PostVoucher(context); break;
    case 12: RewriteVoucher(context); break;
    case 13: ReplaceVoucher(context); break;
    case 14: SendVoucher(context); break;
    case 15: RunVoucherQuery(context); break;
    case 17: SendGroupSummary(context); break;
    case 18: SendProfitAndLoss(context); break;
    case 19: SendBalanceSheet(context); break;
    case 20: SendTrialBalance(context); break;
    case 22: SendNarrationAndBalances(context); break;
    default: break;  // 2, 16, 21 and unknown codes: nothing, the exchange file untouched
  }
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
    Result<GlbFile> glb = ReadGlbFile();
    if (!glb) {
      dos::PrintErr("Process GLBFILE : : %s\n", glb.Message().c_str());
      dos::WaitChar();
      exchangeStream.Close();
      return 1;
    }
    PostingContext context;
    std::string error;
    if (!TakeGlbFile(*glb, context, error)) StopWithText(error);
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
    if (!opened && CommandUsesEntriesFile(context.command)) {
      status = 1;
    } else {
      DispatchCommand(context);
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
