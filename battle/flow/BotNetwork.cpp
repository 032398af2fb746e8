/*
 * Ties one bot's AI state, shooter, movement, health, carrier, voice and explosion together while
 * it is enabled, and carries out the changes to its hit points up to its death. Enabling refills
 * Health and connects the components' messages, and disabling disconnects the same pairs, so an
 * added link needs its counterpart on the other side. Body hits end in BotTakeDamageNetwork, while
 * weak-point hits take their own overload. Both lower Health, ask BotManager::BotDieLocal for the
 * death and keep its answer in Dead. The restore, poison and respawn coroutines work on the same
 * Health, Dead and weak-point records between hits, so they look at the current values after their
 * waits.
 */
#include "battle/flow/BotNetwork.h"

#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/EnemyTurret.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/EnemyHealthBar.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/HealthBarBoss.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/SetShadow.h"
#include "battle/flow/StateController.h"
#include "battle/flow/UIRemotePlayerInfo.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "framework/Delegate.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;

namespace {
// Whether some weak point carries the mark, and whether none of those has health left.
template <class Flag>
bool AllBroken(const List<Ref<M::WeakPointAttribute>>& list, Flag flag) {
  // A missing list, or one without a marked weak point, gives false. A kind with no Explosion
  // points therefore never dies through this check.
  if (!list) return false;
  bool any = false;
  for (const auto& w : *list) {
    if (!w || !(w.Get()->*flag)) continue;
    any = true;
    // One marked point with health left settles it: marked points at 0 and 5 give false, at 0 and
    // -3 give true.
    if (w->CurrentHealth > 0) return false;
  }
  return any;
}
}  // namespace

Ref<BotNetwork::EnemyStats> BotNetwork::Kind() const { return state ? state->enemyStats : Ref<EnemyStats>(); }

const BotNetwork::EnemyStats* BotNetwork::KindRecord() const {
  return state ? state.Address()->enemyStats.Get() : nullptr;
}

int BotNetwork::Id() const { return Profile ? Profile->CurrentHouseID : 0; }

bool BotNetwork::HaveTurret() const { return state && state->Turret; }

// ---- wiring

void BotNetwork::OnEnable() {
  HaveBotSpawn = false;
  totalDamageScale = 1;
  // A new life never inherits a restore that a deactivation cut short.
  isRestoringHP = false;
  hpToRestoring = 0;
  // Without a kind, Health keeps the value it already had.
  if (state && state->enemyStats) Health = state->enemyStats->health;
  Link();
  StartCoroutine(BossBarTask());
}

// Connects the components once per enabled period. The linked_ flag keeps a second call from
// adding every listener twice, which would make each message arrive double. With no state the
// method returns before setting the flag, so a later enable can still link.
void BotNetwork::Link() {
  if (linked_ || !state) return;
  linked_ = true;
  if (shooter) {
    shooter->SetupGun(nullptr);
    // A question with a return value has one answerer, hence Register here and an UnRegister
    // without arguments in Unlink. Plain notifications use AddListener and are removed by naming
    // the same target.
    state->SocketI_SpecialAttack.Register(Bind<&TED_ReturnMessage<bool>::Call>(&shooter->SocketO_SpecialAttack));
    // The bound target is the shooter's own message, so raising the state's message raises the
    // shooter's, and whoever listens there hears it.
    state->SocketO_StartActtack.AddListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StartActtack));
    state->SocketO_StopActtack.AddListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StopAttack));
    if (Ref<EnemyNavMesh> nav = state->NavMeshController())
      nav->SocketO_StartMove.AddListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StartMove));
  }
  state->SocketO_StartActtack.AddListener(Bind<&BotNetwork::OnStartActtack>(this));
  state->SocketO_StartPatrol.AddListener(Bind<&BotNetwork::OnStartPatrol>(this));
  if (Ref<EnemyStats> kind = Kind()) {
    // Must be stored before the explosion block below, which passes on whether maxAttack is 0.
    maxAttack = kind->MaxAttack;
    if (health) {
      health->SetDefaultHealth(kind->Weaknesses);
      health->Init(kind->Weaknesses);
    }
    // Both ends of the range count: 101 and 110 set the flag, 111 does not. DieNetwork clears it,
    // and the next Link sets it again.
    if ((kind->Id >= 101 && kind->Id <= 110) || kind->Id == 181 || kind->Id == 182) hidenRedMask = true;
  }
  if (carry) LinkCarry(true);
  if (state->Turret)
    if (Ref<EnemyStats> kind = Kind()) state->Turret->Init(kind->TurretAttribute);
  if (GetEnemyVoice()) LinkVoice(true);
  if (explosion) {
    // The explosion hears of the death even when the kind has no damage areas; only its Init
    // depends on them.
    IsDead.AddListener(Bind<&EnemyExplosion::SetIsDead>(explosion.Get()));
    Ref<EnemyStats> kind = Kind();
    if (kind && kind->RadiusDamageAreas)
      explosion->Init(kind->RadiusDamageAreas, maxAttack == 0, kind->AmmoAttribute,
                      TruncToInt32(BattleRandom::Source().Range(kind->damageMinPercent, kind->damageMaxPercent)));
  }
  if (Ref<EnemyStats> kind = Kind(); kind && kind->IsFriend && UIPlayerInfo) UIPlayerInfo->HandleBotFriend(true);
  if (enemyActionWaring) LinkActionWarning(true);
}

