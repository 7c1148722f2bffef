#pragma once
// The opening balances as the accounts file "acf.dat" keeps them, for the
// difference between the accounts' debit and credit openings that the
// balance sheet and the trial balance show.
#include <vector>

namespace vobk {

// Fills element i with account i's opening balance for as many records as
// the file holds, at most openings.size(); the others stay as they are, and
// all stay when the file cannot be read.
void ReadOpeningBalances(std::vector<double>& openings);

// The sum of the openings of accounts 0 .. accountCount - 1, added in
// account order; 0 for each account the file does not give.
double SumOpeningBalances(int accountCount);

}  // namespace vobk
