/*
 * Runs a descent as two cooperating components: the canopy, which does the moving, and the rider,
 * which is only parented under it. StartJump poses the rider, activates the canopy and hands it
 * the bot, stats and land point through SetBotNet; a frame later Translation attaches the rider.
 * The canopy's Update descends to the height of landPos and fires dropDoneAc, which starts the
 * rider's OnDropDone and then HandOffLanded. The death of either bot ends in the canopy's OnDead,
 * which rewrites landPos and isFallDead, the two fields that decide where the fall ends and
 * whether the rider survives it.
 */
#include "enemies/infantry/Aircraft1CParachute.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/infantry/D_DeadByExplosion.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/tween/Tween.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/ModelPlayerMainMenu.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kWaterLayer = 4;
constexpr int kKillDamage = 10000;

Ref<BotAnimatorController> AnimatorOf(const Ref<BotNetwork>& bot) {
  return bot ? bot->GetComponent<::BotAnimatorController>() : Ref<::BotAnimatorController>();
}
Ref<EnemyNavMesh> NavOf(const Ref<BotNetwork>& bot) {
  return bot && bot->state ? bot->state->NavMeshController() : Ref<EnemyNavMesh>();
}
bool IsStaticDrop(const Ref<BotNetwork>& bot) { return bot && bot->Kind() && bot->Kind()->IsStaticDropObject(); }
}  // namespace

// ---- the canopy

void Aircraft1CParachute::OnEnable() {
  // Each enabling starts a new descent, so the marks of an earlier one must go: a leftover
  // landDone would keep Update from announcing the landing, and the rider would hang there.
  isFallDead = landDone = deadAudioPlayed = false;
  falling_ = false;
  countTime = 0;
  myTrans = GetTransform();
  parachuteBrokenSpeed = 0;
  BattleStream& random = BattleRandom::Source();
  const float r1 = random.Range(0.0f, 1.0f);
  // Y is -1 and the other two lie between 0 and 1, so a collapse drifts sideways as it falls. This
  // direction lasts only until OnDead(true) replaces it with straight down.
  dropDir = {r1, -1, random.Range(0.0f, 1.0f)};
  if (parachuteScale) parachuteScale->SetLocalScale(Vector3::Zero());
  if (parachuteStats && botState) botState->enemyStats = parachuteStats;
  Ref<BotManager> manager = BotManager::Instance();
  if (myBotNet) {
    myBotNet->Profile = New<Korvane::ConfigData::Models::BotNetProfile>();
    // Numbered as the bot manager numbers the bots it spawns (the count plus one), so that the
    // canopy never shares the battle id of the bot spawned just before it.
    if (manager) myBotNet->Profile->CurrentHouseID = manager->GetSpawnCount() + 1;
    // A canopy shot down on an earlier descent comes back to life here. StartJump activates the
    // canopy before it calls SetBotNet, which fills in the health of the new stats only for a
    // living canopy.
    if (myBotNet->Dead) {
      myBotNet->Dead = false;
      if (myBotNet->Kind()) myBotNet->Health = myBotNet->Kind()->health;
    }
  }
  if (botState) botState->SetEnabled(true);
  if (myBotNet) {
    myBotNet->SetEnabled(true);
    // The search keeps a canopy that is enabled again from being listed twice.
    if (manager && std::find(manager->Bots.begin(), manager->Bots.end(), myBotNet) == manager->Bots.end())
      manager->Bots.push_back(myBotNet);
  }
  if (Ref<Transform> player = TUtilities::TargetTrans()) target = player;
  StartCoroutine(DelayInit());
}

// Finishes the setup after 0.1 s, when StartJump has already passed in the stats. With a moveSpeed
// of 10, dropSpeed lands between 20 and 25 and the descent curve runs from 10 down to 8 over the
// first second. Stats with a moveSpeed of 0 leave the present speeds and danger height alone.
Routine Aircraft1CParachute::DelayInit() {
  co_await WaitForSeconds(0.1f);
  if (myBotNet && !listeningSelf_) {
    myBotNet->IsDead.AddListener(Bind<&Aircraft1CParachute::OnMyBotNetDead>(this));
    listeningSelf_ = true;
  }
  if (parachuteStats && parachuteStats->moveSpeed != 0) {
    const float v = parachuteStats->moveSpeed;
    dropSpeed = v * BattleRandom::Source().Range(2.0f, 2.5f);
    speedOnLifeTime = AnimationCurve{{0, v}, {1, 0.8f * v}};
    dangerHight = parachuteStats->dangerHight;
  }
  // Landing zeroes this working copy, which caps the collapse speed; dropSpeed keeps the value it
  // is restored from.
  tempdropSpeed = dropSpeed;
}

