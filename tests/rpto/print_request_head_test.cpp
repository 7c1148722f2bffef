// The head of the print request as rpto takes it: every field but the
// company's password slots.
#include <gtest/gtest.h>

#include "common/exchange_file.h"
#include "rpto/print/print_request_state.h"
#include "tests/rpto/rpto_run.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

TEST(PrintRequestHead, LeavesThePasswordSlotsUnread) {
  fixture::UseHeadlessMachine();
  fixture::TempFolder folder("orvanta-rpto-head");
  PrintRequest request = rptotest::Request(kReportLedger, 2);
  std::vector<uint8_t> bytes = EncodePrintRequest(request);
  // A request whose slots were not zeroed by its sender.
  const std::size_t passwords = 80 + 51 + 80 + 41 + 12 + 4;
  for (std::size_t i = 0; i < 220; ++i) bytes[passwords + i] = 0x55;
  folder.WriteFile("prsc", bytes);
  fixture::ScopedCurrentDirectory inFolder(folder.Path());
  ASSERT_TRUE(OpenChildExchangeFile());
  const Result<PrintRequest> read = rpto::ReadPrintRequestHead();
  exchangeStream.Close();
  ASSERT_TRUE(read) << read.Message();
  const PrintRequest& head = *read;
  for (const auto& slot : head.company.passwords)
    for (char c : slot) ASSERT_EQ(c, 0);
  EXPECT_EQ(SlotText(head.company.name), "Test Traders");
  EXPECT_EQ(SlotText(head.company.userNames[0]), "admin");
  EXPECT_EQ(head.company.userCount, 1);
  EXPECT_EQ(head.subTitleText, "Sundry Debtors A/c");
  EXPECT_EQ(head.reportType, kReportLedger);
  EXPECT_EQ(head.lineCount, 2);
  EXPECT_EQ(head.columnHeading, request.columnHeading);
}

}  // namespace
