/*
 * Builds the boxing mech, its tracked gun and the group that brings them in, and registers each
 * builder under "Bot/" plus the model name. RegisterModel is the way in: it registers the
 * projectile templates, which the builders fetch by name, then registers the wanted builder,
 * fetches its template and checks the parts it needs. Within a builder the hub comes first,
 * because the other components point back to it, and later components copy references already set
 * on the mover. The mech's attack timing lives in its clips: their events carry the moments to
 * fire and the moments to ask for a new action.
 */
#include "enemies/models/BoxingMechTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TankDrive.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/MechBoxingEffect.h"
#include "enemies/models/MechBoxingGroup.h"
#include "enemies/models/MechBoxingMove.h"
#include "enemies/models/VehicleTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace {
using Events = MechBoxingAtorEvents::MechBoxingAnimEvents;
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Zone;

// Event times are on the same scale as the length given here, so a shorter clip needs its events
// moved in with it. Clips play once unless loop is passed.
AnimationClipRef Clip(const char* name, float length, bool loop = false) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// The enum value travels as the event's integer argument, so one receiver name serves all the
// values. That name is a plain string: renaming the receiver would not show up as a compile error.
void Raise(const AnimationClipRef& clip, float at, Events e) { clip->AddEvent(at, "AtorEvent", static_cast<int>(e)); }