void Aircraft1CParachute::OnDisable() {
  if (myBotNet && listeningSelf_) myBotNet->IsDead.RemoveListener(Bind<&Aircraft1CParachute::OnMyBotNetDead>(this));
  listeningSelf_ = false;
  if (botNet && listeningRider_) botNet->IsDead.RemoveListener(Bind<&Aircraft1CParachute::OnBotNetDead>(this));
  listeningRider_ = false;
  // Comes after both listeners are removed, so killing the rider here cannot call back into
  // OnDead.
  KillBotOnEnemyPos();
}

// Kills a rider still hanging when its canopy is switched off, then detaches it. A rider that has
// already let go has no parent and is spared, so landing code must detach it before hiding the
// canopy.
void Aircraft1CParachute::KillBotOnEnemyPos() {
  Ref<GameObject> self = GetGameObject();
  // Unloading the scene disables the canopy too, and that must not count as a lost rider.
  if (!self || !self->GetScene() || self->GetScene()->IsUnloading()) return;
  if (!botNet || botNet->Dead || !botNet->GetTransform()->Parent() || !botParent || botParent->ChildCount() == 0)
    return;
  botNet->BotTakeDamage(true, 1, kKillDamage, false);
  botNet->GetTransform()->SetParent(Ref<Transform>(), true);
}

void Aircraft1CParachute::SetBotNet(const Ref<BotNetwork>& botNetwork, const Ref<EnemyStats>& stats,
                                    Vector3 landPosIn) {
  botNet = botNetwork;
  Ref<EnemyStats> s = stats;
  if (!s) {
    s = New<EnemyStats>();
    s->Id = 9999999;
    s->health = parachuteHp;
  }
  parachuteStats = s;
  if (botState) botState->enemyStats = s;
  // A fresh descent opens a whole canopy.
  if (myBotNet && !myBotNet->Dead) myBotNet->Health = s->health;
  landPos = landPosIn;
  OnSetLandPos(landPos);
  ListenRider();
  SetEnabled(true);
}

void Aircraft1CParachute::ListenRider() {
  if (!botNet || listeningRider_) return;
  botNet->IsDead.AddListener(Bind<&Aircraft1CParachute::OnBotNetDead>(this));
  listeningRider_ = true;
}

