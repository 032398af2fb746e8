/*
 * Aims and fires a launcher along the main camera's view and works out the arc its grenades
 * follow. Each frame Update runs StartAttack, which on a timer lets FindTarget2 judge what the
 * camera looks at and then throws a grenade, or starts a reload when none are left. It then places
 * the red dot and either fires at what lies ahead of the muzzle or lets DrawLineRendere compute a
 * new arc. ListPos hands that arc to the next grenade and forwardRay hands the last view ray to
 * the dot, so both can date from an earlier frame.
 */
#include "battle/support/DrawLine.h"

#include "battle/Bezier.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/ViewMemo.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"

namespace {
constexpr int32_t kCurveRocket = static_cast<int32_t>(RocketMove::ObjectType::CurveRocket);
constexpr float kDotRay = 200;
constexpr int kGround = 1 << 0;
constexpr int kEnemyBodies = 1 << 9;

// The enemy kinds worth a grenade wherever they stand (kind 0 only within range).
bool GrenadeKind(int32_t type) {
  switch (type) {
    case 3:
    case 4:
    case 5:
    case 10:
    case 11:
    case 18:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 34:
    case 38:
    case 39:
    case 41:
    case 42:
    case 45:
    case 47:
      return true;
    default:
      return false;
  }
}
}  // namespace

void DrawLine::OnEnable() {
  if (Ref<Camera> camera = Camera::Main()) cameraTransform = camera->GetTransform();
  StartCoroutine(InitOnEnable());
}

Routine DrawLine::InitOnEnable() {
  co_await WaitForSeconds(0.1f);
  specialAccessoryAttributes = GetSpecialAccessory();
}

void DrawLine::Start() { mytrans = GetTransform(); }

void DrawLine::Update() { StartAttack(); }

bool DrawLine::CheckDistance(const Ref<Transform>& Botcheck) const {
  // GetTransform stands in until Start has set mytrans. A target exactly at fireRange still counts
  // as in range.
  return Botcheck &&
         Vector3::Distance(Botcheck->Position(), (mytrans ? mytrans : GetTransform())->Position()) <= fireRange;
}

void DrawLine::StartAttack() {
  countTime += Time::DeltaTime();
  if (countTime >= delayPerFire) {
    // The timer restarts whether or not a shot follows, so a refused aim waits a full
    // delayPerFire. The return below also ends the frame's work: no dot update, no direct rocket,
    // no new arc.
    countTime = 0;
    if (GrenadeFire >= 1) {
      FindTarget2();
      // A chance without a suitable aim is lost.
      if (!isbotSoldier) return;
      FireGrenade();
    } else if (GrenadeFire == 0 && !isReloading) {
      StartCoroutine(SetReload());
    }
  }
  if (RedPoint) {
    RaycastHit dot;
    const bool onGround = Physics::Raycast(forwardRay.origin, forwardRay.direction, dot, kDotRay, layerMaskGround);
    // Left alone when it has not moved: a moved transform makes the next ray cast bring the
    // physics world up to date again.
    if (onGround && RedPoint->Position() != dot.point) RedPoint->SetPosition(dot.point);
    RedPoint->GetGameObject()->SetActive(onGround);
  }
  if (!LauncherDirection) return;
  RaycastHit hit;
  if (Physics::Raycast(LauncherDirection->Position(), LauncherDirection->Forward(), hit, fireRange, layerMask)) {
    FireDirectRocket(hit.point, hit.distance);
    return;
  }
  DrawLineRendere();
}

void DrawLine::FireGrenade() {
  if (!LauncherDirection) return;
  // The fixed 100, 10 and 70 stand where FireDirectRocket passes damage, radius and speed. The
  // path is whatever DrawLineRendere last left in ListPos.
  Ref<RocketMove> grenade =
      TUtilities::SpwamRocket(CuverRocketSource, TUtilities::TargetTrans(), 100, 10, LauncherDirection->Position(),
                              LauncherDirection->Rotation(), true, 1, false, kCurveRocket, 70, 2.5f, 1);
  --GrenadeFire;
  if (grenade) grenade->SetListPos({ListPos.begin(), ListPos.end()});
}

void DrawLine::FireDirectRocket(Vector3 hitPoint, float distance) {
  Ref<SpecialAccessoryAttributes> a = specialAccessoryAttributes;
  if (!a || !a->ammoAttribute || !a->ammoAttribute->RadiusDamageAreas || a->ammoAttribute->RadiusDamageAreas->empty())
    return;
  const auto& area = a->ammoAttribute->RadiusDamageAreas->front();
  const Vector3 from = LauncherDirection->Position();
  // At distance 50 the middle point lies 30 units along the launcher's direction and 7.5 units
  // higher, which bends the path upward between muzzle and hit.
  const Vector3 middle = from + LauncherDirection->Forward() * (0.6f * distance) + Vector3::Up() * (0.15f * distance);
  Ref<RocketMove> rocket =
      TUtilities::SpwamRocket(CuverRocketSource, TUtilities::TargetTrans(), static_cast<int32_t>(area->PVEDamage),
                              static_cast<int32_t>(area->Radius), from, LauncherDirection->Rotation(), true, 1, false,
                              kCurveRocket, static_cast<float>(static_cast<int32_t>(a->MaxVelocity)), 2.5f, 1);
  if (rocket) rocket->SetListPos({from, middle, hitPoint});
}

