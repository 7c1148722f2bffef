#pragma once
// Starting host programs with an argument vector, never through a shell, and
// waiting for them. Shared by program runs and the printer command.
#include <sys/types.h>

#include <string>
#include <vector>

namespace dos {

// True when `path` is a regular host file this process may execute; false
// with errno (EACCES for a folder or another kind of file) otherwise.
bool IsExecutableFile(const std::string& path);

// The executable host file a command name stands for: the name itself when it
// holds a slash, else the first PATH folder with an executable of that exact
// name. Empty (errno set) when there is none.
std::string FindHostCommand(const std::string& name);

// Starts the executable host file `file` with `argv` (argv[0] included). A
// descriptor >= 0 becomes the child's standard input, output or error. Returns the
// child's pid, or -1 with errno when it could not be started; a failed exec is
// reported back, so -1 means nothing ran.
pid_t StartProcess(const std::string& file, const std::vector<std::string>& argv, int stdinFd = -1, int stdoutFd = -1,
                   int stderrFd = -1);

// Waits for a child of StartProcess: its exit status, 128 + the signal that
// ended it, or -1 with errno.
int WaitProcess(pid_t pid);

}  // namespace dos
