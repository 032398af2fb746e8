// JSON from the field tables: declared names and order, enums as numbers, round trips.
#include <gtest/gtest.h>

#include "config/serializer/Json.h"
#include "tests/config/serializer_fixture.h"

using namespace config_test;

using namespace SerializerTest;

TEST(SerializerJson, WritesDeclaredNamesInDeclarationOrder) {
  auto i = New<Item>();
  i->Id = 3;
  EXPECT_EQ(ser::ToJson(i), R"({"Id":3,"Name":null})");
  auto m = New<MailLike>();
  m->When = DateTime(2020, 1, 2, 3, 4, 5);
  m->Span = TimeSpan(1, 2, 3, 4);
  EXPECT_EQ(ser::ToJson(m), R"({"When":"2020-01-02T03:04:05.0000000","Span":"1.02:03:04"})");
  auto s = New<Scalars>();
  s->F = 0.1f;
  s->Reward = Korvane::ConfigData::Enums::RewardType::Chest;
  s->Blob = NewBytes({1, 2, 3, 4});
  std::string j = ser::ToJson(s);
  EXPECT_NE(j.find(R"("F":0.1,)"), std::string::npos) << j;
  EXPECT_NE(j.find(R"("Reward":18)"), std::string::npos) << j;
  EXPECT_NE(j.find(R"("Blob":"AQIDBA==")"), std::string::npos) << j;
  // a subtype writes its base members first, then its own
  auto sh = New<ShoreLike>();
  sh->ID = 2;
  EXPECT_EQ(ser::ToJson(Ref<PvMLike>(sh)), R"({"$type":"ShoreLike","ID":2,"BotSpawn":null,"RoundConfigs":null})");
  auto back = ser::FromJson<Ref<PvMLike>>(R"({"$type":"ShoreDeep","ID":2,"Depth":4})");
  ASSERT_TRUE(back.Is<ShoreDeep>());
  EXPECT_EQ(back.As<ShoreDeep>()->Depth, 4);
  EXPECT_THROW(ser::FromJson<Ref<PvMLike>>(R"({"$type":"Item"})"), ser::JsonError);
}

TEST(SerializerJson, RoundTripKeepsEveryMemberKind) {
  auto a = MakeAllKinds(3);
  std::string text = ser::ToJson(a, 2);
  auto back = ser::FromJson<Ref<AllKinds>>(text);
  EXPECT_EQ(ser::ToJson(back, 2), text);
  // and the binary form agrees
  EXPECT_EQ(*ConfigDataProtobufSerializer::Serialize(back), *ConfigDataProtobufSerializer::Serialize(a));
  EXPECT_EQ(back->Medals->Get(Korvane::ConfigData::Enums::MedalType::PickupOsmiumMaterial), 9);
  EXPECT_EQ(back->Any.As<Ref<Item>>()->Id, 3);
}

TEST(SerializerJson, ReadingFillsConstructorValuesAndRejectsBadShapes) {
  auto d = ser::FromJson<Ref<Defaults>>(R"({"Start":4})");
  EXPECT_EQ(d->Start, 4);
  EXPECT_EQ(d->Name, "abc");  // absent members keep the constructor's value
  EXPECT_FALSE(d->Child.IsNull());
  EXPECT_TRUE(ser::FromJson<Ref<Item>>("null").IsNull());
  auto f = ser::FromJson<Ref<Scalars>>(R"({"F":"NaN","B":255})");
  EXPECT_TRUE(std::isnan(f->F));
  EXPECT_THROW(ser::FromJson<Ref<Scalars>>(R"({"B":256})"), ser::JsonError);
  EXPECT_THROW(ser::FromJson<Ref<Scalars>>(R"({"I32":"x"})"), ser::JsonError);
  EXPECT_THROW(ser::FromJson<Ref<Scalars>>(R"({"I32":)"), ser::JsonError);
  EXPECT_THROW(ser::FromJson<Ref<MailLike>>(R"({"Span":"25:00:00"})"), ser::JsonError);
  EXPECT_THROW(ser::FromJson<Ref<Maps>>(R"({"IntToStr":{"x":"a"}})"), ser::JsonError);
  auto m = ser::FromJson<Ref<Maps>>(R"({"IntToStr":{"5":"a"},"FloatToFloat":{"1.5":2}})");
  EXPECT_EQ(m->IntToStr->Get(5), "a");
  EXPECT_EQ(m->FloatToFloat->Get(1.5f), 2.0f);
}

