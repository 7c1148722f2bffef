#pragma once
// Temporary files that a kill can leave behind beside the file they were to
// become: ".NAME.XXXXXX" (a whole-file rewrite, a backup, a listing or a
// print being written). The next run that writes NAME removes them
// (dos::RemoveTemporariesOf).
#include <string>

namespace common {

// A fresh name for a temporary of `name`, in the same folder as `name`'s path.
std::string TemporaryNameFor(const std::string& path);
// `path` split at its last separator: the folder ("" for the current one)
// and the file name.
void SplitPath(const std::string& path, std::string& folder, std::string& name);

}  // namespace common
