/*
 * Flies a formation as one body: the member planes hang on the mover's node as children, so moving
 * the node carries them all. InitAirPlane spawns them into their slots, SetState takes the group
 * from leg to leg, and StateAction moves the node and banks and levels the members. AttackRun
 * passes the fire order on to the members and then sends the group away. When a member dies,
 * OnchildDead moves the others to the slots of the smaller formation.
 */
#include "enemies/air/AircraftGroupMove.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kSelfKill = 10000;
}  // namespace

// Gives a slot in the group's own frame, x to the side and z along the flight. Three planes make a
// wedge: index 0 sits 4.5 ahead, the other two 7 to either side and 4.5 behind. From three planes
// on, an index outside the table is clamped to its nearest end.
Vector3 AircraftGroupMove::SpawmAirplanes(int totalAirPlane, int airPlaneIndex) {
  auto slot = [](float x, float z) { return Vector3(x, 0, z); };
  switch (totalAirPlane) {
    case 1:
      return slot(0, 0);
    case 2:
      return airPlaneIndex == 0 ? slot(7, 0) : slot(-7, 0);
    case 3: {
      static const Vector3 s[] = {{0, 0, 4.5f}, {-7, 0, -4.5f}, {7, 0, -4.5f}};
      return s[std::clamp(airPlaneIndex, 0, 2)];
    }
    case 4: {
      static const Vector3 s[] = {{0, 0, 9}, {-7, 0, 0}, {7, 0, 0}, {0, 0, -9}};
      return s[std::clamp(airPlaneIndex, 0, 3)];
    }
    case 5: {
      static const Vector3 s[] = {{0, 0, 11}, {-14, 0, 0}, {0, 0, 0}, {14, 0, 0}, {0, 0, -11}};
      return s[std::clamp(airPlaneIndex, 0, 4)];
    }
    default: {
      // Six or more, and a count of nothing: every member from slot 5 on shares the last slot.
      static const Vector3 s[] = {{0, 0, 9}, {7, 0, 0}, {-7, 0, 0}, {14, 0, -9}, {0, 0, -9}, {-14, 0, -9}};
      return s[std::clamp(airPlaneIndex, 0, 5)];
    }
  }
}

void AircraftGroupMove::KillSelf() {
  if (botNet) botNet->BotTakeDamage(true, 1, kSelfKill, false);
  currentState = state::OnDead;
}

void AircraftGroupMove::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = botNet->state->enemyStats->CarryAttributes;
  // With nothing to carry, or when all spawns below fail, the group kills itself, so BeginCircuit
  // is reached only with at least one member.
  if (!carryAttributes || carryAttributes->empty()) {
    KillSelf();
    return;
  }
  listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  ListAirPlane.clear();
  Ref<BotManager> manager = BotManager::Instance();
  const int count = listBotID ? static_cast<int>(listBotID->size()) : 0;
  for (int i = 0; i < count; ++i) {
    Ref<BotNetwork> member =
        manager ? manager->SpawnBot(listBotID->front(), Vector3::Zero(), BotManager::SpawnType::None, Ref<Transform>())
                : Ref<BotNetwork>();
    // A member the bot manager cannot make leaves its slot empty.
    if (!member) continue;
    member->IsDead.AddListener(Bind<&AircraftGroupMove::OnchildDead>(this));
    Ref<Transform> t = member->GetTransform();
    t->SetParent(myTrans, false);
    // Needs the parent set first, as the slot is a local position. The planned count picks the
    // slot: if the third of four planes fails to spawn, the place at x 7 stays open.
    t->SetLocalPositionAndRotation(SpawmAirplanes(count, i), Quaternion::Identity());
    Ref<GroupAirPlane> action = member->GetComponent<GroupAirPlane>();
    if (action) action->SetAirPlaneOnGroup(t->LocalPosition());
    ListAirPlane.push_back({member, action, t, false});
  }
  if (ListAirPlane.empty()) {
    KillSelf();
    return;
  }
  BeginCircuit();
}

void AircraftGroupMove::OrderMembers(bool gun) {
  for (const BotValue& m : ListAirPlane) {
    if (!m.AirplaneAction) continue;
    if (gun)
      m.AirplaneAction->SetAttackGun();
    else
      m.AirplaneAction->SetAttackBazoka();
  }
}

// Gives the order once per run and ends the run later. With an orderDistance of 150 the order
// comes below 150 and the run ends within 120; it also ends when the group is within 60 and moving
// away again, or when the approach has taken too long.
void AircraftGroupMove::AttackRun(float orderDistance, bool gun) {
  const Vector3 here = myTrans->Position();
  distance = Vector3::Distance(here, des.destination);
  if (distance < orderDistance && !attackOnCurrentTurn) {
    attackOnCurrentTurn = true;
    OrderMembers(gun);
  }
  if (!des.ReachDestination(here, orderDistance - 30, 60)) return;
  attackOnCurrentTurn = false;
  // A gun run pulls away to the other side, a bomb run to its own.
  SetDestination(DestinationType::BehindAfterAttack, gun ? !IsRightOfPlayer() : IsRightOfPlayer());
  currentState = state::ToBehindAfterAttack;
}

void AircraftGroupMove::StartRun() {
  // If type 0 has a share of 0.7, draws up to 0.7 start a gun run and the rest a bomb run.
  if (TUtilities::GetRandom({0.0f, 1.0f}) <= GetAttackTypePecent(0)) {
    SetDestination(DestinationType::TargetPos, true);
    currentState = state::ToTarget;
  } else {
    SetDestination(DestinationType::BombAttackPos, true);
    currentState = state::ToDropBomb;
  }
}

