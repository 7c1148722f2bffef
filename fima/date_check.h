#pragma once
// The date check (command 8): a typed "dd-mm-yy" with its year expanded, or
// the reason it is no date.
#include <string>

#include "common/date_check_exchange.h"

namespace fima {

using common::DateCheckReply;
using common::EncodeDateCheckReply;
using common::kDateReplyMessageSize;
using common::kDateReplySize;
using common::kDateReplyTextSize;
using common::kDateRequestSize;

// `received` is the request's text, read bounded from its 9-byte slot.
DateCheckReply CheckDate(const std::string& received);

}  // namespace fima
