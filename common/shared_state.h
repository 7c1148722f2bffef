#pragma once
// The common library's program-wide state in one place to reset: the chart
// tables (chart_tables.h), the home data path (child_run.h), the working
// dates (working_dates.h), the idle time (idle_time.h) and the mouse
// driver's registers (keys_mouse.h). The exchange stream and the program's
// hooks (program_hooks.h) are left as they are.
namespace common {

// Back to the values of a program that has just started (for tests).
void ResetSharedState();

}  // namespace common
