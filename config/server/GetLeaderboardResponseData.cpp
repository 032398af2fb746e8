// The leaderboard records built on their shorter forms.
#include "config/gen/server.h"

// Delegates to the overload without online, which takes the eight shared values, so only Online is
// left to store.
Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(
    Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId,
    ::Korvane::ConfigData::Enums::FriendType state, bool online)
    : PlayerInfoLeaderboard(displayName, avatarURL, countryName, rankPoint, rank, level, accountId, state) {
  this->Online = online;
}

// Chains to the overload above and through it to the shorter one, so a change in either reaches
// this form as well. Only the two ids are stored here.
Korvane::ConfigData::Models::PlayerInfoLeaderboard::PlayerInfoLeaderboard(
    Str displayName, Str avatarURL, Str countryName, int32_t rankPoint, int32_t rank, int32_t level, Str accountId,
    ::Korvane::ConfigData::Enums::FriendType state, bool online, int32_t avatarId, int32_t borderId)
    : PlayerInfoLeaderboard(displayName, avatarURL, countryName, rankPoint, rank, level, accountId, state, online) {
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}

// Hands the first six values to the shorter overload and adds only the user id, a string kept
// beside the int playerID.
Korvane::ConfigData::Models::PlayerLeaderboard::PlayerLeaderboard(int32_t playerID, Str region, Str name,
                                                                  int32_t wantedValue, bool isPlayer, int32_t elo,
                                                                  Str userId)
    : PlayerLeaderboard(playerID, region, name, wantedValue, isPlayer, elo) {
  this->UserId = userId;
}
