#pragma once
// Nullable, shared collections. A null list and an empty list are different answers, and
// shallow copies of records share their lists, so every collection is held through a Ref.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/ElementAlloc.h"
#include "base/Errors.h"
#include "base/Ref.h"
#include "base/Str.h"

template <class T>
using List = Ref<ListVec<T>>;

// A fixed array: a type of its own because arrays encode differently from lists.
template <class T>
struct ArrayOf : ListVec<T> {
  using Base = ListVec<T>;
  using Base::Base;
  ArrayOf() = default;
  explicit ArrayOf(ListVec<T> v) : ListVec<T>(std::move(v)) {}
  // From a plain vector (a copy: the storage of the two kinds is not interchangeable).
  explicit ArrayOf(const std::vector<T>& v) : ListVec<T>(v.begin(), v.end()) {}
};

template <class T>
using Array = Ref<ArrayOf<T>>;

// A list's elements against a plain vector's (the other order is rewritten from this one).
template <class T, class A>
requires(!std::is_same_v<A, ElementAlloc<T>>) bool operator==(const ListVec<T>& list, const std::vector<T, A>& plain) {
  return std::equal(list.begin(), list.end(), plain.begin(), plain.end());
}

using Bytes = Ref<ListVec<uint8_t>>;

template <class T>
List<T> NewList() {
  return New<ListVec<T>>();
}
template <class T>
List<T> NewList(std::initializer_list<T> items) {
  return New<ListVec<T>>(items);
}
template <class T>
Array<T> NewArray() {
  return New<ArrayOf<T>>();
}
template <class T>
Array<T> NewArray(std::initializer_list<T> items) {
  return New<ArrayOf<T>>(items);
}
inline Bytes NewBytes(ListVec<uint8_t> b = {}) { return New<ListVec<uint8_t>>(std::move(b)); }
// From a plain vector, as files and sockets hand their bytes over (a copy). A template, so that a
// braced list of bytes still goes to the overload above.
template <class A>
requires(!std::is_same_v<A, ElementAlloc<uint8_t>>) Bytes NewBytes(const std::vector<uint8_t, A>& b) {
  return New<ListVec<uint8_t>>(b.begin(), b.end());
}

// Key hashing and equality as the original platform's dictionaries compare keys: floats by
// value with NaN equal to NaN and -0 equal to +0; null string keys are rejected.
template <class K>
struct MapKeyTraits {
  static size_t Hash(const K& k) { return std::hash<K>()(k); }
  static bool Eq(const K& a, const K& b) { return a == b; }
  static void Check(const K&) {}
};
template <class F>
requires std::is_floating_point_v<F>
struct MapKeyTraits<F> {
  static F Norm(F f) { return std::isnan(f) ? std::numeric_limits<F>::quiet_NaN() : (f == 0 ? F(0) : f); }
  static size_t Hash(F k) {
    F n = Norm(k);
    return std::isnan(n) ? 0x7fc00000u : std::hash<F>()(n);
  }
  static bool Eq(F a, F b) { return a == b || (std::isnan(a) && std::isnan(b)); }
  static void Check(F) {}
};
template <class E>
requires std::is_enum_v<E>
struct MapKeyTraits<E> {
  static size_t Hash(E k) { return std::hash<std::underlying_type_t<E>>()(static_cast<std::underlying_type_t<E>>(k)); }
  static bool Eq(E a, E b) { return a == b; }
  static void Check(E) {}
};
template <>
struct MapKeyTraits<Str> {
  static size_t Hash(const Str& k) { return std::hash<Str>()(k); }
  static bool Eq(const Str& a, const Str& b) { return a == b; }
  static void Check(const Str& k) {
    if (k.IsNull()) throw ArgumentNullError("key");
  }
};
// Date-times (the sale dates of a holiday event, say) are the same key when their instants are
// equal, whatever their kind, as DateTime's own equality has it.
template <>
struct MapKeyTraits<DateTime> {
  static size_t Hash(const DateTime& k) { return std::hash<int64_t>()(k.Ticks()); }
  static bool Eq(const DateTime& a, const DateTime& b) { return a == b; }
  static void Check(const DateTime&) {}
};

// Insertion-ordered map with the enumeration order of the original platform's dictionary:
// entries sit in slots in the order they were added; Set on an existing key keeps its slot;
// a removed slot goes on a free list and the next Add refills the most recently freed slot.
// Changing the map while iterating it throws InvalidOperationError instead of corrupting.
template <class K, class V>
class OrderedMap {
  struct Slot {
    K key{};
    V value{};
    bool used = false;
    int nextFree = -1;
  };

