#pragma once
// DOS services over the host: drive letters mapped to host folders,
// case-insensitive names, the current directory per process, file streams in
// the open modes the system uses, program search and start, the printer sink,
// and the standard streams shown on the machine's screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// The host path of a DOS path (absolute, drive-relative or relative to the
// current directory), each existing component matched case-insensitively,
// missing ones taken as given. Empty when the drive is unmapped or the path
// would leave its drive's folder.
std::string HostPath(const std::string& dosPath);
// The DOS form of a host path ("C:\BOOKS\DATA", upper case) through the
// drive table; empty when no mapped drive holds it.
std::string DosPathOfHost(const std::string& hostPath);

// Current directory in DOS form, upper case, e.g. "C:\BOOKS\DATA".
std::string CurrentDirectory();
int CurrentDrive();  // 0 = A:, 2 = C:
// Takes the current directory again from the host's working directory, e.g.
// after the drive settings changed.
void ResetCurrentDirectory();
// Why a program cannot start on its drives: a drive setting that names no
// existing folder, or a working directory outside every drive (it would be
// taken for the root of C:). Empty when all is well.
std::string DriveProblem();
// 0 on success, -1 on failure with errno set (as the run-time library).
// A change to a folder of another drive makes that drive current; the host
// process follows, so children start there.
int ChangeDirectory(const std::string& path);
int MakeDirectory(const std::string& path);    // fails when it exists
int RemoveDirectory(const std::string& path);  // an empty folder only
int RemoveFile(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);  // replaces `to`
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// A regular file (not a folder or device) is there; looked at, never opened.
bool IsFile(const std::string& path);
// The host folder of the running program's own file, where its sibling
// programs lie; "." when the host does not say.
std::string OwnProgramFolder();

// An error of a write that found no room: a full disk, a quota or a file
// size limit.
bool IsNoSpaceError(int error);

// The system's text for an error number (errno), as strerror gives it.
const char* ErrorText(int error);
const char* LastErrorText();  // for the current errno

enum class OpenMode {
  Read,             // must exist
  ReadWrite,        // must exist
  ReadWriteCreate,  // created when missing, not truncated
  WriteTruncate,    // created when missing, truncated
  ReadWriteTruncate,
  TextOut,    // write, truncated, text with the platform's line ends
  Append,     // write at the end, created when missing
  CreateNew,  // write, created exclusively: fails when the file exists
};

// A file stream with one position for reading and writing, and the fail, bad
// and end states of the run-time library's streams. "prn" and "lpt1" (any
// case) open the printer sink.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  bool Open(const std::string& path, OpenMode mode);
  void Close();
  bool IsOpen() const;

  // Reads up to n bytes; a short read sets end (and fail when nothing came).
  // Like the library's streams, a stream that is not good reads nothing and
  // sets fail.
  std::size_t Read(void* data, std::size_t n);
  // Writes all n bytes or sets bad; returns whether everything was written.
  // A failed stream writes nothing; end alone does not stop a write.
  bool Write(const void* data, std::size_t n);
  bool WriteText(const char* text);
  // From the start; clears end and fail (a fresh position), refused when bad.
  bool Seek(int64_t position);
  bool SeekEnd();
  int64_t Tell() const;
  int64_t Size() const;
  bool Truncate(int64_t size);  // cuts the file (a failed append is undone so)
  // The file to the disk (fsync) when this stream changed it since it was
  // opened or last synced: wrote, cut, made it new or opened it empty with
  // creation; a stream that changed nothing has nothing to sync.
  bool Flush();

  bool Fail() const { return fail_ || bad_; }
  bool Bad() const { return bad_; }
  bool Eof() const { return eof_; }
  bool Good() const { return !fail_ && !bad_ && !eof_; }
  void Clear() { fail_ = bad_ = eof_ = false; }
  int LastError() const { return error_; }
  // A printer command that failed, as its Close found it: the command, its
  // exit status and the first line it wrote on its standard error. Empty
  // when there was none.
  const std::string& PrinterFailure() const { return failure_; }

 private:
  int fd_ = -1;
  void* pipe_ = nullptr;  // printer command sink
  bool text_ = false;
  bool fail_ = false, bad_ = false, eof_ = false;
  int error_ = 0;
  std::string failure_;
  int64_t position_ = 0;
  bool canRead_ = false, canWrite_ = false, append_ = false;
  bool unsynced_ = false;  // changed since it was opened or last synced (see Flush)
};

// Writes a whole file safely: a temporary file in the same folder, flushed,
// renamed over the old one. False (and the old file intact) on any failure.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t n);
// The temporaries of such a save are ".NAME.XXXXXX" beside NAME. A save
// killed before its rename leaves one behind; a good save removes those of
// its own file (a save of that file running at the same moment would then
// fail its rename and report it: nothing is torn).
bool IsTemporaryOf(const std::string& entry, const std::string& name);
void RemoveTemporariesOf(const std::string& path);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);

// Takes an exclusive lock on a file (created when missing) for the rest of
// the process's life; the kernel releases it when the process ends, and the
// programs the process starts do not hold it. The holder's process id goes
// into the file. kLockHeld when taken; when another process holds it, that
// process's id (kLockHolderUnknown when it wrote none); kLockNotOpened (errno
// set) when the file cannot be opened or locked.
constexpr long kLockHeld = 0;
constexpr long kLockHolderUnknown = -1;
constexpr long kLockNotOpened = -2;
long HoldLockFile(const std::string& path);

// The file of a program name as found: the name itself, then its file name in
// each PATH folder (matched in any case, as a host path); empty when none.
std::string SearchPath(const std::string& name);
// Starts a program file (a DOS path, or a host path as SearchPath gives it)
// with the given arguments and waits for it. Returns its exit status (128 +
// the signal for a child that was killed), or -1 when it could not be started
// (errno set).
int RunProgram(const std::string& path, const std::vector<std::string>& args = {});

// Standard output and error: to the host stream and onto the machine's
// screen at the cursor (graphics mode: white, 8 x 16 font).
int PrintOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintErr(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Waits for one character of standard input: one key of the machine's
// keyboard (at once, as end of file, when a script is used up).
int WaitChar();

}  // namespace dos
