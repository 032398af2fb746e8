/*
 * Builds three transports in code and registers them as templates: a landing helicopter, a
 * helicopter with a rope and a tilt-rotor. A Register call forms the name "Bot/" + model, returns
 * if that name is taken, hands Templates a builder lambda, then fetches the template to check the
 * result. The builders start from the hub that TemplateKit::BotRoot returns, hang named nodes
 * under its object and link hub, mover, effect and carrier to one another. Curve keys are pairs of
 * time and value; some curves must agree in key count or in the value where one ends and the next
 * starts, so edit them together.
 */
#include "enemies/rotor/CurveCarrierTemplates.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/rotor/BoeingCarryMove.h"
#include "enemies/rotor/BoeingRopeMove.h"
#include "enemies/rotor/Boeing_V22_Controller.h"
#include "enemies/rotor/HelicopterTemplates.h"
#include "enemies/rotor/RopeControl.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;

// These are bit masks, not layer numbers: the ground is layer 0, so its mask is 1. Passing the
// bare number 0 would select no layer at all.
constexpr int kGround = 1 << 0;
constexpr int kBots = 1 << TemplateKit::kBotLayer;

// Sets the curve alone and leaves the entry's other fields at their defaults. The curve comes in
// by value and is moved on, so a temporary passed by a builder is not copied.
BoeingMoveInHeight EveryMap(AnimationCurve curve) {
  BoeingMoveInHeight entry;
  entry.Curve = std::move(curve);
  return entry;
}

// The hit box, aim point and damage steps (smoke, wreck, intact) every curve carrier's body has.
void BodyParts(const Ref<BotNetwork>& hub, const Ref<Transform>& body, Vector3 size, AirPlaneEffectBase& effect) {
  body->GetGameObject()->SetTag("Body");
  body->GetGameObject()->AddComponent<BoxCollider>()->SetSize(size);
  hub->legal = Part(body, "legal", Vector3::Zero());
  effect.botNet = hub;
  effect.explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // Position in deadSteps matters, not the node's name: starting from an empty list, Damaged is 0,
  // Wreck 1 and Intact 2. The gunship's builder uses the same order and picks its last step
  // through AirPlaneEffectBase::kIntact.
  for (const char* step : {"Damaged", "Wreck", "Intact"})
    effect.deadSteps.push_back(Hidden(body, step, Vector3::Zero()));
}

Ref<GameObject> BuildCarry(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto mover = root->AddComponent<BoeingCarryMove>();
  auto effect = root->AddComponent<BoeingCarryEffect>();
  mover->botNet = hub;
  mover->heliBody = Part(rootTrans, "Body", Vector3::Zero());
  // Spin hangs under Body, while the hit box and the door go on Body itself. Turning Spin alone
  // therefore moves neither of them; moving Body takes all three along.
  mover->rotaBody = Part(mover->heliBody, "Spin", Vector3::Zero());
  BodyParts(hub, mover->heliBody, {4, 4, 26}, *effect);
  // The hit box is 26 long, so its tail end lies at z -13 and the door sits 1 m inside it. Change
  // the two together.
  mover->door = Part(mover->heliBody, "Door", {0, -1.5f, -12});
  mover->rayDoor = Part(mover->door, "RayDoor", {0, 0, 0.4377925f});
  mover->shadow = Hidden(rootTrans, "Shadow", Vector3::Zero());
  mover->groundLayer = kGround;
  auto obstacle = root->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({5, 4, 26});
  // The obstacle is disabled in the template, so a fresh helicopter in the air does not block the
  // ground below it. The mover gets the reference through which it can be switched on.
  obstacle->SetEnabled(false);
  mover->navMeshObstacle = obstacle;
  // It comes in 300 m out along its heading from 60 m up, pitched down while it brakes. The last
  // keys are fitted to the approach speed when it flies; the keys before them lie early enough
  // for approaches of 8 s and more (up to 62 m/s).
  mover->moveInZ = AnimationCurve({{0, -300}, {4, -60}, {16.5f, 0}, {18, 0}});
  // This height curve has four keys because moveInZ has four; CheckCarry rejects any entry of the
  // list with another count.
  mover->MoveInCuverList = {EveryMap(AnimationCurve({{0, 60}, {10, 20}, {16.9f, 0.25f}, {18, 0}}))};
  mover->moveInY = mover->MoveInCuverList.front();
  // Five keys, one more than moveInZ: CheckCarry insists on that difference, so adding a forward
  // key means adding one here and one to the height curve too.
  mover->moveInRota = AnimationCurve({{0, 8}, {2.5f, 12}, {5, 4}, {15.6f, -10.5f}, {18, 0}});
  // The departure starts from the values the approach ends on, 0 for height, forward and pitch, so
  // the handover has no jump. The first 3 s are mostly lift, 6 m up and 10 m forward; the next 13
  // s cover 590 m, about 45 m/s on average.
  mover->moveOutY = AnimationCurve({{0, 0}, {3, 6}, {10, 80}, {16, 200}});
  mover->moveOutZ = AnimationCurve({{0, 0}, {3, 10}, {16, 600}});
  mover->moveOutRota = AnimationCurve({{0, 0}, {3, 8}, {16, 4}});
  // Both door curves end at 1.5 s, so the door's turn to -60 and the ray's move to -1 finish
  // together.
  mover->doorCurve = AnimationCurve({{0, 0}, {1.5f, -60}});
  mover->rayDoorCurve = AnimationCurve({{0, 0}, {1.5f, -1}});
  mover->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  mover->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 40}});
  mover->effectSc = effect;
  effect->moveScript = mover;

  auto carry = root->AddComponent<EnemyCarry>();
  // Riders hangs from the root and not from Body, so the body's pitching during the approach does
  // not swing the point the carrier spawns from.
  Ref<GameObject> riders = Child(rootTrans, "Riders", {0, 0, -12});
  auto point = riders->AddComponent<BoeingCarrySpawnPoint>();
  point->posY = AnimationCurve({{0, 1}, {3, 0}});
  point->posZ = AnimationCurve({{0, 0}, {3.1f, -4}});
  point->rotaX = AnimationCurve({{0, 0}, {3.1f, 0}});
  point->groundLayer = kGround;
  point->SpawmPos = Part(riders->GetTransform(), "Ground", Vector3::Zero());
  carry->spawnPoint = riders->GetTransform();
  carry->spawnOffset = {0, 0, -14};
  carry->botNet = hub;
  mover->enemyCarry = carry;
  hub->carry = carry;
  return root;
}

