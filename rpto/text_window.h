#pragma once
// The console's current text window, as the text widgets set and restore
// it, and the cell helpers that place window-relative cells on the screen.
#include <cstdint>
#include <vector>

namespace rpto {

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;
};

// The window last set through SetTextWindow (the whole screen at start).
TextWindow CurrentTextWindow();
// con::Window, remembered so that a box can put the caller's window back.
void SetTextWindow(const TextWindow& window);
void SetTextWindow(int left, int top, int right, int bottom);

// Cells (character, attribute) of a rectangle given in the current window's
// coordinates; empty when it lies outside the screen.
std::vector<uint8_t> SaveWindowCells(int left, int top, int right, int bottom);
void RestoreWindowCells(int left, int top, int right, int bottom, const std::vector<uint8_t>& cells);
// The same for a rectangle in screen places, whatever the window.
std::vector<uint8_t> SaveScreenCells(int left, int top, int right, int bottom);
void RestoreScreenCells(int left, int top, int right, int bottom, const std::vector<uint8_t>& cells);
// One cell at a window place in the current attribute, with no control
// character acted on; the cursor is not moved.
void PutCellAt(int column, int row, uint8_t character);

}  // namespace rpto
