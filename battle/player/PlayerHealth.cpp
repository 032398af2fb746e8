/*
 * Takes each reported health value, decides whether it means a hurt, a death or a revival, and
 * publishes the result to listeners. UpdateHealth stores the shooter id first, since the sound
 * choice and the killer report both read it. Once dead, further values are ignored until a respawn
 * mark or a new round clears the flag. Burning does not touch the health here but sends damage to
 * the battle state second by second.
 */
#include "battle/player/PlayerHealth.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/InfoExtensions.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Battle ends that are no death in the fight: won, out of time, left.
bool IsBattleEnd(int32_t shooter) {
  return shooter == static_cast<int32_t>(KilledBy::Win) || shooter == static_cast<int32_t>(KilledBy::Wins) ||
         shooter == static_cast<int32_t>(KilledBy::EndGame);
}
constexpr int32_t kRespawnMark = -100;
}  // namespace

void PlayerHealth::OnEnable() {
  SocketO_HealthValue.Register(Bind<&PlayerHealth::GetHealth>(this), Bind<&PlayerHealth::SetHealth>(this));
  SocketO_IsDead.Register(Bind<&PlayerHealth::GetDead>(this), {});
  SocketO_OutOfRescue.Register(Bind<&PlayerHealth::OnOutOfRescue>(this));
  SocketO_Moving.Register(Bind<&PlayerHealth::OnMoving>(this));
  SocketO_NewRound.Register(Bind<&PlayerHealth::OnNewRound>(this));
}

void PlayerHealth::OnDisable() {
  SocketO_HealthValue.UnRegister();
  SocketO_IsDead.UnRegister();
  SocketO_OutOfRescue.UnRegister();
  SocketO_Moving.UnRegister();
  SocketO_NewRound.UnRegister();
}

void PlayerHealth::UpdateHealth(int32_t shooter, int32_t newHealth) {
  shooterId = shooter;
  // The revival falls through, so the value that came with the mark is applied as well.
  if (shooter == kRespawnMark && isDead) {
    isDead = false;
    SocketO_Dead.Publish(false);
  }
  if (isDead) return;
  int32_t old = currentHealth;
  currentHealth = newHealth;
  if (newHealth < 1)
    OnOutOfRescue();
  else if (newHealth < old)
    PlayHurtSound();
  if (ConditionPublish(shooter)) SocketO_HealthChange.Publish(currentHealth);
}

void PlayerHealth::OnOutOfRescue() {
  isDead = true;
  int32_t shooter = shooterId;
  if (!SoundDead.empty() && !IsBattleEnd(shooter))
    SoundManager::PlaySound(
        SoundDead[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(SoundDead.size())))], 1);
  // The player's own fire is reported under the self-kill mark.
  if (shooter == 1) shooter = -1;
  // The killer goes out before the death, so a listener to the death can already know it.
  SocketO_KilledBy.Publish(shooter);
  SocketO_Dead.Publish(true);
}

bool PlayerHealth::ConditionPublish(int32_t) { return true; }

void PlayerHealth::PlayHurtSound() {
  if (SoundTurretTakeDamage.empty() || IsBattleEnd(shooterId) || shooterId == 35) return;
  if (shooterId == static_cast<int32_t>(KilledBy::Flame)) {
    SoundManager::PlaySound(SoundTurretTakeDamage[0], 1);
    return;
  }
  if (SoundTurretTakeDamage.size() < 2) return;
  // Starts at 1 because position 0 is the burning sound; the size check above keeps the range from
  // being empty.
  int pick = BattleRandom::Source().Range(1, static_cast<int>(SoundTurretTakeDamage.size()));
  SoundManager::PlaySound(SoundTurretTakeDamage[static_cast<size_t>(pick)], 1);
}

void PlayerHealth::OnTakeDamageFlame(int32_t shooter, int32_t health, float time) {
  StartCoroutine(Burn(shooter, health, time));
}

Routine PlayerHealth::Burn(int32_t shooter, int32_t health, float time) {
  int ticks = 0;
  // The test comes after the tick: a time of 2.5 burns three times, and 0 still burns once.
  do {
    co_await WaitForSeconds(1);
    if (currentHealth < 0) co_return;
    InfoExtensions::TakeDamage(shooter, health, InfoExtensions::DamageSlot::Body, {});
    ++ticks;
  } while (static_cast<float>(ticks) < time);
}

void PlayerHealth::OnNewRound(int32_t) {
  isDead = false;
  SocketO_Dead.Publish(false);
  currentHealth = 100;
  SocketO_HealthChange.Publish(100);
}
