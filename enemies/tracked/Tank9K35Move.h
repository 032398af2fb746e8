#pragma once
// The tracked missile launcher: it drives the tank way and at every stop looks for the player's
// support helicopter, turns its launcher turret toward it (or toward the player when none is in
// the air), raises the launcher and fires one shot from every shown launch tube: homing missiles
// at the helicopter, or artillery rockets falling around the player. Then the turret returns to
// forward, the launcher comes down and the vehicle drives on. A helicopter that arrives after the
// stop's search is not engaged before the next stop. Main loop only.
#include <vector>

#include "config/gen/Forward.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/tracked/TankStugIVMove.h"

class Tank9K35Move : public TankStugIVMove {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // The launcher's goal X angles: raised and lowered.
  static constexpr float kRaised = -70, kLowered = 0;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketlanch;
  Ref<GameObject> rocketSource;
  Ref<Transform> ShakeRocketLanch;
  std::vector<Ref<Transform>> rocketLanchsPos;
  float turretRotaSpeed = 30;
  float delayLanchTime = 0.2f;
  // Kept from the statistics; no step of the stop waits for it.
  float attackDelayTime = 10;
  AnimationCurve rotaRocketLanchOnFire;
  Ref<BotSpawnConfig> rocketconfig;
  List<Ref<CarryAttribute>> carryAttributes;
  bool turnTurretDone = false;
  float rotaRocketLanchTime = 1;
  float rotaCountTime = 0;
  float endValueRocketLanch = kRaised;
  Ref<BotNetwork> heliSupport;
  float ShakeRocketLanchCountTime = 0;

  void InitVehical() override;
  void OnBotStoped() override;
  void OnDead(bool isDead) override;
  void GetNumberOfRocketAndRocketConfig();
  // The first friendly helicopter of the bot manager's list that is alive and shown, or none.
  static Ref<BotNetwork> FindHeliSupport();

 protected:
  void OnEnable() override;

 private:
  static bool InTheAir(const Ref<BotNetwork>& heli);
  Routine StartTurret();
  void RotaTurretToTarget();
  void RotaRocketLanch();
  void OnRocketLanchDone();
  Routine StartAttack();
  void StartShake();
  void ShakeOnFire();
  void RotaTurretToForward();
};

using Tank9K35Effect = DeathForwarder<Tank9K35Move>;
