// Constructors of the leaderboard, profile and room leaderboard records.
#include "config/gen/server.h"

Korvane::API::SharedData::Models::ResponseData::GetLeaderboardResponseData::GetLeaderboardResponseData(
    List<Ref<::Korvane::ConfigData::Models::PlayerInfoLeaderboard>> leaderboards,
    Ref<::Korvane::ConfigData::Models::PlayerInfoLeaderboard> playerInfo)
    : GetLeaderboardResponseData() {
  this->Leaderboards = leaderboards;
  this->PlayerInfo = playerInfo;
}

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(
    Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId,
    ::Korvane::ConfigData::Enums::FriendType state)
    : PlayerInfoLeaderboard() {
  this->DisplayName = displayName;
  this->AvatarURL = avatarURL;
  this->CountryName = countryName;
  this->RankPoint = rankPoint;
  this->Rank = rank;
  this->Level = level;
  this->AccountId = accountId;
  this->State = state;
}

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(
    Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId,
    ::Korvane::ConfigData::Enums::FriendType state, bool online)
    : PlayerInfoLeaderboard(displayName, avatarURL, countryName, rankPoint, rank, level, accountId, state) {
  this->Online = online;
}

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(
    Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId,
    ::Korvane::ConfigData::Enums::FriendType state, bool online, int32_t avatarId, int32_t borderId)
    : PlayerInfoLeaderboard(displayName, avatarURL, countryName, rankPoint, rank, level, accountId, state, online) {
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}

Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData::GetProfileResponseData(
    int32_t mostKill, int32_t timePlayed, int32_t highestBounty,
    List<Ref<::Korvane::ConfigData::Models::WeaponProfile>> weaponProfiles, DateTime lastTimePayment,
    int32_t paymentCount, int32_t timePlayedLastPayment, int32_t pVPWin, bool showAd, int32_t weaponEquipped,
    Map<int32_t, float> bestTimeEnd, int32_t mostKillR, int32_t highestRankPoint, DateTime lastActivity)
    : GetProfileResponseData() {
  this->MostKill = mostKill;
  this->TimePlayed = timePlayed;
  this->HighestBounty = highestBounty;
  this->WeaponProfiles = weaponProfiles;
  this->LastTimePayment = lastTimePayment;
  this->PaymentCount = paymentCount;
  this->TimePlayedLastPayment = timePlayedLastPayment;
  this->PVPWin = pVPWin;
  this->ShowAd = showAd;
  this->WeaponEquipped = weaponEquipped;
  this->BestTimeEnd = bestTimeEnd;
  this->MostKillR = mostKillR;
  this->HighestRankPoint = highestRankPoint;
  this->LastActivity = lastActivity;
}

Korvane::ConfigData::Models::WeaponProfile::WeaponProfile(int32_t weaponID, int32_t battle, int32_t shot,
                                                          int32_t onTarget, int32_t headShot, int32_t kill,
                                                          int32_t killFriend, int32_t maxDamage)
    : WeaponProfile() {
  this->WeaponID = weaponID;
  this->Battle = battle;
  this->Shot = shot;
  this->OnTarget = onTarget;
  this->HeadShot = headShot;
  this->Kill = kill;
  this->KillFriend = killFriend;
  this->MaxDamage = maxDamage;
}

Korvane::ConfigData::Models::PlayerLeaderboard::PlayerLeaderboard(int32_t playerID, Str region, Str name,
                                                                  int32_t wantedValue, bool isPlayer, int32_t elo)
    : PlayerLeaderboard() {
  this->PlayerID = playerID;
  this->Region = region;
  this->Name = name;
  this->WantedValue = wantedValue;
  this->IsPlayer = isPlayer;
  this->Elo = elo;
}

Korvane::ConfigData::Models::PlayerLeaderboard::PlayerLeaderboard(int32_t playerID, Str region, Str name,
                                                                  int32_t wantedValue, bool isPlayer, int32_t elo,
                                                                  Str userId)
    : PlayerLeaderboard(playerID, region, name, wantedValue, isPlayer, elo) {
  this->UserId = userId;
}

Korvane::ConfigData::Models::LeaderboardRoom::LeaderboardRoom(
    List<Ref<::Korvane::ConfigData::Models::PlayerLeaderboard>> users, int32_t level, Str groupName)
    : LeaderboardRoom() {
  this->Users = users;
  this->Level = level;
  this->GroupName = groupName;
}
