#pragma once
// A seeded company for the report checks and the benchmark: the built-in
// chart with user groups of every nature (some nested), accounts spread
// over them, opening balances that do not sum to zero (odd seeds open
// "P&L A/C" too), and balanced vouchers in whole cents over two years of
// books from 1-4-2003.
#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "vobk/chart_block.h"

struct GeneratedLine {
  int account = 0;
  bool credit = false;
  int64_t cents = 0;
};

struct GeneratedVoucher {
  common::PackedDate date{};
  uint32_t number = 0;
  std::vector<GeneratedLine> lines;
};

struct GeneratedCompany {
  common::ChartBlock block;  // brought forward = the openings (a period from the books' beginning)
  std::vector<std::string> accountNames;
  std::vector<int64_t> openingCents;
  std::vector<GeneratedVoucher> vouchers;

  // The top-level group an account's group lies under (0 for "P&L A/C").
  int TopGroup(int account) const;
  uint8_t TopNature(int account) const;
  bool IsIncomeOrExpense(int account) const;

  // The entries file of the vouchers.
  std::vector<uint8_t> EntriesBytes() const;
  // The vouchers as a plain-text journal for other book-keeping tools: the
  // openings (balanced by "equity:OpeningDiff") and one transaction per
  // voucher; each account is "<class>:G<top group>:A<account>", "P&L A/C"
  // is "equity:PL".
  std::string Journal() const;
  static std::string JournalAccount(const GeneratedCompany& company, int account);
};

GeneratedCompany GenerateCompany(uint32_t seed, int voucherCount, int accountCount = 60);

// Books begin 1-4-2003; the first year and the second.
inline common::PackedDate BooksBegin() { return {2003, 1, 4}; }
