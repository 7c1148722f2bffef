/*
 * Splits paths and builds temporary names beside their target: "C:\data\LIST" gives
 * "C:\data\.LIST." and six random characters.
 */
#include "common/temporary_files.h"

#include <random>

namespace common {

namespace {

constexpr std::size_t kTagSize = 6;
constexpr const char kTagCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

std::string TemporaryNameFor(const std::string& path) {
  std::string folder, name;
  SplitPath(path, folder, name);
  // Seeded once in a run; later calls go on in the same sequence.
  static std::mt19937 random{std::random_device{}()};
  std::string tag;
  // The minus one leaves out the array's terminating zero, so the index runs from 0 to 61.
  for (std::size_t i = 0; i < kTagSize; ++i) tag += kTagCharacters[random() % (sizeof kTagCharacters - 1)];
  return folder + "." + name + "." + tag;
}

}  // namespace common
