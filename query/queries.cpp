/*
 * Runs a query over the entries file: asks for an operator, values and an output, indexes the
 * vouchers that match, and shows them in key order on the screen or lists them to the printer or a
 * file. RunQuery holds this path once for all key types; a family class supplies the key, its edit
 * box and its comparison. The index keeps only a key and a file offset, so each voucher is loaded
 * again when its turn comes. The operator, output and error flag travel in queryState, and one
 * EntryLineList holds the current voucher and is cleared before the next is loaded.
 */
#include "query/queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/keys_mouse.h"
#include "common/ok_box.h"
#include "common/replaced_file.h"
#include "entries/entries_file.h"
#include "entries/entry_line.h"
#include "platform/con.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "query/console_prompts.h"
#include "query/exit_with_error.h"
#include "query/key_panel.h"
#include "query/list_screen.h"
#include "query/list_widgets.h"
#include "query/sort_index.h"
#include "query/text_box.h"
#include "widgets/list_picker.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace query {

// A text's position is its operator code: AskQueryOptions stores the pick minus one and Holds
// switches on it, so picking the third text, "Less Than", gives 2. The order must stay that of the
// operator constants.
const char* const queryOperatorTexts[8] = {
    "All",      "Between",     "Less Than", "Greater Than", "Less Than Equal To", "Greater Than Equal To",
    "Equal To", "Not Equal To"};

namespace {

constexpr int16_t kResultDateX = 93;
constexpr int kNameSlotSize = 80;
constexpr char kNameSortFile[] = "SRTFILE2";
constexpr int16_t kCannotOpenNameFile = 101;
const char kSortFileFailure[] = "Sort File Write Error";
const char kOutputFailure[] = "Output Write Error";
constexpr std::size_t kListingChunk = 32 * 1024;
constexpr int kLineWidth = 64;
// Each rule falls in a gap of ListingLine's debit form: the number fills columns 0 to 9, the date
// 13 to 22 and the name 27 to 56, which leaves 11, 25 and 58 free. A changed field width needs
// these changed too.
constexpr int kRuleColumns[] = {11, 25, 58};

// The three families: what the key is, how it is typed and how it is taken
// from a voucher's first line.
struct NumberFamily {
  using KeyKind = NumberKey;
  using Value = uint32_t;
  static int16_t EditValue(TextBox& box, Value& value) { return box.EditNumber(kNumberBox, value); }
  // Amounts are compared in whole units: 100.75 has the key 100, so it matches "Equal To" 100 and
  // not "Greater Than" 100.
  static Value KeyOf(const EntryLine& first, uint8_t kind) {
    return kind == kAmountKey ? AmountKeyOf(first.amount) : first.voucherNumber;
  }
};
struct DateFamily {
  using KeyKind = DateKey;
  using Value = PackedDate;
  static int16_t EditValue(TextBox& box, Value& value) { return box.EditDate(kDateBox, value); }
  static Value KeyOf(const EntryLine& first, uint8_t) { return first.date; }
};
struct AccountFamily {
  using KeyKind = AccountKey;
  using Value = int16_t;
  // The box edits 32 bits, so the value passes through a wider local. It is written back whichever
  // key ended the edit; AskQueryOptions goes on only after Enter.
  static int16_t EditValue(TextBox& box, Value& value) {
    int32_t typed = value;
    const int16_t result = box.EditSignedNumber(kNumberBox, typed);
    value = static_cast<int16_t>(typed);
    return result;
  }
  static Value KeyOf(const EntryLine& first, uint8_t) { return static_cast<int16_t>(first.Account()); }
};

// Every operator is built from the key type's Less alone, so a new family needs no other
// comparison.
template <typename Family>
bool Holds(uint8_t op, const typename Family::Value& key, const typename Family::Value& v1,
           const typename Family::Value& v2) {
  using K = typename Family::KeyKind;
  switch (op) {
    case kAll: return true;
    // Both ends are left out: 10 and 20 match the keys 11 to 19, and a first value not below the
    // second matches nothing.
    case kBetween: return K::Less(v1, key) && K::Less(key, v2);
    case kLessThan: return K::Less(key, v1);
    case kGreaterThan: return K::Less(v1, key);
    case kLessThanEqualTo: return !K::Less(v1, key);
    case kGreaterThanEqualTo: return !K::Less(key, v1);
    case kEqualTo: return !K::Less(key, v1) && !K::Less(v1, key);
    case kNotEqualTo: return K::Less(key, v1) || K::Less(v1, key);
    default: return false;
  }
}

// A list window of short texts; the 1-based pick, or negative for Esc.
int16_t PickFromWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* title, const char** items,
                       int16_t count) {
  // Keys typed before the window opens must not pick an item in it.
  FlushKeyboard();
  ListWindow window;
  ListWindow::Create(&window, x1, y1, x2, y2);
  // Qualified: the widgets' own RunListWindow takes the same arguments.
  const int16_t picked = query::RunListWindow(
      window, items, count,
      {.topGap = 25, .rowGap = 18, .textXOffset = 10, .titled = 1, .title = title, .saveBackground = 1});
  window.Close();
  window.Destroy(0);
  return picked;
}

