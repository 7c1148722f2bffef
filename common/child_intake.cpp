/*
 * Turns the bytes of GLBFILE into a GlbFileIntake, with every early return leaving `header` empty
 * and the reason in `failure`. The working dates are set only once decoding has succeeded.
 */
#include "common/child_intake.h"

#include <vector>

#include "common/byte_codec.h"
#include "common/file_names.h"
#include "platform/dos.h"

namespace common {

namespace {

Result<GlbFile> DecodePart(GlbFilePart part, const std::vector<uint8_t>& bytes) {
  if (part == GlbFilePart::kWhole) return DecodeGlbFile(bytes);
  // Only the head is decoded, so damage in the account names behind it goes unnoticed here.
  ByteReader in(bytes);
  Result<GlbFileHead> head = DecodeGlbFileHead(in);
  ORVANTA_TRY(head);
  return GlbFileOfHead(*head);
}

}  // namespace

GlbFileIntake TakeChildGlbFile(GlbFilePart part) {
  GlbFileIntake intake;
  std::vector<uint8_t> bytes;
  if (part == GlbFilePart::kWhole) {
    intake.opened = dos::ReadWholeFile(fileNameTable[kGlbFile], bytes);
    if (!intake.opened) intake.failure = dos::LastErrorText();
  } else {
    Result<std::vector<uint8_t>> head = ReadGlbFileStart(kGlbHeadSize);
    intake.opened = head.Ok();
    if (head) bytes = std::move(*head);
    else intake.failure = head.Message();
  }
  if (!intake.opened) return intake;
  Result<GlbFile> header = DecodePart(part, bytes);
  if (!header) {
    // `opened` stays true here, which tells refused content from a file that could not be read.
    intake.failure = header.Message();
    return intake;
  }
  // Must come before the move below, which empties `*header`.
  TakeWorkingDates(*header);
  intake.header = std::move(*header);
  return intake;
}

void ReportGlbFileFailure(const std::string& failure) {
  dos::PrintErr("Process GLBFILE : : %s\n", failure.c_str());
  dos::WaitChar();
}

}  // namespace common
