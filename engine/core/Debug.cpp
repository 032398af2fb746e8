/*
 * Passes each log entry to the installed handler or, without one, writes everything above Info to
 * stderr. The Log functions all end in Write, and one mutex guards both the handler and the stderr
 * output.
 */
#include "engine/core/Debug.h"

#include <iostream>
#include <mutex>

namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Debug::Handler& CurrentHandler() {
  static Debug::Handler h;
  return h;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "log";
}
}  // namespace

void Debug::Write(LogLevel level, const std::string& message) {
  Handler h;
  {
    // Only the copy is made under the lock. The mutex is not recursive, so a handler that logs or
    // calls SetHandler would otherwise deadlock.
    std::lock_guard lock(LogMutex());
    h = CurrentHandler();
  }
  if (h) {
    h(level, message);
    return;
  }
  if (level == LogLevel::Info) return;
  std::lock_guard lock(LogMutex());
  std::cerr << "[" << LevelName(level) << "] " << message << "\n";
}

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Debug::LogException(std::exception_ptr e) {
  try {
    // Rethrowing is how the stored exception's type is recovered; a null pointer logs nothing.
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

// A Write that has already copied the old handler may still call it after this returns.
Debug::Handler Debug::SetHandler(Handler handler) {
  std::lock_guard lock(LogMutex());
  Handler old = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return old;
}
