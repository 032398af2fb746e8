#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetLeaderboardResponseData::GetLeaderboardResponseData(List<Ref<::Korvane::ConfigData::Models::PlayerInfoLeaderboard>> leaderboards, Ref<::Korvane::ConfigData::Models::PlayerInfoLeaderboard> playerInfo) : GetLeaderboardResponseData() {
  this->Leaderboards = leaderboards;
  this->PlayerInfo = playerInfo;
}
