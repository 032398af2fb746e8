/*
 * Flies a light helicopter as a state machine: SetState decides when one leg ends and the next
 * begins, and StateAction moves the helicopter for the current leg. InitAirPlane starts either an
 * attack-only circuit or a flight that seats soldiers, lets them jump at a drop point and then
 * climbs into the same circuit. Coroutines for spawning, jumping and shooting run beside the state
 * machine and share currentState, tempMoveSpeed and isAddAllBotKilled with it, so several of them
 * test for death after a wait. Waypoints go through SetDestination into des, which both halves
 * read. When the helicopter dies, OnDead stops the flight and kills the soldiers still listed.
 */
#include "enemies/rotor/MH6Move.h"

#include <algorithm>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyDrop.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/CarriedLoad.h"
#include "enemies/infantry/D_DeadByExplosion.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace {
constexpr int kKillDamage = 10000;
constexpr float kRocketSpeed = 60;
// The seated soldiers' death styles: thrown off by the blast after the jump, falling from the skids
// before it.
constexpr float kDeadAfterJump = 5, kDeadSeated = 7;

// Used after waits and before forced kills, since a soldier can die or lose its network object
// while a coroutine sleeps.
bool Alive(const RopeBotValue& v) { return v.botNet && !v.botNet->Dead; }
}  // namespace

// ---- the door gunner

void MH6GunSoilderIK::OnEnable() {
  if (Ref<Transform> player = TUtilities::TargetTrans()) target = player;
  curentLootAt = LootAtPos;
}

// Without a player target the gunner keeps to LootAtPos, so curentLootAt does not become null
// through a missing target.
void MH6GunSoilderIK::SetLootAt(bool isPlayer) { curentLootAt = isPlayer && target ? target : LootAtPos; }

void MH6GunSoilderIK::TurnOnMuzzle(bool isOn) {
  if (muzzle) muzzle->SetActive(isOn);
}

void MH6GunSoilderIK::Update() {
  if (gunRota && curentLootAt) gunRota->LookAt(curentLootAt->Position());
}

// The head follows the same curentLootAt that Update turns the gun to. The hands are placed even
// when there is nothing to look at.
void MH6GunSoilderIK::OnAnimatorIK(int) {
  if (!ator) return;
  if (curentLootAt) {
    ator->SetLookAtWeight(1, 0.5f, 1, 0, 0.5f);
    ator->SetLookAtPosition(curentLootAt->Position());
  }
  HoldHands();
}

// OnAnimatorIK is reached by name through this table; names it does not hold go on to Component.
bool MH6GunSoilderIK::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MH6GunSoilderIK> table{{"OnAnimatorIK", &MH6GunSoilderIK::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- set-up

void MH6Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  // True keeps CheckAllBotKilled quiet until SpawmBot has filled the seats. With false, the still
  // empty seats would read as a crew already lost.
  isAddAllBotKilled = true;
  waitDropSoldier = false;
  attacked = false;
  delayCheckExplosion = 0;
  HideFlashes();
}

// Riders still on the skids are killed together with the helicopter's switch-off, and then its
// coroutines end.
void MH6Move::OnDisable() {
  KillBotOnEnemyPos();
  StopAllCoroutines();
}

void MH6Move::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  CarriedLoad::Copy(botNet, carryAttributes);
  const bool right = IsRightOfPlayer();
  listBotID = CarriedLoad::Units(carryAttributes);
  if (listBotID->empty()) {
    // An attack-only flight.
    SetDestination(DestinationType::LeftRightPos, right);
    currentState = state::ToLeftRightFromFrontPos;
  } else {
    InLeft = right;
    // Must come before SetDestination: the MoveInPos legs are measured from startLandPos, which is
    // worked out here.
    GetDropSoilderPos(InLeft);
    SetDestination(DestinationType::MoveInPos1, InLeft);
    currentState = state::ToMoveInPos1;
    StartCoroutine(SpawmBot());
  }
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->FireStyle && stats->FireStyle->size() > 2) {
    const float first = GetAttackTypePecent(0);
    // The shares are stored as running sums, to be compared with one roll. Shares of 0.5 and 0.3
    // give {0.5, 0.8}: a roll of 0.4 is a moving attack, 0.6 a hovering gun attack and 0.9 a
    // hovering rocket attack.
    AttackTypeRate = {first, first + GetAttackTypePecent(1)};
  }
  // A kind with a zero damageMinPercent only delivers soldiers: its door gunners are switched off,
  // and it leaves the map after the drop instead of attacking.
  SpawmBotOnly = stats && stats->damageMinPercent == 0;
  for (const Ref<MH6GunSoilderIK>& gunner : {humanGunL, humanGunR})
    if (gunner) gunner->GetGameObject()->SetActive(!SpawmBotOnly);
}

// ---- waypoints

