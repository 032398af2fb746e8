/*
 * Wraps an int-to-int map; EventData reads it as condition entries.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

DictionaryIntWrapper::DictionaryIntWrapper(Map<int32_t, int32_t> dictionary) : Dictionary(std::move(dictionary)) {}

}  // namespace Korvane::ConfigData::Models
