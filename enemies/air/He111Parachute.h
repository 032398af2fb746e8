#pragma once
// The parachute bomb: a small parachute carrier bot that falls for half a second, then glides down
// to a random point near the player, carrying a bomb bot that explodes when it dies. Ground contact
// kills carrier and bomb; a shot bomb takes its carrier with it; a shot carrier falls, faster and
// faster, with its bomb still hanging until the ground sets the bomb off. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class He111Parachute : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<Transform> target;
  Ref<GameObject> bombPos;
  Ref<GameObject> parachute;
  Ref<Transform> headPos;
  Ref<Transform> tailPos;
  Ref<BotNetwork> botNet;
  Vector2 angleLandRange{120, 240};
  Vector2 disLandRange{5, 10};
  float moveSpeed = 0;
  int groundMask = 1;
  Ref<Transform> rotaBody;
  AnimationCurve rotaBodyX;
  AnimationCurve rotaBodyZ;
  Ref<Transform> myTrans;
  float countTime = 0;
  bool isDrop = true;
  Vector3 landPos;
  float dropSpeedOnDead = 1;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Ref<BotNetwork> bombNet;
  Vector3 dropDir;

  // The carrier's death (shot or crashed) or revival.
  virtual void OnDead(bool deadState);
  // The bomb died: the carrier goes with it.
  void OnBombExpLosion(bool isExplosion);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine InitBot();

 private:
  // A carrier killed in its first half second keeps falling rather than gliding on.
  void StartGlide() { isDrop = botNet && botNet->Dead; }
  void SetDropSpeedOnDead(float speed) { dropSpeedOnDead = speed; }
  void ListenBomb(bool on);
  Ref<BotNetwork> listenedBomb_;
  bool listeningSelf_ = false;
};

class ParachuteBombMove : public Component {
 public:
  Ref<BotNetwork> BotNet;
  Ref<GameObject> explosionObj;
  Ref<Transform> myTrans;

  virtual void OnDead(bool deadState);
  // The blast where the bomb is, then the bomb is switched off.
  void Explosion();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine DelayListener();

 private:
  bool listening_ = false;
};
