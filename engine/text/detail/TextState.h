#pragma once
// The catalogue and the current language of one engine (engine internals).
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Str.h"

struct TextState {
  // Lookups may come from worker threads; the lazy reads and the language change are guarded.
  std::mutex mutex;
  bool catalogueRead = false;
  // Key -> row; each row holds one term per language of Localization::Languages() (null where
  // the file has no column for that language).
  std::unordered_map<std::string, size_t> rowOfKey;
  std::vector<std::vector<Str>> rows;
  std::vector<std::string> errors;

  bool languageRead = false;
  size_t current = 0;  // index into Localization::Languages()
};

struct EngineState;

namespace engine_detail {
TextState& Texts(EngineState& s);
}  // namespace engine_detail
