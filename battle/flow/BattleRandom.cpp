#include "battle/flow/BattleRandom.h"

#include <atomic>

#include "battle/flow/StanceRandom.h"

namespace {
std::atomic<uint64_t> g_seed{0};

::Random& SoundSource() {
  static ::Random source(0);
  return source;
}
}  // namespace

// Every seeding restarts the sound source too: a battle played again with the seed of the battle
// before it hears what that battle heard, not the rest of its sequence.
void BattleRandom::Seed(uint64_t seed) {
  g_seed = seed;
  Source().Seed(seed);
  SeedStanceRandom(seed);
  SoundSource().Seed(seed);
}

uint64_t BattleRandom::CurrentSeed() { return g_seed; }

BattleStream& BattleRandom::Source() { return RandomStream::Shared(); }

::Random& BattleRandom::Sounds() { return SoundSource(); }
