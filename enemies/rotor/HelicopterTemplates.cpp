/*
 * Builds the rope-dropping helicopters, the door gunner and the single slide rope as object trees
 * in code and registers each under "Bot/" plus its model name. RegisterModel is the way in: it
 * makes sure the projectile templates exist, then picks the builder by name. A helicopter builder
 * fills an AircraftModel, lets AirTemplates build and finish the airframe around its mover and
 * effect, adds the rope parts and then links its own guns, doors and pods. Registered helicopters
 * and the gunner are fetched back and checked, so a missing part is reported here and not in the
 * middle of a fight. A name that is already registered is left alone.
 */
#include "enemies/rotor/HelicopterTemplates.h"

#include <memory>

#include "battle/projectile/ProjectileTemplates.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/rotor/BellUHMove.h"
#include "enemies/rotor/BellUHRope.h"
#include "enemies/rotor/BoeingV22_Rope_Move.h"
#include "enemies/rotor/SH60SeahawkMove.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Drift;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// How far below the cabin door the ropes reach: the door hangs about 1.5 under a hover 10 above
// the ground, and the rope ends 1 above it.
constexpr float kRopeLength = 7.5f;

// Fills in what the helicopters share: turn speed, explosion, rocket and waypoint tables. Only
// name, size and speed differ per kind. This function is not the AirTemplates::Frame type, which
// holds the parts built from its result.
AircraftModel Frame(const std::string& model, Vector3 bodySize, float moveSpeed) {
  AircraftModel m;
  m.model = model;
  m.bodySize = bodySize;
  m.moveSpeed = moveSpeed;
  m.rotaSpeed = 40;
  m.explosion = ProjectileTemplates::kEnemyExplosion;
  m.rocket = ProjectileTemplates::kEnemyRocket;
  m.tables = HelicopterTemplates::Tables();
  return m;
}

// The rope's animation: at rest, unrolling, the slide clip the fast drop restarts per soldier,
// and the slow drop's ready pose and slide, which carry the rope's end (the soldier hanging from
// it) from the door down to the rope's foot.
std::shared_ptr<AnimatorController> RopeController() {
  // Built on the first call and then shared by the ropes of all helicopters, so a change to a clip
  // or transition reaches each of them.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("HelicopterRope");
    for (const char* trigger : {"RopeIdle", "RopeDrop", "RopeSlide", "StartSlide", "RopeStart"})
      c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("RopeIdle", std::make_shared<AnimationClip>("RopeIdle", 1, WrapMode::Loop));
    base.AddState("RopeDrop", std::make_shared<AnimationClip>("RopeDrop", 2.5f));
    // No transition below leads to this state, so whoever wants the slide has to play it by its
    // name.
    base.AddState("DropSlideDown", std::make_shared<AnimationClip>("DropSlideDown", 2.2f));
    auto ready = std::make_shared<AnimationClip>("RopeReady", 1, WrapMode::Loop);
    // The curve finds its target by name: "RopeEnd" must match the part BuildRopeParts hangs under
    // the animated rope. Holding it at 0 keeps the end at the door until the slide begins.
    ready->SetCurve("RopeEnd", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 1, 0));
    base.AddState("RopeReady", ready);
    auto slide = std::make_shared<AnimationClip>("RopeSlide", 2.2f);
    // Falls evenly from 0 to -7.5 in 2.2 s, about 3.4 per second, so the soldier is at -3.75 after
    // 1.1 s.
    slide->SetCurve("RopeEnd", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 2.2f, -kRopeLength));
    base.AddState("RopeSlide", slide);
    // Unrolling starts only from rest, while the three triggers below work from whatever state the
    // rope is in. Note that StartSlide leads to the ready pose and RopeSlide to the slide itself.
    base.AddTransition("RopeIdle", "RopeDrop").If("RopeDrop");
    base.AddAnyStateTransition("RopeReady").If("StartSlide");
    base.AddAnyStateTransition("RopeSlide").If("RopeSlide");
    base.AddAnyStateTransition("RopeIdle").If("RopeIdle");
    return c;
  }();
  return controller;
}

