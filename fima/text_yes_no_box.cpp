#include "fima/text_yes_no_box.h"

#include "rpto/text_boxes.h"

using namespace rpto;

namespace fima {

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message) {
  // The print program's box in its older manners: the pointer stays shown
  // while the screen is saved, and the cursor stays where the box left it.
  return rpto::ShowTextYesNoBox(left, top, right, bottom, message,
                                YesNoBoxManners{.hidePointerWhileSaving = false, .restoreCursor = false});
}

}  // namespace fima