// Makes a line of two points in its parent's local space, so it moves and turns with that parent.
// With world coordinates the points would stay behind when the helicopter flies on. The points
// themselves are not placed here.
Ref<LineRenderer> Line(const Ref<Transform>& parent, const std::string& name, Vector3 local) {
  auto line = Child(parent, name, local)->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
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
  BodyParts(hub, hull, {4, 4, 26}, *effect);
  // The bobbing goes on the hull, below the node the curves place. On rotaBody itself, the curves
  // would overwrite it in each frame.
  mover->floatBody = HelicopterTemplates::AddBobbing(hull, Part(hull, "Rock", Vector3::Zero()));
  mover->groundLayer = kGround;
  mover->ListMapMove = {AirPlaneMapMove{}};
  // In from 400 m behind its heading, 55 m up, the last 8 s slowing and sinking over the set-down
  // point until the load (17 m below the body: the flight's 15 m lift less the rope and hook)
  // stands on the ground.
  mover->moveInZ = AnimationCurve({{0, -400}, {12, -60}, {20, 0}});
  mover->MoveInYCuverList = {EveryMap(AnimationCurve({{0, 40}, {12, 12}, {20, -1}}))};
  // Uses the list's first entry as the starting height curve, so the list must be filled before
  // this line; front() on an empty vector is undefined.
  mover->moveInY = mover->MoveInYCuverList.front();
  mover->moveInRota = AnimationCurve({{0, 10}, {12, 6}, {20, 0}});
  // Starts at -1 because the approach height ends at -1; forward and pitch likewise meet at 0.
  // Moving the set-down height means changing both keys, or the body jumps when it leaves.
  mover->moveOutY = AnimationCurve({{0, -1}, {4, 10}, {14, 150}});
  mover->moveOutZ = AnimationCurve({{0, 0}, {4, 20}, {14, 600}});
  mover->moveOutRota = AnimationCurve({{0, 0}, {4, 10}, {14, 5}});
  mover->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  mover->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 40}});
  mover->effectSc = effect;
  effect->moveScript = mover;
  // The effect gets the curve-placed node rather than the hull, so moving it also takes the rope's
  // nodes along.
  effect->moveBody = mover->rotaBody;

  // The rope's top under the belly holds the rope; its lower end points its forward axis up the
  // rope, and the hook hangs 6 m below it.
  Ref<GameObject> top = Child(mover->rotaBody, "StartRope", {0, 2, 0});
  auto rope = top->AddComponent<RopeControl>();
  rope->line = top->AddComponent<LineRenderer>();
  rope->line->SetPositionCount(2);
  // The rope's ends are 10 m apart at rest, from y 2 down to y -8. Both hang from rotaBody and not
  // from the hull, so the hull's bobbing does not shake them.
  rope->EndRope = Part(mover->rotaBody, "EndRope", {0, -8, 0});
  rope->EndRope->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  rope->SpawmPos = Part(rope->EndRope, "Hook", Vector3::Zero());
  for (int i = 0; i < 4; ++i)
    rope->subRope.push_back(Line(rope->EndRope, "SubRope" + std::to_string(i), Vector3::Zero()));
  rope->ropeAnim = Hidden(rope->EndRope, "LooseRope", Vector3::Zero());
  rope->vehicalLayer = kBots;
  rope->GroundLayer = kGround;
  rope->boeingRope = mover;
  mover->StartRope = top->GetTransform();
  // The mover and the rope share one hook node. This must come after rope->SpawmPos is set,
  // otherwise the mover gets a null reference and CheckSling refuses the template.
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
  mover->moveBody = Part(root->GetTransform(), "Move", {0, 3.36f, 0});
  // Tilt hangs under Move: shifting Move carries the hit box, ramp, gear and seats along, while
  // turning Tilt leaves Move and the shadow under it as they are.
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
  // This repeats the controller's own default. The flight values are not set here at all, so
  // moveSpeed stays 30 and rotaSpeed 4 as declared in the class.
  mover->timeOut = 0.5f;
  auto carry = root->AddComponent<EnemyCarry>();
  carry->spawnPoint = Part(body, "Riders", {0, -4, -10});
  // Two seats, 1 m left and right of the middle, each 0.4 m lower and 1 m further back than
  // Riders. Both nodes are named Seat, so tell them apart by their index in positions.
  for (float x : {-1.0f, 1.0f}) carry->positions.push_back(Part(body, "Seat", {x, -4.4f, -11}));
  carry->botNet = hub;
  hub->carry = carry;
  mover->enemyCarryScrift = carry;
  effect->botNet = hub;
  effect->moveScript = mover;
  effect->bodyRoot = Child(body, "Model", Vector3::Zero());
  effect->deadAtor = Hidden(body, "Wreck", Vector3::Zero());
  effect->deadEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The single damage step carries the hidden smoke object; its second reference is deliberately
  // empty.
  effect->steps = {EffectBase{Hidden(body, "Smoke", Vector3::Zero()), Ref<GameObject>()}};
  effect->groundLayer = kGround;
  // The effect holds the same two nodes as the controller. A wreck can fall properly only once the
  // controller's phases have stopped moving them.
  effect->moveBody = mover->moveBody;
  effect->rotaBody = body;
  effect->dropSpeed = AnimationCurve({{0, 10}, {3, 40}});
  effect->rotaBodyOnDead = AnimationCurve({{0, 0}, {3, 30}});
  // The capsule's ends sit just above the ground when the transport stands on its gear.
  effect->headAirPlane = Part(body, "Nose", {0, -4.3f, 9});
  effect->tailAirPlane = Part(body, "Tail", {0, -4.3f, -9});
  return root;
}

