// The standard streams of a DOS program: what it writes goes to the host's
// stream and onto the machine's screen; a read of one character is one key.
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "platform/dos_printer.h"
#include "platform/format_text.h"
#include "platform/kbd.h"
#include "platform/machine.h"

namespace dos {

namespace {

std::string Format(const char* format, va_list args) {
  std::string text;
  pc::FormatText(text, format, args);
  return text;
}

int Emit(int fd, std::FILE* stream, const std::string& text) {
  int savedErrno = errno;  // the message may itself report errno's text
  std::fflush(stream);     // keeps order with anything written through stdio
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t put = WriteWithoutSigpipe(fd, data, left);  // a reader gone away ends nothing
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;  // a closed host stream still shows on the screen
    data += put;
    left -= static_cast<std::size_t>(put);
  }
  pc::EchoToScreen(text.data(), text.size());
  errno = savedErrno;
  return static_cast<int>(text.size());
}

}  // namespace

int PrintOut(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  return Emit(1, stdout, text);
}

int PrintErr(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  return Emit(2, stderr, text);
}

int WaitChar() {
  // Each empty poll releases the next scripted event; once the script is used
  // up the wait ends as at the end of a file, so the program ends on its own.
  // The poll that releases the last event finds the ring empty; look again.
  while (!kbd::KeyWaiting()) {
    if (pc::ScriptUsedUp() && !kbd::KeyWaiting()) return EOF;
  }
  int key = kbd::ReadKey();
  if (key >= 0x100) return 0;       // a key without a character
  return key == '\r' ? '\n' : key;  // the run time's text-mode standard input
}

}  // namespace dos
