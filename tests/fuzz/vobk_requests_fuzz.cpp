// vobk's request decoders: the chart block every tree report begins with,
// a voucher's line sequence and a report's scale. The first byte gives the
// account count of GLBFILE (0 .. 63) and which decoder runs; the rest is the
// request.
#include <cstring>

#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/group_record.h"
#include "common/report_requests.h"
#include "common/voucher_requests.h"
#include "tests/fuzz/fuzz_support.h"
#include "vobk/posting_error.h"
#include "vobk/report_lines.h"
#include "vobk/voucher_posting.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

void ChartBlockRoundTrip(const std::vector<uint8_t>& bytes, int accounts) {
  ByteReader in(bytes);
  const Result<ChartBlock> decoded = DecodeChartBlock(in, accounts);
  if (!decoded.Ok()) return;
  const ChartBlock& block = *decoded;
  FUZZ_CHECK(block.GroupCount() >= 1 && block.GroupCount() <= kChartGroupCapacity);
  FUZZ_CHECK(block.AccountCount() == accounts);
  FUZZ_CHECK(static_cast<int>(block.broughtForward.size()) == accounts);
  for (const ChartGroup& group : block.groups) {
    FUZZ_CHECK(group.parent < block.GroupCount());
    FUZZ_CHECK(group.name.size() < kChartNameSize);
  }
  for (int16_t g : block.accountGroup) FUZZ_CHECK(g >= 0 && g < block.GroupCount());
  // The block as acctmain sends it: exactly what was read, then stable.
  ByteWriter out;
  EncodeChartBlock(out, block);
  FUZZ_CHECK(out.Size() == ChartBlockSize(block.GroupCount(), accounts));
  ByteReader again(out.Data());
  const Result<ChartBlock> reread = DecodeChartBlock(again, accounts);
  FUZZ_CHECK(reread.Ok());
  ByteWriter twice;
  EncodeChartBlock(twice, *reread);
  FUZZ_CHECK(twice.Data() == out.Data());
  FUZZ_CHECK(std::memcmp(out.Data().data(), bytes.data(), 5) == 0);
}

void LineSequence(const std::vector<uint8_t>& bytes, int accounts) {
  PostingContext context;
  for (int i = 0; i < accounts; ++i) context.accountNames.push_back("Account " + std::to_string(i));
  ByteReader in(bytes);
  const Result<PostVoucherRequest> request = DecodePostVoucherRequest(in, KnownAccountCheck(context));
  if (!request.Ok()) return;
  EntryLineList list;
  try {
    TakeLines(request->lines, list);
  } catch (const PostingError&) {
    return;
  }
  FUZZ_CHECK(list.Count() >= 1);
  FUZZ_CHECK(static_cast<std::size_t>(list.Count()) * kEntryLineSize + kNarrationSlotSize <= bytes.size());
  for (EntryLine* line = list.head; line; line = line->next) FUZZ_CHECK(line->Account() < accounts);
}

void Scale(const std::vector<uint8_t>& bytes) {
  // The scale is the last field of the group summary's request.
  ByteWriter out;
  EncodeChartBlock(out, ChartBlock{1, 1, {{"Primary", 0, 0}}, {}, {}});
  out.Bytes(bytes.data(), bytes.size());
  ByteReader in(out.Data());
  const Result<GroupSummaryRequest> request = DecodeGroupSummaryRequest(in, 0);
  if (request.Ok()) FUZZ_CHECK(ReportScale(request->scale) != 0);
  else FUZZ_CHECK(bytes.size() < 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int accounts = data[0] & 0x3F;
  std::vector<uint8_t> bytes(data + 1, data + size);
  switch (data[0] >> 6) {
    case 0:
    case 1: ChartBlockRoundTrip(bytes, accounts); break;
    case 2: LineSequence(bytes, accounts); break;
    default: Scale(bytes); break;
  }
  return 0;
}
