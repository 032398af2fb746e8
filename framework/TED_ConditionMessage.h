#pragma once

#include <algorithm>
#include <memory>
#include <vector>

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
  void AddListener(Predicate listener) {
    _listeners.Replace([&](const Entries* current) {
      auto next = current ? std::make_unique<Entries>(*current) : std::make_unique<Entries>();
      next->push_back(std::move(listener));
      return next;
    });
  }

  // Removes the first equal entry, if there is one.
  void RemoveListener(const Predicate& listener) {
    _listeners.Replace([&](const Entries* current) -> std::unique_ptr<Entries> {
      if (current == nullptr) return nullptr;
      auto it = std::find(current->begin(), current->end(), listener);
      if (it == current->end()) return nullptr;
      auto next = std::make_unique<Entries>();
      next->reserve(current->size() - 1);
      next->insert(next->end(), current->begin(), it);
      next->insert(next->end(), std::next(it), current->end());
      return next;
    });
  }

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
  using List = detail::SharedList<Predicate>;
  using Entries = List::Entries;

  List _listeners;
};

}  // namespace VelmorFW::EventDriven
