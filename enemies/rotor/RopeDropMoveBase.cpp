/*
 * Soldiers carried by an aircraft are taken one by one from a flattened list, spawned, seated,
 * slid down a rope and moved onto the navigation mesh. StartSpawnBot drives this as a coroutine,
 * with waits and switches taken from Plan(): the fast rope starts OnBotSlideDone for a soldier and
 * moves on to the next, while the slow rope sees one landed before the next is spawned.
 * CurrentBotOnRope ties the parts together, since spawning adds to it, landing removes from it,
 * the rope clip's restart is measured from it and KillBotsOnRope empties it. The carry list has to
 * be taken before the drop starts. The remaining methods are flight helpers for ramps, tilts,
 * waypoints and the dive.
 */
#include "enemies/rotor/RopeDropMoveBase.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyDrop.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/flow/BotManager.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/CarriedLoad.h"
#include "enemies/infantry/D_DeadByExplosion.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "engine/physics/Physics.h"

namespace {
constexpr int kKillDamage = 10000;
constexpr float kLandSpeed = 13;
constexpr float kLandReach = 5;
constexpr float kRopeOpenTime = 2.5f;
// How far along its clip the rope restarts for a soldier, by the distance of the soldier before
// it from the rope's top.
constexpr float kRestartPerUnit = 1.0f / 17;
constexpr float kLastRestart = 0.7f;
const char* const kSlideState = "DropSlideDown";
constexpr float kAimAngle = 7;
}  // namespace

void RopeDropMoveBase::ResetRopeOnEnable() {
  RopeIdleHash = Animator::StringToHash("RopeIdle");
  RopeDropHash = Animator::StringToHash("RopeDrop");
  RopeSlideHash = Animator::StringToHash("RopeSlide");
  StartSlideHash = Animator::StringToHash("StartSlide");
  RopeStartSlideHash = Animator::StringToHash("RopeStart");
  totalBotSpawm = 0;
  // Zero means not yet measured, so SlideRestartPoint works the value out afresh in this life.
  dropSlideAnimPercen = 0;
  CurrentBotOnRope.clear();
  // A pooled aircraft takes on only this life's soldiers.
  listBotID = NewList<Ref<BotSpawnConfig>>();
  carryAttributes = nullptr;
  StartCoroutine(RopeIdleAction());
  // Undoes RetractRope, which leaves the rope with a y scale of 0.
  if (ropeAtor) ropeAtor->GetTransform()->SetLocalScale(Vector3::One());
}

void RopeDropMoveBase::TakeCarryList() {
  CloneCarryList();
  FlattenCarryList();
}

void RopeDropMoveBase::CloneCarryList() { CarriedLoad::Copy(botNet, carryAttributes); }

void RopeDropMoveBase::FlattenCarryList() {
  listBotID = CarriedLoad::Units(carryAttributes);
  // The count is fixed here because spawning shortens the list; ReSetRope needs the full number to
  // recognise the last soldier.
  totalBotSpawm = static_cast<int>(listBotID->size());
}

Routine RopeDropMoveBase::RopeIdleAction() {
  if (!ropeAtor) co_return;
  ropeAtor->SetEnabled(true);
  ropeAtor->Rebind();
  ropeAtor->SetTrigger(RopeStartSlideHash);
  co_await WaitForSeconds(1);
  // The rope rests with its animator off until StartSpawnBot switches it on again for the drop.
  ropeAtor->SetEnabled(false);
}

void RopeDropMoveBase::RopeTrigger(int hash) {
  if (ropeAtor) ropeAtor->SetTrigger(hash);
}

void RopeDropMoveBase::RetractRope() {
  RopeTrigger(RopeIdleHash);
  if (!ropeAtor) return;
  // The animator is off before the tween starts, so the clip and the shrinking scale do not
  // compete for the rope.
  ropeAtor->SetEnabled(false);
  const Vector3 s = ropeAtor->GetTransform()->LocalScale();
  Tween::Scale(ropeAtor->GetGameObject(), {s.x, 0, s.z}, 1);
}

