#pragma once
// A rocket that is itself an enemy with health: it flies a curve to its target and can be shot
// down on the way. The base listens to its hub's death and runs its per-frame chain.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class HpRocketBase : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<GameObject> explosionObj;
  ActionChain rocketAction;
  Ref<Transform> myTrans;

  virtual void Explosion() {}
  virtual void OnDead(bool isdead);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

class BackpackRocket : public HpRocketBase {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;

  Ref<Transform> bodyRota;
  Ref<GameObject> rocketBody;
  float moveSpeed = 60;
  Vector3 oldPos;
  Ref<AmmoAttribute> ammoAttribute;
  bool isPlayerShoot = false;
  float countTime = 0;
  float totalTimeMove = 0;
  int shooterID = 1;
  std::vector<Vector3> listPos;

  // The curve's points (the last one the target), the blast's ammunition, a speed (kept when not
  // above 0) and the shooter's id. The rocket does not move before it is set up.
  void Setup(std::vector<Vector3> points, const Ref<AmmoAttribute>& ammo, float inPutMoveSpeed, int shooter);
  void Explosion() override;
  void OnDead(bool isdead) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void MoveAction();
  bool setUp_ = false;
};
