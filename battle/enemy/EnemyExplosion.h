#pragma once
// The blast of an enemy that blows up when it dies (suicide vehicles and bombers, barrels, weak
// points that burst). One frame after the death it shows its effect, shakes the view, and damages
// the other enemies and the player inside its radius by the damage areas of the enemy's
// configuration, the player measured against the areas' player radius. The enemy's hub, whose
// `explosion` it is, configures it when enabled and sets it off from its death; a weak point's
// death effect sets off its own. Main loop only.
#include <cstdint>
#include <vector>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class LocalPlayer;

class EnemyExplosion : public Component {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;
  using RadiusDamageArea = Korvane::ConfigData::Models::RadiusDamageArea;
  static constexpr int kBufferSize = 200;

  Ref<Transform> explosionPoint;
  Ref<GameObject> explosion;
  float playerRadius = 5;
  float botRadius = 5;
  int maskWall = 0;
  int maskBody = 0;
  bool AllowMultiDamage = false;
  bool SuicideAttack = false;
  bool RootAttack = false;
  bool IsExplosion = true;
  bool IsRandomDamageMinMax = false;
  int32_t damage = 0;
  Ref<AmmoAttribute> ammoAttribute;
  List<Ref<RadiusDamageArea>> RadiusDamageAreas;

  void Init(const List<Ref<RadiusDamageArea>>& radiusDamageAreas, bool isExplosion, const Ref<AmmoAttribute>& ammo,
            int32_t flatDamage);
  void SetExplosion(bool isExplosion) { IsExplosion = isExplosion; }
  void SetIsDead(bool dead);
  int32_t GetDamage(Vector3 victimPosition, bool isPlayer) const;
  void TryDamage(const Ref<Collider>& collider, bool isPiercingDamage);
  void TryDamageWall(Vector3 explosionPos, const Ref<Collider>& collider);
  void CheckWallsForExplosion();
  void Explode();
  void TryShake(const Ref<AmmoAttribute>& data);

 private:
  Routine Explosion();
  Vector3 Center() const;
  Ref<LocalPlayer> LocalPlayerOnce();
  bool Seen(const GameObject* object) const;
  Ref<LocalPlayer> _localPlayer;
  std::vector<Ref<Collider>> overlapResults_ = std::vector<Ref<Collider>>(kBufferSize);
  std::vector<const GameObject*> hit_;
};
