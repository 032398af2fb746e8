#pragma once
// The file helper for the persistent data folder and the read-only packaged files. It turns a
// bare file name into a path inside one of the two folders. Names come from downloaded
// manifests too, so a name that could leave its folder (a separator, "..", a NUL, an empty name)
// is refused.
#include <string>

#include "base/Base.h"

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
};
