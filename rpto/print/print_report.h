#pragma once
// Printing a report list: the layout headers, the heading between rules, the
// body with page breaks and continuation lines, the total block, as many
// copies as the settings ask, to the printer or a file and to the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "rpto/print/page_layout.h"
#include "rpto/print/print_settings.h"

namespace rpto {

// Line ends of printed text, as the printer and DOS text files take them.
constexpr const char* kPrintLineEnd = "\r\n";

// Writes each text to the target and echoes it on the screen. The first
// failed write stops all later ones; the error stays for the report.
class PrintTarget {
 public:
  explicit PrintTarget(dos::File& file) : file_(file) {}
  bool Write(const std::string& text);
  bool LineEnd() { return Write(kPrintLineEnd); }
  bool Ok() const { return error_ == 0; }
  int Error() const { return error_; }
  // Closes the file; a printer command that failed shows here.
  bool Close();
  // The bytes the target took.
  std::size_t Written() const { return written_; }
  // What failed: the printer command's account, or the system's text.
  std::string FailureText() const;

 private:
  dos::File& file_;
  int error_ = 0;
  std::size_t written_ = 0;
};

// The header lines of a layout, without line ends: rows 0 up to the last
// row with boxes, each box's text from its column x (cut to the box's
// width), then the closing empty line.
std::vector<std::string> LayoutHeaderLines(const PageLayout& layout);
bool PrintLayoutHeader(PrintTarget& target, const PageLayout& layout);

// The body's text of one copy for a page-break test: what follows body line
// j (1-based) of `count`.
std::string PageBreakText(const PrintSettings& settings, int32_t j, int32_t count);
// A "~~" body line: "=" under the two amount columns.
std::string DoubleRule(int pageWidth);

enum class PrintOutcome { Printed, Quit, CannotOpen, Failed };

// Prints every copy of the list read from the exchange stream at
// `bodyStart` (N, total line, heading, the body lines), then closes the
// target: a file takes its name only when the print is whole (or quit).
// Failures are reported on the standard error stream.
PrintOutcome PrintReport(const std::string& path, int16_t reportType, int64_t bodyStart, const PageLayout& title,
                         const PageLayout& other);

}  // namespace rpto
