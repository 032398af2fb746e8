/*
 * Fills the request after the default constructor has run. Seven int arguments follow the flag, so
 * two swapped ones compile unnoticed; keep callers in this order.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::LogDeadMissionRequestData::LogDeadMissionRequestData(bool updateOutGame, int32_t shoreHoldId, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t nextmatch, int32_t play, int32_t quitGame) : LogDeadMissionRequestData() {
  this->UpdateOutGame = updateOutGame;
  this->ShoreHoldId = shoreHoldId;
  this->Respawn = respawn;
  this->WorldMap = worldMap;
  this->Rematch = rematch;
  this->Nextmatch = nextmatch;
  this->Play = play;
  this->QuitGame = quitGame;
}