TEST(SerializerJson, ErrorsNameTheMemberPath) {
  try {
    ser::FromJson<Ref<AllKinds>>(R"({"Items":[{"Id":1},{"Name":5}]})");
    FAIL() << "no error";
  } catch (const ser::JsonError& e) {
    EXPECT_STREQ(e.what(), "AllKinds.Items[1].Name: expected a string");
  }
  try {
    ser::FromJson<Ref<AllKinds>>(R"({"IntToMap":{"4":{"3":[1,"x"]}}})");
    FAIL() << "no error";
  } catch (const ser::JsonError& e) {
    EXPECT_STREQ(e.what(), "AllKinds.IntToMap[\"4\"][\"3\"][1]: expected a number");
  }
  try {  // a misspelt member is an error, not a silently dropped value
    ser::FromJson<Ref<AllKinds>>(R"({"Items":[{"Id":1,"Nmae":"x"}]})");
    FAIL() << "no error";
  } catch (const ser::JsonError& e) {
    EXPECT_STREQ(e.what(), "AllKinds.Items[0].Nmae: unknown member");
  }
  // the type table's JSON routines, as the configuration tool uses them
  const ser::TypeInfo* t = ser::TypeRegistry::Get().ByName("Item");
  ASSERT_NE(t, nullptr);
  AnyObject o = t->fromJson(ser::Json::parse(R"({"Id":4})"));
  EXPECT_EQ(o.As<Ref<Item>>()->Id, 4);
  EXPECT_EQ(t->toJson(o).dump(), R"({"Id":4,"Name":null})");
  EXPECT_NE(ser::TypeRegistry::Get().ByName("list<Item>"), nullptr);
  EXPECT_EQ(ser::TypeRegistry::Get().ByName("NoSuch"), nullptr);
}

// The server API's form: what a reply may hold that the configuration may not, and what a request
// must not carry. Outside the scope the strict form is unchanged.
TEST(SerializerJson, ApiFormReadsLenientlyAndWritesWithoutTypeNames) {
  const std::string reply = R"({"id":7,"NAME":"x","Extra":{"deep":[1]}})";
  auto item = ser::FromApiJsonValue<Ref<Item>>(ser::serializer_detail::JParse(reply));
  EXPECT_EQ(item->Id, 7) << "keys match without regard to case";
  EXPECT_EQ(item->Name, "x");
  EXPECT_THROW(ser::FromJson<Ref<Item>>(reply), ser::JsonError) << "the configuration stays strict";

  auto d = ser::FromApiJsonValue<Ref<Defaults>>(ser::serializer_detail::JParse(R"({"start":4,"Mode":99})"));
  EXPECT_EQ(d->Start, 4);
  EXPECT_EQ(d->Name, "abc") << "a missing member keeps its default";
  EXPECT_EQ(static_cast<int32_t>(d->Mode), 99) << "a number that names no member is kept";

  auto m =
      ser::FromApiJsonValue<Ref<MailLike>>(ser::serializer_detail::JParse(R"({"When":"2026-03-05T17:00:00+07:00"})"));
  EXPECT_EQ(m->When, DateTime(2026, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc)) << "an offset is taken to universal time";
  EXPECT_THROW(ser::FromJson<Ref<MailLike>>(R"({"When":"2026-03-05T17:00:00+07:00"})"), ser::JsonError);

  auto sh = New<ShoreLike>();
  sh->ID = 2;
  EXPECT_EQ(ser::ToApiJson(Ref<PvMLike>(sh)), R"({"ID":2,"BotSpawn":null,"RoundConfigs":null})");
  auto dyn = New<Dynamic>();
  dyn->Any = AnyObject(New<Item>());
  EXPECT_EQ(ser::ToApiJson(dyn), R"({"Any":{"Id":0,"Name":null},"Name":null})");
  auto back = ser::FromApiJsonValue<Ref<Dynamic>>(ser::serializer_detail::JParse(R"({"Any":{"Id":1},"Name":"n"})"));
  EXPECT_TRUE(back->Any.IsNull()) << "a reply names no type for a dynamic member";
  EXPECT_EQ(back->Name, "n");
  EXPECT_FALSE(ser::serializer_detail::ApiMode()) << "the scope ends with the call";
}

