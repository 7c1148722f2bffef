// The "Printing Menu": each report goes to rpto (a stand-in that keeps
// the request) without being shown, as one request of 1128 + 80 N bytes
// with the report's texts and type, the company's password slots zeroed.
#include <gtest/gtest.h>

#include <cstring>

#include "acctmain/books/books.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "tests/acctmain/report_books.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

using namespace report_test;

std::vector<uint8_t> PrintedBytes(const ReportBooks& books, int n) {
  return books.drive.Drive().ReadFile(std::string(fixture::BooksDrive::kCompany) + "/printed." + std::to_string(n));
}

TEST(PrintingMenu, EveryReportGoesToRptoOnce) {
  ReportBooks books;
  books.OpenFirstYear(fixture::Date(1, 9, 2003));
  // Balance sheet, trial balance, day book, the ledger of Cash ("Cash"
  // comes first in "Select Ledger"), then Esc there, P&L account, Back.
  const std::string script = "key b\nkey t\nkey d\nkey l\nkey Enter\nkey Esc\nkey p\nkey a\n";
  widget_test::RunResult run = widget_test::RunHeadless(script, [&](widget_test::Probe&) {
    books.EnterCompany();
    acctmain::RunPrintingMenu();
  });
  ASSERT_EQ(run.status, 0) << run.trace.substr(run.trace.size() > 3000 ? run.trace.size() - 3000 : 0);
  EXPECT_EQ(run.failures, "");
  // No report list is shown: the only windows are the menu and the picker.
  const std::vector<std::string> texts = WholeTexts(run.trace);
  EXPECT_EQ(FindText(texts, "Liabilities "), -1);
  EXPECT_EQ(FindText(texts, "Monthly Summary"), -1);
  EXPECT_GE(FindText(texts, "Select Ledger"), 0);
  EXPECT_EQ(widget_test::TraceLines(run.trace, "run rpto.dat").size(), 5u);

  const std::vector<PrintRequest> printed = books.Printed();
  ASSERT_EQ(printed.size(), 5u);
  struct Expected {
    int16_t type;
    const char* title;
    const char* subTitle;
    const char* total;  // nullptr: the reply's
  };
  const Expected expected[] = {
      {kReportBalanceSheet, "Balance Sheet", "Empty", nullptr},
      {kReportTrialBalance, "Trial Balance", "Empty", nullptr},
      {kReportDayBook, "VoucherNo.   Particulars               ", " ", "Total Unknown"},
      {kReportLedger, "Monthly Summary Of A/c Cash            ", "Cash", "Total Unknown"},
      {kReportProfitAndLoss, "Profit And Loss Account", "Empty", nullptr},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].title);
    const PrintRequest& request = printed[static_cast<std::size_t>(i)];
    const std::vector<uint8_t> bytes = PrintedBytes(books, i);
    EXPECT_EQ(bytes.size(), PrintRequestSize(request.lines.size()));
    EXPECT_EQ(request.reportType, expected[i].type);
    EXPECT_EQ(request.titleText, expected[i].title);
    EXPECT_EQ(request.subTitleText, expected[i].subTitle);
    if (expected[i].total) {
      EXPECT_EQ(request.totalLine, expected[i].total);
    }
    EXPECT_STREQ(request.company.name, "Sunrise Traders");
    // The password slots go out as zeros; the rest of the record as held.
    const std::size_t passwordsAt = 2 * kPrintTitleSize + offsetof(CompanyRecord, passwords);
    for (std::size_t b = 0; b < sizeof(CompanyRecord::passwords); ++b) ASSERT_EQ(bytes[passwordsAt + b], 0) << b;
    EXPECT_FALSE(request.lines.empty());
  }
  // The day book's sub-title: one blank and 39 zero bytes; its column
  // heading is the reply's; its rows are the two vouchers of the date.
  const std::vector<uint8_t> dayBook = PrintedBytes(books, 2);
  EXPECT_EQ(dayBook[40], ' ');
  for (std::size_t b = 41; b < 80; ++b) EXPECT_EQ(dayBook[b], 0) << b;
  EXPECT_EQ(printed[2].columnHeading.rfind("VoucherNo.   Particulars", 0), 0u);
  ASSERT_EQ(printed[2].lines.size(), 2u);
  EXPECT_EQ(Cell(printed[2].lines[0], 0, 12), "3");
  EXPECT_EQ(Cell(printed[2].lines[0], 13, 30), "Rent");
  EXPECT_EQ(Cell(printed[2].lines[1], 0, 12), "4");
  EXPECT_EQ(Cell(printed[2].lines[1], 13, 30), "Cash");
  EXPECT_EQ(Cell(printed[2].lines[1], 44, 12), "400");
  // The ledger's rows of 62 bytes go out in 80-byte slots: text, NUL, zeros.
  const std::vector<uint8_t> ledger = PrintedBytes(books, 3);
  ASSERT_EQ(printed[3].lines.size(), 6u);  // April to September
  const std::size_t firstRow = kPrintRequestHeadSize;
  const std::size_t length = printed[3].lines[0].size();
  EXPECT_LE(length, 61u);
  for (std::size_t b = firstRow + length; b < firstRow + 80; ++b) EXPECT_EQ(ledger[b], 0) << b;
}

// A printer program that fails: its message, and the screen goes on.
TEST(PrintingMenu, FailedPrintRunSaysSo) {
  ReportBooks books;
  books.drive.WriteProgram("rpto.dat", "exit 1\n");
  widget_test::RunResult run = RunInCompany(books, "key Enter\n", [](widget_test::Probe& probe) {
    probe.Equal(acctmain::ShowTrialBalance(1), -3, "answer");
  });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Report Not Printed"));
}

// The request head alone: the record with its passwords zeroed, then the
// report type and the row count.
TEST(PrintingMenu, RequestHeadLayout) {
  fixture::TempFolder folder("orvanta-print-head");
  fixture::ScopedCurrentDirectory here(folder.Path());
  CompanyRecord company = CompanyRecord::Create();
  std::strcpy(company.name, "Head Co");
  std::strcpy(company.passwords[3], "pw");
  ASSERT_TRUE(ResetExchangeFile());
  ASSERT_TRUE(acctmain::WritePrintRequestHead(company, kReportTrialBalance, 7));
  exchangeStream.Close();
  const std::vector<uint8_t> bytes = folder.ReadFile("prsc");
  ASSERT_EQ(bytes.size(), kCompanyRecordSize + 4);
  ByteReader in(bytes);
  const CompanyRecord sent = DecodeCompanyRecord(in);
  EXPECT_STREQ(sent.name, "Head Co");
  EXPECT_EQ(sent.passwords[3][0], 0);
  EXPECT_EQ(in.I16(), kReportTrialBalance);
  EXPECT_EQ(in.I16(), 7);
  // With 7 rows a whole trial balance request is 1688 bytes.
  EXPECT_EQ(PrintRequestSize(7), 1688u);
}

}  // namespace