// The parts both helicopters share: the bobbing body, and on the airframe's root (so that what
// hangs from them keeps still while the body drifts) the rope with its animation, the fast rope
// from the door and the slow rope's end, all set on the rope-drop mover.
void BuildRopeParts(RopeDropMoveBase& mover, const AirTemplates::Frame& frame, Vector3 door) {
  const Ref<Transform>& body = frame.body;
  const Ref<Transform> root = frame.hub->GetTransform();
  // Only the bobbing uses the body; the rope, the fast rope and the cabin below hang from the
  // root.
  mover.floatBody = HelicopterTemplates::AddBobbing(body, Part(body, "Rock", Vector3::Zero()));
  Ref<GameObject> rope = Child(root, "Rope", door);
  mover.ropeAtor = rope->AddComponent<Animator>(RopeController());
  // This part is the one the rope's clips move, so its place here is just the pose before an
  // animation runs.
  mover.slideRopePos = Part(rope->GetTransform(), "RopeEnd", Vector3::Zero());
  Ref<GameObject> fast = Child(root, "FastRope", door);
  mover.ropeFastSlide = fast->AddComponent<RopeFastSlide>();
  mover.ropeFastSlide->startPos = Part(fast->GetTransform(), "Top", Vector3::Zero());
  // Uses the same length as the slide clip, so that fast and slow drops end at the same height.
  mover.ropeFastSlide->endPos = Part(fast->GetTransform(), "Bottom", {0, -kRopeLength, 0});
  // Soldiers appear at the door itself, the same point from which both ropes start.
  mover.SpawmPos = Part(root, "Cabin", door);
  mover.fastSpawmBot = true;
  mover.groundMask = 1;
}

// Builds the helicopter with two door guns and two rocket muzzles. FinishFrame needs the mover and
// the effect, so both components are added before it.
Ref<GameObject> BuildBellUH() {
  const AircraftModel m = Frame(HelicopterTemplates::kBellUH, {3, 3, 12}, 25);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<BellUHMove>();
  auto effect = root->AddComponent<BellUHEffect>();
  AirTemplates::FinishFrame(m, frame, mover, effect);
  // The door is given relative to the airframe's centre: with a body 3 wide and 3 high, 1.6 is
  // just outside the right wall and -1.5 is level with the floor.
  BuildRopeParts(*mover, frame, {1.6f, -1.5f, 0});
  mover->muzzleMachineGun = frame.muzzle->GetTransform();
  mover->HumanGunL = Part(body, "DoorGunLeft", {-1.5f, 0, 1});
  mover->HumanGunR = Part(body, "DoorGunRight", {1.5f, 0, 1});
  // The muzzles hang from their guns and not from the body, so they turn with the guns when those
  // aim.
  mover->muzzleHumanGunL = Hidden(mover->HumanGunL, "Muzzle", {0, 0, 1})->GetTransform();
  mover->muzzleHumanGunR = Hidden(mover->HumanGunR, "Muzzle", {0, 0, 1})->GetTransform();
  mover->muzzleRocket1 = Hidden(body, "RocketLeft", {-1.8f, -0.5f, 1})->GetTransform();
  mover->muzzleRocket2 = Hidden(body, "RocketRight", {1.8f, -0.5f, 1})->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSource = Round(m.rocket);
  // The dive gathers speed over its first three seconds.
  mover->dropSpeed = CurveValue({{0, 10}, {3, 35}}, true);
  mover->effectSc = effect;
  // Mover and effect point at each other, and the effect takes the very muzzle objects the mover
  // uses, so both act on the same flashes. These lines have to follow the creation of the muzzles.
  effect->moveScript = mover;
  effect->muzzleHumanL = mover->muzzleHumanGunL->GetGameObject();
  effect->muzzleHumanR = mover->muzzleHumanGunR->GetGameObject();
  return root;
}

// Builds the helicopter that drops its soldiers through the rear. The body is 18 long, so its end
// lies at -9 and the ropes at -8 hang just inside it.
Ref<GameObject> BuildV22Rope() {
  const AircraftModel m = Frame(HelicopterTemplates::kV22Rope, {14, 4, 18}, 30);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<BoeingV22_Rope_Move>();
  auto effect = root->AddComponent<BoeingV22_Rope_Effect>();
  AirTemplates::FinishFrame(m, frame, mover, effect);
  BuildRopeParts(*mover, frame, {0, -1.5f, -8});
  // The start position comes from the mover's own constant, so the door stands exactly where the
  // mover takes it to be closed.
  mover->backDoor = Child(body, "BackDoor", BoeingV22_Rope_Move::kDoorClosed);
  // Head and tail marks lie at the level of the underside, half the height of 4 below the centre.
  // They hang from the root and so do not bob with the body.
  mover->headPos = Part(root->GetTransform(), "Head", {0, -2, 8});
  mover->tailPos = Part(root->GetTransform(), "Tail", {0, -2, -9});
  mover->effecSc = effect;
  effect->moveSc = mover;
  return root;
}

// The rope a soldier slides down on his own: the harness he hangs from and the rope's look.
Ref<GameObject> BuildSlideRope() {
  Ref<GameObject> root = GameObject::Create(BellUHEnemyRope::kRopeTemplate);
  auto rope = root->AddComponent<BellUHRope>();
  rope->botParent = Part(root->GetTransform(), "Harness", Vector3::Zero());
  rope->model = Child(root->GetTransform(), "Model", Vector3::Zero());
  rope->groundMask = 1;
  return root;
}

