#pragma once
// What a headless run leaves to read: its trace (the texts drawn, the
// tones, the child runs, one event a line) and the text dumps of its
// `snap` lines.
#include <string>
#include <vector>

namespace fixture {

// A whole host file as text; empty when there is none.
std::string ReadTextFile(const std::string& path);

// One text drawn in graphics mode, as the trace records it (escapes kept).
struct TracedText {
  int x = 0, y = 0, colour = 0;
  std::string text;
};
std::vector<TracedText> TracedTexts(const std::string& trace);

// The trace lines that contain the word.
std::vector<std::string> TraceLines(const std::string& trace, const std::string& word);

// A text dump of a `snap NAME` (NAME.txt), one string a screen row.
std::vector<std::string> TextDumpRows(const std::string& path);

}  // namespace fixture
