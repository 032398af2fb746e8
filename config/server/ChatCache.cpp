#include "config/gen/Records.h"

Korvane::ConfigData::Models::ChatCache::ChatCache(List<Ref<::Korvane::ConfigData::Models::ChatData>> global, List<Ref<::Korvane::ConfigData::Models::ChatData>> region) : ChatCache() {
  this->Global = global;
  this->Region = region;
}
