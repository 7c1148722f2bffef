/*
 * Keeps a clock face that is driven by polling: once the count of seconds has moved past lastTick,
 * Update takes the time, sounds the alarm if it is due and paints the day and time. The painted
 * day text lives in the shared widgetState, and the shared screenDirty flag decides whether
 * anything is painted.
 */
#include "widgets/clock_widget.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

const char* const weekdayNames[7] = {" Sunday", " Monday", "Tuesday", "Wednesday", "Thursday", " Friday", "Saturday"};
// Made before anything runs: its first update draws at once.
ClockWidget screenClock = [] {
  ClockWidget clock;
  clock.x = 546;
  clock.y = 36;
  return clock;
}();

// A clock allocated here belongs to the caller; the result is null when memory runs out.
ClockWidget* ClockWidget::Create(ClockWidget* clock, int16_t x, int16_t y) {
  if (!clock) clock = new (std::nothrow) ClockWidget;
  if (!clock) return nullptr;
  *clock = ClockWidget{};
  // Counting from now means the first draw waits until the second changes.
  clock->lastTick = Now_s();
  clock->x = x;
  clock->y = y;
  return clock;
}

void ClockWidget::Update() {
  now = Now_s();
  elapsed = static_cast<int16_t>(now - lastTick);
  // A count that has not advanced leaves the face alone, so frequent calls cost little.
  if (now - lastTick <= 0) return;
  const clk::DateTime time = clk::Now();
  timeOfDay.hour = static_cast<uint8_t>(time.hour);
  timeOfDay.minute = static_cast<uint8_t>(time.minute);
  timeOfDay.second = static_cast<uint8_t>(time.second);
  timeOfDay.hundredths = static_cast<uint8_t>(time.hundredths);
  // The remainders hold each part to two digits, so the text takes 8 characters and its
  // terminator.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", timeOfDay.hour % 100, timeOfDay.minute % 100,
                timeOfDay.second % 100);
  if (timeOfDay.hour == alarmHour && timeOfDay.minute == alarmMinute && timeOfDay.second == 0) {
    Beep();
    char message[32];
    std::snprintf(message, sizeof message, "It is %2d-%2d!", alarmHour, alarmMinute);
    ShowMessageBox(message, 200, 200, 450, 260);
  }
  // With a dirty panel only the painting is skipped; lastTick still moves on below.
  if (screenDirty == 0) {
    const HiddenMouseCursor hidden;
    FillBar(x, y, x + 80, y + 25, gfx::kDarkGrey);
    savedColour = static_cast<int16_t>(gfx::GetColour());
    gfx::SetColour(gfx::kBlue);
    // A weekday outside 0 to 6 is shown as Sunday rather than read past the table.
    const int weekday = time.weekday >= 0 && time.weekday < 7 ? time.weekday : 0;
    std::snprintf(widgetState.clockDayText, sizeof widgetState.clockDayText, "%s", weekdayNames[weekday]);
    gfx::OutTextXY(x, y + 2, widgetState.clockDayText);
    gfx::OutTextXY(x + 16, y + 15, text);
    gfx::SetColour(savedColour);
  }
  lastTick = now;
}

}  // namespace widgets
