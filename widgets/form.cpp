#include "widgets/form.h"

#include <cstring>

#include "common/keys_mouse.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kQuit = -1;
constexpr int16_t kAccepted = 1;
constexpr int kSettingsHintField = 5;
constexpr int kRepeatSize = 10;

// The idle log-out during the question quits as Yes does.
bool AskQuit(int32_t logOutsAtStart) {
  return AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11) != 0 || LoggedOutSince(logOutsAtStart);
}

enum class Repeat { Matched, Quit, LoggedOut };

// The password typed again until both agree.
Repeat RepeatPassword(InputBox& box, int16_t y, const char* password, int32_t logOutsAtStart) {
  for (;;) {
    char repeated[kRepeatSize + 2] = {};
    box.PlaceScaled(420, y, 9, 9, "Repeat", 1, 8);
    box.Draw(" ", -1, kTextInput, 0, 0, 0);
    const int16_t r = box.Edit(kPasswordInput, repeated, 0, 0, 0, 0, 0, 1, 0);
    if (LoggedOutSince(logOutsAtStart)) return Repeat::LoggedOut;
    if (r == kKeyEsc) {
      if (AskQuit(logOutsAtStart)) return Repeat::Quit;
      continue;
    }
    if (std::strcmp(repeated, password) == 0) return Repeat::Matched;
    ShowMessageBox("Password Don't Match", 200, 200, 450, 260);
  }
}

}  // namespace

int16_t RunForm(int16_t count, const char* const* labels, const int16_t* maxLengths, const int16_t* visibleWidths,
                char (*values)[kFormValueSize], const int16_t* xs, const int16_t* ys, const uint8_t* kinds,
                const uint8_t* noEmptyFlags, uint8_t isSettings, uint8_t checkBooks, uint8_t setPeriod) {
  if (count > kFormFields) count = kFormFields;
  const int32_t logOutsAtStart = idleLogOutCount;
  InputBox boxes[kFormFields];
  InputBox repeatBox;
  for (int i = 0; i < count; ++i) {
    // The editor writes at most maxLength + 1 bytes into a value slot.
    const int16_t maxLength = maxLengths[i] < kFormValueSize - 1 ? maxLengths[i] : kFormValueSize - 1;
    boxes[i].PlaceScaled(xs[i], ys[i], visibleWidths[i], maxLength, labels[i], 1, 8);
    boxes[i].Draw(" ", -1, kTextInput, 0, 0, 0);
  }
  for (;;) {
    int i = 0;
    while (i < count) {
      if (isSettings && i == kSettingsHintField) {
        ShowStatusLine("You Can Use Vars eg: %cn=8!3 Is A Counter Initialized To 8 & Increment Of 3");
      }
      if (kinds[i] == kDateInput) {
        const HiddenMouseCursor hidden;
        gfx::OutTextXY(xs[i], ys[i] - 10, "dd-mm-yy");
      }
      upLeavesField = i > 0;
      const int16_t r = boxes[i].Edit(kinds[i], values[i], 1, noEmptyFlags[i], 0, checkBooks, setPeriod, 1, 0);
      upLeavesField = 0;
      // After the idle log-out nothing more is asked or shown.
      if (LoggedOutSince(logOutsAtStart)) return kQuit;
      if (r == kEditUp) {
        --i;
        continue;
      }
      if (r == kKeyEsc) {
        if (AskQuit(logOutsAtStart)) return kQuit;
        continue;
      }
      if (kinds[i] == kYesNoInput && values[i][0] == 'N' && !isSettings) break;
      if (kinds[i] == kPasswordInput) {
        const Repeat repeat = RepeatPassword(repeatBox, ys[i], values[i], logOutsAtStart);
        if (repeat != Repeat::Matched) return kQuit;
      }
      ++i;
    }
    if (AskYesNo("  Accept", 300, 280, 480, 330, 7, 11)) return kAccepted;
    if (LoggedOutSince(logOutsAtStart)) return kQuit;
  }
}

}  // namespace widgets
