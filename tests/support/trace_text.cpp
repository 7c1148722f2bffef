/*
 * Reads the trace and text dumps of a run back as strings, rows and drawn texts for tests to
 * compare. The parsers take the trace as a string already read, so one read can serve several
 * queries.
 */
#include "tests/support/trace_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fixture {

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<TracedText> TracedTexts(const std::string& trace) {
  std::vector<TracedText> texts;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    long long ms = 0;
    TracedText t;
    int used = 0;
    // %n stores how far the scan got but does not count in the result, so a full match returns 4.
    if (std::sscanf(line.c_str(), "%lld text %d %d %d %n", &ms, &t.x, &t.y, &t.colour, &used) < 4 || used == 0)
      continue;
    // Cuts from the first quote after the numbers to the last on the line, so quotes inside the
    // text survive.
    const std::size_t open = line.find('"', static_cast<std::size_t>(used)), close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    t.text = line.substr(open + 1, close - open - 1);
    texts.push_back(t);
  }
  return texts;
}

std::vector<std::string> TraceLines(const std::string& trace, const std::string& word) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find(word) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TextDumpRows(const std::string& path) {
  std::vector<std::string> rows;
  std::istringstream in(ReadTextFile(path));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

}  // namespace fixture
