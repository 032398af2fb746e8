/*
 * Runs a paired enemy made of a tank and a supply plane, plus the repair crates the plane drops.
 * The group spawns both members, links them to itself and keeps its own health equal to the sum of
 * theirs. The plane circles the player, fires rockets on each run and drops crates toward landing
 * points taken from the tank, with one slot per point to show which are occupied. A crate steers
 * to its point, repairs the tank when close, and frees its slot when it dies. Set-up order
 * matters: the plane needs the tank's points, so the tank comes first.
 */
#include "enemies/tracked/Bf109z_Tiger133_GroupMove.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/tracked/Tank_Tiger133_Group_Move.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// Positions in listBotID, so the configured order of the group's carried entries decides which
// member is which.
constexpr size_t kTankEntry = 0, kPlaneEntry = 1;
constexpr int kStraightRocket = 0;
constexpr float kSalvoRocketSpeed = 60;
// A kit within this distance of the tank repairs it.
constexpr float kRepairReach = 4.5f;
// A canopy shot this high or more above the landing point lets the kit fall hard enough to break.
constexpr float kBreakingFall = 15;

// Shares ownership with the pointer that already holds the component; building a Ref straight from
// the raw pointer would create a second owner. The component must therefore already be held by a
// shared pointer.
template <class T>
Ref<T> Self(Component* c) {
  return Ref<T>(std::static_pointer_cast<T>(c->shared_from_this()));
}
}  // namespace

// ---- the group

void Bf109z_Tiger133_GroupMove::OnEnable() {
  if (botNet) botNet->hidenRedMask = true;
  StartCoroutine(Init());
}

// The listeners go first, while the references needed to reach the members still exist. A member
// that died or was not spawned is null here and is skipped.
void Bf109z_Tiger133_GroupMove::OnDisable() {
  StopListening(tankNetwork);
  StopListening(aircraftNet);
  tankNetwork = nullptr;
  aircraftNet = nullptr;
  tankSc = nullptr;
  aircraftSc = nullptr;
}

Routine Bf109z_Tiger133_GroupMove::Init() {
  co_await WaitForSeconds(0.1f);
  if (botNet) botNet->hidenRedMask = true;
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  // The tank precedes the plane because SetUpAirCraft reads tankSc->listDestination for the
  // landing points.
  SetUpTank();
  co_await WaitForSeconds(0.2f);
  SetUpAirCraft();
  co_await WaitForSeconds(0.1f);
  if (!botNet) co_return;
  if (!tankNetwork && !aircraftNet) {
    // A group with nothing to spawn would stand unkillable and keep its round from clearing: it
    // leaves the battle without a kill.
    Debug::LogError("Bf109z_Tiger133_GroupMove: the group list needs the tank (entry 0) and the plane (entry 1)");
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
    co_return;
  }
  // The group starts with its members' combined health: a tank of 500 and a plane of 300 give 800.
  // An absent member counts as zero.
  botNet->Health =
      (tankNetwork ? std::max(tankNetwork->Health, 0) : 0) + (aircraftNet ? std::max(aircraftNet->Health, 0) : 0);
}

// Returns null when the manager, the list or the entry is missing, and both callers then carry on
// without that member.
Ref<BotNetwork> Bf109z_Tiger133_GroupMove::SpawnMember(size_t index) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !listBotID || index >= listBotID->size()) return nullptr;
  // A member comes out where its group flies (then at its house's spawn point, if it has one), not
  // at the map's origin under the gun.
  Ref<BotNetwork> member =
      manager->SpawnBot((*listBotID)[index], GetTransform()->Position(), BotManager::SpawnType::None, Ref<Transform>());
  if (!member) return nullptr;
  if (member->House && member->House->SpawnPoints && !member->House->SpawnPoints->empty()) {
    const auto& points = *member->House->SpawnPoints;
    const int pick = BattleRandom::Source().Range(0, static_cast<int>(points.size()));
    member->GetTransform()->SetPosition(VelmorExtensions::ToVector3(points[static_cast<size_t>(pick)]));
  }
  // Both members report to the same handler, which ignores the value passed and adds up the two
  // healths afresh.
  member->SocketO_HealthChanged.AddListener(Bind<&Bf109z_Tiger133_GroupMove::OnHealthChange>(this));
  return member;
}

