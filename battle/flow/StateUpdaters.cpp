/*
 * Keeps numbered listeners and calls them in order. While walking_ is set, removals and clears are
 * only noted, so the entries being stepped over stay put; EndWalk then carries them out and packs,
 * also after a throw. A nested Publish skips what is already noted and leaves the cleanup to the
 * outer walk.
 */
#include "battle/flow/StateUpdaters.h"

#include <algorithm>

uint64_t StateUpdaters::AddListener(Listener listener) {
  static uint64_t lastId = 0;  // main loop only
  entries_.push_back({++lastId, std::move(listener)});
  return lastId;
}

// Holes keep their ids, so the binary search still works across them and may return one.
size_t StateUpdaters::Find(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
  return it != entries_.end() && it->id == id ? static_cast<size_t>(it - entries_.begin()) : entries_.size();
}

void StateUpdaters::RemoveListener(uint64_t id) {
  const size_t place = Find(id);
  if (place == entries_.size() || entries_[place].listener.IsEmpty()) return;
  if (walking_) {
    removedDuringWalk_.push_back(place);
    return;
  }
  Drop(entries_[place]);
  Pack();
}

void StateUpdaters::RemoveAllListener() {
  if (walking_) {
    // Only entries present now are covered; listeners added later in the walk survive.
    clearedDuringWalk_ = entries_.size();
    return;
  }
  entries_.clear();
  holes_ = 0;
}

void StateUpdaters::Publish() {
  if (walking_) {
    // A walk from inside a listener sees the list as it stands now.
    for (size_t i = 0; i < entries_.size(); ++i)
      if (!DroppedInWalk(i)) entries_[i].listener.CallIfSet();
    return;
  }
  walking_ = true;
  try {
    Walk(entries_.size());
  } catch (...) {
    EndWalk();
    throw;
  }
  EndWalk();
}

void StateUpdaters::Walk(size_t end) {
  for (size_t i = 0; i < end; ++i) entries_[i].listener.CallIfSet();
}

bool StateUpdaters::DroppedInWalk(size_t place) const {
  return place < clearedDuringWalk_ ||
         std::find(removedDuringWalk_.begin(), removedDuringWalk_.end(), place) != removedDuringWalk_.end();
}

void StateUpdaters::EndWalk() {
  walking_ = false;
  for (size_t i = 0; i < clearedDuringWalk_; ++i) Drop(entries_[i]);
  // The noted places are indices, so every drop must come before Pack shifts the entries.
  for (size_t place : removedDuringWalk_) Drop(entries_[place]);
  clearedDuringWalk_ = 0;
  removedDuringWalk_.clear();
  Pack();
}

void StateUpdaters::Drop(Entry& entry) {
  // A place may be noted twice in one walk, yet must count as one hole.
  if (entry.listener.IsEmpty()) return;
  entry.listener = {};
  ++holes_;
}

void StateUpdaters::Pack() {
  if (holes_ == 0 || holes_ * 2 < entries_.size()) return;
  std::erase_if(entries_, [](const Entry& e) { return e.listener.IsEmpty(); });
  holes_ = 0;
}
