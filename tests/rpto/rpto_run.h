#pragma once
// Runs the real print program as acctmain's printing hand-off does: GLBFILE
// and a print request in a fresh folder, scripted keys, the printer sink a
// file of the folder; the printed bytes read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/print_request.h"
#include "tests/support/caller.h"
#include "tests/support/company_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/trace_text.h"

namespace rptotest {

// The set-up menu's items from a fresh run (the highlight on the first).
inline const std::string kOpenPrintMenu = "key Down\nkey Down\nkey Down\nkey Enter\n";
// Printing runs without a key; this much idle time lets it finish before
// the script's next event (a waiting key would count as a key pressed
// during the print).
inline const std::string kLetPrintFinish = "wait 300\n";
inline const std::string kPrintToPrinter = kOpenPrintMenu + "key Down\nkey Enter\n" + kLetPrintFinish;
// The same when the set-up menu's highlight stands on another item.
inline std::string PrintToPrinterFrom(int highlighted) {
  std::string keys;
  for (int i = highlighted; i < 3; ++i) keys += "key Down\n";
  return keys + "key Enter\nkey Down\nkey Enter\n" + kLetPrintFinish;
}
inline const std::string kLeave = "key Esc\n";

// The keys of one form field: Enter keeps its text, a Y/N field takes one
// key, any other takes the text typed and Enter.
inline std::string FieldKeys(const std::string& value, bool yesNo = false) {
  if (value.empty()) return "key Enter\n";
  if (yesNo) return "key " + value + "\n";
  return "text " + value + "\nkey Enter\n";
}

struct SettingsEntries {
  std::string copies, pageNumbers, rowsPerPage, separator, breakChar, showContinued, withNumber;
};
// The settings form from the set-up menu's first item, accepted.
inline std::string SettingsKeys(const SettingsEntries& s) {
  return "key Enter\n" + FieldKeys(s.copies) + FieldKeys(s.pageNumbers, true) + FieldKeys(s.rowsPerPage) +
         FieldKeys(s.separator) + FieldKeys(s.breakChar) + FieldKeys(s.showContinued, true) +
         FieldKeys(s.withNumber, true) + "key y\n";
}

inline std::string BodyLine(int i) { return "Line " + std::to_string(i); }

inline common::PrintRequest Request(int16_t type, int lines) {
  common::PrintRequest request;
  request.titleText = "Report";
  request.subTitleText = "Sundry Debtors A/c";
  common::SetSlotText(request.company.name, "Test Traders");
  common::SetSlotText(request.company.address, "12 Main Road");
  common::SetSlotText(request.company.taxNumber, "TX-99");
  common::SetSlotText(request.company.booksBegin, "01-04-2003");
  common::SetSlotText(request.company.userNames[0], "admin");
  request.company.userCount = 1;
  request.reportType = type;
  request.totalLine = "Total                                           1000.00         1000.00";
  request.columnHeading = "Particulars                                       Debit          Credit";
  for (int i = 1; i <= lines; ++i) request.lines.push_back(BodyLine(i));
  return request;
}

class RptoRun : public ::testing::Test {
 protected:
  fixture::ProgramRun Run(const std::vector<uint8_t>& request, const std::string& script,
                          std::vector<std::pair<std::string, std::string>> environment = {}) {
    fixture::GlbContents contents;
    contents.commandCode = 1;
    folder_.WriteGlbFile(contents);
    folder_.WriteRequest(request);
    return RunAsIs(script, std::move(environment));
  }
  fixture::ProgramRun Run(const common::PrintRequest& request, const std::string& script,
                          std::vector<std::pair<std::string, std::string>> environment = {}) {
    return Run(common::EncodePrintRequest(request), script, std::move(environment));
  }
  fixture::ProgramRun RunAsIs(const std::string& script,
                              std::vector<std::pair<std::string, std::string>> environment = {}) {
    fixture::RunOptions options;
    options.script = script;
    options.environment = {{"ORVANTA_SNAPSHOTS", folder_.Path()},
                           {"ORVANTA_TRACE", folder_ / "trace"},
                           {"ORVANTA_PRINTER", folder_ / "printer.out"}};
    for (auto& setting : environment) options.environment.push_back(setting);
    options.timeout_s = 120;
    return fixture::RunProgramIn(folder_.Path(), "rpto.dat", options);
  }

  std::string Text(const std::string& file) const { return fixture::ReadTextFile(folder_ / file); }
  std::string Printed() const { return Text("printer.out"); }
  std::string Trace() const { return Text("trace"); }
  // A text dump of a script's `snap NAME`, one string a screen row.
  std::vector<std::string> Snapshot(const std::string& name) const {
    return fixture::TextDumpRows(folder_ / (name + ".txt"));
  }

  // The printed bytes against tests/rpto/golden/NAME; ORVANTA_UPDATE_GOLDEN=1
  // writes them as the new golden file. A difference fails at the caller.
  static void ExpectGolden(const std::string& name, const std::string& printed,
                           const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace trace(where);
    const std::string path = std::string(ORVANTA_SOURCE_DIR) + "/tests/rpto/golden/" + name;
    const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      fixture::WriteHostFile(path, std::vector<uint8_t>(printed.begin(), printed.end()));
      return;
    }
    std::vector<uint8_t> golden = fixture::ReadHostFile(path);
    EXPECT_EQ(printed, std::string(golden.begin(), golden.end())) << "against " << path;
  }

  fixture::CompanyFolder folder_;
};

// How often `part` stands in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace rptotest
