/*
 * Builds the train, its three kinds of wagon and its roof soldiers, and registers each by model
 * name. The train itself is a row of animated cars that share one rail controller; their clips
 * move them along x, and whatever hangs from a car rides with it. Wagons are separate bots made
 * from a common root with a live and a dead body, to which each builder adds its guns, launcher or
 * troop parts. Roof soldiers come from one template that picks a muzzle flash or a rocket by the
 * rider's class.
 */
#include "enemies/models/TrainTemplates.h"

#include <type_traits>

#include "battle/projectile/ProjectileTemplates.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/BotOnTrain.h"
#include "enemies/models/TrainWagons.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;

// Sets the obstacles' length and, less one unit, the wagon hulls': 12 and 11. Changing it resizes
// the boxes but does not space the cars, which all start at the root's origin.
constexpr float kCarLength = 12;

}  // namespace

// The controller is made on the first call and then shared by every car, so a change to its states
// or clips reaches the whole train.
std::shared_ptr<AnimatorController> TrainTemplates::RailController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("Rail");
    c->AddFloat("SceneMove");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    // Makes two mirrored states from one loop. Covering 300 units in 20 s gives 15 units a second
    // at speed 1: after 5 s the flowing clip has x at -75 and the backflowing one has it at 75.
    // Code that plays these states must use the exact names given here.
    for (bool flowing : {true, false}) {
      const char* name = flowing ? "MoveTrainFlowing" : "MoveTrainBackflowing";
      auto clip = std::make_shared<AnimationClip>(name, TrainTemplates::kRailSeconds);
      const float from = flowing ? TrainTemplates::kRailFrom : TrainTemplates::kRailTo;
      const float to = flowing ? TrainTemplates::kRailTo : TrainTemplates::kRailFrom;
      clip->SetCurve("", AnimatedProperty::LocalPositionX,
                     AnimationCurve::Linear(0, from, TrainTemplates::kRailSeconds, to));
      base.AddState(name, clip, 1);
    }
    return c;
  }();
  return controller;
}

