/*
 * Stores the tutorial switch, reward lists, map name and boss stats without checking them.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The two reward lists share one type: battle rewards come first, menu rewards second.
TutorialConfig::TutorialConfig(bool enable, const List<Ref<Models::RewardItem>>& battleRewards,
                               const List<Ref<Models::RewardItem>>& menuRewards, const Str& mapName,
                               const Ref<Models::EnemyStats>& bossStats)
    : Enable(enable), BattleRewards(battleRewards), MenuRewards(menuRewards), MapName(mapName), BossStats(bossStats) {}

}  // namespace Korvane::ConfigData::Models
