/*
 * Turns model data into helicopter objects and keeps them in the template registry under "Bot/"
 * names. Register checks the data, registers a builder holding its own copy of the model, then
 * fetches the template back to check what was built. Build makes the shared aircraft frame and
 * passes it to one of two branches; both add a mover and an effect to the root, let the frame code
 * finish them, and then link the two to one another. The rider takes a separate path and shares
 * just its animator controller with the attack helicopter's seats.
 */
#include "enemies/rotor/SkidHelicopterTemplates.h"

#include <memory>

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "enemies/rotor/HeliAh6Move.h"
#include "enemies/rotor/HelicopterTemplates.h"
#include "enemies/rotor/MH6Move.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;
using P = AirPlanePosType;

// The transport's circuit: the troop helicopters' points plus the climb-out ahead of the player
// and the hover-attack point 60 to 70 out in front of him.
std::vector<AirPlaneMapMove> TransportTables() {
  std::vector<AirPlaneMapMove> tables = HelicopterTemplates::Tables();
  // The three pairs are ranges of angle, distance and height: here 20 to 40 degrees, 120 to 150
  // out and 30 to 40 up. Indexing table 0 relies on the troop helicopters' list holding at least
  // one table.
  tables[0].listPosMove.push_back({"", P::BehindAfterAttackPos, {20, 40}, {120, 150}, {30, 40}});
  tables[0].listPosMove.push_back({"", P::TargetPos, {0, 10}, {60, 70}, {25, 30}});
  return tables;
}

// The attack helicopter's circuit: the start-attack point off its own side 120 to 150 out, and the
// hover attack 60 to 70 out, 20 to 25 up, strafing between 40 degrees either side of the player's
// facing.
std::vector<AirPlaneMapMove> AttackTables() {
  AirPlaneMapMove table;
  table.listPosMove = {{"", P::StartAttackPos, {40, 60}, {120, 150}, {30, 35}},
                       {"", P::AttackPos, {-40, 40}, {60, 70}, {20, 25}}};
  return {table};
}

// What a skid rider's animator answers to: firing, and the fall and landing of a killed rider.
std::shared_ptr<AnimatorController> RiderController() {
  // Made on the first call and then shared: the rider's Animator and the attack helicopter's seat
  // list hold the same controller object, so a change to it reaches both.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("SkidRider");
    c->AddParameter("Fire", AnimatorControllerParameterType::Bool);
    c->AddParameter("StartDrop", AnimatorControllerParameterType::Trigger);
    c->AddParameter("DropDone", AnimatorControllerParameterType::Trigger);
    c->AddLayer("Base Layer").AddState("Seated", std::make_shared<AnimationClip>("Seated", 1, WrapMode::Loop));
    return c;
  }();
  return controller;
}

// The sideways swing of the hover attack: out to full speed one way, across to the other and back.
AnimationCurve Swing() {
  // The first and last keys both hold 0, so the six-second loop joins without a jump: time 7.5
  // reads like 1.5 and gives 1.
  AnimationCurve c{{0, 0}, {1.5f, 1}, {4.5f, -1}, {6, 0}};
  c.SetPostWrapMode(WrapMode::Loop);
  return c;
}

// The result keeps the order of the positions, so index i is the part named "Seat" plus i. An
// empty list would give no seats, which CheckData has already turned down.
std::vector<Ref<Transform>> Seats(const Ref<Transform>& body, const std::vector<Vector3>& at) {
  std::vector<Ref<Transform>> seats;
  for (size_t i = 0; i < at.size(); ++i) seats.push_back(Part(body, "Seat" + std::to_string(i), at[i]));
  return seats;
}

// The side is -1 for left and 1 for right, and mirrors both the figure's place and its resting
// look point. For -1 the figure sits at x -1 and the look point at x -5 within the figure, which
// is -6 from the body's middle.
Ref<MH6GunSoilderIK> Gunner(const Ref<Transform>& body, const std::string& name, float side) {
  Ref<GameObject> figure = Child(body, name, {side, 0, 0.5f});
  auto ik = figure->AddComponent<MH6GunSoilderIK>();
  ik->LootAtPos = Part(figure->GetTransform(), "Rest", {side * 5, -2, 3});
  ik->gunRota = Part(figure->GetTransform(), "Gun", {0, 0.3f, 0.3f});
  // Hung from the gun part, not the figure, so that turning the gun carries the muzzle round with
  // it.
  ik->muzzle = Hidden(ik->gunRota, "Muzzle", {0, 0, 1});
  return ik;
}

