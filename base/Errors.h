/*
 * Defines the exception types as a shallow tree over std::runtime_error, so what() carries the
 * message throughout. A macro stamps out the plain ones, each with a default text, while the
 * argument errors are written by hand because they also carry a parameter name. Catching
 * ArgumentError covers null, out-of-range and duplicate-key failures, but not siblings such as
 * FormatError or OverflowError.
 */
#pragma once
// The failures the game code names. Everything derives from ShoreholdError so call sites that
// turn "any failure" into a fallback can catch one type.
#include <stdexcept>
#include <string>

class ShoreholdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes a class that can be thrown bare, with the default text, or with a message of its own. The
// macro is undefined after the list so it does not leak into including files.
#define SHOREHOLD_ERROR(Name, Default)                                     \
  class Name : public ShoreholdError {                                     \
   public:                                                                 \
    Name() : ShoreholdError(Default) {}                                    \
    explicit Name(const std::string& message) : ShoreholdError(message) {} \
  };

SHOREHOLD_ERROR(NullReferenceError, "Object reference not set to an instance of an object.")
SHOREHOLD_ERROR(InvalidCastError, "Specified cast is not valid.")
SHOREHOLD_ERROR(OverflowError, "Arithmetic operation resulted in an overflow.")
SHOREHOLD_ERROR(KeyNotFoundError, "The given key was not present in the dictionary.")
SHOREHOLD_ERROR(InvalidDataError, "Malformed data.")
SHOREHOLD_ERROR(UnexpectedSubtypeError, "Unexpected sub-type.")
SHOREHOLD_ERROR(TypeNotExpectedError, "Type is not expected.")
SHOREHOLD_ERROR(FormatError, "Input string was not in a correct format.")
SHOREHOLD_ERROR(InvalidOperationError, "Operation is not valid due to the current state of the object.")
SHOREHOLD_ERROR(NotSupportedError, "Specified method is not supported.")
SHOREHOLD_ERROR(IOError, "I/O error occurred.")

#undef SHOREHOLD_ERROR

// An argument was invalid; ParamName() names it as the caller spelled it.
class ArgumentError : public ShoreholdError {
 public:
  // The message comes first here, whereas the null and range errors below take the parameter name
  // first. A lone string therefore means different things: ArgumentOutOfRangeError("month") names
  // a parameter, ArgumentError("month") sets the text.
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : ShoreholdError(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
 public:
  // paramName is copied, not moved: the order in which arguments are evaluated is unspecified, so
  // a move could empty it before the message is built.
  explicit ArgumentNullError(std::string paramName)
      : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
 public:
  explicit ArgumentOutOfRangeError(
      std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
      : ArgumentError(message + " (Parameter '" + paramName + "')", paramName) {}
};

// Adding a key that a map already holds.
class DuplicateKeyError : public ArgumentError {
 public:
  // Both constructors leave ParamName() empty.
  DuplicateKeyError() : ArgumentError("An item with the same key has already been added.") {}
  explicit DuplicateKeyError(const std::string& message) : ArgumentError(message) {}
};
