/*
 * Builds the hovering drones and their group leader in code and registers them as templates. For a
 * drone, Register checks the DroneModel data, stores a builder, then fetches the template and
 * checks the built object. Build makes the common aircraft frame and passes it by kind to one
 * function, which adds the mover and effect, finishes the frame, hangs the weapons and links the
 * parts. The leader has no DroneModel and takes a path of its own.
 */
#include "enemies/rotor/DroneTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/BusterDrone_Shoot_Move.h"
#include "enemies/air/DroneMove.h"
#include "enemies/air/DroneScifiMove.h"
#include "enemies/air/PBRDroneGroup.h"
#include "enemies/common/TemplateKit.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// The bobbing on the body, rocking its shell.
Ref<BellUHFloatBody> Bobbing(const Ref<Transform>& body) {
  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  bob->curveX = TemplateKit::Drift(0.1f, 4);
  bob->curveY = TemplateKit::Drift(0.15f, 2);
  bob->curveZ = TemplateKit::Drift(0.1f, 4);
  bob->rotaBody = Part(body, "Shell", Vector3::Zero());
  // The bobbing starts disabled. Each drone builder stores the returned component in its effect's
  // floatBody, which is the handle for switching it on; CheckBuilt refuses a drone without it.
  bob->SetEnabled(false);
  return bob;
}

