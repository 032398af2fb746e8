#pragma once
// Folders and preferences (engine internals).
#include <map>
#include <mutex>
#include <string>
#include <variant>

struct StorageState {
  std::string dataPath, packagedPath;
  // Preferences are read from worker threads too.
  std::recursive_mutex prefsMutex;
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> prefs;
  bool loaded = false, dirty = false;
  std::string loadError;
};

struct EngineState;

namespace engine_detail {
StorageState& Storage(EngineState& s);
// Saves the preferences when they changed.
void StorageShutdown(StorageState& st);
}  // namespace engine_detail
