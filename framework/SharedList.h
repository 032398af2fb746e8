#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/SpinLock.h"

namespace VelmorFW::EventDriven::framework_detail {

// Entries kept in one block with their count and room for more: a walk reads the count and the
// first entry straight from the list's address. Append and Take change the block in place and are
// for a list no walk is on.
template <class E>
class alignas(E) alignas(size_t) FixedEntries {
 public:
  static_assert(alignof(E) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  FixedEntries(const FixedEntries&) = delete;
  FixedEntries& operator=(const FixedEntries&) = delete;

  // A list of count entries with room for capacity (at least count), put(where, i) constructing
  // the i-th at where. When put throws, the entries made so far are destroyed and the block freed.
  template <class Put>
  static std::unique_ptr<FixedEntries> Make(size_t count, size_t capacity, Put&& put) {
    capacity = std::max(capacity, count);
    void* block = ::operator new(sizeof(FixedEntries) + capacity * sizeof(E));
    std::unique_ptr<FixedEntries> list(new (block) FixedEntries(capacity));
    for (size_t i = 0; i < count; ++i) {
      put(static_cast<void*>(list->Items() + i), i);
      list->_count = i + 1;
    }
    return list;
  }

  ~FixedEntries() { std::destroy(Items(), Items() + _count); }
  // The block holds the entries after the count: it is freed as it was made, by the global form.
  static void operator delete(void* block) noexcept { ::operator delete(block); }

  size_t size() const noexcept { return _count; }
  size_t capacity() const noexcept { return _capacity; }
  bool empty() const noexcept { return _count == 0; }
  bool full() const noexcept { return _count == _capacity; }
  const E* begin() const noexcept { return Items(); }
  E* begin() noexcept { return Items(); }
  const E* end() const noexcept { return Items() + _count; }
  E* end() noexcept { return Items() + _count; }

  // Puts entry after the last one; the list must not be full.
  void Append(E&& entry) noexcept requires std::is_nothrow_move_constructible_v<E> {
    new (static_cast<void*>(Items() + _count)) E(std::move(entry));
    ++_count;
  }

  // Takes the i-th entry out and closes the gap, keeping the order of the rest.
  E Take(size_t i) noexcept requires std::is_nothrow_move_constructible_v<E> && std::is_nothrow_move_assignable_v<E> {
    E* items = Items();
    E taken(std::move(items[i]));
    std::move(items + i + 1, items + _count, items + i);
    --_count;
    std::destroy_at(items + _count);
    return taken;
  }

 private:
  explicit FixedEntries(size_t capacity) noexcept : _capacity(capacity) {}
  E* Items() const noexcept {
    return std::launder(reinterpret_cast<E*>(const_cast<char*>(reinterpret_cast<const char*>(this + 1))));
  }

  size_t _count = 0;
  size_t _capacity;
};

// A yes or no held in a whole word, with the load and store of std::atomic<bool>. The owner's walk
// stores its mark twice per publish and reads it and `pending` back at the next one: kept in bytes,
// that round trip cost about a fifth of a publish to one listener against a word.
class WordFlag {
 public:
  bool load(std::memory_order order = std::memory_order_seq_cst) const noexcept { return _word.load(order) != 0; }
  void store(bool value, std::memory_order order = std::memory_order_seq_cst) noexcept {
    _word.store(value ? 1 : 0, order);
  }

