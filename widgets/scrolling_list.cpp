/*
 * Runs a list until an item is picked or the list is left, and holds the painting, click and
 * search helpers for it. RunList makes one ScrollingList per run; its loop shows the status line
 * and counters, waits, then tries the key as hotkey, first letter, movement key, Enter and Esc. A
 * click comes back from the wait as Enter with the clicked row already set. Painting, the bar and
 * the click test all take row positions from ListRowTop, so they must be given the same top and
 * gaps.
 */
#include "widgets/scrolling_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "widgets/clock_widget.h"
#include "widgets/highlight_bar.h"
#include "widgets/key_panel.h"
#include "widgets/key_wait.h"
#include "widgets/program_hooks.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kNoKey = -1;
// Given to PollPanel while no key has been read, so that only the mouse can work the panel.
constexpr int16_t kPanelClicksOnly = -200;
// The column separator, from the window's left edge.
constexpr int kSecondColumnFrom = 313;

// A list without a table of kinds treats every row as choosable.
uint8_t KindOf(const uint8_t* table, int index) { return table ? table[index] : static_cast<uint8_t>(kRowChoosable); }
// Passing over and entering are separate tests: a kind that is neither stops a step, which then
// beeps and fails.
bool PassedOver(uint8_t kind) { return kind == kRowSkipped || kind == kRowRule; }
bool Enterable(uint8_t kind) { return kind == kRowChoosable || kind == kRowReachable; }
// What Enter (or a hotkey) may answer for in two-column mode.
bool PickableInColumns(uint8_t kind) { return kind != kRowSkipped && kind != kRowReachable && kind != kRowRule; }

const uint8_t* TableOf(int16_t column, const uint8_t* rowTypes1, const uint8_t* rowTypes2) {
  return column == 0 ? rowTypes1 : rowTypes2;
}

// The steps of both directions (step 1 down, -1 up; lastItem and lastRow
// matter downwards only): over the rows passed over to the next one that
// may be entered, moving the view at its edge.
uint8_t StepToChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, const uint8_t* table, int step,
                           int16_t lastItem, int16_t lastRow) {
  // Only the passed-over rows are covered here; the caller makes the last step itself. From row 2
  // with items 3 and 4 skipped and item 5 choosable, row becomes 4 and Navigate's own step down
  // reaches 5.
  int i = top + row;
  // Worked on in copies, so the caller's view is unchanged when no row can be entered.
  int16_t r = row, t = top, h = hiddenBelow;
  auto rowFollows = [&] { return step > 0 ? i < lastItem : i > 0; };
  while (rowFollows() && PassedOver(KindOf(table, i + step))) {
    // At the edge of the view the row stays and the view moves instead: going down, top gains one
    // and hiddenBelow loses one; going up, the reverse.
    if (step > 0 ? r < lastRow : r > 0) r = static_cast<int16_t>(r + step);
    else h = static_cast<int16_t>(h - step), t = static_cast<int16_t>(t + step);
    i += step;
  }
  if (rowFollows() && Enterable(KindOf(table, i + step))) {
    row = r;
    top = t;
    hiddenBelow = h;
    return 1;
  }
  Beep();
  return 0;
}

// One run of one list. The current item is top_ + row_, and top_ + hiddenBelow_ equals
// totalHidden_ throughout; code that moves the view must change both together. The window, items
// and kind tables are only referred to and must outlive the run.
class ScrollingList {
 public:
  // `lastRow` is the list's own, at most its last item.
  ScrollingList(const ListWindow& window, const ScrollingListOptions& list, int16_t lastRow, bool plain, int cutReach)
      : plain_(plain),
        cutReach_(cutReach),
        window_(window),
        x_(list.area.x1),
        x2_(list.area.x2),
        y2_(list.area.y2),
        fillColour_(list.fillColour),
        lastRow_(lastRow),
        lastItem_(list.lastItem),
        items_(list.items),
        topGap_(list.topGap),
        rowGap_(list.rowGap),
        twoColumns_(list.twoColumns),
        columnWidth_(list.columnWidth),
        columnGap_(list.columnGap),
        useRowTypes_(list.useRowTypes),
        rowTypes1_(list.rowTypes1),
        rowTypes2_(list.rowTypes2),
        listTop_(static_cast<int16_t>(list.area.y1 + list.topGap)),
        totalHidden_(static_cast<int16_t>(list.lastItem - lastRow)),
        barChars_(MinOf(GetLongestItemLength(list.items, list.lastItem),
                        static_cast<int16_t>((list.area.x2 - list.area.x1) / 8 - 4))) {}
  // Run returns from several places; the bar is taken down here for all of them.
  ~ScrollingList() { bar_.Destroy(0); }
  ScrollingList(const ScrollingList&) = delete;
  ScrollingList& operator=(const ScrollingList&) = delete;

