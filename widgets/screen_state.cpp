/*
 * Defines the variables the widgets share and the two functions that set them as a group: a reset
 * to the start values and the clipboard copy.
 */
#include "widgets/screen_state.h"

#include <cstdio>
#include <cstring>

#include "widgets/clock_widget.h"
#include "widgets/key_wait.h"
#include "widgets/scrolling_list.h"

namespace widgets {

uint8_t screenDirty = 1;
char clipboardText[kClipboardSize] = "Ctrl+A - Copy";
uint8_t clipboardKind = 6;
uint8_t keyPanelActive = 0;
char titleTrail[kTitleTrailEntries][kTitleTrailLength] = {"Main"};
int16_t titleTrailDepth = 0;
uint8_t titleTrailPending = 0;
uint8_t upLeavesField = 0;
uint8_t askQuitOnPickerEsc = 0;

// The values here repeat the initialisers above and have to change together with them.
void ResetScreenState() {
  screenDirty = 1;
  std::snprintf(clipboardText, sizeof clipboardText, "%s", "Ctrl+A - Copy");
  clipboardKind = 6;
  keyPanelActive = 0;
  std::memset(titleTrail, 0, sizeof titleTrail);
  std::snprintf(titleTrail[0], sizeof titleTrail[0], "%s", "Main");
  titleTrailDepth = 0;
  titleTrailPending = 0;
  upLeavesField = 0;
  askQuitOnPickerEsc = 0;
  idleLogOutCount = 0;
  lastTakenPressX = lastTakenPressY = 0;
  std::memset(clockDayText, 0, sizeof clockDayText);
}

void CopyToClipboard(std::string_view text, uint8_t kind) {
  // One byte is kept for the terminator: a text of 500 characters is cut to 399.
  const std::size_t length = text.size() < kClipboardSize - 1 ? text.size() : kClipboardSize - 1;
  // string_view's copy writes no terminator, so the next line adds it.
  text.copy(clipboardText, length);
  clipboardText[length] = '\0';
  clipboardKind = kind;
}

}  // namespace widgets
