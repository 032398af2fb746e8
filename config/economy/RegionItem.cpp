/*
 * Pairs a region name with its code; the name comes first.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

RegionItem::RegionItem(Str name, Str code) : Name(std::move(name)), Code(std::move(code)) {}

}  // namespace Korvane::ConfigData::Models
