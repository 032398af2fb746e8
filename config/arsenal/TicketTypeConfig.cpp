/*
 * Holds three integer lists, one per ticket kind; nothing stops a value from appearing in several.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

TicketTypeConfig::TicketTypeConfig(List<int32_t> sniper, List<int32_t> shorehold, List<int32_t> hunting) {
  this->Sniper = std::move(sniper);
  this->Shorehold = std::move(shorehold);
  this->Hunting = std::move(hunting);
}

}  // namespace Korvane::ConfigData::Models
