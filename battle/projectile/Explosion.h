#pragma once
// A pooled explosion: it finds every body within its radius, hands each (one per enemy, one per
// other object) to the player shooter's hit routine with a damage that falls off over the
// ammunition's rings, scores it, lets each enemy choose its death pose and show the rocket's
// effect, and may set the player on fire. ExplosionSetting is the enemies' own blast: its damage
// and radius come from the enemy's statistics, the damage is the same everywhere in the radius,
// and it resolves one frame after it is started, at the object's position then. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/gen/Forward.h"
#include "config/gen/arsenal.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class RocketEffect;
class BotNetwork;
class LocalPlayer;

// The special effect a player's rocket carries.
enum class EffectType : int32_t { None = 0, Electricity = 1, Frozen = 2, Flame = 3 };

// Shakes the local player's view for a blast at a point, when the ammunition asks for it and the
// player is closer than its shake distance; a larger violence gives a smaller shake.
void ShakeViewNear(const Ref<LocalPlayer>& local, Vector3 at,
                   const Ref<Korvane::ConfigData::Models::AmmoAttribute>& data);

class explosionForce : public Component {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;
  using Weapon = Korvane::ConfigData::Models::Weapon;
  static constexpr int kBufferSize = 100;

  bool StaticDamage = false;
  bool KillLocal = true;
  float radius = 5;
  int32_t damage = 150;
  Ref<AudioSource> myaudio;
  std::vector<AudioClipRef> explodeSounds;
  Vector3 myrotation;
  int maskBody = 0;
  std::vector<Ref<GameObject>> ExplosionList;
  Ref<SkillPoison> flame;
  Ref<AmmoAttribute> ammoAttribute;
  int32_t weaponId = 0;
  Ref<Weapon> weapon;
  int32_t DeadByExplosion = 0;
  bool shooterIsPlayer = true;
  int32_t shooterID = -1;
  ::EffectType effectType = ::EffectType::None;
  // The damage factor of each bonus effect; without a table the effect changes no damage.
  std::shared_ptr<const RocketEffect> rocketEffectData;

  void SetShooter(bool isPlayer, int32_t id, int32_t deadByExplosion, ::EffectType effect);
  void SetData(const Ref<AmmoAttribute>& data, float scale, const Ref<Collider>& collider,
               const Ref<SkillPoison>& burn);
  void SetWeaponDamage(float value);
  void SetWeapon(const Ref<Weapon>& w) { weapon = w; }
  bool SetShooterIsPlayer(bool isPlayer) {
    shooterIsPlayer = isPlayer;
    return true;
  }
  // Starts the explosion: rotation, sound, search and damage, shake.
  void Init();
  void RemotePlaySound(int32_t id);
  // The clip of a weapon's explosion, or null.
  AudioClipRef GetSoundIndexByWeaponId(int32_t id) const;
  // The search and the damage of everything found.
  void Explosion();
  virtual void TryDamage(const Ref<Collider>& collider, bool isPiercingDamage, const Ref<BotNetwork>& botNet);
  // Shakes the player's view when the blast is close enough.
  virtual void TryShake(const Ref<AmmoAttribute>& data);
  virtual int32_t GetDamage(Vector3 victimPosition, int32_t currentDamage);
  bool IsPveMode() const;

 protected:
  void OnEnable() override;
  // The local player, looked up once it exists.
  Ref<LocalPlayer> LocalPlayerOnce();

 private:
  bool Seen(const Transform* node) const;
  std::vector<Ref<Collider>> overlapResults_ = std::vector<Ref<Collider>>(kBufferSize);
  std::vector<const Transform*> hitNodes_;
  Ref<LocalPlayer> _localPlayer;
};

class ExplosionSetting : public explosionForce {
 public:
  Ref<BotNetwork> bot;

  void SetBotNet(const Ref<BotNetwork>& b) { bot = b; }
  // As SetData, leaving the burn alone: an enemy blast never burns the player.
  void AddData(const Ref<AmmoAttribute>& data, float scale);
  void StartExplosion(int32_t RadiusDamageAreasIndex, bool isRadiusDamageOut, float mutipleDamage);
  void StartExplosion(int32_t flatDamage, float flatRadius);
  int32_t GetDamage(Vector3 victimPosition, int32_t currentDamage) override;

 private:
  Routine DelayExplosion();
};
