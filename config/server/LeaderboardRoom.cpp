/*
 * Delegates to the default constructor, then stores the players, level and group name.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::LeaderboardRoom::LeaderboardRoom(List<Ref<::Korvane::ConfigData::Models::PlayerLeaderboard>> users, int32_t level, Str groupName) : LeaderboardRoom() {
  this->Users = users;
  this->Level = level;
  this->GroupName = groupName;
}
