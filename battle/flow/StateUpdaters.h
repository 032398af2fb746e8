#pragma once
// The bot manager's per-frame step of every enabled bot AI, called in the order the AIs were
// added. Calls go as a message's listeners go: one added during a walk is first called by the
// next walk, one removed during a walk is still called by it when it comes later, and a listener
// that throws ends the walk with its error reaching the caller. Unlike a message, adding and
// removing do not copy the list: each listener is known by the number Add returned, a removal
// leaves a hole, and the holes are packed away after a walk once they make up half the list.
// Pooled bots enable and disable their AI at every life, among a hundred others. Main loop only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/Delegate.h"

class StateUpdaters {
 public:
  using Listener = VelmorFW::EventDriven::Delegate<void()>;

  StateUpdaters() = default;
  StateUpdaters(const StateUpdaters&) = delete;
  StateUpdaters& operator=(const StateUpdaters&) = delete;

  // Appends the listener; the number names it for RemoveListener. Numbers are never 0 and never
  // given twice, by this list or another: a removal that reaches another manager's list (the
  // scene's manager replaced meanwhile) finds nothing there.
  uint64_t AddListener(Listener listener);
  // Removes the listener that AddListener numbered so; an unknown or removed number changes
  // nothing.
  void RemoveListener(uint64_t id);
  void RemoveAllListener();
  void Publish();

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  void Walk(size_t end);
  void EndWalk();
  void Drop(Entry& entry);
  void Pack();
  // The place of the entry so numbered, or the entries' count when there is none.
  size_t Find(uint64_t id) const;
  bool DroppedInWalk(size_t place) const;

  // Ascending by id: entries are appended with growing ids and packing keeps their order. A
  // listener may add others while it runs, so the entries must stay where they are meanwhile.
  std::deque<Entry> entries_;
  size_t holes_ = 0;
  bool walking_ = false;
  // What a walk under way has to do once it ends: the places it must still find filled.
  std::vector<size_t> removedDuringWalk_;
  size_t clearedDuringWalk_ = 0;
};
