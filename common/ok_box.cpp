/*
 * Runs the box from start to end: the panel saves the screen, the button is drawn over it, the
 * wait blocks, and the saved image goes back.
 */
#include "common/ok_box.h"

#include "common/keys_mouse.h"
#include "common/panel.h"
#include "common/push_button.h"
#include "platform/kbd.h"

namespace common {

namespace {

bool ClosesBox(int c) { return c == 'O' || c == 'o' || c == 13 || c == 27; }

}  // namespace

void WaitForOk(PushButton& ok) {
  for (;;) {
    // Any other key is read and dropped, and the wait goes on.
    if (kbd::KeyWaiting() && ClosesBox(ReadRawKeyChar())) return;
    if (ok.WasClicked()) return;
  }
}

void ShowOkBox(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Panel panel;
  Panel::Create(&panel, x1, y1, x2, y2);
  panel.Draw(text, 7, 1, 1, 0);
  const int centre = (x1 + x2) / 2;
  PushButton ok;
  PushButton::Create(&ok, centre - 12, y2 - 24, centre + 12, y2 - 10, "Ok", 0, 0);
  ok.DrawCentred(11, 9, 7);
  WaitForOk(ok);
  panel.RestoreBackground();
  ok.Destroy(0);
  panel.Destroy(0);
}

}  // namespace common