// The query dialog: operator, values and output. False when a value box
// was left with Esc: the query is cancelled.
template <typename Family>
bool AskQueryOptions(typename Family::Value& value1, typename Family::Value& value2) {
  const char* operators[8];
  for (int i = 0; i < 8; ++i) operators[i] = queryOperatorTexts[i];
  const int16_t picked = PickFromWindow(50, 50, 250, 350, "Query With Option", operators, 8);
  // Esc in the operator list is not a cancel: it means all vouchers. Only leaving a value box
  // without Enter cancels the query.
  const uint8_t op = picked > 0 ? static_cast<uint8_t>(picked - 1) : static_cast<uint8_t>(kAll);
  {
    const HiddenMouseCursor hidden;
    gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
    gfx::SetColour(gfx::kBlue);
    gfx::OutTextXY(100, 105, queryOperatorTexts[op]);
  }
  queryState.queryOperator = op;
  // The box stands to the right of the operator text drawn at x 100 and of its own caption, with
  // 24 pixels to spare. At 8 pixels a character, "Between" gives 56 + 88 + 124 = 268. Both
  // captions have eleven characters, so the two boxes line up.
  const int16_t x = static_cast<int16_t>(gfx::TextWidth(queryOperatorTexts[op]) + gfx::TextWidth("Value     :") + 124);
  TextBox first, second;
  TextBox::Place(&first, x, 100, 9, 9, "Value     :", 1, 8);
  TextBox::Place(&second, x, 140, 9, 9, "End Value :", 1, 8);
  if (op != kAll) {
    first.Draw("", -1, kFilledStyle, 0, gfx::kYellow);
    if (Family::EditValue(first, value1) != kKeyEnter) return false;
    if (op == kBetween) {
      second.Draw("", -1, kFilledStyle, 0, gfx::kYellow);
      if (Family::EditValue(second, value2) != kKeyEnter) return false;
    }
  }
  const char* outputs[3] = {"Screen", "Printer", "File"};
  const int16_t output = PickFromWindow(250, 200, 450, 420, "Output To:", outputs, 3);
  // The pick minus one is the output code, so the texts above must keep the order of the output
  // constants.
  queryState.queryOutput = static_cast<uint8_t>(output - 1);
  return true;
}

// An error shown in the Ok box: the run ends with status 1.
void ShowQueryError(const char* text) {
  ShowOkBox(text, 200, 200, 450, 260);
  queryState.errorShown = true;
}

// Reads the whole entries file once and needs queryState.queryOperator set before. The key is
// taken from a voucher's first line only, so a value that stands on a later line does not make it
// match. The count returned becomes the "Of" figure of the result screen.
template <typename Family>
int32_t IndexMatchingVouchers(SortIndex<typename Family::KeyKind>& index, uint8_t kind,
                              const typename Family::Value& value1, const typename Family::Value& value2) {
  int32_t matches = 0;
  gfx::SetColour(gfx::kBlue);
  ShowStatusLine(" Indexing...");
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  for (;;) {
    const int32_t offset = readnextfullentry(entriesFile, list, kPeriodAll);
    if (offset == -1 || entriesFile.atEnd) break;
    const typename Family::Value key = Family::KeyOf(list.firstLine, kind);
    if (!Holds<Family>(queryState.queryOperator, key, value1, value2)) continue;
    index.Add(key, offset);
    ++matches;
  }
  ShowStatusLine(" ");
  return matches;
}

