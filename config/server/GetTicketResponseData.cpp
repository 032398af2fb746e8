/*
 * Delegates to the default constructor, then stores the list of TicketInfo.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData::GetTicketResponseData(List<Ref<::Korvane::ConfigData::Models::TicketInfo>> ticketInfos) : GetTicketResponseData() {
  this->TicketInfos = ticketInfos;
}
