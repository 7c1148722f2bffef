// The printer device: "prn" and "lpt1" in any case open the sink that
// ORVANTA_PRINTER names, a file or a command fed through a pipe.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "tests/platform/dos_temp_folder.h"

namespace {

using dos::File;
using dos::OpenMode;
using dostest::ScopedEnv;
using dostest::TempFolder;

// The child program of the platform tests, used here as the printer command in its "printer" and
// "exit" roles.
const std::string kChild = ORVANTA_TEST_CHILD;

class DosPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.MapAsDriveC(); }
  TempFolder folder;
};

// A program's printer failures are said on its screen too: a machine to say
// them on.
class DosPrinterMessages : public DosPrinterTest {
 protected:
  // This override replaces the base SetUp, so it must call it or C: would stay unmapped. The front
  // end is set before the machine starts, so that no window is needed.
  void SetUp() override {
    DosPrinterTest::SetUp();
    setenv("ORVANTA_FRONTEND", "headless", 1);
    pc::Start("platform_tests");
  }
};

TEST_F(DosPrinterTest, DeviceNamesInAnyCaseAppendToAPrinterFile) {
  ScopedEnv printer("ORVANTA_PRINTER", folder / "printed.txt");
  const char* names[] = {"prn", "PRN", "Lpt1", "prn:"};
  std::string expected;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Each name opens the printer anew, and the lines must add up. TextOut empties an ordinary
    // file, but a printer file is appended to.
    File file;
    ASSERT_TRUE(file.Open(name, OpenMode::TextOut));
    ASSERT_TRUE(file.WriteText(name));
    ASSERT_TRUE(file.WriteText("\n"));
    file.Close();
    EXPECT_FALSE(file.Bad());
    expected += std::string(name) + "\n";
  }
  EXPECT_EQ(folder.ReadHostFile("printed.txt"), expected);
  // The device name must not also turn up as an ordinary file on the drive.
  EXPECT_FALSE(std::filesystem::exists(folder / "prn"));
}

TEST_F(DosPrinterTest, ACommandReceivesThePrintoutThroughAPipe) {
  const std::string out = folder / "spool.txt";
  // The two blanks before the role are deliberate input: split at each single blank, the role
  // would be an empty word and the child would end with 101 without copying anything.
  ScopedEnv printer("ORVANTA_PRINTER", "|" + kChild + "  printer " + out);
  File file;
  ASSERT_TRUE(file.Open("PRN", OpenMode::TextOut));
  std::string report;
  for (int i = 0; i < 5000; ++i) report += "line " + std::to_string(i) + "\n";  // more than a pipe holds
  ASSERT_TRUE(file.WriteText(report.c_str()));
  file.Close();  // waits for the command
  EXPECT_FALSE(file.Bad());
  EXPECT_EQ(TempFolder::ReadHost(out), report);
}

TEST_F(DosPrinterTest, TheCommandIsNeverGivenToAShell) {
  const std::string out = folder / "spool.txt";
  ScopedEnv printer("ORVANTA_PRINTER", "|" + kChild + " printer " + out + ";touch " + folder / "shell");
  File file;
  ASSERT_TRUE(file.Open("prn", OpenMode::WriteTruncate));
  // The result is left unchecked. The child gets the words "spool.txt;touch" and "shell" as two
  // file arguments, which its printer role does not accept, so it ends without reading.
  file.WriteText("x");
  file.Close();
  EXPECT_FALSE(std::filesystem::exists(folder / "shell"));
}

TEST_F(DosPrinterMessages, APrinterThatIsNotReadyFailsTheOpen) {
  const std::string missingFolder = folder / "no/such/printer.txt";
  // In order: a command that is not found, a printer file in a missing folder, a pipe sign with no
  // command, and a folder where a program should be. All four must show at the open, not at the
  // first write.
  const std::string settings[] = {"|no-such-printer-command-here", missingFolder, "|", "|" + folder.Path()};
  for (const std::string& setting : settings) {
    SCOPED_TRACE(setting);
    ScopedEnv printer("ORVANTA_PRINTER", setting);
    File file;
    errno = 0;
    EXPECT_FALSE(file.Open("PRN", OpenMode::TextOut));
    EXPECT_TRUE(file.Fail());
    EXPECT_NE(file.LastError(), 0);
    EXPECT_NE(errno, 0);
  }
}

// The default printer without `lp` installed: the open fails, saying what
// is missing.
TEST_F(DosPrinterMessages, AMissingPrinterCommandIsNamed) {
  ScopedEnv printer("ORVANTA_PRINTER", "");
  // With only the empty test folder on the search path, lp is not found even on a host that has
  // it.
  ScopedEnv path("PATH", folder.Path());
  File file;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(file.Open("prn", OpenMode::TextOut));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\nOrvanta: the printer command lp is missing (Debian package cups-client)\n");
  EXPECT_EQ(file.LastError(), ENOENT);
}

TEST_F(DosPrinterTest, ThePrinterCannotBeRead) {
  ScopedEnv printer("ORVANTA_PRINTER", folder / "printed.txt");
  File file;
  // Refused because the name is the printer, although the setting names a plain file.
  EXPECT_FALSE(file.Open("prn", OpenMode::Read));
}

TEST_F(DosPrinterTest, ACommandThatStopsReadingMakesTheWriteFail) {
  ScopedEnv printer("ORVANTA_PRINTER", "|" + kChild + " exit 0");
  File file;
  ASSERT_TRUE(file.Open("PRN", OpenMode::TextOut));
  // One mebibyte is more than a pipe holds by default on Linux, so the write cannot finish into
  // the buffer before the child, which reads nothing, has ended.
  std::string block(1 << 20, 'x');
  EXPECT_FALSE(file.Write(block.data(), block.size()));  // no signal ends the program
  EXPECT_TRUE(file.Bad());
  EXPECT_EQ(file.LastError(), EPIPE);
  file.Close();
}

TEST_F(DosPrinterTest, AFailingCommandIsReportedAtClose) {
  ScopedEnv printer("ORVANTA_PRINTER", "|" + kChild + " exit 3");
  File file;
  ASSERT_TRUE(file.Open("PRN", OpenMode::TextOut));
  // The open succeeds because the command did start; its status 3 is known only once the close has
  // waited for it. A caller must therefore check Bad after Close as well.
  file.Close();
  EXPECT_TRUE(file.Bad());
}

}  // namespace
