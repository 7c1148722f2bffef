#pragma once
// A child run the way acctmain hands a command over: GLBFILE with the
// command code and the exchange file with the request written into the
// folder, the program run there, the reply read back from the exchange
// file.
#include <cstdint>
#include <string>
#include <vector>

#include "common/glbfile.h"
#include "tests/support/program_run.h"

namespace fixture {

void WriteGlbFileIn(const std::string& folder, const common::GlbFile& glb);
void WriteRequestIn(const std::string& folder, const std::vector<uint8_t>& request);
std::vector<uint8_t> ReplyIn(const std::string& folder);

// `program` as RunProgramIn takes it.
ProgramRun RunWithRequest(const std::string& folder, const std::string& program, const common::GlbFile& glb,
                          const std::vector<uint8_t>& request, const RunOptions& options = {});

// Empties the exchange file of the current directory and writes the chart
// block of the chart tables into it: the request of the reports that take
// the block alone.
bool WriteChartRequest();

// A text in a slot of `size` bytes, as a request carries it.
std::vector<uint8_t> TextSlotBytes(const std::string& text, std::size_t size);

}  // namespace fixture
