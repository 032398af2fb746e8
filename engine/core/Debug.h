#pragma once
// The engine log. Exceptions escaping a hook, a task or a callback are logged here and the frame
// goes on, as on the original platform. Tests install a handler to collect or fail on entries.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

enum class LogLevel : uint8_t { Info, Warning, Error, Exception };

struct Debug {
  using Handler = std::function<void(LogLevel, const std::string&)>;
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogException(const std::exception& e);
  static void LogException(std::exception_ptr e);
  static void Write(LogLevel level, const std::string& message);
  // Replaces the handler (null restores the default, which writes warnings and errors to stderr);
  // returns the previous one.
  static Handler SetHandler(Handler handler);
};
