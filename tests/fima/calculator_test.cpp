/*
 * Checks the calculator through its two entry points: CalculatorAnswer, which returns the text
 * "expression : result", and EvaluateExpression, which reads an 80-byte slot and writes the answer
 * over it. Tables of expressions pin down the arithmetic, the refusals and the results that are
 * not finite. The remaining tests cover length: how a long expression is shortened, where the
 * answer is cut, and which bytes of the slot change.
 */
#include "fima/calculator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fima/frame.h"

namespace {

struct CalculatorCase {
  const char* expression;
  const char* answer;
};

void PrintTo(const CalculatorCase& c, std::ostream* os) { *os << '"' << c.expression << '"'; }

class CalculatorTest : public ::testing::TestWithParam<CalculatorCase> {};

TEST_P(CalculatorTest, AnswersExpressionColonResult) {
  EXPECT_EQ(fima::CalculatorAnswer(GetParam().expression), GetParam().answer);
}

// Equal rank makes 2^3^2 equal (2^3)^2 = 64 and 2*3^2 equal (2*3)^2 = 36. A trailing operator is
// dropped, and so is what follows a finished number: "1 2+1" counts as 1+1 and "1.2.3+1" as 1.2+1.
// A sign after an operator is accepted only with a space between them, as in "5 + - 3". Results
// show at most 16 significant digits, which is why 0.1+0.2 prints as 0.3.
INSTANTIATE_TEST_SUITE_P(Arithmetic, CalculatorTest,
                         ::testing::Values(
                             // '*', '/' and '^' rank alike, left to right, before '+' and '-'
                             CalculatorCase{"2+3*4", "2+3*4 : 14"}, CalculatorCase{"2^3^2", "2^3^2 : 64"},
                             CalculatorCase{"2*3^2", "2*3^2 : 36"}, CalculatorCase{"8/2/2", "8/2/2 : 2"},
                             CalculatorCase{"10-2-3", "10-2-3 : 5"}, CalculatorCase{"-5+2", "-5+2 : -3"},
                             CalculatorCase{"7+", "7+ : 7"}, CalculatorCase{"1 2+1", "1 2+1 : 2"},
                             CalculatorCase{"5 + - 3", "5 + - 3 : 2"},
                             CalculatorCase{"1/3", "1/3 : 0.3333333333333333"}, CalculatorCase{"", " : 0"},
                             CalculatorCase{"  ", "   : 0"}, CalculatorCase{"2.5*4", "2.5*4 : 10"},
                             CalculatorCase{"1.2.3+1", "1.2.3+1 : 2.2"}, CalculatorCase{"0.1+0.2", "0.1+0.2 : 0.3"},
                             CalculatorCase{"2^-1", "2^-1 : Error: Continuous Operators"},
                             CalculatorCase{"1e5", "1e5 : Illegal Char e At 2, Use only +,-,*,/,^"}));

// Positions in the message count from 1, so the "a" of "12a" is at 3. Parentheses are refused like
// letters.
INSTANTIATE_TEST_SUITE_P(Refusals, CalculatorTest,
                         ::testing::Values(CalculatorCase{"5+-3", "5+-3 : Error: Continuous Operators"},
                                           CalculatorCase{"5**3", "5**3 : Error: Continuous Operators"},
                                           CalculatorCase{"12a", "12a : Illegal Char a At 3, Use only +,-,*,/,^"},
                                           CalculatorCase{"(1+2)", "(1+2) : Illegal Char ( At 1, Use only +,-,*,/,^"}));

// Division by zero, overflow and undefined powers give one error text,
// never "inf" or "nan", and the program goes on to answer.
INSTANTIATE_TEST_SUITE_P(NotFinite, CalculatorTest,
                         ::testing::Values(CalculatorCase{"1/0", "1/0 : Error: Result Undefined Or Too Large"},
                                           CalculatorCase{"0/0", "0/0 : Error: Result Undefined Or Too Large"},
                                           CalculatorCase{"10^400", "10^400 : Error: Result Undefined Or Too Large"},
                                           CalculatorCase{"0-8^0.5*0", "0-8^0.5*0 : 0"},
                                           CalculatorCase{"0-2^0.5", "0-2^0.5 : -1.414213562373095"},
                                           // an infinite step is an error even when a later step would hide it
                                           CalculatorCase{"1/0^0", "1/0^0 : Error: Result Undefined Or Too Large"},
                                           CalculatorCase{"0^0.5-1/0",
                                                          "0^0.5-1/0 : Error: Result Undefined Or Too Large"}));

// 42 characters and three dots take 45 places, as many as the longest expression the next test
// shows whole, so with " : " the result starts at index 48 in both.
TEST(CalculatorDisplay, LongExpressionShownAsFirst42CharactersAndDots) {
  std::string expression(50, '1');
  expression[25] = '+';
  std::string answer = fima::CalculatorAnswer(expression);
  EXPECT_EQ(answer.substr(0, 48), expression.substr(0, 42) + "... : ");
  // 79 characters and the closing NUL just fill an 80-byte slot.
  EXPECT_LE(answer.size(), 79u);
}

TEST(CalculatorDisplay, ExpressionOf45CharactersShownWhole) {
  std::string expression(45, '2');
  EXPECT_EQ(fima::CalculatorAnswer(expression).substr(0, 48), expression + " : ");
}

// The expression has 44 characters, short enough to be shown whole, and the full text comes to 87,
// so the last 8 are lost.
TEST(CalculatorDisplay, AnswerCutTo79Characters) {
  std::string expression = std::string(43, '1') + "a";
  std::string full = expression + " : Illegal Char a At 44, Use only +,-,*,/,^";
  EXPECT_EQ(fima::CalculatorAnswer(expression), full.substr(0, 79));
}

TEST(CalculatorSlot, AnswerWrittenOverTheExpressionKeepsTheTail) {
  char slot[80];
  std::memset(slot, 'x', sizeof slot);
  const char* expression = "2+3*4 and some more text to make it long";
  std::memcpy(slot, expression, std::strlen(expression) + 1);
  // The return value is 0 even though the expression is refused; the error is reported only in the
  // text.
  EXPECT_EQ(fima::EvaluateExpression(slot), 0);
  const std::string answer = "2+3*4 and some more text to make it long : Illegal Char a At 7, Use only +,-,*,/,^";
  // The full answer has 82 characters. The 40 of the expression must survive at its start although
  // source and target are the same buffer.
  EXPECT_EQ(std::string(slot), answer.substr(0, 79));
  EXPECT_EQ(slot[79], '\0');
}

TEST(CalculatorSlot, ShortAnswerLeavesTheBytesAfterItsNul) {
  char slot[80];
  std::memset(slot, 'x', sizeof slot);
  // Six bytes, to take the NUL along with the five characters.
  std::memcpy(slot, "2*3^2", 6);
  fima::EvaluateExpression(slot);
  EXPECT_STREQ(slot, "2*3^2 : 36");
  // The answer fills bytes 0 to 9 and its NUL byte 10, so byte 11 is the first that must stay as
  // it was. Padding the slot with zeros would break this.
  EXPECT_EQ(slot[11], 'x');
  EXPECT_EQ(slot[79], 'x');
}

TEST(CalculatorSlot, UnterminatedSlotReadAs79Characters) {
  char slot[80];
  std::memset(slot, '1', sizeof slot);
  fima::EvaluateExpression(slot);
  // The exponent shows how much was read: 79 ones are about 1.1e+78, while all 80 bytes would give
  // e+79.
  EXPECT_EQ(std::string(slot), (std::string(42, '1') + "... : 1.111111111111111e+78"));
}

}  // namespace
