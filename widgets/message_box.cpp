/*
 * Puts up a modal box by stacking a message window and a button, waiting, then taking both down in
 * reverse order. Start-up code also enters the box in the common library's hook table.
 */
#include "widgets/message_box.h"

#include "common/keys_mouse.h"
#include "common/ok_box.h"
#include "common/program_hooks.h"
#include "common/push_button.h"
#include "platform/gfx.h"
#include "widgets/framed_window.h"

using namespace common;

namespace widgets {

namespace {

// Where acctmain's toolkit is linked, a button short of memory says so in
// the toolkit's own box.
const bool registered = [] {
  // Starts from the table in use, so the other hooks keep their values.
  common::ProgramHooks hooks = common::CurrentProgramHooks();
  hooks.buttonMemoryShortage = ShowNotEnoughMemory;
  common::SetProgramHooks(hooks);
  return true;
}();

}  // namespace

void ShowMessageBox(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  (void)registered;
  // Fill and colour are saved before any drawing and put back after the wait.
  const gfx::FillSettings fill = gfx::GetFillSettings();
  const int colour = gfx::GetColour();
  MessageWindow window;
  MessageWindow::Create(&window, x1, y1, x2, y2);
  window.Open(text, "", 0, 1);
  const int middle = (x1 + x2) / 2;
  PushButton ok;
  // For x 200 to 450 the middle is 325 and the button runs from 313 to 337.
  PushButton::Create(&ok, middle - 12, y2 - 24, middle + 12, y2 - 10, "Ok", 0, 0);
  ok.Draw(11, 9);
  FlushKeyboard();
  WaitForOk(ok);
  gfx::SetFillStyle(fill.pattern, fill.colour);
  gfx::SetColour(colour);
  ok.Destroy(0);
  window.Destroy(0);
}

void ShowNotEnoughMemory() { ShowMessageBox("Not Enough Memory", 200, 200, 450, 260); }

}  // namespace widgets
