/*
 * Builds the objects that bots are made from and registers them by name under "Bot/". Model data
 * passes CheckData at registration, while the object is assembled later, when the stored factory
 * runs; a soldier then also passes CheckBuilt. The builders create the BotNetwork hub first,
 * because the other components point back to it, and then hang their parts on the hub. Soldiers
 * share one state graph; carriers get none here and follow a fixed path instead. A name that is
 * already registered keeps its first factory, so registration can be repeated.
 */
#include "battle/scene/BotTemplates.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyAnimationEvents.h"
#include "battle/enemy/SoldierAnimator.h"

#include <set>

#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/enemy/EnemyFinder.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/enemy/FixedPathCarrierMove.h"
#include "battle/enemy/FlameThrow.h"
#include "battle/flow/AIActions.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/EnemyHealthBar.h"
#include "battle/flow/HealthBarBoss.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "engine/physics/Physics.h"

namespace {
// The layer of the bots' own parts. It is an index, not a mask: SetLayer takes 9 itself, while the
// masks below need 1 << 9, which is 512.
constexpr int kRemotePlayer = 9;
// The local player's body, which a flame burns.
constexpr int kLocalPlayer = 12;
// Ground and covers stand between a death blast and its victims.
constexpr int kWalls = 1 << 0;

// Returns a reference to the one static slot, so that SoldierGraph can fill it and
// ResetSharedAssets can empty it.
std::shared_ptr<StateGraph>& SharedSoldierGraph() {
  static std::shared_ptr<StateGraph> graph;
  return graph;
}

// Patrol leads to find when the patrol stops, or to surprise; both of those lead to attack on the
// timeout, and attack goes back to patrol when its time is up or its target is lost.
std::shared_ptr<StateGraph> BuildSoldierGraph() {
  auto g = std::make_shared<StateGraph>();
  State* patrol = g->Add("Patrol State");
  State* find = g->Add("Find State");
  State* attack = g->Add("Attack State");
  State* surprise = g->Add("Surprise State");
  // Gets no actions and no transitions: it only fills the second state of every transition and the
  // graph's remainState, which CheckBuilt insists on.
  State* remain = g->Add("Remain State");
  g->firstState = patrol;
  g->remainState = remain;
  // One decision object serves both the find and the surprise state, so anything stored in it
  // would be shared by the two.
  auto findTimeout = std::make_shared<FindTimeoutDecision>();
  auto surpriseDecision = std::make_shared<SurpriseDecision>();
  patrol->actions = {std::make_shared<PatrolAction>()};
  patrol->transitions = {{std::make_shared<PatrolStopDecision>(), find, remain}, {surpriseDecision, surprise, remain}};
  find->actions = {std::make_shared<FindAction>()};
  find->transitions = {{findTimeout, attack, remain}};
  attack->actions = {std::make_shared<AttackAction>()};
  attack->transitions = {{std::make_shared<AttackTimeoutDecision>(), patrol, remain},
                         {std::make_shared<AttackLostTargetDecision>(), patrol, remain}};
  surprise->actions = {std::make_shared<SurpriseAction>()};
  surprise->transitions = {{findTimeout, attack, remain}};
  return g;
}

// The position is relative to the root. The layer is set on each child explicitly, since the masks
// used by shots and blasts pick objects by layer.
Ref<GameObject> Child(const Ref<GameObject>& root, const std::string& name, Vector3 local, int layer) {
  Ref<GameObject> c = GameObject::Create(name, root->GetTransform());
  c->GetTransform()->SetLocalPosition(local);
  c->SetLayer(layer);
  return c;
}

// The weapon mount's stances (standing, crouching, prone) and the animator that plays them.
void AddAnimator(const Ref<GameObject>& root, const Ref<BotNetwork>& hub, const Ref<NavMeshAgent>& agent) {
  Ref<Animator> animator = SoldierAnimator::AddTo(root);
  // Starts at the same place as the first pose below, so the mount and the standing stance agree
  // from the outset.
  hub->WeaponRoot = Child(root, "WeaponRoot", {0, 1.2f, 0.3f}, kRemotePlayer)->GetTransform();
  auto mounts = root->AddComponent<BotPlayerAnimation>();
  // One entry per stance, and both lists must stay at three entries or CheckBuilt rejects the
  // soldier. The mount drops from 1.2 to 0.8 to 0.25, and prone also moves it forward from 0.3 to
  // 0.5.
  mounts->localPositions = {{0, 1.2f, 0.3f}, {0, 0.8f, 0.3f}, {0, 0.25f, 0.5f}};
  mounts->localEulerAngles = {Vector3::Zero(), Vector3::Zero(), Vector3::Zero()};
  auto controller = root->AddComponent<BotAnimatorController>();
  controller->animator = animator;
  controller->navMeshAgent = agent;
  controller->botPlayerAnimation = mounts;
}

// The flamer's three flames at the muzzle (the arcing flame, the flow and the sweep), each a
// stream that sizes itself to fly past the player; the set-up of the shooter shows the kind's.
Ref<EnemyFlame> AddFlames(const Ref<Transform>& muzzle) {
  Ref<GameObject> holder = GameObject::Create("Flames", muzzle);
  auto flames = holder->AddComponent<EnemyFlame>();
  auto stream = [&](const char* name, float speed) {
    Ref<GameObject> o = GameObject::Create(name, holder->GetTransform());
    // Switched off before its components are added, so the stream does not start emitting as soon
    // as it is built.
    o->SetActive(false);
    Ref<ParticleSystem> particles = o->AddComponent<ParticleSystem>();
    particles->Main().SetStartSpeed(speed);
    particles->Emission().rateOverTime = 40;
    Ref<FlameThrow> flame = o->AddComponent<FlameThrow>();
    flame->particle = particles;
    return flame;
  };
  flames->flamethrowerCurve = stream("FlameCurve", 12);
  flames->FlameFlow = stream("FlameFlow", 20);
  flames->flameSweep = stream("FlameSweep", 16);
  // Set on the sweep alone; the curve and the flow keep the field's default.
  flames->flameSweep->lootAtTaget = true;
  return flames;
}

// Optional parts depend on the model: an empty grenade or rocket name and a false flag each leave
// their part out. The hub's links to state, shooter and health are filled in near the end, once
// those components exist.
Ref<GameObject> BuildSoldier(const SoldierModel& m) {
  Ref<GameObject> root = GameObject::Create(m.model);
  root->SetLayer(kRemotePlayer);
  auto hub = root->AddComponent<BotNetwork>();
  auto state = root->AddComponent<StateController>();
  state->UseGraph(BotTemplates::SoldierGraph());
  state->botNet = hub;
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = m.agentRadius;
  root->AddComponent<EnemyNavMesh>()->navMeshAgent = agent;
  auto shooter = root->AddComponent<EnemyShooter>();
  shooter->Muzzle = Child(root, "Muzzle", {0, m.muzzleHeight, m.muzzleForward}, kRemotePlayer)->GetTransform();
  // Bits 0 and 9, so the mask is 1 + 512 = 513. The local player's layer 12 is not in it.
  shooter->layerHit = (1 << 0) | (1 << kRemotePlayer);
  shooter->meBot = hub;
  // Looked up while the soldier is being built, so the projectile templates must be registered
  // before the first build, not merely before the model is used in a battle.
  if (!m.grenade.empty()) shooter->projectileSecondary = Templates::Get(m.grenade);
  if (!m.rocket.empty()) shooter->projectiletertiary = Templates::Get(m.rocket);
  if (m.flame) {
    shooter->EnemyFlame = AddFlames(shooter->Muzzle);
    // Sits at the muzzle's own offset but hangs on the root, and stays hidden until something
    // switches it on.
    shooter->MuzzleFlash = Child(root, "FlameFlash", {0, m.muzzleHeight, m.muzzleForward}, kRemotePlayer);
    shooter->MuzzleFlash->SetActive(false);
    // Adds the local player to the walls and the bots: 1 + 512 + 4096 = 4609.
    shooter->layerKill = kWalls | (1 << kRemotePlayer) | (1 << kLocalPlayer);
  }
  root->AddComponent<EnemyFinder>();
  auto health = root->AddComponent<EnemyHealth>();

  // Needs the health component, because each weak point's collider is recorded in it.
  BotTemplates::AddHitZones(root, m, health);
  if (m.explodes) {
    auto blast = root->AddComponent<EnemyExplosion>();
    blast->maskBody = 1 << kRemotePlayer;
    blast->maskWall = kWalls;
    // Its search finds the other enemies; the player is hit by the distance test alone.
    blast->SuicideAttack = true;
    hub->explosion = blast;
  }
  hub->legal = Child(root, "legal", {0, m.legalHeight, 0}, kRemotePlayer)->GetTransform();
  // This is also where the hub gets its WeaponRoot, so a soldier that is not animated has none
  // from this builder.
  if (m.animated) AddAnimator(root, hub, agent);
  hub->state = state;
  hub->shooter = shooter;
  hub->health = health;
  if (m.voice) BotTemplates::AddVoice(state, m.explodes);
  if (m.healthBar) {
    // Placed 0.4 above the centre of the head: a head at 1.7 puts the bar at 2.1.
    Ref<GameObject> bar = Child(root, "HealthBar", {0, m.headHeight + 0.4f, 0}, kRemotePlayer);
    auto renderer = bar->AddComponent<MeshRenderer>();
    auto healthBar = bar->AddComponent<EnemyHealthBar>();
    healthBar->bot = hub;
    healthBar->healthBarRenderer = renderer;
    hub->healthBar = bar->GetTransform();
  }
  return root;
}

// Has no shooter, NavMeshAgent or state graph: its StateController is linked to the hub but is
// given no graph, and movement comes from FixedPathCarrierMove. The hub, the carry component and
// the mover all refer to one another, so they must belong to the same root.
Ref<GameObject> BuildCarrier(const CarrierModel& m) {
  Ref<GameObject> root = GameObject::Create(m.model);
  root->SetLayer(kRemotePlayer);
  auto hub = root->AddComponent<BotNetwork>();
  auto state = root->AddComponent<StateController>();
  state->botNet = hub;
  hub->state = state;
  hub->health = root->AddComponent<EnemyHealth>();
  // The box is centred at half its height, so its underside lies at the root's origin. For the
  // plane, 3 high, the centre is at 1.5, the riders' point and "legal" at 3 and the health bar at
  // 4.
  Ref<GameObject> body = Child(root, "Body", {0, m.bodySize.y / 2, 0}, kRemotePlayer);
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.bodySize);
  hub->legal = Child(root, "legal", {0, m.bodySize.y, 0}, kRemotePlayer)->GetTransform();
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, m.bodySize.y + 1, 0})->healthBarTrans;
  auto carry = root->AddComponent<EnemyCarry>();
  carry->spawnPoint = Child(root, "Riders", {0, m.bodySize.y, 0}, kRemotePlayer)->GetTransform();
  // Seat names count from 1, so the landing craft has Seat1 to Seat4. A model without seats, such
  // as the plane, leaves the positions empty.
  for (size_t i = 0; i < m.seats.size(); ++i)
    carry->positions.push_back(Child(root, "Seat" + std::to_string(i + 1), m.seats[i], kRemotePlayer)->GetTransform());
  // The cast itself checks nothing; CheckData has already limited the number to 0 to 3 when the
  // model was registered.
  carry->spawnType = static_cast<BotManager::SpawnType>(m.spawnType);
  carry->spawnOffset = m.spawnOffset;
  carry->spawnRadius = m.spawnRadius;
  carry->botNet = hub;
  hub->carry = carry;
  auto mover = root->AddComponent<FixedPathCarrierMove>();
  mover->path = m.path;
  mover->moveSpeed = m.moveSpeed;
  mover->botNet = hub;
  mover->carry = carry;
  return root;
}

