/*
 * Makes and recognises the names of temporaries: a dot, the target's name, a dot and a random tag,
 * in the target's own folder. Maker and recogniser share the tag size and must agree on its
 * characters, or RemoveTemporariesOf no longer finds what TemporaryNameFor named.
 */
#include "fima/temporary_files.h"

#include <random>
#include <vector>

#include "fima/command_io.h"
#include "platform/dos.h"
#include "platform/dos_folder.h"

namespace fima {

namespace {

constexpr std::size_t kTagSize = 6;
constexpr const char kTagCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTagCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  std::size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) {
    folder.clear();
    name = path;
    return;
  }
  // "C:\x" keeps its root, "C:x" its drive.
  folder = path.substr(0, cut + 1);
  name = path.substr(cut + 1);
}

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::size_t size = 1 + name.size() + 1 + kTagSize;
  // For "main.ppk" the size is 1 + 8 + 1 + 6 = 16, as in ".main.ppk.Ab3dE9". The length is
  // compared before the indexing, which keeps it inside the entry.
  if (name.empty() || entry.size() != size || entry[0] != '.' || entry[1 + name.size()] != '.') return false;
  if (!SameName(entry.substr(1, name.size()), name)) return false;
  for (std::size_t i = size - kTagSize; i < size; ++i)
    if (!IsTagCharacter(entry[i])) return false;
  return true;
}

std::string TemporaryNameFor(const std::string& path) {
  std::string folder, name;
  SplitPath(path, folder, name);
  static std::mt19937 random{std::random_device{}()};
  std::string tag;
  // The minus one keeps the closing NUL out of the draw.
  for (std::size_t i = 0; i < kTagSize; ++i) tag += kTagCharacters[random() % (sizeof kTagCharacters - 1)];
  return folder + "." + name + "." + tag;
}

void RemoveTemporariesOf(const std::string& path) {
  std::string folder, name;
  SplitPath(path, folder, name);
  std::vector<dos::FolderEntry> entries;
  // An empty folder part means the current folder.
  if (!dos::ListFolder(folder.empty() ? CurrentFolder() : folder, entries)) return;
  for (const dos::FolderEntry& entry : entries)
    if (entry.isFile && IsTemporaryOf(entry.name, name)) dos::RemoveFile(folder + entry.name);
}

}  // namespace fima