 private:
  std::atomic<uintptr_t> _word{0};
};

// A number for the calling thread, unique for the life of the process (never 0).
inline uint64_t ThreadNumber() noexcept {
  thread_local uint64_t number = 0;
  if (number == 0) [[unlikely]] {
    static std::atomic<uint64_t> next{1};
    number = next.fetch_add(1, std::memory_order_relaxed);
  }
  return number;
}

// The thread checker sees only what goes through atomic operations: neither the process-wide
// barrier (a system call) nor a compiler-only fence. Under it the owner's walk mark pairs with
// sequentially consistent operations instead (see SharedList::State).
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadChecker = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadChecker = true;
#else
inline constexpr bool kThreadChecker = false;
#endif
#else
inline constexpr bool kThreadChecker = false;
#endif

// Makes every thread of the process order its memory accesses as if it had run a full fence at
// some point during the call: what another thread stored before one of its loads is seen by the
// caller, or that load sees what the caller stored before the call. False when the system
// offers no such barrier.
bool ProcessWideFence() noexcept;

// Whether a thread other than a list's owner can free retired lists once it sees no owner walk
// under way: true under the thread checker, else whether the process-wide barrier is available.
bool FreesAwayFromOwner() noexcept;

// The listener list of a message, readable from any thread.
//
// A reader (a Publish on whatever thread) announces itself, walks the list that is current at
// that moment and leaves. A writer (adding or removing a listener) puts a new list in place and
// retires the old one; retired lists are freed only when no reader can still be walking them. A
// walk therefore allocates nothing and always sees the list as it was when it began.
//
// Most changes come from the owner thread while no walk is under way (a bot linking and
// unlinking its listeners on each life): those change the list in place, with room kept for
// more entries, so they neither copy the list nor allocate. That needs entries whose moves cannot
// fail, so that an in-place change is never left half made; lists of other entries are always
// replaced. Walks on other threads announce themselves under the write lock, so the owner's check
// that none is under way and its change cannot interleave with one beginning.
//
// The thread that made the list (its owner, usually the main loop) marks its outermost walk with
// a plain store, so its walks cost no atomic read-modify-write; walks on other threads count
// themselves atomically. A writer on the owner thread knows its own walks; a writer on another
// thread, or a walk on another thread leaving, frees retired lists only after a process-wide
// fence has made the owner's mark visible to it (under the thread checker, sequentially
// consistent operations on the mark take the fence's place), and otherwise leaves them to the
// owner's next walk or write.
//
// The lists and the counts live in a block of their own, created with the first list and held
// by the message and by every walk on another thread. When the message goes away while one of
// its listeners is still running (a listener dropped the last reference to the message it was
// called from), the running walk takes over the message's hold, and the last one to let go frees
// the block.
template <class E>
class SharedList {
  struct State;

 public:
  using Entries = FixedEntries<E>;
  // Whether changes between walks are made in place (see above).
  static constexpr bool kEditsInPlace = std::is_nothrow_move_constructible_v<E> && std::is_nothrow_move_assignable_v<E>;

  SharedList() noexcept = default;
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;
  ~SharedList() {
    State* state = _state.load(std::memory_order_acquire);
    if (state == nullptr) return;
    if (state->OnOwner() && state->ownerWalking.load(std::memory_order_relaxed)) {
      // Gone from inside its own walk: that walk lets go of the message's hold when it ends.
      state->orphaned.store(true, std::memory_order_relaxed);
      state->pending.store(true, std::memory_order_relaxed);
      return;
    }
    state->Release(kMessageHold);
  }

  // Calls fn(entries) with the list current now (null when none was ever made), announced as a
  // walk for as long as fn runs, and answers what fn answers. The owner thread's walks take this
  // path without a Reading.
  template <class Fn>
  decltype(auto) Walk(Fn&& fn) const {
    // The owner number is stored only by the thread that made the block, after making it, so a
    // thread that finds its own number there sees the block by its own program order.
    if (_owner.load(std::memory_order_relaxed) == ThreadNumber()) [[likely]] {
      State* state = _state.load(std::memory_order_relaxed);
      if (state->ownerWalking.load(std::memory_order_relaxed)) [[unlikely]] {
        return fn(_current.load(State::kListLoad));  // nested in the outermost walk
      }
      const Entries* entries = state->OwnerWalkBegan(_current);
      // Ends the walk however fn leaves, before its answer or its error reaches the caller; the
      // block, not the message, is named, as fn may have let go of the message.
      struct Ended {
        State* state;
        ~Ended() { state->OwnerWalkEnded(); }
      } ended{state};
      return fn(entries);
    }
    Reading reading(*this);
    return fn(reading.Get());
  }

