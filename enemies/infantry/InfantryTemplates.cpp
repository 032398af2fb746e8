/*
 * Builds the template objects of foot soldiers, animals, riot shields and the soldiers' container,
 * and registers them under "Bot/" plus the model name. RegisterSoldier checks the data, registers
 * a factory, then fetches the object at once and checks the parts its kind needs. The factory,
 * Build, lays down what the kinds share (hub, agent, hit zones), branches on the mover, and fills
 * in the common fields of a HumanMoveBase last. Shields and the container have builders of their
 * own. The impact effect must be registered before a builder that fetches it runs, so
 * RegisterSoldier sees to it early.
 */
#include "enemies/infantry/InfantryTemplates.h"

#include <tuple>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/SoldierAnimator.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/AnimalAnimatorController.h"
#include "enemies/infantry/BossRavokMove.h"
#include "enemies/infantry/BotBanditMove.h"
#include "enemies/infantry/BotBehavior.h"
#include "enemies/infantry/BotIKMove.h"
#include "enemies/infantry/BotShot.h"
#include "enemies/infantry/BotSoldierGunMove.h"
#include "enemies/infantry/ContainerController.h"
#include "enemies/infantry/ManiacMove.h"
#include "enemies/infantry/RavokOnATVMove.h"
#include "enemies/infantry/RavokSDHFZMove.h"
#include "enemies/infantry/RiderAnimator.h"
#include "enemies/infantry/SoldierHeavyMove.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Physics.h"

// ==== The foot soldiers.

