/*
 * Builds the boats' game objects in code from a table of models and registers each under its name.
 * Registration checks the model's data, stores a factory and builds the template once, so that a
 * bad model fails then and not in battle. The factory picks a builder by kind, and the builders
 * share the steps that add the hull and the effect parts. In each builder the hub comes first,
 * because movers, carriers and effects all refer to it.
 */
#include "enemies/boats/BoatTemplates.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/boats/PatrolShips.h"
#include "enemies/boats/SkiffHealth.h"
#include "enemies/boats/Thuyen1CMove.h"
#include "enemies/boats/Thuyen2BMove.h"
#include "enemies/common/TemplateKit.h"
#include "engine/anim/Animation.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

// deadSteps is filled in this order, so an index into it depends on the order here: 0 is Damaged
// and 5 is Burning.
constexpr const char* kStepNames[] = {"Damaged", "Wreck", "Intact", "Electric", "Frozen", "Burning"};

// The hull's hit box, tagged as the body, and the aim point above it.
void AddHull(const BoatModel& m, const Ref<BotNetwork>& hub, const Ref<Transform>& body) {
  // The box is centred at half its height so that its underside lies at the body's origin. A hull
  // 1.2 high has its centre at 0.6 and its aim point at 1.2.
  Ref<GameObject> hull = Child(body, "Hull", {0, m.hull.y / 2, 0});
  hull->SetTag("Body");
  hull->AddComponent<BoxCollider>()->SetSize(m.hull);
  hub->legal = Part(body, "legal", {0, m.hull.y, 0});
}

// The effect's parts: the damage steps under the body and the wreck's explosion.
void AddEffectParts(AirPlaneEffectBase& effect, const Ref<BotNetwork>& hub, const Ref<Transform>& body) {
  // The explosion is looked up while the boat is being built, so its template must be available by
  // then. The damage steps hang under the body and so move and sink with it.
  effect.botNet = hub;
  effect.explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  for (const char* step : kStepNames) effect.deadSteps.push_back(Child(body, step, Vector3::Zero()));
}

Ref<GameObject> BuildLandingBoat(const BoatModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  auto mover = root->AddComponent<Thuyen1CMove>();
  mover->botNet = hub;
  // Hull, seats, damage steps and sound all hang under this node and travel with it, while the
  // obstacle hangs from the root.
  mover->moveBody = Hidden(root->GetTransform(), "MoveBody", Vector3::Zero())->GetTransform();
  AddHull(m, hub, mover->moveBody);
  Ref<Transform> seats = Part(mover->moveBody, "Seats", Vector3::Zero());
  for (int i = 0; i < m.places; ++i) {
    // Seats come in pairs, left then right, and the integer division gives the row. Seat 3 is on
    // the right in row 1, at -1.5 + 1.2 = -0.3; six seats fill rows at -1.5, -0.3 and 0.9.
    const float side = i % 2 == 0 ? -0.6f : 0.6f;
    const float along = -1.5f + static_cast<float>(i / 2) * 1.2f;
    mover->BotStartPos.push_back(Part(seats, "Seat" + std::to_string(i), {side, 0, along}));
  }
  // Without a move speed in the statistics: 38 s from the default offset, braking at the end.
  mover->moveInCurve = AnimationCurve{{0, -380}, {36.7f, -13}, {38, 0}};
  // Ends at 38 s like the curve above, so the boat comes level just as it stops; a change to one
  // end time needs the same change in the other.
  mover->rotaCurve = AnimationCurve{{0, -3}, {36, -3}, {38, 0}};
  // The wreck goes down 3 m in 4 s; the last key only closes the curve.
  mover->sankCurve = AnimationCurve{{0, 0}, {4, -3}, {5, -3}};
  // The beached bow is cut out of the mesh once the boat has landed, so that walkers go round it;
  // the seats stay clear of it, so the soldiers leaving them stand on the mesh.
  Ref<GameObject> obstacle = Child(root->GetTransform(), "Obstacle", {0, 0, m.hull.z / 2 - 0.5f});
  // For a hull 6 long the box is centred at 2.5 and is 1 deep, so it covers 2 to 3, ahead of the
  // last seat row at 0.9.
  mover->navMeshObstacle = obstacle->AddComponent<NavMeshObstacle>();
  mover->navMeshObstacle->SetShape(NavMeshObstacleShape::Box);
  mover->navMeshObstacle->SetSize({m.hull.x, m.hull.y, 1});
  mover->navMeshObstacle->SetCarving(true);
  // Off from the start, since the boat has not landed yet and nothing may be cut out of the mesh
  // before that.
  mover->navMeshObstacle->SetEnabled(false);
  auto effect = root->AddComponent<Thuyen1CEffect>();
  AddEffectParts(*effect, hub, mover->moveBody);
  effect->thuyen1CMove = mover;
  effect->moveBody = mover->moveBody;
  effect->boadSound = mover->moveBody->GetGameObject()->AddComponent<AudioSource>();
  effect->boadSound->SetEnabled(false);
  return root;
}

