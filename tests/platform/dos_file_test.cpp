// File streams: the open modes, one position for reading and writing, the
// fail, bad and end states, cutting, and writes that cannot be completed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "tests/platform/dos_temp_folder.h"
#include "tests/platform/size_limited_child.h"

namespace {

using dos::File;
using dos::OpenMode;
using dostest::TempFolder;

// Each test gets a folder of its own, mapped as drive C:, so a bare name such as "prsc" and a full
// one such as "C:\PRSC" reach the same host folder. Files left by one row of a loop do stay for
// the next row of the same test.
class DosFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.MapAsDriveC(); }
  TempFolder folder;
};

// One row of expectations for both mode tests: opensMissing serves the missing-file test, the
// other flags the existing-file test.
struct ModeCase {
  const char* name;
  OpenMode mode;
  bool opensMissing;  // a missing file is created
  bool keepsContent;  // an existing file keeps what it held
  bool reads, writes;
};

// CreateNew has no row, because the existing-file test asserts that each listed mode opens the
// file; it has its own test below.
const ModeCase kModes[] = {
    {"Read", OpenMode::Read, false, true, true, false},
    {"ReadWrite", OpenMode::ReadWrite, false, true, true, true},
    {"ReadWriteCreate", OpenMode::ReadWriteCreate, true, true, true, true},
    {"WriteTruncate", OpenMode::WriteTruncate, true, false, false, true},
    {"ReadWriteTruncate", OpenMode::ReadWriteTruncate, true, false, true, true},
    {"TextOut", OpenMode::TextOut, true, false, false, true},
    {"Append", OpenMode::Append, true, true, false, true},
};

TEST_F(DosFileTest, OpenModesOnAMissingFile) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder / "prsc");
    File file;
    // Cleared so that an ENOENT seen below comes from this open and not from an earlier row.
    errno = 0;
    EXPECT_EQ(file.Open("C:\\PRSC", c.mode), c.opensMissing);
    EXPECT_EQ(file.IsOpen(), c.opensMissing);
    EXPECT_EQ(std::filesystem::exists(folder / "PRSC"), c.opensMissing);
    if (!c.opensMissing) {
      EXPECT_TRUE(file.Fail());
      EXPECT_EQ(file.LastError(), ENOENT);
      EXPECT_EQ(errno, ENOENT);  // for the system's error text
    } else {
      EXPECT_EQ(file.Size(), 0);
      // A new file takes its name as given, in upper case here, so it is removed under that
      // spelling before the next row needs it missing.
      std::filesystem::remove(folder / "PRSC");
    }
  }
}

TEST_F(DosFileTest, OpenModesOnAnExistingFile) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    // Written afresh for each row, since the row before may have cut or changed it. The mixed case
    // makes the open below depend on a match that ignores case.
    folder.WriteHostFile("Prsc", "hello");
    File file;
    ASSERT_TRUE(file.Open("c:\\PRSC", c.mode));
    EXPECT_EQ(file.Size(), c.keepsContent ? 5 : 0);
    char byte;
    // One byte comes back only if the mode reads and the content survived the open; a write-only
    // mode or a file just cut to nothing gives 0.
    EXPECT_EQ(file.Read(&byte, 1), c.reads && c.keepsContent ? 1u : 0u);
    // The read may have left the stream failed; clearing that lets the result of the write depend
    // on the mode alone.
    file.Clear();
    EXPECT_EQ(file.Write("!", 1), c.writes);
    file.Close();
    std::string expected = c.keepsContent ? "hello" : "";
    // The byte read above moved the shared position to 1, so ReadWrite turns "hello" into "h!llo".
    // Append ignores the position and gives "hello!", the truncating modes leave just "!", and
    // Read leaves "hello".
    if (c.writes) {
      if (c.mode == OpenMode::Append) expected += "!";
      else if (c.reads && c.keepsContent) expected[1] = '!';  // one position: after the byte read
      else expected = "!";
    }
    EXPECT_EQ(folder.ReadHostFile("Prsc"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / "PRSC"));  // the existing name was used
  }
}

TEST_F(DosFileTest, CreateNewRefusesAnExistingFileAndLeavesIt) {
  File fresh;
  ASSERT_TRUE(fresh.Open("C:\\DATA.BAK", OpenMode::CreateNew));
  EXPECT_TRUE(fresh.Write("new", 3));
  fresh.Close();
  EXPECT_EQ(folder.ReadHostFile("DATA.BAK"), "new");

  File again;
  // The other spelling has to count as the same file. Taken literally on a case-sensitive host, it
  // would name a missing file and a second one would appear beside the first.
  EXPECT_FALSE(again.Open("c:\\data.bak", OpenMode::CreateNew));
  EXPECT_EQ(again.LastError(), EEXIST);
  EXPECT_EQ(folder.ReadHostFile("DATA.BAK"), "new");
}

