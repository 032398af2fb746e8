/*
 * Carries out an area blast once its owner is reported dead. Init must have supplied the damage
 * areas first, or SetIsDead does nothing. The coroutine then places the effect, shakes the view
 * and goes through the colliders within botRadius. Bots are damaged directly, while other objects
 * are hit through the local player's rig; GetDamage sets the amount by distance from Center().
 */
#include "battle/enemy/EnemyExplosion.h"

#include <algorithm>

#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/CharacterController.h"

void EnemyExplosion::Init(const List<Ref<RadiusDamageArea>>& radiusDamageAreas, bool isExplosion,
                          const Ref<AmmoAttribute>& ammo, int32_t flatDamage) {
  damage = flatDamage;
  IsExplosion = isExplosion;
  ammoAttribute = ammo;
  // A null list replaces the damage, flag and ammo but keeps earlier areas and radii.
  if (!radiusDamageAreas) return;
  RadiusDamageAreas = radiusDamageAreas;
  // The last area supplies the overall reach, so the list must run from the innermost to the
  // outermost.
  if (!radiusDamageAreas->empty() && radiusDamageAreas->back()) {
    playerRadius = radiusDamageAreas->back()->ZDRadius;
    botRadius = radiusDamageAreas->back()->Radius;
  }
}

void EnemyExplosion::SetIsDead(bool dead) {
  // A coroutine is started only on an active, enabled component; a false value does not cancel a
  // blast already under way.
  if (IsExplosion && dead && RadiusDamageAreas && IsActiveAndEnabled()) StartCoroutine(Explosion());
}

Routine EnemyExplosion::Explosion() {
  // Waiting a frame moves the blast out of the call that reported the death.
  co_await WaitForNextFrame();
  Explode();
  TryShake(ammoAttribute);
  CheckWallsForExplosion();
  if (!SuicideAttack) co_return;
  Ref<LocalPlayer> local = LocalPlayerOnce();
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  Ref<Transform> body = local && rig ? rig->TransformOf(local) : Ref<Transform>();
  // The extra unit only widens this check; GetDamage still decides the amount from the areas' own
  // radii.
  if (body && (body->Position() - Center()).Magnitude() <= playerRadius + 1)
    TryDamageWall(Center(), body->GetGameObject()->GetComponent<CharacterController>());
}

Vector3 EnemyExplosion::Center() const {
  return explosionPoint ? explosionPoint->Position() : GetTransform()->Position();
}

Ref<LocalPlayer> EnemyExplosion::LocalPlayerOnce() {
  // Looked up again on each call until a player exists, then kept.
  if (!_localPlayer) _localPlayer = PlayerManager::_localPlayer;
  return _localPlayer;
}

void EnemyExplosion::Explode() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  // Without a prefab or pool only the visual effect is missing; the damage still follows.
  if (!explosion || !pool) return;
  if (Ref<GameObject> copy = pool->PopFromPool(explosion)) {
    copy->GetTransform()->SetPosition(Center());
    copy->GetTransform()->SetRotation(Quaternion::Identity());
  }
}

void EnemyExplosion::TryShake(const Ref<AmmoAttribute>& data) {
  if (!data) return;
  if (std::shared_ptr<PlayerRig> rig = PlayerRig::Current())
    rig->ShakeView(LocalPlayerOnce(), GetTransform()->Position(), data);
}

bool EnemyExplosion::Seen(const GameObject* object) const {
  return std::find(hit_.begin(), hit_.end(), object) != hit_.end();
}

