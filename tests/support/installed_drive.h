#pragma once
// A drive C: of its own for runs that go through the data folder: a fresh
// host folder with the program folder "P" (the build's programs linked in,
// empty stand-ins for those a start-up check only looks for) and its data
// folder "P\data", where the company folders are "P\data\dataN".
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fixture {

class InstalledDrive : public TempFolder {
 public:
  static constexpr const char* kProgramFolder = "P";
  static constexpr const char* kDataFolder = "P/data";  // host path on the drive
  static constexpr const char* kHome = "C:\\P\\DATA";   // acctmain's home data path

  // `linked`: files of the build's program folder linked into "P" when
  // built; `standIns`: the ones written empty where no link stands.
  InstalledDrive(const char* prefix, const std::vector<std::string>& linked,
                 const std::vector<std::string>& standIns = {});

  // The drive-relative host path of company folder N.
  static std::string CompanyFolder(int number) { return std::string(kDataFolder) + "/data" + std::to_string(number); }
  // A stand-in program in "P": a shell script run in the folder it is run in.
  void WriteProgram(const std::string& programFile, const std::string& script) const;
};

// Drive C: of this process, and of every child it runs, is the host
// folder while this lives (ORVANTA_DRIVE_C); the old mapping comes back.
class ScopedDriveC : public ScopedEnv {
 public:
  explicit ScopedDriveC(const std::string& hostFolder) : ScopedEnv("ORVANTA_DRIVE_C", hostFolder) {}
};

}  // namespace fixture
