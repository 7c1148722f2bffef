#pragma once
// A file the user names for output (a query listing, a print) is written
// under a temporary name beside it and takes the name only when it is whole:
// flushed to the disk, then renamed over the old one. A kill or a full disk
// midway leaves the old file as it was (and at most a temporary, which the
// next output to that name removes). A name that is a device rather than a
// file (an existing name that is no regular file) is written directly.
#include <string>

#include "platform/dos.h"

namespace common {

// Why `path` cannot take output: 0 when it can, else an error number for the
// system's text (a folder, a file that may not be written, a folder that
// takes no new file). Nothing is created, emptied or changed.
int OutputFileProblem(const std::string& path);

class ReplacedFile {
 public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  ~ReplacedFile() { Abandon(); }

  // Opens the temporary beside `path` for writing (`path` itself for a
  // device); false with LastError when it cannot be made.
  bool Open(const std::string& path);
  dos::File& Stream() { return file_; }
  // Flushed, closed and put in place of `path`; false with LastError (the
  // temporary removed, `path` as it was) when any step fails.
  bool PutInPlace();
  // Closes and removes the temporary: `path` stays as it was.
  void Abandon();
  int LastError() const { return error_; }
  // A device: written as it stands, what it took is taken.
  bool InPlace() const { return temporary_.empty(); }

 private:
  std::string path_;
  std::string temporary_;  // empty for a device
  dos::File file_;
  int error_ = 0;
};

}  // namespace common
