#include "fima/command_io.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "common/current_directory.h"
#include "fima/frame.h"

namespace fima {

bool ReadRequest(std::vector<uint8_t>& request, std::size_t n) {
  request.assign(n, 0);
  exchangeStream.Clear();
  if (!exchangeStream.Seek(0)) return false;
  return exchangeStream.Read(request.data(), n) == n;
}

bool WriteReply(const std::vector<uint8_t>& reply) {
  exchangeStream.Clear();
  return exchangeStream.Seek(0) && exchangeStream.Write(reply.data(), reply.size()) && exchangeStream.Flush();
}

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string ProgramFolderOf(const std::string& homeDataPath) {
  std::size_t cut = homeDataPath.find_last_of('\\');
  if (cut == std::string::npos) return homeDataPath;
  std::string folder = homeDataPath.substr(0, cut);
  // "C:" alone would mean the drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

std::string ParentFolderOf(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
  return ProgramFolderOf(trimmed);
}

bool SameFolder(const std::string& a, const std::string& b) {
  auto normal = [](std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
  };
  return normal(a) == normal(b);
}

std::string CurrentFolder() {
  char folder[kFolderTextSize];
  ReadCurrentDirectory(folder);
  return folder;
}

}  // namespace fima
