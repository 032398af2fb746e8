#pragma once
// The enemies' answers to the player's homing rockets. A rocket that settles on an enemy's lock
// point tells the enemy's hub; each component here answers that notice its own way: interceptor
// rockets, turning away or flares that drag the lock point, a jammer that removes the rocket, a
// catch that sends it back, dodges, and a small launcher of smoke rockets. A template carries the
// ones its designer chose. Main loop only.
#include <cstdint>
#include <vector>

#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class Grenade;

// What the flare component needs of an aircraft's mover: the roll that turns it away from a rocket
// coming at its nose. The aircraft movers provide it.
class IRocketAvoidingMover {
 public:
  virtual ~IRocketAvoidingMover() = default;
  virtual void RotaBodyToAvoidRocket() = 0;
};

// What the mech's dodge needs of its mover.
class IRocketEvadingMover {
 public:
  virtual ~IRocketEvadingMover() = default;
  virtual float& DelayEvadeCountTime() = 0;
  virtual void SetEvading(bool evading) = 0;
  virtual void SetSlideOnStop(bool slide) = 0;
  virtual void EvadePlayerRocket() = 0;
};

// Shared life of the counter-measures with uses and a cooldown: subscribe 0.1 s after enabling,
// restore the designer's counts, be ready at once.
class RocketCounterBase : public Component {
 public:
  Ref<BotNetwork> botNet;
  int32_t TimesPrevent = 10;
  int32_t numberRockets = 2;
  int32_t delayTime = 10;
  float distanceStartPrevent = 60;
  ActionChain preventAction;
  Ref<Transform> myTrans;
  int32_t tempTimePrevent = 0;
  int32_t tempdelayTime = 0;
  Ref<Transform> rocketTarget;
  float countTimeDelay = 10;

  virtual void OnDead(bool isDead);
  virtual void RemoveBotNetEvent();
  virtual void OnIsTargetOfRocket(const Ref<Transform>& rocket);
  virtual void CheckInterceptRocket() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual Routine Init();
  bool subscribed_ = false;
};

// Shoots interceptor rockets at the incoming rocket once it is near.
class PreventPlayerRocket : public RocketCounterBase {
 public:
  Array<Ref<Transform>> listRocketPos;
  Ref<GameObject> miniRocketSource;
  float rocketPreventSpd = 25;

  void ResetDelayTime() { countTimeDelay = static_cast<float>(delayTime); }
  void SetDelayTime(int32_t t) { delayTime = t; }
  void CheckInterceptRocket() override;

 protected:
  virtual Routine SpawmRocket();
  // The interceptor salvo: numberRockets small rockets at the watched rocket from the shuffled
  // launch nodes, 0.05 s apart, credited to `shooter`, at `speed`, self-destroyed after `lifetime`
  // seconds (never when negative); then the cool-down starts again.
  Routine Salvo(int32_t shooter, float speed, float lifetime);
};

// Turns away from a rocket at its nose, or drops flares that drag the lock point along.
class FlareAvoidRocketPlayer : public RocketCounterBase {
 public:
  Ref<Component> Movescript;  // the aircraft's mover, an IRocketAvoidingMover
  Array<Ref<Transform>> ListFlarePos;
  Ref<GameObject> FlareSource;
  bool preventRocketed = false;

  void CheckInterceptRocket() override;
  void CheckInterceptDone();

 protected:
  virtual Routine SpawnFlare();
};

// Jams the rocket out of the air when it comes close, and makes the lock point hop.
class ShtoraRocketSystem : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<Transform> legal;
  Ref<GameObject> shrotaLight;
  Ref<Transform> listShtora;
  std::vector<Ref<Transform>> shtoraPositions;
  float distanceShtora = 0;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  Vector3 legalPosition;
  Ref<Transform> rocketTrs;
  Ref<GameObject> rocketObj;
  ActionChain shtoraAction;

  void OnIsTargetOfRocket(const Ref<Transform>& rocket);
  void ShtoraRocket();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Routine Init();
  Routine ChangeLegalPosition();
};

// One rocket a TurnBackRocket holds or watches.
struct PlayerRocketValue {
  Ref<Transform> rocketTrans;
  Ref<Grenade> rocketMoveScript;
};

// Catches a rocket that comes within reach, holds it, and sends an enemy rocket back at the
// player in its place.
class TurnBackRocket : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  Ref<GameObject> RocketSource;
  Ref<BotNetwork> botNetwork;
  Ref<Transform> FolowPos;
  int32_t delayTurnBackTime = 0;
  float stopPlayerRocketDistance = 3;
  float timeWaitToFireBack = 1;
  bool EnableTurnBack = true;
  Action vehicleAct;
  std::vector<PlayerRocketValue> PlayerRocketValues;
  Ref<Transform> myTrans;
  float SqrDistance = 0;
  float delayTurnBackTimeCount = 0;
  Ref<Transform> target;

  void SetEnableTurnBack(bool on) { EnableTurnBack = on; }
  void OnIsTargetOfRocket(const Ref<Transform>& rocket);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine Return(PlayerRocketValue held);
  void FireBack(const PlayerRocketValue& held, bool homing);
};

// Dodges while a watched rocket is inside a distance band; the kinds decide the dodge.
class EvadeRocketBase : public Component {
 public:
  Ref<Transform> playerRocketTrans;
  Ref<BotNetwork> botNet;
  Ref<Transform> myTrans;
  Ref<Transform> player;
  Ref<Transform> legalPoint;
  Ref<Transform> legalParent;
  float maxDistanceToEvade = 0;
  float minDistanceToEvade = 0;
  ActionChain evadeAct;
  float evadeCooldown = 0;

  void OnIsTargetOfRocket(const Ref<Transform>& rocket);
  virtual void EvadeRocket();
  virtual void EvadeAction() {}

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

// The pitbull mech's dodge: the lock point is thrown far away while the mech slides aside.
class EvadePlayerRocket : public Component {
 public:
  Ref<Transform> playerRocketTrans;
  Ref<BotNetwork> botNet;
  Ref<Transform> myTrans;
  Ref<Transform> legalPoint;
  Ref<Transform> legalParent;
  Ref<Component> moveSc;  // the mech's mover, an IRocketEvadingMover
  float evadeCooldown = 0;
  ActionChain evadeAct;

  void OnIsTargetOfRocket(const Ref<Transform>& rocket);
  void EvadeRocket();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Routine Evade();
};

// Fires smoke rockets at a target when a vehicle asks.
class SpawmSmokeRocket : public Component {
 public:
  Ref<GameObject> rocketSource;
  Array<Ref<Transform>> listRocketPos;

  void SpawmRocketSmoke(const Ref<Transform>& target, int32_t numberRocketATurrn);

 private:
  Routine Volley(Ref<Transform> target, int32_t count);
};
