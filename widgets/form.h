#pragma once
// The form engine: a screen of up to 20 input fields edited one after the
// other, with Up to go back, Esc to quit, passwords typed twice and a
// closing "  Accept" question.
#include <cstdint>

namespace widgets {

constexpr int kFormFields = 20;
constexpr int kFormValueSize = 80;

// 1 when the form was accepted, -1 when the user quit (or the idle log-out
// happened). The values are edited in place either way.
int16_t RunForm(int16_t count, const char* const* labels, const int16_t* maxLengths, const int16_t* visibleWidths,
                char (*values)[kFormValueSize], const int16_t* xs, const int16_t* ys, const uint8_t* kinds,
                const uint8_t* noEmptyFlags, uint8_t isSettings, uint8_t checkBooks, uint8_t setPeriod);

}  // namespace widgets
