#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetBackpackItemsResponseData::GetBackpackItemsResponseData(List<Ref<::Korvane::ConfigData::Models::TicketInfo>> ticketInfos, List<Ref<::Korvane::ConfigData::Models::MaterialInfo>> materialInfos) : GetBackpackItemsResponseData() {
  this->TicketInfos = ticketInfos;
  this->MaterialInfos = materialInfos;
}