namespace {
using TemplateKit::Child;
// The local player's layer.
constexpr int kLocalPlayerLayer = 12;

// The gun swings a little around the aim line and crosses it about every 1.5 s.
AnimationCurve GunSway(float amplitude) {
  // The curve starts and ends at 0, so the loop joins without a jump. With amplitude 4 it reaches
  // 4 at 0.75 s, passes 0 at 1.5 s and reaches -4 at 2.25 s.
  AnimationCurve c{{0, 0}, {0.75f, amplitude}, {1.5f, 0}, {2.25f, -amplitude}, {3, 0}};
  c.SetPostWrapMode(WrapMode::Loop);
  return c;
}

// The heavy soldiers' death look: a smoke step, the blast point, and the loose copy of the weapon
// under `weaponParent` that drops to the ground on death.
Ref<SuperSoldat_DeadEffect> AddDeadLook(const Ref<GameObject>& root, const Ref<Transform>& upper,
                                        const Ref<Transform>& weaponParent) {
  auto look = root->AddComponent<SuperSoldat_DeadEffect>();
  look->deadSteps.push_back(Child(upper, "DeadSmoke", Vector3::Zero()));
  look->center = Child(upper, "Center", Vector3::Zero());
  look->explosionPos = Child(upper, "DeadBlast", {0, 0.2f, 0})->GetTransform();
  look->explosionEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // Heavy soldiers pass their gun pivot here, the wreck rocketeer his launch point. The loose copy
  // sits at that origin, so it starts its fall where the weapon is held.
  look->weaponParent = weaponParent;
  look->weaponFake = Child(weaponParent, "WeaponFake", Vector3::Zero())->GetTransform();
  look->landPosOffset = 0.1f;
  return look;
}

// The heavy soldier's gun, rocket pack, launch events and death effect, on his mover or the
// half-track rocketeer's (who holds an aiming pose before his salvo).
Ref<HumanMoveBase> BuildHeavy(const InfantryModel& m, const Ref<BotNetwork>& hub, const Ref<Transform>& upper,
                              const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  // Typed as the common base, so the setup after the branch serves both movers; the half-track
  // rocketeer differs here just in his class and controller.
  Ref<SoldierHeavyMove> heavy;
  if (m.mover == InfantryModel::Mover::CoverRocketeer) {
    heavy = root->AddComponent<RavokSDHFZMove>();
    heavy->animatorcontroller = SoldierAnimator::AimingLauncherController();
  } else {
    heavy = root->AddComponent<SoldierHeavyMove>();
  }
  // The pivots are nested: turning GunRota carries GunSwing and the flash along, and a sway
  // applied to GunSwing adds to the aim instead of overwriting it.
  heavy->gunRota = Child(upper, "GunRota", {0.25f, 0.35f, 0.3f})->GetTransform();
  heavy->gunSwing = Child(heavy->gunRota, "GunSwing", Vector3::Zero())->GetTransform();
  heavy->muzzle = Child(heavy->gunSwing, "MuzzleFlash", {0, 0, 0.8f});
  heavy->muzzle->SetActive(false);
  heavy->SwingGunX = GunSway(4);
  heavy->SwingGunY = GunSway(6);
  // The launch points become children in list order: three points give RocketStart0 to
  // RocketStart2. An empty list would leave no place to launch from, which CheckData refuses
  // beforehand.
  for (size_t i = 0; i < m.rocketPoints.size(); ++i)
    heavy->rocketStartPos.push_back(Child(upper, "RocketStart" + std::to_string(i), m.rocketPoints[i])->GetTransform());
  heavy->attackDis = m.attackDis;
  heavy->atorEvent = animator->GetGameObject()->AddComponent<SoldierHeavyAtorEvent>();
  // Entry 1 is the launch; entry 0 is kept for a sound the kind does not play.
  auto sounds = root->AddComponent<BotSounds>();
  sounds->soundDatas.resize(2);
  sounds->soundDatas[1].descript = "rocket launch";
  sounds->soundDatas[1].audioSource = root->AddComponent<AudioSource>();
  sounds->soundDatas[1].clipPlay = std::make_shared<AudioClip>("rocket_launch", 1.0f);
  heavy->botSounds = sounds;
  auto effect = root->AddComponent<SoldierHeavyEffect>();
  effect->botNet = hub;
  effect->soldierHeavy = heavy;
  // The mover and the effect share one flash object, so switching it through either is seen by
  // both.
  effect->muzzle = heavy->muzzle;
  // The effect base requires its explosion template, though the heavy soldier's own death shows
  // only the blast of his death look.
  effect->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The steps go in by position, so their order matters: index 0 is Damaged, 2 is Intact and 5 is
  // Burning. A name inserted in the middle shifts those behind it.
  static const char* const kStepNames[] = {"Damaged", "Wreck", "Intact", "Electric", "Frozen", "Burning"};
  for (const char* step : kStepNames) effect->deadSteps.push_back(Child(upper, step, Vector3::Zero()));
  heavy->deadEffect = AddDeadLook(root, upper, heavy->gunRota);
  return heavy;
}

// The bandit's weapons: the rifle in the right hand, the bazooka on the back, the bones and
// placements the holder moves them between, and his bazooka's sound.
Ref<HumanMoveBase> BuildBandit(const Ref<BotNetwork>& hub, const Ref<Transform>& upper, const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  auto bandit = root->AddComponent<BotBanditMove>();
  bandit->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  bandit->bulletHitEffect = Templates::Get(InfantryTemplates::kBulletHit);
  auto holder = animator->GetGameObject()->AddComponent<BotBanditChangeParent>();
  holder->LeftHand = Child(upper, "LeftHand", {-0.3f, 0.2f, 0.3f})->GetTransform();
  holder->RightHand = Child(upper, "RightHand", {0.3f, 0.2f, 0.3f})->GetTransform();
  holder->Spine = Child(upper, "Spine", {0, 0.3f, -0.15f})->GetTransform();
  // The rifle starts in the right hand and the bazooka on the spine. The muzzles are created below
  // as children of the weapons, so they follow when a weapon moves to another parent.
  holder->Gun = Child(holder->RightHand, "Rifle", Vector3::Zero())->GetTransform();
  holder->Bazoka = Child(holder->Spine, "Bazooka", Vector3::Zero())->GetTransform();
  // Each row gives a holder field, a child's name and its offset from the upper body. The first
  // row spells out std::tuple, and the plain braces after it take their type from it. The binding
  // copies the row, but the field is a pointer, so the assignment reaches the holder.
  for (auto [field, name, at] : {std::tuple{&holder->GunBasePosR, "GunPosR", Vector3{0, 0, 0.1f}},
                                 {&holder->GunBasePosS, "GunPosS", Vector3{0.1f, 0, -0.1f}},
                                 {&holder->GunBasePosL, "GunPosL", Vector3{0, 0, 0.1f}},
                                 {&holder->BazokaBasePosS, "BazookaPosS", Vector3{-0.1f, 0.1f, -0.1f}},
                                 {&holder->BazokaBasePosR, "BazookaPosR", Vector3{0, 0.15f, 0}},
                                 {&holder->BazokaBasePosL, "BazookaPosL", Vector3{0, 0.15f, 0}}})
    *field = Child(upper, name, at)->GetTransform();
  bandit->botBanditChangeWeaponParent = holder;
  bandit->muzzleGun = Child(holder->Gun, "MuzzleFlash", {0, 0, 0.7f});
  bandit->muzzleGun->SetActive(false);
  bandit->muzzleBazoka = Child(holder->Bazoka, "BazookaMuzzle", {0, 0, 0.9f})->GetTransform();
  bandit->bzkEffect = Child(bandit->muzzleBazoka, "BazookaFlash", Vector3::Zero());
  auto sounds = root->AddComponent<BotSounds>();
  BotSounds::SoundData shot;
  shot.descript = "bazooka";
  shot.audioSource = root->AddComponent<AudioSource>();
  shot.clipPlay = std::make_shared<AudioClip>("bazooka_shot", 1.2f);
  sounds->soundDatas.push_back(shot);
  bandit->botSounds = sounds;
  return bandit;
}

// The gunman's controller: standing or walking by "MoveValue", his death, and two upper-body
// layers that pass inverse kinematics to his model.
std::shared_ptr<AnimatorController> IKGunmanController() {
  // Built on the first call and then shared by the gunmen made here, so a change to this
  // controller would show in the others too.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("IKGunman");
    c->AddFloat("MoveValue");
    c->AddBool("IsDead");
    c->AddBool("Crouch");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    base.AddState("Walk", std::make_shared<AnimationClip>("Walk", 1, WrapMode::Loop));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 1.5f));
    // Any state can lead to Dead and no transition leaves it, so the body stays down.
    base.AddAnyStateTransition("Dead").If("IsDead");
    // The two tests leave out 0.5 itself: 0.6 starts the walk, 0.4 ends it, and exactly 0.5 keeps
    // the present state.
    base.AddTransition("Idle", "Walk").Greater("MoveValue", 0.5f);
    base.AddTransition("Walk", "Idle").Less("MoveValue", 0.5f);
    for (const char* name : {"UpperBody", "Hands"}) {
      AnimatorControllerLayer& upper = c->AddLayer(name, 1);
      upper.ikPass = true;
      upper.AddState("Hold", std::make_shared<AnimationClip>("Hold", 1, WrapMode::Loop));
    }
    return c;
  }();
  return controller;
}

