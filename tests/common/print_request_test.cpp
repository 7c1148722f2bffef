/*
 * Checks the bytes of a print request and how its decoders treat short or inconsistent input. The
 * head takes 1128 bytes: title and subtitle of 40 each, the company record from 80, report type at
 * 964, line count at 966, then total line and column heading of 80 each. The lines follow in slots
 * of 80. One sample request feeds the tests, which look at its encoded bytes, decode them again,
 * or damage them first.
 */
#include "common/print_request.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;

namespace {

// The line count is not set here; the 3 found at byte 966 comes from the number of lines. Two
// password slots are filled so that the test for zeroed slots has something to catch.
PrintRequest SampleRequest() {
  PrintRequest request;
  request.titleText = "Trial Balance";
  request.subTitleText = "Empty";
  SetSlotText(request.company.name, "Acme Traders");
  SetSlotText(request.company.passwords[0], "secret");
  SetSlotText(request.company.passwords[19], "other");
  request.reportType = kReportTrialBalance;
  request.totalLine = "Total 100 100";
  request.columnHeading = "Particulars";
  request.lines = {"Cash 100", "~~", "Sales 100"};
  return request;
}

TEST(PrintRequest, LaysOutTheHeadAndLinesAtTheirOffsets) {
  std::vector<uint8_t> bytes = EncodePrintRequest(SampleRequest());
  ASSERT_EQ(bytes.size(), PrintRequestSize(3));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0])), "Trial Balance");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[40])), "Empty");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[80])), "Acme Traders");
  EXPECT_EQ(bytes[964] | bytes[965] << 8, 4);
  EXPECT_EQ(bytes[966] | bytes[967] << 8, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[968])), "Total 100 100");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[1048])), "Particulars");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[1128 + 80])), "~~");
  // The last byte of the first line's slot; the second line starts right behind it at 1208.
  EXPECT_EQ(bytes[1128 + 79], 0);
}

TEST(PrintRequest, SendsThePasswordSlotsZeroed) {
  std::vector<uint8_t> bytes = EncodePrintRequest(SampleRequest());
  // The passwords follow name, address, tax number, books-begin and currency.
  const std::size_t at = 80 + kCompanyNameSize + kAddressSize + kTaxNumberSize + kBooksBeginTextSize + kCurrencySize;
  // The slots are blanked, not left out, so the fields behind them keep their offsets.
  for (std::size_t i = 0; i < kMaxUsers * kPasswordSlotSize; ++i) ASSERT_EQ(bytes[at + i], 0) << i;
}

TEST(PrintRequest, DecodesWhatWasEncoded) {
  const Result<PrintRequest> taken = DecodePrintRequest(EncodePrintRequest(SampleRequest()));
  ASSERT_TRUE(taken) << taken.Message();
  const PrintRequest& decoded = *taken;
  EXPECT_TRUE(HoldsAllItsLines(decoded));
  EXPECT_EQ(decoded.titleText, "Trial Balance");
  EXPECT_EQ(decoded.reportType, kReportTrialBalance);
  EXPECT_EQ(decoded.lines, (std::vector<std::string>{"Cash 100", "~~", "Sales 100"}));
  EXPECT_EQ(decoded.columnHeading, "Particulars");
}

TEST(PrintRequest, ReadsOnlyWholeLinesOfAnUntrueCount) {
  struct Case {
    int16_t storedCount;
    std::size_t bodyBytes;
    std::size_t linesRead;
    bool complete;
  };
  // A wrong count is no decoding error: the lines that fit are read and HoldsAllItsLines reports
  // the difference. With 200 body bytes, 200 / 80 gives 2 whole lines and the 40 bytes left over
  // are ignored; a count of -1 reads none.
  for (const Case& c : {Case{3, 240, 3, true}, Case{5, 240, 3, false}, Case{3, 200, 2, false}, Case{-1, 240, 0, false},
                        Case{0, 0, 0, true}}) {
    std::vector<uint8_t> bytes = EncodePrintRequest(SampleRequest());
    bytes[966] = static_cast<uint8_t>(c.storedCount);
    // Going through uint16_t turns -1 into FFFF, so both stored bytes become FF.
    bytes[967] = static_cast<uint8_t>(static_cast<uint16_t>(c.storedCount) >> 8);
    bytes.resize(kPrintRequestHeadSize + c.bodyBytes);
    const Result<PrintRequest> decoded = DecodePrintRequest(bytes);
    ASSERT_TRUE(decoded) << decoded.Message();
    EXPECT_EQ(decoded->lines.size(), c.linesRead) << c.storedCount << " " << c.bodyBytes;
    EXPECT_EQ(HoldsAllItsLines(*decoded), c.complete) << c.storedCount << " " << c.bodyBytes;
  }
}

TEST(PrintRequest, RefusesAShortHeadSayingSo) {
  std::vector<uint8_t> bytes = EncodePrintRequest(SampleRequest());
  // One byte less than the head. Unlike missing lines, this makes the whole decoding fail.
  bytes.resize(1127);
  EXPECT_EQ(DecodePrintRequest(bytes).Message(), "The Print Request Is Too Short");
  ByteReader in(bytes);
  EXPECT_EQ(DecodePrintRequestHead(in).Message(), "The Print Request Is Too Short");
}

TEST(PrintRequest, ListHeadReadsFromTheBodyStartOnItsOwn) {
  codectest::HandBytes bytes;
  // Written by hand, without the encoder: 2 + 80 + 80 = 162 bytes, the count low byte first.
  bytes.Raw({3, 0}).Text("Total 100 100", 80).Text("Particulars", 80);
  ASSERT_EQ(bytes.Size(), kPrintListHeadSize);
  ByteReader in(bytes.Bytes());
  PrintRequest request;
  ASSERT_TRUE(DecodePrintListHead(in, request));
  EXPECT_EQ(request.lineCount, 3);
  EXPECT_EQ(request.totalLine, "Total 100 100");
  EXPECT_EQ(request.columnHeading, "Particulars");
  // The same fields as the whole head gives.
  std::vector<uint8_t> whole = EncodePrintRequest(SampleRequest());
  // The list head is the tail of the full head, from the line count at 966 up to the first line at
  // 1128, so the same decoder reads it there.
  ByteReader tail(whole.data() + kPrintBodyStart, kPrintListHeadSize);
  ASSERT_TRUE(DecodePrintListHead(tail, request));
  EXPECT_EQ(request.lineCount, 3);
  EXPECT_EQ(request.columnHeading, "Particulars");
  ByteReader cut(bytes.Bytes().data(), kPrintListHeadSize - 1);
  EXPECT_EQ(DecodePrintListHead(cut, request).Message(), "The Print Request Is Too Short");
}

}  // namespace
