#include "platform/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/con.h"
#include "platform/dos.h"
#include "platform/format_text.h"
#include "platform/front_end.h"
#include "platform/futex.h"

namespace pc {
namespace {

Machine* machine = nullptr;
bool creator = false;
char segmentName[64] = "";
// Plain storage: programs reach Start from their global constructors.
char program[64] = "program";

void RemoveSegment() {
  if (creator && segmentName[0] && getpid() == machine->ownerPid) shm_unlink(segmentName);
}

void AtExit() {
  if (!creator || getpid() != machine->ownerPid) return;
  if (machine->frontEnd == FrontEnd::Window && sdlfe::Stop) sdlfe::Stop();
  RemoveSegment();
}

// A creator stopped by a signal still removes its segment, and passes the
// signal on to the children, which are not in the terminal's group.
void OnSignal(int signal) {
  if (creator && machine && getpid() == machine->ownerPid) SignalChildren(signal);
  RemoveSegment();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InitLock(pthread_mutex_t& lock) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&lock, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

Machine* Map(int fd) {
  void* memory = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<Machine*>(memory);
}

bool Attach(const char* name) {
  if (std::strlen(name) >= sizeof segmentName) return false;
  int fd = shm_open(name, O_RDWR, 0);
  if (fd < 0) return false;
  struct stat st;
  Machine* m = nullptr;
  if (fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(sizeof(Machine))) m = Map(fd);
  close(fd);
  if (!m) return false;
  if (m->magic != kMachineMagic || m->version != kMachineVersion) {
    munmap(m, sizeof(Machine));
    return false;
  }
  machine = m;
  std::snprintf(segmentName, sizeof segmentName, "%s", name);
  return true;
}

// Removes the segments of creators that ended without removing them (killed,
// or ended through _exit), so they do not pile up in /dev/shm.
void RemoveOrphanSegments() {
  DIR* folder = opendir("/dev/shm");
  if (!folder) return;
  while (struct dirent* entry = readdir(folder)) {
    int pid = 0;
    if (std::sscanf(entry->d_name, "orvanta-%d-", &pid) != 1 || pid <= 0) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::string name = std::string("/") + entry->d_name;
    shm_unlink(name.c_str());
  }
  closedir(folder);
}

// A forked process that goes on without exec starts afresh: it attaches to
// the machine its environment names (or makes its own) on first use.
void ForgetMachineAfterFork() {
  machine = nullptr;
  creator = false;
}

void Create() {
  RemoveOrphanSegments();
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    std::snprintf(segmentName, sizeof segmentName, "/orvanta-%d-%lx-%d", int(getpid()),
                  static_cast<unsigned long>(now.tv_nsec), attempt);
    fd = shm_open(segmentName, O_RDWR | O_CREAT | O_EXCL, 0600);
  }
  if (fd < 0 || ftruncate(fd, sizeof(Machine)) != 0 || !(machine = Map(fd))) {
    std::fprintf(stderr, "Orvanta: cannot create the machine's shared memory: %s\n", std::strerror(errno));
    std::exit(1);
  }
  close(fd);
  creator = true;
  Machine& m = *machine;
  std::memset(&m, 0, sizeof m);
  m.magic = kMachineMagic;
  m.version = kMachineVersion;
  InitLock(m.lock);
  m.ownerPid = getpid();
  m.mode = VideoMode::Text;
  m.cursorVisible = 1;
  con::ResetTextScreen();
  const char* mouse = std::getenv("ORVANTA_MOUSE");
  m.mouseInstalled = !(mouse && std::strcmp(mouse, "0") == 0);
  m.mouseX = kScreenWidth / 2;
  m.mouseY = kScreenHeight / 2;
  m.mouseShowCounter = -1;
  setenv(kMachineVariable, segmentName, 1);
  static bool handlersInstalled = false;
  if (!handlersInstalled) {
    handlersInstalled = true;
    std::atexit(AtExit);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
  }
}

// The run's files are named once, by the first program, as absolute paths:
// the children work in other folders (a company's), and so do the programs
// themselves once they change directory.
void FixRunPath(const char* variable, bool defaultToHere) {
  const char* value = std::getenv(variable);
  std::string path = value && *value ? value : "";
  if (path.empty() && !defaultToHere) return;
  if (!path.empty() && path[0] == '/') return;
  char here[4096];
  if (!getcwd(here, sizeof here)) return;
  std::string absolute = here;
  if (!path.empty()) absolute += "/" + path;
  setenv(variable, absolute.c_str(), 1);
}

// The host folders of the drives and a printer file, named relative to where
// the run starts, stay there when the programs change directory.
void FixDriveAndPrinterPaths() {
  char drive[] = "ORVANTA_DRIVE_X";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    drive[sizeof drive - 2] = letter;
    FixRunPath(drive, false);
  }
  const char* printer = std::getenv("ORVANTA_PRINTER");
  if (printer && *printer && *printer != '|') FixRunPath("ORVANTA_PRINTER", false);
}

void ChooseFrontEnd(Machine& m) {
  const char* wanted = std::getenv("ORVANTA_FRONTEND");
  const bool named = wanted && *wanted;
  const bool headless = named && strcasecmp(wanted, "headless") == 0;
  if (named && !headless && strcasecmp(wanted, "window") != 0)
    std::fprintf(stderr, "Orvanta: unknown ORVANTA_FRONTEND \"%s\"; using the window\n", wanted);
  m.frontEnd = FrontEnd::Headless;
  if (headless) return;
  if (!sdlfe::Start) {
    std::fprintf(stderr, "Orvanta: %s has no window front end; running headless\n", program);
    return;
  }
  m.frontEnd = FrontEnd::Window;
  if (!sdlfe::Start(m)) {
    m.frontEnd = FrontEnd::Headless;
    // Headless with nothing to press, the program would stop at its first
    // key wait, part way into its start-up: it is better not begun.
    const char* script = std::getenv("ORVANTA_SCRIPT");
    if (!script || !*script) {
      std::fprintf(stderr,
                   "Orvanta: no display can be opened, and a run without one needs ORVANTA_SCRIPT; "
                   "%s is not started\n",
                   program);
      std::exit(1);
    }
    std::fprintf(stderr, "Orvanta: no display can be opened; running headless\n");
  }
}

// The trace file of this process: opened at its first line, kept open
// (the path is read again, so a new ORVANTA_TRACE opens the new file).
struct TraceFile {
  std::string path;
  int fd = -1;
};
TraceFile& OpenTrace() {
  static TraceFile* trace = new TraceFile;
  return *trace;
}

// Says once a run that the trace cannot be written.
void TraceRefused(const std::string& path, int error) {
  Machine& m = Get();
  MachineLock lock;
  if (m.traceRefused) return;
  m.traceRefused = 1;
  std::fflush(stdout);
  std::fprintf(stderr, "Orvanta: the trace file %s cannot be written (%s); the run goes on without it\n", path.c_str(),
               std::strerror(error));
}

void AppendTraceLine(const std::string& line) {
  const char* path = std::getenv("ORVANTA_TRACE");
  if (!path || !*path) return;
  TraceFile& trace = OpenTrace();
  if (trace.path != path) {
    if (trace.fd >= 0) close(trace.fd);
    trace.path = path;
    trace.fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (trace.fd < 0) TraceRefused(trace.path, errno);
  }
  if (trace.fd < 0) return;
  const ssize_t written = write(trace.fd, line.data(), line.size());
  if (written != static_cast<ssize_t>(line.size())) {
    TraceRefused(trace.path, written < 0 ? errno : ENOSPC);
    close(trace.fd);
    trace.fd = -1;
  }
}

}  // namespace

