/*
 * Builds the junkyard car family as game objects in code and registers each under "Bot/" plus its
 * model name. RegisterModel finds the row for a name and hands its builder and its check to
 * Register, which fetches the result and fails with the row's message when the check says no. The
 * car builders let VehicleTemplates::BuildFrame make the frame, hang scripts and mount points on
 * it and end in FinishCar; the two riders start from Rider instead. Projectile templates have to
 * be registered before a builder runs, since several builders fetch explosions and rockets by
 * name.
 */
#include "enemies/models/BossCarTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/Mech_Transport_Move.h"
#include "enemies/models/RoadKinMove.h"
#include "enemies/models/RoadKinRiders.h"
#include "enemies/models/RoadKinScum.h"
#include "enemies/models/VehicleTemplates.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

// ---- animation

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
  // Leaving loop out gives a clip that plays once, as a throw or a death needs; the idle, shooting
  // and walking states pass true and keep running until a parameter moves the animator on.
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// The gunner: idle on the car, shooting ("AttackGun" in the first phase, "Gun" in the second), the
// throw whose clip lobs the grenades at its middle, and death.
std::shared_ptr<AnimatorController> GunnerController() {
  // The lambda runs on the first call only and later calls get the same controller, so a state or
  // event changed through the returned pointer would change for every gunner that uses it.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("JunkyardGunner");
    c->AddBool("AttackGun");
    c->AddBool("Gun");
    c->AddTrigger("Throw");
    c->AddTrigger("isDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("IdleOnBoard", Clip("IdleOnBoard", 1, true));
    base.AddState("Shoot", Clip("Shoot", 1, true));
    auto throwClip = Clip("Throw", 1.2f);
    // SetRotaTotarget and ActiveWeapon come before the launch at 0.6, DisableWeapon and ResetRota
    // after it. The last event, at 1.15, still lies inside the 1.2 long clip; a shorter clip would
    // end before the reset.
    throwClip->AddEvent(0.1f, "SetRotaTotarget");
    throwClip->AddEvent(0.2f, "ActiveWeapon");
    throwClip->AddEvent(0.6f, "ThrowGrenadeLauncher");
    throwClip->AddEvent(1.1f, "DisableWeapon");
    throwClip->AddEvent(1.15f, "ResetRota");
    base.AddState("Throw", throwClip);
    base.AddState("Dead", Clip("Dead", 1.5f));
    // Two separate transitions make either flag enough to start shooting, while the way back
    // chains both conditions: with AttackGun off and Gun still on he keeps shooting.
    base.AddTransition("IdleOnBoard", "Shoot").If("AttackGun");
    base.AddTransition("IdleOnBoard", "Shoot").If("Gun");
    base.AddTransition("Shoot", "IdleOnBoard").IfNot("AttackGun").IfNot("Gun");
    base.AddAnyStateTransition("Throw").If("Throw");
    base.AddTransition("Throw", "IdleOnBoard").ExitTime(1.0f);
    // Dead is entered from any state and has no exit of its own, so he stays in it unless another
    // any-state trigger is set.
    base.AddAnyStateTransition("Dead").If("isDead");
    return c;
  }();
  return controller;
}

