#pragma once
// The boss's health bar over a boss bot. Until the battle HUD's bars land it only keeps the hub it
// was bound to.
#include "engine/loop/Engine.h"

class BotNetwork;

class HealthBarBoss : public Component {
 public:
  void SetBotNetwork(const Ref<BotNetwork>& bot) { bot_ = bot; }
  const Ref<BotNetwork>& BoundBot() const { return bot_; }

 private:
  Ref<BotNetwork> bot_;
};
