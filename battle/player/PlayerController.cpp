/*
 * Each frame turns the stick axes into a walk relative to the camera's yaw, picks the speed, body
 * height and camera height for the current stance, and moves the character controller once at the
 * end. Messages change the state between frames: slows scale the working speeds, and a speed
 * factor rewrites the baselines that ResetState copies back into them. Awake must run before
 * Update, because it creates the reference transform and fetches the controller. Only one slow
 * timer runs at a time, and its handle is shared by the handlers that cut it short.
 */
#include "battle/player/PlayerController.h"

#include "engine/io/Input.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;

void PlayerController::Awake() {
  reference = GameObject::Create("reference", GetTransform())->GetTransform();
  controller = GetGameObject()->GetComponent<CharacterController>();
  if (myAudioSource) volume = myAudioSource->Volume();
  currentNormalSpeed = normalSpeed;
  currentCrouchSpeed = crouchSpeed;
}

void PlayerController::OnEnable() {
  SocketO_TakeSlow.Register(Bind<&PlayerController::OnTakeSlow>(this));
  SocketO_DBNO.Register(Bind<&PlayerController::OnPlayerDBNO>(this));
  SocketO_PlayerSpeedChanged.Register(Bind<&PlayerController::OnPlayerSpeedChanged>(this));
}

void PlayerController::OnDisable() {
  SocketO_TakeSlow.UnRegister();
  SocketO_DBNO.UnRegister();
  SocketO_PlayerSpeedChanged.UnRegister();
}

void PlayerController::Start() {
  speed = normalSpeed;
  cameraNextPosition = cameraHighPosition;
  // The footsteps follow the sound-effects volume.
  if (Ref<SoundManager> sound = SoundManager::Instance; sound && sound->soundMixerMaster && myAudioSource)
    myAudioSource->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

void PlayerController::ResetState() {
  crouchSpeed = currentCrouchSpeed;
  normalSpeed = currentNormalSpeed;
  speed = crouching || isDBNO ? crouchSpeed : normalSpeed;
}

void PlayerController::OnPlayerDBNO(bool value) {
  isDBNO = value;
  // Getting up ends a slow early, but only once a timed slow has been started; before that just
  // the flag changes.
  if (value || !timedSlowStarted_) return;
  if (coroutineSlowDown) StopCoroutine(coroutineSlowDown);
  ResetState();
}

void PlayerController::OnTakeSlow(float down, float time) {
  // Slows multiply: two of 0.5 take a normal speed of 4 to 2, then 1, and the next ResetState
  // brings back the full baseline in one step.
  speed *= down;
  normalSpeed *= down;
  crouchSpeed *= down;
  if (time <= 0) return;
  if (coroutineSlowDown) StopCoroutine(coroutineSlowDown);
  timedSlowStarted_ = true;
  coroutineSlowDown = StartCoroutine(CoolingDown(time));
}

Routine PlayerController::CoolingDown(float castTime) {
  co_await WaitForSeconds(castTime);
  ResetState();
}

void PlayerController::OnPlayerSpeedChanged(float rate) {
  // Scaling from the fixed defaults keeps factors from piling up; a rate of 0 counts as 1.
  const float r = rate == 0 ? 1 : rate;
  currentNormalSpeed = r * defaulttNormalSpeed;
  currentCrouchSpeed = r * defaultCroundSpeed;
  if (coroutineSlowDown) StopCoroutine(coroutineSlowDown);
  ResetState();
}

void PlayerController::SetIsMoving(bool moving) {
  if (moving == isMoving_) return;
  isMoving_ = moving;
  if (!moving) SocketO_StopMoving.Publish();
}

void PlayerController::Update() {
  const float dt = Time::DeltaTime();
  if (cameraTransform) reference->SetEulerAngles({0, cameraTransform->EulerAngles().y, 0});
  const Vector3 forward = reference->Forward();
  // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
  const Vector3 right{forward.z, 0, -forward.x};
  const float hor = Input::GetAxis("Horizontal");
  const float ver = Input::GetAxis("Vertical");
  Vector3 targetVelocity = (right * hor + forward * ver).Normalized();
  const bool low = crouching || isDBNO;
  if (controller && controller->IsGrounded()) {
    // Compared squared, so the default 0.2 is about 0.45 units per second.
    if (controller->Velocity().SqrMagnitude() >= velocityFootStep) {
      if (myAudioSource && walkloop) {
        myAudioSource->SetClip(walkloop);
        if (!myAudioSource->IsPlaying()) {
          myAudioSource->SetLoop(true);
          myAudioSource->SetVolume(low ? volume * 0.8f : volume);
          myAudioSource->Play();
        }
      }
      if (walkAudioTimer > walkAudioSpeed && isDBNO) {
        SocketO_DBNOMoving.Publish();
        walkAudioTimer = 0;
      }
    } else if (myAudioSource) {
      myAudioSource->Pause();
    }
  } else {
    moveDirection.y -= gravity * dt;
    if (myAudioSource) myAudioSource->Pause();
  }
  walkAudioTimer += dt;
  float height = normalHeight;
  float cameraTarget = cameraHighPosition;
  if (low) {
    speed = crouchSpeed;
    cameraTarget = cameraLowPosition;
    height = crouchHeight;
  } else {
    speed = running ? runspeed : normalSpeed;
  }
  if (controller) {
    // Half the height as centre keeps the capsule's bottom at the object's origin when it shrinks.
    controller->SetCenter({0, height * 0.5f, 0});
    controller->SetHeight(height);
  }
  cameraNextPosition = cameraTarget;
  if (respondstoInput) {
    targetVelocity *= speed;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
  } else {
    moveDirection.x = moveDirection.z = 0;
  }
  if (cameraTransform) {
    Vector3 p = cameraTransform->LocalPosition();
    // Eases over frames: with dt 0.025 a tenth of the gap closes, so 1.75 heading for 0.9 becomes
    // 1.665.
    p.y = Mathf::Lerp(p.y, cameraNextPosition, dt * 4);
    cameraTransform->SetLocalPosition(p);
  }
  currentMoveDirection = moveDirection;
  if (controller) controller->Move(moveDirection * dt);
}
