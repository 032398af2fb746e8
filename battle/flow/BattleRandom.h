#pragma once
// The battle's random source. Every draw a battle makes (the engine's uniform picks, and the
// shuffles and weighted picks of RandomExtensions) comes from generators seeded from one battle
// seed, so two runs with one seed make the same choices in the same order.
#include <cstdint>

#include "base/Random.h"

struct BattleRandom {
  // Seeds every generator the battle draws from; called when a battle scene starts and by tests.
  static void Seed(uint64_t seed);
  // The last seed given (0 before any).
  static uint64_t CurrentSeed();
  // The engine's uniform source (Random::Shared), the one the pickers draw from.
  static ::Random& Source();
  // What is only heard (voices, hit sounds) draws from its own source, seeded from the battle's
  // seed, so that a sound never shifts a seeded battle.
  static ::Random& Sounds();
};
