#pragma once
// An ordered list of parameterless callbacks that a component runs from its per-frame step:
// adding appends (duplicates allowed), removing takes out the last equal entry, and running calls
// the list as it was when the run began, so changes made by the callbacks take effect from the
// next run (the list is copied only when a callback changes it, before the change). Behaviours
// switch themselves on and off this way. A component empties its chains when it is disabled and
// when its bot dies (a callback bound to its own component holds it). Main loop only.
//
// An entry added as Bind<&C::Op>(object) also carries the operation's name ("Op"), so a caller
// can ask whether any entry runs an operation of that name: an override bound through the derived
// class has the same name, and counts.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/Delegate.h"

namespace action_chain_detail {
// "Op" of the operation &C::Op, read from the compiler's name of this instantiation.
inline std::string_view LastNamePart(std::string_view pretty) {
  const size_t start = pretty.find("M = ");
  if (start == std::string_view::npos) return {};
  std::string_view bound = pretty.substr(start + 4);
  bound = bound.substr(0, bound.find_first_of(";]"));
  const size_t colons = bound.rfind("::");
  return colons == std::string_view::npos ? bound : bound.substr(colons + 2);
}
template <auto M>
std::string_view OperationName() {
  static const std::string_view name = LastNamePart(__PRETTY_FUNCTION__);
  return name;
}
}  // namespace action_chain_detail

class ActionChain {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  // Copies and moves take the entries, never a run's state.
  ActionChain() = default;
  ActionChain(const ActionChain& other) : entries_(other.entries_) {}
  ActionChain(ActionChain&& other) {
    other.KeepRunList();
    entries_ = std::move(other.entries_);
  }
  ActionChain& operator=(const ActionChain& other) {
    if (this != &other) {
      KeepRunList();
      entries_ = other.entries_;
    }
    return *this;
  }
  ActionChain& operator=(ActionChain&& other) {
    if (this != &other) {
      KeepRunList();
      other.KeepRunList();
      entries_ = std::move(other.entries_);
    }
    return *this;
  }

  // An unnamed entry (a callable made elsewhere).
  void Add(Action action) {
    KeepRunList();
    entries_.push_back({std::move(action), {}});
  }
  // A named entry: the bound operation's own name.
  template <auto M>
  void Add(const VelmorFW::EventDriven::BoundOperation<M>& operation) {
    KeepRunList();
    entries_.push_back({Action(operation), action_chain_detail::OperationName<M>()});
  }
  void Remove(const Action& action) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->action == action) {
        KeepRunList();
        entries_.erase(std::next(it).base());
        return;
      }
  }
  // Whether an entry runs an operation named `name`.
  bool Contains(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return true;
    return false;
  }
  void Invoke() const {
    if (running_) {
      // A run from inside a run (rare) walks a copy of its own.
      const std::vector<Entry> snapshot = entries_;
      for (const Entry& e : snapshot) e.action();
      return;
    }
    // Nearly every run changes nothing, so it walks the list in place; the first change made
    // meanwhile keeps the list as it was (and what it holds alive) for the rest of the run.
    struct Run {
      const ActionChain& chain;
      explicit Run(const ActionChain& c) : chain(c) { chain.running_ = true; }
      ~Run() {
        chain.running_ = false;
        chain.runList_.reset();
      }
    } run(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) (runList_ ? *runList_ : entries_)[i].action();
  }
  void Clear() {
    if (!entries_.empty()) KeepRunList();
    entries_.clear();
  }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  // How many entries run an operation named `name`.
  size_t Count(std::string_view name) const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.name == name ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    Action action;
    std::string_view name;
  };
  // Before a change made while a run walks the list in place.
  void KeepRunList() {
    if (running_ && !runList_) runList_ = std::make_unique<const std::vector<Entry>>(entries_);
  }
  std::vector<Entry> entries_;
  mutable bool running_ = false;
  // The list as the current run began, once a callback has changed it.
  mutable std::unique_ptr<const std::vector<Entry>> runList_;
};
