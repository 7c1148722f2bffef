#pragma once
// A request or file that the posting program cannot get past. Thrown before
// anything is written; the frame shows the message, waits for a key and ends
// with status 1.
#include <stdexcept>
#include <string>

class PostingError : public std::runtime_error {
 public:
  explicit PostingError(const std::string& message) : std::runtime_error(message) {}
};

[[noreturn]] inline void RejectRequest(const std::string& message) { throw PostingError(message); }
