#include "widgets/message_box.h"

#include "common/flush_keyboard.h"
#include "common/push_button.h"
#include "common/raw_key.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "widgets/message_window.h"

namespace {

bool ClosesBox(int c) { return c == 'O' || c == 'o' || c == 13 || c == 27; }

// Where acctmain's toolkit is linked, a button short of memory says so in
// the toolkit's own box.
const bool registered = [] {
  buttonMemoryShortage = ShowNotEnoughMemory;
  return true;
}();

}  // namespace

void ShowMessageBox(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  (void)registered;
  const gfx::FillSettings fill = gfx::GetFillSettings();
  const int colour = gfx::GetColour();
  MessageWindow window;
  MessageWindow::Create(&window, x1, y1, x2, y2);
  window.Open(text, "", 0, 1);
  const int middle = (x1 + x2) / 2;
  PushButton ok;
  PushButton::Create(&ok, middle - 12, y2 - 24, middle + 12, y2 - 10, "Ok", 0, 0);
  ok.Draw(11, 9);
  FlushKeyboard();
  for (;;) {
    if (kbd::KeyWaiting() && ClosesBox(ReadRawKeyChar())) break;
    if (ok.WasClicked()) break;
  }
  gfx::SetFillStyle(fill.pattern, fill.colour);
  gfx::SetColour(colour);
  ok.Destroy(0);
  window.Destroy(0);
}

void ShowNotEnoughMemory() { ShowMessageBox("Not Enough Memory", 200, 200, 450, 260); }