  // Holds the list current when it was made, for as long as it lives.
  class Reading {
   public:
    explicit Reading(const SharedList& list) noexcept : _state(list._state.load(std::memory_order_acquire)) {
      if (_state == nullptr) return;
      if (_state->OnOwner()) {
        if (!_state->ownerWalking.load(std::memory_order_relaxed)) {
          _kind = Kind::OwnerOuter;
          _entries = _state->OwnerWalkBegan(list._current);
        } else {
          _kind = Kind::OwnerNested;
          _entries = list._current.load(State::kListLoad);
        }
      } else {
        _kind = Kind::Other;
        // Under the lock: an in-place change by the owner is either done or not yet begun.
        std::lock_guard guard(_state->writeLock);
        _state->holds.fetch_add(1);
        _entries = _state->current.load();
      }
    }
    ~Reading() {
      if (_kind == Kind::OwnerOuter) {
        _state->OwnerWalkEnded();
      } else if (_kind == Kind::Other) {
        // A list retired while this walk was on it goes now rather than at the next write.
        if (_state->pending.load(std::memory_order_relaxed)) _state->Reclaim(kMessageHold + 1);
        _state->Release(1);
      }
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Null when the list was never created.
    const Entries* Get() const noexcept { return _entries; }
    // True once a writer has put another list in place.
    bool Replaced() const noexcept { return _state != nullptr && _state->current.load() != _entries; }

   private:
    enum class Kind : uint8_t { None, OwnerOuter, OwnerNested, Other };
    State* _state;
    const Entries* _entries = nullptr;
    Kind _kind = Kind::None;
  };

  // Appends one entry (duplicates and empty ones included).
  void Add(E entry) {
    if constexpr (kEditsInPlace) {
      if (AddedInPlace(entry)) return;
    }
    Replace([&](const Entries* current) {
      const size_t kept = current ? current->size() : 0;
      return Entries::Make(kept + 1, Room(current, kept + 1), [&](void* where, size_t i) {
        if (i < kept)
          new (where) E(current->begin()[i]);
        else
          new (where) E(std::move(entry));
      });
    });
  }

  // Removes the first entry equal to `entry`, if there is one.
  void RemoveFirst(const E& entry) {
    if constexpr (kEditsInPlace) {
      if (RemovedInPlace(entry)) return;
    }
    Replace([&](const Entries* current) -> std::unique_ptr<Entries> {
      if (current == nullptr) return nullptr;
      auto it = std::find(current->begin(), current->end(), entry);
      if (it == current->end()) return nullptr;
      const size_t removed = static_cast<size_t>(it - current->begin());
      return Entries::Make(current->size() - 1, Room(current, current->size() - 1),
                           [&](void* where, size_t i) { new (where) E(current->begin()[i < removed ? i : i + 1]); });
    });
  }

  // Makes `entry` the list's only entry. Between walks, a list that already holds one entry has it
  // swapped in place, so setting a one-callable slot again neither copies nor allocates.
  void Assign(E entry) {
    if constexpr (kEditsInPlace) {
      if (AssignedInPlace(entry)) return;
    }
    Replace([&](const Entries*) {
      return Entries::Make(1, 1, [&](void* where, size_t) { new (where) E(std::move(entry)); });
    });
  }

  // Empties the list; a list that was never created stays uncreated.
  void Clear() {
    Replace([](const Entries* current) -> std::unique_ptr<Entries> {
      if (current == nullptr || current->empty()) return nullptr;
      return Entries::Make(0, 0, [](void*, size_t) {});
    });
  }

  // Replaces the list by change(current), where current is null when no list exists yet; a
  // change that returns null leaves the list as it is.
  template <class Change>
  void Replace(Change&& change) {
    State& state = Created();
    {
      std::lock_guard guard(state.writeLock);
      std::unique_ptr<Entries> next = change(state.current.load(std::memory_order_relaxed));
      if (!next) return;
      const Entries* old = state.current.exchange(next.get());
      // The message's copy, which the owner's walks read; the fence or the mark pairing that lets
      // a retired list go covers both stores.
      _current.store(next.release());
      if (old == nullptr) return;
      state.retired.emplace_back(old);
      state.pending.store(true);
    }
    state.Reclaim(kMessageHold);
  }

 private:
  using Retired = std::vector<std::unique_ptr<const Entries>>;

