#pragma once
// An ordered list of parameterless callbacks that a component runs from its per-frame step:
// adding appends (duplicates allowed), removing takes out the last equal entry, and running calls
// a copy of the list, so changes made by the callbacks take effect from the next run. Behaviours
// switch themselves on and off this way. A component empties its chains when it is disabled (a
// callback bound to its own component holds it). Main loop only.
#include <vector>

#include "framework/Delegate.h"

class ActionChain {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  void Add(Action action) { actions_.push_back(std::move(action)); }
  void Remove(const Action& action) {
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
      if (*it == action) {
        actions_.erase(std::next(it).base());
        return;
      }
  }
  void Invoke() const {
    const std::vector<Action> snapshot = actions_;
    for (const Action& a : snapshot) a();
  }
  void Clear() { actions_.clear(); }
  bool Empty() const { return actions_.empty(); }
  size_t Count() const { return actions_.size(); }

 private:
  std::vector<Action> actions_;
};