// The gun in his hands with its grips, the elbow hints and the look-at object at its rest place.
Ref<HumanMoveBase> BuildIKGunman(const Ref<BotNetwork>& hub, const Ref<Transform>& upper,
                                 const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  animator->SetRuntimeController(IKGunmanController());
  auto gunman = root->AddComponent<BotIKMove>();
  gunman->bulletHitEffect = Templates::Get(InfantryTemplates::kBulletHit);
  // Not the same as ik->RightHand below: this one is a point on the upper body, that one a grip on
  // the gun.
  gunman->RightHand = Child(upper, "RightHand", {0.25f, 0.2f, 0.35f})->GetTransform();
  gunman->GunRoot = Child(upper, "Gun", {0.1f, 0.25f, 0.4f})->GetTransform();
  gunman->muzzle = Child(gunman->GunRoot, "MuzzleFlash", {0, 0, 0.8f});
  gunman->muzzle->SetActive(false);
  // A child of the root, so turning the upper body does not carry the look-at point along. The
  // same object goes to the ik component as LootAtPos, so both see it move.
  gunman->LootAtObj = Child(root->GetTransform(), "LookAt", gunman->movePos)->GetTransform();
  auto ik = animator->GetGameObject()->AddComponent<BotIKControllerIK>();
  ik->ator = animator;
  // The grips hang on the gun, so the hand targets follow wherever GunRoot is turned; the elbow
  // hints hang on the upper body instead.
  ik->LeftHand = Child(gunman->GunRoot, "LeftGrip", {0, -0.05f, 0.35f})->GetTransform();
  ik->RightHand = Child(gunman->GunRoot, "RightGrip", {0, -0.05f, 0})->GetTransform();
  ik->LeftHandHint = Child(upper, "LeftElbow", {-0.35f, 0, 0.1f})->GetTransform();
  ik->RightHandHint = Child(upper, "RightElbow", {0.35f, 0, 0})->GetTransform();
  ik->LootAtPos = gunman->LootAtObj;
  ik->GunTrans = gunman->GunRoot;
  ik->SetLootAtWeight(0);
  gunman->controllerIK = ik;
  return gunman;
}

// Sets just the gun's pivot; hub, agent, animator and speeds are filled in by Build, as for the
// other HumanMoveBase kinds.
Ref<HumanMoveBase> BuildRocketBoss(const Ref<BotNetwork>& hub, const Ref<Transform>& upper) {
  auto boss = hub->GetGameObject()->AddComponent<BossRavokMove>();
  boss->gunRota = Child(upper, "GunRota", {0.25f, 0.35f, 0.3f})->GetTransform();
  return boss;
}

