#include "config/gen/Records.h"

Korvane::ConfigData::Models::SupporterData::SupporterData(int32_t id, int32_t level) : SupporterData() {
  this->Id = id;
  this->Level = level;
}
