#pragma once
// The player's support helicopter, a friendly bot: its flight (circling a spot at a distance from
// the player inside a band of bearings behind the player, a new spot every so often, splitting the
// height band when two fly together, leaving for the map's out position before its time is up),
// the gentle bobbing of its body and its death effect. Its gun is HeliSTurret. Main loop only.
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class HeliSTurret;

class HeliSupportMove : public Component {
 public:
  Ref<HeliSTurret> heliSTurret;
  // The body that tilts with the flight.
  Ref<Transform> heliBody;
  Ref<BotNetwork> botNet;
  float moveSpeed = 10;
  // Degrees a second of turning toward the destination.
  float rotaSpeed = 50;
  // The bearings around the player, clockwise from the player's facing (180 straight behind).
  float minAngle = 120;
  float MaxAngle = 240;
  // The least change of bearing between two destinations.
  float minDistan = 50;
  float maxTimeMoveToPos = 15;
  float minHight = 15, maxHight = 25;
  float minDistance = 55, maxDistance = 80;
  // Seconds before the end of the support at which the helicopter starts to leave.
  float timeMoveOut = 20;
  float speedUpOnMoveOut = 0.2f;
  float maxMoveOutSpeed = 50;
  float maxRotaOutSpeed = 50;
  float outForwardTiltForce = 40;
  float ForwardTiltForce = 10;
  float TurnTiltForce = 15;
  // One entry, filled per map: its SupportOutPos is where the helicopter leaves to.
  std::vector<AirPlaneMapMove> ListMapMove;
  AirPlaneMapMove CurrentMap;
  float timeSupport = 65;
  // Seconds since the last destination change, or since leaving began.
  float timeCount = 0;
  Ref<Transform> myTrans;
  Vector3 destinationPos;
  Ref<Transform> player;
  Vector3 oldPos;
  float oldRotaY = 0;
  Vector2 hTilt;
  float tempMoveSpeed = 0, tempRotaSpeed = 0, tempForwardTiltForce = 0;
  // The bearing of the current destination.
  float oldAnggle = 0;

  float GetMaxHight() const { return maxHight; }
  // Whether the helicopter is leaving (its gun is off).
  bool Leaving() const;
  // Picks the next spot to circle: a bearing stepped toward the farther end of the band.
  void GetNewDestination();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool OwnBotDead() const;
  void Tilt(float dt);
  // Two friendly helicopters in the air share the band: one below, one above.
  void SplitHeight();
  void MoveOut();
};

// A slow random rocking of a body about its rest place 3.2 below its parent; stopFloat brings it
// to rest, after which the component disables itself.
class HeliSFloatBody : public Component {
 public:
  float rotaRange = 0.5f;
  float speed = 1;
  float rotaPow = 2;
  bool stopFloat = false;
  Vector3 floatPos;
  float t = 0;
  float sc = 0;
  Ref<Transform> mytrans;
  int count = 0;

 protected:
  void Awake() override { mytrans = GetTransform(); }
  void OnEnable() override;
  void Update() override;
};

// The helicopter's death: the base's explosion, by gun or by rocket alike.
class HeliSupportEffect : public AirPlaneEffectBase {
 public:
  void InitiBot() override {}
  void botDieByGun() override { HeliExplosion(); }
  void botDieByRocket() override { HeliExplosion(); }
};