void MH6Move::GetDropSoilderPos(bool isLeft) {
  Vector3 ground = myTrans->Position();
  if (botNet && botNet->House && botNet->House->AttackPoint) {
    ground = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
  } else if (target) {
    const AirPlaneMovePos side = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::LeftRightPos);
    ground = TUtilities::GetPosAroundTarget(*target, isLeft ? -50.0f : 50.0f, 0.7f * PosDistance(side), 10);
  }
  Vector3 onMesh;
  // The hover point lies 3 above the nav mesh. If no mesh point is found, the ground point is used
  // as it is, without that lift.
  DropSoldierPos = TUtilities::FindPosOnNav(ground, 5, onMesh) ? onMesh + Vector3(0, 3, 0) : ground;
  // Depends on DropSoldierPos from the line before and on where the helicopter is now, so calling
  // this later in the flight would give another landing start.
  startLandPos = TUtilities::GetPosBetween2Point(DropSoldierPos, myTrans->Position(), 80, 25, 0);
}

void MH6Move::SetDestination(DestinationType type, bool isLeft) {
  const Vector3 me = myTrans->Position();
  switch (type) {
    case DestinationType::MoveInPos1:
    case DestinationType::MoveInPos2: {
      const bool first = type == DestinationType::MoveInPos1;
      // The share applies to the distance left at the moment of the call. With 200 to go, the
      // first leg passes 140; if the second is set with 140 to go, it passes 0.4 of that, 56. The
      // side flag plays no part in these two.
      const float share = first ? 0.7f : 0.4f;
      des.destination = TUtilities::GetPosBetween2Point(startLandPos, me, share * Vector3::Distance(me, startLandPos),
                                                        first ? 10.0f : 20.0f, 0);
      return;
    }
    case DestinationType::StartLandPos:
      des.destination = startLandPos;
      return;
    case DestinationType::DropSoldierPos:
      des.destination = DropSoldierPos;
      return;
    case DestinationType::LeftRightPos:
      des.destination = MovePoint(AirPlanePosType::LeftRightPos, isLeft);
      return;
    case DestinationType::BehindPos:
      des.destination = MovePoint(AirPlanePosType::BehindPos, isLeft);
      return;
    case DestinationType::AttackMovePos:
      des.destination = MovePoint(AirPlanePosType::AttackPos, isLeft);
      return;
    case DestinationType::StartAttackIdlePos:
      // The side is turned over here, unlike in the other cases. ChooseAttack passes right for
      // this point and !right for its other two, and so all three end on the same side.
      des.destination = MovePoint(AirPlanePosType::StartAttackPos, !isLeft);
      return;
    case DestinationType::MoveOut1:
      des.destination = MovePoint(AirPlanePosType::StartLoopPos, isLeft);
      return;
    case DestinationType::MoveOut2:
      des.destination = MovePoint(AirPlanePosType::ForwardLoopPos, isLeft);
      return;
    case DestinationType::AffterFlyUp2:
      des.destination = MovePoint(AirPlanePosType::BehindAfterAttackPos, isLeft);
      return;
    case DestinationType::TargetPos:
      des.destination = MovePoint(AirPlanePosType::TargetPos, isLeft);
      return;
    case DestinationType::MoveOutMap:
      des.destination = MovePoint(AirPlanePosType::SupportOutPos, isLeft);
      return;
    case DestinationType::DivePos:
      des.destination = me + (myTrans->Forward() + diveDirOnDead) * 500;
      return;
    // These two kinds leave the previous destination standing.
    case DestinationType::AffterAttackPos:
    case DestinationType::FlyUpPos:
      return;
  }
}

// ---- the soldiers on the skids

void MH6Move::SeatSoldier(BotValue& v) {
  Ref<GameObject> object = v.botNet->GetGameObject();
  auto newDrop = [&] {
    v.enemyDrop = object->AddComponent<EnemyDrop>();
    v.enemyDrop->SetDropSpeed(soldierDropSpeed, speedUpOnDrop);
    v.enemyDrop->SetDropType(static_cast<int>(EnemyDrop::DropType::HeliMH6));
  };
  if (v.humanMove) {
    v.humanMove->SetStartOnMH6();
    return;
  }
  if (v.humanPlus) {
    v.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, mH6ControllerNew);
    v.humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<BotNetwork>(), -1);
    newDrop();
    return;
  }
  const RiderKind kind = RiderKind::Of(v.botNet);
  v.botAtor = kind.botAtor;
  v.botAnimatorController = kind.botAnimatorController;
  v.botNav = kind.botNav;
  newDrop();
  v.d_DeadByExplosion = object->GetComponentInChildren<D_DeadByExplosion>(true);
  // Kept off while the soldier sits; BotJumpOut switches it on again.
  if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(false);
  // The boat controller with the skid set, the seated idle, the agent off.
  kind.SeatLegacy(mH6Controller);
}

