#include "acctmain/books/pick_one.h"

#include "widgets/list_picker.h"

using namespace widgets;

namespace acctmain {

int16_t PickOne(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::vector<const char*> items, int16_t topGap,
                int16_t rowGap, int16_t textOffset, const char* title, uint8_t saveScreen, int16_t preselected,
                uint8_t sorted) {
  const int16_t count = static_cast<int16_t>(items.size());
  if (preselected < 0 || preselected >= count) preselected = 0;
  return PickFromList({x1, y1, x2, y2}, items.data(), count,
                      {.topGap = topGap, .rowGap = rowGap, .textXOffset = textOffset, .titled = 1, .title = title,
                       .saveBackground = saveScreen, .preselected = preselected, .sorted = sorted});
}

}  // namespace acctmain
