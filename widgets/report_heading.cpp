/*
 * Paints the surroundings of a report list on a cleared screen, so it has to run before the list
 * itself is drawn.
 */
#include "widgets/report_heading.h"

#include <initializer_list>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/screen_basics.h"

using namespace common;

namespace widgets {

void DrawReportHeading(int16_t reportType, const char* totalLine, int16_t listTop, int16_t listBottom,
                       const char* heading1, const char* heading2) {
  ClearScreen(1);
  FillBar(1, 55, 639, listTop, gfx::kBlue);
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kCyan);
  gfx::OutTextXY(18, 65, heading1);
  gfx::OutTextXY(18, 85, heading2);
  if (reportType != kDayBookList) {
    gfx::SetColour(gfx::kBrown);
    // With listBottom 400 the rules lie at 402, 418 and 420, and the total's text starts between
    // them at 406.
    for (const int dy : {2, 18, 20}) gfx::Line(1, listBottom + dy, 639, listBottom + dy);
    gfx::SetColour(gfx::kBlue);
    gfx::OutTextXY(4, listBottom + 6, totalLine);
  }
}

}  // namespace widgets
