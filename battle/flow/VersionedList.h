#pragma once
// A list that numbers its states: a reader that kept what it saw together with the list's version
// knows the list is unchanged while the version is, without comparing the entries again.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class VersionedList {
 public:
  VersionedList() noexcept : version_(NextVersion()) {}
  VersionedList(const VersionedList& other) : items_(other.items_), version_(NextVersion()) {}
  VersionedList& operator=(const VersionedList& other) {
    std::vector<T> copy = other.items_;
    items_.swap(copy);
    Changed();
    return *this;
  }

  // Every change gives the list a version no list has had before, so a version kept from
  // one list never matches another list, nor a list made later at the same address.
  uint64_t Version() const noexcept { return version_; }

  // The entries are read through the list (or as the vector they are) and changed only by it.
  const std::vector<T>& Items() const noexcept { return items_; }
  operator const std::vector<T>&() const noexcept { return items_; }
  typename std::vector<T>::const_iterator begin() const noexcept { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const noexcept { return items_.end(); }
  size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  const T& operator[](size_t i) const noexcept { return items_[i]; }

  void push_back(T item) {
    items_.push_back(std::move(item));
    Changed();
  }
  void clear() noexcept {
    items_.clear();
    Changed();
  }
  // Removes every entry equal to `item`; answers how many went.
  size_t Erase(const T& item) {
    return EraseIf([&](const T& entry) { return entry == item; });
  }
  // Removes every entry `remove` answers true for; answers how many went. The version moves
  // even when `remove` throws halfway.
  template <class Pred>
  size_t EraseIf(Pred remove) {
    struct Moved {
      VersionedList* list;
      ~Moved() { list->Changed(); }
    } moved{this};
    return std::erase_if(items_, remove);
  }

 private:
  static uint64_t NextVersion() noexcept {
    static std::atomic<uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  void Changed() noexcept { version_ = NextVersion(); }

  std::vector<T> items_;
  uint64_t version_;
};
