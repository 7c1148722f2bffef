#pragma once
// Running a child program: GLBFILE written, the child started from the
// program folder and waited for, the exchange file reopened for its reply.
#include <cstdint>
#include <string>

#include "common/glbfile.h"

namespace common {

// acctmain's home data path: the data folder "data" inside the program
// folder, as a DOS path (e.g. "C:\BOOKS\data").
constexpr int kHomeDataPathSize = 90;
extern char homeDataPath[kHomeDataPathSize];

// What the run came to. acctmain acts on the reply only when Succeeded().
struct ChildRunResult {
  enum class Outcome { Ended, GlbFileNotWritten, NotStarted };
  Outcome outcome = Outcome::Ended;
  int status = 0;  // the child's exit status
  bool exchangeReopened = false;
  bool Succeeded() const { return outcome == Outcome::Ended && status == 0; }
};

// The program folder's path of a child: homeDataPath cut after its last
// backslash, then the program file name.
std::string ChildProgramPath(const char* programFile);

// The header written before each run and the stop for a child that cannot
// be started come from the program's table (common/program_hooks.h).
constexpr int16_t kChildMissingError = 1260;

// programFile is one of entries 0-3 of fileNameTable.
ChildRunResult RunChildProgram(const char* programFile, int16_t commandCode);

}  // namespace common
