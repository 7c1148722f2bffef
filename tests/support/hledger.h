#pragma once
// hledger as the independent check of the books' figures: a run on a
// journal file, its CSV output split, amounts as cents.
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

constexpr const char* kHledger = "/usr/bin/hledger";

bool HledgerAvailable();
// hledger's standard output for a journal file; `ended` says whether it
// ended with status 0.
std::string RunHledger(const std::string& journalPath, const std::string& arguments, bool& ended);
// The quoted fields of each line of hledger's CSV output.
std::vector<std::vector<std::string>> CsvRows(const std::string& output);
int64_t ToCents(const std::string& text);

}  // namespace fixture

// The test command installs hledger, so its absence is a fault of the
// machine, not a reason to pass quietly; ORVANTA_ALLOW_NO_HLEDGER=1 skips.
// For a test body or SetUp (it returns from them).
#define ORVANTA_REQUIRE_HLEDGER()                                                                                   \
  do {                                                                                                              \
    if (!::fixture::HledgerAvailable()) {                                                                           \
      if (std::getenv("ORVANTA_ALLOW_NO_HLEDGER")) GTEST_SKIP() << "hledger is not installed";                      \
      FAIL() << "hledger is not installed (" << ::fixture::kHledger << "); set ORVANTA_ALLOW_NO_HLEDGER=1 to skip"; \
    }                                                                                                               \
  } while (false)
