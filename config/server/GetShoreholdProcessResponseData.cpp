// Constructors of the main mode's progress, claim, rank and defeat records.
#include "config/gen/server.h"

Korvane::API::SharedData::Models::RequestData::UpdateLeaderBoardShoreholdRequestData::
    UpdateLeaderBoardShoreholdRequestData(Str name, Str region, int32_t shoreHoldId, int32_t round, int32_t time,
                                          bool updateProcess)
    : UpdateLeaderBoardShoreholdRequestData() {
  this->Name = name;
  this->Region = region;
  this->ShoreHoldId = shoreHoldId;
  this->Round = round;
  this->Time = time;
  this->UpdateProcess = updateProcess;
}