void RopeDropMoveBase::LeaveRope(const Ref<BotNetwork>& bot) {
  auto it = std::find(CurrentBotOnRope.begin(), CurrentBotOnRope.end(), bot);
  // The soldier may be gone from the list already, when KillBotsOnRope has emptied it during a
  // landing.
  if (it != CurrentBotOnRope.end()) CurrentBotOnRope.erase(it);
}

std::optional<RopeDropMoveBase::BotValue> RopeDropMoveBase::SpawmAndGetBotValue() {
  if (!listBotID || listBotID->empty()) return std::nullopt;
  const Ref<BotSpawnConfig> entry = listBotID->front();
  // The entry is used up before the spawn is tried. Callers simply go on to the next entry after a
  // failure, so leaving it in place would make their loop spin forever without a wait.
  listBotID->erase(listBotID->begin());
  Ref<BotManager> manager = BotManager::Instance();
  const Vector3 at = SpawmPos ? SpawmPos->Position() : myTrans->Position();
  Ref<BotNetwork> bot = manager && entry ? manager->SpawnBot(entry, at, BotManager::SpawnType::None, Ref<Transform>())
                                         : Ref<BotNetwork>();
  if (!bot) return std::nullopt;
  // Listed at once, before seating, so that KillBotsOnRope also reaches a soldier who has not
  // begun to slide.
  CurrentBotOnRope.push_back(bot);
  bot->GetTransform()->SetPosition(at);
  if (SpawmPos) bot->GetTransform()->SetParent(SpawmPos, true);
  BotValue v;
  v.botNet = bot;
  v.botTrans = bot->GetTransform();
  v.humanMove = bot->GetComponent<HumanMoveBase>();
  v.humanPlus = bot->GetComponent<HumanMoveBase_Plus>();
  return v;
}

void RopeDropMoveBase::SeatPlain(BotValue& v) {
  const RiderKind kind = RiderKind::Of(v.botNet);
  v.botAtor = kind.botAtor;
  v.botAnimatorController = kind.botAnimatorController;
  v.botNav = kind.botNav;
  Ref<GameObject> object = v.botNet->GetGameObject();
  v.enemyDrop = object->AddComponent<EnemyDrop>();
  v.d_DeadByExplosion = object->GetComponent<D_DeadByExplosion>();
  // Stays off for the ride; LandPlain turns it back on.
  if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(false);
  v.enemyDrop->SetDropType(static_cast<int>(EnemyDrop::DropType::HeliBellUH));
  kind.SeatLegacy(atorBellUHOverride);
  if (v.botAnimatorController) v.botAnimatorController->SetIsAtorBellUHOverride(true);
  v.botTrans->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
}

// Returns the seconds to wait before the slide may start: 1 for the first two kinds, 0.8 for a
// plain soldier. OnBotSlideDone tests the kinds in the same order, and the two must agree, or a
// soldier would be landed by steps that do not match how it was seated.
float RopeDropMoveBase::SeatFast(BotValue& v, const DropPlan& plan) {
  if (v.humanMove) {
    v.botNet->ShowShadow(false);
    v.humanMove->SetStartOnBellUH();
    v.botTrans->SetLocalRotation(Quaternion::Identity());
    return 1;
  }
  if (v.humanPlus && !plan.newKindAsPlain) {
    v.botNet->ShowShadow(false);
    v.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, atorBellUHOverrideNew);
    v.humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<BotNetwork>(), -1);
    v.enemyDrop = v.botNet->GetGameObject()->AddComponent<EnemyDrop>();
    v.enemyDrop->SetDropType(static_cast<int>(EnemyDrop::DropType::HeliBellUH));
    if (plan.rescaleNewKind) v.botTrans->SetLocalScale(Vector3::One());
    return 1;
  }
  SeatPlain(v);
  return 0.8f;
}