  int16_t Run(int16_t preselected);

 private:
  // listTop_ already contains the top gap and ListRowTop adds it once more. With area.y1 100,
  // topGap 10 and rowGap 4, row 2 is at 110 + 10 + 24 = 144. Redraw and the click test pass the
  // same values, so the three agree.
  int RowTop(int r) const { return ListRowTop(listTop_, topGap_, rowGap_, r); }
  // The items of one column; answers from the second column are offset by it.
  int16_t Count() const { return static_cast<int16_t>(lastItem_ + 1); }
  void Redraw() const {
    DrawListItemsCutAt({x_, listTop_, x2_, y2_}, items_ + top_, lastRow_, topGap_, rowGap_, twoColumns_, fillColour_,
                       cutReach_);
  }
  // The bar reaches 3 pixels above and below the 8-pixel text, and is two characters wider than
  // barChars_.
  void PlaceBar() {
    bar_.MoveTo(static_cast<int16_t>(x_ + 10), static_cast<int16_t>(RowTop(row_) - 3),
                static_cast<int16_t>(x_ + 10 + (barChars_ + 2) * 8), static_cast<int16_t>(RowTop(row_) + 11));
  }
  // The bar onto a new place; the rows are painted again when the view moved.
  void Relocate(int16_t top, int16_t row, int16_t hiddenBelow) {
    // The bar leaves its old place before the fields change and the rows are painted, and returns
    // only once they are there.
    bar_.Hide();
    const bool viewMoved = top != top_;
    top_ = top;
    row_ = row;
    hiddenBelow_ = hiddenBelow;
    if (viewMoved) Redraw();
    PlaceBar();
    bar_.Show();
  }
  void DrawCounters() const;
  // The panel's answer to a key or a click; nothing happens with kNoKey.
  int16_t PollPanel(int16_t key, bool& acted) const;
  void SwitchColumn();
  // The key waits, the clock and the panel; a row clicked becomes Enter.
  int16_t WaitForKey(bool& clicked, int16_t& result);
  // A plain list's wait: keys and clicks on rows only.
  int16_t WaitForPlainKey(bool& clicked);
  // A click on a row as Enter; false when there was none.
  bool TakeRowClick(bool& clicked);
  bool Navigate(int16_t key);
  void FindByInitial(int16_t key);
  // The answer for picking item `index` (Enter on its row or its hotkey);
  // -1 to go on.
  int16_t Answer(int16_t index) const;

  // A plain list has no clock, idle time, key panel, calculator key,
  // Ctrl+A copy, Home or End.
  const bool plain_;
  const int cutReach_;
  // Needed for the click test alone, which finds the column from the window's requested left edge.
  const ListWindow& window_;
  const int16_t x_, x2_, y2_, fillColour_, lastRow_, lastItem_;
  const char* const* items_;
  const int16_t topGap_, rowGap_;
  const uint8_t twoColumns_;
  const int16_t columnWidth_, columnGap_;
  const uint8_t useRowTypes_;
  const uint8_t* rowTypes1_;
  const uint8_t* rowTypes2_;
  const int16_t listTop_, totalHidden_;
  // The lesser of the longest text plus one and what fits the width: an area 320 pixels wide
  // allows 320 / 8 - 4 = 36. Items longer than this are repeated on the status line.
  const int16_t barChars_;
  int16_t top_ = 0, row_ = 0, column_ = 0, hiddenBelow_ = 0;
  HighlightBar bar_;
  // Taken when the list starts; comparing against it shows a log-out that happened inside a
  // company action or the calculator.
  const int32_t logOutsAtStart_ = idleLogOutCount;
};

