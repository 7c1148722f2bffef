// Speed of the posting program, run the way acctmain runs it. Prints times
// and ratios; never fails on timing.
//   vobk_bench [vouchers to post, default 10000] [largest file, default 1000000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entry_line.h"
#include "entries/entry_record.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/vobk/balance_reference.h"
#include "vobk/account_balance.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

// Shared by the account names, the generated entries and the openings, which must agree on it.
constexpr int kAccounts = 1000;

double Now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

PackedDate MakeDate(int day, int month, int year) {
  PackedDate d{};
  d.day = static_cast<uint8_t>(day);
  d.month = static_cast<uint8_t>(month);
  d.year = static_cast<uint16_t>(year);
  return d;
}

// The same company for each command; only the command code differs. The current date, 15 March
// 2004, lies inside the period.
GlbFile Header(int16_t command) {
  GlbFile glb;
  glb.periodStart = MakeDate(1, 4, 2003);
  glb.periodEnd = MakeDate(31, 3, 2004);
  glb.currentDate = MakeDate(15, 3, 2004);
  glb.commandCode = command;
  for (int i = 0; i < kAccounts; ++i) glb.accountNames.push_back(i == 0 ? "Cash" : i == 1 ? "P&L A/C" : "Account " + std::to_string(i));
  // The lengths include the terminating zero: 10 characters plus 1 here, 13 plus 1 for the company
  // name.
  glb.SetBooksBegin("01-04-2003", 11);
  glb.SetCompanyName("Bench Traders", 14);
  return glb;
}

// Both input files are written before the clock starts, so the time covers the child program
// alone. A non-zero status is only reported, and the time is still returned. The child's own
// output stays in the folder, where the caller can read it.
double RunCommand(const fixture::TempFolder& folder, int16_t command, const std::vector<uint8_t>& request) {
  folder.WriteFile("glbdat", EncodeGlbFile(Header(command)));
  folder.WriteFile("prsc", request);
  const double start = Now_ms();
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "vobk.dat");
  const double ms = Now_ms() - start;
  if (run.status != 0) std::printf("  (command %d ended with status %d)\n", command, run.status);
  return ms;
}

void PutRecord(std::vector<uint8_t>& bytes, int account, bool credit, bool more, PackedDate date, double amount,
               uint32_t number) {
  EntryRecord r{};
  std::strcpy(r.text, "Bench");
  // The shift binds tighter than the OR, so only the account number moves up and the two flags
  // keep their low places.
  r.flags = static_cast<uint16_t>((credit ? kEntryCredit : 0) | (more ? kEntryMoreRecords : 0) |
                                  account << kEntryAccountShift);
  r.date = date;
  r.amount = amount;
  r.voucherNumber = number;
  uint8_t b[kEntryRecordSize];
  EncodeEntryRecord(r, b);
  bytes.insert(bytes.end(), b, b + sizeof b);
}

// Two-line vouchers over the year before the current date, some on it.
std::vector<uint8_t> MakeEntries(int vouchers) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(vouchers) * 2 * kEntryRecordSize);
  for (int v = 0; v < vouchers; ++v) {
    // Months 1 to 3 get the year 2004 and the rest 2003, so all dates fall in the period from
    // April 2003 to March 2004. Voucher 28 gets 1 February 2004 and voucher 84 gets 1 April 2003.
    PackedDate date = v % 1000 == 0 ? MakeDate(15, 3, 2004)
                                    : MakeDate(1 + v % 28, 1 + (v / 28) % 12, (v / 28) % 12 < 3 ? 2004 : 2003);
    // From 1.00 to 100.72, used for both lines so that debit and credit balance.
    const double amount = (v % 9973) / 100.0 + 1;
    PutRecord(bytes, v % kAccounts, false, true, date, amount, static_cast<uint32_t>(v + 1));
    // Voucher 1 debits account 1 and credits account 10. The two accounts never coincide: they
    // differ by 6v + 3, which is odd and so no multiple of 1000.
    PutRecord(bytes, (v * 7 + 3) % kAccounts, true, false, date, amount, static_cast<uint32_t>(v + 1));
  }
  return bytes;
}

double PlainRead_ms(const std::string& path) {
  const double start = Now_ms();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> buffer(1 << 16);
  std::size_t total = 0;
  while (f) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    total += n;
    if (n == 0) break;
  }
  if (f) std::fclose(f);
  (void)total;
  return Now_ms() - start;
}

// Quarter steps are exact in binary. CheckBalancesOnePass builds its openings by the same rule,
// and the two must match for its byte comparison to hold.
std::vector<uint8_t> OpeningsRequest() {
  ByteWriter request;
  request.F64(0);
  for (int i = 0; i < kAccounts; ++i) request.F64(i * 0.25);
  return request.Data();
}

