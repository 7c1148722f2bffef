/*
 * Gives tests a host folder of their own, whole-file reads and writes in it, and a change of
 * directory that undoes itself. The TempFolder methods turn a relative name into a full path and
 * pass it on to the host file functions. A failure to create the folder, to write or to change
 * directory throws.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/dos.h"

namespace fixture {

TempFolder::TempFolder(const char* prefix) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp fills in the X's in place, so the pattern holds the folder's real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  char real[PATH_MAX];
  path_ = realpath(pattern.c_str(), real) ? real : pattern;
}

TempFolder::~TempFolder() {
  // With an error code to fill, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(*this / relative);
}

void TempFolder::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  WriteHostFile(*this / relative, bytes);
}

void TempFolder::WriteText(const std::string& relative, const std::string& text) const {
  WriteHostFile(*this / relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempFolder::ReadFile(const std::string& relative) const { return ReadHostFile(*this / relative); }

bool TempFolder::Exists(const std::string& relative) const { return std::filesystem::exists(*this / relative); }

// A file that cannot be opened reads as empty; TempFolder::Exists tells the two cases apart.
std::vector<uint8_t> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& hostFolder) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd)) old_ = cwd;
  if (chdir(hostFolder.c_str()) != 0) throw std::runtime_error("cannot change to " + hostFolder);
  dos::ResetCurrentDirectory();
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  // There is no folder to go back to when getcwd failed in the constructor.
  if (!old_.empty() && chdir(old_.c_str()) == 0) dos::ResetCurrentDirectory();
}

void UseHeadlessMachine() {
  setenv("ORVANTA_FRONTEND", "headless", 1);
  unsetenv("ORVANTA_SCRIPT");
}

}  // namespace fixture
