/*
 * Builds the prefabs of the helicopters, drones, gunship parts and riders in code and enters them
 * in the Templates registry under "Bot/" plus the model name, apart from the support helicopter's
 * own template keys. A register function typically returns early for a known name, checks the
 * model's data, registers a factory, and then fetches the template once so that a faulty build
 * fails at registration and not at the first spawn. The factories create a hub, hang child nodes
 * on it, add a mover and an effect and link the two. Sounds, rounds and explosions are looked up
 * while a factory runs, so the projectile templates come first where a function registers them
 * itself. The checks rely on TemplateKit::Fail not returning, since the lines after them use the
 * tested pointers.
 */
#include "enemies/rotor/RotorTemplates.h"

#include <memory>
#include <string>

#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/BusterDrone_Shoot_Move.h"
#include "enemies/air/DroneMove.h"
#include "enemies/air/DroneScifiMove.h"
#include "enemies/air/Heli4BMove.h"
#include "enemies/air/Heli789Move.h"
#include "enemies/air/HeliGBMove.h"
#include "enemies/air/HeliMove.h"
#include "enemies/air/HeliSHMove.h"
#include "enemies/air/HeliSTurret.h"
#include "enemies/air/HeliSupportMove.h"
#include "enemies/air/PBRDroneGroup.h"
#include "enemies/common/Rotate_Turret_Gun_And_Other.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/rotor/AircraftScifiDrone.h"
#include "enemies/rotor/Aircraft_Scifi_Move.h"
#include "enemies/rotor/BellUHMove.h"
#include "enemies/rotor/BellUHRope.h"
#include "enemies/rotor/BoeingCarryMove.h"
#include "enemies/rotor/BoeingRopeMove.h"
#include "enemies/rotor/BoeingV22_Rope_Move.h"
#include "enemies/rotor/Boeing_V22_Controller.h"
#include "enemies/rotor/HeliAh6Move.h"
#include "enemies/rotor/MH6Move.h"
#include "enemies/rotor/RopeControl.h"
#include "enemies/rotor/SH60SeahawkMove.h"
#include "enemies/rotor/ScifiDroneBodyController.h"
#include "enemies/rotor/VeskK29Move.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

// ==== The rope-dropping helicopters.

namespace {
namespace rope_parts {
using TemplateKit::Child;
using TemplateKit::Drift;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// How far below the cabin door the ropes reach: the door hangs about 1.5 under a hover 10 above
// the ground, and the rope ends 1 above it.
constexpr float kRopeLength = 7.5f;

// The values the troop carriers share. Body size and speed come from the caller; the turn rate,
// wreck explosion, rocket and waypoint circuit are the same for the three helicopters built on it,
// so a change here reaches all of them.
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
  // Built on the first call and then shared by the rope helicopters: states and clips are common,
  // while playback belongs to the Animator that BuildRopeParts adds to a rope. A change to a clip
  // here therefore shows on all of their ropes.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("HelicopterRope");
    for (const char* trigger : {"RopeIdle", "RopeDrop", "RopeSlide", "StartSlide", "RopeStart"})
      c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("RopeIdle", std::make_shared<AnimationClip>("RopeIdle", 1, WrapMode::Loop));
    base.AddState("RopeDrop", std::make_shared<AnimationClip>("RopeDrop", 2.5f));
    // No transition leads into DropSlideDown, so it has to be played directly by its state name.
    // That is what lets a drop start it again at a chosen point of the clip for the next soldier.
    // Its 2.2 s equal the default slideTime of DropPlan.
    base.AddState("DropSlideDown", std::make_shared<AnimationClip>("DropSlideDown", 2.2f));
    auto ready = std::make_shared<AnimationClip>("RopeReady", 1, WrapMode::Loop);
    // The curve addresses its target by the child name "RopeEnd", the node BuildRopeParts creates
    // under the animator's object; renaming one without the other leaves the soldier without a
    // moving end. The constant 0 holds that end at the door while the soldier gets ready.
    ready->SetCurve("RopeEnd", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 1, 0));
    base.AddState("RopeReady", ready);
    auto slide = std::make_shared<AnimationClip>("RopeSlide", 2.2f);
    // Moves the rope's end 7.5 down in 2.2 s, about 3.4 units a second; halfway through, at 1.1 s,
    // it is 3.75 below the door. The clip does not loop, so the end is not carried back up by
    // itself.
    slide->SetCurve("RopeEnd", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 2.2f, -kRopeLength));
    base.AddState("RopeSlide", slide);
    // Unrolling starts from rest alone, whereas the ready pose, the slide and the return to idle
    // can be entered from any state. A rope can thus be sent back to idle whatever clip it is in,
    // but has to be idle before RopeDrop takes effect.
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
  // The rock node handed to the bobbing is a child of the body, while the rope nodes below hang
  // from the root. Moving them under the body would make soldiers on the rope sway with it.
  mover.floatBody = HelicopterTemplates::AddBobbing(body, Part(body, "Rock", Vector3::Zero()));
  Ref<GameObject> rope = Child(root, "Rope", door);
  mover.ropeAtor = rope->AddComponent<Animator>(RopeController());
  mover.slideRopePos = Part(rope->GetTransform(), "RopeEnd", Vector3::Zero());
  Ref<GameObject> fast = Child(root, "FastRope", door);
  mover.ropeFastSlide = fast->AddComponent<RopeFastSlide>();
  // Top and Bottom are direct children of the FastRope node because its sliders are parented there
  // too: RopeFastSlide copies the local positions of the two ends straight to a slider. Under
  // another parent the same numbers would mean other places.
  mover.ropeFastSlide->startPos = Part(fast->GetTransform(), "Top", Vector3::Zero());
  mover.ropeFastSlide->endPos = Part(fast->GetTransform(), "Bottom", {0, -kRopeLength, 0});
  // The soldiers appear at the same door offset where both ropes begin, so a soldier put on a rope
  // does not have to cross the cabin first.
  mover.SpawmPos = Part(root, "Cabin", door);
  mover.fastSpawmBot = true;
  mover.groundMask = 1;
}

Ref<GameObject> BuildBellUH() {
  const AircraftModel m = Frame(HelicopterTemplates::kBellUH, {3, 3, 12}, 25);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<BellUHMove>();
  auto effect = root->AddComponent<BellUHEffect>();
  // FinishFrame gets the mover and effect after both have been added, and the model's own parts
  // follow. BuildRopeParts then adds the rope set that Register later insists on.
  AirTemplates::FinishFrame(m, frame, mover, effect);
  BuildRopeParts(*mover, frame, {1.6f, -1.5f, 0});
  mover->muzzleMachineGun = frame.muzzle->GetTransform();
  mover->HumanGunL = Part(body, "DoorGunLeft", {-1.5f, 0, 1});
  mover->HumanGunR = Part(body, "DoorGunRight", {1.5f, 0, 1});
  // The flashes hang from the door guns and so turn with them. They are created hidden, and the
  // effect gets the same two objects below, so mover and effect act on one pair of flashes.
  mover->muzzleHumanGunL = Hidden(mover->HumanGunL, "Muzzle", {0, 0, 1})->GetTransform();
  mover->muzzleHumanGunR = Hidden(mover->HumanGunR, "Muzzle", {0, 0, 1})->GetTransform();
  mover->muzzleRocket1 = Hidden(body, "RocketLeft", {-1.8f, -0.5f, 1})->GetTransform();
  mover->muzzleRocket2 = Hidden(body, "RocketRight", {1.8f, -0.5f, 1})->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSource = Round(m.rocket);
  // The dive gathers speed over its first three seconds.
  mover->dropSpeed = CurveValue({{0, 10}, {3, 35}}, true);
  // Mover and effect point at each other, as in the other builders that set both links: the mover
  // reaches its effect through effectSc, and the effect reaches the flight through moveScript.
  mover->effectSc = effect;
  effect->moveScript = mover;
  effect->muzzleHumanL = mover->muzzleHumanGunL->GetGameObject();
  effect->muzzleHumanR = mover->muzzleHumanGunR->GetGameObject();
  return root;
}

Ref<GameObject> BuildV22Rope() {
  const AircraftModel m = Frame(HelicopterTemplates::kV22Rope, {14, 4, 18}, 30);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<BoeingV22_Rope_Move>();
  auto effect = root->AddComponent<BoeingV22_Rope_Effect>();
  AirTemplates::FinishFrame(m, frame, mover, effect);
  // This door is at the rear, 8 behind the centre and on the middle line, where the other two rope
  // helicopters use a side door 1.6 to the right. The rope length does not change, since the door
  // height is -1.5 in all three.
  BuildRopeParts(*mover, frame, {0, -1.5f, -8});
  mover->backDoor = Child(body, "BackDoor", BoeingV22_Rope_Move::kDoorClosed);
  // Head and Tail lie 2 below the root's origin and 17 apart, just inside the ends of the 18 long
  // body. They hang from the root and not from the body, so a tilt or bob of the body leaves them
  // in place.
  mover->headPos = Part(root->GetTransform(), "Head", {0, -2, 8});
  mover->tailPos = Part(root->GetTransform(), "Tail", {0, -2, -9});
  mover->effecSc = effect;
  effect->moveSc = mover;
  return root;
}

// The rope a soldier slides down on his own: the harness he hangs from and the rope's look.
Ref<GameObject> BuildSlideRope() {
  // A plain object without a bot hub. It is a prop fetched through the same registry, which is why
  // RegisterModel enters it directly: Register would reject it for lacking a rope-drop mover.
  Ref<GameObject> root = GameObject::Create(BellUHEnemyRope::kRopeTemplate);
  auto rope = root->AddComponent<BellUHRope>();
  rope->botParent = Part(root->GetTransform(), "Harness", Vector3::Zero());
  rope->model = Child(root->GetTransform(), "Model", Vector3::Zero());
  rope->groundMask = 1;
  return root;
}

// Declared here because HelicopterTemplates::RegisterModel calls them, while their bodies stand
// further down where the namespace is opened again.
void RegisterSeahawk();
void RegisterSeahawkDoorGunner();

void Register(const std::string& model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  // The fetch runs the factory now. The four parts tested below are the ones the drop works
  // through: the fast slide, the rope's animation, the cabin point and the bobbing body.
  Ref<GameObject> built = Templates::Get(name);
  Ref<RopeDropMoveBase> mover = built ? built->GetComponent<RopeDropMoveBase>() : Ref<RopeDropMoveBase>();
  if (!mover || !mover->botNet) TemplateKit::Fail(model, "the template has no hub or no mover");
  if (!mover->ropeFastSlide || !mover->ropeAtor || !mover->SpawmPos || !mover->floatBody)
    TemplateKit::Fail(model, "the helicopter has no rope, cabin or bobbing body");
  // An effect without an explosion object usually means that the explosion lookup found nothing
  // while the frame was being finished, so the wreck would have nothing to show.
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->explosionObject) TemplateKit::Fail(model, "the helicopter has no effect or explosion");
}
}  // namespace rope_parts
}  // namespace

