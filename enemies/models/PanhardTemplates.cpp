/*
 * Builds two bot templates in code, a rocket car and the group bot, and registers each as a
 * factory under its model name. Registration stores the factory and then fetches the template
 * once, so a part that was not wired up is reported then and not at the first spawn. The car
 * starts from the shared vehicle frame, gains its own aiming, launching and knock-out nodes, and
 * goes back to the shared code to be finished. The group has no hull, only a hub, a group
 * component and a bar. The rocket and explosion templates are fetched by name during a car's
 * build, so they have to be registered before it.
 */
#include "enemies/models/PanhardTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/PanhardAMLGroup.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

constexpr const char* kGroupModel = "enemy_panhard_group";

Ref<GameObject> BuildCar(const PanhardCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<PanhardAML90Move>();
  // The intact hull carries the swaying body and the recoil rig; a wreck stands in for it while
  // the car is knocked out.
  car->Vehicalbody = Child(frame.tilt, "Hull", Vector3::Zero());
  // The turret is parented to this body further down, so switching Hull off takes turret and
  // launcher with it, while Wreck, a child of the tilt node, can still be shown.
  frame.body->SetParent(car->Vehicalbody->GetTransform(), true);
  car->rotaStopBody = frame.body;
  car->rotaFireBody = Part(car->Vehicalbody->GetTransform(), "FireAim", m.car.bodyPivot);
  car->rotaFireChil = Part(car->rotaFireBody, "FireRock", Vector3::Zero());
  // Mount and pivot are both measured from the car, but the turret is a child of the body, so the
  // pivot is subtracted. With a pivot 1 high, a mount at 2.1 gives a local height of 1.1.
  car->rotaTurret = Part(frame.body, "Turret", m.car.gunMount - m.car.bodyPivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "Launcher", Vector3::Zero());
  car->rocketLanchsPos = Part(car->rotaRocketLanch, "LaunchPoint", m.launchPoint);
  car->EffectFire = Hidden(car->rotaRocketLanch, "LaunchFlash", m.launchPoint);
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->ExplosionEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  const Ref<Transform>& rootTrans = root->GetTransform();
  car->StepRecover = Hidden(frame.tilt, "Wreck", m.car.bodyPivot);
  // Wreck stands at the body's pivot, so the same subtraction puts its gun where the intact turret
  // was.
  car->RecoverGunRota = Part(car->StepRecover->GetTransform(), "WreckGun", m.car.gunMount - m.car.bodyPivot);
  car->recoverSmokeEffect = Hidden(rootTrans, "KnockOutSmoke", {0, 1.5f, 0});
  car->iconRecover = Hidden(rootTrans, "KnockOutIcon", {0, m.car.legalHeight + 2, 0});
  car->iconRecoverProgress = car->iconRecover->AddComponent<Image>();
  car->recoverEffect = Hidden(rootTrans, "RepairSparks", {0, 1.5f, 0});
  car->recoveryEffect = Hidden(rootTrans, "RepairGlow", {0, 1.5f, 0});
  car->BonusDamageEffect = {Hidden(car->rotaTurret, "BonusGlow", Vector3::Zero())};
  const float half = m.car.track / 2;
  // The wheels hang on the root, so the hull's sway does not move them. A track of 2 and a wheel
  // base of 3 put the front pair at x -1 and 1, z 1.5, and the single back node at z -1.5.
  car->wheelLeftRotaX = Part(rootTrans, "WheelLeft", {-half, 0.4f, m.car.wheelBase / 2});
  car->wheelRightRotaX = Part(rootTrans, "WheelRight", {half, 0.4f, m.car.wheelBase / 2});
  car->BackWheel = Part(rootTrans, "WheelBack", {0, 0.4f, -m.car.wheelBase / 2});
  // A short sway at each stop, which the recoil plays backwards.
  car->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.2f, -4}, {0.6f, 0}};
  car->rotaBodyOnStopY = AnimationCurve{{0, 0}, {0.6f, 0}};
  auto effect = root->AddComponent<PanhardAML90Effect>();
  effect->moveSc = car;
  effect->carMoveBase = car;
  // The mover's botNet and botAgent are not set in this function, yet RegisterCar demands both.
  // Finishing comes last because it takes the mover and the effect already wired.
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  return root;
}

Ref<GameObject> BuildGroup(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  hub->legal = Part(root->GetTransform(), "legal", {0, 1, 0});
  root->AddComponent<PanhardAMLGroup>()->botNet = hub;
  // The group's bar: three strips under a hidden node, three equal segments from red to green.
  Ref<GameObject> bar = Child(root->GetTransform(), "GroupBar", {0, 4, 0});
  int order = 0;
  // The order rises with creation: Next gets 0, Notice 1 and Current 2, so Current is drawn over
  // the other two.
  for (const char* strip : {"Next", "Notice", "Current"})
    Child(bar->GetTransform(), strip, Vector3::Zero())->AddComponent<BarPicture>()->sortingOrder = order++;
  bar->SetActive(false);
  auto control = root->AddComponent<PanhardAMLHealBar>();
  control->botNet = hub;
  control->healthBarTrans = bar->GetTransform();
  control->numberHealthBar = {{100, Color::Red()}, {100, Color::Yellow()}, {100, Color::Green()}};
  hub->healthBar = bar->GetTransform();
  return root;
}
}  // namespace

const std::vector<PanhardCarModel>& PanhardTemplates::Cars() {
  static const std::vector<PanhardCarModel> models = [] {
    PanhardCarModel car;
    car.car.model = "enemy_panhard_rocket_car";
    car.car.explosion = ProjectileTemplates::kEnemyExplosion;
    car.car.gunMount = {0, 2.1f, -0.2f};
    car.car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.2f, 4.6f}},
                     {"Turret", "Head", {0, 1.9f, -0.2f}, {1.4f, 0.6f, 1.6f}}};
    return std::vector<PanhardCarModel>{car};
  }();
  return models;
}

void PanhardTemplates::RegisterCar(const PanhardCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  // A name already registered ends the call here, so repeating it neither replaces the factory nor
  // runs the checks again.
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The factory keeps its own copy of the model, so the caller's object need not outlive this
  // call.
  Templates::Register(name, [model] { return BuildCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  // A failed build gives a null car, and the null test comes first below, so nothing is read
  // through a null template. Fail must not return, as the later tests use the car.
  Ref<PanhardAML90Move> car = built ? built->GetComponent<PanhardAML90Move>() : Ref<PanhardAML90Move>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<PanhardAML90Effect>())
    Fail(model.car.model, "the car cannot drive");
  if (!car->rocketSource || !car->rocketLanchsPos) Fail(model.car.model, "no rocket template or launch point");
  // The recoil starts from the stop sway's last key.
  if (car->rotaBodyOnStopX.Length() == 0) Fail(model.car.model, "the recoil needs the stop sway's keys");
}

void PanhardTemplates::RegisterGroup(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, [model] { return BuildGroup(model); });
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<PanhardAMLGroup>() || !built->GetComponent<PanhardAMLHealBar>())
    Fail(model, "the group has no group component or bar");
}
