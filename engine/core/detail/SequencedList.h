#pragma once
// Components kept in registration order (a sequence number given once per component), for the
// subsystems that step their components each frame. Removal leaves a hole that is compacted
// later, and additions made while the list is being walked wait until the walk ends, so a walk
// never skips or repeats an entry when its callbacks enable or disable others.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class SequencedList {
 public:
  void Add(int64_t seq, T* item) {
    if (walking_ > 0) {
      pending_.push_back({seq, item});
      return;
    }
    Insert({seq, item});
  }
  void Remove(T* item) {
    for (auto& e : items_) {
      if (e.second == item) {
        e.second = nullptr;
        holes_ = true;
      }
    }
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [item](const Entry& e) { return e.second == item; }),
        pending_.end());
  }
  // fn(T&) for every entry in sequence order.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walking_;
    struct Done {
      SequencedList& l;
      ~Done() {
        if (--l.walking_ == 0) l.Settle();
      }
    } done{*this};
    for (size_t i = 0; i < items_.size(); ++i) {
      if (T* t = items_[i].second) fn(*t);
    }
  }
  bool Empty() const { return items_.empty() && pending_.empty(); }
  size_t Size() const {
    size_t n = pending_.size();
    for (auto& e : items_) n += e.second != nullptr;
    return n;
  }

 private:
  using Entry = std::pair<int64_t, T*>;
  void Insert(Entry e) {
    auto at =
        std::upper_bound(items_.begin(), items_.end(), e.first, [](int64_t s, const Entry& x) { return s < x.first; });
    items_.insert(at, e);
  }
  void Settle() {
    if (holes_) {
      items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return e.second == nullptr; }),
                   items_.end());
      holes_ = false;
    }
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& e : pending) Insert(e);
  }
  std::vector<Entry> items_;
  std::vector<Entry> pending_;
  int walking_ = 0;
  bool holes_ = false;
};