  // The room a list of count entries replacing current is made with: lists changed in place keep
  // their room and double it when full, so that a list growing one entry at a time is moved only
  // a few times; lists always replaced are made to fit.
  static size_t Room(const Entries* current, size_t count) noexcept {
    if constexpr (!kEditsInPlace) return count;
    const size_t room = current ? current->capacity() : 0;
    return count <= room ? room : std::max(count, 2 * room);
  }

  // Appends entry (moved from only then) and answers true when the list could be changed in
  // place; a full list moves to a block with more room. Out of line, as is RemovedInPlace: a
  // change takes a lock anyway, and inlined into every caller they only swell it.
  [[gnu::noinline]] bool AddedInPlace(E& entry) {
    State& state = Created();
    std::unique_ptr<Entries> outgrown;  // freed after the lock: a block of moved-from entries
    std::lock_guard guard(state.writeLock);
    if (!state.Unwalked()) return false;
    Entries* current = const_cast<Entries*>(state.current.load(std::memory_order_relaxed));
    if (current != nullptr && !current->full()) {
      current->Append(std::move(entry));
      return true;
    }
    const size_t kept = current ? current->size() : 0;
    std::unique_ptr<Entries> next = Entries::Make(kept + 1, Room(current, kept + 1), [&](void* where, size_t i) {
      new (where) E(std::move(i < kept ? current->begin()[i] : entry));
    });
    state.current.store(next.get());
    _current.store(next.release());
    outgrown.reset(current);
    return true;
  }

  // Removes the first entry equal to entry and answers true when the list could be changed in
  // place (whether or not one was found).
  [[gnu::noinline]] bool RemovedInPlace(const E& entry) {
    State& state = Created();
    std::optional<E> removed;  // let go of after the lock: dropping a callable may run destructors
    std::lock_guard guard(state.writeLock);
    if (!state.Unwalked()) return false;
    Entries* current = const_cast<Entries*>(state.current.load(std::memory_order_relaxed));
    if (current == nullptr) return true;
    E* found = std::find(current->begin(), current->end(), entry);
    if (found != current->end()) removed.emplace(current->Take(static_cast<size_t>(found - current->begin())));
    return true;
  }

  // Swaps entry with the only entry of a list no walk is on, and answers true; entry then holds the
  // one it replaced, which the caller lets go of after the lock. False when the list must be
  // replaced instead.
  [[gnu::noinline]] bool AssignedInPlace(E& entry) {
    State& state = Created();
    std::lock_guard guard(state.writeLock);
    if (!state.Unwalked()) return false;
    Entries* current = const_cast<Entries*>(state.current.load(std::memory_order_relaxed));
    if (current == nullptr || current->size() != 1) return false;
    using std::swap;
    swap(*current->begin(), entry);
    return true;
  }

  // The message's share of the block's holds; walks on other threads hold one each.
  static constexpr int64_t kMessageHold = int64_t{1} << 32;

  struct State {
    explicit State(uint64_t ownerThread) noexcept : owner(ownerThread) {}
    ~State() { delete current.load(std::memory_order_relaxed); }

    const uint64_t owner;
    std::atomic<const Entries*> current{nullptr};
    // The owner thread's outermost walk is under way; stored by that thread alone.
    WordFlag ownerWalking;
    // Retired lists wait, or the message went away during the owner's walk.
    WordFlag pending;
    std::atomic<bool> orphaned{false};
    // The message's hold and one per walk under way on another thread; the last one to let go
    // frees the block.
    std::atomic<int64_t> holds{kMessageHold};
    Retired retired;  // guarded by writeLock
    SpinLock writeLock;

    bool OnOwner() const noexcept { return owner == ThreadNumber(); }

    // No walk is on the list: called by a writer holding the lock. Only the owner thread knows
    // its own walks without a barrier; walks elsewhere hold the block and take the lock to begin.
    bool Unwalked() const noexcept {
      return OnOwner() && !ownerWalking.load(std::memory_order_relaxed) && holds.load() == kMessageHold;
    }

