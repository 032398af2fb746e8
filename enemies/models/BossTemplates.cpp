/*
 * Builds the spider boss, its broken-off leg and its crawling bomb in code and registers them.
 * RegisterModel makes the projectile templates available, picks the builder by name and, for the
 * spider, fetches the finished template and tests its parts. BuildSpider ties three scripts
 * together, movement, effects and evasion, which share one hub and hold references to each other;
 * an animation bridge on the Model child links the animator's side to movement and effects.
 * Several lists are matched by index, so the order in which parts are added matters.
 */
#include "enemies/models/BossTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/common/TemplateParts.h"
#include "enemies/models/Boss_SpiderEffect.h"
#include "enemies/models/Boss_SpiderMove.h"
#include "enemies/models/SpiderBombMove.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateParts::Clip;
using TemplateParts::Register;
using TemplateParts::Zone;

// The spider's clips and their events: the jump's take-off calls the flight, the landing shakes
// the camera and raises the legs' dust, the stop starts the standing attack, the dodge reports
// its end.
std::shared_ptr<AnimatorController> SpiderController() {
  // Makes a new controller on each call. Trigger and state names are the same words, which lets
  // the loops below wire a state with one string.
  auto c = std::make_shared<AnimatorController>("Spider");
  for (const char* t : {"Walk", "StopWalk", "JumpStart", "BreakLeft", "BreakRight", "Evade", "IdleNormal", "Dance"})
    c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", Clip("Idle", 1, true));
  AnimationClipRef walk = Clip("Walk", 1, true);
  walk->AddEvent(0.25f, "MoveSoundLeftOn");
  walk->AddEvent(0.75f, "MoveSoundRightOn");
  base.AddState("Walk", walk);
  AnimationClipRef stop = Clip("StopWalk", 0.5f);
  // Set at the clip's full length, 0.5, so the attack phase begins as the stop ends and not during
  // it.
  stop->AddEvent(0.5f, "AttackPhase");
  base.AddState("StopWalk", stop);
  AnimationClipRef takeOff = Clip("JumpStart", 0.6f);
  takeOff->AddEvent(0, "JumpSoundOn");
  // OnJump falls at 0.6, the end of the take-off, where the exit transition enters Jump. If the
  // clip's length changes, this time has to change too. Take-off, flight and landing together last
  // 0.6 + 1.5 + 0.5 = 2.6 before Idle.
  takeOff->AddEvent(0.6f, "OnJump");
  base.AddState("JumpStart", takeOff);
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
  base.AddState("IdleNormal", Clip("IdleNormal", 1, true));
  // The two leg breaks differ only in name, so one loop gives each its clip, sound, trigger and
  // return to Idle. The other six triggers are wired in the loop after it.
  for (const char* side : {"BreakLeft", "BreakRight"}) {
    AnimationClipRef br = Clip(side, 1);
    br->AddEvent(0, "BreakLegSoundOn");
    base.AddState(side, br);
    base.AddAnyStateTransition(side).If(side);
    base.AddTransition(side, "Idle").ExitTime(1);
  }
  for (const char* t : {"Walk", "StopWalk", "JumpStart", "Evade", "IdleNormal", "Dance"})
    base.AddAnyStateTransition(t).If(t);
  // Each one-off action returns to Idle at its end. Walk and IdleNormal loop and have no such
  // exit, so they last until another trigger is set.
  base.AddTransition("StopWalk", "Idle").ExitTime(1);
  base.AddTransition("JumpStart", "Jump").ExitTime(1);
  base.AddTransition("Jump", "Land").ExitTime(1);
  base.AddTransition("Land", "Idle").ExitTime(1);
  base.AddTransition("Dance", "Idle").ExitTime(1);
  base.AddTransition("Evade", "Idle").ExitTime(1);
  return c;
}

// Unlike the spider's, these states have no exit times: the looping Drop runs until Appear is
// triggered, and Appear gives way only to a further trigger. The state Crawl is started by the
// trigger FollowTarget, the one pair whose names differ.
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
  // The group alone carries the position; its three children sit at its origin, so moving the
  // group moves part, marker and collider together.
  Ref<Transform> group = Part(hub->GetTransform(), name + "_Group", at);
  *part = Part(group, name + "_Part", Vector3::Zero());
  // Children are numbered in the order they are made, so this line has to stay between the part
  // and the collider, and a further child belongs after them.
  Hidden(group, name + "_On", Vector3::Zero());
  Ref<BoxCollider> box = Zone(group, name, "WeakPoint", Vector3::Zero(), {0.8f, 0.8f, 0.8f});
  hub->health->Weaknesses.push_back(box);
  return box;
}

