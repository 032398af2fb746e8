#pragma once
// The sling rope under a carrier helicopter: one straight line from the rope's top (this node, a
// child of the helicopter) to a lower end that hangs the rope's length below it and follows with a
// lag, four short sub-ropes laid once by rays from that end onto the carried vehicle, and the hook
// the vehicle hangs from. When the ride ends badly it lowers the hook with the vehicle to the
// ground and decides whether the vehicle survives the fall. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

class BoeingRopeMove;

class RopeControl : public Component {
 public:
  Ref<Transform> EndRope;
  Ref<Transform> SpawmPos;
  Ref<GameObject> ropeAnim;
  Ref<BoeingRopeMove> boeingRope;
  Ref<LineRenderer> line;
  float ropeLength = 10;
  float LerpSpeed = 5;
  std::vector<Ref<LineRenderer>> subRope;
  int vehicalLayer = 0;
  int GroundLayer = 1;
  float dropSpeed = 30;
  float dropHeightDead = 20;
  Ref<Transform> myTrans;
  bool SetTrans = false;
  float tempRopeLength = 0;

  float GetDropSpeed() const { return dropSpeed; }
  // Each of the four sub-ropes ends at the last-but-one point of seven steps outward where a ray
  // down the rope meets the vehicle; with fewer than two hits it keeps its end.
  void SetSubRopePos();
  // root's position plus dirTrans's forward x distance, turned by angle degrees about world up.
  static Vector3 GetPosByDistanAndAngle(const Ref<Transform>& root, const Ref<Transform>& dirTrans, float angle,
                                        float distance);
  // Lowers the hook with the vehicle to the ground: a fall shorter than dropHeightDead lets the
  // vehicle drive on through the carrier's release, a longer one (or no ground below) kills it.
  void OnDropOnAirPlaneDead(Ref<BotNetwork> Botnet, bool disableRope);
  // The rope's length runs linearly from where it is to 1 over ScaleTime seconds.
  void ScaleRopeLength(float ScaleTime);
  void TurnOffSubRope();
  void SetEndRopeTrans(const Ref<Transform>& parentTrans, float delayTime);
  void SetEndRopeTrans(const Ref<Transform>& parentTrans);
  Routine SetEndRopeDelay(Ref<Transform> parentTrans, float delayTime);
  Routine SetEndRope();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Vector3 RestPoint() const;
  // The vehicle has come down to the ground point of a drop.
  void LandLoad(const Ref<BotNetwork>& load, Vector3 ground, float fall);
  static void KillLoad(const Ref<BotNetwork>& load);

  TweenHandle lengthTween_;
};
