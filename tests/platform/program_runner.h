#pragma once
// Runs a program in a folder with exactly the environment given (none of the
// test process's own settings or machine), and keeps its standard error
// (tests/support/program_run.h).
#include "tests/support/program_run.h"

namespace platformtest {

using ProgramRun = fixture::ProgramRun;
inline ProgramRun RunProgram(const std::string& program, std::vector<std::string> args, const std::string& folder,
                             std::vector<std::string> environment, int timeout_s = 30) {
  return fixture::RunWithOnlyEnvironment(program, std::move(args), folder, std::move(environment), timeout_s);
}

}  // namespace platformtest