void Bf109z_Tiger133_GroupMove::SetUpTank() {
  tankNetwork = SpawnMember(kTankEntry);
  if (!tankNetwork) return;
  tankNetwork->IsDead.AddListener(Bind<&Bf109z_Tiger133_GroupMove::OnTankDead>(this));
  tankSc = tankNetwork->GetComponent<Tank_Tiger133_Group_Move>();
  if (tankSc) tankSc->groupSc = Self<Bf109z_Tiger133_GroupMove>(this);
}

void Bf109z_Tiger133_GroupMove::SetUpAirCraft() {
  aircraftNet = SpawnMember(kPlaneEntry);
  if (!aircraftNet) return;
  aircraftNet->IsDead.AddListener(Bind<&Bf109z_Tiger133_GroupMove::OnAircraftDead>(this));
  aircraftSc = aircraftNet->GetComponent<BF109zGroupMove>();
  if (!aircraftSc) return;
  aircraftSc->groupSc = Self<Bf109z_Tiger133_GroupMove>(this);
  // Without a tank the plane gets an empty list, hence no slots, and SpawnAidKit then drops
  // nothing.
  aircraftSc->kitOnLandPos =
      tankSc && tankSc->listDestination ? tankSc->listDestination : NewList<Ref<BF109zGroupMove::Vector3D>>();
  // The slots run parallel to the landing points: slot i holds the crate sent to point i, so the
  // two sizes must match.
  aircraftSc->listAidKitOnLand.assign(aircraftSc->kitOnLandPos->size(), Ref<GameObject>());
  // The plane's OnEnable sets this to true, which blocks its drops until a group has taken it over
  // here.
  aircraftSc->isTankDead = false;
}

// Turns a change in either member into damage on the group. With the group at 800, a hit of 120 on
// the tank makes the sum 680, so 120 is passed on. A repair makes the difference negative and goes
// the same way.
void Bf109z_Tiger133_GroupMove::OnHealthChange(int) {
  if (!botNet || botNet->Dead) return;
  // A member's killing hit may leave its health below zero; it adds nothing.
  const int sum =
      (tankNetwork ? std::max(tankNetwork->Health, 0) : 0) + (aircraftNet ? std::max(aircraftNet->Health, 0) : 0);
  const int damage = botNet->Health - sum;
  if (damage != 0) botNet->BotTakeDamage(true, 1, damage, false);
}

// Serves both members, so it takes off both death handlers although each member was given one of
// them.
void Bf109z_Tiger133_GroupMove::StopListening(const Ref<BotNetwork>& member) {
  if (!member) return;
  member->SocketO_HealthChanged.RemoveListener(Bind<&Bf109z_Tiger133_GroupMove::OnHealthChange>(this));
  member->IsDead.RemoveListener(Bind<&Bf109z_Tiger133_GroupMove::OnTankDead>(this));
  member->IsDead.RemoveListener(Bind<&Bf109z_Tiger133_GroupMove::OnAircraftDead>(this));
}

void Bf109z_Tiger133_GroupMove::OnTankDead(bool isDead) {
  if (!isDead) return;
  // A dead member's next life in the pool is no longer this group's.
  StopListening(tankNetwork);
  // Cleared before the recount, so that the dead tank adds nothing and the group loses whatever
  // share it still had.
  tankNetwork = nullptr;
  OnHealthChange(0);
}

void Bf109z_Tiger133_GroupMove::OnAircraftDead(bool isDead) {
  if (!isDead) return;
  StopListening(aircraftNet);
  aircraftNet = nullptr;
  OnHealthChange(0);
}

// ---- the supply plane

void BF109zGroupMove::OnEnable() {
  isTankDead = true;
  AirPlaneMoveBase::OnEnable();
}

void BF109zGroupMove::CheckInput() {
  AirPlaneMoveBase::CheckInput();
  TUtilities::CheckInput(muzzle, "muzzle");
  TUtilities::CheckInput(effectSc, GetGameObject(), "BF109zGroupEffect");
}

void BF109zGroupMove::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  // A new life starts again at the first landing point.
  checkKitOnLandId = 0;
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  isAttacking = false;
  currentState = state::ToBeginPos;
  SetDestination(DestinationType::BeginPos, IsRightOfPlayer());
  if (myTrans) myTrans->LookAt(des.destination);
}

