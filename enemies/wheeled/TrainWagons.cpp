/*
 * Runs what the three kinds of wagon do between a station stop and the departure, and at their
 * death. The train calls OnTrainStop and OnTrainStart: on a gun wagon these start and stop the
 * turret, whose reports feed a clock that sets off the attacks, while the troop wagon moves its
 * doors and hands over to its spawner. The spawner's Init must come first, because it sorts the
 * carried soldiers into the groups that the roof and jump-out coroutines read. At death the live
 * model gives way to the wreck, and the spawner has separate steps for riders on the roof, at an
 * exit or not yet out.
 */
#include "enemies/wheeled/TrainWagons.h"

#include <algorithm>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/BotOnTrain.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kSnakeRocket = 5;
constexpr int kForcedKillDamage = 10000;
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
}  // namespace

// ---- the gun wagons

void TrainGunWagon::OnEnable() {
  TrainWagonsBase::OnEnable();
  if (LiveBody) LiveBody->SetActive(true);
  if (DeadBody) DeadBody->SetActive(false);
  // The flag keeps the handler registered once; a second registration would add each report's
  // frame time twice and halve the delay.
  if (rotaTurret && !listening_) {
    rotaTurret->OnRotaDone.AddListener(Bind<&TrainGunWagon::OnRotaDone>(this));
    listening_ = true;
  }
  // The clock starts full: with the default 5, the first report adds a frame's time, passes the
  // strict test in OnRotaDone and attacks at once. Later attacks wait out the delay.
  countTimeAttack = timeDelayAttack;
}

void TrainGunWagon::OnDisable() {
  TrainWagonsBase::OnDisable();
  if (rotaTurret && listening_) rotaTurret->OnRotaDone.RemoveListener(Bind<&TrainGunWagon::OnRotaDone>(this));
  listening_ = false;
}

void TrainGunWagon::OnTrainStop() {
  if (rotaTurret) rotaTurret->RotaAllPartToTarGet(target, 1, 1);
}

void TrainGunWagon::OnTrainStart() {
  if (rotaTurret) rotaTurret->StopRota();
}

void TrainGunWagon::ShowWreck() {
  if (LiveBody) LiveBody->SetActive(false);
  if (DeadBody) DeadBody->SetActive(true);
  if (rotaTurret) rotaTurret->StopRota();
}

void Train_WagonsMachineGun::OnEnable() {
  TrainGunWagon::OnEnable();
  if (Muzzle) Muzzle->SetActive(false);
}

// Each report adds one frame's time, so the clock holds time on target as long as the turret
// reports once a frame. The muzzle doubles as the busy flag: while it is shown no second burst
// starts, however far the clock runs. With the defaults 5 and 2, steady reports give bursts a
// little over 7 s apart.
void Train_WagonsMachineGun::OnRotaDone() {
  countTimeAttack += Time::DeltaTime();
  if (countTimeAttack > timeDelayAttack && Muzzle && !Muzzle->ActiveSelf()) {
    Muzzle->SetActive(true);
    StartCoroutine(StartAttack());
  }
}

Routine Train_WagonsMachineGun::StartAttack() {
  // Ten equal steps: a timeAttack of 2 gives a hit every 0.2 s.
  const float step = timeAttack / 10;
  if (Muzzle) Muzzle->SetActive(true);
  for (int i = 0; i < 10; ++i) {
    // Once the bot is dead the remaining steps pass without waiting, so the loop ends at once and
    // the muzzle and clock below are still reset.
    if (!Alive(botNet)) continue;
    co_await WaitForSeconds(step);
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  }
  if (Muzzle) Muzzle->SetActive(false);
  countTimeAttack = 0;
}

void Train_WagonsMachineGun::OnBotDead(bool isDead) {
  if (!isDead) return;
  ShowWreck();
  if (Muzzle) Muzzle->SetActive(false);
}

void Train_WagonsRocket::OnRotaDone() {
  countTimeAttack += Time::DeltaTime();
  if (countTimeAttack > timeDelayAttack) {
    StartCoroutine(StartAttack());
    // No muzzle marks a salvo under way here, so the clock is set back instead: from -2 it climbs
    // to about 0 during the 2 s salvo and cannot reach the delay before StartAttack has finished
    // and zeroed it.
    countTimeAttack = -timeAttack;
  }
}