// Moves first and tests for landing afterwards, so the frame that reaches the ground also reports
// it. A dead canopy takes the collapse path, and since OnDead kills the canopy along with its
// rider, that covers a shot rider as well.
void Aircraft1CParachute::Update() {
  if (!myTrans) return;
  const float dt = Time::DeltaTime();
  if (myBotNet && myBotNet->Dead) {
    CollapseFall(dt);
  } else {
    countTime += dt;
    if (parachuteScale) parachuteScale->SetLocalScale(Vector3::One() * parachuteSize.Evaluate(countTime));
    // MoveTowards stops exactly at landPos however long the frame, so a normal descent cannot
    // overshoot.
    myTrans->SetPosition(Vector3::MoveTowards(myTrans->Position(), landPos, speedOnLifeTime.Evaluate(countTime) * dt));
    if (target) {
      Vector3 look = target->Position();
      // Levelling the look point to the canopy's own height makes it turn without tilting. The
      // length check below skips a player straight above or below, where no direction is left to
      // face.
      look.y = myTrans->Position().y;
      if ((look - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(look);
    }
  }
  // Only height is compared, and a collapse that drops past the point in one long frame still
  // counts. landDone lets this block run once per descent.
  if (myTrans->Position().y <= landPos.y + 0.1f && !landDone) {
    tempdropSpeed = 0;
    landDone = true;
    if (isFallDead) {
      if (parachuteScale) Tween::Scale(parachuteScale->GetGameObject(), Vector3::Zero(), shrinkParachute);
      dropDoneAc.Invoke();
      if (botNet) botNet->BotTakeDamage(true, 1, kKillDamage, false);
    } else {
      dropDoneAc.Invoke();
    }
    KillParachuteAfterDone();
  }
  if (!parachuteBody) return;
  // Sways by the curves while more than 10 units above the land point, keeping the yaw it already
  // had. Closer in, each frame removes a hundredth of the remaining tilt, so it settles gradually
  // instead of snapping upright.
  if (myTrans->Position().y > landPos.y + 10) {
    const float yaw = parachuteBody->LocalEulerAngles().y;
    parachuteBody->SetLocalEulerAngles({parachuteRotaX.Evaluate(countTime), yaw, parachuteRotaZ.Evaluate(countTime)});
  } else {
    parachuteBody->SetLocalRotation(Quaternion::Slerp(parachuteBody->LocalRotation(), Quaternion::Identity(), 0.01f));
  }
}

// Gains 15 units of speed per second. Collapsing at speed 8 with a drop speed of 22, it falls at
// 23 after one second and 38 after two, and holds at 66 from just under four seconds.
void Aircraft1CParachute::CollapseFall(float dt) {
  // The starting speed is taken once; reading it every frame would undo the acceleration.
  // countTime no longer advances by now, so the curve gives the speed at the moment of collapse.
  if (!falling_) {
    falling_ = true;
    parachuteBrokenSpeed = speedOnLifeTime.Evaluate(countTime);
  }
  parachuteBrokenSpeed += 15 * dt;
  myTrans->Translate(dropDir * (std::min(parachuteBrokenSpeed, 3 * tempdropSpeed) * dt));
}

// Only a canopy that landed unharmed is taken away here, half a second after touchdown; a shot one
// is already dead.
void Aircraft1CParachute::KillParachuteAfterDone() {
  if (myBotNet && myBotNet->Dead) return;
  Tween::DelayedCall(GetGameObject(), 0.5f,
                     VelmorFW::EventDriven::Delegate<void()>(Bind<&Aircraft1CParachute::HideCanopyBot>(this)));
}

void Aircraft1CParachute::HideCanopyBot() {
  if (Ref<BotManager> manager = BotManager::Instance(); manager && myBotNet) manager->HideBot(myBotNet, false, 0);
}

// Handles the death of the canopy and of the rider alike. The fall goes straight down, and the
// rider can survive only if there is walkable ground below, no further away than dangerHight: with
// the default 50, a canopy lost at 40 units spares him and one lost at 60 does not.
void Aircraft1CParachute::OnDead(bool isDead) {
  if (isDead) {
    if (Ref<HumanMoveBase_Plus> plus = botNet ? botNet->GetComponent<HumanMoveBase_Plus>() : nullptr)
      plus->SetBotDropOnAir(0.07f);
    StartCoroutine(SetTimeKillBot());
    // When the rider died first, the canopy goes down with him. Its listener is removed
    // beforehand, or this kill would run OnDead a second time inside itself.
    if (myBotNet && !myBotNet->Dead) {
      if (listeningSelf_) myBotNet->IsDead.RemoveListener(Bind<&Aircraft1CParachute::OnMyBotNetDead>(this));
      listeningSelf_ = false;
      myBotNet->BotTakeDamage(true, 1, kKillDamage, false);
    }
    if (parachuteScale) Tween::Scale(parachuteScale->GetGameObject(), {0.1f, 0.1f, 1}, shrinkParachute);
    dropDir = Vector3::Down();
    if (!myTrans) myTrans = GetTransform();
    const bool hit = Physics::Raycast(myTrans->Position(), Vector3::Down(), dropPosHit, 200, groundMask);
    if (!hit || (dropPosHit.collider && dropPosHit.collider->GetGameObject()->Layer() == kWaterLayer)) {
      SetLandPos();
    } else {
      NavMeshHit onMesh;
      // Ground with no navigation mesh within 0.3 units is fatal from any height, as the rider
      // could not walk on from there.
      if (NavMesh::SamplePosition(dropPosHit.point, onMesh, 0.3f, NavMesh::AllAreas)) {
        landPos = onMesh.position;
        isFallDead = Vector3::Distance(myTrans->Position(), landPos) > dangerHight;
      } else {
        landPos = dropPosHit.point;
        isFallDead = true;
      }
    }
  } else {
    SetLandPos();
  }
  // The canopy and the rider can each bring a death here in one descent; the flag lets the cry
  // play once.
  if (botNet && botNet->Kind() && botNet->Kind()->IsSoldier() && isFallDead && !deadAudioPlayed && audioSource &&
      audioSource->GetGameObject()->ActiveInHierarchy()) {
    audioSource->Play();
    deadAudioPlayed = true;
  }
}

// Aims the fall 30 units below the player's height, so with the player at 5 it heads for -25 and
// passes through the water or gap instead of stopping above it. Without a target the old land
// point and verdict stay.
void Aircraft1CParachute::SetLandPos() {
  if (!myTrans || !target) return;
  landPos = myTrans->Position();
  landPos.y = target->Position().y - 30;
  isFallDead = true;
}

// Backstop for a fall that never reaches its land point: after 6.7 s the rider is killed, moved
// far below the map and detached. isFallDead is read only after the wait because OnDead starts
// this routine before deciding it.
Routine Aircraft1CParachute::SetTimeKillBot() {
  co_await WaitForSeconds(6.7f);
  if (!botNet || !isFallDead) co_return;
  botNet->BotTakeDamage(true, 1, kKillDamage, false);
  botNet->GetTransform()->SetPosition({0, -1000, 0});
  botNet->GetTransform()->SetParent(Ref<Transform>(), true);
}

// ---- the rider

void Aircraft1CEnemyParachute::OnEnable() {
  d_DeadByExplosion = GetComponent<D_DeadByExplosion>();
  // Kept off while the bot hangs; OnDisable turns it back on.
  if (d_DeadByExplosion) d_DeadByExplosion->SetEnabled(false);
  StartCoroutine(SetVoice(true));
}

Routine Aircraft1CEnemyParachute::SetVoice(bool isOffVoice) {
  co_await WaitForSeconds(0.5f);
  if (isOffVoice) {
    enemyVoice = GetComponent<EnemyVoice>();
    if (enemyVoice && !enemyVoice->isSuicideAttack) {
      saveIsSuicideAttack = false;
      enemyVoice->isSuicideAttack = true;
    }
  } else if (enemyVoice) {
    enemyVoice->isSuicideAttack = saveIsSuicideAttack;
  }
}

// The model name comes from parachuteStats, so StartJump stores the stats before it asks for the
// canopy.
Ref<GameObject> Aircraft1CEnemyParachute::GetDuPrefab() {
  const std::string model = parachuteStats ? parachuteStats->Model.ValueOr("") : std::string();
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) return assets->GetDuPrefab(model);
  return BotManager::GetBotPrefabByName(model);
}

Ref<GameObject> Aircraft1CEnemyParachute::ParachuteObj() {
  // Noted before the base call so that the landing callback is added only when the canopy
  // component is first found.
  const bool first = !aircraft1CParachuteSc;
  Ref<GameObject> obj = EnemyParachute::ParachuteObj();
  if (obj && first) {
    aircraft1CParachuteSc = obj->GetComponent<Aircraft1CParachute>();
    if (aircraft1CParachuteSc)
      aircraft1CParachuteSc->dropDoneAc.Add(Bind<&Aircraft1CEnemyParachute::ProgressDropDone>(this));
  }
  return obj;
}

void Aircraft1CEnemyParachute::BeginHanging(const Ref<::BotNetwork>& botNetwork, bool hangglider) {
  activeComponent = true;
  EnemyParachute::SetJump();
  rider_ = botNetwork;
  if (rider_) rider_->ShowShadow(false);
  // The death handler only drives the animator, so a rider without one is not listened to.
  if (AnimatorOf(rider_) && rider_ && !listening_) {
    rider_->IsDead.AddListener(Bind<&Aircraft1CEnemyParachute::OnDead>(this));
    listening_ = true;
  }
  humanMoveBase = GetComponent<HumanMoveBase>();
  humanPlus = GetComponent<HumanMoveBase_Plus>();
  // HumanMoveBase takes precedence over HumanMoveBase_Plus when a bot has both. OnDropDone tests
  // them in the same order, and the two must agree or a rider would be posed by one and landed by
  // the other.
  if (humanMoveBase) {
    if (hangglider)
      humanMoveBase->SetStartOnHangglide();
    else
      humanMoveBase->SetStartOnParachute();
  } else if (humanPlus) {
    humanPlus->ChangeAnimOverride(
        hangglider ? HumanMoveBase_Plus::kOverrideHangglider : HumanMoveBase_Plus::kOverrideParachute, nullptr);
    humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<::BotNetwork>(), -1);
  }
}