Routine MH6Move::SpawmBot() {
  listBotValue.clear();
  // Mixing the seats first means that a small crew does not always fill the same places.
  ShuffleWithBattleSource(BotStartPos);
  botJumpOuted = false;
  if (!listBotID || listBotID->empty()) {
    isAddAllBotKilled = false;
    co_return;
  }
  if (BotStartPos.empty()) {
    // The template check refuses a helicopter without seats; one built past it seats nobody.
    Debug::LogError("light helicopter without skid seats: its soldiers stay unspawned");
    co_return;
  }
  Ref<BotManager> manager = BotManager::Instance();
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // Seats are reused when there are more soldiers than seats: with 4 seats, the fifth soldier (i
    // = 4) gets seat 0 again.
    const Ref<Transform>& seat = BotStartPos[i % BotStartPos.size()];
    Ref<BotNetwork> bot =
        manager ? manager->SpawnBot((*listBotID)[i], seat->Position(), BotManager::SpawnType::None, Ref<Transform>())
                : Ref<BotNetwork>();
    co_await WaitForSeconds(0.15f);
    // The helicopter can be shot down during the wait. isAddAllBotKilled then stays true, so the
    // seat check does not start a new leg for a dead helicopter.
    if (IsBotDead()) co_return;
    if (!bot) continue;
    BotValue v;
    v.botNet = bot;
    v.botTrans = bot->GetTransform();
    v.humanMove = bot->GetComponent<HumanMoveBase>();
    // Looked up only without a humanMove, so a soldier counts as one kind and the later if-chains
    // pick the same branch as SeatSoldier.
    v.humanPlus = v.humanMove ? Ref<HumanMoveBase_Plus>() : bot->GetComponent<HumanMoveBase_Plus>();
    // The parent link is more than placement: CheckAllBotKilled counts the children of the seats
    // to learn whether anyone is left.
    v.botTrans->SetParent(seat, true);
    v.botTrans->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    SeatSoldier(v);
    // The list takes a copy, so this must follow SeatSoldier, which fills in v.
    listBotValue.push_back(v);
  }
  // From here on empty seats mean that the crew is lost, and CheckAllBotKilled may react.
  isAddAllBotKilled = false;
}

// Ends a drop flight whose soldiers have been killed before the jump. On the last approach it
// brakes and climbs out; on an earlier leg it turns straight to the point behind the player. It
// acts once, because it sets the flag that it tests first.
void MH6Move::CheckAllBotKilled() {
  if (isAddAllBotKilled || currentState == state::ToWaitDropSoldier) return;
  for (const Ref<Transform>& seat : BotStartPos)
    if (seat && seat->ChildCount() > 0) return;
  isAddAllBotKilled = true;
  if (IsBotDead()) return;
  if (currentState == state::ToDropSoldierPos) {
    // Tells the ToWaitDropSoldier state that the climb-out is already arranged. Without it,
    // arriving while StopForDrop still brakes would start WaitDropSoldier a second time.
    waitDropSoldier = true;
    StartCoroutine(StopForDrop());
    return;
  }
  SetDestination(DestinationType::BehindPos, !IsRightOfPlayer());
  SpeedKeys(3, moveSpeed);
  currentState = state::ToBehindPos;
}

// The speed eased to 0 over 2 s while the helicopter still heads for the drop point, then the
// climb-out.
Routine MH6Move::StopForDrop() {
  const float from = tempMoveSpeed;
  for (float t = 0; t < 2;) {
    co_await WaitForNextFrame();
    t += Time::DeltaTime();
    // Half the starting speed is left after 1 s, so 20 becomes 10. The state is tested because on
    // arrival the hover takes its speed from the curve instead.
    if (currentState == state::ToDropSoldierPos) tempMoveSpeed = from * (1 - std::min(t / 2, 1.0f));
  }
  StartCoroutine(WaitDropSoldier());
}

// Sends the seated soldiers off, each kind in its own way. botJumpOuted is set first: it stops
// SetState from calling this again and tells KillSoldierOnDeath that the soldiers are no longer
// seated.
void MH6Move::BotJumpOut() {
  botJumpOuted = true;
  ShuffleWithBattleSource(listBotValue);
  for (const BotValue& v : listBotValue) {
    if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(true);
    if (v.humanMove) {
      v.humanMove->StartJumpOutMH6();
    } else if (v.humanPlus) {
      // The random delay of up to 0.2 s keeps the soldiers from jumping in step; JumpOutOldBot
      // does the same.
      v.humanPlus->SetBotJumpOut(BattleRandom::Source().Range(0.0f, 0.2f), Ref<GameObject>());
      StartCoroutine(EndDropAfterJump(v));
    } else if (Alive(v)) {
      StartCoroutine(JumpOutOldBot(v));
    }
  }
  // The name has to match the entry in CallOperation's table.
  Invoke("CleanListBot", 2);
}

// The root-motion walker's jump ends by letting go of its seat; its drop component goes then.
Routine MH6Move::EndDropAfterJump(BotValue v) {
  while (Alive(v) && v.botTrans->Parent()) co_await WaitForNextFrame();
  // A soldier who died before letting go keeps his drop component.
  if (Alive(v) && v.enemyDrop) Destroy(v.enemyDrop);
}

