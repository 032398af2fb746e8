#pragma once
// The change events of the local settings. Listeners are callables bound to an operation and its
// object, so that RemoveListener with an equal callable finds the one added.
#include <utility>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "framework/EventDriven.h"

template <class... A>
class SettingEvent {
 public:
  using Listener = VelmorFW::EventDriven::Delegate<void(A...)>;

  void AddListener(Listener listener) { message_.AddListener(std::move(listener)); }
  void RemoveListener(const Listener& listener) { message_.RemoveListener(listener); }
  void RemoveAllListeners() { message_.RemoveAllListener(); }
  // Calls the listeners in the order added; nothing when there are none.
  void Invoke(A... args) const { message_.Publish(args...); }

 private:
  VelmorFW::EventDriven::TED_VoidMessage<A...> message_;
};

class OnLinkFacebookEvent : public SettingEvent<int32_t> {};
class OnGraphicEvent : public SettingEvent<> {};
class OnSensitiveEvent : public SettingEvent<float> {};
class OnSettingBoolEvent : public SettingEvent<bool> {};
class OnKillInfoEvent : public SettingEvent<Ref<Korvane::ConfigData::Models::KillInfo>> {};
