/*
 * Passes a request to a child program through files in its folder and reads the answer back from
 * there. The request and the reply share the exchange file, so ReplyIn gives the reply only after
 * the program has replaced the request.
 */
#include "tests/support/child_request.h"

#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace fixture {

void WriteGlbFileIn(const std::string& folder, const GlbFile& glb) {
  WriteHostFile(folder + "/" + fileNameTable[kGlbFile], EncodeGlbFile(glb));
}

void WriteRequestIn(const std::string& folder, const std::vector<uint8_t>& request) {
  WriteHostFile(folder + "/" + fileNameTable[kExchangeFile], request);
}

std::vector<uint8_t> ReplyIn(const std::string& folder) {
  return ReadHostFile(folder + "/" + fileNameTable[kExchangeFile]);
}

ProgramRun RunWithRequest(const std::string& folder, const std::string& program, const GlbFile& glb,
                          const std::vector<uint8_t>& request, const RunOptions& options) {
  // Both files must be in place before the program starts.
  WriteGlbFileIn(folder, glb);
  WriteRequestIn(folder, request);
  return RunProgramIn(folder, program, options);
}

std::vector<uint8_t> TextSlotBytes(const std::string& text, std::size_t size) {
  ByteWriter out;
  out.TextSlot(text.c_str(), size);
  return out.Data();
}

bool WriteChartRequest() {
  common::ByteWriter out;
  common::EncodeChartBlock(out, common::ChartBlockOfTables(1));
  // The reset comes first, so nothing from an earlier request remains; if it fails, nothing is
  // written and the result is false.
  return common::ResetExchangeFile() && common::WriteExchangeBytes(out.Data());
}

}  // namespace fixture
