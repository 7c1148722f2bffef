// A print that cannot be written, and requests that cannot be printed: a
// clear message, status 1, the exchange file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/platform/size_limited_child.h"
#include "tests/rpto/rpto_run.h"

using namespace common;

namespace {

using namespace rptotest;

const std::string kWriteFailed = "Can Not Write To Device: ";
const std::string kKept = "Printing Stopped. What Was Printed So Far Is Kept.";

// A print the printer does not take: what failed in one line (the printer
// command, its status and its first line of standard error, or the
// system's text), "kept" only when something was taken, status 1.
TEST_F(RptoRun, PrintsThePrinterDoesNotTakeSayWhatFailed) {
  // A print queue that is not there, as `lp` answers it.
  folder_.WriteText("lp", "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n");
  chmod((folder_ / "lp").c_str(), 0755);
  const std::string lp = folder_ / "lp";
  // Far more than a pipe holds, to a command that takes 100 bytes and ends:
  // 500 copies of about 3 KB pass the largest pipe a user may ask for
  // (1 MiB), so the command is gone before the print ends however late it
  // runs. (20 copies, 59 KB, fit in a 64 KiB pipe: a command that started
  // after the last write saw no broken pipe at all.)
  const std::string many = SettingsKeys({"500", "", "", "", "", "", ""});
  struct Case {
    const char* what;
    std::string printer;
    std::string settings;
    std::string reason;  // after "Can Not Write To Device: "
    bool kept;
  };
  const Case cases[] = {
      {"no print queue", "|" + lp, "",
       "Printer Command " + lp + " Ended With Status 1: lp: Error - no default destination available.", false},
      {"a command that fails without a word", "|false", "", "Printer Command false Ended With Status 1", false},
      {"a command that stops reading", "|head -c 100", many, "Broken pipe", true},
      {"a full device", "/dev/full", "", "No space left on device", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::ProgramRun run =
        Run(Request(kReportTrialBalance, 200), c.settings + kPrintToPrinter + "key Enter\n" + kLeave,
            {{"ORVANTA_PRINTER", c.printer}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(kWriteFailed + c.reason + "\n"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(": : "), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(kKept) != std::string::npos, c.kept) << run.errors;
    // The command's own reason is in the message only, not beside it.
    EXPECT_LE(Occurrences(run.errors, "no default destination"), 1) << run.errors;
  }
}

// The run's status is that of its last print: a print that failed, then
// one that went through, ends with status 0 (acctmain then does not say
// "Report Not Printed"); the other way round with 1.
TEST_F(RptoRun, TheStatusIsThatOfTheLastPrint) {
  // From the print menu (the menus keep their highlights): the file, as
  // "Report.txt", or the printer; a failed print waits for a key.
  const std::string fileFromPrinterItem = "key Up\nkey Enter\nkey Enter\nkey y\n" + kLetPrintFinish;
  const std::string fileFromFileItem = "key Enter\nkey Enter\nkey y\n" + kLetPrintFinish;
  const std::string failedPrinterFromFileItem = "key Down\nkey Enter\n" + kLetPrintFinish + "key Enter\n";
  const std::vector<std::pair<std::string, std::string>> failingPrinter = {{"ORVANTA_PRINTER", "|false"}};
  fixture::ProgramRun run =
      Run(Request(kReportTrialBalance, 20),
          kPrintToPrinter + "key Enter\n" + "key Enter\n" + fileFromPrinterItem + kLeave, failingPrinter);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find(kWriteFailed), std::string::npos) << run.errors;
  EXPECT_NE(Text("Report.txt").find(BodyLine(20)), std::string::npos);
  std::remove((folder_ / "Report.txt").c_str());
  run = Run(Request(kReportTrialBalance, 20),
            kOpenPrintMenu + fileFromFileItem + "key Enter\n" + failedPrinterFromFileItem + kLeave, failingPrinter);
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(Text("Report.txt").find(BodyLine(20)), std::string::npos);
}

// A print to a file on a full disk leaves the file that was there as it
// was, and no temporary beside it.
TEST_F(RptoRun, AFullDiskLeavesTheOldFile) {
  folder_.WriteText("Report.txt", "old report");
  const std::string script =
      kOpenPrintMenu + "key Enter\nkey Enter\nkey y\nkey y\n" + kLetPrintFinish + "key Enter\n" + kLeave;
  fixture::GlbContents contents;
  contents.commandCode = 1;
  folder_.WriteGlbFile(contents);
  PrintRequest request = Request(kReportTrialBalance, 0);
  for (int i = 1; i <= 20000; ++i) request.lines.push_back(BodyLine(i) + std::string(60, '.'));
  folder_.WriteRequest(EncodePrintRequest(request));
  // Files of the run may grow to 1 MB (the machine's own memory fits): the
  // print needs more.
  // The run's messages come back through a file of the folder.
  const int status = dostest::ExitStatusUnderFileSizeLimit(1'000'000, [&] {
    const fixture::ProgramRun run = RunAsIs(script);
    folder_.WriteText("errors", run.errors);
    return run.status;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Text("Report.txt"), "old report");
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    entries += entry.path().filename().string().find("Report.txt") != std::string::npos;
  EXPECT_EQ(entries, 1u) << "a temporary left beside the file";
  EXPECT_NE(Text("errors").find(kWriteFailed + "File too large\nPrinting Stopped. The File Is As It Was Before."),
            std::string::npos)
      << Text("errors");
}

TEST_F(RptoRun, FileOnAFullDiskStopsThePrint) {
  // C: is the host's root: the file name names the full device.
  const std::string script = kOpenPrintMenu + "key Enter\nkey Backspace\ntext C:\\dev\\full\nkey Enter\nkey y\n" +
                             kLetPrintFinish + "key Enter\n" + kLeave;
  // No printer is set for this run: the typed DOS path must itself be turned into /dev/full for
  // the expected reason to appear.
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 20), script);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find(kWriteFailed + "No space left on device"), std::string::npos) << run.errors;
}

TEST_F(RptoRun, PrinterThatCannotBeOpenedGoesBackToTheMenu) {
  const std::string script = kPrintToPrinter + "key Enter\nsnap menu\n" + kLeave;
  fixture::ProgramRun run =
      Run(Request(kReportTrialBalance, 20), script, {{"ORVANTA_PRINTER", folder_ / "missing/printer.out"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Can Not Open Device For Output: : No such file or directory"), std::string::npos)
      << run.errors;
  EXPECT_NE(Snapshot("menu")[1].find("Print Settings"), std::string::npos);
}

TEST_F(RptoRun, ReadOnlyFolderCannotTakeThePrint) {
  folder_.MakeFolder("locked");
  chmod((folder_ / "locked").c_str(), 0555);
  std::string target = folder_ / "locked/printer.out";
  // Success in spite of mode 0555 means that permission bits do not bind this user, and the locked
  // folder would prove nothing.
  if (access((folder_ / "locked").c_str(), W_OK) == 0) {
    // This user writes into read-only folders (root): sysfs takes no new files from anyone.
    target = "/sys/orvanta-printer.out";
    // Tries the substitute path the way a print would need it: if it opens, the refusal cannot be
    // produced here and the test is skipped.
    FILE* probe = std::fopen(target.c_str(), "a");
    if (probe) {
      std::fclose(probe);
      GTEST_SKIP() << "no folder here refuses this user's files";
    }
  }
  fixture::ProgramRun run =
      Run(Request(kReportTrialBalance, 20), kPrintToPrinter + "key Enter\n" + kLeave, {{"ORVANTA_PRINTER", target}});
  // An ordinary user cannot remove files from a folder without write permission, so it is given
  // back once the run is over.
  chmod((folder_ / "locked").c_str(), 0755);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Can Not Open Device For Output: : Permission denied"), std::string::npos) << run.errors;
}

TEST_F(RptoRun, ShortRequestIsRefusedBeforeTheMenu) {
  std::vector<uint8_t> request = EncodePrintRequest(Request(kReportTrialBalance, 0));
  for (std::size_t size : {0u, 400u, 1127u}) {
    // The first pass empties the vector and the later ones grow it again with zeros, so the
    // requests of 400 and 1127 bytes carry no valid report type either. The length has to be
    // checked first, or they would end in "Unknown Report Type".
    request.resize(size);
    fixture::ProgramRun run = Run(request, "key Enter\n");
    EXPECT_EQ(run.status, 1) << size;
    EXPECT_NE(run.errors.find("Error prn 4 : The Print Request Is Too Short"), std::string::npos) << run.errors;
    // A refused request stays in the exchange file byte for byte.
    EXPECT_EQ(folder_.Reply(), request);
    EXPECT_FALSE(folder_.Exists("printer.out"));
  }
}

TEST_F(RptoRun, UnknownReportTypeIsRefused) {
  // The type is signed, so a check against an upper limit alone would let -1 through.
  for (int16_t type : {0, 6, -1}) {
    fixture::ProgramRun run = Run(Request(type, 3), "key Enter\n");
    EXPECT_EQ(run.status, 1) << type;
    EXPECT_NE(run.errors.find("Unknown Report Type"), std::string::npos) << run.errors;
  }
}

TEST_F(RptoRun, CountBeyondTheRequestPrintsTheWholeLinesThereAndSaysSo) {
  struct Case {
    int16_t storedCount;
    std::size_t cut;  // bytes taken off the end
    int printed;
    const char* said;
  };
  for (const Case& c :
       {Case{250, 0, 200, "Holds 200 Of Its 250 Lines\n"}, Case{200, 40, 199, "Holds 199 Of Its 200 Lines\n"},
        Case{-3, 0, 0, "Holds 200 Of Its -3 Lines\n"}}) {
    std::remove((folder_ / "printer.out").c_str());
    std::vector<uint8_t> request = EncodePrintRequest(Request(kReportTrialBalance, 200));
    request[966] = static_cast<uint8_t>(c.storedCount);
    request[967] = static_cast<uint8_t>(static_cast<uint16_t>(c.storedCount) >> 8);
    request.resize(request.size() - c.cut);
    fixture::ProgramRun run = Run(request, "key Enter\n" + kPrintToPrinter + kLeave);
    EXPECT_EQ(run.status, 1) << c.storedCount;
    EXPECT_NE(run.errors.find(std::string("Error prn 5 : The Print Request ") + c.said), std::string::npos)
        << run.errors;
    const std::string printed = Printed();
    EXPECT_EQ(Occurrences(printed, "Line "), c.printed) << c.storedCount;
    if (c.printed > 0) {
      EXPECT_NE(printed.find(BodyLine(c.printed) + "\r\n\r\n---"), std::string::npos);
    }
    EXPECT_EQ(folder_.Reply(), request);
  }
}

TEST_F(RptoRun, LinesBehindTheCountAreNotPrinted) {
  std::vector<uint8_t> request = EncodePrintRequest(Request(kReportTrialBalance, 10));
  // The low byte is enough: the high byte of a count of 10 is already 0. A count smaller than the
  // lines present is no error, hence status 0.
  request[966] = 4;  // a reply of another run may have left lines behind
  fixture::ProgramRun run = Run(request, kPrintToPrinter + kLeave);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Occurrences(Printed(), "Line "), 4);
}

// Each step supplies what the step before lacked, so the failures appear in the order the program
// opens its files: first the exchange file, then glbdat. RunAsIs is used because the test itself
// decides which of them exist.
TEST_F(RptoRun, MissingExchangeFileOrGlbFileEndsTheRun) {
  fixture::ProgramRun run = RunAsIs("key Enter\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Error prn 3 : : No such file or directory"), std::string::npos) << run.errors;
  EXPECT_FALSE(folder_.Exists("prsc"));

  folder_.WriteRequest(EncodePrintRequest(Request(kReportTrialBalance, 3)));
  run = RunAsIs("key Enter\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Process GLBFILE : : No such file or directory"), std::string::npos) << run.errors;

  // One byte less than the 13 that the next test shows to be enough.
  folder_.WriteFile("glbdat", std::vector<uint8_t>(12, 0));
  run = RunAsIs("key Enter\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Process GLBFILE : : GLBFILE is too short"), std::string::npos) << run.errors;
  EXPECT_FALSE(folder_.Exists("printer.out"));
}

TEST_F(RptoRun, OnlyTheDatesAndTheCountOfGlbFileAreRead) {
  // A header with a huge account count and nothing behind it still prints.
  fixture::GlbContents contents;
  contents.commandCode = 7;
  std::vector<uint8_t> glb = EncodeGlbFile(fixture::MakeGlbFile(contents));
  glb.resize(13);
  // Low byte first, this makes the count 0x7FFF, or 32767 accounts, while the file ends two bytes
  // later. Reading any account would run past the end.
  glb[9] = 0xFF;
  glb[10] = 0x7F;
  folder_.WriteFile("glbdat", glb);
  folder_.WriteRequest(EncodePrintRequest(Request(kReportTrialBalance, 3)));
  fixture::ProgramRun run = RunAsIs(kPrintToPrinter + kLeave);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(Printed().find("1-Apr-2003 - 31-Mar-2004"), std::string::npos);
}

}  // namespace