void BotNetwork::ShowHealthOnTag() {
  if (UIPlayerInfo) UIPlayerInfo->SocketO_HealthChange.Call(Health);
}

float BotNetwork::KindStar() {
  Ref<EnemyStats> kind = Kind();
  return kind ? kind->Star : 0;
}

// Both callers check enemyActionWaring first, because it is dereferenced here without a test.
// Adding and removing share one call value, so the two sides cannot drift apart.
void BotNetwork::LinkActionWarning(bool on) {
  auto* warn = &enemyActionWaring->SocketO_ActionWarning;
  auto call = Bind<&TED_CallMessage<>::Call>(warn);
  if (on) {
    Suicide.AddListener(call);
    if (shooter) shooter->SocketO_ActionWarning.AddListener(call);
  } else {
    Suicide.RemoveListener(call);
    if (shooter) shooter->SocketO_ActionWarning.RemoveListener(call);
  }
}

// Mirrors Link listener by listener. Clearing linked_ is what lets the next OnEnable connect
// everything again.
void BotNetwork::Unlink() {
  if (!linked_ || !state) return;
  linked_ = false;
  if (shooter) {
    state->SocketI_SpecialAttack.UnRegister();
    state->SocketO_StartActtack.RemoveListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StartActtack));
    state->SocketO_StopActtack.RemoveListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StopAttack));
    if (Ref<EnemyNavMesh> nav = state->NavMeshController())
      nav->SocketO_StartMove.RemoveListener(Bind<&TED_CallMessage<>::Call>(&shooter->SocketO_StartMove));
  }
  state->SocketO_StartActtack.RemoveListener(Bind<&BotNetwork::OnStartActtack>(this));
  state->SocketO_StartPatrol.RemoveListener(Bind<&BotNetwork::OnStartPatrol>(this));
  if (explosion) IsDead.RemoveListener(Bind<&EnemyExplosion::SetIsDead>(explosion.Get()));
  if (carry) LinkCarry(false);
  if (GetEnemyVoice()) LinkVoice(false);
  if (enemyActionWaring) LinkActionWarning(false);
}

Ref<EnemyVoice> BotNetwork::GetEnemyVoice() const { return state ? state->voice : Ref<EnemyVoice>(); }

// Needs a voice and therefore a state. Callers test GetEnemyVoice() first, which is empty when
// there is no state.
void BotNetwork::LinkVoice(bool on) {
  EnemyVoice* v = GetEnemyVoice().Get();
  Ref<EnemyNavMesh> nav = state->NavMeshController();
  if (!on) {
    IsDead.RemoveListener(Bind<&TED_CallMessage<bool>::Call>(&v->SocketO_IsDead));
    state->SocketO_StartActtack.RemoveListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_StartActtack));
    state->SocketO_GetHalfDistance.RemoveListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_GetHalfDistance));
    state->SocketO_NearTurret.RemoveListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_NearTurret));
    if (nav) nav->SocketO_StartMove.RemoveListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_StartMove));
    return;
  }
  IsDead.AddListener(Bind<&TED_CallMessage<bool>::Call>(&v->SocketO_IsDead));
  state->SocketO_StartActtack.AddListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_StartActtack));
  state->SocketO_GetHalfDistance.AddListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_GetHalfDistance));
  state->SocketO_NearTurret.AddListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_NearTurret));
  if (nav) nav->SocketO_StartMove.AddListener(Bind<&TED_CallMessage<>::Call>(&v->SocketO_StartMove));
}