void ScrollingList::DrawCounters() const {
  // A list that fits has no counters, and their places are not blanked either.
  if (totalHidden_ <= 0) return;
  const int16_t right = static_cast<int16_t>(x2_ - 64);
  // A count of rows hidden there, or a blank where none are.
  auto counter = [&](int16_t top, int16_t count) {
    if (count > 0) DrawHiddenRowCount(right, top, count, fillColour_);
    else FillBar(right, top, static_cast<int16_t>(x2_ - 8), static_cast<int16_t>(top + 8), fillColour_);
  };
  counter(static_cast<int16_t>(y2_ - 13), hiddenBelow_);
  // The number of items hidden above is top_ itself.
  counter(static_cast<int16_t>(listTop_ - 4), top_);
}

// There are three outcomes: a non-zero answer ends the list, 0 with acted set means the panel used
// the key or click up, and 0 without it leaves the key to the list.
int16_t ScrollingList::PollPanel(int16_t key, bool& acted) const {
  acted = false;
  if (!keyPanelActive) return 0;
  int16_t index = keyPanel.Poll(key);
  if (index < 0) return 0;
  acted = true;
  RunCompanyAction(index);
  // The panel's own press is no pick for a list.
  ReadMousePress(mouseState);
  // Tested before the index, since the action may have closed the company or waited through a
  // log-out; the list must then end whatever the action answered.
  if (!CompanyOpen() || LoggedOutSince(logOutsAtStart_)) return kListLoggedOut;
  if (index == kListCompanyChanged) return kListCompanyChanged;
  return 0;
}

// A non-zero result ends the list. kNoKey with result 0 sends Run round its loop again.
int16_t ScrollingList::WaitForKey(bool& clicked, int16_t& result) {
  clicked = false;
  result = 0;
  if (plain_) return WaitForPlainKey(clicked);
  // Idle time is counted afresh for each wait, so handling a key restarts it.
  idleStart = Now_s();
  while (!kbd::KeyWaiting()) {
    idleSeconds = Now_s() - idleStart;
    if (LoggedOutWhileIdle()) {
      result = kListLoggedOut;
      return kNoKey;
    }
    screenClock.Update();
    bool acted = false;
    // A panel action that leaves the list running answers 0, and the wait simply goes on.
    result = PollPanel(kPanelClicksOnly, acted);
    if (result != 0) return kNoKey;
    // An action may have marked the panel dirty; it is drawn again here, before the list gets its
    // next key.
    if (keyPanelActive && screenDirty) DrawStatusPanel();
    if (TakeRowClick(clicked)) return kKeyEnter;
  }
  int16_t key = GetKey();
  // The hook may change the key, so it comes before the panel and the list look at it.
  HandleCalculatorKey(key);
  // The calculator waits for keys too; after a log-out there the screen is
  // no longer this list's.
  if (LoggedOutSince(logOutsAtStart_)) {
    result = kListLoggedOut;
    return kNoKey;
  }
  bool acted = false;
  result = PollPanel(key, acted);
  if (result != 0 || acted) return kNoKey;
  return key;
}

// Sets row_ and column_ to the clicked place for Answer without moving the bar; Run keeps the old
// place and restores it when the click is not answered.
bool ScrollingList::TakeRowClick(bool& clicked) {
  int16_t clickedColumn = 0;
  const int16_t n =
      GetListRowAtMousePress(window_, x_, listTop_, x2_, lastRow_, topGap_, rowGap_, twoColumns_, clickedColumn);
  if (n == -1) return false;
  // The bar stays where it is unless the click is answered.
  clicked = true;
  row_ = n;
  column_ = clickedColumn;
  return true;
}

int16_t ScrollingList::WaitForPlainKey(bool& clicked) {
  while (!kbd::KeyWaiting()) {
    if (TakeRowClick(clicked)) return kKeyEnter;
  }
  return static_cast<int16_t>(kbd::ReadKey());
}

void ScrollingList::SwitchColumn() {
  bar_.Hide();
  // The other column is entered at its first row, so a scrolled view goes back to the top and has
  // to be painted again.
  row_ = 0;
  if (top_ > 0) {
    top_ = 0;
    hiddenBelow_ = totalHidden_;
    Redraw();
  }
  column_ = static_cast<int16_t>(1 - column_);
  PlaceBar();
  bar_.ShowInColumn(column_);
}