// Takes the soldier by value on purpose: OnDead empties listBotValue, and a reference into it
// would dangle across the waits. Life is tested again after the waits for the same reason.
Routine MH6Move::JumpOutOldBot(BotValue v) {
  co_await WaitForSeconds(BattleRandom::Source().Range(0.0f, 0.2f));
  if (Alive(v) && v.botAtor) v.botAtor->SetTrigger("JumpOutBoat");
  co_await WaitForSeconds(0.25f);
  if (Alive(v)) {
    v.botTrans->SetParent(Ref<Transform>(), true);
    // Works because the soldier was detached just before: without a parent his local height equals
    // his world height, so this lowers him by 1 over half a second.
    Tween::MoveLocalY(v.botNet->GetGameObject(), v.botTrans->Position().y - 1, 0.5f);
  }
  co_await WaitForSeconds(0.25f);
  // Read half a second after the trigger, to give the animator time to enter the jump. That half
  // second is then taken off the wait: a 2 s state waits 1.5 s more and ends 2 s after the
  // trigger.
  const float length = v.botAtor && v.botAtor->LayerCount() > 0 ? v.botAtor->GetCurrentAnimatorStateInfo(0).length : 0;
  co_await WaitForSeconds(length - 0.5f);
  if (!Alive(v)) co_return;
  v.botTrans->SetParent(Ref<Transform>(), true);
  // The agent was switched off for the seat and comes back only now, when the jump is over.
  if (v.botNav) v.botNav->SetEnabled(true);
  if (v.botAnimatorController) v.botAnimatorController->ChangeBoadController(false, mH6Controller);
  if (v.enemyDrop) {
    v.enemyDrop->OffDropOnMh6();
    Destroy(v.enemyDrop);
  }
  if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(true);
  Ref<GameObject> object = v.botNet->GetGameObject();
  Ref<EnemyMove> walker = EnemyMove::Of(*object);
  if (v.botAtor) v.botAtor->SetBool("IsMoving", true);
  walker->SetMoveImmediate(0);
}

// Starts the climb-out at once, in spite of its name. The random choice between two next points is
// kept in WaitDropSoldierBehind, because the ToAffterFlyUp state needs it to pick the leg after.
Routine MH6Move::WaitDropSoldier() {
  if (!IsBotDead()) {
    const bool behind = BattleRandom::Source().Value() > 0.5f;
    WaitDropSoldierBehind = behind;
    SetDestination(behind ? DestinationType::BehindPos : DestinationType::AffterFlyUp2, IsRightOfPlayer());
    currentState = state::ToFlyUpPos;
    flyUpHight = myTrans->Position().y + 7;
    // The climb starts from a standstill and reaches a fifth of the cruising speed after 3 s: 8
    // for a moveSpeed of 40.
    speedCurve.SetCurveKeys({{0, 0}, {3, 0.2f * moveSpeed}}, true);
    flyUpValue = 1;
  }
  isAddAllBotKilled = true;
  co_await WaitForSeconds(0.3f * dropSoldierTime);
}

// Also true on the low part of the approach and of the climb: with the drop point at height 3, it
// holds below height 8 in whatever state.
bool MH6Move::IsWaitDropSoilder() const {
  return currentState == state::ToWaitDropSoldier || myTrans->Position().y < DropSoldierPos.y + 5;
}

void MH6Move::KillBotOnEnemyPos() {
  Scene* scene = GetGameObject()->GetScene();
  // Without a loaded scene the riders are left alone, so a switch-off during unloading kills
  // nobody.
  if (!scene || !scene->IsLoaded()) return;
  SpawmBotIdleOnVehicle::KillSeatedRiders(BotStartPos);
}

// ---- transitions

void MH6Move::ChooseAttack(bool right) {
  const float r = BattleRandom::Source().Value();
  // The same roll is kept for StartAttackIdle, which compares it with AttackTypeRate.y to choose
  // gun or rockets. The second roll below decides only the route to the hover, by two further
  // points or by one.
  currentAttackType = r;
  if (r < AttackTypeRate.x) {
    SetDestination(DestinationType::AttackMovePos, !right);
    SpeedKeys(2, 0.8f * moveSpeed);
    currentState = state::ToAttackMovePos;
  } else if (BattleRandom::Source().Value() > 0.5f) {
    SetDestination(DestinationType::MoveOut1, !right);
    currentState = state::ToMoveOut1;
  } else {
    SetDestination(DestinationType::StartAttackIdlePos, right);
    currentState = state::ToStartAttackIdle;
  }
}

