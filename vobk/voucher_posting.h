#pragma once
// Posting a new voucher (command 11), rewriting one in place (12),
// replacing one (13) and loading one (14).
#include <vector>

#include "common/voucher_requests.h"
#include "entries/entry_line_list.h"
#include "vobk/posting_context.h"

namespace vobk {

// The check a request's lines pass as they are decoded: each names an
// account of the table.
common::LineCheck KnownAccountCheck(const PostingContext& context);
// The decoded lines into a cleared list. Stops the command (status 1) when
// memory runs out.
void TakeLines(const std::vector<common::LineBlock>& lines, entries::EntryLineList& list);

void PostVoucher(PostingContext& context);
void RewriteVoucher(PostingContext& context);
void ReplaceVoucher(PostingContext& context);
void SendVoucher(PostingContext& context);

}  // namespace vobk
