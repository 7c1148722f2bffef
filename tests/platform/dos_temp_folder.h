#pragma once
// A temporary host folder per test, optionally mapped as drive C: with the
// DOS current directory at its root; everything is put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_text.h"

namespace dostest {

using fixture::ScopedEnv;

// The test's own current directory comes back, and the DOS one with it.
class TempFolder : public fixture::TempFolder {
 public:
  TempFolder() : fixture::TempFolder("orvanta-dos") {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) oldCwd_ = cwd;
  }
  ~TempFolder() {
    if (!oldCwd_.empty()) (void)!chdir(oldCwd_.c_str());
    driveC_.reset();
    dos::ResetCurrentDirectory();
  }

  // Maps drive C: to the folder and makes its root the current directory.
  void MapAsDriveC() {
    driveC_.emplace("ORVANTA_DRIVE_C", Path());
    EXPECT_EQ(chdir(Path().c_str()), 0);
    dos::ResetCurrentDirectory();
  }

  void WriteHostFile(const std::string& relative, const std::string& content) const {
    std::ofstream out(*this / relative, std::ios::binary);
    out << content;
  }
  std::string ReadHostFile(const std::string& relative) const { return ReadHost(*this / relative); }

  static std::string ReadHost(const std::string& hostPath) { return fixture::ReadTextFile(hostPath); }

 private:
  std::string oldCwd_;
  std::optional<ScopedEnv> driveC_;
};

}  // namespace dostest
