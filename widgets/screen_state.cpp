#include "widgets/screen_state.h"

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

void CopyToClipboard(std::string_view text, uint8_t kind) {
  const std::size_t length = text.size() < kClipboardSize - 1 ? text.size() : kClipboardSize - 1;
  text.copy(clipboardText, length);
  clipboardText[length] = '\0';
  clipboardKind = kind;
}

}  // namespace widgets
