#pragma once
// The battle's random source. Every draw a battle makes (the engine's uniform picks, and the
// shuffles and weighted picks of RandomExtensions) comes from the one stream seeded from the battle
// seed, so two runs with one seed make the same choices in the same order.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "framework/RandomStream.h"

// The battle's uniform stream is the program's one stream.
using BattleStream = RandomStream;

struct BattleRandom {
  // Seeds every generator the battle draws from; called when a battle scene starts and by tests.
  static void Seed(uint64_t seed);
  // The last seed given (0 before any).
  static uint64_t CurrentSeed();
  // The battle's uniform stream, the one the pickers draw from.
  static BattleStream& Source();
  // What is only heard (voices, hit sounds) draws from its own source, seeded from the battle's
  // seed, so that a sound never shifts a seeded battle.
  static ::Random& Sounds();
};
