/*
 * Resolves enemy display names, supplies the enemy hit-box configuration and destroys an enemy
 * whose detector meets another trigger. Names pass through the localisation lookup or come as
 * fixed text from the header.
 */
#include "battle/enemy/BotType.h"

#include "battle/flow/BotNetwork.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/VMF_Helper.h"

std::string BotType::GetI2(const std::string& content) {
  try {
    // A key without a translation and a lookup that throws both end in the key itself, so callers
    // always get text to show.
    return VMF_Helper::GetI2(Str(content)).ValueOr(content);
  } catch (const std::exception&) {
    return content;
  }
}

std::string BotType::GetNameByType(int type) {
  switch (type) {
    case 1:
      return bot_type1_name();
    case 2:
      return bot_type2_name();
    case 3:
      return bot_type3_name();
    case 4:
      return bot_type4_name();
    case 5:
      return bot_type5_name();
    case 6:
      return bot_type6_name();
    case 7:
      return bot_type7_name();
    case 8:
      return bot_type8_name();
    case 9:
      return bot_type9_name();
    case 10:
      return bot_type10_name();
    case 11:
      return bot_type11_name();
    default:
      return bot_type0_name();
  }
}

Ref<Korvane::ConfigData::Models::HitBoxConfig> EnemyCollider::GetHitBoxConfig() {
  return ConfigDataHelper::GetPVEHitBoxConfig();
}

void EnemyDetect::Awake() { bot = GetComponentInParent<BotNetwork>(true); }

void EnemyDetect::OnTriggerEnter(Collider& other) {
  if (!other.IsTrigger() || !bot) return;
  // The explosion is set before the damage, so it is already in place when the damage is handled.
  // Without a profile the house ID passed is 0.
  bot->SetExplosion();
  bot->BotTakeDamage(false, bot->Profile ? bot->Profile->CurrentHouseID : 0, 1000, false);
}
