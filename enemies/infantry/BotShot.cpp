/*
 * Fires a soldier's rifle on a countdown that FixedUpdate runs down while his AI state says he is
 * attacking. During that time he turns toward the target, and once the count is below zero
 * Fire_FireABullet starts the flash and sound coroutine, which refills the countdown, and casts
 * the ray. The ray lives in the static HitScanShot, which takes all it needs as arguments.
 */
#include "enemies/infantry/BotShot.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/infantry/BotEffects.h"

Ref<Korvane::ConfigData::Models::EnemyStats> BotShot::Stats() const {
  return bot && bot->state ? bot->state->enemyStats : nullptr;
}

void BotShot::Awake() {
  bot = GetComponent<BotNetwork>();
  // The random part is rolled once, so an attack duration of 2 gives this soldier a fixed delay
  // between 2 and 3 s. Without statistics the field's default stays.
  if (auto stats = Stats()) attackDelay = stats->attackDuration + BattleRandom::Source().Range(0.0f, 1.0f);
  taget = PlayerManager::myPlayer;
}

void BotShot::Start() {
  currentTrans = GetTransform();
  if (effectSource && Muzzle) {
    // One effect object is created under the muzzle and switched on and off for the shots, not
    // created anew.
    effectObject = EngineObject::Instantiate(effectSource, Muzzle);
    effectObject->GetTransform()->SetLocalPosition(Vector3::Zero());
    effectObject->SetActive(false);
  }
  attackDelayTimeCount = attackDelay;
}

void BotShot::FixedUpdate() {
  if (!bot || !bot->state || !bot->state->isAttacking) {
    // Refilling while he is not attacking makes the first shot come a full delay after an attack
    // begins.
    attackDelayTimeCount = attackDelay;
    return;
  }
  attackDelayTimeCount -= Time::FixedDeltaTime();
  StartAttack();
}

void BotShot::StartAttack() {
  RotaToTarget();
  if (attackDelayTimeCount < 0) Fire_FireABullet(taget);
}

void BotShot::RotaToTarget() {
  if (!taget || !currentTrans) return;
  const Vector3 d = taget->Position() - currentTrans->Position();
  // A zero vector gives LookRotation no direction to face.
  if (d.SqrMagnitude() == 0) return;
  currentTrans->SetRotation(Quaternion::RotateTowards(currentTrans->Rotation(), Quaternion::LookRotation(d),
                                                      kTurnSpeed * Time::FixedDeltaTime()));
}

Routine BotShot::Attack() {
  if (effectObject) effectObject->SetActive(true);
  if (soundObject) soundObject->SetActive(true);
  // This refill spaces the shots; without it FixedUpdate would fire again on the next tick.
  attackDelayTimeCount = attackDelay;
  if (bot) bot->Fire.Publish();
  if (Muzzle && taget) Muzzle->LookAt(*taget);
  co_await WaitForSeconds(0.5f);
  if (effectObject) effectObject->SetActive(false);
  if (soundObject) soundObject->SetActive(false);
}

void BotShot::HitScanShot(const Ref<BotNetwork>& bot, const Ref<Transform>& Muzzle, const Ref<Transform>& Target,
                          int layerHit, RaycastHit& hit) {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats =
      bot && bot->state ? bot->state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
  Vector3 aim = Target->Position();
  // Friendly soldiers aim up to 1.5 units above the target's position, before the spread is added.
  if (stats && stats->IsFriend) aim = aim + Vector3::Up() * BattleRandom::Source().Range(0.0f, 1.5f);
  const bool atPlayer = bot && bot->state && bot->state->targetIsPlayer;
  const float inaccuracy = stats ? (atPlayer ? stats->attackInaccuracy : stats->attackOnBotInaccuracy) : 0;
  const ::Random::Vec3 u = BattleRandom::Source().InsideUnitSphere();
  const Vector3 origin = Muzzle->Position();
  // The spread shifts the aim point, not the angle: with an inaccuracy of 0.5 the line passes
  // within 0.5 units of the aim point at any distance. Without statistics it is 0.
  const Vector3 direction = aim + Vector3{u.x, u.y, u.z} * inaccuracy - origin;
  Vector3 end = origin + direction * 1000.0f;
  if (Physics::Raycast(origin, direction, hit, 1000, layerHit)) {
    end = hit.point;
    if (hit.collider->CompareTag("Player")) {
      // The damage roll is cut toward zero, so 12.9 is passed on as 12.
      if (stats)
        TUtilities::ProcessBulletsHitNonRaycast(static_cast<int32_t>(std::trunc(BattleRandom::Source().Range(
                                                    stats->damageMinPercent, stats->damageMaxPercent))),
                                                bot->Profile ? bot->Profile->CurrentHouseID : 0);
    } else if (!(stats && stats->findPlayerOnly)) {
      // A weak point of a target that lists none is hit as its body is.
      TUtilities::ProcessBulletHitOnBot(hit, bot, true, true);
    }
    // A hit on flesh is kept by the shooter's own hit effects: its blood shows there when the
    // shooter is hit next.
    if (bot && (hit.collider->CompareTag("Head") || hit.collider->CompareTag("Body") ||
                hit.collider->CompareTag("AutoPodium") || hit.collider->CompareTag("flesh")))
      if (Ref<BotEffects> effects = bot->GetComponent<BotEffects>()) effects->SetHitPoin(hit);
  }
  BattleTrace::Shot(false, bot ? bot->Id() : 0, origin, end);
}

void BotShot::Fire_FireABullet(const Ref<Transform>& Target) {
  // A bullet count of zero still fires; a negative one blocks the shot.
  if (!Target || !Muzzle || bullets < 0 || !GetGameObject()->ActiveInHierarchy()) return;
  // With a delay under half a second the earlier coroutine would still be waiting and would switch
  // off the new flash too soon.
  if (!attackCoroutine.IsNull()) StopCoroutine(attackCoroutine);
  attackCoroutine = StartCoroutine(Attack());
  HitScanShot(bot, Muzzle, Target, layerHit, hit);
  if (bot) bot->Fire.Publish();
}
