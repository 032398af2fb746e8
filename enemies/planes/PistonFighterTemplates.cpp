/*
 * Turns rows of fighter data into template factories registered under "Bot/" plus the model name.
 * Register validates the row, stores a factory holding its own copy of it, then fetches the
 * template so that the built object can be checked too. Build makes the shared airframe first,
 * then the row's Kind picks which mover and effect are added and linked before FinishFrame
 * receives them. RegisterRaid stands apart: it needs only a name and builds a hub with a spawner,
 * without an airframe.
 */
#include "enemies/planes/PistonFighterTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/Aircraft_Bf109Move.h"
#include "enemies/air/BF109zMove.h"
#include "enemies/air/FokkerDVIIMove.h"
#include "enemies/common/TemplateKit.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Round;

// The three pairs share one type, so swapped arguments would still compile: the order is angle,
// distance, height, and the tables below write each pair low value first.
AirPlaneMovePos Rule(AirPlanePosType type, std::pair<float, float> angle, std::pair<float, float> distance,
                     std::pair<float, float> height) {
  AirPlaneMovePos p;
  p.PosType = type;
  p.Angle = angle;
  p.Distance = distance;
  p.Hight = height;
  return p;
}

// The mover and the effect hold references to each other, so both components are added before
// either link is set. This mover takes the muzzle's transform, while the other two kinds take the
// frame's muzzle itself.
void BuildBiplane(const PistonFighterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<FokkerDVIIMove>();
  auto effect = root->AddComponent<FokkerDVIIEffect>();
  mover->muzzle = frame.muzzle->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->fokkerEffect = effect;
  mover->leanBody = frame.body;
  effect->fokkerDVIIMove = mover;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

void BuildStraightIn(const PistonFighterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<Aircraft_Bf109Move>();
  auto effect = root->AddComponent<Aircraft_Bf109Effect>();
  mover->muzzle = frame.muzzle;
  // One flash node on either side of the muzzle, the negative x first; the offsets are relative to
  // the muzzle, not to the body.
  for (float x : {-1.5f, 1.5f})
    mover->muzzleFlashs.push_back(Child(frame.muzzle->GetTransform(), "Flash", {x, 0, 0})->GetTransform());
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->colliderObj = frame.body->GetGameObject();
  mover->explosionObject = Round(m.frame.explosion);
  // Fills one default entry per map slot. CheckData has already refused counts below 1, so the
  // cast to an unsigned size never sees a negative number.
  mover->suicideOnMap.assign(static_cast<size_t>(m.suicideEntries), Aircraft_Bf109Move::SuicideType());
  mover->isDropBomb = m.dropBomb;
  if (m.dropBomb) {
    // A span of 9 gives half = 4.5, so index 0 hangs at x = -4.5 and index 1 at x = 4.5, both 0.8
    // below the body's origin.
    const float half = m.frame.wingSpan / 2;
    for (int i = 0; i < m.bombNodes; ++i)
      mover->bombStartList.push_back(
          Child(frame.body, i == 0 ? "BombLeft" : "BombRight", {i == 0 ? -half : half, -0.8f, 0})->GetTransform());
    mover->bombSource = Round(m.frame.rocket);
  }
  effect->aircraft_Bf109Move = mover;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

// Unlike the straight-in fighter's pair of wing nodes, a single bomb node sits under the middle of
// the body, and it is made without consulting dropBomb or bombNodes.
void BuildCircling(const PistonFighterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<BF109zMove>();
  auto effect = root->AddComponent<BF109zEffect>();
  mover->bombStartPos = Child(frame.body, "Bomb", {0, -0.8f, 0})->GetTransform();
  mover->muzzle = frame.muzzle;
  mover->bombSource = Round(m.frame.rocket);
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->effectSc = effect;
  effect->moveSc = mover;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

Ref<GameObject> Build(const PistonFighterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  // There is no default case: a new Kind without its own case would get no mover or effect here,
  // and CheckBuilt fails a template lacking them.
  switch (m.kind) {
    case PistonFighterModel::Kind::Biplane:
      BuildBiplane(m, frame);
      break;
    case PistonFighterModel::Kind::StraightIn:
      BuildStraightIn(m, frame);
      break;
    case PistonFighterModel::Kind::Circling:
      BuildCircling(m, frame);
      break;
  }
  return frame.hub->GetGameObject();
}

// Runs before anything is registered. The name is tested first because the later messages use it
// to say which row is wrong.
void CheckData(const PistonFighterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  // Written as !(x > 0) so that NaN is refused as well; x <= 0 would let it through.
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.deadSteps < 3 || m.frame.deadSteps > 6) TemplateKit::Fail(name, "an aircraft has 3 to 6 damage steps");
  if (m.frame.tables.empty()) TemplateKit::Fail(name, "an aircraft needs at least one waypoint table");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "an aircraft needs the explosion of its wreck");
  if (m.kind != PistonFighterModel::Kind::StraightIn) return;
  // The suicide behaviour is read per map, and either wing's bomb may be chosen.
  if (m.suicideEntries < 1) TemplateKit::Fail(name, "a straight-in fighter needs at least one suicide entry");
  // With bombNodes = 1 the build loop would make only the left node. The count is not looked at
  // when dropBomb is false.
  if (m.dropBomb && m.bombNodes < 2) TemplateKit::Fail(name, "a bomb-pass fighter needs both wing bomb nodes");
  if (m.dropBomb && m.frame.rocket.empty()) TemplateKit::Fail(name, "a bomb-pass fighter needs its bomb");
}

// Catches what the data alone can't show, such as a round name that resolves to nothing. A null
// object yields a null hub and stops at the first test; the lines after it rely on Fail not
// returning.
void CheckBuilt(const PistonFighterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect)
    TemplateKit::Fail(name, "the aircraft has no mover or effect");
  if (!effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
  // An empty rocket name means the row carries no bomb and is skipped. The round is looked up
  // again by name because the movers are only seen here through their common base.
  if (!m.frame.rocket.empty() && !Round(m.frame.rocket)) TemplateKit::Fail(name, "no round '" + m.frame.rocket + "'");
}

// Holds the values the fighters below share. It leaves the damage step count at the frame's
// default, which must therefore lie within the 3 to 6 that CheckData accepts.
PistonFighterModel Model(const std::string& name, PistonFighterModel::Kind kind, std::vector<AirPlaneMapMove> tables) {
  PistonFighterModel m;
  m.kind = kind;
  m.frame.model = name;
  m.frame.moveSpeed = 45;
  m.frame.rotaSpeed = 30;
  m.frame.bodySize = {9, 2, 7};
  m.frame.wingSpan = 9;
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.frame.tables = std::move(tables);
  return m;
}
}  // namespace