// Connects the carrier in both directions: the bot tells it of death and drained seats, and it
// tells the bot's health of spawned units. Callers make sure carry is set.
void BotNetwork::LinkCarry(bool on) {
  using AnimatorQuery = TED_ReturnMessage<std::vector<Ref<Animator>>>;
  EnemyCarry* c = carry.Get();
  if (!on) {
    IsDead.RemoveListener(Bind<&EnemyCarry::SetIsDead>(c));
    // The carrier's message is republished through the bot's own SocketO_OutOfSpawn, so outside
    // listeners need to know only the bot.
    c->SocketO_OutOfSpawn.RemoveListener(Bind<&Void<>::Publish>(&SocketO_OutOfSpawn));
    if (health) {
      health->SocketO_TurnOffWeakPoint.RemoveListener(Bind<&TED_CallMessage<int>::Call>(&c->SocketO_TurnOffWeakPoint));
      c->SocketO_BotSpawn.RemoveListener(Bind<&TED_CallMessage<int>::Call>(&health->SocketO_BotSpawn));
      health->SocketI_GetBotAnimator.UnRegister();
    }
    return;
  }
  // The component lookup yields a counted Ref to this bot, which a plain this pointer is not.
  c->botNet = GetComponent<BotNetwork>();
  if (Ref<EnemyStats> kind = Kind()) c->Init(kind->CarryAttributes);
  IsDead.AddListener(Bind<&EnemyCarry::SetIsDead>(c));
  c->SocketO_OutOfSpawn.AddListener(Bind<&Void<>::Publish>(&SocketO_OutOfSpawn));
  if (health) {
    // The seats of a carrier are its weak points.
    health->SocketO_TurnOffWeakPoint.AddListener(Bind<&TED_CallMessage<int>::Call>(&c->SocketO_TurnOffWeakPoint));
    c->SocketO_BotSpawn.AddListener(Bind<&TED_CallMessage<int>::Call>(&health->SocketO_BotSpawn));
    // Here the direction turns round: health asks for the animators and the carrier answers.
    health->SocketI_GetBotAnimator.Register(Bind<&AnimatorQuery::Call>(&c->SocketO_GetBotAnimator));
  }
}

void BotNetwork::OnDisable() { Unlink(); }

void BotNetwork::Start() {
  // A legal transform that is already assigned stays; the bot's own transform is only the
  // fallback.
  if (!legal) legal = GetTransform();
}

// Released on destruction and not in OnDisable, so the registered answer survives the bot being
// switched off and on again.
void BotNetwork::OnDestroy() { SocketO_GetSourceByType.UnRegister(); }

// Gives a boss its own health bar and switches off the ordinary one. The kind and manager are read
// after the wait, so values assigned shortly after enabling still count.
Routine BotNetwork::BossBarTask() {
  co_await WaitForSeconds(0.1f);
  Ref<EnemyStats> kind = Kind();
  Ref<BotManager> manager = BotManager::Instance();
  // An existing BossHealBar ends the task, so an object that is enabled again keeps its one bar
  // and does not gain a second.
  if (!kind || !kind->IsABoss() || !manager || BossHealBar) co_return;
  Ref<GameObject> source = manager->HealBarBossSource();
  if (!source) co_return;
  Ref<EnemyHealthBar> bar = GetComponentInChildren<EnemyHealthBar>(true);
  BossHealBar = Instantiate(source);
  Ref<Transform> t = BossHealBar->GetTransform();
  Vector3 scale = GetTransform()->LossyScale();
  Ref<Transform> barNode = bar ? bar->GetHealBarTrans() : Ref<Transform>();
  if (bar && barNode) {
    t->SetParent(barNode->Parent(), false);
    // The offset is in local units, so it is divided by the bot's world scale. At scale.y 2 it
    // becomes 0.75, which is 1.5 in the world under a parent of that same scale.
    t->SetLocalPosition(barNode->LocalPosition() + Vector3::Up() * (1.5f / scale.y));
  } else {
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(Vector3::Up() * (4.0f / scale.y));
  }
  // Has to follow SetParent, since the local scale that yields a given world scale depends on the
  // parent.
  SetGlobalScale(t, Vector3::One() * (kind->IsBattleShip() ? 3.0f : 1.0f));
  healthBarBoss = BossHealBar->GetComponent<HealthBarBoss>();
  if (healthBarBoss) {
    healthBarBoss->SetBotNetwork(GetComponent<BotNetwork>());
    hidenRedMask = true;
  }
  if (bar) bar->SetEnabled(false);
}

