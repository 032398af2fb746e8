#pragma once
// Folders and preferences (engine internals).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

// Syncs, on a thread of its own, the data of the files a committed change wrote over, so that the
// call that made the change goes on once its commit record is on the disk: the record carries
// those files' new bytes, and a restart writes them again. The record may be replaced or removed
// only after Wait (DataFolder.cpp).
class FileSyncer {
 public:
  FileSyncer() = default;
  FileSyncer(const FileSyncer&) = delete;
  FileSyncer& operator=(const FileSyncer&) = delete;
  ~FileSyncer() { Wait(); }
  // Takes the open descriptors (closed once synced). The syncer must be idle.
  void Start(std::vector<int> fds);
  // Until the files of the last Start are synced; why one could not be ("" when all were).
  std::string Wait();

 private:
  std::thread thread_;
  std::string error_;  // written by the thread, read after the join
};

struct StorageState {
  std::string dataPath, packagedPath;
  // Preferences are read from worker threads too.
  std::recursive_mutex prefsMutex;
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> prefs;
  bool loaded = false, dirty = false;
  // The file holds exactly prefs (read whole, or written by the last save): a Save with nothing
  // changed since writes nothing.
  bool onDisk = false;
  std::string loadError;
  // The last failure of a preferences save that was logged (a repeat is not logged again).
  std::string saveError;

  // The data folder's writes (DataFolder.cpp). folderMutex orders the commits, the recovery and
  // the replacements of single files, so that no write lands between a commit and its finish.
  std::mutex folderMutex;
  // The folder in dataPath was recovered (a committed change finished, stray temporaries
  // deleted); cleared again when a committed change could not be finished.
  std::atomic<bool> recovered{false};
  // Writes reach the disk (fsync of files and folders) before they count.
  std::atomic<bool> durable{true};
  // The commit record of the last change stays in the folder once the change is made (a restart
  // runs it again, which changes nothing, and keeps it), so that a change costs no removal and no
  // sync of its own for it: the next change's record replaces it. Until then these are the files it patched,
  // which nothing may change before it is retired, and the folders whose renames it made are not
  // synced yet. Guarded by folderMutex.
  bool recordStands = false;
  std::set<std::filesystem::path> standingPatches;
  std::set<std::filesystem::path> unsyncedFolders;
  // The standing record's patched files, synced while the caller goes on. Guarded by folderMutex.
  FileSyncer fileSyncer;
  // Why the standing record could not be run to its end ("" when it could, or none stands): a
  // write it makes failed (a full disk, a file that cannot be opened for writing). The record is
  // then the one copy of its change: no other write of the folder may land before it has run.
  // Guarded by folderMutex.
  std::string unfinished;
  // The files of that record as they stand once it has run: the temporary a rename brings in, or
  // the edits and size a patch writes. A read of one of them sees it so: the waiting change is the
  // folder's newest state, and whatever is saved later builds on it, never on the older bytes
  // still on the disk. Emptied once the record has run. Guarded by folderMutex.
  struct WaitingFile {
    std::filesystem::path temporary;  // a rename's (empty for a patch)
    uint64_t newSize = 0;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> edits;
  };
  std::map<std::filesystem::path, WaitingFile> waiting;
};

struct EngineState;

namespace engine_detail {
StorageState& Storage(EngineState& s);
// Saves the preferences when they changed.
void StorageShutdown(StorageState& st);
}  // namespace engine_detail
