#include "ui/shell/CountdownRefresh.h"

#include <utility>

#include "engine/core/Time.h"

void CountdownRefresh::Ask(Component& owner, VelmorFW::EventDriven::Delegate<void()> ask) {
  if (asking_ || pending_.IsRunning()) return;
  const double now = Time::UnscaledTimeAsDouble();
  if (last_ >= 0.0 && now - last_ < floor_) {
    pending_ = owner.StartCoroutine(Later(static_cast<float>(floor_ - (now - last_)), &owner, std::move(ask)));
    return;
  }
  last_ = now;
  // The answer may start the count-down whose end asks again: that ask comes after this one.
  asking_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{asking_};
  ask.CallIfSet();
}

Routine CountdownRefresh::Later(float wait, Component* owner, VelmorFW::EventDriven::Delegate<void()> ask) {
  co_await WaitForSeconds(wait);
  pending_ = Coroutine();
  Ask(*owner, std::move(ask));
}
