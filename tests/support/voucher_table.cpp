/*
 * Turns vouchers written as small tables into entries file bytes, request lines and expected
 * balances, so a test can compare a program's work with figures reached without it. Each voucher
 * line becomes one record of fixed size, in table order, and the more-records bit alone ties the
 * records of a voucher together. The file bytes, the offsets and the undo journal all rest on that
 * one layout.
 */
#include "tests/support/voucher_table.h"

#include <cstring>

#include "entries/entries_journal.h"
#include "entries/entry_line.h"

using namespace common;
using namespace entries;

namespace fixture {

PackedDate Date(int day, int month, int year) {
  PackedDate date;
  date.day = static_cast<uint8_t>(day);
  date.month = static_cast<uint8_t>(month);
  date.year = static_cast<uint16_t>(year);
  return date;
}

VoucherLineSpec Debit(int account, double amount, std::string text) {
  return {false, account, amount, std::move(text)};
}

VoucherLineSpec Credit(int account, double amount, std::string text) {
  return {true, account, amount, std::move(text)};
}

// Vouchers dated on either bound count. From a start of 100, a debit of 50 and a credit of 30
// leave 120.
double BalanceOf(const std::vector<VoucherSpec>& vouchers, int account, PackedDate from, PackedDate to, double start) {
  double balance = start;
  for (const VoucherSpec& voucher : vouchers) {
    if (voucher.deleted || PackedDate::IsBefore(voucher.date, from) || PackedDate::IsAfter(voucher.date, to)) continue;
    for (const VoucherLineSpec& line : voucher.lines)
      if (line.account == account) balance += line.credit ? -line.amount : line.amount;
  }
  return balance;
}

std::vector<EntryRecord> EntryRecordsOf(const std::vector<VoucherSpec>& vouchers) {
  std::vector<EntryRecord> records;
  for (const VoucherSpec& voucher : vouchers) {
    for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
      const VoucherLineSpec& line = voucher.lines[i];
      EntryRecord record{};
      // The record starts zeroed and its last byte is never copied to, so a longer text is cut and
      // still ends in NUL.
      std::strncpy(record.text, line.text.c_str(), sizeof record.text - 1);
      record.flags = static_cast<uint16_t>((line.account & kEntryAccountMask) << kEntryAccountShift);
      if (voucher.deleted) record.flags |= kEntryDeleted;
      if (line.credit) record.flags |= kEntryCredit;
      // Three lines give set, set, clear: the clear bit is what tells a reader that the next
      // record starts another voucher.
      if (i + 1 < voucher.lines.size()) record.flags |= kEntryMoreRecords;
      record.date = voucher.date;
      record.amount = line.amount;
      record.voucherNumber = voucher.number;
      records.push_back(record);
    }
  }
  return records;
}

std::vector<uint8_t> EncodeEntriesFile(const std::vector<EntryRecord>& records) {
  std::vector<uint8_t> bytes;
  for (const EntryRecord& record : records) {
    uint8_t raw[kEntryRecordSize];
    EncodeEntryRecord(record, raw);
    bytes.insert(bytes.end(), raw, raw + kEntryRecordSize);
  }
  return bytes;
}

std::vector<uint8_t> EntriesFileBytes(const std::vector<VoucherSpec>& vouchers) {
  return EncodeEntriesFile(EntryRecordsOf(vouchers));
}

// `index` must name a voucher of the table, as it is not checked. The journal takes its records
// from the book before the change, with the voucher's byte offset as its id and the old file size
// beside them; taken from `after`, they could not undo anything.
UnfinishedRewrite UnfinishedRewriteOf(const std::vector<VoucherSpec>& vouchers, std::size_t index,
                                      const VoucherSpec& rewritten) {
  std::vector<VoucherSpec> after = vouchers;
  after[index] = rewritten;
  UnfinishedRewrite cut{EntriesFileBytes(vouchers), EntriesFileBytes(after), {}};
  entries::EntriesJournal journal;
  journal.voucherId = VoucherOffsets(vouchers)[index];
  journal.sizeBefore = static_cast<int64_t>(cut.book.size());
  const auto first = cut.book.begin() + journal.voucherId;
  journal.records.assign(first, first + static_cast<std::ptrdiff_t>(vouchers[index].lines.size() * kEntryRecordSize));
  cut.journal = entries::EncodeEntriesJournal(journal);
  return cut;
}

// A running sum of line counts times the record size: vouchers of 2, 3 and 1 lines start 0, 2 and
// 5 records into the file. A voucher without lines shares its offset with the next one.
std::vector<int32_t> VoucherOffsets(const std::vector<VoucherSpec>& vouchers) {
  std::vector<int32_t> offsets;
  int32_t offset = 0;
  for (const VoucherSpec& voucher : vouchers) {
    offsets.push_back(offset);
    offset += static_cast<int32_t>(voucher.lines.size()) * kEntryRecordSize;
  }
  return offsets;
}

namespace {

// A line of the voucher as the voucher screen hands it over.
EntryLine RequestLine(const VoucherSpec& voucher, const VoucherLineSpec& given) {
  EntryLine line{};
  EntryLine::Create(&line);
  std::strncpy(line.text, given.text.c_str(), kEntryLineTextSize - 1);
  line.date = voucher.date;
  line.SetCredit(given.credit);
  line.SetAccount(given.account);
  line.amount = given.amount;
  line.voucherNumber = voucher.number;
  return line;
}

}  // namespace

void WriteRequestLines(ByteWriter& out, const VoucherSpec& voucher) {
  uint8_t bytes[kEntryLineSize];
  for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
    EncodeEntryLine(RequestLine(voucher, voucher.lines[i]), i + 1 < voucher.lines.size(), bytes);
    out.Bytes(bytes, sizeof bytes);
  }
}

std::vector<EntryRecord> DecodeEntriesFile(const std::vector<uint8_t>& bytes) {
  std::vector<EntryRecord> records;
  // Bytes left over after the last whole record are passed over.
  for (std::size_t at = 0; at + kEntryRecordSize <= bytes.size(); at += kEntryRecordSize)
    records.push_back(DecodeEntryRecord(bytes.data() + at));
  return records;
}

}  // namespace fixture