// The clown: lying low, standing up, the attack whose clip sets the launcher on his back, aims,
// fires and takes it back in hand, lying down when hurt, and death.
std::shared_ptr<AnimatorController> ClownController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("JunkyardClown");
    c->AddBool("StandUp");
    c->AddTrigger("LieDown");
    c->AddTrigger("Attack");
    c->AddTrigger("isDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("Leaning", Clip("Leaning", 1, true));
    base.AddState("Standing", Clip("Standing", 1, true));
    auto attack = Clip("Attack", 2);
    // The launcher has to be on the spine (0.3) and the aim taken (0.5) before the shot at 1.0; it
    // goes back to the left hand at 1.6, inside the 2 long clip.
    attack->AddEvent(0.3f, "SetBazokaOnSpine");
    attack->AddEvent(0.5f, "SetRotaTotarget");
    attack->AddEvent(1.0f, "AttackRocket");
    attack->AddEvent(1.6f, "BazokaOnLeftHand");
    base.AddState("Attack", attack);
    base.AddState("LieDown", Clip("LieDown", 1.2f));
    base.AddState("Dead", Clip("Dead", 1.5f));
    base.AddTransition("Leaning", "Standing").If("StandUp");
    base.AddTransition("Standing", "Leaning").IfNot("StandUp");
    base.AddAnyStateTransition("Attack").If("Attack");
    base.AddTransition("Attack", "Standing").ExitTime(1.0f);
    base.AddAnyStateTransition("LieDown").If("LieDown");
    // Lying down ends in Leaning, not Standing. If StandUp is still true at that moment, the
    // Leaning to Standing transition applies at once and he rises again, so StandUp has to be
    // cleared to keep him down.
    base.AddTransition("LieDown", "Leaning").ExitTime(1.0f);
    base.AddAnyStateTransition("Dead").If("isDead");
    return c;
  }();
  return controller;
}

// The mech: walking, kneeling ("UpEnd") and standing up again ("UpStart").
std::shared_ptr<AnimatorController> MechController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("TransportMech");
    c->AddTrigger("LoopWalk_F");
    c->AddTrigger("UpEnd");
    c->AddTrigger("UpStart");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Walk", Clip("Walk", 1, true));
    base.AddState("Kneel", Clip("Kneel", 1.5f));
    base.AddState("StandUp", Clip("StandUp", 1.5f));
    // All three states are entered by trigger and none is left on a timer: once StandUp has
    // played, the mech does not walk until LoopWalk_F is set.
    base.AddAnyStateTransition("Kneel").If("UpEnd");
    base.AddAnyStateTransition("StandUp").If("UpStart");
    base.AddAnyStateTransition("Walk").If("LoopWalk_F");
    return c;
  }();
  return controller;
}

// ---- the riders and the rocket

Ref<BotNetwork> Rider(const std::string& model) {
  // Common start of both riders: a bot root, the hit zones of a default SoldierModel with its
  // health bar turned off, and legal at that model's legalHeight. The hub is returned because the
  // builders reach both the object and the scripts' botNet through it.
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  SoldierModel body;
  body.model = model;
  body.healthBar = false;
  BotTemplates::AddHitZones(hub->GetGameObject(), body, hub->health);
  hub->legal = Part(hub->GetTransform(), "legal", {0, body.legalHeight, 0});
  return hub;
}

// Gives the gunner two scripts that share one hub and one animator. The agent goes to the
// controller alone, the launcher mount and the hidden launcher in hand to the animation script.
Ref<GameObject> BuildGunner() {
  Ref<BotNetwork> hub = Rider(BossCarTemplates::kJunkyardGunner);
  Ref<GameObject> root = hub->GetGameObject();
  auto ator = root->AddComponent<Animator>(GunnerController());
  auto agent = root->AddComponent<NavMeshAgent>();
  // The agent starts switched off because he rides: an enabled NavMeshAgent would move his
  // transform over the mesh while the car carries him.
  agent->SetEnabled(false);
  auto gunner = root->AddComponent<JunkyarkOnRoadKinController>();
  gunner->botNet = hub;
  gunner->botAgent = agent;
  gunner->junkyarkAnimator = ator;
  auto side = root->AddComponent<Junkyark_Animation_Controller>();
  side->botNet = hub;
  side->botAtor = ator;
  side->grenadeLauncherLocation = Part(root->GetTransform(), "GrenadeLauncher", {0.3f, 1.4f, 0.4f});
  side->wweapon = Hidden(root->GetTransform(), "LauncherInHand", {0.3f, 1.2f, 0.3f});
  // A mask with bit 0 alone, so it selects layer 0 and no other.
  side->groundMask = 1 << 0;
  return root;
}

