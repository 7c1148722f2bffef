#pragma once
// fima's company save (command 7), which also stores every change of the
// users and their passwords: the record, the company number, the create
// flag and the home data path; the answer is a flag and a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/company_record.h"
#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kCompanySaveRequestSize = kCompanyRecordSize + 2 + 1 + kFimaHomePathSize;
static_assert(kCompanySaveRequestSize == 977);
constexpr std::size_t kCompanySaveMessageSize = 80;
constexpr std::size_t kCompanySaveReplySize = 1 + kCompanySaveMessageSize;

struct CompanySaveRequest {
  CompanyRecord record = CompanyRecord::Create();
  int16_t companyNumber = 0;
  uint8_t createFlag = 0;  // 1: a new company, its folder made first
  std::string homePath;    // at most 89 characters are sent
};

struct CompanySaveReply {
  uint8_t errorFlag = 0;
  std::string message;
};

void EncodeCompanySaveRequest(ByteWriter& out, const CompanySaveRequest& request);
// The fields as they are; what fima refuses of them is fima's business.
Result<CompanySaveRequest> DecodeCompanySaveRequest(ByteReader& in);

void EncodeCompanySaveReply(ByteWriter& out, const CompanySaveReply& reply);
Result<CompanySaveReply> DecodeCompanySaveReply(ByteReader& in);

}  // namespace common
