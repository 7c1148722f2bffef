#include "common/system_files.h"

#include <strings.h>

#include <climits>
#include <cstdlib>

#include "common/file_names.h"
#include "platform/dos.h"

namespace common {

namespace {

// The names beside fileNameTable's.
constexpr const char* kOtherSystemFiles[] = {
    // the program that is started and the installation's own files
    "acctmain",
    "acctmain.exe",
    "main.ppk",
    "ab01.dat",
    "Readme.TXT",
    "logo",
    // report temporaries and the parked balances
    "PLtmp3.ppk",
    "PLtmp2.ppk",
    "PAndLtmp.ppk",
    "tempfil3",
    // the list sort, the query's name sort and run files, and their spill files
    "SRTFILE",
    "SRTFILE2",
    "srt23",
    "srt126tm",
    "srtspill",
    "srtspil2",
    // the entries journal and the lock of the books
    "ensif.jnl",
    "orvanta.lck",
};

std::string LastComponent(const std::string& path, const char* separators) {
  const std::size_t cut = path.find_last_of(separators);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool IsOwnName(const std::string& name) {
  auto same = [&](const char* own) { return strcasecmp(name.c_str(), own) == 0 || dos::IsTemporaryOf(name, own); };
  for (const char* own : fileNameTable)
    if (same(own)) return true;
  for (const char* own : kOtherSystemFiles)
    if (same(own)) return true;
  return false;
}

}  // namespace

bool IsSystemFileName(const std::string& path) {
  if (IsOwnName(LastComponent(path, "\\/:"))) return true;
  // A name of the user's that is a link to one of them.
  const std::string host = dos::HostPath(path);
  char resolved[PATH_MAX];
  if (host.empty() || !realpath(host.c_str(), resolved)) return false;
  return IsOwnName(LastComponent(resolved, "/"));
}

}  // namespace common
