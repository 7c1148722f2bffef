#pragma once
// An installed drive for whole-program runs of acctmain: a fresh host folder
// is drive C:, the build's program folder is installed in it as
// C:\ORVANTA (the books then live in C:\ORVANTA\DATA), and acctmain starts
// there headless with a script, as ./run.sh starts it in the window.
#include <string>
#include <utility>
#include <vector>

#include "common/company_record.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace fixture {

// What one run of acctmain left: its status and output, the trace (text
// drawn, tones, mode switches, child runs) and its snapshots.
struct AcctmainRun {
  int status = -1;
  bool timedOut = false;
  std::string output;
  std::string errors;
  std::string trace;
  std::string snapshots;  // host folder of the `snap` pictures and dumps

  std::string Picture(const std::string& name) const { return snapshots + "/" + name + ".png"; }
  // A text-mode dump: 25 lines of 80 characters.
  std::string TextDump(const std::string& name) const;
  // The texts drawn in graphics mode, in order, one a line.
  std::vector<std::string> DrawnTexts() const;
  bool Drew(const std::string& text) const;
  // How often a text was shown, also as the pieces a message box draws it
  // in (all drawn texts joined in order).
  int Showed(const std::string& text) const;
  // Child runs as "run fima.dat" / "end fima.dat 0", in order.
  std::vector<std::string> ChildRuns() const;
};

class AcctmainDrive : public TempFolder {
 public:
  static constexpr const char* kProgramFolder = "ORVANTA";
  static constexpr const char* kDataFolder = "ORVANTA/data";

  // The program files linked in (a stand-in for a child not built yet that
  // fima's start-up check looks for); no data folder yet.
  AcctmainDrive();

  // A host path inside the data folder ("main.ppk", "data1/cole.dat").
  std::string Data(const std::string& relative) const { return *this / (std::string(kDataFolder) + "/" + relative); }
  std::vector<uint8_t> DataFile(const std::string& relative) const { return ReadHostFile(Data(relative)); }
  bool HasData(const std::string& relative) const { return Exists(std::string(kDataFolder) + "/" + relative); }

  // Runs acctmain from the program folder with the script; each run has a
  // snapshot folder of its own.
  AcctmainRun Run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& environment = {},
                  int timeout_s = 120) const;

 private:
  mutable int runs_ = 0;
};

// Script pieces of the usual starts: the first start in an empty drive
// (data folder made, readme declined, banner passed) and a later one.
std::string FirstStartScript();
std::string LaterStartScript();
// fima's closing screen: its typing cut short, then the key it waits for.
std::string ClosingScript();
// The end of a run: "Quit From Orvanta ?" answered Yes from the company
// menu or the main menu, then the closing screen.
std::string QuitScript();

// The company creation screen filled in from the company menu: name, books
// from 01-04-2024, security on with one user and password (typed again as
// `repeat` when given) or off.
std::string CreateCompanyScript(const std::string& name, bool security, const std::string& user = "Asha",
                                const std::string& password = "secret", const std::string& repeat = "");
// The log-in box of a company with security: user and password typed.
std::string LogInScript(const std::string& user, const std::string& password);
// "  Accept" answered Yes, then fima's "Company Created Successfully!!!" box.
std::string AcceptAndConfirmScript();
// The record fima stores for a company that script made with security on.
common::CompanyRecord CreatedCompanyRecord(const std::string& name, const std::string& user = "Asha",
                                           const std::string& password = "secret");

}  // namespace fixture
