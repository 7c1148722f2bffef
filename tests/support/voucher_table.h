#pragma once
// Entries files made from a table of vouchers, and read back record by
// record, for the tests of every program that uses "ensif.dat".
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/packed_date.h"
#include "entries/entry_record.h"

namespace fixture {

struct VoucherLineSpec {
  bool credit = false;
  int account = 0;
  double amount = 0;
  std::string text = " ";
};

struct VoucherSpec {
  common::PackedDate date{};
  uint32_t number = 0;
  std::vector<VoucherLineSpec> lines;
  bool deleted = false;
};

common::PackedDate Date(int day, int month, int year);

VoucherLineSpec Debit(int account, double amount, std::string text = " ");
VoucherLineSpec Credit(int account, double amount, std::string text = " ");

// The balance of an account over the live vouchers dated from `from` to `to`,
// on top of `start` (+ debit).
double BalanceOf(const std::vector<VoucherSpec>& vouchers, int account, common::PackedDate from, common::PackedDate to,
                 double start = 0);

// The records of the vouchers, chained by the more-records bit; as an
// entries file, back to back.
std::vector<entries::EntryRecord> EntryRecordsOf(const std::vector<VoucherSpec>& vouchers);
std::vector<uint8_t> EntriesFileBytes(const std::vector<VoucherSpec>& vouchers);
// Records of any kind (damaged ones too) as an entries file.
std::vector<uint8_t> EncodeEntriesFile(const std::vector<entries::EntryRecord>& records);
// The byte offset of each voucher in that file.
std::vector<int32_t> VoucherOffsets(const std::vector<VoucherSpec>& vouchers);
// The voucher's lines as a request carries them to vobk (entry lines, the
// more-lines mark on all but the last), each with its own text.
void WriteRequestLines(common::ByteWriter& out, const VoucherSpec& voucher);
// Every whole record of an entries file's bytes.
std::vector<entries::EntryRecord> DecodeEntriesFile(const std::vector<uint8_t>& bytes);

// A rewrite in place that a crash cut short after it wrote: the book as it
// was, the entries file with voucher `index` rewritten as `rewritten` (as
// many lines), and the undo journal the rewrite saved ("ensif.jnl").
struct UnfinishedRewrite {
  std::vector<uint8_t> book, changed, journal;
};
UnfinishedRewrite UnfinishedRewriteOf(const std::vector<VoucherSpec>& vouchers, std::size_t index,
                                      const VoucherSpec& rewritten);

}  // namespace fixture
