#pragma once
// A copy of a cached record taken before an emulated call changes it, so that a call whose rules
// fail part way can put the record back as it was. Callers hold C_LocalDatabaseManager::StoreLock().
#include "config/ConfigDataProtobufSerializer.h"
#include "services/ServiceTypes.h"

namespace services_detail {

template <class R>
class RecordSnapshot {
 public:
  explicit RecordSnapshot(Ref<R>& cache) : cache_(cache), held_(cache) {
    if (held_) bytes_ = ConfigDataProtobufSerializer::Serialize(held_);
  }
  RecordSnapshot(const RecordSnapshot&) = delete;
  RecordSnapshot& operator=(const RecordSnapshot&) = delete;

  // Restores the record in place: the cached object stays the same and takes the snapshot's
  // members, so every holder of the record sees it as it was. A record that was not cached is
  // dropped again (the next use loads it from its file).
  void Restore() {
    if (!held_) {
      cache_ = nullptr;
      return;
    }
    Ref<R> copy = ConfigDataProtobufSerializer::Deserialize<Ref<R>>(bytes_);
    *held_ = *copy;
    cache_ = held_;
  }

 private:
  Ref<R>& cache_;
  Ref<R> held_;
  Bytes bytes_;
};

}  // namespace services_detail