// Builds the launcher as a chain, Spine2, Launcher, LaunchPoint, so that whatever moves the
// launcher takes the launch point along. Both scripts hold that same launch point, as
// startTransAttack and as startRocketTran; replacing it in one means replacing it in the other.
Ref<GameObject> BuildClown() {
  Ref<BotNetwork> hub = Rider(BossCarTemplates::kJunkyardClown);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto ator = root->AddComponent<Animator>(ClownController());
  auto clown = root->AddComponent<ClownOnRoadKinController>();
  clown->botNet = hub;
  clown->botAtor = ator;
  clown->bodyRoot = Child(rootTrans, "BodyRoot", Vector3::Zero());
  auto side = root->AddComponent<ClownAnimationController>();
  side->botNet = hub;
  side->botAtor = ator;
  side->clown = clown;
  side->spine2 = Part(rootTrans, "Spine2", {0, 1.3f, -0.1f});
  side->leftHandToe = Part(rootTrans, "LeftHand", {-0.3f, 1.2f, 0.3f});
  side->bazokaObject = Part(side->spine2, "Launcher", ClownAnimationController::kLauncherPosition);
  side->startTransAttack = Part(side->bazokaObject, "LaunchPoint", {0, 0, 0.6f});
  clown->startRocketTran = side->startTransAttack;
  return root;
}

// Gives the rocket a hub of its own, as any bot has, and a tagged sphere on a child object. legal
// is that child's transform, so it stays with the collider wherever the body curves.
Ref<GameObject> BuildClownRocket() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(BossCarTemplates::kClownRocket);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<SphereCollider>()->SetRadius(0.3f);
  hub->legal = body->GetTransform();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->myBotNet = hub;
  rocket->rocketBody = body;
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // Bits 0 and 12, 1 + 4096 = 4097, so the mask covers those two layers and leaves out the others.
  rocket->hitLayer = (1 << 0) | (1 << 12);
  return root;
}

// ---- the cars

CarModel CarBody(const std::string& model) {
  // Common start of the boss car, the scum car and the mech: one hull box and the enemy explosion.
  // Fields not set here keep CarModel's defaults, and a builder may replace what is set, as the
  // mech does with its zones.
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.2f, 4.4f}}};
  return car;
}

CarModel JunkyardCar() {
  CarModel car = CarBody(BossCarTemplates::kJunkyardCar);
  car.agentRadius = 1.5f;
  car.moveSpeed = 10;
  // Thin plates at the two ends of the hull, which spans z -2.2 to 2.2: weak_engine covers 2.0 to
  // 2.2, weak_tank -2.35 to -2.15. BuildJunkyardCar finds their colliders again by these names,
  // and SoundCar insists on exactly two.
  car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, 2.1f}, {0.8f, 0.4f, 0.2f}},
                    {"weak_tank", "WeakPoint", {0, 0.9f, -2.25f}, {0.8f, 0.4f, 0.2f}}};
  return car;
}

