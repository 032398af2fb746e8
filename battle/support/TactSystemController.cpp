/*
 * Lets the player pick a ground point with a laser and then rains rockets on it. While no attack
 * runs, the controller casts the laser, moves the marker to the hit and asks its panel whether to
 * fire. Firing moves the rain object to the point and activates it, which shows a beam and then
 * runs a coroutine that drops pooled rockets, each exploding where it lands. The rain object's
 * active state is the link between the two: it switches itself off after the last rocket, and the
 * controller takes that as the end and restarts the cooldown.
 */
#include "battle/support/TactSystemController.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/support/TactAttackPointBlink.h"
#include "battle/support/TactSystemUIController.h"
#include "config/gen/arsenal.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kLaserRange = 200;
// The beam's width curve in Build ends at 3 s as well, so the two should change together.
constexpr float kBeamSeconds = 3;
constexpr float kRainPointHeight = 5;
// Cast from 5 above the centre, the ray reaches ground down to 15 below it.
constexpr float kRainGroundRay = 20;
}  // namespace

// ---- one rocket

void TactRainRocket::Fall(Vector3 to, float seconds, const Ref<GameObject>& explosion, int32_t damageOnLanding,
                          int32_t radius) {
  landing = to;
  explosionObject = explosion;
  damage = damageOnLanding;
  radious = radius;
  // A reused rocket may still have a tween; left running, it would pull against the new fall.
  Tween::Kill(GetGameObject());
  // The move takes a fixed time whatever its length, so a longer path means a faster rocket. Land
  // is called at the end.
  Tween::Move(GetGameObject(), to, seconds)
      .SetEase(Ease::Linear)
      .OnComplete(Delegate<void()>(Bind<&TactRainRocket::Land>(this)));
}

void TactRainRocket::Land() {
  if (!explosionObject) return;
  // Uses the stored landing point, so the blast sits on the ground hit that the fall was planned
  // for.
  TUtilities::SpawmExplosion(explosionObject, damage, static_cast<float>(radious), landing, false, 1, false, 50, 20, 1);
  GetGameObject()->SetActive(false);
}

// ---- the rain object

void TactSystemRainFire::SetParameter(int rockets, float range, float damage, int radius, float fallSeconds,
                                      float radian, float high, float spawnMax) {
  numberOfRocket = rockets;
  rangeAttack = range;
  explosionDamage = damage;
  radious = radius;
  // Despite its name this field holds the fall time in seconds, so a larger value makes rockets
  // slower.
  speedBullet = fallSeconds;
  rocketRadian = radian;
  rocketHighStart = high;
  timeSpawnRocketMax = spawnMax;
}

// The beam's ends are read once, here, so the object must already stand at the attack point when
// it is activated.
void TactSystemRainFire::OnEnable() {
  countTime = 0;
  if (!lineRenderer) return;
  lineRenderer->SetPositionCount(2);
  lineRenderer->SetPosition(0, GetTransform()->Position());
  lineRenderer->SetPosition(1, lineDestination ? lineDestination->Position() : GetTransform()->Position());
  lineRenderer->SetEnabled(true);
}

void TactSystemRainFire::Update() {
  if (!BeamShown()) return;
  countTime += Time::DeltaTime();
  // The width follows the curve set in Build: 0.2 at the start, 2 at 1.5 s and 0.2 again at 3 s.
  lineRenderer->SetStartWidth(animationCurve.Evaluate(countTime));
  if (countTime < kBeamSeconds) return;
  lineRenderer->SetEnabled(false);
  StartCoroutine(GetTactRainFireTarget());
}

Routine TactSystemRainFire::GetTactRainFireTarget() {
  BattleStream& random = BattleRandom::Source();
  // The angle is in radians above the horizontal and must not be 0, as the tangent divides. At a
  // height of 50 and an angle of pi/4 a rocket starts 50 to the side, giving a 45 degree fall.
  const float sideways = rocketHighStart / std::tan(rocketRadian);
  for (int i = 0; i < numberOfRocket; ++i) {
    // Angle, distance and the wait below are drawn for every rocket, also when no ground is found,
    // so a miss does not change how many numbers are taken from the shared battle stream.
    const float angle = static_cast<float>(random.Range(0, 360));
    const float distance = random.Range(0.0f, rangeAttack);
    const Vector3 above = TUtilities::GetPosAroundTarget(*GetTransform(), angle, distance, kRainPointHeight);
    RaycastHit ground;
    // A point without ground drops no rocket but still counts toward numberOfRocket and still
    // waits.
    if (Physics::Raycast(above, Vector3::Down(), ground, kRainGroundRay, layerMask)) {
      Ref<ObjectPool> pool = ObjectPool::Instance();
      Ref<GameObject> copy = pool && rocketSource ? pool->PopFromPool(rocketSource) : nullptr;
      Ref<TactRainRocket> rocket = copy ? copy->GetComponent<TactRainRocket>() : nullptr;
      if (rocket) {
        copy->GetTransform()->SetPosition(
            TUtilities::GetPosWithAngleAnDistanceGolbal(ground.point, 90, sideways, rocketHighStart));
        // Must follow SetPosition, since the direction to the ground depends on where the rocket
        // stands.
        copy->GetTransform()->LookAt(ground.point);
        rocket->Fall(ground.point, speedBullet, explosionObject, static_cast<int32_t>(explosionDamage), radious);
      } else if (copy) {
        copy->SetActive(false);
      }
    }
    co_await WaitForSeconds(random.Range(0.1f, timeSpawnRocketMax));
  }
  // Rockets still falling land and explode on their own.
  GetGameObject()->SetActive(false);
}

