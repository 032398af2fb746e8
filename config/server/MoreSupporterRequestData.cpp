/*
 * Delegates to the default constructor, then stores the given booster type.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::MoreSupporterRequestData::MoreSupporterRequestData(::Korvane::ConfigData::Enums::BoosterType boosterType) : MoreSupporterRequestData() {
  this->BoosterType = boosterType;
}
