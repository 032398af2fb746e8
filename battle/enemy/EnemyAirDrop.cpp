/*
 * Puts a crate on the ground under it and lets neighbouring crates fall when it goes. Jump relies
 * on the hit that IsGrounded leaves in m_GroundHit, while disabling the crate runs
 * CheckAirDropDead, which works on the bot manager's shared list and starts a tween that ends in
 * DropDone for a falling crate.
 */
#include "battle/enemy/EnemyAirDrop.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BotManager.h"
#include "battle/flow/FlowSeams.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

bool EnemyAirDrop::IsGrounded() {
  return Physics::SphereCast(GetTransform()->Position(), kProbeRadius, Vector3::Down(), m_GroundHit, kProbeDistance,
                             kGroundMask);
}

void EnemyAirDrop::Jump() {
  if (!IsGrounded()) return;
  if (model) model->SetActive(false);
  GetTransform()->SetPosition(m_GroundHit.point);
  if (model) model->SetActive(true);
}

void EnemyAirDrop::Start() {
  if (std::shared_ptr<BattleDrops> drops = BattleDrops::Current()) drops->JoinSupplyDrop(GetGameObject());
}

void EnemyAirDrop::CheckAirDropDead() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  auto& crates = manager->listAirDropSpawn;
  // Empty references leave with this crate, so the loop below can use its entries without a null
  // check.
  crates.erase(std::remove_if(crates.begin(), crates.end(),
                              [this](const Ref<EnemyAirDrop>& c) { return !c || c.Get() == this; }),
               crates.end());
  if (crates.size() < 2) return;
  const Vector3 here = GetTransform()->Position();
  for (const Ref<EnemyAirDrop>& crate : crates) {
    Ref<Transform> t = crate->GetTransform();
    Vector3 at = t->Position();
    // The test is per axis, not a radius: 1.9 off in both x and z still counts.
    if (std::abs(at.x - here.x) > kStackReach || std::abs(at.z - here.z) > kStackReach) continue;
    RaycastHit hit;
    if (!Physics::Raycast(at, Vector3::Down(), hit, kProbeDistance, crate->dropMaskCheck)) continue;
    // A crate at height 5 over ground at 3.5 stays; over ground at 1 it falls.
    if (at.y - hit.point.y <= kFallAtLeast) continue;
    Tween::MoveLocalY(crate->GetGameObject(), hit.point.y, kFallSeconds)
        .OnComplete(Delegate<void()>(Bind<&EnemyAirDrop::DropDone>(crate.Get())));
  }
}

void EnemyAirDrop::DropDone() {
  if (modelAnimator) modelAnimator->SetTrigger("isDropDone");
}
