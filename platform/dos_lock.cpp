// A lock file held for the life of the process (flock, released by the
// kernel however the process ends), and the errors of a disk without room.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/dos.h"

namespace dos {

namespace {

// The holder's id as it wrote it; -1 when the file says none (yet).
long ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return -1;
  char* end = nullptr;
  const long id = std::strtol(text, &end, 10);
  return end != text && id > 0 ? id : -1;
}

}  // namespace

bool IsNoSpaceError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

long HoldLockFile(const std::string& path) {
  const std::string host = HostPath(path);
  if (host.empty()) {
    errno = ENOENT;
    return kLockNotOpened;
  }
  // Never closed: the lock lasts as long as the process. Close-on-exec, so
  // the programs it starts hold nothing and a lock outlives none of them.
  const int fd = open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return kLockNotOpened;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // For the message of a second program; a full disk leaves it empty.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
    const bool written = ftruncate(fd, 0) == 0 && pwrite(fd, text, static_cast<std::size_t>(length), 0) == length;
    static_cast<void>(written);  // the lock holds without its id too
    return kLockHeld;
  }
  const int error = errno;
  long holder = -1;
  if (error == EWOULDBLOCK) {
    // The holder writes its id just after it takes the lock.
    for (int tries = 0; tries < 50 && (holder = ReadHolder(fd)) < 0; ++tries) {
      const timespec pause{0, 10'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  close(fd);
  errno = error;
  return error == EWOULDBLOCK ? (holder > 0 ? holder : kLockHolderUnknown) : kLockNotOpened;
}

}  // namespace dos
