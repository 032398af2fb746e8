#include "battle/flow/StanceRandom.h"

namespace {
// Keeps the stance stream apart from the battle's other generators of the same seed.
constexpr uint64_t kStanceStream = 0x5851f42d4c957f2dULL;
}  // namespace

::Random& StanceRandom() {
  static ::Random source(kStanceStream);
  return source;
}

void SeedStanceRandom(uint64_t seed) { StanceRandom().Seed(seed ^ kStanceStream); }