// Returns true when the key was a movement key, even if nothing moved, so that Run does not try it
// any further.
bool ScrollingList::Navigate(int16_t key) {
  if (key != kKeyUp && key != kKeyDown && key != kKeyHome && key != kKeyEnd) return false;
  if (plain_ && (key == kKeyHome || key == kKeyEnd)) return false;
  const bool upwards = key == kKeyUp || key == kKeyHome;
  // Home and End have nothing to do in a list that fits.
  if (totalHidden_ <= 0 && (key == kKeyHome || key == kKeyEnd)) return true;
  int16_t t = top_, r = row_, h = hiddenBelow_;
  if (useRowTypes_) {
    const uint8_t fine = upwards
                             ? StepToPreviousChoosableRow(r, t, h, column_, rowTypes1_, rowTypes2_)
                             : StepToNextChoosableRow(r, t, h, column_, rowTypes1_, rowTypes2_, lastItem_, lastRow_);
    // Nothing can be entered that way; the step has beeped, and the key counts as used.
    if (!fine) return true;
  }
  if (totalHidden_ <= 0) {
    // A list that fits wraps round at its ends. This happens only without row kinds, since with
    // them the step above has already failed at the first or last item.
    if (key == kKeyUp) r = r == 0 ? lastRow_ : static_cast<int16_t>(r - 1);
    if (key == kKeyDown) r = r == lastRow_ ? 0 : static_cast<int16_t>(r + 1);
  } else if (key == kKeyUp) {
    // On the edge row the view scrolls by one item and the bar keeps its row; elsewhere only the
    // row changes.
    if (t > 0 && r == 0) --t, ++h;
    else if (r > 0) --r;
  } else if (key == kKeyHome) {
    if (t > 0) h = static_cast<int16_t>(h + t), t = 0, r = 0;
    else r = 0;
  } else if (key == kKeyDown) {
    if (h > 0 && r == lastRow_) ++t, --h;
    else if (r < lastRow_) ++r;
  } else {
    // With 30 items, lastRow_ 9 and top_ 5, 15 items are hidden below; End makes the top 20 and
    // the row 9, which is item 29.
    if (h > 0) t = static_cast<int16_t>(t + h), h = 0, r = lastRow_;
    else r = lastRow_;
  }
  if (t != top_ || r != row_ || h != hiddenBelow_) Relocate(t, r, h);
  return true;
}

void ScrollingList::FindByInitial(int16_t key) {
  const uint8_t* table = TableOf(column_, rowTypes1_, rowTypes2_);
  // Starting after the current item makes repeated presses of a letter go from match to match; the
  // search wraps round and may come back to the current one.
  int16_t start = static_cast<int16_t>(top_ + row_ + 1);
  int16_t m = -1;
  // With row kinds in use a first letter stops only where the cursor keys
  // may stop.
  for (int tries = 0; tries <= lastItem_ + 1; ++tries) {
    // The number of tries is bounded because the search wraps: if all the matches were passed
    // over, it would otherwise circle among them for ever.
    const int16_t found = FindItemByInitial(key, lastItem_, items_, start);
    if (found < 0) break;
    if (!useRowTypes_ || !PassedOver(KindOf(table, found))) {
      m = found;
      break;
    }
    start = static_cast<int16_t>(found + 1);
  }
  if (m < 0) return;
  int16_t t = top_, r;
  // The view moves no further than needed. An item below it becomes the last row (item 14 with
  // lastRow_ 9 gives top 5), one above it the first row, and one inside leaves the view alone.
  if (m > top_ + lastRow_) t = static_cast<int16_t>(m - lastRow_), r = lastRow_;
  else if (m < top_) t = m, r = 0;
  else r = static_cast<int16_t>(m - top_);
  // What the top gains is taken from the count below, which keeps their sum.
  Relocate(t, r, static_cast<int16_t>(hiddenBelow_ - (t - top_)));
}

// Takes a 0-based index and answers from 1. In one column kinds count only with useRowTypes_, and
// a row that cannot be picked is ignored silently; in two columns the tables always count and a
// refusal beeps.
int16_t ScrollingList::Answer(int16_t index) const {
  if (!twoColumns_) {
    if (useRowTypes_ && KindOf(rowTypes1_, index) != kRowChoosable) return -1;
    return static_cast<int16_t>(index + 1);
  }
  if (!PickableInColumns(KindOf(TableOf(column_, rowTypes1_, rowTypes2_), index))) {
    Beep();
    return -1;
  }
  // With 20 items, index 4 answers 5 in the first column and 25 in the second.
  return static_cast<int16_t>(column_ * Count() + index + 1);
}

