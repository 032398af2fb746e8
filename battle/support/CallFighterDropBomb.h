#pragma once
// A fighter run called by an enemy on a target (the local player by default): the fighter flies a
// straight line 1000 units long over the target at a fixed height and, just short of the point
// above it, drops a short stick of pooled bombs that home on points ahead of the target. The
// bombs deal the calling enemy's damage. Runs may overlap; each has its own fighter, destroyed at
// the end of its run. Main loop only.
#include <cstdint>
#include <deque>

#include "engine/loop/Engine.h"

class BotNetwork;

class CallFighterDropBomb : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<GameObject> FighterSource;
  Ref<GameObject> bombSource;
  int32_t numberBombDrops = 3;
  float airPlaneHeight = 30;
  float moveTime = 10;
  float AreaDrop = 10;
  float distanceStartSpawmBomd = 3.5f;
  float dropBombDelay = 0.1f;
  float BombDropSpeed = 70;
  Ref<Transform> target;
  // The fighter of the latest run.
  Ref<Transform> bombStartPos;

  // Flies one run over targetInput, which then stays the target; without one, over the stored
  // target or else the player. Nothing without a fighter template or a target.
  void SpawmFighter(const Ref<Transform>& targetInput = nullptr);

 protected:
  void OnEnable() override;

 private:
  Routine Init();
  Routine FighterRun();
  void OnFighterArrived();
  Routine SpawmBomb();
  Ref<Transform> PlayerIfCallerEnabled() const;
  // The fighters in flight, oldest first.
  std::deque<Ref<GameObject>> fighters_;
};
