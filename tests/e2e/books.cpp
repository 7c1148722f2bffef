/*
 * Runs the real fima and vobk programs one command at a time and turns the bytes they leave in
 * "prsc" into dates, balances, narrations and report rows that a test can compare. State passes
 * from run to run through the fixture's members, the global chart tables and the working dates, so
 * the order of calls decides what a child sees. An installation comes first, then a company, its
 * chart, an opened period and a narration, and only then vouchers and reports. Vouchers that were
 * accepted are also kept in memory, which gives expected balances that owe nothing to the
 * children.
 */
#include "tests/e2e/books.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/company_list.h"
#include "common/exchange_file.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "entries/entry_line.h"
#include "tests/support/child_request.h"
#include "tests/support/reply_reader.h"

using namespace common;
using namespace entries;

namespace e2e {

namespace {

constexpr std::size_t kNarrationSize = 200;
constexpr std::size_t kSlot = 80;
// The same home path travels in a 90-byte slot when a company is saved and in an 80-byte slot for
// backup and restore. In the latter two another path follows it, so a wrong width would shift that
// path.
constexpr std::size_t kHomeSize = 90;
constexpr std::size_t kPathSize = 80;

using fixture::Cell;

// A sanitizer report ends a child with status 1 too: never take it for a refusal.
void ExpectCleanRun(const fixture::ProgramRun& run, const Where& where) {
  // These are EXPECTs, so a bad run is recorded and the caller goes on. The exit status is not
  // looked at here; each caller judges it for itself.
  fixture::CallerTrace trace(where);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
}

std::vector<std::string> Slots(fixture::ReplyReader& in, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(in.Text(kSlot));
  return lines;
}

}  // namespace

// The voucher holds its own copy of the lines, so stamping the one text on each of them leaves the
// caller's lines untouched.
void WriteVoucherLines(ByteWriter& out, const std::vector<Line>& lines, PackedDate date, uint32_t number,
                       const char* text) {
  fixture::VoucherSpec voucher{date, number, lines, false};
  for (Line& line : voucher.lines) line.text = text;
  fixture::WriteRequestLines(out, voucher);
}

std::vector<uint8_t> CompanySaveRequest(const CompanyRecord& record, int16_t number, uint8_t create) {
  ByteWriter out;
  EncodeCompanyRecord(out, record);
  out.I16(number);
  out.U8(create);
  out.TextSlot(kHome, kHomeSize);
  return out.Data();
}

std::vector<uint8_t> BackUpRequest(int16_t number, const char* destination) {
  ByteWriter out;
  out.I16(number);
  out.TextSlot(kHome, kPathSize);
  out.TextSlot(destination, kPathSize);
  return out.Data();
}

std::vector<uint8_t> RestoreRequest(const char* source) {
  ByteWriter out;
  out.TextSlot(kHome, kPathSize);
  out.TextSlot(source, kPathSize);
  return out.Data();
}

// The chart tables are global to the process and outlive a fixture object. Without the resets a
// test would start with the groups and accounts of the one before it.
void Books::SetUp() {
  fixture::UseHeadlessMachine();
  ResetGroupTable();
  ResetAccountTable();
}

// The result is both returned and kept in lastRun. `script` holds the key presses for the child's
// screens, and an empty one sends none.
fixture::ProgramRun Books::RunFima(const std::string& folder, int16_t code, const std::vector<uint8_t>& request,
                                   const std::string& script, const Where& where) {
  fixture::RunOptions options;
  options.script = script;
  options.environment.push_back({"ORVANTA_DRIVE_C", drive.Path()});
  options.timeout_s = 60;
  lastRun = fixture::RunWithRequest(drive / folder, drive / "P/fima.dat", NoCompanyGlbFile(code), request, options);
  ExpectCleanRun(lastRun, where);
  return lastRun;
}

// Writes the request first and leaves the rest to RunVobkAsIs, which does not touch the exchange
// file.
fixture::ProgramRun Books::RunVobk(int16_t code, const std::vector<uint8_t>& request, const Where& where) {
  fixture::WriteRequestIn(drive / CompanyFolder(company), request);
  return RunVobkAsIs(code, where);
}

fixture::ProgramRun Books::RunReport(int16_t code, const std::vector<uint8_t>& tail, const Where& where) {
  {
    // The inner block puts back the current directory before vobk starts. The chart goes into the
    // exchange file ahead of the tail, and the stream is closed here so that the child finds the
    // whole request on disk.
    fixture::CallerTrace trace(where);
    fixture::ScopedCurrentDirectory here(drive / CompanyFolder(company));
    EXPECT_TRUE(fixture::WriteChartRequest());
    EXPECT_TRUE(WriteExchangeBytes(tail));
    exchangeStream.Close();
  }
  return RunVobkAsIs(code, where);
}

fixture::ProgramRun Books::RunVobkAsIs(int16_t code, const Where& where) {
  const std::string folder = drive / CompanyFolder(company);
  // GLBFILE is made anew for each run, so a change to the working dates takes effect with the next
  // command and needs no other step.
  fixture::WriteGlbFileIn(folder, GlbFileOfRun(code, record));
  fixture::RunOptions options;
  options.environment.push_back({"ORVANTA_DRIVE_C", drive.Path()});
  options.timeout_s = 60;
  lastRun = fixture::RunProgramIn(folder, drive / "P/vobk.dat", options);
  ExpectCleanRun(lastRun, where);
  return lastRun;
}

// The ASSERTs leave only this function. A caller that must not go on without an installation wraps
// the call in ASSERT_NO_FATAL_FAILURE, as BuildBooks does.
void Books::PrepareInstallation(const Where& where) {
  fixture::CallerTrace trace(where);
  fixture::ProgramRun run = RunFima(kData, 1, {}, "key n\n");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  fixture::ReplyReader in(Reply(kData));
  EXPECT_EQ(in.U8(), 0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_EQ(in.Text(kSlot), "No Error");
  CompanyList list;
  ASSERT_TRUE(DecodeCompanyList(in, list));
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.currentCompany, -1);
  EXPECT_TRUE(drive.Exists(std::string(kData) + "/main.ppk"));
}

// Works in three stages: fima writes the company folder, the list in "main.ppk" is extended here
// and checked by a second fima start, and the stored record is read back into `record`.
void Books::CreateCompany(const char* name, const char* booksBegin, const Where& where) {
  fixture::CallerTrace trace(where);
  Result<CompanyList> read = DecodeCompanyList(drive.ReadFile(std::string(kData) + "/main.ppk"));
  ASSERT_TRUE(read) << read.Message();
  CompanyList& list = *read;
  // The member is set before the request is built, because the folder name and every later vobk
  // run derive from it.
  company = NextCompanyNumber(list, kHome);
  ASSERT_GT(company, 0);

  CompanyRecord created = CompanyRecord::Create();
  SetSlotText(created.name, name);
  SetSlotText(created.booksBegin, booksBegin);
  SetSlotText(created.currency, "Rs");
  fixture::ProgramRun run = RunFima(kData, 7, CompanySaveRequest(created, company, 1));
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  fixture::ReplyReader reply(Reply(kData));
  ASSERT_EQ(reply.U8(), 0);
  ASSERT_EQ(reply.Text(kSlot), "Company Created Successfully!!!");

  // acctmain lists the company and stores the list; the next start's
  // check keeps it.
  ASSERT_TRUE(list.Add(company, name, booksBegin));
  list.currentCompany = company;
  drive.WriteFile(std::string(kData) + "/main.ppk", EncodeCompanyList(list));
  run = RunFima(kData, 1, {});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  fixture::ReplyReader check(Reply(kData));
  EXPECT_EQ(check.U8(), 0);
  EXPECT_EQ(check.U8(), 0);
  EXPECT_EQ(check.Text(kSlot), "No Error");
  CompanyList kept;
  ASSERT_TRUE(DecodeCompanyList(check, kept));
  ASSERT_EQ(kept.count, 1);
  EXPECT_EQ(kept.numbers[0], company);
  EXPECT_EQ(kept.currentCompany, company);
  EXPECT_EQ(SlotText(kept.names[0]), name);
  EXPECT_EQ(check.I16(), company);

  // The company opens with the record as fima stored it.
  const std::vector<uint8_t> coleBytes = drive.ReadFile(CompanyFolder(company) + "/cole.dat");
  ASSERT_EQ(coleBytes.size(), kCompanyRecordSize);
  ByteReader stored(coleBytes);
  // Later GLBFILEs are built from this decoded record, not from `created`, so they carry whatever
  // fima put in the file.
  record = DecodeCompanyRecord(stored);
  ASSERT_TRUE(stored.Ok());
  EXPECT_EQ(SlotText(record.name), name);
  EXPECT_EQ(SlotText(record.booksBegin), booksBegin);
  // OpenPeriod measures every period from booksStartDate, so the date has to be taken before a
  // period is opened.
  ASSERT_TRUE(TakeBooksStartDate(GlbFileOfRun(0, record)));
}

void Books::WriteChart(const Where& where) {
  fixture::CallerTrace trace(where);
  std::vector<double> scratch(accountCapacity, 0.0);
  ASSERT_TRUE(fixture::PutSunriseChart(scratch));
  scratch[kCash] = 1000;  // the built-in Cash account's opening
  {
    // The save and load calls name no folder, so the company folder has to be the current one for
    // them.
    fixture::ScopedCurrentDirectory here(drive / CompanyFolder(company));
    GroupRecordBuffer groups;
    GroupRecordBuffer::Create(groups);
    ASSERT_TRUE(SaveGroups(groups));
    AccountRecord scratchRecord;
    ASSERT_TRUE(SaveAccounts(scratchRecord, scratch));

    // Opening the company reads the chart back from the files.
    ResetGroupTable();
    // Both tables are emptied so that the counts and openings checked below can only come from the
    // files, not from what was left in memory.
    ResetAccountTable();
    std::vector<double> loaded(accountCapacity, 0.0);
    const Result<ChartLoad> groupsLoad = LoadGroups(groups);
    ASSERT_TRUE(TakenWhole(groupsLoad) && !groupsLoad->missing);
    const Result<ChartLoad> accountsLoad = LoadAccounts(scratchRecord, loaded);
    ASSERT_TRUE(TakenWhole(accountsLoad) && !accountsLoad->missing);
    ASSERT_EQ(groupTable.count, kReservedGroupCount + 1);
    ASSERT_EQ(accountTable.count, kAccountCount);
    openings.assign(loaded.begin(), loaded.begin() + kAccountCount);
  }
  // Debits are positive and credits negative. The sum is 1000 - 5000 + 2500 + 300 = -1200, which
  // the trial balance has to show as an opening difference.
  EXPECT_EQ(openings, (std::vector<double>{1000, 0, -5000, 2500, 0, 0, 0, 300}));
  for (int a = 0; a < kAccountCount; ++a) accountTable.broughtForward[a] = openings[a];
}

void Books::BuildBooks(const Where& where) {
  fixture::CallerTrace trace(where);
  ASSERT_NO_FATAL_FAILURE(PrepareInstallation());
  ASSERT_NO_FATAL_FAILURE(CreateCompany("Sunrise Traders", "01-04-2003"));
  ASSERT_NO_FATAL_FAILURE(WriteChart());
  ASSERT_NO_FATAL_FAILURE(OpenPeriod(fixture::Date(1, 4, 2003), fixture::Date(31, 3, 2004)));
  EXPECT_EQ(nextVoucherNumber, 1u);
  // Has to come before the first Post, which sends the stored narration as its voucher text. This
  // call takes number 100, so the first Post answers with 101 and the fifth with 105.
  EXPECT_EQ(Narration(), "Bill No 100 of the day");
  std::vector<fixture::VoucherSpec> vouchers = fixture::SunriseVouchers();
  // Post ignores the number in the spec and counts from nextVoucherNumber. The 5 agrees with it
  // because four vouchers go in before this one.
  vouchers.push_back({fixture::Date(1, 9, 2003), 5, {Credit(kSales, 99.99), Debit(kDebtor, 99.99)}});
  int counter = 101;
  for (const fixture::VoucherSpec& voucher : vouchers)
    EXPECT_EQ(Post(voucher.date, voucher.lines), "Bill No " + std::to_string(counter++) + " of the day");
  ASSERT_EQ(posted.size(), vouchers.size());
}

// Computed from `posted` and `openings` alone. With withOpening false the result is just the
// movement between the two dates.
double Books::ExpectedBalance(int account, PackedDate from, PackedDate to, bool withOpening) const {
  return fixture::BalanceOf(posted, account, from, to, withOpening ? openings[account] : 0);
}

// First closes the time from the start of the books up to the new period, then asks for balances
// at the new start. Reports run in between use the working dates as set at that moment, so the
// assignments cannot be moved freely.
void Books::OpenPeriod(PackedDate start, PackedDate end, const Where& where) {
  fixture::CallerTrace trace(where);
  // An earlier call may have left a later period's balances here, with income and expense at zero.
  // The closing reports must start from the stored openings again.
  for (int a = 0; a < kAccountCount; ++a) accountTable.broughtForward[a] = openings[a];
  currentDate = booksStartDate;
  periodStart = booksStartDate;
  periodEnd = start;
  fixture::ProgramRun run = RunVobk(8, {});
  ASSERT_EQ(run.status, 0) << run.output;
  {
    fixture::ReplyReader in(CompanyReply());
    // The date vobk answers with replaces the provisional end, and the two closing reports run as
    // of that date.
    periodEnd = in.Date();
  }
  currentDate = periodEnd;
  const double net = RunProfitAndLoss(false).netResult;
  const TwoSided sheet = RunBalanceSheet(net);
  // The sheet gives an amount and a side, while balances are signed with credit negative. A profit
  // of 599.99 has side 1 and is carried as -599.99; a loss keeps its plus sign.
  const double carried = sheet.side == 1 ? -sheet.amount : sheet.amount;
  balanceSheetSideFlag = sheet.side;
  // Command 10 must see the new period in GLBFILE, so both dates change after the closing reports
  // and before RunPeriodBalances.
  periodStart = start;
  periodEnd = end;
  PeriodBalances balances = RunPeriodBalances(carried, openings);
  ASSERT_EQ(balances.balances.size(), static_cast<std::size_t>(kAccountCount));
  nextVoucherNumber = balances.nextVoucher;
  // In the first period start equals booksStartDate, so income and expense accounts keep their
  // openings. From a later start they begin at 0, since their result is already in the carried
  // amount.
  const bool later = PackedDate::IsAfter(periodStart, booksStartDate);
  for (int a = 0; a < kAccountCount; ++a)
    accountTable.broughtForward[a] = later && IsIncomeOrExpense(a) ? 0.0 : balances.balances[a];
  currentDate = periodEnd;
}

// The length of `stored` sets both how many balances are sent and how many are read back, in the
// same order.
PeriodBalances Books::RunPeriodBalances(double carried, const std::vector<double>& stored, const Where& where) {
  fixture::CallerTrace trace(where);
  ByteWriter request;
  request.F64(carried);
  for (double o : stored) request.F64(o);
  fixture::ProgramRun run = RunVobk(10, request.Data());
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  PeriodBalances result;
  result.nextVoucher = in.U32();
  for (std::size_t a = 0; a < stored.size(); ++a) result.balances.push_back(in.F64());
  EXPECT_TRUE(in.Ok());
  return result;
}

// Each call uses up a counter value, even when only the balances are wanted: after a Post that
// answered 105, the next call gives 106. It also replaces the text that the next Post will send.
std::string Books::Narration(const Where& where) {
  fixture::CallerTrace trace(where);
  ByteWriter request;
  request.TextSlot(standardNarration.c_str(), kNarrationSize);
  for (int a = 0; a < accountTable.count; ++a) request.F64(accountTable.broughtForward[a]);
  fixture::ProgramRun run = RunVobk(22, request.Data());
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  narration = in.Text(kNarrationSize);
  currentBalances.clear();
  for (int a = 0; a < accountTable.count; ++a) currentBalances.push_back(in.F64());
  EXPECT_TRUE(in.Ok());
  return narration;
}

std::string Books::Post(PackedDate date, const std::vector<Line>& lines, const Where& where) {
  fixture::CallerTrace trace(where);
  // The working date stays at the voucher's date afterwards, so a report run next is as of that
  // day unless the test sets another.
  currentDate = date;
  ByteWriter request;
  // The text is cut one short of the field to leave room for the terminator. The uncut template
  // follows the lines, and vobk answers with its next expansion.
  WriteVoucherLines(request, lines, currentDate, nextVoucherNumber,
                    narration.substr(0, kEntryLineTextSize - 1).c_str());
  request.TextSlot(standardNarration.c_str(), kNarrationSize);
  fixture::ProgramRun run = RunVobk(11, request.Data());
  EXPECT_EQ(run.status, 0) << run.output;
  // A refused voucher leaves `posted` and the voucher number as they were, so expected balances
  // count only what vobk accepted.
  if (run.status != 0) return {};
  posted.push_back({date, nextVoucherNumber, lines, false});
  ++nextVoucherNumber;
  fixture::ReplyReader in(CompanyReply());
  narration = in.Text(kNarrationSize);
  return narration;
}

DayBook Books::RunDayBook(const Where& where) {
  fixture::CallerTrace trace(where);
  fixture::ProgramRun run = RunVobk(3, {});
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  DayBook book;
  book.n = in.I16();
  // With a negative count the reply is read as a heading alone, while a count of 0 still has the
  // heading, title and date line after no rows.
  if (book.n < 0) {
    book.heading = in.Text(kSlot);
    return book;
  }
  // Columns are fixed and one character apart: number at 0 to 11, account at 13 to 42, debit at 44
  // to 55 and credit at 57 to 68.
  for (const std::string& line : Slots(in, book.n))
    book.rows.push_back({Cell(line, 0, 12), Cell(line, 13, 30), Cell(line, 44, 12), Cell(line, 57, 12)});
  book.heading = in.Text(kSlot);
  book.title = in.Text(kSlot);
  book.dateLine = in.Text(kSlot);
  EXPECT_TRUE(in.Ok());
  return book;
}

int32_t Books::VoucherIdOfDayBookRow(int16_t row, const Where& where) {
  fixture::CallerTrace trace(where);
  ByteWriter request;
  request.I16(row);
  fixture::ProgramRun run = RunVobk(4, request.Data());
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  return in.I32();
}

TrialBalance Books::RunTrialBalance(const Where& where) {
  fixture::CallerTrace trace(where);
  fixture::ProgramRun run = RunReport(20);
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  TrialBalance tb;
  const int16_t n = in.I16();
  EXPECT_GE(n, 2);
  if (n < 2) return tb;
  // The reply is laid out by column: all the types, then all the groups, then the text lines.
  // Entry i of each vector describes the same row.
  for (int i = 0; i < n; ++i) tb.types.push_back(in.U8());
  for (int i = 0; i < n; ++i) tb.groups.push_back(in.I16());
  for (const std::string& line : Slots(in, n)) {
    tb.names.push_back(Cell(line, 0, 40));
    tb.debits.push_back(Amount(Cell(line, 41, 15)));
    tb.credits.push_back(Amount(Cell(line, 57, 15)));
  }
  in.Text(kSlot);  // list title
  tb.total = in.Text(kSlot);
  EXPECT_TRUE(in.Ok());
  return tb;
}

namespace {

// The counts, the indices, the rows and the list title of a two-sided
// report; the column types after them are skipped.
void ReadTwoSidedBody(fixture::ReplyReader& in, TwoSided& out) {
  // The right count comes before the left one, the reverse of the order in TwoSided.
  out.nR = in.I16();
  out.nL = in.I16();
  // The sum is held at 0 or above before the cast, since a negative one would become a huge
  // unsigned length.
  in.Skip(2u * static_cast<std::size_t>(std::max(0, out.nR + out.nL)));
  // Both sides share their text lines, so the longer side sets the number. With 3 left and 5 right
  // rows, 16 bytes of indices are skipped and 5 lines read; the last two left names are blank and
  // their amounts 0.
  const int rows = std::max(out.nL, out.nR);
  for (const std::string& line : Slots(in, rows)) {
    const fixture::TwoSidedRow row = fixture::SplitTwoSided(line);
    out.leftNames.push_back(row.leftName);
    out.leftAmounts.push_back(Amount(row.leftAmount));
    out.rightNames.push_back(row.rightName);
    out.rightAmounts.push_back(Amount(row.rightAmount));
  }
  in.Text(kSlot);  // list title
  in.Skip(2u * static_cast<std::size_t>(rows));
}

}  // namespace

TwoSided Books::RunProfitAndLoss(bool parked, const Where& where) {
  fixture::CallerTrace trace(where);
  // A later period's profit and loss account counts only its own entries.
  const bool park = parked && PackedDate::IsAfter(periodStart, booksStartDate);
  std::vector<double> saved(accountTable.broughtForward.begin(), accountTable.broughtForward.begin() + kAccountCount);
  if (park)
    for (int a = 0; a < kAccountCount; ++a) accountTable.broughtForward[a] = 0;
  fixture::ProgramRun run = RunReport(18);
  // Restored straight after the run, before anything is checked, because Narration and the other
  // reports send these same balances. When nothing was parked this writes back equal values.
  for (int a = 0; a < kAccountCount; ++a) accountTable.broughtForward[a] = saved[a];
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  TwoSided pl;
  ReadTwoSidedBody(in, pl);
  pl.netResult = in.F64();
  pl.total = in.Text(kSlot);
  EXPECT_TRUE(in.Ok());
  return pl;
}

// `netResult` should come from a profit and loss run with the same working dates. The side flag
// sent is the one the last OpenPeriod stored; the side in this reply is only returned.
TwoSided Books::RunBalanceSheet(double netResult, const Where& where) {
  fixture::CallerTrace trace(where);
  ByteWriter tail;
  tail.U8(balanceSheetSideFlag);
  tail.F64(netResult);
  tail.U8(0);  // no percentages
  tail.U32(1);
  fixture::ProgramRun run = RunReport(19, tail.Data());
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader in(CompanyReply());
  TwoSided bs;
  // Amount and side stand before the rows here, whereas the profit and loss reply has its result
  // after them.
  bs.amount = in.F64();
  bs.side = in.U8();
  ReadTwoSidedBody(in, bs);
  in.Skip(2);  // the pick index
  bs.total = in.Text(kSlot);
  EXPECT_TRUE(in.Ok());
  return bs;
}

std::map<std::string, std::vector<uint8_t>> Books::CompanyFiles() const {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const char* name : {"cole.dat", "grs.dat", "acf.dat", "ensif.dat", "ab01.dat"}) {
    const std::string path = CompanyFolder(company) + "/" + name;
    // A file that does not exist gets no entry, so comparing two of these maps shows a lost or new
    // file as well as changed bytes.
    if (drive.Exists(path)) files[name] = drive.ReadFile(path);
  }
  return files;
}

}  // namespace e2e