namespace {
// The box is centred on the object's origin, so callers place the object at the middle of the box:
// height 2 for a box 4 high that stands on the ground.
void Box(const Ref<GameObject>& on, const std::string& tag, Vector3 size) {
  on->SetTag(tag);
  on->AddComponent<BoxCollider>()->SetSize(size);
}

Ref<GameObject> BuildTrain() {
  Ref<BotNetwork> hub = BotRoot("enemy_train");
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto train = root->AddComponent<VehicleTrainMove>();
  train->botNet = hub;
  train->LiveBody = Child(rootTrans, "LiveBody", Vector3::Zero());
  train->DieBody = Child(rootTrans, "DieBody", Vector3::Zero());
  train->DieBody->SetActive(false);
  Box(Child(train->LiveBody->GetTransform(), "Locomotive", {0, 2, 0}), "Body", {3, 4, kCarLength});
  hub->legal = Child(rootTrans, "legal", {0, 3, 0})->GetTransform();
  // The bound is inclusive, so there are kHead + 1 cars. WagonsAtor and NavObsList get an entry
  // for each of them, and index i means the same car in both.
  for (int i = 0; i <= VehicleTrainMove::kHead; ++i) {
    Ref<GameObject> car = Child(rootTrans, "Car" + std::to_string(i), Vector3::Zero());
    train->WagonsAtor.push_back(car->AddComponent<Animator>(TrainTemplates::RailController()));
    // The last car, index kHead, gets no mount, so WagonsParent is one entry shorter than the
    // other lists and must not be indexed with kHead.
    if (i < VehicleTrainMove::kHead)
      train->WagonsParent.push_back(Child(car->GetTransform(), "Mount", {0, 0, 0})->GetTransform());
    // The obstacle is a child of the animated car, so the clip carries it along and the blocked
    // ground moves with the train.
    Ref<GameObject> block = Child(car->GetTransform(), "Obstacle", Vector3::Zero());
    auto carve = block->AddComponent<NavMeshObstacle>();
    carve->SetShape(NavMeshObstacleShape::Box);
    carve->SetSize({kCarLength, 4, 3.4f});
    train->NavObsList.push_back(carve);
  }
  train->audioSource = root->AddComponent<AudioSource>();
  return root;
}

// Returns the root and fills hub, live and dead for the caller, which must still store them in its
// own wagon component. The hull box hangs from the live body, so hiding that body also takes the
// collider away. Its top is at 2 + 4 / 2 = 4, the height that the guns and roof places below rely
// on.
Ref<GameObject> WagonRoot(const std::string& model, Ref<BotNetwork>& hub, Ref<GameObject>& live,
                          Ref<GameObject>& dead) {
  hub = BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  live = Child(root->GetTransform(), "LiveBody", Vector3::Zero());
  dead = Child(root->GetTransform(), "DeadBody", Vector3::Zero());
  dead->SetActive(false);
  Box(Child(live->GetTransform(), "Hull", {0, 2, 0}), "Body", {kCarLength - 1, 4, 3});
  hub->legal = Child(root->GetTransform(), "legal", {0, 3, 0})->GetTransform();
  return root;
}

// Pitch is a child of yaw, so raising the gun happens within the direction it already faces. The
// mount height of 4 is the roof of the hull box.
Ref<RotaBotTurretOrGun> Gun(const Ref<GameObject>& root) {
  auto gun = root->AddComponent<RotaBotTurretOrGun>();
  gun->rotaPartY = Child(root->GetTransform(), "GunYaw", {0, 4, 0})->GetTransform();
  gun->rotaPartX = Child(gun->rotaPartY, "GunPitch", Vector3::Zero())->GetTransform();
  return gun;
}

Ref<GameObject> BuildMachineGunWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_mg_wagon", hub, live, dead);
  auto wagon = root->AddComponent<Train_WagonsMachineGun>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  wagon->rotaTurret = Gun(root);
  // Hangs from the pitch part, so Gun must have run first; the muzzle then follows both turns and
  // stays hidden until a shot.
  wagon->Muzzle = Child(wagon->rotaTurret->rotaPartX, "Muzzle", {0, 0, 1.5f});
  wagon->Muzzle->SetActive(false);
  return root;
}

Ref<GameObject> BuildRocketWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_rocket_wagon", hub, live, dead);
  auto wagon = root->AddComponent<Train_WagonsRocket>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  wagon->rotaTurret = Gun(root);
  wagon->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // The list has a single start point, 1.5 units ahead on the pitch part, so rockets leave along
  // the gun's aim.
  wagon->rocketStartPos.push_back(Child(wagon->rotaTurret->rotaPartX, "Launcher", {0, 0, 1.5f})->GetTransform());
  return root;
}

