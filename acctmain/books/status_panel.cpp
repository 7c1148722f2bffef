/*
 * Draws the fixed parts of the screen: the title bar, then around the menus the period, the
 * current date and the key panel. DrawStatusPanel calls DrawTitleBar first, because its own bars
 * are painted over part of what that draws. The two share screenDirty, which DrawTitleBar reads
 * and DrawStatusPanel clears once the panel stands.
 */
#include "acctmain/books/status_panel.h"

#include <algorithm>
#include <cstdio>

#include "acctmain/books/company_calls.h"
#include "acctmain/state/working_state.h"
#include "common/company_record.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "platform/gfx.h"
#include "widgets/key_panel.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

void DrawTitleBar(uint8_t withLogo) {
  const HiddenMouseCursor hidden;
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kBlue);
  gfx::Bar(1, 1, 639, 16);
  gfx::SetColour(gfx::kWhite);
  char title[96];
  // The precision cuts the company name at 44 characters.
  std::snprintf(title, sizeof title, "Orvanta Ver 2.3  Company - %-.*s", 44,
                SlotText(acctmain::activeCompany.name).c_str());
  gfx::OutTextXY(28, 4, title);
  if (withLogo) {
    DrawCompanyPicture("logo", 270, 16);
    gfx::SetColour(gfx::kBlue);
    gfx::Line(0, 16, 640, 16);
    // Short of the clock while the panel stands.
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kThickWidth);
    // While screenDirty is set the line runs to 640; when DrawStatusPanel is the caller, its grey
    // bar from 540 then covers the end.
    gfx::Line(0, 56, screenDirty ? 640 : 540, 56);
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
  }
}

void DrawStatusPanel() {
  const HiddenMouseCursor hidden;
  DrawTitleBar(1);
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kDarkGrey);
  gfx::Bar(540, 16, 639, 83);
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kLightGrey);
  gfx::Bar(541, 378, 635, 479);
  const int colour = gfx::GetColour();
  // As wide as the longest texts the formats make (a date's year takes up
  // to five digits), so that a shorter period covers a longer one whole.
  const int right = 16 + gfx::TextWidth("Period: 00-00-00000 - 00-00-00000");
  gfx::SetFillStyle(gfx::FillPattern::Solid, 0);
  // The bar spans both text rows, at 85 and 105, so digits of a longer earlier date do not show
  // through.
  gfx::Bar(16, 85, std::max(250, right), 113);
  gfx::SetColour(gfx::kYellow);
  char text[64];
  std::snprintf(text, sizeof text, "Period: %d-%d-%d - %d-%d-%d", periodStart.day, periodStart.month, periodStart.year,
                periodEnd.day, periodEnd.month, periodEnd.year);
  gfx::OutTextXY(16, 85, text);
  std::snprintf(text, sizeof text, "Current Date: %d-%d-%d", currentDate.day, currentDate.month, currentDate.year);
  gfx::OutTextXY(16, 105, text);
  gfx::SetColour(colour);
  keyPanel.Draw();
  keyPanelActive = 1;
  // Cleared last, since DrawTitleBar above still needs the old value.
  screenDirty = 0;
}

}  // namespace acctmain
