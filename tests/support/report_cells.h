#pragma once
// The cells of a report line as the reports lay them out: fixed columns,
// blank-padded, amounts as plain numbers (a blank cell is 0).
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/caller.h"

namespace fixture {

inline std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cell of `width` characters from `from`, blanks trimmed.
inline std::string Cell(const std::string& line, std::size_t from, std::size_t width) {
  if (from >= line.size()) return {};
  return Trim(line.substr(from, width));
}

// A cell as an amount; a blank cell is 0, and a cell that is no number
// fails at the caller.
inline double Amount(const std::string& cell, const Where& where = Where::current()) {
  const std::string text = Trim(cell);
  if (text.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0')
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "not an amount: \"" << cell << "\"";
  return value;
}

// The words of a line that read as numbers.
inline std::vector<double> Amounts(const std::string& line) {
  std::vector<double> amounts;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') amounts.push_back(value);
  }
  return amounts;
}

inline double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum;
}

struct TwoSidedRow {
  std::string leftName, leftAmount, rightName, rightAmount;
};
// Name and amount of the left and the right column of a two-sided line
// (profit and loss account, balance sheet) with the given widths.
inline TwoSidedRow SplitTwoSided(const std::string& line, int nameWidth = 23, int amountWidth = 11) {
  const std::size_t w1 = static_cast<std::size_t>(nameWidth), w2 = static_cast<std::size_t>(amountWidth);
  return {Cell(line, 0, w1), Cell(line, w1 + 1, w2), Cell(line, w1 + w2 + 3, w1), Cell(line, 2 * w1 + w2 + 4, w2)};
}

}  // namespace fixture
