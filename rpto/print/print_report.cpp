#include "rpto/print/print_report.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "common/exchange_file.h"
#include "common/keys_mouse.h"
#include "common/print_request.h"
#include "common/replaced_file.h"
#include "platform/con.h"
#include "platform/dos_printer.h"
#include "platform/kbd.h"
#include "rpto/print/menu_choice.h"
#include "rpto/print/print_request_state.h"
#include "rpto/text_boxes.h"
#include "rpto/text_window.h"

using namespace common;

namespace rpto {

namespace {

constexpr int kLastHeaderRow = 23;
const std::string kContinued = " Continued... ";
// The continuation text ends this many columns before the page's right edge.
constexpr int kContinuedRightMargin = 3;
// The double rule's two runs of "=": columns 27 to 34, and the eight
// columns that end 9 before the right edge (64 to 71 on 80 columns).
constexpr int kRuleFirstStart = 27, kRuleFirstEnd = 34;
constexpr int kRuleSecondFromRight = 16, kRuleSecondEndFromRight = 9;
// The balance sheet's column heading: its two sides and the blanks between.
constexpr std::size_t kSheetHeadingGap = 44;

void ScreenColours() {
  con::TextColour(15);
  con::TextBackground(0);
}

// What failed, in one line: the printer command's own account when it
// failed, else the system's text for the error; then what became of the
// output. `kept`: the device took some of it; a file that was being
// replaced is never left half written, so it is as it was.
void ReportWriteFailure(const std::string& reason, bool replacing, bool kept) {
  dos::PrintErr("Can Not Write To Device: %s\n", reason.c_str());
  if (replacing) dos::PrintErr("Printing Stopped. The File Is As It Was Before.\n");
  else if (kept) dos::PrintErr("Printing Stopped. What Was Printed So Far Is Kept.\n");
  else dos::PrintErr("Printing Stopped.\n");
  dos::WaitChar();
}

// Esc asks whether to stop; other keys are dropped.
bool UserQuits() {
  if (!kbd::KeyWaiting()) return false;
  if (ReadKey() != kKeyEsc) return false;
  bool quit = ShowTextYesNoBox(20, 8, 60, 10, "Really Quit ?");
  ScreenColours();
  return quit;
}

}  // namespace

bool PrintTarget::Write(const std::string& text) {
  if (error_) return false;
  if (!file_.Write(text.data(), text.size())) {
    error_ = file_.LastError() ? file_.LastError() : EIO;
    return false;
  }
  written_ += text.size();
  con::PutS(text.c_str());
  return true;
}

bool PrintTarget::Close() {
  file_.Close();
  if (!error_ && file_.Bad()) error_ = file_.LastError() ? file_.LastError() : EIO;
  return Ok();
}

std::string PrintTarget::FailureText() const {
  return file_.PrinterFailure().empty() ? dos::ErrorText(error_) : file_.PrinterFailure();
}

std::vector<std::string> LayoutHeaderLines(const PageLayout& layout) {
  std::vector<const LayoutBox*> boxes;
  for (int i = 0; i < layout.count; ++i) boxes.push_back(&layout.boxes[i]);
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const LayoutBox* a, const LayoutBox* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
  std::vector<std::string> lines;
  std::size_t next = 0;
  // Rows before the first box's are empty; a box above row 0 has no line.
  while (next < boxes.size() && boxes[next]->y < 0) ++next;
  for (int row = 0; row <= kLastHeaderRow && next < boxes.size(); ++row) {
    std::string line;
    for (; next < boxes.size() && boxes[next]->y == row; ++next) {
      const LayoutBox& box = *boxes[next];
      line.resize(static_cast<std::size_t>(std::max<int>(box.x, 0)), ' ');
      // A box narrowed below its text prints what it shows.
      line += box.text.substr(0, static_cast<std::size_t>(std::max<int>(box.width, 0)));
    }
    lines.push_back(line);
  }
  lines.push_back("");
  return lines;
}

bool PrintLayoutHeader(PrintTarget& target, const PageLayout& layout) {
  SetTextWindow(1, 1, 80, 25);
  ScreenColours();
  for (const std::string& line : LayoutHeaderLines(layout)) {
    if (!target.Write(line) || !target.LineEnd()) return false;
  }
  return true;
}

std::string DoubleRule(int pageWidth) {
  std::string rule;
  for (int i = 0; i < pageWidth; ++i) {
    const bool first = i >= kRuleFirstStart && i <= kRuleFirstEnd;
    const bool second = i >= pageWidth - kRuleSecondFromRight && i <= pageWidth - kRuleSecondEndFromRight;
    rule.push_back(first || second ? '=' : ' ');
  }
  return rule;
}

std::string PageBreakText(const PrintSettings& settings, int32_t j, int32_t count) {
  std::string text =
      kPrintLineEnd + std::string(static_cast<std::size_t>(settings.pageWidth), settings.breakChar) + kPrintLineEnd;
  int endings = settings.separatorHeight;
  if (settings.showContinued && j < count) {
    std::string number = settings.continuedWithNumber ? std::to_string(j / settings.rowsPerPage + 1) : "";
    const int textWidth = static_cast<int>(kContinued.size()) + kContinuedRightMargin;
    int blanks = std::max<int>(0, settings.pageWidth - textWidth - static_cast<int>(number.size()));
    // Without separator lines the next body line follows on the same line.
    text += std::string(static_cast<std::size_t>(blanks), ' ') + number + kContinued;
  }
  for (int i = 0; i < endings; ++i) text += kPrintLineEnd;
  return text;
}

namespace {

// What the request says of its list: N as far as whole lines are there, the
// total line and the heading.
struct ListHead {
  int32_t count = 0;
  std::string totalLine;
  std::string heading;
  int64_t firstLine = 0;
};

std::string ReadLineSlot() {
  char slot[kPrintLineSize];
  ReadExchangeBytes(slot, sizeof slot);
  return SlotText(slot, sizeof slot);
}

ListHead ReadListHead(int16_t type, int64_t start) {
  ListHead head;
  // Bytes the file no longer holds read as zeros.
  std::vector<uint8_t> bytes(kPrintListHeadSize, 0);
  exchangeStream.Clear();
  exchangeStream.Seek(start);
  exchangeStream.Read(bytes.data(), bytes.size());
  ByteReader in(bytes);
  PrintRequest request;
  // Zeros stand for what the file no longer holds: the decode cannot come short.
  static_cast<void>(DecodePrintListHead(in, request));
  const int16_t storedCount = request.lineCount;
  head.totalLine = request.totalLine;
  head.heading = request.columnHeading;
  if (type == kReportBalanceSheet) head.heading = "Liabilities" + std::string(kSheetHeadingGap, ' ') + "Assets";
  // The body follows the count, the total line and the heading.
  head.firstLine = start + static_cast<int64_t>(kPrintListHeadSize);
  // Only whole lines that are there: a count beyond the file stops at the last.
  const int64_t present = BodyLinesPresent(head.firstLine);
  head.count = static_cast<int32_t>(std::clamp<int64_t>(storedCount, 0, present));
  return head;
}

// The body of one copy, read from its first line; false when the user quit.
bool PrintBody(PrintTarget& target, const PrintSettings& settings, const ListHead& head, const PageLayout& other) {
  const std::size_t width = static_cast<std::size_t>(settings.pageWidth);
  exchangeStream.Clear();
  exchangeStream.Seek(head.firstLine);
  for (int32_t j = 1; j <= head.count && target.Ok(); ++j) {
    const std::string line = ReadLineSlot().substr(0, width);
    // A double rule counts as a row but neither looks at the keyboard nor
    // ends a page, also on a break row.
    if (line.compare(0, 2, "~~") == 0) {
      target.Write(DoubleRule(settings.pageWidth) + kPrintLineEnd);
      continue;
    }
    target.Write(line + kPrintLineEnd);
    if (UserQuits()) return false;
    if (j % settings.rowsPerPage == 0) {
      target.Write(PageBreakText(settings, j, head.count));
      if (j < head.count && other.count > 0) PrintLayoutHeader(target, other);
    }
  }
  return true;
}

}  // namespace

PrintOutcome PrintReport(const std::string& path, int16_t type, int64_t start, const PageLayout& title,
                         const PageLayout& other) {
  const PrintSettings& settings = rptoState.printSettings;
  // The printer is a stream; a file is written beside the old one and put
  // in its place when whole.
  const bool toFile = !dos::IsPrinterName(path);
  ReplacedFile replaced;
  dos::File printer;
  const bool opened = toFile ? replaced.Open(path) : printer.Open(path, dos::OpenMode::TextOut);
  if (!opened) {
    const int error = toFile ? replaced.LastError() : printer.LastError();
    dos::PrintErr("Can Not Open Device For Output: : %s\n", dos::ErrorText(error));
    dos::WaitChar();
    return PrintOutcome::CannotOpen;
  }
  dos::File& file = toFile ? replaced.Stream() : printer;
  const ListHead head = ReadListHead(type, start);
  const std::size_t width = static_cast<std::size_t>(settings.pageWidth);
  HideMouseCursor();
  ClearScreenWhiteOnBlack();
  PrintTarget target(file);
  const std::string rule(width, '-');
  bool quit = false;
  for (int32_t copy = 0; copy < settings.copies && target.Ok() && !quit; ++copy) {
    PrintLayoutHeader(target, title);
    target.Write(rule + kPrintLineEnd + head.heading.substr(0, width) + kPrintLineEnd + rule + kPrintLineEnd);
    quit = !PrintBody(target, settings, head, other);
    if (quit) break;
    if (type != kReportLedger && type != kReportDayBook)
      target.Write(kPrintLineEnd + rule + kPrintLineEnd + head.totalLine + kPrintLineEnd + std::string(width, '=') +
                   kPrintLineEnd);
    target.Write(std::string(kPrintLineEnd) + kPrintLineEnd);
  }
  exchangeStream.Clear();
  exchangeStream.Seek(head.firstLine);
  // What the user quit keeps what was written, as the printer would.
  const bool replacing = toFile && !replaced.InPlace();
  bool done = target.Ok();
  if (toFile && done && !replaced.PutInPlace()) {
    ReportWriteFailure(dos::ErrorText(replaced.LastError()), replacing, false);
    return PrintOutcome::Failed;
  }
  if (!toFile) done = target.Close();
  if (!done) {
    const bool kept = !replacing && target.Written() > 0 && file.PrinterFailure().empty();
    ReportWriteFailure(target.FailureText(), replacing, kept);
    return PrintOutcome::Failed;
  }
  return quit ? PrintOutcome::Quit : PrintOutcome::Printed;
}

}  // namespace rpto
