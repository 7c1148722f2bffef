// The DOS path helpers every fima command derives its folders from, and
// the names a backup is never written over.
#include <gtest/gtest.h>

#include <string>

#include "fima/backup.h"
#include "fima/command_io.h"

namespace {

struct FolderCase {
  std::string path;
  std::string expected;
};

TEST(ProgramFolderOf, CutsAtTheLastBackslashAndKeepsARoot) {
  // A cut at a drive's root keeps the backslash, as "C:" alone would mean that drive's current
  // folder. "DATA" has no backslash and comes back whole, and in the last case the trailing
  // backslash is itself the cut, so no folder is lost.
  const FolderCase cases[] = {
      {"C:\\ORV\\DATA", "C:\\ORV"}, {"C:\\DATA", "C:\\"}, {"DATA", "DATA"}, {"C:\\A\\B\\", "C:\\A\\B"}};
  for (const FolderCase& c : cases) EXPECT_EQ(fima::ProgramFolderOf(c.path), c.expected) << c.path;
}

TEST(ParentFolderOf, PassesOverTrailingBackslashesAndStopsAtARoot) {
  const FolderCase cases[] = {
      {"C:\\ORV\\DATA\\DATA1", "C:\\ORV\\DATA"}, {"C:\\ORV\\DATA\\\\", "C:\\ORV"}, {"C:\\", "C:\\"}};
  for (const FolderCase& c : cases) EXPECT_EQ(fima::ParentFolderOf(c.path), c.expected) << c.path;
}

TEST(PathIn, PutsOneBackslashBetween) {
  EXPECT_EQ(fima::PathIn("C:\\ORV", "logo"), "C:\\ORV\\logo");
  EXPECT_EQ(fima::PathIn("C:\\", "logo"), "C:\\logo");
  // An empty folder still gets the backslash, so the result names a file in the root and not in
  // the current folder.
  EXPECT_EQ(fima::PathIn("", "logo"), "\\logo");
}

TEST(SameFolder, IgnoresLetterCaseAndTrailingBackslashes) {
  EXPECT_TRUE(fima::SameFolder("C:\\Orv\\Data", "c:\\ORV\\DATA\\"));
  EXPECT_TRUE(fima::SameFolder("C:\\", "c:\\"));
  // A shared beginning is not enough: DATA1 only starts like DATA.
  EXPECT_FALSE(fima::SameFolder("C:\\ORV\\DATA", "C:\\ORV\\DATA1"));
  EXPECT_FALSE(fima::SameFolder("C:\\ORV", "C:\\"));
}

}  // namespace
