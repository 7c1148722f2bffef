#pragma once
// A fresh host folder per test (mkdtemp), removed with everything in it.
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

class TempFolder {
 public:
  explicit TempFolder(const char* prefix = "orvanta");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void MakeFolder(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void WriteText(const std::string& relative, const std::string& text) const;
  std::vector<uint8_t> ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// Whole host files.
std::vector<uint8_t> ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Makes the host folder this process's current directory, the DOS one too,
// and gives the old one back on destruction.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& hostFolder);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string old_;
};

// A machine of this test process never opens a window: call before anything
// that may start the machine (messages, waits, the console).
void UseHeadlessMachine();

}  // namespace fixture
