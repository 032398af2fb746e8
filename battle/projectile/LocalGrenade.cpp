/*
 * Works out a throw arc each frame, shows it, and launches grenades along such arcs. Both
 * launchers turn an aim direction into angles, let GrenadePath fill the path held in their
 * ArcPreview, and have that draw the marker and strip. The player's launcher throws from the first
 * two points of the stored path, so AimAndPreview must have run before a throw. The stand-alone
 * launcher computes a new path for each grenade or bomb it throws.
 */
#include "battle/projectile/LocalGrenade.h"

#include <algorithm>
#include <cmath>

#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/GrenadePath.h"
#include "config/gen/arsenal.h"
#include "engine/render/Camera.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

namespace {
// A marker this far from the launch point shows at its own size.
constexpr float kMarkerUnitDistance = 30;
// Only the first two points of this path are read, for the launch velocity, so it can be far
// shorter than a previewed one.
constexpr int kGrenadePoints = 4;
constexpr float kGrenadeArc = 15;
// Used for the straight flight when MaxVelocity is not above zero.
constexpr float kStraightRocketSpeed = 50;
constexpr float kBombDamage = 10;
constexpr float kBombCooldown = 5;
}  // namespace

// ArcPreview hands over its whole 128-point buffer, so entries from count onward may be left from
// a longer, earlier arc and must not be drawn.
void PathPreviewStrip::SetPoints(std::span<const Vector3> points, int32_t count) {
  Points.assign(points.begin(), points.end());
  PointCount = count;
}

// ---- the previewed arc --------------------------------------------------------------------------

void ArcPreview::Show(Vector3 from) {
  // With an empty path there is no last point to read; a marker and strip already made stay where
  // they were.
  if (_grenadePathLength < 1) return;
  const Vector3 landing = _grenadePath[static_cast<size_t>(_grenadePathLength - 1)];
  if (!_explosionPreview && ExplosionPreview) {
    // The marker stands free in the scene.
    _explosionPreview = EngineObject::Instantiate(ExplosionPreview, landing, Quaternion::Identity());
    _explosionPreview->SetActive(true);
  }
  if (_explosionPreview) {
    _explosionPreview->GetTransform()->SetPosition(landing);
    _grenadeDistance = Vector3::Distance(landing, from);
    // The scale grows in step with the distance, so the marker keeps about the same apparent size
    // from the launch point: at 45 m it is 45 * 10 / 300 = 1.5.
    const float s = _grenadeDistance * 10 / 300;
    _explosionPreview->GetTransform()->SetLocalScale({s, s, s});
  }
  if (!_pathPreview && PathPreview) {
    _pathPreview = EngineObject::Instantiate(PathPreview, _grenadePath[0], Quaternion::Identity());
    _pathPreview->SetActive(true);
    // The strip component is looked up only when the object is made. If the template has none, the
    // object is still moved but receives no points.
    _path = _pathPreview->GetComponentInChildren<PathPreviewStrip>(true);
  }
  if (_pathPreview) _pathPreview->GetTransform()->SetPosition(_grenadePath[0]);
  if (_path) _path->SetPoints(_grenadePath, _grenadePathLength);
}

void ArcPreview::Drop() {
  // The loop goes over pointers to the two fields so that the fields themselves are cleared. Show
  // tests them to decide whether to make new objects.
  for (Ref<GameObject>* made : {&_explosionPreview, &_pathPreview}) {
    if (*made) EngineObject::Destroy(*made);
    *made = nullptr;
  }
  _path = nullptr;
}

// ---- the player's grenade launcher --------------------------------------------------------------

void LocalGrenade::Update() {
  LocalRPG::Update();
  // Without a main camera the angles of the last frame stay in use.
  if (Ref<Camera> eye = Camera::Main()) {
    const Vector3 forward = eye->GetTransform()->Forward();
    GrenadeHorizontalAngleInput = GrenadePath::HorizontalAngle(forward);
    GrenadeVerticalAngleInput = GrenadePath::Elevation(forward);
  }
  AimAndPreview();
}

