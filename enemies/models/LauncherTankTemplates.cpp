/*
 * Builds two tracked tanks from one shared hull description and registers the builder that matches
 * the requested model name. Both builders check the hull data, let VehicleTemplates build the
 * frame, then add a mover and an effect and hang turrets and launch points on the frame's body.
 * Rounds are taken from their templates during the build, which is why RegisterModel registers the
 * projectiles and the flame ball before it registers the builder.
 */
#include "enemies/models/LauncherTankTemplates.h"

#include <string>

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TankDrive.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/Tank9K35Move.h"
#include "enemies/models/TankMarkIVMove.h"
#include "enemies/models/TankTemplates.h"
#include "enemies/models/VehicleTemplates.h"

namespace {
using TemplateKit::Part;

// Both tanks start from this description, so a change to its zones, weak points or radius reaches
// the twin-flame tank too; that one replaces only the model name and the speed.
CarModel MissileLauncherHull() {
  CarModel h;
  h.model = LauncherTankTemplates::kMissileLauncher;
  h.agentRadius = 3;
  h.moveSpeed = 6;
  h.explosion = ProjectileTemplates::kEnemyExplosion;
  h.zones = {{"Hull", "Body", {0, 1, 0}, {3.2f, 1.4f, 6}}, {"Launcher", "Head", {0, 2.4f, 0}, {2.4f, 1, 3}}};
  h.weakPoints = {{"weak_track_left", "WeakPoint", {-1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}},
                  {"weak_track_right", "WeakPoint", {1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}}};
  h.gunMount = {0, 2.2f, 0};
  h.deadSteps = 6;
  return h;
}

Ref<GameObject> BuildMissileLauncher() {
  const CarModel m = MissileLauncherHull();
  VehicleTemplates::CheckCar(m);
  // Written as a negated comparison so that a NaN radius is refused as well as one of 2.5 or less.
  if (!(m.agentRadius > TankDrive::kMinAgentRadius))
    TemplateKit::Fail(m.model, "a tank's agent radius must exceed 2.5 (its corner test takes 2.5 from it)");
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = hull.hub->GetGameObject();
  auto tank = root->AddComponent<Tank9K35Move>();
  tank->rotaStopBody = hull.body;
  tank->wheelChain = VehicleTemplates::BuildTracks(hull);
  tank->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  tank->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  // The turret is a child of the body, so the mount, given in the vehicle's coordinates, is made
  // relative to the body's pivot. The launcher, the shaking rack and the tubes hang below it in a
  // chain, and each moves with the part above.
  tank->rotaTurret = Part(hull.body, "Turret", m.gunMount - m.bodyPivot);
  tank->rotaRocketlanch = Part(tank->rotaTurret, "Launcher", {0, 0.4f, -1});
  tank->ShakeRocketLanch = Part(tank->rotaRocketlanch, "LauncherRack", Vector3::Zero());
  // Tubes fill rows of three from left to right, then upwards: tube 0 is at x -0.5, y 0, and tube
  // 4 (4 % 3 = 1, 4 / 3 = 1) at x 0, y 0.4. They are children of the rack, so its kick moves them
  // as well.
  for (int i = 0; i < LauncherTankTemplates::kLauncherTubes; ++i)
    tank->rocketLanchsPos.push_back(
        Part(tank->ShakeRocketLanch, "Tube" + std::to_string(i),
             {0.5f * static_cast<float>(i % 3) - 0.5f, 0.4f * static_cast<float>(i / 3), 1.5f}));
  // The rack kicks back 4 degrees at each launch and settles within a quarter second.
  tank->rotaRocketLanchOnFire = AnimationCurve{{0, 0}, {0.05f, 4}, {0.25f, 0}};
  tank->rocketSource = TemplateKit::Round(ProjectileTemplates::kEnemyRocket);
  auto effect = root->AddComponent<Tank9K35Effect>();
  effect->moveSc = tank;
  // The damaged step shows at low health; the launcher never blows itself up.
  effect->autoExplosion = false;
  effect->carMoveBase = tank;
  VehicleTemplates::FinishCar(m, hull, tank, effect);
  return root;
}

// This tank does not go through FinishCar as the missile launcher does, so the mover's hub and
// agent are set here by hand and the ground tilt is added at the end.
Ref<GameObject> BuildTwinFlameTank() {
  CarModel m = MissileLauncherHull();
  m.model = LauncherTankTemplates::kTwinFlameTank;
  m.moveSpeed = 5;
  VehicleTemplates::CheckCar(m);
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = hull.hub->GetGameObject();
  auto tank = root->AddComponent<TankMarkIVMove>();
  tank->botNet = hull.hub;
  tank->botAgent = hull.agent;
  // The side turrets face outward; their guns pitch under them.
  for (const bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    Ref<Transform> turret = Part(hull.body, left ? "FlameTurretL" : "FlameTurretR", {1.8f * side, 0.6f, 0});
    // A yaw of -90 degrees turns the left turret's forward axis to -x, +90 turns the right one's
    // to +x. The gun and nozzle offsets below are in that turned frame, so their z points away
    // from the hull.
    turret->SetLocalRotation(Quaternion::Euler(0, 90 * side, 0));
    Ref<Transform> gun = Part(turret, left ? "FlameGunL" : "FlameGunR", {0, 0.2f, 0.3f});
    Ref<Transform> nozzle = Part(gun, left ? "FlameNozzleL" : "FlameNozzleR", {0, 0, 1});
    (left ? tank->rotaTurretL : tank->rotaTurretR) = turret;
    (left ? tank->rotaCanonL : tank->rotaCanonR) = gun;
    (left ? tank->flamePosL : tank->flamePosR) = nozzle;
  }
  tank->cannonStartPos = Part(hull.body, "CannonStart", {0, 0.4f, 3.5f});
  tank->bulletSource = TemplateKit::Round(ProjectileTemplates::kEnemyRocket);
  tank->flameSpraySource = TemplateKit::Round(TankTemplates::kFlameBall);
  // From standing to the cruise speed in 5 s (key 1 takes the statistics' speed).
  tank->moveSpeed = AnimationCurve{{0, 1}, {5, m.moveSpeed}};
  auto effect = root->AddComponent<TankMarkIVTwinEffect>();
  effect->moveSc = tank;
  effect->autoExplosion = false;
  VehicleTemplates::AddGroundTilt(m, hull);
  return root;
}
}  // namespace

void LauncherTankTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  Ref<GameObject> (*build)() = model == kMissileLauncher ? BuildMissileLauncher
                               : model == kTwinFlameTank ? BuildTwinFlameTank
                                                         : nullptr;
  // Fail does not return, so a null builder never reaches the registry.
  if (!build) TemplateKit::Fail(model, "not a tracked launcher");
  // The twin's flame turrets throw the tanks' flame ball.
  TankTemplates::RegisterFlameBall();
  const std::string name = "Bot/" + model;
  if (!Templates::Contains(name)) Templates::Register(name, build);
}