std::vector<AirPlaneMapMove> HelicopterTemplates::Tables() {
  using namespace rope_parts;
  // A row holds the point's type and three ranges: the angle from the player's facing in degrees,
  // the distance from him and the height. LeftRightPos, for example, lies 80 to 100 degrees to one
  // side, 100 to 130 out and 30 to 40 up. Equal ends, as in SupportOutPos, pin the point to one
  // value.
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
  // Returned by value, so a caller may extend its copy: TransportTables does so without changing
  // the troop helicopters' circuit.
  return {table};
}

Ref<BellUHFloatBody> HelicopterTemplates::AddBobbing(const Ref<Transform>& body, const Ref<Transform>& rock) {
  using namespace rope_parts;
  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  // Sideways and forward drift share the slower 5 s setting and the vertical one takes 2.5, so the
  // three do not run in step and the hover looks less like a fixed loop.
  bob->curveX = TemplateKit::Drift(0.3f, 5);
  bob->curveY = TemplateKit::Drift(0.4f, 2.5f);
  bob->curveZ = TemplateKit::Drift(0.25f, 5);
  bob->rotaBody = rock;
  // The component starts switched off and the rock node stays still until a user of the returned
  // reference enables it. In forward flight the body therefore keeps the pose its mover gives it.
  bob->SetEnabled(false);
  return bob;
}

void HelicopterTemplates::RegisterModel(const std::string& model) {
  using namespace rope_parts;
  // The rounds have to exist before a builder runs, because the builders store what Round returns
  // at that moment and do not look again. The loop below turns a missing one into an error naming
  // the template instead of a helicopter with an empty rocket slot.
  ProjectileTemplates::RegisterAll();
  for (const char* needed :
       {ProjectileTemplates::kEnemyExplosion, ProjectileTemplates::kEnemyRocket, ProjectileTemplates::kRocketExplosion})
    if (!Round(needed)) TemplateKit::Fail(model, std::string("no template '") + needed + "'");
  if (model == kBellUH) return Register(kBellUH, &BuildBellUH);
  if (model == kV22Rope) return Register(kV22Rope, &BuildV22Rope);
  if (model == BellUHEnemyRope::kRopeTemplate) {
    const std::string slideRope = std::string("Bot/") + BellUHEnemyRope::kRopeTemplate;
    // Registered without a test build: the slide rope has no hub, mover or effect for the common
    // checks to look at.
    if (!Templates::Contains(slideRope)) Templates::Register(slideRope, &BuildSlideRope);
    return;
  }
  if (model == kSeahawk) return RegisterSeahawk();
  if (model == kSeahawkDoorGunner) return RegisterSeahawkDoorGunner();
  TemplateKit::Fail(model, "not a rope helicopter");
}

// ---- the rope-dropping attack helicopter and its door gunner

namespace {
namespace rope_parts {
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
  // A door panel sits at local zero inside a frame node of its own, so its travel can be written
  // as an offset from the frame, independent of where on the body the door is.
  mover->RightDoor = Child(Part(body, "RightDoorFrame", {1.5f, 0, 0.5f}), "RightDoor", Vector3::Zero());
  mover->LeftDoor = Child(Part(body, "LeftDoorFrame", {-1.5f, 0, 0.5f}), "LeftDoor", Vector3::Zero());
  mover->BotDoorPos = Part(body, "DoorSeat", {-1.2f, -0.8f, 0.5f});
  mover->BombDropPos = Part(body, "Missile", {0, -1.4f, 1.5f});
  // The order is left, then right, and RegisterSeahawk refuses a list shorter than two, so code
  // may index both pods without testing the size.
  mover->rocketPos = {Part(body, "PodLeft", {-1.8f, -0.6f, 1}), Part(body, "PodRight", {1.8f, -0.6f, 1})};
  mover->rocketSource = Round(m.rocket);
  // The dive gathers speed over its first three seconds.
  mover->dropSpeed = CurveValue({{0, 10}, {3, 35}}, true);
  mover->effectSc = effect;
  effect->moveScript = mover;
  return root;
}

Ref<GameObject> BuildSeahawkDoorGunner() {
  // The gunner is a bot of his own with hub and health, not a part of the helicopter, so he can be
  // hit and killed separately. He starts from BotRoot because he has no airframe, mover or flight
  // effect.
  Ref<BotNetwork> hub = TemplateKit::BotRoot(HelicopterTemplates::kSeahawkDoorGunner);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel shape;
  shape.model = HelicopterTemplates::kSeahawkDoorGunner;
  // Turned off before AddHitZones reads the shape. The same shape supplies legalHeight for the aim
  // point, so the aim point follows the soldier's proportions.
  shape.healthBar = false;
  BotTemplates::AddHitZones(root, shape, hub->health);
  hub->legal = Part(root->GetTransform(), "legal", {0, shape.legalHeight, 0});
  auto gunner = root->AddComponent<BotOnSeaHawk>();
  gunner->botNet = hub;
  gunner->weapon = Part(root->GetTransform(), "Gun", {0, 1.3f, 0.3f});
  gunner->muzzle = Hidden(gunner->weapon, "Flash", {0, 0, 0.8f});
  gunner->GroundLayer = 1;
  return root;
}

void RegisterSeahawk() {
  const std::string name = std::string("Bot/") + HelicopterTemplates::kSeahawk;
  if (Templates::Contains(name)) return;
  // Register has already proved the rope, cabin, mover and effect, or has failed. Only then is the
  // template fetched again for what this model needs on top: pods, both doors, the gunner's seat
  // and the rocket.
  Register(HelicopterTemplates::kSeahawk, &BuildSeahawk);
  Ref<GameObject> built = Templates::Get(std::string("Bot/") + HelicopterTemplates::kSeahawk);
  Ref<SH60SeahawkMove> mover = built->GetComponent<SH60SeahawkMove>();
  if (!mover || mover->rocketPos.size() < 2 || !mover->BotDoorPos || !mover->LeftDoor || !mover->RightDoor ||
      !mover->rocketSource)
    TemplateKit::Fail(HelicopterTemplates::kSeahawk, "the helicopter has no pods, doors or door seat");
}

void RegisterSeahawkDoorGunner() {
  const std::string gunner = std::string("Bot/") + HelicopterTemplates::kSeahawkDoorGunner;
  if (Templates::Contains(gunner)) return;
  // The common Register is not used, since it asks for a rope-drop mover. The gunner is checked
  // for his own needs instead: the hub through which he is hit, and a gun flash.
  Templates::Register(gunner, &BuildSeahawkDoorGunner);
  Ref<GameObject> seated = Templates::Get(gunner);
  Ref<BotOnSeaHawk> rider = seated ? seated->GetComponent<BotOnSeaHawk>() : Ref<BotOnSeaHawk>();
  if (!rider || !rider->botNet || !rider->muzzle)
    TemplateKit::Fail(HelicopterTemplates::kSeahawkDoorGunner, "the door gunner has no hub or gun");
}
}  // namespace rope_parts
}  // namespace

// ==== The skid helicopters.

namespace {
namespace skid_parts {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;
using P = AirPlanePosType;

// The transport's circuit: the troop helicopters' points plus the climb-out ahead of the player
// and the hover-attack point 60 to 70 out in front of him.
std::vector<AirPlaneMapMove> TransportTables() {
  // Starts from a fresh copy of the eight troop rows and adds two. Rows are told apart by their
  // type, so the additions may stand at the end.
  std::vector<AirPlaneMapMove> tables = HelicopterTemplates::Tables();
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
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("SkidRider");
    // The three parameters exist so that a rider's script can set them, but no transition reads
    // them here: the layer has the Seated state alone, and the pose stays seated through firing
    // and falling.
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
  // The curve runs 0, 1, -1, 0 at 0, 1.5, 4.5 and 6 s. It ends on the value it starts with, so the
  // loop joins without a jump, and the second half mirrors the first, so the swing one way is
  // matched by the swing back.
  AnimationCurve c{{0, 0}, {1.5f, 1}, {4.5f, -1}, {6, 0}};
  c.SetPostWrapMode(WrapMode::Loop);
  return c;
}

std::vector<Ref<Transform>> Seats(const Ref<Transform>& body, const std::vector<Vector3>& at) {
  std::vector<Ref<Transform>> seats;
  // Seat i of the result is the i-th position of the model, and the node carries the same number.
  // BuildAttack depends on this order when it pairs a seat with its animation set.
  for (size_t i = 0; i < at.size(); ++i) seats.push_back(Part(body, "Seat" + std::to_string(i), at[i]));
  return seats;
}

Ref<MH6GunSoilderIK> Gunner(const Ref<Transform>& body, const std::string& name, float side) {
  // The side is -1 for left and 1 for right, and mirrors both the figure and his resting aim. For
  // the left gunner the figure stands at x = -1 and the rest point is 5 further left, 2 lower and
  // 3 ahead of him.
  Ref<GameObject> figure = Child(body, name, {side, 0, 0.5f});
  auto ik = figure->AddComponent<MH6GunSoilderIK>();
  ik->LootAtPos = Part(figure->GetTransform(), "Rest", {side * 5, -2, 3});
  // The gun is a node of its own under the figure and the muzzle hangs from the gun, so turning
  // the gun alone moves the flash and the line of fire with it.
  ik->gunRota = Part(figure->GetTransform(), "Gun", {0, 0.3f, 0.3f});
  ik->muzzle = Hidden(ik->gunRota, "Muzzle", {0, 0, 1});
  return ik;
}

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
  // These are empty mounting points. The riders come from the separate skid rider template, so the
  // number of seats in the model decides how many places there are.
  mover->BotStartPos = Seats(body, m.seats);
  mover->groundMask = 1;
  mover->effectSc = effect;
  effect->moveScript = mover;
}

void BuildAttack(const SkidHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<HeliAh6Move>();
  auto effect = root->AddComponent<HeliAh6Effect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  mover->muzzle = frame.muzzle->GetTransform();
  mover->rotaFloat = Part(body, "Float", Vector3::Zero());
  // The float node has to exist before the bobbing is added, because AddBobbing stores it as the
  // node to rock. The mover keeps both: the node and the component that moves it.
  mover->floatBody = HelicopterTemplates::AddBobbing(body, mover->rotaFloat);
  mover->gun = Part(body, "Gun", {0, -1, m.frame.bodySize.z / 2});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSource = Round(m.frame.rocket);
  // Launch points go to the wing tips: with a span of 3, half is 1.5 and the two points sit at x =
  // -1.5 and 1.5. Changing the span in the model moves the rockets along.
  const float half = m.frame.wingSpan / 2;
  mover->rocketStartPos = {Part(body, "RocketLeft", {-half, -0.5f, 0}), Part(body, "RocketRight", {half, -0.5f, 0})};
  mover->BotStartPos = Seats(body, m.seats);
  // One entry per seat, all sharing the same controller. CheckBuilt demands at least as many
  // entries as seats, so a rider's seat index is valid in both lists.
  mover->AtorController.assign(m.seats.size(), RiderController());
  // Fall factor over the seconds since death. Negative means down, and it grows from 0.2 at once
  // to 1.6 after 4 s, so the wreck first sags and then drops eight times as fast.
  mover->dropSpeedOnTime = AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}};
  mover->sinMoveDirX = Swing();
  mover->groundMask = 1;
  mover->effectSc = effect;
  effect->moveScript = mover;
}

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
  // One box stands in for the whole rider. It is 1.6 tall and centred 0.8 above the root, so it
  // reaches from the feet at 0 to 1.6, and the aim point at 1.3 lies inside it.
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

