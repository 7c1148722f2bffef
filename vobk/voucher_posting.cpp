#include "vobk/voucher_posting.h"

#include "common/byte_codec.h"
#include "entries/entries_file.h"
#include "entries/entries_writers.h"
#include "vobk/exchange_request.h"
#include "vobk/narration_counters.h"
#include "vobk/posting_error.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

// The refusal of a voucher id that names no live voucher.
constexpr const char* kCannotOverwriteText = "Can Not Overwrite";

// A marking that a crash cut short is finished before anything else changes.
void RepairEntriesFile() {
  Result<> repaired = RepairTornVouchers(entriesFile);
  if (!repaired) StopWithText(repaired.Message());
}

void CheckRequestedVoucher(int32_t id) {
  Result<> valid = CheckVoucherId(entriesFile, id);
  if (!valid) RejectRequest(valid.Message());
}

// The voucher id and lines of command 12 or 13, in a list.
int32_t TakeStoreRequest(const PostingContext& context, EntryLineList& list) {
  ByteReader in(context.request);
  const StoreVoucherRequest request = AcceptRequest(DecodeStoreVoucherRequest(in, KnownAccountCheck(context)));
  TakeLines(request.lines, list);
  return request.voucherId;
}

}  // namespace

LineCheck KnownAccountCheck(const PostingContext& context) {
  return [&context](const LineBlock& block) {
    bool more = false;
    return context.AccountKnown(DecodeEntryLine(block.data(), more).Account());
  };
}

void TakeLines(const std::vector<LineBlock>& lines, EntryLineList& list) {
  EntryLineList::Clear(list);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool more = false;
    EntryLine line = DecodeEntryLine(lines[i].data(), more);
    line.next = nullptr;
    EntryLineList::StoreAtCursor(list, line);
    if (i + 1 < lines.size() && !EntryLineList::AppendLine(list))
      RejectRequest("Error: not enough memory for the voucher");
  }
}

void PostVoucher(PostingContext& context) {
  ByteReader in(context.request);
  const PostVoucherRequest request = AcceptRequest(DecodePostVoucherRequest(in, KnownAccountCheck(context)));
  EntryLineList list;
  TakeLines(request.lines, list);
  char narration[kNarrationSize] = {};
  request.standardNarration.copy(narration, kNarrationSize - 1);

  RepairEntriesFile();
  // The counters are stored first, then the reply is written, then the
  // voucher: status 0 means all three are done, and a failure of the reply
  // or of the voucher puts the counters back, so that a posting acctmain
  // takes as failed leaves nothing behind.
  const PreparedNarration prepared = StoreExpandedNarration(narration);
  try {
    WriteReply(EncodeNarrationReply, NarrationReply{prepared.expansion.expanded}, ReplyKept::kOnDisk);
  } catch (const PostingError&) {
    RestoreNarrationCounters(prepared);
    throw;
  }
  Result<int32_t> placed = PlaceNewVoucher(entriesFile, list);
  if (!placed) {
    RestoreNarrationCounters(prepared);
    StopWithText(placed.Message());
  }
}

void RewriteVoucher(PostingContext& context) {
  EntryLineList list;
  const int32_t id = TakeStoreRequest(context, list);
  CheckRequestedVoucher(id);
  RepairEntriesFile();
  // With a changed number of lines the voucher is replaced, as command 13
  // does, rather than overwriting the voucher behind it.
  Result<int32_t> result = ReplaceVoucherAt(entriesFile, list, id);
  if (!result) StopWithText(result.Message());
}

void ReplaceVoucher(PostingContext& context) {
  EntryLineList list;
  const int32_t id = TakeStoreRequest(context, list);
  // An id that names no live voucher stops before anything is appended.
  if (!CheckVoucherId(entriesFile, id)) StopWithText(kCannotOverwriteText);
  RepairEntriesFile();
  // The new voucher is at the end and flushed before the old one is marked,
  // so a failure leaves the old voucher as it was.
  Result<int32_t> result = AppendReplacementFor(entriesFile, list, id);
  if (!result) StopWithText(result.Message());
}

void SendVoucher(PostingContext& context) {
  ByteReader in(context.request);
  const int32_t id = AcceptRequest(DecodeVoucherIdRequest(in)).voucherId;
  CheckRequestedVoucher(id);
  Result<> sent = SendVoucherAt(entriesFile, id);
  if (!sent) RejectRequest(sent.Message());
}

}  // namespace vobk
