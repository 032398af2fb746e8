/*
 * Builds the template objects for a family of mech and spider enemies, with the animator
 * controllers that pace their fights. Each RegisterModel registers the projectile templates first,
 * because the builders fetch rockets and explosions from them, then stores a builder under "Bot/"
 * plus the model name; for the main models it also fetches the template back and fails loudly when
 * a vital link is absent. The builders share one shape: a hub object, colliders and mount points
 * under it, then mover, effect and animation bridge pointing at each other. Control in a fight
 * runs in a circle: movers set triggers by name, the clips they start raise events by name, and
 * the bridge hands these back. Names and event times are therefore part of the contract, not
 * decoration.
 */
#include "enemies/mechs/MechTemplates.h"

#include <string>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TankDrive.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/common/TemplateParts.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/mechs/Boss_SpiderEffect.h"
#include "enemies/mechs/Boss_SpiderMove.h"
#include "enemies/mechs/MechBoxingEffect.h"
#include "enemies/mechs/MechBoxingGroup.h"
#include "enemies/mechs/MechBoxingMove.h"
#include "enemies/mechs/MechPitbull_Effect.h"
#include "enemies/mechs/MechPitbull_Move.h"
#include "enemies/mechs/Mech_Riot_Animation_Controller.h"
#include "enemies/mechs/Mech_Riot_Controller.h"
#include "enemies/mechs/Mech_Riot_EventAndEffect_Controller.h"
#include "enemies/mechs/SpiderBombMove.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

// ==== The boxing mech's arrival.

