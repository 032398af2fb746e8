/*
 * Takes explosions and rockets from the battle's object pool, sets them up and places them. The
 * explosion forms differ in where the damage comes from: an enemy's stats, flat numbers or
 * ammunition data. The rocket forms check their arguments where they need to, take a copy, pass
 * the flight and damage settings to the matching RocketMove::SetupRocket and finish in Place.
 * Setup may come before placing because a rocket chooses its flight only at the end of the frame.
 */
#include <string>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"

// Explosions and enemy projectiles taken from the battle's object pool.

namespace M = Korvane::ConfigData::Models;

namespace {
// Gives an empty reference when there is no pool or no template, so callers test the result rather
// than the pool.
Ref<GameObject> Take(const Ref<GameObject>& source) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  return pool && source ? pool->PopFromPool(source) : Ref<GameObject>();
}

// Empty when the bot, its state or the stats are missing; a non-empty result therefore also proves
// that botNet is set.
Ref<M::EnemyStats> StatsOf(const Ref<BotNetwork>& botNet) {
  return botNet && botNet->state ? botNet->state->enemyStats : Ref<M::EnemyStats>();
}

// The missing arguments in the order the forms test them; true when one is missing (logged).
bool Missing(bool testSource, const Ref<GameObject>& source, bool testTarget, const Ref<Transform>& target,
             bool testBot, const Ref<BotNetwork>& botNet) {
  // Only the first missing argument is reported. With both the source and the target missing, the
  // log names the source.
  const char* what = nullptr;
  if (testSource && !source)
    what = "rocketSource Null ở Obj: ";
  else if (testTarget && !target)
    what = "target Null ở Obj: ";
  else if (testBot && !botNet)
    what = "BotNetwork Null ở Obj: ";
  if (!what) return false;
  // The object's name is added only when there is a bot to read it from, so the message about a
  // missing bot ends without one.
  const std::string name = botNet ? TUtilities::stringColor(botNet->GetGameObject()->Name()) : std::string();
  Debug::LogError(what + name + " Kiểm tra lại đi kìa.");
  return true;
}

Ref<RocketMove> Place(const Ref<GameObject>& copy, const Ref<RocketMove>& rocket, Vector3 startPos,
                      Quaternion startRota) {
  // A copy without a RocketMove is still placed, though the caller gets an empty reference.
  // Without a copy there is nothing to place and rocket is empty too.
  if (!copy) return rocket;
  copy->GetTransform()->SetPosition(startPos);
  copy->GetTransform()->SetRotation(startRota);
  return rocket;
}
}  // namespace

void TUtilities::SpawmExplosion(const Ref<GameObject>& explosionObject, const Ref<BotNetwork>& botNet, Vector3 spawmPot,
                                int32_t RadiusDamageAreasIndex, bool isOutRadiusDamage, bool shooterIsPlayer,
                                int32_t shootrtId, int32_t DeadByExplosion, float mutipleDamage) {
  // The stats are tested before the pool is used, so an enemy without them takes no copy.
  Ref<M::EnemyStats> stats = StatsOf(botNet);
  if (!stats) return;
  Ref<GameObject> copy = Take(explosionObject);
  if (!copy) return;
  copy->GetTransform()->SetRotation(botNet->GetTransform()->Rotation());
  // A copy without an ExplosionSetting is still turned and placed, but no damage is set up for it.
  if (Ref<ExplosionSetting> blast = copy->GetComponent<ExplosionSetting>()) {
    blast->SetBotNet(botNet);
    blast->AddData(stats->AmmoAttribute, 1);
    // A blast that is not the player's is its enemy's: the hits it makes name that enemy.
    blast->SetShooter(shooterIsPlayer, shooterIsPlayer ? shootrtId : ShooterId(botNet), DeadByExplosion,
                      ::EffectType::None);
    // Started last, once the bot, the ammunition and the shooter are set. The index selects the
    // damage area, so this form passes no damage number of its own.
    blast->StartExplosion(RadiusDamageAreasIndex, isOutRadiusDamage, mutipleDamage);
  }
  // The blast resolves a frame later, where the copy stands then.
  copy->GetTransform()->SetPosition(spawmPot);
}

void TUtilities::SpawmExplosion(const Ref<GameObject>& explosionObject, int32_t damage, float radious, Vector3 spawmPot,
                                bool shooterIsPlayer, int32_t shootrtId, bool isShakeCamera, float shakeViolence,
                                float maxDistanShake, float mutipleDamage) {
  Ref<GameObject> copy = Take(explosionObject);
  if (!copy) return;
  // The multiplier is applied once, here; the ring and the start call below both take the scaled
  // value. Damage 75 with a multiplier of 1.5 gives 112.5 in the ring and 112 in the call, which
  // takes whole numbers.
  const float scaled = static_cast<float>(damage) * mutipleDamage;
  if (Ref<ExplosionSetting> blast = copy->GetComponent<ExplosionSetting>()) {
    // Each blast gets ammunition data of its own with a single ring, so flat damage needs no
    // configuration entry and changes none.
    auto ammo = New<M::AmmoAttribute>();
    ammo->CameraShakeViolence = shakeViolence;
    ammo->MaxDistanceShake = maxDistanShake;
    ammo->ShakeCamera = isShakeCamera;
    auto ring = New<M::RadiusDamageArea>();
    ring->Radius = radious;
    ring->PVEDamage = scaled;
    ammo->RadiusDamageAreas = NewList<Ref<M::RadiusDamageArea>>({ring});
    blast->AddData(ammo, 1);
    blast->SetShooter(shooterIsPlayer, shootrtId, 0, ::EffectType::None);
    blast->StartExplosion(TruncToInt32(scaled), radious);
  }
  copy->GetTransform()->SetPosition(spawmPot);
}

