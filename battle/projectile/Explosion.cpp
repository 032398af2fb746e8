/*
 * Resolves a blast in one pass: Explosion gathers colliders in the radius, reduces them to one
 * entry per enemy or other object, and sends each through TryDamage, where GetDamage sets the
 * amount and the local player's shooter applies and scores it. Callers fill in shooter, data and
 * damage first, then call Init, which plays the sound, searches and shakes the view.
 * ExplosionSetting skips Init: it picks damage and radius from the enemy's statistics and runs the
 * search a frame later. Without a local player and its shooter, no damage is dealt.
 */
#include "battle/projectile/Explosion.h"

#include <algorithm>
#include <string>

#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/CameraShake.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"
#include "battle/projectile/RocketEffect.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "framework/SoundManager.h"

namespace M = Korvane::ConfigData::Models;

namespace {
constexpr int32_t kFlameShooter = -40;
constexpr int kOwnParentDeathPose = 5;
}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

void explosionForce::OnEnable() {
  // SetShooter only switches a variant on, so those left on by an earlier use must be switched off
  // here or two effects would show together.
  for (const Ref<GameObject>& variant : ExplosionList)
    if (variant) variant->SetActive(false);
  if (!StaticDamage) return;
  // A napalm ground fire configures itself from the player's strike.
  SetShooter(false, -1, 0, ::EffectType::None);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<M::SupporterAttribute> napalm = player ? player->GetNapalmStrike() : Ref<M::SupporterAttribute>();
  if (!napalm) return;
  // The order counts: SetData supplies the radius and weaponId that Init uses for the search and
  // the sound, so Init comes last.
  SetShooter(true, 1, 0, ::EffectType::None);
  damage = napalm->Damage;
  SetData(napalm->AmmoAttribute, 1, {}, {});
  Init();
}

void explosionForce::SetShooter(bool isPlayer, int32_t id, int32_t deadByExplosion, ::EffectType effect) {
  shooterIsPlayer = isPlayer;
  shooterID = id;
  DeadByExplosion = deadByExplosion;
  effectType = effect;
  // The effect value doubles as the index into ExplosionList. A negative value becomes a huge
  // size_t and fails the bounds test, so it switches nothing on.
  const auto index = static_cast<size_t>(effect);
  if (index < ExplosionList.size() && ExplosionList[index]) ExplosionList[index]->SetActive(true);
}

// Clears DeadByExplosion, so a caller that wants a death pose must call SetShooter afterwards. The
// radius comes from the last ring, which GetDamage treats as the outermost: a Radius of 6 at scale
// 1.5 searches 9 units. Without usable rings the earlier radius stays.
void explosionForce::SetData(const Ref<AmmoAttribute>& data, float scale, const Ref<Collider>&,
                             const Ref<SkillPoison>& burn) {
  flame = burn;
  DeadByExplosion = 0;
  ammoAttribute = data;
  if (data && data->RadiusDamageAreas && !data->RadiusDamageAreas->empty() && data->RadiusDamageAreas->back())
    radius = data->RadiusDamageAreas->back()->Radius * scale;
  if (Ref<LocalPlayer> local = LocalPlayerOnce())
    if (local->PlayerInventory)
      if (Ref<M::WeaponData> current = local->PlayerInventory->GetWeaponData()) weaponId = current->WeaponId;
}

void explosionForce::SetWeaponDamage(float value) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const float scale = player ? player->GetSupportGunDamageScale() : 1;
  // Cut toward zero after scaling: 75 at a scale of 1.5 is 112.5 and becomes 112.
  damage = TruncToInt32(value * scale);
}

bool explosionForce::IsPveMode() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->IsPVEMode();
}

// An empty result is not held on to: while the player does not exist yet, each call looks again.
Ref<LocalPlayer> explosionForce::LocalPlayerOnce() {
  if (!_localPlayer) _localPlayer = PlayerManager::_localPlayer;
  return _localPlayer;
}

// ---- start, sound ---------------------------------------------------------------------------------