void Aircraft1CEnemyParachute::SetJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork,
                                       const Ref<EnemyStats>& stats) {
  StartJump(landPosIn, botNetwork, stats, false);
}

void Aircraft1CEnemyParachute::StartJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork,
                                         const Ref<EnemyStats>& stats, bool hangglider) {
  landPos = landPosIn;
  parachuteStats = stats;
  BeginHanging(botNetwork, hangglider);
  Ref<GameObject> obj = ParachuteObj();
  if (obj) obj->SetActive(true);
  // Read before anything moves: the canopy opens where the bot is now, and the bot is attached to
  // it only on the next frame.
  const Vector3 here = GetTransform()->Position();
  if (aircraft1CParachuteSc) {
    aircraft1CParachuteSc->SetBotNet(botNetwork, parachuteStats, landPos);
    obj->GetTransform()->SetPosition(here);
    StartCoroutine(Translation(GetTransform(), here, landPos, 0, MoveType::Time));
    // Checked again because ParachuteObj adds the callback only on first finding the canopy; a
    // second entry would run the landing twice.
    if (!aircraft1CParachuteSc->dropDoneAc.Contains("ProgressDropDone"))
      aircraft1CParachuteSc->dropDoneAc.Add(Bind<&Aircraft1CEnemyParachute::ProgressDropDone>(this));
  } else {
    // A canopy template without its canopy: the bot is on the ground at once.
    GetTransform()->SetPosition(landPos);
    ProgressDropDone();
  }
  if (Ref<::BotAnimatorController> animator = AnimatorOf(rider_)) animator->IsOtherAction = false;
  // An airborne object should not block the ground, so its obstacle stays off until HandOffLanded.
  if (IsStaticDrop(rider_)) {
    if (!navMeshObstacle) navMeshObstacle = GetComponent<NavMeshObstacle>();
    if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
  }
}

