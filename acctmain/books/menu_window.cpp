/*
 * Opens the cascade's menu windows and keeps the depth count that shifts them down, so a
 * SubMenuDepth has to be created before the MenuWindow it is meant to lower.
 */
#include "acctmain/books/menu_window.h"

#include "widgets/list_picker.h"
#include "widgets/screen_state.h"

using namespace widgets;

namespace acctmain {

namespace {
constexpr int16_t kMenuLeft = 300, kMenuRight = 500, kMenuBottom = 360;
}  // namespace

// Each level moves the top down by 14: depth 0 gives 100, depth 2 gives 128. The bottom stays at
// 360, so deeper windows are shorter.
int16_t MenuTop() { return static_cast<int16_t>(100 + 14 * titleTrailDepth); }

MenuWindow::MenuWindow() { ListWindow::Create(&window_, kMenuLeft, MenuTop(), kMenuRight, kMenuBottom); }

MenuWindow::~MenuWindow() { window_.Destroy(0); }

int16_t MenuWindow::Run(const char* title, std::vector<const char*> items, MenuSpacing spacing) {
  const int16_t answer = RunListWindow(window_, items.data(), static_cast<int16_t>(items.size()),
                                       {.topGap = spacing.topGap,
                                        .rowGap = spacing.rowGap,
                                        .textXOffset = spacing.textOffset,
                                        .titled = 1,
                                        .title = title,
                                        .drawTrail = 1});
  window_.Close();
  return answer;
}

SubMenuDepth::SubMenuDepth() { ++titleTrailDepth; }

SubMenuDepth::~SubMenuDepth() { --titleTrailDepth; }

}  // namespace acctmain
