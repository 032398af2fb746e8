#include "config/gen/Records.h"

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId, ::Korvane::ConfigData::Enums::FriendType state) : PlayerInfoLeaderboard() {
  this->DisplayName = displayName;
  this->AvatarURL = avatarURL;
  this->CountryName = countryName;
  this->RankPoint = rankPoint;
  this->Rank = rank;
  this->Level = level;
  this->AccountId = accountId;
  this->State = state;
}

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId, ::Korvane::ConfigData::Enums::FriendType state, bool online) : PlayerInfoLeaderboard() {
  this->DisplayName = displayName;
  this->AvatarURL = avatarURL;
  this->CountryName = countryName;
  this->RankPoint = rankPoint;
  this->Rank = rank;
  this->Level = level;
  this->AccountId = accountId;
  this->State = state;
  this->Online = online;
}

Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId, ::Korvane::ConfigData::Enums::FriendType state, bool online, int32_t avatarId, int32_t borderId) : PlayerInfoLeaderboard() {
  this->DisplayName = displayName;
  this->AvatarURL = avatarURL;
  this->CountryName = countryName;
  this->RankPoint = rankPoint;
  this->Rank = rank;
  this->Level = level;
  this->AccountId = accountId;
  this->State = state;
  this->Online = online;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}
