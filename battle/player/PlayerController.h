#pragma once
// The player's body on foot: the movement joystick as a walk relative to the camera's yaw, the
// ground, crouching and being down, and the walking speeds with a timed slow and the weapon's
// speed factor. At a gun position the player manager switches it off; its speed handlers still
// answer the rig.
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CharacterController.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_VoidMessage.h"

class PlayerController : public Component {
 public:
  bool respondstoInput = true;
  Ref<Transform> reference;
  float gravity = 20;
  float speed = 4, normalSpeed = 4, runspeed = 6, crouchSpeed = 1, crouchHeight = 1, normalHeight = 2;
  bool running = false, crouching = false, isDBNO = false, aiming = false;
  float cameraHighPosition = 1.75f, cameraLowPosition = 0.9f, cameraNextPosition = 1.75f;
  Vector3 moveDirection, currentMoveDirection;
  Ref<AudioSource> myAudioSource;
  AudioClipRef walkloop;
  float velocityFootStep = 0.2f;
  Ref<CharacterController> controller;
  Ref<Transform> cameraTransform;
  float volume = 1, walkAudioTimer = 0, walkAudioSpeed = 0.47f;
  float defaulttNormalSpeed = 4, defaultCroundSpeed = 1, currentNormalSpeed = 4, currentCrouchSpeed = 1;

  VelmorFW::EventDriven::TED_CallMessage<float, float> SocketO_TakeSlow;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_DBNO;
  VelmorFW::EventDriven::TED_CallMessage<float> SocketO_PlayerSpeedChanged;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_DBNOMoving;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_StopMoving;

  void AimToggle(bool isAiming) { aiming = isAiming; }
  void CrouchToggle(bool isCrouching) { crouching = isCrouching; }
  void OnPlayerDBNO(bool value);
  void ResetState();
  // Speeds times `down`; with a time, restored that many seconds later.
  void OnTakeSlow(float down, float time);
  void OnPlayerSpeedChanged(float rate);
  bool IsMoving() const { return isMoving_; }
  void SetIsMoving(bool moving);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  Routine CoolingDown(float castTime);
  Coroutine coroutineSlowDown;
  bool timedSlowStarted_ = false;
  bool isMoving_ = false;
};
