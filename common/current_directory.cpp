#include "common/current_directory.h"

#include <cstdio>
#include <string>

#include "platform/dos.h"

namespace common {

void ReadCurrentDirectory(char* buffer, std::size_t size) {
  if (size == 0) return;
  std::string directory = dos::CurrentDirectory();
  // The layer answers "C:\BOOKS"; the drive comes from the drive number, the
  // rest is what follows the root backslash.
  std::size_t rest = directory.find('\\');
  std::string tail = rest == std::string::npos ? std::string() : directory.substr(rest + 1);
  std::snprintf(buffer, size, "%c:\\%s", 'A' + dos::CurrentDrive(), tail.c_str());
}

}  // namespace common
