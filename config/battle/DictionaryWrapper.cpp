// Field constructor of DictionaryWrapper.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Inside this class the member Models hides the namespace of the same name.
DictionaryWrapper::DictionaryWrapper(Map<int32_t, List<float>> dictionary, Map<int32_t, Str> models) {
  this->Dictionary = std::move(dictionary);
  this->Models = std::move(models);
}

}  // namespace Korvane::ConfigData::Models
