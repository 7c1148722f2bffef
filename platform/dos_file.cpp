// File streams with one position for reading and writing and the fail, bad and
// end states of the run-time library's streams. Every write is checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dos.h"
#include "platform/dos_printer.h"

namespace dos {

namespace {

// Runs a file stream on a raw descriptor. Open turns a mode into open flags and permissions; Read
// and Write then move bytes at a position the object keeps itself, not at the kernel's file
// offset, except that appends and the printer write at the descriptor's own end. Failures land in
// the state flags and error_, and later reads and writes test those flags before they touch the
// descriptor. Changes to a file set unsynced_, which tells Flush whether there is anything to
// sync.
struct ModeFlags {
  int flags;
  bool read, write, append, text;
};

// The braces fill flags, read, write, append and text in that order. Read and write repeat the
// access mode because File::Read and File::Write test them before any system call.
ModeFlags FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return {O_RDONLY, true, false, false, false};
    case OpenMode::ReadWrite: return {O_RDWR, true, true, false, false};
    case OpenMode::ReadWriteCreate: return {O_RDWR | O_CREAT, true, true, false, false};
    case OpenMode::WriteTruncate: return {O_WRONLY | O_CREAT | O_TRUNC, false, true, false, false};
    case OpenMode::ReadWriteTruncate: return {O_RDWR | O_CREAT | O_TRUNC, true, true, false, false};
    case OpenMode::TextOut: return {O_WRONLY | O_CREAT | O_TRUNC, false, true, false, true};
    case OpenMode::Append: return {O_WRONLY | O_CREAT | O_APPEND, false, true, true, false};
    case OpenMode::CreateNew: return {O_WRONLY | O_CREAT | O_EXCL, false, true, false, false};
  }
  // Reached only for a value outside the enumerators; read-only without creation changes nothing
  // on the disk.
  return {O_RDONLY, true, false, false, false};
}

PrinterSink* SinkOf(void* pipe) { return static_cast<PrinterSink*>(pipe); }

}  // namespace

const char* ErrorText(int error) { return std::strerror(error); }

const char* LastErrorText() { return std::strerror(errno); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the very descriptor it is meant to keep.
  if (this == &other) return *this;
  Close();
  fd_ = other.fd_;
  pipe_ = other.pipe_;
  text_ = other.text_;
  fail_ = other.fail_;
  bad_ = other.bad_;
  eof_ = other.eof_;
  error_ = other.error_;
  failure_ = std::move(other.failure_);
  position_ = other.position_;
  canRead_ = other.canRead_;
  canWrite_ = other.canWrite_;
  unsynced_ = other.unsynced_;
  append_ = other.append_;
  // The source gives up its descriptor and sink, so its destructor finds nothing to close and each
  // has one owner.
  other.fd_ = -1;
  other.pipe_ = nullptr;
  other.canRead_ = other.canWrite_ = other.append_ = other.unsynced_ = false;
  return *this;
}

File::~File() { Close(); }

