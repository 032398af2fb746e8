/*
 * Builds the templates of three unrelated plane shapes: bombers on the shared airframe, a bodiless
 * formation root, and a standalone fighter that assembles its own body and gun. For each shape a
 * list function supplies the data rows and a Register function validates one row and stores a
 * factory with a copy of it. Bombers and the standalone fighter are then fetched once, so that a
 * torpedo or explosion name that finds no template is reported at registration. The formation
 * refers to no rounds and is only checked by its data.
 */
#include "enemies/planes/TorpedoBomberTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/AirPlaneMove.h"
#include "enemies/air/AircraftMe262Move.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "enemies/air/SwordfishMove.h"
#include "enemies/common/TemplateKit.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Round;

// The standalone fighter's gun hits the ground, the bots and the local player's body.
constexpr int kLocalPlayerLayer = 12;
// Layers are bits: the leading 1 is layer 0, and the player's layer 12 adds 4096, so those two
// alone make 4097 before the bot layer's bit is added.
constexpr int kPlaneGunHits = 1 | (1 << TemplateKit::kBotLayer) | (1 << kLocalPlayerLayer);

// The jet's two engines trail smoke, and its gun's flashes sit on the wing roots.
void FitJet(const TorpedoBomberModel& m, const AirTemplates::Frame& frame, const Ref<AircraftMe262Move>& jet) {
  // For the listed jet, a body of 12 by 3 by 11 gives side = 3 and back = -5.5: the trails start
  // at x = -3 and 3 on the tail face, and the flashes use the same 3 to either side of the muzzle.
  const float side = m.frame.bodySize.x / 4;
  const float back = -m.frame.bodySize.z / 2;
  jet->SmokeTrail1 = Child(frame.body, "SmokeTrailLeft", {-side, 0, back})->AddComponent<TrailRenderer>();
  jet->SmokeTrail2 = Child(frame.body, "SmokeTrailRight", {side, 0, back})->AddComponent<TrailRenderer>();
  for (float x : {-side, side})
    jet->muzzleFlash.push_back(Child(frame.muzzle->GetTransform(), "Flash", {x, 0, 0})->GetTransform());
}

// The kinds differ only in which components are added and how they are linked; mover and effect
// then carry the result as base references, so the rest of the setup is written once.
Ref<GameObject> BuildBomber(const TorpedoBomberModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  Ref<GameObject> root = frame.hub->GetGameObject();
  Ref<BombBayPlaneMove> mover;
  Ref<AirPlaneEffectBase> effect;
  // Generic because the two torpedo bombers have unrelated component types but the same link field
  // names. The jet's pair names its links differently and is wired by hand in its own case.
  auto torpedoBomber = [&](auto move, auto fx) {
    move->swordfishEffectSc = fx;
    fx->swordfishMoveSc = move;
    mover = move;
    effect = fx;
  };
  switch (m.kind) {
    case TorpedoBomberModel::Kind::Swordfish:
      torpedoBomber(root->AddComponent<SwordfishMove>(), root->AddComponent<SwordfishEffect>());
      break;
    case TorpedoBomberModel::Kind::TBF:
      torpedoBomber(root->AddComponent<AircraftTBFMove>(), root->AddComponent<AircraftTBFEffect>());
      break;
    case TorpedoBomberModel::Kind::Me262: {
      auto jet = root->AddComponent<AircraftMe262Move>();
      auto fx = root->AddComponent<Aircraft_Me262Effect>();
      jet->MeEffectSc = fx;
      fx->A262_Move = jet;
      FitJet(m, frame, jet);
      mover = jet;
      effect = fx;
      break;
    }
  }
  // Both references must be set by now: a new Kind without a case would leave mover null and be
  // dereferenced on this line.
  mover->muzzle = frame.muzzle;
  mover->bombSource = Round(m.torpedo);
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // A body 3 high gives under = -1.5, which places the doors level with the belly and the torpedo
  // node at y = -2, one unit forward of the centre.
  const float under = -m.frame.bodySize.y / 2;
  // The torpedo hangs under the body until it is launched.
  mover->bombStartPos = Child(frame.body, "Torpedo", {0, under - 0.5f, 1})->GetTransform();
  if (m.bombDoors) {
    mover->doorDropBombL = Child(frame.body, "DoorLeft", {-0.6f, under, 0})->GetTransform();
    mover->doorDropBombR = Child(frame.body, "DoorRight", {0.6f, under, 0})->GetTransform();
  }
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  return root;
}

