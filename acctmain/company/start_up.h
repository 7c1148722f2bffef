#pragma once
// acctmain's start and every one of its ends.
#include <cstdint>

namespace common {
struct GlbFile;
}

namespace acctmain {

// The globals in their order; the last but one, the company list, does the
// whole start-up (StartUpMainProgram).
void ConstructGlobals();
void StartUpMainProgram();
// Leaves graphics mode and runs fima's clean-up (command 9); closes
// "main.ppk".
void ShutDownMainProgram();
// Runs once at every end of the program, fatal errors included.
void ShutDownGlobals();
// The key panel, then the company menu; never returns.
[[noreturn]] void RunMainProgram();
// The shut-down, then the exit with the status.
[[noreturn]] void EndProgram(int status);

void ShowBanner();
// fima's picture (command 6) drawn with its top left corner at (x, y).
void DrawPictureFromChild(const char* fileName, int16_t x, int16_t y);

// acctmain's GLBFILE: the working dates, the chart, the active company.
common::GlbFile GlbFileOfAcctmainRun(int16_t commandCode);

// The data folder's "main.ppk" as a DOS path.
const char* CompanyListPath();

// Held by the acctmain that has the books open, in the data folder.
constexpr const char* kBooksLockFileName = "orvanta.lck";

constexpr int16_t kDataFolderNotMade = 35;
constexpr int16_t kEnvironmentError = 58;
constexpr int16_t kCompanyListFileError = 59;
constexpr int16_t kDataFolderNotEntered = 60;

}  // namespace acctmain
