/*
 * Turns the view and fires for a touch player through three independent components linked to the
 * rest of the game by messages. Auto aim and aim assist run each frame: they check the fire input,
 * keep or look for an enemy, test it against a box around the line of sight, then write yaw and
 * pitch. That box test must come before the rotation, because it measures the angle the rotation
 * turns by. Fire assist runs on a timer instead, stores the best point for the shooter and
 * publishes a fire flag. A config listener switches each one on and off.
 */
#include "battle/player/PlayerAim.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/EnemyHealthBar.h"
#include "battle/player/DropPickups.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/TouchControls.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The layer a ray must hit first for an enemy point to count.
constexpr int kRemotePlayerLayer = 9;
// Required of map drops and of the other items; support drops are told apart by tag instead.
constexpr int kArmorLayer = 14;

// Signed pitch in degrees from one point to another. Vector3::Angle has no sign, so the heights
// supply it: an offset of (1, 1, 0) gives 45, (1, -1, 0) gives -45.
float Elevation(Vector3 from, Vector3 to) {
  Vector3 d = to - from;
  float e = Vector3::Angle(d, Vector3(d.x, 0, d.z));
  return to.y > from.y ? e : -e;
}
}  // namespace

// ---- auto aim -----------------------------------------------------------------------------------

void PlayerAutoAim::Start() {
  Config::OnAutoAimChanged.AddListener(Bind<&PlayerAutoAim::OnAimChange>(this));
  SocketO_DisableRaycast.Register(Bind<&PlayerAutoAim::OnDisableRaycast>(this));
  SetEnabled(Config::ToggleAutoAim);
}

// The config listener is dropped here and not on disabling, since a disabled component must still
// hear the toggle that switches it back on.
void PlayerAutoAim::OnDestroy() {
  Config::OnAutoAimChanged.RemoveListener(Bind<&PlayerAutoAim::OnAimChange>(this));
  SocketO_DisableRaycast.UnRegister();
}

void PlayerAutoAim::PickTarget() {
  Ref<BotManager> bots = BotManager::Instance();
  followTarget = bots ? bots->GetBestEnemyForAutoAim(looker, maxRadius) : Ref<BotNetwork>();
  // Set on every pick, even one that returns the same enemy or none, so the next rotation works
  // out the axis speeds again.
  resetSpeed = true;
}

void PlayerAutoAim::Update() {
  const bool fireHeld = Input::GetButton("Fire");
  const bool still = Input::GetAxis("Touch X") == 0 && Input::GetAxis("Touch Y") == 0;
  // Standing still is required only of the plain fire button; auto fire and the fire-and-move
  // control count while dragging too. Being out of ammunition overrules all three.
  const bool wanted =
      (autoFire || VirtualJoystick::FireAndMoveHeld() || (still && fireHeld)) && !SocketI_IsOutOfAmmo.IsCan();
  if (!wanted) {
    // Forgets the target once firing stops, so the next burst starts with a fresh pick instead of
    // waiting for the search timer.
    resetTarget = true;
    return;
  }
  const float now = Time::TimeSinceStart();
  if (resetTarget) {
    resetTarget = false;
    nextTime = now;
    PickTarget();
  }
  if (m_CanSwitchTargets) {
    touchX = Input::GetAxisRaw(m_SwitchTargetInputName);
    // One swipe makes one switch: after a pick the axis must fall below 0.01 before another is
    // allowed. Readings of 0.9, 0.9, 0.5 pick once; a later 0.005 arms it again.
    if (m_AllowTargetSwitch && std::fabs(touchX) > m_SwitchTargetMagnitude) {
      PickTarget();
      m_AllowTargetSwitch = false;
    } else if (!m_AllowTargetSwitch && std::fabs(touchX) < 0.01f) {
      m_AllowTargetSwitch = true;
    }
  }
  const bool alive = followTarget && !followTarget->Dead;
  // A target with an auto-aim collider set is steered to the point of it the pick found nearest
  // the line of sight; another to its aim point.
  if (alive)
    nearestPoint = followTarget->colliderAutoAim ? followTarget->colliderAutoAim->nearestPoint
                   : followTarget->legal         ? followTarget->legal->Position()
                                                 : followTarget->GetTransform()->Position();
  if (alive && EnemyInSize(looker, nearestPoint)) {
    // Close enough on both axes: the view is left alone, and the return also keeps the search
    // below from replacing a good target.
    if (absRadiusX < minRadius && absRadiusY < minRadius) return;
    RotationToTarget(nearestPoint);
    return;
  }
  // Reached with no live target in the box. The timer limits searches to one per
  // timeFindNextTarget, counted from the pick at the start of the burst.
  if (now - nextTime >= timeFindNextTarget) {
    nextTime = now;
    PickTarget();
  }
}

