#pragma once
// The requests and replies of vobk's voucher commands as acctmain writes
// and reads them: the current balances (22), posting (11), loading (14),
// storing back (12 in place, 13 replaced) and deleting (5). Lines travel as
// 48-byte blocks, next non-zero on all but the last; their fields are the
// entries library's business.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kNarrationSlotSize = 200;
constexpr std::size_t kLineBlockSize = 48;
constexpr std::size_t kLineNextOffset = 44;
using LineBlock = std::array<uint8_t, kLineBlockSize>;

// A line sequence: the blocks in order, each next field rewritten (1 on all
// but the last, 0 on the last).
void EncodeLineSequence(ByteWriter& out, const std::vector<LineBlock>& lines);
// Blocks up to and with the first whose next is zero. False when the bytes
// end first or more than maxLines would be needed (lines then holds what
// was read).
bool DecodeLineSequence(ByteReader& in, std::vector<LineBlock>& lines, std::size_t maxLines);

// 22: the standard narration, then the brought-forward balance of every account.
void EncodeCurrentBalancesRequest(ByteWriter& out, const char* standardNarration, std::span<const double> broughtForward);
// 22's reply: the narration for the first voucher and balances.size()
// balances. False, nothing taken, when the bytes are too few.
bool DecodeCurrentBalancesReply(ByteReader& in, std::string& narration, std::span<double> balances);

// 11: the lines of the new voucher, then the standard narration.
void EncodePostVoucherRequest(ByteWriter& out, const std::vector<LineBlock>& lines, const char* standardNarration);
// 11's reply: the narration for the next voucher. False when short.
bool DecodeNarrationReply(ByteReader& in, std::string& narration);

// 14: the voucher id alone.
void EncodeVoucherIdRequest(ByteWriter& out, int32_t voucherId);
// 12 and 13: the voucher id, then the lines (no narration follows).
void EncodeStoreVoucherRequest(ByteWriter& out, int32_t voucherId, const std::vector<LineBlock>& lines);
// 5: the picked day-book row, then the voucher id.
void EncodeDeleteVoucherRequest(ByteWriter& out, int16_t row, int32_t voucherId);

}  // namespace common
