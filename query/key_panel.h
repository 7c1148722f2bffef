#pragma once
// The query program's bar of buttons: up to 14 entries, each bound to a
// key code, laid out side by side (or stacked) and answering for a key or
// a click.
#include <cstdint>

#include "common/push_button.h"

namespace query {

constexpr int kKeyPanelEntries = 14;
constexpr int kKeyPanelCaptionSize = 15;
// A poll value that is no key code: only clicks answer.
constexpr int16_t kClicksOnly = -200;

struct KeyPanel {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  common::PushButton buttons[kKeyPanelEntries];
  int16_t keyCodes[kKeyPanelEntries] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t horizontal = 0;
  uint8_t visibleCount = 0;

  static KeyPanel* Create(KeyPanel* panel, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t horizontal);
  void Layout(const char (*captions)[kKeyPanelCaptionSize], const int16_t* codes, int16_t count);
  void Draw();
  // The first visible entry whose key is `key` or whose button was
  // clicked, after a Beep; -1 when none.
  int16_t Poll(int16_t key);
  // Waits for a click on an entry or a key. A click: its entry, and key -1.
  // A key: the entry it selects (-1 when none), and the key.
  int16_t WaitForInput(int16_t& key);
  void Destroy();
};

}  // namespace query