// ---- damage

void BotNetwork::BotTakeDamage(bool shooterIsPlayer, int shooterID, int dmg, bool showDamageRender) {
  // Both conditions are needed to ignore a hit. A bot at 0 health whose death BotDieLocal did not
  // accept still takes hits, and each one asks for the death again.
  if (Health < 1 && Dead) return;
  // Listeners get the amount before Health has changed.
  DamageGet.Publish(dmg);
  BotTakeDamageNetwork(
      New<BotChangeHealthData>(shooterIsPlayer, shooterID, Profile ? Profile->CurrentHouseID : 0, dmg));
  if (shooterIsPlayer && showDamageRender)
    if (Ref<BotManager> manager = BotManager::Instance())
      manager->SocketO_DamageRender.Publish(GetTransform(), dmg, false);
}

// Applies a body hit from its data record. The check for a dead bot is repeated because this
// method is public and can be called without BotTakeDamage.
void BotNetwork::BotTakeDamageNetwork(const Ref<BotChangeHealthData>& data) {
  if (Health < 1 && Dead) return;
  Health -= data->Damage;
  // An immortal bot stops at 1, which also keeps it out of the death branch below.
  if (isImmortal && Health < 1) Health = 1;
  ShowHealthOnTag();
  BattleTrace::Hit(Id(), "body", data->Damage, Health, data->ShooterIsPlayer ? "player" : "bot");
  if (Health < 1)
    if (Ref<BotManager> manager = BotManager::Instance())
      Dead = manager->BotDieLocal(GetComponent<BotNetwork>(), data->ShooterID, data->ShooterIsPlayer, timeAutoHiden);
  // Published after Dead has been stored, so a listener that reads Dead sees the outcome of this
  // hit.
  SocketO_HealthChanged.Publish(Health);
  if (!Dead) {
    // The number is drawn before the suicide check, so every hit survived here uses one draw even
    // if no hit reaction follows.
    int r = BattleRandom::Source().Range(1, 3);
    Ref<EnemyStats> kind = Kind();
    if (!(kind && kind->IsSuicideAttack())) (r == 2 ? IsHit2 : IsHit1).Publish();
    if (ShowDebug)
      Debug::Log("<color=red> Bot " + GetGameObject()->Name() + " with " + std::to_string(Health) + " HP takes " +
                 std::to_string(data->Damage) + " damage, " + std::to_string(r) + " randomHit</color>");
    if (data->ShooterIsPlayer) {
      // A player's hit during a running restore adds to the amount and starts no second coroutine.
      // With HPRestoreTotal 30, a second hit before the first tick leaves 60 to restore.
      if (isRestoringHP) {
        if (kind) hpToRestoring += kind->HPRestoreTotal;
      } else if (IsActiveAndEnabled()) {
        StartCoroutine(RestoreHP());
      }
    }
  }
  // A hit on an enemy that carries a reward table may earn a reward, the killing hit too.
  if (Ref<EnemyStats> kind = Kind(); kind && kind->HitRewardType)
    if (std::shared_ptr<BattleDrops> rewards = BattleDrops::Current())
      rewards->RewardHit(kind, GetTransform()->Position() + Vector3(0, 1, 0), static_cast<float>(data->Damage));
}

Routine BotNetwork::RestoreHP() {
  Ref<EnemyStats> kind = Kind();
  if (!kind) co_return;
  // Set before the first wait, so hits during the delay extend this restore and do not start
  // another.
  isRestoringHP = true;
  hpToRestoring = kind->HPRestoreTotal;
  co_await WaitForSeconds(kind->HPRestoreDelay);
  // Each tick is a full one, including the last. With 10 to restore and 4 per tick the remainder
  // runs 10, 6, 2, -2, which makes three ticks.
  while (hpToRestoring > 0 && !Dead) {
    Health = Mathf::Clamp(Health + kind->HPRestorePerTick, 0, 100);
    hpToRestoring -= kind->HPRestorePerTick;
    ShowHealthOnTag();
    co_await WaitForSeconds(kind->HPRestoreInterval);
  }
  isRestoringHP = false;
}

