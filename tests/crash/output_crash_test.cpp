// A query listing and a print to a file the user named, killed at every
// write point, inside every write and at random moments: the file is then
// the user's old one or the whole new one, never a part of it, and the next
// listing or print to that name works and leaves no temporary behind.
#include <gtest/gtest.h>

#include "common/glbfile.h"
#include "common/print_request.h"
#include "tests/crash/crash_fixture.h"
#include "tests/support/company_folder.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace crashtest {
namespace {

constexpr const char* kFolder = "P/data/data1";
const std::string kOld = "the user's old file\n";

// One key, and the polls it takes to be read.
std::string Key(const std::string& name) {
  std::string keys = "key " + name + "\n";
  for (int i = 0; i < 12; ++i) keys += "wait 1\n";
  return keys;
}

class OutputCrash : public CrashFixture {
 protected:
  // The program, its script and the name it writes; `whole_` from a clean run.
  void SetUpRun(const char* program, const std::string& script, const std::string& output) {
    program_ = program;
    output_ = output;
    drive.WriteText("run.script", script);
    Prepare();
    const fixture::ProgramRun run = RunClean();
    ASSERT_EQ(run.status, 0) << run.errors;
    whole_ = drive.ReadFile(Path());
    ASSERT_GT(whole_.size(), 1000u);
    ASSERT_NE(whole_, std::vector<uint8_t>(kOld.begin(), kOld.end()));
  }
  std::string Path() const { return std::string(kFolder) + "/" + output_; }
  std::vector<std::pair<std::string, std::string>> Environment() const {
    return {{"ORVANTA_DRIVE_C", drive.Path()},
            {"ORVANTA_SCRIPT", drive / "run.script"},
            {"ORVANTA_PRINTER", drive / "printer.out"}};
  }
  Launch Prepare() const {
    drive.WriteText(Path(), kOld);
    return {drive / kFolder, program_, Environment(), {}};
  }
  fixture::ProgramRun RunClean() const {
    fixture::RunOptions options;
    options.environment = Environment();
    options.timeout_s = 60;
    return fixture::RunProgramIn(drive / kFolder, program_, options);
  }
  void Check(const std::string& what) {
    const std::vector<uint8_t> now = drive.ReadFile(Path());
    EXPECT_TRUE(now == whole_ || now == std::vector<uint8_t>(kOld.begin(), kOld.end()))
        << what << ": the file holds " << now.size() << " bytes, neither the old file nor the whole new one";
    const fixture::ProgramRun next = RunClean();
    EXPECT_EQ(next.status, 0) << what;
    EXPECT_TRUE(drive.ReadFile(Path()) == whole_) << what << ": the next run's file";
    std::size_t names = 0;
    for (const auto& [name, bytes] : FolderFiles(kFolder)) names += name.find(output_) != std::string::npos;
    EXPECT_EQ(names, 1u) << what << ": the folder holds " << Names(FolderFiles(kFolder));
  }

  std::string program_, output_;
  std::vector<uint8_t> whole_;
};

TEST_F(OutputCrash, QueryListingIsTheOldFileOrTheWholeNewOne) {
  drive.MakeFolder(kFolder);
  std::vector<fixture::VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 300; ++n)
    vouchers.push_back({fixture::Date(1, 5, 2003), n, {fixture::Debit(2, 10), fixture::Credit(0, 10)}});
  drive.WriteFile(std::string(kFolder) + "/ensif.dat", fixture::EntriesFileBytes(vouchers));
  fixture::GlbContents glb;
  glb.commandCode = 1;
  glb.accountNames = {"Cash", "P&L A/C", "Sales"};
  drive.WriteFile(std::string(kFolder) + "/glbdat", EncodeGlbFile(fixture::MakeGlbFile(glb)));
  drive.WriteFile(std::string(kFolder) + "/prsc", {7, 7, 7});
  // Voucher number, All, "File", the name, "Replace it?" yes; the listing
  // drops keys typed while it runs, so it is let end before the last key.
  std::string script = Key("F1") + Key("Enter") + Key("Down") + Key("Down") + Key("Enter");
  for (char c : std::string("out.txt")) script += Key(std::string(1, c));
  script += Key("Enter") + Key("y");
  for (int i = 0; i < 3000; ++i) script += "wait 1\n";
  script += Key("Space");
  ASSERT_NO_FATAL_FAILURE(SetUpRun("query.dat", script, "out.txt"));
  KillEverywhere(
      "query listing", [&] { return Prepare(); }, [&](const std::string& what) { Check(what); });
}

TEST_F(OutputCrash, PrintToAFileIsTheOldFileOrTheWholeNewOne) {
  drive.MakeFolder(kFolder);
  PrintRequest request;
  request.titleText = "Trial Balance";
  SetSlotText(request.company.name, "Test Traders");
  request.reportType = kReportTrialBalance;
  request.totalLine = "Total";
  request.columnHeading = "Particulars";
  for (int i = 1; i <= 60; ++i) request.lines.push_back("Line " + std::to_string(i));
  fixture::GlbContents glb;
  glb.commandCode = 1;
  drive.WriteFile(std::string(kFolder) + "/glbdat", EncodeGlbFile(fixture::MakeGlbFile(glb)));
  drive.WriteFile(std::string(kFolder) + "/prsc", EncodePrintRequest(request));
  // "Print", "Print To File", "Report.txt" accepted, "Replace It ?" yes,
  // the print let finish, then "Back".
  const std::string script =
      "key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey y\nkey y\nwait 300\nkey Esc\n";
  ASSERT_NO_FATAL_FAILURE(SetUpRun("rpto.dat", script, "Report.txt"));
  KillEverywhere(
      "print to a file", [&] { return Prepare(); }, [&](const std::string& what) { Check(what); });
}

}  // namespace
}  // namespace crashtest