void MH6Move::SetState() {
  SetTempRotaSpeed(90, 10);
  // Runs before the switch, since it can replace currentState and the destination; the switch then
  // works on the new leg.
  CheckAllBotKilled();
  // SetDestination's flag means left, so passing right on unchanged asks for the opposite side and
  // !right for the helicopter's present side. StartAttackIdlePos is the exception.
  const bool right = IsRightOfPlayer();
  const float mv = moveSpeed;
  switch (currentState) {
    case state::ToMoveInPos1:
    case state::ToMoveInPos2: {
      if (!Arrived()) return;
      const bool firstMap = Config::PlayerData && Config::PlayerData->MapName == "scene_ShoreHold1";
      // On the map named above the second approach point is left out and the helicopter goes
      // directly to the landing start.
      if (currentState == state::ToMoveInPos1 && !firstMap) {
        SetDestination(DestinationType::MoveInPos2, true);
        currentState = state::ToMoveInPos2;
        return;
      }
      des.destination = startLandPos;
      SetTilt(-0.4f);
      currentState = state::ToStartLandPos;
      return;
    }
    case state::ToStartLandPos:
      if (!Arrived()) return;
      des.destination = DropSoldierPos;
      // Built from the speed at this moment; StateAction takes the approach speed from it as long
      // as isAddAllBotKilled is false.
      calculMoveSpeed.emplace(myTrans, DropSoldierPos, tempMoveSpeed, 3, 1);
      SetTilt(-0.4f);
      currentState = state::ToDropSoldierPos;
      return;
    case state::ToDropSoldierPos: {
      // Taken before Arrived renews des.distance, so that the test against 15 below is true only
      // on the call that crosses the line, for example from 15.4 to 14.8.
      const float before = des.distance;
      if (Arrived(0.5f, 60)) {
        SpeedKeys(0.3f, 0.03f * mv);
        currentState = state::ToWaitDropSoldier;
        SetTilt(0);
      }
      if (before >= 15 && des.distance < 15) SpeedKeys(1, 0.1f * mv);
      if (tempMoveSpeed < 4 && !botJumpOuted) {
        // Set before the jump, so that the seats the soldiers leave are not taken for a killed
        // crew.
        isAddAllBotKilled = true;
        if (!IsBotDead()) BotJumpOut();
      }
      return;
    }
    case state::ToWaitDropSoldier:
      // Lets the climb-out start once, although this state is visited again until the coroutine
      // changes it.
      if (waitDropSoldier) return;
      flyUpHight = myTrans->Position().y + 7;
      if (rotaBody) {
        // The hover levels the helicopter: its pitch passes to the body.
        const Vector3 e = myTrans->EulerAngles();
        myTrans->SetRotation(Quaternion::Euler(0, e.y, e.z));
        rotaBody->SetRotation(rotaBody->Rotation() * Quaternion::Euler(e.x, 0, 0));
      }
      waitDropSoldier = true;
      StartCoroutine(WaitDropSoldier());
      return;
    case state::ToFlyUpPos:
      if (!(myTrans->Position().y > flyUpHight)) return;
      SpeedKeys(3, mv);
      flyUpValue = 1;
      // The destination was already set in WaitDropSoldier, before the climb, so its clock starts
      // afresh for the flight itself.
      des.ResetStartTime();
      currentState = state::ToAffterFlyUp;
      return;
    case state::ToAffterFlyUp:
      if (!Arrived(2, 20)) return;
      if (SpawmBotOnly) {
        SetDestination(DestinationType::MoveOutMap, right);
        currentState = state::ToMoveOutMap;
        return;
      }
      if (WaitDropSoldierBehind) {
        SetDestination(DestinationType::LeftRightPos, right);
        currentState = state::ToLeftRightFromBackPos;
      } else {
        SetDestination(DestinationType::BehindPos, right);
        currentState = state::ToBehindPos;
      }
      SetTilt(0);
      return;
    case state::ToLeftRightFromFrontPos:
      if (!Arrived()) return;
      SetDestination(DestinationType::BehindPos, right);
      SetTilt(0);
      currentState = state::ToBehindPos;
      return;
    // Flown like ToLeftRightFromFrontPos but different on arrival: coming from behind leads to an
    // attack, coming from the front leads to the point behind first.
    case state::ToLeftRightFromBackPos:
      if (Arrived()) ChooseAttack(right);
      return;
    case state::ToBehindPos:
      if (!Arrived()) return;
      // A delivery-only helicopter gets here when its crew was killed on the way in, and it leaves
      // as well.
      if (SpawmBotOnly) {
        SetDestination(DestinationType::MoveOutMap, right);
        currentState = state::ToMoveOutMap;
        return;
      }
      // Cleared on the way round, so that the next hover attack can start.
      attacked = false;
      SetDestination(DestinationType::LeftRightPos, !right);
      SetTilt(0);
      currentState = state::ToLeftRightFromBackPos;
      return;
    case state::ToAttackIdlePos: {
      const float before = des.distance;
      // The distance is renewed without an arrival test, because this leg does not end at its
      // point: StartAttackIdle ends it when the shooting is done.
      des.CalculatorDis(myTrans->Position());
      const float d = des.distance;
      if (d > 95 && d < 140 && before >= 140) {
        SpeedKeys(2, 0.5f * mv);
      } else if (d < 95) {
        if (before >= 95) SpeedKeys(3, 0.2f * mv);
        // The shooting waits until the helicopter has nearly slowed down. With a cruising speed of
        // 50 the goal is 10 and the attack starts below 11; attacked keeps it to one coroutine.
        if (!attacked && tempMoveSpeed < 0.22f * mv) {
          attacked = true;
          StartCoroutine(StartAttackIdle());
        }
      }
      return;
    }
    case state::ToAttackMovePos:
      if (!Arrived()) return;
      SpeedKeys(4, 0.4f * mv);
      SetTilt(-0.2f);
      SetDestination(DestinationType::AttackMovePos, right);
      currentState = state::ToStartAttackMove;
      StartCoroutine(StartAttackMove());
      return;
    case state::ToStartAttackIdle:
      if (!Arrived()) return;
      SetDestination(DestinationType::TargetPos, true);
      currentState = state::ToAttackIdlePos;
      return;
    case state::ToStartAttackMove:
      // Asked anew on each call, so the gunner on the player's side is the one who aims if the
      // helicopter crosses over during the run.
      if (const Ref<MH6GunSoilderIK>& gunner = SideGunner()) gunner->SetLootAt(true);
      if (!Arrived()) return;
      SpeedKeys(3, mv);
      SetTilt(0.4f);
      SetDestination(DestinationType::LeftRightPos, !right);
      currentState = state::ToLeftRightFromFrontPos;
      return;
    case state::ToMoveOut1:
      if (!Arrived()) return;
      SetDestination(DestinationType::MoveOut2, !right);
      currentState = state::ToMoveOut2;
      return;
    case state::ToMoveOut2:
      if (!Arrived()) return;
      SetDestination(DestinationType::TargetPos, true);
      currentState = state::ToAttackIdlePos;
      return;
    case state::ToMoveOutMap:
      if (!Arrived()) return;
      if (GetGameObject()->ActiveInHierarchy() && Enabled()) {
        if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
      } else if (botNet && !botNet->Dead) {
        // Kept as designed: a transport that arrives switched off is shot down and credited.
        botNet->BotTakeDamage(true, 1, kKillDamage, false);
      }
      return;
    // No transition leaves these states here; a dive ends in DiveStep, which watches for the
    // ground itself.
    case state::ToAffterAttackPos:
    case state::ToAffterFlyUp2:
    case state::ToDive:
    case state::OnDead:
      return;
  }
}

