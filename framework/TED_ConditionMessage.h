#pragma once

#include <utility>

#include "base/Errors.h"
#include "framework/Delegate.h"
#include "framework/SharedList.h"

namespace VelmorFW::EventDriven {

// A question put to a list of predicates: IsCan is true unless one of them says no.
class TED_ConditionMessage final {
 public:
  using Predicate = Delegate<bool()>;

  TED_ConditionMessage() noexcept = default;
  TED_ConditionMessage(const TED_ConditionMessage&) = delete;
  TED_ConditionMessage& operator=(const TED_ConditionMessage&) = delete;

  // Duplicates and empty predicates are accepted.
  void AddListener(Predicate listener) { _listeners.Add(std::move(listener)); }

  // Removes the first equal entry, if there is one.
  void RemoveListener(const Predicate& listener) { _listeners.RemoveFirst(listener); }
  // Removing a lambda can never match one added before (lambdas are equal only to their own
  // copies): refused at compile time. Add and remove Bind<&C::Op>(object) instead.
  template <framework_detail::BareFunctionObject F>
  void RemoveListener(F&&) {
    static_assert(framework_detail::kAlwaysFalse<F>,
                  "RemoveListener of a lambda never matches a listener: add and remove Bind<&C::Op>(object)");
  }

  // Empties the list.
  void RemoveAllListener() { _listeners.Clear(); }

  // Asks the predicates in order and answers false at the first that says no; the ones after it
  // are not asked. An empty predicate is not skipped: it throws NullReferenceError. A predicate
  // must not change this message's list; when one does and answers yes, the question cannot go
  // on over the list it was put to, and IsCan throws InvalidOperationError.
  bool IsCan() const {
    List::Reading reading(_listeners);
    const Entries* entries = reading.Get();
    if (entries == nullptr) return true;
    for (const Predicate& predicate : *entries) {
      if (!predicate()) return false;
      if (reading.Replaced()) {
        throw InvalidOperationError("The predicates of a condition were changed while it was asked.");
      }
    }
    return true;
  }

 private:
  using List = framework_detail::SharedList<Predicate>;
  using Entries = List::Entries;

  // Adding and removing between walks would copy the list if a callable's move could fail.
  static_assert(List::kEditsInPlace);

  List _listeners;
};

}  // namespace VelmorFW::EventDriven
