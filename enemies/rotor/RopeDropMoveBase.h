#pragma once
// What the rope-dropping helicopters share on the air mover base: their carried soldiers, taken
// from the statistics' carry list, come down a rope one after another while the aircraft hovers.
// Each soldier is spawned in the cabin, seated by its family (a walking soldier, a root-motion
// walker, or an older bot driven through its animator and agent), slides down the fast rope (or
// hangs from the slow rope's end) and is set on the navigation mesh to join the battle. Soldiers
// still on the rope when the aircraft dies die with it, and those never spawned count as killed by
// explosion, so a round's kill table still empties. The kinds differ in a few timings and in what
// follows the last soldier. Main loop only.
#include <memory>
#include <optional>
#include <vector>

#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/rotor/RopeFastSlide.h"

class BellUHFloatBody;

class RopeDropMoveBase : public AirPlaneMoveBase {
 public:
  using BotValue = RopeBotValue;
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;

  Ref<BellUHFloatBody> floatBody;
  Ref<RopeFastSlide> ropeFastSlide;
  // The rope's animation; its object is the rope.
  Ref<Animator> ropeAtor;
  Controller atorBellUHOverride;
  Controller atorBellUHOverrideNew;
  Ref<Transform> SpawmPos;
  Ref<Transform> slideRopePos;
  float spawnDelay = 1;
  bool fastSpawmBot = false;
  int groundMask = 1;

  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  int totalBotSpawm = 0;
  float dropSlideAnimPercen = 0;
  int RopeIdleHash = 0, RopeDropHash = 0, RopeSlideHash = 0, StartSlideHash = 0, RopeStartSlideHash = 0;
  std::vector<Ref<BotNetwork>> CurrentBotOnRope;

  // The drop: the rope lowered, every soldier of listBotID down it, then the kind's own ending.
  Routine StartSpawnBot();
  // The next soldier of the list spawned in the cabin (the entry is used up either way).
  std::optional<BotValue> SpawmAndGetBotValue();
  // The rope's animation for one soldier of the fast drop; counts it.
  void SetFastRope(int& numberBotSpawned, float timeSlideDown);
  Routine ReSetRope(int numberOfBotSpawm, float timeDelay);
  // A soldier of the fast drop off the rope and onto the mesh.
  Routine OnBotSlideDone(BotValue botValue, float timeSlideDown);
  Routine RopeIdleAction();
  // Every soldier still to spawn counted as killed by explosion (the list is kept).
  void KillBotNotSpawm();
  // Every soldier still on the rope taken off it and killed, credited to the player.
  void KillBotsOnRope();

 protected:
  // The timings by which the kinds' drops differ.
  struct DropPlan {
    float openWait = 0.1f;           // before the rope comes down
    bool bobBeforeOpenWait = false;  // the body starts bobbing before that wait, not after it
    bool deadCheckAfterRope = true;  // a death while the rope unrolls ends the drop
    float slideTime = 2.2f;
    bool rescaleNewKind = false;  // a root-motion walker gets a unit scale on the fast rope
    bool newKindAsPlain = false;  // a root-motion walker is seated and landed as an older bot
    float plainStepWait = 0.6f;   // the slow rope's waits around an older bot's jump
    // When the rope's clip restarts for a soldier after his slide began, and where: from the
    // distance of the soldier before him to the rope's top (per 17 units, shifted by
    // restartShift), or restartDefault with fewer than two on the rope; restartAdjust is added
    // at each restart.
    float restartDelayExtra = 0.4f;
    float restartDefault = 0.4f;
    float restartShift = 0;
    float restartAdjust = -0.1f;
  };
  virtual DropPlan Plan() const { return {}; }
  // What follows the last soldier.
  virtual Routine AfterDrop(float slideTime) = 0;

  // The enable steps the kinds share: counts cleared, the rope at rest and full size.
  void ResetRopeOnEnable();
  // listBotID and totalBotSpawm from this life's statistics (each carry attribute Amount times,
  // each of its entries WeightCount times).
  void TakeCarryList();
  // The two halves of TakeCarryList: this life's copy of the carry list (the earlier one kept
  // without carry attributes), and listBotID and totalBotSpawm flattened from it.
  void CloneCarryList();
  void FlattenCarryList();
  // The rope rolled up: idle, its animation off, its height scaled to 0 over 1 s.
  void RetractRope();
  void RopeTrigger(int hash);
  void LeaveRope(const Ref<BotNetwork>& bot);

  // The flight helpers both kinds use.
  // On the line from the player to the aircraft at 0.8 of their distance, at the aircraft's height.
  Vector3 MoveInPoint() const;
  // The table entry's point around the player, its angle drawn positive or negated and its
  // distance scaled by `muti`.
  Vector3 AroundPlayer(AirPlanePosType type, bool positive, float muti) const;
  // The mesh point nearest the house's attack point within 100 units (the attack point without
  // one), raised by `height`; nothing for a bot without a house attack point.
  std::optional<Vector3> HouseDropPoint(float height) const;
  // ramp(T, v): the speed curve from the present speed to v over T s, its clock restarted.
  void Ramp(float time, float value);
  // The body's pitch eased toward `angle` at `rate`.
  void TiltTo(float angle, float rate);
  // The body banked toward the destination (at most 25 degrees).
  void Bank();
  // The hover's pitch step on the body.
  void HoverX(float speed, float force) {
    if (hover) hover->HoverX(rotaBody, speed, force);
  }
  bool ReachDes(float a, float b) { return des.ReachDestination(myTrans->Position(), a, b); }
  // Whether an attack from the hover starts now: the body's nose is within 7 degrees of the player
  // or has begun to swing away from him since the last call (whose angle `oldAngle` keeps).
  bool NoseOnPlayer(float& oldAngle) const;
  // The hover's forward tilt set to `value` after `time` s, unless the aircraft is dead by then.
  Routine ChangeSpeedMovetitle(float time, float value);
  // Settling into the drop hover levels the aircraft: its pitch passes to the body, which then
  // eases level over 1.5 s.
  void LevelIntoHover();
  void TurnToDestination();
  // Whether a capsule of radius 1 between the two offsets from the aircraft meets the ground.
  bool Grounded(Vector3 head, Vector3 tail) const;
  // One frame of the death dive: forward at the dive curve's speed, turning to the dive point, the
  // body spinning at 60 degrees a second. Whether the dive has ended: the capsule meets the ground,
  // or the dive has lasted maxDiveTime (a dive that never meets ground must still end).
  bool DiveStep(CurveValue& speed, Vector3 head, Vector3 tail);

 private:
  static bool Alive(const BotValue& v) { return v.botNet && !v.botNet->Dead; }
  // Seats a soldier of the older family aboard (its pose, the drop on death, the agent off).
  void SeatPlain(BotValue& v);
  // Seated for the fast rope; the seconds to wait before the slide.
  float SeatFast(BotValue& v, const DropPlan& plan);
  // Tweens the soldier onto the nearest mesh point within 5 units at 13 units a second; the
  // tween's length, or nothing without a point.
  std::optional<float> TweenToMesh(const BotValue& v);
  // The older bot on its feet again: its own controller, the agent on, walking on.
  void LandPlain(const BotValue& v);
  float SlideRestartPoint();
  Routine LandNewKind(BotValue v, float duration);
};