// Takes the frame and fills RoadKinMove with everything it drives. What belongs to the hull, such
// as the seat, gun, rocket rack and looks, hangs from body and moves with it; wheels, drift smoke
// and oil trail hang from the root and do not follow the body's tilt.
Ref<GameObject> BuildJunkyardCar() {
  const CarModel m = JunkyardCar();
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Ref<Transform>& body = frame.body;
  auto car = root->AddComponent<RoadKinMove>();
  car->rotaStopBody = body;
  car->speedUpOnDrift = AnimationCurve{{3, 0.5f}, {15, 1}};
  car->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  car->junkyarkLocation = Part(body, "RiderSeat", {0, 0.9f, -1});
  car->gunMachine = Part(body, "Gun", {0, 1.2f, -0.4f});
  car->muzzleBullet = Hidden(car->gunMachine, "GunFlash", {0, 0, 1});
  car->crossoutRocket = Part(body, "RocketRack", {0, 1, 0.8f});
  // One launch point for each rocket of a salvo, 0.3 apart from x -0.6: the third (i = 2) sits at
  // 0 and the fifth at 0.6, so five are centred on the rack.
  for (int i = 0; i < RoadKinMove::kSalvoRockets; ++i)
    car->rocketAttackLocation.push_back(Part(car->crossoutRocket, "LaunchPoint" + std::to_string(i),
                                             {-0.6f + 0.3f * static_cast<float>(i), 0.2f, 0.5f}));
  car->EffectFire = Hidden(car->crossoutRocket, "LaunchFlash", {0, 0.2f, 0.7f});
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->rocketRose = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // Character 7 is the first one after "Exhaust", so 'L' puts the flame at x -0.5 and 'R' at 0.5.
  // Another prefix length would break the choice.
  for (const char* side : {"ExhaustLeft", "ExhaustRight"})
    car->fireNepo.push_back(Hidden(body, side, {side[7] == 'L' ? -0.5f : 0.5f, 0.5f, -2.3f}));
  car->gameAudio = root->AddComponent<AudioSource>();
  car->audioSource1 = root->AddComponent<AudioSource>();
  for (const char* side : {"DriftSmokeLeft", "DriftSmokeRight"})
    car->DriftSmoke.push_back(Child(rootTrans, side, {0, 0.2f, -m.wheelBase / 2})->AddComponent<ParticleSystem>());
  // The frame has already made the weak point zones, so they are looked up under body by name. A
  // name that is not found is skipped here and shows up in SoundCar as a count other than two.
  for (const CarModel::Zone& w : m.weakPoints)
    if (Ref<Transform> point = body->Find(w.name))
      car->weakPointsCollider.push_back(point->GetGameObject()->GetComponent<Collider>());
  Ref<Transform> looks = Part(body, "Looks", Vector3::Zero());
  for (int i = 0; i < 2; ++i) car->steps.push_back(Hidden(looks, "Look" + std::to_string(i), Vector3::Zero()));
  car->explosionWeakpoint = Hidden(looks, "WeakPointBlast", Vector3::Zero());
  // The centres are given from the car's root but these looks are children of body, so the pivot
  // is subtracted. They are added in the order of weakPoints, which keeps each index in step with
  // weakPointsCollider.
  for (const CarModel::Zone& w : m.weakPoints)
    car->weakpointMateral.push_back(Hidden(body, w.name + "_broken", w.center - m.bodyPivot));
  car->oilBehind = Child(rootTrans, "OilTrail", {0, 0.05f, -2.4f});
  car->explosion = Hidden(body, "WeakPointFire", Vector3::Zero());
  car->botAtor = root->AddComponent<Animator>();
  car->wheelBehindX = Part(rootTrans, "WheelBack", {0, 0.45f, -m.wheelBase / 2});
  car->wheelLeftRotaY = Part(rootTrans, "SteerLeft", {-m.track / 2, 0.45f, m.wheelBase / 2});
  car->wheelRightRotaY = Part(rootTrans, "SteerRight", {m.track / 2, 0.45f, m.wheelBase / 2});
  car->wheelLeftRotaX = Part(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero());
  car->wheelRightRotaX = Part(car->wheelRightRotaY, "WheelRight", Vector3::Zero());
  auto effect = root->AddComponent<RoadKinEffect>();
  effect->moveScript = car;
  effect->rotaBody = body;
  // The boss's low health is its last phase, not a fire that burns it down.
  effect->autoExplosion = false;
  // Comes last, when the move script and the effect it is given are filled in.
  VehicleTemplates::FinishCar(m, frame, car, effect);
  return root;
}

// Built on the plain CarBody with no weak points. A DeathForwarder pointing at the move script
// goes to FinishCar where the boss car passes its RoadKinEffect; the looks of the breakdown belong
// to RoadKinScumEffecf.
Ref<GameObject> BuildScumCar() {
  const CarModel m = CarBody(BossCarTemplates::kScumCar);
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<RoadKinScum_Move_Controller>();
  car->rotaStopBody = frame.body;
  auto death = root->AddComponent<DeathForwarder<CarMoveBase>>();
  death->moveSc = car;
  auto scum = root->AddComponent<RoadKinScumEffecf>();
  scum->botNet = frame.hub;
  scum->botAgent = frame.agent;
  scum->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The body look, apart from the hit zones, so that a broken-down car can still be shot.
  scum->body = Child(frame.body, "BodyLook", Vector3::Zero());
  // The looks are indexed by position, and SoundScum requires kBrokenBody to be a valid index
  // among these five. All start hidden, while BodyLook above starts visible.
  for (int i = 0; i < 5; ++i) scum->steps.push_back(Hidden(frame.body, "Step" + std::to_string(i), Vector3::Zero()));
  scum->explosionPos = Part(frame.body, "WreckBlast", {0, 0.5f, 0});
  scum->oilBehind = Child(root->GetTransform(), "OilTrail", {0, 0.05f, -2.4f});
  VehicleTemplates::FinishCar(m, frame, car, death);
  return root;
}

