// vobk's request readers: the chart block every tree report begins with,
// a voucher's line sequence and a report's scale. The first byte gives the
// account count of GLBFILE (0 .. 63) and which reader runs; the rest is the
// request.
#include <cstring>

#include "common/group_record.h"
#include "tests/fuzz/fuzz_support.h"
#include "vobk/chart_block.h"
#include "vobk/exchange_request.h"
#include "vobk/posting_error.h"
#include "vobk/report_lines.h"
#include "vobk/voucher_posting.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

void ChartBlockRoundTrip(const std::vector<uint8_t>& bytes, int accounts) {
  RequestReader request(bytes);
  ChartBlock block;
  try {
    block = ReadChartBlock(request, accounts);
  } catch (const PostingError&) {
    return;
  }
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
  RequestReader again(out.Data());
  ChartBlock reread = ReadChartBlock(again, accounts);
  ByteWriter twice;
  EncodeChartBlock(twice, reread);
  FUZZ_CHECK(twice.Data() == out.Data());
  FUZZ_CHECK(std::memcmp(out.Data().data(), bytes.data(), 5) == 0);
}

void LineSequence(const std::vector<uint8_t>& bytes, int accounts) {
  PostingContext context;
  for (int i = 0; i < accounts; ++i) context.accountNames.push_back("Account " + std::to_string(i));
  RequestReader request(bytes);
  EntryLineList list;
  try {
    ReadLineSequence(context, request, list);
  } catch (const PostingError&) {
    return;
  }
  FUZZ_CHECK(list.Count() >= 1);
  FUZZ_CHECK(static_cast<std::size_t>(list.Count()) * kEntryLineSize <= bytes.size());
  for (EntryLine* line = list.head; line; line = line->next) FUZZ_CHECK(line->Account() < accounts);
}

void ReportScale(const std::vector<uint8_t>& bytes) {
  RequestReader request(bytes);
  try {
    FUZZ_CHECK(ReadReportScale(request) != 0);
  } catch (const PostingError&) {
    FUZZ_CHECK(bytes.size() < 4);
  }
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
    default: ReportScale(bytes); break;
  }
  return 0;
}