void BF109zGroupMove::SetState() {
  SetTempRotaSpeed(90, 10);
  // Compares by order, so the states in which nothing more is decided must stay at or after OnDive
  // in the enum.
  if (!myTrans || currentState >= state::OnDive) return;
  // One salvo per run: the flag stays up through the rest of the lap and is lowered in
  // EndBehindLeg.
  if (currentState == state::ToBehindAfterAttack && !isAttacking) {
    isAttacking = true;
    StartCoroutine(StartAttacking());
  }
  StepLegs();
}

// The four leg hooks chain into a loop: the begin leg leads to the gun attack point, StartRun
// crosses to the point behind, EndRunLeg goes on to the second point behind, and EndBehindLeg
// returns to the gun attack point. The begin leg is flown once.
void BF109zGroupMove::EndBeginLeg() {
  SetDestination(DestinationType::GunAttackPos, !IsRightOfPlayer());
  currentState = state::ToGunAttackPos;
}

void BF109zGroupMove::StartRun() {
  // Each run starts its own drop routine, so the crates are spread over the run and the legs after
  // it.
  StartCoroutine(SpawnAidKit());
  SetDestination(DestinationType::BehindAfterAttack, IsRightOfPlayer());
  currentState = state::ToBehindAfterAttack;
}

void BF109zGroupMove::EndRunLeg() {
  SetDestination(DestinationType::Behind, !IsRightOfPlayer());
  currentState = state::ToBehindPos;
}

void BF109zGroupMove::EndBehindLeg() {
  isAttacking = false;
  SetDestination(DestinationType::GunAttackPos, IsRightOfPlayer());
  currentState = state::ToGunAttackPos;
}

void BF109zGroupMove::StateAction() {
  if (!myTrans || currentState == state::OnDead || currentState == state::OnGroup) return;
  const float dt = Time::DeltaTime();
  if (currentState == state::OnDive) {
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
    TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
    RotaBodyOnDive();
    const Vector3 p = myTrans->Position();
    // The overdue test ends a dive whose capsule does not touch ground, which would otherwise go
    // on without the explosion.
    if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
      currentState = state::OnDead;
      if (effectSc) effectSc->HeliExplosion();
    }
    return;
  }
  auto bank = [&](float rate, float limit) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, rate, limit);
  };
  auto level = [&] {
    if (rotaBody) TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, tempMoveSpeed, 1, 1, 15);
  };
  // The two attack legs bank hard, up to 80, and the two positioning legs gently, up to 25. The
  // begin leg is the one that leaves the pitch alone.
  switch (currentState) {
    case state::ToBeginPos:
      bank(0.2f, 25);
      break;
    case state::ToBehindAfterAttack:
      level();
      bank(0.7f, 80);
      break;
    case state::ToGunAttackPos:
      bank(0.7f, 80);
      level();
      break;
    case state::ToBehindPos:
      bank(0.2f, 25);
      level();
      break;
    default:
      break;
  }
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
}

// Fires one rocket from each launch node, three seconds after the run began. Each node is aimed at
// its own random point close around the target, so the salvo scatters instead of converging.
Routine BF109zGroupMove::StartAttacking() {
  co_await WaitForSeconds(3);
  if (IsBotDead()) co_return;
  for (const Ref<Transform>& node : rocketStartPos) {
    if (!node || !target) continue;
    const int angle = BattleRandom::Source().Range(0, 360);
    const int distance = BattleRandom::Source().Range(1, 3);
    node->LookAt(TUtilities::GetPosAroundTarget(*target, static_cast<float>(angle), static_cast<float>(distance), 0));
    TUtilities::SpwamRocket(rocketSource, target, botNet, node->Position(), node->Rotation(), false, false,
                            kStraightRocket, kSalvoRocketSpeed, -1, 1);
  }
}

// A slot counts as free when it is empty or its crate is switched off, so a crate that vanished
// without clearing its slot does not block the point. An index out of range is not free.
bool BF109zGroupMove::SlotFree(size_t slot) const {
  return slot < listAidKitOnLand.size() && (!listAidKitOnLand[slot] || !listAidKitOnLand[slot]->ActiveSelf());
}

// Makes up to three drops, at 0, 5 and 10 seconds, and checks for death again after each wait.
Routine BF109zGroupMove::SpawnAidKit() {
  for (int turn = 0; turn < 3; ++turn) {
    if (IsBotDead() || isTankDead) co_return;
    // Without landing points there is nowhere to drop a kit.
    if (!listAidKitOnLand.empty()) {
      if (SlotFree(static_cast<size_t>(checkKitOnLandId))) DropOneAidKit();
      // Moves on even when the slot was occupied, so one waiting crate does not hold up the other
      // points. The call goes by name, so the text must match the entry in CallOperation.
      Invoke("IncreaseCheckKitID", 1);
    }
    if (turn < 2) co_await WaitForSeconds(5);
  }
}

