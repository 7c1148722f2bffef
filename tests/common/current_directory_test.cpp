// The current drive and directory as text.
#include "common/current_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// A root keeps its backslash, while a folder follows the drive without a second one and in
// capitals.
TEST(ReadCurrentDirectory, GivesTheDriveAndTheDirectoryWithoutItsRoot) {
  auto run = RunHeadless("", [](Probe& probe) {
    const std::string folder = probe.Folder();
    std::filesystem::create_directories(folder + "/drive/books/data");
    // Drive C is pointed at the probe's folder before the reset and the first change of directory,
    // so that the paths below resolve inside it.
    setenv("ORVANTA_DRIVE_C", (folder + "/drive").c_str(), 1);
    dos::ResetCurrentDirectory();
    probe.Equal(dos::ChangeDirectory("C:\\"), 0, "change to the root");
    char text[80];
    ReadCurrentDirectory(text);
    probe.Equal(std::string(text), std::string("C:\\"), "root");
    // The folders were made in lower case and are asked for that way, yet the text read back is
    // "C:\BOOKS\DATA".
    probe.Equal(dos::ChangeDirectory("C:\\books\\data"), 0, "change to a folder");
    ReadCurrentDirectory(text);
    probe.Equal(std::string(text), std::string("C:\\BOOKS\\DATA"), "folder");
    // Six bytes hold five characters and the NUL, hence "C:\BO". No size is passed, so the limit
    // comes from the array's type, and a plain pointer would not carry it.
    char small[6];
    ReadCurrentDirectory(small);
    probe.Equal(std::string(small), std::string("C:\\BO"), "cut to the buffer");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
