#pragma once
// fima's backup commands: the backup (2), the look at a backup file before
// a restore (3) and the restore (4), each a request and its answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/company_record.h"
#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kBackupRequestSize = 2 + kFimaPathSize + kFimaPathSize;
constexpr std::size_t kBackupReplySize = 60;
constexpr std::size_t kInspectRequestSize = kFimaPathSize + 2;
constexpr std::size_t kInspectMessageSize = 80;
constexpr std::size_t kInspectReplySize = 1 + 2 + kInspectMessageSize + kInspectMessageSize;
constexpr std::size_t kRestoreRequestSize = kFimaPathSize + kFimaPathSize;
// The restore's answer sends the record's name field and one byte more.
constexpr std::size_t kRestoreNameSize = kCompanyNameSize + 1;
constexpr std::size_t kRestoreMessageSize = 40;
constexpr std::size_t kRestoreReplySize = 1 + kRestoreNameSize + kBooksBeginTextSize + kRestoreMessageSize;
static_assert(kBackupRequestSize == 162 && kInspectReplySize == 163 && kRestoreReplySize == 105);

struct BackupRequest {
  int16_t companyNumber = 0;
  std::string homePath;
  std::string destination;
};

struct BackupReply {
  std::string message;  // "Company Backed Successfully" or the reason
};

struct InspectRequest {
  std::string source;
  int16_t companyNumber = 0;  // the company open in acctmain
};

struct InspectReply {
  uint8_t errorFlag = 0;
  int16_t companyNumber = 0;  // the backup's
  std::string message;        // the question to restore, or the reason
  std::string tip;
};

struct RestoreRequest {
  std::string homePath;
  std::string source;
};

// The record's fields as the backup holds them, byte for byte.
struct RestoreReply {
  uint8_t newFolder = 0;  // 1 when the company's folder was made by the restore
  char name[kRestoreNameSize] = {};
  char booksBegin[kBooksBeginTextSize] = {};
  char message[kRestoreMessageSize] = {};  // a full 40 characters go without a NUL
};
// The answer for a stored record (884 bytes) and a message cut to 40.
RestoreReply RestoreReplyOf(uint8_t newFolder, const std::vector<uint8_t>& record, const std::string& message);

void EncodeBackupRequest(ByteWriter& out, const BackupRequest& request);
Result<BackupRequest> DecodeBackupRequest(ByteReader& in);
void EncodeBackupReply(ByteWriter& out, const BackupReply& reply);
Result<BackupReply> DecodeBackupReply(ByteReader& in);

void EncodeInspectRequest(ByteWriter& out, const InspectRequest& request);
Result<InspectRequest> DecodeInspectRequest(ByteReader& in);
void EncodeInspectReply(ByteWriter& out, const InspectReply& reply);
Result<InspectReply> DecodeInspectReply(ByteReader& in);

void EncodeRestoreRequest(ByteWriter& out, const RestoreRequest& request);
Result<RestoreRequest> DecodeRestoreRequest(ByteReader& in);
void EncodeRestoreReply(ByteWriter& out, const RestoreReply& reply);
Result<RestoreReply> DecodeRestoreReply(ByteReader& in);

}  // namespace common
