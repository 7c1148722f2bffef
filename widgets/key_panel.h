#pragma once
// The function-key panel: a column of up to 14 push buttons, each bound to
// a key code, answering for a key or a click.
#include <cstdint>

#include "common/push_button.h"

namespace widgets {

constexpr int kKeyPanelEntries = 14;
constexpr int kKeyPanelCaptionSize = 15;

struct KeyPanel {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  common::PushButton buttons[kKeyPanelEntries];
  int16_t keyCodes[kKeyPanelEntries] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t visibleCount : 5 = 0;  // entries, from the first, that Poll answers for
  uint8_t spare : 3 = 0;

  // Fills `panel` (a new one when null): empty buttons, no keys.
  static KeyPanel* Create(KeyPanel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Lays out all 14 entries: the first `count` with their captions and key
  // codes, the rest blank and disabled.
  void Layout(const char (*captions)[kKeyPanelCaptionSize], const int16_t* codes, int16_t count);
  // Every button, focus colour 3, text colour 9.
  void Draw();
  // The first visible entry whose key is `key` or whose button was clicked,
  // after a Beep; -1 when none.
  int16_t Poll(int16_t key);
};

// acctmain's panel at (541, 83)-(637, 383).
extern KeyPanel keyPanel;

}  // namespace widgets
