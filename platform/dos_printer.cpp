// The printer: a file appended to, or a command fed through a pipe. The command
// is split on blanks and started with an argument vector, never a shell.
#include "platform/dos_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_process.h"

namespace dos {

namespace {

std::vector<std::string> SplitOnBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool OpenPrinterCommand(const std::string& command, PrinterSink& sink) {
  std::vector<std::string> argv = SplitOnBlanks(command);
  if (argv.empty()) {
    errno = ENOENT;
    return false;
  }
  std::string file = FindHostCommand(argv[0]);
  if (file.empty()) {
    // Said where the user sees it, before the program's own "cannot open".
    const int error = errno;
    PrintErr("\nOrvanta: the printer command %s is missing%s\n", argv[0].c_str(),
             argv[0] == "lp" ? " (Debian package cups-client)" : "");
    errno = error;
    return false;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // The command's own chatter ("request id is ...") is not the user's
  // screen; its complaints are kept for the message of a failed print.
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int errors = memfd_create("printer-errors", MFD_CLOEXEC);
  pid_t pid = StartProcess(file, argv, fds[0], quiet, errors >= 0 ? errors : quiet);
  int error = errno;
  close(fds[0]);
  if (quiet >= 0) close(quiet);
  if (pid < 0) {
    close(fds[1]);
    if (errors >= 0) close(errors);
    errno = error;
    return false;
  }
  sink.fd = fds[1];
  sink.pid = pid;
  sink.errorsFd = errors;
  sink.command = argv[0];
  return true;
}

// The first line of what the command wrote on its standard error.
std::string FirstErrorLine(int fd) {
  if (fd < 0) return {};
  char text[512];
  ssize_t got = pread(fd, text, sizeof text, 0);
  if (got <= 0) return {};
  std::string line(text, static_cast<std::size_t>(got));
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

bool IsPrinterName(const std::string& path) {
  std::string name;
  for (char c : path) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name == "prn" || name == "lpt1";
}

bool OpenPrinterSink(PrinterSink& sink) {
  const char* setting = std::getenv("ORVANTA_PRINTER");
  std::string target = setting && *setting ? setting : "|lp";
  if (target[0] == '|') return OpenPrinterCommand(target.substr(1), sink);
  int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  sink.fd = fd;
  sink.pid = -1;
  return true;
}

int ClosePrinterSink(PrinterSink& sink, std::string& failure) {
  int error = 0;
  failure.clear();
  if (sink.fd >= 0 && close(sink.fd) != 0) error = errno;
  sink.fd = -1;
  if (sink.pid > 0) {
    int status = WaitProcess(sink.pid);
    if (status != 0) {
      if (error == 0) error = EIO;
      failure = "Printer Command " + sink.command + " Ended With Status " + std::to_string(status);
      const std::string said = FirstErrorLine(sink.errorsFd);
      if (!said.empty()) failure += ": " + said;
    }
  }
  if (sink.errorsFd >= 0) close(sink.errorsFd);
  sink.errorsFd = -1;
  sink.pid = -1;
  return error;
}

ssize_t WriteWithoutSigpipe(int fd, const void* data, std::size_t n) {
  sigset_t pipeSignal, old, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  sigpending(&pending);
  bool wasPending = sigismember(&pending, SIGPIPE);
  ssize_t written;
  do {
    written = write(fd, data, n);
  } while (written < 0 && errno == EINTR);
  int error = errno;
  // Take back the signal this write raised (also with a partial count, when
  // the reader went away midway), so it never reaches the program.
  sigpending(&pending);
  if (!wasPending && sigismember(&pending, SIGPIPE)) {
    timespec none{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return written;
}

}  // namespace dos
