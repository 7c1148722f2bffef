#pragma once
// vobk's voucher commands as the voucher screens run them: the request
// written into an emptied exchange file, the run, the reply read whole.
#include <cstdint>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/child_run.h"

namespace acctmain {

// Runs vobk on the request; `reply` gets the exchange file after a run
// that succeeded. False (after a message naming what was not done) when
// the request could not be written or the child did not succeed.
bool RunVoucherCommand(common::VobkCommand code, const common::ByteWriter& request, std::vector<uint8_t>& reply);

}  // namespace acctmain
