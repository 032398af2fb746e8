#pragma once
// The root of the local player's object: it holds the rig's parts and, when the object is
// created, links their messages to each other. The battle screen's links are the player
// manager's. Optional parts that are absent drop only their own group of links.
#include "engine/loop/Engine.h"

class CameraAutoFire;
class CameraDeath;
class CameraRotate;
class PlayerAutoAim;
class PlayerController;
class PlayerFireAssist;
class PlayerHealth;
class PlayerInfo;
class PlayerInventory;
class PlayerLockRotation;
class PlayerRotate;
class PlayerRotationOffset;
class PlayerShooter;
class WDragRotation;

class LocalPlayer : public Component {
 public:
  Ref<::PlayerHealth> PlayerHealth;
  Ref<::PlayerInventory> PlayerInventory;
  Ref<::PlayerRotate> PlayerRotate;
  Ref<::PlayerInfo> PlayerInfo;
  Ref<::PlayerShooter> PlayerShooter;
  Ref<::PlayerController> PlayerController;
  Ref<::CameraRotate> CameraRotate;
  Ref<::CameraDeath> CameraDeath;
  Ref<::WDragRotation> WDragRotation;
  Ref<::CameraAutoFire> CameraAutoFire;
  Ref<PlayerAutoAim> AutoAim;
  Ref<PlayerRotationOffset> RotationOffset;
  Ref<PlayerFireAssist> FireAssist;
  Ref<PlayerLockRotation> LockRotation;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
