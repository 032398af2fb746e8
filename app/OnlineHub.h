#pragma once
// Online, the run's one realtime hub client, installed for as long as the OnlineHub lives (the
// menus, the battle's screens and the data manager find it through the hub's seam; the data
// manager connects it once the account has come from the server). It stays up, and connected,
// through every engine the run steps in turn: the start-up's with the battle that may follow it,
// the road's with its battle, the main menu's after it. Offline there is no hub.
#include <memory>
#include <string>

#include "engine/core/Object.h"

class SignalRManager;

class OnlineHub {
 public:
  explicit OnlineHub(const std::string& server);
  ~OnlineHub();
  OnlineHub(const OnlineHub&) = delete;
  OnlineHub& operator=(const OnlineHub&) = delete;
  explicit operator bool() const { return static_cast<bool>(hub_); }
  // An object of the engine that runs now, kept across its scene loads, that ticks the hub in each
  // of its frames; none offline. The holder destroys it when done with that engine.
  Ref<GameObject> MakeTicker() const;

 private:
  std::shared_ptr<SignalRManager> hub_;
};
