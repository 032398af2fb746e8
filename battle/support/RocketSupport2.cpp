/*
 * A frame timer spaces the attempts, and each attempt looks for a new target, so nothing is
 * remembered from one rocket to the next. The magazine count links the attempts to the reload
 * coroutine, which fills it while the timer runs on.
 */
#include "battle/support/RocketSupport2.h"

#include <vector>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/projectile/RocketMove.h"

void RocketSupport2::OnEnable() { myTrans = GetTransform(); }

void RocketSupport2::Update() { Attack(); }

void RocketSupport2::Attack() {
  timeCount += Time::DeltaTime();
  if (timeCount < delayfireBzk) return;
  // Reset before the search, so an attempt without a target costs no shot but still waits the
  // whole delay again.
  timeCount = 0;
  if (numberbzkShoot > 0) {
    Ref<Transform> target = FindTarget(FindTargetType::Bazoka);
    if (target && MuzzleRocket) {
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(RocketSource, target, Damage, 10, MuzzleRocket->Position(),
                                                       MuzzleRocket->Rotation(), false, 1, true, 0, 30, -1, 1);
      if (rocket) rocket->SetTimeStartChase(0.1f);
      --numberbzkShoot;
    }
  }
  // An attempt that finds the magazine empty starts a reload, also while one runs.
  if (numberbzkShoot == 0) StartCoroutine(SetReload());
}

// The shots are added, not set. With the defaults they return 2 s after the last shot, before the
// next attempt at 3 s; keep reloadTime below delayfireBzk so that reloads do not add up.
Routine RocketSupport2::SetReload() {
  co_await WaitForSeconds(reloadTime);
  numberbzkShoot += 5;
  co_await WaitForSeconds(reloadTime);
}

// Each list gets one pick. If that pick is out of the cone or range, the search moves on to the
// next list, even if another entry of this one would have passed.
Ref<Transform> RocketSupport2::FindTarget(FindTargetType) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return nullptr;
  const std::vector<Ref<Transform>> lists[] = {manager->RocketBossTarget({}), manager->RocketAirCraftTarget({}),
                                               manager->HeliSupportVehicleTarget({}),
                                               manager->HeliSupportSoldierTarget({})};
  BattleStream& random = BattleRandom::Source();
  for (std::vector<Ref<Transform>> list : lists) {
    if (list.empty()) continue;
    random.Shuffle(list);
    const Ref<Transform>& pick = list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    if (pick && CheckAngleBot(pick) && CheckDistance(pick)) return pick;
  }
  return nullptr;
}

// Height counts here, and the limit applies to either side of the facing: 30 means a cone 60
// degrees wide.
bool RocketSupport2::CheckAngleBot(const Ref<Transform>& Botcheck) const {
  const Ref<Transform>& self = myTrans ? myTrans : GetTransform();
  return Vector3::Angle(self->Forward(), Botcheck->Position() - self->Position()) <= static_cast<float>(AngleBotTarget);
}

bool RocketSupport2::CheckDistance(const Ref<Transform>& Botcheck) const {
  const Ref<Transform>& self = myTrans ? myTrans : GetTransform();
  return Vector3::Distance(self->Position(), Botcheck->Position()) <= maxAttackRange;
}
