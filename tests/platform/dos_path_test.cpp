// DOS paths over host folders: drive mapping, names in any case, the current
// directory, and the directory and file operations built on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dos.h"
#include "tests/platform/dos_temp_folder.h"

namespace {

using dostest::ScopedEnv;
using dostest::TempFolder;

// The host names are in mixed case, so a DOS path spelled otherwise resolves only if each of its
// parts is matched without regard to case.
class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeFolder("Books/Data");
    folder.WriteHostFile("Books/Data/Cole.DAT", "record");
    folder.MapAsDriveC();
  }
  TempFolder folder;
};

// A null host means that HostPath must return an empty string and set errno to error. An empty
// host means the drive's own folder; error is not looked at when a host is given.
struct PathCase {
  const char* dosPath;
  const char* host;  // below the drive's folder; nullptr when refused
  int error;
};

TEST_F(DosPathTest, MapsDosPathsFromTheRoot) {
  const PathCase cases[] = {
      {"C:\\BOOKS\\DATA\\COLE.DAT", "Books/Data/Cole.DAT", 0},
      {"c:/books/data/cole.dat", "Books/Data/Cole.DAT", 0},
      {"\\bOOKS\\data", "Books/Data", 0},
      {"books\\DATA\\..\\data\\.\\cole.dat", "Books/Data/Cole.DAT", 0},
      {"C:\\Books\\Data\\New File.Txt", "Books/Data/New File.Txt", 0},  // new names as given
      {"C:\\BOOKS\\NEW\\Cole.dat", "Books/NEW/Cole.dat", 0},            // nothing matched below a new name
      {"C:\\\\Books//Data\\", "Books/Data", 0},
      {"C:", "", 0},
      {"C:\\", "", 0},
      {"..", nullptr, EACCES},
      {"C:\\BOOKS\\..\\..\\etc\\passwd", nullptr, EACCES},
      {"D:\\DATA", nullptr, ENOENT},  // unmapped drive
      {"", nullptr, ENOENT},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.dosPath);
    errno = 0;
    std::string host = dos::HostPath(c.dosPath);
    if (c.host) {
      // The drive's root is expected exactly as the folder's path, so it is not built by joining
      // an empty name.
      std::string expected = std::strlen(c.host) ? folder / c.host : folder.Path();
      EXPECT_EQ(host, expected);
    } else {
      // The empty string alone says only that the path was refused; errno tells climbing above the
      // drive's root (EACCES) from an unmapped drive or an empty path (ENOENT).
      EXPECT_EQ(host, "");
      EXPECT_EQ(errno, c.error);
    }
  }
}

TEST_F(DosPathTest, CurrentDirectoryIsReportedUpperCaseAndFollowedByTheHost) {
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\");
  // Drives count from 0 for A:, so C: is 2 and D:, further down, is 3.
  EXPECT_EQ(dos::CurrentDrive(), 2);
  ASSERT_EQ(dos::ChangeDirectory("books\\data"), 0);
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\BOOKS\\DATA");
  char cwd[PATH_MAX];
  // The process's real directory moves too and keeps the host's spelling, while the DOS name is
  // reported in upper case.
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  EXPECT_EQ(std::string(cwd), folder / "Books/Data");

  EXPECT_EQ(dos::HostPath("COLE.DAT"), folder / "Books/Data/Cole.DAT");
  EXPECT_EQ(dos::HostPath("..\\.."), folder.Path());
  // Two steps up from BOOKS\DATA reach the root of the drive; a third would leave it and is
  // refused, not stopped at the root.
  EXPECT_EQ(dos::HostPath("..\\..\\.."), "");

  ASSERT_EQ(dos::ChangeDirectory(".."), 0);  // the system's one "cd .."
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\BOOKS");
  ASSERT_EQ(dos::ChangeDirectory("C:\\"), 0);
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\");
}

// Each failure must leave the current directory as it was. From C:\BOOKS the path "..\.." goes one
// level above the root, hence EACCES.
TEST_F(DosPathTest, FailedChangeKeepsTheCurrentDirectory) {
  ASSERT_EQ(dos::ChangeDirectory("C:\\BOOKS"), 0);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\BOOKS\\MISSING", ENOENT},
      {"C:\\BOOKS\\DATA\\COLE.DAT", ENOTDIR},
      {"..\\..", EACCES},
      {"E:\\", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    errno = 0;
    EXPECT_EQ(dos::ChangeDirectory(c.path), -1);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\BOOKS");
  }
}

TEST_F(DosPathTest, StartsInTheHostsWorkingDirectory) {
  ASSERT_EQ(chdir((folder / "Books/Data").c_str()), 0);
  // The chdir above went past the dos functions, so the DOS directory has to be taken from the
  // host again.
  dos::ResetCurrentDirectory();
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\BOOKS\\DATA");
  // The reverse of HostPath, except that the result is in upper case and the host's spelling is
  // lost.
  EXPECT_EQ(dos::DosPathOfHost(folder / "Books/Data/Cole.DAT"), "C:\\BOOKS\\DATA\\COLE.DAT");
  EXPECT_EQ(dos::DosPathOfHost(folder.Path()), "C:\\");

  // Outside every drive: nothing to name it by, and C:\ as the current directory.
  TempFolder outside;
  EXPECT_EQ(dos::DosPathOfHost(outside.Path()), "");
  ASSERT_EQ(chdir(outside.Path().c_str()), 0);
  dos::ResetCurrentDirectory();
  EXPECT_EQ(dos::CurrentDirectory(), "C:\\");
}

