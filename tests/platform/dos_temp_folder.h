#pragma once
// A temporary host folder per test, optionally mapped as drive C: with the
// DOS current directory at its root; everything is put back afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/dos.h"

namespace dostest {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class TempFolder {
 public:
  TempFolder() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) oldCwd_ = cwd;
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-dos-XXXXXX";
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    char real[PATH_MAX];
    path_ = realpath(pattern.c_str(), real) ? real : pattern;
  }
  ~TempFolder() {
    if (!oldCwd_.empty()) (void)!chdir(oldCwd_.c_str());
    driveC_.reset();
    dos::ResetCurrentDirectory();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // Maps drive C: to the folder and makes its root the current directory.
  void MapAsDriveC() {
    driveC_.emplace("ORVANTA_DRIVE_C", path_);
    EXPECT_EQ(chdir(path_.c_str()), 0);
    dos::ResetCurrentDirectory();
  }

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(*this / relative);
  }
  void WriteHostFile(const std::string& relative, const std::string& content) const {
    std::ofstream out(*this / relative, std::ios::binary);
    out << content;
  }
  std::string ReadHostFile(const std::string& relative) const { return ReadHost(*this / relative); }

  static std::string ReadHost(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  std::string path_;
  std::string oldCwd_;
  std::optional<ScopedEnv> driveC_;
};

}  // namespace dostest
