// Program search and runs: argument vectors passed as they are, exit statuses
// returned, and -1 for a program that cannot be started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "tests/platform/dos_temp_folder.h"

namespace {

using dostest::ScopedEnv;
using dostest::TempFolder;

// The helper program run by these tests; its first argument picks what it does, such as exit, args
// or cwd.
const std::string kChild = ORVANTA_TEST_CHILD;

class DosProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeFolder("Books/Data");
    // The folder must exist before the copy. copy_file takes the file's mode along, so the copy
    // stays executable under its .DAT name.
    std::filesystem::copy_file(kChild, folder / "Books/VOBK.DAT");
    folder.MapAsDriveC();
  }
  TempFolder folder;
};

TEST_F(DosProgramTest, ReturnsTheExitStatus) {
  // 255 is the largest exit status and must come back as 255, distinct from the -1 of a failed
  // start.
  for (int status : {0, 1, 2, 7, 255}) {
    SCOPED_TRACE(status);
    EXPECT_EQ(dos::RunProgram("C:\\BOOKS\\vobk.dat", {"exit", std::to_string(status)}), status);
  }
  // A child ended by a signal gives 128 plus the signal number, here 137 for signal 9.
  EXPECT_EQ(dos::RunProgram("C:\\BOOKS\\VOBK.DAT", {"kill"}), 128 + 9);
  EXPECT_EQ(dos::RunProgram(kChild, {"exit", "3"}), 3);  // a host path, as SearchPath gives
}

TEST_F(DosProgramTest, AProgramThatCannotStartGivesMinusOne) {
  folder.WriteHostFile("Books/fima.dat", "not a program");
  chmod((folder / "Books/fima.dat").c_str(), 0644);
  // This file has the execute bit but names an interpreter that does not exist, so it passes a
  // permission check and fails only in exec.
  folder.WriteHostFile("Books/query.dat", "#!/no/such/interpreter\n");
  chmod((folder / "Books/query.dat").c_str(), 0755);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\BOOKS\\RPTO.DAT", ENOENT},  {"C:\\NOWHERE\\RPTO.DAT", ENOENT},
      {"Q:\\RPTO.DAT", ENOENT},         {"C:\\BOOKS\\FIMA.DAT", EACCES},  // not executable
      {"C:\\BOOKS\\DATA", EACCES},                                        // a folder
      {"C:\\BOOKS\\QUERY.DAT", ENOENT},                                   // the exec itself fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared so that an error left by the previous case cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(dos::RunProgram(c.path), -1);
    EXPECT_EQ(errno, c.error);
  }
}

TEST_F(DosProgramTest, ArgumentsReachTheProgramUnchanged) {
  const std::string out = folder / "args.txt";
  ASSERT_EQ(
      dos::RunProgram("C:\\BOOKS\\VOBK.DAT", {"args", out, "C:\\BOOKS\\readme.txt", "two words", "$HOME;`id`", ""}), 0);
  // One line for each argument after the output path; the empty last one gives the blank line. A
  // shell in between would have expanded $HOME and run id.
  EXPECT_EQ(folder.ReadHostFile("args.txt"), "C:\\BOOKS\\readme.txt\ntwo words\n$HOME;`id`\n\n");
}

TEST_F(DosProgramTest, TheChildStartsInTheCurrentDirectory) {
  ASSERT_EQ(dos::ChangeDirectory("C:\\BOOKS\\DATA"), 0);
  // The relative path resolves from C:\BOOKS\DATA to C:\BOOKS\VOBK.DAT.
  ASSERT_EQ(dos::RunProgram("..\\VOBK.DAT", {"cwd", folder / "cwd.txt"}), 0);
  EXPECT_EQ(folder.ReadHostFile("cwd.txt"), "C:\\BOOKS\\DATA\n");
}

TEST_F(DosProgramTest, SearchPathTriesTheNameThenThePathFolders) {
  folder.MakeFolder("bin");
  folder.WriteHostFile("bin/Edit.Com", "editor");
  chmod((folder / "bin/Edit.Com").c_str(), 0755);
  // The search has to get past a missing folder and an empty entry, the one between the two
  // colons, to reach bin.
  ScopedEnv path("PATH", "/no/such/folder::" + folder / "bin");

  EXPECT_EQ(dos::SearchPath("C:\\BOOKS\\VOBK.DAT"), "C:\\BOOKS\\VOBK.DAT");
  // The folder given does not exist, so the last part of the name is looked up in PATH. Such a hit
  // comes back as a host path in its spelling on disk, while a name found directly comes back as
  // given.
  EXPECT_EQ(dos::SearchPath("c:\\winows\\edit.com"), folder / "bin/Edit.Com");
  EXPECT_EQ(dos::SearchPath("EDIT.COM"), folder / "bin/Edit.Com");
  errno = 0;
  EXPECT_EQ(dos::SearchPath("c:\\winows\\notepad.exe"), "");
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(dos::SearchPath("C:\\BOOKS\\DATA"), "");  // a folder is no program
}

}  // namespace
