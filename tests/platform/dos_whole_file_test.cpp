// Whole-file writes go through a temporary file and a rename: the old file
// survives any failure, and no temporary is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/platform/dos_temp_folder.h"
#include "tests/platform/size_limited_child.h"

namespace {

using dostest::TempFolder;

class DosWholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.MapAsDriveC(); }

  // Counts the entries directly in the folder, hidden ones included, so a temporary file left
  // beside the target shows up as one too many.
  std::size_t EntryCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++n;
    return n;
  }

  TempFolder folder;
};

TEST_F(DosWholeFileTest, WritesANewFileAndReplacesAnOldOneUnderItsOwnName) {
  const std::string list = "company list";
  ASSERT_TRUE(dos::WriteFileAtomically("C:\\main.ppk", list.data(), list.size()));
  EXPECT_EQ(folder.ReadHostFile("main.ppk"), list);

  // The name is matched to main.ppk before the rename. Renaming to MAIN.PPK as typed would leave
  // the old file in place and add a second one.
  ASSERT_TRUE(dos::WriteFileAtomically("C:\\MAIN.PPK", "new", 3));
  EXPECT_EQ(folder.ReadHostFile("main.ppk"), "new");
  EXPECT_EQ(EntryCount(), 1u);  // no second spelling, no temporary

  std::vector<uint8_t> data;
  ASSERT_TRUE(dos::ReadWholeFile("Main.Ppk", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "new");
}

TEST_F(DosWholeFileTest, KeepsTheFilesPermissions) {
  folder.WriteHostFile("cole.dat", "old");
  // The rename puts a different file in the old one's place, so its permissions have to be carried
  // over or 0640 would be lost.
  chmod((folder / "cole.dat").c_str(), 0640);
  ASSERT_TRUE(dos::WriteFileAtomically("COLE.DAT", "new", 3));
  struct stat st;
  ASSERT_EQ(stat((folder / "cole.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(DosWholeFileTest, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  EXPECT_FALSE(dos::WriteFileAtomically("C:\\DATA3\\GRS.DAT", "x", 1));
  // No entries at all: the missing folder was not created, and no temporary was put elsewhere on
  // the drive.
  EXPECT_EQ(EntryCount(), 0u);
  EXPECT_FALSE(dos::WriteFileAtomically("Q:\\GRS.DAT", "x", 1));
}

TEST_F(DosWholeFileTest, AFailedWriteLeavesTheOldFileIntact) {
  const std::string old(800, 'o');
  folder.WriteHostFile("grs.dat", old);
  // The old 800 bytes fit under the limit and the new 5000 do not, so the write breaks off in the
  // temporary file, before the rename. The body returns 0 when the failure is reported.
  int status = dostest::ExitStatusUnderFileSizeLimit(1000, [] {
    std::string bigger(5000, 'n');
    return dos::WriteFileAtomically("GRS.DAT", bigger.data(), bigger.size()) ? 1 : 0;
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(folder.ReadHostFile("grs.dat"), old);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(DosWholeFileTest, AFolderInTheWayIsNotReplaced) {
  // The folder is given content so that a replacement would also show as the loss of what it
  // holds.
  folder.MakeFolder("acf.dat/keep");
  EXPECT_FALSE(dos::WriteFileAtomically("ACF.DAT", "x", 1));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "acf.dat/keep"));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(DosWholeFileTest, ReadWholeFileCases) {
  // Starts with three bytes to show that a failed read empties the vector too. A missing file and
  // an empty one both leave it empty, so just the return value tells them apart.
  std::vector<uint8_t> data{1, 2, 3};
  EXPECT_FALSE(dos::ReadWholeFile("MISSING", data));
  EXPECT_TRUE(data.empty());

  folder.WriteHostFile("empty", "");
  EXPECT_TRUE(dos::ReadWholeFile("EMPTY", data));
  EXPECT_TRUE(data.empty());

  std::string big(200000, '\0');
  // Multiplying by 7 runs through all 256 byte values before repeating, so zeros and line ends are
  // included, and a part that is lost, doubled or converted would show.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  folder.WriteHostFile("ensif.dat", big);
  ASSERT_TRUE(dos::ReadWholeFile("ENSIF.DAT", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), big);
}

}  // namespace
