#include "widgets/form.h"

#include <cstring>

#include "common/keys_mouse.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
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
  // The question answers 0 on a log-out, so the count has to be looked at as well.
  return AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11) != 0 || LoggedOutSince(logOutsAtStart);
}

enum class Repeat { Matched, Quit, LoggedOut };

// The password typed again until both agree.
Repeat RepeatPassword(InputBox& box, int16_t y, const char* password, int32_t logOutsAtStart) {
  for (;;) {
    char repeated[kRepeatSize + 2] = {};
    box.PlaceScaled(420, y, 9, 9, "Repeat", 1, 8);
    box.Draw(" ", -1, kTextInput, 0, 0, 0);
    const int16_t r = box.Edit(kPasswordInput, repeated, {.showOld = 0});
    if (LoggedOutSince(logOutsAtStart)) return Repeat::LoggedOut;
    if (r == kEditEscaped) {
      if (AskQuit(logOutsAtStart)) return Repeat::Quit;
      continue;
    }
    if (std::strcmp(repeated, password) == 0) return Repeat::Matched;
    ShowMessageBox("Password Don't Match", 200, 200, 450, 260);
  }
}

}  // namespace

int16_t RunForm(std::span<FormField> fields, const FormOptions& options) {
  if (fields.size() > kFormFields) fields = fields.first(kFormFields);
  const int count = static_cast<int>(fields.size());
  const int32_t logOutsAtStart = idleLogOutCount;
  InputBox boxes[kFormFields];
  InputBox repeatBox;
  for (int i = 0; i < count; ++i) {
    const FormField& field = fields[i];
    // The editor writes at most maxLength + 1 bytes into a value slot.
    const int16_t maxLength = field.maxLength < kFormValueSize - 1 ? field.maxLength : kFormValueSize - 1;
    boxes[i].PlaceScaled(field.x, field.y, field.visibleWidth, maxLength, field.label, 1, 8);
    boxes[i].Draw(" ", -1, kTextInput, 0, 0, 0);
  }
  for (;;) {
    int i = 0;
    while (i < count) {
      FormField& field = fields[i];
      if (options.isSettings && i == kSettingsHintField) {
        ShowStatusLine("You Can Use Vars eg: %cn=8!3 Is A Counter Initialized To 8 & Increment Of 3");
      }
      if (field.kind == kDateInput) {
        const HiddenMouseCursor hidden;
        gfx::OutTextXY(field.x, field.y - 10, "dd-mm-yy");
      }
      upLeavesField = i > 0;
      const int16_t r =
          boxes[i].Edit(field.kind, field.value,
                        {.noEmpty = field.noEmpty, .checkBooks = options.checkBooks, .setPeriod = options.setPeriod});
      upLeavesField = 0;
      // After the idle log-out nothing more is asked or shown.
      if (LoggedOutSince(logOutsAtStart)) return kQuit;
      if (r == kEditUp) {
        --i;
        continue;
      }
      if (r == kEditEscaped) {
        if (AskQuit(logOutsAtStart)) return kQuit;
        continue;
      }
      if (field.kind == kYesNoInput && field.value[0] == 'N' && !options.isSettings) break;
      if (field.kind == kPasswordInput) {
        const Repeat repeat = RepeatPassword(repeatBox, field.y, field.value, logOutsAtStart);
        if (repeat != Repeat::Matched) return kQuit;
      }
      ++i;
    }
    if (AskYesNo("  Accept", 300, 280, 480, 330, 7, 11)) return kAccepted;
    if (LoggedOutSince(logOutsAtStart)) return kQuit;
  }
}

}  // namespace widgets