MachineLock::MachineLock() {
  if (pthread_mutex_lock(&Get().lock) == EOWNERDEAD) pthread_mutex_consistent(&machine->lock);
}

MachineLock::~MachineLock() { pthread_mutex_unlock(&machine->lock); }

void Start(const char* programName) {
  if (machine) return;
  if (programName && *programName) std::snprintf(program, sizeof program, "%s", programName);
  static bool forkHandled = false;
  if (!forkHandled) {
    forkHandled = true;
    pthread_atfork(nullptr, nullptr, ForgetMachineAfterFork);
  }
  // A program outside its drive would silently work in the drive's root.
  if (std::string problem = dos::DriveProblem(); !problem.empty()) {
    std::fprintf(stderr, "Orvanta: %s\n", problem.c_str());
    std::exit(1);
  }
  // Fonts are read when text is first drawn: a child that draws none never
  // reads them.
  const char* name = std::getenv(kMachineVariable);
  if (name && *name && Attach(name)) {
    if (machine->frontEnd == FrontEnd::Headless && machine->scripted) {
      const char* script = std::getenv("ORVANTA_SCRIPT");
      if (script) headless::LoadScript(script, false);
    }
    return;
  }
  Create();
  Machine& m = *machine;
  FixRunPath("ORVANTA_SCRIPT", false);
  FixRunPath("ORVANTA_TRACE", false);
  FixRunPath("ORVANTA_SNAPSHOTS", true);
  FixDriveAndPrinterPaths();
  ChooseFrontEnd(m);
  const char* script = std::getenv("ORVANTA_SCRIPT");
  if (m.frontEnd == FrontEnd::Headless && script && *script) {
    if (!headless::LoadScript(script, true))
      std::fprintf(stderr, "Orvanta: cannot read the script %s: %s\n", script, std::strerror(errno));
  }
  m.origin_ms = clk::Now_ms();
}

