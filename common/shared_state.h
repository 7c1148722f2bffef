#pragma once
// The common library's program-wide state in one place: the home data path,
// the working dates, the idle timing and the mouse driver's registers, one
// instance made at compile time. Every program names its fields as the
// headers that use them always have (homeDataPath, currentDate, ...). The
// chart tables (chart_tables.h) and the exchange stream (exchange_file.h)
// are objects of their own, made at start-up.
#include <cstdint>

#include "common/packed_date.h"
#include "platform/mouse.h"

namespace common {

constexpr int kHomeDataPathSize = 90;

// The mouse driver's answer: buttons (or a press or release count), x, y.
struct MouseState {
  int16_t buttons;  // button bits after a state query; press/release count after those queries
  int16_t x, y;
};

struct CommonState {
  // acctmain's home data path: the data folder "data" inside the program
  // folder, as a DOS path (e.g. "C:\BOOKS\data").
  char homeDataPath[kHomeDataPathSize] = {};
  // The working dates every program holds: acctmain sets them, writes them
  // into GLBFILE, and each child takes them from there.
  PackedDate periodStart{};
  PackedDate periodEnd{};
  PackedDate currentDate{};
  // The books-begin date of the open company (children: from GLBFILE's text).
  PackedDate booksStartDate{};
  // Seconds of the system clock when the current key wait began, or when
  // the last push-button click was taken.
  int32_t idleStart = 0;
  // Whole seconds from idleStart to now, refreshed on every turn of a key wait.
  int32_t idleSeconds = 0;
  // The one register record of the mouse driver calls, and the last answer.
  mouse::Registers mouseRegisters{};
  MouseState mouseState{};
};
extern constinit CommonState commonState;

// The fields under the names the programs use.
inline char (&homeDataPath)[kHomeDataPathSize] = commonState.homeDataPath;
inline PackedDate& periodStart = commonState.periodStart;
inline PackedDate& periodEnd = commonState.periodEnd;
inline PackedDate& currentDate = commonState.currentDate;
inline PackedDate& booksStartDate = commonState.booksStartDate;
inline int32_t& idleStart = commonState.idleStart;
inline int32_t& idleSeconds = commonState.idleSeconds;
inline mouse::Registers& mouseRegisters = commonState.mouseRegisters;
inline MouseState& mouseState = commonState.mouseState;

// Back to the values of a program that has just started (for tests): all of
// commonState and the chart tables. The exchange stream and the program's
// hooks (program_hooks.h) are left as they are.
void ResetSharedState();

}  // namespace common