// Each part keeps its helpers apart: the parts use different kits under the same names.
namespace {
namespace boxing_parts {
using Events = MechBoxingAtorEvents::MechBoxingAnimEvents;
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Zone;

// Clips play once unless asked to loop. Lengths and event times share the same unit, and event
// times are not fractions: a clip of length 2 has its end at 2, while the transitions' ExitTime(1)
// does mean the whole clip.
AnimationClipRef Clip(const char* name, float length, bool loop = false) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// Sends the enum value as the integer argument of the single event name AtorEvent, so renumbering
// the enum changes what its handler receives. The weapon changes in MechController do not pass
// through here; they name their own events.
void Raise(const AnimationClipRef& clip, float at, Events e) { clip->AddEvent(at, "AtorEvent", static_cast<int>(e)); }

// The mech's clips: the landing and the show, the walk and the slide whose end asks for the next
// action, the weapon changes driving the arms, the three attacks and the repair.
std::shared_ptr<AnimatorController> MechController() {
  auto c = std::make_shared<AnimatorController>("MechBoxing");
  // Each of these names is matched as a string by an If below. A rename must reach both places as
  // well as the code that sets the trigger.
  for (const char* t : {"DropDone", "RecoverTime", "PunchFireRocket", "GunAttack", "FlyAttack", "StartSlide",
                        "ChangeToGun", "ChangeToRocket", "ChangeToBigRocket", "StopGunAttack"})
    c->AddTrigger(t);
  // Bools hold their value, unlike the triggers above: while IsMoveing stays set, each return to
  // Idle leads straight back to Walk. Clearing it does not end a walk, since Walk is left by
  // StartSlide, EndSlide or an any-state trigger.
  c->AddBool("IsMoveing");
  c->AddBool("EndSlide");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  // Loops because the length of the fall is not known to the clip. The state has no timed exit, so
  // the fall lasts until DropDone, or another any-state trigger, arrives.
  base.AddState("Drop", Clip("Drop", 1, true));
  AnimationClipRef land = Clip("Land", 1);
  // Comes halfway through the landing, 0.5 before the timed exit moves the animator to
  // Performances. Code reacting to the event therefore runs while Land is still playing.
  Raise(land, 0.5f, Events::StartPerformances);
  base.AddState("Land", land);
  AnimationClipRef show = Clip("Performances", 2);
  // Placed exactly at the clip's length of 2, the same moment as the timed exit to Idle. If the
  // clip's length changes, this time has to change with it, or the next step of the fight comes
  // early or not at all.
  Raise(show, 2, Events::PerformancesDone);
  base.AddState("Performances", show);
  base.AddState("Idle", Clip("Idle", 1, true));
  base.AddState("Walk", Clip("Walk", 1, true));
  base.AddState("Slide", Clip("Slide", 1, true));
  AnimationClipRef slideEnd = Clip("SlideEnd", 0.5f);
  Raise(slideEnd, 0.5f, Events::ReadyNewAction);
  base.AddState("SlideEnd", slideEnd);
  // The three weapon changes form a chain: punch to gun, gun to rocket, rocket to big rocket. Each
  // sends 0 to the pair being replaced at its start and 1 to the next pair later on, so playing
  // them out of this order would address a pair that is not in use.
  AnimationClipRef toGun = Clip("ChangeToGun", 1);
  toGun->AddEvent(0, "ChangePunch", 0);
  toGun->AddEvent(0.5f, "ChangeGun", 1);
  Raise(toGun, 1, Events::ReadyNewAction);
  base.AddState("ChangeToGun", toGun);
  // Unlike the other two weapon changes, this one raises no ReadyNewAction and has no timed way
  // back to Idle. It plays for 0.6 and then waits for PunchFireRocket, so whoever starts the
  // change must also set that trigger or the mech stays here.
  AnimationClipRef toRocket = Clip("ChangeToRocket", 0.6f);
  toRocket->AddEvent(0, "ChangeGun", 0);
  toRocket->AddEvent(0.3f, "ChangeRocket", 1);
  base.AddState("ChangeToRocket", toRocket);
  // Four rockets leave 0.3 apart, right before left: the straight pair at 0.3 and 0.6, the curved
  // pair at 0.9 and 1.2. The request for the next action follows at 1.5, one more step after the
  // last launch.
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
  // Has no end of its own: the burst goes on until StopGunAttack. The request for the next action
  // sits in GunEnd, not here, so a gun attack that is never stopped also never asks for the next
  // one.
  AnimationClipRef gun = Clip("GunAttack", 1, true);
  Raise(gun, 0, Events::StartGunAttack);
  base.AddState("GunAttack", gun);
  AnimationClipRef gunEnd = Clip("GunEnd", 0.5f);
  Raise(gunEnd, 0.5f, Events::ReadyNewAction);
  base.AddState("GunEnd", gunEnd);
  // The rocket event falls at the middle of the clip, and the next action is requested at its end,
  // 1 later.
  AnimationClipRef fly = Clip("FlyAttack", 2);
  Raise(fly, 1, Events::SpawmRocketOnFly);
  Raise(fly, 2, Events::ReadyNewAction);
  base.AddState("FlyAttack", fly);
  AnimationClipRef recover = Clip("Recover", 3.5f);
  Raise(recover, 3.5f, Events::ReadyNewAction);
  base.AddState("Recover", recover);

  // An any-state transition, so the landing does not depend on which state is playing when
  // DropDone is set.
  base.AddAnyStateTransition("Land").If("DropDone");
  base.AddTransition("Land", "Performances").ExitTime(1);
  base.AddTransition("Performances", "Idle").ExitTime(1);
  base.AddTransition("Idle", "Walk").If("IsMoveing");
  base.AddTransition("Walk", "Slide").If("StartSlide");
  // The walk can end in two ways: through a slide of open length, or straight into SlideEnd when
  // EndSlide is already set. Both pass through SlideEnd, whose last event asks for the next
  // action, so neither way skips the request.
  base.AddTransition("Walk", "SlideEnd").If("EndSlide");
  base.AddTransition("Slide", "SlideEnd").If("EndSlide");
  base.AddTransition("SlideEnd", "Idle").ExitTime(1);
  base.AddAnyStateTransition("ChangeToGun").If("ChangeToGun");
  base.AddAnyStateTransition("ChangeToRocket").If("ChangeToRocket");
  // The punch can start from two states: right after the change to rockets, and from Idle for
  // later salvos when the rockets are already out. It is not an any-state transition, so the
  // trigger does not cut into a walk or another attack.
  base.AddTransition("ChangeToRocket", "PunchFireRocket").If("PunchFireRocket");
  base.AddTransition("Idle", "PunchFireRocket").If("PunchFireRocket");
  base.AddAnyStateTransition("ChangeToBigRocket").If("ChangeToBigRocket");
  base.AddAnyStateTransition("GunAttack").If("GunAttack");
  base.AddTransition("GunAttack", "GunEnd").If("StopGunAttack");
  base.AddAnyStateTransition("FlyAttack").If("FlyAttack");
  // Recovery can interrupt an attack, and the cut clip's remaining events are lost. If the punch
  // is cut at 0.7, its curved rockets at 0.9 and 1.2 and its ReadyNewAction at 1.5 do not come.
  // Recover raises that request itself at 3.5, so the chain of actions goes on.
  base.AddAnyStateTransition("Recover").If("RecoverTime");
  // These clips play once and fall back to Idle, where the next trigger or IsMoveing is picked up.
  // ChangeToRocket is left out on purpose of this loop because its way on is the punch.
  for (const char* s : {"ChangeToGun", "PunchFireRocket", "ChangeToBigRocket", "GunEnd", "FlyAttack", "Recover"})
    base.AddTransition(s, "Idle").ExitTime(1);
  return c;
}

// One arm's clips: every weapon change of the arm pairs, the gun's spin and the back arms' show,
// fire and hide.
std::shared_ptr<AnimatorController> ArmController() {
  auto c = std::make_shared<AnimatorController>("MechBoxingArm");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Rest", Clip("Rest", 1, true));
  // There are no parameters or transitions in this controller, so a state is reached just by
  // playing it by name, and nothing here brings an arm back to Rest. The strings must stay equal
  // to those used by the code that plays them.
  for (const char* s :
       {"ChangeArmStart", "ChangeArmEnd", "ChangeGunStart", "ChangeGunEnd", "ChangeRocketStart", "ChangeRocketEnd",
        "ChangeBigRocketStart", "ChangeBigRocketEnd", "Arm_RocketShow", "Arm_RocketFire", "Arm_RocketHiden"})
    base.AddState(s, Clip(s, 0.5f));
  base.AddState("MechBoxing_GunRota", Clip("MechBoxing_GunRota", 0.5f, true));
  return c;
}

// Each call creates a fresh controller, so no two arms share one. The flag picks whether the arm's
// object starts shown or hidden.
Ref<Animator> Arm(const Ref<Transform>& parent, const std::string& name, Vector3 at, bool shown = true) {
  Ref<GameObject> arm = shown ? Child(parent, name, at) : Hidden(parent, name, at);
  return arm->AddComponent<Animator>(ArmController());
}

// Nests the mech as root, RotaBody, MoveBody. Muzzles, launch points, shields and the model hang
// under MoveBody and so follow both the turn and the body's own motion, while the agent moves the
// root. Parts that must stay out of the turn, such as the wreck bodies and the slide dust, are
// attached to the root itself.
Ref<GameObject> BuildMech() {
  Ref<BotNetwork> hub = BotRoot(BoxingMechTemplates::kMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->speed = 15;
  // The agent would otherwise turn the root along its path and fight the mover, which turns the
  // body at its own rotaSpeed.
  agent->updateRotation = false;
  Zone(rt, "Body", "Body", {0, 3, 0}, {3, 4, 2});
  hub->legal = Part(rt, "legal", {0, 3, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 7, 0})->healthBarTrans;
  auto mech = root->AddComponent<MechBoxingMove>();
  mech->botNet = hub;
  mech->botAgent = agent;
  mech->rotaSpeed = 180;
  mech->reCalcuratorPath = true;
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
  // Spreads four launch points evenly about the centre line: 0.6 * i - 0.9 gives x = -0.9, -0.3,
  // 0.3 and 0.9. With another count the offset of 0.9 must change too, or the row moves off
  // centre.
  for (int i = 0; i < 4; ++i)
    mech->flyRocketPos.push_back(
        Part(body, "FlyRocketPos" + std::to_string(i), {0.6f * static_cast<float>(i) - 0.9f, 4.5f, -0.5f}));
  // The four rocket sources point at one shared template. A change made to that template object
  // reaches each kind of rocket; settings for one kind belong on the spawned copy.
  mech->straightRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  mech->CuverRocketSource = mech->straightRocketSource;
  mech->FlyRocketSource = mech->straightRocketSource;
  mech->BigrocketSource = mech->straightRocketSource;
  mech->ExplosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  mech->EnergyShield = Child(body, "EnergyShield", {0, 3, 1.5f});
  mech->VortexShield = Hidden(body, "VortexShield", {0, 3, 0});
  mech->GunMuzzle = {Hidden(body, "GunMuzzleR", {1.5f, 3, 1.5f}), Hidden(body, "GunMuzzleL", {-1.5f, 3, 1.5f})};
  for (int i = 0; i < 2; ++i) {
    auto dust =
        Child(rt, "SlideDust" + std::to_string(i), {i == 0 ? -1.0f : 1.0f, 0, 0})->AddComponent<ParticleSystem>();
    // At a rate of zero per distance moved the system is present but gives off nothing. The dust
    // appears once the rate is raised, without the object being switched on or off.
    dust->Emission().rateOverDistance = 0;
    mech->driftSmove.push_back(dust);
  }
  Ref<GameObject> model = Child(body, "Model", Vector3::Zero());
  mech->ator = model->AddComponent<Animator>(MechController());
  // The bridge sits on the same object as the Animator, because that is where clip events are
  // delivered. Moved to the root, it would no longer hear them.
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
  // The list starts empty and is filled in the loop further down, because its launch points are
  // children of arms that do not exist yet.
  front->listRocketPos = NewArray<Ref<Transform>>();
  auto effect = root->AddComponent<MechBoxingEffect>();
  effect->botNet = hub;
  effect->mechMoveSc = mech;
  effect->preventPlayerRocket = front;
  effect->explosionObject = mech->ExplosionSource;
  effect->recoverEffect = Hidden(body, "RecoverEffect", {0, 3, 0});
  // Index 0 is the right arm at x = 1, index 1 the left at x = -1. The arm and its launch point
  // are added in the same pass, so both lists keep the same index for one arm, and the launch
  // point moves with its arm.
  for (int i = 0; i < 2; ++i) {
    Ref<GameObject> arm = Child(body, "FrontArm" + std::to_string(i), {i == 0 ? 1.0f : -1.0f, 4, 0.8f});
    effect->ArmPreventRocket.push_back(arm);
    front->listRocketPos->push_back(Part(arm->GetTransform(), "Launch", {0, 0.3f, 0.3f}));
  }
  effect->ArmPreventRocketBreak = Hidden(body, "FrontArmBroken", {0, 4, 0.8f});
  effect->backArmParent = Hidden(body, "BackArms", {0, 4, -1});
  // The component lives on the hidden parent, so the rear interceptor stays out of play until
  // BackArms is shown, and the one object switches the arms and their behaviour together.
  auto back = effect->backArmParent->AddComponent<MechBoxingPreventRocket>();
  back->botNet = hub;
  back->miniRocketSource = mech->straightRocketSource;
  // The same shield object the mover holds, not a second one: both components act on it, so one
  // can see or undo what the other has set.
  back->VortexShield = mech->VortexShield;
  back->listRocketPos = NewArray<Ref<Transform>>();
  const Ref<Transform>& bt = effect->backArmParent->GetTransform();
  for (int i = 0; i < 2; ++i) {
    // BackArmAtor and listRocketPos are filled in step, so an index names the same arm in both.
    Ref<Animator> arm = Arm(bt, "BackArm" + std::to_string(i), {i == 0 ? 1.0f : -1.0f, 0, 0});
    back->BackArmAtor.push_back(arm);
    back->listRocketPos->push_back(Part(arm->GetTransform(), "Launch", {0, 0.5f, 0}));
  }
  return root;
}

// Kept as a function of its own so that the builder and the check in RegisterModel work from the
// same numbers. The agent radius of 3 matters: it has to stay above TankDrive::kMinAgentRadius or
// registration fails.
CarModel TrackedGunHull() {
  CarModel h;
  h.model = BoxingMechTemplates::kTrackedGun;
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
  // The rock of the hull when it stops: the X curve goes from 0 to -3 at 0.3 and eases back to 0
  // at 1. The Y curve is flat at 0, so there is no sideways part. Both end at 0, which leaves the
  // hull level.
  gun->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  gun->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  // The mount is given relative to the root, but the barrel is a child of the body, so the body's
  // pivot has to be taken off. With a pivot at height 1, for example, the mount at 2.2 becomes a
  // local height of 1.2.
  gun->tankBarriel = Part(frame.body, "Barrel", m.gunMount - m.bodyPivot);
  // Aiming and barrel share one transform, so the muzzle flash attached to it turns with the aim.
  gun->gunRota = gun->tankBarriel;
  gun->EffectFire = Hidden(gun->tankBarriel, "MuzzleFlash", {0, 0, 3});
  auto effect = root->AddComponent<MechBoxing60TEffect>();
  effect->moveScript = gun;
  effect->carMoveBase = gun;
  gun->mechBoxing60TEffect = effect;
  // Comes last because it receives both the mover and the effect, which by now point at each
  // other. Its result is the transform the mover keeps as rotaBodyOnMap.
  gun->rotaBodyOnMap = VehicleTemplates::FinishCar(m, frame, gun, effect);
  return root;
}

// The group is an arrival scene without a collider or agent of its own. The carrier rocket is a
// child of its end point, set back along z by kRocketStart, so its local position is directly the
// distance still to fly, and zero means it has arrived.
Ref<GameObject> BuildGroup() {
  Ref<BotNetwork> hub = BotRoot(BoxingMechTemplates::kGroup);
  Ref<GameObject> root = hub->GetGameObject();
  auto group = root->AddComponent<MechBoxingGroup>();
  group->botNet = hub;
  group->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  group->rocketEndPos = Part(root->GetTransform(), "RocketEndPos", Vector3::Zero());
  group->rocketMoveBody = Part(group->rocketEndPos, "CarrierRocket", {0, 0, BoxingMechTemplates::kRocketStart});
  return root;
}

// Does nothing when the name is already present, so a model can be asked for repeatedly. The
// "Bot/" prefix must match the one used by the Templates::Get calls below.
void Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (!Templates::Contains(name)) Templates::Register(name, build);
}
}  // namespace boxing_parts
}  // namespace