int16_t ScrollingList::Run(int16_t preselected) {
  // An index outside the list falls back to the first item.
  if (preselected > lastItem_ || preselected < 0) preselected = 0;
  hiddenBelow_ = totalHidden_;
  row_ = preselected;
  if (preselected > lastRow_) {
    // Item 14 with lastRow_ 9 starts with top 5 and the bar on row 9, the last in view.
    top_ = static_cast<int16_t>(preselected - lastRow_);
    hiddenBelow_ = static_cast<int16_t>(hiddenBelow_ - top_);
    row_ = lastRow_;
  }
  Redraw();
  HighlightBar::Create(&bar_, static_cast<int16_t>(x_ + 10), static_cast<int16_t>(RowTop(row_) - 3),
                       static_cast<int16_t>(x_ + 10 + (barChars_ + 2) * 8), static_cast<int16_t>(RowTop(row_) + 11),
                       twoColumns_, columnWidth_, columnGap_);
  bar_.Show();
  // The place held before a click that was not answered; -1 when there is none to restore.
  int16_t pendingRow = -1, pendingColumn = -1;
  bool oldPressesDropped = false;
  for (;;) {
    // Keys typed ahead are dropped on each round, so holding a key down does not run on after it
    // is released.
    FlushKeyboard();
    if (!oldPressesDropped) {
      // A press made before the list was shown (a dialog's button, a panel
      // click) was meant for something else. Read after the flush: the
      // read may let the next key in.
      ReadMousePress(mouseState);
      oldPressesDropped = true;
    }
    // Comes before the held row is restored, so after an unanswered click the status line is set
    // for the clicked item while the bar is still on the old one.
    ShowLongItemOnStatusLine(static_cast<int16_t>(top_ + row_), barChars_, items_);
    DrawCounters();
    if (pendingColumn > -1) {
      column_ = pendingColumn;
      row_ = pendingRow;
      pendingRow = pendingColumn = -1;
    }
    const int16_t heldRow = row_, heldColumn = column_;
    bool clicked = false;
    int16_t result = 0;
    const int16_t key = WaitForKey(clicked, result);
    if (result != 0) return result;
    if (clicked) {
      pendingRow = heldRow;
      pendingColumn = heldColumn;
    } else {
      // The panel used the key or click up; the list is still valid and waits again.
      if (key == kNoKey) continue;
      if (twoColumns_ && ((key == kKeyRight && column_ == 0) || (key == kKeyLeft && column_ == 1))) {
        SwitchColumn();
        continue;
      }
      if (key >= 31 && key <= 123) {
        const int16_t n = FindHotkeyItem(key, lastItem_, items_);
        if (n != -1) {
          // FindHotkeyItem counts from 1, Answer from 0. A hotkey answers at once without moving
          // the bar, and in two columns it stands for the item in the current column.
          const int16_t answer = Answer(static_cast<int16_t>(n - 1));
          if (answer != -1) return answer;
        } else if (!twoColumns_) {
          // Reached only when no item has this hotkey, so hotkeys win over first letters.
          FindByInitial(key);
        }
      }
      if (Navigate(key)) continue;
      if (key == kKeyCtrlA && !plain_) {
        CopyToClipboard(items_[top_ + row_], 1);
      }
    }
    // Clicks arrive here as well, with row_ on the clicked row; an answer of -1 goes round the
    // loop again.
    if (key == kKeyEnter) {
      const int16_t answer = Answer(static_cast<int16_t>(top_ + row_));
      if (answer != -1) return answer;
    }
    if (key == kKeyEsc) return kListEscaped;
  }
}

}  // namespace

namespace {

int16_t RunList(const ListWindow& window, const ScrollingListOptions& list, bool plain, int cutReach) {
  // An empty list counts as escaped, and nothing is painted.
  if (list.lastItem < 0 || list.lastRow < 0) return kListEscaped;
  // With room for rows 0 to 9 but a last item of 3, only rows 0 to 3 exist; without the limit,
  // painting would read past the items.
  ScrollingList running(window, list, std::min(list.lastRow, list.lastItem), plain, cutReach);
  return running.Run(list.preselected);
}

}  // namespace

int16_t RunScrollingList(const ListWindow& window, const ScrollingListOptions& list) {
  return RunList(window, list, false, kToolkitCutReach);
}

int16_t RunPlainScrollingList(const ListWindow& window, const ScrollingListOptions& list, int cutReach) {
  return RunList(window, list, true, cutReach);
}

