/*
 * Fills layout boxes from plain values for the default title and from a designer field on Accept,
 * with the same length limits for both.
 */
#include "rpto/print/page_layout.h"

#include "rpto/text_field.h"

namespace rpto {

namespace {

std::string Cut(const std::string& text, std::size_t slot) {
  // The slot size is one more than the longest text kept: slot 40 leaves at most 39 characters.
  return text.size() < slot ? text : text.substr(0, slot - 1);
}

}  // namespace

void FillLayoutBox(LayoutBox& box, const std::string& text, const std::string& label, int x, int y, int width) {
  box.width = static_cast<int16_t>(width);
  box.height = 1;
  box.x = static_cast<int16_t>(x);
  box.y = static_cast<int16_t>(y);
  box.label = Cut(label, kLayoutLabelSize);
  box.text = Cut(text, kLayoutTextSize);
  box.showLabel = 0;
  box.editable = 0;
  box.kind = -1;
}

void TextField::ToLayoutBox(LayoutBox& box) const {
  box.width = width;
  box.height = height;
  box.x = x;
  box.y = y;
  box.label = label.substr(0, rpto::kLayoutLabelSize - 1);
  box.text = text.substr(0, rpto::kLayoutTextSize - 1);
  box.showLabel = showLabel;
  box.editable = editable;
  box.kind = kind;
}

}  // namespace rpto
