// Command 1 as acctmain runs it at start: the folder checks, the readme and
// its offer, and the cleaned company list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/company_list.h"
#include "tests/fima/installation.h"
#include "tests/support/reply_reader.h"

using namespace common;

namespace fimatest {
namespace {

// Two flag bytes, the 80-byte message, the encoded company list and the 16-bit last valid number:
// 6024 bytes.
constexpr std::size_t kSuccessReplySize = 2 + 80 + 5940 + 2;

// The decoded reply of command 1. After an error the list and lastValid keep their defaults,
// because the reply ends with the message.
struct Reply1 {
  uint8_t fatal = 0, error = 0;
  std::string message;
  CompanyList list;
  int16_t lastValid = 0;
};

Reply1 Parse(const std::vector<uint8_t>& bytes) {
  Reply1 reply;
  fixture::ReplyReader in(bytes);
  reply.fatal = in.U8();
  reply.error = in.U8();
  reply.message = in.Text(80);
  // Reading on after an error would run past the end of an 82-byte reply.
  if (!reply.error) {
    DecodeCompanyList(in, reply.list);
    reply.lastValid = in.I16();
  }
  return reply;
}

class WorkingEnvironment : public Installation {};

TEST_F(WorkingEnvironment, FirstRunWritesReadmeAndAnEmptyList) {
  // The snapshot is taken before "n" answers, while the question is still on the screen.
  fixture::ProgramRun run = Run(kData, 1, {}, "snap box\nkey n\n");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  Reply1 reply = Parse(Reply(kData));
  EXPECT_EQ(reply.fatal, 0);
  EXPECT_EQ(reply.error, 0);
  EXPECT_EQ(reply.message, "No Error");
  EXPECT_EQ(reply.list.count, 0);
  // -1 stands for no current company; the last valid number of an empty list is 0.
  EXPECT_EQ(reply.list.currentCompany, -1);
  EXPECT_EQ(reply.lastValid, 0);
  EXPECT_EQ(Reply(kData).size(), kSuccessReplySize);
  // The first run also creates the list file, and it is the same as a freshly created list.
  EXPECT_EQ(File("P/data/main.ppk"), EncodeCompanyList(CompanyList::Create()));
  std::string readme = Text("P/Readme.TXT");
  EXPECT_NE(readme.find("Orvanta"), std::string::npos);
  EXPECT_LE(readme.size(), 1783u);
  // The box is 31 columns wide: the blanks of the question wrap it onto two rows.
  const std::string box = Text("box.txt");
  EXPECT_NE(box.find("           See Readme On First Run Of"), std::string::npos) << box;
  EXPECT_NE(box.find("\n         The Software..  Y/N"), std::string::npos) << box;
}

TEST_F(WorkingEnvironment, ReadmePresentIsKeptButStillOffered) {
  drive.WriteText("P/Readme.TXT", "mine");
  // Esc declines the offer just as "n" does.
  fixture::ProgramRun run = Run(kData, 1, {}, "snap box\nkey Esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Text("P/Readme.TXT"), "mine");
  EXPECT_NE(run.output.find("Readme.txt file exists"), std::string::npos);
  EXPECT_NE(Text("box.txt").find("See Readme"), std::string::npos);
}

TEST_F(WorkingEnvironment, YesRunsTheEditorWithTheReadme) {
  drive.MakeFolder("winows");
  // The editor is a shell script that writes its first argument to a file beside itself, so the
  // test can see which path it was given.
  drive.WriteText("winows/edit.com", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
  // The script can only be started with its execute permission set.
  chmod((drive / "winows/edit.com").c_str(), 0755);
  fixture::ProgramRun run = Run(kData, 1, {}, "key y\n");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  // The editor receives the host path of the readme, not its DOS form.
  EXPECT_EQ(Text("winows/argument"), drive / "P/Readme.TXT");
}

TEST_F(WorkingEnvironment, YesWithoutAnEditorSaysSo) {
  // Enter accepts the offer like "y". A missing editor is only reported: the command still
  // succeeds.
  fixture::ProgramRun run = Run(kData, 1, {}, "key Enter\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Can't Find Editor"), std::string::npos);
}

TEST_F(WorkingEnvironment, PathLengthsFromFourToFortySeven) {
  struct Case {
    std::string dataFolder;  // relative to the drive; "" is its root
    bool accepted;
  };
  // The length counts the whole DOS path: "C:\" is 3, the folder 39 and "\data" 5, together 47.
  // One more letter gives 48 and is refused. The bare root has 3 characters, one below the minimum
  // of 4.
  const Case cases[] = {
      {"", false},                              // "C:\"
      {"A", true},                              // "C:\A"
      {std::string(39, 'Q') + "/data", true},   // 47 characters
      {std::string(40, 'Q') + "/data", false},  // 48 characters
  };
  for (const Case& c : cases) {
    // For "A" there is no slash: rfind gives npos, adding 1 wraps to 0, and the program folder is
    // the drive's root. For the long names the part up to and including the slash is kept.
    std::string programFolder = c.dataFolder.empty() ? "" : c.dataFolder.substr(0, c.dataFolder.rfind('/') + 1);
    if (!c.dataFolder.empty()) drive.MakeFolder(c.dataFolder);
    // Both program files are put in place so that the path length is the only reason left for a
    // refusal.
    drive.WriteText(programFolder + "vobk.dat", "");
    drive.WriteText(programFolder + "rpto.dat", "");
    std::string folder = c.dataFolder.empty() ? "." : c.dataFolder;
    fixture::ProgramRun run = Run(folder, 1, {}, "key n\n");
    Reply1 reply = Parse(Reply(folder));
    if (c.accepted) {
      EXPECT_EQ(run.status, 0) << c.dataFolder << run.output;
      EXPECT_EQ(reply.error, 0) << c.dataFolder << reply.message;
    } else {
      EXPECT_EQ(run.status, 1) << c.dataFolder;
      EXPECT_EQ(reply.error, 1) << c.dataFolder;
      EXPECT_EQ(reply.message, "Error: Path Too long Or Out Of orvanta Directory");
      // A refused folder gets no list file, so the check comes before the first-run work.
      EXPECT_FALSE(drive.Exists(folder + "/main.ppk"));
    }
  }
}

TEST_F(WorkingEnvironment, FolderChecks) {
  struct Case {
    const char* what;
    const char* dataFolder;
    const char* missing;  // program file left out
    const char* message;
  };
  // The messages name the program folder, "C:\V", and not the data folder the command runs in.
  // "MYDATA" shows that "data" is refused even as part of a longer folder name; the last
  // component, "data" itself, is allowed.
  const Case cases[] = {
      {"vobk missing", "V/data", "vobk.dat", "file: vobk.dat in Dir: C:\\V missing"},
      {"rpto missing", "R/data", "rpto.dat", "file: rpto.dat in Dir: C:\\R missing"},
      {"DATA in the program path", "MYDATA/data", nullptr, "Path Must Not Have 'Data' File/Folder In Between"},
  };
  for (const Case& c : cases) {
    std::string folder = c.dataFolder;
    std::string programFolder = folder.substr(0, folder.rfind('/') + 1);
    drive.MakeFolder(folder);
    // Writes both program files except the one named as missing; with a null name both are there,
    // so only the path can be at fault.
    for (const char* name : {"vobk.dat", "rpto.dat"})
      if (!c.missing || std::string(name) != c.missing) drive.WriteText(programFolder + name, "");
    fixture::ProgramRun run = Run(folder, 1, {}, "key n\n");
    Reply1 reply = Parse(Reply(folder));
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(reply.error, 1) << c.what;
    EXPECT_EQ(reply.message, c.message) << c.what;
    // 2 flag bytes and 80 of message, with no list behind them.
    EXPECT_EQ(Reply(folder).size(), 82u) << c.what;
  }
}

TEST_F(WorkingEnvironment, DropsCompaniesWithoutFolderOrRecordAndKeepsReadOnlyOnes) {
  MakeCompany(1, "One");
  MakeCompany(3, "Three");
  drive.WriteText(Company(3) + "/keep", "");
  // Company 3 keeps its folder but loses its record, which is a different reason for dropping it
  // than company 2's missing folder.
  std::filesystem::remove(drive / (Company(3) + "/cole.dat"));
  MakeCompany(4, "Four");
  // Neither the record nor its folder can be written now. The company must still be kept, so the
  // check may not depend on write access.
  chmod((drive / (Company(4) + "/cole.dat")).c_str(), 0444);
  chmod((drive / Company(4)).c_str(), 0555);
  // Company 9 is on the disk but not in the list. The count of 2 below shows that folders are not
  // scanned for unlisted companies.
  MakeCompany(9, "Nine");
  struct Case {
    int16_t stored;
    int16_t expected;
  };
  // If the current company is dropped, the reply has -1. Number 4 stays current although its place
  // in the list moves from index 3 to index 1, as the field holds a company number and not a
  // position.
  for (const Case& c : {Case{2, -1}, Case{4, 4}}) {
    CompanyList list = CompanyList::Create();
    list.Add(1, "One", "01-04-2003");
    list.Add(2, "Two", "01-04-2003");    // no folder
    list.Add(3, "Three", "01-04-2003");  // no cole.dat
    list.Add(4, "Four", "01-04-2004");   // read-only
    list.currentCompany = c.stored;
    WriteList(list);
    std::vector<uint8_t> stored = File("P/data/main.ppk");
    fixture::ProgramRun run = Run(kData, 1, {});
    ASSERT_EQ(run.status, 0) << run.output;
    Reply1 reply = Parse(Reply(kData));
    // Stops here on a wrong count, since the entries read below are only meaningful with two
    // companies.
    ASSERT_EQ(reply.list.count, 2);
    EXPECT_EQ(reply.list.numbers[0], 1);
    EXPECT_EQ(reply.list.numbers[1], 4);
    EXPECT_EQ(std::string(reply.list.names[1]), "Four");
    EXPECT_EQ(std::string(reply.list.booksBegin[1]), "01-04-2004");
    EXPECT_EQ(reply.list.currentCompany, c.expected);
    // The last number kept in the list, not the count of 2 and not the unlisted 9.
    EXPECT_EQ(reply.lastValid, 4);
    EXPECT_NE(run.output.find("Company Directory not found"), std::string::npos);
    EXPECT_NE(run.output.find("cole.dat File Missing Of Company Number 3"), std::string::npos);
    // The list file itself is left for acctmain to save; the dropped folders stay.
    EXPECT_EQ(File("P/data/main.ppk"), stored);
    EXPECT_TRUE(drive.Exists(Company(3) + "/keep"));
  }
  // Gives the folder its write permission back, without which the files in it could not be removed
  // afterwards.
  chmod((drive / Company(4)).c_str(), 0755);
}

TEST_F(WorkingEnvironment, EmptyListFileIsFilled) {
  // A single byte is treated like an empty file and replaced by a new list; the 100 bytes of the
  // next test count as damage instead.
  for (std::size_t length : {0u, 1u}) {
    drive.WriteFile("P/data/main.ppk", std::vector<uint8_t>(length, 7));
    // What a rewrite killed before its rename left: the next rewrite clears it.
    drive.WriteText("P/data/.main.ppk.k1LLed", "part of a list");
    // No keys are scripted, so the run has to finish without waiting for an answer.
    fixture::ProgramRun run = Run(kData, 1, {});
    ASSERT_EQ(run.status, 0) << length;
    Reply1 reply = Parse(Reply(kData));
    EXPECT_EQ(reply.list.count, 0);
    EXPECT_EQ(reply.list.currentCompany, -1);
    EXPECT_EQ(File("P/data/main.ppk"), EncodeCompanyList(CompanyList::Create()));
    EXPECT_FALSE(drive.Exists("P/data/.main.ppk.k1LLed"));
  }
}

TEST_F(WorkingEnvironment, DamagedListFileIsReportedAndLeftAlone) {
  MakeCompany(1);
  CompanyList list = CompanyList::Create();
  list.Add(1, "One", "01-04-2003");
  std::vector<uint8_t> good = EncodeCompanyList(list);
  std::vector<uint8_t> tooMany = good;
  // Byte 2 belongs to the company count, and 113 is more than a list may hold.
  tooMany[2] = 113;
  std::vector<uint8_t> longer = good;
  // One byte too many is enough to refuse the list: its size must match exactly, whereas a longer
  // "cole.dat" is accepted.
  longer.push_back(0);
  std::vector<uint8_t> shorter(good.begin(), good.begin() + 100);
  for (const std::vector<uint8_t>& bytes : {tooMany, longer, shorter}) {
    drive.WriteFile("P/data/main.ppk", bytes);
    fixture::ProgramRun run = Run(kData, 1, {});
    EXPECT_EQ(run.status, 1);
    Reply1 reply = Parse(Reply(kData));
    // Damage sets the error flag but not the fatal one.
    EXPECT_EQ(reply.fatal, 0);
    EXPECT_EQ(reply.error, 1);
    EXPECT_NE(reply.message.find("main.ppk"), std::string::npos);
    // The damaged file is not replaced by an empty list, which would lose the entries that are
    // still in it.
    EXPECT_EQ(File("P/data/main.ppk"), bytes);
    EXPECT_TRUE(drive.Exists(Company(1) + "/cole.dat"));
  }
}

}  // namespace
}  // namespace fimatest