int16_t GetListRowAtMousePress(const ListWindow& window, int16_t x, int16_t listTop, int16_t x2, int16_t lastRow,
                               int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t& column) {
  ReadMouseState(mouseState);
  ReadMousePress(mouseState);
  // Only a press made since the last look counts, so a second click on the
  // same pixel is seen and an old press is never taken twice.
  if (mouseState.buttons <= 0) return -1;
  const int pressX = mouseState.x, pressY = mouseState.y;
  for (int i = 0; i <= lastRow; ++i) {
    const int rowTop = ListRowTop(listTop, topGap, rowGap, i);
    // The bounds are strict: a row at 100 takes presses at 101 to 107, and the gap between rows
    // takes none.
    if (x < pressX && pressX < x2 && rowTop < pressY && pressY < rowTop + 8) {
      widgetState.lastTakenPressX = static_cast<int16_t>(pressX);
      widgetState.lastTakenPressY = static_cast<int16_t>(pressY);
      // Written only when a row was hit; otherwise the caller's column stays as it was. For a
      // window asked for at x 10 the second column begins at 324.
      column = twoColumns && pressX > static_cast<int>(window.requestedX1) + kSecondColumnFrom ? 1 : 0;
      return static_cast<int16_t>(i);
    }
  }
  return -1;
}

uint8_t StepToNextChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                               const uint8_t* rowTypes1, const uint8_t* rowTypes2, int16_t lastItem, int16_t lastRow) {
  return StepToChoosableRow(row, top, hiddenBelow, TableOf(column, rowTypes1, rowTypes2), 1, lastItem, lastRow);
}

uint8_t StepToPreviousChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                                   const uint8_t* rowTypes1, const uint8_t* rowTypes2) {
  return StepToChoosableRow(row, top, hiddenBelow, TableOf(column, rowTypes1, rowTypes2), -1, 0, 0);
}

namespace {

// The amount columns of the report rows, from the list's text origin.
constexpr int kFirstColumnLeft = 253, kFirstColumnRight = 308;
constexpr int kSecondColumnLeft = 555, kSecondColumnRight = 610;
constexpr int kColumnSeparator = 308;

// std::tolower is defined only for character values and EOF, so larger key codes go through
// unchanged.
int Folded(int c) { return c >= 0 && c < 256 ? std::tolower(c) : c; }

void DrawRuleRow(int x, int rowTop, int rowGap) {
  // The lines belong to the total in the row above. With rowTop 200 and rowGap 8 that text is at
  // 184, with a rule over it at 176 and the double rule at 190 and 192.
  for (const int y : {rowTop - 10, rowTop - rowGap, rowTop - rowGap - 16}) {
    gfx::Line(x + kFirstColumnLeft, y, x + kFirstColumnRight, y);
    gfx::Line(x + kSecondColumnLeft, y, x + kSecondColumnRight, y);
  }
}

void DrawRow(int x, int x2, int rowTop, int rowGap, const char* text, int cutReach) {
  const int length = static_cast<int>(std::strlen(text));
  // Counts the '%' marks left out so far; j - hidden is the column on the screen.
  int hidden = 0;
  for (int j = 0; j < length; ++j) {
    if (j == 0 && std::strncmp(text, "~~", 2) == 0) {
      DrawRuleRow(x, rowTop, rowGap);
      return;
    }
    // With x 0, x2 320 and cutReach 36, column 35 still fits (316) and column 36 does not (324),
    // so 36 characters are shown.
    if (x + (j - hidden) * 8 + cutReach > x2) {
      ShowStatusLine(text);
      // The next row relies on blue being set, since plain characters are drawn in the current
      // colour.
      gfx::SetColour(gfx::kBlue);
      return;
    }
    if (text[j] == '%') {
      gfx::SetColour(gfx::kLightRed);
      // In "Sa%ve" the v is drawn as a yellow V in column 2. A '%' before a blank or at the end of
      // the text is no mark and is itself drawn in light red; testing for the end also keeps j
      // inside the text.
      if (text[j + 1] != ' ' && text[j + 1] != '\0') {
        gfx::SetColour(gfx::kYellow);
        ++j;
        ++hidden;
      }
      DrawCharAt(static_cast<char>(std::toupper(static_cast<unsigned char>(text[j]))),
                 static_cast<int16_t>(x + (j - hidden) * 8 + 20), static_cast<int16_t>(rowTop));
      gfx::SetColour(gfx::kBlue);
    } else {
      DrawCharAt(text[j], static_cast<int16_t>(x + (j - hidden) * 8 + 20), static_cast<int16_t>(rowTop));
    }
  }
}

}  // namespace