// Handles one model per call and then checks the links its fight depends on, so a wiring mistake
// shows at registration instead of in the middle of a battle. An unknown name ends in Fail.
void BoxingMechTemplates::RegisterModel(const std::string& model) {
  using namespace boxing_parts;
  ProjectileTemplates::RegisterAll();
  if (model == kMech) {
    Register(kMech, &BuildMech);
    Ref<GameObject> mech = Templates::Get(std::string("Bot/") + kMech);
    // The mover is looked up only when the template was found, so a missing template ends in the
    // message below and not in a null access.
    Ref<MechBoxingMove> mover = mech ? mech->GetComponent<MechBoxingMove>() : Ref<MechBoxingMove>();
    if (!mover || !mover->mechBoxingAtorEvents || !mover->straightRocketSource || !mover->ExplosionSource)
      TemplateKit::Fail(kMech, "the mech needs its animation bridge, rockets and wreck explosion");
  } else if (model == kTrackedGun) {
    // Checks the plain numbers before a builder turns them into objects. The test after it looks
    // at the built result instead.
    VehicleTemplates::CheckCar(TrackedGunHull());
    Register(kTrackedGun, &BuildTrackedGun);
    Ref<GameObject> gun = Templates::Get(std::string("Bot/") + kTrackedGun);
    Ref<MechBoxing60TPMove> drive = gun ? gun->GetComponent<MechBoxing60TPMove>() : Ref<MechBoxing60TPMove>();
    // Written as "not greater than" rather than "less or equal", so a radius that is not a number
    // is refused as well: comparing it gives false, and the negation turns that into a failure.
    // The hull's 3 passes; exactly 2.5 would not.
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

// ==== The riot mech.

namespace {
namespace riot_parts {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Zone;
using TemplateParts::Clip;
using TemplateParts::Register;

// The mech's clips and the events they raise: the arrival fires into the sky, starts phase 1 and
// the first walk; a run, a jump's landing and the phase change's run start the next walk; a stop
// turns the mech to the player; the jump's take-off starts the flight; the slide runs its attack;
// the phase change fires the spring volley. Layers 1 and 2 carry the slide's upper body and firing
// pose, layer 3 the rocket launcher.
std::shared_ptr<AnimatorController> RiotController() {
  auto c = std::make_shared<AnimatorController>("RiotMech");
  // Each entry serves twice: as a parameter and, in the any-state loop below, as the name of the
  // state it starts. A new trigger therefore needs a state with exactly the same name. ShowCase,
  // Walk and Jump have no trigger and are entered by the flow of the clips.
  static const char* const kTriggers[] = {"Idle",  "Run",       "StopRun",     "FireIdle", "ChangePhase", "JumpHigh",
                                          "Slide", "StopSlide", "JumpLanding", "Dead",     "AttackSpring"};
  for (const char* t : kTriggers) c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  AnimationClipRef arrival = Clip("ShowCase", RiotMechTemplates::kArrivalLength);
  // Turns 0 to 3 fire at 2.5, 3, 3.5 and 4, and the turn number goes along as the event's
  // argument. FinishShowCase at 5 leaves a gap of 1 after the last shot.
  for (int turn = 0; turn < 4; ++turn) arrival->AddEvent(2.5f + 0.5f * static_cast<float>(turn), "ShotToSky", turn);
  arrival->AddEvent(5, "FinishShowCase");
  arrival->AddEvent(RiotMechTemplates::kArrivalLength, "SetMechMove");
  base.AddState("ShowCase", arrival);
  base.AddState("Walk", Clip("Walk", 1, true));
  base.AddState("Idle", Clip("Idle", 1, true));
  AnimationClipRef run = Clip("Run", 0.5f);
  // At the clip's end, together with the timed exit to Walk, so the mover gets its next walk just
  // as the walking clip begins.
  run->AddEvent(0.5f, "SetMechMove");
  base.AddState("Run", run);
  AnimationClipRef stop = Clip("StopRun", 0.5f);
  stop->AddEvent(0, "RotateToTarget");
  base.AddState("StopRun", stop);
  base.AddState("FireIdle", Clip("FireIdle", 4.5f));
  AnimationClipRef change = Clip("ChangePhase", 2);
  change->AddEvent(1, "IEAttackSpring");
  base.AddState("ChangePhase", change);
  base.AddState("AttackSpring", Clip("AttackSpring", 0.5f));
  AnimationClipRef takeOff = Clip("JumpHigh", 0.6f);
  // The flight starts at 0.4 while the take-off clip still has 0.2 to play, so the mech already
  // moves as its legs leave the ground.
  takeOff->AddEvent(0.4f, "MoveToWard");
  base.AddState("JumpHigh", takeOff);
  // Loops without a timed exit because the clip does not know how long the flight lasts. The
  // JumpLanding trigger has to end it.
  base.AddState("Jump", Clip("Jump", 1, true));
  AnimationClipRef land = Clip("JumpLanding", 0.8f);
  land->AddEvent(0, "RotateToTarget");
  land->AddEvent(0.8f, "SetMechMove");
  base.AddState("JumpLanding", land);
  AnimationClipRef slide = Clip("Slide", 3);
  // The slide's action is open from 0.1 to 2.5 of a clip of 3, which leaves the last 0.5 to ride
  // out before the walk.
  slide->AddEvent(0.1f, "AddSlideAction");
  slide->AddEvent(2.5f, "RemoveSlideAction");
  base.AddState("Slide", slide);
  // A stop can cut the slide short: its end also closes the slide.
  AnimationClipRef stopSlide = Clip("StopSlide", 0.5f);
  // A slide stopped at 2.7 has already raised this event at 2.5 and raises it again here, so the
  // handler has to accept a second call when nothing is left to close.
  stopSlide->AddEvent(0, "RemoveSlideAction");
  base.AddState("StopSlide", stopSlide);
  base.AddState("Dead", Clip("Dead", 2));
  // Also gives each of these states a way in from Dead, which has no timed exit. The mech stays
  // down as long as no other trigger is set after Dead.
  for (const char* t : kTriggers) base.AddAnyStateTransition(t).If(t);
  base.AddTransition("ShowCase", "Walk").ExitTime(1);
  base.AddTransition("Run", "Walk").ExitTime(1);
  base.AddTransition("StopRun", "Idle").ExitTime(1);
  base.AddTransition("FireIdle", "Idle").ExitTime(1);
  base.AddTransition("ChangePhase", "Idle").ExitTime(1);
  base.AddTransition("AttackSpring", "Idle").ExitTime(1);
  base.AddTransition("JumpHigh", "Jump").ExitTime(1);
  base.AddTransition("JumpLanding", "Walk").ExitTime(1);
  base.AddTransition("Slide", "Walk").ExitTime(1);
  base.AddTransition("StopSlide", "Idle").ExitTime(1);
  // The order of the AddLayer calls fixes the indices that weights are set by: base 0, UpperBody
  // 1, Fire 2, Launcher 3. The three extra layers start at weight 0 and have no transitions, so
  // their poses show once code raises the weight and plays a state by name.
  AnimatorControllerLayer& body = c->AddLayer("UpperBody");
  body.defaultWeight = 0;
  body.AddState("Empty", Clip("Empty", 1, true));
  body.AddState("SlideRotate", Clip("SlideRotate", 1));
  body.AddState("SlideRotateL", Clip("SlideRotateL", 1));
  AnimatorControllerLayer& fire = c->AddLayer("Fire");
  fire.defaultWeight = 0;
  fire.AddState("Empty", Clip("Empty", 1, true));
  fire.AddState("Fire_Idle 1", Clip("Fire_Idle 1", 1, true));
  AnimatorControllerLayer& launcher = c->AddLayer("Launcher");
  launcher.defaultWeight = 0;
  launcher.AddState("Empty", Clip("Empty", 1, true));
  launcher.AddState("RotateMissle", Clip("RotateMissle", 1.5f));
  return c;
}

// Keeps two branches under the root. The living mech, with its hull, guns, weak points and model,
// is under Body, which the effect holds as bodyRoot; the wreck, shield and recovery effect hang on
// the root, so hiding Body does not hide them.
Ref<GameObject> BuildRiotMech() {
  Ref<BotNetwork> hub = BotRoot(RiotMechTemplates::kRiotMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->height = 4;
  agent->updateRotation = false;
  hub->legal = Part(rt, "legal", {0, 3, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 7, 0})->healthBarTrans;

  auto mech = root->AddComponent<Mech_Riot_Controller>();
  auto effect = root->AddComponent<Mech_Riot_EventAndEffect_Controller>();
  mech->botNet = hub;
  mech->botAgent = agent;
  mech->moveSpeed = 8;
  mech->rotaSpeed = 150;
  // A bit mask, not a layer number: 1 << 0 selects layer 0. Writing 0 here would select no layer
  // at all.
  mech->groundLayer = 1 << 0;
  mech->dropSpeed = RiotMechTemplates::kDropSpeed;
  mech->explositionAppear = Hidden(rt, "AppearExplosion", Vector3::Zero());

  Ref<GameObject> body = Child(rt, "Body", Vector3::Zero());
  const Ref<Transform>& bt = body->GetTransform();
  Zone(bt, "Hull", "Body", {0, 3, 0}, {3, 4, 2.5f});
  mech->rotaBody = Part(bt, "UpperBody", {0, 3.5f, 0});
  // The same transform as rotaBody, so both fields turn the same upper body.
  mech->P3_BodyRota = mech->rotaBody;
  mech->muzzleFlash = {Hidden(mech->rotaBody, "GunFlashLeft", {-1.8f, 0, 1.5f}),
                       Hidden(mech->rotaBody, "GunFlashRight", {1.8f, 0, 1.5f})};

  Ref<GameObject> model = Child(bt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(RiotController());
  auto bridge = model->AddComponent<Mech_Riot_Animation_Controller>();
  bridge->botNet = hub;
  bridge->ator = ator;
  bridge->mechController = mech;
  bridge->CuverRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  bridge->MuzzleRigth = {Hidden(mech->rotaBody, "SkyFlashLeft", {-1.8f, 1, 0.5f}),
                         Hidden(mech->rotaBody, "SkyFlashRight", {1.8f, 1, 0.5f})};
  // Lays the launch points out in rows of two. i % 2 gives x = -0.2 or 0.2, and the whole-number
  // division i / 2 gives the row: points 0 and 1 at height 1, points 2 and 3 at height 1.4.
  for (int i = 0; i < Mech_Riot_Animation_Controller::kLaunchPoints; ++i)
    bridge->attackTrans.push_back(
        Part(mech->rotaBody, "RocketPos" + std::to_string(i),
             {0.4f * static_cast<float>(i % 2) - 0.2f, 1 + 0.4f * static_cast<float>(i / 2), -0.5f}));
  mech->atorController = bridge;
  mech->ator = ator;

  effect->botNet = hub;
  effect->mechController = mech;
  effect->atorController = bridge;
  effect->bodyRoot = body;
  effect->deadAnim = Hidden(rt, "Wreck", Vector3::Zero());
  effect->P1_weakNess = Hidden(bt, "WeakPoint1Look", {0, 4, 1.3f});
  effect->P2_weakNess = Hidden(bt, "WeakPoint2Look", {0, 2.5f, -1.3f});
  effect->P1_fireWeakNess = Hidden(bt, "WeakPoint1Burning", {0, 4, 1.3f});
  effect->P2_fireWeakNess = Hidden(bt, "WeakPoint2Burning", {0, 2.5f, -1.3f});
  effect->P1_weakNessColider = Zone(bt, "WeakPoint1", "WeakPoint", {0, 4, 1.3f}, {0.8f, 0.8f, 0.4f});
  effect->P2_weakNessColider = Zone(bt, "WeakPoint2", "WeakPoint", {0, 2.5f, -1.3f}, {0.8f, 0.8f, 0.4f});
  // Both weak points exist from the start, but the second takes no hits until its collider is
  // enabled, so the first has to be dealt with before it counts.
  effect->P2_weakNessColider->SetEnabled(false);
  effect->AdaptiveShield = Hidden(rt, "AdaptiveShield", {0, 3, 0});
  effect->RecoverEffect = Hidden(rt, "RecoverEffect", {0, 3, 0});
  effect->deadEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  return root;
}
}  // namespace riot_parts
}  // namespace

void RiotMechTemplates::RegisterModel(const std::string& model) {
  using namespace riot_parts;
  // Tested before anything is registered, so a wrong name leaves the template store untouched.
  if (model != kRiotMech) TemplateKit::Fail(model, "not the riot mech");
  ProjectileTemplates::RegisterAll();
  Register(kRiotMech, &BuildRiotMech);
  Ref<GameObject> mech = Templates::Get(std::string("Bot/") + kRiotMech);
  // The argument true includes inactive objects in the search. Without it the bridge on the model
  // could be missed when the template is kept switched off.
  Ref<Mech_Riot_Animation_Controller> bridge = mech->GetComponentInChildren<Mech_Riot_Animation_Controller>(true);
  // The next test reads through bridge without asking again whether it is null, so these checks
  // rely on Fail not returning.
  if (!bridge || static_cast<int>(bridge->attackTrans.size()) < Mech_Riot_Animation_Controller::kLaunchPoints)
    TemplateKit::Fail(kRiotMech, "the riot mech's volleys need four launch points");
  if (!bridge->CuverRocketSource) TemplateKit::Fail(kRiotMech, "no rocket template");
  if (!mech->GetComponent<Mech_Riot_EventAndEffect_Controller>() || !mech->GetComponent<Mech_Riot_Controller>())
    TemplateKit::Fail(kRiotMech, "the riot mech needs its mover and its effect component");
}

// ==== The pitbull mech.

namespace {
namespace pitbull_parts {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;

// The mech's clips and the events that drive its fight: the standing shot, the laser and its hit,
// the slide's smoke and stop, the side walks that start the strafing shots, each strafing shot
// asking for the next, the dodge's end and the death stages.
std::shared_ptr<AnimatorController> PitbullController() {
  // Times the whole attack cycle. One-shot clips raise their event partway and return to Stand;
  // the looping Run and side walks stay until a trigger takes over. A change of clip length here
  // changes the rhythm of the boss, not just its looks.
  auto c = std::make_shared<AnimatorController>("PitbullMech");
  c->AddBool("IsMoving");
  const char* const triggers[] = {"Evade", "Stand",    "StandFire", "Walk_FireRight", "Walk_FireLeft", "SlideOnStop",
                                  "Run",   "FireLaze", "Dead",      "FireBazoka",     "WalkLeft",      "WalkRight"};
  for (const char* t : triggers) c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Stand", std::make_shared<AnimationClip>("Stand", 1, WrapMode::Loop));
  AnimationClipRef run = std::make_shared<AnimationClip>("Run", 0.8f, WrapMode::Loop);
  run->AddEvent(0, "PlayRunSound");
  base.AddState("Run", run);
  // Smoke starts on both sides at 0.1. StopOnRun comes at 0.8, the clip's full length, as the
  // timed exit to Stand is reached, so the attack that follows a stop does not begin during the
  // slide.
  AnimationClipRef slide = std::make_shared<AnimationClip>("SlideOnStop", 0.8f, WrapMode::Once);
  slide->AddEvent(0.1f, "SmokeOnSlideLeft");
  slide->AddEvent(0.1f, "SmokeOnSlideRight");
  slide->AddEvent(0.8f, "StopOnRun");
  base.AddState("SlideOnStop", slide);
  AnimationClipRef standFire = std::make_shared<AnimationClip>("StandFire", 1, WrapMode::Once);
  standFire->AddEvent(0.3f, "SpawnNormalRocket");
  base.AddState("StandFire", standFire);
  // The beam starts at 0.5, after a short wind-up, and DisableSupporterPlayer follows 2.1 later.
  // The remaining 0.9 lets the pose finish before Stand.
  AnimationClipRef laser = std::make_shared<AnimationClip>("FireLaze", 3.5f, WrapMode::Once);
  laser->AddEvent(0.5f, "SpawnLaze");
  laser->AddEvent(2.6f, "DisableSupporterPlayer");
  base.AddState("FireLaze", laser);
  // Builds the strafing cycle once per side. The side walk asks for the firing clip at 0.1; that
  // clip shoots at 0.2 and asks for its own repeat at 0.5. Repeats therefore come about 0.5 apart,
  // and kShotsOnMove = 5 gives shots near 0.2, 0.7, 1.2, 1.7 and 2.2 of the firing.
  for (const char* side : {"Left", "Right"}) {
    const std::string walk = std::string("Walk") + side, fire = std::string("Walk_Fire") + side;
    AnimationClipRef w = std::make_shared<AnimationClip>(walk.c_str(), 1, WrapMode::Loop);
    w->AddEvent(0.1f, "ChangeFireAnimOnMove");
    base.AddState(walk, w);
    AnimationClipRef f = std::make_shared<AnimationClip>(fire.c_str(), 0.6f, WrapMode::Once);
    f->AddEvent(0.2f, "SpawnNormalRocket");
    // The side is part of the event's name, so this resolves to RepeatFireOnMoveLeft or
    // RepeatFireOnMoveRight. Both must exist on the bridge.
    f->AddEvent(0.5f, std::string("RepeatFireOnMove") + side);
    base.AddState(fire, f);
    // The repeat is requested at 0.5 while the firing clip of 0.6 is still playing, so the state
    // has to be allowed to restart itself. Without that the trigger could not begin the next shot
    // from here.
    base.AddAnyStateTransition(fire).If(fire).CanTransitionToSelf(true);
    // Taken when no repeat was asked for: the mech drops back to the side walk.
    base.AddTransition(fire, walk).ExitTime(1);
  }
  AnimationClipRef evade = std::make_shared<AnimationClip>("Evade", 1.1f, WrapMode::Once);
  evade->AddEvent(0, "PlayDodgeSound");
  // Raised at the very end of the dodge, which lets the mover reset its animation state before the
  // next step. A dodge cut short by another trigger does not raise it.
  evade->AddEvent(1.1f, "ResetAnim");
  base.AddState("Evade", evade);
  AnimationClipRef dead = std::make_shared<AnimationClip>("Dead", 3, WrapMode::Once);
  dead->AddEvent(0, "PlayDeadSound");
  dead->AddEvent(1, "ChangeAnimBreak");
  // The death runs in stages at 0, 1 and 3. Dead is missing from the timed exits below, so the
  // last stage is not followed by a return to Stand.
  dead->AddEvent(3, "ChangeFinalDeadStep");
  base.AddState("Dead", dead);
  // The two Walk_Fire triggers are not in this list because the side loop above already gave them
  // their transitions, with the self-restart these states do not have.
  for (const char* t :
       {"Evade", "Stand", "StandFire", "SlideOnStop", "Run", "FireLaze", "Dead", "WalkLeft", "WalkRight"})
    base.AddAnyStateTransition(t).If(t);
  for (const char* s : {"SlideOnStop", "StandFire", "FireLaze", "Evade"}) base.AddTransition(s, "Stand").ExitTime(1);
  return c;
}

// Gun, laser and launcher all hang on Upper, the transform the mover turns, so aiming the upper
// body aims each weapon. The mover, effect, dodge component and bridge are linked to each other by
// hand, which makes the order of creation matter: a part must exist before it is assigned.
Ref<GameObject> BuildPitbull() {
  Ref<BotNetwork> hub = BotRoot(PitbullMechTemplates::kPitbullMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->speed = 5;
  agent->updateRotation = false;
  Ref<GameObject> body = Child(rt, "Body", {0, 2, 0});
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize({3, 4, 3});
  hub->legal = Part(rt, "legal", {0, 2, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 6, 0})->healthBarTrans;

  auto mech = root->AddComponent<MechPitbull_Move>();
  auto effect = root->AddComponent<MechPitbull_Effect>();
  auto evade = root->AddComponent<EvadePlayerRocket>();
  mech->botNet = hub;
  mech->botAgent = agent;
  mech->moveSpeed = 5;
  mech->rotaSpeed = 90;
  mech->reCalcuratorPath = true;
  mech->rotaBody = Part(rt, "Upper", {0, 3, 0});
  mech->gunFirePos = Part(mech->rotaBody, "GunFirePos", {0.9f, 0.2f, 1.6f});
  mech->muzzle = Hidden(mech->gunFirePos, "Muzzle", Vector3::Zero());
  Ref<Transform> launcher = Part(mech->rotaBody, "Launcher", {-0.9f, 0.8f, 0});
  // Five points 0.2 apart, centred on the launcher: x runs from -0.4 to 0.4. Check refuses the
  // template with fewer than five.
  for (int i = 0; i < 5; ++i)
    mech->rocketFirePos.push_back(
        Part(launcher, "RocketFirePos" + std::to_string(i), {0.2f * static_cast<float>(i) - 0.4f, 0.3f, 0.5f}));
  mech->explosionOnLanding = Hidden(rt, "LandingBlast", Vector3::Zero());
  mech->healingEffect = Hidden(rt, "Healing", {0, 2, 0});
  mech->shadow = Child(rt, "Shadow", Vector3::Zero());
  // Standing shot, ground rocket and chasing rocket all start from this one template, so what sets
  // them apart has to be applied after spawning.
  mech->bulletSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  mech->bazokeRocket = mech->bulletSource;
  mech->bazokaChaseSp = mech->bulletSource;
  // This and the next line replace the class defaults of 0.5 and 10, so editing the defaults in
  // the header does not change this boss.
  mech->bonusMoveOnWalk = 0.6f;
  mech->healingCoolDown = 8;
  Ref<GameObject> laser = Hidden(mech->rotaBody, "Laser", {0.5f, 0.5f, 1.5f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mech->laserSetting = laser->AddComponent<LaserBeamSetting>();
  mech->laserSetting->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  mech->laserSetting->fireCharge = Hidden(laser->GetTransform(), "FireCharge", Vector3::Zero());
  mech->evadeSc = evade;
  // Walks over pointers to the members so that each field gets its own clip object. A clip field
  // added to the class must be added here too, or it stays empty.
  for (AudioClipRef* clip : {&mech->mechRollDoge, &mech->mechRun, &mech->mechStopMove, &mech->mechLaze,
                             &mech->mechLanding, &mech->mechDead, &mech->mechFireNormal})
    *clip = std::make_shared<AudioClip>("pitbull_sound", 1);

  Ref<BoxCollider> laserPoint = TemplateKit::WeakPoint(
      hub->health, mech->rotaBody, PitbullMechTemplates::kLaserWeakPoint, {0.5f, 0.5f, 1}, Vector3::One());
  // Kept in a variable because the effect needs this collider as rocketColli, which Check insists
  // on, and the marker is attached to it.
  Ref<BoxCollider> launcherPoint = TemplateKit::WeakPoint(
      hub->health, launcher, PitbullMechTemplates::kLauncherWeakPoint, Vector3::Zero(), Vector3::One(), "Body");
  Hidden(launcherPoint->GetTransform(), "WeakPointMarker", Vector3::Zero());

  Ref<GameObject> model = Child(rt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(PitbullController());
  auto bridge = model->AddComponent<MechAtorController>();
  bridge->ator = ator;
  bridge->moveSc = mech;
  bridge->effectSc = effect;
  mech->ator = ator;
  mech->atorController = bridge;

  Ref<GameObject> sound = Child(rt, "Sound", Vector3::Zero());
  auto player = sound->AddComponent<Mech_SoundController>();
  player->audioSource = sound->AddComponent<AudioSource>();
  // A second source keeps the looping walk sound apart from single sounds, so playing one does not
  // replace the other's clip.
  player->audioloopSource = sound->AddComponent<AudioSource>();
  player->audioloopSource->SetClip(std::make_shared<AudioClip>("pitbull_walk", 1));
  player->audioloopSource->SetLoop(true);

  effect->botNet = hub;
  effect->enemyHealth = hub->health;
  effect->moveSc = mech;
  effect->rocketColli = launcherPoint;
  effect->atorController = bridge;
  effect->ator = ator;
  effect->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The boss falls to the player's fire only: no burning down at low health.
  effect->autoExplosion = false;
  effect->gunBreakParent = Part(rt, "GunBreakParent", {0, 3, 0});
  effect->bazokaBreak = Hidden(effect->gunBreakParent, "BrokenLauncher", Vector3::Zero());
  effect->lazeBreak = Hidden(effect->gunBreakParent, "BrokenLaser", Vector3::Zero());
  effect->deadStep = Hidden(rt, "BurningWreck", Vector3::Zero());
  effect->bodyObj = Child(rt, "IntactBody", Vector3::Zero());
  effect->smokeLeft = Hidden(rt, "SlideSmokeLeft", {-1, 0, 0});
  effect->smokeRight = Hidden(rt, "SlideSmokeRight", {1, 0, 0});
  effect->liveTexture = std::make_shared<Texture2D>("pitbull_live", 4, 4);
  effect->deadTexture = std::make_shared<Texture2D>("pitbull_dead", 4, 4);
  for (const char* part : {"Hull", "Legs"}) {
    // Each renderer gets a material of its own, so swapping between the live and dead textures on
    // these parts cannot reach other objects through a shared material.
    auto r = Child(effect->bodyObj->GetTransform(), part, Vector3::Zero())->AddComponent<MeshRenderer>();
    r->SetMaterial(std::make_shared<Material>(nullptr));
    effect->bodyPartRends.push_back(r);
  }

  evade->botNet = hub;
  // The dodge component sees the mech as the mover interface from the header: it counts its delay
  // in delayEvadeCountTime and reports through SetEvading and SetSlideOnStop.
  evade->moveSc = mech;
  evade->legalPoint = hub->legal;
  evade->legalParent = rt;
  return root;
}

// Tests the links whose absence would surface late, in a salvo or at death. Each line reads
// through pointers tested by an earlier one, so the order of the tests matters and Fail must not
// return.
void Check(const Ref<GameObject>& built) {
  const char* model = PitbullMechTemplates::kPitbullMech;
  if (!built) TemplateKit::Fail(model, "the template was not built");
  Ref<MechPitbull_Move> mech = built->GetComponent<MechPitbull_Move>();
  Ref<MechPitbull_Effect> effect = built->GetComponent<MechPitbull_Effect>();
  // The salvo draws its launch point among the first five.
  if (!mech || mech->rocketFirePos.size() < 5) TemplateKit::Fail(model, "the mech needs five rocket launch points");
  if (!mech->bulletSource || !mech->bazokeRocket || !mech->bazokaChaseSp || !mech->atorController)
    TemplateKit::Fail(model, "the mech has no rockets or no animation bridge");
  if (!effect || !effect->rocketColli || !effect->enemyHealth || !effect->explosionObject)
    TemplateKit::Fail(model, "the mech needs its launcher weak point and its explosion");
}
}  // namespace pitbull_parts
}  // namespace

void PitbullMechTemplates::RegisterModel(const std::string& model) {
  using namespace pitbull_parts;
  if (model != kPitbullMech) TemplateKit::Fail(model, "not the pitbull mech");
  ProjectileTemplates::RegisterAll();
  const std::string name = std::string("Bot/") + kPitbullMech;
  // An early return also skips Check, so the template is tested on its first registration and not
  // on later calls.
  if (Templates::Contains(name)) return;
  Templates::Register(name, &BuildPitbull);
  Check(Templates::Get(name));
}

// ==== The spider boss.

namespace {
namespace spider_parts {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Zone;
using TemplateParts::Clip;
using TemplateParts::Register;

// The spider's clips and their events: the jump's take-off calls the flight, the landing shakes
// the camera and raises the legs' dust, the stop starts the standing attack, the dodge reports
// its end.
std::shared_ptr<AnimatorController> SpiderController() {
  auto c = std::make_shared<AnimatorController>("Spider");
  for (const char* t : {"Walk", "StopWalk", "JumpStart", "BreakLeft", "BreakRight", "Evade", "IdleNormal", "Dance"})
    c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", Clip("Idle", 1, true));
  AnimationClipRef walk = Clip("Walk", 1, true);
  // The two footsteps lie half a cycle apart, at 0.25 and 0.75 of a loop of length 1, so the
  // rhythm stays even across the loop's seam.
  walk->AddEvent(0.25f, "MoveSoundLeftOn");
  walk->AddEvent(0.75f, "MoveSoundRightOn");
  base.AddState("Walk", walk);
  AnimationClipRef stop = Clip("StopWalk", 0.5f);
  stop->AddEvent(0.5f, "AttackPhase");
  base.AddState("StopWalk", stop);
  AnimationClipRef takeOff = Clip("JumpStart", 0.6f);
  takeOff->AddEvent(0, "JumpSoundOn");
  takeOff->AddEvent(0.6f, "OnJump");
  base.AddState("JumpStart", takeOff);
  // The flight has a fixed length of 1.5 and passes to Land by time, with no trigger. A flight
  // that takes longer than this would play its landing dust in the air, so the two durations have
  // to agree.
  base.AddState("Jump", Clip("Jump", 1.5f));
  AnimationClipRef land = Clip("Land", 0.5f);
  land->AddEvent(0, "TurnLeftEffectLeg");
  land->AddEvent(0, "TurnRightEffectLeg");
  base.AddState("Land", land);
  AnimationClipRef dance = Clip("Dance", 3);
  dance->AddEvent(0, "TurnBackEffectLeg");
  dance->AddEvent(0.5f, "TauntSoundOn");
  base.AddState("Dance", dance);
  AnimationClipRef evade = Clip("Evade", 1.5f);
  evade->AddEvent(0, "EvadingSoundOn");
  evade->AddEvent(1.5f, "OnEvadeDone");
  base.AddState("Evade", evade);
  // Loops without a timed exit, unlike the one-shot clips that return to Idle. The spider stays in
  // it until another trigger is set.
  base.AddState("IdleNormal", Clip("IdleNormal", 1, true));
  // A broken leg can interrupt any state, and the clip it cuts loses its remaining events. A
  // StopWalk cut before 0.5, for instance, never raises AttackPhase.
  for (const char* side : {"BreakLeft", "BreakRight"}) {
    AnimationClipRef br = Clip(side, 1);
    br->AddEvent(0, "BreakLegSoundOn");
    base.AddState(side, br);
    base.AddAnyStateTransition(side).If(side);
    base.AddTransition(side, "Idle").ExitTime(1);
  }
  for (const char* t : {"Walk", "StopWalk", "JumpStart", "Evade", "IdleNormal", "Dance"})
    base.AddAnyStateTransition(t).If(t);
  base.AddTransition("StopWalk", "Idle").ExitTime(1);
  base.AddTransition("JumpStart", "Jump").ExitTime(1);
  base.AddTransition("Jump", "Land").ExitTime(1);
  base.AddTransition("Land", "Idle").ExitTime(1);
  base.AddTransition("Dance", "Idle").ExitTime(1);
  base.AddTransition("Evade", "Idle").ExitTime(1);
  return c;
}

// Nothing here advances by time: Drop and Crawl loop, and Appear has no exit. The bomb's code must
// set each trigger in turn. FollowTarget is the one trigger whose state has another name, Crawl.
std::shared_ptr<AnimatorController> BombController() {
  auto c = std::make_shared<AnimatorController>("SpiderBomb");
  for (const char* t : {"Drop", "Appear", "FollowTarget"}) c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", Clip("Idle", 1, true));
  base.AddState("Drop", Clip("Drop", 0.8f, true));
  base.AddState("Appear", Clip("Appear", 1));
  base.AddState("Crawl", Clip("Crawl", 0.5f, true));
  base.AddAnyStateTransition("Drop").If("Drop");
  base.AddAnyStateTransition("Appear").If("Appear");
  base.AddAnyStateTransition("Crawl").If("FollowTarget");
  return c;
}

// A weak point's group: the parent with its part (child 0), its on-marker (child 1) and its
// collider (child 2), the collider counted by the hub's weak points.
Ref<Collider> WeakGroup(const Ref<BotNetwork>& hub, const std::string& name, Vector3 at, Ref<Transform>* part) {
  // The calls below must stay in this order, since the position of each child in the group is what
  // identifies it. The part is handed back through the pointer so that the builder can mount a gun
  // on it.
  Ref<Transform> group = Part(hub->GetTransform(), name + "_Group", at);
  *part = Part(group, name + "_Part", Vector3::Zero());
  Hidden(group, name + "_On", Vector3::Zero());
  return TemplateKit::WeakPoint(hub->health, group, name, Vector3::Zero(), {0.8f, 0.8f, 0.8f});
}

// Guns and turret are the parts inside the weak points' groups, so a weapon belongs to the same
// group as the collider that guards it. The bazooka is mounted on the root instead. The legs are
// separate bots made by BuildLeg, so just their two mounts appear here.
Ref<GameObject> BuildSpider() {
  Ref<BotNetwork> hub = BotRoot(BossTemplates::kSpider);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 2;
  agent->speed = 6;
  agent->updateRotation = false;
  Zone(rt, "Body", "Body", {0, 2, 0}, {4, 2, 5});
  hub->legal = Part(rt, "legal", {0, 1.2f, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 5, 0})->healthBarTrans;

  auto spider = root->AddComponent<Boss_SpiderMove>();
  auto effect = root->AddComponent<Boss_SpiderEffect>();
  auto evade = root->AddComponent<SpiderEvadeRocket>();
  spider->botNet = hub;
  spider->botAgent = agent;
  spider->moveSpeed = 6;
  spider->reCalcuratorPath = true;
  spider->legsTrans = {Part(rt, "LegMountLeft", {-2, 1, 2.5f}), Part(rt, "LegMountRight", {2, 1, 2.5f})};
  // Weak points 0 and 1 carry the leg guns, 2 the turret gun, 3 the bazooka's marker.
  Ref<Transform> gunLeft, gunRight, turret, bazookaMarker;
  // The elements of a braced list are evaluated from left to right, so the weak points are made in
  // the order of kWeakPoints and their list index equals their place in that array. The calls also
  // fill gunLeft, gunRight and turret, which the lines below depend on.
  effect->weakPointColli = {WeakGroup(hub, BossTemplates::kWeakPoints[0], {-1.5f, 2.5f, 2}, &gunLeft),
                            WeakGroup(hub, BossTemplates::kWeakPoints[1], {1.5f, 2.5f, 2}, &gunRight),
                            WeakGroup(hub, BossTemplates::kWeakPoints[2], {0, 3.5f, 0.5f}, &turret),
                            WeakGroup(hub, BossTemplates::kWeakPoints[3], {0, 3.5f, -1}, &bazookaMarker)};
  spider->guns = {gunLeft, gunRight};
  // Flash i belongs to gun i, left first. RegisterModel compares the sizes of the two lists to
  // keep this pairing whole.
  spider->muzzles = {Hidden(gunLeft, "Muzzle", {0, 0, 1}), Hidden(gunRight, "Muzzle", {0, 0, 1})};
  spider->turretGun = turret;
  spider->turretMuzzle = Hidden(turret, "Muzzle", {0, 0, 1.5f});
  spider->bazoka = Part(rt, "Bazooka", {0, 1.9f, -1});
  // A block of two by two: x is -0.15 or 0.15 from i % 2, and the height is 0 for points 0 and 1
  // and 0.3 for points 2 and 3.
  for (int i = 0; i < 4; ++i)
    spider->rocketPos.push_back(Part(spider->bazoka, "RocketPos" + std::to_string(i),
                                     {0.3f * static_cast<float>(i % 2) - 0.15f, 0.3f * static_cast<float>(i / 2), 1}));
  spider->bombPos = Part(rt, "BombPos", {0, 1.5f, 0});
  spider->BombDoor = Child(rt, "BombDoor", {0, 1.2f, 0});
  spider->shadow = Child(rt, "Shadow", Vector3::Zero());
  spider->smoke1 = Hidden(rt, "Smoke1", {-1, 3, -2});
  spider->smoke2 = Hidden(rt, "Smoke2", {1, 3, -2});
  spider->backLegEffect = {Hidden(rt, "BackDustLeft", {-2, 0, -2.5f}), Hidden(rt, "BackDustRight", {2, 0, -2.5f})};
  spider->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  spider->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  spider->explosionNoEffect = spider->explosionSource;
  spider->effectSc = effect;
  spider->evadeSc = evade;
  for (AudioClipRef* clip : {&spider->jumpSound, &spider->landingSound, &spider->evadingSound, &spider->tauntSound,
                             &spider->breakLegSound, &spider->movingSoundL, &spider->movingSoundR})
    *clip = std::make_shared<AudioClip>("spider_sound", 1);

  Ref<GameObject> model = Child(rt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(SpiderController());
  auto bridge = model->AddComponent<SpiderAnimController>();
  bridge->ator = ator;
  bridge->moveSc = spider;
  bridge->effectSc = effect;
  spider->animController = bridge;

  Ref<GameObject> sound = Child(rt, "Sound", Vector3::Zero());
  auto player = sound->AddComponent<Spider_Sound_Controller>();
  player->audioSource = sound->AddComponent<AudioSource>();
  player->audioloopSource = sound->AddComponent<AudioSource>();

  effect->botNet = hub;
  effect->moveSc = spider;
  effect->enemyHealth = hub->health;
  effect->carMoveBase = spider;
  effect->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  effect->muzzle = Hidden(rt, "EffectMuzzle", {0, 3, 2});
  // Position in this array becomes the index in deadSteps: 0 the left leg piece, 1 the wreck, 2
  // the intact body, 3 the right leg piece. Inserting a step in the middle would shift those
  // behind it.
  static const char* const kSteps[] = {"LeftLegPiece", "Wreck", "Intact", "RightLegPiece"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(rt, s, Vector3::Zero()));
  effect->deadStepParent = Part(rt, "Hip", {0, 1, 2});

  evade->botNet = hub;
  evade->moveSc = spider;
  evade->legalPoint = hub->legal;
  evade->legalParent = rt;
  evade->evadeCooldown = 8;
  // Together with the next line this sets a band: the dodge is meant for distances between 10 and
  // 40.
  evade->minDistanceToEvade = 10;
  evade->maxDistanceToEvade = 40;
  return root;
}

// A leg has its own hub and collider but no agent or health bar, so it cannot find a path by
// itself. One looping clip is enough for it, so it uses the plain Animation component and needs no
// controller.
Ref<GameObject> BuildLeg() {
  Ref<BotNetwork> hub = BotRoot(BossTemplates::kSpiderLeg);
  Ref<GameObject> root = hub->GetGameObject();
  Zone(root->GetTransform(), "Leg", "Body", {0, 0.5f, 1}, {1, 1, 2.5f});
  hub->legal = Part(root->GetTransform(), "legal", {0, 0.5f, 1});
  auto leg = root->AddComponent<SpiderLeftLeg>();
  leg->anim = root->AddComponent<Animation>();
  leg->anim->SetClip(Clip("LegIdle", 1, true));
  leg->effectLeg = Hidden(root->GetTransform(), "Dust", {0, 0, 2});
  return root;
}

Ref<GameObject> BuildBomb() {
  Ref<BotNetwork> hub = BotRoot(BossTemplates::kSpiderBomb);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 0.3f;
  Zone(rt, "Shell", "Body", {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
  hub->legal = Part(rt, "legal", {0, 0.3f, 0});
  // The sound sources come first: they are enabled before the bomb plays its start on enabling.
  std::vector<Ref<AudioSource>> sounds{root->AddComponent<AudioSource>(), root->AddComponent<AudioSource>()};
  // Adding the component can already run its enabling code, before the fields below are assigned,
  // so that code cannot count on them.
  auto bomb = root->AddComponent<SpiderBombMove>();
  bomb->botnet = hub;
  bomb->botAgent = agent;
  bomb->ator = root->AddComponent<Animator>(BombController());
  bomb->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  bomb->bombBox = Hidden(rt, "BombBox", {0, 0.3f, 0});
  Ref<GameObject> light = Child(rt, "Light", {0, 0.5f, 0});
  bomb->bombBoxFlicker = light->AddComponent<MeshRenderer>();
  // Its own material lets this bomb flicker without changing the light of the others.
  bomb->bombBoxFlicker->SetMaterial(std::make_shared<Material>(nullptr));
  bomb->bombSound = sounds;
  // Source 0 carries the crawling sound. The start and pop-out sounds are handed over as clips, so
  // swapping the two sources would change which one holds the crawl.
  bomb->bombSound[0]->SetClip(std::make_shared<AudioClip>("bomb_crawl", 1));
  bomb->startSound = std::make_shared<AudioClip>("bomb_start", 0.5f);
  bomb->popOutSound = std::make_shared<AudioClip>("bomb_pop", 0.5f);
  // Keeps width and depth and halves the height, a flattened shape for the start.
  bomb->sacleYWhenStart = {1, 0.5f, 1};
  // A mask, like the riot mech's 1 << 0: the value 1 selects layer 0.
  bomb->groundLayer = 1;
  return root;
}
}  // namespace spider_parts
}  // namespace

// The leg and the bomb return right after registering and get no checks here. The spider is built
// and tested further, since its mover and effect index into lists that must have matching sizes.
void BossTemplates::RegisterModel(const std::string& model) {
  using namespace spider_parts;
  ProjectileTemplates::RegisterAll();
  if (model == kSpiderLeg) return Register(kSpiderLeg, &BuildLeg);
  if (model == kSpiderBomb) return Register(kSpiderBomb, &BuildBomb);
  if (model != kSpider) TemplateKit::Fail(model, "not a model of the boss family");
  Register(kSpider, &BuildSpider);
  Ref<GameObject> spider = Templates::Get(std::string("Bot/") + kSpider);
  Ref<Boss_SpiderMove> mover = spider->GetComponent<Boss_SpiderMove>();
  Ref<Boss_SpiderEffect> effect = spider->GetComponent<Boss_SpiderEffect>();
  // Two mounts are needed for the left and right legs. Unequal gun and flash lists would let an
  // index valid for one run past the end of the other.
  if (!mover || mover->legsTrans.size() != 2 || mover->guns.size() != mover->muzzles.size())
    TemplateKit::Fail(kSpider, "the spider needs two leg mounts and a flash per gun");
  if (!mover->rocketSource || !mover->explosionSource) TemplateKit::Fail(kSpider, "no rocket or explosion template");
  if (!effect || effect->weakPointColli.size() != 4)
    TemplateKit::Fail(kSpider, "the spider needs its four weak points");
}