Routine Train_WagonsRocket::StartAttack() {
  const float step = timeAttack / 10;
  for (int i = 0; i < 10; ++i) {
    if (!Alive(botNet)) continue;
    co_await WaitForSeconds(step);
    // Without a launch point the step still takes its time, but no rocket leaves.
    if (rocketStartPos.empty() || !rocketStartPos[0]) continue;
    const Ref<Transform>& from = rocketStartPos[0];
    Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(),
                                                     false, true, kSnakeRocket, 35, -1, 1);
    if (rocket) rocket->AddPostarGet = {0, -3, 0};
  }
  countTimeAttack = 0;
}

// The base call takes the wagon out of the train's list, so a wrecked rocket wagon, unlike the
// machine-gun one, is no longer told of stops and starts.
void Train_WagonsRocket::OnBotDead(bool isDead) {
  TrainWagonsBase::OnBotDead(isDead);
  if (isDead) ShowWreck();
}

// ---- the troop wagon

void Train_WagonsSpawmBot::OnEnable() {
  TrainWagonsBase::OnEnable();
  if (LiveBody) LiveBody->SetActive(true);
  if (DeadBody) DeadBody->SetActive(false);
}

// A door slide still running would go on moving the leaves after the wagon is disabled, so both
// sides are stopped.
void Train_WagonsSpawmBot::OnDisable() {
  TrainWagonsBase::OnDisable();
  for (const auto* side : {&DoorLeft, &DoorRight})
    for (const Ref<GameObject>& leaf : *side)
      if (leaf) Tween::Kill(leaf);
}

bool Train_WagonsSpawmBot::PlayerOnRight() const { return target && myTrans && TUtilities::IsRight(*myTrans, *target); }

// Runs from the base's InitBot once target is set, which PlayerOnRight needs; without a target it
// answers left.
void Train_WagonsSpawmBot::InitValue() {
  // At least two entries are needed, because std::clamp requires its upper bound, size - 1, to be
  // no lower than 1.
  if (botNet && botNet->state && botNet->state->enemyStats && ListWagons.size() > 1) {
    // Turns bravery into an index within the list. With four entries the clamp yields 1 to 3, so
    // bravery 1 and 2 both show entry 1, and 3 or more shows entry 2.
    const int a = std::clamp(botNet->state->enemyStats->bravery, 1, static_cast<int>(ListWagons.size()) - 1);
    curentWagonsType = a == 1 ? 1 : a - 1;
  }
  for (size_t i = 0; i < ListWagons.size(); ++i) {
    const bool shown = static_cast<int>(i) == curentWagonsType;
    for (const auto* set : {&ListWagons, &window1, &window2, &window3, &window4})
      if (i < set->size() && (*set)[i]) (*set)[i]->SetActive(shown);
  }
  for (const Ref<Collider>& box : listCollider)
    if (box) box->SetEnabled(curentWagonsType != 0);
  SetDoor(PlayerOnRight(), false);
}

// Moves one side only, and only if both its leaves exist: they slide 1.3 in opposite directions
// along local z.
void Train_WagonsSpawmBot::SetDoor(bool IsRight, bool IsOpen) {
  const std::vector<Ref<GameObject>>& side = IsRight ? DoorRight : DoorLeft;
  if (side.size() < 2 || !side[0] || !side[1]) return;
  Tween::MoveLocalZ(side[0], IsOpen ? 1.3f : 0, 0.5f);
  Tween::MoveLocalZ(side[1], IsOpen ? -1.3f : 0, 0.5f);
}

void Train_WagonsSpawmBot::OnTrainStop() {
  SetDoor(PlayerOnRight(), true);
  if (!wagonsSpawmBot) return;
  // Both calls merely start coroutines, so the jump-out groups and the roof riders run side by
  // side, their delays all counted from this stop.
  wagonsSpawmBot->SpawmBot(SpawmBotBase::Action(Bind<&Train_WagonsSpawmBot::OnSpawmBotDone>(this)));
  wagonsSpawmBot->SpawmBotOnWagons();
}

void Train_WagonsSpawmBot::OnTrainStart() {
  SetDoor(PlayerOnRight(), false);
  StartCoroutine(HidenBotOnWagonsIE());
}

// Waits as long as the door slide takes, so the roof riders are told to hide once the doors have
// shut.
Routine Train_WagonsSpawmBot::HidenBotOnWagonsIE() {
  co_await WaitForSeconds(0.5f);
  if (wagonsSpawmBot) wagonsSpawmBot->HidenBotOnWagons();
}

void Train_WagonsSpawmBot::OnBotDead(bool isDead) {
  TrainWagonsBase::OnBotDead(isDead);
  if (!isDead) return;
  if (LiveBody) LiveBody->SetActive(false);
  if (DeadBody) DeadBody->SetActive(true);
  if (explosionSource && explosionPos)
    TUtilities::SpawmExplosion(explosionSource, botNet, explosionPos->Position(), 0, true, false, 1, 0, 1);
}