Routine DrawLine::SetReload() {
  // The flag keeps StartAttack from starting a second reload. With ReloadingTime 2 the grenades
  // arrive after 2 seconds and the flag clears after 4, so a stock emptied in between waits until
  // then for its next reload.
  isReloading = true;
  co_await WaitForSeconds(static_cast<float>(ReloadingTime));
  GrenadeFire += GrenadeReload;
  co_await WaitForSeconds(static_cast<float>(ReloadingTime));
  isReloading = false;
}

// Once set, the flag stays until the view's line meets something that is not an enemy.
void DrawLine::FindTarget2() {
  if (!cameraTransform) return;
  forwardRay = Ray(cameraTransform->Position(), cameraTransform->Forward());
  RaycastHit hit;
  if (!Physics::Raycast(forwardRay.origin, forwardRay.direction, hit, fireRange, layerMaskGround)) return;
  Ref<BotNetwork> bot = hit.collider->GetComponentInParent<BotNetwork>();
  if (!bot) {
    isbotSoldier = false;
    return;
  }
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
  if (!kind) return;
  if ((kind->Type == 0 && CheckDistance(bot->GetTransform())) || GrenadeKind(kind->Type)) isbotSoldier = true;
}

void DrawLine::DrawLineRendere() {
  if (!cameraTransform || !LauncherDirection) return;
  forwardRay = Ray(cameraTransform->Position(), cameraTransform->Forward());
  const Vector3 launcher = LauncherDirection->Position();
  // The middle point is measured from the camera, not the muzzle: with fireRange 100, value1 0.5
  // and value2 0.1 it lies 50 units ahead and 10 up.
  const Vector3 middle = cameraTransform->Position() + cameraTransform->Forward() * (fireRange * value1) +
                         Vector3::Up() * (fireRange * value2);
  const Vector3 far = launcher + cameraTransform->Forward() * 100;
  const Vector3 toward = (far - middle).Normalized();
  RaycastHit hit;
  const bool met = Physics::Raycast(middle, toward, hit, fireRange, layerMask);
  // Stored before the renderer is checked, so grenades get a current path even when no line can be
  // drawn.
  ListPos = {launcher, middle, met ? hit.point : middle + toward * 100};
  if (!lineRenderer || vertexCount <= 0) return;
  // The arc is a function of its three points and the vertex count alone: an unchanged aim keeps
  // the line already drawn.
  if (drawnLine_ && drawnFor_ == lineRenderer.Get() && drawnCount_ == vertexCount &&
      std::equal(ListPos.begin(), ListPos.end(), drawnPos_.begin(), SamePoint))
    return;
  drawnPos_ = ListPos;
  drawnCount_ = vertexCount;
  drawnFor_ = lineRenderer.Get();
  drawnLine_ = true;
  const std::vector<Vector3> points(ListPos.begin(), ListPos.end());
  std::vector<Vector3> line;
  // A vertexCount of 4 gives a step of 0.25, which a float holds exactly: t runs through 0.25,
  // 0.5, 0.75 and 1, and with the starting point the line has five points.
  const float step = 1.0f / static_cast<float>(vertexCount);
  line.push_back(BezierTrans::GetBezierPointFirstLast(0, points));
  // The sum is built by repeated addition, so whether t reaches 1 depends on its rounding.
  for (float t = step; t <= 1; t += step) line.push_back(BezierTrans::GetBezierPointFirstLast(t, points));
  lineRenderer->SetPositions(std::move(line));
}

Ref<DrawLine> DrawLine::Build(const Ref<Transform>& parent) {
  ProjectileTemplates::RegisterAll();
  Ref<GameObject> root = GameObject::Create("DrawLine", parent);
  // Inactive while the parts are attached, so that OnEnable and Start do not run on a half-built
  // launcher. It is returned inactive, and the caller has to activate it.
  root->SetActive(false);
  Ref<DrawLine> launcher = root->AddComponent<DrawLine>();
  launcher->LauncherDirection = GameObject::Create("Muzzle", root->GetTransform())->GetTransform();
  launcher->LauncherDirection->SetLocalPosition({0, 1, 0});
  launcher->LauncherDirection->SetLocalRotation(Quaternion::Euler(-80, 0, 0));
  launcher->CuverRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // Only ground stops the muzzle ray and the arc. The other mask, despite its name, also meets
  // enemy bodies, without which FindTarget2 could not find a target.
  launcher->layerMask = kGround;
  launcher->layerMaskGround = kGround | kEnemyBodies;
  launcher->RedPoint = GameObject::Create("RedPoint", root->GetTransform())->GetTransform();
  launcher->lineRenderer = root->AddComponent<LineRenderer>();
  return launcher;
}