  // The slots in order: the first kInlineSlots inside the map object, the rest in a vector. Most
  // maps hold one or two entries, so a map then costs no allocation of its own beyond the object
  // (which a reader may place next to its record). Slots past the end stay default.
  static constexpr size_t kInlineSlots = 2;
  class Slots {
   public:
    Slots() = default;
    Slots(const Slots&) = default;
    Slots& operator=(const Slots&) = default;
    // A moved-from map is left empty, as a moved-from vector of slots was.
    Slots(Slots&& o) noexcept : inline_(std::move(o.inline_)), more_(std::move(o.more_)), size_(o.size_) { o.clear(); }
    Slots& operator=(Slots&& o) noexcept {
      if (this != &o) {
        inline_ = std::move(o.inline_);
        more_ = std::move(o.more_);
        size_ = o.size_;
        o.clear();
      }
      return *this;
    }

    size_t size() const noexcept { return size_; }
    Slot& operator[](size_t i) noexcept { return i < kInlineSlots ? inline_[i] : more_[i - kInlineSlots]; }
    const Slot& operator[](size_t i) const noexcept { return i < kInlineSlots ? inline_[i] : more_[i - kInlineSlots]; }
    // A default slot at the end.
    void emplace_back() {
      if (size_ >= kInlineSlots) more_.emplace_back();
      ++size_;
    }
    void clear() noexcept {
      for (size_t i = 0; i < kInlineSlots && i < size_; ++i) inline_[i] = Slot{};
      more_.clear();
      size_ = 0;
    }

   private:
    std::array<Slot, kInlineSlots> inline_{};
    std::vector<Slot> more_;
    size_t size_ = 0;
  };

 public:
  using key_type = K;
  using mapped_type = V;

  struct Entry {
    const K& Key;
    V& Value;
  };
  struct ConstEntry {
    const K& Key;
    const V& Value;
  };

  template <bool Const>
  class Iter {
    using MapT = std::conditional_t<Const, const OrderedMap, OrderedMap>;

   public:
    Iter(MapT* m, size_t i) : m_(m), i_(i), version_(m->version_) { Skip(); }
    auto operator*() const {
      Check();
      auto& s = m_->slots_[i_];
      if constexpr (Const) {
        return ConstEntry{s.key, s.value};
      } else {
        return Entry{s.key, s.value};
      }
    }
    Iter& operator++() {
      Check();
      ++i_;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }

   private:
    void Check() const {
      if (version_ != m_->version_)
        throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
    }
    void Skip() {
      while (i_ < m_->slots_.size() && !m_->slots_[i_].used) ++i_;
    }
    MapT* m_;
    size_t i_;
    uint64_t version_;
  };

  OrderedMap() = default;

  int Count() const noexcept { return count_; }
  bool Empty() const noexcept { return count_ == 0; }