// The mech's clips: the landing and the show, the walk and the slide whose end asks for the next
// action, the weapon changes driving the arms, the three attacks and the repair.
std::shared_ptr<AnimatorController> MechController() {
  auto c = std::make_shared<AnimatorController>("MechBoxing");
  // Parameters are matched by string with the transitions below, so a spelling has to be changed
  // in both places together.
  for (const char* t : {"DropDone", "RecoverTime", "PunchFireRocket", "GunAttack", "FlyAttack", "StartSlide",
                        "ChangeToGun", "ChangeToRocket", "ChangeToBigRocket", "StopGunAttack"})
    c->AddTrigger(t);
  // These two are bools, not triggers: they keep their value until code changes it, while a
  // trigger is used up by the transition it starts.
  c->AddBool("IsMoveing");
  c->AddBool("EndSlide");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  // Drop loops because the fall has no fixed length; DropDone alone leads on to Land.
  base.AddState("Drop", Clip("Drop", 1, true));
  AnimationClipRef land = Clip("Land", 1);
  Raise(land, 0.5f, Events::StartPerformances);
  base.AddState("Land", land);
  AnimationClipRef show = Clip("Performances", 2);
  Raise(show, 2, Events::PerformancesDone);
  base.AddState("Performances", show);
  base.AddState("Idle", Clip("Idle", 1, true));
  base.AddState("Walk", Clip("Walk", 1, true));
  base.AddState("Slide", Clip("Slide", 1, true));
  AnimationClipRef slideEnd = Clip("SlideEnd", 0.5f);
  Raise(slideEnd, 0.5f, Events::ReadyNewAction);
  base.AddState("SlideEnd", slideEnd);
  // In the weapon changes, argument 0 goes to the arm pair being left and 1 to the pair taken up.
  // Here the punch arms go at 0, the guns come at 0.5 and the mech reports ready at 1.
  AnimationClipRef toGun = Clip("ChangeToGun", 1);
  toGun->AddEvent(0, "ChangePunch", 0);
  toGun->AddEvent(0.5f, "ChangeGun", 1);
  Raise(toGun, 1, Events::ReadyNewAction);
  base.AddState("ChangeToGun", toGun);
  // This change raises no ReadyNewAction and has no timed way back to Idle. It waits for the
  // PunchFireRocket trigger, and the attack's own clip reports ready at its end.
  AnimationClipRef toRocket = Clip("ChangeToRocket", 0.6f);
  toRocket->AddEvent(0, "ChangeGun", 0);
  toRocket->AddEvent(0.3f, "ChangeRocket", 1);
  base.AddState("ChangeToRocket", toRocket);
  // Four rockets leave 0.3 apart, right then left, first straight and then curved. The ready event
  // comes another 0.3 after the last one, at the clip's full length, so no launch is cut off by
  // the next action.
  AnimationClipRef punch = Clip("PunchFireRocket", 1.5f);
  Raise(punch, 0.3f, Events::SpawmStraightRocketR);
  Raise(punch, 0.6f, Events::SpawmStraightRocketL);
  Raise(punch, 0.9f, Events::SpawmCurveRocketR);
  Raise(punch, 1.2f, Events::SpawmCurveRocketL);
  Raise(punch, 1.5f, Events::ReadyNewAction);
  base.AddState("PunchFireRocket", punch);
  AnimationClipRef toBig = Clip("ChangeToBigRocket", 1);
  toBig->AddEvent(0, "ChangeRocket", 0);
  toBig->AddEvent(0.5f, "ChangeBigRocket", 1);
  Raise(toBig, 1, Events::ReadyNewAction);
  base.AddState("ChangeToBigRocket", toBig);
  // The attack loops without a ready event, so it lasts until StopGunAttack leads to GunEnd, whose
  // end asks for the next action.
  AnimationClipRef gun = Clip("GunAttack", 1, true);
  Raise(gun, 0, Events::StartGunAttack);
  base.AddState("GunAttack", gun);
  AnimationClipRef gunEnd = Clip("GunEnd", 0.5f);
  Raise(gunEnd, 0.5f, Events::ReadyNewAction);
  base.AddState("GunEnd", gunEnd);
  AnimationClipRef fly = Clip("FlyAttack", 2);
  Raise(fly, 1, Events::SpawmRocketOnFly);
  Raise(fly, 2, Events::ReadyNewAction);
  base.AddState("FlyAttack", fly);
  AnimationClipRef recover = Clip("Recover", 3.5f);
  Raise(recover, 3.5f, Events::ReadyNewAction);
  base.AddState("Recover", recover);

  base.AddAnyStateTransition("Land").If("DropDone");
  // Exit time is a fraction of the clip, not a time: 1 means played to the end. Land takes 1 and
  // Performances 2, so Idle follows 3 after landing starts.
  base.AddTransition("Land", "Performances").ExitTime(1);
  base.AddTransition("Performances", "Idle").ExitTime(1);
  // Walk has no direct transition back to Idle. The way there leads through SlideEnd, whose end
  // raises ReadyNewAction; clearing IsMoveing does not end the walk by itself.
  base.AddTransition("Idle", "Walk").If("IsMoveing");
  base.AddTransition("Walk", "Slide").If("StartSlide");
  // EndSlide ends a walk with or without a slide. Being a bool, it has to be cleared before the
  // next walk, or Walk would leave for SlideEnd at once.
  base.AddTransition("Walk", "SlideEnd").If("EndSlide");
  base.AddTransition("Slide", "SlideEnd").If("EndSlide");
  base.AddTransition("SlideEnd", "Idle").ExitTime(1);
  base.AddAnyStateTransition("ChangeToGun").If("ChangeToGun");
  base.AddAnyStateTransition("ChangeToRocket").If("ChangeToRocket");
  // Unlike the gun and fly attacks, the rocket attack is not entered from any state, just from the
  // change to rockets or from Idle.
  base.AddTransition("ChangeToRocket", "PunchFireRocket").If("PunchFireRocket");
  base.AddTransition("Idle", "PunchFireRocket").If("PunchFireRocket");
  base.AddAnyStateTransition("ChangeToBigRocket").If("ChangeToBigRocket");
  base.AddAnyStateTransition("GunAttack").If("GunAttack");
  base.AddTransition("GunAttack", "GunEnd").If("StopGunAttack");
  base.AddAnyStateTransition("FlyAttack").If("FlyAttack");
  base.AddAnyStateTransition("Recover").If("RecoverTime");
  // The states that finish by themselves. ChangeToRocket and GunAttack are not in the list because
  // they wait for a trigger, and a timed exit would end them early.
  for (const char* s : {"ChangeToGun", "PunchFireRocket", "ChangeToBigRocket", "GunEnd", "FlyAttack", "Recover"})
    base.AddTransition(s, "Idle").ExitTime(1);
  return c;
}

// One arm's clips: every weapon change of the arm pairs, the gun's spin and the back arms' show,
// fire and hide.
std::shared_ptr<AnimatorController> ArmController() {
  // The arm controller has neither parameters nor transitions, so its states are entered by being
  // played by name, and a finished clip does not lead back to Rest.
  auto c = std::make_shared<AnimatorController>("MechBoxingArm");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Rest", Clip("Rest", 1, true));
  // State and clip share one name, so the string used to play a state is the one listed here.
  for (const char* s :
       {"ChangeArmStart", "ChangeArmEnd", "ChangeGunStart", "ChangeGunEnd", "ChangeRocketStart", "ChangeRocketEnd",
        "ChangeBigRocketStart", "ChangeBigRocketEnd", "Arm_RocketShow", "Arm_RocketFire", "Arm_RocketHiden"})
    base.AddState(s, Clip(s, 0.5f));
  base.AddState("MechBoxing_GunRota", Clip("MechBoxing_GunRota", 0.5f, true));
  return c;
}

