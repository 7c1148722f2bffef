#pragma once
// The print settings, their form, and the question for a file to print to.
#include <cstdint>
#include <string>

namespace rpto {

struct PrintSettings {
  int32_t copies = 1;
  int16_t pageWidth = 80;
  int16_t separatorHeight = 4;
  int16_t rowsPerPage = 78;
  char breakChar = '-';
  uint8_t showContinued = 1;
  uint8_t continuedWithNumber = 0;
  uint8_t printPageNumbers = 0;
};

// The settings form: seven fields that always start from the start values.
void EditPrintSettings();
// The settings from the form's entries, in the form's order ("Y" answers as
// such); `manyCopiesWanted` answers the question about more than 500.
PrintSettings SettingsFromEntries(const std::string entries[7], bool (*manyCopiesWanted)());

// Asks until the name given is one a print can be written to: the name.
// The system's own files are refused; a file there is replaced only after
// "yes", and it is not touched until the print is whole.
std::string AskPrintFileName();

}  // namespace rpto
