#pragma once
// The file helper for the persistent data folder and the read-only packaged files. It turns a
// bare file name into a path inside one of the two folders. Names come from downloaded
// manifests too, so a name that could leave its folder (a separator, "..", a NUL, an empty name)
// is refused.
#include <functional>
#include <span>
#include <string>

#include "base/Base.h"
#include "engine/core/Routine.h"

class VMF_FileHelper {
 public:
  // True when `fileName` is a plain name that stays inside its folder.
  static bool IsSafeFileName(const Str& fileName);
  // "<folder>/<fileName>" for the data folder (dataPath) or the packaged folder; throws
  // ArgumentError for an unsafe name.
  static std::string GetPath(const Str& fileName, bool dataPath);
  static bool Exists(const Str& fileName, bool dataPath);
  // The whole file, or absent when the folder is not set, the name is unsafe, or the file does not
  // exist. A read error writes an error line and gives absent. Never throws.
  static Bytes LoadBinaryFromFile(const Str& fileName, bool dataPath);
  // Deletes the data folder's file when it exists. A file-system failure passes to the caller.
  static void DeleteFile(const Str& fileName);

  // GetPath(fileName, true) / GetPath(fileName, false).
  static std::string GetDataPath(const Str& fileName);
  static std::string GetAssetsPath(const Str& fileName);
  // Whether a regular file exists at that full path.
  static bool PathExists(const std::string& path);
  // The whole text of the data folder's file (UTF-8), or null; a failure logs an error line.
  static Str LoadTextFromFile(const Str& fileName);
  static Str LoadTextFromPath(const std::string& path);
  // Writes the data folder's file. The bytes go to a temporary file that then replaces the target
  // in one step, so a reader never sees half a file and an interrupted write leaves the old one.
  // Failures (an unsafe name, no space, no permission) pass to the caller.
  static void WriteBinaryToFile(const Str& fileName, std::span<const uint8_t> bytes);
  static void WriteTextToFile(const Str& fileName, const std::string& text);
  // Reads a packaged file and hands its bytes to `data` within the task's first step; a file that
  // yields nothing logs an error and leaves `data` uncalled. Records the telemetry entry
  // "VMF_FileHelper_LoadFromStreamingAsset_" + name.
  static Routine LoadFromStreamingAsset(std::function<void(Bytes)> data, Str fileName);
};
