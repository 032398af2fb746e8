/*
 * Fills an energy purchase request, whose action is stored as given.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::BuyEnergyRequestData::BuyEnergyRequestData(Str action) : BuyEnergyRequestData() {
  this->Action = action;
}
