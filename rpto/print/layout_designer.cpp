/*
 * Lets the user rearrange a page layout on the screen. DesignLayout turns the layout's boxes into
 * text fields, then loops over one look at the menu and one pass of the mouse, and writes the
 * fields back only when Accept finds no overlap. CheckBoxApart is the one overlap test behind
 * dragging, placing a new box and accepting. The mouse helpers work on the shared mouseState,
 * which the loop refreshes before each pass. Fields are addressed by their index in the vector, so
 * a deletion shifts those after it.
 */
#include "rpto/print/layout_designer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "platform/clock.h"
#include "platform/con.h"
#include "platform/dos.h"
#include "rpto/list_menu.h"
#include "rpto/print/default_title_layout.h"
#include "rpto/print/menu_choice.h"
#include "rpto/print/print_request_state.h"
#include "rpto/random_below.h"
#include "rpto/text_boxes.h"
#include "rpto/text_entry_form.h"
#include "rpto/text_window.h"

using namespace common;

namespace rpto {

// The order must match DesignerItem: the position chosen in the menu selects the text in
// DesignerItemText and is stored as the kind of the new box.
const char* const designerItems[kDesignerItemCount] = {
    "COMP NAME",   "ADDRESS",     "TAX NO", "Books Begin From", "User Name", " PERIOD ", "Comment Box", "Line",
    "Report Date", "Report Time", "Title",  "Sub Title",        "Accept"};

namespace {

constexpr int kNewBoxX = 35;
constexpr int kNewBoxY = 18;
// A screen too full for a new box: the walk gives up after this many steps.
constexpr int kMaxWalkSteps = 20000;
// Positions in a field's popupItems. Other choices, and Esc with its -1, close the popup without
// further action here.
constexpr int kDeleteCaption = 4;
constexpr int kPropertiesCaption = 5;
const char* const kOverlapTail = " are Overlaping Each Other. Make them Separate and than continue...";
const char* const kNoMoreBoxes = "No More Boxes Can Be Added";

std::string OrUnknown(const std::string& text) { return text.empty() ? "UnKnown" : text; }

// Formats with two conversions pass a dummy third value, which snprintf ignores. A longer result
// would be cut to 39 characters.
std::string Printed(const char* format, int a, int b, int c) {
  char text[40];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// The fallback is decided for each index on its own: a layout with one box supplies text 0 itself
// and takes text 1 from the source. Where both are too short the text is empty.
std::string BoxText(const PageLayout& layout, const PageLayout& source, int index) {
  if (layout.count > index) return layout.boxes[index].text;
  return source.count > index ? source.boxes[index].text : "";
}

bool Overlap(const TextField& a, const TextField& b) {
  // Ranges are half open, so boxes may touch: x 10 with width 5 covers columns 10 to 14, and a box
  // at x 15 on the same row is apart from it.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Would field `index` overlap another when moved by (dx, dy)?
bool OverlapsWhenMoved(BoxFields& fields, int index, int dx, int dy) {
  // The coordinates are changed only for the test and put back before returning; nothing is drawn,
  // so the caller decides whether the field really moves.
  TextField& field = *fields[index];
  field.x = static_cast<int16_t>(field.x + dx);
  field.y = static_cast<int16_t>(field.y + dy);
  const bool overlaps = !CheckBoxApart(fields, index, true);
  field.x = static_cast<int16_t>(field.x - dx);
  field.y = static_cast<int16_t>(field.y - dy);
  return overlaps;
}

void DragBox(BoxFields& fields, int index) {
  TextField& field = *fields[index];
  int lastX = mouseState.x, lastY = mouseState.y;
  while (mouseState.buttons & 1) {
    ReadMouseState(mouseState);
    if (mouseState.x == lastX && mouseState.y == lastY) continue;
    // Driver units become cells: a pointer going from 80 to 96 moves the box by 2 columns.
    const int dx = (mouseState.x - lastX) / 8, dy = (mouseState.y - lastY) / 8;
    // The first step that would cause an overlap ends the drag, and the box stays at the last free
    // place it reached.
    if (OverlapsWhenMoved(fields, index, dx, dy)) break;
    field.Move(dx, dy);
    lastX = mouseState.x;
    lastY = mouseState.y;
  }
}

void EditBoxProperties(TextField& field) {
  const std::string width = std::to_string(field.width);
  // The entries borrow the buffers of field.text and width, so neither string may change before
  // the form has returned.
  TextEntryField entries[2] = {{.initialText = field.text.c_str(), .label = "Text", .width = 40, .x = 20, .y = 2},
                               {.initialText = width.c_str(),
                                .label = "Width",
                                .width = 2,
                                .x = 20,
                                .y = 4,
                                .inputType = TextInputType::Digits}};
  RunTextEntryForm(entries, 21);
  // The old picture is removed before text and width change, and the field is drawn again only
  // when both are set.
  field.RestoreBackground();
  field.text = entries[0].result;
  int wanted = std::atoi(entries[1].result);
  // The text length plus one is the lower bound, so a 10-character text with "5" entered gets
  // width 11. The limit at the right edge is applied last and wins: at x 60 the width is at most
  // 19.
  wanted = std::max(wanted, static_cast<int>(field.text.size()) + 1);
  wanted = std::min(wanted, 79 - field.x);
  field.width = static_cast<int16_t>(wanted);
  field.maxX = static_cast<int16_t>(80 - field.width);
  field.Draw(true);
}

// The popup of a field; true when the field was deleted.
bool RunBoxPopup(BoxFields& fields, int index) {
  TextField& field = *fields[index];
  // The six rows go below the box when there is room, otherwise directly above it: a box on row 16
  // gets its popup on rows 17 to 22, one on row 18 on rows 12 to 17.
  const int top = field.y + 8 < 25 ? field.y + 1 : field.y - 6;
  field.RefreshPopupItems();
  const char* captions[6];
  std::size_t longest = 0;
  for (int i = 0; i < 6; ++i) {
    captions[i] = field.popupItems[i].c_str();
    longest = std::max(longest, field.popupItems[i].size());
  }
  // Near the right edge the popup moves left so that all of it shows.
  const int left = std::max(1, std::min(field.x + 2, 80 - 1 - static_cast<int>(longest)));
  // A bottom of top + 7 gives exactly six visible rows, so the popup never scrolls.
  std::unique_ptr<ListMenu> popup = ListMenu::Create(static_cast<int16_t>(left), static_cast<int16_t>(top),
                                                     static_cast<int16_t>(top + 7), 6, captions, 0);
  if (!popup) {
    dos::PrintOut(" NOT ENOUGH MEMORY");
    return false;
  }
  const int chosen = ChooseFromMenu(*popup);
  // The popup's cells go back before the field is edited or removed, as both of these restore the
  // field's own background.
  popup->RestoreBackground();
  popup.reset();
  if (chosen == kPropertiesCaption && field.editable) EditBoxProperties(field);
  if (chosen == kDeleteCaption) {
    field.RestoreBackground();
    // The reference field is dead after this line, and the next field now has this index; the true
    // result tells the caller's loop not to advance.
    fields.erase(fields.begin() + index);
    return true;
  }
  return false;
}

}  // namespace

bool AddDesignerBox(BoxFields& fields, int item, const std::string& text) {
  // The width is the length of the text, and only an address box is two rows high.
  std::unique_ptr<TextField> field =
      TextField::Create(kNewBoxX, kNewBoxY, static_cast<int16_t>(text.size()), designerItems[item], 1,
                        static_cast<int16_t>(item), 0, item == kAddressItem ? 2 : 1, text.c_str());
  if (!field) return false;
  field->Draw(true);
  fields.push_back(std::move(field));
  const int last = static_cast<int>(fields.size()) - 1;
  // The box joins the vector first so that CheckBoxApart can compare it by index with the others.
  // The test runs before each move, so a box that is free at its start position stays there.
  for (int step = 0; !CheckBoxApart(fields, last, true); ++step) {
    if (step == kMaxWalkSteps) {
      // Giving up takes the box off the screen as well as out of the vector, leaving the other
      // fields as they were.
      fields.back()->RestoreBackground();
      fields.pop_back();
      return false;
    }
    fields.back()->Move(RandomBelow(3) - 1, RandomBelow(3) - 1);
  }
  return true;
}

std::string DesignerItemText(int item, const std::string& title, const std::string& subTitle) {
  const CompanyRecord& company = rptoState.activeCompany;
  // Date and time are those of the moment the box is added, kept as plain text: five past nine
  // gives " 9:05".
  const clk::DateTime now = clk::Now();
  switch (item) {
    case kCompanyNameItem: return RightAligned(OrUnknown(SlotText(company.name)), 30);
    case kAddressItem: return RightAligned(OrUnknown(SlotText(company.address)), 35);
    case kTaxNumberItem: return OrUnknown(SlotText(company.taxNumber));
    case kBooksBeginItem: return OrUnknown(SlotText(company.booksBegin));
    // The request does not say who logged in: the company's first user.
    case kUserNameItem: return OrUnknown(SlotText(company.userNames[0]));
    case kPeriodItem:
      return Printed("%d-%d-%d", periodStart.day, periodStart.month, periodStart.year) + " - " +
             Printed("%d-%d-%d", periodEnd.day, periodEnd.month, periodEnd.year);
    case kCommentItem: return "Enter Comment";
    case kLineItem: return std::string(15, '-');
    case kReportDateItem: return Printed("%d-%d-%d ", now.day, now.month, now.year);
    case kReportTimeItem: return Printed("%2d:%02d", now.hour, now.minute, 0);
    case kTitleItem: return OrUnknown(title);
    case kSubTitleItem: return OrUnknown(subTitle);
    default: return "UnKnown";
  }
}

Result<> CheckBoxApart(const BoxFields& fields, int index, bool againstAll) {
  const int count = static_cast<int>(fields.size());
  // With againstAll false only later fields are compared, so CheckLayoutOverlaps meets each pair
  // once; a moved box needs the full comparison.
  for (int j = againstAll ? 0 : index + 1; j < count; ++j) {
    if (j == index || !Overlap(*fields[index], *fields[j])) continue;
    return Fail("Error: Box " + fields[index]->label + " And Box " + fields[j]->label);
  }
  return Done();
}

Result<> CheckLayoutOverlaps(const BoxFields& fields) {
  for (int i = 0; i + 1 < static_cast<int>(fields.size()); ++i) ORVANTA_TRY(CheckBoxApart(fields, i, false));
  return Done();
}

bool IsPointerOverBox(const TextField& field, int px, int py) {
  // Pointer units start at 0 while rows start at 1, hence the y - 1: a one-row box at x 10, y 3
  // with width 5 takes px 80 to 119 and py 16 to 23.
  return 8 * field.x <= px && px < 8 * (field.x + field.width) && 8 * (field.y - 1) <= py &&
         py < 8 * (field.y + field.height - 1);
}

bool HandleBoxMouse(BoxFields& fields, int index) {
  if ((mouseState.buttons & 1) && IsPointerOverBox(*fields[index], mouseState.x, mouseState.y)) DragBox(fields, index);
  // Read afresh because a drag may just have moved the pointer and changed the buttons. The popup
  // opens only when the right button alone is down.
  MouseState now{};
  ReadMouseState(now);
  if (now.buttons == 2 && IsPointerOverBox(*fields[index], now.x, now.y)) return RunBoxPopup(fields, index);
  return false;
}

Result<> DesignLayout(PageLayout& layout, const PageLayout& titleSource) {
  SetTextWindow(1, 1, 80, 25);
  con::TextBackground(0);
  con::TextColour(1);
  con::ClrScr();
  ShowMouseCursor();
  const std::string title = BoxText(layout, titleSource, 0), subTitle = BoxText(layout, titleSource, 1);
  BoxFields fields;
  for (int i = 0; i < layout.count; ++i) {
    const LayoutBox& box = layout.boxes[i];
    fields.push_back(TextField::Create(box.x, box.y, box.width, box.label.c_str(), box.editable, box.kind,
                                       box.showLabel, box.height, box.text.c_str()));
    if (!fields.back()) {
      fields.pop_back();
      continue;
    }
    fields.back()->Draw(true);
  }
  std::unique_ptr<ListMenu> menu = ListMenu::Create(2, 2, 12, kDesignerItemCount, designerItems, 1);
  // Leaving here keeps the caller's layout untouched, since the boxes are written back only after
  // Accept.
  if (!menu) return ReportedOutOfMemory();
  menu->Show();
  con::GotoXY(1, 24);
  con::TextAttr(0x83);
  con::PutS("Select Accept From Menu To Go Back");
  con::TextAttr(1);
  std::string message;
  for (;;) {
    const int chosen = menu->Poll();
    if (chosen == kAcceptItem) {
      // An overlap sends the user back into the loop with the first pair named, so the loop ends
      // only with a layout whose boxes are apart.
      const Result<> apart = CheckLayoutOverlaps(fields);
      if (apart) break;
      ShowTextMessageBox((apart.Message() + kOverlapTail).c_str(), true);
      continue;
    }
    ReadMousePress(mouseState);
    // The index advances only when the field was kept; after a deletion the same index holds the
    // next field.
    for (int i = 0; i < static_cast<int>(fields.size());)
      if (!HandleBoxMouse(fields, i)) ++i;
    // Covers both no key and Esc, so Esc does not leave the designer.
    if (chosen < 0) continue;
    // Checked before adding, so the fields never outnumber the slots of layout.boxes they are
    // copied into at the end.
    if (fields.size() >= static_cast<std::size_t>(PageLayout::kCapacity) ||
        !AddDesignerBox(fields, chosen, DesignerItemText(chosen, title, subTitle)))
      ShowTextMessageBox(kNoMoreBoxes, false);
  }
  const HiddenMouseCursor hidden;
  layout.count = static_cast<int16_t>(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->ToLayoutBox(layout.boxes[i]);
  fields.clear();
  return Done();
}

}  // namespace rpto
