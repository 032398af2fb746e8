/*
 * At the start the unit's kind decides whether it fires at all, and after that each frame of a
 * living unit runs one pass: advance the timer, settle on a target, check reach and angle, launch.
 * The timer doubles as the retry control, since how an attempt ends decides what is left on it. A
 * target is kept between passes, and for a boat an event subscription is kept in step with it, so
 * a boat can end its own targeting.
 */
#include "battle/support/RocketSupport.h"

#include <vector>

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kHover = 5;
constexpr float kRocketSpeed = 60;
}  // namespace

void RocketSupport::Start() { SetupConfig(); }

// Without an ammunition record fireRocket stays false and Attack returns before it touches the
// timer.
void RocketSupport::SetupConfig() {
  if (!myTrans) myTrans = GetTransform();
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  fireRocket = kind && kind->AmmoAttribute;
  if (fireRocket) rocketattackDelay = kind->AmmoAttribute->Cooldown;
}

void RocketSupport::Update() {
  if (botNet && !botNet->Dead) Attack();
}

void RocketSupport::OnDisable() { Listen(nullptr); }

void RocketSupport::Attack() {
  if (!fireRocket) return;
  rocketCountTime += Time::DeltaTime();
  if (!(rocketattackDelay < rocketCountTime)) return;
  GetTargetBazoka();
  // Without a target the count keeps growing, so the search runs again next frame.
  if (!targetBazoka) return;
  // Out of reach the timer is left alone, so the distance is tested again on the next frame, with
  // the same target while it lives.
  const Vector3 at = targetBazoka->Position();
  if (Vector3::Distance(myTrans->Position(), at) > maxAttackRange) return;
  // A launch that fails below is tried again half a second later.
  rocketCountTime = rocketattackDelay - 0.5f;
  const bool above = myTrans->Position().y - at.y > kHover;
  // Dropping the target makes the next attempt search afresh instead of waiting for this one to
  // come in front.
  if (above && GetAngleOfHeliAndPoint(at) >= angleScanStraightRocket) {
    targetBazoka = nullptr;
    return;
  }
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> rocket = pool && rocketSource && RocketStartPos ? pool->PopFromPool(rocketSource) : nullptr;
  Ref<RocketMove> move = rocket ? rocket->GetComponent<RocketMove>() : nullptr;
  if (!move) return;
  // From high above it goes straight at the target; from level ground it homes.
  if (above) {
    rocket->GetTransform()->SetPosition(RocketStartPos->Position());
    rocket->GetTransform()->LookAt(at);
  } else {
    rocket->GetTransform()->SetPositionAndRotation(RocketStartPos->Position(), RocketStartPos->Rotation());
  }
  move->SetupRocket(targetBazoka, botNet, true, !above, static_cast<int32_t>(RocketMove::ObjectType::Rocket),
                    kRocketSpeed, false, -1, 1);
  // Only a rocket that was set up costs the full cooldown. With a delay of 5 the count stood at
  // 4.5 until here.
  rocketCountTime = 0;
}

// The point is lifted to the unit's own height first, so depth does not count. For a level unit at
// (0, 10, 0) facing +z, a target at (20, 0, 20) gives 45 degrees.
float RocketSupport::GetAngleOfHeliAndPoint(Vector3 botPos) const {
  const Vector3 self = myTrans->Position();
  return Vector3::Angle(myTrans->Forward(), Vector3(botPos.x, self.y, botPos.z) - self);
}

// A target is kept only with a known hub; one without a BotNetwork is searched for again on each
// call.
void RocketSupport::GetTargetBazoka() {
  if (targetBazoka && targetBazoka->GetGameObject()->ActiveInHierarchy() && targetBazokaNet &&
      targetBazokaNet->Health != 0)
    return;
  newTargetBazoka = FindTarget(FindTargetType::Bazoka);
  if (newTargetBazoka != targetBazoka) {
    targetBazoka = newTargetBazoka;
    Listen(nullptr);
  }
  targetBazokaNet = targetBazoka ? targetBazoka->GetComponentInParent<BotNetwork>() : nullptr;
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = targetBazokaNet ? targetBazokaNet->Kind() : nullptr;
  if (kind && kind->IsBoat()) Listen(targetBazokaNet);
}

// Keeps at most one subscription, with listenedBoat_ naming its boat. Change it only through here:
// passing null unsubscribes, which OnDisable relies on so that no boat calls a disabled unit.
void RocketSupport::Listen(const Ref<BotNetwork>& boat) {
  if (listenedBoat_ == boat) return;
  if (listenedBoat_)
    listenedBoat_->SocketO_OutOfSpawn.RemoveListener(Bind<&RocketSupport::OnBazokaTargetBoatHiden>(this));
  listenedBoat_ = boat;
  if (boat) boat->SocketO_OutOfSpawn.AddListener(Bind<&RocketSupport::OnBazokaTargetBoatHiden>(this));
}

void RocketSupport::OnBazokaTargetBoatHiden() {
  targetBazoka = nullptr;
  Listen(nullptr);
}

// The candidate is recorded before the angle and target tests, so an entry that fails those can
// still serve as the fallback in FindTarget. One inside the inner range is not recorded.
Ref<Transform> RocketSupport::CheckTarget(const Ref<Transform>& botTrans, Ref<Transform>& candidate) const {
  const Vector3 self = myTrans->Position();
  if (Vector3::Distance(self, botTrans->Position()) <= attackRange) return nullptr;
  candidate = botTrans;
  if (self.y - botTrans->Position().y > kHover &&
      GetAngleOfHeliAndPoint(botTrans->Position()) >= angleScanStraightRocket)
    return nullptr;
  if (botTrans == target) return nullptr;
  return botTrans;
}

// The first entry to pass CheckTarget wins and is returned as it is. With entries at 20, 50 (held
// in target) and 60 (failing the angle test), none passes and the fallback is the one at 60;
// Attack then tests its angle again.
Ref<Transform> RocketSupport::FindTarget(FindTargetType) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !myTrans) return nullptr;
  Ref<Transform> candidate;
  for (const Ref<Transform>& entry : manager->HeliSupportSoldierTarget({}))
    if (entry)
      if (Ref<Transform> chosen = CheckTarget(entry, candidate)) return chosen;
  if (!candidate) return nullptr;
  // The last candidate seen, by its hub's aim point and the collider in or under it.
  Ref<BotNetwork> hub = candidate->GetComponentInParent<BotNetwork>();
  if (!hub) return candidate;
  Ref<Transform> aim = hub->legal ? hub->legal : candidate;
  Ref<Collider> body = aim->GetComponentInChildren<Collider>();
  return body ? body->GetTransform() : aim;
}