// Runs before anything is registered, so bad data does not leave a name behind in the registry.
// The speeds are tested as "not greater than zero" so that a NaN is refused along with zero and
// negatives.
void CheckData(const SkidHelicopterModel& m) {
  const std::string& name = m.frame.model;
  // An empty name gets a different error because Fail reports the model by its name, which would
  // say nothing here.
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (m.seats.empty()) TemplateKit::Fail(name, "a skid helicopter needs at least one skid seat");
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.tables.empty()) TemplateKit::Fail(name, "a helicopter needs at least one waypoint table");
  if (m.frame.explosion.empty() || m.frame.rocket.empty())
    TemplateKit::Fail(name, "a skid helicopter needs the explosion of its wreck and its rocket");
}

// Looks at the finished object, not at the model: which of the two movers it carries decides which
// lists are checked. An object with neither mover fails in the last branch.
void CheckBuilt(const SkidHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
  if (!Round(m.frame.rocket)) TemplateKit::Fail(name, "no round '" + m.frame.rocket + "'");
  if (Ref<HeliAh6Move> attack = built->GetComponent<HeliAh6Move>()) {
    // A shorter list would let a rider's seat index run past the animation sets. More sets than
    // seats do no harm and are accepted.
    if (attack->AtorController.size() < attack->BotStartPos.size())
      TemplateKit::Fail(name, "every skid seat needs its animation set");
    if (attack->rocketStartPos.size() < 2) TemplateKit::Fail(name, "the rocket pair needs two launch points");
  } else if (!built->GetComponent<MH6Move>()) {
    TemplateKit::Fail(name, "the helicopter has no skid helicopter mover");
  }
}

// Speed, turn rate, body and wreck are common to the skid helicopters; the callers supply what
// tells them apart. The body is smaller than a troop helicopter's, 2.5 wide and high and 9 long,
// which puts the attack model's gun at z = 4.5.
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
}  // namespace skid_parts
}  // namespace

const std::vector<SkidHelicopterModel>& SkidHelicopterTemplates::Models() {
  using namespace skid_parts;
  using K = SkidHelicopterModel::Kind;
  // Made on the first call and kept for the program's life, so the returned reference stays valid.
  // The transport's seats run front left, front right, rear left, rear right.
  static const std::vector<SkidHelicopterModel> models{
      Model(kMH6, K::Transport, TransportTables(),
            {{-1.3f, -1.4f, 0.8f}, {1.3f, -1.4f, 0.8f}, {-1.3f, -1.4f, -0.6f}, {1.3f, -1.4f, -0.6f}}),
      // Seat 0 on the left skid, seat 1 on the right.
      Model(kAh6, K::Attack, AttackTables(), {{-1.3f, -1.4f, 0.5f}, {1.3f, -1.4f, 0.5f}}),
  };
  return models;
}

void SkidHelicopterTemplates::Register(const SkidHelicopterModel& model) {
  using namespace skid_parts;
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The lambda keeps its own copy of the model. The factory outlives this call, and a captured
  // reference could point at a model that is gone by the time a template is built.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

void SkidHelicopterTemplates::RegisterSkidRider(const std::string& model) {
  using namespace skid_parts;
  // The rider is a single fixed model, so another name is refused outright instead of being
  // registered under a template that would not match it.
  if (model != kSkidRider) TemplateKit::Fail(model, "not the skid helicopters' rider");
  const std::string rider = std::string("Bot/") + kSkidRider;
  if (!Templates::Contains(rider)) Templates::Register(rider, &BuildSkidRider);
}

// ==== The strafing helicopters.

namespace {
namespace strafing_parts {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Round;

// The bullets meet the ground, the enemies' bodies and the local player.
constexpr int kGunMask = (1 << 0) | (1 << 9) | (1 << 12);

Ref<GameObject> BuildCircling(const StrafingHelicopterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<HeliSHMove>();
  auto effect = root->AddComponent<HeliSHEffect>();
  // This has to come before the lines below, which copy the damage steps and the explosion out of
  // the effect. Reading them earlier would index an empty list.
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  effect->moveScript = mover;
  mover->bot = frame.hub;
  mover->heliBody = Child(frame.body, "Model", Vector3::Zero())->GetTransform();
  // The mover gets the same objects as the effect, not copies, so a step shown by one is the step
  // the other sees. CheckData's minimum of three damage steps keeps these two indices in range.
  mover->deadStep1 = effect->deadSteps[AirPlaneEffectBase::kDamaged];
  mover->deadStep2 = effect->deadSteps[AirPlaneEffectBase::kWreck];
  mover->heliExplosionObj = effect->explosionObject;
  mover->dropSpeedOnTime = AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}};
  mover->groundMask = 1;
  // The door guns stand clear of the body and look straight out of their doors.
  const float out = m.frame.bodySize.x / 2 + 0.5f;
  auto gun = root->AddComponent<HeliSHShoot>();
  gun->bot = frame.hub;
  // For a body 3 wide, out is 3 / 2 + 0.5 = 2, half a unit clear of the hull. The yaw of -90 turns
  // the muzzle's forward axis to the left; the other gun gets 90 for the right.
  gun->muzzleLeft = Hidden(frame.body, "DoorGunLeft", {-out, 0, 0})->GetTransform();
  gun->muzzleLeft->SetLocalRotation(Quaternion::Euler(0, -90, 0));
  gun->muzzleRight = Hidden(frame.body, "DoorGunRight", {out, 0, 0})->GetTransform();
  gun->muzzleRight->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  gun->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // The mask sets bits 0, 9 and 12, which makes 1 + 512 + 4096 = 4609. A collider on another layer
  // lets the bullets through.
  gun->layerHit = kGunMask;
  return root;
}

std::shared_ptr<AnimatorController> DivingController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("HeliDive");
    // The flag is declared but no transition reads it, so setting it alone leaves the animator in
    // Fly. Dead has to be played by name; it runs 3 s and does not loop.
    c->AddBool("IsDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Fly", std::make_shared<AnimationClip>("Fly", 1, WrapMode::Loop));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 3));
    return c;
  }();
  return controller;
}

// Builds on a bare bot root instead of the aircraft frame. From the model's frame it takes the
// name, body size, speed and explosion; the turn rate, wing span, tables and damage steps are not
// read for this kind.
Ref<GameObject> BuildDiving(const StrafingHelicopterModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.frame.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.frame.bodySize);
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();
  auto mover = root->AddComponent<HeliMove>();
  auto gun = root->AddComponent<HeliShoot>();
  mover->bot = hub;
  // The node the mover tilts is also the one with the hit box, aim point, smoke and muzzle, so all
  // of them follow the dive's pitch. The root keeps the position and heading.
  mover->heliBody = body->GetTransform();
  mover->heliShoot = gun;
  mover->moveSpeed = m.frame.moveSpeed;
  mover->onSuicide = m.onSuicide;
  mover->deadStep1 = Hidden(body->GetTransform(), "SmokeAndFire", Vector3::Zero());
  mover->ator = body->AddComponent<Animator>();
  mover->ator->SetRuntimeController(DivingController());
  mover->audioSource = root->AddComponent<AudioSource>();
  mover->explosionClip = std::make_shared<AudioClip>("HeliExplosion", 2);
  mover->explosionObject = Round(m.frame.explosion);
  gun->bot = hub;
  // Flight and gun know each other: the mover was given the gun above, and the gun gets the mover
  // here, once both components exist.
  gun->heliMove = mover;
  // The nose gun looks along the body, so the dive's pitch points it at the ground ahead.
  gun->muzzle = Hidden(body->GetTransform(), "Muzzle", {0, -1, m.frame.bodySize.z / 2 + 0.5f})->GetTransform();
  gun->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  gun->layerHit = kGunMask;
  return root;
}

Ref<GameObject> Build(const StrafingHelicopterModel& m) {
  return m.kind == StrafingHelicopterModel::Kind::Circling ? BuildCircling(m) : BuildDiving(m);
}

void CheckData(const StrafingHelicopterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (!(m.frame.moveSpeed > 0)) TemplateKit::Fail(name, "the speed must be positive");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a helicopter needs the explosion of its wreck");
  // The step count matters to the circling kind alone, because BuildCircling indexes the frame's
  // damage steps. The diving kind makes a single smoke node of its own, so its count is not looked
  // at.
  if (m.kind == StrafingHelicopterModel::Kind::Circling && (m.frame.deadSteps < 3 || m.frame.deadSteps > 6))
    TemplateKit::Fail(name, "a helicopter on the aircraft frame has 3 to 6 damage steps");
}

void CheckBuilt(const StrafingHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  // The explosion is looked up by name instead of through an effect component, since the diving
  // helicopter has none. The same test then serves both kinds.
  if (!Round(m.frame.explosion)) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
}

// The two kinds share these numbers, even where one does not read them. A body 14 long puts the
// diving gun at z = 14 / 2 + 0.5 = 7.5, just ahead of the nose.
StrafingHelicopterModel Model(const std::string& name, StrafingHelicopterModel::Kind kind, bool onSuicide) {
  StrafingHelicopterModel m;
  m.kind = kind;
  m.onSuicide = onSuicide;
  m.frame.model = name;
  m.frame.moveSpeed = 30;
  m.frame.rotaSpeed = 40;
  m.frame.bodySize = {3, 3, 14};
  m.frame.wingSpan = 4;
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.frame.tables = {NewAirPlaneMapMove()};
  return m;
}
}  // namespace strafing_parts
}  // namespace

