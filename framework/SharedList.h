#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/SpinLock.h"

namespace VelmorFW::EventDriven::detail {

// The listener list of a message: replaced, never changed in place, and readable from any thread.
//
// A reader (a Publish on whatever thread) announces itself in a counter, walks the list that is
// current at that moment and leaves. A writer (the main loop adding or removing a listener) puts a
// new list in place and retires the old one; retired lists are freed only when no reader is
// walking, by the writer or by the last reader to leave. Reading therefore costs two atomic
// counter updates and allocates nothing, and a walk always sees the list as it was when it began.
template <class E>
class SharedList {
 public:
  using Entries = std::vector<E>;

  SharedList() noexcept = default;
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;
  ~SharedList() { delete _current.load(std::memory_order_relaxed); }

  // Holds the list current when it was made, for as long as it lives.
  class Reading {
   public:
    explicit Reading(const SharedList& list) noexcept : _list(list) {
      _list._readers.fetch_add(1);
      _entries = _list._current.load();
    }
    ~Reading() {
      if (_list._readers.fetch_sub(1) == 1 && _list._hasRetired.load()) _list.Reclaim();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Null when the list was never created.
    const Entries* Get() const noexcept { return _entries; }
    // True once a writer has put another list in place.
    bool Replaced() const noexcept { return _list._current.load() != _entries; }

   private:
    const SharedList& _list;
    const Entries* _entries;
  };

  // Replaces the list by change(current), where current is null when no list exists yet; a
  // change that returns null leaves the list as it is.
  template <class Change>
  void Replace(Change&& change) {
    Retired garbage;  // freed after the lock: dropping callables may run destructors
    {
      std::lock_guard guard(_writeLock);
      std::unique_ptr<Entries> next = change(_current.load(std::memory_order_relaxed));
      if (!next) return;
      const Entries* old = _current.exchange(next.release());
      if (old != nullptr) {
        _retired.emplace_back(old);
        _hasRetired.store(true);
        if (_readers.load() == 0) {
          garbage.swap(_retired);
          _hasRetired.store(false);
        }
      }
    }
  }

 private:
  using Retired = std::vector<std::unique_ptr<const Entries>>;

  void Reclaim() const {
    Retired garbage;
    std::lock_guard guard(_writeLock);
    if (_readers.load() != 0) return;  // a later reader frees them on its way out
    garbage.swap(_retired);
    _hasRetired.store(false);
  }

  std::atomic<const Entries*> _current{nullptr};
  mutable std::atomic<int> _readers{0};
  mutable std::atomic<bool> _hasRetired{false};
  mutable Retired _retired;
  mutable SpinLock _writeLock;
};

}  // namespace VelmorFW::EventDriven::detail
