#pragma once
// A mech boss's entrance: its carrier starts off to one side of the player (left or right by the
// seeded source), is pointed at a spot 100 m ahead of the player and sweeps there in 4 s with its
// rotor spinning, then blows up; the first unit it carries (the boss) is spawned where it blew up
// 0.2 s later. Once per enabling. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/loop/Engine.h"

class SetupBeforeAppearing : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  static constexpr float kRunSeconds = 4;
  // How far ahead of the player the run ends.
  static constexpr float kRunLength = 100;
  static constexpr float kSpinPerFrame = 50;  // degrees about the rotor's own z axis
  static constexpr float kBossDelay = 0.2f;
  static constexpr int kCrashDamage = 1000;

  Ref<GameObject> explosionSource;
  Ref<BotNetwork> botNet;
  Ref<BotNetwork> mechBossNet;
  Ref<Transform> rotabody;
  Ref<Transform> target;
  Vector3 endDestination;
  int height = 0;
  int angle = 0;  // degrees either side of the player's facing
  int distance = 0;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  // The end of the run: the carrier is destroyed, its blast shown, the boss called for.
  void KillBot();
  // The first carried configuration, spawned where the carrier was last.
  void SpawnMechBoss();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  // A run cut short (the bot manager's own enabling, a hidden bot) is not finished later; the
  // boss already called for still comes.
  void OnDisable() override;
  void Update() override;

 private:
  Vector3 lastPosition_;
};