void AircraftGroupMove::SetState() {
  SetTempRotaSpeed(90, 10);
  // Relies on the order of the enum: from OnDive on, no more legs are chosen. When StepLegs
  // returns true, the attack states are not looked at in this call.
  if (!myTrans || currentState >= state::OnDive || StepLegs()) return;
  if (currentState == state::ToTarget)
    AttackRun(disStartGunAttack, true);
  else if (currentState == state::ToDropBomb)
    AttackRun(dropBombDis, false);
}

void AircraftGroupMove::StateAction() {
  if (!myTrans) return;
  if (currentState < state::OnDive) {
    switch (currentState) {
      case state::ToGunAttackPos:
      case state::ToDropBomb:
        TiltXChildenAirPlane(tempMoveSpeed, tempMoveSpeed, 1, 0.6f, 15);
        break;
      case state::ToTarget:
        // Begins 30 before the fire order: with disStartGunAttack at 100 the tilt starts below
        // 130. AttackRun refreshes distance, so it can be a few frames old here.
        if (distance < disStartGunAttack + 30) TiltXChildenAirPlane(tempMoveSpeed, tempMoveSpeed + 10, 1, 1.8f, 15);
        break;
      case state::ToBehindMountain:
      case state::ToBehindAfterAttack:
        TiltXChildenAirPlane(tempMoveSpeed, tempMoveSpeed, 1, 1.2f, 15);
        break;
      default:
        break;
    }
    // Both tilts write the whole local angles of a member's body, so the angles from this later
    // call are the ones that stay for the frame.
    TiltZChildenAirPlane(0.6f, 35);
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
    TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  }
  // Holds living members at the node's height, also during a dive. Without it a node pitched by 30
  // degrees would put a plane 9 ahead 4.5 higher or lower. Dead members are left out, so their
  // fall is not undone.
  const float height = myTrans->Position().y;
  for (const BotValue& m : ListAirPlane) {
    if (!m.BotNet || m.BotNet->Dead || !m.airplaneTrans) continue;
    Vector3 p = m.airplaneTrans->Position();
    p.y = height;
    m.airplaneTrans->SetPosition(p);
  }
}

// One tilt is computed on the group's own rotaBody and copied to the members, so the formation
// banks alike.
void AircraftGroupMove::TiltZChildenAirPlane(float tiltSpeed, float clampRotaAngle) {
  if (ListAirPlane.empty() || !rotaBody) return;
  const Vector3 angles =
      TUtilities::TiltBodyOnMoveZReturn(myTrans, rotaBody, des.destination, tiltSpeed, clampRotaAngle);
  for (const BotValue& m : ListAirPlane)
    if (m.AirplaneAction)
      if (Ref<Transform> body = m.AirplaneAction->GetRotaBody()) body->SetLocalEulerAngles(angles);
}

void AircraftGroupMove::TiltXChildenAirPlane(float curentSpeed, float EndSpeed, float multConst, float TiltSpeed,
                                             float clampRotaAngle) {
  if (ListAirPlane.empty() || !rotaBody) return;
  const Vector3 angles =
      TUtilities::TiltBodyOnMoveXReturn(rotaBody, curentSpeed, EndSpeed, multConst, TiltSpeed, clampRotaAngle);
  for (const BotValue& m : ListAirPlane)
    if (m.AirplaneAction)
      if (Ref<Transform> body = m.AirplaneAction->GetRotaBody()) body->SetLocalEulerAngles(angles);
}

void AircraftGroupMove::OnchildDead(bool isDead) {
  if (!isDead) return;
  if (myTrans && myTrans->ChildCount() == 1) KillSelf();
  int lastDead = -1;
  for (size_t i = 0; i < ListAirPlane.size(); ++i) {
    BotValue& m = ListAirPlane[i];
    if (!m.BotNet || !m.BotNet->Dead) continue;
    m.BotNet->IsDead.RemoveListener(Bind<&AircraftGroupMove::OnchildDead>(this));
    // The dead plane may still be sliding to a slot from an earlier death, which would disturb its
    // fall.
    if (m.airplaneTrans) Tween::Kill(m.airplaneTrans->GetGameObject());
    lastDead = static_cast<int>(i);
  }
  if (lastDead >= 0) ListAirPlane.erase(ListAirPlane.begin() + lastDead);
  const int n = static_cast<int>(ListAirPlane.size());
  // Each slot in turn takes the nearest plane not yet placed. If the front plane of three dies,
  // the slot at x 7 takes the right plane, 4.5 away against 14.7 for the left one, and the left
  // plane gets the slot at x -7.
  for (int k = 0; k < n; ++k) {
    const Vector3 slot = SpawmAirplanes(n, k);
    BotValue* nearest = nullptr;
    float best = 0;
    for (BotValue& m : ListAirPlane) {
      if (m.isSetPos || !m.airplaneTrans) continue;
      const float d = Vector3::Distance(m.airplaneTrans->LocalPosition(), slot);
      if (!nearest || d < best) {
        nearest = &m;
        best = d;
      }
    }
    if (!nearest) break;
    nearest->isSetPos = true;
    Tween::MoveLocal(nearest->airplaneTrans->GetGameObject(), slot, 4).SetEase(Ease::InOutSine);
  }
  // Marks left set would make the next death find no free plane for its slots.
  for (BotValue& m : ListAirPlane) m.isSetPos = false;
}
