#pragma once
// The clock in the top right corner of acctmain's screen, with its daily
// alarm. Every key wait of the widgets keeps it running.
#include <cstdint>

namespace widgets {

// The DOS time of day, in the order the DOS time service fills it.
struct DosTime {
  uint8_t minute = 0, hour = 0, hundredths = 0, second = 0;
};

struct ClockWidget {
  char text[10] = {};    // "%02d:%02d:%02d"
  int32_t lastTick = 0;  // seconds of the last update that redrew
  int32_t now = 0;       // seconds of the current update
  int16_t x = 0, y = 0;  // top left corner of the face
  int16_t elapsed = 0;   // now - lastTick
  DosTime timeOfDay;
  int16_t savedColour = 0;
  uint8_t alarmMinute = 30;
  uint8_t alarmHour = 23;

  // Fills `clock` (a new one when null): started now, at (x, y), alarm 23:30.
  static ClockWidget* Create(ClockWidget* clock, int16_t x, int16_t y);
  // At most once a second: the new time, the alarm at its minute's second
  // 0, and a redraw unless the status panel is dirty.
  void Update();
};

// Day names by the DOS weekday number (0 Sunday).
extern const char* const weekdayNames[7];
// acctmain's clock at (546, 36).
extern ClockWidget screenClock;

}  // namespace widgets