Ref<HumanMoveBase> BuildManiac(const Ref<BotNetwork>& hub, const Ref<Transform>& upper, const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  auto maniac = root->AddComponent<ManiacMove>();
  maniac->throwPosition = Child(upper, "ThrowPosition", {0.3f, 0.5f, 0.6f})->GetTransform();
  maniac->muzzle = Child(upper, "Muzzle", {0.25f, 0.3f, 0.7f})->GetTransform();
  maniac->flashMuzzle = Child(maniac->muzzle, "MuzzleFlash", Vector3::Zero());
  maniac->flashMuzzle->SetActive(false);
  maniac->shieldPosition = Child(upper, "ShieldPosition", {0, -0.3f, 0.55f})->GetTransform();
  auto swaps = animator->GetGameObject()->AddComponent<ManiacAnimEvent>();
  // Shield and rifle each exist twice under the upper body, in front as the "true" one and behind,
  // at negative z, as the "fake" one, so a swap can switch objects instead of moving them.
  swaps->trueShield = Child(upper, "ShieldInHand", {0, -0.3f, 0.5f});
  swaps->fakeShield = Child(upper, "ShieldOnBack", {0, 0, -0.3f});
  swaps->trueAK = Child(upper, "RifleInHand", {0.25f, 0.3f, 0.4f});
  swaps->fakeAK = Child(upper, "RifleOnBack", {0.2f, 0.2f, -0.3f});
  return maniac;
}

void BuildSimple(const Ref<BotNetwork>& hub, const Ref<NavMeshAgent>& agent, const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  // Build turned this off for kinds whose mover turns the body. No such mover is added here, so
  // the agent has to do the turning.
  agent->updateRotation = true;
  agent->stoppingDistance = 0.5f;
  auto nav = root->AddComponent<EnemyNavMesh>();
  nav->navMeshAgent = agent;
  auto shot = root->AddComponent<BotShot>();
  shot->Muzzle = Child(root->GetTransform(), "Muzzle", {0.2f, 1.45f, 0.5f})->GetTransform();
  // Ground, covers, the bots and the local player stop a shot.
  shot->layerHit = (1 << 0) | (1 << TemplateKit::kBotLayer) | (1 << kLocalPlayerLayer);
  shot->bot = hub;
  auto ator = root->AddComponent<BotAtorControl>();
  ator->ator = animator;
  ator->bot = hub;
  ator->navMeshAgent = agent;
  auto behavior = root->AddComponent<BotBehavior>();
  behavior->botNet = hub;
  behavior->atorControl = ator;
  behavior->enemyNavMesh = nav;
}

std::shared_ptr<AnimatorController> AnimalController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("Animal");
    for (const char* b : {"IsRun", "IsMoving", "IsDead"}) c->AddBool(b);
    c->AddTrigger("IsHit");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    base.AddState("Walk", std::make_shared<AnimationClip>("Walk", 1, WrapMode::Loop));
    base.AddTransition("Idle", "Walk").If("IsMoving");
    base.AddTransition("Walk", "Idle").IfNot("IsMoving");
    return c;
  }();
  return controller;
}

void BuildAnimal(const Ref<BotNetwork>& hub, const Ref<NavMeshAgent>& agent, const Ref<Animator>& animator) {
  Ref<GameObject> root = hub->GetGameObject();
  // As with the simple soldier, no HumanMoveBase turns the animal, so the agent does.
  agent->updateRotation = true;
  auto nav = root->AddComponent<EnemyNavMesh>();
  nav->navMeshAgent = agent;
  animator->SetRuntimeController(AnimalController());
  auto ator = root->AddComponent<AnimalAnimatorController>();
  ator->animator = animator;
  ator->enemyNavMesh = nav;
  ator->bot = hub;
  root->AddComponent<EnemyAnimal>();
}

Ref<GameObject> BuildShield(const ShieldModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  // The centre is raised by half the height so that the box stands on the root: a size.y of 1.2
  // puts the centre at 0.6 and the box from 0 to 1.2.
  Ref<GameObject> body = Child(root->GetTransform(), "Body", {0, m.size.y / 2, 0});
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.size);
  hub->legal = body->GetTransform();
  auto shield = root->AddComponent<TacticalControll>();
  shield->botNetwork = hub;
  shield->shieldTactical = Child(root->GetTransform(), "Shield", Vector3::Zero())->GetTransform();
  shield->breakTactical = Child(root->GetTransform(), "Broken", Vector3::Zero())->GetTransform();
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("Shield");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    base.AddState("ShieldBrake", std::make_shared<AnimationClip>("ShieldBrake", 1));
    return c;
  }();
  // The animator sits on the whole shield and not on the root, so its clips act on that part and
  // leave its sibling, the broken one, alone.
  shield->shieldAnimator = shield->shieldTactical->GetGameObject()->AddComponent<Animator>(controller);
  return root;
}