// The root gets no body, collider or mover of its own; what flies are the planes that the spawner
// seats under it.
Ref<GameObject> BuildFormation(const TorpedoFormationModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  // The members are the root's only children: the formation ends when the last has left.
  hub->legal = root->GetTransform();
  // The spawner seats the members before the leader, starting after it, takes them in.
  auto spawner = root->AddComponent<SwordfishFlyAsGroup>();
  spawner->bot = hub;
  auto leader = root->AddComponent<SwordFishBehaviour>();
  leader->speedFly = m.speedFly;
  return root;
}

// Uses none of the AirTemplates frame, so every node and link the mover and gun need is made here.
// Mover, gun and hub refer to one another, which is why the components are added before the fields
// are filled.
Ref<GameObject> BuildPlane(const StandalonePlaneModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<Transform> body = Child(root->GetTransform(), "Body", Vector3::Zero())->GetTransform();
  Ref<GameObject> colliders = Child(body, "Colliders", Vector3::Zero());
  colliders->SetTag("Body");
  // The hit box sits on its own child instead of the body, giving the mover a separate object to
  // hold as colliderObj.
  colliders->AddComponent<BoxCollider>()->SetSize(m.bodySize);
  hub->legal = Child(body, "legal", Vector3::Zero())->GetTransform();
  auto mover = root->AddComponent<AirPlaneMove>();
  auto gun = root->AddComponent<AirPlaneShoot>();
  mover->PlaneBody = body;
  mover->bot = hub;
  mover->planeShoot = gun;
  mover->colliderObj = colliders;
  mover->bodyObj = Child(body, "Model", Vector3::Zero());
  mover->deadStep1 = Hidden(body, "Damaged", Vector3::Zero());
  mover->deadStep2 = Hidden(body, "Wreck", Vector3::Zero());
  mover->FireAirPlane = Round(m.fire);
  mover->explosionObject = Round(m.explosion);
  // The muzzle sits clear of the plane's own hit box.
  mover->ShootMuzzle = Child(body, "Muzzle", {0, 0, m.bodySize.z / 2 + 1})->GetTransform();
  // Shares the mover's muzzle node, so it has to follow that assignment. With a body 12 long the
  // node lies at z = 12 / 2 + 1 = 7.
  gun->shootMuzzle = mover->ShootMuzzle;
  gun->ShotBulletEffect = Hidden(mover->ShootMuzzle, "Flash", Vector3::Zero());
  gun->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // Both masks are equal, so the gun makes no distinction between the layers it can hit and those
  // it can kill.
  gun->layerHit = kPlaneGunHits;
  gun->layerKill = kPlaneGunHits;
  gun->bot = hub;
  gun->planeMove = mover;
  return root;
}

void CheckName(const std::string& model) {
  if (model.empty()) throw ArgumentError("enemy template without a model name");
}
}  // namespace