// Declared here because RegisterModel calls them before their bodies. The unnamed namespace
// further down is the same one within this source file, so these declarations and those
// definitions match.
void RegisterSeahawk();
void RegisterSeahawkDoorGunner();

// Registers a helicopter and checks what the kinds have in common. The checks ask for the base
// types RopeDropMoveBase and AirPlaneEffectBase, so one function serves each mover and effect
// derived from them.
void Register(const std::string& model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  // A repeated call ends here, without building or checking again.
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  Ref<GameObject> built = Templates::Get(name);
  Ref<RopeDropMoveBase> mover = built ? built->GetComponent<RopeDropMoveBase>() : Ref<RopeDropMoveBase>();
  // Fail must not return: the next test reads through mover, which may be null here.
  if (!mover || !mover->botNet) TemplateKit::Fail(model, "the template has no hub or no mover");
  if (!mover->ropeFastSlide || !mover->ropeAtor || !mover->SpawmPos || !mover->floatBody)
    TemplateKit::Fail(model, "the helicopter has no rope, cabin or bobbing body");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->explosionObject) TemplateKit::Fail(model, "the helicopter has no effect or explosion");
}
}  // namespace

// Gives each waypoint kind its ranges, in a fresh list on each call. All kinds of helicopter built
// here get the same table, so a changed range moves all of them. SupportOutPos has equal bounds
// and thus no spread.
std::vector<AirPlaneMapMove> HelicopterTemplates::Tables() {
  AirPlaneMapMove table;
  table.listPosMove = {
      {"", AirPlanePosType::LeftRightPos, {80, 100}, {100, 130}, {30, 40}},
      {"", AirPlanePosType::BehindPos, {160, 175}, {120, 160}, {30, 40}},
      {"", AirPlanePosType::ForwardTargetPos, {10, 30}, {120, 160}, {30, 40}},
      {"", AirPlanePosType::StartLoopPos, {40, 60}, {150, 180}, {30, 40}},
      {"", AirPlanePosType::ForwardLoopPos, {0, 20}, {150, 180}, {30, 40}},
      {"", AirPlanePosType::StartAttackPos, {0, 20}, {150, 180}, {30, 40}},
      {"", AirPlanePosType::AttackPos, {60, 80}, {100, 120}, {25, 35}},
      {"", AirPlanePosType::SupportOutPos, {170, 170}, {400, 400}, {50, 50}},
  };
  return {table};
}

// Puts the bobbing on the body and hands it the separate part it rocks. The three axes get their
// own drift curves.
Ref<BellUHFloatBody> HelicopterTemplates::AddBobbing(const Ref<Transform>& body, const Ref<Transform>& rock) {
  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  bob->curveX = TemplateKit::Drift(0.3f, 5);
  bob->curveY = TemplateKit::Drift(0.4f, 2.5f);
  bob->curveZ = TemplateKit::Drift(0.25f, 5);
  bob->rotaBody = rock;
  // Starts switched off, so the mover has to enable it, as HeliAh6Move does for its own floating
  // body in InitAirPlane.
  bob->SetEnabled(false);
  return bob;
}

void HelicopterTemplates::RegisterModel(const std::string& model) {
  // Must come first, because the builders look up their explosions and rockets by name while they
  // run.
  ProjectileTemplates::RegisterAll();
  // Tested before building, so that the error names the missing projectile.
  for (const char* needed :
       {ProjectileTemplates::kEnemyExplosion, ProjectileTemplates::kEnemyRocket, ProjectileTemplates::kRocketExplosion})
    if (!Round(needed)) TemplateKit::Fail(model, std::string("no template '") + needed + "'");
  if (model == kBellUH) return Register(kBellUH, &BuildBellUH);
  if (model == kV22Rope) return Register(kV22Rope, &BuildV22Rope);
  // The rope does not go through Register, which would reject it for having neither a mover nor an
  // effect.
  if (model == BellUHEnemyRope::kRopeTemplate) {
    const std::string slideRope = std::string("Bot/") + BellUHEnemyRope::kRopeTemplate;
    if (!Templates::Contains(slideRope)) Templates::Register(slideRope, &BuildSlideRope);
    return;
  }
  if (model == kSeahawk) return RegisterSeahawk();
  if (model == kSeahawkDoorGunner) return RegisterSeahawkDoorGunner();
  // Reached only when the name matched none of the models above.
  TemplateKit::Fail(model, "not a rope helicopter");
}

// ---- the rope-dropping attack helicopter and its door gunner

