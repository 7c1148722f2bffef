/*
 * Passes the query program's fatal errors to the common exit.
 */
#include "query/exit_with_error.h"

#include "common/exits.h"

namespace query {

void ExitWithError(int16_t code) { common::ExitWithError(code); }

}  // namespace query
