/*
 * Fills a config object with three integer lists, each taken by value and moved in unchecked.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

ArmorTypeConfig::ArmorTypeConfig(List<int32_t> heads, List<int32_t> bodys, List<int32_t> all) {
  this->Heads = std::move(heads);
  this->Bodys = std::move(bodys);
  this->All = std::move(all);
}

}  // namespace Korvane::ConfigData::Models