// ---- the troop wagon's spawner

void WagonsSpawmBot::Init() {
  listBotOnTrain.clear();
  listBotID = NewList<Ref<BotSpawnConfig>>();
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  // The first entry decides: if it has no soldier configuration nothing is copied, even when later
  // entries have one.
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes() && !stats->CarryAttributes->empty() &&
      stats->CarryAttributes->front() && stats->CarryAttributes->front()->BotStatConfig)
    carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  GetSpawmBotJumpOutData();
  // Exit 0 serves when there is a single exit or no player. With no exits spawmPos stays empty,
  // and soldiers appear at the spawner's own position.
  spawmPos = SpawmPosList.empty() ? Ref<Transform>() : SpawmPosList[0];
  if (Ref<Transform> player = TUtilities::TargetTrans(); SpawmPosList.size() >= 2 && player)
    spawmPos = TUtilities::IsRight(*GetTransform(), *player) ? SpawmPosList[0] : SpawmPosList[1];
}

void WagonsSpawmBot::GetSpawmBotJumpOutData() {
  botSpawnByTimes.clear();
  if (!carryAttributes) return;
  for (size_t k = 0; k < carryAttributes->size(); ++k) {
    const Ref<CarryAttribute>& entry = (*carryAttributes)[k];
    // Skipped entries leave no gap in the groups: if entry 0 is empty, entry 1 becomes group 0 and
    // rides on the roof.
    if (!entry || !entry->BotStatConfig || entry->BotStatConfig->empty()) continue;
    BotOnWagons group;
    group.listBot = TUtilities::GetListBotInCarryAttributesItem(botNet, static_cast<int32_t>(k), carryAttributes);
    group.DelayTime = entry->Time;
    botSpawnByTimes.push_back(group);
  }
}

void WagonsSpawmBot::SpawmBotOnWagons() { StartCoroutine(SpawmBotOnWagonsDelay()); }

Routine WagonsSpawmBot::SpawmBotOnWagonsDelay() {
  if (botSpawnByTimes.empty()) co_return;
  // A copy, because the list may be rebuilt by Init while this coroutine waits.
  const BotOnWagons roof = botSpawnByTimes.front();
  co_await WaitForSeconds(roof.DelayTime);
  if (!Alive(botNet) || !roof.listBot || roof.listBot->empty()) co_return;
  listBotOnTrain.clear();
  Ref<BotManager> manager = BotManager::Instance();
  const Ref<Transform>& own = GetTransform();
  for (size_t i = 0; i < std::min<size_t>(2, roof.listBot->size()); ++i) {
    if (!Alive(botNet) || !manager) continue;
    const Vector3 at = spawmPos ? spawmPos->Position() : own->Position();
    Ref<BotNetwork> rider = manager->SpawnBot((*roof.listBot)[i], at, BotManager::SpawnType::None, own);
    if (!rider) continue;
    rider->GetTransform()->SetParent(own, true);
    if (Ref<BotOnTrainBase> onTrain = rider->GetGameObject()->GetComponent<BotOnTrainBase>()) {
      onTrain->SetBotPos(ListPosBotOnWagons, false, i == 0);
      listBotOnTrain.push_back(onTrain);
    }
  }
}

void WagonsSpawmBot::HidenBotOnWagons() {
  for (const Ref<BotOnTrainBase>& rider : listBotOnTrain)
    if (rider) rider->HidenBot();
}

void WagonsSpawmBot::SpawmBot(Action OnSpawmDone) {
  // All groups start together. Only the last in the list carries the callback, so of groups 0, 1
  // and 2 it is group 2 that reports; with no jump-out group the callback is not called.
  for (size_t g = 1; g < botSpawnByTimes.size(); ++g)
    StartCoroutine(
        SpawmBotCoroutineWagons(botSpawnByTimes[g], g + 1 == botSpawnByTimes.size() ? OnSpawmDone : Action()));
}