bool File::Open(const std::string& path, OpenMode mode) {
  // Close comes before Clear because closing the previous file may set bad_, which must not carry
  // over to the new one.
  Close();
  Clear();
  error_ = 0;
  failure_.clear();
  position_ = 0;
  ModeFlags how = FlagsOf(mode);
  // Tested before HostPath, so a printer name is never looked up as a file in a folder.
  if (IsPrinterName(path)) {
    if (!how.write) {
      fail_ = true;
      error_ = errno = EACCES;
      return false;
    }
    PrinterSink sink;
    if (!OpenPrinterSink(sink)) {
      fail_ = true;
      error_ = errno;
      return false;
    }
    fd_ = sink.fd;
    // Only a sink with a positive pid is kept on the heap. Otherwise pipe_ stays null and Close
    // treats the descriptor like a file's.
    if (sink.pid > 0) pipe_ = new PrinterSink(sink);
    canRead_ = false;
    canWrite_ = true;
    // Makes a sink without pipe_ use write() rather than pwrite(), which fails on a descriptor
    // that cannot seek.
    append_ = true;
    text_ = how.text;
    return true;
  }
  std::string host = HostPath(path);
  if (host.empty()) {
    fail_ = true;
    error_ = errno;
    return false;
  }
  int fd = open(host.c_str(), how.flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail_ = true;
    error_ = errno;
    return false;
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  // A read-only open() of a folder succeeds on the host, so the type has to be checked on the open
  // descriptor.
  if (known && S_ISDIR(st.st_mode)) {
    close(fd);
    fail_ = true;
    error_ = errno = EISDIR;
    return false;
  }
  fd_ = fd;
  canRead_ = how.read;
  canWrite_ = how.write;
  append_ = how.append;
  text_ = how.text;
  // A file cut to nothing or made new has changed before any write; an empty
  // one opened with creation may just have been made.
  unsynced_ = (how.flags & (O_TRUNC | O_EXCL)) != 0 || ((how.flags & O_CREAT) && (!known || st.st_size == 0));
  // Tell is right before the first write: appending to a file of 100 bytes starts at 100.
  if (append_) position_ = Size();
  return true;
}

void File::Close() {
  if (fd_ < 0) return;
  // Close also runs from the destructor, often before a caller reads errno, so the earlier value
  // is put back; a failure of the close itself is left in error_.
  int savedErrno = errno;
  if (pipe_) {
    PrinterSink* sink = SinkOf(pipe_);
    int error = ClosePrinterSink(*sink, failure_);
    delete sink;
    pipe_ = nullptr;
    if (error) {
      bad_ = true;
      error_ = error;
    }
  } else if (close(fd_) != 0) {
    bad_ = true;
    error_ = errno;
  }
  fd_ = -1;
  canRead_ = canWrite_ = append_ = unsynced_ = false;
  errno = savedErrno;
}

bool File::IsOpen() const { return fd_ >= 0; }

std::size_t File::Read(void* data, std::size_t n) {
  // End counts as not good here: after a short read the next Read sets fail until Seek or Clear
  // resets the state.
  if (fd_ < 0 || !Good() || !canRead_) {
    fail_ = true;
    if (fd_ >= 0 && !canRead_) error_ = errno = EBADF;
    return 0;
  }
  std::size_t done = 0;
  char* out = static_cast<char*>(data);
  while (done < n) {
    ssize_t got = pread(fd_, out + done, n - done, position_ + static_cast<int64_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      bad_ = fail_ = true;
      error_ = errno;
      break;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  position_ += static_cast<int64_t>(done);
  // With 10 bytes left, a Read of 16 returns 10 and sets only eof_; a Read that gets nothing sets
  // fail_ too. A request for 0 bytes changes neither.
  if (done < n && !bad_) {
    eof_ = true;
    if (done == 0) fail_ = true;
  }
  return done;
}

bool File::Write(const void* data, std::size_t n) {
  // Tests Fail() and not Good(), so a stream that has merely reached its end can still be written.
  if (fd_ < 0 || Fail() || !canWrite_) {
    fail_ = true;
    if (fd_ >= 0 && !canWrite_) error_ = errno = EBADF;
    return false;
  }
  const char* in = static_cast<const char*>(data);
  std::size_t done = 0;
  unsynced_ = true;
  while (done < n) {
    ssize_t put;
    // The pipe is tested first because append_ is set for the printer as well.
    if (pipe_) put = WriteWithoutSigpipe(fd_, in + done, n - done);
    else if (append_) put = write(fd_, in + done, n - done);
    else put = pwrite(fd_, in + done, n - done, position_ + static_cast<int64_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      bad_ = true;
      error_ = errno;
      break;
    }
    if (put == 0) {  // nothing taken and no reason given: count it as a full disk
      bad_ = true;
      error_ = errno = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  // Other writers may have appended too, so the real end is asked for; the byte count serves only
  // when lseek fails.
  if (append_ && !pipe_) {
    off_t end = lseek(fd_, 0, SEEK_END);
    position_ = end >= 0 ? end : position_ + static_cast<int64_t>(done);
  } else {
    position_ += static_cast<int64_t>(done);
  }
  // The lseek above may have changed errno, so the write's error is put back for the caller.
  if (bad_) errno = error_;
  return !bad_;
}

bool File::WriteText(const char* text) { return Write(text, std::strlen(text)); }

// Only stores the position, without a system call. One past the end is accepted: a read there
// finds the end, a write there extends the file.
bool File::Seek(int64_t position) {
  if (fd_ < 0 || bad_ || pipe_ || position < 0) {
    fail_ = true;
    return false;
  }
  eof_ = fail_ = false;
  position_ = position;
  return true;
}

bool File::SeekEnd() {
  int64_t size = Size();
  if (size < 0) {
    fail_ = true;
    return false;
  }
  return Seek(size);
}

int64_t File::Tell() const { return fd_ >= 0 ? position_ : -1; }

int64_t File::Size() const {
  if (fd_ < 0) return -1;
  // A pipe has no size to ask for; the count of bytes written so far stands in.
  if (pipe_) return position_;
  struct stat st;
  if (fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool File::Truncate(int64_t size) {
  if (fd_ < 0 || pipe_ || size < 0) {
    fail_ = true;
    return false;
  }
  // Set before the cut is tried, so a later Flush does not skip the sync even if ftruncate reports
  // an error.
  unsynced_ = true;
  if (ftruncate(fd_, size) != 0) {
    bad_ = true;
    error_ = errno;
    return false;
  }
  // A position past the cut would leave a hole at the next write.
  if (position_ > size) position_ = size;
  return true;
}

bool File::Flush() {
  if (fd_ < 0) return false;
  if (pipe_ || !unsynced_) return !bad_;
  // EINVAL and EROFS are what fsync gives for a descriptor that does not support syncing, so they
  // do not count as a failed save.
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    bad_ = true;
    error_ = errno;
    return false;
  }
  unsynced_ = false;
  return !bad_;
}

}  // namespace dos