const std::vector<TorpedoBomberModel>& TorpedoBomberTemplates::Bombers() {
  static const std::vector<TorpedoBomberModel> models = [] {
    TorpedoBomberModel swordfish;
    swordfish.frame.model = "enemy_swordfish";
    swordfish.frame.bodySize = {12, 3, 11};
    swordfish.frame.explosion = ProjectileTemplates::kEnemyExplosion;
    swordfish.frame.tables = AirTemplates::DefaultTables();
    swordfish.torpedo = ProjectileTemplates::kEnemyRocket;
    // The TBF and the jet start as copies of the Swordfish, so its explosion, waypoint tables and
    // torpedo carry over. A field set on the Swordfish after these copies would not reach them.
    TorpedoBomberModel tbf = swordfish;
    tbf.frame.model = "enemy_tbf";
    tbf.frame.bodySize = {14, 3, 12};
    tbf.kind = TorpedoBomberModel::Kind::TBF;
    TorpedoBomberModel jet = swordfish;
    jet.frame.model = "enemy_me262";
    jet.frame.bodySize = {12, 3, 11};
    jet.kind = TorpedoBomberModel::Kind::Me262;
    return std::vector<TorpedoBomberModel>{swordfish, tbf, jet};
  }();
  return models;
}

const std::vector<TorpedoFormationModel>& TorpedoBomberTemplates::Formations() {
  static const std::vector<TorpedoFormationModel> models{{"enemy_swordfish_formation", 30}};
  return models;
}

const std::vector<StandalonePlaneModel>& TorpedoBomberTemplates::Planes() {
  // The values follow the struct's member order: name, body size, fire, explosion. The last two
  // are both strings, so swapping those members in the struct would exchange the two effects
  // without a compile error.
  static const std::vector<StandalonePlaneModel> models{
      {"enemy_plane", {10, 2, 12}, ProjectileTemplates::kRocketExplosion, ProjectileTemplates::kEnemyExplosion}};
  return models;
}

// The data checks run before the factory is stored, and the fetch after it resolves the round
// names, which can't be judged from the row alone.
void TorpedoBomberTemplates::RegisterBomber(const TorpedoBomberModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  if (Templates::Contains(name)) return;
  CheckName(model.frame.model);
  if (model.frame.tables.empty()) TemplateKit::Fail(model.frame.model, "an aircraft needs at least one waypoint table");
  if (model.frame.explosion.empty())
    TemplateKit::Fail(model.frame.model, "an aircraft needs the explosion of its wreck");
  if (model.torpedo.empty()) TemplateKit::Fail(model.frame.model, "a torpedo bomber needs its torpedo");
  Templates::Register(name, [model] { return BuildBomber(model); });
  Ref<GameObject> built = Templates::Get(name);
  // Asking for the base type finds the mover of whichever kind was built. If the template came
  // back null, so does mover, and the next line fails before built is dereferenced.
  Ref<BombBayPlaneMove> mover = built ? built->GetComponent<BombBayPlaneMove>() : Ref<BombBayPlaneMove>();
  if (!mover || !mover->bombSource) TemplateKit::Fail(model.frame.model, "no torpedo template '" + model.torpedo + "'");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->explosionObject)
    TemplateKit::Fail(model.frame.model, "no explosion template '" + model.frame.explosion + "'");
}

void TorpedoBomberTemplates::RegisterFormation(const TorpedoFormationModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckName(model.model);
  // The negated comparison also refuses NaN, not just zero and negative speeds.
  if (!(model.speedFly > 0)) TemplateKit::Fail(model.model, "a formation needs a positive speed");
  Templates::Register(name, [model] { return BuildFormation(model); });
}

void TorpedoBomberTemplates::RegisterPlane(const StandalonePlaneModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckName(model.model);
  if (model.explosion.empty()) TemplateKit::Fail(model.model, "a plane needs the blast of its suicide ram");
  Templates::Register(name, [model] { return BuildPlane(model); });
  // Only the explosion is resolved and tested here; the message quotes the name from the row so
  // that a misspelling can be found.
  Ref<GameObject> built = Templates::Get(name);
  Ref<AirPlaneMove> mover = built ? built->GetComponent<AirPlaneMove>() : Ref<AirPlaneMove>();
  if (!mover || !mover->explosionObject)
    TemplateKit::Fail(model.model, "no explosion template '" + model.explosion + "'");
}
