#pragma once
// The file work of the folders (engine internals): checked paths, capped reads, temporaries,
// durable replacement of one file, all-or-nothing changes of several and the recovery of an
// interrupted one (DataFolder.cpp).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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