bool PlayerAutoAim::EnemyInSize(const Ref<Transform>& from, Vector3 point) {
  // Cleared first, so a rejected point leaves zeros and not the measures of an earlier one.
  angle = absRadiusX = absRadiusY = 0;
  if (!from) return false;
  Vector3 local = from->InverseTransformPoint(point);
  if (!(std::fabs(local.x) < maxRadius && std::fabs(local.y) < maxRadius)) return false;
  angle = Vector3::Angle(point - from->Position(), from->Forward());
  absRadiusX = std::fabs(local.x);
  absRadiusY = std::fabs(local.y);
  return true;
}

void PlayerAutoAim::RotationToTarget(Vector3 point) {
  const float yaw = SocketO_RotationXValue.Get();
  const float e = Elevation(looker->Position(), point);
  // Scales the speeds so both axes finish together: offsets of 1 across and 0.5 up with speed 0.03
  // give 0.03 and 0.015. The larger offset is the divisor, and Update has already returned when
  // both are below minRadius. The result holds until the next pick.
  if (resetSpeed) {
    xSpeed = ySpeed = speed;
    if (absRadiusX > absRadiusY)
      ySpeed = speed * absRadiusY / absRadiusX;
    else
      xSpeed = speed * absRadiusX / absRadiusY;
    SocketO_RotationXSpeed.Publish(xSpeed);
    SocketO_RotationYSpeed.Publish(ySpeed);
    resetSpeed = false;
  }
  // Yaw is relative and pitch absolute: the unsigned angle gets its side from the local x, so yaw
  // 90 with a point 3 degrees to the right becomes 93.
  const float s = looker->InverseTransformPoint(point).x > 0 ? 1.0f : -1.0f;
  SocketO_RotationXValue.Set(yaw + s * angle);
  SocketO_RotationYValue.Set(e);
}

// ---- aim assist ---------------------------------------------------------------------------------

void PlayerAimAssist::Start() {
  Config::OnAimAssistChanged.AddListener(Bind<&PlayerAimAssist::OnAimAssistChanged>(this));
  listening_ = true;
  SetEnabled(Config::ToggleAimAssist);
}

// Unlike the config listener, the two queries live only while the component is enabled.
void PlayerAimAssist::OnEnable() {
  SocketO_GetLegal.Register(Bind<&PlayerAimAssist::GetLegal>(this));
  SocketO_GetSlowState.Register(Bind<&PlayerAimAssist::GetSlowState>(this));
}

void PlayerAimAssist::OnDisable() {
  SocketO_GetLegal.UnRegister();
  SocketO_GetSlowState.UnRegister();
}

void PlayerAimAssist::OnDestroy() {
  if (listening_) Config::OnAimAssistChanged.RemoveListener(Bind<&PlayerAimAssist::OnAimAssistChanged>(this));
  listening_ = false;
}

Ref<Transform> PlayerAimAssist::GetLegal() {
  if (!legal) return nullptr;
  // Each call draws again, so two calls in one frame may differ. Without a point no number is
  // taken from the battle's random stream.
  return static_cast<float>(BattleRandom::Source().Range(0, 100)) <= rate ? legal : Ref<Transform>();
}

void PlayerAimAssist::Update() {
  const bool still = Input::GetAxis("Touch X") == 0 && Input::GetAxis("Touch Y") == 0;
  const bool active =
      (VirtualJoystick::FireAndMoveHeld() || (still && Input::GetButton("Fire"))) && !SocketI_IsOutOfAmmo.IsCan();
  if (!active) {
    isSlowState = false;
    return;
  }
  // The box test fills angle and the slow state before the rotation uses the angle. An enemy found
  // by the search below is therefore steered to from the next update on.
  if (legal && followTarget && !followTarget->Dead && EnemyInSize(looker, legal, angle)) {
    RotationToTarget(legal, angle);
    return;
  }
  isSlowState = false;
  const float now = Time::TimeSinceStart();
  if (now - nextTime >= timeFindNextTarget) {
    nextTime = now;
    Ref<BotManager> bots = BotManager::Instance();
    followTarget = bots ? bots->GetBestEnemyForAimAssist(looker, targetRadius, legal) : Ref<BotNetwork>();
  }
}

