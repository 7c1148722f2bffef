/*
 * Fills in the picker's settings for a titled list and starts it on a checked item; the texts are
 * passed as pointers and must stay valid until the pick returns.
 */
#include "acctmain/books/pick_one.h"

#include "widgets/list_picker.h"

using namespace widgets;

namespace acctmain {

int16_t PickOne(common::ScreenRect rect, std::vector<const char*> items, const PickOneOptions& options) {
  const int16_t count = static_cast<int16_t>(items.size());
  // With 5 items, 4 is kept while 5 and -1 become 0.
  const int16_t preselected = options.preselected < 0 || options.preselected >= count ? 0 : options.preselected;
  return PickFromList(rect, items.data(), count,
                      {.topGap = options.topGap,
                       .rowGap = options.rowGap,
                       .textXOffset = options.textOffset,
                       .titled = 1,
                       .title = options.title,
                       .saveBackground = options.saveScreen,
                       .preselected = preselected,
                       .sorted = options.sorted});
}

}  // namespace acctmain
