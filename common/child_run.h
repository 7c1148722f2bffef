#pragma once
// Running a child program: GLBFILE written, the child started from the
// program folder and waited for, the exchange file reopened for its reply.
#include <cstdint>
#include <string>

#include "common/child_commands.h"
#include "common/glbfile.h"
#include "common/result.h"
#include "common/shared_state.h"
#include "common/working_dates.h"

namespace common {

// acctmain's home data path (homeDataPath): shared_state.h.

// The program folder's path of a child: homeDataPath cut after its last
// backslash, then the program file name.
std::string ChildProgramPath(const char* programFile);

// The header written before each run and the stop for a child that cannot
// be started come from the program's table (common/program_hooks.h).
constexpr int16_t kChildMissingError = 1260;

// programFile is one of entries 0-3 of fileNameTable. The run goes through
// when the child ran and ended with status 0; acctmain acts on the reply
// only then. Otherwise the failure names the program: "vobk Could Not Be
// Run" (no header written, or the child not started) or "vobk Stopped With
// Error 3". Either way the exchange file is reopened when the child left it
// (exchangeStream.IsOpen()), so a failed child's own message can still be
// read from its reply: that is all a caller needs of the run besides the
// failure, so there is no value.
// A request or header that could not be written for want of room fails as
// "vobk Could Not Be Run: The Disk Is Full".
//
// The header's working dates are `dates`, the span this run needs; the
// rest of it comes from the program's header source.
Result<> RunChildProgram(const char* programFile, int16_t commandCode,
                         const WorkingDates& dates = CurrentWorkingDates());
// The same for a command of its own program.
Result<> RunChildProgram(ChildCommand command, const WorkingDates& dates = CurrentWorkingDates());

constexpr const char* kDiskFullText = "The Disk Is Full";
// Whether a run's failure is that of a disk without room.
bool IsDiskFullFailure(const std::string& failure);

}  // namespace common
