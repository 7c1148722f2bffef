// One run of a vobk command against an entries file and a request, both
// from the input: byte 0 picks the command, byte 1 the account count of
// GLBFILE, bytes 2-3 the length of the entries file that follows; the rest
// is the request in the exchange file.
#include <algorithm>

#include "common/exchange_file.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "vobk/posting_context.h"
#include "vobk/posting_error.h"
#include "vobk/posting_program.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

// Every command but 15, which starts the query program.
constexpr int16_t kCommands[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 22};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  if (size < 4) return 0;
  PostingContext context;
  context.command = kCommands[data[0] % std::size(kCommands)];
  const int accounts = 2 + data[1] % 30;
  for (int i = 0; i < accounts; ++i)
    context.accountNames.push_back(i == 1 ? "P&L A/C" : "Account " + std::to_string(i));
  context.companyName = "Sharma Traders";
  const std::size_t entriesSize = std::min<std::size_t>(data[2] | data[3] << 8, size - 4);
  fuzz::WriteFile("ensif.dat", data + 4, entriesSize);
  fuzz::Remove("ab01.dat");
  const uint8_t* request = data + 4 + entriesSize;
  const std::size_t requestSize = size - 4 - entriesSize;
  fuzz::OpenExchange(request, requestSize);
  context.request.assign(request, request + requestSize);

  fuzz::UseWorkingDates();
  fuzz::ForgetEmptyPolls();
  FUZZ_CHECK(OpenEntriesFile(entriesFile));
  try {
    DispatchCommand(context);
  } catch (const PostingError&) {
    // A refused request: the command stops with status 1.
  }
  exchangeStream.Close();
  EntriesFileCursor::Destroy(&entriesFile, 0);
  return 0;
}
