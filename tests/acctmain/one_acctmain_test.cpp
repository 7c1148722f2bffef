// One acctmain per set of books: while one runs, a second one started on
// the same drive is refused before it writes anything; the first one's
// children run as ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>
#include <utility>

#include "tests/acctmain/screens.h"

namespace {

using fixture::AcctmainDrive;
using fixture::AcctmainRun;

// Every file of the data folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> DataFolderState(
    const AcctmainDrive& drive) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive / AcctmainDrive::kDataFolder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

TEST(OneAcctmain, ASecondOneOnTheSameBooksIsRefusedAndWritesNothing) {
  AcctmainDrive drive;
  const AcctmainRun first = drive.Run(fixture::FirstStartScript() + fixture::QuitScript());
  ASSERT_EQ(first.status, 0) << first.output;
  // fima, as the holder starts it, waits for a sign before it does its work,
  // so the holder is surely running while the second acctmain starts.
  const std::string fima = std::string(AcctmainDrive::kProgramFolder) + "/fima.dat";
  std::filesystem::remove(drive / fima);
  drive.WriteText(fima, "#!/bin/sh\ntouch '" + (drive / ".fima-started") + "'\nwhile [ ! -e '" + (drive / ".go") +
                            "' ]; do sleep 0.05; done\nexec '" + fixture::ProgramFile("fima.dat") + "'\n");
  chmod((drive / fima).c_str(), 0755);

  AcctmainRun holder;
  std::thread holding([&] { holder = drive.Run(fixture::LaterStartScript() + fixture::QuitScript()); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!drive.Exists(".fima-started") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool started = drive.Exists(".fima-started");
  const auto before = DataFolderState(drive);
  const AcctmainRun second = started ? drive.Run("wait 1\nkey Enter\nwait 1\n") : AcctmainRun{};
  const auto after = DataFolderState(drive);
  drive.WriteText(".go", "");
  holding.join();
  ASSERT_TRUE(started);

  EXPECT_EQ(second.status, 1) << second.output << second.errors;
  const std::regex refusal(R"(These Books Are Open In Another Orvanta \(Process [1-9][0-9]*\))");
  EXPECT_TRUE(std::regex_search(second.errors, refusal)) << second.errors;
  EXPECT_EQ(second.Showed("These Books Are Open In Another Orvanta (Process "), 1);
  EXPECT_TRUE(second.ChildRuns().empty());  // not even the clean-up
  EXPECT_EQ(after, before);

  // The holder went on with its own children, and the books are free again.
  EXPECT_EQ(holder.status, 0) << holder.output << holder.errors;
  EXPECT_FALSE(holder.ChildRuns().empty());
  const AcctmainRun later = drive.Run(fixture::LaterStartScript() + fixture::QuitScript());
  EXPECT_EQ(later.status, 0) << later.output << later.errors;
}

}  // namespace