void BF109zGroupMove::IncreaseCheckKitID() {
  checkKitOnLandId += 1;
  // Wraps round: with three slots the index runs 0, 1, 2, 0. Laps continue where the previous one
  // stopped.
  if (checkKitOnLandId >= static_cast<int>(listAidKitOnLand.size())) checkKitOnLandId = 0;
}

// Sends a crate to the current slot's point. The first list entry is read but not removed, so the
// supply does not run out.
void BF109zGroupMove::DropOneAidKit() {
  Ref<BotManager> manager = BotManager::Instance();
  const auto slot = static_cast<size_t>(checkKitOnLandId);
  if (!manager || !listBotID || listBotID->empty() || !kitOnLandPos || slot >= kitOnLandPos->size() ||
      slot >= listAidKitOnLand.size())
    return;
  Ref<BotNetwork> crate = manager->SpawnBot(listBotID->front(), Vector3::Zero(), BotManager::SpawnType::None, {});
  if (!crate) return;
  if (Ref<ParachuteBf109z> kit = crate->GetComponent<ParachuteBf109z>()) {
    // Set right after the spawn, in time for the crate's steering, which its InitBot starts 0.1
    // seconds later.
    kit->onLandPos = VelmorExtensions::ToVector3((*kitOnLandPos)[slot]);
    kit->airCraftSc = Self<BF109zGroupMove>(this);
    kit->tankSc = groupSc ? groupSc->tankSc : Ref<Tank_Tiger133_Group_Move>();
  }
  // Taken only once a crate exists, so a failed spawn leaves the slot free for a later turn.
  listAidKitOnLand[slot] = crate->GetGameObject();
  if (spawnAidPos) crate->GetTransform()->SetPosition(spawnAidPos->Position());
}

void BF109zGroupMove::OnDead(bool byGun) { LeaveAndFall(*this, byGun); }

bool BF109zGroupMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BF109zGroupMove> table{{"IncreaseCheckKitID", &BF109zGroupMove::IncreaseCheckKitID}};
  // Names missing from this table are handed to the base class.
  return table.Call(this, name, arg) || AirPlaneMoveBase::CallOperation(name, arg);
}

void BF109zGroupEffect::InitiBot() { LauncherKit::SetShown(muzzle, false); }

void BF109zGroupEffect::botDieByGun() {
  // No explosion here: after a gun kill it comes at the end of the dive in StateAction. A rocket
  // kill explodes at once.
  if (moveSc) moveSc->OnDead(true);
}

void BF109zGroupEffect::botDieByRocket() {
  if (moveSc) moveSc->OnDead(false);
  HeliExplosion();
}

// ---- the repair-kit crate

void ParachuteBf109z::Awake() { ownDropSpeed_ = dropSpeed; }

void ParachuteBf109z::OnEnable() {
  myTrans = GetTransform();
  // The flag prevents a second subscription and tells OnDisable whether one is left to remove,
  // since OnDead may already have done so.
  if (botNet && !listeningDeath_) {
    botNet->IsDead.AddListener(Bind<&ParachuteBf109z::OnDead>(this));
    listeningDeath_ = true;
  }
  if (botNet) botNet->timeAutoHiden = 5;
  onGround = false;
  // Every life opens its canopy the same way, whatever the last life left behind.
  isDrop = true;
  // A broken canopy changes dropSpeed during a life, so it is restored from the value saved in
  // Awake.
  dropSpeed = ownDropSpeed_;
  myTrans->SetRotation(Quaternion::Identity());
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  dropDir = Vector3(static_cast<float>(BattleRandom::Source().Range(-1, 1)), -1, 0);
  isFallDead = false;
  if (enemyHealth && !listeningWeakPoints_) {
    enemyHealth->OffWeakPoint.AddListener(Bind<&ParachuteBf109z::OnWeakPointBreak>(this));
    listeningWeakPoints_ = true;
  }
  if (parachute) {
    parachute->GetTransform()->SetLocalScale(Vector3::Zero());
    Tween::Scale(parachute, {0.8f, 0.8f, 0.7f}, 0.5f).SetEase(Ease::InExpo);
  }
  // While the kit turns level, for 0.2 seconds, isDrop stays true and the crate falls along
  // dropDir; after that it steers to its point. Without a part to turn, the steering phase begins
  // directly.
  if (aidKitPos)
    Tween::RotateLocal(aidKitPos, Vector3::Zero(), 0.2f)
        .SetEase(Ease::InOutBack)
        .OnComplete(Delegate<void()>(Bind<&ParachuteBf109z::OnKitTurnedLevel>(this)));
  else
    OnKitTurnedLevel();
  StartCoroutine(InitBot());
  // Safe to clear after starting InitBot because that routine waits before adding its actions;
  // added any sooner, they would be wiped out here.
  parachuteAction.Clear();
}

