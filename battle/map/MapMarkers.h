#pragma once
// Markers that tell the main mode where things are on a battle map: the turret positions (found
// in the order of their siblings, which is the turret index), the fixed base model of the gun
// position and its wreck, and the yaw by which enemy models of a turret position are turned.
#include "engine/core/Object.h"

class TurretSpawnPointObject : public Component {};

class TurretMeshObject : public Component {};

class TurretBrokenObject : public Component {};

class TurretRotationOffset : public Component {
 public:
  float myOffset = 0;  // degrees
  float GetTurretOffset() const { return myOffset; }
};
