/*
 * Builds the two Sherpa cars and the pair bot in code and registers a builder for each under its
 * "Bot/" name. The data lists supply the car values; a register call skips names already taken,
 * stores the builder, then fetches the template back to prove that the parts its driver needs are
 * there. Both car builders keep one order: frame, mover, turret chain, wheels, effect, then
 * FinishCar, and only then is the map check passed from the effect to the mover. The pair bot is
 * put together without a car frame.
 */
#include "enemies/models/SherpaTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/models/SherpaM2H2Move.h"
#include "enemies/models/SherpaRWSCamoMove.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

constexpr const char* kPairModel = "enemy_rws_camo_duo";

// Both cars share this hull and differ only in model name; fields not set here keep the CarModel
// defaults. The zones stack without a gap: the hull box is centred at 0.9 and 1.2 high, so it ends
// at 1.5, where the cabin box (centre 1.8, height 0.6) begins. The cabin ends at 2.1, which is the
// height of the gun mount, so change these numbers together.
CarModel SherpaHull(const std::string& model) {
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.gunMount = {0, 2.1f, -0.2f};
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4.4f}}, {"Cabin", "Head", {0, 1.8f, 0.4f}, {1.6f, 0.6f, 1.6f}}};
  return car;
}

// The wheels both models spin: the front pair and the rear axle.
template <class Mover>
void AddWheels(const Ref<Mover>& car, const CarModel& m, const Ref<Transform>& rootTrans) {
  // The wheels hang from the root, not from the body, so turning the body part does not carry them
  // along. A track of 2 would put the front pair at x -1 and 1; the rear axle is one part in the
  // middle.
  const float half = m.track / 2;
  car->wheelLeftRotaX = Part(rootTrans, "WheelLeft", {-half, 0.4f, m.wheelBase / 2});
  car->wheelRightRotaX = Part(rootTrans, "WheelRight", {half, 0.4f, m.wheelBase / 2});
  car->WheelBackRota = Part(rootTrans, "WheelBack", {0, 0.4f, -m.wheelBase / 2});
}

