#pragma once
// A request or file that the posting program cannot get past. Thrown before
// anything is written; the frame shows the message, waits for a key and ends
// with status 1.
#include <stdexcept>
#include <string>

namespace vobk {

class PostingError : public std::runtime_error {
 public:
  explicit PostingError(const std::string& message, bool exact = false) : std::runtime_error(message), exact_(exact) {}
  // The message is the system's own text, shown as it stands; others are
  // shown on a line of their own.
  bool Exact() const { return exact_; }

 private:
  bool exact_;
};

[[noreturn]] inline void RejectRequest(const std::string& message) { throw PostingError(message); }
// The same stop for a message whose words and line breaks are fixed.
[[noreturn]] inline void StopWithText(const std::string& text) { throw PostingError(text, true); }

}  // namespace vobk
