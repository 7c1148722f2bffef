#include "rpto/print/print_settings.h"

#include <cstdlib>
#include <cstring>

#include "common/replaced_file.h"
#include "common/system_files.h"
#include "platform/dos.h"
#include "rpto/print/print_request_state.h"
#include "rpto/text_boxes.h"
#include "rpto/text_entry_form.h"

namespace rpto {


namespace {

constexpr int kSettingsFields = 7;
constexpr int16_t kFormBottom = 21;
constexpr int32_t kCopiesAsked = 500;

bool AskManyCopies() {
  return ShowTextYesNoBox(30, 10, 60, 15, "Do You Wants To Have These Much Of Copies?");
}

int32_t DecimalValue(const std::string& digits) { return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10)); }

// A regular file of that name is there (looked at, never opened).
bool RegularFileExists(const std::string& path) {
  return dos::IsFile(path);
}

}  // namespace

PrintSettings SettingsFromEntries(const std::string entries[kSettingsFields], bool (*manyCopiesWanted)()) {
  PrintSettings settings;
  settings.copies = DecimalValue(entries[0]);
  if (settings.copies > kCopiesAsked && !manyCopiesWanted()) settings.copies = 1;
  settings.rowsPerPage = static_cast<int16_t>(DecimalValue(entries[2]));
  // A page needs a row: no entry (or 0) keeps the start value.
  if (settings.rowsPerPage < 1) settings.rowsPerPage = PrintSettings{}.rowsPerPage;
  settings.separatorHeight = static_cast<int16_t>(DecimalValue(entries[3]));
  settings.breakChar = entries[4].empty() ? PrintSettings{}.breakChar : entries[4][0];
  settings.showContinued = entries[5] == "Y";
  settings.continuedWithNumber = entries[6] == "Y";
  if (settings.copies < 1) settings.copies = 1;
  settings.printPageNumbers = entries[1] == "Y";
  return settings;
}

void EditPrintSettings() {
  static const char* const kTexts[kSettingsFields] = {"1", "N", "78", "4", "-", "Y", "N"};
  static const char* const kLabels[kSettingsFields] = {"No of Copies",         "PrintPageNos (Y/N)",
                                                       "Page Break After Row", "Page Separator Height",
                                                       "Page Break With Char", "Show Continued(Y/N)",
                                                       "Show Continued With Page No's(Y/N)"};
  static const int16_t kWidths[kSettingsFields] = {7, 2, 4, 3, 2, 2, 2};
  static const int16_t kXs[kSettingsFields] = {40, 40, 40, 40, 40, 40, 40};
  static const int16_t kYs[kSettingsFields] = {2, 4, 6, 8, 11, 13, 15};
  static const uint8_t kTypes[kSettingsFields] = {0, 2, 0, 0, 1, 2, 2};
  static const uint8_t kShown[kSettingsFields] = {1, 1, 1, 1, 1, 1, 1};
  static const uint8_t kEditable[kSettingsFields] = {0, 0, 0, 0, 0, 0, 0};
  static const int16_t kKinds[kSettingsFields] = {-1, -1, -1, -1, -1, -1, -1};
  static const int16_t kRows[kSettingsFields] = {1, 1, 1, 1, 1, 1, 1};
  char results[kSettingsFields][kFormResultSize] = {};
  RunTextEntryForm(kSettingsFields, kTexts, kLabels, kWidths, results, kXs, kYs, kTypes, kShown, kEditable, kKinds,
                   kRows, kFormBottom);
  std::string entries[kSettingsFields];
  for (int i = 0; i < kSettingsFields; ++i) entries[i] = results[i];
  rptoState.printSettings = SettingsFromEntries(entries, AskManyCopies);
}

std::string AskPrintFileName() {
  static const char* const kTexts[1] = {"Report.txt"};
  static const char* const kLabels[1] = {" File Name: "};
  static const int16_t kWidths[1] = {43}, kXs[1] = {16}, kYs[1] = {3}, kKinds[1] = {-1}, kRows[1] = {1};
  static const uint8_t kTypes[1] = {1}, kShown[1] = {1}, kEditable[1] = {0};
  constexpr std::size_t kPathLength = 42;
  for (;;) {
    char results[1][kFormResultSize] = {};
    RunTextEntryForm(1, kTexts, kLabels, kWidths, results, kXs, kYs, kTypes, kShown, kEditable, kKinds, kRows, 10);
    std::string path(results[0], strnlen(results[0], kPathLength));
    if (common::IsSystemFileName(path)) {
      ShowTextMessageBox(common::kSystemFileRefusal, true);
      continue;
    }
    if (RegularFileExists(path) && !ShowTextYesNoBox(30, 10, 55, 14, "File Already Exists. Replace It ? ")) continue;
    // Checked, not emptied: the old file stays until the print is whole.
    if (const int error = common::OutputFileProblem(path); error != 0) {
      ShowTextMessageBox("Can Not Open File", false);
      ShowTextMessageBox(dos::ErrorText(error), false);
      continue;
    }
    return path;
  }
}

}  // namespace rpto
