#pragma once

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/SpinLock.h"

namespace VelmorFW::EventDriven::framework_detail {

// The listener list of a message: replaced, never changed in place, and readable from any thread.
//
// A reader (a Publish on whatever thread) announces itself in a counter, walks the list that is
// current at that moment and leaves. A writer (the main loop adding or removing a listener) puts a
// new list in place and retires the old one; retired lists are freed only when no reader is
// walking, by the writer or by the last reader to leave. Reading therefore costs two atomic
// counter updates and allocates nothing, and a walk always sees the list as it was when it began.
//
// The lists and the counter live in a block of their own, created with the first list. When the
// message goes away while one of its listeners is still running (a listener dropped the last
// reference to the message it was called from), the last reader frees the block on its way out.
template <class E>
class SharedList {
  struct State;

 public:
  using Entries = std::vector<E>;

  SharedList() noexcept = default;
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;
  ~SharedList() {
    State* state = _state.load(std::memory_order_acquire);
    if (state == nullptr) return;
    state->orphaned.store(true);
    if (state->readers.load() == 0) state->Free();
  }

  // Holds the list current when it was made, for as long as it lives.
  class Reading {
   public:
    explicit Reading(const SharedList& list) noexcept : _state(list._state.load(std::memory_order_acquire)) {
      if (_state == nullptr) return;
      _state->readers.fetch_add(1);
      _entries = _state->current.load();
    }
    ~Reading() {
      if (_state != nullptr) _state->Leave();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Null when the list was never created.
    const Entries* Get() const noexcept { return _entries; }
    // True once a writer has put another list in place.
    bool Replaced() const noexcept { return _state != nullptr && _state->current.load() != _entries; }

   private:
    State* _state;
    const Entries* _entries = nullptr;
  };

  // Appends one entry (duplicates and empty ones included).
  void Add(E entry) {
    Replace([&](const Entries* current) {
      auto next = current ? std::make_unique<Entries>(*current) : std::make_unique<Entries>();
      next->push_back(std::move(entry));
      return next;
    });
  }

  // Removes the first entry equal to `entry`, if there is one.
  void RemoveFirst(const E& entry) {
    Replace([&](const Entries* current) -> std::unique_ptr<Entries> {
      if (current == nullptr) return nullptr;
      auto it = std::find(current->begin(), current->end(), entry);
      if (it == current->end()) return nullptr;
      auto next = std::make_unique<Entries>();
      next->reserve(current->size() - 1);
      next->insert(next->end(), current->begin(), it);
      next->insert(next->end(), std::next(it), current->end());
      return next;
    });
  }

  // Empties the list; a list that was never created stays uncreated.
  void Clear() {
    Replace([](const Entries* current) -> std::unique_ptr<Entries> {
      if (current == nullptr || current->empty()) return nullptr;
      return std::make_unique<Entries>();
    });
  }

  // Replaces the list by change(current), where current is null when no list exists yet; a
  // change that returns null leaves the list as it is.
  template <class Change>
  void Replace(Change&& change) {
    State& state = Created();
    Retired garbage;  // freed after the lock: dropping callables may run destructors
    std::lock_guard guard(state.writeLock);
    std::unique_ptr<Entries> next = change(state.current.load(std::memory_order_relaxed));
    if (!next) return;
    const Entries* old = state.current.exchange(next.release());
    if (old == nullptr) return;
    state.retired.emplace_back(old);
    state.hasRetired.store(true);
    if (state.readers.load() == 0) {
      garbage.swap(state.retired);
      state.hasRetired.store(false);
    }
  }

 private:
  using Retired = std::vector<std::unique_ptr<const Entries>>;

  struct State {
    std::atomic<const Entries*> current{nullptr};
    std::atomic<int> readers{0};
    std::atomic<bool> hasRetired{false};
    std::atomic<bool> orphaned{false};
    std::atomic<bool> freed{false};
    Retired retired;  // guarded by writeLock
    SpinLock writeLock;

    ~State() { delete current.load(std::memory_order_relaxed); }

    void Leave() {
      if (readers.fetch_sub(1) != 1) return;
      if (orphaned.load()) {
        Free();
      } else if (hasRetired.load()) {
        Reclaim();
      }
    }
    void Reclaim() {
      Retired garbage;
      std::lock_guard guard(writeLock);
      if (readers.load() != 0) return;  // a later reader frees them on its way out
      garbage.swap(retired);
      hasRetired.store(false);
    }
    // The message is gone and nobody reads: whoever gets here first frees the block.
    void Free() {
      if (!freed.exchange(true)) delete this;
    }
  };

  State& Created() {
    State* state = _state.load(std::memory_order_acquire);
    if (state != nullptr) return *state;
    std::lock_guard guard(_createLock);
    state = _state.load(std::memory_order_relaxed);
    if (state == nullptr) {
      state = new State();
      _state.store(state, std::memory_order_release);
    }
    return *state;
  }

  std::atomic<State*> _state{nullptr};
  SpinLock _createLock;
};

}  // namespace VelmorFW::EventDriven::framework_detail