void LocalGrenade::AimAndPreview() {
  const Ref<M::AmmoAttribute>& a = ammoAttribute;
  Ref<Transform> from = projectilePos ? projectilePos : muzzle;
  // MaxVelocity is a divisor below, so it must be above zero.
  if (!a || !from || !(a->MaxVelocity > 0)) return;
  // A zero in the ammunition data means no value is given, and the launcher keeps the one it has.
  if (a->ThrowAngleOffset != 0) ThrowAngleOffset = a->ThrowAngleOffset;
  if (a->MaxThrowAngle != 0) MaxThrowAngle = a->MaxThrowAngle;
  // The offset lifts the throw above the aim, up to the limit. With the defaults of 30 and 90, an
  // input of 20 gives 50, while an input of 70 gives 100 and is cut to 90.
  const float elevation = std::min(GrenadeVerticalAngleInput + ThrowAngleOffset, MaxThrowAngle);
  GrenadeDescription desc;
  desc.Gravity = a->Gravity;
  const float range = weapon && weapon->GunAttribute ? weapon->GunAttribute->Range : 0;
  // The flight lasts as long as it takes to cover both ranges at full speed: a gun range of 100
  // plus an ammunition range of 50 at speed 50 gives 3 s.
  desc.Duration = (range + a->Range) / a->MaxVelocity;
  desc.Bounciness = a->Bounciness;
  preview._grenadePathLength = GrenadePath::Calculate(from->Position(), GrenadeHorizontalAngleInput, elevation,
                                                      a->MaxVelocity, desc, preview._grenadePath, false, a->Step);
  preview.Show(from->Position());
}

void LocalGrenade::OnDisable() {
  LocalRPG::OnDisable();
  // The marker is not a child of the launcher, so disabling the launcher would not hide it.
  preview.Drop();
}

// Replaces the rocket's straight flight; LocalRPG::HandleProjectile calls it once the grenade has
// its data.
void LocalGrenade::ThrowGrenade(const Ref<Grenade>& grenade) {
  // The grenade follows the arc previewed in the last frame, without a spread of its own.
  if (!grenade || preview._grenadePathLength < 2 || !ammoAttribute || !(ammoAttribute->Step > 0)) return;
  grenade->Activate(0);
  // The points are taken as one Step apart in time, so their difference over Step is the launch
  // velocity: 2.5 m in 0.05 s is 50 m/s.
  const Vector3 velocity = (preview._grenadePath[1] - preview._grenadePath[0]) / ammoAttribute->Step;
  grenade->Fly(preview._grenadePath[0], velocity, ammoAttribute->Gravity,
               VelmorFW::EventDriven::Delegate<void()>(Bind<&LocalRPG::StopFireChannel>(this)));
}

// ---- the stand-alone launcher -------------------------------------------------------------------

void LocalPathPreview::Update() {
  if (!target || !projectilePos) return;
  Vector3 d = (target->Position() - GetTransform()->Position()).Normalized();
  // The scatter is in degrees: with inaccuracy 2, a circle point of (0.5, -1) turns the aim by 1
  // about x and -2 about y.
  d = Quaternion::Euler(insideUnitCircle.x * inaccuracy, insideUnitCircle.y * inaccuracy, 0) * d;
  GrenadeHorizontalAngleInput = GrenadePath::HorizontalAngle(d);
  GrenadeVerticalAngleInput = GrenadePath::Elevation(d);
  const float elevation = std::min(GrenadeVerticalAngleInput + ThrowAngleOffset, MaxThrowAngle);
  // This overload is given the target point itself, so of the two angles above only the elevation
  // goes in.
  preview._grenadePathLength =
      GrenadePath::Calculate(projectilePos->Position(), target->Position(), elevation, preview._grenadePath, Step);
  preview.Show(projectilePos->Position());
}

void LocalPathPreview::OnDisable() { preview.Drop(); }

