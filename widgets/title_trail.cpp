/*
 * Keeps one title per menu level in the shared titleTrail, so a deeper menu can redraw those above
 * it; the current title is only stored.
 */
#include "widgets/title_trail.h"

#include <cstring>

#include "common/fill_bar.h"
#include "common/mouse_calls.h"
#include "platform/gfx.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

void DrawTitleTrail(int16_t x1, int16_t y1, int16_t x2, const char* title) {
  // The trail holds as many menus as the table has entries.
  const int depth = titleTrailDepth < 0 ? 0 : titleTrailDepth >= kTitleTrailEntries ? kTitleTrailEntries - 1 : titleTrailDepth;
  FillBar(x1, static_cast<int16_t>(y1 - depth * 14), x2, y1, static_cast<int16_t>(gfx::BkColour()));
  std::strncpy(titleTrail[depth], title ? title : "", kTitleTrailLength - 1);
  // strncpy writes no terminator when the title has kTitleTrailLength - 1 or more characters.
  titleTrail[depth][kTitleTrailLength - 1] = '\0';
  HideMouseCursor();
  for (int i = 0; i < depth; ++i) gfx::OutTextXY(x1, y1 - (depth - i) * 14 - 12, titleTrail[i]);
  ShowMouseCursor();
}

}  // namespace widgets