const std::vector<StrafingHelicopterModel>& StrafingHelicopterTemplates::Models() {
  using namespace strafing_parts;
  using K = StrafingHelicopterModel::Kind;
  // The last two models are the same helicopter apart from the onSuicide flag, which BuildDiving
  // passes on to the mover.
  static const std::vector<StrafingHelicopterModel> models{
      Model("enemy_heli_sh", K::Circling, false),
      Model("enemy_heli_dive", K::Diving, false),
      Model("enemy_heli_kamikaze", K::Diving, true),
  };
  return models;
}

void StrafingHelicopterTemplates::Register(const StrafingHelicopterModel& model) {
  using namespace strafing_parts;
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The factory holds a copy of the model, so the caller's object may go away. CheckBuilt's fetch
  // below is what first runs it.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

// ==== The attack helicopters.

namespace {
namespace attack_parts {
using TemplateKit::Child;
using TemplateKit::Part;
using TemplateKit::Round;
using P = AirPlanePosType;

// The dive of a gun-killed helicopter: its fall speed factor over the seconds since death.
AnimationCurve DiveFall() { return AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}}; }

// Wraps the rows as a list with one table, the shape the frame expects; the attack helicopters
// here fly one circuit whatever the map.
std::vector<AirPlaneMapMove> Table(std::vector<AirPlaneMovePos> rows) {
  AirPlaneMapMove table;
  table.listPosMove = std::move(rows);
  return {table};
}

// The gun-and-bazooka cycle: side points 100 to 130 out, behind 120 to 150, the start-attack point
// ahead of the player 150 to 180 out, all 30 to 45 up.
std::vector<AirPlaneMapMove> GunBazookaTables() {
  return Table({{"", P::LeftRightPos, {70, 100}, {100, 130}, {30, 40}},
                {"", P::BehindPos, {150, 170}, {120, 150}, {30, 40}},
                {"", P::BehindAfterAttackPos, {140, 160}, {120, 150}, {35, 40}},
                {"", P::StartAttackPos, {10, 30}, {150, 180}, {35, 45}}});
}

void BuildGunBazooka(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const bool ka29 = m.kind == AttackHelicopterModel::Kind::GunBazookaKa29;
  // Ka29Move is held through its HeliGBMove base, so the shared weapon and fall settings below are
  // written once for both models. What differs comes after them: the effect and the particles.
  Ref<HeliGBMove> mover = ka29 ? Ref<HeliGBMove>(root->AddComponent<Ka29Move>()) : root->AddComponent<HeliGBMove>();
  const float half = m.frame.wingSpan / 2;
  mover->muzzle = frame.muzzle->GetTransform();
  // The bazooka's launch points are at the wing tips: a span of 4 gives x = -2 and 2, half a unit
  // below the centre.
  mover->rocketStartPosLeft = Part(frame.body, "RocketLeft", {-half, -0.5f, 0});
  mover->rocketStartPosRight = Part(frame.body, "RocketRight", {half, -0.5f, 0});
  mover->rocketSource = Round(m.frame.rocket);
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->layerHit = 1;
  mover->groundMask = 1;
  mover->dropSpeedOnTime = DiveFall();
  root->AddComponent<HeliGBAttack>();
  if (!ka29) {
    // Smoke and flash hang from the muzzle node and so stay with the barrel when the body tilts.
    // They belong to the first model alone; the second returns to the common ending without them.
    mover->shootParticle =
        Child(frame.muzzle->GetTransform(), "Smoke", Vector3::Zero())->AddComponent<ParticleSystem>();
    mover->flashParticle =
        Child(frame.muzzle->GetTransform(), "Flash", Vector3::Zero())->AddComponent<ParticleSystem>();
    auto effect = root->AddComponent<HeliGBEffect>();
    effect->moveScript = mover;
    mover->effectSc = effect;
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
  // Start and stop points share the same ranges, so the length of a pass comes from their lying on
  // opposite sides. At 40 degrees and 100 out on both, the pass is 2 x 100 x sin 40, about 129
  // long, and crosses the player's front about 77 away.
  return Table({{"", P::LeftRightPos, {80, 100}, {100, 130}, {30, 40}},
                {"", P::BehindPos, {150, 170}, {110, 140}, {30, 40}},
                {"", P::ChangeDirPos, {110, 130}, {100, 120}, {30, 40}},
                {"", P::StartAttackPos, {30, 50}, {90, 110}, {25, 35}},
                {"", P::StopAttackPos, {30, 50}, {90, 110}, {25, 35}}});
}

void BuildDirectionChange(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<Heli4BMove>();
  auto effect = root->AddComponent<Heli4BEffect>();
  const float half = m.frame.wingSpan / 2;
  // Each gun gets its own node at a wing tip with its flash beneath it, so the two can be aimed
  // separately. The flashes are made hidden.
  mover->gunL = Part(frame.body, "GunLeft", {-half, -0.5f, 1});
  mover->gunR = Part(frame.body, "GunRight", {half, -0.5f, 1});
  mover->muzzleLeft = TemplateKit::Hidden(mover->gunL, "FlashLeft", {0, 0, 1});
  mover->muzzleRight = TemplateKit::Hidden(mover->gunR, "FlashRight", {0, 0, 1});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->groundMask = 1;
  // Both falls speed up over the first seconds; the tumbling one pitches and rolls as it goes.
  mover->dropSpeed = AnimationCurve{{0, 20}, {3, 35}};
  // Pitch reaches 30 and roll -40 after 2 s, while the fall speed keeps rising until 3 s: the
  // tumble is complete before the dive is at its fastest.
  mover->rotaX = AnimationCurve{{0, 0}, {2, 30}};
  mover->rotaZ = AnimationCurve{{0, 0}, {2, -40}};
  mover->effectSc = effect;
  effect->moveScript = mover;
  // The effect's nose flash and tail fire are placed from the body length: for 14 they sit at z =
  // 7 and z = -7. A longer model needs no change here.
  effect->muzzle1 = TemplateKit::Hidden(frame.body, "Flash", {0, 0, m.frame.bodySize.z / 2});
  effect->explosionTail = TemplateKit::Hidden(frame.body, "TailFire", {0, 0.5f, -m.frame.bodySize.z / 2});
  // Finishing last works here because nothing above reads what the frame puts into the mover or
  // effect. BuildCircling copies the damage steps and cannot do the same.
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
}

void BuildLooping(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<Heli789Move>();
  auto effect = root->AddComponent<Heli789Effect>();
  mover->muzzle = frame.muzzle->GetTransform();
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // The bobbing rocks a node of its own under the body, so that it never fights the tilt.
  mover->floatBodySc = Child(frame.body, "Float", Vector3::Zero())->AddComponent<HeliSFloatBody>();
  mover->floatBodySc->SetEnabled(false);
  mover->groundMask = 1;
  // The same fall as the gun-and-bazooka helicopter's; a change in DiveFall alters the death of
  // both.
  mover->dropSpeedOnTime = DiveFall();
  // This pair names its links after the model, but they serve as effectSc and moveScript do
  // elsewhere: one way for the mover, one for the effect.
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

void BuildAssault(const AttackHelicopterModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<VeskK29Move_script>();
  auto effect = root->AddComponent<Ka29Effect>();
  const float half = m.frame.wingSpan / 2;
  mover->muzzleMG1 = Part(frame.body, "GunNose", {0, -1, m.frame.bodySize.z / 2});
  mover->muzzleMG2 = Part(frame.body, "GunDoor", {half, 0, 1});
  mover->muzzleMG1efect = TemplateKit::Hidden(mover->muzzleMG1, "Flash", {0, 0, 0.5f});
  mover->muzzleMG2efect = TemplateKit::Hidden(mover->muzzleMG2, "Flash", {0, 0, 0.5f});
  // The soldiers' door is on the left, at x = -2 for a span of 4, while the second gun looks out
  // on the right. Troops leaving do not step into that gun's line.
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

// The frame is built first and the kind's builder adds to it. A kind without a case would come out
// with neither mover nor effect, and CheckBuilt would reject it.
Ref<GameObject> Build(const AttackHelicopterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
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

void CheckData(const AttackHelicopterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  // Model does not set the step count, so the models listed here rely on the frame's default lying
  // in this range.
  if (m.frame.deadSteps < 3 || m.frame.deadSteps > 6) TemplateKit::Fail(name, "a helicopter has 3 to 6 damage steps");
  if (m.frame.tables.empty()) TemplateKit::Fail(name, "a helicopter needs at least one waypoint table");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a helicopter needs the explosion of its wreck");
  if (m.frame.rocket.empty()) TemplateKit::Fail(name, "an attack helicopter needs its rocket");
}

void CheckBuilt(const AttackHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  // The mover is asked for by its base class, so one test covers the five kinds. The effect is
  // tested here as well, because the next line reads through it.
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect)
    TemplateKit::Fail(name, "the helicopter has no mover or effect");
  if (!effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
  if (!Round(m.frame.rocket)) TemplateKit::Fail(name, "no round '" + m.frame.rocket + "'");
}

// Name, kind and circuit vary; the rest is the same for the whole family, so the builders' offsets
// taken from span and length come out equal: 2 for half the span and 7 for half the length.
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
}  // namespace attack_parts
}  // namespace

const std::vector<AttackHelicopterModel>& AttackHelicopterTemplates::Models() {
  using namespace attack_parts;
  using K = AttackHelicopterModel::Kind;
  // The two gun-and-bazooka models fly the same circuit. The looping model's table comes from its
  // mover class, which keeps the points next to the flight that uses them.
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
  using namespace attack_parts;
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return Build(model); });
  // Fetching the template runs the factory, so a missing explosion or rocket is reported while the
  // model is being registered.
  CheckBuilt(model, Templates::Get(name));
}

// ==== The curve carriers.

namespace {
namespace curve_carrier_parts {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;

constexpr int kGround = 1 << 0;
constexpr int kBots = 1 << TemplateKit::kBotLayer;

// Sets the curve alone and leaves the entry's other fields at their defaults, so the entry is not
// tied to a particular map.
BoeingMoveInHeight EveryMap(AnimationCurve curve) {
  BoeingMoveInHeight entry;
  entry.Curve = std::move(curve);
  return entry;
}

// The hit box, aim point and damage steps (smoke, wreck, intact) every curve carrier's body has.
void BodyParts(const Ref<BotNetwork>& hub, const Ref<Transform>& body, Vector3 size, AirPlaneEffectBase& effect) {
  body->GetGameObject()->SetTag("Body");
  body->GetGameObject()->AddComponent<BoxCollider>()->SetSize(size);
  // The aim point is the centre of the hit box. It hangs from the node passed in, so it follows
  // the same motion as the box.
  hub->legal = Part(body, "legal", Vector3::Zero());
  effect.botNet = hub;
  effect.explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The effect finds a step by its index, so the order of these names is part of the contract:
  // damaged, wreck, intact. A new step belongs at the end.
  for (const char* step : {"Damaged", "Wreck", "Intact"})
    effect.deadSteps.push_back(Hidden(body, step, Vector3::Zero()));
}

// Root, Body and Spin are nested so that three motions stay apart: the root holds the landing
// place and heading, the body is flown by the curves, and the spin node turns within it. The hit
// box, door and damage looks hang from Body.
Ref<GameObject> BuildCarry(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto mover = root->AddComponent<BoeingCarryMove>();
  auto effect = root->AddComponent<BoeingCarryEffect>();
  mover->botNet = hub;
  mover->heliBody = Part(rootTrans, "Body", Vector3::Zero());
  mover->rotaBody = Part(mover->heliBody, "Spin", Vector3::Zero());
  BodyParts(hub, mover->heliBody, {4, 4, 26}, *effect);
  mover->door = Part(mover->heliBody, "Door", {0, -1.5f, -12});
  mover->rayDoor = Part(mover->door, "RayDoor", {0, 0, 0.4377925f});
  mover->shadow = Hidden(rootTrans, "Shadow", Vector3::Zero());
  mover->groundLayer = kGround;
  auto obstacle = root->AddComponent<NavMeshObstacle>();
  // One unit wider than the 4 wide hull, so soldiers keep a little distance from its sides. It is
  // created disabled and blocks no path until something switches it on, since a helicopter still
  // in the air must not close the ground below it.
  obstacle->SetSize({5, 4, 26});
  obstacle->SetEnabled(false);
  mover->navMeshObstacle = obstacle;
  // It comes in 300 m out along its heading from 60 m up, pitched down while it brakes. The last
  // keys are fitted to the approach speed when it flies; the keys before them lie early enough
  // for approaches of 8 s and more (up to 62 m/s).
  mover->moveInZ = AnimationCurve({{0, -300}, {4, -60}, {16.5f, 0}, {18, 0}});
  mover->MoveInCuverList = {EveryMap(AnimationCurve({{0, 60}, {10, 20}, {16.9f, 0.25f}, {18, 0}}))};
  // The first entry is put in place at once, so the mover has a valid height curve even before one
  // is chosen for a map.
  mover->moveInY = mover->MoveInCuverList.front();
  mover->moveInRota = AnimationCurve({{0, 8}, {2.5f, 12}, {5, 4}, {15.6f, -10.5f}, {18, 0}});
  // The departure begins with 0 in height, distance and pitch, which is where the approach curves
  // end, so the change from one set to the other makes no jump. It climbs 6 in the first 3 s and
  // is 200 up and 600 ahead at 16 s.
  mover->moveOutY = AnimationCurve({{0, 0}, {3, 6}, {10, 80}, {16, 200}});
  mover->moveOutZ = AnimationCurve({{0, 0}, {3, 10}, {16, 600}});
  mover->moveOutRota = AnimationCurve({{0, 0}, {3, 8}, {16, 4}});
  // Both door parts take 1.5 s, so the large door and the small piece on it finish together. The
  // curves are read as offsets, starting at 0 for closed.
  mover->doorCurve = AnimationCurve({{0, 0}, {1.5f, -60}});
  mover->rayDoorCurve = AnimationCurve({{0, 0}, {1.5f, -1}});
  mover->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  mover->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 40}});
  mover->effectSc = effect;
  effect->moveScript = mover;

  auto carry = root->AddComponent<EnemyCarry>();
  // The riders' node hangs from the root and not from the flying body, at the door's distance of
  // 12 behind the centre. Its curves therefore describe a path relative to the landing place: 1
  // down over 3 s and 4 back over 3.1 s.
  Ref<GameObject> riders = Child(rootTrans, "Riders", {0, 0, -12});
  auto point = riders->AddComponent<BoeingCarrySpawnPoint>();
  point->posY = AnimationCurve({{0, 1}, {3, 0}});
  point->posZ = AnimationCurve({{0, 0}, {3.1f, -4}});
  point->rotaX = AnimationCurve({{0, 0}, {3.1f, 0}});
  point->groundLayer = kGround;
  point->SpawmPos = Part(riders->GetTransform(), "Ground", Vector3::Zero());
  // One node plays both parts: its transform is the carrier's spawn point and its component
  // supplies the path off the ramp.
  carry->spawnPoint = riders->GetTransform();
  carry->boeingSpawnPointSc = point;
  carry->spawnOffset = {0, 0, -14};
  carry->botNet = hub;
  // The carrier is reachable from two sides, through the mover that decides when to unload and
  // through the hub that represents the bot. Both must hold the same component.
  mover->enemyCarry = carry;
  hub->carry = carry;
  return root;
}