void explosionForce::Init() {
  GetTransform()->SetEulerAngles(myrotation);
  RemotePlaySound(weaponId);
  Explosion();
  TryShake(ammoAttribute);
}

void explosionForce::RemotePlaySound(int32_t id) {
  // The source is found and routed to the master mixer on first use; later calls reuse it.
  if (!myaudio) {
    myaudio = GetComponent<AudioSource>();
    Ref<SoundManager> sound = SoundManager::Instance;
    if (myaudio && sound && sound->soundMixerMaster) myaudio->SetOutputAudioMixerGroup(sound->soundMixerMaster);
  }
  if (!myaudio || !myaudio->IsActiveAndEnabled()) return;
  if (AudioClipRef clip = GetSoundIndexByWeaponId(id)) myaudio->PlayOneShot(clip, 1);
}

AudioClipRef explosionForce::GetSoundIndexByWeaponId(int32_t id) const {
  // An index beyond the configured clips gives a null clip, which RemotePlaySound takes as
  // silence.
  auto clip = [this](size_t index) { return index < explodeSounds.size() ? explodeSounds[index] : AudioClipRef(); };
  switch (id) {
    case 3:
    case 21:
    case 23:
    case 29:
    case 31:
    case 32:
      return clip(2);
    case 8:
    case 24:
    case 27:
      return clip(1);
    case 22:
    case 25:
    case 28:
      return clip(6);
    default:
      return clip(0);
  }
}

// ---- search and damage ----------------------------------------------------------------------------

bool explosionForce::Seen(const Transform* node) const {
  return std::find(hitNodes_.begin(), hitNodes_.end(), node) != hitNodes_.end();
}

void explosionForce::Explosion() {
  // The query writes its answer first and clears the rest of the buffer.
  const Vector3 center = GetTransform()->Position();
  // At most kBufferSize colliders, 100, can come back, because the buffer is never resized.
  const int found = Physics::OverlapSphereNonAlloc(center, radius, overlapResults_, maskBody);
  hitNodes_.clear();
  if (BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("explosion")
                          .Point("at", center)
                          .Num("radius", radius)
                          .Int("damage", damage)
                          .Bool("byPlayer", shooterIsPlayer)
                          .Int("found", found));
  for (int i = 0; i < found; ++i) {
    const Ref<Collider> collider = overlapResults_[static_cast<size_t>(i)];
    if (!collider || collider->GetGameObject()->IsStatic()) continue;
    const Ref<Transform> root = collider->GetTransform()->Root();
    // One root can hold several enemies, so a root already seen ends the search only for colliders
    // not tagged Enemy. Enemy colliders go on to the hub loop, where each hub is checked on its
    // own.
    if (Seen(root.Get()) && !collider->CompareTag("Enemy")) continue;
    std::vector<Ref<BotNetwork>> hubs = root->GetGameObject()->GetComponentsInChildren<BotNetwork>();
    // No hub below the root means a plain object or the player. The root is remembered, so a body
    // with several colliders is hurt once.
    if (hubs.empty()) {
      if (!Seen(root.Get())) hitNodes_.push_back(root.Get());
      TryDamage(collider, false, {});
      continue;
    }
    for (const Ref<BotNetwork>& hub : hubs) {
      if (!hub || hub->Dead || Seen(hub->GetTransform().Get())) continue;
      // Noted before the damage, so further colliders of the same enemy cannot hurt it a second
      // time.
      hitNodes_.push_back(hub->GetTransform().Get());
      // The pose must be chosen before TryDamage, since that call may kill the enemy. A hub with a
      // parent of its own gets kOwnParentDeathPose instead of the blast's value.
      hub->GetDeadByExplosionType(center, hub->GetTransform()->Parent() ? kOwnParentDeathPose : DeadByExplosion);
      TryDamage(hub->GetGameObject()->GetComponentInChildren<Collider>(), false, hub);
      hub->SocketO_OnGetEffect.Publish(static_cast<int>(effectType), Ref<GameObject>());
      // A survivor forgets the blast pose, so a later death from another cause does not use it.
      if (!hub->Dead) hub->DeadByExplosion = 0;
    }
  }
}