Ref<GameObject> BuildRampCraft(const BoatModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  auto mover = root->AddComponent<Thuyen2BMove>();
  mover->botNet = hub;
  // The body's own frame is turned so that its x axis points along the run.
  mover->moveBody = Hidden(root->GetTransform(), "MoveBody", Vector3::Zero())->GetTransform();
  mover->moveBody->SetLocalRotation(Quaternion::Euler(0, -90, 0));
  // The pivots are nested, so a turn of RotaBody also carries DeadBody with the hull and both
  // doors. The wakes and the exit point hang from MoveBody and keep out of that tilt.
  mover->rotaBody = Part(mover->moveBody, "RotaBody", Vector3::Zero());
  mover->deadBody = Part(mover->rotaBody, "DeadBody", Vector3::Zero());
  // Length and width change places because the body's x axis runs along the craft: a model of 4 x
  // 2 x 12 gets a box of 12 x 2 x 4. For the same reason the ramp sits at x = 6 and the inner door
  // at x = 3.
  AddHull({m.model, m.kind, {m.hull.z, m.hull.y, m.hull.x}}, hub, mover->deadBody);
  mover->rotaDoor = Part(mover->deadBody, "Ramp", {m.hull.z / 2, 0.3f, 0});
  mover->rotaDoorIn = Part(mover->deadBody, "InnerDoor", {m.hull.z / 4, 0.3f, 0});
  mover->effectIn = Hidden(mover->moveBody, "WakeIn", Vector3::Zero());
  mover->effectOut = Hidden(mover->moveBody, "WakeOut", Vector3::Zero());
  mover->enemyPos = Hidden(mover->moveBody, "ExitPoint", {2, 0.5f, 0})->GetTransform();
  mover->moveInCurve = AnimationCurve{{0, -380}, {36.7f, -13}, {38, 0}};
  mover->rotaX = AnimationCurve{{0, -3}, {36, -3}, {38, 0}};
  mover->rotaZ = AnimationCurve::Constant(0, 38, 0);
  // The ramp drops 60 degrees in 1.5 s; the inner door opens 90 degrees in 0.5 s.
  mover->openDoor = AnimationCurve::EaseInOut(0, 0, 1.5f, -60);
  mover->openDoorIn = AnimationCurve::EaseInOut(0, 0, 0.5f, -90);
  // The exit point walks from inside the hull down the ramp onto the beach; the fitting sets the
  // heights of the last two keys from the ground and the last pitch from the beach's slope.
  mover->enemyMoveX = AnimationCurve{{0, 2}, {1.5f, 23}, {3.1f, 25}};
  // The first keys repeat the ExitPoint position (2, 0.5), so the point does not jump when the
  // curves start. The three exit curves share the key times 0, 1.5 and 3.1 and must be changed
  // together.
  mover->enemyMoveY = AnimationCurve{{0, 0.5f}, {1.5f, 0}, {3.1f, 0}};
  mover->enemyRotaX = AnimationCurve{{0, 0}, {1.5f, 0}, {3.1f, 0}};
  mover->bodyDiveOnDead = AnimationCurve::EaseInOut(0, 0, 4, -4);
  auto carry = root->AddComponent<EnemyCarry>();
  carry->botNet = hub;
  // Soldiers appear at the exit point, so it has to exist before the carrier is fitted.
  carry->spawnPoint = mover->enemyPos;
  carry->spawnType = EnemyCarry::SpawnType::Boat;
  carry->waitTime = 0;
  hub->carry = carry;
  mover->enemyCarry = carry;
  mover->enemyPos->GetGameObject()->AddComponent<Thuyen2BBotMoveOut>()->thuyen2BMove = mover;
  auto effect = root->AddComponent<Thuyen2BEffect>();
  AddEffectParts(*effect, hub, mover->deadBody);
  effect->moveScript = mover;
  effect->moveBody = mover->moveBody;
  effect->boatLight = Hidden(mover->deadBody, "Light", {0, m.hull.y + 1, 0});
  return root;
}

