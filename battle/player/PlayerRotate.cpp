/*
 * Turns touch or gyroscope input into the player's yaw and pitch, adds recoil on top, and sways
 * the held weapon behind the view. Yaw and pitch share one scheme: input is added to `rotation`, a
 * kick (`offset`) is added and logged in `totalOffset`, and that sum is paid back once
 * `resetDelay` has run out. The result is applied to a transform node that can change with the
 * weapon. Other parts reach these components through sockets registered in OnEnable, so limits and
 * offsets published from a Start find their handlers in place. Two small start-up components
 * publish the opening limits and the starting view.
 */
#include "battle/player/PlayerRotate.h"

#include <array>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/player/CameraManager.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"

using VelmorFW::EventDriven::Bind;

namespace {
// With no player data loaded this answers false, so callers take the normal battle path.
bool IsTutorial() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->IsTutorialMode();
}
// The signed elevation in degrees of `to` seen from `from`.
float Elevation(Vector3 from, Vector3 to) {
  // The angle to the flattened vector has no sign, so the heights supply it: a target 4 up and 3
  // away gives about 53, one 4 down gives about -53.
  Vector3 d = to - from;
  Vector3 flat{d.x, 0, d.z};
  float e = Vector3::Angle(d, flat);
  return to.y > from.y ? e : -e;
}
}  // namespace

// ---- shared -------------------------------------------------------------------------------------