struct PageState {
  int32_t pageFirst = 1;  // the number of the page's first voucher
  int32_t pageNext = 2;   // one more than the number of vouchers read
  int16_t rowOffset = 0;
};

void WaitForAnyKey() { ReadKey(); }

// The result screen's page buttons: the new page starts one voucher before
// the page (entry 0), at its second voucher (entry 1), or n vouchers after
// its first (entry 2). True when a new page is to be shown from the
// voucher it loaded.
template <typename Index, typename Key>
bool HandlePageButton(int16_t& pressed, Index& index, int32_t readThisPage, Key& key, int32_t& offset, PageState& page,
                      EntryLineList& list) {
  const int16_t entry = pressed;
  pressed = -1;
  int32_t delta = 0;
  switch (entry) {
    case 0: delta = -(readThisPage + 1); break;
    case 1: delta = 1 - readThisPage; break;
    case 2: {
      TextBox box;
      TextBox::Place(&box, 460, 455, 6, 9, "N:", 1, 8);
      box.Draw("0", -1, kFilledStyle, 0, gfx::kYellow);
      int32_t n = 0;
      if (box.EditSignedNumber(kNumberBox, n) != kKeyEnter) return false;
      delta = n - readThisPage;
      break;
    }
    default: return false;
  }
  if (!index.Move(delta)) return false;
  // WaitAtPageEnd has already set pageFirst to pageNext. After a page of vouchers 11 to 16 both
  // are 17 and readThisPage is 6: entry 0 moves by -7 to voucher 10, entry 1 by -5 to 12, and
  // entry 2 with n = 3 by -3 to 14. pageNext gets one more, for the voucher loaded below. The
  // figures change only once the index has accepted the move.
  page.pageFirst += delta;
  page.pageNext += delta + 1;
  EntryLineList::Clear(list);
  if (index.Next(key, offset)) return false;
  LoadVoucherAt(entriesFile, list, offset);
  page.rowOffset = 0;
  ClearGraphicsScreen();
  DrawListHeader(kListX0, kListY0);
  return true;
}

// kEndQuery leaves the list empty. With kNewPage the list holds another voucher, so a line pointer
// into the old one must not be used again. With kGoOn the list is untouched and the voucher goes
// on with its next line.
enum class PageEnd { kEndQuery, kNewPage, kGoOn };

// Serves one run through an index whose first voucher is already loaded, which is why the page
// figures start at 1 and 2. The names and the button bar are held by reference and must outlive
// it.
class ResultScreen {
 public:
  ResultScreen(uint8_t kind, int32_t matches, const AccountNames& names, KeyPanel& bar)
      : kind_(kind), matches_(matches), names_(names), bar_(bar), rows_(kResultDateX) {}

  template <typename Index, typename Key>
  void Run(Index& index, Key& key, int32_t& offset, EntryLineList& list);

 private:
  template <typename Index, typename Key>
  PageEnd WaitAtPageEnd(Index& index, Key& key, int32_t& offset, EntryLineList& list);
  int16_t Colour(bool keyColumn) const { return keyColumn ? gfx::kBlue : gfx::kYellow; }

  const uint8_t kind_;
  const int32_t matches_;
  const AccountNames& names_;
  KeyPanel& bar_;
  RowBoxes rows_;
  PageState page_;
};

