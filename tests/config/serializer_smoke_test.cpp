/*
 * Writes a record with one negative member to bytes and reads it back, the shortest path through
 * both directions.
 */
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/gen/Records.h"

using namespace SerializerTest;

TEST(SerializerSmoke, RoundTrip) {
  auto s = New<Scalars>();
  s->I32 = -1;
  auto bytes = ConfigDataProtobufSerializer::Serialize(s);
  auto back = ConfigDataProtobufSerializer::Deserialize<Ref<Scalars>>(bytes);
  EXPECT_EQ(back->I32, -1);
}