// The rifleman's fire bottle in his hand, and his gun's magazine props.
void ArmRifleman(const Ref<BotSoldierGunMove>& rifleman) {
  const Ref<Transform> root = rifleman->GetTransform();
  // The bottle is thrown from the enemy rocket's template. CheckBuilt refuses a rifleman who lacks
  // this or molotovPos.
  rifleman->molotovSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  rifleman->molotovPos = Child(root, "Molotov", {0.3f, 1.6f, 0.2f})->GetTransform();
  rifleman->molotovPos->GetGameObject()->SetActive(false);
  Ref<GameObject> gun = Child(root, "Gun", {0.2f, 1.3f, 0.3f});
  auto magazine = gun->AddComponent<ReloadAnimatorEvent_Plus>();
  magazine->bulletCbnOnGun = Child(gun->GetTransform(), "MagazineOnGun", {0, -0.1f, 0.1f});
  magazine->bulletCbnOnHand = Child(gun->GetTransform(), "MagazineInHand", {-0.2f, -0.2f, 0});
  magazine->bulletCbnOnStandAnim = Child(gun->GetTransform(), "MagazineStanding", {-0.2f, -0.3f, 0});
  magazine->bulletCbnOnSitAnim = Child(gun->GetTransform(), "MagazineCrouching", {-0.2f, -0.6f, 0});
  rifleman->reloadAnimEvent = magazine;
}

// A root-motion soldier: the animator sits on the root, whose walking clip carries it.
Ref<GameObject> BuildRider(const InfantryModel& m, const Ref<BotNetwork>& hub, const Ref<NavMeshAgent>& agent) {
  Ref<GameObject> root = hub->GetGameObject();
  // Root motion carries this soldier, so the controller is made for his speed.
  Ref<Animator> animator = root->AddComponent<Animator>(RiderAnimator::Controller(m.moveSpeed));
  Ref<HumanMoveBase_Plus> rider;
  if (m.mover == InfantryModel::Mover::Rifleman) {
    auto rifleman = root->AddComponent<BotSoldierGunMove>();
    ArmRifleman(rifleman);
    rider = rifleman;
  } else {
    rider = root->AddComponent<BotBanditMoveAnim>();
  }
  // OnEnable of the mover looks up botNet and botAgent itself when they are null, but not ator.
  // Without ator its animation calls do nothing, and no walking clip would carry him.
  rider->botNet = hub;
  rider->botAgent = agent;
  rider->ator = animator;
  rider->TurnAroundSpeed = m.rotaSpeed;
  rider->moveSpeed = m.moveSpeed;
  rider->reCalcuratorPath = m.reCalcuratorPath;
  // SetBotAttackOnVehicle switches this effect on, MakeDamageOverTime turns it toward the target
  // and SetStopDmgOverTime switches it off, so it starts inactive.
  rider->EffectFire = Child(root->GetTransform(), "EffectFire", {0.2f, m.body.muzzleHeight, m.body.muzzleForward});
  rider->EffectFire->SetActive(false);
  return root;
}

// The wreck rocketeer's launcher on his shoulder, aimed at the player before each rocket.
Ref<HumanMoveBase> BuildWreckRocketeer(const Ref<BotNetwork>& hub, const Ref<Transform>& upper) {
  auto rocketeer = hub->GetGameObject()->AddComponent<RavokOnATVMove>();
  rocketeer->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  rocketeer->rocketLanchPos = Child(upper, "LaunchPoint", {0.2f, 0.5f, 0.5f})->GetTransform();
  rocketeer->deadEffect = AddDeadLook(hub->GetGameObject(), upper, rocketeer->rocketLanchPos);
  return rocketeer;
}