float ViewRotateBase::ClampAngle(float angle, float min, float max) {
  // One turn at most is taken off before the limits apply: -370 becomes -10, while 800 becomes 440
  // and ends at `max`.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

void ViewRotateBase::Awake() {
  myTransform = GetTransform();
  // The rest rotation is taken once. Later view angles are measured from it, even after a weapon
  // change has swapped `myTransform` for another node.
  originalRotation = myTransform->LocalRotation();
}

void ViewRotateBase::OnEnable() {
  Config::OnSensitiveChange.AddListener(Bind<&ViewRotateBase::HandleSensitiveChange>(this));
  Config::OnSensitiveScopeChange.AddListener(Bind<&ViewRotateBase::HandleSensitiveScopeChange>(this));
  Config::OnSensitiveGyroscopeChange.AddListener(Bind<&ViewRotateBase::HandleSensitiveGyroscopeChange>(this));
  Config::OnMinAimSenChange.AddListener(Bind<&ViewRotateBase::HandleMinAimSenChange>(this));
  Config::OnMaxAimSenChange.AddListener(Bind<&ViewRotateBase::HandleMaxAimSenChange>(this));
  Config::OnGyroscopeChange.AddListener(Bind<&ViewRotateBase::HandleGyroscopeChange>(this));
}

// Mirrors OnEnable pair by pair. A listener added there must be removed here, or it would still be
// called while the component is off, and be added again on the next enable.
void ViewRotateBase::OnDisable() {
  Config::OnSensitiveChange.RemoveListener(Bind<&ViewRotateBase::HandleSensitiveChange>(this));
  Config::OnSensitiveScopeChange.RemoveListener(Bind<&ViewRotateBase::HandleSensitiveScopeChange>(this));
  Config::OnSensitiveGyroscopeChange.RemoveListener(Bind<&ViewRotateBase::HandleSensitiveGyroscopeChange>(this));
  Config::OnMinAimSenChange.RemoveListener(Bind<&ViewRotateBase::HandleMinAimSenChange>(this));
  Config::OnMaxAimSenChange.RemoveListener(Bind<&ViewRotateBase::HandleMaxAimSenChange>(this));
  Config::OnGyroscopeChange.RemoveListener(Bind<&ViewRotateBase::HandleGyroscopeChange>(this));
}

// Reads the saved settings once; later changes arrive through the listeners added in OnEnable.
void ViewRotateBase::Start() {
  useGyroscope = Config::ToggleGyroscopeSetting;
  Input::SetGyroEnabled(useGyroscope);
  sensitivitySetting = Config::GetSensitive();
  sensitivityScopeSetting = Config::GetSensitiveScope();
  sensitivityGyroscopeSetting = Config::GetSensitiveGyroscope(0.135f);
}

// The flag and the device switch must change together, because InputAxis trusts the flag when it
// uses the gyroscope rate.
void ViewRotateBase::HandleGyroscopeChange(bool on) {
  useGyroscope = on;
  Input::SetGyroEnabled(on);
}

// Scaled by frame time, so it is meant to be called every frame while the recoil lasts: a recoil
// of 1 over a 0.02 s frame adds 0.4 degrees.
void ViewRotateBase::DoRecoil(float recoil) { rotation += Time::DeltaTime() * recoil * 20; }

float ViewRotateBase::InputAxis(const char* axis, float gyroRate) const {
  float a = Input::GetAxis(axis);
  // An absurdly large axis value is dropped as no input; otherwise one bad sample would throw the
  // view to its limit.
  if (std::fabs(a) > 100000) a = 0;
  // Touch wins: the gyroscope counts only in a frame where the touch axis is exactly zero, so the
  // two never add up.
  if (a == 0 && useGyroscope) a = gyroRate * sensitivityGyroscopeSetting;
  return a;
}

float ViewRotateBase::Turn(float input) const {
  // During a reload the hip sensitivity applies even if aim is still held.
  const bool isAim = aimClick && !SocketO_IsReload.Get();
  return input * sensitivity * (isAim ? sensitivityScopeSetting : sensitivitySetting) /
         static_cast<float>(Config::AimSetting);
}

// ---- yaw ----------------------------------------------------------------------------------------

void PlayerRotate::OnEnable() {
  ViewRotateBase::OnEnable();
  SocketO_Aim.Register(Bind<&PlayerRotate::Aim>(this));
  SocketO_AimSetting.Register(Bind<&PlayerRotate::AimSetting>(this));
  SocketO_RotateTowards.Register(Bind<&PlayerRotate::RotateTowards>(this));
  SocketO_WeaponChanged.Register(Bind<&PlayerRotate::OnWeaponChanged>(this));
  SocketO_RotationX.Register(Bind<&PlayerRotate::OnRotationX>(this));
  SocketO_RotationXValue.Register(Bind<&PlayerRotate::GetRotationX>(this), Bind<&PlayerRotate::SetRotationX>(this));
  SocketO_RotationXOffset.Register(Bind<&PlayerRotate::SetRotationXOffset>(this));
  SocketO_RotationXSpeed.Register(Bind<&PlayerRotate::SetRotationXSpeed>(this));
  SocketO_ChangeXLimit.Register(Bind<&PlayerRotate::OnChangeXLimit>(this));
}

void PlayerRotate::OnDisable() {
  ViewRotateBase::OnDisable();
  SocketO_Aim.UnRegister();
  SocketO_AimSetting.UnRegister();
  SocketO_RotateTowards.UnRegister();
  SocketO_WeaponChanged.UnRegister();
  SocketO_RotationX.UnRegister();
  SocketO_RotationXValue.UnRegister();
  SocketO_RotationXOffset.UnRegister();
  SocketO_RotationXSpeed.UnRegister();
  SocketO_ChangeXLimit.UnRegister();
}

void PlayerRotate::Start() {
  ViewRotateBase::Start();
  maxAimSens = Config::GetMaxAimSen(3);
}

// A weapon that passes the IsShoreHoldWeapon check is turned through the node the socket returns.
// No data, another weapon or no node falls back to this component's own transform, so
// `myTransform` is not left null here.
void PlayerRotate::OnWeaponChanged(const Ref<WeaponData>& data) {
  Ref<Transform> node = data && ConfigDataHelper::IsShoreHoldWeapon(data) ? SocketI_GetRotationX.Call() : nullptr;
  myTransform = node ? node : GetTransform();
}

void PlayerRotate::RotateTowards(const Ref<Transform>& target) {
  Ref<Camera> camera = mainCamera ? mainCamera : Camera::Main();
  if (!target || !camera) return;
  Ref<Transform> eye = camera->GetTransform();
  float angle = Vector3::Angle(target->Position() - eye->Position(), eye->Forward());
  float s = myTransform->InverseTransformPoint(target->Position()).x > 0 ? 1.0f : -1.0f;
  // Each call covers 18% of the angle still open, so repeated calls ease in: 50 degrees to the
  // right adds 9 now and less next time. The sign comes from the side of the node on which the
  // target lies.
  rotation = Mathf::Lerp(rotation, rotation + s * angle, 0.18f);
}

void PlayerRotate::Update() {
  const float dt = Time::DeltaTime();
  if (!mainCamera) mainCamera = Camera::Main();
  const float fov = mainCamera ? mainCamera->FieldOfView() : static_cast<float>(Config::FOVSetting);
  // A zoomed view turns proportionally slower: with a setting of 60 and a current field of view of
  // 20, sensitivity is a third of `normalSens`.
  sensitivity = normalSens * (fov / static_cast<float>(Config::FOVSetting));
  const float xAxis = Turn(InputAxis("Touch X", -Input::GyroRotationRate().y));
  rotation += xAxis;

  // The payback for this frame is capped by what is left in `totalOffset`, so recovery cannot
  // swing past the point where the kick began.
  float decrease = totalOffset > 0 ? Mathf::Clamp(resetSpeed * dt, 0.0f, totalOffset)
                                   : Mathf::Clamp(-resetSpeed * dt, totalOffset, 0.0f);
  // No payback happens while the delay runs, which lets the kick build up first.
  if (resetDelay > 0) {
    decrease = 0;
    resetDelay = Mathf::Clamp(resetDelay - dt, 0.0f, resetDelay);
  }
  // The kick's sign flips at random, drawn every frame whether or not the gun kicks, so the
  // battle's later draws do not hang on when it fired.
  if (BattleRandom::Source().Value() < 0.5f) offset = -offset;
  // The kick accumulates only while its sum is inside `maxKickback` on either side; at the bound
  // the delay is halved every frame, so recovery starts sooner.
  if ((totalOffset >= 0 && totalOffset < maxKickback) || (totalOffset > -maxKickback && totalOffset <= 0))
    totalOffset += offset;
  else
    resetDelay *= 0.5f;
  rotation = ClampAngle(rotation, minimum, maximum) + offset - decrease;
  // The clamp returns the limit itself, so exact comparison works when the view rests against a
  // limit and no kick or payback was added in this frame.
  if (rotation == minimum || rotation == maximum) SocketO_RotaionMax.Publish();
  if (xAxis < 0) totalOffset += xAxis;
  totalOffset = std::max(totalOffset - decrease, 0.0f);

  const Quaternion target = originalRotation * Quaternion::AngleAxis(rotation, Vector3::Up());
  // Smoothing loosens under a kick. With a `smoothFactor` of 2 and a 0.02 s frame, the step is
  // 0.25 of the way at rest and 0.5 once `totalOffset` reaches 1.
  const float offsetVal = Mathf::Clamp(totalOffset * smoothFactor, 1.0f, smoothFactor);
  // Smoothing runs on the cached rotation and not on the node's own, so the yaw carries on without
  // a jump when `myTransform` changes.
  cacheLocalRotation =
      Quaternion::Slerp(cacheLocalRotation, target, Mathf::Clamp01(dt * 25 / smoothFactor * offsetVal));
  if (myTransform) myTransform->SetLocalRotation(cacheLocalRotation);
}

// ---- pitch --------------------------------------------------------------------------------------

void CameraRotate::Awake() {
  ViewRotateBase::Awake();
  // Death must reach the pitch while it is switched off.
  SocketO_Dead.Register(Bind<&CameraRotate::OnDead>(this));
}

void CameraRotate::OnEnable() {
  ViewRotateBase::OnEnable();
  SocketO_Aim.Register(Bind<&CameraRotate::Aim>(this));
  SocketO_AimSetting.Register(Bind<&CameraRotate::AimSetting>(this));
  SocketO_RotateTowards.Register(Bind<&CameraRotate::RotateTowards>(this));
  SocketO_WeaponChanged.Register(Bind<&CameraRotate::OnWeaponChanged>(this));
  SocketO_RotationY.Register(Bind<&CameraRotate::OnRotationY>(this));
  SocketO_RotationYValue.Register(Bind<&CameraRotate::GetRotationYValue>(this),
                                  Bind<&CameraRotate::SetRotationYValue>(this));
  SocketO_RotationYOffset.Register(Bind<&CameraRotate::SetRotationYOffset>(this));
  SocketO_RotationYSpeed.Register(Bind<&CameraRotate::SetRotationYSpeed>(this));
  SocketO_ChangeYLimit.Register(Bind<&CameraRotate::OnChangeYLimit>(this));
  SocketO_GetCameraRotate.Register(Bind<&CameraRotate::GetCameraRotate>(this));
}

// SocketO_Dead is left registered on purpose: OnDead(true) switches this component off, and
// OnDead(false) has to get through to switch it on again.
void CameraRotate::OnDisable() {
  ViewRotateBase::OnDisable();
  SocketO_Aim.UnRegister();
  SocketO_AimSetting.UnRegister();
  SocketO_RotateTowards.UnRegister();
  SocketO_WeaponChanged.UnRegister();
  SocketO_RotationY.UnRegister();
  SocketO_RotationYValue.UnRegister();
  SocketO_RotationYOffset.UnRegister();
  SocketO_RotationYSpeed.UnRegister();
  SocketO_ChangeYLimit.UnRegister();
  SocketO_GetCameraRotate.UnRegister();
}

Ref<CameraRotate> CameraRotate::GetCameraRotate() { return GetGameObject()->GetComponent<CameraRotate>(); }

void CameraRotate::Start() {
  ViewRotateBase::Start();
  // The hip view's culling holds from the first frame, not only after the first aim toggle.
  SetLayerCullDistances();
}

void CameraRotate::Aim(bool on) {
  aimClick = on;
  SetLayerCullDistances();
}

void CameraRotate::SetLayerCullDistances() {
  if (Ref<Camera> camera = mainCamera ? mainCamera : Camera::Main()) {
    // The camera takes distances for all 32 layers at once. Only layer 13 is set: 20 in the hip
    // view, 1000 while aiming so that its objects stay visible at range.
    std::array<float, 32> distances{};
    distances[13] = aimClick ? 1000.0f : 20.0f;
    camera->SetLayerCullDistances(distances);
  }
}

// A node handed over this way also brings its own pitch range of 45 degrees up and down, replacing
// the earlier limits.
void CameraRotate::OnRotationY(const Ref<Transform>& node) {
  myTransform = node;
  minimum = -45;
  maximum = 45;
}

void CameraRotate::OnWeaponChanged(const Ref<WeaponData>& data) {
  Ref<Transform> node = data && ConfigDataHelper::IsShoreHoldWeapon(data) ? SocketI_GetRotationY.Call() : nullptr;
  myTransform = node ? node : GetTransform();
}

void CameraRotate::RotateTowards(const Ref<Transform>& target) {
  if (!target || !myTransform) return;
  // Unlike the yaw, this eases towards an absolute elevation: from 0 towards 10 the calls give
  // 1.8, then about 3.28.
  rotation = Mathf::Lerp(rotation, Elevation(myTransform->Position(), target->Position()), 0.18f);
}

void CameraRotate::DoRecoil(float recoil) {
  if (IsTutorial()) return;
  ViewRotateBase::DoRecoil(recoil);
}

// The field of view is reset on both death and revival, so a zoom held at the moment of death does
// not survive it.
void CameraRotate::OnDead(bool isDead) {
  if (Ref<Camera> camera = mainCamera ? mainCamera : Camera::Main()) camera->SetFieldOfView(60);
  SetEnabled(!isDead);
}

void CameraRotate::Update() {
  const float dt = Time::DeltaTime();
  if (!mainCamera) mainCamera = Camera::Main();
  const float fov = mainCamera ? mainCamera->FieldOfView() : static_cast<float>(Config::FOVSetting);
  sensitivity = normalSens * (fov / static_cast<float>(Config::FOVSetting));
  const float yAxis = Turn(InputAxis("Touch Y", Input::GyroRotationRate().x));
  rotation += yAxis;

  // This clamp needs `totalOffset` to be zero or more, which the std::max at the end of the
  // payback step guarantees for the next frame.
  float decrease = Mathf::Clamp(resetSpeed * dt, 0.0f, totalOffset);
  if (resetDelay > 0) {
    decrease = 0;
    resetDelay = Mathf::Clamp(resetDelay - dt, 0.0f, resetDelay);
  }
  // The kick repeats each frame until the sum reaches `maxKickback`, then stops. With an offset of
  // 1 and a maximum of 3, three frames lift the view by 3 and the fourth clears `offset`, provided
  // the delay holds and the player does not pull down.
  if (totalOffset < maxKickback) {
    totalOffset += offset;
  } else {
    offset = 0;
    resetDelay *= 0.5f;
  }
  // The limit is applied before the kick is added, so a kick can stand slightly past it until the
  // next frame's clamp.
  rotation = ClampAngle(rotation, minimum, maximum) + offset - decrease;
  // Pulling down against the recoil counts as recovery: with 3 left to pay back, a pull of 2
  // leaves 1, so the view does not sink twice.
  if (yAxis < 0) totalOffset += yAxis;
  totalOffset = std::max(totalOffset - decrease, 0.0f);

  if (!myTransform) return;
  const Quaternion target = originalRotation * Quaternion::AngleAxis(rotation, Vector3(-1, 0, 0));
  const float offsetVal = Mathf::Clamp(totalOffset * smoothFactor, 1.0f, smoothFactor);
  const Quaternion smoothed =
      Quaternion::Slerp(myTransform->LocalRotation(), target, Mathf::Clamp01(dt * 25 / smoothFactor * offsetVal));
  tempfloat = smoothed.EulerAngles().x;
  // Only the pitch is written back, which keeps yaw and roll from creeping into this node through
  // the interpolation.
  myTransform->SetLocalEulerAngles({tempfloat, 0, 0});
}

// ---- sway, lock, starting view ------------------------------------------------------------------

void WDragRotation::Awake() {
  if ((bulletCamera_ = CameraManager::Instance())) {
    bulletCamera_->SocketO_EnableBothCam.AddListener(Bind<&WDragRotation::OnActionCameraEnable>(this));
    bulletCamera_->SocketO_EnableWeaponCam.AddListener(Bind<&WDragRotation::OnActionWeaponCameraEnable>(this));
  }
  if (IsTutorial()) SetEnabled(false);
  if (Ref<Korvane::ConfigData::Models::GunSwayConfig> sway = ConfigDataHelper::GunSwayConfig()) {
    // A zero in the configuration means "keep the component's own value"; the enable flag is taken
    // as it stands.
    if (sway->ScaleNormal != 0) scaleNormal = sway->ScaleNormal;
    if (sway->ScaleAim != 0) scaleAim = sway->ScaleAim;
    if (sway->Speed != 0) speed = sway->Speed;
    isEnable = sway->Enable;
  }
  if (root) {
    // Seeds the previous angles so that the first FixedUpdate sees no turn and the weapon does not
    // jerk.
    oldX = root->EulerAngles().x;
    oldY = root->EulerAngles().y;
  }
}

void WDragRotation::OnEnable() { SocketO_Aim.Register(Bind<&WDragRotation::OnAim>(this)); }

// Undoes Awake, not OnEnable, so the camera events still arrive while the component is disabled.
// The manager kept from Awake is used, so the removal goes to the object that holds the listeners.
void WDragRotation::OnDestroy() {
  if (!bulletCamera_) return;
  bulletCamera_->SocketO_EnableBothCam.RemoveListener(Bind<&WDragRotation::OnActionCameraEnable>(this));
  bulletCamera_->SocketO_EnableWeaponCam.RemoveListener(Bind<&WDragRotation::OnActionWeaponCameraEnable>(this));
  bulletCamera_ = nullptr;
}

// While the action camera is active both player cameras are off; they return together when it
// ends.
void WDragRotation::OnActionCameraEnable(bool active) {
  if (MainCamera) MainCamera->SetEnabled(!active);
  if (WeaponCamera) WeaponCamera->SetEnabled(!active);
}

void WDragRotation::OnActionWeaponCameraEnable(bool active) {
  if (WeaponCamera) WeaponCamera->SetEnabled(active);
}

void WDragRotation::OnAim(bool on) {
  aimClick = on;
  // Aiming starts from a centred weapon, without leftover sway.
  if (on) GetTransform()->SetLocalRotation(Quaternion::Identity());
}

void WDragRotation::FixedUpdate() {
  if (!isEnable || !root) return;
  float lx = xMax, ly = yMax;
  if (aimClick && MainCamera && WeaponCamera) {
    // Aiming tightens the sway limits: with equal fields of view they shrink to 1/25, so an `xMax`
    // of 5 becomes 0.2.
    lx = xMax / (MainCamera->FieldOfView() * 5) * (WeaponCamera->FieldOfView() / 5);
    ly = yMax / (MainCamera->FieldOfView() * 5) * (WeaponCamera->FieldOfView() / 5);
  }
  const float scale = aimClick ? scaleAim : scaleNormal;
  const Vector3 e = root->EulerAngles();
  // DeltaAngle takes the short way round, so a turn from 359 to 1 counts as -2 and not as 358.
  angleX = Mathf::Clamp(Mathf::DeltaAngle(e.x, oldX), -lx, lx);
  // A signed cubic curve that opposes the turn: with a limit of 4 and a scale of 1, an angle of 2
  // gives -0.5 and an angle of 4 gives -4. Slow turns barely move the weapon.
  x = -(angleX * std::fabs(angleX * angleX) * scale / (lx * lx));
  angleY = Mathf::Clamp(Mathf::DeltaAngle(e.y, oldY), -ly, ly);
  y = -(angleY * std::fabs(angleY * angleY) * scale / (ly * ly));
  Ref<Transform> t = GetTransform();
  const Quaternion local = t->LocalRotation();
  // `x` and `y` go in as quaternion components, not degrees, so the scales must be tuned with that
  // in mind.
  const Quaternion target{x, y, local.z, local.w};
  // `speed` is the share covered per physics step, not per second, so changing the fixed step
  // changes the feel.
  t->SetLocalRotation(Quaternion::Slerp(local, target, Mathf::Clamp01(speed)));
  oldY = e.y;
  oldX = e.x;
}

// Two separate routines, because yaw and pitch can be held for different times.
void PlayerLockRotation::Start() {
  StartCoroutine(LockX());
  StartCoroutine(LockY());
}

// Holds the yaw to the lock range for `TimeLockX` seconds, then publishes the normal range; LockY
// does the same for the pitch.
Routine PlayerLockRotation::LockX() {
  SocketO_ChangeXLimit.Publish(lockMinimumX, lockMaximumX);
  co_await WaitForSeconds(TimeLockX);
  SocketO_ChangeXLimit.Publish(minimumX, maximumX);
}

Routine PlayerLockRotation::LockY() {
  SocketO_ChangeYLimit.Publish(lockMinimumY, lockMaximumY);
  co_await WaitForSeconds(TimeLockY);
  SocketO_ChangeYLimit.Publish(minimumY, maximumY);
}

void PlayerRotationOffset::Start() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || player->IsTutorialMode()) return;
  // The first entry that matches both the map and the turret wins, and later duplicates are
  // ignored. With no match nothing is published.
  for (const RotationOffsetInfo& info : offsetInfos) {
    if (player->MapName == std::string_view(info.mapName) && info.TurretIndex == ConfigDataHelper::TurretIndex) {
      SocketO_RotationXOffset.Publish(info.rotation.x);
      SocketO_RotationYOffset.Publish(info.rotation.y);
      return;
    }
  }
}
