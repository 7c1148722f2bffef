#pragma once
// The command codes of the four children: the i16 command field of GLBFILE.
// Each child has its own enumeration, so a code can only be sent to the
// program that serves it; ChildCommand carries one to RunChildProgram with
// the program file that goes with it.
#include <cstdint>

#include "common/file_names.h"

namespace common {

// vobk, the posting and reports program. Codes 2, 16 and 21 are no command.
enum class VobkCommand : int16_t {
  kLedgerMonths = 1,          // an account's monthly summary with its bar graph
  kDayBook = 3,               // the day book of currentDate
  kDayBookVoucherId = 4,      // the voucher id of a day-book row
  kDeleteVoucher = 5,         // deletes a voucher of the day book
  kMonthVouchers = 6,         // an account's vouchers of one month
  kMonthVoucherId = 7,        // the voucher id of one of them
  kLatestEntryDate = 8,       // the latest entry date before periodEnd
  kAccountBalance = 9,        // one account's balance (acctmain does not send it)
  kPeriodStartBalances = 10,  // balances at periodStart and the next voucher number
  kPostVoucher = 11,          // posts a new voucher
  kRewriteVoucher = 12,       // rewrites a voucher in place
  kReplaceVoucher = 13,       // deletes a voucher and appends it anew
  kLoadVoucher = 14,          // a voucher's lines
  kVoucherQuery = 15,         // runs the query program (acctmain does not send it)
  kGroupSummary = 17,
  kProfitAndLoss = 18,
  kBalanceSheet = 19,
  kTrialBalance = 20,
  kNarrationAndBalances = 22,  // the expanded narration and the current balances
};

// fima, the company maintenance program.
enum class FimaCommand : int16_t {
  kPrepareWorkingEnvironment = 1,
  kBackUpCompany = 2,
  kInspectBackup = 3,
  kRestoreCompany = 4,
  kPlayCatchGame = 5,  // also the command of a GLBFILE that ends before its code
  kSendPicture = 6,
  kCreateOrAlterCompany = 7,
  kCheckDateText = 8,
  kCleanUpOnExit = 9,
  kEvaluateExpression = 10,
};

// query, the voucher query program.
enum class QueryCommand : int16_t {
  kListVouchers = 1,
};

// rpto, the print program (it reads the code and does not look at it).
enum class RptoCommand : int16_t {
  kPrintReportList = 1,
};

constexpr int16_t CodeOf(VobkCommand command) { return static_cast<int16_t>(command); }
constexpr int16_t CodeOf(FimaCommand command) { return static_cast<int16_t>(command); }
constexpr int16_t CodeOf(QueryCommand command) { return static_cast<int16_t>(command); }
constexpr int16_t CodeOf(RptoCommand command) { return static_cast<int16_t>(command); }

// A command with the entry of fileNameTable of the program that serves it.
struct ChildCommand {
  constexpr ChildCommand(VobkCommand command) : programFile(kVobkFile), code(CodeOf(command)) {}    // NOLINT
  constexpr ChildCommand(FimaCommand command) : programFile(kFimaFile), code(CodeOf(command)) {}    // NOLINT
  constexpr ChildCommand(QueryCommand command) : programFile(kQueryFile), code(CodeOf(command)) {}  // NOLINT
  constexpr ChildCommand(RptoCommand command) : programFile(kRptoFile), code(CodeOf(command)) {}    // NOLINT

  FileNameIndex programFile;
  int16_t code;
};

}  // namespace common
