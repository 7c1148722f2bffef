#pragma once
// The form engine: a screen of up to 20 input fields edited one after the
// other, with Up to go back, Esc to quit, passwords typed twice and a
// closing "  Accept" question.
#include <cstdint>
#include <span>

#include "widgets/input_box.h"

namespace widgets {

constexpr int kFormFields = 20;
constexpr int kFormValueSize = 80;

// One field of a form.
struct FormField {
  const char* label = "";  // shown left of the box
  int16_t maxLength = 0;   // the input box's
  int16_t visibleWidth = 0;
  // The current value on entry, the edited value on return.
  char value[kFormValueSize] = {};
  int16_t x = 0;  // the box's top left corner
  int16_t y = 0;
  uint8_t kind = kTextInput;  // an InputKind
  uint8_t noEmpty = 0;        // passed to the editor
};

struct FormOptions {
  uint8_t isSettings = 0;  // the settings screen: its hint, and No does not end the pass
  uint8_t checkBooks = 0;  // passed to every field's edit
  uint8_t setPeriod = 0;
};

// 1 when the form was accepted, -1 when the user quit (or the idle log-out
// happened). The values are edited in place either way; fields past the
// twentieth are left alone.
int16_t RunForm(std::span<FormField> fields, const FormOptions& options = {});

}  // namespace widgets
