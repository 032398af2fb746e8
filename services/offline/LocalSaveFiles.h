#pragma once
// The load, default and save routines that every record file of the offline database follows.
// Callers hold C_LocalDatabaseManager::StoreLock().
#include <exception>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "services/ServiceTypes.h"

namespace services_detail {

// Renames an unreadable file to "<file>.bad" (or ".bad.2", ... keeping the older ones) so that
// writing the default never destroys what could still be rescued.
void MoveAside(const char* file);
// Writes the framed payload through a temporary file and a rename, or into the open SaveBatch.
void WriteFramed(const char* file, const Bytes& payload);
// The payload of a framed file; throws for a missing, truncated, oversized or wrongly framed file.
Bytes ReadFramed(const char* file);

// The saves of one emulated call. While a batch is open on a thread, the record writes and the
// queue append of that thread join it instead of reaching the disk, and Commit writes them all or
// none, so that a kill at any moment leaves the account before or after the whole call. A batch
// opened inside another one joins the outer one.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
  // Writes what joined. When that fails nothing changed on disk: the cached records of `files`
  // and the call queue are dropped so that they are read back as the disk holds them, and the
  // IOError is rethrown.
  void Commit(uint16_t files);
  // The open batch of this thread, or null.
  static DataFileChange* Current();

 private:
  DataFileChange change_;
  bool outer_;
};

template <class R>
Ref<R> ReadRecord(const char* file) {
  return ConfigDataProtobufSerializer::Deserialize<Ref<R>>(ReadFramed(file));
}

// The load routine: missing file -> default; unreadable -> logged, moved aside, default; a record
// -> cached, then the file's own repair.
template <class R>
void LoadRecordFile(const char* file, Ref<R>& cache, void (*makeDefault)(), void (*repair)() = nullptr) {
  if (!DataFiles::Exists(file)) {
    makeDefault();
    return;
  }
  Ref<R> record;
  try {
    record = ReadRecord<R>(file);
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    MoveAside(file);
    makeDefault();
    return;
  }
  if (!record) {
    makeDefault();
    return;
  }
  cache = record;
  if (repair) repair();
}

// The save routine: with isDeserialize the cache takes a decoded copy, else the caller's record.
template <class R>
void SaveRecordFile(const char* file, Ref<R>& cache, const Ref<R>& record, bool isDeserialize,
                    const char* errorPrefix) {
  if (!record) return;
  try {
    Bytes payload = ConfigDataProtobufSerializer::Serialize(record);
    cache = isDeserialize ? ConfigDataProtobufSerializer::Deserialize<Ref<R>>(payload) : record;
    WriteFramed(file, payload);
  } catch (const std::exception& e) {
    Debug::LogError(std::string(errorPrefix) + e.what());
  }
}

// The default routine: cache the new record, then write it.
template <class R>
void WriteDefaultRecord(const char* file, Ref<R>& cache, Ref<R> record, const char* errorPrefix) {
  cache = record;
  try {
    WriteFramed(file, ConfigDataProtobufSerializer::Serialize(record));
  } catch (const std::exception& e) {
    Debug::LogError(std::string(errorPrefix) + e.what());
  }
}

// Forgets the encoded queues kept for appends (the lists they match were dropped).
void InvalidateEncodedQueues();

// A configuration query whose answer is "none" when no configuration is loaded yet.
template <class F>
auto ConfigOrNull(F&& query) -> decltype(query()) {
  try {
    return query();
  } catch (const ShoreholdError&) {
    return {};
  }
}

}  // namespace services_detail
