#pragma once
// The requests and replies of vobk's voucher commands: the current
// balances (22), posting (11), loading (14), storing back (12 in place, 13
// replaced) and deleting (5). acctmain encodes the requests and decodes the
// replies, vobk the other way round. Lines travel as 48-byte blocks, next
// non-zero on all but the last; their fields are the entries library's
// business. Request decoders fail with vobk's texts, reply decoders with
// acctmain's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kNarrationSlotSize = 200;
constexpr std::size_t kLineBlockSize = 48;
constexpr std::size_t kLineNextOffset = 44;
using LineBlock = std::array<uint8_t, kLineBlockSize>;
static_assert(kLineNextOffset + 4 == kLineBlockSize);
constexpr std::size_t kDeleteVoucherRequestSize = 6;  // row, voucher id
static_assert(2 + 4 == kDeleteVoucherRequestSize);

// The most lines vobk takes in one voucher: the file's readers count a
// voucher's records in 16 bits.
constexpr std::size_t kMaxRequestLines = 32767;

inline constexpr const char* kTooManyRequestLinesText = "Error: too many lines in one voucher";
inline constexpr const char* kBalancesReplyText = "Balances Not Read:\rReply Too Short";
inline constexpr const char* kNarrationReplyText = "Narration Not Read";
inline constexpr const char* kVoucherTooLongText = "Voucher Has Too Many Lines";
inline constexpr const char* kVoucherCutShortText = "Voucher Not Read:\rReply Cut Short";

// A check of each line as it is read (vobk's: the line's account), so that
// a bad line is reported before a later fault of the request.
using LineCheck = std::function<Result<>(const LineBlock&)>;

// 22.
struct CurrentBalancesRequest {
  std::string standardNarration;
  std::vector<double> broughtForward;  // one per account
};
struct CurrentBalancesReply {
  std::string narration;  // for the first voucher
  std::vector<double> balances;
};

// 11; its reply is the narration for the next voucher.
struct PostVoucherRequest {
  std::vector<LineBlock> lines;
  std::string standardNarration;
};
struct NarrationReply {
  std::string narration;
};

// 14; its reply is the voucher's lines.
struct VoucherIdRequest {
  int32_t voucherId = 0;
};
struct LoadedVoucherReply {
  std::vector<LineBlock> lines;
};

// 12 and 13 (no narration follows the lines).
struct StoreVoucherRequest {
  int32_t voucherId = 0;
  std::vector<LineBlock> lines;
};

// 5: the picked day-book row, then the voucher id.
struct DeleteVoucherRequest {
  int16_t row = 0;
  int32_t voucherId = 0;
};

// A line sequence: the blocks in order, each next field rewritten (1 on all
// but the last, 0 on the last).
void EncodeLineSequence(ByteWriter& out, const std::vector<LineBlock>& lines);

void EncodeCurrentBalancesRequest(ByteWriter& out, const CurrentBalancesRequest& request);
Result<CurrentBalancesRequest> DecodeCurrentBalancesRequest(ByteReader& in, int accountCount);
void EncodeCurrentBalancesReply(ByteWriter& out, const CurrentBalancesReply& reply);
Result<CurrentBalancesReply> DecodeCurrentBalancesReply(ByteReader& in, int accountCount);

void EncodePostVoucherRequest(ByteWriter& out, const PostVoucherRequest& request);
Result<PostVoucherRequest> DecodePostVoucherRequest(ByteReader& in, const LineCheck& check = {});
void EncodeNarrationReply(ByteWriter& out, const NarrationReply& reply);
Result<NarrationReply> DecodeNarrationReply(ByteReader& in);

void EncodeVoucherIdRequest(ByteWriter& out, const VoucherIdRequest& request);
Result<VoucherIdRequest> DecodeVoucherIdRequest(ByteReader& in);
void EncodeLoadedVoucherReply(ByteWriter& out, const LoadedVoucherReply& reply);
// At most maxLines lines (what the voucher screen holds).
Result<LoadedVoucherReply> DecodeLoadedVoucherReply(ByteReader& in, std::size_t maxLines);

void EncodeStoreVoucherRequest(ByteWriter& out, const StoreVoucherRequest& request);
Result<StoreVoucherRequest> DecodeStoreVoucherRequest(ByteReader& in, const LineCheck& check = {});

void EncodeDeleteVoucherRequest(ByteWriter& out, const DeleteVoucherRequest& request);
Result<DeleteVoucherRequest> DecodeDeleteVoucherRequest(ByteReader& in);

}  // namespace common
