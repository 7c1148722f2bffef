#pragma once
// A command's request is decoded whole, through its codec in common/, from
// the copy of the exchange file taken when the command starts, so that a
// short or damaged request is refused before anything is written. Replies
// are encoded whole and written with WriteReply.
#include <utility>

#include "common/result.h"
#include "vobk/posting_error.h"

namespace vobk {

// The decoded request, or the command stops (status 1) with the decoder's message.
template <class T>
T AcceptRequest(common::Result<T> decoded) {
  if (!decoded.Ok()) RejectRequest(decoded.Message());
  return std::move(decoded).Value();
}

}  // namespace vobk
