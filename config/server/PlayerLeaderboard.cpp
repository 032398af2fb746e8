#include "config/gen/Records.h"

Korvane::ConfigData::Models::PlayerLeaderboard::PlayerLeaderboard(int32_t playerID, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo) : PlayerLeaderboard() {
  this->PlayerID = playerID;
  this->Region = region;
  this->Name = name;
  this->WantedValue = wantedValue;
  this->IsPlayer = isPlayer;
  this->Elo = elo;
}

Korvane::ConfigData::Models::PlayerLeaderboard::PlayerLeaderboard(int32_t playerID, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo, Str userId) : PlayerLeaderboard() {
  this->PlayerID = playerID;
  this->Region = region;
  this->Name = name;
  this->WantedValue = wantedValue;
  this->IsPlayer = isPlayer;
  this->Elo = elo;
  this->UserId = userId;
}