// ---- motion

void MH6Move::HoverOnLand() {
  if (!hover) return;
  // Euler angles run from 0 to 360, so a pitch of 350 has to become -10 before the curve's value
  // can be added.
  const float ownPitch = TUtilities::ConvertAngle180(myTrans->EulerAngles().x);
  hover->HoverX(rotaBody, 0.1f, ownPitch + AddRotaOnLand.GetCurveValue());
}

void MH6Move::Travel() {
  ReadSpeed();
  Bank(0.34f, 25);
  Forward(tempMoveSpeed);
  Turn(tempRotaSpeed);
}

void MH6Move::Cruise(float pitchMultiplier) {
  ReadSpeed();
  Pitch(tempMoveSpeed, speedCurve.ValueAtEndKey(), pitchMultiplier, 0.6f, 30);
  Bank(0.34f, 25);
  Forward(tempMoveSpeed);
  Turn(tempRotaSpeed);
}

void MH6Move::StateAction() {
  const float dt = Time::DeltaTime();
  switch (currentState) {
    case state::ToMoveInPos1:
    case state::ToMoveInPos2:
      Bank(0.34f, 25);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      return;
    case state::ToStartLandPos:
      Bank(0.34f, 25);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      // Within 50 of the landing start the speed falls by 5 per second but not below 30: from 40
      // that takes 2 s.
      if (Vector3::Distance(myTrans->Position(), des.destination) < 50 && tempMoveSpeed > 30)
        tempMoveSpeed = std::max(30.0f, tempMoveSpeed - 5 * dt);
      HoverOnLand();
      return;
    case state::ToDropSoldierPos:
      // Once the soldiers have jumped or died the last speed stands, which leaves StopForDrop free
      // to bring it down.
      if (!isAddAllBotKilled && calculMoveSpeed) tempMoveSpeed = calculMoveSpeed->GetMoveSpeedByDistance();
      Bank(0.34f, 25);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      HoverOnLand();
      return;
    case state::ToWaitDropSoldier:
      // des still holds the drop point, so the helicopter sinks while drifting ahead and stops
      // moving once it is down to that height.
      if (myTrans->Position().y > des.destination.y) {
        ReadSpeed();
        MoveLocal(Vector3(0, -0.3f, 0.7f) * tempMoveSpeed);
      }
      return;
    case state::ToFlyUpPos: {
      ReadSpeed();
      const Vector3 p = des.destination;
      // The aim is put at the helicopter's own height, so it turns towards the next point without
      // pitching at it.
      TurnTo({p.x, myTrans->Position().y, p.z}, tempRotaSpeed);
      MoveLocal(Vector3::Up() * tempMoveSpeed);
      return;
    }
    case state::ToAffterFlyUp:
      ReadSpeed();
      Pitch(tempMoveSpeed, speedCurve.ValueAtEndKey(), 3, 0.6f, 30);
      // Blends the climb into forward flight over 2 s: after 1 s the value is 0.5 and the motion
      // is half up, half ahead.
      flyUpValue = std::max(0.0f, flyUpValue - 0.5f * dt);
      MoveLocal(Vector3(0, flyUpValue, 1 - flyUpValue) * tempMoveSpeed);
      Turn(tempRotaSpeed);
      return;
    case state::ToLeftRightFromFrontPos:
    case state::ToLeftRightFromBackPos:
    case state::ToBehindPos:
      Cruise(1);
      return;
    case state::ToAttackIdlePos: {
      Travel();
      // Measured here rather than taken from des.distance, which SetState renews. The bands give
      // another pitch below 45, 90 and 130, and from 130 on the pitch is left as it is.
      const float d = Vector3::Distance(myTrans->Position(), des.destination);
      if (d < 45)
        Pitch(1, 1, 20, 0.6f, 25);
      else if (d < 90)
        Pitch(1, 20, 1, 1.2f, 30);
      else if (d < 130)
        Pitch(30, 1, 1, 1.2f, 20);
      return;
    }
    case state::ToAttackMovePos:
    case state::ToMoveOut1:
    case state::ToMoveOut2:
    case state::ToMoveOutMap:
      Travel();
      return;
    case state::ToStartAttackIdle:
      ReadSpeed();
      if (rotaBody) BankTo(rotaBody->Position() + rotaBody->Forward() * 5, 0.34f, 25);
      Pitch(1, 16, 1, 1, 15);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      return;
    case state::ToStartAttackMove:
      Cruise(1);
      return;
    case state::ToDive:
      DiveStep();
      return;
    case state::ToAffterAttackPos:
    case state::ToAffterFlyUp2:
    case state::OnDead:
      return;
  }
}