// A fuzz input: text nesting a record in itself a few thousand times overflowed the stack.
// Records nest in JSON as deep as on the wire and no deeper, in both forms.
TEST(SerializerJson, FuzzRecordsNestedThousandsDeepFailCleanly) {
  auto chain = [](int records) {
    auto root = New<Cycle>();
    auto at = root;
    for (int i = 1; i < records; ++i) at = at->Next = New<Cycle>();
    return root;
  };
  const int deepest = ser::kMaxReadDepth + 1;  // the root and the levels below it
  ASSERT_NO_THROW(
      ConfigDataProtobufSerializer::Deserialize<Ref<Cycle>>(ConfigDataProtobufSerializer::Serialize(chain(deepest))));
  ASSERT_THROW(ConfigDataProtobufSerializer::Deserialize<Ref<Cycle>>(
                   ConfigDataProtobufSerializer::Serialize(chain(deepest + 1))),
               InvalidDataError);
  EXPECT_EQ(ser::ToJson(ser::FromJson<Ref<Cycle>>(ser::ToJson(chain(deepest)))), ser::ToJson(chain(deepest)));
  EXPECT_THROW(ser::FromJson<Ref<Cycle>>(ser::ToJson(chain(deepest + 1))), ser::JsonError);

  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += R"({"Next":)";
  deep += "{}" + std::string(2000, '}');
  EXPECT_THROW(ser::FromJson<Ref<Cycle>>(deep), ser::JsonError);
  EXPECT_THROW(ser::FromApiJsonValue<Ref<Cycle>>(ser::serializer_detail::JParse(deep)), ser::JsonError);
  // Dynamic objects nest without end too: a queue whose call holds another queue.
  std::string dynamic;
  for (int i = 0; i < 2000; ++i) dynamic += R"({"Calls":[{"Any":{"$type":"SerializerTest.Queue, Shorehold","$value":)";
  dynamic += "null";
  for (int i = 0; i < 2000; ++i) dynamic += "}}]}";
  EXPECT_THROW(ser::FromJson<Ref<Queue>>(dynamic), ser::JsonError);
  EXPECT_THROW(ser::FromApiJsonValue<Ref<Queue>>(ser::serializer_detail::JParse(dynamic)), ser::JsonError);
  // After a failed read the next one starts from the top again.
  EXPECT_EQ(ser::FromJson<Ref<Cycle>>(R"({"Next":{"Id":2}})")->Next->Id, 2);
}

// The ends of the time-span range read back from the text they are written as; one tick past
// either end is refused.
TEST(SerializerJson, TimeSpanEndsRoundTripAndOneTickBeyondIsRefused) {
  for (TimeSpan t : {TimeSpan::MinValue(), TimeSpan::MaxValue(), TimeSpan(-1), TimeSpan(0)}) {
    EXPECT_EQ(ser::serializer_detail::ParseTimeSpan(ser::serializer_detail::TimeSpanText(t)).ticks, t.ticks)
        << ser::serializer_detail::TimeSpanText(t);
  }
  EXPECT_EQ(ser::serializer_detail::TimeSpanText(TimeSpan::MinValue()), "-10675199.02:48:05.4775808");
  EXPECT_THROW(ser::serializer_detail::ParseTimeSpan("-10675199.02:48:05.4775809"), ser::JsonError);
  EXPECT_THROW(ser::serializer_detail::ParseTimeSpan("10675199.02:48:05.4775808"), ser::JsonError);
}
