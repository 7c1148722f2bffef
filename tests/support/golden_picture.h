#pragma once
// A screen's picture against its golden one in the source tree.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/snapshot.h"

namespace fixture {

// Compares a picture with a golden one; ORVANTA_UPDATE_GOLDEN=1 writes the
// picture as the new golden one (its folder made when missing). Empty when
// they agree.
inline std::string ComparePictureWithGolden(const std::string& produced, const std::string& golden) {
  const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
  if (update && std::strcmp(update, "1") == 0) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::filesystem::copy_file(produced, golden, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> a, b;
  if (!headless::ReadPng(produced, w1, h1, a)) return "no snapshot " + produced;
  if (!headless::ReadPng(golden, w2, h2, b))
    return "no golden picture " + golden + " (ORVANTA_UPDATE_GOLDEN=1 writes it)";
  if (w1 != w2 || h1 != h2) return "picture size differs from " + golden;
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  if (differing) return std::to_string(differing) + " pixels differ from " + golden;
  return "";
}

#ifdef ORVANTA_SOURCE_DIR
// A snapshot against tests/FOLDER/golden/NAME.png of the source tree.
inline std::string CompareWithGoldenOf(const std::string& produced, const std::string& testFolder,
                                       const std::string& name) {
  return ComparePictureWithGolden(
      produced, std::string(ORVANTA_SOURCE_DIR) + "/tests/" + testFolder + "/golden/" + name + ".png");
}
#endif

}  // namespace fixture
