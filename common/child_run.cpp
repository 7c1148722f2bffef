#include "common/child_run.h"

#include <cerrno>
#include <cstdio>

#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/program_hooks.h"
#include "platform/dos.h"

namespace common {

std::string ChildProgramPath(const char* programFile) {
  std::string home(homeDataPath);
  std::size_t cut = home.find_last_of('\\');
  std::string folder = cut == std::string::npos ? std::string() : home.substr(0, cut + 1);
  return folder + programFile;
}

namespace {

// The program's name in the failures: its file name without the extension.
std::string ProgramName(const char* programFile) {
  std::string name(programFile);
  return name.substr(0, name.find('.'));
}

}  // namespace

bool IsDiskFullFailure(const std::string& failure) { return failure.find(kDiskFullText) != std::string::npos; }

Result<> RunChildProgram(const char* programFile, int16_t commandCode, const WorkingDates& dates) {
  const std::string notRun = ProgramName(programFile) + " Could Not Be Run";
  const std::string noRoom = notRun + ": " + kDiskFullText;
  // A request not written whole would be taken for this job: no run.
  const bool requestLost = exchangeStream.IsOpen() && exchangeStream.Bad();
  const int requestError = exchangeStream.LastError();
  // The request written since ResetExchangeFile goes to disk with the close.
  exchangeStream.Close();
  if (requestLost) {
    ReopenExchangeFile();
    return Fail(dos::IsNoSpaceError(requestError) ? noRoom : notRun);
  }
  GlbFile glb = CurrentProgramHooks().glbFileSource(commandCode);
  glb.periodStart = dates.periodStart;
  glb.periodEnd = dates.periodEnd;
  glb.currentDate = dates.currentDate;
  if (!WriteGlbFile(glb)) {
    // A child would take a stale or missing header for this job: no run.
    const int error = errno;
    ReopenExchangeFile();
    return Fail(dos::IsNoSpaceError(error) ? noRoom : notRun);
  }
  std::string path = ChildProgramPath(programFile);
  std::fflush(stdout);
  // Without a program folder the name would be looked up in the current
  // folder, where a company's files (not our programs) lie.
  bool inProgramFolder = path.find('\\') != std::string::npos;
  // A path that names no file of a mapped drive fails without an error of
  // its own: it is reported as a missing file.
  errno = ENOENT;
  int status = inProgramFolder ? dos::RunProgram(path) : -1;
  if (status < 0) {
    int error = errno;
    dos::PrintOut("\nFile Missing : %s", path.c_str());
    std::fflush(stdout);
    errno = error;
    CurrentProgramHooks().childRunFatalError(kChildMissingError);
    ReopenExchangeFile();
    return Fail(notRun);
  }
  ReopenExchangeFile();
  if (status != 0) return Fail(ProgramName(programFile) + " Stopped With Error " + std::to_string(status));
  return Done();
}

Result<> RunChildProgram(ChildCommand command, const WorkingDates& dates) {
  return RunChildProgram(fileNameTable[command.programFile], command.code, dates);
}

}  // namespace common