void MH6Move::DiveStep() {
  Forward(dropSpeed.GetCurveValue());
  Turn(tempRotaSpeed);
  // Turned by a fixed 2 degrees on each call, not scaled by time, so the spin follows the call
  // rate.
  if (rotaBody) rotaBody->Rotate(Vector3(0, 2, 0), Space::Self);
  // The first 30 calls skip the ground test, so a dive is not ended right where it begins. OnDead
  // resets the count.
  if (++delayCheckExplosion <= 30) return;
  const Vector3 p = myTrans->Position();
  const Vector3 f = myTrans->Forward();
  const Vector3 low = p + Vector3(0, -1.25f, 0);
  // The test line runs along the hull's underside, from 2.5 ahead to 3 behind and 1.25 below the
  // centre.
  if (Crashed(low + f * 2.5f, low - f * 3.0f, 0.1f, groundMask)) {
    // Changed before the explosion, so that no further dive step can set off a second one.
    currentState = state::OnDead;
    if (effectSc) effectSc->HeliExplosion();
  }
}

// ---- attacks

void MH6Move::ShowFlash(const Ref<Transform>& flash, bool shown) {
  if (flash) flash->GetGameObject()->SetActive(shown);
}

void MH6Move::HideFlashes() {
  for (const Ref<Transform>& f : {muzzleMachineGun, muzzleRocket1, muzzleRocket2}) ShowFlash(f, false);
  for (const Ref<MH6GunSoilderIK>& gunner : {humanGunL, humanGunR})
    if (gunner) gunner->TurnOnMuzzle(false);
}

// Shoots from the hover and then sends the helicopter back to the circuit. The gun's hit comes
// halfway through its time, after 2 s of 4, while the flash shows throughout.
Routine MH6Move::StartAttackIdle() {
  if (!IsBotDead()) {
    if (currentAttackType <= AttackTypeRate.y) {
      const float half = 0.5f * attackIdleTime;
      ShowFlash(muzzleMachineGun, true);
      co_await WaitForSeconds(half);
      if (!IsBotDead()) HitPlayer(bulletHitEffect, 3, 0);
      co_await WaitForSeconds(half);
    } else {
      // The count is compared as a float, so a fraction adds a whole rocket: 2.5 gives three. Even
      // shots leave from the first pod, odd ones from the second.
      for (int i = 0; static_cast<float>(i) < numberRockerFireOnceTime; ++i) {
        const Ref<Transform>& from = i % 2 == 0 ? muzzleRocket1 : muzzleRocket2;
        // A missing pod loses its shot but still takes its interval. The state test stops the fire
        // once the helicopter is down.
        if (currentState != state::ToDive && currentState != state::OnDead && from)
          FireRocketAtPlayer(rocketSource, from->Position(), false, RocketMove::ObjectType::Rocket, kRocketSpeed);
        co_await WaitForSeconds(RockerFireRate);
      }
    }
  }
  if (!IsBotDead()) {
    SetDestination(DestinationType::BehindPos, !IsRightOfPlayer());
    SpeedKeys(3, moveSpeed);
    currentState = state::ToBehindPos;
  }
  // Outside the death test, so the flash also goes out when the helicopter died during the attack.
  ShowFlash(muzzleMachineGun, false);
}