Ref<GameObject> Build(const InfantryModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.body.model);
  Ref<GameObject> root = hub->GetGameObject();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = m.body.agentRadius;
  agent->speed = m.moveSpeed;
  // The mover turns the soldier itself.
  agent->updateRotation = false;
  BotTemplates::AddHitZones(root, m.body, hub->health);
  if (m.body.voice) BotTemplates::AddVoice(hub->state, false);
  hub->legal = Child(root->GetTransform(), "legal", {0, m.body.legalHeight, 0})->GetTransform();
  // These two kinds leave before SoldierAnimator::AddTo because BuildRider puts their animator on
  // the root itself; further down they would get a second one.
  if (m.mover == InfantryModel::Mover::Rider || m.mover == InfantryModel::Mover::Rifleman)
    return BuildRider(m, hub, agent);
  Ref<Animator> animator = SoldierAnimator::AddTo(root);
  Ref<Transform> upper = Child(root->GetTransform(), "UpperBody", {0, 1.1f, 0})->GetTransform();
  // Simple soldiers and animals are given no HumanMoveBase, so they return before the shared
  // fields at the end are written.
  if (m.mover == InfantryModel::Mover::Simple) {
    BuildSimple(hub, agent, animator);
    return root;
  }
  if (m.mover == InfantryModel::Mover::Animal) {
    BuildAnimal(hub, agent, animator);
    return root;
  }
  const bool heavy = m.mover == InfantryModel::Mover::Heavy || m.mover == InfantryModel::Mover::CoverRocketeer;
  // The last arm has no test: a mover value without an arm of its own ends up as a maniac, so a
  // new kind needs its arm before that.
  Ref<HumanMoveBase> mover = heavy                                             ? BuildHeavy(m, hub, upper, animator)
                             : m.mover == InfantryModel::Mover::Bandit         ? BuildBandit(hub, upper, animator)
                             : m.mover == InfantryModel::Mover::IKGunman       ? BuildIKGunman(hub, upper, animator)
                             : m.mover == InfantryModel::Mover::RocketBoss     ? BuildRocketBoss(hub, upper)
                             : m.mover == InfantryModel::Mover::WreckRocketeer ? BuildWreckRocketeer(hub, upper)
                                                                               : BuildManiac(hub, upper, animator);
  // Filled in for whichever mover was made. Its moveSpeed and the agent's speed above start from
  // the same value.
  mover->botNet = hub;
  mover->botAgent = agent;
  mover->ator = animator;
  mover->rotaBody = upper;
  mover->moveSpeed = m.moveSpeed;
  mover->rotaSpeed = m.rotaSpeed;
  mover->reCalcuratorPath = m.reCalcuratorPath;
  return root;
}

void CheckData(const InfantryModel& m) {
  // Fail reports the model by name, so a nameless one gets its own error.
  if (m.body.model.empty()) throw ArgumentError("enemy template without a model name");
  // Written as !(x > 0) and not x <= 0 so that NaN is refused too, since comparisons with NaN are
  // false.
  if (!(m.body.agentRadius > 0)) TemplateKit::Fail(m.body.model, "the agent radius must be positive");
  if (!(m.moveSpeed > 0) || !(m.rotaSpeed > 0)) TemplateKit::Fail(m.body.model, "the speeds must be positive");
  if ((m.mover == InfantryModel::Mover::Heavy || m.mover == InfantryModel::Mover::CoverRocketeer) &&
      m.rocketPoints.empty())
    TemplateKit::Fail(m.body.model, "a rocket soldier needs a launch point");
}

void CheckBuilt(const InfantryModel& m, const Ref<GameObject>& built) {
  // The branches mirror what the builders attach, so a part added to a builder as a requirement
  // belongs here as well. A null object fails in whichever branch it reaches.
  if (m.mover == InfantryModel::Mover::Animal) {
    if (!built || !built->GetComponent<AnimalAnimatorController>() || !built->GetComponent<EnemyNavMesh>())
      TemplateKit::Fail(m.body.model, "the animal cannot walk");
    return;
  }
  // There is no return here: a rifleman is a rider too and goes on to the next check.
  if (m.mover == InfantryModel::Mover::Rifleman) {
    Ref<BotSoldierGunMove> rifleman = built ? built->GetComponent<BotSoldierGunMove>() : Ref<BotSoldierGunMove>();
    if (!rifleman || !rifleman->molotovSource || !rifleman->molotovPos)
      TemplateKit::Fail(m.body.model, "the rifleman has no fire bottle");
  }
  if (m.mover == InfantryModel::Mover::Rider || m.mover == InfantryModel::Mover::Rifleman) {
    Ref<HumanMoveBase_Plus> rider = built ? built->GetComponent<HumanMoveBase_Plus>() : Ref<HumanMoveBase_Plus>();
    if (!rider || !rider->botAgent || !rider->ator || !rider->ator->RuntimeController())
      TemplateKit::Fail(m.body.model, "the rider cannot walk");
    return;
  }
  if (m.mover == InfantryModel::Mover::Simple) {
    Ref<BotShot> shot = built ? built->GetComponent<BotShot>() : Ref<BotShot>();
    if (!shot || !shot->Muzzle || !built->GetComponent<BotBehavior>() || !built->GetComponent<EnemyNavMesh>())
      TemplateKit::Fail(m.body.model, "the soldier cannot walk and shoot");
    return;
  }
  Ref<HumanMoveBase> mover = built ? built->GetComponent<HumanMoveBase>() : Ref<HumanMoveBase>();
  if (!mover || !mover->botNet || !mover->botNet->state || !mover->botAgent)
    TemplateKit::Fail(m.body.model, "the soldier cannot walk");
  // Reads mover without a null test, so it relies on Fail above not returning.
  if (!mover->ator || !mover->ator->RuntimeController())
    TemplateKit::Fail(m.body.model, "the animator has no controller");
}
}  // namespace