// A renderer with its own material, whose texture offset picks the colour variant.
Ref<Renderer> Painted(const Ref<Transform>& on) {
  Ref<Renderer> r = on->GetGameObject()->AddComponent<MeshRenderer>();
  // A new Material for each call, so shifting the offset on one door leaves the other door and the
  // body alone.
  r->SetMaterial(std::make_shared<Material>(nullptr));
  return r;
}

// The walking member of the family: a car frame whose upper body carries two doors, with a
// spawner, an obstacle for kneeling, and renderers on the body and both doors for the colour
// variant.
Ref<GameObject> BuildTransportMech() {
  CarModel m = CarBody(BossCarTemplates::kTransportMech);
  m.agentRadius = 1.5f;
  m.moveSpeed = 3;
  // Replaces CarBody's single hull. The legs reach from y 0 to 1.8 and the hull from 1.3 to 3.7,
  // so the boxes overlap by 0.5 and leave no gap to shoot through.
  m.zones = {{"Hull", "Body", {0, 2.5f, 0}, {2.6f, 2.4f, 3}}, {"Legs", "Body", {0, 0.9f, 0}, {2.4f, 1.8f, 1.6f}}};
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto mech = root->AddComponent<Mech_Transport_Move>();
  mech->ator = root->AddComponent<Animator>(MechController());
  mech->Mech_Body = Part(frame.body, "UpperBody", {0, 1.7f, 0});
  auto spawner = root->AddComponent<SpawmBotBase>();
  spawner->botNet = frame.hub;
  // The door point lies clear of the obstacle the kneeling mech carves into the mesh.
  spawner->spawmPos = Part(rootTrans, "DoorPoint", {3, 0, 0});
  mech->spawmSc = spawner;
  mech->DoorL.push_back(Child(mech->Mech_Body, "DoorLeft", {-1.3f, 0, 0}));
  mech->DoorR.push_back(Child(mech->Mech_Body, "DoorRight", {1.3f, 0, 0}));
  // Centred on the mech, a width of 3.5 reaches x 1.75, which is 1.25 short of DoorPoint at x 3. A
  // wider obstacle needs the door point moved out with it.
  mech->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {3.5f, 3, 3.5f});
  mech->meshRenderer = Painted(mech->Mech_Body);
  // Uses DoorL[0] and DoorR[0], so both doors must have been pushed before this.
  mech->meshRendererDOOL_L = Painted(mech->DoorL[0]->GetTransform());
  mech->meshRendererDOOL_R = Painted(mech->DoorR[0]->GetTransform());
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  mech->shakeBody = shake;
  auto effect = root->AddComponent<Mech_Transport_Effect>();
  effect->moveScript = mech;
  root->AddComponent<Mech_Transport_Sound>()->audioSource = root->AddComponent<AudioSource>();
  VehicleTemplates::FinishCar(m, frame, mech, effect);
  return root;
}

// Registers a builder once and checks what it yields. The check looks at the object Templates::Get
// returns, so registration has to come first.
void Register(const std::string& model, Templates::Factory build, bool (*sound)(const Ref<GameObject>&),
              const char* why) {
  const std::string name = "Bot/" + model;
  // A model that is already registered is left as it is, so asking for it again is harmless and
  // does not repeat the check.
  if (Templates::Contains(name)) return;
  Templates::Register(name, std::move(build));
  if (!sound(Templates::Get(name))) Fail(model, why);
}

