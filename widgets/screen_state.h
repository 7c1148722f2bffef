#pragma once
// The state the widgets of acctmain share, one instance each.
#include <cstdint>
#include <string_view>

#include "common/idle_time.h"

namespace widgets {

constexpr int kClipboardSize = 400;
constexpr int kTitleTrailEntries = 6;
constexpr int kTitleTrailLength = 18;

constexpr int kClockDayTextSize = 10;

// The state the widgets share, one instance. Made at compile time, so that
// what runs before main (acctmain's start-up objects) finds it ready.
struct WidgetState {
  // 1 while the status panel must be drawn again; the clock does not draw then.
  uint8_t screenDirty = 1;
  // Text copied by Ctrl+A in an input box or a list, pasted by Ctrl+V.
  char clipboardText[kClipboardSize] = "Ctrl+A - Copy";
  // Kind of the field the clipboard text came from; a list sets 1.
  uint8_t clipboardKind = 6;
  // 1 while the function-key panel is live.
  uint8_t keyPanelActive = 0;
  // Titles of the menus above the current one.
  char titleTrail[kTitleTrailEntries][kTitleTrailLength] = {"Main"};
  int16_t titleTrailDepth = 0;
  // Set by a sub-menu before its list; the list window draws the trail once.
  uint8_t titleTrailPending = 0;
  // While 1, Up ends an input box edit with result 328.
  uint8_t upLeavesField = 0;
  // Set before a picker: a negative answer then asks "    Quit Y/N".
  uint8_t askQuitOnPickerEsc = 0;
  // Log-outs seen so far by the widgets' waits (key_wait.h).
  int32_t idleLogOutCount = 0;
  // Where the last press a list took was, so that one press is taken once
  // (scrolling_list.cpp).
  int16_t lastTakenPressX = 0, lastTakenPressY = 0;
  // The clock's day name as last drawn.
  char clockDayText[kClockDayTextSize] = {};

  bool operator==(const WidgetState&) const = default;
};
extern constinit WidgetState widgetState;

// The shared fields under the names the screens use.
inline uint8_t& screenDirty = widgetState.screenDirty;
inline char (&clipboardText)[kClipboardSize] = widgetState.clipboardText;
inline uint8_t& clipboardKind = widgetState.clipboardKind;
inline uint8_t& keyPanelActive = widgetState.keyPanelActive;
inline char (&titleTrail)[kTitleTrailEntries][kTitleTrailLength] = widgetState.titleTrail;
inline int16_t& titleTrailDepth = widgetState.titleTrailDepth;
inline uint8_t& titleTrailPending = widgetState.titleTrailPending;
inline uint8_t& upLeavesField = widgetState.upLeavesField;
inline uint8_t& askQuitOnPickerEsc = widgetState.askQuitOnPickerEsc;
inline int32_t& idleLogOutCount = widgetState.idleLogOutCount;

// Ctrl+A: the text (cut to what the clipboard holds) and its kind.
void CopyToClipboard(std::string_view text, uint8_t kind);

// Back to the values of a program that has just started (for tests): all
// of widgetState. The clock and the key panel are left as they are.
void ResetScreenState();

}  // namespace widgets
