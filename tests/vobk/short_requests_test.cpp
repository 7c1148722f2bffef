// Every command that takes a request refuses one cut short, through the
// request's codec: status 1, vobk's message, and nothing written, neither
// the reply nor the entries file.
#include <gtest/gtest.h>

#include <functional>

#include "common/balance_requests.h"
#include "common/chart_block.h"
#include "common/report_requests.h"
#include "common/voucher_requests.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

// Sizes the chart and the balance lists of the requests below. It has to match the number of names
// set in VobkTest::SetUp; if an account is added there, change it here as well.
constexpr int kAccounts = 5;  // the fixture's GLBFILE

// "Primary" and one group below it, every account in the second.
ChartBlock SmallChart(int16_t groupIndex) {
  // The chart is valid in itself, with both group indexes in range, so the missing byte is the one
  // reason for a refusal.
  ChartBlock block;
  block.groupIndex = groupIndex;
  block.groups = {{"Primary", 0, 0}, {"Capital Account", 0, 2}};
  block.accountGroup.assign(kAccounts, 1);
  block.broughtForward.assign(kAccounts, 0);
  return block;
}

// Encodes both lines in one run, because the mark for a following line depends on the position,
// then slices the bytes: block 0 starts at 0 and block 1 at kLineBlockSize. This holds while an
// encoded line is exactly kLineBlockSize long.
std::vector<LineBlock> TwoLines() {
  ByteWriter out;
  WriteLineSequence(out, {{0, false, 10, Date(1, 4, 2003)}, {2, true, 10, Date(1, 4, 2003)}});
  std::vector<LineBlock> lines(2);
  for (std::size_t i = 0; i < lines.size(); ++i)
    std::copy_n(out.Data().begin() + static_cast<std::ptrdiff_t>(i * kLineBlockSize), kLineBlockSize,
                lines[i].begin());
  return lines;
}

// Holds an encoder instead of ready bytes, so the request is built by the shared codec when the
// test runs and follows changes in its format.
struct ShortRequest {
  int16_t command;
  std::function<void(ByteWriter&)> encode;  // the whole request
};

class ShortRequestTest : public VobkTest, public ::testing::WithParamInterface<ShortRequest> {};

TEST_P(ShortRequestTest, IsRefusedBeforeAnythingIsWritten) {
  // The entries file needs real content: with a voucher in it, a command that deletes or stores
  // before checking its request would change the bytes compared at the end.
  WriteEntries({TwoLineVoucher(0, 2, 10, Date(1, 4, 2003), 1)});
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  ByteWriter whole;
  GetParam().encode(whole);
  // One byte is the smallest cut, and it catches a check that looks just at the leading fields. It
  // needs a request of at least one byte.
  const std::vector<uint8_t> cut(whole.Data().begin(), whole.Data().end() - 1);
  EXPECT_EQ(Run(GetParam().command, cut), 1);
  EXPECT_NE(output.find("Error: the request is incomplete"), std::string::npos) << output;
  // Request and reply share one exchange file, so finding the cut request still there shows that
  // no reply was written.
  EXPECT_EQ(reply, cut);
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
}

// Each request whole, as acctmain would send it.
const ShortRequest kRequests[] = {
    {1, [](ByteWriter& out) { EncodeLedgerMonthsRequest(out, {0, 0}); }},
    {4, [](ByteWriter& out) { EncodeDayBookVoucherRequest(out, {0}); }},
    {5, [](ByteWriter& out) { EncodeDeleteVoucherRequest(out, {0, 0}); }},
    {6, [](ByteWriter& out) { EncodeMonthVouchersRequest(out, {0, 0}); }},
    {7, [](ByteWriter& out) { EncodeMonthVoucherRequest(out, {0, 0, 0}); }},
    {9, [](ByteWriter& out) { EncodeAccountBalanceRequest(out, {0, 0, 0}); }},
    {10, [](ByteWriter& out) { EncodePeriodStartBalancesRequest(out, {0, std::vector<double>(kAccounts)}); }},
    {11, [](ByteWriter& out) { EncodePostVoucherRequest(out, {TwoLines(), "Bill"}); }},
    {12, [](ByteWriter& out) { EncodeStoreVoucherRequest(out, {0, TwoLines()}); }},
    {13, [](ByteWriter& out) { EncodeStoreVoucherRequest(out, {0, TwoLines()}); }},
    {14, [](ByteWriter& out) { EncodeVoucherIdRequest(out, {0}); }},
    {17, [](ByteWriter& out) { EncodeGroupSummaryRequest(out, {SmallChart(1), 0, 1}); }},
    {18, [](ByteWriter& out) { EncodeChartBlock(out, SmallChart(1)); }},
    {19, [](ByteWriter& out) { EncodeBalanceSheetRequest(out, {SmallChart(1), 0, 0, 0, 1}); }},
    {20, [](ByteWriter& out) { EncodeChartBlock(out, SmallChart(1)); }},
    {22, [](ByteWriter& out) { EncodeCurrentBalancesRequest(out, {"Bill", std::vector<double>(kAccounts)}); }},
};

INSTANTIATE_TEST_SUITE_P(Commands, ShortRequestTest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<ShortRequest>& run) {
                           // The suffix gives names such as Command17. GoogleTest wants them
                           // unique, so a second case for the same command would need a different
                           // suffix.
                           return "Command" + std::to_string(run.param.command);
                         });

}  // namespace