// Ignores its arguments, since the canopy does the travelling; the rider only has to be attached
// to it.
Routine Aircraft1CEnemyParachute::Translation(Ref<Transform>, Vector3, Vector3, float, MoveType) {
  co_await WaitForNextFrame();
  if (Ref<::BotAnimatorController> animator = AnimatorOf(rider_)) animator->ChangeParachuteController(true);
  // An active agent would hold the bot to the navigation mesh and fight the canopy for its
  // position.
  if (Ref<EnemyNavMesh> nav = NavOf(rider_)) {
    nav->IsSetAgentActive = false;
    nav->EnableNavMeshAgent(false);
  }
  ModelPlayerMainMenu::Switch(GetGameObject(), false);
  Ref<GameObject> obj = ParachuteObj();
  if (obj) obj->SetActive(true);
  if (parachute && parachute->botParent) {
    GetTransform()->SetParent(parachute->botParent, false);
    GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  }
}

void Aircraft1CEnemyParachute::ProgressDropDone() { StartCoroutine(OnDropDone()); }

// Lands the rider in one of three ways, depending on its movement component, then joins the shared
// hand-off. A HumanMoveBase rider stays attached for 0.4 s while its landing plays.
Routine Aircraft1CEnemyParachute::OnDropDone() {
  Ref<::BotNetwork> bot = rider_;
  if (bot) bot->ShowShadow(true);
  Ref<::BotAnimatorController> animator = AnimatorOf(bot);
  const bool dead = !bot || bot->Dead;
  bool leaveCanopy = true;
  if (humanMoveBase) {
    if (dead)
      humanMoveBase->SetBotDropDie();
    else
      humanMoveBase->OnParachuteLand();
    co_await WaitForSeconds(0.4f);
    GetTransform()->SetParent(Ref<Transform>(), true);
    co_await WaitForSeconds(0.1f);
  } else if (humanPlus) {
    if (dead) {
      humanPlus->SetDieOnLand();
    } else {
      humanPlus->SetBotJumpOut(0, Ref<GameObject>());
      GetTransform()->SetParent(Ref<Transform>(), true);
    }
    leaveCanopy = false;
  } else {
    ReleasePlainRider(bot, animator, dead);
    co_await WaitForSeconds(0.1f);
  }
  // By now the rider has been detached for 0.1 s. Hiding the canopy with him still under it would
  // hide him too and make KillBotOnEnemyPos kill him. HumanMoveBase_Plus riders skip this, as a
  // dead one is still attached.
  if (leaveCanopy) {
    if (Ref<GameObject> obj = ParachuteObj()) obj->SetActive(false);
  }
  co_await HandOffLanded(bot, animator, false);
}

