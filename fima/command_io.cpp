/*
 * Moves whole requests and replies through the shared exchange stream and supplies the file, path
 * and text helpers around them. Failures come back as false or as a Result with ready reply text,
 * so the caller decides when to stop. The folder helpers work on path text alone, except
 * CurrentFolder, which reads the current directory.
 */
#include "fima/command_io.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "common/current_directory.h"
#include "entries/entries_journal.h"
#include "fima/frame.h"
#include "platform/dos.h"

using namespace common;

namespace fima {

bool ReadRequest(std::vector<uint8_t>& request, std::size_t n) {
  request.assign(n, 0);
  exchangeStream.Clear();
  if (!exchangeStream.Seek(0)) return false;
  return exchangeStream.Read(request.data(), n) == n;
}

// Nothing here truncates the file: after a reply shorter than the request, the request's remaining
// bytes still follow it.
bool WriteReply(const std::vector<uint8_t>& reply) {
  exchangeStream.Clear();
  return exchangeStream.Seek(0) && exchangeStream.Write(reply.data(), reply.size()) && exchangeStream.Flush();
}

Result<std::vector<uint8_t>> ReadFileIfThere(const char* name) {
  std::vector<uint8_t> bytes;
  if (!dos::Exists(name)) return bytes;
  if (dos::ReadWholeFile(name, bytes)) return bytes;
  return Fail(Format("Error %s", dos::LastErrorText()));
}

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string ProgramFolderOf(const std::string& dataPath) {
  std::size_t cut = dataPath.find_last_of('\\');
  if (cut == std::string::npos) return dataPath;
  std::string folder = dataPath.substr(0, cut);
  // "C:" alone would mean the drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

namespace {

// Trailing backslashes dropped; a root keeps its own ("C:\").
std::string WithoutTrailingBackslashes(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

std::string ParentFolderOf(const std::string& path) { return ProgramFolderOf(WithoutTrailingBackslashes(path)); }

bool SameName(const std::string& a, const std::string& b) {
  // Passing both ends makes names of unequal length differ instead of reading past the shorter
  // one; the casts keep bytes above 127 valid for toupper.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

bool SameFolder(const std::string& a, const std::string& b) {
  return SameName(WithoutTrailingBackslashes(a), WithoutTrailingBackslashes(b));
}

std::string PathIn(const std::string& folder, const std::string& name) {
  return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}

bool RecoverEntriesOf(int16_t number, std::string& error) {
  const common::Result<std::string> recovered = entries::RecoverEntriesJournal(std::to_string(number));
  if (!recovered) {
    error = Format("Error %s", recovered.Message().c_str());
    return false;
  }
  // Text in a successful result is a notice, not a failure: it is printed, `error` stays untouched
  // and the command goes on.
  if (!recovered->empty()) dos::PrintOut("\n%s", recovered->c_str());
  return true;
}

std::string CurrentFolder() {
  char folder[kFolderTextSize];
  ReadCurrentDirectory(folder);
  return folder;
}

}  // namespace fima
