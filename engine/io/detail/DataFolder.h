#pragma once
// The file work of the folders (engine internals): checked paths, capped reads, temporaries,
// durable replacement of one file, all-or-nothing changes of several and the recovery of an
// interrupted one (DataFolder.cpp).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Storage.h"

struct StorageState;

namespace engine_detail {

// `relativePath` under `root`, refused with ArgumentError when it is absolute, has a ".." part,
// leads out of the folder through a link, or (dataFolder) names the data folder's bookkeeping.
std::filesystem::path ResolveIn(const std::string& root, std::string_view relativePath, const char* what,
                                bool dataFolder);
// The preferences file of a data folder, refused like ResolveIn when a link leads it out.
std::filesystem::path PrefsPath(const std::string& dataRoot);
// The whole file; IOError naming it (as `label` file) when it is missing, unreadable, not a
// regular file or larger than maxBytes (nothing larger is read into memory).
std::string ReadCapped(const std::filesystem::path& p, const std::string& label, size_t maxBytes);
// Finishes a change committed in the data folder and deletes stray temporaries, once per folder.
void EnsureRecovered(StorageState& st);
// Called with st.folderMutex held before a file at p is changed: when p is in the data folder and
// the folder's standing record could not be run to its end, it is run again, and IOError (nothing
// changed) while it still cannot.
void BeforeWriting(StorageState& st, const std::filesystem::path& p);
// Called with st.folderMutex held: the bytes of the file at p as the change that waits to be
// finished leaves it (null when that change does not name the file, or when its rename has run);
// IOError as ReadCapped. And whether that change names the file (it is there once the change is).
std::optional<std::string> ReadWaiting(StorageState& st, const std::filesystem::path& p, size_t maxBytes);
bool WaitingHolds(StorageState& st, const std::filesystem::path& p);
// Notes a failed save of a data file (see SaveFailure): a write of the saves, not of the
// preferences or of an output folder, whose failures their writers report.
void NoteSaveFailure(const std::string& why);
// Why a file directly in the folder `root` that saves write over in place cannot be opened for
// writing ("" when each can).
std::string UnwritableFile(const std::string& root);
// The first failed save of a data folder in this process ("" when none failed).
std::string SaveFailure();
std::vector<std::string> SaveFailures();
// Replaces the file at p (inside st's data folder, already checked) with data: a temporary, its
// sync, the rename and the folder's sync. IOError when the file was left as it was.
void ReplaceFile(StorageState& st, const std::filesystem::path& p, std::string_view data);

// One file of a DataFileChange with its checked path.
struct PlannedFile {
  std::filesystem::path path;
  std::vector<uint8_t> bytes;
  bool patch = false;
  uint64_t size = 0, newSize = 0;
  std::vector<DataFileChange::Edit> edits;
  std::function<std::vector<uint8_t>()> whole;
};
// Makes the change (see DataFileChange::Commit).
void CommitChange(StorageState& st, std::vector<PlannedFile>& files);
// Called with st.folderMutex held before the file at p (checked) is replaced, deleted or moved:
// retires the standing commit record first when that record patched the file.
void BeforeChanging(StorageState& st, const std::filesystem::path& p);
// Drops what is known of a standing record, when the data folder changes (the record stays in
// the old folder, whose next use runs it again).
void ForgetStandingRecord(StorageState& st);
// Called with st.folderMutex held: waits until the files the last change wrote over are synced
// (a failure is logged; the record stays for the folder's next use to run again).
void FinishFileSyncs(StorageState& st);
// For tests: called on the file syncer's thread before it syncs. Null for none. Process-wide.
void SetFileSyncHook(void (*hook)());
void SetStepObserver(void (*observer)(const char* step));

}  // namespace engine_detail