void EnemyExplosion::CheckWallsForExplosion() {
  // A radius of exactly 0 means there is nothing to search.
  if (botRadius == 0) return;
  // The query writes its answer first and clears the rest of the buffer.
  const Vector3 center = Center();
  const int found = Physics::OverlapSphereNonAlloc(center, botRadius, overlapResults_, maskBody);
  hit_.clear();
  // Its victims are dealt damage as from the player.
  if (BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("explosion")
                          .Point("at", center)
                          .Num("radius", botRadius)
                          .Int("damage", damage)
                          .Bool("byPlayer", true)
                          .Int("found", found));
  const GameObject* self = GetGameObject().Get();
  Ref<BotManager> manager = BotManager::Instance();
  for (int i = 0; i < found; ++i) {
    const Ref<Collider>& collider = overlapResults_[static_cast<size_t>(i)];
    if (!collider || collider->GetGameObject()->IsStatic()) continue;
    const Ref<GameObject> root = collider->GetTransform()->Root()->GetGameObject();
    // The owner's own hierarchy is spared unless RootAttack is set.
    if (root.Get() == self && !RootAttack) continue;
    // In this mode every collider counts, so a body with three colliders is hit three times, and
    // walls are taken into account.
    if (AllowMultiDamage) {
      TryDamageWall(center, collider);
      continue;
    }
    // Otherwise a root without bots is hit once, however many of its colliders were found.
    if (Seen(root.Get())) continue;
    std::vector<Ref<BotNetwork>> bots;
    // Several bots can share one root, such as riders on a carrier, so all of them are collected
    // and each is marked by its own object.
    if (manager)
      for (const Ref<BotNetwork>& b : manager->Bots)
        if (b && b->GetTransform()->Root()->GetGameObject().Get() == root.Get()) bots.push_back(b);
    if (bots.empty()) {
      hit_.push_back(root.Get());
      TryDamage(collider, false);
      continue;
    }
    for (const Ref<BotNetwork>& b : bots) {
      if (b->Dead || Seen(b->GetGameObject().Get())) continue;
      hit_.push_back(b->GetGameObject().Get());
      // Called ahead of the damage so that it precedes a death caused by the blow; for a survivor
      // DeadByExplosion is cleared again afterwards.
      b->GetDeadByExplosionType(GetTransform()->Position(), 0);
      b->BotTakeDamage(true, 1, GetDamage(b->GetTransform()->Position(), collider->CompareTag("Player")), false);
      if (!b->Dead) b->DeadByExplosion = 0;
    }
  }
}

int32_t EnemyExplosion::GetDamage(Vector3 victimPosition, bool isPlayer) const {
  // The flat damage counts only with IsRandomDamageMinMax, and then only for a victim outside all
  // areas, since a matching area replaces it.
  const float base = IsRandomDamageMinMax ? static_cast<float>(damage) : 0;
  if (!RadiusDamageAreas) return TruncToInt32(base);
  const float d = (victimPosition - Center()).Magnitude();
  float value = base;
  // From the outermost area in: the innermost area that holds the victim decides.
  for (size_t i = RadiusDamageAreas->size(); i-- > 0;) {
    const Ref<RadiusDamageArea>& a = (*RadiusDamageAreas)[i];
    if (!a) continue;
    const float r = isPlayer ? a->ZDRadius : a->Radius;
    if (d > r) continue;
    // The innermost area deals full damage, the others fade towards their edge. With areas of
    // radius 3 for 100 and radius 8 for 40, a victim at 4 takes 40 * 0.5 = 20; at 2 the outer area
    // gives 30, then the inner one replaces it with 100.
    value = i == 0 ? a->PVEDamage : a->PVEDamage * (1 - d / r);
  }
  return TruncToInt32(value);
}

void EnemyExplosion::TryDamage(const Ref<Collider>& collider, bool isPiercingDamage) {
  Ref<LocalPlayer> local = LocalPlayerOnce();
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  // The hit is dealt in the local player's name, so without him or his shooter nothing happens.
  if (!collider || !local || !rig || !rig->HasShooter(local)) return;
  const int32_t dam = GetDamage(collider->GetTransform()->Position(), collider->CompareTag("Player"));
  if (dam == 0) return;
  rig->BlastHit(local, collider, dam, isPiercingDamage);
}

void EnemyExplosion::TryDamageWall(Vector3 explosionPos, const Ref<Collider>& collider) {
  if (!collider) return;
  // A wall in between does not lower the damage; it only marks the hit as piercing.
  TryDamage(collider, Physics::Linecast(explosionPos, collider->GetTransform()->Position(), maskWall));
}