template <typename Index, typename Key>
PageEnd ResultScreen::WaitAtPageEnd(Index& index, Key& key, int32_t& offset, EntryLineList& list) {
  FlushKeyboard();
  // When the last voucher runs over a page end, pageFirst is already one past it; with 16 matches,
  // 17 is shown as 16.
  DrawPageFigures(static_cast<uint32_t>(std::min(page_.pageFirst, matches_)),
                  static_cast<uint32_t>(std::min(page_.pageNext - 1, matches_)), static_cast<uint32_t>(matches_));
  bar_.Draw();
  DrawDisplayOrder(1, kind_);
  // Taken before pageFirst moves on, because the page buttons count back from the index position
  // by this number.
  const int32_t readThisPage = page_.pageNext - page_.pageFirst;
  page_.pageFirst = page_.pageNext;
  for (;;) {
    int16_t typed = -1;
    int16_t pressed = bar_.WaitForInput(typed);
    if (typed == kKeyEsc) {
      EntryLineList::Clear(list);
      ClearGraphicsScreen();
      return PageEnd::kEndQuery;
    }
    if (pressed >= 0) {
      if (HandlePageButton(pressed, index, readThisPage, key, offset, page_, list)) return PageEnd::kNewPage;
      continue;
    }
    // A key bound to no button turns the page: the rows start again at the top, in the middle of a
    // voucher if need be, without repeating its number and date.
    page_.rowOffset = 0;
    ClearGraphicsScreen();
    DrawListHeader(kListX0, kListY0);
    return PageEnd::kGoOn;
  }
}

template <typename Index, typename Key>
void ResultScreen::Run(Index& index, Key& key, int32_t& offset, EntryLineList& list) {
  DrawListHeader(kListX0, kListY0);
  for (;;) {
    bool newPage = false;
    int lineNo = 1;
    EntryLine* line = list.head;
    while (line) {
      const bool first = lineNo == 1;
      if (first) {
        currentEntryLine = *line;
        rows_.DrawHead(page_.rowOffset, *line, Colour(kind_ == kVoucherKey), Colour(kind_ == kDateKey));
      }
      // The amount and account keys come from the first line, so only there are these columns
      // shown in the key's blue.
      rows_.DrawLine(page_.rowOffset, *line, names_.Of(line->Account()), Colour(first && kind_ == kAmountKey),
                     Colour(first && kind_ == kAccountKey));
      page_.rowOffset = static_cast<int16_t>(page_.rowOffset + kRowPitch);
      if (page_.rowOffset >= kPageFullOffset) {
        const PageEnd outcome = WaitAtPageEnd(index, key, offset, list);
        if (outcome == PageEnd::kEndQuery) return;
        // The list now holds the new page's first voucher.
        if (outcome == PageEnd::kNewPage) {
          newPage = true;
          break;
        }
      }
      line = line->next;
      ++lineNo;
    }
    if (newPage) continue;
    EntryLineList::Clear(list);
    // Next answers true both at the end of the matches and on a failure; Failed tells them apart.
    const bool atEnd = index.Next(key, offset);
    ++page_.pageNext;
    if (atEnd) {
      if (index.Failed()) ShowQueryError(kSortFileFailure);
      WaitForAnyKey();
      return;
    }
    LoadVoucherAt(entriesFile, list, offset);
  }
}

// Sets the rule columns of a listing line.
void MarkColumns(char* line) {
  for (int column : kRuleColumns) line[column] = '|';
}

std::string ListingAmount(double amount) {
  char text[64];
  // 9999999999.99 just fills the 13 characters; 10000000000.00 needs 14 and becomes '#'. A huge
  // value cut off by the buffer is still longer than 13, so it is caught as well.
  std::snprintf(text, sizeof text, "%13.2lf", amount);
  // A wider amount would push the columns after it out of line.
  if (std::strlen(text) > 13) return std::string(13, '#');
  return text;
}

std::string ListingLine(const EntryLine& first, const EntryLine& line, const char* name) {
  char text[160];
  const std::string amount = ListingAmount(line.amount);
  if (line.IsCredit()) {
    std::snprintf(text, sizeof text, "                           %-30.30s         %s", name, amount.c_str());
  } else {
    std::snprintf(text, sizeof text, "%-10u   %2d-%2d-%4d    %-30.30s   %s", first.voucherNumber, first.date.day,
                  first.date.month, first.date.year, name, amount.c_str());
  }
  MarkColumns(text);
  return text;
}