void explosionForce::TryDamage(const Ref<Collider>& collider, bool isPiercingDamage, const Ref<BotNetwork>& botNet) {
  Ref<LocalPlayer> local = LocalPlayerOnce();
  if (!collider || !local || !local->PlayerShooter) return;
  // Distance is measured to the transform of the collider, not to the nearest point of its
  // surface.
  int32_t d = GetDamage(collider->GetTransform()->Position(), damage);
  if (rocketEffectData) {
    // The one tank whose armour a frozen rocket does not weaken.
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
    const bool frozenPanzer = effectType == ::EffectType::Frozen && kind && kind->Model == "Tank_Panzer-IB";
    if (!frozenPanzer) d = rocketEffectData->SetDamageByEffect(static_cast<int>(effectType), d);
  }
  // Zero damage ends here, before the hit, the burn and the score.
  if (d == 0) return;
  PlayerShooter::HitRequest hit;
  hit.dam = hit.damReliability = d;
  hit.target = collider;
  hit.isPiercingDamage = isPiercingDamage;
  hit.slot = PlayerShooter::DamageSlot::Body;
  hit.weapon = weapon;
  hit.bulletEnd = collider->GetTransform()->Position();
  hit.killLocal = !StaticDamage && KillLocal && !shooterIsPlayer;
  hit.shooterIsPlayer = shooterIsPlayer;
  hit.shooterID = shooterID;
  hit.isSniper = false;
  hit.isBullet = false;
  PlayerShooter::HitOutcome out;
  local->PlayerShooter->HandleHit(hit, out);
  // The burn is separate from the hit damage and reaches only a collider tagged Player; a null
  // flame means no burn.
  if (flame && collider->CompareTag("Player") && local->PlayerHealth)
    local->PlayerHealth->OnTakeDamageFlame(kFlameShooter, flame->Health, flame->Time);
  local->PlayerShooter->HandleScore(shooterIsPlayer, true, out.killed, d, weaponId);
}

void ShakeViewNear(const Ref<LocalPlayer>& local, Vector3 at, const Ref<M::AmmoAttribute>& data) {
  if (std::shared_ptr<PlayerRig> rig = PlayerRig::Current()) rig->ShakeView(local, at, data);
}

void explosionForce::TryShake(const Ref<AmmoAttribute>& data) {
  if (data) ShakeViewNear(LocalPlayerOnce(), GetTransform()->Position(), data);
}

// Adds the bonus of the innermost ring holding the victim, then scales by distance within that
// ring, except in ring 0, which deals the full sum. With damage 100, radii 2, 8 and 16 and bonuses
// 50, 20 and 0, a victim at 4 takes (100 + 20) * (1 - 4 / 8) = 60, and one at 1 takes 150. Rings
// must be ordered from smallest to largest.
int32_t explosionForce::GetDamage(Vector3 victimPosition, int32_t currentDamage) {
  if (!ammoAttribute || !ammoAttribute->RadiusDamageAreas || ammoAttribute->RadiusDamageAreas->empty())
    return currentDamage;
  const float dist = (victimPosition - GetTransform()->Position()).Magnitude();
  const auto& rings = *ammoAttribute->RadiusDamageAreas;
  float bonus = 0;
  float falloff = 1;
  bool core = false;
  // From the outermost ring in: the last ring that holds the victim is the innermost one.
  for (size_t i = rings.size(); i-- > 0;) {
    const Ref<M::RadiusDamageArea>& ring = rings[i];
    if (!ring || ring->Radius < dist) continue;
    bonus = ring->PVEDamage;
    falloff = 1 - dist / ring->Radius;
    core = i == 0;
  }
  float value = static_cast<float>(currentDamage) + bonus;
  if (!core) value *= falloff;
  return TruncToInt32(value);
}

