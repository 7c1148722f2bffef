/*
 * Runs the query program on prepared folders and checks its exit status, its messages, the text it
 * draws and the files it leaves behind. Tests that need a normal start go through the fixture's
 * Run with a key script. Those that need a broken or hand-made folder write the files themselves
 * and call RunProgramIn directly, so the files must be in place before that call. The damaged
 * account headers come from small builder functions, which one parameterized test runs through in
 * turn.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "tests/query/query_fixture.h"
#include "tests/support/program_run.h"

using namespace common;

namespace {

class QueryFrameTest : public QueryTest {};

TEST_F(QueryFrameTest, ExchangeFileAndEntriesAreNeverWritten) {
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10)});
  // Taken before the run as the baseline; the comparison afterwards is byte for byte, so a rewrite
  // with altered content would fail too.
  const std::vector<uint8_t> entries = folder.ReadFile("ensif.dat");
  const QueryRun run = Run(std::string() + K("F1") + PickOperator(0) + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
  EXPECT_EQ(folder.ReadFile("ensif.dat"), entries);
}

// A rewrite that a crash cut short is undone before the list reads the
// entries file: the list shows the voucher as it was.
TEST_F(QueryFrameTest, AnUnfinishedChangeIsUndoneBeforeTheList) {
  // The second voucher (index 1) is caught while its amount changes from 40 to 90. The result
  // holds three byte images: the entries before the change, the entries as the cut left them, and
  // the journal that leads back.
  const fixture::UnfinishedRewrite cut =
      fixture::UnfinishedRewriteOf({Voucher(1, Date(1, 5, 2003), 2, 10), Voucher(2, Date(2, 5, 2003), 3, 40)}, 1,
                                   Voucher(2, Date(2, 5, 2003), 3, 90));
  folder.WriteFile("ensif.dat", cut.changed);
  folder.WriteFile("ensif.jnl", cut.journal);
  const QueryRun run = Run(K("Space"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(folder.ReadFile("ensif.dat"), cut.book);
  EXPECT_FALSE(folder.Exists("ensif.jnl"));
  // 40 drawn and 90 not drawn proves the order: had the list read the file before the undo, 90
  // would be on screen although the file ends up right.
  EXPECT_TRUE(run.Drew("40"));
  EXPECT_FALSE(run.Drew("90"));
}

TEST_F(QueryFrameTest, MissingExchangeFileStops) {
  folder.WriteGlbFile(glb);
  exchangeBytes.clear();
  folder.WriteFile("prsc", {});
  // Whatever the folder held before, no "prsc" is left at this point, so the last check shows that
  // the program does not create one.
  std::remove((folder / "prsc").c_str());
  const fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "query.dat", {});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Error 121"), std::string::npos);
  EXPECT_FALSE(folder.Exists("prsc"));
}

// A voucher naming an account beyond the chart, a month outside 1-12 or an
// amount that is not a number: the list is refused, the voucher named,
// status 1, no voucher drawn, nothing written.
TEST_F(QueryFrameTest, ADamagedVoucherRefusesTheList) {
  struct Case {
    const char* what;
    VoucherSpec bad;
    const char* message;
  };
  // An otherwise good voucher with only its month spoiled, so that no other damage can cause the
  // refusal.
  VoucherSpec badMonth = Voucher(2, Date(1, 5, 2003), 2, 10);
  badMonth.date.month = 13;
  const Case cases[] = {
      {"account", {Date(1, 5, 2003), 2, {fixture::Debit(5, 10), fixture::Credit(0, 10)}}, "Names Account 5"},
      {"month", badMonth, "Has Month 13"},
      {"amount",
       {Date(1, 5, 2003), 2, {fixture::Debit(2, std::numeric_limits<double>::infinity()), fixture::Credit(0, 10)}},
       "Has An Amount That Is Not A Number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10), c.bad});
    const std::vector<uint8_t> entries = folder.ReadFile("ensif.dat");
    const QueryRun run = Run(K("Enter") + K("Space"));
    EXPECT_EQ(run.status, 1);
    // Entry records are 44 bytes and voucher 1 takes two of them, a debit and a credit, so voucher
    // 2 starts at 2 * 44 = 88.
    EXPECT_NE(run.output.find("ensif.dat Is Damaged: Voucher No. 2 At Offset 88"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(run.Drew("Cash"));
    EXPECT_EQ(folder.ReadFile("ensif.dat"), entries);
    EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
  }
}

struct BadHeader {
  const char* name;
  std::vector<uint8_t> (*make)(const fixture::GlbContents&);
};

std::vector<uint8_t> Missing(const fixture::GlbContents&) { return {}; }
std::vector<uint8_t> NegativeCount(const fixture::GlbContents& contents) {
  std::vector<uint8_t> bytes = EncodeGlbFile(fixture::MakeGlbFile(contents));
  // The count is the 16-bit value at offset 9; 0xFFFF is -1 when read as signed.
  bytes[9] = bytes[10] = 0xFF;
  return bytes;
}
std::vector<uint8_t> CountBeyondTable(const fixture::GlbContents& contents) {
  std::vector<uint8_t> bytes = EncodeGlbFile(fixture::MakeGlbFile(contents));
  // The low byte comes first: 0x0FA1 is 4001.
  bytes[9] = 0xA1;  // 4001
  bytes[10] = 0x0F;
  // The file is padded to the length that 4001 accounts call for, so only the count itself can be
  // the reason for the refusal, not a short file.
  bytes.resize(static_cast<std::size_t>(GlbFileSize(4001)), 0);
  return bytes;
}
std::vector<uint8_t> TooShortForItsNames(const fixture::GlbContents& contents) {
  std::vector<uint8_t> bytes = EncodeGlbFile(fixture::MakeGlbFile(contents));
  // Names start at offset 13 in slots of 42 bytes. The cut at 139 bytes keeps three slots, while
  // the count stays as encoded.
  bytes.resize(13 + 42 * 3);
  return bytes;
}

class QueryHeaderTest : public QueryTest, public ::testing::WithParamInterface<BadHeader> {};

// A header that cannot be trusted shows nothing and changes nothing.
TEST_P(QueryHeaderTest, StopsWithStatusOne) {
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10)});
  const std::vector<uint8_t> entries = folder.ReadFile("ensif.dat");
  folder.WriteRequest(exchangeBytes);
  const std::vector<uint8_t> header = GetParam().make(glb);
  // Empty bytes stand for the missing header: no file is written for that case.
  if (!header.empty()) folder.WriteFile("glbdat", header);
  const fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "query.dat", {});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Error 1a"), std::string::npos);
  EXPECT_EQ(folder.ReadFile("ensif.dat"), entries);
  EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
}

// The name field becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(QueryHeaders, QueryHeaderTest,
                         ::testing::Values(BadHeader{"Missing", Missing}, BadHeader{"NegativeCount", NegativeCount},
                                           BadHeader{"CountBeyondTable", CountBeyondTable},
                                           BadHeader{"TooShortForItsNames", TooShortForItsNames}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A name slot without its NUL gives the account its first 41 characters.
TEST_F(QueryFrameTest, LongNamesAreCutToTheirSlot) {
  fixture::GlbContents contents = glb;
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10)});
  std::vector<uint8_t> bytes = EncodeGlbFile(fixture::MakeGlbFile(contents));
  // Fills all 42 bytes of slot 2, offsets 97 to 138, including the place of the NUL. Slot 2 is the
  // account the voucher debits, so the name shows up in the list.
  for (int i = 0; i < 42; ++i) bytes[13 + 42 * 2 + i] = 'S';
  folder.WriteRequest(exchangeBytes);
  folder.WriteFile("glbdat", bytes);
  fixture::RunOptions options;
  options.script = K("Space");
  // A direct run gives back the status and output; the drawn text is read from this trace file
  // afterwards.
  options.environment = {{"ORVANTA_TRACE", folder / ".trace"}};
  const fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "query.dat", options);
  EXPECT_EQ(run.status, 0);
  const std::vector<uint8_t> trace = folder.ReadFile(".trace");
  // The row shows the name cut to the column's 19 characters.
  EXPECT_NE(std::string(trace.begin(), trace.end()).find("\"" + std::string(19, 'S') + "\""), std::string::npos);
}

}  // namespace
