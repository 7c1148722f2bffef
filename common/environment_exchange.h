#pragma once
// fima's working environment (command 1), which takes no request: the
// answer is two flags and a message, then, when both flags are 0, the
// company list cleaned of companies whose folder has gone and the number of
// the last company found whole. The clean-up at the end of acctmain's run
// (command 9) sends the home data path alone and gets no answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/company_list.h"
#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kEnvironmentMessageSize = 80;
constexpr std::size_t kEnvironmentReplyHeadSize = 1 + 1 + kEnvironmentMessageSize;
constexpr std::size_t kEnvironmentReplySize = kEnvironmentReplyHeadSize + kCompanyListSize + 2;
static_assert(kEnvironmentReplySize == 6024);
// The text acctmain stops with when the list is not there whole.
constexpr const char* kEnvironmentListDamagedText = "Error: Company List Damaged";

struct EnvironmentReply {
  uint8_t fatal = 0;  // never set by fima; acctmain would stop with the message
  uint8_t errorFlag = 0;
  std::string message;
  CompanyList list = CompanyList::Create();
  int16_t lastValidCompanyNumber = 0;

  bool HasList() const { return fatal == 0 && errorFlag == 0; }
};

// The list and the number follow only when HasList().
void EncodeEnvironmentReply(ByteWriter& out, const EnvironmentReply& reply);
// A failure for a head cut short, or for a reply that should carry the list
// and does not carry it whole (or with a count out of range).
Result<EnvironmentReply> DecodeEnvironmentReply(ByteReader& in);

constexpr std::size_t kCleanUpRequestSize = kFimaHomePathSize;

struct CleanUpRequest {
  std::string homePath;
};

void EncodeCleanUpRequest(ByteWriter& out, const CleanUpRequest& request);
Result<CleanUpRequest> DecodeCleanUpRequest(ByteReader& in);

}  // namespace common