namespace {
// Builds the armed rope helicopter on the same airframe and rope parts as the others, then adds
// its doors, gunner's seat, missile point and rocket pods.
Ref<GameObject> BuildSeahawk() {
  const AircraftModel m = Frame(HelicopterTemplates::kSeahawk, {3, 3, 14}, 25);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<SH60SeahawkMove>();
  auto effect = root->AddComponent<SH60SeahawkEffect>();
  AirTemplates::FinishFrame(m, frame, mover, effect);
  // The soldiers rope down from the right door; the gunner sits in the left one.
  BuildRopeParts(*mover, frame, {1.6f, -1.5f, 0});
  // Each door hangs in a frame part of its own and starts at local zero, so its position can be
  // read as the shift from where it was built, whichever side it is on.
  mover->RightDoor = Child(Part(body, "RightDoorFrame", {1.5f, 0, 0.5f}), "RightDoor", Vector3::Zero());
  mover->LeftDoor = Child(Part(body, "LeftDoorFrame", {-1.5f, 0, 0.5f}), "LeftDoor", Vector3::Zero());
  mover->BotDoorPos = Part(body, "DoorSeat", {-1.2f, -0.8f, 0.5f});
  mover->BombDropPos = Part(body, "Missile", {0, -1.4f, 1.5f});
  // The order is left, then right; RegisterSeahawk insists on at least two entries.
  mover->rocketPos = {Part(body, "PodLeft", {-1.8f, -0.6f, 1}), Part(body, "PodRight", {1.8f, -0.6f, 1})};
  mover->rocketSource = Round(m.rocket);
  // The dive gathers speed over its first three seconds.
  mover->dropSpeed = CurveValue({{0, 10}, {3, 35}}, true);
  mover->effectSc = effect;
  effect->moveScript = mover;
  return root;
}

// Builds the gunner as a bot of his own with his own hub and hit zones, not as a part of the
// helicopter. He has no health bar, and the remaining body measures are the defaults of
// SoldierModel.
Ref<GameObject> BuildSeahawkDoorGunner() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(HelicopterTemplates::kSeahawkDoorGunner);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel shape;
  shape.model = HelicopterTemplates::kSeahawkDoorGunner;
  shape.healthBar = false;
  BotTemplates::AddHitZones(root, shape, hub->health);
  hub->legal = Part(root->GetTransform(), "legal", {0, shape.legalHeight, 0});
  auto gunner = root->AddComponent<BotOnSeaHawk>();
  gunner->botNet = hub;
  gunner->weapon = Part(root->GetTransform(), "Gun", {0, 1.3f, 0.3f});
  // Hangs from the gun and turns with it: 0.3 plus 0.8 puts the flash 1.1 ahead of the gunner at a
  // height of 1.3.
  gunner->muzzle = Hidden(gunner->weapon, "Flash", {0, 0, 0.8f});
  gunner->GroundLayer = 1;
  return root;
}

void RegisterSeahawk() {
  const std::string name = std::string("Bot/") + HelicopterTemplates::kSeahawk;
  // Register would return early for a known name too, but the extra checks below would then run
  // again on each call.
  if (Templates::Contains(name)) return;
  Register(HelicopterTemplates::kSeahawk, &BuildSeahawk);
  Ref<GameObject> built = Templates::Get(std::string("Bot/") + HelicopterTemplates::kSeahawk);
  // Register has already failed if the template could not be fetched, so built is used without a
  // test. What remains are the parts only this kind has.
  Ref<SH60SeahawkMove> mover = built->GetComponent<SH60SeahawkMove>();
  if (!mover || mover->rocketPos.size() < 2 || !mover->BotDoorPos || !mover->LeftDoor || !mover->RightDoor ||
      !mover->rocketSource)
    TemplateKit::Fail(HelicopterTemplates::kSeahawk, "the helicopter has no pods, doors or door seat");
}

// Has its own path because the gunner has no rope mover or aircraft effect for Register to find;
// what counts for him is the hub, the rider component and the muzzle.
void RegisterSeahawkDoorGunner() {
  const std::string gunner = std::string("Bot/") + HelicopterTemplates::kSeahawkDoorGunner;
  if (Templates::Contains(gunner)) return;
  Templates::Register(gunner, &BuildSeahawkDoorGunner);
  Ref<GameObject> seated = Templates::Get(gunner);
  Ref<BotOnSeaHawk> rider = seated ? seated->GetComponent<BotOnSeaHawk>() : Ref<BotOnSeaHawk>();
  if (!rider || !rider->botNet || !rider->muzzle)
    TemplateKit::Fail(HelicopterTemplates::kSeahawkDoorGunner, "the door gunner has no hub or gun");
}
}  // namespace