// ---- the accessory

void TactSystemController::Start() {
  specialAccessoryAttributes = GetSpecialAccessory();
  // The values are copied into fields first because SetParameter below passes them on; MaxVelocity
  // ends up as the fall time.
  if (Ref<SpecialAccessoryAttributes> a = specialAccessoryAttributes) {
    numberOfRocketPerTurn = a->FireTimePerTurn;
    rangeAttack = a->AffectArena;
    rocketDamage = static_cast<float>(a->PVEDamage);
    speedBullet = a->MaxVelocity;
    timeSpawnRocketMax = static_cast<float>(a->FiringRate);
    spreadArena = static_cast<int>(a->SpreadArena);
  }
  Ref<UI_SpecialEquipment> panel = UI_SpecialEquipment::Instance();
  if (panel && tactSystem_UI) {
    tactSystemUIController =
        Instantiate(tactSystem_UI->GetGameObject(), panel->GetTransform())->GetComponent<TactSystemUIController>();
    if (tactSystemUIController) tactSystemUIController->SetPlaneUI(isAttackPlan2);
  }
  if (tactAttackBlinkSource) {
    // The marker is created without a parent, so it stays where the laser puts it instead of
    // moving with the accessory.
    Ref<GameObject> marker =
        Instantiate(tactAttackBlinkSource->GetGameObject(), GetTransform()->Position(), Quaternion::Identity());
    tactAttackPointBlink = marker->GetComponent<TactAttackPointBlink>();
    marker->SetActive(false);
  }
  // Without a record the rain object stays on the accessory with its own values.
  if (tactSystemRainFire && specialAccessoryAttributes) {
    Ref<Transform> rain = tactSystemRainFire->GetTransform();
    // Detached so that the rain stays at its point while the player moves on. The rotation is
    // cleared so that the beam's end, 100 up in local space, is straight overhead.
    rain->SetParent(Ref<Transform>(), true);
    rain->SetRotation(Quaternion::Identity());
    tactSystemRainFire->SetParameter(numberOfRocketPerTurn, rangeAttack, rocketDamage, spreadArena, speedBullet,
                                     rocketRadian, rocketHighStart, timeSpawnRocketMax);
  }
  isTactAttack = false;
}

void TactSystemController::Update() {
  if (!isTactAttack) {
    ChooseAttackPoint();
    return;
  }
  // ActiveSelf turns false when the rain coroutine is done. If there is no rain object, the attack
  // ends on the next frame and the cooldown starts right away.
  if (tactSystemRainFire && tactSystemRainFire->GetGameObject()->ActiveSelf()) return;
  isTactAttack = false;
  if (tactSystemUIController) tactSystemUIController->ReCooldown();
}

void TactSystemController::ShowAim(bool shown) {
  if (laserLine) laserLine->SetEnabled(shown);
  // Hiding the marker runs its OnDisable, which resets the blink, so the next aim starts its curve
  // anew.
  if (tactAttackPointBlink) tactAttackPointBlink->GetGameObject()->SetActive(shown);
}