void BotNetwork::BotTakeDamage(const Ref<WeakPointAttribute>& weakPoint, int shooterID, int dmg, Vector3 bulletEnd,
                               bool showDamage) {
  // A dead bot takes no more: a weak point drained after the death must not kill it again.
  if (Dead) return;
  // What the bot itself loses. It stays the full dmg for a body hit or a weak point without Hide.
  int applied = dmg;
  if (weakPoint && weakPoint->Hide) {
    // A drained weak point absorbs the hit entirely: no health is lost, nothing is published and
    // no damage number appears.
    if (weakPoint->CurrentHealth < 1) return;
    int before = weakPoint->CurrentHealth;
    weakPoint->CurrentHealth -= dmg;
    SocketO_WeakpointChanged.Publish(weakPoint);
    // The bot loses no more than the weak point had left. With 30 left and dmg 50, the weak point
    // goes to -20 and the bot loses 30.
    applied = before < dmg ? before : dmg;
    if (health) {
      if (weakPoint->CurrentHealth < 1)
        health->TurnOffWeakPoint(weakPoint, bulletEnd);
      else
        health->HitWeakPoint(weakPoint);
    }
  }
  Health -= applied;
  if (isImmortal && Health < 1) Health = 1;
  ShowHealthOnTag();
  if (BattleTrace::On())
    BattleTrace::Hit(Id(),
                     weakPoint && !weakPoint->Name.IsNullOrEmpty() ? std::string_view(weakPoint->Name.Value()) : "body",
                     applied, Health, "player");
  Ref<EnemyStats> kind = Kind();
  List<Ref<WeakPointAttribute>> weaknesses = kind ? kind->Weaknesses : List<Ref<WeakPointAttribute>>();
  Ref<EnemyNavMesh> nav = state ? state->NavMeshController() : Ref<EnemyNavMesh>();
  // A hit can only turn movement off, once every Move point is broken. Turning it on again is left
  // to RespawnWeakpointAsync. Firing below follows the same pattern.
  if (nav && nav->IsMove) nav->IsMove = !AllBroken(weaknesses, &WeakPointAttribute::Move);
  if (state && state->Shooter && state->Shooter->IsFire)
    state->Shooter->IsFire = !AllBroken(weaknesses, &WeakPointAttribute::Fire);
  // Breaking every Explosion point kills the bot however much Health remains.
  bool allBroken = AllBroken(weaknesses, &WeakPointAttribute::Explosion);
  if (Health < 1 || allBroken) {
    if (ShowDebug)
      Debug::Log("<color=red> Bot " + GetGameObject()->Name() + " Die! " +
                 std::to_string(Profile ? Profile->CurrentHouseID : 0) + " </color>");
    if (Ref<BotManager> manager = BotManager::Instance())
      Dead = manager->BotDieLocal(GetComponent<BotNetwork>(), shooterID, true, timeAutoHiden);
  } else if (weakPoint && weakPoint->CurrentHealth < 1 && weakPoint->Respawn && weakPoint->TimeRespawn != 0) {
    // Reached only when the hit was not fatal. A TimeRespawn of 0 means the point stays broken.
    StartCoroutine(RespawnWeakpointAsync(weakPoint));
  }
  SocketO_HealthChanged.Publish(Health);
  // The number shown is the full dmg, not the capped amount taken from Health.
  if (showDamage)
    if (Ref<BotManager> manager = BotManager::Instance())
      manager->SocketO_DamageRender.Publish(GetTransform(), dmg, false);
}

// Takes the Ref by value, so the coroutine holds its own share of the weak point during the wait.
// A reference could outlive the caller's variable.
Routine BotNetwork::RespawnWeakpointAsync(Ref<WeakPointAttribute> weakPoint) {
  co_await WaitForSeconds(weakPoint->TimeRespawn);
  weakPoint->CurrentHealth = weakPoint->MaxHealth;
  Ref<EnemyNavMesh> nav = state ? state->NavMeshController() : Ref<EnemyNavMesh>();
  // One restored Move point is enough, because movement stops only while all of them are broken.
  if (nav && !nav->IsMove && weakPoint->Move) {
    nav->IsMove = true;
    // A patrolling bot needs a destination again; IsMove is already on when it is set.
    if (state->IsPatrolState()) nav->SetMoveDestination();
  }
  if (state && state->Shooter && !state->Shooter->IsFire && weakPoint->Fire) state->Shooter->IsFire = true;
  if (health) health->TurnOnWeakPoint(weakPoint);
}

