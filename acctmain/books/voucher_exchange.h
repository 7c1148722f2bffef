#pragma once
// vobk's voucher commands as the voucher screens run them: the request
// written into an emptied exchange file, the run, the reply read whole.
#include <cstdint>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/result.h"

namespace acctmain {

// Runs vobk on the request written into an emptied exchange file and
// answers the whole reply. A request that could not be written or a run
// that did not succeed fails, after a message naming what was not done.
common::Result<std::vector<uint8_t>> RunVoucherCommand(common::VobkCommand code, const common::ByteWriter& request);

}  // namespace acctmain