// Assembles the spider from the hub outwards: agent and body zone, the three scripts, weak points
// with their guns, then the animated model, sound and evasion. The scripts are added early so that
// later steps can hand them to one another.
Ref<GameObject> BuildSpider() {
  Ref<BotNetwork> hub = BotRoot(BossTemplates::kSpider);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 2;
  agent->speed = 6;
  // The agent moves the spider but does not turn it, so its heading is left to the scripts.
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
  // A braced list is evaluated from left to right, so the colliders enter the hub's Weaknesses in
  // the same order as weakPointColli. Each call also fills in the part that the guns below are
  // attached to.
  effect->weakPointColli = {WeakGroup(hub, BossTemplates::kWeakPoints[0], {-1.5f, 2.5f, 2}, &gunLeft),
                            WeakGroup(hub, BossTemplates::kWeakPoints[1], {1.5f, 2.5f, 2}, &gunRight),
                            WeakGroup(hub, BossTemplates::kWeakPoints[2], {0, 3.5f, 0.5f}, &turret),
                            WeakGroup(hub, BossTemplates::kWeakPoints[3], {0, 3.5f, -1}, &bazookaMarker)};
  // guns and muzzles are paired by index, left first; RegisterModel refuses lists of different
  // length.
  spider->guns = {gunLeft, gunRight};
  spider->muzzles = {Hidden(gunLeft, "Muzzle", {0, 0, 1}), Hidden(gunRight, "Muzzle", {0, 0, 1})};
  spider->turretGun = turret;
  spider->turretMuzzle = Hidden(turret, "Muzzle", {0, 0, 1.5f});
  spider->bazoka = Part(rt, "Bazooka", {0, 1.9f, -1});
  // Integer remainder and division lay the four out as a 2 by 2 block: i = 0 gives x -0.15, y 0
  // and i = 3 gives x 0.15, y 0.3.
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
  // Both fields refer to the same explosion template, so a change to that template shows in both.
  spider->explosionNoEffect = spider->explosionSource;
  spider->effectSc = effect;
  spider->evadeSc = evade;
  // The loop goes over pointers to the fields, so each assignment lands in the spider itself. Each
  // field gets its own clip object, though name and length are the same.
  for (AudioClipRef* clip : {&spider->jumpSound, &spider->landingSound, &spider->evadingSound, &spider->tauntSound,
                             &spider->breakLegSound, &spider->movingSoundL, &spider->movingSoundR})
    *clip = std::make_shared<AudioClip>("spider_sound", 1);

  Ref<GameObject> model = Child(rt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(SpiderController());
  // The bridge sits on the same object as the Animator and knows both scripts, while the spider
  // holds the bridge, so each side can reach the other.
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
  // The order sets the index in deadSteps, from 0 for LeftLegPiece to 3 for RightLegPiece. Sorting
  // the names would put other pieces under the same numbers.
  static const char* const kSteps[] = {"LeftLegPiece", "Wreck", "Intact", "RightLegPiece"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(rt, s, Vector3::Zero()));
  effect->deadStepParent = Part(rt, "Hip", {0, 1, 2});

  evade->botNet = hub;
  evade->moveSc = spider;
  // Takes the legal point made near the top, so hub->legal has to be set before this line.
  evade->legalPoint = hub->legal;
  evade->legalParent = rt;
  evade->evadeCooldown = 8;
  evade->minDistanceToEvade = 10;
  evade->maxDistanceToEvade = 40;
  return root;
}

// The leg as a bot of its own, with a hub and one hit zone but no agent. The zone runs from z
// -0.25 to 2.25 and legal lies at its centre.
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

// A small walking bot: the 0.6 cube centred at y 0.3 rests on the ground, and legal is its centre.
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
  auto bomb = root->AddComponent<SpiderBombMove>();
  bomb->botnet = hub;
  bomb->botAgent = agent;
  bomb->ator = root->AddComponent<Animator>(BombController());
  bomb->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  bomb->bombBox = Hidden(rt, "BombBox", {0, 0.3f, 0});
  Ref<GameObject> light = Child(rt, "Light", {0, 0.5f, 0});
  bomb->bombBoxFlicker = light->AddComponent<MeshRenderer>();
  // A material made for this bomb, so changing it for the flicker does not touch another object's
  // material.
  bomb->bombBoxFlicker->SetMaterial(std::make_shared<Material>(nullptr));
  bomb->bombSound = sounds;
  // Index 0 holds the crawling sound. The second source gets no clip here, and the start and pop
  // sounds are kept as separate clips on the bomb.
  bomb->bombSound[0]->SetClip(std::make_shared<AudioClip>("bomb_crawl", 1));
  bomb->startSound = std::make_shared<AudioClip>("bomb_start", 0.5f);
  bomb->popOutSound = std::make_shared<AudioClip>("bomb_pop", 0.5f);
  bomb->sacleYWhenStart = {1, 0.5f, 1};
  bomb->groundLayer = 1;
  return root;
}
}  // namespace

// The leg and the bomb are done once registered; only the spider goes on to the tests below.
void BossTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  if (model == kSpiderLeg) return Register(kSpiderLeg, &BuildLeg);
  if (model == kSpiderBomb) return Register(kSpiderBomb, &BuildBomb);
  // Relies on Fail throwing: if it returned, an unknown name would carry on and register the
  // spider.
  if (model != kSpider) TemplateKit::Fail(model, "not a model of the boss family");
  Register(kSpider, &BuildSpider);
  // The prefix is made a std::string first, because two C strings cannot be joined with +.
  Ref<GameObject> spider = Templates::Get(std::string("Bot/") + kSpider);
  Ref<Boss_SpiderMove> mover = spider->GetComponent<Boss_SpiderMove>();
  Ref<Boss_SpiderEffect> effect = spider->GetComponent<Boss_SpiderEffect>();
  // A missing mover is tested first, so the sizes are read only when there is one. The next test
  // uses mover without asking again, which holds because Fail does not return.
  if (!mover || mover->legsTrans.size() != 2 || mover->guns.size() != mover->muzzles.size())
    TemplateKit::Fail(kSpider, "the spider needs two leg mounts and a flash per gun");
  if (!mover->rocketSource || !mover->explosionSource) TemplateKit::Fail(kSpider, "no rocket or explosion template");
  // Four matches the four groups BuildSpider makes, one for each weak point name it uses.
  if (!effect || effect->weakPointColli.size() != 4)
    TemplateKit::Fail(kSpider, "the spider needs its four weak points");
}