// The listing on the text screen and into the output, checked write by
// write; the output is written in chunks.
class Listing {
 public:
  explicit Listing(dos::File& out) : out_(out) {}
  bool Put(const std::string& line) {
    con::PutS("\r\n");
    con::PutS(line.c_str());
    pending_ += "\n";
    pending_ += line;
    // A line is only collected until 32 KB are pending, so a write failure can show up many lines
    // later, and the last part reaches the output only through the closing Drain.
    return pending_.size() < kListingChunk || Drain();
  }
  bool Drain() {
    const bool written = pending_.empty() || out_.Write(pending_.data(), pending_.size());
    pending_.clear();
    return written && !out_.Bad();
  }

 private:
  dos::File& out_;
  std::string pending_;
};

// The listing's lines after the one loaded, each voucher's lines and its
// blank line, until the run ends or Esc; false when a write failed.
template <typename Index, typename Key>
bool WriteListing(Listing& listing, Index& index, Key& key, int32_t& offset, EntryLineList& list,
                  const AccountNames& names) {
  char blank[kLineWidth + 1];
  std::memset(blank, ' ', kLineWidth);
  blank[kLineWidth] = '\0';
  MarkColumns(blank);
  for (;;) {
    const EntryLine& first = list.firstLine;
    bool stopped = false;
    for (EntryLine* line = list.head; line && !stopped; line = line->next) {
      if (!listing.Put(ListingLine(first, *line, names.Of(line->Account())))) {
        EntryLineList::Clear(list);
        return false;
      }
      // Takes all waiting keys after each line, so that an Esc behind other keys is still found.
      // The current line stays in the listing, and no blank line follows it.
      while (kbd::KeyWaiting()) {
        if (kbd::ReadKey() == kKeyEsc) stopped = true;
      }
    }
    const bool written = stopped || listing.Put(blank);
    EntryLineList::Clear(list);
    if (!written) return false;
    if (stopped || index.Next(key, offset)) return listing.Drain();
    LoadVoucherAt(entriesFile, list, offset);
  }
}

// The listing to the printer, or to a file that takes the name given only
// when the listing is whole (or stopped with Esc): a failure leaves the
// old file as it was.
template <typename Index, typename Key>
void ListVouchers(Index& index, Key& key, int32_t& offset, EntryLineList& list, const AccountNames& names) {
  // The prompts and the listing use the text screen, so graphics are closed here and resumed
  // before an error box is drawn.
  gfx::CloseGraphics();
  std::string name = "prn";
  bool named = true;
  if (queryState.queryOutput == kToFile) named = AskOutputFileName(name);
  ReplacedFile file;
  bool failed = false;
  if (!named || !file.Open(name)) {
    dos::PrintOut("Can Not Open Device For Output: ");
    std::fflush(stdout);
    dos::WaitChar();
    queryState.errorShown = true;
  } else {
    Listing listing(file.Stream());
    // The order counts: PutInPlace runs only after the lines are written and the index has not
    // failed. WriteListing cannot vouch for the index, since it also answers true when Next
    // stopped on a failure.
    failed = !WriteListing(listing, index, key, offset, list, names) || index.Failed() || !file.PutInPlace();
    if (failed) file.Abandon();
    else WaitForAnyKey();
  }
  gfx::ResumeGraphics();
  gfx::SetBkColour(gfx::kCyan);
  ShowMouseCursor();
  if (failed) ShowQueryError(index.Failed() ? kSortFileFailure : kOutputFailure);
}