// The canopy hangs 4 above the root and the harness stays at its origin. Unlike the soldiers and
// carriers, this template is handed over switched off, so its user has to activate what it makes
// from it.
Ref<GameObject> BuildParachute() {
  Ref<GameObject> root = GameObject::Create(EnemyParachute::kTemplate);
  auto canopy = root->AddComponent<Parachute>();
  canopy->model = GameObject::Create("Canopy", root->GetTransform());
  canopy->model->GetTransform()->SetLocalPosition({0, 4, 0});
  canopy->botParent = GameObject::Create("Harness", root->GetTransform())->GetTransform();
  root->SetActive(false);
  return root;
}

// Runs at registration, so bad data throws there rather than in the middle of a battle. The name
// is tested first because every later message quotes it.
void CheckData(const CarrierModel& m) {
  if (m.model.empty()) throw ArgumentError("enemy template without a model name");
  auto fail = [&](const std::string& why) { throw ArgumentError("enemy template '" + m.model + "': " + why); };
  if (m.spawnType < 0 || m.spawnType > 3) fail("the placement type must be 0 to 3");
  // Written as a negated "greater than" so that NaN is refused along with zero and negative sizes;
  // a plain "<= 0" would let NaN through.
  if (!(m.bodySize.x > 0 && m.bodySize.y > 0 && m.bodySize.z > 0)) fail("the body has no size");
  if (!(m.moveSpeed > 0)) fail("the speed must be positive");
  if (m.path.empty()) fail("a carrier needs a path to its drop point");
}

