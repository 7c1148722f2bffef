// The codecs of fima's exchange records, requests as fima reads them and
// replies as acctmain reads them. The first byte picks the record; the rest
// is its bytes. A record decoded and encoded again must decode to the same
// bytes, and anything shorter than the record is refused with a text.
#include "common/backup_exchange.h"
#include "common/byte_codec.h"
#include "common/calculator_exchange.h"
#include "common/company_save_exchange.h"
#include "common/date_check_exchange.h"
#include "common/environment_exchange.h"
#include "common/picture_exchange.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

namespace {

// Record is deduced from both function pointers, so a decoder paired with another record's encoder
// does not compile. `smallest` is the fewest bytes the record can take, and serves both as the
// limit for refusal and as the lower bound on what is encoded.
template <class Record>
void CheckCodec(const uint8_t* data, std::size_t size, Result<Record> (*decode)(ByteReader&),
                void (*encode)(ByteWriter&, const Record&), std::size_t smallest) {
  ByteReader in(data, size);
  Result<Record> first = decode(in);
  if (size < smallest) FUZZ_CHECK(!first.Ok());
  if (!first.Ok()) {
    FUZZ_CHECK(!first.Message().empty());
    return;
  }
  ByteWriter out;
  encode(out, *first);
  // Input may run on past the record, so the encoding may be shorter than the input but not
  // longer: with a smallest size of 80 and 100 bytes given, 80 to 100 pass.
  FUZZ_CHECK(out.Size() >= smallest && out.Size() <= size);
  ByteReader again(out.Data());
  Result<Record> second = decode(again);
  FUZZ_CHECK(second.Ok());
  ByteWriter outAgain;
  encode(outAgain, *second);
  // The two encodings are compared with each other and not with the input, so a decoder may
  // normalise what it reads as long as the result is stable after one round.
  FUZZ_CHECK(outAgain.Data() == out.Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  // After this step a one-byte input leaves an empty record, which still goes to the codec picked.
  ++data;
  --size;
  // The divisor must match the number of cases: 17 picks case 2, and a case 15 would not be
  // reached until it is raised. Raising it also changes which record existing inputs pick.
  switch (pick % 15) {
    case 0: CheckCodec(data, size, &DecodeEnvironmentReply, &EncodeEnvironmentReply, kEnvironmentReplyHeadSize); break;
    case 1:
      CheckCodec(data, size, &DecodeCompanySaveRequest, &EncodeCompanySaveRequest, kCompanySaveRequestSize);
      break;
    case 2: CheckCodec(data, size, &DecodeCompanySaveReply, &EncodeCompanySaveReply, kCompanySaveReplySize); break;
    case 3: CheckCodec(data, size, &DecodeDateCheckRequest, &EncodeDateCheckRequest, kDateRequestSize); break;
    case 4: CheckCodec(data, size, &DecodeDateCheckReply, &EncodeDateCheckReply, kDateReplySize); break;
    case 5: CheckCodec(data, size, &DecodeCalculatorRequest, &EncodeCalculatorSlot, kCalculatorSlotSize); break;
    case 6: CheckCodec(data, size, &DecodePictureRequest, &EncodePictureRequest, kPictureRequestSize); break;
    // The bound is one byte plus the message slot, the least a reply holds; cells come on top of
    // it.
    case 7: CheckCodec(data, size, &DecodePictureReply, &EncodePictureReply, 1 + kPictureMessageSize); break;
    case 8: CheckCodec(data, size, &DecodeBackupRequest, &EncodeBackupRequest, kBackupRequestSize); break;
    case 9: CheckCodec(data, size, &DecodeBackupReply, &EncodeBackupReply, kBackupReplySize); break;
    case 10: CheckCodec(data, size, &DecodeInspectRequest, &EncodeInspectRequest, kInspectRequestSize); break;
    case 11: CheckCodec(data, size, &DecodeInspectReply, &EncodeInspectReply, kInspectReplySize); break;
    case 12: CheckCodec(data, size, &DecodeRestoreRequest, &EncodeRestoreRequest, kRestoreRequestSize); break;
    case 13: CheckCodec(data, size, &DecodeRestoreReply, &EncodeRestoreReply, kRestoreReplySize); break;
    case 14: CheckCodec(data, size, &DecodeCleanUpRequest, &EncodeCleanUpRequest, kCleanUpRequestSize); break;
  }
  return 0;
}
