#include <algorithm>
#include <iterator>
#include <string>

#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/PlayerShooter.h"
#include "battle/pool/ObjectPool.h"

// Where the player's bullets land: a mark on the wall that stopped a shot, blood or an ordinary
// impact on an enemy, each one a pooled copy that the impact's own component gives back.

namespace {
constexpr float kDecalDistance = 300;

// Surfaces that take the ordinary impact as a mark.
bool TakesDecal(const std::string& tag) {
  static constexpr const char* kMarked[] = {"Untagged", "WeakPoint", "Enemy", "concrete", "nodecal", "metal",
                                            "wood",     "water",     "glass", "flesh",    "chicken"};
  return std::any_of(std::begin(kMarked), std::end(kMarked), [&](const char* t) { return tag == t; });
}

// Kinds that bleed when hit.
bool IsFleshKind(int32_t botType) {
  static constexpr int32_t kFlesh[] = {0, 3, 10, 24, 25, 26, 27, 28, 30};
  return std::find(std::begin(kFlesh), std::end(kFlesh), botType) != std::end(kFlesh);
}

Ref<GameObject> Pop(const Ref<GameObject>& prefab) {
  Ref<ObjectPool> pool = prefab ? ObjectPool::Instance() : Ref<ObjectPool>();
  return pool ? pool->PopFromPool(prefab) : Ref<GameObject>();
}
}  // namespace

Ref<GameObject> PlayerShooter::ChangeEffect(const Ref<GameObject>& OldEffect) const {
  const BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  if (!bonus) return OldEffect;
  const size_t have = impactEffect.size();
  switch (bonus->CurrentEffect) {
    case BulletEffect::Fire:
      return have > 2 ? impactEffect[2] : OldEffect;
    case BulletEffect::Electric:
      return have > 1 ? impactEffect[1] : OldEffect;
    case BulletEffect::Break:
      return have > 0 ? impactEffect[0] : OldEffect;
    default:
      return OldEffect;
  }
}

void PlayerShooter::DrawDecal(const RaycastHit& hit, Vector3 bulletEnd) {
  if (!aimClick && hit.distance > kDecalDistance) return;
  if (!hit.collider) return;
  const std::string& tag = hit.collider->GetGameObject()->Tag();
  if (tag == "mapborder" || !TakesDecal(tag)) return;
  Ref<GameObject> copy = Pop(ChangeEffect(impactShoreHold));
  if (!copy) return;
  copy->GetTransform()->SetPosition(bulletEnd);
  if (Ref<Transform> player = PlayerManager::myPlayer) copy->GetTransform()->LookAt(*player);
}

void PlayerShooter::DrawImpactBlood(Vector3 hit, int32_t botType, bool IsWeekPoint, bool isBullet) {
  if (!isBullet) return;
  const Ref<GameObject>& effect = IsFleshKind(botType) && !IsWeekPoint ? impactblood : impactShoreHold;
  Ref<GameObject> copy = Pop(ChangeEffect(effect));
  if (!copy) return;
  copy->GetTransform()->SetPosition(hit);
  copy->GetTransform()->SetRotation(Quaternion::Identity());
}
