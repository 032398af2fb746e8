/*
 * Describes one pack by id, name and a best-price flag.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

ExpPack::ExpPack(int32_t iD, Str name, bool bestPrice) : ID(iD), Name(std::move(name)), BestPrice(bestPrice) {}

}  // namespace Korvane::ConfigData::Models
