/*
 * Delegates to the default constructor, then stores the PVP and PVE values.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::FarmRemain::FarmRemain(int32_t pVP, int32_t pVE) : FarmRemain() {
  this->PVP = pVP;
  this->PVE = pVE;
}
