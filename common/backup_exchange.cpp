/*
 * Writes and reads the fixed-size requests and answers of the backup, inspect and restore
 * commands. The bytes carry no tags or lengths, so each encoder and its decoder must name the same
 * fields in the same order. A decoder first checks that enough bytes remain and fails before
 * reading any of them, with one text for requests and another for answers. Bytes beyond the
 * expected size are not an error and stay in the reader.
 */
#include "common/backup_exchange.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "common/byte_codec.h"

namespace common {

// The record needs at least kCompanyRecordSize bytes, because the copies below take fixed ranges
// from it. The assert tests this only in builds without NDEBUG.
RestoreReply RestoreReplyOf(uint8_t newFolder, const std::vector<uint8_t>& record, const std::string& message) {
  assert(record.size() >= kCompanyRecordSize);
  RestoreReply reply;
  reply.newFolder = newFolder;
  // The name starts at offset 0 of the record and is copied raw, so no terminator is added.
  std::memcpy(reply.name, record.data(), kRestoreNameSize);
  std::memcpy(reply.booksBegin, record.data() + kCompanyBooksBeginOffset, kBooksBeginTextSize);
  // The array starts zeroed, so a message of 25 characters is followed by 15 NULs.
  std::memcpy(reply.message, message.data(), std::min(message.size(), kRestoreMessageSize));
  return reply;
}

void EncodeBackupRequest(ByteWriter& out, const BackupRequest& request) {
  out.I16(request.companyNumber);
  out.TextSlot(request.homePath.c_str(), kFimaPathSize);
  out.TextSlot(request.destination.c_str(), kFimaPathSize);
}

Result<BackupRequest> DecodeBackupRequest(ByteReader& in) {
  // The size is 2 bytes for the number and 80 for each path, 162 together; 161 remaining bytes
  // already fail.
  if (in.Remaining() < kBackupRequestSize) return Fail(kFimaRequestCutShortText);
  BackupRequest request;
  request.companyNumber = in.I16();
  request.homePath = in.TextSlot(kFimaPathSize);
  request.destination = in.TextSlot(kFimaPathSize);
  return request;
}

void EncodeBackupReply(ByteWriter& out, const BackupReply& reply) {
  out.TextSlot(reply.message.c_str(), kBackupReplySize);
}

Result<BackupReply> DecodeBackupReply(ByteReader& in) {
  // An empty answer and one cut off partway both fail here with the same text.
  if (in.Remaining() < kBackupReplySize) return Fail(kFimaNoAnswerText);
  return BackupReply{in.TextSlot(kBackupReplySize)};
}

void EncodeInspectRequest(ByteWriter& out, const InspectRequest& request) {
  // The path goes first and the number last, the reverse of the backup request.
  out.TextSlot(request.source.c_str(), kFimaPathSize);
  out.I16(request.companyNumber);
}

Result<InspectRequest> DecodeInspectRequest(ByteReader& in) {
  if (in.Remaining() < kInspectRequestSize) return Fail(kFimaRequestCutShortText);
  InspectRequest request;
  request.source = in.TextSlot(kFimaPathSize);
  request.companyNumber = in.I16();
  return request;
}

void EncodeInspectReply(ByteWriter& out, const InspectReply& reply) {
  out.U8(reply.errorFlag);
  out.I16(reply.companyNumber);
  out.TextSlot(reply.message.c_str(), kInspectMessageSize);
  out.TextSlot(reply.tip.c_str(), kInspectMessageSize);
}

Result<InspectReply> DecodeInspectReply(ByteReader& in) {
  if (in.Remaining() < kInspectReplySize) return Fail(kFimaNoAnswerText);
  InspectReply reply;
  reply.errorFlag = in.U8();
  reply.companyNumber = in.I16();
  reply.message = in.TextSlot(kInspectMessageSize);
  reply.tip = in.TextSlot(kInspectMessageSize);
  return reply;
}

void EncodeRestoreRequest(ByteWriter& out, const RestoreRequest& request) {
  out.TextSlot(request.homePath.c_str(), kFimaPathSize);
  out.TextSlot(request.source.c_str(), kFimaPathSize);
}

Result<RestoreRequest> DecodeRestoreRequest(ByteReader& in) {
  if (in.Remaining() < kRestoreRequestSize) return Fail(kFimaRequestCutShortText);
  RestoreRequest request;
  request.homePath = in.TextSlot(kFimaPathSize);
  request.source = in.TextSlot(kFimaPathSize);
  return request;
}

void EncodeRestoreReply(ByteWriter& out, const RestoreReply& reply) {
  out.U8(reply.newFolder);
  // These arrays go out as raw bytes with their full size, since none of them is sure to hold a
  // NUL.
  out.Bytes(reply.name, kRestoreNameSize);
  out.Bytes(reply.booksBegin, kBooksBeginTextSize);
  out.Bytes(reply.message, kRestoreMessageSize);
}

Result<RestoreReply> DecodeRestoreReply(ByteReader& in) {
  if (in.Remaining() < kRestoreReplySize) return Fail(kFimaNoAnswerText);
  RestoreReply reply;
  reply.newFolder = in.U8();
  // No terminator is set after these reads, so users of the three arrays must stop at the array
  // size.
  in.Bytes(reply.name, kRestoreNameSize);
  in.Bytes(reply.booksBegin, kBooksBeginTextSize);
  in.Bytes(reply.message, kRestoreMessageSize);
  return reply;
}

}  // namespace common
