// What a save does with temporaries that killed saves left behind: those of
// the file it saves go, in any letter case; everything else stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dos.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SavesTemporaries, ASaveRemovesOnlyTheStrayTemporariesOfItsOwnFile) {
  fixture::TempFolder folder;
  for (const char* name : {"grs.dat", ".grs.dat.AbC123", ".GRS.DAT.xyz789", ".acf.dat.Q1w2E3", ".grs.dat.bak",
                           ".grs.dat.toolong1", "grs.dat.Zz9Yy8"})
    folder.WriteText(name, "x");
  {
    fixture::ScopedCurrentDirectory here(folder.Path());
    ASSERT_TRUE(dos::WriteFileAtomically("GRS.DAT", "new", 3));
  }
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"grs.dat", ".acf.dat.Q1w2E3", ".grs.dat.bak", ".grs.dat.toolong1",
                                         "grs.dat.Zz9Yy8"}));
  EXPECT_EQ(folder.ReadFile("grs.dat"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

}  // namespace
