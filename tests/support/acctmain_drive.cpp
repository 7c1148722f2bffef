/*
 * Builds a throwaway drive holding the installed programs, runs acctmain on it with scripted keys,
 * and turns the trace into questions a test can ask. The constructor links the programs once; each
 * run then gets its own hidden folder for snapshots and trace, while the drive's other files carry
 * over from run to run. The script builders return pieces to be joined in the order the screens
 * appear, and the expected company record mirrors what the creation script types.
 */
#include "tests/support/acctmain_drive.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "common/password_form.h"
#include "tests/support/script_text.h"
#include "tests/support/trace_text.h"

namespace fixture {
namespace {

const char* const kProgramFiles[] = {"acctmain", "vobk.dat", "fima.dat", "query.dat", "rpto.dat", "logo"};
// fima's start-up check looks for these before anything runs.
const char* const kCheckedPrograms[] = {"vobk.dat", "rpto.dat"};

// The trace escapes '"', '\\' and bytes outside printable ASCII.
std::string Unescape(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it stands.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      plain += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      // For \x1b the digits sit at i + 2 and i + 3. Adding 3 here and 1 in the loop steps past all
      // four characters. The two characters must be hex digits, as std::stoi throws when it finds
      // none.
      plain += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      plain += text[++i];
    }
  }
  return plain;
}

}  // namespace

std::string AcctmainRun::TextDump(const std::string& name) const {
  return ReadTextFile(snapshots + "/" + name + ".txt");
}

std::vector<std::string> AcctmainRun::DrawnTexts() const {
  std::vector<std::string> texts;
  for (const TracedText& t : TracedTexts(trace)) texts.push_back(Unescape(t.text));
  return texts;
}

// Matches one whole drawn piece exactly; a text drawn in several pieces is found only by Showed.
bool AcctmainRun::Drew(const std::string& text) const {
  for (const std::string& drawn : DrawnTexts())
    if (drawn == text) return true;
  return false;
}

int AcctmainRun::Showed(const std::string& text) const {
  // Pieces are joined without a separator, so a text drawn letter by letter is still found.
  // Matches do not overlap, and the search advances by the text's length, so the text must not be
  // empty.
  std::string joined;
  for (const std::string& drawn : DrawnTexts()) joined += drawn;
  int count = 0;
  for (std::size_t at = joined.find(text); at != std::string::npos; at = joined.find(text, at + text.size())) ++count;
  return count;
}

std::vector<std::string> AcctmainRun::ChildRuns() const {
  std::vector<std::string> runs;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // What stands before the first space is dropped, so runs compare equal whatever that prefix
    // holds; a line without a space is skipped.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string event = line.substr(space + 1);
    if (event.rfind("run ", 0) == 0 || event.rfind("end ", 0) == 0) runs.push_back(event);
  }
  return runs;
}

AcctmainDrive::AcctmainDrive() : TempFolder("orvanta-drive") {
  // The folder must exist before the links, as create_symlink does not make parent folders.
  MakeFolder(kProgramFolder);
  for (const char* file : kProgramFiles) {
    const std::string built = ProgramFile(file);
    // A program that has not been built gets no link, which leaves its name free for the empty
    // file below.
    if (std::filesystem::exists(built))
      std::filesystem::create_symlink(built, *this / (std::string(kProgramFolder) + "/" + file));
  }
  for (const char* file : kCheckedPrograms) {
    const std::string installed = std::string(kProgramFolder) + "/" + file;
    // An empty file is enough for a check that only looks for the name. It is written only where
    // no link was made, since writing through a link would empty the built program.
    if (!Exists(installed)) WriteText(installed, "");
  }
}

AcctmainRun AcctmainDrive::Run(const std::string& script,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               int timeout_s) const {
  // The counter gives .run1, .run2 and so on, so a later run cannot overwrite the trace or
  // snapshots of an earlier result.
  const std::string tag = "run" + std::to_string(++runs_);
  AcctmainRun run;
  run.snapshots = *this / ("." + tag);
  std::filesystem::create_directories(run.snapshots);
  const std::string tracePath = run.snapshots + "/trace";
  RunOptions options;
  options.script = script;
  options.timeout_s = timeout_s;
  options.environment = {{"ORVANTA_DRIVE_C", Path()},
                         {"ORVANTA_SNAPSHOTS", run.snapshots},
                         {"ORVANTA_TRACE", tracePath},
                         {"ORVANTA_PRINTER", *this / ".printer"}};
  for (const auto& entry : environment) options.environment.push_back(entry);
  const ProgramRun program = RunProgramIn(*this / kProgramFolder, "acctmain", options);
  run.status = program.status;
  run.timedOut = program.timedOut;
  run.output = program.output;
  run.errors = program.errors;
  // Read once the program has returned, so the trace holds the whole run.
  run.trace = ReadTextFile(tracePath);
  return run;
}

std::string FirstStartScript() { return "key y\nwait 1\nkey n\nwait 6\n"; }

std::string LaterStartScript() { return "wait 6\n"; }

std::string ClosingScript() { return "key Esc\nkey Enter\n"; }

std::string QuitScript() { return "key Esc\nwait 1\nkey y\nwait 1\n" + ClosingScript(); }

// Leaving `repeat` empty types the password twice; another value scripts a mismatch. Without
// security, user and passwords are ignored.
std::string CreateCompanyScript(const std::string& name, bool security, const std::string& user,
                                const std::string& password, const std::string& repeat) {
  std::string s = "key c\nwait 1\n";
  s += TypeScript(name) + "key Enter\n";                    // Company Name
  s += "text 12 Main Road\nkey Enter\n";                    // Address
  s += "text GST-1\nkey Enter\n";                           // Tax Number
  s += "text 01-04-24\nkey Enter\n";                        // Books Begin From
  s += "text Rs\nkey Enter\n";                              // Currency Symbol
  // The highlight starts on Yes, so No needs one Down first.
  s += security ? "key Enter\n" : "key Down\nkey Enter\n";  // Use Security: Yes / No.
  s += "wait 1\n";
  if (security) {
    s += TypeScript(user) + "key Enter\n";
    s += TypeScript(password) + "key Enter\n";
    s += TypeScript(repeat.empty() ? password : repeat) + "key Enter\n";
    s += "wait 1\n";
  }
  return s;
}

std::string LogInScript(const std::string& user, const std::string& password) {
  return TypeScript(user) + "key Enter\n" + TypeScript(password) + "key Enter\nwait 1\n";
}

std::string AcceptAndConfirmScript() { return "key y\nwait 1\nkey Enter\nwait 1\n"; }

common::CompanyRecord CreatedCompanyRecord(const std::string& name, const std::string& user,
                                           const std::string& password) {
  using namespace common;
  // Describes a company created with security on. The fixed texts must stay in step with those
  // CreateCompanyScript types.
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.name, name.c_str());
  SetSlotText(record.address, "12 Main Road");
  SetSlotText(record.taxNumber, "GST-1");
  // Typed as 01-04-24 in the script, but expected in the record with a four-digit year.
  SetSlotText(record.booksBegin, "01-04-2024");
  SetSlotText(record.currency, "Rs");
  SetSlotText(record.userNames[0], user.c_str());
  // The stored form is made from the user name as well as the password, so both must match those
  // typed.
  StorePassword(record.passwords[0], user, password);
  record.userCount = 1;
  record.flags = kUseSecurityFlag;
  return record;
}

}  // namespace fixture