// Never returns, which is what lets CheckBuilt use a pointer right after the check that would have
// failed on null.
[[noreturn]] void Fail(const SoldierModel& m, const std::string& why) {
  throw ArgumentError("enemy template '" + m.model + "': " + why);
}

// What a soldier model's data must hold, named in the error when it does not.
void CheckData(const SoldierModel& m) {
  auto fail = [&](const std::string& why) { Fail(m, why); };
  if (m.model.empty()) throw ArgumentError("enemy template without a model name");
  if (!(m.agentRadius > 0) || !(m.headRadius > 0) || !(m.bodyRadius > 0) || !(m.bodyHeight > 0))
    fail("collider and agent sizes must be positive");
  std::set<std::string> names;
  for (const SoldierModel::WeakPoint& w : m.weakPoints) {
    if (w.name.empty()) fail("a weak point has no name");
    // BuildSoldier makes children with these names itself, so a weak point using one would leave
    // two children that cannot be told apart by name.
    if (w.name == "Head" || w.name == "Body" || w.name == "Muzzle" || w.name == "legal")
      fail("weak point '" + w.name + "' takes a part's name");
    // insert reports false in second when the name is already in the set, which catches a repeat
    // in the same pass.
    if (!names.insert(w.name).second) fail("weak point '" + w.name + "' is listed twice");
    if (!(w.radius > 0)) fail("weak point '" + w.name + "' has no size");
  }
}

