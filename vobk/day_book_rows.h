#pragma once
// The 80-byte lines of the day book: one row per voucher and the three
// lines after the rows.
#include <cstdint>
#include <string>

#include "vobk/report_lines.h"

namespace vobk {

constexpr int kMaxDayBookRows = 800;

std::string DayBookRow(uint32_t voucherNumber, const std::string& accountName, bool credit, double amount);
std::string DayBookHeading();
std::string DayBookTitle(const std::string& companyName);
std::string DayBookDateLine(int day, int month, int year);

}  // namespace vobk
