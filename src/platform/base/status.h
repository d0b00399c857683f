#pragma once
// How engine calls that can fail say so. A Status is ok or holds an error
// message; a Result<T> holds a value or an error message, never both. The
// message is what the caller logs or shows as it stands, so it is written
// for the reader of the log: what went wrong and where.
//
//   Status saveThing(...)        return {};  /  return Error{"disk full"};
//   Result<Thing> readThing(...) return thing;  /  return Error{"bad file"};
//   if (Status s = saveThing(...); !s) log(s.error());
//
// An empty message is still an error: success is never told by the text.
// Both are [[nodiscard]]: a call whose outcome is dropped is a warning (an
// error in the presets); a caller that means to drop one says why beside it.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// The message of a failed call, for building a Status or a Result.
struct Error {
  std::string message;
};

/// Ok, or an error message.
class [[nodiscard]] Status {
 public:
  /// Ok.
  Status() = default;
  Status(Error e) : error_(std::move(e.message)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  /// The error message; empty when ok.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

/// A value, or an error message.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error e) : error_(std::move(e.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The error message; empty when there is a value.
  const std::string& error() const { return error_; }
  /// The outcome without the value.
  Status status() const { return ok() ? Status{} : Status{Error{error_}}; }

  /// The value. Asking an error for its value is a fault of the caller: it
  /// stops the program with the message rather than hand out garbage.
  T& value() & { return checked(); }
  const T& value() const& { return const_cast<Result*>(this)->checked(); }
  T&& value() && { return std::move(checked()); }
  T* operator->() { return &checked(); }
  const T* operator->() const { return &const_cast<Result*>(this)->checked(); }
  T& operator*() & { return checked(); }
  const T& operator*() const& { return const_cast<Result*>(this)->checked(); }
  /// The value, or `fallback` on an error.
  T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

 private:
  T& checked() {
    if (!value_) {
      std::fprintf(stderr, "value of a failed result taken: %s\n", error_.c_str());
      std::abort();
    }
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
