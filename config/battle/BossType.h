#pragma once
// Boss class of an enemy, as the boss flags of its statistics name it. It keys the battle's
// per-class boss reward table and is never serialised, so it lives outside the schema.
#include <cstdint>

namespace Korvane::ConfigData::Enums {

enum class BossType : int32_t {
  None = 0,
  Main = 1,
  Sub = 2,
  Big = 3,
  Occult = 4,
  Asassin = 5,
  Special = 6,
  Uncanny = 7,
};

}  // namespace Korvane::ConfigData::Enums
