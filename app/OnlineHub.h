#pragma once
// Online, the realtime hub client installed for as long as an OnlineHub lives (the menus' ticker
// and the data manager find it through the hub's seam; the data manager connects it once the
// account has come from the server). Offline there is no hub.
#include <memory>
#include <string>

#include "engine/core/Object.h"

class SignalRManager;

class OnlineHub {
 public:
  // With `ticked`, an object that survives scene loads ticks the hub every frame: it lives in the
  // engine that runs now, so make the hub once the run's engine is up.
  explicit OnlineHub(const std::string& server, bool ticked = false);
  ~OnlineHub();
  OnlineHub(const OnlineHub&) = delete;
  OnlineHub& operator=(const OnlineHub&) = delete;
  explicit operator bool() const { return static_cast<bool>(hub_); }
  void Tick();

 private:
  std::shared_ptr<SignalRManager> hub_;
  Ref<GameObject> ticker_;
};
