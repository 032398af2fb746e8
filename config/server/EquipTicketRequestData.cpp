/*
 * Fills a ticket equip request, which carries nothing but the ticket id.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::EquipTicketRequestData::EquipTicketRequestData(int32_t ticketID) : EquipTicketRequestData() {
  this->TicketID = ticketID;
}
