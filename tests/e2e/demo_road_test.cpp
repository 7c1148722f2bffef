// The README's demo (tools/demo-road.script) types like a person who waits
// for each screen: without its `wait 1` lines it makes the same books.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/acctmain_drive.h"
#include "tests/support/trace_text.h"

namespace {

namespace fs = std::filesystem;

// Every file of the data folder, by its path inside it; not the lock file,
// which holds the id of the process that last had the books open.
std::map<std::string, std::vector<uint8_t>> Books(const fixture::AcctmainDrive& drive) {
  std::map<std::string, std::vector<uint8_t>> files;
  const fs::path data = drive.Data("");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    const std::string name = fs::relative(entry.path(), data).string();
    if (entry.is_regular_file() && name != "orvanta.lck") files[name] = fixture::ReadHostFile(entry.path().string());
  }
  return files;
}

TEST(DemoRoad, WithoutItsOneSecondWaitsMakesTheSameBooks) {
  const std::string demo = fixture::ReadTextFile(std::string(ORVANTA_SOURCE_DIR) + "/tools/demo-road.script");
  std::istringstream lines(demo);
  std::string hurried;
  int dropped = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line == "wait 1") ++dropped;
    else hurried += line + "\n";
  }
  ASSERT_GT(dropped, 50) << "the demo has lost its waits";

  fixture::AcctmainDrive patient, hurriedDrive;
  const fixture::AcctmainRun first = patient.Run(demo);
  ASSERT_EQ(first.status, 0) << first.output << first.errors;
  const fixture::AcctmainRun second = hurriedDrive.Run(hurried);
  ASSERT_EQ(second.status, 0) << second.output << second.errors;

  const auto expected = Books(patient);
  const auto made = Books(hurriedDrive);
  // The company, its two accounts and three vouchers.
  ASSERT_TRUE(expected.count("data1/ensif.dat"));
  EXPECT_EQ(expected.at("data1/ensif.dat").size(), 6u * 44);
  ASSERT_TRUE(expected.count("data1/acf.dat"));
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(made.count(name)) << name << " not made without the waits";
    EXPECT_EQ(made.at(name), bytes) << name;
  }
  EXPECT_EQ(made.size(), expected.size());
  // The same screens were taken.
  for (const char* name : {"main_menu", "voucher", "trial_balance", "ledger", "balance_sheet", "voucher_query"})
    EXPECT_TRUE(fs::exists(second.Picture(name))) << name;
}

}  // namespace
