// The ticket and material records that also carry their new-item mark.
#include "config/gen/server.h"

Korvane::ConfigData::Models::TicketInfo::TicketInfo(int32_t id, int32_t amount,
                                                    ::Korvane::ConfigData::Enums::TicketState state, bool isNew)
    : TicketInfo(id, amount, state) {
  this->IsNew = isNew;
}

Korvane::ConfigData::Models::MaterialInfo::MaterialInfo(int32_t id, int32_t amount, bool isNew)
    : MaterialInfo(id, amount) {
  this->IsNew = isNew;
}