Machine* Attached() { return machine; }

void SignalChildren(int signal) {
  if (!machine) return;
  const pid_t group = __atomic_load_n(&machine->childGroup, __ATOMIC_RELAXED);
  if (group > 0 && group != getpgrp()) kill(-group, signal);
}

Machine& Get() {
  if (!machine) Start(nullptr);
  return *machine;
}

void Touch() { __atomic_add_fetch(&Get().frameSerial, 1, __ATOMIC_RELEASE); }

namespace {

// When this program last polled the keyboard and found nothing (a steady
// clock, as the sleeps are real time).
int64_t lastKeyboardPoll_ns = 0;

int64_t Steady_ns() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

void IdlePoll(IdleSource source) {
  Machine& m = Get();
  if (m.frontEnd != FrontEnd::Window) {
    headless::Poll(source);
    return;
  }
  const int64_t now_ns = Steady_ns();
  if (source == IdleSource::Keyboard) {
    lastKeyboardPoll_ns = now_ns;
  } else if (now_ns - lastKeyboardPoll_ns < 2 * kIdleSleep_ms * 1000000LL) {
    return;  // this round's keyboard poll sleeps
  }
  {
    // A press shown down after its release has been seen: the program's
    // next look finds the button up.
    MachineLock lock;
    m.pressesUnseen = uint8_t(m.pressesUnseen & ~m.pressesShown);
    m.pressesShown = 0;
  }
  // The segment is shared between processes, so the futex is not a
  // private one. Input that came between the caller's look and this read
  // costs at most one sleep's length.
  WaitWhile(m.inputSerial, __atomic_load_n(&m.inputSerial, __ATOMIC_ACQUIRE), kIdleSleep_ms);
  if (source == IdleSource::Keyboard) lastKeyboardPoll_ns = Steady_ns();
}

void NoteInput() {
  Machine& m = Get();
  __atomic_add_fetch(&m.inputSerial, 1, __ATOMIC_RELEASE);
  WakeWaiters(m.inputSerial);
}

bool IsHeadless() { return Get().frontEnd == FrontEnd::Headless; }

bool Tracing() {
  const char* path = std::getenv("ORVANTA_TRACE");
  return path && *path;
}

namespace {

void TraceLine(int64_t clock_ms, const char* format, va_list args) {
  char stamp[32];
  int n = std::snprintf(stamp, sizeof stamp, "%lld ", static_cast<long long>(clock_ms - Get().origin_ms));
  std::string line(stamp, n > 0 ? n : 0);
  std::string text;
  pc::FormatText(text, format, args);
  line += text;
  line += '\n';
  AppendTraceLine(line);
}

}  // namespace

void Trace(const char* format, ...) {
  if (!Tracing()) return;
  va_list args;
  va_start(args, format);
  TraceLine(clk::Now_ms(), format, args);
  va_end(args);
}

void TraceAt(int64_t clock_ms, const char* format, ...) {
  if (!Tracing()) return;
  va_list args;
  va_start(args, format);
  TraceLine(clock_ms, format, args);
  va_end(args);
}

void TraceText(int x, int y, int colour, const char* text, std::size_t n) {
  if (!Tracing()) return;
  std::string quoted;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = text[i];
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += char(c);
    } else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      quoted += hex;
    } else {
      quoted += char(c);
    }
  }
  Trace("text %d %d %d \"%s\"", x, y, colour, quoted.c_str());
}

bool Snapshot(const char* name) {
  const char* folder = std::getenv("ORVANTA_SNAPSHOTS");
  std::string path = name;
  if (name[0] != '/' && folder && *folder) path = std::string(folder) + "/" + name;
  if (Get().mode == VideoMode::Graphics) return headless::WritePng(path + ".png");
  const bool dumped = headless::WriteTextDump(path + ".txt");
  return headless::WriteTextPng(path + ".png") && dumped;
}

void ScriptExhausted() {
  std::fflush(stdout);
  if (machine && machine->scripted)
    std::fprintf(stderr, "Orvanta: the input script is used up while %s waits for input\n", program);
  else
    std::fprintf(stderr, "Orvanta: %s waits for input, and a headless run without ORVANTA_SCRIPT has none\n", program);
  std::exit(2);
}

bool ScriptUsedUp() { return headless::ScriptUsedUp(); }

}  // namespace pc
