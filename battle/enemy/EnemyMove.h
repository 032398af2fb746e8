#pragma once
// The release of a unit a carrier has just unloaded: its navigation agent stays off while it rides
// or climbs out, then it is switched on, the unit leaves the carrier and heads for its move point.
// A release asked for while the unit is switched off waits for its next enable. Main loop only.
#include "engine/loop/Engine.h"

class BotNetwork;

// What the bot manager needs of a soldier's own mover when a boat unloads him: his way out of the
// carrier. The infantry movers provide it; a unit without one is released by `EnemyMove`.
class ICarrierLeaver {
 public:
  virtual ~ICarrierLeaver() = default;
  virtual void SetMoveOutEnemyCarry() = 0;
};

class EnemyMove : public Component {
 public:
  static constexpr float kReleaseDelay = 3;

  bool isRun = false;
  bool isMove = false;

  // The unit's release, added at its first ride when it has none.
  static Ref<EnemyMove> Of(GameObject& unit);

  Ref<::BotNetwork> BotNetwork();
  // Release in 3 s, on the battle-wide task runner when there is one.
  void SetMove();
  // Release in `timeStartMove` s, on this component.
  void SetMoveImmediate(float timeStartMove);
  // The hub's death: a unit whose release was asked for leaves the carrier.
  void SetIsDead(bool dead);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Request(float delay, bool battleWide);
  void StartRelease(float delay, bool battleWide);
  static Routine Release(Ref<EnemyMove> self, float delay);
  Ref<::BotNetwork> botNetwork_;
  bool linked_ = false;
};
