#pragma once
// Runs a program of the program folder the way acctmain runs its children:
// in a given folder as its current directory, with no arguments, on a
// headless machine of its own, and captures its exit status and output.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

struct RunOptions {
  std::string script;                                            // the scripted keys and mouse; none when empty
  std::vector<std::pair<std::string, std::string>> environment;  // more variables
  int timeout_s = 120;
  std::vector<std::string> arguments;  // after the program's name
  // The child's address space, set before the program starts; 0 no limit.
  uint64_t addressSpaceLimit_bytes = 0;
};

struct ProgramRun {
  int status = -1;     // exit status; 128 + signal when killed; -1 not started
  std::string output;  // standard output
  std::string errors;  // standard error
  bool timedOut = false;
  long peakRss_kb = 0;  // the child's largest resident size
};

// The program folder of the build (ORVANTA_PROGRAM_DIR).
std::string ProgramFolder();
std::string ProgramFile(const std::string& name);

// `program` is a file of the program folder ("vobk.dat") or an absolute path.
ProgramRun RunProgramIn(const std::string& folder, const std::string& program, const RunOptions& options = {});

// Runs a program in a folder with these arguments and exactly the
// environment given (and a plain PATH): none of the test process's own
// settings or machine.
ProgramRun RunWithOnlyEnvironment(const std::string& program, std::vector<std::string> arguments,
                                  const std::string& folder, std::vector<std::string> environment, int timeout_s = 30);

}  // namespace fixture
