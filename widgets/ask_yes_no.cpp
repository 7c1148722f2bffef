/*
 * Asks a modal question in a window with two buttons and returns the answer as 1 or 0. The inner
 * loop polls the clock, idle time, keyboard and buttons until a key or an answer turns up; the
 * outer loop turns the key into an answer, and a key that means nothing starts the polling again.
 */
#include "widgets/ask_yes_no.h"

#include <cctype>

#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "common/push_button.h"
#include "platform/kbd.h"
#include "widgets/clock_widget.h"
#include "widgets/framed_window.h"
#include "widgets/key_wait.h"

using namespace common;

namespace widgets {

namespace {

constexpr int kUndecided = -1;
constexpr int16_t kNoKey = -1;

// tolower is defined only for character values and EOF, so key codes outside 0 to 255 pass
// unchanged.
int LowerCase(int16_t key) { return key >= 0 && key < 256 ? std::tolower(key) : key; }

}  // namespace

uint8_t AskYesNo(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t normalColour,
                 int16_t focusColour) {
  MessageWindow window;
  MessageWindow::Create(&window, x1, y1, x2, y2);
  window.Open(text, "", 0, 1);
  PushButton buttons[2];
  PushButton::Create(&buttons[0], x1 + 25, y2 - 20, x1 + 65, y2 - 8, "Yes", 1, 0);
  buttons[0].Draw(focusColour, 9);
  PushButton::Create(&buttons[1], x1 + 125, y2 - 20, x1 + 160, y2 - 8, "No", 0, 0);
  buttons[1].Draw(3, 9);
  int focus = 0;
  // Keys typed before the question appeared must not answer it.
  FlushKeyboard();
  int answer = kUndecided;
  idleStart = Now_s();
  while (answer == kUndecided) {
    int16_t key = kNoKey;
    while (answer == kUndecided && key == kNoKey) {
      screenClock.Update();
      // A question left open counts as idle too; the log-out answers No.
      idleSeconds = Now_s() - idleStart;
      if (LoggedOutWhileIdle()) {
        answer = 0;
        break;
      }
      if (kbd::KeyWaiting()) key = GetKey();
      if (key == kKeyTab || key == kKeyLeft || key == kKeyRight) {
        buttons[focus].Unfocus(normalColour);
        if (key == kKeyTab) focus = 1 - focus;
        else focus = key == kKeyLeft ? 0 : 1;
        buttons[focus].Focus(focusColour);
        // The key is used up by moving the focus, so polling goes on.
        key = kNoKey;
      }
      if (buttons[0].WasClicked()) answer = 1;
      else if (buttons[1].WasClicked()) answer = 0;
    }
    // A click or the log-out has decided already.
    if (answer != kUndecided) break;
    if (LowerCase(key) == 'y') answer = 1;
    else if (LowerCase(key) == 'n') answer = 0;
    else if (key == kKeyEnter) answer = focus == 0 ? 1 : 0;
    else if (key == kKeyEsc) answer = 0;
  }
  buttons[0].Destroy(0);
  buttons[1].Destroy(0);
  window.Destroy(0);
  return static_cast<uint8_t>(answer);
}

}  // namespace widgets