void TUtilities::SpawmExplosion(const Ref<GameObject>& explosionObject, const Ref<AmmoAttribute>& ammoAttribute,
                                Vector3 spawmPot, bool shooterIsPlayer, int32_t shootrtId, float mutipleDamage) {
  Ref<GameObject> copy = Take(explosionObject);
  if (!copy) return;
  // Placed before the tests below, so that every early return leaves the copy at the requested
  // spot.
  copy->GetTransform()->SetPosition(spawmPot);
  // Without rings the copy stays a harmless effect.
  if (!ammoAttribute || !ammoAttribute->RadiusDamageAreas || ammoAttribute->RadiusDamageAreas->empty()) return;
  const Ref<M::RadiusDamageArea>& first = ammoAttribute->RadiusDamageAreas->front();
  Ref<ExplosionSetting> blast = copy->GetComponent<ExplosionSetting>();
  if (!blast || !first) return;
  blast->AddData(ammoAttribute, 1);
  blast->SetShooter(shooterIsPlayer, shootrtId, 0, ::EffectType::None);
  // The multiplier scales only the number passed here; the ammunition data itself stays unchanged.
  // A ring of 120.5 with a multiplier of 1.5 gives 180.75, passed as 180.
  blast->StartExplosion(TruncToInt32(first->PVEDamage * mutipleDamage), first->Radius);
}

Ref<RocketMove> TUtilities::SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                        const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                        bool isPlayerShoot, bool isFollowRocket, int32_t rocketType,
                                        float moveSpeedInput, float timeAutoExplosion, float mutipleDamage) {
  // The template's own turn rate is kept.
  return SpwamRocket(rocketSource, target, botNet, startPos, startRota, -1.0f, isPlayerShoot, isFollowRocket,
                     rocketType, moveSpeedInput, timeAutoExplosion, mutipleDamage);
}

Ref<RocketMove> TUtilities::SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                        const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                        float rotaSpeedInput, bool isPlayerShoot, bool isFollowRocket,
                                        int32_t rocketType, float moveSpeedInput, float timeAutoExplosion,
                                        float mutipleDamage) {
  // Tested before Take, so a refused call leaves the pool untouched and returns an empty
  // reference.
  if (Missing(true, rocketSource, true, target, true, botNet)) return {};
  Ref<GameObject> copy = Take(rocketSource);
  Ref<RocketMove> rocket = copy ? copy->GetComponent<RocketMove>() : Ref<RocketMove>();
  // The false in this call is isOutRadiousDamage; the form with isOutRadiousDmg lets the caller
  // choose it.
  if (rocket)
    rocket->SetupRocket(target, botNet, rotaSpeedInput, isPlayerShoot, isFollowRocket, rocketType, moveSpeedInput,
                        false, timeAutoExplosion, mutipleDamage);
  return Place(copy, rocket, startPos, startRota);
}

// The flag between the start position and the rotation tells this form from the others. It calls
// the SetupRocket without a turn rate.
Ref<RocketMove> TUtilities::SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                        const Ref<BotNetwork>& botNet, Vector3 startPos, bool isOutRadiousDmg,
                                        Quaternion startRota, bool isPlayerShoot, bool isFollowRocket,
                                        int32_t rocketType, float moveSpeedInput, float timeAutoExplosion,
                                        float mutipleDamage) {
  if (Missing(true, rocketSource, true, target, true, botNet)) return {};
  Ref<GameObject> copy = Take(rocketSource);
  Ref<RocketMove> rocket = copy ? copy->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (rocket)
    rocket->SetupRocket(target, botNet, isPlayerShoot, isFollowRocket, rocketType, moveSpeedInput, isOutRadiousDmg,
                        timeAutoExplosion, mutipleDamage);
  return Place(copy, rocket, startPos, startRota);
}

Ref<RocketMove> TUtilities::SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                        int32_t damage, int32_t radious, Vector3 startPos, Quaternion startRota,
                                        bool isPlayerShoot, int32_t shooterID, bool isFollowRocket, int32_t rocketType,
                                        float moveSpeedInput, float timeAutoExplosion, float mutipleDamage) {
  // This form tests nothing: a missing target still takes a copy.
  Ref<GameObject> copy = Take(rocketSource);
  // A missing template is not logged either: Take gives no copy and the result is empty. Damage,
  // radius and shooter come as plain values, so no bot is needed.
  Ref<RocketMove> rocket = copy ? copy->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (rocket)
    rocket->SetupRocket(target, damage, radious, isPlayerShoot, shooterID, isFollowRocket, rocketType, moveSpeedInput,
                        false, timeAutoExplosion, mutipleDamage);
  return Place(copy, rocket, startPos, startRota);
}

Ref<RocketMove> TUtilities::SpwamRocket(const Ref<GameObject>& rocketSource, Vector3 destination,
                                        const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                        float /*rotaSpeedInput*/, bool isPlayerShoot, bool isFollowRocket,
                                        int32_t rocketType, float moveSpeedInput, float timeAutoExplosion,
                                        float mutipleDamage) {
  // There is no Transform to test here, so the target test is switched off and an empty one is
  // passed. The rocket gets a fixed point and does not follow a moving object.
  if (Missing(true, rocketSource, false, {}, true, botNet)) return {};
  Ref<GameObject> copy = Take(rocketSource);
  Ref<RocketMove> rocket = copy ? copy->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (rocket)
    rocket->SetupRocket(destination, botNet, isPlayerShoot, isFollowRocket, rocketType, moveSpeedInput, false,
                        timeAutoExplosion, mutipleDamage);
  return Place(copy, rocket, startPos, startRota);
}