// Foretells whether a hit would use up Health, without changing anything. It caps dmg as
// BotTakeDamage does: with 20 left on the weak point, dmg 50 and Health 30, the answer is false.
// Explosion points are not considered.
bool BotNetwork::IsBossDead(const Ref<WeakPointAttribute>& weakPoint, int dmg) const {
  if (weakPoint && weakPoint->Hide && weakPoint->CurrentHealth < dmg) dmg = weakPoint->CurrentHealth;
  return dmg >= Health;
}

void BotNetwork::BotTakeDamageArmor(bool shooterIsPlayer, int shooterID, int dmg, bool showDamageRender) {
  // Raising to at least 1 before scaling and rounding up after it means a hit always costs
  // something. With a scale of 0.3, dmg 5 gives 1.5 and so 2, and dmg 0 gives 1. A scale of 0 or
  // less leaves the damage unscaled.
  int d = dmg > 1 ? dmg : 1;
  Ref<EnemyStats> kind = Kind();
  if (kind && kind->BodyScaleDamage > 0) d = Mathf::CeilToInt(kind->BodyScaleDamage * static_cast<float>(d));
  BotTakeDamage(shooterIsPlayer, shooterID, d, showDamageRender);
}

void BotNetwork::BotTakeSlow(const Ref<M::SkillSlow>& skillSlow) {
  if (Ref<EnemyNavMesh> nav = state ? state->NavMeshController() : Ref<EnemyNavMesh>()) nav->TakeSlow(skillSlow);
  // The slow is already passed to movement at this point. An exception from the icon lookup or the
  // display is dropped here, so it costs only the display.
  try {
    if (Ref<BotManager> manager = BotManager::Instance()) {
      std::shared_ptr<Sprite> icon =
          SocketO_GetSourceByType.Call(EffectSkillType::Slow, skillSlow ? skillSlow->Down : 0);
      // The time is cut to whole seconds for the display: 2.9 is published as 2.
      manager->SocketO_BotTakeSkill.Publish(GetTransform(), icon, skillSlow ? TruncToInt32(skillSlow->Time) : 0);
    }
  } catch (const std::exception&) {
  }
}

void BotNetwork::BotTakePoison(const Ref<M::SkillPoison>& skillPoison, DeadCallBack deadCallBack) {
  // Starts the damage before the display code, so an exception there cannot prevent it. A null
  // skillPoison is passed on and ends the task at once.
  StartCoroutine(PoisonTask(skillPoison, std::move(deadCallBack)));
  try {
    if (Ref<BotManager> manager = BotManager::Instance()) {
      std::shared_ptr<Sprite> icon = SocketO_GetSourceByType.Call(
          EffectSkillType::Poison, skillPoison ? static_cast<float>(skillPoison->Health) : 0);
      manager->SocketO_BotTakePoison.Publish(GetTransform(), icon, skillPoison);
    }
  } catch (const std::exception&) {
  }
}

Routine BotNetwork::PoisonTask(Ref<M::SkillPoison> skillPoison, DeadCallBack deadCallBack) {
  if (!skillPoison) co_return;
  // Poison damage is credited to the local player, so its ticks count as player hits.
  int shooter = InfoExtensions::GetLocalPlayerID();
  // A fractional time is rounded up to whole ticks: a Time of 3 or of 2.5 both give three, one
  // second apart.
  for (int i = 0; static_cast<float>(i) < skillPoison->Time; ++i) {
    co_await WaitForSeconds(1.0f);
    if (Health < 0) co_return;
    BotTakeDamage(true, shooter, skillPoison->Health, false);
    // Dead is already up to date here, because the damage call settles the death before it
    // returns.
    if (Dead) {
      if (deadCallBack) deadCallBack(GetComponent<BotNetwork>());
      co_return;
    }
  }
}

// ---- death