// Adds the parts that set the transport apart: two mirrored gunners, two rocket points and the
// seats. The mover and the effect have to exist before FinishFrame, which takes them both.
void BuildTransport(const SkidHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<MH6Move>();
  auto effect = root->AddComponent<MH6Effect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  mover->muzzleMachineGun = frame.muzzle->GetTransform();
  mover->humanGunL = Gunner(body, "GunnerLeft", -1);
  mover->humanGunR = Gunner(body, "GunnerRight", 1);
  mover->muzzleRocket1 = Hidden(body, "RocketLeft", {-1.4f, -0.5f, 1})->GetTransform();
  mover->muzzleRocket2 = Hidden(body, "RocketRight", {1.4f, -0.5f, 1})->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSource = Round(m.frame.rocket);
  mover->explosionSource = Round(m.frame.explosion);
  // The nose lifts a few degrees as the helicopter slows for the drop.
  mover->AddRotaOnLand = CurveValue({{0, 0}, {2, -8}}, true);
  mover->BotStartPos = Seats(body, m.seats);
  // A layer mask, not a layer number: the value 1 is bit 0, so layer 0 alone counts as ground.
  mover->groundMask = 1;
  mover->effectSc = effect;
  effect->moveScript = mover;
}

// Follows the same order as the transport's branch, but the rockets start from a list of points
// and each seat gets an entry in a list of animator controllers.
void BuildAttack(const SkidHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<HeliAh6Move>();
  auto effect = root->AddComponent<HeliAh6Effect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  mover->muzzle = frame.muzzle->GetTransform();
  mover->rotaFloat = Part(body, "Float", Vector3::Zero());
  // The float part is passed in here, so it has to be made first.
  mover->floatBody = HelicopterTemplates::AddBobbing(body, mover->rotaFloat);
  mover->gun = Part(body, "Gun", {0, -1, m.frame.bodySize.z / 2});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSource = Round(m.frame.rocket);
  // With a wing span of 3 the launch points lie at x -1.5 and 1.5; entry 0 is the left one.
  const float half = m.frame.wingSpan / 2;
  mover->rocketStartPos = {Part(body, "RocketLeft", {-half, -0.5f, 0}), Part(body, "RocketRight", {half, -0.5f, 0})};
  mover->BotStartPos = Seats(body, m.seats);
  // One entry per seat, matching BotStartPos by count, as CheckBuilt requires. The entries are
  // pointers to the one shared controller.
  mover->AtorController.assign(m.seats.size(), RiderController());
  mover->dropSpeedOnTime = AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}};
  mover->sinMoveDirX = Swing();
  mover->groundMask = 1;
  mover->effectSc = effect;
  effect->moveScript = mover;
}

// Both branches work on the frame's own root, so the hub's object can be returned whichever branch
// ran.
Ref<GameObject> Build(const SkidHelicopterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  if (m.kind == SkidHelicopterModel::Kind::Transport)
    BuildTransport(m, frame);
  else
    BuildAttack(m, frame);
  return frame.hub->GetGameObject();
}

Ref<GameObject> BuildSkidRider() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(SkidHelicopterTemplates::kSkidRider);
  Ref<GameObject> root = hub->GetGameObject();
  // The centre is 0.8 up and the box 1.6 high, so its underside is level with the root: 0.8 - 0.8
  // = 0. Change the two together to keep the rider's feet at the root.
  Ref<GameObject> body = Child(root->GetTransform(), "Body", {0, 0.8f, 0});
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
  hub->legal = Part(root->GetTransform(), "legal", {0, 1.3f, 0});
  auto rider = root->AddComponent<BotOnBellOH>();
  rider->botNet = hub;
  rider->Ator = root->AddComponent<Animator>(RiderController());
  rider->weapon = Part(root->GetTransform(), "Gun", {0, 1.2f, 0.4f});
  rider->muzzle = Hidden(rider->weapon, "Flash", {0, 0, 0.5f});
  rider->GroundLayer = 1;
  return root;
}

