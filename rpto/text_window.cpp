/*
 * Keeps the rectangle last given to con::Window and uses it to turn window places into screen
 * places. The window-relative calls add the offset of the window's corner and pass on to the
 * screen calls, which check the rectangle and move the cells. The kept rectangle matches the
 * console's only as long as windows are set through SetTextWindow.
 */
#include "rpto/text_window.h"

#include "platform/con.h"

namespace rpto {

namespace {
// The text-mode widgets' state, one instance: the window the console
// writes into, as last set.
struct TextWidgetState {
  TextWindow currentWindow;
};
TextWidgetState textWidgetState;
}  // namespace

TextWindow CurrentTextWindow() { return textWidgetState.currentWindow; }

void SetTextWindow(const TextWindow& window) {
  textWidgetState.currentWindow = window;
  con::Window(window.left, window.top, window.right, window.bottom);
}

void SetTextWindow(int left, int top, int right, int bottom) { SetTextWindow(TextWindow{left, top, right, bottom}); }

std::vector<uint8_t> SaveScreenCells(int left, int top, int right, int bottom) {
  if (right < left || bottom < top) return {};
  // Both edges count and a cell takes two bytes: columns 1 to 80 of one row need 80 * 1 * 2 = 160.
  std::vector<uint8_t> cells(static_cast<std::size_t>(right - left + 1) * (bottom - top + 1) * 2);
  if (!con::GetText(left, top, right, bottom, cells.data())) return {};
  return cells;
}

void RestoreScreenCells(int left, int top, int right, int bottom, const std::vector<uint8_t>& cells) {
  // Cells saved from another rectangle (or none, off the screen) are not put back.
  if (right < left || bottom < top ||
      cells.size() != static_cast<std::size_t>(right - left + 1) * (bottom - top + 1) * 2)
    return;
  con::PutText(left, top, right, bottom, cells.data());
}

std::vector<uint8_t> SaveWindowCells(int left, int top, int right, int bottom) {
  const int dx = textWidgetState.currentWindow.left - 1, dy = textWidgetState.currentWindow.top - 1;
  return SaveScreenCells(left + dx, top + dy, right + dx, bottom + dy);
}

void RestoreWindowCells(int left, int top, int right, int bottom, const std::vector<uint8_t>& cells) {
  // Window places start at 1, so a left edge of 10 gives dx 9. The offset is worked out anew here:
  // restore under the window that was current at the save, or the cells land elsewhere.
  const int dx = textWidgetState.currentWindow.left - 1, dy = textWidgetState.currentWindow.top - 1;
  RestoreScreenCells(left + dx, top + dy, right + dx, bottom + dy, cells);
}

void PutCellAt(int column, int row, uint8_t character) {
  const int x = textWidgetState.currentWindow.left - 1 + column, y = textWidgetState.currentWindow.top - 1 + row;
  uint8_t cell[2] = {character, static_cast<uint8_t>(con::Attribute())};
  con::PutText(x, y, x, y, cell);
}

}  // namespace rpto
