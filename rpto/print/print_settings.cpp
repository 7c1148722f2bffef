/*
 * Turns what the user types into print settings and into the name of a file to print to. Both
 * questions run through RunTextEntryForm, which returns only once its entries are accepted.
 * EditPrintSettings copies the field texts out and SettingsFromEntries converts them, so the
 * conversion needs no screen of its own. The result replaces rptoState.printSettings as a whole,
 * while the file name is returned to the caller.
 */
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

bool AskManyCopies() { return ShowTextYesNoBox(30, 10, 60, 15, "Do You Wants To Have These Much Of Copies?"); }

// Text without digits gives 0, which the caller replaces where 0 makes no sense. The narrowing is
// harmless for form input: a field takes one character less than its width, so at most 999999
// copies, 999 rows and 99 separator lines.
int32_t DecimalValue(const std::string& digits) {
  return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

// A regular file of that name is there (looked at, never opened).
bool RegularFileExists(const std::string& path) { return dos::IsFile(path); }

}  // namespace

PrintSettings SettingsFromEntries(const std::string entries[kSettingsFields], bool (*manyCopiesWanted)()) {
  // Starts from the defaults, so pageWidth, which has no entry, stays 80.
  PrintSettings settings;
  settings.copies = DecimalValue(entries[0]);
  // The question comes only above the limit: 500 passes unasked, 501 asks, and "no" falls back to
  // a single copy.
  if (settings.copies > kCopiesAsked && !manyCopiesWanted()) settings.copies = 1;
  settings.rowsPerPage = static_cast<int16_t>(DecimalValue(entries[2]));
  // A page needs a row: no entry (or 0) keeps the start value.
  if (settings.rowsPerPage < 1) settings.rowsPerPage = PrintSettings{}.rowsPerPage;
  settings.separatorHeight = static_cast<int16_t>(DecimalValue(entries[3]));
  // An empty entry has no first character to take, so the default "-" stands in.
  settings.breakChar = entries[4].empty() ? PrintSettings{}.breakChar : entries[4][0];
  // Comparing with a capital "Y" is enough, since a Yes/No field stores its answer in capitals
  // even when a small letter was typed.
  settings.showContinued = entries[5] == "Y";
  settings.continuedWithNumber = entries[6] == "Y";
  if (settings.copies < 1) settings.copies = 1;
  settings.printPageNumbers = entries[1] == "Y";
  return settings;
}

void EditPrintSettings() {
  // The same starting texts every time, not the current settings.
  TextEntryField fields[kSettingsFields] = {
      {.initialText = "1", .label = "No of Copies", .width = 7, .x = 40, .y = 2, .inputType = TextInputType::Digits},
      {.initialText = "N",
       .label = "PrintPageNos (Y/N)",
       .width = 2,
       .x = 40,
       .y = 4,
       .inputType = TextInputType::YesNo},
      {.initialText = "78",
       .label = "Page Break After Row",
       .width = 4,
       .x = 40,
       .y = 6,
       .inputType = TextInputType::Digits},
      {.initialText = "4",
       .label = "Page Separator Height",
       .width = 3,
       .x = 40,
       .y = 8,
       .inputType = TextInputType::Digits},
      {.initialText = "-", .label = "Page Break With Char", .width = 2, .x = 40, .y = 11},
      {.initialText = "Y",
       .label = "Show Continued(Y/N)",
       .width = 2,
       .x = 40,
       .y = 13,
       .inputType = TextInputType::YesNo},
      {.initialText = "N",
       .label = "Show Continued With Page No's(Y/N)",
       .width = 2,
       .x = 40,
       .y = 15,
       .inputType = TextInputType::YesNo},
  };
  RunTextEntryForm(fields, kFormBottom);
  std::string entries[kSettingsFields];
  // The order of the fields table is the index order SettingsFromEntries reads; moving a field
  // means changing both.
  for (int i = 0; i < kSettingsFields; ++i) entries[i] = fields[i].result;
  rptoState.printSettings = SettingsFromEntries(entries, AskManyCopies);
}

std::string AskPrintFileName() {
  constexpr std::size_t kPathLength = 42;
  for (;;) {
    // "Report.txt" every time.
    TextEntryField name[1] = {{.initialText = "Report.txt", .label = " File Name: ", .width = 43, .x = 16, .y = 3}};
    RunTextEntryForm(name, 10);
    // The field is 43 wide and so takes 42 characters, the same bound as here.
    std::string path(name[0].result, strnlen(name[0].result, kPathLength));
    // Comes before the replace question, so a refused name never gets as far as an offer to
    // overwrite it.
    if (common::IsSystemFileName(path)) {
      ShowTextMessageBox(common::kSystemFileRefusal, true);
      continue;
    }
    // Answering "no" returns to the name form without a message.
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