// What the built template must hold.
void CheckBuilt(const SoldierModel& m, const Ref<GameObject>& built) {
  auto fail = [&](const std::string& why) { Fail(m, why); };
  // A null object ends up as a null hub, so both cases fail with the same message. The checks run
  // from the hub outwards, since the later ones read through hub->shooter without testing it
  // again.
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub) fail("the template has no hub");
  if (!hub->state || !hub->state->firstState || !hub->state->remainState) fail("the hub has no state machine");
  if (!hub->shooter || !hub->shooter->Muzzle) fail("the shooter has no muzzle");
  if (!built->GetComponent<NavMeshAgent>() || !built->GetComponent<EnemyNavMesh>()) fail("the bot cannot walk");
  // Tested only when the model names a grenade; a soldier without one legitimately has no
  // secondary projectile.
  if (!m.grenade.empty() && !hub->shooter->projectileSecondary) fail("no grenade template '" + m.grenade + "'");
  if (!m.rocket.empty() && !hub->shooter->projectiletertiary) fail("no rocket template '" + m.rocket + "'");
  if (m.flame && !(hub->shooter->EnemyFlame && hub->shooter->MuzzleFlash)) fail("the flamer has no flames");
  if (m.explodes && !hub->explosion) fail("the hub has no death blast");
  if (m.animated) {
    Ref<BotAnimatorController> controller = built->GetComponent<BotAnimatorController>();
    if (!controller || !controller->animator || !controller->animator->RuntimeController())
      fail("the animator has no controller");
    if (!controller->botPlayerAnimation || controller->botPlayerAnimation->localPositions.size() != 3 ||
        controller->botPlayerAnimation->localEulerAngles.size() != 3)
      fail("the weapon mount needs one pose for each of the three stances");
  }
}