void TactSystemController::ChooseAttackPoint() {
  if (!tactSystemUIController || !tactSystemUIController->CheckCanChooseAttackPoint() || !startLaserTransform) return;
  RaycastHit hit;
  const Vector3 from = startLaserTransform->Position();
  // Lowered a little below the accessory's forward, as it is, not normalised.
  const Vector3 direction = startLaserTransform->Forward() + Vector3(0, -0.03f, 0);
  // With a level forward the laser drops 3 units per 100, so it meets flat ground ahead instead of
  // running parallel to it.
  if (!Physics::Raycast(from, direction, hit, kLaserRange, layerMask)) {
    ShowAim(false);
    return;
  }
  if (laserLine) {
    laserLine->SetPositionCount(2);
    laserLine->SetPosition(0, from);
    laserLine->SetPosition(1, hit.point);
  }
  if (tactAttackPointBlink) {
    // The marker is moved and its blink started while it may still be hidden; ShowAim then reveals
    // it already at the new point.
    tactAttackPointBlink->GetTransform()->SetPosition(hit.point);
    tactAttackPointBlink->StartBlink();
  }
  ShowAim(true);
  // Asked after a hit, so an attack has a ground point to go to.
  if (tactSystemUIController->CheckTactAttackForPlan()) HandleTactSystemAttack(hit.point);
}

void TactSystemController::HandleTactSystemAttack(Vector3 hitPoint) {
  if (isTactAttack) return;
  // From the next frame Update waits for the rain instead of aiming, which keeps a second attack
  // from starting.
  isTactAttack = true;
  if (laserLine && laserLine->Enabled()) ShowAim(false);
  if (!tactSystemRainFire) return;
  // Position before activation: OnEnable reads it to place the beam.
  tactSystemRainFire->GetTransform()->SetPosition(hitPoint);
  tactSystemRainFire->GetGameObject()->SetActive(true);
}

namespace {
Ref<GameObject> BuildRocket() {
  Ref<GameObject> root = GameObject::Create("TactRainRocket");
  // Back in the pool well after its fall.
  root->AddComponent<ObjectPool_Effect>()->waitTime = 10;
  root->AddComponent<TactRainRocket>();
  GameObject::Create("Body", root->GetTransform());
  return root;
}

Ref<GameObject> BuildMarker() {
  Ref<GameObject> root = GameObject::Create("TactAttackMarker");
  auto blink = root->AddComponent<TactAttackPointBlink>();
  blink->tactMeshRenderer = root->AddComponent<MeshRenderer>();
  // SetBlink writes to the first material, so the marker needs one for the blink to have a target.
  blink->tactMeshRenderer->SetMaterial(std::make_shared<Material>(nullptr));
  // A blink that quickens over its first two seconds and then holds.
  blink->animCurve = AnimationCurve::Linear(0, 10, 2, 60);
  return root;
}
}  // namespace

Ref<TactSystemController> TactSystemController::Build(const Ref<Transform>& parent, bool plan2) {
  // Registered first because the lookups below, and the explosion used by the rain, depend on
  // these templates.
  ProjectileTemplates::RegisterAll();
  TactSystemUIController::RegisterTemplate();
  if (!Templates::Contains(kRocketTemplate)) Templates::Register(kRocketTemplate, BuildRocket);
  if (!Templates::Contains(kMarkerTemplate)) Templates::Register(kMarkerTemplate, BuildMarker);
  Ref<GameObject> root = GameObject::Create("TactSystem", parent);
  // Held inactive so that Start runs after the references are filled in and the caller has
  // activated the accessory.
  root->SetActive(false);
  Ref<TactSystemController> tact = root->AddComponent<TactSystemController>();
  tact->isAttackPlan2 = plan2;
  tact->startLaserTransform = GameObject::Create("LaserStart", root->GetTransform())->GetTransform();
  tact->startLaserTransform->SetLocalPosition({0, 0.1f, 0.6f});
  tact->laserLine = tact->startLaserTransform->GetGameObject()->AddComponent<LineRenderer>();
  tact->laserLine->SetEnabled(false);
  tact->tactAttackBlinkSource = Templates::Get(kMarkerTemplate)->GetComponent<TactAttackPointBlink>();
  tact->tactSystem_UI = Templates::Get(TactSystemUIController::kTemplate)->GetComponent<TactSystemUIController>();
  Ref<GameObject> rain = GameObject::Create("RainFire", root->GetTransform());
  // Must be inactive by itself, not just through its parent: otherwise activating the accessory
  // would show the beam and start a rain before a point is chosen.
  rain->SetActive(false);
  Ref<TactSystemRainFire> fire = rain->AddComponent<TactSystemRainFire>();
  fire->rocketSource = Templates::Get(kRocketTemplate);
  fire->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  fire->lineDestination = GameObject::Create("BeamEnd", rain->GetTransform())->GetTransform();
  fire->lineDestination->SetLocalPosition({0, 100, 0});
  fire->lineRenderer = rain->AddComponent<LineRenderer>();
  fire->lineRenderer->SetEnabled(false);
  fire->animationCurve = AnimationCurve{Keyframe(0, 0.2f), Keyframe(1.5f, 2), Keyframe(3, 0.2f)};
  tact->tactSystemRainFire = fire;
  return tact;
}
