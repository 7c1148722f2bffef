// Speed of the posting program, run the way acctmain runs it. Prints times
// and ratios; never fails on timing.
//   vobk_bench [vouchers in the large file, default 1000000] [vouchers to post, default 500] [rounds, default 7]
//   VOBK_BENCH_COMPARE=/path/to/another/vobk.dat  runs that build too, in the same rounds
//   VOBK_BENCH_KEEP=folder  keeps the largest books there, set for a trial balance
//
// Every whole vobk run (start-up included) is set against `cat` of the same
// entries file to /dev/null, both as processes, in alternating rounds with
// the file in the cache; the figures are medians. The in-process passes are
// set against an in-process read of the file. Each run's reply is checked
// (status, rows, totals) and its checksum printed, so that a cut-off or
// empty run shows.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/timed_spawn.h"
#include "common/balance_requests.h"
#include "common/byte_codec.h"
#include "common/glbfile.h"
#include "common/report_replies.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entry_line.h"
#include "entries/entry_record.h"
#include "generated_company.h"
#include "platform/machine.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/vobk/balance_reference.h"
#include "vobk/account_balance.h"
#include "vobk/period_month_totals.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

constexpr int kAccounts = 200;
constexpr int kDayBookCap = 800;

using bench::NowMs;

PackedDate MakeDate(int day, int month, int year) {
  PackedDate d{};
  d.day = static_cast<uint8_t>(day);
  d.month = static_cast<uint8_t>(month);
  d.year = static_cast<uint16_t>(year);
  return d;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// FNV-1a of a reply, to compare runs of two builds.
uint32_t Checksum(const std::vector<uint8_t>& bytes) {
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

using Run = bench::TimedRun;

Run Spawn(const std::string& folder, const std::vector<std::string>& argv) { return bench::SpawnTimed(folder, argv); }

struct Books {
  GeneratedCompany company;  // the chart and the account names
  std::string folder;
  std::string entriesPath;
  long long entriesBytes = 0;
  uint32_t vouchers = 0;
};

// Two-line vouchers over two years from the books' beginning (1-4-2003),
// a debit and a credit of the same amount; the date kDayBookDate carries
// only every 5000th voucher, so its day book lists fewer rows than the cap
// and its scan reads the whole file.
const PackedDate kDayBookDate = MakeDate(15, 3, 2005);

void WriteEntries(Books& books, int vouchers) {
  const std::string path = books.folder + "/ensif.dat";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::exit(1);
  std::vector<uint8_t> block;
  block.reserve(1 << 20);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int v = 0; v < vouchers; ++v) {
    PackedDate date = kDayBookDate;
    if (v % 5000 != 0) {
      do {
        const int k = static_cast<int>(next() % 24);
        date = MakeDate(1 + static_cast<int>(next() % 28), (k + 3) % 12 + 1, 2003 + (k + 3) / 12);
      } while (!PackedDate::Differs(date, kDayBookDate) ? true : false);
    }
    const double amount = static_cast<double>(1 + next() % 500000) / 100.0;
    const int debit = static_cast<int>(next() % kAccounts), credit = static_cast<int>(next() % kAccounts);
    for (int line = 0; line < 2; ++line) {
      EntryRecord r{};
      std::snprintf(r.text, sizeof r.text, "Bench %d", v);
      r.flags = static_cast<uint16_t>((line ? kEntryCredit : kEntryMoreRecords) | (line ? credit : debit)
                                                                                      << kEntryAccountShift);
      r.date = date;
      r.amount = amount;
      r.voucherNumber = static_cast<uint32_t>(v + 1);
      uint8_t b[kEntryRecordSize];
      EncodeEntryRecord(r, b);
      block.insert(block.end(), b, b + sizeof b);
    }
    if (block.size() > (1 << 20) - 128) {
      std::fwrite(block.data(), 1, block.size(), f);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), f);
  std::fclose(f);
  books.entriesPath = path;
  books.vouchers = static_cast<uint32_t>(vouchers);
  struct stat st {};
  stat(path.c_str(), &st);
  books.entriesBytes = st.st_size;
}

struct Period {
  PackedDate start, end, current;
};

std::vector<uint8_t> Glb(const Books& books, int16_t command, const Period& p) {
  GlbFile glb;
  glb.periodStart = p.start;
  glb.periodEnd = p.end;
  glb.currentDate = p.current;
  glb.commandCode = command;
  glb.accountNames = books.company.accountNames;
  glb.SetBooksBegin("01-04-2003", 11);
  glb.SetCompanyName("Bench Traders", 14);
  return EncodeGlbFile(glb);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

// One vobk command: its GLBFILE and request, then its reply.
struct Command {
  int16_t code;
  Period period;
  std::vector<uint8_t> request;
};

struct CommandRun {
  Run run;
  std::vector<uint8_t> reply;
};

// The vobk runs measured: this build's, and another build's when
// VOBK_BENCH_COMPARE names its vobk.dat (each round then runs both).
struct Program {
  std::string label, path;
};
std::vector<Program> programs;

CommandRun RunCommand(const Books& books, const Command& c, const std::string& program = "") {
  WriteFile(books.folder + "/glbdat", Glb(books, c.code, c.period));
  WriteFile(books.folder + "/prsc", c.request);
  CommandRun r;
  r.run = Spawn(books.folder, {program.empty() ? programs.front().path : program});
  r.reply = ReadFile(books.folder + "/prsc");
  return r;
}

std::vector<uint8_t> ChartRequest(const Books& books, bool balanceSheet, double carried = 0) {
  ByteWriter w;
  EncodeChartBlock(w, books.company.block);
  if (balanceSheet) {
    w.U8(0);         // side flag
    w.F64(carried);  // the profit and loss result
    w.U8(0);         // no percentages
    w.U32(1);        // scale
  }
  return w.Data();
}

std::vector<uint8_t> OpeningsRequest(const Books& books, double carried) {
  ByteWriter w;
  w.F64(carried);
  for (double b : books.company.block.broughtForward) w.F64(b);
  return w.Data();
}

// What a reply says, for the line printed beside its time; empty when the
// reply does not decode as the command's.
std::string Describe(int16_t code, const std::vector<uint8_t>& bytes, const Books& books) {
  ByteReader in(bytes);
  char text[200] = "";
  switch (code) {
    case 1: {
      auto r = DecodeLedgerMonths(in);
      if (!r || r->lines.empty()) return "";
      std::snprintf(text, sizeof text, "%zu months, last \"%.50s\"", r->lines.size(), r->lines.back().c_str());
      break;
    }
    case 3: {
      auto r = DecodeDayBook(in);
      if (!r || r->rows.empty()) return "";
      std::snprintf(text, sizeof text, "%zu rows (%s)", r->rows.size(),
                    r->rows.size() < kDayBookCap ? "below the cap of 800: the scan read the whole file"
                                                 : "AT THE CAP: the scan stopped early");
      break;
    }
    case 6: {
      auto r = DecodeMonthVouchers(in);
      if (!r || r->lines.empty()) return "";
      std::snprintf(text, sizeof text, "%zu rows (%s)", r->lines.size(),
                    r->lines.size() < 1200 ? "below the cap of 1200: the scan read the whole file"
                                           : "AT THE CAP: the scan stopped early");
      break;
    }
    case 8: {
      auto r = DecodeLatestEntryDateReply(in);
      if (!r) return "";
      std::snprintf(text, sizeof text, "latest entry %d-%d-%d", r->date.day, r->date.month, r->date.year);
      break;
    }
    case 10: {
      auto r = DecodePeriodStartBalancesReply(in, static_cast<int>(books.company.accountNames.size()));
      if (!r) return "";
      double sum = 0;
      for (double b : r->balances) sum += b;
      std::snprintf(text, sizeof text, "next voucher %u (expected %u), balances sum %.2f", r->nextVoucherNumber,
                    books.vouchers + 1, sum);
      break;
    }
    case 18: {
      auto r = DecodeProfitAndLoss(in);
      if (!r || r->lines.empty()) return "";
      std::snprintf(text, sizeof text, "%d rows, result %.2f, \"%.60s\"", r->Rows(), r->netResult,
                    r->totalLine.c_str());
      break;
    }
    case 19: {
      auto r = DecodeBalanceSheet(in, false);
      if (!r || r->lines.empty()) return "";
      std::snprintf(text, sizeof text, "%d rows, \"%.70s\"", r->Rows(), r->totalLine.c_str());
      break;
    }
    case 20: {
      auto r = DecodeTrialBalance(in);
      if (!r || r->lines.empty()) return "";
      std::snprintf(text, sizeof text, "%zu rows, \"%.78s\"", r->lines.size(), r->totalLine.c_str());
      break;
    }
    default: return "";
  }
  return text;
}

double ProfitAndLossResult(const std::vector<uint8_t>& reply) {
  ByteReader in(reply);
  auto r = DecodeProfitAndLoss(in);
  return r ? r->netResult : 0;
}

double BalanceSheetResult(const std::vector<uint8_t>& reply) {
  ByteReader in(reply);
  auto r = DecodeBalanceSheet(in, false);
  return r ? (r->side ? r->result : -r->result) : 0;
}

struct Measured {
  double median = 0, catMedian = 0, peakMiB = 0;
  double cpuMedian = 0, catCpuMedian = 0;  // user and system time
  std::string answer;
};

// `rounds` times: cat of the entries file, then the measured run of each
// program; `measured` returns the run and what its reply said.
std::vector<Measured> Alternate(const Books& books, int rounds,
                                const std::function<Run(const std::string& program, std::string& answer)>& measured) {
  std::vector<double> cat, catCpu;
  std::vector<std::vector<double>> runs(programs.size()), cpu(programs.size());
  std::vector<Measured> m(programs.size());
  for (int i = 0; i < rounds; ++i) {
    const Run c = Spawn(books.folder, {"/bin/cat", books.entriesPath});
    cat.push_back(c.ms);
    catCpu.push_back(c.cpuMs);
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Run r = measured(programs[p].path, m[p].answer);
      runs[p].push_back(r.ms);
      cpu[p].push_back(r.cpuMs);
      m[p].peakMiB = std::max(m[p].peakMiB, r.peakMiB);
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    m[p].median = Median(runs[p]);
    m[p].catMedian = Median(cat);
    m[p].cpuMedian = Median(cpu[p]);
    m[p].catCpuMedian = Median(catCpu);
  }
  return m;
}

void PrintMeasured(const char* name, const std::vector<Measured>& all, int passes = 1) {
  for (std::size_t p = 0; p < all.size(); ++p) {
    const Measured& m = all[p];
    std::printf("  %-44s %8.1f ms  cat %6.1f ms  %5.2fx cat  peak %.1f MiB  %s\n", p == 0 ? name : "", m.median,
                m.catMedian, m.median / std::max(m.catMedian, 1e-6), m.peakMiB, programs[p].label.c_str());
    std::printf("      cpu time %.1f ms, cat's %.1f ms: %.2fx\n", m.cpuMedian, m.catCpuMedian,
                m.cpuMedian / std::max(m.catCpuMedian, 1e-6));
    if (passes > 1)
      std::printf("      (%d runs against %d cats: %.2fx)\n", passes, passes,
                  m.median / std::max(passes * m.catMedian, 1e-6));
    std::printf("      answer: %s%s\n", m.answer.c_str(),
                p > 0 && m.answer != all[0].answer ? "  DIFFERS FROM THE FIRST PROGRAM'S" : "");
  }
}

void BenchLargeFile(int vouchers, int rounds) {
  fixture::TempFolder folder("vobk-bench-large");
  Books books;
  books.company = GenerateCompany(2026, 0, kAccounts);
  books.folder = folder.Path();
  WriteEntries(books, vouchers);
  std::printf("\nread: %s, %lld bytes (%.1f MB), %u two-line vouchers, %d accounts; %d alternating rounds, medians\n",
              books.entriesPath.c_str(), books.entriesBytes, books.entriesBytes / 1e6, books.vouchers, kAccounts,
              rounds);

  const Period firstYear{MakeDate(1, 4, 2003), MakeDate(31, 3, 2004), MakeDate(31, 3, 2004)};
  const Period secondYear{MakeDate(1, 4, 2004), MakeDate(31, 3, 2005), MakeDate(31, 3, 2005)};
  Period dayBookDay = secondYear;
  dayBookDay.current = kDayBookDate;
  Period busyDay = secondYear;  // about 1,400 vouchers: the day book stops at 800
  busyDay.current = MakeDate(28, 3, 2005);

  ByteWriter ledger;
  ledger.I16(7);
  ledger.F64(100);
  ByteWriter month;
  month.I16(9);  // January 2005 of the second year
  month.I16(7);

  struct Case {
    const char* name;
    Command command;
  };
  const Case cases[] = {
      {"trial balance (20)", {20, firstYear, ChartRequest(books, false)}},
      {"profit and loss (18)", {18, firstYear, ChartRequest(books, false)}},
      {"balance sheet (19)", {19, firstYear, ChartRequest(books, true, -1000)}},
      {"day book of 15-3-2005 (3)", {3, dayBookDay, {}}},
      {"day book of 28-3-2005, stopped at its cap (3)", {3, busyDay, {}}},
      {"ledger of account 7 (1)", {1, secondYear, ledger.Data()}},
      {"account 7's vouchers of January 2005 (6)", {6, secondYear, month.Data()}},
      {"balances at the start of 1-4-2004 (10)", {10, secondYear, OpeningsRequest(books, 0)}},
      {"latest entry before 1-4-2004 (8)", {8, {MakeDate(1, 4, 2003), secondYear.start, MakeDate(1, 4, 2003)}, {}}},
  };
  RunCommand(books, cases[0].command);  // the file into the cache
  if (const char* keep = std::getenv("VOBK_BENCH_KEEP")) {
    // The books, set for a trial balance, for a look by hand.
    WriteFile(std::string(keep) + "/ensif.dat", folder.ReadFile("ensif.dat"));
    WriteFile(std::string(keep) + "/glbdat", Glb(books, cases[0].command.code, cases[0].command.period));
    WriteFile(std::string(keep) + "/prsc", cases[0].command.request);
    std::printf("  books kept in %s, set for a trial balance\n", keep);
  }
  for (const Case& c : cases) {
    PrintMeasured(c.name, Alternate(books, rounds, [&](const std::string& program, std::string& answer) {
                    const CommandRun last = RunCommand(books, c.command, program);
                    answer = Describe(c.command.code, last.reply, books);
                    char tail[64];
                    std::snprintf(tail, sizeof tail, "; status %d, reply %zu bytes, checksum %08x", last.run.status,
                                  last.reply.size(), Checksum(last.reply));
                    if (answer.empty() || last.run.status != 0) answer = "NO VALID REPLY";
                    answer += tail;
                    return last.run;
                  }));
  }

  // Opening the company at the second year, as acctmain does it: command 8
  // over books-begin to the period start, the profit and loss account and
  // the balance sheet up to the latest entry before it, command 10.
  const std::vector<Measured> opening = Alternate(books, rounds, [&](const std::string& program, std::string& answer) {
    Run total;
    total.status = 0;
    Period toStart{MakeDate(1, 4, 2003), secondYear.start, MakeDate(1, 4, 2003)};
    CommandRun latest = RunCommand(books, {8, toStart, {}}, program);
    ByteReader in(latest.reply);
    auto date = DecodeLatestEntryDateReply(in);
    const PackedDate last = date ? date->date : MakeDate(1, 4, 2003);
    Period span{MakeDate(1, 4, 2003), last, last};
    CommandRun pl = RunCommand(books, {18, span, ChartRequest(books, false)}, program);
    CommandRun bs = RunCommand(books, {19, span, ChartRequest(books, true, ProfitAndLossResult(pl.reply))}, program);
    CommandRun start =
        RunCommand(books, {10, secondYear, OpeningsRequest(books, BalanceSheetResult(bs.reply))}, program);
    for (const CommandRun* r : {&latest, &pl, &bs, &start}) {
      total.ms += r->run.ms;
      total.cpuMs += r->run.cpuMs;
      total.peakMiB = std::max(total.peakMiB, r->run.peakMiB);
      if (r->run.status != 0) total.status = r->run.status;
    }
    const uint32_t sum =
        Checksum(latest.reply) ^ Checksum(pl.reply) * 3 ^ Checksum(bs.reply) * 5 ^ Checksum(start.reply) * 7;
    answer = Describe(8, latest.reply, books) + "; " + Describe(10, start.reply, books);
    char tail[64];
    std::snprintf(tail, sizeof tail, "; statuses %d %d %d %d, checksum %08x", latest.run.status, pl.run.status,
                  bs.run.status, start.run.status, sum);
    answer += tail;
    return total;
  });
  PrintMeasured("opening the company (8, 18, 19, 10)", opening, 4);

  // The in-process pass of the tree reports against an in-process read of
  // the same file through the same kind of buffer.
  fixture::UseHeadlessMachine();
  fixture::ScopedCurrentDirectory here(books.folder);
  periodStart = firstYear.start;
  periodEnd = firstYear.end;
  currentDate = firstYear.current;
  booksStartDate = firstYear.start;
  static_cast<void>(OpenEntriesFile(entriesFile, dos::OpenMode::Read));
  // The pass through buffers of several sizes (the programs use 2979
  // records, about 128 KiB), each against a read through a buffer as large.
  for (const std::size_t records :
       {std::size_t{745}, std::size_t{1489}, std::size_t{2979}, std::size_t{5958}, std::size_t{11916}}) {
    std::vector<double> pass, read;
    double check = 0;
    for (int i = 0; i < rounds; ++i) {
      double start = NowMs();
      const int fd = open(books.entriesPath.c_str(), O_RDONLY);
      std::vector<uint8_t> buffer(records * kEntryRecordSize);
      long long got = 0;
      ssize_t n;
      while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) got += n;
      close(fd);
      read.push_back(NowMs() - start);
      start = NowMs();
      const std::vector<MonthTotals> totals = CollectPeriodMonthTotals(entriesFile, kAccounts, records);
      pass.push_back(NowMs() - start);
      check = 0;
      for (const MonthTotals& t : totals)
        for (int m = 0; m < 12; ++m)
          check += t.debit[static_cast<std::size_t>(m)] - t.credit[static_cast<std::size_t>(m)];
      if (got != books.entriesBytes) std::printf("  in-process read got %lld bytes\n", got);
    }
    char name[64];
    std::snprintf(name, sizeof name, "in-process period totals, %zu-record buffer", records);
    std::printf("  %-44s %8.1f ms  read %5.1f ms  %5.2fx the read; debits less credits %.2f (0: balanced vouchers)\n",
                name, Median(pass), Median(read), Median(pass) / std::max(Median(read), 1e-6), check);
  }
  entriesStream.Close();
}

// Command 10's reply against the balances computed one account at a time
// through the entries file's reader.
void CheckBalancesOnePass(int vouchers) {
  fixture::TempFolder folder("vobk-bench-check");
  Books books;
  books.company = GenerateCompany(2026, 0, kAccounts);
  books.folder = folder.Path();
  WriteEntries(books, vouchers);
  const Period secondYear{MakeDate(1, 4, 2004), MakeDate(31, 3, 2005), MakeDate(31, 3, 2005)};
  const std::vector<double>& openings = books.company.block.broughtForward;
  CommandRun run = RunCommand(books, {10, secondYear, OpeningsRequest(books, 0)});

  fixture::UseHeadlessMachine();
  fixture::ScopedCurrentDirectory here(folder.Path());
  periodStart = secondYear.start;
  periodEnd = secondYear.end;
  currentDate = secondYear.current;
  booksStartDate = MakeDate(1, 4, 2003);
  static_cast<void>(OpenEntriesFile(entriesFile));
  double start = NowMs();
  ByteWriter reference;
  reference.U32(FindHighestVoucherNumber(entriesFile) + 1);
  // After the first period "P&L A/C" starts with the carried result, 0 here.
  for (int i = 0; i < kAccounts; ++i)
    reference.F64(i == 1 ? 0.0
                         : BalanceOneAccountAtATime(static_cast<int16_t>(i), kPeriodBefore,
                                                    openings[static_cast<std::size_t>(i)]));
  const double perAccount = NowMs() - start;
  start = NowMs();
  std::vector<double> onePass = ComputeAccountBalances(kPeriodBefore, openings);
  const double pass = NowMs() - start;
  entriesStream.Close();
  std::vector<uint8_t> prefix(run.reply.begin(), run.reply.begin() + std::min(run.reply.size(), reference.Size()));
  std::printf(
      "\nread: %s, %lld bytes; period-start balances of %d accounts: in-process one pass %.1f ms, one pass per "
      "account %.1f ms, ratio %.1f; vobk's reply (status %d) byte-identical to the per-account one: %s\n",
      books.entriesPath.c_str(), books.entriesBytes, kAccounts, pass, perAccount, perAccount / pass, run.run.status,
      prefix == reference.Data() ? "yes" : "NO");
}

// Posting: whole runs of command 11 against whole runs that do nothing.
void BenchPosting(int count) {
  fixture::TempFolder folder("vobk-bench-post");
  Books books;
  books.company = GenerateCompany(2026, 0, kAccounts);
  books.folder = folder.Path();
  const Period firstYear{MakeDate(1, 4, 2003), MakeDate(31, 3, 2004), MakeDate(31, 3, 2004)};
  std::vector<double> noOp, posting;
  for (int i = 0; i < count; ++i) {
    noOp.push_back(RunCommand(books, {2, firstYear, {}}).run.ms);
    ByteWriter request;
    for (int line = 0; line < 2; ++line) {
      EntryLine l{};
      std::strcpy(l.text, "Posted");
      l.date = MakeDate(1 + i % 28, 4 + i % 9, 2003);
      l.flags = static_cast<uint16_t>((line ? kLineCredit : 0) | ((i + line) % kAccounts) << kLineAccountShift);
      l.amount = 10 + i;
      l.voucherNumber = static_cast<uint32_t>(i + 1);
      uint8_t b[kEntryLineSize];
      EncodeEntryLine(l, line == 0, b);
      request.Bytes(b, sizeof b);
    }
    request.TextSlot("Bill %cn=1000", 200);
    posting.push_back(RunCommand(books, {11, firstYear, request.Data()}).run.ms);
  }
  const std::size_t records = ReadFile(books.folder + "/ensif.dat").size() / kEntryRecordSize;
  std::printf(
      "posting %d vouchers one command 11 at a time: %.2f ms each (median); a run doing nothing: %.2f ms; "
      "ratio %.2f\n  wrote: %s/ensif.dat, %zu records (expected %d)\n",
      count, Median(posting), Median(noOp), Median(posting) / Median(noOp), books.folder.c_str(), records, 2 * count);
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int postCount = argc > 2 ? std::atoi(argv[2]) : 500;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
  setenv("ORVANTA_FRONTEND", "headless", 1);
  // The bench's own machine, named in the environment: every vobk it
  // starts attaches to it, as the children of acctmain attach to its one.
  pc::Start("vobk_bench");
  if (!bench::StartLauncher(BENCH_LAUNCHER)) {
    std::fprintf(stderr, "vobk_bench: cannot start the launcher %s\n", BENCH_LAUNCHER);
    return 1;
  }
  programs.push_back({"(this build)", fixture::ProgramFile("vobk.dat")});
  if (const char* other = std::getenv("VOBK_BENCH_COMPARE")) programs.push_back({"(VOBK_BENCH_COMPARE)", other});
  BenchPosting(postCount);
  std::printf("every run is started by the bench launcher, whose own peak of %.1f MiB is the least a run can show\n",
              bench::LauncherPeakMiB());
  for (int size : {largest / 10, largest}) BenchLargeFile(size, rounds);
  CheckBalancesOnePass(20000);
  return 0;
}