Ref<LineRenderer> Line(const Ref<Transform>& parent, const std::string& name, Vector3 local) {
  auto line = Child(parent, name, local)->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  // The points are in the parent's space, so the line moves and turns with its parent without
  // being rewritten. Its two points are left for the owner to place.
  line->SetUseWorldSpace(false);
  return line;
}

Ref<GameObject> BuildSling(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto mover = root->AddComponent<BoeingRopeMove>();
  auto effect = root->AddComponent<BoeingRopeEffect>();
  mover->botNet = hub;
  mover->rotaBody = Part(rootTrans, "Body", Vector3::Zero());
  // The curves place the body every frame: the hull bobs on a node of its own under it.
  const Ref<Transform> hull = Part(mover->rotaBody, "Float", Vector3::Zero());
  // The hit box, aim point and damage looks go on the bobbing hull and not on the body the curves
  // place, so shots meet the helicopter where it is seen.
  BodyParts(hub, hull, {4, 4, 26}, *effect);
  mover->floatBody = HelicopterTemplates::AddBobbing(hull, Part(hull, "Rock", Vector3::Zero()));
  mover->groundLayer = kGround;
  mover->ListMapMove = {AirPlaneMapMove{}};
  // In from 400 m behind its heading, 55 m up, the last 8 s slowing and sinking over the set-down
  // point until the load (17 m below the body: the flight's 15 m lift less the rope and hook)
  // stands on the ground.
  mover->moveInZ = AnimationCurve({{0, -400}, {12, -60}, {20, 0}});
  mover->MoveInYCuverList = {EveryMap(AnimationCurve({{0, 40}, {12, 12}, {20, -1}}))};
  mover->moveInY = mover->MoveInYCuverList.front();
  mover->moveInRota = AnimationCurve({{0, 10}, {12, 6}, {20, 0}});
  // The height starts at -1, the value the approach ends on, and distance and pitch start at 0 for
  // the same reason. Changing the end of the approach means changing these first keys too.
  mover->moveOutY = AnimationCurve({{0, -1}, {4, 10}, {14, 150}});
  mover->moveOutZ = AnimationCurve({{0, 0}, {4, 20}, {14, 600}});
  mover->moveOutRota = AnimationCurve({{0, 0}, {4, 10}, {14, 5}});
  mover->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  mover->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 40}});
  mover->effectSc = effect;
  effect->moveScript = mover;
  // The effect is given the very node the flight curves place, so a wreck goes on falling from
  // where the helicopter was hit.
  effect->moveBody = mover->rotaBody;

  // The rope's top under the belly holds the rope; its lower end points its forward axis up the
  // rope, and the hook hangs 6 m below it.
  Ref<GameObject> top = Child(mover->rotaBody, "StartRope", {0, 2, 0});
  auto rope = top->AddComponent<RopeControl>();
  rope->line = top->AddComponent<LineRenderer>();
  rope->line->SetPositionCount(2);
  rope->EndRope = Part(mover->rotaBody, "EndRope", {0, -8, 0});
  // Turning the end node by -90 about x points its forward axis up. The hook is its child, so it
  // inherits that turn as well as the movement of the rope's end.
  rope->EndRope->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  rope->SpawmPos = Part(rope->EndRope, "Hook", Vector3::Zero());
  // Four lines start at the same point, the rope's end, and use its local space. They spread once
  // RopeControl sets their far ends; here they have none.
  for (int i = 0; i < 4; ++i)
    rope->subRope.push_back(Line(rope->EndRope, "SubRope" + std::to_string(i), Vector3::Zero()));
  rope->ropeAnim = Hidden(rope->EndRope, "LooseRope", Vector3::Zero());
  rope->vehicalLayer = kBots;
  rope->GroundLayer = kGround;
  // Rope and mover are linked both ways. The mover's spawn point is the hook itself, so the
  // carried vehicle appears on the rope and not at the helicopter.
  rope->boeingRope = mover;
  mover->StartRope = top->GetTransform();
  mover->SpawmBotPos = rope->SpawmPos;
  mover->ropeControl = rope;
  return root;
}

Ref<GameObject> BuildTiltRotor(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  auto mover = root->AddComponent<Boeing_V22_Controller>();
  auto effect = root->AddComponent<Boeing_V22_Effect>();
  mover->botNet = hub;
  // Move carries the height and Tilt, its child, the pitch and roll. The shadow hangs from Move,
  // so it stays level while the body above it tilts.
  mover->moveBody = Part(root->GetTransform(), "Move", {0, 3.36f, 0});
  mover->rotaBody = Part(mover->moveBody, "Tilt", Vector3::Zero());
  const Ref<Transform>& body = mover->rotaBody;
  body->GetGameObject()->SetTag("Body");
  body->GetGameObject()->AddComponent<BoxCollider>()->SetSize({6, 5, 18});
  hub->legal = Part(body, "legal", Vector3::Zero());
  mover->shadow = Hidden(mover->moveBody, "Shadow", {0, -4.5f, 0});
  mover->wingRota = Part(body, "Nacelles", {0, 1.5f, 0});
  mover->listBacks = {Child(body, "GearDoorLeft", {-1.5f, -2.5f, 0}), Child(body, "GearDoorRight", {1.5f, -2.5f, 0})};
  mover->wheelPath = Part(body, "Gear", {0, 1, 0});
  mover->door = Part(body, "Ramp", {0, -2, -8});
  mover->timeOut = 0.5f;
  auto carry = root->AddComponent<EnemyCarry>();
  carry->spawnPoint = Part(body, "Riders", {0, -4, -10});
  // Two places side by side, 2 apart, a little lower and further back than the riders' point. They
  // share a name and are told apart by their order in the list, left first.
  for (float x : {-1.0f, 1.0f}) carry->positions.push_back(Part(body, "Seat", {x, -4.4f, -11}));
  carry->botNet = hub;
  hub->carry = carry;
  mover->enemyCarryScrift = carry;
  effect->botNet = hub;
  effect->moveScript = mover;
  effect->bodyRoot = Child(body, "Model", Vector3::Zero());
  effect->deadAtor = Hidden(body, "Wreck", Vector3::Zero());
  effect->deadEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  effect->steps = {EffectBase{Hidden(body, "Smoke", Vector3::Zero()), Ref<GameObject>()}};
  effect->groundLayer = kGround;
  effect->moveBody = mover->moveBody;
  // The effect drives the same two nodes as the controller did in flight, so the crash continues
  // from the last height and tilt without a jump.
  effect->rotaBody = body;
  effect->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  effect->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 30}});
  // The capsule's ends sit just above the ground when the transport stands on its gear.
  effect->headAirPlane = Part(body, "Nose", {0, -4.3f, 9});
  effect->tailAirPlane = Part(body, "Tail", {0, -4.3f, -9});
  return root;
}

