#pragma once
// The record of one battle as the local player experienced it: kills by weapon, medals,
// supporter use, rocket counters and the time played. The rig, the bot manager and the star
// conditions read and write it through Config::PlayerStats; the live player record counts the
// rockets it fires through the BattleStatistics seam. Main loop only.
#include <cstdint>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "config/helper/BattleStatistics.h"
#include "framework/TED_ReturnMessage.h"

class PlayerStats : public BattleStatistics {
 public:
  using KillInfo = Korvane::ConfigData::Models::KillInfo;

  PlayerStats();

  // New statistics for the battle that starts: in Config::PlayerStats and behind the seam.
  static Ref<PlayerStats> Begin();
  // Drops the battle's statistics from both.
  static void Drop();

  List<Ref<KillInfo>> KillInfos = NewList<Ref<KillInfo>>();
  Ref<KillInfo> OtherInfo;
  DateTime StartTimeUTC;
  DateTime EndTimeUTC;
  bool haveSend = false;
  bool sendSuccess = false;
  bool sendError = false;
  int32_t NumberOfPickup = 0;
  int32_t NumberOfPickupRocket = 0;
  int32_t FireRocketNormal = 0;
  int32_t FireRocketFollow = 0;
  float timeInactive = 0;
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t> SocketI_GetTimePlayed;
  int32_t AchievementCount = 0;
  int32_t localTimeEnd = -1;

  // Merges the record into the entry of the same weapon, or appends it.
  void AddKill(const Ref<KillInfo>& killInfo);
  void UpdatePickup() { ++NumberOfPickup; }
  void UpdatePickupRocket();
  // Counts a fired rocket: homing unless the HUD's rocket switch says normal.
  void UpdateFireRocket() override;
  void AddAchievement(int32_t medalType);
  void AddSupporter(int32_t usingSupporterType);

  int32_t GetNumberOfPickupRocket() const { return NumberOfPickupRocket; }
  int32_t GetNumberOfRocetNormalFire() const { return FireRocketNormal; }
  int32_t GetNumberOfRocetFollowFire() const { return FireRocketFollow; }
  bool PassPickupRocket(int32_t value) const { return NumberOfPickupRocket >= value; }
  bool PassFireRocketNormal(int32_t value) const { return FireRocketNormal >= value; }
  bool PassFireRocketFollow(int32_t value) const { return FireRocketFollow >= value; }
  bool PassUsingSupporter(int32_t key, int32_t value);
  int32_t GetNumberUsingSuppoter(int32_t supportType);
  bool PassAchievemntStar(int32_t key, int32_t value);
  int32_t GetAchievemntNumber() const { return AchievementCount; }
  bool PassFullAchievemntStar() const;
  // Seconds played; fixed by the first call.
  int32_t GetTimePlayed();
};
