#pragma once
// The headless text screen of this test process: a fresh screen per test,
// scripted keys, and the cells read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/con.h"
#include "platform/headless/script.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "rpto/text_window.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_text.h"

namespace texttest {

class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::UseHeadlessMachine();
    pc::Start("rpto_tests");
    con::TextModeOn();
    rpto::SetTextWindow(1, 1, 80, 25);
    con::TextAttr(0x07);
    con::ClrScr();
    kbd::Flush();
    trace_ = folder_ / "trace";
    traceVariable_.emplace("ORVANTA_TRACE", trace_);
    snapshotsVariable_.emplace("ORVANTA_SNAPSHOTS", folder_.Path());
  }

  // A text dump written by a script's `snap NAME`: 25 lines of 80 characters.
  std::vector<std::string> Snapshot(const std::string& name) const {
    return fixture::TextDumpRows(folder_ / (name + ".txt"));
  }

  // The events of a script, one a line, released as the widgets poll.
  void Script(const std::string& lines, const std::source_location& where = std::source_location::current()) {
    static int serial = 0;
    const std::string path = folder_ / ("script" + std::to_string(++serial));
    folder_.WriteText("script" + std::to_string(serial), lines);
    if (!headless::LoadScript(path.c_str(), true))
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the script did not load";
  }

  // One screen row (1-based), 80 characters.
  static std::string Row(int row) {
    std::vector<uint8_t> cells(160);
    con::GetText(1, row, 80, row, cells.data());
    std::string text;
    for (int i = 0; i < 80; ++i) text.push_back(static_cast<char>(cells[2 * i]));
    return text;
  }
  static std::string Cells(int left, int row, int right) { return Row(row).substr(left - 1, right - left + 1); }
  static uint8_t Attribute(int column, int row) {
    uint8_t cell[2];
    con::GetText(column, row, column, row, cell);
    return cell[1];
  }
  static std::vector<uint8_t> Screen() {
    std::vector<uint8_t> cells(80 * 25 * 2);
    con::GetText(1, 1, 80, 25, cells.data());
    return cells;
  }
  // Fills the screen with a pattern, so that what a widget leaves behind shows.
  static void PaintPattern() {
    std::vector<uint8_t> cells(80 * 25 * 2);
    for (std::size_t i = 0; i < 80 * 25; ++i) {
      cells[2 * i] = static_cast<uint8_t>('a' + i % 26);
      cells[2 * i + 1] = static_cast<uint8_t>(0x10 + i % 7);
    }
    con::PutText(1, 1, 80, 25, cells.data());
  }
  // The tones the widgets sounded ("tone HZ LENGTH" lines of the trace).
  std::vector<std::string> Tones() const {
    std::vector<std::string> tones;
    const std::string text = fixture::ReadTextFile(trace_);
    std::size_t at = 0;
    while ((at = text.find(" tone ", at)) != std::string::npos) {
      std::size_t end = text.find('\n', at);
      tones.push_back(text.substr(at + 1, end - at - 1));
      at = end;
    }
    return tones;
  }

  fixture::TempFolder folder_{"orvanta-rpto"};
  std::string trace_;
  // Set once the machine runs; put back with the test.
  std::optional<fixture::ScopedEnv> traceVariable_, snapshotsVariable_;
};

}  // namespace texttest
