/*
 * Assembles the pitbull mech as a tree of nodes, wires its components to one another, then
 * registers the builder and runs it once to check the result. The animation clips set the pace of
 * the fight: their events name methods as text, and the bridge beside the Animator holds the mover
 * and the effect component. Mover, effect and dodge component share one hub, which also owns the
 * health and its list of weak points. The projectile templates must exist before the build,
 * because the builder fetches the rocket and the explosion by name.
 */
#include "enemies/models/PitbullMechTemplates.h"

#include <string>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/MechPitbull_Effect.h"
#include "enemies/models/MechPitbull_Move.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;

// The mech's clips and the events that drive its fight: the standing shot, the laser and its hit,
// the slide's smoke and stop, the side walks that start the strafing shots, each strafing shot
// asking for the next, the dodge's end and the death stages.
std::shared_ptr<AnimatorController> PitbullController() {
  auto c = std::make_shared<AnimatorController>("PitbullMech");
  c->AddBool("IsMoving");
  const char* const triggers[] = {"Evade", "Stand",    "StandFire", "Walk_FireRight", "Walk_FireLeft", "SlideOnStop",
                                  "Run",   "FireLaze", "Dead",      "FireBazoka",     "WalkLeft",      "WalkRight"};
  // A trigger and the state it starts share one name, so the loops below can use a single string
  // for both. Renaming a state means renaming its trigger too.
  for (const char* t : triggers) c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Stand", std::make_shared<AnimationClip>("Stand", 1, WrapMode::Loop));
  AnimationClipRef run = std::make_shared<AnimationClip>("Run", 0.8f, WrapMode::Loop);
  run->AddEvent(0, "PlayRunSound");
  base.AddState("Run", run);
  AnimationClipRef slide = std::make_shared<AnimationClip>("SlideOnStop", 0.8f, WrapMode::Once);
  slide->AddEvent(0.1f, "SmokeOnSlideLeft");
  slide->AddEvent(0.1f, "SmokeOnSlideRight");
  // This event sits at the clip's full length, the moment the timed exit to Stand is also due.
  // Shortening the clip without moving the event would leave it past the end.
  slide->AddEvent(0.8f, "StopOnRun");
  base.AddState("SlideOnStop", slide);
  AnimationClipRef standFire = std::make_shared<AnimationClip>("StandFire", 1, WrapMode::Once);
  standFire->AddEvent(0.3f, "SpawnNormalRocket");
  base.AddState("StandFire", standFire);
  AnimationClipRef laser = std::make_shared<AnimationClip>("FireLaze", 3.5f, WrapMode::Once);
  // The beam starts half a second in, and the event at 2.6 follows 2.1 seconds later, leaving 0.9
  // seconds of the clip before the return to Stand.
  laser->AddEvent(0.5f, "SpawnLaze");
  laser->AddEvent(2.6f, "DisableSupporterPlayer");
  base.AddState("FireLaze", laser);
  for (const char* side : {"Left", "Right"}) {
    // One pass builds a matching pair: "Left" gives the states WalkLeft and Walk_FireLeft and the
    // event RepeatFireOnMoveLeft. The event name is assembled too, so the receiver needs a method
    // for each side.
    const std::string walk = std::string("Walk") + side, fire = std::string("Walk_Fire") + side;
    AnimationClipRef w = std::make_shared<AnimationClip>(walk.c_str(), 1, WrapMode::Loop);
    w->AddEvent(0.1f, "ChangeFireAnimOnMove");
    base.AddState(walk, w);
    AnimationClipRef f = std::make_shared<AnimationClip>(fire.c_str(), 0.6f, WrapMode::Once);
    f->AddEvent(0.2f, "SpawnNormalRocket");
    // The request for another shot comes 0.1 seconds before the clip ends, ahead of the timed exit
    // to the walk.
    f->AddEvent(0.5f, std::string("RepeatFireOnMove") + side);
    base.AddState(fire, f);
    // The next shot is asked for while this same state is still playing, so it must be allowed to
    // restart itself. Restarted at 0.5 each time, it launches at 0.2, 0.7 and 1.2 seconds; without
    // a new request it falls back to the walk.
    base.AddAnyStateTransition(fire).If(fire).CanTransitionToSelf(true);
    base.AddTransition(fire, walk).ExitTime(1);
  }
  AnimationClipRef evade = std::make_shared<AnimationClip>("Evade", 1.1f, WrapMode::Once);
  evade->AddEvent(0, "PlayDodgeSound");
  evade->AddEvent(1.1f, "ResetAnim");
  base.AddState("Evade", evade);
  AnimationClipRef dead = std::make_shared<AnimationClip>("Dead", 3, WrapMode::Once);
  dead->AddEvent(0, "PlayDeadSound");
  dead->AddEvent(1, "ChangeAnimBreak");
  dead->AddEvent(3, "ChangeFinalDeadStep");
  base.AddState("Dead", dead);
  // The two strafing shots are left out because the loop above has already given them their
  // transition, with the self restart.
  for (const char* t :
       {"Evade", "Stand", "StandFire", "SlideOnStop", "Run", "FireLaze", "Dead", "WalkLeft", "WalkRight"})
    base.AddAnyStateTransition(t).If(t);
  // Exit time 1 means the whole clip has played. Dead is not in this list, so the mech stays in
  // its last pose.
  for (const char* s : {"SlideOnStop", "StandFire", "FireLaze", "Evade"}) base.AddTransition(s, "Stand").ExitTime(1);
  return c;
}