// ---- the enemies' blast ---------------------------------------------------------------------------

void ExplosionSetting::AddData(const Ref<AmmoAttribute>& data, float scale) { SetData(data, scale, {}, flame); }

// The radius has already decided who is hit, so distance changes nothing here.
int32_t ExplosionSetting::GetDamage(Vector3, int32_t currentDamage) { return currentDamage; }

// The flag picks the ring list: the enemy's own statistics when set, otherwise its ammunition.
// Both paths prepare an error text, which is logged only if the index finds no ring.
void ExplosionSetting::StartExplosion(int32_t RadiusDamageAreasIndex, bool isRadiusDamageOut, float mutipleDamage) {
  if (!bot) {
    Debug::LogError("<color=#54fc1c>BotNetwork</color> null rùi tìm xem tại sao kìa");
    return;
  }
  Ref<M::EnemyStats> stats = bot->Kind();
  const std::string id = std::to_string(stats ? stats->Id : 0);
  const std::string index = std::to_string(RadiusDamageAreasIndex);
  List<Ref<M::RadiusDamageArea>> rings;
  std::string missing;
  if (isRadiusDamageOut) {
    rings = stats ? stats->RadiusDamageAreas : List<Ref<M::RadiusDamageArea>>();
    missing = !rings ? "Chưa config <color=#54fc1c>RadiusDamageAreas</color> Trong enemyStats Của Bot có ID là "
                       "<color=#fc1c41>" +
                           id + "</color>"
                     : "Chưa config <color=#54fc1c>RadiusDamageAreas</color> <color=#54fc1c>index[" + index +
                           "]</color> Trong enemyStats Của Bot có ID là <color=#fc1c41>" + id + "</color>";
  } else {
    Ref<AmmoAttribute> ammo = stats ? stats->AmmoAttribute : Ref<AmmoAttribute>();
    if (ammo) rings = ammo->RadiusDamageAreas;
    missing =
        !ammo ? "Chưa config <color=#54fc1c>AmmoAttribute</color> Của Bot có ID là <color=#fc1c41>" + id + "</color>"
              : "Chưa config <color=#54fc1c>RadiusDamageAreas</color> <color=#54fc1c>index[" + index +
                    "]</color> Trong AmmoAttribute Của Bot có ID là <color=#fc1c41>" + id + "</color>";
  }
  if (rings && RadiusDamageAreasIndex >= 0 && static_cast<size_t>(RadiusDamageAreasIndex) < rings->size() &&
      (*rings)[static_cast<size_t>(RadiusDamageAreasIndex)]) {
    const M::RadiusDamageArea& entry = *(*rings)[static_cast<size_t>(RadiusDamageAreasIndex)];
    // A PVEDamage of 25 with a multiplier of 1.5 gives 37.5, stored as 37.
    damage = TruncToInt32(entry.PVEDamage * mutipleDamage);
    // Radii are cut to whole units.
    radius = static_cast<float>(TruncToInt32(entry.Radius));
  } else {
    Debug::LogError(missing);
    // A missing entry still explodes, with fixed values, so a gap in the configuration shows up in
    // the log and not as an absent blast.
    radius = isRadiusDamageOut ? 20.0f : 5.0f;
    damage = 100;
  }
  StartCoroutine(DelayExplosion());
}

void ExplosionSetting::StartExplosion(int32_t flatDamage, float flatRadius) {
  // At least 1, because TryDamage drops a hit of zero; a negative radius becomes 0.
  damage = std::max(1, flatDamage);
  radius = std::max(0.0f, flatRadius);
  StartCoroutine(DelayExplosion());
}

Routine ExplosionSetting::DelayExplosion() {
  // The caller places the object after starting it; the position one frame later counts.
  co_await WaitForNextFrame();
  // Calls the search directly and not through Init, so neither the rotation nor the weapon sound
  // is applied. Damage and radius are fields read now, so a change made during the waiting frame
  // counts.
  Explosion();
  TryShake(ammoAttribute);
}
