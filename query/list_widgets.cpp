#include "query/list_widgets.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/fill_bar.h"
#include "common/flush_keyboard.h"
#include "common/keys.h"
#include "common/mouse_calls.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "query/exit_with_error.h"
#include "widgets/beep.h"
#include "widgets/highlight_bar.h"
#include "widgets/item_sort.h"
#include "widgets/list_rows.h"
#include "widgets/scrolling_list.h"

namespace query {

namespace {

constexpr int kItemSlotSize = 80;
constexpr char kListSortFile[] = "SRTFILE";
// The next character's cell, 8 pixels wide from x + 20, reaching x2 - 16.
constexpr int kQueryCutReach = 44;

uint8_t KindOf(const uint8_t* table, int index) {
  return table ? table[index] : static_cast<uint8_t>(kRowChoosable);
}

class List {
 public:
  List(const ListWindow& window, int16_t x, int16_t y, int16_t x2, int16_t y2, int16_t fillColour, int16_t lastRow,
       int16_t lastItem, const char* const* items, int16_t topGap, int16_t rowGap, uint8_t twoColumns,
       int16_t columnWidth, int16_t columnGap, uint8_t useRowTypes, const uint8_t* rowTypes1,
       const uint8_t* rowTypes2)
      : window_(window), x_(x), x2_(x2), y2_(y2), fill_(fillColour), lastRow_(lastRow), lastItem_(lastItem),
        items_(items), topGap_(topGap), rowGap_(rowGap), twoColumns_(twoColumns), columnWidth_(columnWidth),
        columnGap_(columnGap), useRowTypes_(useRowTypes), rowTypes1_(rowTypes1), rowTypes2_(rowTypes2),
        listTop_(static_cast<int16_t>(y + topGap)), totalHidden_(static_cast<int16_t>(lastItem - lastRow)),
        barChars_(std::min<int16_t>(GetLongestItemLength(items, lastItem), static_cast<int16_t>((x2 - x) / 8 - 4))) {}
  ~List() { bar_.Destroy(0); }
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  int16_t Run(int16_t preselected);

 private:
  int RowTop(int r) const { return ListRowTop(listTop_, topGap_, rowGap_, r); }
  void Redraw() const {
    DrawListItems(x_, listTop_, x2_, y2_, items_ + top_, lastRow_, topGap_, rowGap_, twoColumns_, fill_);
  }
  void BarToRow() {
    bar_.MoveTo(static_cast<int16_t>(x_ + 10), static_cast<int16_t>(RowTop(row_) - 3),
                static_cast<int16_t>(x_ + 10 + (barChars_ + 2) * 8), static_cast<int16_t>(RowTop(row_) + 11));
  }
  void Relocate(int16_t top, int16_t row, int16_t hiddenBelow) {
    bar_.Hide();
    const bool moved = top != top_;
    top_ = top;
    row_ = row;
    hiddenBelow_ = hiddenBelow;
    if (moved) Redraw();
    BarToRow();
    if (twoColumns_) bar_.ShowInColumn(column_);
    else bar_.Show();
  }
  void DrawCounters() const;
  bool Navigate(int16_t key);
  void FindByInitial(int16_t key);
  int16_t Answer(int16_t index) const;

