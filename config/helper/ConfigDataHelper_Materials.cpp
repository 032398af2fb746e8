// Material amounts of one main-mode map drop: fixed for rank maps, drawn from weight tables for
// the other kinds.
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"
#include "framework/RandomExtensions.h"

namespace M = Korvane::ConfigData::Models;
using config_detail::LoadedConfig;

namespace {

using AmountLists = Map<int32_t, List<int32_t>>;
using WeightTables = Map<int32_t, Array<float>>;

// The map's list under the first-clear or the replay table; an empty list when either is missing.
List<int32_t> MapList(const AmountLists& firstClear, const AmountLists& replay, int32_t shoreholdId, bool isReplay) {
  const AmountLists& table = isReplay ? replay : firstClear;
  if (table) {
    if (const List<int32_t>* list = table->Find(shoreholdId); list && *list) return *list;
  }
  return NewList<int32_t>();
}

Array<int32_t> Zeros() { return New<ArrayOf<int32_t>>(4, 0); }

// Entries 0 to 3 of the list name each material's weight table; the amount is the drawn index,
// raised to the minimum at entries 4 to 7 when one is listed. A material without a key or table
// gets nothing, whatever its minimum.
Array<int32_t> Drawn(AmountLists M::MaterialDropRateConfig::*firstClear, AmountLists M::MaterialDropRateConfig::*replay,
                     Ref<M::MaterialDropRateItem> M::MaterialDropRateConfig::*rates, int32_t shoreholdId,
                     bool isReplay) {
  auto amounts = Zeros();
  auto config = LoadedConfig();
  if (!config || !config->MaterialDropRateConfig) return amounts;
  const auto& drops = *config->MaterialDropRateConfig;
  const auto& item = drops.*rates;
  if (!item) return amounts;
  auto list = MapList(drops.*firstClear, drops.*replay, shoreholdId, isReplay);
  if (list->size() < 4) return amounts;
  const WeightTables* tables[] = {&item->Sat, &item->Thep, &item->Dong, &item->Gem};
  for (size_t m = 0; m < 4; ++m) {
    int32_t key = (*list)[m];
    if (key <= 0 || !*tables[m]) continue;
    const Array<float>* weights = (*tables[m])->Find(key);
    if (!weights || !*weights) continue;
    int32_t amount = RandomExtensions::Random(*weights);
    if (m + 4 < list->size()) {
      int32_t minimum = (*list)[m + 4];
      if (minimum > 0 && minimum > amount) amount = minimum;
    }
    (*amounts)[m] = amount;
  }
  return amounts;
}

}  // namespace

Array<int32_t> ConfigDataHelper::GetRankMaterialAmount(int32_t shoreholdId, bool isReplay) {
  auto amounts = Zeros();
  auto config = LoadedConfig();
  if (!config || !config->MaterialDropRateConfig) return amounts;
  const auto& drops = *config->MaterialDropRateConfig;
  auto list = MapList(drops.Rank, drops.RankReplay, shoreholdId, isReplay);
  if (list->size() < 4) return amounts;
  for (size_t m = 0; m < 4; ++m) (*amounts)[m] = (*list)[m];
  return amounts;
}

Array<int32_t> ConfigDataHelper::GetCampaignMaterialAmount(int32_t shoreholdId, bool isReplay) {
  using C = M::MaterialDropRateConfig;
  return Drawn(&C::Campaign, &C::CampaignReplay, &C::CampaignDropRate, shoreholdId, isReplay);
}

Array<int32_t> ConfigDataHelper::GetBossCampaignMaterialAmount(int32_t shoreholdId, bool isReplay) {
  using C = M::MaterialDropRateConfig;
  return Drawn(&C::BossCampaign, &C::BossCampaignReplay, &C::BossCampaignDropRate, shoreholdId, isReplay);
}

Array<int32_t> ConfigDataHelper::GetSpecialMaterialAmount(int32_t shoreholdId, bool isReplay) {
  using C = M::MaterialDropRateConfig;
  return Drawn(&C::Special, &C::SpecialReplay, &C::SpecialDropRate, shoreholdId, isReplay);
}

Array<int32_t> ConfigDataHelper::GetBossSpecialMaterialAmount(int32_t shoreholdId, bool isReplay) {
  using C = M::MaterialDropRateConfig;
  return Drawn(&C::BossSpecial, &C::BossSpecialReplay, &C::BossSpecialDropRate, shoreholdId, isReplay);
}
