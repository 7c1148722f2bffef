#include "vobk/voucher_posting.h"

#include "entries/entries_file.h"
#include "entries/entries_writers.h"
#include "vobk/narration_counters.h"
#include "vobk/posting_error.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

// The refusal of a voucher id that names no live voucher.
constexpr const char* kCannotOverwriteText = "Can Not Overwrite";

// The file's readers count a voucher's records in 16 bits.
constexpr int kMaxVoucherLines = 32767;

// A marking that a crash cut short is finished before anything else changes.
void RepairEntriesFile() {
  Result<> repaired = RepairTornVouchers(entriesFile);
  if (!repaired) StopWithText(repaired.Message());
}

void CheckRequestedVoucher(int32_t id) {
  Result<> valid = CheckVoucherId(entriesFile, id);
  if (!valid) RejectRequest(valid.Message());
}

}  // namespace

void ReadLineSequence(const PostingContext& context, RequestReader& request, EntryLineList& list) {
  EntryLineList::Clear(list);
  bool more = true;
  for (int count = 0; more; ++count) {
    if (count == kMaxVoucherLines) RejectRequest("Error: too many lines in one voucher");
    uint8_t bytes[kEntryLineSize];
    request.ReadBytes(bytes, sizeof bytes);
    EntryLine line = DecodeEntryLine(bytes, more);
    context.CheckAccount(line.Account());
    line.next = nullptr;
    EntryLineList::StoreAtCursor(list, line);
    if (more && !EntryLineList::AppendLine(list)) RejectRequest("Error: not enough memory for the voucher");
  }
}

void PostVoucher(PostingContext& context) {
  RequestReader request(context.request);
  EntryLineList list;
  ReadLineSequence(context, request, list);
  char narration[kNarrationSize];
  request.ReadTextSlot(narration, kNarrationSize);

  RepairEntriesFile();
  // The counters are stored first and put back when the voucher cannot be
  // written, so that a posting either happens whole or not at all.
  const PreparedNarration prepared = StoreExpandedNarration(narration);
  Result<int32_t> placed = PlaceNewVoucher(entriesFile, list);
  if (!placed) {
    RestoreNarrationCounters(prepared);
    StopWithText(placed.Message());
  }

  ByteWriter reply;
  reply.TextSlot(prepared.expansion.expanded.c_str(), kNarrationSize);
  WriteReply(reply.Data());
}

void RewriteVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int32_t id = request.ReadI32();
  EntryLineList list;
  ReadLineSequence(context, request, list);
  CheckRequestedVoucher(id);
  RepairEntriesFile();
  // With a changed number of lines the voucher is replaced, as command 13
  // does, rather than overwriting the voucher behind it.
  Result<int32_t> result = ReplaceVoucherAt(entriesFile, list, id);
  if (!result) StopWithText(result.Message());
}

void ReplaceVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int32_t id = request.ReadI32();
  EntryLineList list;
  ReadLineSequence(context, request, list);
  // An id that names no live voucher stops before anything is appended.
  if (!CheckVoucherId(entriesFile, id)) StopWithText(kCannotOverwriteText);
  RepairEntriesFile();
  // The new voucher is at the end and flushed before the old one is marked,
  // so a failure leaves the old voucher as it was.
  Result<int32_t> result = AppendReplacementFor(entriesFile, list, id);
  if (!result) StopWithText(result.Message());
}

void SendVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int32_t id = request.ReadI32();
  CheckRequestedVoucher(id);
  Result<> sent = SendVoucherAt(entriesFile, id);
  if (!sent) RejectRequest(sent.Message());
}

}  // namespace vobk