// Runs before the name is registered, so bad data leaves no entry behind. A model without a name
// cannot be named in the error, hence the direct throw.
void CheckData(const SkidHelicopterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (m.seats.empty()) TemplateKit::Fail(name, "a skid helicopter needs at least one skid seat");
  // Written as a negated "greater than" so that NaN is refused along with zero and negative
  // values.
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.tables.empty()) TemplateKit::Fail(name, "a helicopter needs at least one waypoint table");
  if (m.frame.explosion.empty() || m.frame.rocket.empty())
    TemplateKit::Fail(name, "a skid helicopter needs the explosion of its wreck and its rocket");
}

// Looks at the finished object for what the data alone cannot show, such as a rocket name that
// matches no round. A null object gives an empty hub and fails at the first test; the later lines
// dereference it and depend on Fail not returning.
void CheckBuilt(const SkidHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
  if (!Round(m.frame.rocket)) TemplateKit::Fail(name, "no round '" + m.frame.rocket + "'");
  if (Ref<HeliAh6Move> attack = built->GetComponent<HeliAh6Move>()) {
    // More controllers than seats are accepted; fewer are not, since a seat would then have no
    // entry at its index.
    if (attack->AtorController.size() < attack->BotStartPos.size())
      TemplateKit::Fail(name, "every skid seat needs its animation set");
    if (attack->rocketStartPos.size() < 2) TemplateKit::Fail(name, "the rocket pair needs two launch points");
  } else if (!built->GetComponent<MH6Move>()) {
    TemplateKit::Fail(name, "the helicopter has no skid helicopter mover");
  }
}

// Holds the figures common to both helicopters, so the table below states only name, kind,
// waypoints and seats. The lists are taken by value and moved into the model.
SkidHelicopterModel Model(const std::string& name, SkidHelicopterModel::Kind kind, std::vector<AirPlaneMapMove> tables,
                          std::vector<Vector3> seats) {
  SkidHelicopterModel m;
  m.kind = kind;
  m.frame.model = name;
  m.frame.moveSpeed = 25;
  m.frame.rotaSpeed = 40;
  m.frame.bodySize = {2.5f, 2.5f, 9};
  m.frame.wingSpan = 3;
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.frame.rocket = ProjectileTemplates::kEnemyRocket;
  m.frame.tables = std::move(tables);
  m.seats = std::move(seats);
  return m;
}
}  // namespace

const std::vector<SkidHelicopterModel>& SkidHelicopterTemplates::Models() {
  using K = SkidHelicopterModel::Kind;
  // Built once on first use; the returned reference stays valid for later callers.
  static const std::vector<SkidHelicopterModel> models{
      Model(kMH6, K::Transport, TransportTables(),
            {{-1.3f, -1.4f, 0.8f}, {1.3f, -1.4f, 0.8f}, {-1.3f, -1.4f, -0.6f}, {1.3f, -1.4f, -0.6f}}),
      // Seat 0 on the left skid, seat 1 on the right.
      Model(kAh6, K::Attack, AttackTables(), {{-1.3f, -1.4f, 0.5f}, {1.3f, -1.4f, 0.5f}}),
  };
  return models;
}

void SkidHelicopterTemplates::Register(const SkidHelicopterModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  // A name already present wins: a repeated call returns before the checks and leaves the first
  // template in place.
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The model is captured by value, because the builder may run after the caller's model is gone.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

void SkidHelicopterTemplates::RegisterSkidRider(const std::string& model) {
  // The name is checked before the registry is consulted, so a wrong name fails even when the
  // rider is already there.
  if (model != kSkidRider) TemplateKit::Fail(model, "not the skid helicopters' rider");
  const std::string rider = std::string("Bot/") + kSkidRider;
  if (!Templates::Contains(rider)) Templates::Register(rider, &BuildSkidRider);
}