bool PlayerAimAssist::EnemyInSize(const Ref<Transform>& from, const Ref<Transform>& target, float& outAngle) {
  outAngle = 0;
  if (!from || !target || !target->GetGameObject()->ActiveInHierarchy()) return false;
  const Vector3 local = from->InverseTransformPoint(target->Position());
  if (std::fabs(local.x) < targetRadius && std::fabs(local.y) < targetRadius) {
    outAngle = Vector3::Angle(target->Position() - from->Position(), from->Forward());
    // The slow box lies inside the target box with the default radii: offsets of 0.5 and 1.5 are
    // in the target box (2) but not slow (1).
    isSlowState = std::fabs(local.y) < slowRadius && std::fabs(local.x) < slowRadius;
    return true;
  }
  isSlowState = false;
  return false;
}

void PlayerAimAssist::RotationToTarget(const Ref<Transform>& target, float turn) {
  if (!looker) return;
  const float x = looker->InverseTransformPoint(target->Position()).x;
  const float yaw = SocketO_RotationXValue.Get();
  // A dead zone around the line of sight.
  float step = 0;
  // An x of 0.1 leaves the yaw untouched, while the pitch is still written.
  if (std::fabs(x) >= 0.2f) step = x > 0 ? turn : -turn;
  if (yaw + step != yaw) SocketO_RotationXValue.Set(yaw + step);
  SocketO_RotationYValue.Set(Elevation(looker->Position(), target->Position()));
}

// ---- fire assist --------------------------------------------------------------------------------

void PlayerFireAssist::Awake() {
  if (!EnableFireAssist) {
    SetEnabled(false);
    return;
  }
  numberofMatKind = 0;
  // The player data is held so that OnDestroy unregisters from the same object, even if
  // Config::PlayerData has changed by then.
  if ((materialsOf_ = Config::PlayerData)) {
    materialsOf_->SocketO_GetMaterials.Register(Bind<&PlayerFireAssist::GetMaterials>(this));
    materialsOf_->SocketO_GetNumberOfMaterialKind.Register(Bind<&PlayerFireAssist::GetNumberOfMaterialKind>(this));
  }
  Config::OnFireAssistChanged.AddListener(Bind<&PlayerFireAssist::OnFireAssistChanged>(this));
  SocketO_GetLegal.Register(Bind<&PlayerFireAssist::GetLegal>(this));
  SocketO_SetOtherItem.Register(Bind<&PlayerFireAssist::SetOtherItem>(this));
  listening_ = true;
  SetEnabled(Config::ToggleFireAssist);
  SetIsFireAssist(false);
  LegalResult = nullptr;
  // The first check comes 3.5 s after the player stands in the battle.
  currentTime = Time::TimeSinceStart() + 3;
  // Starts above timeContinuteFire, so a first check that finds nothing does not fire.
  countTime = 3;
}

void PlayerFireAssist::OnDestroy() {
  if (!listening_) return;
  if (materialsOf_) {
    materialsOf_->SocketO_GetMaterials.UnRegister();
    materialsOf_->SocketO_GetNumberOfMaterialKind.UnRegister();
    materialsOf_ = nullptr;
  }
  Config::OnFireAssistChanged.RemoveListener(Bind<&PlayerFireAssist::OnFireAssistChanged>(this));
  SocketO_GetLegal.UnRegister();
  SocketO_SetOtherItem.UnRegister();
}

Array<int32_t> PlayerFireAssist::GetMaterials() const {
  return New<ArrayOf<int32_t>>(std::vector<int32_t>(materialAmount.begin(), materialAmount.end()));
}

int32_t PlayerFireAssist::GetNumberOfMaterialKind() const {
  return static_cast<int32_t>(
      std::count_if(materialAmount.begin(), materialAmount.end(), [](int32_t a) { return a != 0; }));
}

// No update runs while disabled, so the flag and the point must be cleared here or the shooter
// would keep them.
void PlayerFireAssist::OnDisable() {
  SetIsFireAssist(false);
  LegalResult = nullptr;
}

void PlayerFireAssist::OnFireAssistChanged(bool value) {
  SetEnabled(value);
  SetIsFireAssist(false);
  LegalResult = nullptr;
}

void PlayerFireAssist::SetIsFireAssist(bool value) {
  // Listeners hear changes only; repeating the same value publishes nothing.
  if (value == isFireAssist_) return;
  isFireAssist_ = value;
  SocketO_FireAssist.Publish(value);
}

