#pragma once
// The query program's main routine: graphics, the exchange file kept open
// (never written), GLBFILE read, and command 1, the voucher list.

namespace query {

// The exit status: 0 after the list, 1 after a stop it reported.
int RunQueryProgram();

}  // namespace query
