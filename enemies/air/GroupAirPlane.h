#pragma once
// What a formation leader needs of an aircraft flying in its formation: the aircraft rests its own
// flight and rides in the slot it is given, fires when ordered and lends its body to be tilted
// with the leader's. A member leaves its leader's node when it dies.
#include "engine/loop/Engine.h"

class GroupAirPlane {
 public:
  virtual ~GroupAirPlane() = default;
  // Becomes a member at localPos in the leader's frame (the leader has already parented it).
  virtual void SetAirPlaneOnGroup(Vector3 localPos) = 0;
  // One burst now.
  virtual void SetAttackGun() = 0;
  // One bomb or torpedo now.
  virtual void SetAttackBazoka() = 0;
  virtual Ref<Transform> GetTrans() = 0;
  virtual Ref<Transform> GetRotaBody() = 0;
};
