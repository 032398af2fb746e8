/*
 * Builds the attack helicopters' template objects from data rows and registers them under "Bot/"
 * plus the model name. Register checks the row, stores a builder for it, then fetches the template
 * and checks what came out. Build first makes the common frame, then one builder, chosen by the
 * row's kind, puts a mover and an effect on the hub's object and hangs gun, rocket and flash nodes
 * on the frame. FinishFrame comes last in each builder, once the fields set here are filled in.
 */
#include "enemies/rotor/AttackHelicopterTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/Heli4BMove.h"
#include "enemies/air/Heli789Move.h"
#include "enemies/air/HeliGBMove.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/rotor/VeskK29Move.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Part;
using TemplateKit::Round;
using P = AirPlanePosType;

// The dive of a gun-killed helicopter: its fall speed factor over the seconds since death.
AnimationCurve DiveFall() { return AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}}; }

// Wraps the rows as a list of one waypoint table, since the frame takes a list of tables and each
// circuit here needs just one.
std::vector<AirPlaneMapMove> Table(std::vector<AirPlaneMovePos> rows) {
  AirPlaneMapMove table;
  table.listPosMove = std::move(rows);
  return {table};
}

// The gun-and-bazooka cycle: side points 100 to 130 out, behind 120 to 150, the start-attack point
// ahead of the player 150 to 180 out, all 30 to 45 up.
std::vector<AirPlaneMapMove> GunBazookaTables() {
  // In a row the first pair is the angle off dead ahead, the second the distance and the third the
  // height. A side point, for example, lies 70 to 100 off, 100 to 130 out and 30 to 40 up.
  return Table({{"", P::LeftRightPos, {70, 100}, {100, 130}, {30, 40}},
                {"", P::BehindPos, {150, 170}, {120, 150}, {30, 40}},
                {"", P::BehindAfterAttackPos, {140, 160}, {120, 150}, {35, 40}},
                {"", P::StartAttackPos, {10, 30}, {150, 180}, {35, 45}}});
}