// Runs beside the ToStartAttackMove leg on its own clock: the flash comes after 1 s, the hit 1 to
// 2 s later, and the end after 4 to 5 s in all.
Routine MH6Move::StartAttackMove() {
  co_await WaitForSeconds(1);
  if (!IsBotDead()) {
    if (const Ref<MH6GunSoilderIK>& gunner = SideGunner()) gunner->TurnOnMuzzle(true);
  }
  SetTilt(0);
  co_await WaitForSeconds(BattleRandom::Source().Range(1.0f, 2.0f));
  if (!IsBotDead()) HitPlayer(bulletHitEffect, 3, 0);
  co_await WaitForSeconds(2);
  SpeedKeys(3, moveSpeed);
  SetTilt(0.4f);
  // Both gunners are reset, since the helicopter may have changed sides and SideGunner could now
  // name the other one.
  for (const Ref<MH6GunSoilderIK>& gunner : {humanGunL, humanGunR}) {
    if (!gunner) continue;
    gunner->SetLootAt(false);
    gunner->TurnOnMuzzle(false);
  }
}

// ---- death

void MH6Move::KillSoldierOnDeath(BotValue& v) {
  if (v.botAtor) v.botAtor->SetBool("IsMoving", false);
  // Detached before the life test, so that dead soldiers do not stay hanging on the helicopter
  // either.
  v.botTrans->SetParent(Ref<Transform>(), true);
  if (!Alive(v)) return;
  if (!botJumpOuted) {
    // Still seated: the soldier falls from the skids dead.
    if (!v.enemyDrop) v.enemyDrop = v.botNet->GetGameObject()->AddComponent<EnemyDrop>();
    v.enemyDrop->SetDropType(static_cast<int>(EnemyDrop::DropType::MH6Explosion));
    v.enemyDrop->SetDropSpeed(1.5f * soldierDropSpeed, speedUpOnDrop);
    if (v.enemyDrop->ator && atorController) v.enemyDrop->ator->SetRuntimeController(atorController);
    // The death style has to be in place before the damage below kills the soldier; the later
    // branches keep the same order.
    v.botNet->DeadByExplosion = kDeadSeated;
    v.botNet->BotTakeDamage(true, 1, kKillDamage, false);
    return;
  }
  if (v.humanMove) {
    v.humanMove->SetAnimDead(7, 5);
    v.botNet->BotTakeDamage(true, 1, kKillDamage, false);
    RaycastHit hit;
    // Looks for the ground below a point 6 in front of the soldier, starting 5 above him. If
    // nothing is found within 50, his height is not changed.
    const Vector3 from = v.botTrans->Position() + v.botTrans->Forward() * 6 + Vector3(0, 5, 0);
    if (Physics::Raycast(from, Vector3::Down(), hit, 50, groundMask))
      Tween::MoveLocalY(v.botNet->GetGameObject(), hit.point.y, 0.5f);
    return;
  }
  if (v.enemyDrop) Destroy(v.enemyDrop);
  v.enemyDrop = Ref<EnemyDrop>();
  // The seat's animation set is taken back before the kill, so the death does not play from the
  // skid controller.
  if (v.humanPlus) v.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideDefault, nullptr);
  if (v.botAnimatorController) v.botAnimatorController->ChangeBoadController(false, mH6Controller);
  if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(true);
  v.botNet->DeadByExplosion = kDeadAfterJump;
  v.botNet->BotTakeDamage(true, 1, kKillDamage, false);
}

void MH6Move::OnDead(bool byGun) {
  currentState = state::OnDead;
  if (byGun) {
    // A dive that the effect never starts: the light helicopter explodes where it is hit.
    SetDestination(DestinationType::DivePos, true);
    currentState = state::ToDive;
    const float v = tempMoveSpeed;
    dropSpeed.SetKey(0, {0, v});
    // The dive gains 1.5 over the speed at the hit, for example from 20 to 21.5, and the second
    // key keeps its time.
    dropSpeed.SetKey(1, {dropSpeed.GetKeyframe(1 << 20).time, v + 1.5f});
    delayCheckExplosion = 0;
    BeginDive();
    TUtilities::SpawmExplosion(explosionSource, 0, 0, myTrans->Position() + Vector3(0, -1.5f, 0), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
  }
  std::vector<BotValue> seated;
  // Emptying the member list first means that a second call finds nobody, so no soldier is killed
  // twice.
  seated.swap(listBotValue);
  for (BotValue& v : seated)
    if (v.botTrans) KillSoldierOnDeath(v);
  HideFlashes();
}

bool MH6Move::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MH6Move> table{{"CleanListBot", &MH6Move::CleanListBot}};
  return table.Call(this, name, arg) || AirPlaneMoveBase::CallOperation(name, arg);
}

void MH6Effect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void MH6Effect::botDieByGun() {
  // Both kinds of death pass false, so there is no dive. OnDead comes first, so the soldiers are
  // off their seats before the explosion.
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}

void MH6Effect::botDieByRocket() {
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}