void LocalPathPreview::Fire_Bomb() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  // These checks come before the pool is asked, so no bomb is taken out that could not be thrown.
  if (!pool || !projectileSecondary || !projectilePos || !target) return;
  Ref<GameObject> bomb = pool->PopFromPool(projectileSecondary);
  if (!bomb) return;
  bomb->GetTransform()->SetPositionAndRotation(projectilePos->Position(), projectilePos->Rotation());
  HandleProjectile(bomb, target->Position(), false, false, true, projectilePos);
}

void LocalPathPreview::HandleProjectile(const Ref<GameObject>& temp, Vector3 targetPos, bool isGrenade, bool isBzk,
                                        bool isBomb, const Ref<Transform>& muzzle) {
  Ref<Grenade> grenade = temp ? temp->GetComponent<Grenade>() : Ref<Grenade>();
  if (!grenade) return;
  grenade->SetShooter(false, 1);
  // Each throw gets a new attribute object, so later changes to the launcher's fields do not reach
  // a bomb already in flight.
  ammoAttribute = New<M::AmmoAttribute>();
  ammoAttribute->Cooldown = kBombCooldown;
  ammoAttribute->MaxVelocity = MaxVelocity;
  ammoAttribute->Gravity = Gravity;
  ammoAttribute->Step = Step;
  ammoAttribute->ThrowAngleOffset = ThrowAngleOffset;
  ammoAttribute->MaxThrowAngle = MaxThrowAngle;
  ammoAttribute->Range = Range;
  grenade->SetData(ammoAttribute, {});
  grenade->SetWeaponDamage(kBombDamage);
  ThrowGrenade(grenade, targetPos, isGrenade, isBzk, isBomb, muzzle);
}

// The flags are tested in order: isGrenade wins over isBzk, and isBzk over isBomb. With none set,
// the grenade is activated but not launched.
void LocalPathPreview::ThrowGrenade(const Ref<Grenade>& grenade, Vector3 targetPos, bool isGrenade, bool isBzk,
                                    bool isBomb, const Ref<Transform>& muzzle) {
  if (!grenade || !muzzle) return;
  grenade->Activate(0);
  // The straight flight below goes along the muzzle's forward axis, so the muzzle must face the
  // target first.
  muzzle->LookAt(targetPos);
  const Vector3 from = muzzle->Position();
  // Its flights end without a word to the launcher.
  const Grenade::EndAction flightEnds;
  if (isGrenade) {
    std::array<Vector3, kGrenadePoints> path{};
    GrenadePath::Calculate(from, targetPos, kGrenadeArc, path, Step);
    if (Step > 0) grenade->Fly(path[0], (path[1] - path[0]) / Step, Gravity, flightEnds);
  } else if (isBzk) {
    grenade->Fly(from, muzzle->Forward() * (MaxVelocity > 0 ? MaxVelocity : kStraightRocketSpeed), 0, flightEnds);
  } else if (isBomb) {
    // Rounding can push a unit vector's y slightly past 1, where asin gives NaN, hence the clamp.
    // A target 30 degrees up has y = 0.5; adding the default offset of 30 makes 60, which is cut
    // to the default limit of 45.
    const Vector3 d = (targetPos - from).Normalized();
    const float elevation =
        std::min(std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg + ThrowAngleOffset, MaxThrowAngle);
    GrenadeDescription desc;
    desc.Gravity = Gravity;
    // With the default range of 200 and speed of 165 this is about 1.2 s.
    desc.Duration = MaxVelocity > 0 ? Range / MaxVelocity : 0;
    desc.Bounciness = 0;
    std::array<Vector3, ArcPreview::kPathPoints> path{};
    const int n =
        GrenadePath::Calculate(from, GrenadePath::HorizontalAngle(d), elevation, MaxVelocity, desc, path, false, Step);
    // Two points and a positive Step are needed to form a velocity.
    if (n >= 2 && Step > 0) grenade->Fly(path[0], (path[1] - path[0]) / Step, Gravity, flightEnds);
  }
}