void ParachuteBf109z::OnKitTurnedLevel() { isDrop = false; }

void ParachuteBf109z::OnDisable() {
  if (enemyHealth && listeningWeakPoints_)
    enemyHealth->OffWeakPoint.RemoveListener(Bind<&ParachuteBf109z::OnWeakPointBreak>(this));
  listeningWeakPoints_ = false;
  if (botNet && listeningDeath_) botNet->IsDead.RemoveListener(Bind<&ParachuteBf109z::OnDead>(this));
  listeningDeath_ = false;
  parachuteAction.Clear();
  countTime = 0;
  airCraftSc = nullptr;
  tankSc = nullptr;
  // Puts the look back to an intact crate, since repairing or breaking hides the body and a later
  // life would start without it.
  LauncherKit::SetShown(bodyObj, true);
  LauncherKit::SetShown(parachute, true);
  LauncherKit::SetShown(breakObj, false);
}

Routine ParachuteBf109z::InitBot() {
  co_await WaitForSeconds(0.1f);
  const auto stats = botNet && botNet->state ? botNet->state->enemyStats : nullptr;
  // Missing stats or a speed of zero would leave the crate hanging in the air, so 8 is used.
  flySpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 8;
  parachuteAction.Add(Bind<&ParachuteBf109z::FallingAction>(this));
  co_await WaitForSeconds(0.5f);
  // Repairs become possible 0.6 seconds after the crate is enabled.
  parachuteAction.Add(Bind<&ParachuteBf109z::CheckDistanceWithTank>(this));
}

void ParachuteBf109z::Update() {
  countTime += Time::DeltaTime();
  parachuteAction.Invoke();
  // Landing is judged by height alone: with the point at 2, it happens at 2.3 or lower. onGround
  // makes it happen once per life.
  if (myTrans->Position().y <= onLandPos.y + 0.3f && !onGround) {
    // Set before the landing action, because a crate that breaks there reads it in
    // SetBreakDeactive to pick its delay.
    onGround = true;
    LandDoneAction();
  }
}

void ParachuteBf109z::FallingAction() {
  const float dt = Time::DeltaTime();
  // Two ways down: a plain fall along dropDir during the opening, then a forward flight that
  // curves toward the landing point.
  if (isDrop) {
    myTrans->Translate(dropDir * (dropSpeed * dt));
    TUtilities::RotaToTarget(myTrans, onLandPos, 80);
  } else {
    myTrans->Translate(Vector3::Forward() * (flySpeed * dt));
    TUtilities::RotaToTarget(myTrans, onLandPos, 30);
  }
  if (rotaBody)
    rotaBody->SetLocalRotation(
        Quaternion::Euler(rotaBodyX.Evaluate(countTime) - 65, 180, rotaBodyZ.Evaluate(countTime)));
}

// Replaces FallingAction once the canopy is lost: upright and straight down, with no steering.
void ParachuteBf109z::DropAction() {
  if (!isDrop) return;
  myTrans->SetRotation(Quaternion::Identity());
  myTrans->SetPosition(myTrans->Position() + Vector3::Down() * (dropSpeed * Time::DeltaTime()));
}

void ParachuteBf109z::CheckDistanceWithTank() {
  if (!tankSc || !botNet || botNet->Dead) return;
  if (Vector3::Distance(myTrans->Position(), tankSc->GetTransform()->Position()) > kRepairReach) return;
  tankSc->OnHeal();
  // OnHeal answers through isHealing. If the tank did not take the repair, the check stays
  // registered and asks again on the next frame.
  if (!tankSc->isHealing || botNet->Dead) return;
  // Removed and the tank's flag lowered before the crate is used up, so one crate repairs once.
  parachuteAction.Remove(Bind<&ParachuteBf109z::CheckDistanceWithTank>(this));
  tankSc->isHealing = false;
  LauncherKit::SetShown(bodyObj, false);
  UseUp();
}