void Aircraft1CEnemyParachute::ReleasePlainRider(const Ref<::BotNetwork>& bot,
                                                 const Ref<::BotAnimatorController>& animator, bool dead) {
  GetTransform()->SetParent(Ref<Transform>(), true);
  if (!animator) return;
  if (dead && animator->animator) animator->animator->SetTrigger("Landed");
  // A later death on the ground must not play the falling animation from OnDead.
  if (bot && listening_) bot->IsDead.RemoveListener(Bind<&Aircraft1CEnemyParachute::OnDead>(this));
  listening_ = false;
  animator->IsOtherAction = true;
}

Routine Aircraft1CEnemyParachute::HandOffLanded(Ref<::BotNetwork> bot, Ref<::BotAnimatorController> animator,
                                                bool hangglider) {
  if (IsStaticDrop(bot)) {
    GetTransform()->SetLocalRotation(Quaternion::Identity());
    if (navMeshObstacle) navMeshObstacle->SetEnabled(true);
  }
  // The rider can be shot during any of the waits here, so each step asks again whether he is
  // alive.
  if (bot && !bot->Dead && animator) animator->SetCrouch();
  co_await WaitForSeconds(0.3f);
  if (bot && !bot->Dead && animator) {
    if (hangglider)
      animator->ChangeHanggliderController(false);
    else
      animator->ChangeParachuteController(false);
  }
  if (Ref<EnemyNavMesh> nav = NavOf(bot); bot && !bot->Dead && nav) {
    nav->IsSetAgentActive = true;
    nav->EnableNavMeshAgent(true);
    nav->SetMoveDestination();
    // Gives the agent just switched on a frame before it is judged to be off the mesh.
    co_await WaitForNextFrame();
    // A landing off the mesh leaves the bot nowhere to go: it dies, credited to the player.
    if (!nav->IsnavMeshAgentEnabled() || !nav->IsOnNavMesh())
      bot->BotTakeDamage(true, bot->Profile ? bot->Profile->CurrentHouseID : 1, kKillDamage, false);
  }
  ModelPlayerMainMenu::Switch(GetGameObject(), true);
  StartCoroutine(SetVoice(false));
}

void Aircraft1CEnemyParachute::OnDead(bool dead) {
  if (!dead || !activeComponent) return;
  Ref<::BotAnimatorController> controller = AnimatorOf(rider_);
  if (controller && controller->animator) {
    controller->animator->SetBool("DropMH6", true);
    controller->animator->Play("MH6Drop");
  }
}

void Aircraft1CEnemyParachute::OnDisable() {
  if (d_DeadByExplosion) d_DeadByExplosion->SetEnabled(true);
  if (rider_) rider_->ShowShadow(true);
  if (rider_ && listening_) rider_->IsDead.RemoveListener(Bind<&Aircraft1CEnemyParachute::OnDead>(this));
  listening_ = false;
  // The canopy can outlive this component, and its chain must not keep a callback into a destroyed
  // rider.
  if (aircraft1CParachuteSc)
    aircraft1CParachuteSc->dropDoneAc.Remove(Bind<&Aircraft1CEnemyParachute::ProgressDropDone>(this));
  activeComponent = false;
  EnemyParachute::OnDisable();
  // Each drop adds a fresh rider.
  Destroy(this);
}
