/*
 * Assembles the two ground-attack aircraft as object trees and supplies their waypoint tables.
 * Both builders take the root, body and muzzle from the shared aircraft frame, add a mover and an
 * effect that refer to each other, hang launch points under an inner node of the body, and pass
 * the result through FinishFrame before returning the root. Projectile templates are looked up by
 * name during the build, so they have to be registered before a builder runs.
 */
#include "enemies/planes/AttackAircraftTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/A10WarthogMove.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/Stuka_Move_Script.h"
#include "enemies/common/TemplateKit.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

AirPlaneMovePos Rule(AirPlanePosType type, std::pair<float, float> angle, std::pair<float, float> distance,
                     std::pair<float, float> height) {
  AirPlaneMovePos p;
  p.PosType = type;
  p.Angle = angle;
  p.Distance = distance;
  p.Hight = height;
  return p;
}

// Appends the same extra rules to each default table, so a model keeps the whole shared circuit
// and gains its own run points on top. DefaultTables returns by value, so the insertions touch
// this copy alone.
std::vector<AirPlaneMapMove> WithRules(std::vector<AirPlaneMovePos> rules) {
  std::vector<AirPlaneMapMove> tables = AirTemplates::DefaultTables();
  for (AirPlaneMapMove& table : tables) table.listPosMove.insert(table.listPosMove.end(), rules.begin(), rules.end());
  return tables;
}

// Reports a missing template with the model's name while the aircraft is being built, rather than
// leaving it to show at the first shot.
Ref<GameObject> RoundOrFail(const AircraftModel& m, const std::string& name) {
  Ref<GameObject> round = Round(name);
  if (!round) TemplateKit::Fail(m.model, "no round template '" + name + "'");
  return round;
}
}  // namespace

std::vector<AirPlaneMapMove> AttackAircraftTemplates::A10Tables() {
  // Both points share one sector, angle 0 to 20, distance 300 to 350 and height 40 to 50, so the
  // two kinds of run differ only in their type.
  return WithRules({Rule(AirPlanePosType::AttackPos, {0, 20}, {300, 350}, {40, 50}),
                    Rule(AirPlanePosType::BombAttackPos, {0, 20}, {300, 350}, {40, 50})});
}

std::vector<AirPlaneMapMove> AttackAircraftTemplates::StukaTables() {
  return WithRules({Rule(AirPlanePosType::BombAttackPos, {70, 90}, {150, 200}, {40, 50}),
                    Rule(AirPlanePosType::BeginPos, {10, 30}, {250, 300}, {50, 60})});
}

Ref<GameObject> AttackAircraftTemplates::BuildA10Warthog(const AircraftModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  // Points parented here turn with this inner node as well as with the tilted body around it.
  Ref<Transform> preform = Part(frame.body, "Preform", Vector3::Zero());
  auto mover = root->AddComponent<A10WarthogMove>();
  auto effect = root->AddComponent<A10WarthogEffect>();
  // With a wingSpan of 10, half is 5: the rocket2 points sit at x -5 and 5, the rocket4 points at
  // 0.6 of that, -3 and 3. The left side is pushed first, so index 0 is the left one in both
  // lists.
  const float half = m.wingSpan / 2;
  for (float x : {-half, half}) {
    mover->rocket2StartPos.push_back(Part(preform, x < 0 ? "WingRocketLeft" : "WingRocketRight", {x, -0.5f, 0}));
    mover->rocket4StartPos.push_back(
        Part(preform, x < 0 ? "SnakeRocketLeft" : "SnakeRocketRight", {0.6f * x, -0.5f, 0.5f}));
  }
  mover->bodyPreform = preform;
  mover->bombStartPos = Part(preform, "Bomb", {0, -1, 0});
  mover->muzzle = frame.muzzle;
  mover->rocketSource2 = RoundOrFail(m, m.rocket);
  // One template serves both rocket sources, the bomb and the guard's small rocket below, so
  // changing the model's rocket changes them together.
  mover->rocketSource4 = mover->rocketSource2;
  mover->bombSource = mover->rocketSource2;
  mover->bulletHitEffect = RoundOrFail(m, ProjectileTemplates::kRocketExplosion);
  mover->effectSc = effect;
  effect->moveScript = mover;
  auto guard = root->AddComponent<A10WarthogPreventRocket>();
  guard->botNet = frame.hub;
  guard->a10WarthogMove = mover;
  guard->miniRocketSource = mover->rocketSource2;
  // Relies on the loop above having filled both entries; the guard refers to the same wing
  // transforms as the mover.
  guard->listRocketPos = NewArray<Ref<Transform>>({mover->rocket2StartPos[0], mover->rocket2StartPos[1]});
  AirTemplates::FinishFrame(m, frame, mover, effect);
  return root;
}

Ref<GameObject> AttackAircraftTemplates::BuildStuka(const AircraftModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  Ref<Transform> preform = Part(frame.body, "Preform", Vector3::Zero());
  auto mover = root->AddComponent<Stuka_Move_Script>();
  auto effect = root->AddComponent<Stuka_Effect_efffect>();
  const float half = m.wingSpan / 2;
  mover->SmokeTrail1 = Child(preform, "SmokeLeft", {-half, 0, 0})->AddComponent<TrailRenderer>();
  mover->SmokeTrail2 = Child(preform, "SmokeRight", {half, 0, 0})->AddComponent<TrailRenderer>();
  mover->Siren = Hidden(preform, "Siren", {0, -0.5f, m.bodySize.z / 2});
  mover->bodyPreform = preform;
  mover->doorDropBombMain = Part(preform, "BombBay", {0, -1, 0});
  // Head and tail hang from the outer body, so rolling the inner node leaves them in place. With a
  // body length of 12 they lie at z 6 and -6.
  mover->headPos = Part(frame.body, "Head", {0, 0, m.bodySize.z / 2});
  mover->tailpos = Part(frame.body, "Tail", {0, 0, -m.bodySize.z / 2});
  mover->colliderObj = frame.body->GetGameObject();
  mover->muzzle = frame.muzzle;
  mover->bombSource = RoundOrFail(m, m.rocket);
  mover->bulletHitEffect = RoundOrFail(m, ProjectileTemplates::kRocketExplosion);
  mover->explosionObject = Round(m.explosion);
  mover->Stuka_Effect = effect;
  effect->Stuka_Move = mover;
  auto guard = root->AddComponent<Stuka_prevent_roket>();
  guard->botNet = frame.hub;
  guard->StukaMove = mover;
  AirTemplates::FinishFrame(m, frame, mover, effect);
  return root;
}
