#pragma once
// Folders, files and stored preferences.
//
// The persistent data folder (writable, survives runs) and the packaged folder (read-only content
// shipped with the program) are settings, so tests point them at temp folders. Relative paths
// given to PackagedFiles and DataFiles must stay inside their folder: an absolute path, a ".."
// part or a path that a symbolic link leads out of the folder is refused with ArgumentError, and
// so is the preferences file's name ("prefs.txt" at the data folder's top, any case).
//
// PlayerPrefs keep int, float and string values by key in "<data folder>/prefs.txt", loaded on
// first use and written by Save() (and when the engine shuts down). A key holds one type at a
// time; reading it as another type gives the default. A corrupt or unreadable file gives an empty
// store, is reported through Debug::LogError and LoadError(), and is replaced at the next Save.
// Without a data folder the store lives in memory only. Safe to use from worker threads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Str.h"
#include "engine/core/Application.h"

// Read-only files under the packaged folder.
struct PackagedFiles {
  static bool Exists(std::string_view relativePath);
  // IOError naming the file when it is missing or unreadable.
  static std::string ReadAllText(std::string_view relativePath);
  static std::vector<uint8_t> ReadAllBytes(std::string_view relativePath);
};

// Files under the persistent data folder. Writes go to a temporary file first and replace the
// target in one step, so a crash never leaves half a file.
struct DataFiles {
  static bool Exists(std::string_view relativePath);
  static std::string ReadAllText(std::string_view relativePath);
  static std::vector<uint8_t> ReadAllBytes(std::string_view relativePath);
  static void WriteAllText(std::string_view relativePath, std::string_view text);
  static void WriteAllBytes(std::string_view relativePath, const std::vector<uint8_t>& bytes);
  // False when there was no such file.
  static bool Delete(std::string_view relativePath);
  // The full path of a file in the folder (checked like the others).
  static std::string FullPath(std::string_view relativePath);
};

struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static Str GetString(std::string_view key, const Str& defaultValue = Str(""));
  // A null string is stored as "".
  static void SetString(std::string_view key, const Str& value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  // Why the stored file could not be read at load ("" when it was fine or absent).
  static const std::string& LoadError();
};