// Checks the key counts the approach relies on. With n = 4 forward keys, as built above, each
// height curve needs 4 and the pitch curve 5. The departure and door curves need just one key or
// more.
void CheckCarry(const std::string& model, const BoeingCarryMove& m) {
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

// Looser than CheckCarry: the forward curves must merely have keys, and no counts are compared, so
// the sling's curves can be edited one at a time.
void CheckSling(const std::string& model, const BoeingRopeMove& m) {
  if (m.moveInZ.Length() < 1 || m.moveOutZ.Length() < 1) TemplateKit::Fail(model, "the flight curves need keys");
  if (!m.ropeControl || !m.SpawmBotPos || !m.rotaBody) TemplateKit::Fail(model, "the sling helicopter has no rope");
}
}  // namespace

void CurveCarrierTemplates::RegisterCarry(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  // The model name is captured by value because the builder may run after the caller's string is
  // gone.
  Templates::Register(name, [model] { return BuildCarry(model); });
  Ref<GameObject> built = Templates::Get(name);
  // A template that was not built gives a null mover too, so one test covers both cases. Fail must
  // not return, since the next step dereferences mover.
  Ref<BoeingCarryMove> mover = built ? built->GetComponent<BoeingCarryMove>() : nullptr;
  if (!mover) TemplateKit::Fail(model, "the carry helicopter has no mover");
  CheckCarry(model, *mover);
}

// Takes the same path as RegisterCarry with its own builder and check. A model already registered
// returns at once, before the test for an empty name and without being built or checked again.
void CurveCarrierTemplates::RegisterSling(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildSling(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<BoeingRopeMove> mover = built ? built->GetComponent<BoeingRopeMove>() : nullptr;
  if (!mover) TemplateKit::Fail(model, "the sling helicopter has no mover");
  CheckSling(model, *mover);
}

void CurveCarrierTemplates::RegisterTiltRotor(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildTiltRotor(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Boeing_V22_Controller> mover = built ? built->GetComponent<Boeing_V22_Controller>() : nullptr;
  // The effect is fetched as well as the controller because the crash test needs its nose and tail
  // nodes; without either of them the wreck could not detect the ground.
  Ref<Boeing_V22_Effect> effect = built ? built->GetComponent<Boeing_V22_Effect>() : nullptr;
  if (!mover || !effect) TemplateKit::Fail(model, "the tilt-rotor has no controller or no effect");
  if (!mover->moveBody || !mover->rotaBody || !mover->enemyCarryScrift)
    TemplateKit::Fail(model, "the tilt-rotor needs its moving and tilting bodies and its carrier");
  if (!effect->headAirPlane || !effect->tailAirPlane)
    TemplateKit::Fail(model, "the tilt-rotor's wreck has no crash test");
}