std::shared_ptr<AnimatorController> CrewController() {
  // Built on the first call and then shared by all crew figures; each figure's Animator gets the
  // same controller.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("SkiffCrew");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    // The first letter picks the length: Die lasts 1.5 s and the other three 0.6 s.
    for (const char* state : {"Hit", "Die", "Fire", "Jump"})
      base.AddState(state, std::make_shared<AnimationClip>(state, state[0] == 'D' ? 1.5f : 0.6f));
    for (const char* trigger : {"idle", "hit", "die", "fire", "jump"}) c->AddTrigger(trigger);
    // These transitions start from any state, so a new trigger can cut in on a running clip. No
    // transition leads back by itself: a figure returns to Idle only when the idle trigger is set.
    base.AddAnyStateTransition("Idle").If("idle");
    base.AddAnyStateTransition("Hit").If("hit");
    base.AddAnyStateTransition("Die").If("die");
    base.AddAnyStateTransition("Fire").If("fire");
    base.AddAnyStateTransition("Jump").If("jump");
    return c;
  }();
  return controller;
}

Ref<GameObject> BuildSkiff(const BoatModel& m) {
  Ref<SkiffHealth> health;
  // The callback hands the hub a SkiffHealth and keeps a reference to it for the crew loop below.
  // It writes to a local variable, so it must run before BotRoot returns.
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model, [&health](const Ref<GameObject>& root) {
    health = root->AddComponent<SkiffHealth>();
    return Ref<EnemyHealth>(health);
  });
  Ref<GameObject> root = hub->GetGameObject();
  Ref<Transform> body = Part(root->GetTransform(), "Body", Vector3::Zero());
  AddHull(m, hub, body);
  auto carry = root->AddComponent<EnemyCarry>();
  carry->botNet = hub;
  carry->spawnType = EnemyCarry::SpawnType::Boat;
  carry->waitTime = 0;
  hub->carry = carry;
  // Crew member i: its figure and, on it, the weak point named "Crew<i>".
  for (int i = 0; i < m.places; ++i) {
    // The crew sit in a zigzag, each 0.8 further forward: members 0 to 3 are at -1.5, -0.7, 0.1
    // and 0.9, on alternating sides.
    const Vector3 at{i % 2 == 0 ? -0.5f : 0.5f, 0.4f, -1.5f + static_cast<float>(i) * 0.8f};
    Ref<GameObject> figure = Child(body, "Figure" + std::to_string(i), at);
    // SkiffHealth uses a weak point's place in its list as the index of the figure, so figure and
    // weak point must be added in the same order.
    health->Animators.push_back(figure->AddComponent<Animator>(CrewController()));
    TemplateKit::WeakPoint(health, figure->GetTransform(), "Crew" + std::to_string(i), {0, 0.9f, 0},
                           {0.5f, 1.8f, 0.5f});
  }
  return root;
}