TEST_F(DosPathTest, OtherDrivesOnlyWhenMapped) {
  ScopedEnv driveD("ORVANTA_DRIVE_D", folder / "Books");
  EXPECT_EQ(dos::HostPath("d:\\data\\cole.dat"), folder / "Books/Data/Cole.DAT");
  // With no backslash after the colon the path is still looked up on D:, here from its root,
  // although C: is the current drive.
  EXPECT_EQ(dos::HostPath("D:DATA"), folder / "Books/Data");
  ASSERT_EQ(dos::ChangeDirectory("D:\\DATA"), 0);
  EXPECT_EQ(dos::CurrentDrive(), 3);
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\DATA");
  // A path without a drive letter now belongs to D:, the drive just changed to.
  EXPECT_EQ(dos::HostPath("cole.dat"), folder / "Books/Data/Cole.DAT");
  // The host folder of D: lies inside C:; the nearer drive names it.
  EXPECT_EQ(dos::DosPathOfHost(folder / "Books/Data"), "D:\\DATA");
}

TEST(DosDriveTest, DriveCIsTheHostRootByDefault) {
  TempFolder folder;  // restores the working directory and the settings
  // An empty setting counts as no setting, which leaves C: at the host's root.
  ScopedEnv none("ORVANTA_DRIVE_C", "");
  dos::ResetCurrentDirectory();
  EXPECT_EQ(dos::HostPath("C:\\"), "/");
  EXPECT_EQ(dos::HostPath(std::string("C:") + folder.Path()), folder.Path());
  EXPECT_EQ(dos::DosPathOfHost("/usr/bin"), "C:\\USR\\BIN");
  // Only C: is shown to have a default; B: without a setting is unmapped and gives an empty path.
  EXPECT_EQ(dos::HostPath("B:\\"), "");
}

TEST_F(DosPathTest, MakeDirectoryFailsWhenTheNameExistsInAnyCase) {
  ASSERT_EQ(dos::MakeDirectory("C:\\BOOKS\\Data7"), 0);
  EXPECT_TRUE(dos::IsDirectory("c:\\books\\DATA7"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Books/Data7"));
  errno = 0;
  // A case-sensitive host would accept DATA7 beside Data7, so the clash has to be found by a match
  // that ignores case.
  EXPECT_EQ(dos::MakeDirectory("C:\\BOOKS\\DATA7"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(dos::MakeDirectory("c:\\books"), -1);
  // The missing parent is not created on the way.
  EXPECT_EQ(dos::MakeDirectory("C:\\MISSING\\SUB"), -1);
  EXPECT_EQ(errno, ENOENT);
}

// The name is matched in any case, but a folder that still holds something is refused with
// ENOTEMPTY and is not emptied first.
TEST_F(DosPathTest, RemoveDirectoryTakesOnlyAnEmptyFolderInAnyCase) {
  ASSERT_EQ(dos::MakeDirectory("C:\\BOOKS\\Data9"), 0);
  EXPECT_EQ(dos::RemoveDirectory("c:\\books\\DATA9"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Books/Data9"));
  errno = 0;
  EXPECT_EQ(dos::RemoveDirectory("C:\\BOOKS\\DATA"), -1);  // holds cole.dat
  EXPECT_EQ(errno, ENOTEMPTY);
  EXPECT_TRUE(dos::IsDirectory("C:\\BOOKS\\DATA"));
}

TEST_F(DosPathTest, RemoveRenameAndExistence) {
  EXPECT_TRUE(dos::Exists("C:\\BOOKS\\DATA\\COLE.DAT"));
  EXPECT_FALSE(dos::IsDirectory("C:\\BOOKS\\DATA\\COLE.DAT"));
  EXPECT_TRUE(dos::IsDirectory("C:\\BOOKS\\DATA"));
  EXPECT_FALSE(dos::Exists("C:\\BOOKS\\DATA\\GRS.DAT"));
  // An unmapped drive has no root, so even this path does not exist.
  EXPECT_FALSE(dos::Exists("Z:\\"));

  ASSERT_EQ(dos::RenameFile("C:\\BOOKS\\DATA\\COLE.DAT", "C:\\BOOKS\\DATA\\old.dat"), 0);
  EXPECT_EQ(folder.ReadHostFile("Books/Data/old.dat"), "record");
  folder.WriteHostFile("Books/Data/Acf.dat", "new");
  // Renaming onto an existing file replaces it. OLD.DAT is matched to old.dat, so "new" takes the
  // place of "record" and the file keeps its lower-case name.
  ASSERT_EQ(dos::RenameFile("c:\\books\\data\\ACF.DAT", "C:\\BOOKS\\DATA\\OLD.DAT"), 0);
  EXPECT_EQ(folder.ReadHostFile("Books/Data/old.dat"), "new");

  ASSERT_EQ(dos::RemoveFile("c:\\books\\data\\OLD.DAT"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Books/Data/old.dat"));
  errno = 0;
  EXPECT_EQ(dos::RemoveFile("c:\\books\\data\\OLD.DAT"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(dos::RemoveFile("C:\\BOOKS\\DATA"), -1);  // folders are not files
  EXPECT_TRUE(dos::IsDirectory("C:\\BOOKS\\DATA"));
}

TEST(DosErrorTextTest, IsTheSystemsText) {
  EXPECT_STREQ(dos::ErrorText(ENOENT), "No such file or directory");
  // LastErrorText describes errno as it stands at the call, so it must be asked before another
  // call can change errno.
  errno = EACCES;
  EXPECT_STREQ(dos::LastErrorText(), "Permission denied");
}

}  // namespace
