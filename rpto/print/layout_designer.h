#pragma once
// The page layout designer: the layout's boxes as movable text fields, a
// menu that adds boxes, the mouse that drags them and opens their popup, and
// the overlap check that guards Accept.
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "rpto/print/page_layout.h"
#include "rpto/text_field.h"

namespace rpto {

using BoxFields = std::vector<std::unique_ptr<TextField>>;

// The designer's menu items; an item's number is the kind of the box it adds.
enum DesignerItem {
  kCompanyNameItem,
  kAddressItem,
  kTaxNumberItem,
  kBooksBeginItem,
  kUserNameItem,
  kPeriodItem,
  kCommentItem,
  kLineItem,
  kReportDateItem,
  kReportTimeItem,
  kTitleItem,
  kSubTitleItem,
  kAcceptItem,
  kDesignerItemCount
};
extern const char* const designerItems[kDesignerItemCount];

// The text a new box of an item gets ("UnKnown" for an empty source).
// `title` and `subTitle` serve the "Title" and "Sub Title" items.
std::string DesignerItemText(int item, const std::string& title, const std::string& subTitle);

// A new box of an item at (35, 18), drawn and walked in random steps until
// it shares no cell with another; false (nothing added) when no free place
// is found within a bounded walk.
bool AddDesignerBox(BoxFields& fields, int item, const std::string& text);

// Edits the layout until the user accepts one without overlapping boxes.
// "Title" and "Sub Title" take the first two boxes' texts of the layout, or
// of `titleSource` where the layout has fewer boxes. Fails (reported, the
// layout as it was) when there is no memory for the designer's menu.
common::Result<> DesignLayout(PageLayout& layout, const PageLayout& titleSource);

// Fails when field `index` shares a cell with another (all others, or only
// the later ones); the message names the pair.
common::Result<> CheckBoxApart(const BoxFields& fields, int index, bool againstAll);
// The same for every field: the first pair in field order.
common::Result<> CheckLayoutOverlaps(const BoxFields& fields);

// The pointer (driver units, 8 a cell) over a field's text, its first cell
// included.
bool IsPointerOverBox(const TextField& field, int px, int py);

// One pass of the mouse over field `index`: a drag with the left button, the
// popup with the right. True when the field was deleted.
bool HandleBoxMouse(BoxFields& fields, int index);

}  // namespace rpto
