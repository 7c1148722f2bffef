#pragma once
// What one run of the posting program works with besides the working dates
// (common/working_dates.h), the exchange stream and the entries file: the
// command, the account names and company of GLBFILE, and the request as the
// command found it in the exchange file.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/result.h"

namespace vobk {

struct PostingContext {
  int16_t command = 0;
  std::vector<std::string> accountNames;
  std::string companyName;
  std::vector<uint8_t> request;  // the exchange file's bytes at the start of the command

  int AccountCount() const { return static_cast<int>(accountNames.size()); }
  // The name of an account of a stored line; empty for a number outside the
  // table (a damaged file).
  std::string AccountName(int account) const;
  // Fails unless 0 <= account < N.
  common::Result<> AccountKnown(int account) const;
  // Stops the command (status 1) unless 0 <= account < N.
  void CheckAccount(int account) const;
};

// How far a reply is taken before the command goes on.
enum class ReplyKept {
  // In the cache: acctmain reads it there as soon as vobk ends, and a crash
  // that loses it ends acctmain's run too. A report's reply.
  kInCache,
  // Synced to the disk, so that an error the disk reports only then (a share,
  // a full disk found late) fails the command before it changes the books:
  // the reply of a posting, which decides whether the voucher is stored.
  kOnDisk,
};

// Writes a reply from offset 0 of the exchange file (the file is never
// truncated); a failed write stops the command with status 1.
void WriteReply(const std::vector<uint8_t>& reply, ReplyKept kept = ReplyKept::kInCache);
// The same for a reply record through its codec.
template <class Record>
void WriteReply(void (*encode)(common::ByteWriter&, const Record&), const Record& reply,
                ReplyKept kept = ReplyKept::kInCache) {
  common::ByteWriter out;
  encode(out, reply);
  WriteReply(out.Data(), kept);
}

}  // namespace vobk
