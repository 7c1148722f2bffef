#pragma once
// The vertical text-mode menu: items in a rectangle, a highlighted row that
// the arrows move and scroll, polled without waiting so that callers can
// look at the mouse between two polls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rpto {

struct ListMenu {
  static constexpr int kMaxItems = 100;
  // Poll's answers besides a chosen index.
  static constexpr int kEscaped = -1;
  static constexpr int kNothingYet = -2;

  std::vector<std::string> items;    // owned copies, at most 100
  std::vector<uint8_t> savedScreen;  // cells of (left, top)-(right, bottom)
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  int16_t count = 0;
  int16_t highlighted = 0;  // among the visible rows
  int16_t visible = 0;
  int16_t below = 0;  // items after the last visible one
  int16_t first = 0;  // item on the first visible row
  int16_t collapseOnChoose = 0;
  uint8_t flags = 0;  // bit 0: the saved screen is back (collapsed)

  ListMenu(int16_t left, int16_t top, int16_t bottom, int16_t count, const char* const* items,
           int16_t collapseOnChoose);
  // None when the memory cannot be had.
  static std::unique_ptr<ListMenu> Create(int16_t left, int16_t top, int16_t bottom, int16_t count,
                                          const char* const* items, int16_t collapseOnChoose);

  void Show();
  // One look at the keyboard: the chosen index, kEscaped, or kNothingYet.
  int Poll();
  void MoveUp();
  void MoveDown();
  void Redraw();
  void ClearArea();
  void Collapse();
  void RestoreBackground();

 private:
  void SaveScreen();
  void DrawItems();
  bool AllVisible() const { return first == 0 && below == 0; }
};

}  // namespace rpto
