/*
 * Runs hledger through a shell pipe and turns its printed CSV into strings and whole cents that a
 * test can compare.
 */
#include "tests/support/hledger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fixture {

bool HledgerAvailable() { return std::filesystem::exists(kHledger); }

std::string RunHledger(const std::string& journalPath, const std::string& arguments, bool& ended) {
  const std::string command = std::string(kHledger) + " -f '" + journalPath + "' " + arguments;
  std::string output;
  ended = false;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // A status of 0 needs both a normal end and exit code 0; when the pipe never opened, `ended`
    // stays false and the output is empty.
    ended = pclose(pipe) == 0;
  }
  return output;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& output) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t p = 0;
    // Fields are found by their quotes, so a comma inside one stays in its text; a line without
    // quotes still gives an empty row.
    while ((p = line.find('"', p)) != std::string::npos) {
      const std::size_t end = line.find('"', p + 1);
      if (end == std::string::npos) break;
      fields.push_back(line.substr(p + 1, end - p - 1));
      p = end + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

// Rounding matters because 0.29 * 100 is slightly under 29 in binary and a plain cast would give
// 28.
int64_t ToCents(const std::string& text) { return std::llround(std::atof(text.c_str()) * 100); }

}  // namespace fixture
