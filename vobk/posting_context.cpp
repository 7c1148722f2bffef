/*
 * Checks account numbers against the size of the name table and writes replies to the exchange
 * file, ending the command through RejectRequest when either fails.
 */
#include "vobk/posting_context.h"

#include "common/exchange_file.h"
#include "vobk/posting_error.h"

using namespace common;

namespace vobk {

std::string PostingContext::AccountName(int account) const {
  if (account < 0 || account >= AccountCount()) return {};
  return accountNames[static_cast<std::size_t>(account)];
}

// Hands the failure back as a value; CheckAccount turns the same failure into a thrown
// PostingError.
Result<> PostingContext::AccountKnown(int account) const {
  if (account < 0 || account >= AccountCount())
    return Fail("Error: account " + std::to_string(account) + " does not exist");
  return Done();
}

void PostingContext::CheckAccount(int account) const {
  Result<> known = AccountKnown(account);
  if (!known.Ok()) RejectRequest(known.Message());
}

void WriteReply(const std::vector<uint8_t>& reply, ReplyKept kept) {
  exchangeStream.Clear();
  // Each step runs only if the one before succeeded, and the flush only for kOnDisk.
  if (!exchangeStream.Seek(0) || !WriteExchangeBytes(reply) || (kept == ReplyKept::kOnDisk && !exchangeStream.Flush()))
    RejectRequest(std::string("Error 020: ") + dos::ErrorText(exchangeStream.LastError()));
}

}  // namespace vobk
