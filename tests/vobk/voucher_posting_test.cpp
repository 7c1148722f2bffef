/*
 * Posts, rewrites, replaces and loads vouchers through the real program and checks the bytes it
 * leaves in the entries and counter files. Command 11 posts, 12 rewrites, 13 replaces and 14
 * loads. An id is the byte offset of a voucher's first record, and records are 44 bytes long, so
 * id 88 means the third record. In requests and replies a line takes 48 bytes, and its last four
 * tell whether another line follows. Most tests lay out a file with WriteEntries, call Run and
 * compare what is read back; a refusal shows as status 1 with the request still in the exchange
 * file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/support/program_run.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

class PostingTest : public VobkTest {
 protected:
  // No line count is sent: the zero next mark of the last line tells where the 200-byte narration
  // starts.
  std::vector<uint8_t> PostRequest(const std::vector<TestLine>& lines, const char* narration) {
    ByteWriter out;
    WriteLineSequence(out, lines);
    out.TextSlot(narration, 200);
    return out.Data();
  }
  // The id comes first and is signed, so a test can also send a negative one.
  std::vector<uint8_t> IdRequest(int32_t id, const std::vector<TestLine>& lines) {
    ByteWriter out;
    out.I32(id);
    WriteLineSequence(out, lines);
    return out.Data();
  }
  // Reads up to the first zero byte, so it may be used only after a run that left a text in the
  // reply.
  std::string ReplyText() const { return std::string(reinterpret_cast<const char*>(reply.data())); }
};

// Lines alternate between a debit to account 0 and a credit to account 2, all of one amount. An
// odd count therefore does not balance: three lines of 30 give debits of 60 and a credit of 30,
// and the tests below expect such a voucher to be posted all the same.
std::vector<TestLine> Lines(int n, double amount = 10, uint32_t number = 5) {
  std::vector<TestLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({i % 2 ? 2 : 0, i % 2 == 1, amount, Date(10, 6, 2003), number, "Line"});
  return lines;
}

std::vector<EntryRecord> Deleted(int n, uint32_t number) { return VoucherRecords(Lines(n, 1, number), true); }

TEST_F(PostingTest, NewVoucherTakesTheFirstDeletedVoucherOfItsSizeElseTheEnd) {
  // Records 0 and 1 are live, 2 and 3 a deleted pair, 4 to 6 a deleted triple.
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1), Deleted(2, 2), Deleted(3, 3)});
  // Three lines do not fit the pair, which comes first, so they go to records 4 to 6 and the file
  // keeps its seven records.
  ASSERT_EQ(Run(11, PostRequest(Lines(3, 30, 7), "Sale")), 0);
  std::vector<EntryRecord> records = ReadEntries();
  ASSERT_EQ(records.size(), 7u);
  for (int i = 4; i < 7; ++i) {
    EXPECT_FALSE(records[static_cast<std::size_t>(i)].IsDeleted());
    EXPECT_EQ(records[static_cast<std::size_t>(i)].voucherNumber, 7u);
  }
  EXPECT_TRUE(records[4].HasMoreRecords() && records[5].HasMoreRecords() && !records[6].HasMoreRecords());

  // Two lines now take the deleted pair at records 2 and 3, again without growing the file.
  ASSERT_EQ(Run(11, PostRequest(Lines(2, 20, 8), "Sale")), 0);
  records = ReadEntries();
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[2].voucherNumber, 8u);
  EXPECT_FALSE(records[2].IsDeleted());
  EXPECT_FALSE(records[3].IsDeleted());

  // No deleted voucher is left, so the same size now goes to the end, as records 7 and 8.
  ASSERT_EQ(Run(11, PostRequest(Lines(2, 20, 9), "Sale")), 0);
  records = ReadEntries();
  ASSERT_EQ(records.size(), 9u);
  EXPECT_EQ(records[7].voucherNumber, 9u);
  EXPECT_EQ(ReplyText(), "Sale");
}

TEST_F(PostingTest, AppendingLeavesTheEarlierBytesUnchanged) {
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  const std::vector<uint8_t> before = ReadFile("ensif.dat");
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "x")), 0);
  const std::vector<uint8_t> after = ReadFile("ensif.dat");
  // Two records of 44 bytes are added.
  ASSERT_EQ(after.size(), before.size() + 88);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

TEST_F(PostingTest, ShortTailLeftByACrashIsCutBeforeTheAppend) {
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  std::vector<uint8_t> bytes = ReadFile("ensif.dat");
  // The file grows from 88 to 108 bytes, which is no whole number of records. The tail must be cut
  // to 88 before the two new records bring it to 176, or they would start in the middle of a
  // record.
  bytes.resize(bytes.size() + 20, 0xAB);
  WriteFile("ensif.dat", bytes);
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "x")), 0);
  EXPECT_EQ(ReadFile("ensif.dat").size(), 4u * 44);
  EXPECT_EQ(ReadEntries()[2].voucherNumber, 5u);
}

// The first records of a voucher whose writing was cut off are no voucher:
// a new voucher must not become their continuation.
TEST_F(PostingTest, UnfinishedVoucherLeftByACrashIsCutBeforeTheAppend) {
  std::vector<EntryRecord> unfinished = VoucherRecords(Lines(3, 1, 6));
  // Dropping the third record leaves two that both say more follow, so records appended behind
  // them would be read as the rest of voucher 6.
  unfinished.resize(2);
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1), unfinished});
  ASSERT_EQ(Run(11, PostRequest(Lines(2, 20, 7), "x")), 0);
  std::vector<EntryRecord> records = ReadEntries();
  // The two unfinished records are gone and the new pair has taken their place after the live
  // voucher.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2].voucherNumber, 7u);
  EXPECT_FALSE(records[1].HasMoreRecords());
}

TEST_F(PostingTest, NarrationCountersAreExpandedAndStored) {
  // There is no entries file yet, so this post also has to create it. The counter gives its start
  // value 100 the first time and goes up by 5 with the next post.
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "Bill No %cn=100!5 dated")), 0);
  EXPECT_EQ(ReplyText(), "Bill No 100 dated");
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "Bill No %cn=100!5 dated")), 0);
  EXPECT_EQ(ReplyText(), "Bill No 105 dated");
  std::vector<uint8_t> counters = ReadFile("ab01.dat");
  ASSERT_EQ(counters.size(), 206u);
  // The narration is stored with its counter unexpanded, so that the next post with the same text
  // finds it again.
  EXPECT_STREQ(reinterpret_cast<const char*>(counters.data()), "Bill No %cn=100!5 dated");
  EXPECT_EQ(counters[200], 1);
  // The stored value is 105, the number just given out, not the 110 that would come next.
  EXPECT_EQ(counters[202], 105);
}

// A run killed between writing the counter file's temporary and renaming it
// leaves the temporary behind; the next run that writes the file clears them
// and leaves every other file alone.
TEST_F(PostingTest, StrayCounterTemporariesGoWithTheNextWrite) {
  const std::vector<uint8_t> junk = {1, 2, 3};
  // A temporary is known by its whole name: a dot, the counter file's name, another dot and six
  // characters. The names to be kept each miss one part: seven characters at the end, another
  // file's name, no leading dot.
  const char* const stray[] = {".ab01.dat.Ab3xQ9", ".ab01.dat.000000"};
  const char* const kept[] = {".ab01.dat.toolong", ".acf.dat.Ab3xQ9", "ab01.dat.Ab3xQ9"};
  for (const char* name : stray) WriteFile(name, junk);
  for (const char* name : kept) WriteFile(name, junk);
  // The narration needs a counter, which makes this run write the counter file and so clear the
  // strays.
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "Bill %cn=7")), 0);
  for (const char* name : stray) EXPECT_FALSE(FileExists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(name)) << name;
  EXPECT_EQ(ReadFile("ab01.dat").size(), 206u);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadPostCase {
  const char* name;
  std::vector<uint8_t> request;
};

std::vector<uint8_t> UnendedSequence() {
  ByteWriter out;
  std::vector<TestLine> lines = Lines(2);
  WriteLineSequence(out, lines);
  std::vector<uint8_t> bytes = out.Data();
  // Byte 92 is the start of the second line's next mark. The request ends at byte 96, so the line
  // that the mark promises is not there.
  bytes[48 + 44] = 1;  // the last line says more follow
  return bytes;
}

std::vector<uint8_t> UnknownAccount() {
  ByteWriter out;
  // The fixture has accounts 0 to 4, so 5 is the first beyond them. The lines balance and the
  // narration is whole, which leaves the account as the only fault.
  WriteLineSequence(out, {{0, false, 5, Date(1, 6, 2003)}, {5, true, 5, Date(1, 6, 2003)}});
  out.TextSlot("x", 200);
  return out.Data();
}

std::vector<uint8_t> NoNarration() {
  ByteWriter out;
  WriteLineSequence(out, Lines(2));
  // Only half of the 200-byte narration follows the lines.
  out.Zeros(100);
  return out.Data();
}

class BadPostTest : public PostingTest, public ::testing::WithParamInterface<BadPostCase> {};

// A bad request posts nothing, writes no reply, keeps the counters.
TEST_P(BadPostTest, ChangesNoFile) {
  // The deleted pair is a slot that a two-line request could take without changing the file's
  // size, so the whole contents are compared and not just the length.
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1), Deleted(2, 2)});
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  EXPECT_EQ(Run(11, GetParam().request), 1);
  EXPECT_EQ(reply, GetParam().request);
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
  EXPECT_FALSE(FileExists("ab01.dat"));
}

INSTANTIATE_TEST_SUITE_P(Requests, BadPostTest,
                         ::testing::Values(BadPostCase{"UnendedSequence", UnendedSequence()},
                                           BadPostCase{"UnknownAccount", UnknownAccount()},
                                           BadPostCase{"NoNarration", NoNarration()}, BadPostCase{"Empty", {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PostingTest, LoadThenRewriteUnchangedLeavesTheFileAsItWas) {
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1),
                VoucherRecords({{3, false, 12.5, Date(2, 5, 2003), 2, "Rent paid"},
                                {4, false, 7.5, Date(2, 5, 2003), 2, "x"},
                                {0, true, 20, Date(2, 5, 2003), 2, "y"}})});
  const std::vector<uint8_t> before = ReadFile("ensif.dat");
  ByteWriter load;
  // The first voucher fills bytes 0 to 87, so the three-line one starts at 88.
  load.I32(88);
  ASSERT_EQ(Run(14, load), 0);
  // The reply may be longer than the three lines, so only its first 144 bytes are taken and sent
  // back.
  ASSERT_GE(reply.size(), 3u * 48);
  ByteReader lines(reply);
  std::vector<uint8_t> sequence(reply.begin(), reply.begin() + 3 * 48);
  // Any non-zero value means that another line follows, so the bytes are joined with | and no
  // particular number is expected. For the third line all four must be zero.
  EXPECT_NE(sequence[44] | sequence[45] | sequence[46] | sequence[47], 0);
  EXPECT_NE(sequence[48 + 44] | sequence[48 + 45], 0);
  EXPECT_EQ(sequence[96 + 44] | sequence[96 + 45] | sequence[96 + 46] | sequence[96 + 47], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(sequence.data()), "Rent paid");

  ByteWriter rewrite;
  rewrite.I32(88);
  rewrite.Bytes(sequence.data(), sequence.size());
  ASSERT_EQ(Run(12, rewrite), 0);
  EXPECT_EQ(ReadFile("ensif.dat"), before);
}

// A changed voucher of as many lines takes its own records, not the end of
// the file nor a deleted slot of its size.
TEST_F(PostingTest, RewriteWithTheSameLineCountOverwritesInPlace) {
  // The voucher to change is at offset 88, between a deleted pair that would also fit and a live
  // voucher that must not be touched.
  WriteEntries({Deleted(2, 9), VoucherRecords(Lines(2, 10, 4)), TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  std::vector<TestLine> changed = {{3, false, 75.25, Date(11, 6, 2003), 4, "Changed"},
                                   {4, true, 75.25, Date(11, 6, 2003), 4, "Too"}};
  ASSERT_EQ(Run(12, IdRequest(88, changed)), 0);
  std::vector<EntryRecord> records = ReadEntries();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_TRUE(records[0].IsDeleted() && records[1].IsDeleted());
  EXPECT_FALSE(records[2].IsDeleted() || records[3].IsDeleted());
  EXPECT_EQ(records[2].Account(), 3);
  EXPECT_FALSE(records[2].IsCredit());
  EXPECT_TRUE(records[2].HasMoreRecords());
  EXPECT_STREQ(records[2].text, "Changed");
  EXPECT_EQ(records[3].Account(), 4);
  EXPECT_TRUE(records[3].IsCredit());
  EXPECT_FALSE(records[3].HasMoreRecords());
  EXPECT_DOUBLE_EQ(records[3].amount, 75.25);
  EXPECT_EQ(records[3].date.day, 11);
  // The voucher behind keeps its amount of 50, so the rewrite stopped at its own two records.
  EXPECT_DOUBLE_EQ(records[4].amount, 50);

  // Loading it again gives the lines as rewritten.
  ByteWriter load;
  load.I32(88);
  ASSERT_EQ(Run(14, load), 0);
  ASSERT_GE(reply.size(), 2u * 48);
  EXPECT_STREQ(reinterpret_cast<const char*>(reply.data()), "Changed");
  EXPECT_STREQ(reinterpret_cast<const char*>(reply.data() + 48), "Too");
  EXPECT_EQ(reply[48 + 44] | reply[48 + 45] | reply[48 + 46] | reply[48 + 47], 0);
}

// The old voucher keeps records 0 to 2, now marked deleted, and the one after it keeps 3 and 4.
// The four new records follow as 5 to 8, which makes nine.
TEST_F(PostingTest, ReplaceMarksTheOldVoucherAndAppendsTheNewOne) {
  WriteEntries({VoucherRecords(Lines(3, 10, 4)), TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  ASSERT_EQ(Run(13, IdRequest(0, Lines(4, 11, 4))), 0);
  std::vector<EntryRecord> records = ReadEntries();
  ASSERT_EQ(records.size(), 9u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(records[static_cast<std::size_t>(i)].IsDeleted());
  EXPECT_FALSE(records[3].IsDeleted());
  for (int i = 5; i < 9; ++i) {
    EXPECT_FALSE(records[static_cast<std::size_t>(i)].IsDeleted());
    EXPECT_DOUBLE_EQ(records[static_cast<std::size_t>(i)].amount, 11);
  }
  EXPECT_FALSE(records[8].HasMoreRecords());
  // Marking a voucher deleted must not clear its more-records bits: they tell how long it is when
  // a later post looks for a deleted voucher of its size.
  EXPECT_TRUE(records[0].HasMoreRecords() && records[1].HasMoreRecords());
}

// Posting would take the deleted pair at the start, but replacing must append. Both pairs end up
// deleted and the new voucher stands in records 4 and 5.
TEST_F(PostingTest, ReplaceNeverReusesADeletedVoucher) {
  WriteEntries({Deleted(2, 9), VoucherRecords(Lines(2, 10, 4))});
  ASSERT_EQ(Run(13, IdRequest(88, Lines(2, 12, 4))), 0);
  std::vector<EntryRecord> records = ReadEntries();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_TRUE(records[0].IsDeleted() && records[2].IsDeleted() && records[3].IsDeleted());
  EXPECT_DOUBLE_EQ(records[4].amount, 12);
}

TEST_F(PostingTest, RewriteWithAnotherLineCountReplacesInsteadOfOverwritingTheNextVoucher) {
  WriteEntries({VoucherRecords(Lines(2, 10, 4)), TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  // Writing three lines over a two-line voucher would run into record 2, the start of the next
  // one. The rewrite therefore acts as a replace: records 0 and 1 are marked deleted and the new
  // lines become 4 to 6.
  ASSERT_EQ(Run(12, IdRequest(0, Lines(3, 13, 4))), 0);
  std::vector<EntryRecord> records = ReadEntries();
  ASSERT_EQ(records.size(), 7u);
  EXPECT_TRUE(records[0].IsDeleted() && records[1].IsDeleted());
  EXPECT_DOUBLE_EQ(records[2].amount, 50);
  EXPECT_FALSE(records[2].IsDeleted());
  EXPECT_DOUBLE_EQ(records[6].amount, 13);
}

struct BadIdCase {
  int16_t command;
  int32_t id;
};

class BadIdTest : public PostingTest, public ::testing::WithParamInterface<BadIdCase> {};

// Ids that name no live voucher: not a multiple of 44, inside a voucher,
// deleted, beyond the end, negative.
TEST_P(BadIdTest, ChangeNoFileAndWriteNoReply) {
  // Live records start at 0, 44 and 88, the deleted pair at 132 and 176, the last voucher at 220
  // and 264, and the file ends at 308. So 44 and 88 fall inside a voucher, 132 is deleted and 308
  // is the first offset past the end.
  WriteEntries({VoucherRecords(Lines(3, 10, 4)), Deleted(2, 3), TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  std::vector<uint8_t> request = IdRequest(GetParam().id, Lines(3, 99, 4));
  // Loading takes the id alone, so the lines are dropped to keep the request well formed apart
  // from its id.
  if (GetParam().command == 14) request.resize(4);
  EXPECT_EQ(Run(GetParam().command, request), 1);
  EXPECT_EQ(reply, request);
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
  // Replacing names its refusal in the system's words.
  if (GetParam().command == 13) {
    // A search limited to position 0 tests that the output begins with these words.
    EXPECT_EQ(output.rfind("Can Not Overwrite", 0), 0u) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Ids, BadIdTest,
                         ::testing::Values(BadIdCase{12, 10}, BadIdCase{12, 44}, BadIdCase{12, 132}, BadIdCase{12, 308},
                                           BadIdCase{13, 44}, BadIdCase{13, 132}, BadIdCase{13, 3080},
                                           BadIdCase{13, -44}, BadIdCase{14, 88}, BadIdCase{14, 132}, BadIdCase{14, 7},
                                           BadIdCase{14, 1000}));

}  // namespace

namespace {

// An entries file that cannot be opened takes no voucher: the counters of
// the narration stay as they were and no reply is written.
TEST_F(PostingTest, VoucherThatCannotBeWrittenLeavesTheCountersAsTheyWere) {
  // A first post that succeeds leaves a counter file whose contents can be compared after the
  // failed one.
  ASSERT_EQ(Run(11, PostRequest(Lines(2), "Bill %cn=7")), 0);
  const std::vector<uint8_t> counters = ReadFile("ab01.dat");
  std::filesystem::remove(folder / "ensif.dat");
  // A directory under the file's name cannot be opened for writing, whatever rights the user
  // running the tests has.
  std::filesystem::create_directory(folder / "ensif.dat");
  const std::vector<uint8_t> request = PostRequest(Lines(2), "Bill %cn=7");
  EXPECT_EQ(Run(11, request), 1);
  EXPECT_EQ(reply, request);
  EXPECT_EQ(ReadFile("ab01.dat"), counters);

  // The same failure without a counter file: the refused post must not leave a new one behind.
  std::filesystem::remove(folder / "ab01.dat");
  EXPECT_EQ(Run(11, request), 1);
  EXPECT_FALSE(FileExists("ab01.dat"));
}

TEST_F(PostingTest, CounterFileThatCannotBeReadPostsNothing) {
  WriteEntries({TwoLineVoucher(0, 2, 50, Date(1, 5, 2003), 1)});
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  // A missing counter file is fine, as the earlier tests show, but one that exists and cannot be
  // read must stop the post before it changes the entries.
  std::filesystem::create_directory(folder / "ab01.dat");
  const std::vector<uint8_t> request = PostRequest(Lines(2), "Bill %cn=7");
  EXPECT_EQ(Run(11, request), 1);
  EXPECT_EQ(reply, request);
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
}

}  // namespace

namespace {

// A disk that fills while the voucher is appended: the records written so
// far are cut back, the counters are put back, and the status 1 says that
// the reply written before the store stands for no voucher. The
// limit comes with the signal's default action, which ends a program
// without a word: the program ignores the signal itself, so that the write
// fails and is reported.
TEST_F(PostingTest, PostingCutOffByAFullDiskLeavesTheFilesAsTheyWere) {
  // Files are limited to 8192 blocks of 512 bytes (room for the machine's
  // shared memory too); the entries file is left one record short of the
  // limit, so that a two-line voucher cannot be written whole.
  constexpr int kLimitBlocks = 8192;
  constexpr std::size_t kLimitBytes = 512u * kLimitBlocks;
  // The limit is 4194304 bytes, room for 95325 whole records. One fewer is 95324 records or
  // 4194256 bytes, which leaves 48: enough for the first record of a two-line voucher but not for
  // the second.
  constexpr std::size_t kRecords = kLimitBytes / 44 - 1;
  std::vector<std::vector<EntryRecord>> vouchers;
  // Writes one record fewer than kRecords, because the post that follows adds the last one and
  // also creates the counter file.
  for (uint32_t i = 0; i + 1 < kRecords; ++i)
    vouchers.push_back(VoucherRecords({{0, false, 1, Date(1, 5, 2003), i + 1}}));
  WriteEntries(vouchers);
  ASSERT_EQ(Run(11, PostRequest(Lines(1), "Bill %cn=7")), 0);
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  const std::vector<uint8_t> counters = ReadFile("ab01.dat");
  ASSERT_EQ(entries.size(), kRecords * 44);

  fixture::TempFolder programs{"vobk-limited"};
  // The shell sets the limit on itself and then becomes the program through exec, so the limit
  // holds for the program and its exit status comes back unchanged. The limit counts blocks of 512
  // bytes.
  programs.WriteText("vobk.dat", "#!/bin/sh\ntrap - XFSZ\nulimit -f " + std::to_string(kLimitBlocks) + "\nexec '" +
                                     fixture::ProgramFile("vobk.dat") + "'\n");
  // The script is started as a program and so needs the right to execute.
  std::filesystem::permissions(programs / "vobk.dat", std::filesystem::perms::owner_all);
  const std::vector<uint8_t> request = PostRequest(Lines(2, 20, 8), "Bill %cn=7");
  glb.commandCode = 11;
  // Run would start the usual program, so the header and the request are written by hand and the
  // limited one is started in the same folder.
  WriteFile("glbdat", EncodeGlbFile(glb));
  WriteFile("prsc", request);
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), programs / "vobk.dat");
  EXPECT_EQ(run.status, 1) << run.output << run.errors;
  EXPECT_NE(run.output.find("Can Not Write Entry To Disk"), std::string::npos) << run.output << run.errors;
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
  EXPECT_EQ(ReadFile("ab01.dat"), counters);
}

}  // namespace
