/*
 * The player's battle state lives in CustomProperties as integers under string keys. Methods that
 * change it write their entries first and then call SetCustomProperties once, so the publisher
 * receives one consistent snapshot per change. Getters supply a default for a missing entry, while
 * name, level and rank come from Config::PlayerData instead.
 */
#include "battle/flow/InfoExtensions.h"

#include <cmath>

#include "config/helper/Config.h"
#include "engine/core/Time.h"

int32_t InfoExtensions::Read(const char* key, int32_t absent) {
  auto it = CustomProperties.find(key);
  return it == CustomProperties.end() ? absent : it->second;
}

std::string InfoExtensions::GetNickName() {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->AccountName.ValueOr("") : std::string();
}

int32_t InfoExtensions::GetLevel() {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->AccountLevel : 0;
}

int32_t InfoExtensions::GetRankPoint() {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->RankPoint : 0;
}

void InfoExtensions::SetDefaultStats(int32_t health, bool /*live*/) {
  Write(PunPlayerInfos::PlayerHealthProp, health);
  Write(PunPlayerInfos::PlayerShootProp, 0);
  SetCustomProperties();
}

void InfoExtensions::SetCustomProperties() {
  // A copy, so a listener that changes the state sees its own change next time.
  if (publisher_) {
    Publisher publish = publisher_;
    PlayerProperties snapshot = CustomProperties;
    publish(snapshot);
  }
}

void InfoExtensions::Respawn(float percent) {
  // The percent is a fraction: 0.5 with a maxHealth of 100 gives 50.
  Write(PunPlayerInfos::PlayerHealthProp, TruncToInt32(static_cast<float>(maxHealth) * percent));
  Write(PunPlayerInfos::PlayerShootProp, -100);
  SetCustomProperties();
}

// Stores an end time, not a duration. A new call replaces the old end, even with an earlier one.
void InfoExtensions::SetProtect(float time) { protectedTime = Time::TimeSinceStart() + time; }

void InfoExtensions::HealthRegen(float amount) {
  // The sum is truncated, then capped: 90 plus 15.7 gives 105, stored as 100 when that is
  // maxHealth.
  int32_t regen = TruncToInt32(static_cast<float>(GetHealth()) + amount);
  Write(PunPlayerInfos::PlayerHealthProp, regen < maxHealth ? regen : maxHealth);
  Write(PunPlayerInfos::PlayerShootProp, -1);
  SetCustomProperties();
}

int32_t InfoExtensions::GetHealth() { return Read(PunPlayerInfos::PlayerHealthProp, maxHealth); }
int32_t InfoExtensions::GetDeath() { return Read(PunPlayerInfos::PlayerDeathProp, 0); }
int32_t InfoExtensions::GetKill() { return Read(PunPlayerInfos::PlayerKillProp, 0); }
int32_t InfoExtensions::GetShooterId() { return Read(PunPlayerInfos::PlayerShootProp, 0); }

InfoExtensions::DamageSlot InfoExtensions::GetDamageSlot() {
  return static_cast<DamageSlot>(Read(PunPlayerInfos::DamageSlotProp, static_cast<int32_t>(DamageSlot::Body)));
}

// A missing health entry counts as alive, in line with GetHealth reading it as maxHealth.
bool InfoExtensions::IsDead() {
  auto it = CustomProperties.find(PunPlayerInfos::PlayerHealthProp);
  return it != CustomProperties.end() && it->second < 1;
}

void InfoExtensions::TakeDamage(int32_t shooterId, int32_t amount, DamageSlot damageSlot, KilledAction killedAction) {
  if (Time::TimeSinceStart() < protectedTime) return;
  if (std::shared_ptr<NearDeathHelp> help = NearDeathHelp::Current(); help && help->Helping()) {
    float ratio = maxHealth != 0 ? static_cast<float>(GetHealth()) / static_cast<float>(maxHealth) : 0.0f;
    // Rounding up keeps a reduced hit from vanishing: 15 at a factor of 0.5 costs 8, and 1 still
    // costs 1.
    amount = static_cast<int32_t>(std::ceil(help->GetPercentDamageGet(ratio) * static_cast<float>(amount)));
  }
  ForceTakeDamage(shooterId, amount, damageSlot, std::move(killedAction));
}

// Skips the protection time and the near-death reduction that TakeDamage applies. Health is not
// floored at 0, so 30 minus 50 is stored as -20.
void InfoExtensions::ForceTakeDamage(int32_t shooterId, int32_t amount, DamageSlot damageSlot,
                                     KilledAction killedAction) {
  if (amount < 0) return;
  int32_t health = GetHealth() - amount;
  Write(PunPlayerInfos::PlayerHealthProp, health);
  if (damageSlot != GetDamageSlot()) Write(PunPlayerInfos::DamageSlotProp, static_cast<int32_t>(damageSlot));
  if (shooterId != GetShooterId()) Write(PunPlayerInfos::PlayerShootProp, shooterId);
  // The callback runs after the writes but before publishing, so property changes it makes go out
  // in the same snapshot.
  if (killedAction && health <= 0) killedAction();
  SetCustomProperties();
}

void InfoExtensions::LocalWin() {
  Write(PunPlayerInfos::PlayerShootProp, static_cast<int32_t>(KilledBy::Win));
  SetCustomProperties();
}

void InfoExtensions::LocalTakeDamage(int32_t shooterId, int32_t amount, DamageSlot slot) {
  int32_t health = GetHealth();
  // A player already at 0 or below takes no further damage here, and nothing is published.
  if (health < 1) return;
  Write(PunPlayerInfos::PlayerHealthProp, health - amount);
  Write(PunPlayerInfos::PlayerShootProp, shooterId);
  Write(PunPlayerInfos::DamageSlotProp, static_cast<int32_t>(slot));
  SetCustomProperties();
}

void InfoExtensions::Reset() {
  maxHealth = 100;
  protectedTime = 0;
  // Clearing does not publish. GetHealth then reads 100 until a new value is written.
  CustomProperties.clear();
}