Ref<GameObject> BuildPatrolShip(const BoatModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->agentTypeID = BoatTemplates::kWaterAgent;
  agent->radius = m.agentRadius;
  Ref<Transform> body = Part(root->GetTransform(), "Body", Vector3::Zero());
  AddHull(m, hub, body);
  Ref<Transform> turret = Part(body, "Turret", {0, m.hull.y + 0.5f, m.hull.z / 4});
  Ref<GameObject> flash = Hidden(turret, "MuzzleFlash", {0, 0, 3});
  // Holds whichever mover is built below, so that the fields both kinds share are filled in once.
  // Each branch has to set it before those lines run.
  Ref<PatrolShipMove> ship;
  if (m.kind == BoatModel::Kind::GunShip) {
    auto gun = root->AddComponent<PR1124_MoveScript>();
    gun->cannonStartPos = Part(turret, "CannonStart", {0, 0, 3});
    gun->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
    gun->explosionPos = Part(body, "ExplosionPos", {0, m.hull.y, 0});
    ship = gun;
  } else {
    auto rockets = root->AddComponent<PR1183_Move_Script>();
    // The launchers stand 0.5 apart; four of them lie at -0.75, -0.25, 0.25 and 0.75, centred on
    // the turret.
    for (int i = 0; i < m.places; ++i)
      rockets->cannonStartPos.push_back(
          Part(turret, "Launcher" + std::to_string(i), {-0.75f + 0.5f * static_cast<float>(i), 0.5f, 1}));
    ship = rockets;
  }
  ship->botNet = hub;
  ship->botAgent = agent;
  ship->Turret = turret;
  ship->rotaspeed = m.turretSpeed;
  ship->EffectFire = flash;
  ship->bulletSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  auto effect = root->AddComponent<VehicleEffectBase>();
  AddEffectParts(*effect, hub, body);
  return root;
}

Ref<GameObject> Build(const BoatModel& m) {
  switch (m.kind) {
    case BoatModel::Kind::LandingBoat:
      return BuildLandingBoat(m);
    case BoatModel::Kind::RampCraft:
      return BuildRampCraft(m);
    case BoatModel::Kind::Skiff:
      return BuildSkiff(m);
    case BoatModel::Kind::GunShip:
    case BoatModel::Kind::RocketShip:
      return BuildPatrolShip(m);
  }
  // Reached only by a kind outside the enum; the empty result makes RegisterBoat fail with the
  // model's name.
  return {};
}
}  // namespace

const std::vector<BoatModel>& BoatTemplates::Boats() {
  using K = BoatModel::Kind;
  // Built once, on the first call, so the returned reference stays valid. The ramp craft and the
  // gun ship have 0 places, which CheckBoat accepts for their kinds.
  static const std::vector<BoatModel> boats{
      {"enemy_landing_boat", K::LandingBoat, {2.4f, 1.2f, 6}, 6},
      {"enemy_ramp_craft", K::RampCraft, {4, 2, 12}, 0},
      {"enemy_skiff", K::Skiff, {1.8f, 0.8f, 5}, 4},
      // A battleship is placed at a world scale of 3: the hull, turret and muzzles are a third of
      // the 8 x 4 x 40 m ship on the water.
      {"enemy_patrol_gun_ship", K::GunShip, {2.7f, 1.3f, 13.3f}, 0, 4, 60},
      {"enemy_patrol_rocket_ship", K::RocketShip, {2.7f, 1.3f, 13.3f}, 4, 4, 60},
  };
  return boats;
}

void BoatTemplates::CheckBoat(const BoatModel& m) {
  // Tested first because the later errors name the model.
  if (m.model.empty()) throw ArgumentError("enemy template without a model name");
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!(m.hull.x > 0 && m.hull.y > 0 && m.hull.z > 0)) Fail(m.model, "the hull has no size");
  const bool needsPlaces = m.kind == BoatModel::Kind::LandingBoat || m.kind == BoatModel::Kind::Skiff ||
                           m.kind == BoatModel::Kind::RocketShip;
  if (needsPlaces && m.places < 1) Fail(m.model, "needs at least one seat, crew member or launcher");
  const bool ship = m.kind == BoatModel::Kind::GunShip || m.kind == BoatModel::Kind::RocketShip;
  if (ship && !(m.agentRadius > 0)) Fail(m.model, "a ship's agent radius must be positive");
  if (ship && !(m.turretSpeed > 0)) Fail(m.model, "a ship's turret must turn");
}

void BoatTemplates::RegisterBoat(const BoatModel& m) {
  const std::string name = "Bot/" + m.model;
  // A name already registered keeps its first template; the new model is then neither checked nor
  // used.
  if (Templates::Contains(name)) return;
  CheckBoat(m);
  // The model is captured by value, because the factory can run long after the caller's model is
  // gone.
  Templates::Register(name, [m] { return Build(m); });
  // Asks for the template at once so that a builder's error shows up at registration.
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<BotNetwork>()) Fail(m.model, "the template has no hub");
}
