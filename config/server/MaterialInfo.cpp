/*
 * Builds the material record with or without its new mark; the two-value form leaves IsNew at its
 * default.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::MaterialInfo::MaterialInfo(int32_t id, int32_t amount) : MaterialInfo() {
  this->Id = id;
  this->Amount = amount;
}

Korvane::ConfigData::Models::MaterialInfo::MaterialInfo(int32_t id, int32_t amount, bool isNew) : MaterialInfo() {
  this->Id = id;
  this->Amount = amount;
  this->IsNew = isNew;
}
