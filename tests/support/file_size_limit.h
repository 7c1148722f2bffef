#pragma once
// A file size limit stands in for a full disk while it lives: writes past
// it fail (with EFBIG, as a full disk's fail with ENOSPC) in this process
// and in every program it starts. With `ignoreSignal` the signal that would
// end a program is ignored, in the programs started too; without it the
// signal keeps its default action, as in a shell that set the limit, and
// a program must ignore it itself.
#include <signal.h>
#include <sys/resource.h>

namespace fixture {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(bool ignoreSignal = true, rlim_t bytes = 2'000'000) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    oldHandler_ = signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace fixture
