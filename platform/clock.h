#pragma once
// Date, time and delay. In scripted runs the clock is virtual: it starts at
// the script's time and advances with delays and idle polls.
#include <cstdint>

namespace clk {

struct DateTime {
  int year, month, day;  // month 1-12
  int hour, minute, second, hundredths;
  int weekday;  // 0 Sunday
};

DateTime Now();
int64_t Epoch_s();
int64_t Now_ms();
void Delay(int delay_ms);

}  // namespace clk
