#include "platform/clock.h"

#include <time.h>

#include "platform/machine.h"

namespace clk {

// Scripted runs keep a virtual clock in the machine: milliseconds of the
// local wall clock counted as if it were UTC, so a run does not depend on
// the host's time zone.
int64_t Now_ms() {
  const pc::Machine& m = pc::Get();
  if (m.virtualClock) return __atomic_load_n(&m.virtual_ms, __ATOMIC_ACQUIRE);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int64_t Epoch_s() { return Now_ms() / 1000; }

DateTime Now() {
  const pc::Machine& m = pc::Get();
  int64_t ms = Now_ms();
  time_t seconds = time_t(ms / 1000);
  struct tm t = {};
  if (m.virtualClock) gmtime_r(&seconds, &t);
  else localtime_r(&seconds, &t);
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,           t.tm_hour,
                  t.tm_min,         t.tm_sec,     int(ms % 1000 / 10), t.tm_wday};
}

void Delay(int delay_ms) {
  if (delay_ms <= 0) return;
  pc::Machine& m = pc::Get();
  if (m.virtualClock) {
    pc::MachineLock lock;
    m.virtual_ms += delay_ms;
    return;
  }
  struct timespec pause = {delay_ms / 1000, long(delay_ms % 1000) * 1000000};
  while (nanosleep(&pause, &pause) != 0) {}
}

}  // namespace clk