Ref<GameObject> BuildCamoCar(const SherpaCamoCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto car = root->AddComponent<SherpaRWSCamoMove>();
  car->rotaStopBody = frame.body;
  // gunMount is given in the car's space while the turret is a child of the body, so the pivot is
  // taken off. With a pivot of {0, 1, 0}, the mount {0, 2.1, -0.2} becomes {0, 1.1, -0.2}.
  car->rotaTurret = Part(frame.body, "Turret", m.car.gunMount - pivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "Launcher", Vector3::Zero());
  car->gunMuzzle = Hidden(car->rotaRocketLanch, "GunFlash", {0, 0, 1});
  // Launch points are local to the launcher and need no pivot correction, so they turn with it.
  // List order is kept: the four default points run from x -0.3 to 0.3.
  for (size_t i = 0; i < m.launchPoints.size(); ++i)
    car->rocketLanchsPos.push_back(Part(car->rotaRocketLanch, "LaunchPoint" + std::to_string(i), m.launchPoints[i]));
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  AddWheels(car, m.car, rootTrans);
  // Adding pivot.y back cancels the height part of the subtraction, so both doors end up at local
  // height 0, level with the body's own origin, whatever the pivot's height is. Only x and z are
  // really shifted.
  car->Door = {Child(frame.body, "DoorLeft", Vector3{-m.car.track / 2, 0, 0.3f} - pivot + Vector3{0, pivot.y, 0}),
               Child(frame.body, "DoorRight", Vector3{m.car.track / 2, 0, 0.3f} - pivot + Vector3{0, pivot.y, 0})};
  car->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
  // The rush eases off over the last 20 units before the drift; after it, over the last 5 of a leg.
  car->speedUpOnDrift = AnimationCurve{{10, 0.6f}, {30, 1}};
  car->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  auto troops = root->AddComponent<SherpaRWSCamoSpawmBot>();
  for (size_t i = 0; i < m.doorPoints.size(); ++i)
    troops->listSpawmBot.push_back(Part(rootTrans, "DoorPoint" + std::to_string(i), m.doorPoints[i]));
  // front() needs a non-empty list; RegisterCamoCar refuses a model without door points before
  // this builder is stored. With the default points this is the one at x -1.4.
  troops->spawmPos = troops->listSpawmBot.front();
  car->spawmBotBaseSc = troops;
  auto repair = root->AddComponent<RecoverHP>();
  repair->botNet = frame.hub;
  // Regeneration starts switched off, so the car does not repair itself until other code enables
  // the component.
  repair->SetEnabled(false);
  car->recoverHP = repair;
  car->preventPlayerRocket = VehicleTemplates::BuildInterceptorGuard(frame, m.interceptorPoints, pivot);
  auto effect = root->AddComponent<SherpaRWSCamoEffect>();
  effect->moveSc = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  // Nothing in this function fills rotaBodyOnMapSc, so it is read only after FinishCar has been
  // given the effect. Moving this line up would risk copying an unset reference.
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// The shorter sibling of BuildCamoCar: the same turret chain and wheels, but no rockets, doors,
// troops, repair or interceptors. The cradle sits at the turret's origin, and the flash is one
// unit ahead of it.
Ref<GameObject> BuildGunCar(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<SherpaM2H2Move>();
  car->rotaStopBody = frame.body;
  car->rotaTurret = Part(frame.body, "Turret", m.gunMount - m.bodyPivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "GunCradle", Vector3::Zero());
  car->gunMuzzle = Hidden(car->rotaRocketLanch, "GunFlash", {0, 0, 1});
  AddWheels(car, m, root->GetTransform());
  auto effect = root->AddComponent<SherpaM2H2Effect>();
  effect->moveSc = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

Ref<GameObject> BuildPair(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  // The pair gets no hit zone here, only this point one unit above its root.
  hub->legal = Part(root->GetTransform(), "legal", {0, 1, 0});
  root->AddComponent<SherpaRWSCamoDuoMove>()->botNet = hub;
  return root;
}
}  // namespace

const std::vector<SherpaCamoCarModel>& SherpaTemplates::CamoCars() {
  // Built once on the first call and kept for the program's life, so the returned reference stays
  // valid. Only the hull is filled in; launch, door and interceptor points keep the defaults of
  // SherpaCamoCarModel.
  static const std::vector<SherpaCamoCarModel> models = [] {
    SherpaCamoCarModel car;
    car.car = SherpaHull("enemy_rws_camo_car");
    return std::vector<SherpaCamoCarModel>{car};
  }();
  return models;
}

const std::vector<CarModel>& SherpaTemplates::GunCars() {
  static const std::vector<CarModel> models = {SherpaHull("enemy_m2h2_car")};
  return models;
}

void SherpaTemplates::RegisterCamoCar(const SherpaCamoCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  if (model.launchPoints.empty()) Fail(model.car.model, "the salvo needs a launch point");
  // The troop drop opens two side doors and lets the riders out by them.
  if (model.doorPoints.empty()) Fail(model.car.model, "the troop drop needs a door point");
  // The lambda holds its own copy of the model, so the caller's object may be gone by the time the
  // builder runs.
  Templates::Register(name, [model] { return BuildCamoCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<SherpaRWSCamoMove> car = built ? built->GetComponent<SherpaRWSCamoMove>() : Ref<SherpaRWSCamoMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<SherpaRWSCamoEffect>())
    Fail(model.car.model, "the car cannot drive");
  if (!car->rocketSource || !car->spawmBotBaseSc || !car->recoverHP)
    Fail(model.car.model, "no rocket template, troop spawner or regeneration");
}

void SherpaTemplates::RegisterGunCar(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model);
  Templates::Register(name, [model] { return BuildGunCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<SherpaM2H2Move> car = built ? built->GetComponent<SherpaM2H2Move>() : Ref<SherpaM2H2Move>();
  if (!car || !car->botNet || !car->botAgent || !car->rotaTurret || !built->GetComponent<SherpaM2H2Effect>())
    Fail(model.model, "the gun car cannot drive or has no turret");
}

// The model name itself is not checked, so whatever name is passed gets a pair bot; a name already
// registered is left as it is.
void SherpaTemplates::RegisterCamoPair(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, [model] { return BuildPair(model); });
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<SherpaRWSCamoDuoMove>()) Fail(model, "the pair has no pair component");
}
