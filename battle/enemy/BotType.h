#pragma once
// Names of the enemy kinds, the enemy marker components and the enemy hit-box scaler.
#include <string>

#include "battle/flow/RemotePlayerCollider.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"

class BotNetwork;

class BotType {
 public:
  // The display name of a kind code; unknown codes give kind 0's name.
  static std::string GetNameByType(int type);
  // The localised text of a key, or the key itself.
  static std::string GetI2(const std::string& content);
  static std::string ShoreHoldMission() { return "Tiêu diệt {0} {1} {2}"; }
  static std::string bot_type0_name() { return GetI2("bot_type0_name"); }
  static std::string bot_type1_name() { return GetI2("bot_type1_name"); }
  static std::string bot_type2_name() { return GetI2("bot_type2_name"); }
  static std::string bot_type3_name() { return GetI2("bot_type3_name"); }
  static std::string bot_type4_name() { return "Xe oto"; }
  static std::string bot_type5_name() { return "Xe tăng"; }
  static std::string bot_type6_name() { return "Máy bay bắn đạn"; }
  static std::string bot_type7_name() { return "Máy bay bắn đạn bazoka"; }
  static std::string bot_type8_name() { return "Thuyền"; }
  static std::string bot_type9_name() { return "Máy bay chở lính"; }
  static std::string bot_type10_name() { return "Lính cảm tử"; }
  static std::string bot_type11_name() { return "Xe bắn súng"; }
};

// A marker on enemy templates.
class EnemyEntity : public Component {};

// The enemy's hit colliders, scaled by the player-versus-enemy hit-box configuration.
class EnemyCollider : public RemotePlayerCollider {
 public:
  Ref<Korvane::ConfigData::Models::HitBoxConfig> GetHitBoxConfig() override;
};

// A trigger that kills its own enemy on contact with any trigger collider.
class EnemyDetect : public Component, public TriggerListener {
 public:
  Ref<BotNetwork> bot;
  void OnTriggerEnter(Collider& other) override;

 protected:
  void Awake() override;
  void OnDestroy() override { bot = nullptr; }
};

// The legacy statistics asset; the configuration's EnemyStats took its place.
struct EnemyStats_Old {
  int bravery = 50;
  int health = 200;
  float attackDuration = 5;
  float attackRate = 1;
  float damageMinPercent = 40;
  float damageMaxPercent = 60;
  bool findPlayerOnly = false;
  float searchDuration = 4;
  float searchInterval = 1;
  float FOVHorizontal = 60;
  float FOVHorizontalCounter = 10;
  float attackInaccuracy = 1.5f;
};