void PlayerFireAssist::Update() {
  const float now = Time::TimeSinceStart();
  if (!(now - currentTime > checkTime)) return;
  currentTime = now;
  Ref<BotManager> bots = BotManager::Instance();
  Bots = bots ? bots->BestEnemyForFireAssist(looker, radius) : std::vector<Ref<BotNetwork>>();
  if (GetLegalNew()) {
    countTime = 0;
    SetIsFireAssist(true);
  } else {
    // After the point is lost, firing goes on until the sum reaches timeContinuteFire; finding a
    // point sets it back to zero.
    countTime += Time::DeltaTime();
    SetIsFireAssist(countTime < timeContinuteFire);
  }
}

void PlayerFireAssist::GetCurrentCam() {
  // The cached camera is kept while its object is active; a search without a match leaves the
  // earlier one in place.
  if (CurentAimCam && CurentAimCam->GetGameObject()->ActiveInHierarchy()) return;
  for (const Ref<Camera>& c : Camera::AllCameras())
    if (c && c->GetGameObject()->Name() == "Anim") {
      CurentAimCam = c;
      return;
    }
}

// Enemy points, drops and other items compete for one smallest distance, so a later group wins
// only by being nearer the crosshair. The result is also stored for GetLegal, null included.
Ref<Transform> PlayerFireAssist::GetLegalNew() {
  isAimming = false;
  const float w = static_cast<float>(Screen::Width());
  float r = radius;
  GetCurrentCam();
  if (!CurentAimCam || !looker) return LegalResult = nullptr;
  // A narrow field of view doubles the ring for drops and items; the enemies were already gathered
  // with the plain radius.
  if (CurentAimCam->FieldOfView() < 50) {
    isAimming = true;
    r = 2 * radius;
  }
  float best = 1000;
  Ref<Transform> result;
  for (const Ref<BotNetwork>& bot : Bots) {
    if (!bot || bot->Dead || !bot->GetGameObject()->ActiveInHierarchy() || bot->fireAssistDatas.empty()) continue;
    for (const BotNetwork::FireAssistData& point : bot->fireAssistDatas) {
      // The distance test comes before the ray, so a ray is cast only for a point that would win:
      // after a visible point at 25, one at 30 costs none.
      if (!point.ObjCollier || !(point.distanceToCrossHair < best)) continue;
      RaycastHit hit;
      const Vector3 from = looker->Position();
      // A point behind cover never wins: the first collider on the line must be an enemy body.
      if (Physics::Raycast(from, point.ObjCollier->Position() - from, hit, Mathf::Infinity, layerMask) &&
          hit.collider->GetGameObject()->Layer() == kRemotePlayerLayer) {
        result = point.ObjCollier;
        best = point.distanceToCrossHair;
      }
    }
  }
  // Scales the ring with the screen: radius 33 is 33 pixels at width 1920 and 16.5 at 960.
  const float s = w / 1920.0f * r;
  const float W = w, H = static_cast<float>(Screen::Height());
  auto pixelsOff = [&](const Ref<Transform>& item) {
    // Viewport coordinates have their centre at 0.5, so x 0.75 on a 1920-wide screen is 480 pixels
    // off.
    Vector3 v = CurentAimCam->WorldToViewportPoint(item->Position());
    return Vector2(v.x * W - W * 0.5f, v.y * H - H * 0.5f).Magnitude();
  };
  // Pickups the drop manager dropped: the map's on the armour layer, the supporters' health packs
  // and rocket boxes, within a wider ring than the other items.
  if (std::shared_ptr<DropPickups> drops = DropPickups::Current()) {
    for (const Ref<GameObject>& drop : drops->MapDrops()) {
      if (!drop || !drop->ActiveInHierarchy()) continue;
      const float d = pixelsOff(drop->GetTransform());
      if (d < 2.3f * s && d < best && drop->Layer() == kArmorLayer) {
        result = drop->GetTransform();
        best = d;
      }
    }
    for (const Ref<GameObject>& drop : drops->SupportDrops()) {
      if (!drop || !drop->ActiveInHierarchy()) continue;
      const float d = pixelsOff(drop->GetTransform());
      if (d < 2.3f * s && d < best && (drop->Tag() == "bonushp" || drop->Tag() == "bonusrocket")) {
        result = drop->GetTransform();
        best = d;
      }
    }
  }
  // These items get the plain ring and, like the drops, no ray test.
  for (const Ref<Transform>& item : Others) {
    if (!item || !item->GetGameObject()->ActiveInHierarchy()) continue;
    const float d = pixelsOff(item);
    if (d < s && d < best && item->GetGameObject()->Layer() == kArmorLayer) {
      result = item;
      best = d;
    }
  }
  return LegalResult = result;
}