void CheckCarry(const std::string& model, const BoeingCarryMove& m) {
  // The forward curve sets the key count, since the approach's last keys are adjusted by index
  // when it flies. With four forward keys, a height curve of three would put that adjustment on
  // the wrong key or past the end.
  const int n = m.moveInZ.Length();
  if (n < 3) TemplateKit::Fail(model, "the approach needs three forward keys or more");
  for (const BoeingMoveInHeight& entry : m.MoveInCuverList)
    if (entry.Curve.Length() != n)
      TemplateKit::Fail(model, "every approach height curve needs as many keys as forward");
  if (m.moveInRota.Length() != n + 1) TemplateKit::Fail(model, "the approach pitch needs one key more than forward");
  if (m.moveOutRota.Length() < 1 || m.moveOutZ.Length() < 1 || m.doorCurve.Length() < 1)
    TemplateKit::Fail(model, "the departure and door curves need keys");
  if (!m.enemyCarry || !m.heliBody) TemplateKit::Fail(model, "the carry helicopter has no carrier or no body");
}

void CheckSling(const std::string& model, const BoeingRopeMove& m) {
  // One key is enough for this flight, as its curves are not matched key by key; an empty curve
  // has no last key to tell when the flight is over.
  if (m.moveInZ.Length() < 1 || m.moveOutZ.Length() < 1) TemplateKit::Fail(model, "the flight curves need keys");
  if (!m.ropeControl || !m.SpawmBotPos || !m.rotaBody) TemplateKit::Fail(model, "the sling helicopter has no rope");
}
}  // namespace curve_carrier_parts
}  // namespace

