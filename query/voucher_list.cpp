/*
 * Lists the vouchers of the entries file page by page and starts a query when one is chosen on the
 * key bar. Run checks the file, counts its vouchers, rewinds it and draws them one at a time,
 * stopping at each full page and at the end. Both stops show the bar and hand its buttons to
 * HandleSortButton; once a query has run, the list ends rather than resuming. Counting and reading
 * share the global entriesFile and its position, which is why the rewind stands between them.
 */
#include "query/voucher_list.h"

#include <algorithm>

#include "common/exits.h"
#include "common/keys_mouse.h"
#include "entries/entries_file.h"
#include "platform/gfx.h"
#include "query/key_panel.h"
#include "query/list_screen.h"
#include "query/queries.h"
#include "query/query_state.h"

using namespace common;
using namespace entries;

namespace query {

namespace {

// The values are the places of the captions on the key bar, so both must keep the same order.
enum SortButton : int16_t { kByNumber = 0, kByDate = 1, kByAccount = 2, kByAmount = 3, kToggleSort = 4 };

class VoucherList {
 public:
  VoucherList() : rows_(kListX0) {
    KeyPanel::Create(&bar_, 250, 455, 635, 473, 1);
    const char captions[5][kKeyPanelCaptionSize] = {"VoucherNo", "Date", "Account", "Amount", "ToggleSort"};
    const int16_t codes[5] = {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5};
    bar_.Layout(captions, codes, 5);
    names_ = AccountNameTable();
  }
  ~VoucherList() { bar_.Destroy(); }
  // A copy's destructor would call Destroy on the bar a second time.
  VoucherList(const VoucherList&) = delete;
  VoucherList& operator=(const VoucherList&) = delete;

  void Run();

 private:
  enum class Wait { kEndList, kNextPage };
  void ShowPageEnd();
  Wait WaitAtPageEnd();
  void WaitAtLastPage();

  KeyPanel bar_;
  RowBoxes rows_;
  EntryLineList list_;
  std::vector<const char*> names_;
  // All three count vouchers, not rows; pageStart_ is the value of shown_ when the page began.
  int32_t total_ = 0, shown_ = 0, pageStart_ = 0;
  int16_t rowOffset_ = 0;
};

void VoucherList::ShowPageEnd() {
  // Keys typed while the page was being drawn are dropped, so they cannot answer the wait that
  // follows.
  FlushKeyboard();
  // The lower bound keeps the first figure within the total: an empty list shows 0 instead of 1,
  // and a last page without a new voucher shows 12 of 12 instead of 13.
  DrawPageFigures(static_cast<uint32_t>(std::min(pageStart_ + 1, total_)), static_cast<uint32_t>(shown_),
                  static_cast<uint32_t>(total_));
  bar_.Draw();
  DrawDisplayOrder(0, kFileOrder);
}

VoucherList::Wait VoucherList::WaitAtPageEnd() {
  ShowPageEnd();
  // Set only after the figures are drawn, since they still need the start of the page just ended.
  pageStart_ = shown_;
  for (;;) {
    int16_t key = -1;
    int16_t pressed = bar_.WaitForInput(key);
    if (key == kKeyEsc) {
      EntryLineList::Clear(list_);
      ClearGraphicsScreen();
      return Wait::kEndList;
    }
    // HandleSortButton resets `pressed`, so what follows is decided by `key`, which stays -1 after
    // a click.
    if (pressed >= 0 && HandleSortButton(pressed) == 1) return Wait::kEndList;
    // A click on ToggleSort waits on; a key (F5 too) shows the next page.
    if (key < 0) continue;
    rowOffset_ = 0;
    ClearGraphicsScreen();
    DrawListHeader(kListX0, kListY0);
    return Wait::kNextPage;
  }
}

void VoucherList::WaitAtLastPage() {
  ShowPageEnd();
  for (;;) {
    int16_t key = -1;
    int16_t pressed = bar_.WaitForInput(key);
    if (key < 0) {
      if (HandleSortButton(pressed) == 1) return;
      continue;
    }
    // A key that selects an entry runs it and the list ends either way.
    if (pressed >= 0) HandleSortButton(pressed);
    else ClearGraphicsScreen();
    return;
  }
}

void VoucherList::Run() {
  // Damaged books are not listed: the first damaged voucher is named and
  // the program ends with status 1.
  entriesFile.chartAccounts = static_cast<int>(names_.size());
  if (!CheckEntriesFile(entriesFile)) StopWithMessage(("\n" + entriesFile.damage).c_str(), 1);
  DrawListHeader(kListX0, kListY0);
  ResetMouse();
  ShowMouseCursor();
  total_ = CountVouchers(entriesFile);
  // Counting leaves the file where its reading stopped, so the listing has to go back to the
  // start.
  RewindEntriesFile(entriesFile);
  const AccountNames names(names_, IdentityPermutation());
  // The first voucher is read ahead of the loop and the next at its end, so atEnd is tested before
  // anything is drawn.
  readnextfullentry(entriesFile, list_, kPeriodAll);
  while (!entriesFile.atEnd) {
    EntryLineList::RewindEditCursor(list_);
    EntryLineList::LoadAtCursor(list_, currentEntryLine);
    ++shown_;
    rows_.DrawHead(rowOffset_, currentEntryLine, gfx::kYellow, gfx::kYellow);
    for (EntryLine* line = list_.head; line; line = line->next) {
      rows_.DrawLine(rowOffset_, *line, names.Of(line->Account()), gfx::kYellow, gfx::kYellow);
      rowOffset_ = static_cast<int16_t>(rowOffset_ + kRowPitch);
      // The test follows each line, so a voucher can run over to the next page. Its remaining
      // lines go on there without a repeated head.
      if (rowOffset_ >= kPageFullOffset && WaitAtPageEnd() == Wait::kEndList) return;
    }
    EntryLineList::Clear(list_);
    readnextfullentry(entriesFile, list_, kPeriodAll);
  }
  WaitAtLastPage();
}

}  // namespace

// A voucher may span several records and counts once, when its last one has been read: a deleted
// record, a voucher of two records and one of a single record give 2. A voucher cut off by the end
// of the file is left out.
int32_t CountVouchers(EntriesFileCursor& cursor) {
  RewindEntriesFile(cursor);
  int32_t count = 0;
  while (cursor.ReadRecord()) {
    if (cursor.record.IsDeleted()) continue;
    bool complete = true;
    while (cursor.record.HasMoreRecords()) {
      if (!cursor.ReadRecord()) {
        complete = false;
        break;
      }
    }
    if (!complete) break;
    ++count;
  }
  return count;
}

uint8_t HandleSortButton(int16_t& pressed) {
  AccountPermutation permutation = IdentityPermutation();
  const int16_t entry = pressed;
  // The caller's button is cleared before the query runs, so the same press is not handled twice.
  pressed = -1;
  switch (entry) {
    case kByNumber: RunNumberQuery(kVoucherKey, permutation); break;
    case kByDate: RunDateQuery(permutation); break;
    case kByAccount: RunAccountQueryWithNameSort(permutation); break;
    case kByAmount: RunNumberQuery(kAmountKey, permutation); break;
    case kToggleSort:
      queryState.sortAscending = queryState.sortAscending ? 0 : 1;
      DrawSortOrder();
      return 0;
    default: break;
  }
  ClearGraphicsScreen();
  // 1 tells the caller that the screen has been cleared and its list is over; only ToggleSort
  // answers 0.
  return 1;
}

void ShowVoucherList() {
  // The bar is released by the destructor on each way Run returns.
  VoucherList list;
  list.Run();
}

}  // namespace query
