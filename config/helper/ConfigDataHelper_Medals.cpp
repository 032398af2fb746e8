// What the multi-kill medals of a battle pay.
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"
#include "config/helper/MapModeKey.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

using RewardTable = Map<int32_t, List<Ref<M::RewardItem>>>;

// The key of the running battle's map in the medal reward tables.
int32_t MedalRewardKey() {
  // Worked keys for a score of 12: boss mode gives 12 x 10 + 9 = 129, and a normal battle at
  // CurrentLevel 2 gives 2 + 120 + 1 = 123. With neither player nor battle, the key is 1.
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  const int32_t score = player ? player->CurrentShoreHoldScore : 0;
  if (player && player->IsShoreHoldBossMode()) return score * 10 + 9;
  // The rank score is the key as it stands, without the factor of 10, so it fits only the Rank
  // tables chosen by TableOf.
  if (player && player->IsShoreHoldRankMode()) return player->CurrentRankShoreHoldScore;
  const std::shared_ptr<MapModeKey> battle = MapModeKey::Current();
  return (battle ? battle->CurrentLevel() : 0) + score * 10 + 1;
}

// A medal outside the five listed gives a null table, which MedalReward turns into a reward of 0.
RewardTable TableOf(const Ref<M::AchievementRewardConfig>& c, E::MedalType medal, bool rank) {
  switch (medal) {
    case E::MedalType::Perfect:
      return rank ? c->RankPerfect : c->Perfect;
    case E::MedalType::Excellent:
      return rank ? c->RankExcellent : c->Excellent;
    case E::MedalType::Great:
      return rank ? c->RankGreat : c->Great;
    case E::MedalType::Welldone:
      return rank ? c->RankWelldone : c->Welldone;
    case E::MedalType::Goodjob:
      return rank ? c->RankGoodjob : c->Goodjob;
    default:
      return nullptr;
  }
}

// Pays the QuantityMin of the first item of the wanted type; later items of that type are not
// added.
int32_t MedalReward(E::MedalType medal, E::RewardType type) {
  try {
    const auto config = config_detail::LoadedConfig();
    if (!config || !config->AchievementRewardConfig) return 0;
    const Ref<ExtendedPlayerData> player = Config::PlayerData;
    const bool rank = player && player->IsShoreHoldRankMode();
    const RewardTable table = TableOf(config->AchievementRewardConfig, medal, rank);
    if (!table) return 0;
    const List<Ref<M::RewardItem>>* items = table->Find(MedalRewardKey());
    // Find can miss the key, or find it with a null list stored under it, so both levels are
    // tested.
    if (!items || !*items) return 0;
    for (const Ref<M::RewardItem>& item : **items)
      if (item && item->RewardType == type) return item->QuantityMin;
  } catch (const std::exception&) {
  }
  // Reached when no item has the wanted type, and also after a caught exception, so a failed
  // lookup pays nothing.
  return 0;
}

}  // namespace

int32_t ConfigDataHelper::GetCashRewardByMedalType(E::MedalType medalType) {
  return MedalReward(medalType, E::RewardType::Currency);
}
int32_t ConfigDataHelper::GetExpRewardByMedalType(E::MedalType medalType) {
  return MedalReward(medalType, E::RewardType::Exp);
}
int32_t ConfigDataHelper::GetRankpointRewardByMedalType(E::MedalType medalType) {
  return MedalReward(medalType, E::RewardType::RankPoint);
}
