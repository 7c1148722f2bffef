#pragma once
// The files of the system's own: the file-name table, the programs, the
// books beside the company files, the temporaries, parking and sort files
// the programs leave, the entries journal and the lock of the books. A file
// the user names for output (a query listing, a print, a backup) must never
// be one of them.
#include <string>

namespace common {

// What the user is told when a name is refused.
constexpr const char* kSystemFileRefusal = "This Is A File Of The System. Choose Another Name";

// Whether a path names one of the system's files, in any folder and in any
// letter case: its last component, and the file the path reaches when it is
// there (through a link, too). The save temporaries of such a file
// (".NAME.XXXXXX") count as the file.
bool IsSystemFileName(const std::string& path);

}  // namespace common
