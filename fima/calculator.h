#pragma once
// The calculator's arithmetic (command 10): one line of answer for any
// expression of digits, points, blanks and + - * / ^.
#include <string>

#include "common/calculator_exchange.h"

namespace fima {

using common::kCalculatorSlotSize;

// The answer text for an expression: its display copy, " : " and the result
// or the error, at most 79 characters.
std::string CalculatorAnswer(const std::string& expression);

}  // namespace fima
