// The fuzz binary holds only the test schemas' types: an empty program type set.
#include "config/serializer/TypeRegistry.h"

const ser::TypeSet& ser::MainTypeSet() {
  static const ser::TypeInfo* const none[1] = {nullptr};
  static const ser::TypeSet set{"main", none, 0};
  return set;
}
