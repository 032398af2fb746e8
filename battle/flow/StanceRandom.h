#pragma once
// The source the soldiers' stance preferences draw from. It is seeded from the battle's seed but
// is a stream of its own, so that whether a soldier crouches or lies down at a stop never shifts
// the picks of the other bots (destinations, spreads, styles) drawn from the battle's source.
#include "base/Random.h"

::Random& StanceRandom();
// Restarts the stance stream for a battle seed; the battle's seeding calls it.
void SeedStanceRandom(uint64_t seed);
