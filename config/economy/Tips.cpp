/*
 * Builds one tip from its id, title and content, unchecked.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Tips::Tips(int32_t id, Str title, Str content) : Id(id), Title(std::move(title)), Content(std::move(content)) {}

}  // namespace Korvane::ConfigData::Models