  const ListWindow& window_;
  const int16_t x_, x2_, y2_, fill_, lastRow_, lastItem_;
  const char* const* items_;
  const int16_t topGap_, rowGap_;
  const uint8_t twoColumns_;
  const int16_t columnWidth_, columnGap_;
  const uint8_t useRowTypes_;
  const uint8_t* rowTypes1_;
  const uint8_t* rowTypes2_;
  const int16_t listTop_, totalHidden_, barChars_;
  int16_t top_ = 0, row_ = 0, column_ = 0, hiddenBelow_ = 0;
  HighlightBar bar_;
};

void List::DrawCounters() const {
  if (totalHidden_ <= 0) return;
  const int16_t right = static_cast<int16_t>(x2_ - 64);
  auto counter = [&](int16_t top, int16_t count) {
    if (count > 0) DrawHiddenRowCount(right, top, count, fill_);
    else FillBar(right, top, static_cast<int16_t>(x2_ - 8), static_cast<int16_t>(top + 8), fill_);
  };
  counter(static_cast<int16_t>(y2_ - 13), hiddenBelow_);
  counter(static_cast<int16_t>(listTop_ - 4), top_);
}

// Up and Down only: the query's lists have no Home and End.
bool List::Navigate(int16_t key) {
  if (key != kKeyUp && key != kKeyDown) return false;
  int16_t t = top_, r = row_, h = hiddenBelow_;
  if (useRowTypes_) {
    const uint8_t fine = key == kKeyUp ? StepToPreviousChoosableRow(r, t, h, column_, rowTypes1_, rowTypes2_)
                                       : StepToNextChoosableRow(r, t, h, column_, rowTypes1_, rowTypes2_, lastItem_, lastRow_);
    if (!fine) return true;
  }
  if (totalHidden_ <= 0) {
    if (key == kKeyUp) r = r == 0 ? lastRow_ : static_cast<int16_t>(r - 1);
    else r = r == lastRow_ ? 0 : static_cast<int16_t>(r + 1);
  } else if (key == kKeyUp) {
    if (t > 0 && r == 0) --t, ++h;
    else if (r > 0) --r;
  } else {
    if (h > 0 && r == lastRow_) ++t, --h;
    else if (r < lastRow_) ++r;
  }
  if (t != top_ || r != row_ || h != hiddenBelow_) Relocate(t, r, h);
  return true;
}

void List::FindByInitial(int16_t key) {
  const int16_t m = FindItemByInitial(key, lastItem_, items_, static_cast<int16_t>(top_ + row_ + 1));
  if (m < 0) return;
  int16_t t = top_, r;
  if (m > top_ + lastRow_) t = static_cast<int16_t>(m - lastRow_), r = lastRow_;
  else if (m < top_) t = m, r = 0;
  else r = static_cast<int16_t>(m - top_);
  Relocate(t, r, static_cast<int16_t>(hiddenBelow_ - (t - top_)));
}

int16_t List::Answer(int16_t index) const {
  if (!twoColumns_) {
    if (useRowTypes_ && KindOf(rowTypes1_, index) != kRowChoosable) return -1;
    return static_cast<int16_t>(index + 1);
  }
  const uint8_t kind = KindOf(column_ == 0 ? rowTypes1_ : rowTypes2_, index);
  if (kind == kRowSkipped || kind == kRowReachable || kind == kRowRule) {
    Beep();
    return -1;
  }
  return static_cast<int16_t>(column_ * (lastItem_ + 1) + index + 1);
}

int16_t List::Run(int16_t preselected) {
  if (preselected > lastItem_ || preselected < 0) preselected = 0;
  hiddenBelow_ = totalHidden_;
  row_ = preselected;
  if (preselected > lastRow_) {
    top_ = static_cast<int16_t>(preselected - lastRow_);
    hiddenBelow_ = static_cast<int16_t>(hiddenBelow_ - top_);
    row_ = lastRow_;
  }
  Redraw();
  HighlightBar::Create(&bar_, static_cast<int16_t>(x_ + 10), static_cast<int16_t>(RowTop(row_) - 3),
                       static_cast<int16_t>(x_ + 10 + (barChars_ + 2) * 8), static_cast<int16_t>(RowTop(row_) + 11),
                       twoColumns_, columnWidth_, columnGap_);
  bar_.Show();
  // Presses made before the list opened are not picks.
  ReadMousePress(mouseState);
  int16_t pendingRow = -1, pendingColumn = -1;
  for (;;) {
    FlushKeyboard();
    ShowLongItemOnStatusLine(static_cast<int16_t>(top_ + row_), barChars_, items_);
    DrawCounters();
    if (pendingColumn > -1) {
      column_ = pendingColumn;
      row_ = pendingRow;
      pendingRow = pendingColumn = -1;
    }
    int16_t key = -1;
    while (!kbd::KeyWaiting()) {
      int16_t clickedColumn = 0;
      const int16_t n =
          GetListRowAtMousePress(window_, x_, listTop_, x2_, lastRow_, topGap_, rowGap_, twoColumns_, clickedColumn);
      if (n != -1) {
        pendingRow = row_;
        pendingColumn = column_;
        row_ = n;
        column_ = clickedColumn;
        key = kKeyEnter;
        break;
      }
    }
    if (key != kKeyEnter) {
      key = static_cast<int16_t>(kbd::ReadKey());
      if (twoColumns_ && ((key == kKeyRight && column_ == 0) || (key == kKeyLeft && column_ == 1))) {
        bar_.Hide();
        column_ = static_cast<int16_t>(1 - column_);
        Relocate(0, 0, totalHidden_);
        continue;
      }
      if (key >= 31 && key <= 123) {
        const int16_t n = FindHotkeyItem(key, lastItem_, items_);
        if (n != -1) {
          const int16_t answer = Answer(static_cast<int16_t>(n - 1));
          if (answer != -1) return answer;
        } else if (!twoColumns_) {
          FindByInitial(key);
        }
      }
      if (Navigate(key)) continue;
    }
    if (key == kKeyEnter) {
      const int16_t answer = Answer(static_cast<int16_t>(top_ + row_));
      if (answer != -1) return answer;
    }
    if (key == kKeyEsc) return kListEscaped;
  }
}

// "error " on standard output, a key, the program ends.
[[noreturn]] void StopWithListError() {
  dos::PrintOut("error ");
  dos::WaitChar();
  std::exit(1);
}

}  // namespace

int16_t RunScrollingList(const ListWindow& window, int16_t x, int16_t y, int16_t x2, int16_t y2, int16_t fillColour,
                         int16_t preselected, int16_t lastRow, int16_t lastItem, const char* const* items,
                         int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t columnWidth, int16_t columnGap,
                         uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2) {
  if (lastItem < 0 || lastRow < 0) return kListEscaped;
  if (lastRow > lastItem) lastRow = lastItem;
  List list(window, x, y, x2, y2, fillColour, lastRow, lastItem, items, topGap, rowGap, twoColumns, columnWidth,
            columnGap, useRowTypes, rowTypes1, rowTypes2);
  return list.Run(preselected);
}

void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour) {
  DrawListItemsCutAt(x, listTop, x2, y2, items, lastRow, topGap, rowGap, twoColumns, fillColour, kQueryCutReach);
}

