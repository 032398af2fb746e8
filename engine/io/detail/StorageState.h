#pragma once
// Folders and preferences (engine internals).
#include <map>
#include <string>
#include <variant>

struct StorageState {
  std::string dataPath, packagedPath;
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> prefs;
  bool loaded = false, dirty = false;
  std::string loadError;
};
