#include "config/gen/Records.h"

namespace Korvane::ConfigData::Models {

RegionItem::RegionItem(Str name, Str code) : Name(std::move(name)), Code(std::move(code)) {}

}  // namespace Korvane::ConfigData::Models