void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected, AccountPermutation* carried) {
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
      const int order = strcasecmp(items[i], items[j]);
      if (sortAscending ? order <= 0 : order >= 0) continue;
      SwapItems(items, i, j);
      if (carried && static_cast<std::size_t>(j) < carried->size()) std::swap((*carried)[i], (*carried)[j]);
      if (preselected == i) preselected = j;
      else if (preselected == j) preselected = i;
    }
  }
}

int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, int16_t topGap, int16_t rowGap,
                      uint8_t spare, int16_t textXOffset, uint8_t titled, const char* title, uint8_t saveBackground,
                      int16_t preselected, uint8_t twoColumns, int16_t columnWidth, int16_t columnGap,
                      uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2, uint8_t sorted) {
  dos::File sortFile;
  if (!sortFile.Open(kListSortFile, dos::OpenMode::ReadWriteTruncate)) {
    dos::PrintOut("Error file open");
    dos::WaitChar();
    std::exit(1);
  }
  // The caller's order, kept for the way back after a sorted presentation.
  std::vector<std::string> callerOrder;
  if (sorted) {
    for (int16_t i = 0; i < count; ++i) {
      char slot[kItemSlotSize] = {};
      std::snprintf(slot, sizeof slot, "%s", items[i]);
      sortFile.Write(slot, sizeof slot);
      callerOrder.emplace_back(slot);
    }
    SortItemsKeepingSelection(items, count, preselected);
  }
  const int rowsFit = (static_cast<int>(window.requestedY2) - static_cast<int>(window.requestedY1) - topGap - 16) /
                          (rowGap + 8) -
                      2;
  if (rowsFit < 1) StopWithListError();
  const int16_t lastRow = static_cast<int16_t>(std::min(rowsFit, count - 1));
  window.SetTitle(spare, titled, title, saveBackground);
  window.Open(gfx::kLightGrey);
  int16_t result = RunScrollingList(window, static_cast<int16_t>(window.requestedX1 + textXOffset),
                                    static_cast<int16_t>(window.requestedY1 + 8), static_cast<int16_t>(window.requestedX2),
                                    static_cast<int16_t>(window.requestedY2), gfx::kLightGrey, preselected, lastRow,
                                    static_cast<int16_t>(count - 1), items, topGap, rowGap, twoColumns, columnWidth,
                                    columnGap, useRowTypes, rowTypes1, rowTypes2);
  if (sorted) {
    const std::string picked = result > 0 ? items[result - 1] : "";
    for (int16_t i = 0; i < count; ++i) {
      const int16_t at = FindItemText(items, callerOrder[static_cast<std::size_t>(i)].c_str(), count);
      if (at >= 0) SwapItems(items, at, i);
    }
    if (result > 0) {
      const int16_t k = FindItemText(items, picked.c_str(), count);
      if (k < 0) StopWithListError();
      result = static_cast<int16_t>(k + 1);
    }
  }
  sortFile.Close();
  dos::RemoveFile(kListSortFile);
  return result;
}

}  // namespace query
