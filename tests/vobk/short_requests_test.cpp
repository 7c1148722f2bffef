// Every command that takes a request refuses one cut short, through the
// request's codec: status 1, vobk's message, and nothing written, neither
// the reply nor the entries file.
#include <gtest/gtest.h>

#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

class ShortRequestTest : public VobkTest, public ::testing::WithParamInterface<WholeRequest> {};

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

INSTANTIATE_TEST_SUITE_P(Commands, ShortRequestTest, ::testing::ValuesIn(WholeRequests()),
                         [](const ::testing::TestParamInfo<WholeRequest>& run) {
                           return "Command" + std::to_string(run.param.command);
                         });

}  // namespace