void CurveCarrierTemplates::RegisterCarry(const std::string& model) {
  using namespace curve_carrier_parts;
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  // The factory copies the name, because the string passed in need not outlive this call. Unlike
  // HelicopterTemplates::RegisterModel, this function does not register the projectile templates
  // itself, though BodyParts looks up the enemy explosion among them.
  Templates::Register(name, [model] { return BuildCarry(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<BoeingCarryMove> mover = built ? built->GetComponent<BoeingCarryMove>() : nullptr;
  if (!mover) TemplateKit::Fail(model, "the carry helicopter has no mover");
  CheckCarry(model, *mover);
}

void CurveCarrierTemplates::RegisterSling(const std::string& model) {
  using namespace curve_carrier_parts;
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildSling(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<BoeingRopeMove> mover = built ? built->GetComponent<BoeingRopeMove>() : nullptr;
  if (!mover) TemplateKit::Fail(model, "the sling helicopter has no mover");
  // Passed by reference after the null test, so the check may read the curves and rope parts
  // freely.
  CheckSling(model, *mover);
}

void CurveCarrierTemplates::RegisterTiltRotor(const std::string& model) {
  using namespace curve_carrier_parts;
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildTiltRotor(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Boeing_V22_Controller> mover = built ? built->GetComponent<Boeing_V22_Controller>() : nullptr;
  Ref<Boeing_V22_Effect> effect = built ? built->GetComponent<Boeing_V22_Effect>() : nullptr;
  if (!mover || !effect) TemplateKit::Fail(model, "the tilt-rotor has no controller or no effect");
  // These three are used without further tests by the flight and the unloading, so a missing one
  // is reported here, with the model's name, and not in the middle of a landing.
  if (!mover->moveBody || !mover->rotaBody || !mover->enemyCarryScrift)
    TemplateKit::Fail(model, "the tilt-rotor needs its moving and tilting bodies and its carrier");
  if (!effect->headAirPlane || !effect->tailAirPlane)
    TemplateKit::Fail(model, "the tilt-rotor's wreck has no crash test");
}

// ==== The player's support helicopter.

namespace {
namespace support_parts {
using TemplateKit::Child;

constexpr int kGround = 1 << 0;

Ref<GameObject> BuildHitEffect(const char* name) {
  Ref<GameObject> mark = GameObject::Create(name);
  // The pool component is told to wait 1 s, the time the mark stays before it goes back. The
  // template itself is kept inactive, so it does not appear in the scene.
  mark->AddComponent<ObjectPool_Effect>()->waitTime = 1;
  mark->SetActive(false);
  return mark;
}

Ref<GameObject> BuildRocket() {
  Ref<GameObject> root = GameObject::Create("HeliSupportRocket");
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->rocketBody = GameObject::Create("Body", root->GetTransform());
  // Looked up as the rocket is built, which is why RegisterModel brings in the projectile
  // templates before it registers this one.
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  rocket->hitLayer = kGround | (1 << TemplateKit::kBotLayer);
  return root;
}

Ref<GameObject> BuildSupportHelicopter() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(SupportHelicopterTemplate::kModel);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();

  Ref<GameObject> floating = Child(rootTrans, "Float", {0, -3.2f, 0});
  // The bobbing sits on the outermost node below the root, so the body, hit box and turret move
  // with it while the root keeps the flight path clean of the drift.
  floating->AddComponent<HeliSFloatBody>();
  Ref<GameObject> body = Child(floating->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  auto box = body->AddComponent<BoxCollider>();
  box->SetSize({3, 3, 10});
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();

  // Made 15 below its mount: the turret rises into place when it is made.
  Ref<GameObject> mount = Child(body->GetTransform(), "Turret", {0, -16.5f, 2});
  // The mount is created at y = -16.5 and rises 15, which leaves it at -1.5: flush with the
  // underside of the hull, whose box is 3 high and so reaches 1.5 below its centre.
  auto turret = mount->AddComponent<HeliSTurret>();
  turret->botNet = hub;
  turret->layerGround = kGround;
  turret->layerHit = kGround | (1 << TemplateKit::kBotLayer);
  // The pitch gear is a child of the yaw gear, so elevation is applied in the direction the turret
  // already faces. Swapping them would make the gun roll as it turns.
  turret->leftRightGear = Child(mount->GetTransform(), "LeftRightGear", Vector3::Zero())->GetTransform();
  turret->upDownGear = Child(turret->leftRightGear, "UpDownGear", Vector3::Zero())->GetTransform();
  // The muzzle's rest pose is a quarter turn down in its own frame: its holder turns it back so
  // that at rest it fires along the gun.
  Ref<GameObject> holder = Child(turret->upDownGear, "MuzzleHolder", {0, 0, 0.8f});
  holder->GetTransform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  Ref<GameObject> muzzle = Child(holder->GetTransform(), "Muzzle", Vector3::Zero());
  muzzle->GetTransform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  muzzle->SetActive(false);
  turret->muzzle = muzzle->GetTransform();
  turret->rocketStartPosLeft = Child(mount->GetTransform(), "RocketLeft", {-1.5f, 0.5f, 0})->GetTransform();
  turret->rocketStartPosRight = Child(mount->GetTransform(), "RocketRight", {1.5f, 0.5f, 0})->GetTransform();
  turret->audioSource = mount->AddComponent<AudioSource>();
  turret->FireRocketSpeed = std::make_shared<AudioClip>("HeliGunBurst");
  // The hit marks and the rocket are read here at build time, so RegisterModel enters those
  // templates ahead of the helicopter.
  turret->hitEffectSource = Templates::Get(SupportHelicopterTemplate::kGunHit);
  turret->soldierHitEffectSource = Templates::Get(SupportHelicopterTemplate::kGunSoldierHit);
  turret->rocketSource = Templates::Get(SupportHelicopterTemplate::kRocket);

  auto flight = root->AddComponent<HeliSupportMove>();
  flight->botNet = hub;
  flight->heliBody = body->GetTransform();
  flight->heliSTurret = turret;
  AirPlaneMapMove everyMap;
  // The circuit has one point, the way out, with its default ranges.
  everyMap.listPosMove.push_back(TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::SupportOutPos));
  flight->ListMapMove = {everyMap};
  // Set last because the two need each other: the flight takes the finished turret, and only then
  // does the turret learn of the flight.
  turret->heliSupportMove = flight;

  auto effect = root->AddComponent<HeliSupportEffect>();
  effect->botNet = hub;
  effect->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // Same three-step order as the other effects: smoke, wreck, intact. The nodes are switched off
  // right after creation, so none of the looks shows until the effect picks one.
  for (const char* step : {"Smoke", "Wreck", "Intact"}) {
    Ref<GameObject> shown = Child(body->GetTransform(), step, Vector3::Zero());
    shown->SetActive(false);
    effect->deadSteps.push_back(shown);
  }
  return root;
}
}  // namespace support_parts
}  // namespace

void SupportHelicopterTemplate::RegisterModel(const std::string& model) {
  using namespace support_parts;
  if (model != kModel) TemplateKit::Fail(model, "not the support helicopter");
  ProjectileTemplates::RegisterAll();
  // The loop variable is captured by value. Capturing it by reference would leave the factory with
  // a pointer to a variable that ends with the loop.
  for (const char* effect : {kGunHit, kGunSoldierHit})
    if (!Templates::Contains(effect)) Templates::Register(effect, [effect] { return BuildHitEffect(effect); });
  if (!Templates::Contains(kRocket)) Templates::Register(kRocket, BuildRocket);
  if (!Templates::Contains(kTemplate)) Templates::Register(kTemplate, BuildSupportHelicopter);
}

// ==== The gunship and its barrels.

namespace {
namespace gunship_parts {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Drift;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// A hit zone's object.
Ref<GameObject> Zone(const Ref<Transform>& parent, const std::string& name, const char* tag, Vector3 at, Vector3 size) {
  return TemplateKit::Zone(parent, name, tag, at, size)->GetGameObject();
}

// A laser emitter at the cannon's muzzle; it shows itself when it fires.
Ref<LaserBeamSetting> Emitter(const Ref<Transform>& holder, Vector3 at) {
  Ref<GameObject> laser = Hidden(holder, "Laser", at);
  // Every emitter makes a material of its own, so a change to one beam's colour or width of glow
  // does not touch another's. The line is added before the beam component that draws with it.
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  auto beam = laser->AddComponent<LaserBeamSetting>();
  beam->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  beam->fireCharge = Hidden(laser->GetTransform(), "FireCharge", Vector3::Zero());
  beam->fireNormal = Hidden(laser->GetTransform(), "FireNormal", Vector3::Zero());
  return beam;
}

Ref<GameObject> BuildGunship() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kGunship);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  Ref<Transform> body = Zone(rt, "Body", "Body", Vector3::Zero(), {16, 5, 24})->GetTransform();
  hub->legal = Part(body, "legal", Vector3::Zero());

  auto mover = root->AddComponent<Aircraft_Scifi_Move>();
  auto effect = root->AddComponent<Aircraft_Scifi_Effect>();
  auto drones = root->AddComponent<AircraftScifiDroneController>();
  mover->botNet = hub;
  mover->rotaBody = body;
  mover->moveSpeed = 30;
  mover->rotaSpeed = 20;
  // Braking from 30 at 5 a second covers 90 units; the first wave leaves well before that.
  mover->distanceToPepareAtk = 92;
  // The first drones leave 300 out, 208 before the braking point. At 30 a second that is about 7 s
  // of flight in which they can get away.
  mover->distanceToSpawnDrone1 = 300;
  mover->attackPosHeight = 10;

  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  bob->curveX = Drift(0.3f, 5);
  bob->curveY = Drift(0.5f, 3);
  bob->curveZ = Drift(0.3f, 5);
  // The bobbing rocks this separate node. Guns, pods, cannons, seats and weak points hang from the
  // body itself, so they keep still and aiming is not disturbed by the drift.
  bob->rotaBody = Part(body, "Rock", Vector3::Zero());
  bob->SetEnabled(false);
  mover->bodyFloatSc = bob;

  // The twin gun: a yaw part carrying a pitch part, each gun's breakable mount under the pitch.
  Ref<GameObject> aim = Child(body, "GunAim", {0, -2.5f, 6});
  auto rota = aim->AddComponent<Rotate_Turret_Gun_And_Other>();
  Ref<Transform> yaw = Part(aim->GetTransform(), "GunYaw", Vector3::Zero());
  Ref<Transform> pitch = Part(yaw, "GunPitch", Vector3::Zero());
  rota->rotaPartY = {yaw};
  rota->rotaPartX = {pitch};
  rota->rotaSpeedPartY = 60;
  rota->rotaSpeedPartX = 60;
  mover->rotaGunSc = rota;
  // Left comes first in both lists, so a gun and its flash share an index. The mount between pitch
  // and gun gives a destroyed gun something to come off without disturbing the aim.
  for (const auto& [name, x] : {std::pair{"GunLeft", -1.5f}, std::pair{"GunRight", 1.5f}}) {
    Ref<Transform> mount = Part(pitch, std::string(name) + "Mount", {x, 0, 0});
    Ref<Transform> gun = Part(mount, name, Vector3::Zero());
    mover->guns.push_back(gun);
    mover->muzzleGuns.push_back(Hidden(gun, "Muzzle", {0, 0, 1.5f}));
  }
  mover->turretCenter = Child(body, "TurretCenter", {0, 2.5f, 0});
  Ref<Transform> pod = Part(body, "RocketPod", {0, 2.5f, -3});
  // Five points in a row 0.6 apart around the pod's centre: i = 0 gives -1.2, i = 2 gives 0 and i
  // = 4 gives 1.2.
  for (int i = 0; i < 5; ++i)
    mover->rocketPos.push_back(Part(pod, "RocketPos" + std::to_string(i), {static_cast<float>(i - 2) * 0.6f, 0, 1}));
  mover->rocketSource = Round(ProjectileTemplates::kEnemyRocket);
  mover->rocketEffectSource = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSpeed = 40;
  mover->numberOfRocketPerTurn = 4;
  for (int i = 0; i < 2; ++i) {
    // A cannon starts at its stowed place, and its emitter hangs from it, so the beam's origin
    // travels with the cannon when it comes out. Cannon i and emitter i belong together.
    Ref<Transform> cannon = Part(body, "LaserGun" + std::to_string(i), Aircraft_Scifi_Move::kLaserStowed[i]);
    mover->laserGuns.push_back(cannon);
    mover->laserSettings.push_back(Emitter(cannon, {0, 0, 1}));
  }
  mover->droneController = drones;

  // The weak points, the laser's first; it shows only once the laser is out.
  const Vector3 spots[4] = {{0, 1.5f, 9}, {0, 3.5f, 0}, {-1.5f, -2.5f, 7}, {1.5f, -2.5f, 7}};
  // The index pairs a name in kWeakPoints with a place here, so the two lists must keep the same
  // order. The last two lie under the left and right gun, at the same x as the gun mounts.
  for (int i = 0; i < 4; ++i)
    TemplateKit::WeakPoint(hub->health, body, GunshipTemplates::kWeakPoints[i], spots[i], {1.5f, 1.5f, 1.5f});

  drones->aircraftBotnet = hub;
  drones->startTransform = {Part(body, "LaunchLeft", {-6, -2, 0}), Part(body, "LaunchRight", {6, -2, 0})};
  // The seats are 2 apart, starting at x = -3: -3, -1, 1 and so on, in a row across the rear of
  // the hull's top.
  for (int i = 0; i < GunshipTemplates::kBarrelSeats; ++i)
    drones->barrelTransforms.push_back(
        Part(body, "BarrelSeat" + std::to_string(i), {static_cast<float>(i) * 2 - 3, 2.6f, -8}));
  drones->timeDelayDroneSpawn = 1;

  effect->botNet = hub;
  effect->moveSc = mover;
  effect->enemyHealth = hub->health;
  effect->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  effect->muzzle = Hidden(body, "EffectMuzzle", {0, 0, 12});
  effect->explosionPos = {Part(body, "BlastFront", {0, 0, 8}), Part(body, "BlastBack", {0, 0, -8})};
  static const char* const kSteps[] = {"Damaged", "Wreck", "Intact"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(body, s, Vector3::Zero()));
  // Hidden leaves the three looks switched off, so the undamaged one is turned on explicitly; the
  // index works because the names were pushed in the order of the effect's constants.
  effect->deadSteps[AirPlaneEffectBase::kIntact]->SetActive(true);
  return root;
}

Ref<GameObject> BuildBarrelDrone() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kBarrelDrone);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  Ref<GameObject> bodyObject = Zone(rt, "Body", "Body", Vector3::Zero(), {1.5f, 0.8f, 1.5f});
  const Ref<Transform> body = bodyObject->GetTransform();
  hub->legal = Part(body, "legal", Vector3::Zero());
  auto mover = root->AddComponent<AircraftScifiDroneMove>();
  auto effect = root->AddComponent<AircraftScifiDroneEffect>();
  mover->botNet = hub;
  mover->rotaBody = body;
  mover->moveSpeed = 10;
  mover->rotaSpeed = 12;
  // The hook hangs from the root and not from the body, so the idle swing of the body does not
  // shake a carried barrel.
  mover->getBarrelPosition = Part(rt, "BarrelHook", {0, -1.2f, 0});

  auto swing = bodyObject->AddComponent<ScifiDroneBodyController>();
  swing->idleBodyMoveX = Drift(0.05f, 2);
  swing->idleBodyMoveY = Drift(0.1f, 1.5f);
  swing->wingLeft = Part(body, "WingLeft", {-0.9f, 0, 0});
  swing->wingRight = Part(body, "WingRight", {0.9f, 0, 0});
  mover->scifiDroneBodyController = swing;

  auto legs = root->AddComponent<ScifiDroneLegController>();
  // Three legs side by side at x = -0.5, 0 and 0.5, each a chain of high, middle and low part.
  // Bending an upper joint moves what hangs below it, and the same index in the three lists means
  // the same leg. Straight down, a leg's last joint is at -1.0, just above the barrel hook at
  // -1.2.
  for (int leg = 0; leg < 3; ++leg) {
    Ref<Transform> high = Part(rt, "LegHigh" + std::to_string(leg), {static_cast<float>(leg - 1) * 0.5f, -0.4f, 0});
    Ref<Transform> middle = Part(high, "LegMiddle", {0, -0.3f, 0});
    legs->HighLegList.push_back(high);
    legs->MiddleLegList.push_back(middle);
    legs->LowLegList.push_back(Part(middle, "LegLow", {0, -0.3f, 0}));
  }
  // The mover and the body swing share one leg controller, so both influence the same legs.
  mover->scifiDroneLegController = legs;
  swing->scifiDroneLegController = legs;
  mover->laserBeam = Emitter(body, {0, 0, 0.8f});

  effect->botNet = hub;
  effect->aircraftScifiDroneMove = mover;
  effect->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  static const char* const kSteps[] = {"Damaged", "Wreck", "Intact"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(body, s, Vector3::Zero()));
  return root;
}

Ref<GameObject> BuildBarrel() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kBarrel);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  // The shell is 1 high with its centre at 0.5, so the barrel's foot is at the root and it can be
  // set down by the root's position. The shell also serves as the aim point.
  Ref<GameObject> shell = Zone(rt, "Shell", "Body", {0, 0.5f, 0}, {0.8f, 1, 0.8f});
  hub->legal = shell->GetTransform();
  auto barrel = root->AddComponent<AircraftScifiBarrel>();
  barrel->botNet = hub;
  barrel->barrelBody = shell;
  barrel->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  return root;
}

void Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  // Checks just that something was built. What a model needs beyond that is tested in
  // RegisterModel, where the type is known.
  if (!Templates::Get(name)) TemplateKit::Fail(model, "the template was not built");
}
}  // namespace gunship_parts
}  // namespace

