#include "battle/flow/BattleRandom.h"

#include <atomic>
#include <memory>

#include "battle/flow/StanceRandom.h"

namespace {
std::atomic<uint64_t> g_seed{0};
}  // namespace

void BattleRandom::Seed(uint64_t seed) {
  g_seed = seed;
  Source().Seed(seed);
  SeedStanceRandom(seed);
}

uint64_t BattleRandom::CurrentSeed() { return g_seed; }

BattleStream& BattleRandom::Source() { return RandomStream::Shared(); }

::Random& BattleRandom::Sounds() {
  static std::unique_ptr<::Random> source;
  static uint64_t seed = 0;
  if (!source || seed != CurrentSeed()) {
    seed = CurrentSeed();
    source = std::make_unique<::Random>(seed);
  }
  return *source;
}
