// Field constructor of ListStringWrapper.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

ListStringWrapper::ListStringWrapper(::List<Str> list) { this->List = std::move(list); }

}  // namespace Korvane::ConfigData::Models
