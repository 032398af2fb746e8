/*
 * Builds an event record from its ids and start time, with or without IsLastShow; the shorter form
 * leaves that flag at its default-constructed value.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::EventDetail::EventDetail(int32_t iD, int32_t subID, DateTime timeStart) : EventDetail() {
  this->ID = iD;
  this->SubID = subID;
  this->TimeStart = timeStart;
}

Korvane::API::SharedData::Models::ResponseData::EventDetail::EventDetail(int32_t iD, int32_t subID, DateTime timeStart, bool isLastShow) : EventDetail() {
  this->ID = iD;
  this->SubID = subID;
  this->TimeStart = timeStart;
  this->IsLastShow = isLastShow;
}
