#pragma once
// Helpers that check something take the place they were called from, so
// that a failure inside them names the test's line, not the helper's.
#include <gtest/gtest.h>

#include <source_location>

namespace fixture {

using Where = std::source_location;

// Adds the caller's file and line to every failure while it lives.
class CallerTrace {
 public:
  explicit CallerTrace(const Where& where) : trace_(where.file_name(), static_cast<int>(where.line()), "called here") {}

 private:
  ::testing::ScopedTrace trace_;
};

}  // namespace fixture
