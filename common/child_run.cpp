#include "common/child_run.h"

#include <cerrno>
#include <cstdio>

#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/program_hooks.h"
#include "platform/dos.h"

namespace common {

char homeDataPath[kHomeDataPathSize] = {};

std::string ChildProgramPath(const char* programFile) {
  std::string home(homeDataPath);
  std::size_t cut = home.find_last_of('\\');
  std::string folder = cut == std::string::npos ? std::string() : home.substr(0, cut + 1);
  return folder + programFile;
}

ChildRunResult RunChildProgram(const char* programFile, int16_t commandCode) {
  ChildRunResult result;
  // The request written since ResetExchangeFile goes to disk with the close.
  exchangeStream.Close();
  if (!WriteGlbFile(CurrentProgramHooks().glbFileSource(commandCode))) {
    // A child would take a stale or missing header for this job: no run.
    result.outcome = ChildRunResult::Outcome::GlbFileNotWritten;
    result.status = -1;
    result.exchangeReopened = ReopenExchangeFile();
    return result;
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
    result.outcome = ChildRunResult::Outcome::NotStarted;
    result.status = -1;
    result.exchangeReopened = ReopenExchangeFile();
    return result;
  }
  result.status = status;
  result.exchangeReopened = ReopenExchangeFile();
  return result;
}

}  // namespace common