std::vector<AirPlaneMapMove> PistonFighterTemplates::BiplaneTables() {
  // The first rule, for example, reads as angle 60 to 80, distance 300 to 350 and height 40 to 50.
  AirPlaneMapMove table;
  table.listPosMove = {Rule(AirPlanePosType::BeginPos, {60, 80}, {300, 350}, {40, 50}),
                       Rule(AirPlanePosType::StartAttackPos, {20, 40}, {250, 300}, {40, 50}),
                       Rule(AirPlanePosType::BehindPos, {160, 175}, {150, 200}, {35, 45}),
                       Rule(AirPlanePosType::StartLoopPos, {100, 120}, {250, 300}, {40, 50})};
  return {table};
}

const std::vector<PistonFighterModel>& PistonFighterTemplates::Models() {
  using K = PistonFighterModel::Kind;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<PistonFighterModel> models = [] {
    PistonFighterModel bomber = Model("enemy_bf109_bomber", K::StraightIn, AirTemplates::DefaultTables());
    bomber.dropBomb = true;
    bomber.frame.rocket = ProjectileTemplates::kEnemyRocket;
    PistonFighterModel circling = Model("enemy_bf109z", K::Circling, AirTemplates::DefaultTables());
    circling.frame.rocket = ProjectileTemplates::kEnemyRocket;
    return std::vector<PistonFighterModel>{Model("enemy_fokker_dvii", K::Biplane, BiplaneTables()),
                                           Model("enemy_bf109", K::StraightIn, AirTemplates::DefaultTables()), bomber,
                                           circling};
  }();
  return models;
}

void PistonFighterTemplates::Register(const PistonFighterModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The row is captured by value because the factory outlives this call and may run after the
  // caller's model is gone.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

void PistonFighterTemplates::RegisterRaid(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] {
    Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
    Ref<GameObject> root = hub->GetGameObject();
    // Here the hub's legal node is a separate child at the root's origin, not the root itself.
    hub->legal = Child(root->GetTransform(), "legal", Vector3::Zero())->GetTransform();
    root->AddComponent<FokkerDVII_Group>()->botNet = hub;
    return root;
  });
}
