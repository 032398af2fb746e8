#pragma once
// One server call of a screen (or of a part a screen owns), named by its key: run on a worker
// with the owner's incoming set, its answer handed to the owner on the main loop only while the
// owner exists. The owner is told the call ended (its guard on `key` freed, the loading overlay
// hidden, through its own CallEnded) whether the call answered or failed, so one call per key is
// in flight from the press to the answer.
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "ui/shell/RouterSets.h"

template <class Owner, class R>
struct OwnedCall {
  using A = SocketI_UIManager::RecordAnswer<R>;
  std::weak_ptr<Owner> owner;
  std::string key;
  std::function<A()> work;
  std::function<void(Owner&, const A&)> answered;

  static std::shared_ptr<Owner> Alive(const std::weak_ptr<Owner>& o) {
    std::shared_ptr<Owner> c = o.lock();
    return c && !c->IsDestroyed() ? c : nullptr;
  }
  A Run() { return work ? work() : A(); }
  void Answered(const A& a) {
    if (auto c = Alive(owner)) {
      c->CallEnded(key);
      if (answered) answered(*c, a);
    }
  }
  void Failed(std::exception_ptr) {
    if (auto c = Alive(owner)) c->CallEnded(key);
  }
};

template <class Owner, class R>
void StartOwnedCall(const std::shared_ptr<OwnedCall<Owner, R>>& call) {
  using C = OwnedCall<Owner, R>;
  using A = typename C::A;
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  Workers::Run(Delegate<A()>(Bind<&C::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&C::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&C::Failed>(call)));
}

// Builds and starts one call of `owner` (held through `self`) under `key`: `work` runs on the
// worker, `answered` on the main loop.
template <class Owner, class R>
void StartOwnedCall(std::weak_ptr<Owner> self, std::string key, std::function<typename OwnedCall<Owner, R>::A()> work,
                    std::function<void(Owner&, const typename OwnedCall<Owner, R>::A&)> answered) {
  auto call = std::make_shared<OwnedCall<Owner, R>>();
  call->owner = std::move(self);
  call->key = std::move(key);
  call->work = std::move(work);
  call->answered = std::move(answered);
  StartOwnedCall(call);
}

// The keys of an owner's calls in flight: a key is claimed at the press and ended by CallEnded,
// so a slow server is never asked twice for one operation.
class CallsInFlight {
 public:
  bool Claim(const std::string& key) { return keys_.insert(key).second; }
  void End(const std::string& key) { keys_.erase(key); }
  bool Has(const std::string& key) const { return keys_.count(key) > 0; }
  bool Any() const { return !keys_.empty(); }

 private:
  std::set<std::string> keys_;
};

// The work of a call through the port `Port` (a member of the screen's incoming set) with `args`,
// read when the call runs: a port nobody wired answers nothing.
template <auto Port, class In, class... A>
auto PortCall(const Ref<In>& in, A... args) {
  return [in, args...]() {
    const auto& port = (*in).*Port;
    return port ? port->Call(args...) : nullptr;
  };
}