// A weak point's collider on `parent`, counted by the hub's weak points.
Ref<BoxCollider> WeakPointBox(const Ref<BotNetwork>& hub, const Ref<Transform>& parent, const char* name,
                              const char* tag, Vector3 at) {
  Ref<GameObject> o = Child(parent, name, at);
  o->SetTag(tag);
  auto box = o->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  // The order of calls fixes the index: the laser becomes entry 0 and the launcher entry 1, the
  // order in which the statistics name them. The hub must already have its health component here.
  hub->health->Weaknesses.push_back(box);
  return box;
}

Ref<GameObject> BuildPitbull() {
  Ref<BotNetwork> hub = BotRoot(PitbullMechTemplates::kPitbullMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->speed = 5;
  // The agent moves the mech but does not turn it; turning is left to the mover, which has its own
  // rate of 90.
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
  // Gun, launcher and laser all hang on this node, so turning it aims them together.
  mech->rotaBody = Part(rt, "Upper", {0, 3, 0});
  mech->gunFirePos = Part(mech->rotaBody, "GunFirePos", {0.9f, 0.2f, 1.6f});
  mech->muzzle = Hidden(mech->gunFirePos, "Muzzle", Vector3::Zero());
  Ref<Transform> launcher = Part(mech->rotaBody, "Launcher", {-0.9f, 0.8f, 0});
  // The points lie 0.2 apart and centred on the launcher: index 0 is at x -0.4, index 2 at 0 and
  // index 4 at 0.4. Check refuses fewer than five.
  for (int i = 0; i < 5; ++i)
    mech->rocketFirePos.push_back(
        Part(launcher, "RocketFirePos" + std::to_string(i), {0.2f * static_cast<float>(i) - 0.4f, 0.3f, 0.5f}));
  mech->explosionOnLanding = Hidden(rt, "LandingBlast", Vector3::Zero());
  mech->healingEffect = Hidden(rt, "Healing", {0, 2, 0});
  mech->shadow = Child(rt, "Shadow", Vector3::Zero());
  mech->bulletSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // One template fills all three rocket slots, so a change to it shows in each of them.
  mech->bazokeRocket = mech->bulletSource;
  mech->bazokaChaseSp = mech->bulletSource;
  mech->bonusMoveOnWalk = 0.6f;
  mech->healingCoolDown = 8;
  Ref<GameObject> laser = Hidden(mech->rotaBody, "Laser", {0.5f, 0.5f, 1.5f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  mech->laserSetting = laser->AddComponent<LaserBeamSetting>();
  mech->laserSetting->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  mech->laserSetting->fireCharge = Hidden(laser->GetTransform(), "FireCharge", Vector3::Zero());
  mech->evadeSc = evade;
  // The loop walks over addresses of the mover's fields, so each slot receives a clip object of
  // its own.
  for (AudioClipRef* clip : {&mech->mechRollDoge, &mech->mechRun, &mech->mechStopMove, &mech->mechLaze,
                             &mech->mechLanding, &mech->mechDead, &mech->mechFireNormal})
    *clip = std::make_shared<AudioClip>("pitbull_sound", 1);

  Ref<BoxCollider> laserPoint =
      WeakPointBox(hub, mech->rotaBody, PitbullMechTemplates::kLaserWeakPoint, "WeakPoint", {0.5f, 0.5f, 1});
  // This box carries the tag of the ordinary hull, unlike the laser's. The tag alone does not tell
  // it apart; the hub's list and the effect's rocketColli do.
  Ref<BoxCollider> launcherPoint =
      WeakPointBox(hub, launcher, PitbullMechTemplates::kLauncherWeakPoint, "Body", Vector3::Zero());
  Hidden(launcherPoint->GetTransform(), "WeakPointMarker", Vector3::Zero());

  Ref<GameObject> model = Child(rt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(PitbullController());
  // The bridge sits on the Animator's own node, where clip events are delivered by Unity's
  // convention. On the root it would not be beside the Animator that raises them.
  auto bridge = model->AddComponent<MechAtorController>();
  bridge->ator = ator;
  bridge->moveSc = mech;
  bridge->effectSc = effect;
  mech->ator = ator;
  mech->atorController = bridge;

  Ref<GameObject> sound = Child(rt, "Sound", Vector3::Zero());
  auto player = sound->AddComponent<Mech_SoundController>();
  player->audioSource = sound->AddComponent<AudioSource>();
  // The walk loop has a source to itself, so other sounds can play on the first one without taking
  // its clip.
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
  // The broken parts hang on the root at the height of Upper, not under it, so they do not turn
  // with the upper body.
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
    auto r = Child(effect->bodyObj->GetTransform(), part, Vector3::Zero())->AddComponent<MeshRenderer>();
    // Each part gets its own material, so a change made to one does not reach the other.
    r->SetMaterial(std::make_shared<Material>(nullptr));
    effect->bodyPartRends.push_back(r);
  }

  evade->botNet = hub;
  evade->moveSc = mech;
  // The dodge component shares the hub's aim point, so this has to follow the line that creates
  // it. The parent given next is the node that point already hangs on.
  evade->legalPoint = hub->legal;
  evade->legalParent = rt;
  return root;
}

void Check(const Ref<GameObject>& built) {
  const char* model = PitbullMechTemplates::kPitbullMech;
  // Fail has to leave the function, since each later test reads through what the earlier ones
  // proved to be there.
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
}  // namespace

void PitbullMechTemplates::RegisterModel(const std::string& model) {
  if (model != kPitbullMech) TemplateKit::Fail(model, "not the pitbull mech");
  // This runs before the duplicate test, so it is repeated on each accepted call and must tolerate
  // that. It has to precede the build, which would otherwise find no rocket or explosion template.
  ProjectileTemplates::RegisterAll();
  const std::string name = std::string("Bot/") + kPitbullMech;
  if (Templates::Contains(name)) return;
  Templates::Register(name, &BuildPitbull);
  Check(Templates::Get(name));
}
