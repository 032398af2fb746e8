#pragma once
// One opening of a battle chest with its parts apart, as an answer reports them: the key of the
// fixed list drawn (-1, and no list, for a chest without fixed lists) and its rewards (the
// configuration's own records), then the accessory rewards drawn after it (new records; an empty
// list for none). ConfigDataHelper::OpenBattleChestId is the two parts in one list.
#include <cstdint>

#include "base/Base.h"
#include "config/gen/Forward.h"

struct BattleChestDraw {
  int32_t index = -1;
  List<Ref<Korvane::ConfigData::Models::RewardItem>> fixed;
  List<Ref<Korvane::ConfigData::Models::RewardItem>> accessories;

  // The draw for the chest kind; all empty for an unknown kind.
  static BattleChestDraw Of(int32_t chestId);
};
