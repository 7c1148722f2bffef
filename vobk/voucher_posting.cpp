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
  EntriesWriteResult repaired = RepairTornVouchers(entriesFile);
  if (!repaired) StopWithText(repaired.message);
}

void CheckRequestedVoucher(int32_t id) {
  std::string error;
  if (!CheckVoucherId(entriesFile, id, error)) RejectRequest(error);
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
  EntriesWriteResult placed = PlaceNewVoucher(entriesFile, list);
  if (!placed) {
    RestoreNarrationCounters(prepared);
    StopWithText(placed.message);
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
  EntriesWriteResult result = ReplaceVoucherAt(entriesFile, list, id);
  if (!result) StopWithText(result.message);
}

void ReplaceVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int32_t id = request.ReadI32();
  EntryLineList list;
  ReadLineSequence(context, request, list);
  // An id that names no live voucher stops before anything is appended.
  std::string error;
  if (!CheckVoucherId(entriesFile, id, error)) StopWithText(kCannotOverwriteText);
  RepairEntriesFile();
  // The new voucher is at the end and flushed before the old one is marked,
  // so a failure leaves the old voucher as it was.
  EntriesWriteResult result = AppendReplacementFor(entriesFile, list, id);
  if (!result) StopWithText(result.message);
}

void SendVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int32_t id = request.ReadI32();
  CheckRequestedVoucher(id);
  if (SendVoucherAt(entriesFile, id) != 0) RejectRequest(std::string("Error 020: ") + dos::LastErrorText());
}

}  // namespace vobk
