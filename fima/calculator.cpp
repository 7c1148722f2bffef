#include "fima/calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fima/frame.h"

namespace fima {

namespace {

// Division by zero, overflow and undefined powers all end here: the answer
// must stay readable, never "inf" or "nan".
constexpr const char* kNotFiniteText = "Error: Result Undefined Or Too Large";

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

bool IsAllowed(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ' ' || IsOperator(c); }

// The standard decimal conversion of an operand: blanks skipped, stops at
// the first character that cannot continue the number, empty gives 0.
double OperandValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Left to right over the operators of one rank; each replaces its two
// neighbours by the result. False when a step leaves the finite doubles.
bool ReduceRank(std::vector<double>& values, std::vector<char>& operators, const char* rank) {
  std::size_t i = 0;
  while (i < operators.size()) {
    char op = operators[i];
    if (!std::strchr(rank, op)) {
      ++i;
      continue;
    }
    double a = values[i], b = values[i + 1], r = 0;
    switch (op) {
      case '*': r = a * b; break;
      case '/': r = a / b; break;
      case '^': r = std::pow(a, b); break;
      case '+': r = a + b; break;
      case '-': r = a - b; break;
    }
    if (!std::isfinite(r)) return false;
    values[i] = r;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

std::string ResultText(const std::string& expression) {
  for (std::size_t i = 0; i < expression.size(); ++i) {
    if (!IsAllowed(expression[i])) {
      char text[80];
      std::snprintf(text, sizeof text, "Illegal Char %c At %d, Use only +,-,*,/,^", expression[i],
                    static_cast<int>(i + 1));
      return text;
    }
  }
  for (std::size_t i = 1; i < expression.size(); ++i) {
    if (IsOperator(expression[i]) && IsOperator(expression[i - 1])) return "Error: Continuous Operators";
  }
  std::vector<double> values;
  std::vector<char> operators;
  std::string operand;
  for (char c : expression) {
    if (IsOperator(c)) {
      values.push_back(OperandValue(operand));
      operators.push_back(c);
      operand.clear();
    } else {
      operand.push_back(c);
    }
  }
  values.push_back(OperandValue(operand));
  if (!ReduceRank(values, operators, "*/^") || !ReduceRank(values, operators, "+-")) return kNotFiniteText;
  char text[40];
  std::snprintf(text, sizeof text, "%.16g", values[0]);
  return text;
}

}  // namespace

std::string CalculatorAnswer(const std::string& expression) {
  std::string shown = expression.size() >= 46 ? expression.substr(0, 42) + "..." : expression;
  std::string answer = shown + " : " + ResultText(expression);
  if (answer.size() > kCalculatorSlotSize - 1) answer.resize(kCalculatorSlotSize - 1);
  return answer;
}

int EvaluateExpression(char expression[80]) {
  std::string text(expression, strnlen(expression, kCalculatorSlotSize - 1));
  std::string answer = CalculatorAnswer(text);
  // Only the answer and its NUL are written: the rest of the slot keeps the
  // tail of the expression, as the reply has always carried it.
  std::memcpy(expression, answer.c_str(), answer.size() + 1);
  return 0;
}

}  // namespace fima
