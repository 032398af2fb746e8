#include "battle/flow/BattleRandom.h"

#include <atomic>
#include <memory>

#include "battle/flow/StanceRandom.h"
#include "framework/RandomExtensions.h"

namespace {
std::atomic<uint64_t> g_seed{0};
}  // namespace

void BattleRandom::Seed(uint64_t seed) {
  g_seed = seed;
  // The two generators get distinct streams of the one seed, so their sequences do not mirror
  // each other.
  Random::Shared().Seed(seed);
  RandomExtensions::rng().Seed(seed ^ 0x9e3779b97f4a7c15ULL);
  SeedStanceRandom(seed);
}

uint64_t BattleRandom::CurrentSeed() { return g_seed; }

::Random& BattleRandom::Source() { return Random::Shared(); }

::Random& BattleRandom::Sounds() {
  static std::unique_ptr<::Random> source;
  static uint64_t seed = 0;
  if (!source || seed != CurrentSeed()) {
    seed = CurrentSeed();
    source = std::make_unique<::Random>(seed);
  }
  return *source;
}