// Starts one child per voucher in one folder, as the entries file there grows. The average of 50
// runs of command 2 gives the start-up cost to compare with.
void BenchPosting(int count) {
  fixture::TempFolder folder("vobk-bench-post");
  double noOp = 0;
  const int noOpRuns = 50;
  for (int i = 0; i < noOpRuns; ++i) noOp += RunCommand(folder, 2, {});
  double posting = 0;
  for (int i = 0; i < count; ++i) {
    ByteWriter request;
    for (int line = 0; line < 2; ++line) {
      EntryLine l{};
      std::strcpy(l.text, "Posted");
      l.date = MakeDate(1 + i % 28, 1 + i % 12, 2003);
      // The first line debits account i and the second credits the next one, wrapping at the end:
      // voucher 999 uses accounts 999 and 0.
      l.flags = static_cast<uint16_t>((line ? kLineCredit : 0) | ((i + line) % kAccounts) << kLineAccountShift);
      l.amount = 10 + i;
      l.voucherNumber = static_cast<uint32_t>(i + 1);
      uint8_t b[kEntryLineSize];
      EncodeEntryLine(l, line == 0, b);
      request.Bytes(b, sizeof b);
    }
    // The narration follows the two encoded lines in a slot of 200 bytes.
    request.TextSlot("Bill %cn=1000", 200);
    posting += RunCommand(folder, 11, request.Data());
  }
  std::printf("posting %d vouchers one command 11 at a time: %.2f ms each; a run doing nothing: %.2f ms; ratio %.2f\n",
              count, posting / count, noOp / noOpRuns, (posting / count) / (noOp / noOpRuns));
  std::printf("  file: %zu records\n", folder.ReadFile("ensif.dat").size() / kEntryRecordSize);
}

// The two baselines take the best of several runs to shed noise, while each measured command runs
// once. Subtracting noOp in the last ratio leaves the command's own work without the process
// start.
void BenchLargeFile(int vouchers) {
  fixture::TempFolder folder("vobk-bench-large");
  folder.WriteFile("ensif.dat", MakeEntries(vouchers));
  double plain = 1e300;
  for (int i = 0; i < 3; ++i) plain = std::min(plain, PlainRead_ms(folder / "ensif.dat"));
  // Command 1 takes an account number and its brought-forward amount: here account 7 with 100.
  ByteWriter summary;
  summary.I16(7);
  summary.F64(100);
  double noOp = 1e300;
  for (int i = 0; i < 5; ++i) noOp = std::min(noOp, RunCommand(folder, 2, {}));
  const double monthly = RunCommand(folder, 1, summary.Data());
  const double dayBook = RunCommand(folder, 3, {});
  const double balances = RunCommand(folder, 10, OpeningsRequest());
  std::printf("%d vouchers (%.1f MB): plain read %.1f ms; a run doing nothing %.1f ms\n", vouchers,
              vouchers * 2.0 * kEntryRecordSize / 1e6, plain, noOp);
  const char* format = "  command %-2d %8.1f ms  ratio to the plain read %.1f, without the start-up %.1f%s\n";
  std::printf(format, 1, monthly, monthly / plain, (monthly - noOp) / plain, "");
  std::printf(format, 3, dayBook, dayBook / plain, (dayBook - noOp) / plain, "");
  std::printf(format, 10, balances, balances / plain, (balances - noOp) / plain, "  (1000 accounts)");
}

// Command 10's reply against the balances computed one account at a time
// through the entries file's reader.
void CheckBalancesOnePass(int vouchers) {
  fixture::TempFolder folder("vobk-bench-check");
  folder.WriteFile("ensif.dat", MakeEntries(vouchers));
  RunCommand(folder, 10, OpeningsRequest());
  // The same file carried the request; after the run it holds the reply.
  const std::vector<uint8_t> reply = folder.ReadFile("prsc");

  fixture::UseHeadlessMachine();
  fixture::ScopedCurrentDirectory here(folder.Path());
  GlbFile glb = Header(10);
  // The reader in this process works from these globals, so they must repeat the dates the child
  // got in its header, or the balances would cover another period.
  periodStart = glb.periodStart;
  periodEnd = glb.periodEnd;
  currentDate = glb.currentDate;
  booksStartDate = glb.periodStart;
  static_cast<void>(OpenEntriesFile(entriesFile));
  std::vector<double> openings;
  for (int i = 0; i < kAccounts; ++i) openings.push_back(i * 0.25);
  double start = Now_ms();
  ByteWriter reference;
  // Laid out like the reply: the next voucher number, 20001 for 20,000 vouchers, then one balance
  // per account in account order. This search is part of the per-account time.
  reference.U32(FindHighestVoucherNumber(entriesFile) + 1);
  for (int i = 0; i < kAccounts; ++i)
    reference.F64(BalanceOneAccountAtATime(static_cast<int16_t>(i), kPeriodBefore, openings[static_cast<std::size_t>(i)]));
  const double perAccount = Now_ms() - start;
  start = Now_ms();
  std::vector<double> onePass = ComputeAccountBalances(kPeriodBefore, openings);
  const double pass = Now_ms() - start;
  entriesStream.Close();
  // Only as much of the reply as the reference covers is compared. The min keeps a short reply
  // from being read past its end, and it then shows as NO.
  std::vector<uint8_t> prefix(reply.begin(), reply.begin() + std::min(reply.size(), reference.Size()));
  std::printf("period-start balances of %d accounts on %d vouchers: one pass %.1f ms, one pass per account %.1f ms, "
              "ratio %.1f; replies byte-identical: %s\n",
              kAccounts, vouchers, pass, perAccount, perAccount / pass, prefix == reference.Data() ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  const int postCount = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int largest = argc > 2 ? std::atoi(argv[2]) : 1000000;
  BenchPosting(postCount);
  for (int size : {largest / 10, largest}) BenchLargeFile(size);
  // Kept small because the reference goes through the file once per account: 1000 passes over
  // 40,000 records.
  CheckBalancesOnePass(20000);
  return 0;
}