TEST_F(DosFileTest, OnePositionForReadingAndWriting) {
  File file;
  ASSERT_TRUE(file.Open("prsc", OpenMode::ReadWriteTruncate));
  ASSERT_TRUE(file.WriteText("request-bytes"));
  ASSERT_TRUE(file.Seek(0));
  char head[7];
  ASSERT_EQ(file.Read(head, 7), 7u);
  EXPECT_EQ(std::string(head, 7), "request");
  EXPECT_EQ(file.Tell(), 7);
  // Without this seek the reply would start at position 7 and the file would end up as
  // "requestreplys".
  ASSERT_TRUE(file.Seek(0));
  ASSERT_TRUE(file.WriteText("reply"));  // a shorter reply leaves the rest behind it
  EXPECT_EQ(file.Tell(), 5);
  file.Close();
  EXPECT_EQ(folder.ReadHostFile("prsc"), "replyst-bytes");
}

TEST_F(DosFileTest, ShortReadsAndReadsPastTheEnd) {
  folder.WriteHostFile("data", "abcdef");
  File file;
  ASSERT_TRUE(file.Open("DATA", OpenMode::Read));
  char buffer[8];
  EXPECT_EQ(file.Read(buffer, 6), 6u);
  EXPECT_TRUE(file.Good());  // exactly to the end is not past it

  // Two of the six bytes lie beyond position 4, so a request for 8 returns 2 and sets end without
  // fail.
  ASSERT_TRUE(file.Seek(4));
  EXPECT_EQ(file.Read(buffer, 8), 2u);  // short: end, but something came
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.Fail());
  EXPECT_EQ(std::string(buffer, 2), "ef");

  EXPECT_EQ(file.Read(buffer, 1), 0u);  // a stream at its end reads nothing
  EXPECT_TRUE(file.Fail());
  EXPECT_FALSE(file.Bad());

  ASSERT_TRUE(file.Seek(6));            // a new position starts afresh
  EXPECT_EQ(file.Read(buffer, 1), 0u);  // at the end: end and fail at once
  EXPECT_TRUE(file.Eof());
  EXPECT_TRUE(file.Fail());

  // Works on a stream that has both end and fail set, and clears the two.
  ASSERT_TRUE(file.SeekEnd());
  EXPECT_TRUE(file.Good());
  EXPECT_EQ(file.Tell(), 6);
}

// Asking for 4 bytes of 2 sets end. The seek clears it and goes back to 0, so "XYZ" overwrites
// both old bytes and lengthens the file by one.
TEST_F(DosFileTest, SeekClearsEndSoTheReplyCanBeWritten) {
  folder.WriteHostFile("prsc", "ab");
  File file;
  ASSERT_TRUE(file.Open("PRSC", OpenMode::ReadWrite));
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 2u);
  EXPECT_TRUE(file.Eof());
  ASSERT_TRUE(file.Seek(0));
  EXPECT_TRUE(file.Good());
  EXPECT_TRUE(file.WriteText("XYZ"));
  file.Close();
  EXPECT_EQ(folder.ReadHostFile("prsc"), "XYZ");
}

// A stream open for one direction refuses the other by setting fail: the write returns false, the
// read returns 0. The last check shows that the refused write did not touch the file.
TEST_F(DosFileTest, WrongDirectionFails) {
  folder.WriteHostFile("in", "abc");
  File reader;
  ASSERT_TRUE(reader.Open("IN", OpenMode::Read));
  EXPECT_FALSE(reader.Write("x", 1));
  EXPECT_TRUE(reader.Fail());

  File writer;
  ASSERT_TRUE(writer.Open("OUT", OpenMode::WriteTruncate));
  char byte;
  EXPECT_EQ(writer.Read(&byte, 1), 0u);
  EXPECT_TRUE(writer.Fail());
  EXPECT_EQ(folder.ReadHostFile("in"), "abc");
}

