#pragma once

#include <utility>

#include "framework/Delegate.h"
#include "framework/SharedList.h"

namespace VelmorFW::EventDriven {

// An event with any number of listeners (zero to four arguments).
//
// Publish walks the list that was current when it began: AddListener and RemoveListener change
// the list in place when no Publish is under way and put a new list in place when one is. So a
// listener added during a Publish is first called by the next one, and a listener removed during
// a Publish is still called by the current one when it comes later. A worker thread may publish
// while the main loop changes the list. Publish allocates nothing.
template <class... A>
class TED_VoidMessage final {
 public:
  using Listener = Delegate<void(A...)>;

  TED_VoidMessage() noexcept = default;
  TED_VoidMessage(const TED_VoidMessage&) = delete;
  TED_VoidMessage& operator=(const TED_VoidMessage&) = delete;

  // The same listener may be added more than once, and an empty one may be added.
  void AddListener(Listener listener) { _listeners.Add(std::move(listener)); }

  // Removes the first entry equal to listener, if there is one.
  void RemoveListener(const Listener& listener) { _listeners.RemoveFirst(listener); }
  // Removing a lambda can never match one added before (lambdas are equal only to their own
  // copies): refused at compile time. Add and remove Bind<&C::Op>(object) instead.
  template <framework_detail::BareFunctionObject F>
  void RemoveListener(F&&) {
    static_assert(framework_detail::kAlwaysFalse<F>,
                  "RemoveListener of a lambda never matches a listener: add and remove Bind<&C::Op>(object)");
  }

  // Empties the list; a message that never had a list keeps having none.
  void RemoveAllListener() { _listeners.Clear(); }

  // Calls the listeners in order, skipping empty entries. A listener that throws ends the walk
  // and its error reaches the caller.
  void Publish(framework_detail::Param<A>... args) const {
    _listeners.Walk([&](const Entries* entries) {
      if (entries == nullptr) return;
      for (const Listener& listener : *entries) listener.CallIfSet(args...);
    });
  }

  // Whether the list holds exactly this one listener (a caller that wants one listener and
  // already has it need not empty and refill the list).
  bool HoldsOnly(const Listener& listener) const {
    typename List::Reading reading(_listeners);
    const Entries* entries = reading.Get();
    return entries != nullptr && entries->size() == 1 && *entries->begin() == listener;
  }

  // The number of entries, empty ones included.
  int Count() const requires(sizeof...(A) == 1) {
    typename List::Reading reading(_listeners);
    return reading.Get() ? static_cast<int>(reading.Get()->size()) : 0;
  }

 private:
  using List = framework_detail::SharedList<Listener>;
  using Entries = typename List::Entries;

  // Adding and removing between walks would copy the list if a callable's move could fail.
  static_assert(List::kEditsInPlace);

  List _listeners;
};

}  // namespace VelmorFW::EventDriven
