#pragma once
// The state the widgets of acctmain share, one instance each.
#include <cstdint>
#include <string_view>

#include "common/idle_time.h"

namespace widgets {

constexpr int kClipboardSize = 400;
constexpr int kTitleTrailEntries = 6;
constexpr int kTitleTrailLength = 18;

// 1 while the status panel must be drawn again; the clock does not draw then.
extern uint8_t screenDirty;
// Text copied by Ctrl+A in an input box or a list, pasted by Ctrl+V.
extern char clipboardText[kClipboardSize];
// Kind of the field the clipboard text came from; a list sets 1.
extern uint8_t clipboardKind;
// Ctrl+A: the text (cut to what the clipboard holds) and its kind.
void CopyToClipboard(std::string_view text, uint8_t kind);
// 1 while the function-key panel is live.
extern uint8_t keyPanelActive;
// Titles of the menus above the current one.
extern char titleTrail[kTitleTrailEntries][kTitleTrailLength];
extern int16_t titleTrailDepth;
// Set by a sub-menu before its list; the list window draws the trail once.
extern uint8_t titleTrailPending;
// While 1, Up ends an input box edit with result 328.
extern uint8_t upLeavesField;
// Set before a picker: a negative answer then asks "    Quit Y/N".
extern uint8_t askQuitOnPickerEsc;

// Back to the values of a program that has just started (for tests): the
// state above, the idle log-out count (key_wait.h), the last press a list
// took (scrolling_list.h) and the clock's day text (clock_widget.h).
void ResetScreenState();

}  // namespace widgets