void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour) {
  DrawListItemsCutAt({x, listTop, x2, y2}, items, lastRow, topGap, rowGap, twoColumns, fillColour, kToolkitCutReach);
}

void DrawListItemsCutAt(ScreenRect area, const char* const* items, int16_t lastRow, int16_t topGap, int16_t rowGap,
                        uint8_t twoColumns, int16_t fillColour, int cutReach) {
  const int16_t x = area.x1, listTop = area.y1, x2 = area.x2, y2 = area.y2;
  // The cursor stays hidden until the whole list, separator included, is painted.
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kBlue);
  FillBar(x + 8, listTop + 8, x2 - 8, y2 - 8, fillColour);
  for (int i = 0; i <= lastRow; ++i) {
    // The row number indexes items directly, so a scrolled list passes its table from the top item
    // on.
    DrawRow(x, x2, ListRowTop(listTop, topGap, rowGap, i), rowGap, items[i], cutReach);
  }
  if (twoColumns) {
    gfx::SetColour(gfx::kMagenta);
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kThickWidth);
    // Taking topGap off again undoes the gap ScrollingList put into listTop, so the line starts 8
    // pixels above the list's area.
    gfx::Line(x + kColumnSeparator, listTop - topGap - 8, x + kColumnSeparator, y2 + 1);
    // The line style is kept by the graphics library; left thick, it would carry over into later
    // lines.
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
  }
}

void DrawHiddenRowCount(int16_t x, int16_t y, int16_t count, int16_t fillColour) {
  // "%3.3d..." turns 7 into "007...", six characters of 8 pixels, which is the 48 pixels of the
  // bar.
  FillBar(x, y, x + 48, y + 8, fillColour);
  char text[16];
  std::snprintf(text, sizeof text, "%3.3d...", count);
  const HiddenMouseCursor hidden;
  gfx::OutTextXY(x, y, text);
}

int16_t GetLongestItemLength(const char* const* items, int16_t lastItem) {
  // Without items the result is 1. The '%' marks are counted, so a text may be shown shorter than
  // its length here.
  std::size_t longest = 0;
  for (int i = 0; i <= lastItem; ++i) longest = std::max(longest, std::strlen(items[i]));
  return static_cast<int16_t>(longest + 1);
}

void ShowLongItemOnStatusLine(int16_t index, int16_t visibleChars, const char* const* items) {
  const char* text = items[index];
  // A negative width counts as 0; converted as it is, it would become a huge number and no item
  // would seem long.
  ShowStatusLine(std::strlen(text) > static_cast<std::size_t>(visibleChars < 0 ? 0 : visibleChars) ? text : " ");
  gfx::SetColour(gfx::kBlue);
}

int16_t FindHotkeyItem(int16_t key, int16_t lastItem, const char* const* items) {
  for (int i = 0; i <= lastItem; ++i) {
    // Looks at every '%' in the text, so a mark after an ordinary percent sign is found too.
    for (const char* p = std::strchr(items[i], '%'); p; p = std::strchr(p + 1, '%')) {
      // The end of the text is ruled out, so a key of 0 cannot match a '%' in last place.
      if (p[1] != '\0' && Folded(static_cast<unsigned char>(p[1])) == Folded(key)) return static_cast<int16_t>(i + 1);
    }
  }
  return -1;
}

int16_t FindItemByInitial(int16_t key, int16_t lastItem, const char* const* items, int16_t start) {
  // Compares the very first character, so an item beginning with '%' is not found by the letter
  // after it.
  auto matches = [&](int i) { return Folded(static_cast<unsigned char>(items[i][0])) == Folded(key); };
  for (int i = start < 0 ? 0 : start; i <= lastItem; ++i) {
    if (matches(i)) return static_cast<int16_t>(i);
  }
  // The second pass runs from the top through the whole list, the part already searched included;
  // from start 0 it would only repeat the first.
  if (start > 0) {
    for (int i = 0; i <= lastItem; ++i) {
      if (matches(i)) return static_cast<int16_t>(i);
    }
  }
  return -1;
}

}  // namespace widgets
