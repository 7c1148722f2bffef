// fima's request readers: a request read from the exchange file, the date
// check (command 8) and the calculator (command 10). The first byte picks
// the command, the rest is the exchange file.
#include <cstring>

#include "fima/calculator.h"
#include "fima/command_io.h"
#include "fima/date_check.h"
#include "fima/frame.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  ++data;
  --size;
  fuzz::OpenExchange(data, size);

  std::vector<uint8_t> request;
  const std::size_t wanted = pick & 0x7F;
  bool whole = fima::ReadRequest(request, wanted);
  FUZZ_CHECK(whole == (size >= wanted));
  FUZZ_CHECK(request.size() == wanted);
  if (whole) FUZZ_CHECK(wanted == 0 || std::memcmp(request.data(), data, wanted) == 0);

  if (pick & 0x80) {
    int status = fima::CheckDateText();
    FUZZ_CHECK(status == (size >= fima::kDateRequestSize ? 0 : 1));
    if (status == 0) {
      exchangeStream.Close();
      std::vector<uint8_t> reply = fuzz::ReadFile("prsc");
      FUZZ_CHECK(reply.size() >= fima::kDateReplySize);
      FUZZ_CHECK(reply[fima::kDateReplyTextSize] <= 1);
    }
  } else {
    // The calculator works in its 80-byte slot.
    char expression[fima::kCalculatorSlotSize] = {};
    std::memcpy(expression, data, std::min<std::size_t>(size, sizeof expression));
    fima::EvaluateExpression(expression);
    FUZZ_CHECK(std::memchr(expression, '\0', sizeof expression) != nullptr);
    std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 200));
    FUZZ_CHECK(fima::CalculatorAnswer(text).size() < fima::kCalculatorSlotSize);
  }
  exchangeStream.Close();
  return 0;
}
