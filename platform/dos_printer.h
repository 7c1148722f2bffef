#pragma once
// The printer sink behind the device names "prn" and "lpt1": the file or the
// command that ORVANTA_PRINTER names ("|lp" when unset).
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace dos {

// "prn", "lpt1", with or without a colon, in any case.
bool IsPrinterName(const std::string& path);

struct PrinterSink {
  int fd = -1;        // written to
  pid_t pid = -1;     // the command reading the pipe; -1 for a file sink
  int errorsFd = -1;  // the command's standard error, kept for its reason
  std::string command;
};

// Opens the sink; false with errno when it cannot be opened (the printer is
// not ready).
bool OpenPrinterSink(PrinterSink& sink);
// Closes the sink and waits for its command: 0, or an error number (EIO when
// the command failed). For a command that failed, `failure` tells what it
// said: the command, its exit status and the first line of its standard
// error ("Printer Command lp Ended With Status 1: lp: Error - no default
// destination available.").
int ClosePrinterSink(PrinterSink& sink, std::string& failure);

// write() that turns a reader gone away into EPIPE instead of a signal.
ssize_t WriteWithoutSigpipe(int fd, const void* data, std::size_t n);

}  // namespace dos
