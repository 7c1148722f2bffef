#pragma once
// Waiting on a 32-bit field of the machine until another thread or process
// changes it (Linux futexes; the machine is shared memory, so they are not
// private ones).
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

namespace pc {

// Sleeps while `field` holds `value`, at most `timeout_ms` (negative: no
// limit), or until a wake; spurious wake-ups are the caller's to allow for.
template <typename T>
inline void WaitWhile(const T& field, T value, int timeout_ms) {
  static_assert(sizeof(T) == 4);
  struct timespec timeout = {timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  syscall(SYS_futex, &field, FUTEX_WAIT, static_cast<uint32_t>(value), timeout_ms < 0 ? nullptr : &timeout, nullptr, 0);
}

// Wakes every waiter on `field`.
template <typename T>
inline void WakeWaiters(const T& field) {
  static_assert(sizeof(T) == 4);
  syscall(SYS_futex, &field, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace pc
