#pragma once
// Folder-level DOS services that a safe switch of many files at once needs:
// the entries of a folder, an exchange of two names in one step, a rename
// that never replaces, and the sync that makes a folder's renames last.
#include <string>
#include <vector>

namespace dos {

struct FolderEntry {
  std::string name;  // as stored on the host
  bool isFile;       // a regular file (not a folder, link or device)
};

// The entries of a folder but "." and ".."; false (errno set) when it cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);
// Swaps two existing names (files or folders) in one step: afterwards each
// name holds what the other held, and no moment sees either missing.
// 0 on success, -1 with errno set (EINVAL where the host cannot do it).
int ExchangePaths(const std::string& a, const std::string& b);
// Renames `from` to `to` only when `to` does not exist (errno EEXIST).
int RenameNoReplace(const std::string& from, const std::string& to);
// Makes the folder's own changes (new, removed and renamed names) durable.
int SyncFolder(const std::string& path);

}  // namespace dos
