#pragma once
// Runs the real fima program as acctmain does: GLBFILE with a command code
// and the exchange file in a fresh folder, the program from the program
// folder, the reply read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_request.h"
#include "tests/support/company_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/reply_reader.h"
#include "tests/support/trace_text.h"

namespace fimatest {

class FimaRun : public ::testing::Test {
 protected:
  fixture::ProgramRun Run(int16_t code, const std::vector<uint8_t>& request, const std::string& script = {}) {
    fixture::GlbContents contents;
    contents.commandCode = code;
    folder_.WriteGlbFile(contents);
    folder_.WriteRequest(request);
    return RunAsIs(script);
  }
  fixture::ProgramRun RunAsIs(const std::string& script = {}) {
    fixture::RunOptions options;
    options.script = script;
    options.environment.push_back({"ORVANTA_SNAPSHOTS", folder_.Path()});
    options.environment.push_back({"ORVANTA_TRACE", folder_ / "trace"});
    options.timeout_s = 60;
    return fixture::RunProgramIn(folder_.Path(), "fima.dat", options);
  }
  std::vector<uint8_t> Reply() const { return folder_.Reply(); }
  std::string Trace() const { return fixture::ReadTextFile(folder_ / "trace"); }
  // A text dump of a script's `snap NAME`, one string a screen row.
  std::vector<std::string> Snapshot(const std::string& name) const {
    return fixture::TextDumpRows(folder_ / (name + ".txt"));
  }
  // The DOS form of a host folder on drive C: (mapped to / by default).
  static std::string DosPath(const std::string& host) {
    std::string path = "C:" + host;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }

  fixture::CompanyFolder folder_;
};

inline std::vector<uint8_t> Slot(const std::string& text, std::size_t size) {
  return fixture::TextSlotBytes(text, size);
}

}  // namespace fimatest