// The first registration wins and a later factory is dropped silently.
void RegisterOnce(const std::string& name, Templates::Factory factory) {
  if (!Templates::Contains(name)) Templates::Register(name, std::move(factory));
}
}  // namespace

// Creates the colliders that shots can hit, told apart by tag: "Head", "Body" or "WeakPoint". The
// body capsule is centred at half its height so that it stands on the root's origin. Weak points
// are appended to the health component in the model's order, so a second call for the same soldier
// would list them twice.
void BotTemplates::AddHitZones(const Ref<GameObject>& root, const SoldierModel& m, const Ref<EnemyHealth>& health) {
  Ref<GameObject> head = Child(root, "Head", {0, m.headHeight, 0}, kRemotePlayer);
  head->SetTag("Head");
  head->AddComponent<SphereCollider>()->SetRadius(m.headRadius);
  Ref<GameObject> body = Child(root, "Body", {0, m.bodyHeight / 2, 0}, kRemotePlayer);
  body->SetTag("Body");
  auto capsule = body->AddComponent<CapsuleCollider>();
  capsule->SetRadius(m.bodyRadius);
  capsule->SetHeight(m.bodyHeight);
  for (const SoldierModel::WeakPoint& w : m.weakPoints) {
    Ref<GameObject> point = Child(root, w.name, w.center, kRemotePlayer);
    point->SetTag("WeakPoint");
    auto sphere = point->AddComponent<SphereCollider>();
    sphere->SetRadius(w.radius);
    health->Weaknesses.push_back(sphere);
  }
}

// Puts the EnemyVoice on the object that holds the state controller and links it there, so the
// controller must already be attached to the soldier's root.
Ref<EnemyVoice> BotTemplates::AddVoice(const Ref<StateController>& state, bool suicideAttack) {
  Ref<GameObject> root = state->GetGameObject();
  auto voice = root->AddComponent<EnemyVoice>();
  // On an object of its own, so that no gun of the soldier takes it for its sound.
  voice->audioSource = GameObject::Create("Voice", root->GetTransform())->AddComponent<AudioSource>();
  voice->audioSource->SetPlayOnAwake(false);
  voice->isSuicideAttack = suicideAttack;
  state->voice = voice;
  return voice;
}

// Built on first use and then shared, so every soldier built before the next reset is given the
// same graph and a change to it reaches them all.
std::shared_ptr<StateGraph> BotTemplates::SoldierGraph() {
  std::shared_ptr<StateGraph>& g = SharedSoldierGraph();
  if (!g) g = BuildSoldierGraph();
  return g;
}

// Empties the shared slot; the next call to SoldierGraph builds a new graph.
void BotTemplates::ResetSharedAssets() { SharedSoldierGraph().reset(); }