// Moves the soldier to the nearest mesh point found within 5 units and returns the travel time,
// 0.2 s for 2.6 units at speed 13. Without such a point nothing moves and the result is empty.
std::optional<float> RopeDropMoveBase::TweenToMesh(const BotValue& v) {
  Vector3 onMesh;
  if (!TUtilities::FindPosOnNav(v.botTrans->Position(), kLandReach, onMesh)) return std::nullopt;
  const float duration = Vector3::Distance(v.botTrans->Position(), onMesh) / kLandSpeed;
  Tween::Move(v.botNet->GetGameObject(), onMesh, duration);
  return duration;
}

void RopeDropMoveBase::LandPlain(const BotValue& v) {
  // Comes before the test for life, so a soldier who died on the way down gets the component back
  // too.
  if (v.d_DeadByExplosion) v.d_DeadByExplosion->SetEnabled(true);
  if (!Alive(v)) return;
  if (v.enemyDrop) v.enemyDrop->LandDone();
  RiderKind kind = RiderKind::Of(v.botNet);
  if (kind.botNav) kind.botNav->SetEnabled(true);
  RiderKind::ReleaseLegacy(v.botNet, kind, atorBellUHOverride);
  if (v.botAtor) v.botAtor->SetBool("IsMoving", true);
}

// Measured once, for the first soldier who needs it, then reused for the rest of the drop. The
// entry before the newest in CurrentBotOnRope is the soldier ahead; if he is 8.5 units from the
// rope's top the point is 0.5 of the clip plus the plan's shift. With nobody ahead the plan's
// default is used.
float RopeDropMoveBase::SlideRestartPoint() {
  if (dropSlideAnimPercen == 0) {
    const DropPlan plan = Plan();
    if (CurrentBotOnRope.size() >= 2 && ropeFastSlide) {
      const Ref<BotNetwork>& before = CurrentBotOnRope[CurrentBotOnRope.size() - 2];
      dropSlideAnimPercen =
          Vector3::Distance(before->GetTransform()->Position(), ropeFastSlide->GetStartRopePos()) * kRestartPerUnit +
          plan.restartShift;
    } else {
      dropSlideAnimPercen = plan.restartDefault;
    }
  }
  return dropSlideAnimPercen;
}

void RopeDropMoveBase::SetFastRope(int& numberBotSpawned, float timeSlideDown) {
  if (numberBotSpawned == 0 && ropeAtor) ropeAtor->Play(kSlideState, 0, 0.1f);
  // The coroutine takes the number by value before the increase, so the first soldier is number 0.
  StartCoroutine(ReSetRope(numberBotSpawned, timeSlideDown));
  ++numberBotSpawned;
}

Routine RopeDropMoveBase::ReSetRope(int numberOfBotSpawm, float timeDelay) {
  const DropPlan plan = Plan();
  co_await WaitForSeconds(timeDelay + plan.restartDelayExtra);
  // Numbers count from 0, so in a load of six, number 5 is the last and gets the fixed 0.7 instead
  // of the measured point.
  const float p = numberOfBotSpawm + 1 == totalBotSpawm ? kLastRestart : SlideRestartPoint() + plan.restartAdjust;
  if (ropeAtor) ropeAtor->Play(kSlideState, 0, p);
}

// Takes the soldier by value because it runs on after the drop loop has moved to the next one.
// Life is tested again after the waits, since a soldier can be killed during any of them.
Routine RopeDropMoveBase::OnBotSlideDone(BotValue v, float timeSlideDown) {
  co_await WaitForSeconds(timeSlideDown);
  if (v.humanMove) {
    if (Alive(v)) {
      v.botNet->ShowShadow(true);
      v.humanMove->StartJumpOutBell();
      TweenToMesh(v);
    }
    co_await WaitForSeconds(0.6f);
    if (Alive(v)) {
      v.humanMove->StopMove(0.8f);
      v.botTrans->SetParent(Ref<Transform>(), true);
    }
    // Outside the tests for life, so a soldier killed while jumping is also taken off the list.
    LeaveRope(v.botNet);
    if (Alive(v)) v.humanMove->JumpOutBellDone();
    co_return;
  }
  if (v.humanPlus && !Plan().newKindAsPlain) {
    if (!Alive(v)) co_return;
    v.humanPlus->SetBotJumpOut(0, Ref<GameObject>());
    // Without a mesh point near, the walker stays where it is, still on the rope.
    if (std::optional<float> landing = TweenToMesh(v)) co_await LandNewKind(v, *landing);
    co_return;
  }
  if (Alive(v) && v.botAtor) v.botAtor->SetTrigger("JumpOutBoat");
  co_await WaitForSeconds(0.2f);
  if (Alive(v)) {
    v.botTrans->SetParent(Ref<Transform>(), true);
    TweenToMesh(v);
  }
  LeaveRope(v.botNet);
  co_await WaitForSeconds(0.6f);
  LandPlain(v);
}