// Accepts the car only with its agent, seat and both rocket templates. Launch points are counted
// when non-null, so an empty entry in the list does not pass for a place to fire from.
bool SoundCar(const Ref<GameObject>& built) {
  Ref<RoadKinMove> car = built ? built->GetComponent<RoadKinMove>() : Ref<RoadKinMove>();
  if (!car || !car->botAgent || !car->junkyarkLocation || !car->rocketSource || !car->rocketRose) return false;
  int launchers = 0;
  for (const Ref<Transform>& t : car->rocketAttackLocation) launchers += t ? 1 : 0;
  return launchers >= RoadKinMove::kSalvoRockets && car->weakPointsCollider.size() == 2 && !car->steps.empty();
}
bool SoundGunner(const Ref<GameObject>& built) {
  Ref<Junkyark_Animation_Controller> side =
      built ? built->GetComponent<Junkyark_Animation_Controller>() : Ref<Junkyark_Animation_Controller>();
  // built is dereferenced again only after side proved non-null, and side can be non-null only
  // when built was.
  return side && side->grenadeLauncherLocation && built->GetComponent<JunkyarkOnRoadKinController>();
}
// Demands the links that make an attack possible: the side script's way back to the clown, the
// launcher, and the point the rocket leaves from.
bool SoundClown(const Ref<GameObject>& built) {
  Ref<ClownAnimationController> side =
      built ? built->GetComponent<ClownAnimationController>() : Ref<ClownAnimationController>();
  return side && side->clown && side->startTransAttack && side->bazokaObject;
}
// The explosion comes from the projectile templates, so this also catches a build made without
// them.
bool SoundRocket(const Ref<GameObject>& built) {
  Ref<RocketMove> rocket = built ? built->GetComponent<RocketMove>() : Ref<RocketMove>();
  return rocket && rocket->myBotNet && rocket->explosionObj;
}
// The size must exceed kBrokenBody, not merely equal it, because the constant is used as an index.
bool SoundScum(const Ref<GameObject>& built) {
  Ref<RoadKinScumEffecf> scum = built ? built->GetComponent<RoadKinScumEffecf>() : Ref<RoadKinScumEffecf>();
  return scum && scum->steps.size() > RoadKinScumEffecf::kBrokenBody && scum->body && scum->explosionObject;
}
// Covers what kneeling and unloading need: the spawner, the body that carries the doors and the
// obstacle.
bool SoundMech(const Ref<GameObject>& built) {
  Ref<Mech_Transport_Move> mech = built ? built->GetComponent<Mech_Transport_Move>() : Ref<Mech_Transport_Move>();
  return mech && mech->botAgent && mech->spawmSc && mech->Mech_Body && mech->NavObs;
}
}  // namespace

// Projectile templates come first because the builders fetch the enemy explosion and rocket by
// name. This runs again for each model asked for, so RegisterAll has to tolerate repeated calls.
void BossCarTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  struct Row {
    const char* model;
    Ref<GameObject> (*build)();
    bool (*sound)(const Ref<GameObject>&);
    const char* why;
  };
  // One row per model: name, builder, check and the message for a failed check. A new model needs
  // its own row here, or the loop below finds no match and the call fails.
  static constexpr Row kRows[] = {
      {kJunkyardCar, BuildJunkyardCar, SoundCar, "the car needs its seat, rockets and five launch points"},
      {kJunkyardGunner, BuildGunner, SoundGunner, "the gunner needs his grenade launcher"},
      {kJunkyardClown, BuildClown, SoundClown, "the clown needs his launcher and its launch point"},
      {kClownRocket, BuildClownRocket, SoundRocket, "the rocket needs its own hub and an explosion"},
      {kScumCar, BuildScumCar, SoundScum, "the scum car needs its body and five looks"},
      {kTransportMech, BuildTransportMech, SoundMech, "the mech needs its spawner, body and obstacle"},
  };
  // The comparison is by text, since model is a std::string, and the first match ends the
  // function; only an unknown name gets past the loop.
  for (const Row& row : kRows)
    if (model == row.model) return Register(model, row.build, row.sound, row.why);
  Fail(model, "not a model of the junkyard family");
}
