#pragma once
// The uniform source every pick of the bots draws from: the battle's seeded source.
#include "battle/flow/BattleRandom.h"

inline ::Random& BotRandom() { return BattleRandom::Source(); }
