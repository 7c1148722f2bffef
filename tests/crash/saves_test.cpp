// The saves of whole files killed at every write point and at random
// moments: the chart ("grs.dat", "acf.dat"), the company list ("main.ppk"),
// the company record ("cole.dat", fima command 7, altered and made) and the
// narration counters ("ab01.dat", vobk commands 22 and 11). Each kill is
// followed by a run that must read the file and save again.
// ORVANTA_CRASH_SAVES_TRIALS sets the trials per write point
// (tools/crash-saves-long.sh runs 1,000).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "entries/entry_line.h"
#include "tests/crash/saves_trials.h"
#include "tests/support/company_folder.h"
#include "tests/support/program_run.h"

using namespace common;
using namespace entries;

namespace crashtest {
namespace {

constexpr int kCiTrialsPerPoint = 3;  // before the call, half a write, a random cut
constexpr long kCiRandomTrials = 20;
constexpr std::size_t kNarrationSlotSize = 200;

void CopyInto(const fixture::TempFolder& from, const fixture::TempFolder& to) {
  std::filesystem::copy(from.Path(), to.Path(), std::filesystem::copy_options::recursive);
}

// A save done by this test's own code, in the child of the run.
Launch InProcess(std::function<int()> body) { return {{}, {}, {}, std::move(body)}; }

void ExpectNoFaults(const SaveScenario& scenario, const char* what, unsigned seed) {
  int perPoint = TrialsPerPoint(kCiTrialsPerPoint);
  long random = perPoint == kCiTrialsPerPoint ? kCiRandomTrials : 5L * perPoint;
  TrialFigures figures = RunSaveTrials(scenario, perPoint, random, seed, ShardOfRun());
  if (!figures.traced) GTEST_SKIP() << kNoTracing;
  std::cout << what << ": " << FiguresText(figures) << "\n" << PointsText(figures.points) << std::flush;
  EXPECT_FALSE(figures.points.empty()) << what;
  EXPECT_EQ(figures.failures, 0) << what << ": " << FiguresText(figures);
}

// What the groups and accounts masters do when a change is accepted: the
// chart loaded, a group and an account made when missing, the opening
// balances set, both files saved. Run twice it saves the same files.
int SaveChartIn(const std::string& folder) {
  fixture::ScopedCurrentDirectory here(folder);
  ResetGroupTable();
  ResetAccountTable();
  std::vector<double> openings(accountCapacity);
  AccountRecord scratch;
  const Result<ChartLoad> accounts = LoadAccounts(scratch, openings);
  if (!TakenWhole(accounts) || accounts->missing) return 3;
  GroupRecordBuffer buffer;
  const Result<ChartLoad> groups = LoadGroups(GroupRecordBuffer::Create(buffer));
  if (!TakenWhole(groups) || groups->missing) return 4;
  if (!NameExists(groupTable.names.data(), groupTable.count, "Crash Group", -1)) AddGroup("Crash Group", 3, 1);
  if (!NameExists(accountTable.names.data(), accountTable.count, "Crash Account", -1))
    AddAccount("Crash Account", static_cast<int16_t>(groupTable.count - 1), "0", openings);
  for (int i = 0; i < accountTable.count; ++i) openings[static_cast<std::size_t>(i)] = 100.5 * i;
  if (!SaveGroups(GroupRecordBuffer::Create(buffer))) return 5;
  if (!SaveAccounts(scratch, openings)) return 6;
  return 0;
}

TEST(SavesCrash, ChartFilesAreOldOrNew) {
  fixture::CompanyFolder old;
  std::vector<fixture::GroupSpec> groups;
  for (int i = 0; i < 40; ++i) groups.push_back({"Group " + std::to_string(i), 1 + i % 20, i % 4});
  old.WriteGroups(groups);
  std::vector<fixture::AccountSpec> accounts;
  for (int i = 0; i < 300; ++i) accounts.push_back({"Account " + std::to_string(i), 28 + i % 40, "12.50"});
  old.WriteAccounts(fixture::WithBuiltInAccounts(accounts));
  SaveScenario scenario;
  scenario.files = {fileNameTable[kGroupsFile], fileNameTable[kAccountsFile]};
  scenario.setUp = [&old](const fixture::TempFolder& root) { CopyInto(old, root); };
  scenario.launch = [](const fixture::TempFolder& root) {
    return InProcess([folder = root.Path()] { return SaveChartIn(folder); });
  };
  ExpectNoFaults(scenario, "grs.dat and acf.dat", 1);
}

// acctmain's list save after a company is made or renamed.
int SaveListIn(const std::string& folder) {
  fixture::ScopedCurrentDirectory here(folder);
  Result<CompanyList> read = ReadCompanyListFile(kCompanyListFileName);
  if (!read) return 3;
  CompanyList& list = *read;
  if (list.IndexOf(7) < 0 && !list.Add(7, "Crash Company", "01-04-2003")) return 4;
  if (!list.Update(0, "First Company Renamed", "01-04-2004")) return 5;
  list.currentCompany = 7;
  return WriteCompanyListFile(kCompanyListFileName, list) ? 0 : 6;
}

TEST(SavesCrash, CompanyListIsOldOrNew) {
  fixture::TempFolder old;
  CompanyList list;
  for (int16_t number = 1; number <= 6; ++number)
    list.Add(number, ("Company " + std::to_string(number)).c_str(), "01-04-2003");
  old.WriteFile(kCompanyListFileName, EncodeCompanyList(list));
  SaveScenario scenario;
  scenario.files = {kCompanyListFileName};
  scenario.setUp = [&old](const fixture::TempFolder& root) { CopyInto(old, root); };
  scenario.launch = [](const fixture::TempFolder& root) {
    return InProcess([folder = root.Path()] { return SaveListIn(folder); });
  };
  ExpectNoFaults(scenario, "main.ppk", 2);
}

// An installation on a drive of its own for fima's command 7: the program
// folder "P" with stand-ins for the programs fima looks for, the data
// folder "P\\data" where fima runs, the way acctmain runs it.
void MakeInstallation(const fixture::TempFolder& drive) {
  drive.MakeFolder("P/data");
  drive.WriteText("P/vobk.dat", "");
  drive.WriteText("P/rpto.dat", "");
}

CompanyRecord NamedRecord(const char* name, const char* booksBegin) {
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.name, name);
  SetSlotText(record.booksBegin, booksBegin);
  return record;
}

std::vector<uint8_t> CompanySaveRequest(const CompanyRecord& record, int16_t number, bool create) {
  ByteWriter request;
  EncodeCompanyRecord(request, record);
  request.I16(number);
  request.U8(create ? 1 : 0);
  request.TextSlot("C:\\P\\DATA", 90);
  return request.Data();
}

void PrepareCompanySave(const fixture::TempFolder& drive, const std::vector<uint8_t>& request) {
  drive.WriteFile(std::string("P/data/") + fileNameTable[kGlbFile], EncodeGlbFile(NoCompanyGlbFile(7)));
  drive.WriteFile(std::string("P/data/") + fileNameTable[kExchangeFile], request);
}

Launch FimaIn(const fixture::TempFolder& drive) {
  return {drive / "P/data", "fima.dat", {{"ORVANTA_DRIVE_C", drive.Path()}}, {}};
}

// fima altering company 2.
TEST(SavesCrash, CompanyRecordIsOldOrNew) {
  fixture::TempFolder old;
  MakeInstallation(old);
  old.MakeFolder("P/data/data2");
  old.WriteFile("P/data/data2/cole.dat", EncodeCompanyRecord(NamedRecord("Test Traders", "01-04-2003")));
  SaveScenario scenario;
  scenario.files = {"P/data/data2/cole.dat"};
  scenario.setUp = [&old](const fixture::TempFolder& root) { CopyInto(old, root); };
  scenario.prepare = [request = CompanySaveRequest(NamedRecord("Renamed Traders", "01-04-2004"), 2, false)](
                         const fixture::TempFolder& root) { PrepareCompanySave(root, request); };
  scenario.launch = FimaIn;
  ExpectNoFaults(scenario, "cole.dat", 3);
}

// fima making company 5, killed: the folder holds no record or the whole
// new one (a folder without it is dropped from the list), and the next
// company is made under the next number whose folder does not exist, as
// acctmain picks it.
TEST(SavesCrash, MadeCompanyRecordIsMissingOrWhole) {
  const CompanyRecord record = NamedRecord("New Traders", "01-04-2003");
  const std::vector<uint8_t> whole = EncodeCompanyRecord(record);
  std::vector<WritePoint> points;
  {
    fixture::TempFolder drive;
    MakeInstallation(drive);
    PrepareCompanySave(drive, CompanySaveRequest(record, 5, true));
    TracedRun reference = RunTraced(FimaIn(drive), SavePoints(drive.Path()));
    if (!reference.traced) GTEST_SKIP() << kNoTracing;
    ASSERT_EQ(reference.status, 0);
    ASSERT_EQ(drive.ReadFile("P/data/data5/cole.dat"), whole);
    points = reference.points;
  }
  int perPoint = TrialsPerPoint(kCiTrialsPerPoint);
  const Shard shard = ShardOfRun();
  std::mt19937 random(6 + static_cast<unsigned>(shard.index));
  long trials = 0, failures = 0, strays = 0;
  for (std::size_t index = 0; index < points.size(); ++index) {
    if (static_cast<int>(index % static_cast<std::size_t>(shard.count)) != shard.index) continue;
    for (int t = 0; t < perPoint; ++t, ++trials) {
      KillAt kill = TrialKill(points[index], static_cast<int>(index), t, random);
      fixture::TempFolder drive;
      MakeInstallation(drive);
      PrepareCompanySave(drive, CompanySaveRequest(record, 5, true));
      TracedRun killed = RunTraced(FimaIn(drive), SavePoints(drive.Path()), kill);
      const std::string where = KillText(points[index], kill);
      bool ok = killed.killed;
      EXPECT_TRUE(killed.killed) << where;
      if (drive.Exists("P/data/data5/cole.dat")) {
        ok &= drive.ReadFile("P/data/data5/cole.dat") == whole;
        EXPECT_EQ(drive.ReadFile("P/data/data5/cole.dat"), whole) << where;
      }
      // A temporary left in the abandoned folder stays there: no save of
      // that company follows.
      if (drive.Exists("P/data/data5")) {
        auto entries = std::distance(std::filesystem::directory_iterator(drive / "P/data/data5"),
                                     std::filesystem::directory_iterator{});
        if (entries > (drive.Exists("P/data/data5/cole.dat") ? 1 : 0)) ++strays;
      }
      const int16_t next = drive.Exists("P/data/data5") ? 6 : 5;
      PrepareCompanySave(drive, CompanySaveRequest(record, next, true));
      TracedRun after = RunTraced(FimaIn(drive), SavePoints(drive.Path()));
      const std::string nextFile = "P/data/data" + std::to_string(next) + "/cole.dat";
      ok &= after.status == 0 && drive.Exists(nextFile) && drive.ReadFile(nextFile) == whole;
      EXPECT_EQ(after.status, 0) << where;
      EXPECT_TRUE(drive.Exists(nextFile) && drive.ReadFile(nextFile) == whole) << where;
      failures += ok ? 0 : 1;
    }
  }
  std::cout << "cole.dat made: " << points.size() << " write points, " << trials
            << " kills at them, 0 at random moments, " << strays << " left a stray file, " << failures << " failures\n"
            << PointsText(points) << std::flush;
}

// vobk expanding a narration's counters and storing them: for the current
// balances (command 22) and on posting a voucher (command 11, where the
// counters are stored before the voucher is appended), on a company with no
// counters file yet and on one that has it.
TEST(SavesCrash, NarrationCountersAreOldOrNew) {
  const char* narration = "Bill %cn=10!5 of %cn";
  ByteWriter balances;
  balances.TextSlot(narration, kNarrationSlotSize);
  balances.F64(0);
  balances.F64(0);
  ByteWriter posting;
  for (int side = 0; side < 2; ++side) {
    EntryLine line{};
    SetSlotText(line.text, "Crash sale");
    line.date = {2003, 25, 12};
    line.flags = static_cast<uint16_t>((side ? kLineCredit : 0) | side << kLineAccountShift);
    line.amount = 125.5;
    line.voucherNumber = 1;
    uint8_t bytes[kEntryLineSize];
    EncodeEntryLine(line, side == 0, bytes);
    posting.Bytes(bytes, sizeof bytes);
  }
  posting.TextSlot(narration, kNarrationSlotSize);
  auto prepare = [](int16_t command, const std::vector<uint8_t>& request) {
    return [command, request](const fixture::TempFolder& root) {
      root.WriteFile(fileNameTable[kGlbFile], EncodeGlbFile(fixture::MakeGlbFile(fixture::GlbContents{command})));
      root.WriteFile(fileNameTable[kExchangeFile], request);
    };
  };
  fixture::CompanyFolder first;
  first.WriteEntries({});
  fixture::CompanyFolder again;
  again.WriteEntries({});
  prepare(22, balances.Data())(again);
  ASSERT_EQ(fixture::RunProgramIn(again.Path(), "vobk.dat").status, 0);
  ASSERT_TRUE(again.Exists("ab01.dat"));
  struct Case {
    const char* what;
    const fixture::TempFolder& old;
    int16_t command;
    std::vector<uint8_t> request;
  };
  const Case cases[] = {{"ab01.dat made (22)", first, 22, balances.Data()},
                        {"ab01.dat rewritten (22)", again, 22, balances.Data()},
                        {"ab01.dat made (11)", first, 11, posting.Data()},
                        {"ab01.dat rewritten (11)", again, 11, posting.Data()}};
  unsigned seed = 4;
  for (const Case& c : cases) {
    SaveScenario scenario;
    scenario.files = {"ab01.dat"};
    scenario.setUp = [&c](const fixture::TempFolder& root) { CopyInto(c.old, root); };
    scenario.prepare = prepare(c.command, c.request);
    scenario.launch = [](const fixture::TempFolder& root) { return Launch{root.Path(), "vobk.dat", {}, {}}; };
    ExpectNoFaults(scenario, c.what, seed++);
  }
}

}  // namespace
}  // namespace crashtest
