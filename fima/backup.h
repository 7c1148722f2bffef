#pragma once
// Commands 2 and 3: a company copied into one backup file, and a backup
// file checked against the open company and described for the user.
#include <cstddef>
#include <string>

namespace fima {

constexpr std::size_t kBackupRequestSize = 2 + 80 + 80;
constexpr std::size_t kBackupReplySize = 60;
constexpr std::size_t kInspectRequestSize = 80 + 2;
constexpr std::size_t kInspectReplySize = 1 + 2 + 80 + 80;
constexpr const char* kRestoreTip = "Tip:- If You Are Not Sure,Firstly Take A Backup At This Point And Than Restore";

// Whether a path's file name is one of the files the system keeps or
// passes between its programs: a backup is never written over one.
bool IsSystemFileName(const std::string& path);

}  // namespace fima
