#include "config/gen/Records.h"

Korvane::ConfigData::Models::TicketInfo::TicketInfo(int32_t id, int32_t amount, ::Korvane::ConfigData::Enums::TicketState state) : TicketInfo() {
  this->Id = id;
  this->Amount = amount;
  this->State = state;
}

Korvane::ConfigData::Models::TicketInfo::TicketInfo(int32_t id, int32_t amount, ::Korvane::ConfigData::Enums::TicketState state, bool isNew) : TicketInfo() {
  this->Id = id;
  this->Amount = amount;
  this->State = state;
  this->IsNew = isNew;
}