  // Adds a new key; throws DuplicateKeyError when the key is present.
  void Add(const K& key, V value) {
    MapKeyTraits<K>::Check(key);
    if (Lookup(key) >= 0) throw DuplicateKeyError();
    Insert(key, std::move(value));
  }
  // Adds or replaces; a replaced entry keeps its place.
  void Set(const K& key, V value) {
    MapKeyTraits<K>::Check(key);
    if (int slot = Lookup(key); slot >= 0) {
      slots_[slot].value = std::move(value);
      return;
    }
    Insert(key, std::move(value));
  }
  bool TryAdd(const K& key, V value) {
    MapKeyTraits<K>::Check(key);
    if (Lookup(key) >= 0) return false;
    Insert(key, std::move(value));
    return true;
  }
  // Throws KeyNotFoundError when absent.
  V& Get(const K& key) {
    V* v = Find(key);
    if (!v) throw KeyNotFoundError();
    return *v;
  }
  const V& Get(const K& key) const {
    const V* v = Find(key);
    if (!v) throw KeyNotFoundError();
    return *v;
  }
  V* Find(const K& key) {
    MapKeyTraits<K>::Check(key);
    int slot = Lookup(key);
    return slot < 0 ? nullptr : &slots_[slot].value;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (!v) {
      out = V{};
      return false;
    }
    out = *v;
    return true;
  }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  bool Remove(const K& key) {
    MapKeyTraits<K>::Check(key);
    int slot;
    if (table_.empty()) {
      slot = Scan(key);
      if (slot < 0) return false;
    } else {
      size_t cell = Cell(key);
      if (table_[cell] < 0) return false;
      slot = table_[cell];
      table_[cell] = kTombstone;
      ++tombstones_;
    }
    slots_[slot] = Slot{};
    slots_[slot].nextFree = freeList_;
    freeList_ = slot;
    --count_;
    ++version_;
    return true;
  }
  void Clear() {
    slots_.clear();
    table_.clear();
    tombstones_ = 0;
    freeList_ = -1;
    count_ = 0;
    ++version_;
  }

  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(count_);
    for (auto e : *this) out.push_back(e.Key);
    return out;
  }
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(count_);
    for (auto e : *this) out.push_back(e.Value);
    return out;
  }

  // Calls fn(key, value) for every entry in order; for walks that do not change the map (no
  // modification check).
  template <class Fn>
  void ForEachEntry(Fn&& fn) const {
    for (size_t i = 0, n = slots_.size(); i < n; ++i) {
      const Slot& s = slots_[i];
      if (s.used) fn(s.key, s.value);
    }
  }

  Iter<false> begin() { return Iter<false>(this, 0); }
  Iter<false> end() { return Iter<false>(this, slots_.size()); }
  Iter<true> begin() const { return Iter<true>(this, 0); }
  Iter<true> end() const { return Iter<true>(this, slots_.size()); }

 private:
  // The index: an open-addressed table of slot numbers (linear probing, a power of two in size),
  // so a map costs two allocations however many entries it has (one for the slots past the inline
  // ones). A map of a few entries has no index: its keys are compared in stored order.
  static constexpr int kEmpty = -1;
  static constexpr int kTombstone = -2;
  static constexpr int kScanned = 8;

  // The slot of a key in a map without an index, or -1.
  int Scan(const K& key) const {
    for (size_t s = 0; s < slots_.size(); ++s) {
      if (slots_[s].used && MapKeyTraits<K>::Eq(slots_[s].key, key)) return static_cast<int>(s);
    }
    return -1;
  }

  size_t Home(const K& key) const {
    // Fibonacci hashing spreads the identity hashes of integers over the table.
    uint64_t h = static_cast<uint64_t>(MapKeyTraits<K>::Hash(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (table_.size() - 1);
  }
  // The cell holding key's slot, or else the empty cell that ends its probe sequence.
  size_t Cell(const K& key) const {
    if (table_.empty()) return 0;
    size_t mask = table_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      int t = table_[i];
      if (t == kEmpty) return i;
      if (t >= 0 && MapKeyTraits<K>::Eq(slots_[t].key, key)) return i;
    }
  }
  int Lookup(const K& key) const {
    if (table_.empty()) return Scan(key);
    int t = table_[Cell(key)];
    return t >= 0 ? t : -1;
  }
  // Puts a slot number for a key known to be absent in the first free cell of its sequence.
  void Place(const K& key, int slot) {
    size_t mask = table_.size() - 1;
    size_t i = Home(key);
    while (table_[i] >= 0) i = (i + 1) & mask;
    if (table_[i] == kTombstone) --tombstones_;
    table_[i] = slot;
  }
  // Keeps at least a quarter of the cells empty so that every probe ends.
  void Reserve(int entries) {
    if (table_.empty() && entries <= kScanned) return;
    if (!table_.empty() && static_cast<size_t>(entries + tombstones_) * 4 < table_.size() * 3) return;
    size_t size = 8;
    while (static_cast<size_t>(entries) * 2 > size) size *= 2;
    table_.assign(size, kEmpty);
    tombstones_ = 0;
    for (size_t s = 0; s < slots_.size(); ++s) {
      if (slots_[s].used) Place(slots_[s].key, static_cast<int>(s));
    }
  }

  void Insert(const K& key, V value) {
    Reserve(count_ + 1);
    int slot;
    if (freeList_ >= 0) {
      slot = freeList_;
      freeList_ = slots_[slot].nextFree;
    } else {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
    slots_[slot].key = key;
    slots_[slot].value = std::move(value);
    slots_[slot].used = true;
    slots_[slot].nextFree = -1;
    if (!table_.empty()) Place(key, slot);
    ++count_;
    ++version_;
  }

  Slots slots_;
  std::vector<int> table_;
  int tombstones_ = 0;
  int freeList_ = -1;
  int count_ = 0;
  uint64_t version_ = 0;
};

template <class K, class V>
using Map = Ref<OrderedMap<K, V>>;

template <class K, class V>
Map<K, V> NewMap() {
  return New<OrderedMap<K, V>>();
}
