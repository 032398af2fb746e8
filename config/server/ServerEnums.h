#pragma once
// Enumerations of the server records that travel only as numbers inside other members (or not at
// all), so the serializer has no routine for them.
#include <cstdint>

namespace Korvane::ConfigData::Enums {

// The result against one opponent; carried as the byte `EloPairInfo::MatchResult`.
enum class EloResult : uint8_t {
  NotCount = 1,
  Win = 2,
  Draw = 3,
  Lost = 4,
};

// The supporter kinds counted in a battle's `KillInfo::UsingSuppoterType`.
enum class UsingSupporterType : uint8_t {
  RepairKit = 1,
  Airdrop = 2,
  ArmySupport = 3,
  HelicopterSupport = 4,
  NapalmStrike = 5,
};

}  // namespace Korvane::ConfigData::Enums