// Returns the Animator rather than the object, since callers store that; the object stays
// reachable through it. Each arm gets a controller of its own.
Ref<Animator> Arm(const Ref<Transform>& parent, const std::string& name, Vector3 at, bool shown = true) {
  Ref<GameObject> arm = shown ? Child(parent, name, at) : Hidden(parent, name, at);
  return arm->AddComponent<Animator>(ArmController());
}

Ref<GameObject> BuildMech() {
  Ref<BotNetwork> hub = BotRoot(BoxingMechTemplates::kMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->speed = 15;
  // The agent moves the root but does not turn it. Facing belongs to RotaBody below, so the two do
  // not fight over the rotation.
  agent->updateRotation = false;
  Zone(rt, "Body", "Body", {0, 3, 0}, {3, 4, 2});
  hub->legal = Part(rt, "legal", {0, 3, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 7, 0})->healthBarTrans;
  auto mech = root->AddComponent<MechBoxingMove>();
  mech->botNet = hub;
  mech->botAgent = agent;
  mech->rotaSpeed = 180;
  mech->reCalcuratorPath = true;
  // Nodes nest as root, RotaBody, MoveBody, and then the launch points, shields and model, which
  // therefore follow both turning and body motion. The three wreck bodies hang on the root and do
  // not.
  mech->rotaBody = Part(rt, "RotaBody", Vector3::Zero());
  mech->MoveBody = Child(mech->rotaBody, "MoveBody", Vector3::Zero());
  const Ref<Transform>& body = mech->MoveBody->GetTransform();
  mech->HipTrans = Part(body, "Hip", {0, 1.5f, 0});
  mech->DeadFlyBody = Hidden(rt, "DeadFlyBody", Vector3::Zero());
  mech->DeadOnLandBody = Hidden(rt, "DeadOnLandBody", Vector3::Zero());
  mech->BreakPartBody = Hidden(rt, "BreakPartBody", Vector3::Zero());
  mech->weakPointMask = Hidden(body, "WeakPointMask", {0, 3, 1});
  mech->StraightRocketPosR = Part(body, "StraightRocketPosR", {1.5f, 3, 1});
  mech->StraightRocketPosL = Part(body, "StraightRocketPosL", {-1.5f, 3, 1});
  mech->CuverRocketPosR = Part(body, "CuverRocketPosR", {1.5f, 3.5f, 0.5f});
  mech->CuverRocketPosL = Part(body, "CuverRocketPosL", {-1.5f, 3.5f, 0.5f});
  mech->rocketEffectDauLongR = Hidden(body, "LaunchFlashR", {1.5f, 3, 1.2f});
  mech->rocketEffectDauLongL = Hidden(body, "LaunchFlashL", {-1.5f, 3, 1.2f});
  // Spreads the four launch points evenly about the middle: x is -0.9, -0.3, 0.3 and 0.9 for i
  // from 0 to 3.
  for (int i = 0; i < 4; ++i)
    mech->flyRocketPos.push_back(
        Part(body, "FlyRocketPos" + std::to_string(i), {0.6f * static_cast<float>(i) - 0.9f, 4.5f, -0.5f}));
  // All four launchers refer to the same rocket template, so a change made to that template shows
  // in each of them.
  mech->straightRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  mech->CuverRocketSource = mech->straightRocketSource;
  mech->FlyRocketSource = mech->straightRocketSource;
  mech->BigrocketSource = mech->straightRocketSource;
  mech->ExplosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  mech->EnergyShield = Child(body, "EnergyShield", {0, 3, 1.5f});
  mech->VortexShield = Hidden(body, "VortexShield", {0, 3, 0});
  // Right muzzle first, left second.
  mech->GunMuzzle = {Hidden(body, "GunMuzzleR", {1.5f, 3, 1.5f}), Hidden(body, "GunMuzzleL", {-1.5f, 3, 1.5f})};
  for (int i = 0; i < 2; ++i) {
    auto dust =
        Child(rt, "SlideDust" + std::to_string(i), {i == 0 ? -1.0f : 1.0f, 0, 0})->AddComponent<ParticleSystem>();
    // No dust is laid by distance travelled until this rate is raised.
    dust->Emission().rateOverDistance = 0;
    mech->driftSmove.push_back(dust);
  }
  Ref<GameObject> model = Child(body, "Model", Vector3::Zero());
  mech->ator = model->AddComponent<Animator>(MechController());
  // The bridge sits on the same object as the Animator because clip events call receivers by name
  // there.
  auto bridge = model->AddComponent<MechBoxingAtorEvents>();
  const Ref<Transform>& mt = model->GetTransform();
  bridge->atorPunchR = Arm(mt, "PunchR", {1.5f, 3, 0}, false);
  bridge->atorPunchL = Arm(mt, "PunchL", {-1.5f, 3, 0}, false);
  bridge->atorGunR = Arm(mt, "GunR", {1.5f, 3, 0});
  bridge->atorGunL = Arm(mt, "GunL", {-1.5f, 3, 0});
  bridge->atorRocketR = Arm(mt, "RocketR", {1.5f, 3, 0});
  bridge->atorRocketL = Arm(mt, "RocketL", {-1.5f, 3, 0});
  bridge->atorBigRocketR = Arm(mt, "BigRocketR", {1.5f, 3, 0});
  bridge->atorBigRocketL = Arm(mt, "BigRocketL", {-1.5f, 3, 0});
  bridge->audioSource = model->AddComponent<AudioSource>();
  mech->mechBoxingAtorEvents = bridge;

  // The front interceptor arms answer from the mech itself; the back arms carry their own.
  auto front = root->AddComponent<PreventPlayerRocket>();
  front->botNet = hub;
  front->miniRocketSource = mech->straightRocketSource;
  // The list is a separately allocated array, so it has to exist before the loop below pushes into
  // it.
  front->listRocketPos = NewArray<Ref<Transform>>();
  auto effect = root->AddComponent<MechBoxingEffect>();
  effect->botNet = hub;
  effect->mechMoveSc = mech;
  effect->preventPlayerRocket = front;
  effect->explosionObject = mech->ExplosionSource;
  effect->recoverEffect = Hidden(body, "RecoverEffect", {0, 3, 0});
  // Arm and launch point are pushed in the same pass, so one index names the same arm in both
  // lists; index 0 is at positive x.
  for (int i = 0; i < 2; ++i) {
    Ref<GameObject> arm = Child(body, "FrontArm" + std::to_string(i), {i == 0 ? 1.0f : -1.0f, 4, 0.8f});
    effect->ArmPreventRocket.push_back(arm);
    front->listRocketPos->push_back(Part(arm->GetTransform(), "Launch", {0, 0.3f, 0.3f}));
  }
  effect->ArmPreventRocketBreak = Hidden(body, "FrontArmBroken", {0, 4, 0.8f});
  effect->backArmParent = Hidden(body, "BackArms", {0, 4, -1});
  // The component sits on the hidden parent itself, so the back arms and their interceptor become
  // active together.
  auto back = effect->backArmParent->AddComponent<MechBoxingPreventRocket>();
  back->botNet = hub;
  back->miniRocketSource = mech->straightRocketSource;
  back->VortexShield = mech->VortexShield;
  back->listRocketPos = NewArray<Ref<Transform>>();
  const Ref<Transform>& bt = effect->backArmParent->GetTransform();
  for (int i = 0; i < 2; ++i) {
    Ref<Animator> arm = Arm(bt, "BackArm" + std::to_string(i), {i == 0 ? 1.0f : -1.0f, 0, 0});
    back->BackArmAtor.push_back(arm);
    back->listRocketPos->push_back(Part(arm->GetTransform(), "Launch", {0, 0.5f, 0}));
  }
  return root;
}

// Used for both the check and the build, so what was checked is what gets built.
CarModel TrackedGunHull() {
  CarModel h;
  h.model = BoxingMechTemplates::kTrackedGun;
  // Has to stay above TankDrive::kMinAgentRadius, or registration fails.
  h.agentRadius = 3;
  h.moveSpeed = 6;
  h.explosion = ProjectileTemplates::kEnemyExplosion;
  h.zones = {{"Hull", "Body", {0, 1, 0}, {3.2f, 1.4f, 6}}, {"Turret", "Head", {0, 2.2f, 0}, {2, 0.8f, 2.4f}}};
  h.gunMount = {0, 2.2f, 0};
  return h;
}

Ref<GameObject> BuildTrackedGun() {
  const CarModel m = TrackedGunHull();
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto gun = root->AddComponent<MechBoxing60TPMove>();
  gun->rotaStopBody = frame.body;
  gun->wheelChain = VehicleTemplates::BuildTracks(frame);
  // The X curve dips to -3 at 0.3 and is back at 0 by 1, so the body ends level; the Y curve stays
  // flat.
  gun->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  gun->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  // The mount is given from the root, while the barrel hangs on the body, so the pivot is taken
  // off.
  gun->tankBarriel = Part(frame.body, "Barrel", m.gunMount - m.bodyPivot);
  gun->gunRota = gun->tankBarriel;
  gun->EffectFire = Hidden(gun->tankBarriel, "MuzzleFlash", {0, 0, 3});
  auto effect = root->AddComponent<MechBoxing60TEffect>();
  effect->moveScript = gun;
  effect->carMoveBase = gun;
  gun->mechBoxing60TEffect = effect;
  // Comes last because it takes both the mover and the effect.
  gun->rotaBodyOnMap = VehicleTemplates::FinishCar(m, frame, gun, effect);
  return root;
}

Ref<GameObject> BuildGroup() {
  Ref<BotNetwork> hub = BotRoot(BoxingMechTemplates::kGroup);
  Ref<GameObject> root = hub->GetGameObject();
  auto group = root->AddComponent<MechBoxingGroup>();
  group->botNet = hub;
  group->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  group->rocketEndPos = Part(root->GetTransform(), "RocketEndPos", Vector3::Zero());
  // The rocket starts 150 behind its parent, so bringing its local z to 0 puts it exactly on the
  // end point.
  group->rocketMoveBody = Part(group->rocketEndPos, "CarrierRocket", {0, 0, BoxingMechTemplates::kRocketStart});
  return root;
}

// Registering a name twice is harmless: the first builder stays.
void Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (!Templates::Contains(name)) Templates::Register(name, build);
}
}  // namespace