void ParachuteBf109z::UseUp() {
  if (botNet) {
    // Whatever health the crate had, 1 is left and 2 is dealt, so this blow is enough to kill it.
    botNet->Health = 1;
    botNet->BotTakeDamage(false, 0, 2, false);
  }
  HideCanopy(0.8f);
}

void ParachuteBf109z::HideCanopy(float seconds) {
  if (parachute) Tween::Scale(parachute, Vector3::Zero(), seconds);
}

void ParachuteBf109z::SetDropSpeed(float speed) { dropSpeed = speed; }

// Tells the parts apart by their object names, so these must match the names in the crate's model.
// LandDoneAction also calls it with the body part to break a crate that fell too far.
void ParachuteBf109z::OnWeakPointBreak(Ref<Transform> part) {
  if (!part) return;
  const Str name = part->GetGameObject()->Name();
  if (name == "ParachuteColli") {
    const Vector3 here = myTrans->Position();
    RaycastHit hit;
    // The crate now comes down where it is, so the landing point moves to the ground below. Over
    // water it is set 10 under the surface, so the crate sinks before it counts as landed. With
    // neither below, the old point stays.
    if (Physics::Raycast(here, Vector3::Down(), hit, 1000, groundMask))
      onLandPos = hit.point;
    else if (Physics::Raycast(here, Vector3::Down(), hit, 1000, waterMask))
      onLandPos = hit.point + Vector3(0, -10, 0);
    Tween::Value(GetGameObject(), flySpeed, ownDropSpeed_, 1.2f,
                 Delegate<void(float)>(Bind<&ParachuteBf109z::SetDropSpeed>(this)))
        .SetEase(Ease::InQuart);
    HideCanopy(1.5f);
    parachuteAction.Remove(Bind<&ParachuteBf109z::FallingAction>(this));
    // From 40 over ground at 22 the fall is 18, so the crate will break; from 32 it is 10 and it
    // survives. Over water the extra 10 counts too, so 5 above the surface is already 15. At or
    // below the point no fall is started.
    const float above = here.y - onLandPos.y;
    isFallDead = above >= kBreakingFall;
    isDrop = isFallDead || above > 0;
    if (isDrop) parachuteAction.Add(Bind<&ParachuteBf109z::DropAction>(this));
    return;
  }
  if (name == "TP_ReapirKit") {
    LauncherKit::SetShown(breakObj, true);
    LauncherKit::SetShown(bodyObj, false);
    StartCoroutine(SetBreakDeactive());
    UseUp();
  }
}

// Three endings: a steered crate folds its canopy and levels out, a short fall leaves the crate as
// it is, and a long one breaks it. The tank check is not removed, so an intact crate on the ground
// can still repair.
void ParachuteBf109z::LandDoneAction() {
  parachuteAction.Remove(Bind<&ParachuteBf109z::FallingAction>(this));
  parachuteAction.Remove(Bind<&ParachuteBf109z::DropAction>(this));
  if (!isDrop) {
    if (botNet && !botNet->Dead) HideCanopy(1);
    Tween::RotateLocalX(GetGameObject(), 0, 0.5f);
    return;
  }
  if (isFallDead && bodyObj) OnWeakPointBreak(bodyObj->GetTransform());
}

Routine ParachuteBf109z::SetBreakDeactive() {
  // Debris on the ground stays for 5 seconds; from a crate shot in the air it goes after 1.1.
  co_await WaitForSeconds(onGround ? 5 : 1.1f);
  LauncherKit::SetShown(breakObj, false);
}

void ParachuteBf109z::OnDead(bool isDead) {
  if (!isDead) return;
  parachuteAction.Remove(Bind<&ParachuteBf109z::CheckDistanceWithTank>(this));
  // Empties this crate's slot so the plane can supply that point again. OnDisable forgets the
  // plane, so this must happen at death.
  if (airCraftSc) {
    auto& slots = airCraftSc->listAidKitOnLand;
    auto at = std::find(slots.begin(), slots.end(), GetGameObject());
    if (at != slots.end()) *at = nullptr;
  }
  // Unsubscribes now, and lowering the flag lets OnEnable subscribe afresh in the next life.
  if (botNet && listeningDeath_) botNet->IsDead.RemoveListener(Bind<&ParachuteBf109z::OnDead>(this));
  listeningDeath_ = false;
}
