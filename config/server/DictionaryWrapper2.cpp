/*
 * Wraps a map from integer keys to float lists in a record.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::DictionaryWrapper2::DictionaryWrapper2(Map<int32_t, List<float>> dictionary) : DictionaryWrapper2() {
  this->Dictionary = dictionary;
}