const std::vector<InfantryModel>& InfantryTemplates::Soldiers() {
  // Built on the first call. A field not set below keeps InfantryModel's default, so changing a
  // default reaches the models that omit it; the heavy soldier, for instance, sets no speeds.
  static const std::vector<InfantryModel> models = [] {
    InfantryModel heavy;
    heavy.body.model = "enemy_heavy_rocket";
    heavy.body.agentRadius = 0.5f;
    heavy.body.bodyRadius = 0.4f;
    heavy.body.headHeight = 1.8f;
    heavy.rocketPoints = {{-0.25f, 0.5f, -0.3f}, {0, 0.55f, -0.3f}, {0.25f, 0.5f, -0.3f}};
    InfantryModel maniac;
    maniac.body.model = "enemy_shield_maniac";
    maniac.mover = InfantryModel::Mover::Maniac;
    maniac.moveSpeed = 4;
    maniac.rotaSpeed = 200;
    InfantryModel simple;
    simple.body.model = "enemy_simple_rifleman";
    simple.mover = InfantryModel::Mover::Simple;
    simple.moveSpeed = 3.5f;
    InfantryModel deer;
    deer.body.model = "animal_deer";
    deer.mover = InfantryModel::Mover::Animal;
    deer.body.headHeight = 1.3f;
    deer.body.bodyHeight = 1.1f;
    deer.body.healthBar = false;
    deer.body.voice = false;
    InfantryModel rider;
    rider.body.model = "enemy_bandit_rider";
    rider.mover = InfantryModel::Mover::Rider;
    rider.moveSpeed = 3;
    // BuildRider copies this to TurnAroundSpeed, in place of that field's default of 45.
    rider.rotaSpeed = 90;
    InfantryModel gunner;
    gunner.body.model = "enemy_stance_rifleman";
    gunner.mover = InfantryModel::Mover::Rifleman;
    gunner.moveSpeed = 3;
    gunner.rotaSpeed = 90;
    // A copy, so it has to follow the lines that fill in heavy. It keeps the radii and the launch
    // points, which CheckData demands of a CoverRocketeer; name and mover alone change.
    InfantryModel rocketeer = heavy;
    rocketeer.body.model = "enemy_halftrack_rocketeer";
    rocketeer.mover = InfantryModel::Mover::CoverRocketeer;
    InfantryModel bandit;
    bandit.body.model = "enemy_bazooka_bandit";
    bandit.mover = InfantryModel::Mover::Bandit;
    bandit.moveSpeed = 3;
    InfantryModel ikGunman;
    ikGunman.body.model = "enemy_ik_gunman";
    ikGunman.mover = InfantryModel::Mover::IKGunman;
    ikGunman.moveSpeed = 3;
    ikGunman.rotaSpeed = 60;
    InfantryModel rocketBoss;
    rocketBoss.body.model = "enemy_rocket_boss";
    rocketBoss.mover = InfantryModel::Mover::RocketBoss;
    rocketBoss.body.agentRadius = 0.6f;
    rocketBoss.body.bodyRadius = 0.5f;
    rocketBoss.body.headHeight = 2;
    rocketBoss.body.bodyHeight = 1.8f;
    InfantryModel wreckRocketeer;
    wreckRocketeer.body.model = "enemy_wreck_rocketeer";
    wreckRocketeer.mover = InfantryModel::Mover::WreckRocketeer;
    wreckRocketeer.moveSpeed = 3;
    return std::vector<InfantryModel>{heavy,  maniac,    simple,   deer,       rider,         gunner,
                                      bandit, rocketeer, ikGunman, rocketBoss, wreckRocketeer};
  }();
  return models;
}

namespace {
// The impact of the soldiers' rounds, registered with the first soldier or shield.
void RegisterBulletHit() {
  if (Templates::Contains(InfantryTemplates::kBulletHit)) return;
  Templates::Register(InfantryTemplates::kBulletHit, [] {
    Ref<GameObject> mark = GameObject::Create("EnemyBulletHit");
    mark->AddComponent<ObjectPool_Effect>()->waitTime = 1;
    // Kept inactive so that the template itself does not show or run as an effect.
    mark->SetActive(false);
    return mark;
  });
}
}  // namespace

