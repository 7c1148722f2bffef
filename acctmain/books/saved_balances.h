#pragma once
// The brought-forward balances parked while a report of a period that
// starts after the books begin runs, so that it counts only the period's
// own entries: written to a saved-balances file (N doubles in account
// order) and set to zero, put back when the report ends.
#include <cstdint>
#include <vector>

namespace acctmain {

constexpr const char* kBalanceSheetParkFile = "PLtmp3.ppk";
constexpr const char* kProfitAndLossParkFile = "PAndLtmp.ppk";

class ParkedBalances {
 public:
  ParkedBalances() = default;
  ParkedBalances(const ParkedBalances&) = delete;
  ParkedBalances& operator=(const ParkedBalances&) = delete;
  ~ParkedBalances() { Restore(); }

  // Empties the file and, for a later period, writes the balances into it;
  // they are set to zero only once the file holds them all. When it cannot
  // be written the balances stay as they are (the report says so).
  void Park(const char* fileName);
  // Puts the balances back from the copy kept in memory; not after an idle
  // log-out, which closed the company they belong to.
  void Restore();
  bool Parked() const { return parked_; }

 private:
  std::vector<double> saved_;
  bool parked_ = false;
  int32_t logOutsAtPark_ = 0;
};

}  // namespace acctmain
