#include "battle/result/PlayerStats.h"

#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "services/RequestResponeHandler.h"

namespace M = Korvane::ConfigData::Models;

namespace {
// The supporter type of a star-condition key 42..46, or 0.
int32_t SupporterOfKey(int32_t key) {
  switch (key) {
    case 42:
      return 5;
    case 43:
      return 1;
    case 44:
      return 2;
    case 45:
      return 3;
    case 46:
      return 4;
    default:
      return 0;
  }
}

Map<int32_t, int32_t> Sum(const Map<int32_t, int32_t>& a, const Map<int32_t, int32_t>& b) {
  Map<int32_t, int32_t> out = NewMap<int32_t, int32_t>();
  if (a)
    for (auto e : *a) out->Set(e.Key, e.Value);
  if (b)
    for (auto e : *b) {
      const int32_t* have = out->Find(e.Key);
      out->Set(e.Key, have ? *have + e.Value : e.Value);
    }
  return out;
}

void Count(Map<int32_t, int32_t>& map, int32_t key) {
  if (!map) map = NewMap<int32_t, int32_t>();
  if (int32_t* have = map->Find(key))
    *have += 1;
  else
    map->Set(key, 1);
}
}  // namespace

PlayerStats::PlayerStats() : OtherInfo(New<M::KillInfo>()), StartTimeUTC(RequestResponeHandler::UtcNow()) {}

void PlayerStats::AddKill(const Ref<KillInfo>& killInfo) {
  if (!killInfo) return;
  for (const Ref<KillInfo>& entry : *KillInfos) {
    if (!entry || entry->WeaponID != killInfo->WeaponID) continue;
    entry->Shot += killInfo->Shot;
    entry->ShotOnTarget += killInfo->ShotOnTarget;
    entry->Kill += killInfo->Kill;
    entry->TotalDamage += killInfo->Damage;
    if (killInfo->KillBotTypeWithWeapon)
      entry->KillBotTypeWithWeapon = Sum(entry->KillBotTypeWithWeapon, killInfo->KillBotTypeWithWeapon);
    if (killInfo->KillBotType) entry->KillBotType = Sum(entry->KillBotType, killInfo->KillBotType);
    if (killInfo->Damage > entry->Damage) entry->Damage = killInfo->Damage;
    return;
  }
  KillInfos->push_back(killInfo);
}

void PlayerStats::UpdatePickupRocket() {
  ++NumberOfPickupRocket;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_PickupRocket.Publish();
}

Ref<PlayerStats> PlayerStats::Begin() {
  Ref<PlayerStats> stats = New<PlayerStats>();
  Config::PlayerStats = stats;
  BattleStatistics::Install(stats.Shared());
  return stats;
}

void PlayerStats::Drop() {
  Config::PlayerStats = nullptr;
  BattleStatistics::Install(nullptr);
}

void PlayerStats::UpdateFireRocket() {
  // The HUD's rocket-type switch is not part of this battle: every rocket counts as homing.
  ++FireRocketFollow;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_FireRocketFollow.Publish();
}

void PlayerStats::AddAchievement(int32_t medalType) {
  Count(OtherInfo->AchievementType, medalType);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_AchievementTypeChanged.Publish(medalType);
}

void PlayerStats::AddSupporter(int32_t usingSupporterType) {
  Count(OtherInfo->UsingSuppoterType, usingSupporterType);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_UsingSuppoter.Publish(usingSupporterType);
}

bool PlayerStats::PassUsingSupporter(int32_t key, int32_t value) {
  if (value == 0) return false;
  if (!OtherInfo->UsingSuppoterType) OtherInfo->UsingSuppoterType = NewMap<int32_t, int32_t>();
  int32_t type = SupporterOfKey(key);
  if (type == 0) return false;
  const int32_t* count = OtherInfo->UsingSuppoterType->Find(type);
  return count && *count >= value;
}

int32_t PlayerStats::GetNumberUsingSuppoter(int32_t supportType) {
  int32_t type = SupporterOfKey(supportType);
  const Map<int32_t, int32_t>& used = OtherInfo->UsingSuppoterType;
  const int32_t* count = (type == 0 || !used) ? nullptr : used->Find(type);
  return count ? *count : 0;
}

bool PlayerStats::PassAchievemntStar(int32_t key, int32_t value) {
  const Map<int32_t, int32_t>& medals = OtherInfo->AchievementType;
  if (key == 0 || value == 0 || !medals) return false;
  AchievementCount = 0;
  if (key >= 92)
    for (int32_t t = 92; t <= key; ++t)
      if (const int32_t* count = medals->Find(t)) AchievementCount += *count;
  return AchievementCount >= value;
}

bool PlayerStats::PassFullAchievemntStar() const {
  const Map<int32_t, int32_t>& medals = OtherInfo->AchievementType;
  if (!medals) return false;
  for (int32_t t = 92; t <= 96; ++t)
    if (const int32_t* count = medals->Find(t); !count || *count < 1) return false;
  return true;
}

int32_t PlayerStats::GetTimePlayed() {
  if (localTimeEnd != -1) return localTimeEnd;
  int32_t cap = SocketI_GetTimePlayed.Call();
  DateTime now = RequestResponeHandler::UtcNow().AddSeconds(-static_cast<double>(timeInactive));
  double active = (now - StartTimeUTC).TotalSeconds();
  if (active > cap)
    EndTimeUTC = StartTimeUTC.AddSeconds(cap);
  else
    EndTimeUTC = RequestResponeHandler::UtcNow().AddSeconds(-static_cast<double>(timeInactive));
  localTimeEnd = TruncToInt32((EndTimeUTC - StartTimeUTC).TotalSeconds());
  return localTimeEnd;
}
