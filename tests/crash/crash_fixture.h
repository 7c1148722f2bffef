#pragma once
// An installation on a drive of its own (drive C: a fresh folder with the
// program folder "P" and its data folder) for runs of fima that are killed:
// the company folder's files as a map, and the tallies of the trials.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/glbfile.h"
#include "tests/crash/traced_run.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace crashtest {

using Files = std::map<std::string, std::vector<uint8_t>>;

class CrashFixture : public ::testing::Test {
 protected:
  static constexpr const char* kHome = "C:\\P\\DATA";
  static std::string Company(int number) { return "P/data/data" + std::to_string(number); }

  void SetUp() override {
    fixture::UseHeadlessMachine();
    drive.MakeFolder("P/data");
    drive.MakeFolder("BK");
    drive.WriteText("P/vobk.dat", "");
    drive.WriteText("P/rpto.dat", "");
  }

  // Every file of a folder (dot files too) with its bytes; "prsc" and
  // "glbdat" by name only, their contents are the run's.
  Files FolderFiles(const std::string& folder) const {
    Files files;
    if (!std::filesystem::is_directory(drive / folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(drive / folder)) {
      std::string name = entry.path().filename().string();
      if (!entry.is_regular_file()) {
        files[name + "/"] = {};
        continue;
      }
      files[name] = name == "prsc" || name == "glbdat" ? std::vector<uint8_t>{} : drive.ReadFile(folder + "/" + name);
    }
    return files;
  }
  static std::string Names(const Files& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += name + "(" + std::to_string(bytes.size()) + ") ";
    return names;
  }

  // GLBFILE and the request of a command, in `folder`, as acctmain leaves them.
  void WriteRun(const std::string& folder, int16_t code, const std::vector<uint8_t>& request) const {
    drive.WriteFile(folder + "/glbdat", common::EncodeGlbFile(common::NoCompanyGlbFile(code)));
    drive.WriteFile(folder + "/prsc", request);
  }
  Launch FimaIn(const std::string& folder) const {
    return {drive / folder, "fima.dat", {{"ORVANTA_DRIVE_C", drive.Path()}}, {}};
  }
  // Every call that changes a file of the drive.
  PointFilter OnTheDrive() const { return {drive.Path(), kFileChanges, {}, false}; }
  fixture::ProgramRun RunFima(const std::string& folder) const {
    fixture::RunOptions options;
    options.environment.push_back({"ORVANTA_DRIVE_C", drive.Path()});
    options.timeout_s = 60;
    return fixture::RunProgramIn(drive / folder, "fima.dat", options);
  }
  static std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size) {
    std::string text;
    for (std::size_t i = offset; i < offset + size && i < bytes.size() && bytes[i]; ++i)
      text.push_back(static_cast<char>(bytes[i]));
    return text;
  }

  // Kills a run once at every write point of a clean run (and inside every
  // write), then at random moments of an untraced run. `prepare` sets up the
  // state and returns the launch; `check` looks after each kill.
  template <typename Prepare, typename Check>
  void KillEverywhere(const char* scenario, Prepare prepare, Check check) {
    const TracedRun clean = RunTraced(prepare(), OnTheDrive());
    if (!clean.traced) GTEST_SKIP() << kNoTracing;
    ASSERT_EQ(clean.status, 0) << scenario << ": the untouched run fails";
    ASSERT_FALSE(clean.points.empty()) << scenario;
    int trials = 0, killed = 0, failed = 0;
    auto checked = [&](const std::string& what) {
      const int before = FailureCount();
      check(what);
      failed += FailureCount() > before;
    };
    for (std::size_t call = 0; call < clean.points.size(); ++call) {
      std::vector<int64_t> cuts = {-1};
      const int64_t size = static_cast<int64_t>(clean.points[call].bytes);
      if (LongRun()) {
        // Every byte count of a small write, evenly spread ones of a large.
        const int64_t step = size <= 1024 ? 1 : size / 256;
        for (int64_t bytes = 0; bytes < size; bytes += step) cuts.push_back(bytes);
      } else if (size > 1) {
        cuts.insert(cuts.end(), {1, size / 2, size - 1});
      }
      for (int64_t bytes : cuts) {
        std::string what = std::string(scenario) + ": killed at call " + std::to_string(call) +
                           (bytes < 0 ? " before it" : " after " + std::to_string(bytes) + " bytes");
        bool hit = RunTraced(prepare(), OnTheDrive(), {static_cast<int>(call), -1, bytes}).killed;
        EXPECT_TRUE(hit) << what;
        ++trials;
        killed += hit;
        checked(what);
      }
    }
    const long runTime = RunUntraced(prepare()).microseconds;
    std::cout << scenario << ": an untouched run takes " << runTime << " us\n";
    std::mt19937 random(20261227);
    const int randomTrials = LongRun() ? 1000 : 20;
    std::uniform_int_distribution<long> moment(0, runTime + runTime / 2);
    for (int i = 0; i < randomTrials; ++i) {
      long at = moment(random);
      bool hit = RunUntraced(prepare(), at).killed;
      ++trials;
      killed += hit;
      checked(std::string(scenario) + ": killed after " + std::to_string(at) + " us" + (hit ? "" : " (it had ended)"));
    }
    std::cout << scenario << ": " << clean.points.size() << " write points, " << trials << " trials, " << killed
              << " killed mid-run, " << failed << " failed\n";
  }
  // ORVANTA_CRASH_LONG=1 asks for the long run (tools/crash-long.sh).
  static bool LongRun() {
    const char* value = std::getenv("ORVANTA_CRASH_LONG");
    return value && *value && std::string(value) != "0";
  }
  static int FailureCount() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  fixture::TempFolder drive{"orvanta-crash"};
};

}  // namespace crashtest
