#pragma once
// Records of the server family that have no layout: they live in memory only and the serializer
// has no routine for them.
#include <cstdint>

#include "base/Base.h"
#include "config/gen/Records.h"

namespace Korvane::ConfigData::Models {

// One finished battle as the battle code keeps it.
struct BattleResult {
  List<Ref<::Korvane::ConfigData::Models::KillInfo>> KillInfos;
  TimeSpan SurvivalTime;
  DateTime EndTimeUTC;
  int32_t Rank = 0;
  int32_t NumberOfPickup = 0;

  BattleResult() = default;
  BattleResult(List<Ref<::Korvane::ConfigData::Models::KillInfo>> killInfos, TimeSpan survivalTime, DateTime endTimeUTC,
               int32_t rank, int32_t numberOfPickup)
      : KillInfos(std::move(killInfos)),
        SurvivalTime(survivalTime),
        EndTimeUTC(endTimeUTC),
        Rank(rank),
        NumberOfPickup(numberOfPickup) {}
};

// A player's daily wins; a new record starts now.
struct StatPlayerDaily {
  DateTime LastUpdate = DateTime::UtcNow();
  int32_t Win = 0;
  int32_t WinRewardReceived = 0;

  StatPlayerDaily() = default;
  StatPlayerDaily(DateTime lastUpdate, int32_t win, int32_t winRewardReceived)
      : LastUpdate(lastUpdate), Win(win), WinRewardReceived(winRewardReceived) {}
};

}  // namespace Korvane::ConfigData::Models
