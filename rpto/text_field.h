#pragma once
// The text-mode field: one row of text with an optional label, an entry
// field of the forms and a movable box of the page layout designer. It
// saves the cells under it when drawn with saving and puts them back when
// moved.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rpto {

struct LayoutBox;

// How TextField::Edit takes keys.
enum class TextInputType : uint8_t { Digits = 0, AnyKey = 1, YesNo = 2 };

struct TextField {
  static constexpr std::size_t kLabelSize = 40;
  static constexpr std::size_t kTextSize = 360;
  static constexpr std::size_t kPopupCapacity = 20;

  int16_t width = 0;
  int16_t x = 0;  // the column just left of the text
  int16_t y = 0;
  int16_t labelColumn = 2;
  std::string label;                // at most 39 characters
  std::vector<uint8_t> savedCells;  // columns x to x + width of its rows
  std::string text;                 // at most 359 characters
  int16_t maxX = 0, maxY = 24, minX = 0, minY = 0;
  uint8_t showLabel = 0;
  uint8_t editable = 0;
  int16_t height = 1;
  int16_t popupCount = 6;
  std::array<std::string, kPopupCapacity> popupItems;
  int16_t kind = -1;

  TextField(int16_t x, int16_t y, int16_t width, const char* label, uint8_t editable, int16_t kind, uint8_t showLabel,
            int16_t rows, const char* text);
  // None when the memory cannot be had.
  static std::unique_ptr<TextField> Create(int16_t x, int16_t y, int16_t width, const char* label, uint8_t editable,
                                           int16_t kind, uint8_t showLabel, int16_t rows, const char* text);

  void Draw(bool saveFirst);
  void SaveBackground();
  void RestoreBackground();
  // Takes keys until the field is done; returns its text.
  const std::string& Edit(TextInputType inputType);
  // Moves by (dx, dy) when the new place keeps inside the limits.
  void Move(int dx, int dy);
  // The part of a move that every field shares: when the new place keeps
  // inside the limits, puts back the saved cells and takes the new place;
  // false, nothing changed, otherwise. The caller draws.
  bool Relocate(int dx, int dy);
  // Against the pointer position last stored in mouseState.
  bool IsMouseOver() const;
  // Reads the mouse itself: the right button alone, over the field.
  bool IsRightClicked() const;
  void BuildPopupItems();
  void RefreshPopupItems();
  // The field as a box of a page layout (the print program's layouts).
  void ToLayoutBox(LayoutBox& box) const;

 private:
  void WriteText(const std::string& shown);
};

}  // namespace rpto