// Each entry sets only what differs from SoldierModel's defaults, so changing a default changes
// every soldier that does not override it. The list is built once, at the first call.
const std::vector<SoldierModel>& BotTemplates::Soldiers() {
  static const std::vector<SoldierModel> models = [] {
    SoldierModel rifleman;
    rifleman.model = "enemy_rifleman";
    rifleman.animated = true;

    SoldierModel officer;
    officer.model = "enemy_officer";
    officer.animated = true;
    officer.headHeight = 1.7f;
    // Centred 1.2 up and 0.32 behind the root, since z is negative. With a radius of 0.2 the
    // sphere reaches from 0.12 to 0.52 behind it.
    officer.weakPoints = {{"weak_pack", {0, 1.2f, -0.32f}, 0.2f}};

    SoldierModel grenadier;
    grenadier.model = "enemy_grenadier";
    grenadier.grenade = ProjectileTemplates::kEnemyGrenade;

    SoldierModel bazooka;
    bazooka.model = "enemy_bazooka";
    bazooka.rocket = ProjectileTemplates::kEnemyBazookaRocket;

    SoldierModel bomber;
    bomber.model = "enemy_bomber";
    bomber.explodes = true;

    SoldierModel flamer;
    flamer.model = "enemy_flamer";
    flamer.flame = true;

    // Sets nothing but its name, so it is made of the defaults alone.
    SoldierModel fallback;
    fallback.model = "Bot_Taliban";
    return std::vector<SoldierModel>{rifleman, officer, grenadier, bazooka, bomber, flamer, fallback};
  }();
  return models;
}

// A name that is already taken returns before the data check, so a second model of that name is
// neither examined nor used.
void BotTemplates::RegisterSoldier(const SoldierModel& model) {
  std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  // Built when a battle first asks for it, and checked as it is built: a battle builds only the
  // soldiers it sends.
  Templates::Register(name, [model] {
    Ref<GameObject> built = BuildSoldier(model);
    CheckBuilt(model, built);
    return built;
  });
}

const std::vector<CarrierModel>& BotTemplates::Carriers() {
  static const std::vector<CarrierModel> models = [] {
    CarrierModel craft;
    craft.model = "enemy_landing_craft";
    craft.spawnType = static_cast<int>(BotManager::SpawnType::Boat);
    // Two rows of two: 0.8 to either side, one row 1.5 ahead of the root and the other 0.5 behind
    // it.
    craft.seats = {{-0.8f, 1.2f, 1.5f}, {0.8f, 1.2f, 1.5f}, {-0.8f, 1.2f, -0.5f}, {0.8f, 1.2f, -0.5f}};
    craft.path = {{0, 0, 20}};
    CarrierModel plane;
    plane.model = "enemy_troop_plane";
    plane.spawnType = static_cast<int>(BotManager::SpawnType::Aircraft);
    // The plane has no seats; it sets a spawn offset of 3 below and a radius of 4 instead.
    plane.spawnOffset = {0, -3, 0};
    plane.spawnRadius = 4;
    plane.bodySize = {12, 3, 14};
    plane.path = {{0, 0, 60}};
    plane.moveSpeed = 30;
    return std::vector<CarrierModel>{craft, plane};
  }();
  return models;
}

// Only the data is checked here; a carrier gets no counterpart to the soldiers' CheckBuilt when it
// is built.
void BotTemplates::RegisterCarrier(const CarrierModel& model) {
  std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return BuildCarrier(model); });
}

void BotTemplates::RegisterParachute() {
  RegisterOnce(std::string("Bot/") + EnemyParachute::kTemplate, [] { return BuildParachute(); });
}

// Projectiles go first because the grenadier and the bazooka soldier look theirs up by name when
// built. Nothing is assembled here: the soldiers, carriers, parachute and boss bar only leave
// factories behind.
void BotTemplates::RegisterAll() {
  ProjectileTemplates::RegisterAll();
  for (const SoldierModel& m : Soldiers()) RegisterSoldier(m);
  for (const CarrierModel& m : Carriers()) RegisterCarrier(m);
  RegisterParachute();
  RegisterOnce("Bot/HealthBarBoss", [] {
    Ref<GameObject> bar = GameObject::Create("HealthBarBoss");
    bar->AddComponent<HealthBarBoss>();
    return bar;
  });
}
