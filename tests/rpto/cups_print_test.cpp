// Printing through the real `lp`: a private CUPS scheduler with one queue
// whose device is a file. Skipped where CUPS is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/dos.h"
#include "tests/rpto/rpto_run.h"

using namespace common;

// posix_spawn takes the environment as an argument, so the scheduler is handed the test process's
// own.
extern char** environ;

namespace {

using namespace rptotest;

// The queue hands the job to the device unchanged.
const char* const kCopyFilter = "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n";
// Both cupsFilter lines send a job, as plain text or as raw bytes, through orvanta-copy. That name
// has to match the script StartScheduler puts in bin/filter, where the scheduler looks for it.
const char* const kQueuePpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"ORVANTA.PPD\"\n*Manufacturer: \"Orvanta\"\n*Product: \"(Orvanta)\"\n"
    "*ModelName: \"Orvanta Text\"\n*ShortNickName: \"Orvanta Text\"\n*NickName: \"Orvanta Text\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n*Throughput: \"1\"\n*cupsFilter: \"text/plain 0 orvanta-copy\"\n"
    "*cupsFilter: \"application/octet-stream 0 orvanta-copy\"\n*OpenUI *PageSize/Page Size: PickOne\n"
    "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n";

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

class CupsPrint : public RptoRun {
 protected:
  // Runs after a skip or a failed assertion too, so a scheduler started halfway is still ended.
  // CUPS_SERVER is set in the test process itself and would otherwise carry over into later tests.
  void TearDown() override {
    unsetenv("CUPS_SERVER");
    // The guard matters: kill with -1 would signal every process this user may signal. waitpid
    // then reaps the child, so it has ended before the test goes on.
    if (scheduler_ > 0) {
      kill(scheduler_, SIGTERM);
      int status;
      waitpid(scheduler_, &status, 0);
    }
  }

  // False, with the reason, when no scheduler could be started.
  bool StartScheduler(std::string& reason) {
    const std::string root = folder_ / "cups";
    // Parents come before children: the empty name makes cups itself, and /bin precedes
    // /bin/filter.
    for (const char* dir : {"", "/spool", "/cache", "/state", "/log", "/run", "/bin", "/bin/filter", "/out"})
      folder_.MakeFolder("cups" + std::string(dir));
    // The scheduler's jobs run as another user: they must reach the device's folder.
    chmod(folder_.Path().c_str(), 0755);
    chmod((root + "/out").c_str(), 0777);
    // ServerBin points at this private bin, so the installed backends, daemons and notifiers are
    // linked in, while filter stays a real folder holding the copy script.
    for (const char* part : {"backend", "daemon", "notifier"})
      if (symlink((std::string("/usr/lib/cups/") + part).c_str(), (root + "/bin/" + part).c_str()) != 0) {
        reason = "no /usr/lib/cups/" + std::string(part);
        return false;
      }
    folder_.WriteText("cups/bin/filter/orvanta-copy", kCopyFilter);
    // The scheduler runs the filter as a program, which needs the execute bit.
    chmod((root + "/bin/filter/orvanta-copy").c_str(), 0755);
    folder_.WriteText("cups/orvanta.ppd", kQueuePpd);
    socket_ = root + "/run/cups.sock";
    // Listening on a socket file alone takes no network port and so cannot collide with a
    // scheduler already running on the host.
    folder_.WriteText(
        "cups/cupsd.conf",
        "Listen " + socket_ +
            "\nLogLevel warn\nBrowsing Off\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    // FileDevice Yes is needed because cupsd refuses file: devices by default. Spool, state and
    // logs stay under root; DataDir alone is the installed one.
    folder_.WriteText("cups/cups-files.conf",
                      "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " + root +
                          "/cache\nStateDir " + root + "/state\nTempDir " + root + "/spool\nErrorLog " + root +
                          "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                          "/log/page_log\nServerBin " + root + "/bin\nDataDir /usr/share/cups\n");
    const std::string conf = root + "/cupsd.conf", files = root + "/cups-files.conf";
    // -f keeps cupsd in the foreground, so the spawned pid stays the scheduler's and TearDown can
    // signal and reap it.
    const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (posix_spawn(&scheduler_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      scheduler_ = -1;
      reason = "cupsd could not be started";
      return false;
    }
    // lpadmin below runs through std::system and inherits this, which leads it to the private
    // scheduler.
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    // Waits up to 100 times 50 ms, 5 seconds, for the socket to appear.
    for (int i = 0; i < 100 && !folder_.Exists("cups/run/cups.sock"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // After -p, -E enables the queue and lets it accept jobs.
    const std::string add =
        "lpadmin -p orvanta -E -v file://" + root + "/out/printed -P " + root + "/orvanta.ppd >/dev/null 2>&1";
    // Without a socket lpadmin is not run at all. On either failure the scheduler may still be
    // alive; TearDown ends it.
    if (!folder_.Exists("cups/run/cups.sock") || std::system(add.c_str()) != 0) {
      reason = "the private CUPS scheduler did not take a queue";
      return false;
    }
    return true;
  }

  std::string socket_;
  pid_t scheduler_ = -1;
};

TEST_F(CupsPrint, ReportReachesTheQueuesDeviceThroughLp) {
  if (!Executable("/usr/sbin/cupsd") || dos::SearchPath("lp").empty() || dos::SearchPath("lpadmin").empty())
    GTEST_SKIP() << "CUPS is not installed here (cupsd, lp and lpadmin are needed)";
  std::string reason;
  if (!StartScheduler(reason)) GTEST_SKIP() << reason;
  // No printer setting: the printer is the pipe to `lp`, to the queue PRINTER names.
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 200), kPrintToPrinter + kLeave,
                                {{"ORVANTA_PRINTER", ""}, {"CUPS_SERVER", socket_}, {"PRINTER", "orvanta"}});
  ASSERT_EQ(run.status, 0) << run.errors;
  // The job is written by the scheduler after lp has ended.
  const std::string expected = [&] {
    std::vector<uint8_t> golden =
        fixture::ReadHostFile(std::string(ORVANTA_SOURCE_DIR) + "/tests/rpto/golden/trial_balance_200.txt");
    return std::string(golden.begin(), golden.end());
  }();
  std::string printed;
  // Polls for at most 200 times 50 ms, 10 seconds. Length ends the wait, not equality, so a wrong
  // printout of full length fails at once, and a short one fails with what had arrived.
  for (int i = 0; i < 200 && printed.size() < expected.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    printed = Text("cups/out/printed");
  }
  EXPECT_EQ(printed, expected);
}

}  // namespace
