#pragma once
// The shared pieces of the tree reports' replies: the row layout that lays
// three or four columns of texts into 80-character lines, the amount texts,
// the percentage columns and the scale. The reply codecs in common/ carry
// the lines.
#include <cstdint>
#include <string>
#include <vector>

namespace vobk {

// The 80-byte text slot of the list replies.
constexpr std::size_t kReportLineSize = 80;

// The report kinds the row writer knows (not the print program's report types).
enum ReportKind : int16_t {
  kBalanceSheetKind = 1,
  kTrialBalanceKind = 2,
  kProfitAndLossKind = 5,
  kGroupSummaryKind = 7,
};

// printf into a string.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Rounded text: "%*.*lf" with the width and 2 decimals; never "-0.00".
std::string RoundedAmountText(double value, int width);
// The "%10.2lf" text of a total, as the total lines place it in a
// "%12.12s" slot: a wider text fills the slot with '#'.
std::string TotalText(double value);
// Whether two amounts show the same cents.
bool SameCents(double a, double b);

// A column of one text per row.
using ReportColumn = std::vector<std::string>;

// The rows of a three-column list (name, debit, credit) and the totals of
// its amount columns.
struct DebitCreditRows {
  ReportColumn names, debits, credits;
  double debitTotal = 0, creditTotal = 0;

  int Count() const { return static_cast<int>(names.size()); }
  // A row of both amounts, each added to its total.
  void AddBoth(const std::string& name, double debit, double credit, int width);
  // A row of one amount, on the debit or the credit side, with its text.
  void AddOneSide(const std::string& name, bool debit, double amount, const std::string& text);
};

struct ReportLayout {
  int widths[4] = {};
  bool fourColumns = false;
  int16_t kind = 0;
  bool percentOption = false;  // the run's option for this report
};

// The n lines of the columns. Name columns are cut to their width; an
// amount wider than its column fills it with '#'.
std::vector<std::string> ReportLineTexts(const ReportColumn& c1, const ReportColumn& c2, const ReportColumn& c3,
                                         const ReportColumn& c4, int n, const ReportLayout& layout);
// One line of ReportLineTexts.
std::string ReportLineText(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                           const ReportLayout& layout);

// Appends the text's share of the column total in percent.
void AppendPercent(std::string& text, int width, double total, bool leaveBlanks);

// The scale a request sent: the divisor of the report's amounts, 0 taken as 1.
uint32_t ReportScale(uint32_t sent);

// The label of a scale ("Scaled To Thousands"; five blanks for 1).
std::string FormatScaleLabel(uint32_t scale);

// A P&L A/C explanation line ("  Opn Bal " and the amount in 9 columns) cut
// to a name column of the given width ("  Current   1234." in 17): the cut
// may drop decimals; an amount whose whole part would be cut fills its room
// with '#'.
std::string ExplanationLine(const char* label, double value, int columnWidth);

}  // namespace vobk
