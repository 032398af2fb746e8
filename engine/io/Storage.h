#pragma once
// Folders, files and stored preferences.
//
// The persistent data folder (writable, survives runs) and the packaged folder (read-only content
// shipped with the program) are settings, so tests point them at temp folders. Relative paths
// given to PackagedFiles and DataFiles must stay inside their folder: an absolute path, a ".."
// part or a path that a symbolic link leads out of the folder is refused with ArgumentError, and
// so are the names the folder's own bookkeeping uses: the preferences file ("prefs.txt" at the
// data folder's top, any case), the commit record ("Commit.bin") and lock file ("shorehold.lock")
// at the top, and temporaries ("<name>.<16 hex digits>.tmp").
//
// Writes in the data folder never follow a planted link: a new file goes to a temporary created
// with O_CREAT|O_EXCL|O_NOFOLLOW under a unique name beside it, mode 0600, synced, renamed over
// it, and the folder is synced; a small plain file of one link is written over from the synced
// commit record of a DataFileChange (all or nothing). The first use of a data folder finishes a change that was
// committed when the last run ended (its record stays, for the next change to write over) and
// deletes temporaries that were never committed.
//
// PlayerPrefs keep int, float and string values by key in "<data folder>/prefs.txt", loaded on
// first use and written by Save() (and when the engine shuts down); a failed save is logged once
// and tried again at the next Save. A key holds one type at a
// time; reading it as another type gives the default. A corrupt or unreadable file gives an empty
// store, is reported through Debug::LogError and LoadError(), and is replaced at the next Save.
// Without a data folder the store lives in memory only. Safe to use from worker threads.
#include <cstdint>
#include <functional>
#include <span>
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
  // As ReadAllBytes; IOError naming the file when it holds more than maxBytes (nothing larger is
  // read into memory).
  static std::vector<uint8_t> ReadAllBytes(std::string_view relativePath, size_t maxBytes);
  static void WriteAllText(std::string_view relativePath, std::string_view text);
  static void WriteAllBytes(std::string_view relativePath, std::span<const uint8_t> bytes);
  // False when there was no such file.
  static bool Delete(std::string_view relativePath);
  // The full path of a file in the folder (checked like the others).
  static std::string FullPath(std::string_view relativePath);
  // Moves a file that cannot be read out of the way as "<name>.bad", or "<name>.bad.2", ".bad.3"
  // ... when earlier ones are there (they are kept). The new relative name; IOError on failure.
  static std::string MoveAside(std::string_view relativePath);
  // Why the folder cannot take a write ("" when it can): the folder is made when missing, a probe
  // file is created, written, synced and removed, and every save file at its top opens for writing.
  static std::string CheckWritable();
  // Whether a write of this engine's data folder waits until the disk holds it (fdatasync of the
  // file, fsync of its folder); on unless switched off (benchmarks measure both).
  static void SetDurable(bool durable);
  // For crash tests: called with the name of each step of a write that changes the folder (a
  // temporary written, a sync, the commit record, a rename, a patch, a recovery) just before it
  // runs. Null for none. Process-wide.
  static void SetStepObserver(void (*observer)(const char* step));
};

// One all-or-nothing change of several files: replaced whole or patched in place. A new or large
// file is written to a synced temporary; one commit record names those renames and carries the
// patches and the new bytes of the small files already there; it is synced (the commit, over the
// last change's record when there is one), then the renames run and the rest is written over.
// Commit returns once the record is on the disk: the files written over are synced on a thread of
// their own meanwhile, and the next change (or the record's removal) waits for them first. A
// crash leaves every change or none once the folder is next used. One file alone needs no record.
class DataFileChange {
 public:
  struct Edit {
    uint64_t offset;
    std::vector<uint8_t> bytes;
  };
  // The file's new content (a later Replace or Patch of the same file takes its place).
  void Replace(std::string_view relativePath, std::vector<uint8_t> bytes);
  // Writes the edits into the file, which must hold exactly `size` bytes now, and sets its size
  // to newSize. When the file is missing or of another size it is replaced by whole() instead.
  void Patch(std::string_view relativePath, uint64_t size, std::vector<Edit> edits, uint64_t newSize,
             std::function<std::vector<uint8_t>()> whole);
  bool Empty() const { return items_.empty(); }
  // Makes the change. IOError when it failed before the commit: then nothing changed. A failure
  // after the commit is logged; the next write of the folder finishes the change (IOError till then).
  void Commit();

 private:
  struct Item {
    std::string relativePath;
    std::vector<uint8_t> bytes;
    bool patch = false;
    uint64_t size = 0, newSize = 0;
    std::vector<Edit> edits;
    std::function<std::vector<uint8_t>()> whole;
  };
  Item& Slot(std::string_view relativePath);
  std::vector<Item> items_;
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