Routine RopeDropMoveBase::LandNewKind(BotValue v, float duration) {
  // Waits out the move to the mesh, so the walker is released on arrival and not in mid-air.
  co_await WaitForSeconds(duration);
  LeaveRope(v.botNet);
  if (v.humanPlus) v.humanPlus->JumpOutDone();
  if (v.enemyDrop) v.enemyDrop->LandDone();
}

Routine RopeDropMoveBase::StartSpawnBot() {
  const DropPlan plan = Plan();
  // The plan chooses whether the bobbing starts before or after the opening wait; in the second
  // case an aircraft killed during the wait does not start it.
  if (plan.bobBeforeOpenWait && floatBody) floatBody->SetEnabled(true);
  co_await WaitForSeconds(plan.openWait);
  if (IsBotDead()) co_return;
  if (!plan.bobBeforeOpenWait && floatBody) floatBody->SetEnabled(true);
  if (ropeAtor) ropeAtor->SetEnabled(true);
  RopeTrigger(RopeDropHash);
  co_await WaitForSeconds(kRopeOpenTime);
  if (plan.deadCheckAfterRope && IsBotDead()) co_return;
  RopeTrigger(StartSlideHash);
  if (slideRopePos) slideRopePos->SetLocalRotation(Quaternion::Identity());
  const float slide = plan.slideTime;
  int spawned = 0;
  while (listBotID && !listBotID->empty()) {
    if (fastSpawmBot) {
      if (IsBotDead()) {
        co_await WaitForSeconds(spawnDelay);
        co_return;
      }
      std::optional<BotValue> next = SpawmAndGetBotValue();
      // No wait is needed here, as the failed entry has already left the list.
      if (!next) continue;
      BotValue v = *next;
      v.botTrans->SetLocalRotation(Quaternion::Identity());
      co_await WaitForSeconds(SeatFast(v, plan));
      if (Alive(v) && ropeFastSlide) ropeFastSlide->SetMovePosStart({}, v.botTrans, slide);
      // Runs even when the soldier died while being seated, so the count and the rope's clip keep
      // step with the soldiers spawned.
      SetFastRope(spawned, slide);
      // Not awaited, so the next soldier can be seated while this one is still sliding.
      StartCoroutine(OnBotSlideDone(v, slide));
      // Without a pause the next soldier is seated in the same frame.
      if (spawnDelay > 0) co_await WaitForSeconds(spawnDelay);
      if (IsBotDead()) co_return;
      continue;
    }
    // The slow rope: one soldier at a time hangs from the rope's end.
    if (IsBotDead()) {
      if (slideRopePos) slideRopePos->SetLocalRotation(Quaternion::Identity());
      RopeTrigger(StartSlideHash);
      co_return;
    }
    std::optional<BotValue> next = SpawmAndGetBotValue();
    if (!next) continue;
    BotValue v = *next;
    if (v.humanMove) {
      v.botNet->ShowShadow(false);
      v.humanMove->SetStartOnBellUH();
      v.botTrans->SetLocalRotation(Quaternion::Identity());
      co_await WaitForSeconds(1);
      if (Alive(v)) {
        // The soldier now hangs from the moving rope end and is carried down by the rope's own
        // clip, not by RopeFastSlide.
        v.botTrans->SetParent(slideRopePos, true);
        RopeTrigger(RopeSlideHash);
      }
      // Unlike on the fast rope, the slide is waited out here, which keeps the rope to one soldier
      // at a time.
      co_await WaitForSeconds(slide);
      if (Alive(v)) v.humanMove->StartJumpOutBell();
      co_await WaitForSeconds(0.6f);
      if (Alive(v)) {
        v.humanMove->StopMove(0.8f);
        v.botTrans->SetParent(Ref<Transform>(), true);
        TweenToMesh(v);
      }
      LeaveRope(v.botNet);
      if (Alive(v)) v.humanMove->JumpOutBellDone();
    } else {
      // This path takes every soldier without a HumanMoveBase, including one with a
      // HumanMoveBase_Plus.
      SeatPlain(v);
      co_await WaitForSeconds(0.8f);
      if (Alive(v)) {
        v.botTrans->SetParent(slideRopePos, true);
        RopeTrigger(RopeSlideHash);
      }
      co_await WaitForSeconds(0.7f);
      if (slideRopePos && target) {
        const float yaw = TUtilities::GetAngleOfTwoPoinY(slideRopePos->Position(), target->Position());
        // Turns the rope's end toward the player during the slide, so the soldier hanging from it
        // comes down facing him. The 0.7 s before and 1.5 s after make up a slide of 2.2 s,
        // whatever the plan's slide time.
        Tween::Rotate(slideRopePos->GetGameObject(), Vector3(0, yaw, 0), 1);
      }
      co_await WaitForSeconds(1.5f);
      if (Alive(v) && v.botAtor) v.botAtor->SetTrigger("JumpOutBoat");
      co_await WaitForSeconds(plan.plainStepWait);
      if (Alive(v)) {
        v.botTrans->SetParent(Ref<Transform>(), true);
        TweenToMesh(v);
      }
      LeaveRope(v.botNet);
      co_await WaitForSeconds(plan.plainStepWait);
      LandPlain(v);
    }
    // Takes back the turn toward the player before the next soldier uses the rope.
    if (slideRopePos) slideRopePos->SetLocalRotation(Quaternion::Identity());
    RopeTrigger(StartSlideHash);
    if (IsBotDead()) co_return;
  }
  // A death noticed inside the loop returns before this. On the fast rope the last soldier may
  // still be sliding when it begins.
  co_await AfterDrop(slide);
}

