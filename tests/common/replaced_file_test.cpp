// A file the user names for output: the old one stays as it was until the
// new one is whole, a failed write leaves it so, and the name question's
// check changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/replaced_file.h"
#include "tests/platform/size_limited_child.h"
#include "tests/support/temp_folder.h"

namespace {

class ReplacedFileTest : public ::testing::Test {
 protected:
  std::string Text(const std::string& name) const {
    const std::vector<uint8_t> bytes = folder.ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
  }
  std::size_t Entries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++n;
    return n;
  }
  fixture::TempFolder folder{"orvanta-replaced"};
  fixture::ScopedCurrentDirectory here{folder.Path()};
};

TEST_F(ReplacedFileTest, TheOldFileStaysUntilTheNewOneIsPutInPlace) {
  folder.WriteText("out.txt", "old");
  chmod((folder / "out.txt").c_str(), 0640);
  common::ReplacedFile file;
  ASSERT_TRUE(file.Open("OUT.TXT"));  // the name as typed, in another case
  ASSERT_TRUE(file.Stream().WriteText("new listing"));
  EXPECT_EQ(Text("out.txt"), "old");
  ASSERT_TRUE(file.PutInPlace()) << file.LastError();
  EXPECT_EQ(Text("out.txt"), "new listing");
  EXPECT_EQ(Entries(), 1u) << "no temporary left, no second name";
  struct stat st;
  ASSERT_EQ(stat((folder / "out.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ReplacedFileTest, AnAbandonedOrFailedFileLeavesTheOldOne) {
  folder.WriteText("out.txt", "old");
  {
    common::ReplacedFile file;
    ASSERT_TRUE(file.Open("out.txt"));
    file.Stream().WriteText("half");
  }  // never put in place
  EXPECT_EQ(Text("out.txt"), "old");
  EXPECT_EQ(Entries(), 1u);
  // A disk that fills: the write fails, and so does the putting in place.
  const int status = dostest::ExitStatusUnderFileSizeLimit(1000, [] {
    common::ReplacedFile file;
    if (!file.Open("out.txt")) return 2;
    const std::string big(5000, 'x');
    if (file.Stream().Write(big.data(), big.size())) return 3;
    return file.PutInPlace() ? 4 : file.LastError() == EFBIG ? 0 : 5;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Text("out.txt"), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplacedFileTest, TheCheckChangesNothing) {
  folder.WriteText("out.txt", "old");
  folder.MakeFolder("sub");
  EXPECT_EQ(common::OutputFileProblem("out.txt"), 0);
  EXPECT_EQ(common::OutputFileProblem("new.txt"), 0);
  EXPECT_EQ(common::OutputFileProblem("sub"), EISDIR);
  EXPECT_EQ(common::OutputFileProblem("nowhere\\x.txt"), ENOENT);
  EXPECT_EQ(Text("out.txt"), "old");
  EXPECT_FALSE(folder.Exists("new.txt"));
  EXPECT_EQ(Entries(), 2u);
  if (geteuid() != 0) {
    chmod((folder / "out.txt").c_str(), 0444);
    EXPECT_EQ(common::OutputFileProblem("out.txt"), EACCES);
    chmod((folder / "sub").c_str(), 0555);
    EXPECT_EQ(common::OutputFileProblem("sub\\new.txt"), EACCES);
    chmod((folder / "sub").c_str(), 0755);
  }
}

}  // namespace
