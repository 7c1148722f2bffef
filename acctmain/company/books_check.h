#pragma once
// The checks a company's files pass before the company opens: a damaged
// "cole.dat", "grs.dat" or "acf.dat" keeps it closed, with one message that
// names the file, the company and what is wrong.
#include <cstdint>
#include <string>

namespace acctmain {

// "grs.dat Of Sunrise Traders Is Damaged: Groups Under Each Other: A, B".
std::string BooksDamageText(const char* file, const std::string& company, const std::string& what);

// What is wrong with the chart files of the current folder (the company's),
// as BooksDamageText gives it; empty when both are sound or missing.
std::string FindChartDamage(const std::string& company);

// The company's name as the company list has it ("Company N" when it is
// not listed).
std::string ListedCompanyName(int16_t number);

}  // namespace acctmain
