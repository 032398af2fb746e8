// Hand-written operations of the test records (as record helpers write theirs in config/<area>/).
#include "tests/config/gen/Records.h"

namespace SerializerTest {

Defaults::Defaults(int32_t start) : Defaults() { Start = start; }
int32_t Defaults::Twice() const { return Start * 2; }

}  // namespace SerializerTest
