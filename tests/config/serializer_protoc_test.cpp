// Cross-check of the encoder with protoc and the emitted .proto: a wrong wire type would show
// as a numbered unknown field, a wrong value as a different text.
#include <gtest/gtest.h>

#include "tests/config/ProtocCheck.h"
#include "tests/config/RecordHex.h"
#include "tests/config/serializer_fixture.h"

using namespace config_test;

using config_test::FromHex;
using config_test::ProtocDecode;

TEST(SerializerProtoc, EveryMemberKindDecodesAgainstTheEmittedProto) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  // The literals below hold for the default seed 1, such as I32 -1 and S "text 1".
  Bytes b = ConfigDataProtobufSerializer::Serialize(MakeAllKinds());
  std::string text = ProtocDecode<Ref<SerializerTest::AllKinds>>(b);
  // protoc prints by field number, not in wire order, so ID stands before ShoreLike although the
  // include is written first. Times take the coarsest unit that divides them: 2020-01-01 12:30 is
  // 18262 * 1440 + 750 = 26298030 minutes, scale 2, while 90 seconds is no whole minute and gets
  // scale 3. Names shows two of its three elements since the null is skipped, and Medals keeps its
  // value 0 where IntToInt drops zeros.
  EXPECT_EQ(text, R"(I32: -1
I64: 1234567890123
B: 200
Flag: true
F: 1.5
S: "text 1"
Blob: "\000\001\002\377"
When {
  value: 26298030
  scale: 2
}
Span {
  value: 90
  scale: 3
}
Child {
  Id: 7
  Name: ""
}
Pos {
  x: 0.5
  y: -2
}
Color: 300
Reward: 18
Ints: 0
Ints: -1
Ints: 300
Floats: 0
Floats: 2.5
Strings: "a"
Strings: ""
Items {
  Id: 1
}
Items {
}
Points {
}
Points {
  x: 1
  y: 2
}
Dates {
}
Dates {
  value: -1
  scale: 15
}
Colors: 0
Colors: 1
IntToInt {
  value: 5
}
IntToInt {
  key: 2
}
StrToItem {
  key: "k"
  value {
    Id: 1
  }
}
StrToItem {
  key: "none"
}
Medals {
  key: 1
  value: 0
}
Medals {
  key: 105
  value: 9
}
FloatToFloat {
  key: 0
  value: 0.25
}
IntToList {
  key: 1
  value {
    Id: 1
  }
}
IntToMap {
  key: 4
  value {
    key: 3
    value: 1
    value: 0
  }
}
Any {
  NewTypeKey: 1
  TypeName: "SerializerTest.Item, Shorehold"
  ObjectData: "\010\001"
}
Mode {
  ID: 3
  ShoreLike {
    RoundConfigs {
    }
  }
}
Names: "x"
Names: "y"
Nested {
  Shoot: 1
  In {
    v: 2
  }
}
)");
}

TEST(SerializerProtoc, StandaloneFormsAndTheMainProto) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  using Korvane::ConfigData::Enums::ModeType;
  // the program's own .proto parses and holds the enumerations' root forms
  EXPECT_EQ(ProtocDecode<ModeType>(ConfigDataProtobufSerializer::Serialize(ModeType::ShoreHold)), "value: 6\n");
  // Hand-made bytes: 08 is field 1 as a varint, 00 its value, and the zero is printed because the
  // field is present.
  EXPECT_EQ(ProtocDecode("Enum_RewardType", FromHex("08 00")), "value: 0\n");
  auto m = NewMap<int32_t, List<Ref<SerializerTest::Item>>>();
  // A root map writes its key even at 0, and the default Item becomes an empty value block.
  m->Add(0, NewList<Ref<SerializerTest::Item>>({New<SerializerTest::Item>()}));
  EXPECT_EQ(ProtocDecode<decltype(m)>(ConfigDataProtobufSerializer::Serialize(m)),
            "entry {\n  key: 0\n  value {\n  }\n}\n");
}

TEST(SerializerProtoc, SubtypeMembersTravelThroughTheRootMessage) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  auto h = New<SerializerTest::Holder>();
  auto s = New<SerializerTest::ShoreLike>();
  s->ID = 1;
  // ID is a base member, so it prints beside the ShoreLike block; that block appears even when
  // empty because it marks the subtype.
  h->Shores = NewList<Ref<SerializerTest::ShoreLike>>({s});
  EXPECT_EQ(ProtocDecode<Ref<SerializerTest::Holder>>(ConfigDataProtobufSerializer::Serialize(h)),
            "Shores {\n  ID: 1\n  ShoreLike {\n  }\n}\n");
}