    // Why a thread elsewhere may free a retired list once it sees no owner walk: the owner stores
    // its mark and then reads the list. The other thread's replacement of the list (an atomic
    // exchange, made by that thread or by a writer whose lock it took since) comes before its
    // process-wide barrier, and it reads the mark only after the barrier, which puts a full fence
    // into the owner's instruction stream at some point during the call. If that fence comes
    // after the owner's mark, the mark is visible before the other thread reads it: it sees the
    // walk, or the walk's end, stored with release after the walk was done with the old list. If
    // the fence comes before the mark, it comes before the owner's read of the list as well (the
    // compiler fence keeps the compiler from swapping the two; the processor may let a load pass
    // a store but not a fence) and after the replacement became visible, so that walk reads the
    // new list and never touches the old one. Either way no walk is on a list when it is freed,
    // and the owner pays one plain store per walk instead of two read-modify-writes.
    // Under the thread checker the same pairing is the plain one of sequentially consistent
    // operations: the mark stored then the list read, against the list replaced then the mark
    // read; at least one of the two reads sees the other side's store.
    static constexpr std::memory_order kMarkStore =
        kThreadChecker ? std::memory_order_seq_cst : std::memory_order_relaxed;
    static constexpr std::memory_order kMarkEnd =
        kThreadChecker ? std::memory_order_seq_cst : std::memory_order_release;
    static constexpr std::memory_order kMarkLoad =
        kThreadChecker ? std::memory_order_seq_cst : std::memory_order_acquire;
    static constexpr std::memory_order kListLoad =
        kThreadChecker ? std::memory_order_seq_cst : std::memory_order_acquire;

    // Marks the owner's outermost walk and reads the list it walks (the message's copy of
    // `current`, which a writer replaces together with it).
    const Entries* OwnerWalkBegan(const std::atomic<const Entries*>& list) noexcept {
      ownerWalking.store(true, kMarkStore);
      if constexpr (!kThreadChecker) std::atomic_signal_fence(std::memory_order_seq_cst);
      return list.load(kListLoad);
    }

    void Release(int64_t hold) {
      if (holds.fetch_sub(hold) == hold) delete this;
    }
    void OwnerWalkEnded() {
      ownerWalking.store(false, kMarkEnd);
      if (pending.load(std::memory_order_relaxed)) [[unlikely]]
        AfterOwnerWalk();
    }
    [[gnu::noinline]] void AfterOwnerWalk() {
      if (orphaned.load(std::memory_order_relaxed)) {
        Release(kMessageHold);
      } else {
        Reclaim(kMessageHold);
      }
    }
    // Frees the retired lists when no walk can still be on one: the block held by `held` alone
    // (the message, and the caller's own walk if it is on another thread) and no walk under way
    // on the owner thread.
    void Reclaim(int64_t held) {
      Retired garbage;  // freed after the lock: dropping callables may run destructors
      {
        std::lock_guard guard(writeLock);
        if (retired.empty() || holds.load() != held) return;
        if (!OnOwner()) {
          // A walk seen under way needs no barrier to keep the lists; the barrier is a system call.
          if (ownerWalking.load(std::memory_order_relaxed)) return;
          if (!kThreadChecker && !ProcessWideFence()) return;
        }
        if (ownerWalking.load(kMarkLoad)) return;
        garbage.swap(retired);
        pending.store(orphaned.load(std::memory_order_relaxed));
      }
    }
  };

  State& Created() {
    State* state = _state.load(std::memory_order_acquire);
    if (state != nullptr) return *state;
    std::lock_guard guard(_createLock);
    state = _state.load(std::memory_order_relaxed);
    if (state == nullptr) {
      state = new State(ThreadNumber());
      _state.store(state, std::memory_order_release);
      _owner.store(state->owner, std::memory_order_relaxed);
    }
    return *state;
  }

  std::atomic<State*> _state{nullptr};
  // Copies of the block's owner and current list kept in the message itself, so that the owner's
  // walk reads them side by side with the block's address instead of after it. 0 and null
  // until the block is made.
  std::atomic<uint64_t> _owner{0};
  std::atomic<const Entries*> _current{nullptr};
  SpinLock _createLock;
};

}  // namespace VelmorFW::EventDriven::framework_detail