// The parameters are taken by value so that they live in the coroutine's frame across its waits.
Routine WagonsSpawmBot::SpawmBotCoroutineWagons(BotOnWagons group, Action OnSpawmDone) {
  if (!group.listBot || group.listBot->empty()) {
    Done(OnSpawmDone);
    co_return;
  }
  co_await WaitForSeconds(group.DelayTime);
  Ref<BotManager> manager = BotManager::Instance();
  for (size_t i = 0; i < group.listBot->size(); ++i) {
    if (VehicleDead()) {
      co_await WaitForSeconds(0.5f);
      continue;
    }
    // Counted before the spawn, so a soldier the manager fails to create still counts as out,
    // while one skipped above for a dead vehicle does not.
    ++countBotSpawm;
    const Vector3 at = spawmPos ? spawmPos->Position() : GetTransform()->Position();
    Ref<BotNetwork> rider =
        manager ? manager->SpawnBot((*group.listBot)[i], at, BotManager::SpawnType::None, Ref<Transform>()) : nullptr;
    if (!rider) continue;
    Ref<Transform> riderTrans = rider->GetTransform();
    // While a soldier hangs under the exit, KillBotOnEnemyPos can find him there.
    riderTrans->SetParent(spawmPos, false);
    riderTrans->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    const RiderKind kind = RiderKind::Of(rider);
    if (kind.humanMove) {
      kind.humanMove->SetStartKibblebus(spawmPos, BattleRandom::Source().Range(0, 2), "StartOnTrain", 0.8f);
      // The waits space out the soldiers of a group: 1.5 s each here. Three of this kind with a
      // delay of 2 appear at 2, 3.5 and 5 s, and the group is done at 6.5 s.
      co_await WaitForSeconds(1);
      co_await WaitForSeconds(0.5f);
    } else if (kind.humanPlus) {
      kind.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, overrideController2);
      kind.humanPlus->SetBotStartOnCar(
          BattleRandom::Source().Range(0, 2) == 0 ? "Bot_OnVehicle_Idle_OtherSide" : "Bot_OnVehicle_Idle", 0,
          Ref<BotNetwork>(), 0.9f);
      co_await WaitForSeconds(0.5f);
    } else {
      riderTrans->SetParent(Ref<Transform>(), true);
      Ref<EnemyNavMesh> nav = rider->GetGameObject()->GetComponent<EnemyNavMesh>();
      // Navigation stays off during the jump so that it does not steer against the animation.
      if (nav) nav->EnableNavMeshAgent(false);
      if (kind.botAnimatorController) kind.botAnimatorController->ChangeBoadController(true, OverrideAnim);
      if (kind.botAtor)
        kind.botAtor->Play(BattleRandom::Source().Range(0, 2) == 0 ? "Train_JumpRight" : "Train_JumpLeft");
      co_await WaitForSeconds(timedelay);
      if (kind.botAnimatorController) kind.botAnimatorController->ChangeJumpController(false);
      // The soldier may have died during the jump; only a living one gets his agent back, and it
      // must be on before it is given a destination.
      if (Alive(rider) && nav) {
        nav->IsSetAgentActive = true;
        nav->EnableNavMeshAgent(true);
        nav->SetMoveDestination();
      }
      co_await WaitForSeconds(0.5f);
    }
  }
  botSpawmed = true;
  Done(OnSpawmDone);
}

void WagonsSpawmBot::KillBotOnEnemyPos() {
  for (const Ref<Transform>& exit : SpawmPosList) {
    if (!exit || exit->ChildCount() == 0) continue;
    // Takes the first bot found under the exit, inactive ones included, so at most one per exit is
    // killed.
    Ref<BotNetwork> caught = exit->GetGameObject()->GetComponentInChildren<BotNetwork>(true);
    if (!Alive(caught)) continue;
    caught->BotTakeDamage(true, 1, kForcedKillDamage, false);
    caught->GetTransform()->SetParent(Ref<Transform>(), true);
    caught->GetGameObject()->SetActive(false);
  }
}

void WagonsSpawmBot::KillBotNotSpawm() {
  if (botSpawnByTimes.size() < 2) return;
  // The lower limit of 0 keeps a negative count from turning into a huge unsigned number.
  CreditUnspawned(botSpawnByTimes[1].listBot, static_cast<size_t>(std::max(countBotSpawm, 0)));
}

void WagonsSpawmBot::OnDead(bool isDead) {
  SpawmBotBase::OnDead(isDead);
  if (!isDead) return;
  // Riders are unhooked from their roof places before the living ones are killed; the Dead test
  // spares the others a second hit.
  for (const Ref<Transform>& place : ListPosBotOnWagons)
    if (place && place->ChildCount() > 0) place->GetChild(0)->SetParent(Ref<Transform>(), true);
  for (const Ref<BotOnTrainBase>& rider : listBotOnTrain)
    if (rider && rider->botNet && !rider->botNet->Dead) rider->botNet->BotTakeDamage(true, 1, kForcedKillDamage, false);
}