void BotNetwork::DieNetwork(int shooterID, bool /*shooterIsPlayer*/, int /*nextWeapon*/, const Str& nextName) {
  if (ShowDebug)
    Debug::Log("<color=red> Bot " + (Profile ? Profile->Name.ValueOr("") : std::string()) + " Die! " +
               nextName.ValueOr("") + " </color>");
  // Set before the messages below, so listeners that read Dead find it true.
  Dead = true;
  HaveBotSpawn = false;
  IsDead.Publish(true);
  // A bot with a parent transform is attached to something else, and this extra message tells
  // listeners so.
  if (GetTransform()->Parent()) IsDeadOnVehicle.Publish(true);
  RegenHealthOnKillSoldier(shooterID);
  hidenRedMask = false;
  // Removes any overshoot: a bot killed at -20 ends at 0.
  Health = 0;
  if (state) {
    // Stops the AI and clears its threat flags and targets, so the state object carries no target
    // or alarm from this life into a later one.
    state->SetEnabled(false);
    state->aiActive = false;
    if (Ref<EnemyNavMesh> nav = state->NavMeshController()) nav->SetAgentActive(false);
    state->isSurprising = false;
    state->isCounter = false;
    state->isThreatened = false;
    state->targetIsPlayer = false;
    state->threatenBy = nullptr;
    state->chaseTarget = nullptr;
  }
}

// Heals the local player for a kill when the manager's option is on, the player is below maximum
// health and the victim is one of the listed kinds.
void BotNetwork::RegenHealthOnKillSoldier(int shooterID) {
  Ref<BotManager> manager = BotManager::Instance();
  if (shooterID != InfoExtensions::GetLocalPlayerID() || !manager || !manager->OnRestoreHPOnKillSoldier) return;
  if (InfoExtensions::GetHealth() >= InfoExtensions::maxHealth) return;
  Ref<EnemyStats> kind = Kind();
  if (!kind || !(kind->IsSoldier() || kind->IsHeavy() || kind->IsBallFlamer() || kind->IsFlamer() ||
                 kind->IsFlowFlamer() || kind->IsSpecialFlamer()))
    return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  bool rank = player && player->IsShoreHoldRankMode();
  // The factor is used as a fraction of maximum health: with a maximum of 100, a value of 0.1
  // restores 10.
  float amount = static_cast<float>(InfoExtensions::maxHealth) *
                 (rank ? manager->percentHPRecoverRank : manager->percentHPRecoverCampain);
  if (amount != 0) {
    // Cleared before HealthRegen, so the flag already has its new value while the healing runs.
    manager->ShowEffectHeal = false;
    InfoExtensions::HealthRegen(amount);
  }
}

void BotNetwork::GetDeadByExplosionType(Vector3 explosionPoint, int defaultValue) {
  // A nonzero defaultValue overrides the direction; 0 asks for it to be worked out from the
  // explosion point.
  if (defaultValue != 0) {
    DeadByExplosion = static_cast<float>(defaultValue);
    return;
  }
  Ref<Transform> t = GetTransform();
  float a = Vector3::SignedAngle(explosionPoint - t->Position(), t->Forward(), Vector3::Up());
  // Turns the signed angle into 0 up to 360 and maps that onto about 3 to 7. Straight ahead gives
  // 3, an angle of -90 about 4, directly behind about 5, and +90 becomes 270 and gives about 6.
  DeadByExplosion = 3.0f + 0.0111f * (a <= 0 ? -a : 360.0f - a);
}

// ---- small operations

void BotNetwork::ShowShadow(bool IsShow) {
  if (!setShadow) return;
  if (IsShow)
    setShadow->TurnOnShadow();
  else
    setShadow->TurnOffShadow();
}

void BotNetwork::SetGlobalScale(const Ref<Transform>& transform, Vector3 globalScale) {
  // With the local scale at one, LossyScale returns what the parents contribute. Dividing by that
  // gives the local scale: under a parent of 2, a wanted 3 becomes 1.5. No parent axis may have
  // scale 0.
  transform->SetLocalScale(Vector3::One());
  Vector3 world = transform->LossyScale();
  transform->SetLocalScale({globalScale.x / world.x, globalScale.y / world.y, globalScale.z / world.z});
}

bool BotNetwork::CallOperation(std::string_view name, const OperationArg& arg) {
  // Built once and shared by all bots, which is why the call below passes this.
  static const OperationTable<BotNetwork> table{{"FireBulletEvent", &BotNetwork::FireBulletEvent},
                                                {"FireBzkEvent", &BotNetwork::FireBzkEvent}};
  // The base class is asked only when the table did not handle the name.
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