void RopeDropMoveBase::KillBotsOnRope() {
  std::vector<Ref<BotNetwork>> onRope;
  // The list is emptied before anyone is hurt, so a LeaveRope called while the soldiers die finds
  // nothing to erase and cannot disturb this loop.
  onRope.swap(CurrentBotOnRope);
  for (const Ref<BotNetwork>& bot : onRope) {
    if (!bot) continue;
    // Dead soldiers are detached as well, so that no body stays attached to the aircraft; the
    // damage is dealt just to the living.
    bot->GetTransform()->SetParent(Ref<Transform>(), true);
    if (!bot->Dead) bot->BotTakeDamage(true, 1, kKillDamage, false);
  }
}

// Spawning removes entries from the list, so what is left are the soldiers who never appeared;
// those on the rope fall to KillBotsOnRope.
void RopeDropMoveBase::KillBotNotSpawm() { SpawmBotBase::CreditUnspawned(listBotID, 0); }

// ---- flight helpers

Vector3 RopeDropMoveBase::MoveInPoint() const {
  const Vector3 me = myTrans->Position();
  if (!target) return me;
  const Vector3 player = target->Position();
  // Four fifths of the way out from the player: from 100 units off, the point lies 80 units from
  // him on the same bearing, at the aircraft's present height.
  Vector3 p = player + (me - player) * 0.8f;
  p.y = me.y;
  return p;
}