// Serves both gun-and-bazooka kinds: the mounts, round, hit effect and fall curve are shared, and
// the kinds part only over the mover's class, the particle systems and the effect.
void BuildGunBazooka(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const bool ka29 = m.kind == AttackHelicopterModel::Kind::GunBazookaKa29;
  // The Ka29Move is held through its HeliGBMove base, so the set-up below fills in either mover
  // with the same lines.
  Ref<HeliGBMove> mover = ka29 ? Ref<HeliGBMove>(root->AddComponent<Ka29Move>()) : root->AddComponent<HeliGBMove>();
  // Mounts are placed from the middle of the body, hence half the span: a wingSpan of 4 puts the
  // rocket nodes at x = -2 and x = 2.
  const float half = m.frame.wingSpan / 2;
  mover->muzzle = frame.muzzle->GetTransform();
  mover->rocketStartPosLeft = Part(frame.body, "RocketLeft", {-half, -0.5f, 0});
  mover->rocketStartPosRight = Part(frame.body, "RocketRight", {half, -0.5f, 0});
  // The round is looked up by name. CheckBuilt repeats the lookup, so a name that matches nothing
  // ends in an error at registration and not at the first shot.
  mover->rocketSource = Round(m.frame.rocket);
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->layerHit = 1;
  mover->groundMask = 1;
  mover->dropSpeedOnTime = DiveFall();
  root->AddComponent<HeliGBAttack>();
  if (!ka29) {
    mover->shootParticle =
        Child(frame.muzzle->GetTransform(), "Smoke", Vector3::Zero())->AddComponent<ParticleSystem>();
    mover->flashParticle =
        Child(frame.muzzle->GetTransform(), "Flash", Vector3::Zero())->AddComponent<ParticleSystem>();
    auto effect = root->AddComponent<HeliGBEffect>();
    effect->moveScript = mover;
    mover->effectSc = effect;
    // This branch finishes the frame and returns. Running on would add a second effect to the same
    // object and finish the frame twice.
    AirTemplates::FinishFrame(m.frame, frame, mover, effect);
    return;
  }
  // The second model carries the assault helicopter's effect, which tells this mover of its death.
  auto effect = root->AddComponent<Ka29Effect>();
  mover->effectSc = effect;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

// The strafer's circuit: side points 100 to 130 out, behind 110 to 140, the direction-change point
// off the player's quarter, and passes from a start-attack point ahead on one side to a stop-attack
// point on the other, 90 to 110 out and 25 to 35 up.
std::vector<AirPlaneMapMove> DirectionChangeTables() {
  return Table({{"", P::LeftRightPos, {80, 100}, {100, 130}, {30, 40}},
                {"", P::BehindPos, {150, 170}, {110, 140}, {30, 40}},
                {"", P::ChangeDirPos, {110, 130}, {100, 120}, {30, 40}},
                {"", P::StartAttackPos, {30, 50}, {90, 110}, {25, 35}},
                {"", P::StopAttackPos, {30, 50}, {90, 110}, {25, 35}}});
}

// The effect is created before the fields are filled in because the mover and the effect each hold
// a reference to the other.
void BuildDirectionChange(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<Heli4BMove>();
  auto effect = root->AddComponent<Heli4BEffect>();
  const float half = m.frame.wingSpan / 2;
  mover->gunL = Part(frame.body, "GunLeft", {-half, -0.5f, 1});
  mover->gunR = Part(frame.body, "GunRight", {half, -0.5f, 1});
  // The flashes are children of the gun nodes, one unit ahead of them, so they move with the guns
  // and start out hidden.
  mover->muzzleLeft = TemplateKit::Hidden(mover->gunL, "FlashLeft", {0, 0, 1});
  mover->muzzleRight = TemplateKit::Hidden(mover->gunR, "FlashRight", {0, 0, 1});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->groundMask = 1;
  // Both falls speed up over the first seconds; the tumbling one pitches and rolls as it goes.
  mover->dropSpeed = AnimationCurve{{0, 20}, {3, 35}};
  // The tumble grows from zero, so the wreck leaves its flying attitude without a jump: after 2
  // seconds the curves stand at 30 for pitch and -40 for roll.
  mover->rotaX = AnimationCurve{{0, 0}, {2, 30}};
  mover->rotaZ = AnimationCurve{{0, 0}, {2, -40}};
  mover->effectSc = effect;
  effect->moveScript = mover;
  // Half the body length either way from the middle: a body 14 long has its flash at z = 7 on the
  // nose and its fire at z = -7 on the tail.
  effect->muzzle1 = TemplateKit::Hidden(frame.body, "Flash", {0, 0, m.frame.bodySize.z / 2});
  effect->explosionTail = TemplateKit::Hidden(frame.body, "TailFire", {0, 0.5f, -m.frame.bodySize.z / 2});
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

// This kind gets no gun or rocket nodes of its own here; its mover works from the frame's single
// muzzle.
void BuildLooping(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<Heli789Move>();
  auto effect = root->AddComponent<Heli789Effect>();
  mover->muzzle = frame.muzzle->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // The bobbing rocks a node of its own under the body, so that it never fights the tilt.
  mover->floatBodySc = Child(frame.body, "Float", Vector3::Zero())->AddComponent<HeliSFloatBody>();
  // The bobbing starts switched off, so the float node keeps still until something enables it.
  mover->floatBodySc->SetEnabled(false);
  mover->groundMask = 1;
  mover->dropSpeedOnTime = DiveFall();
  mover->heli789Effect = effect;
  effect->heli789Move = mover;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

// The assault circuit: the attack point nearly dead ahead 60 to 70 out (the helicopter slows as it
// nears it on its way in to the player), behind, a turn point ahead on the far side (so that the next
// run comes in from ahead again), the drop zone
// 20 to 40 from the player and the climb-out 300 to 350 behind.
std::vector<AirPlaneMapMove> AssaultTables() {
  return Table({{"", P::AttackPos, {0, 10}, {60, 70}, {30, 35}},
                {"", P::BehindAfterAttackPos, {150, 170}, {150, 180}, {35, 40}},
                {"", P::ChangeDirPos, {10, 30}, {150, 180}, {35, 40}},
                {"", P::BombAttackPos, {20, 40}, {20, 40}, {25, 30}},
                {"", P::SupportOutPos, {170, 180}, {300, 350}, {50, 60}}});
}

// Mounts two guns, two rocket nodes and the exit door. With a span of 4 the door node is at x = -2
// and the door gun at x = 2, so the drop and that gun use opposite sides of the body.
void BuildAssault(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<VeskK29Move_script>();
  auto effect = root->AddComponent<Ka29Effect>();
  const float half = m.frame.wingSpan / 2;
  mover->muzzleMG1 = Part(frame.body, "GunNose", {0, -1, m.frame.bodySize.z / 2});
  mover->muzzleMG2 = Part(frame.body, "GunDoor", {half, 0, 1});
  mover->muzzleMG1efect = TemplateKit::Hidden(mover->muzzleMG1, "Flash", {0, 0, 0.5f});
  mover->muzzleMG2efect = TemplateKit::Hidden(mover->muzzleMG2, "Flash", {0, 0, 0.5f});
  mover->spawmPos = Part(frame.body, "Door", {-half, -1.5f, 0});
  mover->rocketStartPosLeft = Part(frame.body, "RocketLeft", {-half, -0.5f, 0});
  mover->rocketStartPosRight = Part(frame.body, "RocketRight", {half, -0.5f, 0});
  mover->rocketSource = Round(m.frame.rocket);
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->groundMask = 1;
  mover->effectKa29 = effect;
  effect->moveScript = mover;
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

// The frame has to come first, since each builder hangs its parts on the frame's hub, body or
// muzzle.
Ref<GameObject> Build(const AttackHelicopterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  // There is no default case: a new Kind needs its own case here, or its template comes out of
  // this switch without a mover and effect.
  switch (m.kind) {
    case AttackHelicopterModel::Kind::GunBazooka:
    case AttackHelicopterModel::Kind::GunBazookaKa29:
      BuildGunBazooka(m, frame);
      break;
    case AttackHelicopterModel::Kind::DirectionChange:
      BuildDirectionChange(m, frame);
      break;
    case AttackHelicopterModel::Kind::Looping:
      BuildLooping(m, frame);
      break;
    case AttackHelicopterModel::Kind::Assault:
      BuildAssault(m, frame);
      break;
  }
  return frame.hub->GetGameObject();
}

// Looks at the data alone, before anything is built. The name is checked first because the later
// messages quote it.
void CheckData(const AttackHelicopterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  // Written as "not greater than zero" so that a NaN fails too; a plain "<= 0" would let it pass.
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.deadSteps < 3 || m.frame.deadSteps > 6) TemplateKit::Fail(name, "a helicopter has 3 to 6 damage steps");
  if (m.frame.tables.empty()) TemplateKit::Fail(name, "a helicopter needs at least one waypoint table");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a helicopter needs the explosion of its wreck");
  // Asked of every kind, including the strafer and the looping helicopter, whose builders mount no
  // rocket.
  if (m.frame.rocket.empty()) TemplateKit::Fail(name, "an attack helicopter needs its rocket");
}

// Looks at the finished template for what the data check cannot see: names that are filled in but
// match no explosion or round, and components that were not added.
void CheckBuilt(const AttackHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  // A null template gives a null hub and is caught here as well. The lines below use the object
  // without another test, so they rely on Fail not returning.
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect)
    TemplateKit::Fail(name, "the helicopter has no mover or effect");
  if (!effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
  if (!Round(m.frame.rocket)) TemplateKit::Fail(name, "no round '" + m.frame.rocket + "'");
}

// Fills in what the five models share; they differ in name, kind and waypoint tables. deadSteps is
// not set here, so its default must lie within the 3 to 6 that CheckData accepts.
AttackHelicopterModel Model(const std::string& name, AttackHelicopterModel::Kind kind,
                            std::vector<AirPlaneMapMove> tables) {
  AttackHelicopterModel m;
  m.kind = kind;
  m.frame.model = name;
  m.frame.moveSpeed = 30;
  m.frame.rotaSpeed = 40;
  m.frame.bodySize = {3, 3, 14};
  m.frame.wingSpan = 4;
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.frame.rocket = ProjectileTemplates::kEnemyRocket;
  m.frame.tables = std::move(tables);
  return m;
}
}  // namespace

const std::vector<AttackHelicopterModel>& AttackHelicopterTemplates::Models() {
  using K = AttackHelicopterModel::Kind;
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for callers that hold on to it.
  static const std::vector<AttackHelicopterModel> models{
      Model("enemy_heli_gb", K::GunBazooka, GunBazookaTables()),
      Model("enemy_ka29", K::GunBazookaKa29, GunBazookaTables()),
      Model("enemy_heli_4b", K::DirectionChange, DirectionChangeTables()),
      Model("enemy_heli_789", K::Looping, {Heli789Move::Heli789MapMove()}),
      Model("enemy_vesk_k29", K::Assault, AssaultTables()),
  };
  return models;
}

void AttackHelicopterTemplates::Register(const AttackHelicopterModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  // Registering a name again does nothing: the first template stays, even if the new model holds
  // other numbers.
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The model is captured by value because the stored builder can run after the caller's reference
  // is gone. CheckData stands before this line so that a bad row is never registered.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}
