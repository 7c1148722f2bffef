// The lock file held for a process's life: a second holder is refused with
// the first one's id, and the kernel lets the lock go when the holder ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/dos.h"
#include "tests/platform/dos_temp_folder.h"

namespace {

// The exit status of `body` run in a forked process.
int StatusOfForked(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) std::_Exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DosLock, ASecondHolderIsToldTheFirstAndTheLockGoesWithItsProcess) {
  dostest::TempFolder folder;
  folder.MapAsDriveC();
  // Within one process a second open of the file is a second holder too.
  EXPECT_EQ(StatusOfForked([] {
              if (dos::HoldLockFile("C:\\books.lck") != dos::kLockHeld) return 1;
              if (dos::HoldLockFile("C:\\BOOKS.LCK") != static_cast<long>(getpid())) return 2;
              return 0;
            }),
            0);
  // The first holder has ended: the next one takes the lock.
  EXPECT_EQ(StatusOfForked([] { return dos::HoldLockFile("C:\\books.lck") == dos::kLockHeld ? 0 : 1; }), 0);
  EXPECT_EQ(StatusOfForked(
                [] { return dos::HoldLockFile("C:\\no\\such\\folder\\books.lck") == dos::kLockNotOpened ? 0 : 1; }),
            0);
}

TEST(DosLock, NoRoomIsAFullDiskAQuotaOrAFileSizeLimit) {
  for (const int error : {ENOSPC, EDQUOT, EFBIG}) EXPECT_TRUE(dos::IsNoSpaceError(error)) << error;
  for (const int error : {0, EACCES, EISDIR, EIO}) EXPECT_FALSE(dos::IsNoSpaceError(error)) << error;
}

}  // namespace
