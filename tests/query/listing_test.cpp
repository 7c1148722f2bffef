#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/platform/size_limited_child.h"
#include "tests/query/query_fixture.h"
#include "tests/support/program_run.h"

namespace {

// One debit and two credits: three lines and the blank separator line.
const std::string kListed =
    "\n7          |  5- 5-2003  | Sales                          |        300.00"
    "\n           |             | Cash                           |              100.00"
    "\n           |             | Bank                           |              200.00"
    "\n           |             |                                |     ";

class ListingTest : public QueryTest {
 protected:
  void SetUp() override {
    VoucherSpec voucher;
    voucher.number = 7;
    voucher.date = Date(5, 5, 2003);
    voucher.lines = {{false, 2, 300}, {true, 0, 100}, {true, 3, 200}};
    WriteEntries({voucher});
  }
  // Voucher number query, All, then the output picked.
  std::string ToOutput(int output) {
    std::string keys = K("F1") + PickOperator(0);
    for (int i = 0; i < output; ++i) keys += K("Down");
    return keys + K("Enter");
  }
  std::string FileText(const std::string& name) const {
    const std::vector<uint8_t> bytes = folder.ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(ListingTest, ToThePrinter) {
  const QueryRun run = Run(ToOutput(1) + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Printed(), kListed);
}

TEST_F(ListingTest, ToAFile) {
  const QueryRun run = Run(ToOutput(2) + Type("out.txt") + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("Enter File Name : "), std::string::npos);
  EXPECT_EQ(FileText("out.txt"), kListed);
}

// The system's own files are refused before any question, in any folder
// and letter case, and names a DOS file name cannot hold through "Can Not
// Open File"; the files stay as they were.
TEST_F(ListingTest, RefusedFileNames) {
  const std::vector<uint8_t> entries = folder.ReadFile("ensif.dat");
  // A program two folders up, reached through the parent folder, is there.
  folder.WriteText("vobk.dat", "program");
  const std::string here = folder.Path().substr(folder.Path().rfind('/') + 1);
  const std::string own[] = {"ensif.dat",
                             "PRSC",
                             "glbdat",
                             "cole.dat",
                             "grs.dat",
                             "acf.dat",
                             "ab01.dat",
                             "main.ppk",
                             "srt23",
                             "SRT126TM",
                             "srtfile2",
                             "SRTFILE",
                             "..\\" + here + "\\VOBK.DAT",
                             "..\\..\\vobk.dat",
                             "C:\\x\\logo",
                             "ensif.jnl",
                             "srtspil2"};
  const char* invalid[] = {"a*b", "x?y", "a|b"};
  std::string script = ToOutput(2);
  for (const std::string& name : own) script += Type(name) + K("Enter");
  for (const char* name : invalid) script += Type(name) + K("Enter");
  folder.WriteFile("cole.dat", {1, 2, 3});
  const QueryRun run = Run(script + Type("out.txt") + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 0);
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = run.output.find(text); at != std::string::npos; at = run.output.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\nThis Is A File Of The System. Choose Another Name"), std::size(own));
  EXPECT_EQ(count("Can Not Open File"), std::size(invalid));
  EXPECT_EQ(count("Replace it?"), 0u);
  EXPECT_EQ(folder.ReadFile("ensif.dat"), entries);
  EXPECT_EQ(folder.ReadFile("cole.dat"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(FileText("vobk.dat"), "program");
  EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
  EXPECT_EQ(FileText("out.txt"), kListed);
}

TEST_F(ListingTest, AnExistingFileIsReplacedOnlyOnYes) {
  folder.WriteText("old.txt", "keep");
  const QueryRun kept =
      Run(ToOutput(2) + Type("old.txt") + K("Enter") + K("n") + Type("new.txt") + K("Enter") + K("Space"));
  EXPECT_EQ(kept.status, 0);
  EXPECT_NE(kept.output.find("Enter File Name : "), std::string::npos);
  EXPECT_EQ(FileText("old.txt"), "keep");
  EXPECT_EQ(FileText("new.txt"), kListed);
  const QueryRun replaced = Run(ToOutput(2) + Type("old.txt") + K("Enter") + K("y") + K("Space"));
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(FileText("old.txt"), kListed);
}

// A printer that cannot be opened: the message, never a short listing
// passed off as done, and status 1.
TEST_F(ListingTest, APrinterThatCannotBeOpenedIsSaid) {
  folder.MakeFolder(".printer");
  const QueryRun run = Run(ToOutput(1) + K("Space") + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Can Not Open Device For Output: "), std::string::npos);
}

// Writes that fail (a full device): the Ok box after the listing, not a
// listing that looks complete, and status 1.
TEST_F(ListingTest, AFailedWriteShowsTheOkBox) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  printer = "/dev/full";
  const QueryRun run = Run(ToOutput(1) + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.Drew("Output Write Error"));
}

// A listing to a file on a full disk: status 1, and the file that was
// there as it was, with no temporary beside it.
TEST_F(ListingTest, AFullDiskLeavesTheOldFile) {
  std::vector<VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 3000; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10, 3));
  WriteEntries(vouchers);
  folder.WriteText("out.txt", "old listing");
  folder.WriteGlbFile(glb);
  folder.WriteRequest(exchangeBytes);
  // Files of the run may grow to 400 kB (the machine's own memory fits);
  // the listing needs more. The listing drops keys typed while it runs and
  // a poll releases one line of the script: the idle lines let it stop first.
  constexpr rlim_t kLimit = 400'000;
  fixture::RunOptions options;
  options.script = ToOutput(2) + Type("out.txt") + K("Enter") + K("y");
  for (int i = 0; i < 20000; ++i) options.script += "wait 1\n";
  options.script += K("Enter");  // the Ok box
  const int status = dostest::ExitStatusUnderFileSizeLimit(
      kLimit, [&] { return fixture::RunProgramIn(folder.Path(), "query.dat", options).status; });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FileText("out.txt"), "old listing");
  std::size_t names = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names += entry.path().filename().string().find("out.txt") != std::string::npos;
  EXPECT_EQ(names, 1u) << "a temporary left beside the file";
}

}  // namespace

namespace {

class LongListingTest : public QueryTest {};

// Esc while the lines go out stops the listing; a key then goes back.
TEST_F(LongListingTest, EscStopsTheListing) {
  std::vector<VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 200; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10));
  WriteEntries(vouchers);
  const QueryRun run = Run(K("F1") + PickOperator(0) + K("Down") + "key Enter\nkey Esc\n" + K("Space"));
  EXPECT_EQ(run.status, 0);
  const std::string printed = Printed();
  const auto lines = std::count(printed.begin(), printed.end(), '\n');
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, 10);
}

}  // namespace

namespace {

class WideListingTest : public QueryTest {};

// A voucher number past 2^31 lists unsigned and an amount too wide for its
// column lists as '#': the '|' columns stay where they are. (An account
// beyond the table is damage: the list is refused, frame_test.)
TEST_F(WideListingTest, WideFieldsKeepTheColumns) {
  VoucherSpec voucher;
  voucher.number = 3000000000u;
  voucher.date = Date(31, 12, 2003);
  voucher.lines = {{false, 2, 1e15}, {true, 4, 1e15}};
  WriteEntries({voucher});
  const QueryRun run = Run(K("F1") + PickOperator(0) + K("Down") + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Printed(),
            "\n3000000000 | 31-12-2003  | Sales                          | #############"
            "\n           |             | Rent                           |       #############"
            "\n           |             |                                |     ");
}

}  // namespace