// The last two opens use a mode that creates files, yet both give ENOENT: an open may create the
// file but not the drive or a folder on the way to it.
TEST_F(DosFileTest, FoldersAndUnmappedDrivesDoNotOpen) {
  folder.MakeFolder("data");
  File file;
  EXPECT_FALSE(file.Open("C:\\DATA", OpenMode::Read));
  EXPECT_EQ(file.LastError(), EISDIR);
  EXPECT_FALSE(file.Open("Q:\\GLBDAT", OpenMode::WriteTruncate));
  EXPECT_EQ(file.LastError(), ENOENT);
  EXPECT_FALSE(file.Open("C:\\NOFOLDER\\GLBDAT", OpenMode::WriteTruncate));
  EXPECT_EQ(file.LastError(), ENOENT);
}

TEST_F(DosFileTest, TruncateCutsAndLeavesNoHole) {
  File file;
  ASSERT_TRUE(file.Open("ensif.dat", OpenMode::ReadWriteCreate));
  ASSERT_TRUE(file.WriteText("voucher1voucher2"));
  // The two writes left the position at 16. It has to come back to 8 with the cut, or the next
  // write would start at 16 and leave bytes 8 to 15 as a gap of zeros.
  ASSERT_TRUE(file.Truncate(8));  // undo the second append
  EXPECT_EQ(file.Size(), 8);
  EXPECT_EQ(file.Tell(), 8);
  ASSERT_TRUE(file.WriteText("voucher3"));
  file.Close();
  EXPECT_EQ(folder.ReadHostFile("ensif.dat"), "voucher1voucher3");
}

// The host file must equal the text byte for byte: no carriage return is added before a line feed.
TEST_F(DosFileTest, TextOutWritesLineEndsAsGiven) {
  File file;
  ASSERT_TRUE(file.Open("Readme.TXT", OpenMode::TextOut));
  ASSERT_TRUE(file.WriteText("line one\nline two\n"));
  ASSERT_TRUE(file.Flush());
  file.Close();
  EXPECT_EQ(folder.ReadHostFile("Readme.TXT"), "line one\nline two\n");
}

TEST_F(DosFileTest, MovedStreamOwnsTheFile) {
  File first;
  ASSERT_TRUE(first.Open("glbdat", OpenMode::WriteTruncate));
  File second(std::move(first));
  // The source must let go of the file, or its destructor would close it under the new owner.
  EXPECT_FALSE(first.IsOpen());
  ASSERT_TRUE(second.WriteText("moved"));
  File third;
  // The position moves along with the file, so the "!" lands after "moved" and not over its first
  // letter.
  third = std::move(second);
  ASSERT_TRUE(third.WriteText("!"));
  third.Close();
  EXPECT_FALSE(third.IsOpen());
  EXPECT_EQ(folder.ReadHostFile("glbdat"), "moved!");
}

// Uses no fixture, because mapping a temporary folder as C: would hide /dev/full, the Linux device
// on which writes fail with ENOSPC. Bad is stricter than end or fail: a seek clears those two but
// is itself refused here until Clear.
TEST(DosFileFullDiskTest, AFullDiskSetsBad) {
  File file;
  ASSERT_TRUE(file.Open("C:\\DEV\\FULL", OpenMode::WriteTruncate));  // drive C: is the host root
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_TRUE(file.Bad());
  EXPECT_TRUE(file.Fail());
  EXPECT_EQ(file.LastError(), ENOSPC);
  EXPECT_FALSE(file.Write("x", 1));  // nothing more goes to a bad stream
  EXPECT_FALSE(file.Seek(0));        // until the caller has dealt with it
  file.Clear();
  EXPECT_TRUE(file.Seek(0));
}

TEST_F(DosFileTest, AWriteCutShortByTheSizeLimitReportsFalse) {
  std::string host = folder / "ACF.DAT";  // a new name, created as given
  int status = dostest::ExitStatusUnderFileSizeLimit(1000, [] {
    File file;
    if (!file.Open("ACF.DAT", OpenMode::WriteTruncate)) return 10;
    std::string block(1500, 'a');
    bool written = file.Write(block.data(), block.size());
    // The body can report only through its exit status: 10 is a failed open, 11 a write that
    // claimed success, 12 a wrong state or error number, and 0 the expected refusal.
    return written ? 11 : file.Bad() && file.LastError() == EFBIG ? 0 : 12;
  });
  ASSERT_EQ(status, 0);
  // A false result does not mean that nothing was written: the first 1000 of the 1500 bytes are in
  // the file.
  EXPECT_EQ(std::filesystem::file_size(host), 1000u);  // the caller knows to cut it back
}

}  // namespace