void InfantryTemplates::RegisterSoldier(const InfantryModel& model) {
  const std::string name = "Bot/" + model.body.model;
  // A second registration under the same name returns without looking at the data, so a changed
  // model with an old name has no effect.
  if (Templates::Contains(name)) return;
  RegisterBulletHit();
  CheckData(model);
  // The model is captured by copy because the factory may run after the caller's reference is
  // gone.
  Templates::Register(name, [model] { return Build(model); });
  // Asking for the object at once makes a wiring error show at registration, with the model's
  // name, and not at the first spawn.
  CheckBuilt(model, Templates::Get(name));
}

const std::vector<ShieldModel>& InfantryTemplates::Shields() {
  static const std::vector<ShieldModel> models{{"enemy_riot_shield"}};
  return models;
}

void InfantryTemplates::RegisterShield(const ShieldModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  RegisterBulletHit();
  if (model.model.empty()) throw ArgumentError("enemy template without a model name");
  // The three sides must be positive, as a side of 0 would flatten the collider; NaN fails the
  // test too.
  if (!(model.size.x > 0 && model.size.y > 0 && model.size.z > 0))
    TemplateKit::Fail(model.model, "the shield needs a size");
  // Unlike RegisterSoldier, this does not fetch the object, so the checks above cover the data
  // alone.
  Templates::Register(name, [model] { return BuildShield(model); });
}

// ==== The soldiers' container.

namespace {
using TemplateKit::Child;

std::shared_ptr<AnimatorController> ContainerSoldierController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("ContainerSoldier");
    // Dead and Run each name both a parameter and a state: If takes the parameter, AddTransition
    // the states. Dead is a trigger here, where the gunman's controller uses a bool, IsDead.
    for (const char* trigger : {"Dead", "Reload", "FireBzk", "FireGun", "ChangeWP"}) c->AddTrigger(trigger);
    c->AddBool("Run");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    base.AddState("Run", std::make_shared<AnimationClip>("Run", 1, WrapMode::Loop));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 1.5f));
    base.AddTransition("Idle", "Run").If("Run");
    base.AddTransition("Run", "Idle").IfNot("Run");
    base.AddAnyStateTransition("Dead").If("Dead");
    return c;
  }();
  return controller;
}

Ref<GameObject> BuildContainer() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_container");
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  // A box 2.6 high centred at 1.3 stands on the root. Being 2.4 wide and 6 long, it has its front
  // face at z 3 and its sides at x -1.2 and 1.2, where the wings below are hung. Resizing it means
  // moving those as well.
  Ref<GameObject> shell = Child(rootTrans, "Shell", {0, 1.3f, 0});
  shell->SetTag("Body");
  shell->AddComponent<BoxCollider>()->SetSize({2.4f, 2.6f, 6});
  hub->legal = Child(rootTrans, "legal", {0, 2, 0})->GetTransform();
  auto container = root->AddComponent<ContainerController>();
  container->botNet = hub;
  // Each look has its own pair of wings under the same two names, so a search by name works in
  // either. Index 0 is green and 1 is blue.
  for (const char* colour : {"Green", "Blue"}) {
    Ref<GameObject> look = Child(rootTrans, colour, Vector3::Zero());
    Child(look->GetTransform(), "WingLeft", {-1.2f, 1.3f, 3});
    Child(look->GetTransform(), "WingRight", {1.2f, 1.3f, 3});
    container->containerColor.push_back(look);
  }
  // Entry 0 is left and entry 1 right in both lists. The first places lie at z 1.5, inside the
  // shell; the attack places lie at z 6, 3 m beyond its front, and at x 2.5 they are wider than
  // its sides.
  container->listSpawnBotLocation = {Child(rootTrans, "InsideLeft", {-0.6f, 0, 1.5f})->GetTransform(),
                                     Child(rootTrans, "InsideRight", {0.6f, 0, 1.5f})->GetTransform()};
  container->listBotAttackBotLocation = {Child(rootTrans, "AttackLeft", {-2.5f, 0, 6})->GetTransform(),
                                         Child(rootTrans, "AttackRight", {2.5f, 0, 6})->GetTransform()};
  container->newBotAtor = ContainerSoldierController();
  container->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  return root;
}
}  // namespace

// BuildContainer takes no model, so without the name check another name would pass and still mean
// this same container. A repeated call with the right name changes nothing. The bullet impact is
// not registered here because the container's builder does not fetch it.
void ContainerTemplates::RegisterModel(const std::string& model) {
  if (model != "enemy_container") TemplateKit::Fail(model, "not the soldiers' container");
  if (!Templates::Contains("Bot/enemy_container")) Templates::Register("Bot/enemy_container", BuildContainer);
}
