#pragma once
// What an edge of a program comes to: reading or writing a file, decoding a
// request or a reply, running a child. Either the value, or a Failure that
// carries the line shown to the user, in the system's own words. Exceptions
// stay inside a program's frame; invariants are asserts.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace common {

struct Failure {
  std::string message;
};

inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}                      // NOLINT: a value is a good result
  Result(Failure failure) : failure_(std::move(failure.message)) {}  // NOLINT

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  const T& Value() const& {
    assert(Ok());
    return *value_;
  }
  T& Value() & {
    assert(Ok());
    return *value_;
  }
  T&& Value() && {
    assert(Ok());
    return std::move(*value_);
  }
  const T& operator*() const& { return Value(); }
  T& operator*() & { return Value(); }
  const T* operator->() const { return &Value(); }
  T* operator->() { return &Value(); }
  T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

  // Empty for a good result.
  const std::string& Message() const { return failure_; }
  Failure TakeFailure() && { return Failure{std::move(failure_)}; }

 private:
  std::optional<T> value_;
  std::string failure_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : ok_(false), failure_(std::move(failure.message)) {}  // NOLINT

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Message() const { return failure_; }
  Failure TakeFailure() && { return Failure{std::move(failure_)}; }

 private:
  bool ok_ = true;
  std::string failure_;
};

inline Result<void> Done() { return {}; }

}  // namespace common

// Passes a step's failure up: the function around it returns the failure
// (as its own Result, of any type) when `step` failed. `step` is a call or a
// Result at hand (const or not), which is not copied.
#define ORVANTA_TRY(step)                                             \
  do {                                                                \
    auto&& orvantaStep_ = (step);                                     \
    if (!orvantaStep_) return ::common::Fail(orvantaStep_.Message()); \
  } while (0)

// The same for a call with a value: `target` takes the value when the call
// came through.
#define ORVANTA_TRY_ASSIGN(target, call)                              \
  do {                                                                \
    auto&& orvantaStep_ = (call);                                     \
    if (!orvantaStep_) return ::common::Fail(orvantaStep_.Message()); \
    (target) = std::move(orvantaStep_).Value();                       \
  } while (0)
