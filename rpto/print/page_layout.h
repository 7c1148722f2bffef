#pragma once
// The page layouts of a print: boxes of text placed on an 80-column grid,
// printed as the header of a report. Kept in memory for one run.
#include <array>
#include <cstdint>
#include <string>

namespace rpto {

struct LayoutBox {
  int16_t width = 0;
  int16_t height = 1;
  int16_t x = 0;      // the column just left of the text: 0-based column x of a printed line
  int16_t y = 0;      // the row, printed as line y of the header
  std::string label;  // at most 39 characters
  std::string text;   // at most 79 characters
  uint8_t showLabel = 0;
  uint8_t editable = 0;
  int16_t kind = -1;  // -1 for a default box, else the designer item that made it

  // Storage only; nothing filled.
  static LayoutBox Create() { return LayoutBox{}; }
};

struct PageLayout {
  static constexpr int kCapacity = 100;
  std::array<LayoutBox, kCapacity> boxes{};
  int16_t count = 0;
};

constexpr std::size_t kLayoutLabelSize = 40;
constexpr std::size_t kLayoutTextSize = 80;

// Height 1, not shown, not editable, kind -1; label and text cut to their slots.
void FillLayoutBox(LayoutBox& box, const std::string& text, const std::string& label, int x, int y, int width);

}  // namespace rpto
