#pragma once
// A small book for the crash tests of the posting program: vouchers that a
// command must leave alone, a deleted voucher whose place a new one takes,
// and a voucher that is rewritten, replaced or deleted; and the check of an
// entries file after a run that may have been cut short anywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/crash/traced_run.h"
#include "tests/support/company_folder.h"
#include "tests/support/voucher_table.h"

namespace crashtest {

using fixture::VoucherSpec;

// One command on the book and what the vouchers it changes may read as
// after it was cut short: each outcome is a list of vouchers that, with the
// untouched ones, are exactly what the readers find.
struct BookCommand {
  std::string name;
  int16_t command = 0;
  std::vector<uint8_t> request;
  std::vector<VoucherSpec> untouched;
  // The first is the book as it was, the last the finished command.
  std::vector<std::vector<VoucherSpec>> outcomes;
  bool journaled = false;  // the command changes a live voucher under the undo journal
};

// Commands 11 (into the deleted voucher's place), 12, 13 and 5.
std::vector<BookCommand> BookCommands();

// GLBFILE, the command's request and the book's entries file.
void PrepareBook(const fixture::CompanyFolder& folder, const BookCommand& command);
std::vector<uint8_t> BookEntries();

// The request of command 11 that BookCommands posts, with another narration.
std::vector<uint8_t> PostingRequestWith(const std::string& narration);

// The request of command 11 for a voucher of three lines, the next posting
// after a cut run; the voucher as it is then stored.
std::vector<uint8_t> NextPostingRequest();
VoucherSpec NextPosting();

// Reads the folder's entries file with the entries readers and checks that
// every voucher they yield is whole: the untouched ones (and `added`) each
// once and unchanged, the changed ones as one of the outcomes, nothing else,
// and that the debits of all live vouchers equal their credits. Empty when
// it holds; else what is wrong.
std::string CheckBook(const std::string& folder, const BookCommand& command,
                      const std::vector<VoucherSpec>& added = {});

// What the changed voucher reads as: the book as it was, the finished
// command, no voucher where one should be, a voucher twice (old and new, or
// one of them twice), or something else (an untouched voucher changed).
enum class BookOutcome { Old, New, Lost, Twice, Other };
BookOutcome ClassifyBook(const std::string& folder, const BookCommand& command);
// The outcomes of a series of trials, counted; Text() gives
// "old N, new N, lost N, twice N, other N".
struct OutcomeTally {
  int counts[5] = {};
  void Add(BookOutcome outcome) { ++counts[static_cast<int>(outcome)]; }
  int Of(BookOutcome outcome) const { return counts[static_cast<int>(outcome)]; }
  std::string Text() const;
};

// The undo journal a journaled command saves before it changes the book.
std::vector<uint8_t> BookJournal();

// The next program to open the book after a cut run, by the trial's number:
// the posting program's day book or the query program's voucher list. Its
// GLBFILE and request are written first.
Launch NextProgramIn(const fixture::CompanyFolder& folder, int trial);
// Every call that changes a file of the folder: the entries file, the
// journal, its temporary, its rename and removal, and the exchange file.
PointFilter FolderChanges(const std::string& folder);

// The posting program run in `folder` as acctmain runs it; traced, its
// writes to the entries file there (with their bytes) are the write points.
Launch VobkIn(const std::string& folder);
TracedRun RunVobkTraced(const std::string& folder, const KillAt& kill = {});

// The entries file after the first `prefix` bytes of its recorded writes
// were applied, in order, to `start` (a truncation counts as one byte).
std::vector<uint8_t> ApplyWritePrefix(const std::vector<uint8_t>& start, const std::vector<WritePoint>& writes,
                                      int64_t prefix);
int64_t WriteSequenceBytes(const std::vector<WritePoint>& writes);

}  // namespace crashtest