void BoxingMechTemplates::RegisterModel(const std::string& model) {
  // Has to run before any builder, since they fetch rockets and explosions by name.
  ProjectileTemplates::RegisterAll();
  if (model == kMech) {
    Register(kMech, &BuildMech);
    Ref<GameObject> mech = Templates::Get(std::string("Bot/") + kMech);
    // An empty template gives an empty mover, which the next test catches without touching a null
    // object.
    Ref<MechBoxingMove> mover = mech ? mech->GetComponent<MechBoxingMove>() : Ref<MechBoxingMove>();
    if (!mover || !mover->mechBoxingAtorEvents || !mover->straightRocketSource || !mover->ExplosionSource)
      TemplateKit::Fail(kMech, "the mech needs its animation bridge, rockets and wreck explosion");
  } else if (model == kTrackedGun) {
    VehicleTemplates::CheckCar(TrackedGunHull());
    Register(kTrackedGun, &BuildTrackedGun);
    Ref<GameObject> gun = Templates::Get(std::string("Bot/") + kTrackedGun);
    Ref<MechBoxing60TPMove> drive = gun ? gun->GetComponent<MechBoxing60TPMove>() : Ref<MechBoxing60TPMove>();
    // Written as "not greater" so that a radius equal to the minimum is refused, and a NaN as
    // well.
    if (!drive || !drive->botAgent || !(drive->botAgent->radius > TankDrive::kMinAgentRadius))
      TemplateKit::Fail(kTrackedGun, "the tracked gun needs an agent radius above 2.5");
  } else if (model == kGroup) {
    Register(kGroup, &BuildGroup);
    Ref<GameObject> group = Templates::Get(std::string("Bot/") + kGroup);
    Ref<MechBoxingGroup> arrival = group ? group->GetComponent<MechBoxingGroup>() : Ref<MechBoxingGroup>();
    if (!arrival || !arrival->rocketEndPos || !arrival->rocketMoveBody)
      TemplateKit::Fail(kGroup, "the group needs its rocket's end point and body");
  } else {
    TemplateKit::Fail(model, "not a model of the boxing mech's arrival");
  }
}
