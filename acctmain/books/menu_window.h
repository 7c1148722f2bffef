#pragma once
// A menu of the cascade: its window at the depth it was opened at, and one
// level deeper in the cascade while a sub-menu lives. The main menu, the
// sub-menus, the masters' menus and the printing menu all open theirs here.
#include <cstdint>
#include <vector>

#include "widgets/framed_window.h"

namespace acctmain {

// A menu list's top gap, row gap and text offset.
struct MenuSpacing {
  int16_t topGap, rowGap, textOffset;
};
constexpr MenuSpacing kSubMenuSpacing = {25, 20, 15};
constexpr MenuSpacing kWideSubMenuSpacing = {25, 20, 25};

// The top of a menu window at the current depth.
int16_t MenuTop();

// A menu's window for its lifetime, at the depth it was opened at.
class MenuWindow {
 public:
  MenuWindow();
  ~MenuWindow();
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  // Runs the titled list once (the trail drawn when pending) and closes the
  // window; the answer of the list.
  int16_t Run(const char* title, std::vector<const char*> items, MenuSpacing spacing);

 private:
  widgets::ListWindow window_;
};

// One level deeper in the cascade while it lives.
class SubMenuDepth {
 public:
  SubMenuDepth();
  ~SubMenuDepth();
  SubMenuDepth(const SubMenuDepth&) = delete;
  SubMenuDepth& operator=(const SubMenuDepth&) = delete;
};

}  // namespace acctmain
