#pragma once
// Runs a benchmark on an X server of its own: the program starts itself
// again under xvfb-run (package xvfb), so the figures never depend on a
// desktop's compositor.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void RunUnderXvfb(char** argv) {
  if (std::getenv("ORVANTA_BENCH_XVFB") != nullptr) return;
  setenv("ORVANTA_BENCH_XVFB", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Room for the window at scale 3 (1920 x 1440). -noreset: the server
  // would reset as its last client leaves and refuse the next meanwhile.
  char serverArgs[] = "-screen 0 2048x1536x24 -nolisten tcp -noreset";
  char* args[] = {
      const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"), serverArgs, argv[0], nullptr};
  execvp("xvfb-run", args);
  std::perror("xvfb-run (package xvfb)");
  std::exit(1);
}

}  // namespace bench
