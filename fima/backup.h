#pragma once
// Commands 2 and 3: a company copied into one backup file, and a backup
// file checked against the open company and described for the user.
#include <cstddef>
#include <string>

#include "common/backup_exchange.h"

namespace fima {

using common::kBackupReplySize;
using common::kBackupRequestSize;
using common::kInspectReplySize;
using common::kInspectRequestSize;
constexpr const char* kRestoreTip = "Tip:- If You Are Not Sure,Firstly Take A Backup At This Point And Than Restore";

}  // namespace fima
