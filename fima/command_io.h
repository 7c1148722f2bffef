#pragma once
// The request and reply ends of fima's data commands: a request read whole
// from offset 0 of the exchange file, a reply written from offset 0, text
// fields built and read within their slots, and the folders every command
// derives from the home data path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/fima_exchange.h"
#include "common/result.h"

namespace fima {

// Reads n bytes from offset 0; false when the file ends first (a request
// cut short is no request: the command writes nothing and ends with 1).
bool ReadRequest(std::vector<uint8_t>& request, std::size_t n);
// Writes the reply from offset 0 and flushes it; false when it did not reach the file.
bool WriteReply(const std::vector<uint8_t>& reply);

// A command's request read whole (`size` bytes) and decoded by its codec; a
// failure when the file ends first.
template <class Record>
common::Result<Record> ReadRequestRecord(std::size_t size, common::Result<Record> (*decode)(common::ByteReader&)) {
  std::vector<uint8_t> bytes;
  if (!ReadRequest(bytes, size)) return common::Fail(common::kFimaRequestCutShortText);
  common::ByteReader in(bytes);
  return decode(in);
}
// A reply encoded by its codec and written as WriteReply does.
template <class Record>
bool WriteReplyRecord(const Record& reply, void (*encode)(common::ByteWriter&, const Record&)) {
  common::ByteWriter out;
  encode(out, reply);
  return WriteReply(out.Data());
}
// A file a command reads whole: none gives no bytes, as an empty file would;
// fails with the reply's "Error <reason>" for one that is there but unreadable.
common::Result<std::vector<uint8_t>> ReadFileIfThere(const char* name);
// Before a command reads the current folder's entries file: a change that a
// crash cut short is undone; a journal that did not fit is said once on the
// console, naming company `number`. False with the reply's text when the
// change could not be undone.
bool RecoverEntriesOf(int16_t number, std::string& error);

// A text formatted into a reply slot of `size` bytes: cut to size - 1, NUL, zeros.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The program folder: the home data path up to its last backslash ("C:\"
// for a data folder at the root of a drive).
std::string ProgramFolderOf(const std::string& dataPath);
// The folder one level up of a DOS path, or the path itself at a root.
std::string ParentFolderOf(const std::string& path);
// Whether two DOS names are one, letter case aside.
bool SameName(const std::string& a, const std::string& b);
// Whether two DOS paths name one folder, letter case aside.
bool SameFolder(const std::string& a, const std::string& b);
// `name` inside `folder`, one backslash between them.
std::string PathIn(const std::string& folder, const std::string& name);
// The current directory in the form the commands compare and store.
constexpr std::size_t kFolderTextSize = 256;
std::string CurrentFolder();

}  // namespace fima
