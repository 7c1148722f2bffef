/*
 * Lays out a temporary drive with a program folder of links and empty files, and can replace one
 * of its programs with a shell script.
 */
#include "tests/support/installed_drive.h"

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/program_run.h"

namespace fixture {

InstalledDrive::InstalledDrive(const char* prefix, const std::vector<std::string>& linked,
                               const std::vector<std::string>& standIns)
    : TempFolder(prefix) {
  MakeFolder(kDataFolder);
  for (const std::string& file : linked) {
    const std::string built = ProgramFile(file);
    // A program that was not built gets no link, so the same name in `standIns` then becomes an
    // empty file.
    if (std::filesystem::exists(built))
      std::filesystem::create_symlink(built, *this / (std::string(kProgramFolder) + "/" + file));
  }
  for (const std::string& file : standIns) {
    const std::string installed = std::string(kProgramFolder) + "/" + file;
    // The link itself is tested first, because writing through it would empty the build's own
    // program.
    if (!std::filesystem::is_symlink(*this / installed) && !Exists(installed)) WriteText(installed, "");
  }
}

void InstalledDrive::WriteProgram(const std::string& programFile, const std::string& script) const {
  const std::string relative = std::string(kProgramFolder) + "/" + programFile;
  // Never through a link to the build's own program.
  std::filesystem::remove(*this / relative);
  WriteText(relative, "#!/bin/sh\n" + script);
  // The script is started as a program, so it needs the execute bits.
  chmod((*this / relative).c_str(), 0755);
}

}  // namespace fixture
