#pragma once
// The one-column, titled, non-printing pick of the books screens.
#include <cstdint>
#include <vector>

#include "common/screen_rects.h"

namespace acctmain {

// How PickOne lays out its list; a call names only what differs.
struct PickOneOptions {
  int16_t topGap = 10;
  int16_t rowGap = 10;
  int16_t textOffset = 0;
  const char* title = "";
  uint8_t saveScreen = 0;
  int16_t preselected = 0;  // out of range starts on the first item
  uint8_t sorted = 0;
};

// The index of the picked item in `items` (the caller's order), or the
// picker's negative answer (-3 Esc, -1 nothing to pick or the idle log-out).
int16_t PickOne(common::ScreenRect rect, std::vector<const char*> items, const PickOneOptions& options);

}  // namespace acctmain