template <typename Family>
void RunQuery(uint8_t kind, const std::vector<const char*>& nameTable, AccountPermutation& permutation) {
  using Index = SortIndex<typename Family::KeyKind>;
  ClearGraphicsScreen();
  typename Family::Value value1{}, value2{};
  if (!AskQueryOptions<Family>(value1, value2)) return;
  ClearGraphicsScreen();
  EntryLineList list;
  KeyPanel bar;
  KeyPanel::Create(&bar, 250, 455, 580, 473, 1);
  const char captions[3][kKeyPanelCaptionSize] = {"1 << ", ">> 1 ", "+/- n: "};
  // The position of a code is the entry number HandlePageButton switches on: up is 0, down 1 and
  // F1 2.
  const int16_t codes[3] = {kKeyUp, kKeyDown, kKeyF1};
  bar.Layout(captions, codes, 3);
  ShowMouseCursor();
  RewindEntriesFile(entriesFile);
  Index index;
  Index::Create(&index);
  const int32_t matches = IndexMatchingVouchers<Family>(index, kind, value1, value2);
  typename Index::Key key{};
  int32_t offset = 0;
  const AccountNames names(nameTable, permutation);
  // True on the first call means that nothing matched or that the sort failed; without a match the
  // screen stays empty until a key is pressed.
  if (index.Next(key, offset)) {
    if (index.Failed()) ShowQueryError(kSortFileFailure);
    else WaitForAnyKey();
  } else {
    LoadVoucherAt(entriesFile, list, offset);
    if (queryState.queryOutput == kToScreen) {
      ResultScreen screen(kind, matches, names, bar);
      screen.Run(index, key, offset, list);
    } else if (queryState.queryOutput == kToPrinter || queryState.queryOutput == kToFile) {
      ListVouchers(index, key, offset, list, names);
    }
  }
  Index::Destroy(&index, 0);
  bar.Destroy();
}

}  // namespace

uint32_t AmountKeyOf(double amount) {
  // NaN must go first: it fails every comparison below and would reach the final cast, which C++
  // leaves undefined for it.
  if (std::isnan(amount)) return 0;
  const double whole = std::trunc(amount);
  // Limits are tested before the casts, as converting a double outside the integer's range is
  // undefined. 1234.56 gives 1234 and 5000000000 gives 4294967295.
  if (whole >= 4294967295.0) return 0xFFFFFFFFu;
  if (whole >= 0) return static_cast<uint32_t>(whole);
  // A negative amount (never stored) keeps its 32-bit form, saturated.
  if (whole <= -2147483648.0) return 0x80000000u;
  // The signed step makes the wrap well defined: -1.5 is cut to -1 and becomes 4294967295.
  return static_cast<uint32_t>(static_cast<int32_t>(whole));
}

void RunNumberQuery(uint8_t kind, AccountPermutation& permutation) {
  RunQuery<NumberFamily>(kind, AccountNameTable(), permutation);
}

void RunDateQuery(AccountPermutation& permutation) { RunQuery<DateFamily>(kDateKey, AccountNameTable(), permutation); }

void RunAccountQuery(AccountPermutation& permutation) {
  RunQuery<AccountFamily>(kAccountKey, AccountNameTable(), permutation);
}

// The account query with the names sorted first. The permutation is swapped along with the names,
// so lookups during the query still pair up, and it keeps the sorted order on return. A work file
// that cannot be opened ends the program; a failed write shows the error box and returns before
// anything is sorted.
void RunAccountQueryWithNameSort(AccountPermutation& permutation) {
  dos::File names;
  if (!names.Open(kNameSortFile, dos::OpenMode::ReadWriteTruncate)) ExitWithError(kCannotOpenNameFile);
  std::vector<const char*> table = AccountNameTable();
  bool written = true;
  for (const char* name : table) {
    // Each name takes a fixed slot of 80 bytes, zero-filled and cut at 79 characters, so the file
    // can be read back in equal steps: the name at index 3 starts at byte 240.
    char slot[kNameSlotSize] = {};
    std::snprintf(slot, sizeof slot, "%s", name);
    written = written && names.Write(slot, sizeof slot);
  }
  if (!written || names.Bad()) {
    names.Close();
    ShowQueryError(kSortFileFailure);
    return;
  }
  const int16_t count = static_cast<int16_t>(table.size());
  // The sort needs a selection to follow; no list is shown here, so its final value is not used.
  int16_t preselected = 0;
  SortItemsKeepingSelection(table.data(), count, preselected, &permutation);
  RunQuery<AccountFamily>(kAccountKey, table, permutation);
  // The names back in the table's order, from the slots written before.
  names.Clear();
  names.Seek(0);
  for (int16_t i = 0; i < count; ++i) {
    char slot[kNameSlotSize] = {};
    if (names.Read(slot, sizeof slot) != sizeof slot) break;
    slot[kNameSlotSize - 1] = '\0';
    const int16_t at = FindItemText(table.data(), slot, count);
    if (at >= 0) SwapItems(table.data(), at, i);
  }
  names.Close();
}

}  // namespace query