Ref<GameObject> BuildTroopWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_troop_wagon", hub, live, dead);
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto wagon = root->AddComponent<Train_WagonsSpawmBot>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  // Side 0 is the right, at x 1.5, and side 1 the left. Both leaves of a side start at the same
  // spot and differ only in name, such as Door00 and Door01.
  for (int side = 0; side < 2; ++side) {
    auto& doors = side == 0 ? wagon->DoorRight : wagon->DoorLeft;
    const float x = side == 0 ? 1.5f : -1.5f;
    for (int leaf = 0; leaf < 2; ++leaf)
      doors.push_back(Child(rootTrans, "Door" + std::to_string(side) + std::to_string(leaf), {x, 1, 0}));
  }
  // Looks and windows are parallel lists: entry n of each window list belongs to look n, so all
  // five must stay equally long. Windows hang from the live body, not from their look, so
  // switching a look off does not hide its windows.
  for (int look = 0; look < 3; ++look) {
    wagon->ListWagons.push_back(Child(live->GetTransform(), "Look" + std::to_string(look), Vector3::Zero()));
    for (auto* set : {&wagon->window1, &wagon->window2, &wagon->window3, &wagon->window4})
      set->push_back(Child(live->GetTransform(), "Window" + std::to_string(look), Vector3::Zero()));
  }
  wagon->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  wagon->explosionPos = Child(rootTrans, "ExplosionAt", {0, 2, 0})->GetTransform();
  auto spawner = root->AddComponent<WagonsSpawmBot>();
  spawner->botNet = hub;
  spawner->SpawmPosList = {Child(rootTrans, "ExitRight", {2.5f, 0, 0})->GetTransform(),
                           Child(rootTrans, "ExitLeft", {-2.5f, 0, 0})->GetTransform()};
  // The four places stand at roof height 4 and run round the roof: front right, front left, back
  // left, back right. Code that picks a place by index depends on this order.
  spawner->ListPosBotOnWagons = {Child(rootTrans, "RoofFrontRight", {0.8f, 4, 1})->GetTransform(),
                                 Child(rootTrans, "RoofFrontLeft", {-0.8f, 4, 1})->GetTransform(),
                                 Child(rootTrans, "RoofBackLeft", {-0.8f, 4, -1})->GetTransform(),
                                 Child(rootTrans, "RoofBackRight", {0.8f, 4, -1})->GetTransform()};
  wagon->wagonsSpawmBot = spawner;
  return root;
}

// The test is true for BotTalibanOnTrain itself and for classes derived from it. As the branch not
// taken is never compiled for that Kind, a rider needs only the members of its own branch:
// fireEffect, or else rocket.
template <class Kind>
Ref<GameObject> BuildRoofSoldier(const std::string& model) {
  Ref<BotNetwork> hub = BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel body;
  body.model = model;
  body.healthBar = false;
  BotTemplates::AddHitZones(root, body, hub->health);
  hub->legal = Child(root->GetTransform(), "legal", {0, body.legalHeight, 0})->GetTransform();
  auto rider = root->AddComponent<Kind>();
  rider->botNet = hub;
  rider->FirePos = Child(root->GetTransform(), "FirePos", {0.2f, 1.4f, 0.5f})->GetTransform();
  if constexpr (std::is_base_of_v<BotTalibanOnTrain, Kind>) {
    // The flash is a child of the fire point, so it appears where the shot leaves, and it is
    // hidden until then.
    rider->fireEffect = Child(rider->FirePos, "Flash", Vector3::Zero());
    rider->fireEffect->SetActive(false);
  } else {
    rider->rocket = Templates::Get(ProjectileTemplates::kEnemyRocket);
  }
  return root;
}

// Adds the "Bot/" prefix itself, so callers pass the bare model name. If the name is already
// registered, the new builder is dropped.
void Register(const std::string& model, std::function<Ref<GameObject>()> build) {
  const std::string name = "Bot/" + model;
  if (!Templates::Contains(name)) Templates::Register(name, std::move(build));
}
}  // namespace

// Each match returns at once, so Fail is reached only by a name that none of the tests accept. A
// new model needs its line above it, and the name given to its builder must be the same as the one
// tested.
void TrainTemplates::RegisterModel(const std::string& model) {
  if (model == "enemy_train") return Register(model, BuildTrain);
  if (model == "enemy_train_mg_wagon") return Register(model, BuildMachineGunWagon);
  if (model == "enemy_train_rocket_wagon") return Register(model, BuildRocketWagon);
  if (model == "enemy_train_troop_wagon") return Register(model, BuildTroopWagon);
  if (model == "enemy_train_rifleman")
    return Register(model, [] { return BuildRoofSoldier<BotTalibanOnTrain>("enemy_train_rifleman"); });
  if (model == "enemy_train_rocketeer")
    return Register(model, [] { return BuildRoofSoldier<BotMerenaryOnTrainTr>("enemy_train_rocketeer"); });
  if (model == "enemy_train_old_rifleman")
    return Register(model, [] { return BuildRoofSoldier<BotOnTrainTr>("enemy_train_old_rifleman"); });
  TemplateKit::Fail(model, "not a model of the train");
}
