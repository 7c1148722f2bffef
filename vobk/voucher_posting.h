#pragma once
// Posting a new voucher (command 11), rewriting one in place (12),
// replacing one (13) and loading one (14).
#include "entries/entry_line_list.h"
#include "vobk/exchange_request.h"
#include "vobk/posting_context.h"

namespace vobk {

// Reads a line sequence, up to its line whose next is zero, into a cleared
// list. Stops the command (status 1) when the request ends first, a line
// names an account outside the table, or the voucher has more lines than a
// voucher can hold.
void ReadLineSequence(const PostingContext& context, RequestReader& request, entries::EntryLineList& list);

void PostVoucher(PostingContext& context);
void RewriteVoucher(PostingContext& context);
void ReplaceVoucher(PostingContext& context);
void SendVoucher(PostingContext& context);

}  // namespace vobk