void GunshipTemplates::RegisterModel(const std::string& model) {
  using namespace gunship_parts;
  ProjectileTemplates::RegisterAll();
  // The gunship, the drone and the barrel are registered separately, and asking for one does not
  // bring in the others. The barrel is tested for its blast because exploding is what it is there
  // for.
  if (model == kBarrel) {
    Register(kBarrel, &BuildBarrel);
    Ref<GameObject> barrel = Templates::Get(std::string("Bot/") + kBarrel);
    Ref<AircraftScifiBarrel> b = barrel->GetComponent<AircraftScifiBarrel>();
    if (!b || !b->botNet || !b->explosionObject) TemplateKit::Fail(kBarrel, "a barrel needs its hub and its blast");
    return;
  }
  if (model == kBarrelDrone) return Register(kBarrelDrone, &BuildBarrelDrone);
  if (model != kGunship) TemplateKit::Fail(model, "not a model of the gunship's family");
  Register(kGunship, &BuildGunship);
  Ref<GameObject> gunship = Templates::Get(std::string("Bot/") + kGunship);
  Ref<Aircraft_Scifi_Move> mover = gunship->GetComponent<Aircraft_Scifi_Move>();
  Ref<AircraftScifiDroneController> drones = gunship->GetComponent<AircraftScifiDroneController>();
  // The counts are exact for guns, flashes and cannons, which the attacks address in pairs. For
  // rocket points and laser emitters one is enough to pass.
  if (!mover || mover->guns.size() != 2 || mover->muzzleGuns.size() != 2 || mover->laserGuns.size() != 2 ||
      mover->laserSettings.empty() || mover->rocketPos.empty())
    TemplateKit::Fail(kGunship, "the gunship needs two guns with flashes, two laser cannons and its rocket points");
  if (!mover->rocketSource || !mover->rotaGunSc) TemplateKit::Fail(kGunship, "no rocket template or gun aim");
  if (!drones || drones->startTransform.size() != 2) TemplateKit::Fail(kGunship, "the gunship needs two launch points");
}

// ==== The hovering drones.

namespace {
namespace drone_parts {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// The bobbing on the body, rocking its shell.
Ref<BellUHFloatBody> Bobbing(const Ref<Transform>& body) {
  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  // The swings are about a third of a helicopter's, in keeping with a body 1.2 wide.
  bob->curveX = TemplateKit::Drift(0.1f, 4);
  bob->curveY = TemplateKit::Drift(0.15f, 2);
  bob->curveZ = TemplateKit::Drift(0.1f, 4);
  bob->rotaBody = Part(body, "Shell", Vector3::Zero());
  bob->SetEnabled(false);
  return bob;
}

void Arm(HoverDroneMoveBase& mover, const AirTemplates::Frame& frame) {
  mover.gunRota = Part(frame.body, "Gun", {0, -0.3f, 0.4f});
  mover.muzzle = frame.muzzle;
  // The frame's muzzle is moved from where BuildFrame put it onto the gun, so the flash turns with
  // the aim. The new local position follows at once, because the old one was meant for another
  // parent.
  frame.muzzle->GetTransform()->SetParent(mover.gunRota, false);
  frame.muzzle->GetTransform()->SetLocalPosition({0, 0, 0.6f});
  mover.bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover.moveCurve = AnimationCurve{{0, 0}, {50, 5}};
}

void BuildTurret(const DroneModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<DroneMove>();
  auto effect = root->AddComponent<DroneEffect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  // Comes after the frame has been finished, as it rearranges the frame's muzzle and fills in the
  // fields of the shared hover-drone base.
  Arm(*mover, frame);
  mover->attackTime = m.attackTime;
  mover->effectSc = effect;
  effect->moveScript = mover;
  effect->floatBody = Bobbing(frame.body);
}

void BuildBuster(const DroneModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<BusterDrone_Shoot_Move>();
  auto effect = root->AddComponent<BusterDrone_Shoot_Effect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  Arm(*mover, frame);
  mover->attackTime = m.attackTime;
  mover->StopAttackTime = m.stopAttackTime;
  mover->groundMask = 1;
  // A vertical move eases in and out over its three seconds.
  mover->moveCurveUpDown = AnimationCurve{{0, 0}, {1.5f, 1}, {3, 0}};
  // The laser sits at the same spot as the gun's muzzle, 0.6 ahead, so both weapons fire along one
  // line. It is created hidden and is separate from the muzzle flash.
  Ref<GameObject> laser = Hidden(mover->gunRota, "Laser", {0, 0, 0.6f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mover->laserBeamSc = laser->AddComponent<LaserBeamSetting>();
  mover->laserBeamSc->fireNormal = Hidden(laser->GetTransform(), "FireNormal", Vector3::Zero());
  mover->effectSc = effect;
  effect->moveScript = mover;
  effect->floatBody = Bobbing(frame.body);
}

void BuildLaser(const DroneModel& m, const AirTemplates::Frame& frame) {
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<DroneScifiMove>();
  auto effect = root->AddComponent<DroneScifiEFfect>();
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  mover->attackTime = m.attackTime;
  mover->WingX = Part(body, "WingX", {0, 0, -0.5f});
  mover->WingLY = Part(body, "WingLeft", {-0.8f, 0, 0});
  mover->WingRY = Part(body, "WingRight", {0.8f, 0, 0});
  // This drone aims in two stages, a turret on the body and a gun on the turret, so it cannot use
  // Arm, which hangs the gun from the body. The muzzle is moved onto the gun by hand in the same
  // way.
  mover->turretRota = Part(body, "Turret", {0, -0.4f, 0});
  mover->gunRota = Part(mover->turretRota, "Gun", {0, -0.1f, 0.3f});
  mover->muzzle = frame.muzzle;
  frame.muzzle->GetTransform()->SetParent(mover->gunRota, false);
  frame.muzzle->GetTransform()->SetLocalPosition({0, 0, 0.5f});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  Ref<GameObject> laser = Hidden(mover->gunRota, "Laser", {0, 0, 0.5f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mover->laserBeamSc = laser->AddComponent<LaserBeamSetting>();
  // The notice hangs from the root, 1.5 up, so it stays upright above the drone while the body
  // leans.
  mover->notiObj = Hidden(root->GetTransform(), "Notice", {0, 1.5f, 0});
  effect->moveScript = mover;
  effect->floatBody = Bobbing(body);
}

// The three kinds share one airframe builder and differ in mover, effect and weapon. An unknown
// kind would be left without a mover and be turned down by CheckBuilt.
Ref<GameObject> Build(const DroneModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  switch (m.kind) {
    case DroneModel::Kind::Turret:
      BuildTurret(m, frame);
      break;
    case DroneModel::Kind::Buster:
      BuildBuster(m, frame);
      break;
    case DroneModel::Kind::Laser:
      BuildLaser(m, frame);
      break;
  }
  return frame.hub->GetGameObject();
}

Ref<GameObject> BuildLeader(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  auto leader = root->AddComponent<PBRDroneGroup>();
  leader->botNet = hub;
  leader->rotaBody = Part(root->GetTransform(), "Body", Vector3::Zero());
  // The aim point is the body node itself; no hit box is added here, since the leader stands for
  // the formation and the drones are the targets.
  hub->legal = leader->rotaBody;
  leader->moveSpeed = 15;
  leader->rotaSpeed = 40;
  leader->droneChilParent = Part(root->GetTransform(), "Formation", Vector3::Zero());
  leader->tempChilPosSource = Child(root->GetTransform(), "FollowPoint", Vector3::Zero());
  // The air strike is a component of the leader and shares its hub. Its bomb is the common enemy
  // rocket, looked up at this moment; RegisterGroupLeader checks that the lookup succeeded.
  leader->callFighter = root->AddComponent<CallFighterDropBomb>();
  leader->callFighter->botNet = hub;
  leader->callFighter->FighterSource = Child(root->GetTransform(), "StrikeFighter", Vector3::Zero());
  leader->callFighter->bombSource = Round(ProjectileTemplates::kEnemyRocket);
  return root;
}

void CheckData(const DroneModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.deadSteps < 3 || m.frame.deadSteps > 6) TemplateKit::Fail(name, "a drone has 3 to 6 damage steps");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a drone needs the explosion of its wreck");
  // The pause between attacks concerns the buster alone, so the other kinds may leave it at any
  // value. Model does not set it, so the buster relies on the default being positive.
  if (!(m.attackTime > 0) || (m.kind == DroneModel::Kind::Buster && !(m.stopAttackTime > 0)))
    TemplateKit::Fail(name, "a drone's attack times must be positive");
}

void CheckBuilt(const DroneModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  // The hover mover may be absent: the impact test below applies to drones whose mover has that
  // base, while the presence of some mover is tested through the wider aircraft base.
  Ref<HoverDroneMoveBase> mover = built->GetComponent<HoverDroneMoveBase>();
  Ref<HoverDroneEffectBase> effect = built->GetComponent<HoverDroneEffectBase>();
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect || !effect->floatBody)
    TemplateKit::Fail(name, "the drone has no mover, effect or bobbing");
  if (mover && !mover->bulletHitEffect)
    TemplateKit::Fail(name, "no impact effect '" + std::string(ProjectileTemplates::kRocketExplosion) + "'");
  if (!effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
}

// The drones differ in kind, speed and attack time; the frame is common. Their turn rate of 90 is
// more than twice the helicopters' 40, which lets them swing round on the spot.
DroneModel Model(const std::string& name, DroneModel::Kind kind, float moveSpeed, float attackTime) {
  DroneModel m;
  m.kind = kind;
  m.frame.model = name;
  m.frame.moveSpeed = moveSpeed;
  m.frame.rotaSpeed = 90;
  m.frame.bodySize = {1.2f, 0.6f, 1.2f};
  m.frame.wingSpan = 1.2f;
  m.frame.deadSteps = 4;  // with the electric look
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.attackTime = attackTime;
  return m;
}
}  // namespace drone_parts
}  // namespace

const std::vector<DroneModel>& DroneTemplates::Models() {
  using namespace drone_parts;
  using K = DroneModel::Kind;
  // The two numbers are the speed and the attack time in seconds. The turret drone moves twice as
  // fast as the others and has the shortest attack time.
  static const std::vector<DroneModel> models{
      Model("enemy_drone_turret", K::Turret, 20, 1.5f),
      Model("enemy_drone_buster", K::Buster, 10, 5),
      Model("enemy_drone_laser", K::Laser, 10, 2),
  };
  return models;
}

void DroneTemplates::Register(const DroneModel& model) {
  using namespace drone_parts;
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  // The model is captured by copy, so the factory does not depend on the caller's object after
  // this function returns.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

void DroneTemplates::RegisterGroupLeader(const std::string& model) {
  using namespace drone_parts;
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildLeader(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<PBRDroneGroup> leader = built ? built->GetComponent<PBRDroneGroup>() : Ref<PBRDroneGroup>();
  // The strike component is read without a test of its own because BuildLeader adds it whenever it
  // adds the leader. An empty bomb means that the rocket round was not found during the build.
  if (!leader || !leader->callFighter->bombSource)
    TemplateKit::Fail(model,
                      "the group needs its strike's bomb '" + std::string(ProjectileTemplates::kEnemyRocket) + "'");
}