Vector3 RopeDropMoveBase::AroundPlayer(AirPlanePosType type, bool positive, float muti) const {
  const AirPlaneMovePos rule = GetAirPlaneMovePos(CurrentMap.listPosMove, type);
  const float angle = PosAngle(rule);
  // The factor stretches the distance alone; the angle and height stay as the rule gives them.
  const float distance = PosDistance(rule) * muti;
  const float height = PosHight(rule);
  if (!target) return myTrans->Position();
  return TUtilities::GetPosAroundTarget(*target, positive ? angle : -angle, distance, height);
}

std::optional<Vector3> RopeDropMoveBase::HouseDropPoint(float height) const {
  if (!botNet || !botNet->House || !botNet->House->AttackPoint) return std::nullopt;
  const Vector3 attack = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
  Vector3 onMesh;
  // With no mesh within 100 units the raw attack point serves, so a house with an attack point
  // still yields a result.
  if (!TUtilities::FindPosOnNav(attack, 100, onMesh)) onMesh = attack;
  return onMesh + Vector3(0, height, 0);
}

void RopeDropMoveBase::Ramp(float time, float value) {
  // The first key is the current speed, so a new ramp takes over without a jump. tempMoveSpeed
  // must therefore be up to date when this is called.
  speedCurve.SetCurveKeys({{0, tempMoveSpeed}, {time, value}}, true);
}

void RopeDropMoveBase::TiltTo(float angle, float rate) {
  TUtilities::TiltBodyOnMoveX(rotaBody, 0, angle, 1, rate, 180);
}

void RopeDropMoveBase::Bank() { TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, 0.2f, 25); }

bool RopeDropMoveBase::NoseOnPlayer(float& oldAngle) const {
  if (!rotaBody || !target) return false;
  const float angle = Vector3::Angle(rotaBody->Forward(), target->Position() - rotaBody->Position());
  // True within 7 degrees, or once the angle grows again, meaning the nose has passed its closest.
  // Readings of 40, 25 and 26 give true at the third. The caller keeps oldAngle between calls and
  // must start it high, since starting at 0 makes the first reading of 40 count as growing.
  const bool now = angle < kAimAngle || angle > oldAngle;
  oldAngle = angle;
  return now;
}

Routine RopeDropMoveBase::ChangeSpeedMovetitle(float time, float value) {
  co_await WaitForSeconds(time);
  // The aircraft may have died during the wait, and its tilt is then left alone.
  if (!IsBotDead()) SetTilt(value);
}

void RopeDropMoveBase::LevelIntoHover() {
  if (!rotaBody) return;
  const Vector3 e = myTrans->EulerAngles();
  myTrans->SetRotation(Quaternion::Euler(0, e.y, e.z));
  // The pitch taken off the root is given to the body, so the aircraft looks the same in this
  // frame. A nose pitched by 20 degrees then eases to level over 1.5 s while the root already
  // flies level.
  rotaBody->SetLocalRotation(Quaternion::Euler(e.x, 0, 0) * rotaBody->LocalRotation());
  Tween::RotateLocal(rotaBody->GetGameObject(), Quaternion::Identity(), 1.5f);
}

void RopeDropMoveBase::TurnToDestination() { TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed); }

bool RopeDropMoveBase::Grounded(Vector3 head, Vector3 tail) const {
  const Vector3 p = myTrans->Position();
  // The offsets are added along world axes and do not turn with the aircraft.
  return Physics::CheckCapsule(p + head, p + tail, 1, groundMask);
}

bool RopeDropMoveBase::DiveStep(CurveValue& speed, Vector3 head, Vector3 tail) {
  const float dt = Time::DeltaTime();
  myTrans->Translate(Vector3::Forward() * (speed.GetCurveValue() * dt));
  TurnToDestination();
  // Spins the body alone, a full turn in 6 s, so the heading that steers the dive is untouched.
  if (rotaBody) rotaBody->Rotate(Vector3(0, 60 * dt, 0), Space::World);
  // The overdue test ends a dive that meets no ground, which would otherwise go on without end.
  return Grounded(head, tail) || DiveOverdue();
}
