#pragma once
// Runs a piece of code in a forked copy of the test process, to see how it
// ends the program: its exit status and what it wrote to standard output.
#include <functional>
#include <string>

namespace fixture {

struct ForkedRun {
  int status = -1;  // exit status; 128 + signal; -1 when the fork failed
  std::string output;
};

// The copy runs on a headless machine with no script, so a wait for a key
// returns at once. Code that returns ends the copy with status 0.
ForkedRun RunForked(const std::function<void()>& code);

// Waits for the child to end: its exit status, 128 + signal when a signal
// ended it, -1 when the wait failed. With `peakRss_kb`, the child's largest
// resident size as the system counted it.
int WaitForExitStatus(int pid, long* peakRss_kb = nullptr);

}  // namespace fixture
