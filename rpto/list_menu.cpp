/*
 * Draws a vertical menu directly into the screen cells and turns single looks at the keyboard into
 * an answer. Show saves the cells under the menu and draws it; each Poll then handles at most one
 * key, and an arrow changes the position and redraws. Through all moves first + visible + below
 * stays equal to count, and highlighted stays inside the visible rows when there are any. Bit 0 of
 * flags links RestoreBackground, which sets it, with SaveScreen, which clears it.
 */
#include "rpto/list_menu.h"

#include <algorithm>
#include <new>

#include "common/keys_mouse.h"
#include "platform/con.h"
#include "platform/kbd.h"
#include "rpto/text_window.h"

using namespace common;

namespace rpto {

namespace {

constexpr int kMenuColour = 8;
constexpr int kMenuBackground = 7;
constexpr int kHighlightBackground = 0;

void WriteAt(int column, int row, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    PutCellAt(column + static_cast<int>(i), row, static_cast<uint8_t>(text[i]));
}

}  // namespace

ListMenu::ListMenu(int16_t leftColumn, int16_t topRow, int16_t bottomRow, int16_t itemCount,
                   const char* const* itemTexts, int16_t collapse)
    : left(leftColumn), top(topRow), bottom(bottomRow), collapseOnChoose(collapse) {
  count = static_cast<int16_t>(std::clamp<int>(itemCount, 0, kMaxItems));
  // The menu widens to its longest item plus one blank: with left 2, an item of 14 characters sets
  // right to 17, so a row is 15 cells wide. A null text counts as an empty item.
  right = static_cast<int16_t>(left + 1);
  for (int i = 0; i < count; ++i) {
    items.emplace_back(itemTexts[i] ? itemTexts[i] : "");
    const int length = static_cast<int>(items.back().size());
    if (length >= right - left) right = static_cast<int16_t>(left + length + 1);
  }
  // Two rows of the rectangle stay unused: top 2 and bottom 12 show 9 items, so 13 items leave 4
  // below. A rectangle that is too low shows none.
  visible = static_cast<int16_t>(std::max(0, std::min<int>(bottom - top - 1, count)));
  below = static_cast<int16_t>(count - visible);
}

std::unique_ptr<ListMenu> ListMenu::Create(int16_t left, int16_t top, int16_t bottom, int16_t count,
                                           const char* const* items, int16_t collapseOnChoose) {
  try {
    return std::unique_ptr<ListMenu>(new ListMenu(left, top, bottom, count, items, collapseOnChoose));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void ListMenu::SaveScreen() {
  const HiddenMouseCursor hidden;
  savedScreen = SaveWindowCells(left, top, right, bottom);
  flags &= static_cast<uint8_t>(~1u);
}

void ListMenu::Show() {
  SaveScreen();
  ClearArea();
  DrawItems();
}

void ListMenu::ClearArea() {
  con::TextColour(kMenuColour);
  con::TextBackground(kMenuBackground);
  for (int i = 0; i < visible; ++i) WriteAt(left, top + i, std::string(right - left, ' '));
}

void ListMenu::DrawItems() {
  for (int i = 0; i < visible; ++i) {
    con::TextColour(kMenuColour);
    con::TextBackground(i == highlighted ? kHighlightBackground : kMenuBackground);
    WriteAt(left, top + i, items[first + i]);
  }
  con::TextBackground(kMenuBackground);
}

int ListMenu::Poll() {
  if (!kbd::KeyWaiting()) return kNothingYet;
  const int16_t key = ReadKey();
  switch (key) {
    case kKeyUp: MoveUp(); return kNothingYet;
    case kKeyDown: MoveDown(); return kNothingYet;
    case kKeyEnter:
      // An empty menu has nothing to choose: Enter leaves it like Esc.
      if (count == 0) return kEscaped;
      if (collapseOnChoose) Collapse();
      // The highlight counts screen rows, so the scroll offset is added: first 4 and highlighted 8
      // give item 12.
      return first + highlighted;
    case kKeyEsc:
      if (collapseOnChoose) Collapse();
      return kEscaped;
    default: return kNothingYet;
  }
}

void ListMenu::MoveUp() {
  if (visible > 0) {
    // A menu that fits wraps round at its ends. A longer one does not: the highlight goes to the
    // edge row first, then the items scroll under it.
    if (AllVisible()) {
      highlighted = static_cast<int16_t>(highlighted > 0 ? highlighted - 1 : visible - 1);
    } else if (highlighted > 0) {
      --highlighted;
    } else if (first > 0) {
      --first;
      ++below;
    }
  }
  Redraw();
}

void ListMenu::MoveDown() {
  if (visible > 0) {
    if (AllVisible()) {
      highlighted = static_cast<int16_t>(highlighted < visible - 1 ? highlighted + 1 : 0);
    } else if (highlighted < visible - 1) {
      ++highlighted;
    } else if (below > 0) {
      ++first;
      --below;
    }
  }
  Redraw();
}

void ListMenu::Redraw() {
  con::TextColour(kMenuColour);
  con::TextBackground(kMenuBackground);
  // A collapsed menu leaves its area free for others to draw in, so the cells are saved anew
  // before the menu covers them; the next restore would otherwise bring back stale ones.
  if (collapseOnChoose && (flags & 1)) SaveScreen();
  ClearArea();
  DrawItems();
}

void ListMenu::RestoreBackground() {
  const HiddenMouseCursor hidden;
  RestoreWindowCells(left, top, right, bottom, savedScreen);
  flags |= 1;
}

void ListMenu::Collapse() {
  RestoreBackground();
  con::TextColour(kMenuColour);
  con::TextBackground(kMenuBackground);
  std::string chosen = count > 0 ? items[first + highlighted] : std::string();
  // Padded to the row width so that the caption fills its row; the max keeps resize from
  // shortening a text.
  chosen.resize(std::max<std::size_t>(chosen.size(), static_cast<std::size_t>(right - left)), ' ');
  WriteAt(left, top, chosen);
}

}  // namespace rpto
