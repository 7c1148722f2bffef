/*
 * Holds the one WidgetState, resets it whole and fills its clipboard.
 */
#include "widgets/screen_state.h"

namespace widgets {

constinit WidgetState widgetState;

void ResetScreenState() { widgetState = WidgetState{}; }

void CopyToClipboard(std::string_view text, uint8_t kind) {
  // Keeps at most 399 characters, leaving room for the terminator.
  const std::size_t length = text.size() < kClipboardSize - 1 ? text.size() : kClipboardSize - 1;
  text.copy(clipboardText, length);
  clipboardText[length] = '\0';
  clipboardKind = kind;
}

}  // namespace widgets