// Gives a drone a gun on its body and moves the frame's muzzle under that gun, so shots follow its
// aim. With the gun unturned, the muzzle ends up at {0, -0.3, 1.0} from the body: 0.4 for the gun
// plus 0.6 for the muzzle. It takes a HoverDroneMoveBase, so it serves both the turret and the
// buster.
void Arm(HoverDroneMoveBase& mover, const AirTemplates::Frame& frame) {
  mover.gunRota = Part(frame.body, "Gun", {0, -0.3f, 0.4f});
  mover.muzzle = frame.muzzle;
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
  // Model() does not set this time, so the buster in Models() uses the DroneModel default of 3.
  mover->StopAttackTime = m.stopAttackTime;
  // A mask with bit 0 set, so it selects layer 0 alone.
  mover->groundMask = 1;
  // A vertical move eases in and out over its three seconds.
  mover->moveCurveUpDown = AnimationCurve{{0, 0}, {1.5f, 1}, {3, 0}};
  // Sits at the same offset on the gun as the muzzle set by Arm, so beam and bullets leave from
  // one point. Move both if the gun's length changes.
  Ref<GameObject> laser = Hidden(mover->gunRota, "Laser", {0, 0, 0.6f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mover->laserBeamSc = laser->AddComponent<LaserBeamSetting>();
  mover->laserBeamSc->fireNormal = Hidden(laser->GetTransform(), "FireNormal", Vector3::Zero());
  mover->effectSc = effect;
  effect->moveScript = mover;
  effect->floatBody = Bobbing(frame.body);
}

// Does the arming itself instead of calling Arm, because its gun hangs from a turret and not
// straight from the body. Adding up the offsets at rest, the muzzle is at {0, -0.5, 0.8} from the
// body: -0.4 and -0.1 in height, 0.3 and 0.5 forward.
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
  mover->turretRota = Part(body, "Turret", {0, -0.4f, 0});
  mover->gunRota = Part(mover->turretRota, "Gun", {0, -0.1f, 0.3f});
  mover->muzzle = frame.muzzle;
  frame.muzzle->GetTransform()->SetParent(mover->gunRota, false);
  frame.muzzle->GetTransform()->SetLocalPosition({0, 0, 0.5f});
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  Ref<GameObject> laser = Hidden(mover->gunRota, "Laser", {0, 0, 0.5f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mover->laserBeamSc = laser->AddComponent<LaserBeamSetting>();
  // The notice hangs from the root, so it stays level above the drone while the body banks.
  mover->notiObj = Hidden(root->GetTransform(), "Notice", {0, 1.5f, 0});
  effect->moveScript = mover;
  effect->floatBody = Bobbing(body);
}

Ref<GameObject> Build(const DroneModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  // There is no default case, so a compiler with switch warnings on points out a new Kind left
  // without a builder. Such a kind would come back as the bare frame, and CheckBuilt would then
  // look for its effect.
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
  hub->legal = leader->rotaBody;
  leader->moveSpeed = 15;
  leader->rotaSpeed = 40;
  // The formation's parent is a sibling of Body, not a child, so tilting the leader's body does
  // not tilt the places its drones follow.
  leader->droneChilParent = Part(root->GetTransform(), "Formation", Vector3::Zero());
  leader->tempChilPosSource = Child(root->GetTransform(), "FollowPoint", Vector3::Zero());
  leader->callFighter = root->AddComponent<CallFighterDropBomb>();
  leader->callFighter->botNet = hub;
  leader->callFighter->FighterSource = Child(root->GetTransform(), "StrikeFighter", Vector3::Zero());
  leader->callFighter->bombSource = Round(ProjectileTemplates::kEnemyRocket);
  return root;
}

// Runs before anything is registered, so bad data never takes up a template name. The name is
// tested first because the other errors quote it.
void CheckData(const DroneModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  // Written as !(x > 0) so that NaN is refused along with zero and negative values; x <= 0 would
  // let NaN through.
  if (!(m.frame.moveSpeed > 0) || !(m.frame.rotaSpeed > 0))
    TemplateKit::Fail(name, "the speed and turn rate must be positive");
  if (m.frame.deadSteps < 3 || m.frame.deadSteps > 6) TemplateKit::Fail(name, "a drone has 3 to 6 damage steps");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a drone needs the explosion of its wreck");
  // The stop time is tested for the buster alone; the other builders do not read it.
  if (!(m.attackTime > 0) || (m.kind == DroneModel::Kind::Buster && !(m.stopAttackTime > 0)))
    TemplateKit::Fail(name, "a drone's attack times must be positive");
}

void CheckBuilt(const DroneModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  // A null template leaves the hub null as well, so this also guards the uses of built below.
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  Ref<HoverDroneMoveBase> mover = built->GetComponent<HoverDroneMoveBase>();
  Ref<HoverDroneEffectBase> effect = built->GetComponent<HoverDroneEffectBase>();
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect || !effect->floatBody)
    TemplateKit::Fail(name, "the drone has no mover, effect or bobbing");
  // A null mover is allowed here: a drone whose mover is not a HoverDroneMoveBase skips this test,
  // having already passed the one for AirPlaneMoveBase.
  if (mover && !mover->bulletHitEffect)
    TemplateKit::Fail(name, "no impact effect '" + std::string(ProjectileTemplates::kRocketExplosion) + "'");
  if (!effect->explosionObject) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
}

// Fills in what the three drones share, such as a turn rate of 90 and four damage steps, which
// lies within the 3 to 6 that CheckData accepts. Kind, name, speed and attack time are left to
// vary.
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
}  // namespace

const std::vector<DroneModel>& DroneTemplates::Models() {
  using K = DroneModel::Kind;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<DroneModel> models{
      Model("enemy_drone_turret", K::Turret, 20, 1.5f),
      Model("enemy_drone_buster", K::Buster, 10, 5),
      Model("enemy_drone_laser", K::Laser, 10, 2),
  };
  return models;
}

void DroneTemplates::Register(const DroneModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  // The first registration of a name wins: a later DroneModel with the same name but other speeds
  // is ignored without an error.
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}

void DroneTemplates::RegisterGroupLeader(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] { return BuildLeader(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<PBRDroneGroup> leader = built ? built->GetComponent<PBRDroneGroup>() : Ref<PBRDroneGroup>();
  // The leader test comes first, as callFighter is read through it. BuildLeader always creates
  // callFighter, so the bomb template is the part that can be missing.
  if (!leader || !leader->callFighter->bombSource)
    TemplateKit::Fail(model,
                      "the group needs its strike's bomb '" + std::string(ProjectileTemplates::kEnemyRocket) + "'");
}
