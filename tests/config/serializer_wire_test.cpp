// The wire rules over the test schemas: expected bytes per member kind, the reading rules,
// subtypes, roots and the standalone enumeration form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <span>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"
#include "tests/config/gen/Records.h"

using namespace SerializerTest;
using Korvane::ConfigData::Enums::MedalType;
using Korvane::ConfigData::Enums::ModeType;
using Korvane::ConfigData::Enums::RewardType;
using Korvane::ConfigData::Enums::SkillType;
using S = ConfigDataProtobufSerializer;

using namespace config_test;

TEST(SerializerWire, MemberKindsEncodeAsExpected) {
  ExpectHexTable({
      {"all defaults: nothing", Filled<Scalars>([](Scalars&) {}), ""},
      {"int32 -1 takes ten bytes", Filled<Scalars>([](Scalars& s) { s.I32 = -1; }), "08 FF FF FF FF FF FF FF FF FF 01"},
      {"float 1.5", Filled<Scalars>([](Scalars& s) { s.F = 1.5f; }), "15 00 00 C0 3F"},
      {"float -0 left out", Filled<Scalars>([](Scalars& s) { s.F = -0.0f; }), ""},
      {"float NaN written", Filled<Scalars>([](Scalars& s) { s.F = std::numeric_limits<float>::quiet_NaN(); }),
       "15 00 00 C0 7F"},
      {"bool true at tag 10", Filled<Scalars>([](Scalars& s) { s.Flag = true; }), "50 01"},
      {"empty string written", Filled<Scalars>([](Scalars& s) { s.S = Str(""); }), "32 00"},
      {"null string left out", Filled<Scalars>([](Scalars& s) { s.S = Str(); }), ""},
      {"int64", Filled<Scalars>([](Scalars& s) { s.I64 = 1ll << 40; }), "28 80 80 80 80 80 20"},
      {"byte 255", Filled<Scalars>([](Scalars& s) { s.B = 255; }), "38 FF 01"},
      {"bytes, empty written", Filled<Scalars>([](Scalars& s) { s.Blob = NewBytes(); }), "5A 00"},
      {"bytes", Filled<Scalars>([](Scalars& s) {
         s.Blob = NewBytes({1, 2});
       }),
       "5A 02 01 02"},
      {"byte enum", Filled<Scalars>([](Scalars& s) { s.Reward = RewardType::Chest; }), "60 12"},
      {"int32 enum", Filled<Scalars>([](Scalars& s) { s.Mode = ModeType::ShoreHold; }), "68 06"},
      {"int32 list keeps zeros, never packed", Filled<Scalars>([](Scalars& s) {
         s.Ints = NewList<int32_t>({0, 300});
       }),
       "18 00 18 AC 02"},
      {"empty list left out", Filled<Scalars>([](Scalars& s) { s.Ints = NewList<int32_t>(); }), ""},
      {"enum list", Filled<Scalars>([](Scalars& s) {
         s.Skills = NewList<SkillType>({SkillType::Head, static_cast<SkillType>(0), SkillType::Fire});
       }),
       "70 01 70 00 70 0C"},
      {"float list keeps zeros", Filled<Scalars>([](Scalars& s) {
         s.Floats = NewList<float>({0.0f, 1.5f});
       }),
       "7D 00 00 00 00 7D 00 00 C0 3F"},
      {"date-time epoch", Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1); }), "22 00"},
      {"date-time 2020-01-01", Filled<MailLike>([](MailLike& m) { m.When = DateTime(2020, 1, 1); }),
       "22 04 08 AC 9D 02"},
      {"date-time 1970-01-01 01:00", Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1, 1); }),
       "22 04 08 02 10 01"},
      {"date-time minimum (default) written", Filled<MailLike>([](MailLike&) {}), "22 04 08 01 10 0F"},
      {"date-time maximum", Filled<MailLike>([](MailLike& m) { m.When = DateTime::MaxValue(); }), "22 04 08 02 10 0F"},
      {"date-time in milliseconds", Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1, 0, 0, 0, 5); }),
       "22 04 08 0A 10 04"},
      {"UTC date-time written by its clock reading",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1, 1, 0, 0, 0, DateTimeKind::Utc); }),
       "22 04 08 02 10 01"},
      {"time span 90 s",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(0, 1, 30); }),
       "22 00 2A 05 08 B4 01 10 03"},
      {"time span minimum",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan::MinValue(); }),
       "22 00 2A 04 08 01 10 0F"},
      {"time span in minutes",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(0, 5, 0); }),
       "22 00 2A 04 08 0A 10 02"},
      {"time span of whole days: the unit is left out",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(2, 0, 0, 0); }),
       "22 00 2A 02 08 04"},
      {"date-time a day before the epoch", Filled<MailLike>([](MailLike& m) { m.When = DateTime(1969, 12, 31); }),
       "22 02 08 01"},
      {"date-time an hour before the epoch", Filled<MailLike>([](MailLike& m) { m.When = DateTime(1969, 12, 31, 23); }),
       "22 04 08 01 10 01"},
      {"negative time span in seconds",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(0, 0, -90); }),
       "22 00 2A 05 08 B3 01 10 03"},
      {"negative time span in milliseconds",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(0, 0, 0, 0, -1500); }),
       "22 00 2A 05 08 B7 17 10 04"},
      {"negative time span in ticks",
       Filled<MailLike>([](MailLike& m) { m.When = DateTime(1970, 1, 1), m.Span = TimeSpan(-7); }),
       "22 00 2A 04 08 0D 10 05"},
      {"inline map key 0 left out", Filled<PvMLike>([](PvMLike& p) {
         p.BotSpawn = NewMap<int32_t, int32_t>();
         p.BotSpawn->Add(0, 7);
       }),
       "32 02 10 07"},
      {"inline map of scalars: a value 0 left out, a negative key in ten bytes", Filled<PvMLike>([](PvMLike& p) {
         p.BotSpawn = NewMap<int32_t, int32_t>();
         p.BotSpawn->Add(-1, 0);
       }),
       "32 0B 08 FF FF FF FF FF FF FF FF FF 01"},
      {"pair map of scalars: the longest entry", Filled<Maps>([](Maps& m) {
         m.ForcedPair = NewMap<int32_t, int32_t>();
         m.ForcedPair->Add(INT32_MIN, -1);
       }),
       "3A 16 08 80 80 80 80 F8 FF FF FF FF 01 10 FF FF FF FF FF FF FF FF FF 01"},
      {"pair map writes zeros", Filled<Maps>([](Maps& m) {
         m.Medals = NewMap<MedalType, int32_t>();
         m.Medals->Add(MedalType::KillOne, 0);
       }),
       "12 04 08 01 10 00"},
      {"inline map: null and empty strings left out", Filled<Maps>([](Maps& m) {
         m.IntToStr = NewMap<int32_t, Str>();
         m.IntToStr->Add(1, Str());
         m.IntToStr->Add(2, Str(""));
       }),
       "0A 02 08 01 0A 02 08 02"},
      {"inline map: a key 0 left out before a string value", Filled<Maps>([](Maps& m) {
         m.IntToStr = NewMap<int32_t, Str>();
         m.IntToStr->Add(0, Str("a"));
       }),
       "0A 03 12 01 61"},
      {"forced pair form on int map", Filled<Maps>([](Maps& m) {
         m.ForcedPair = NewMap<int32_t, int32_t>();
         m.ForcedPair->Add(0, 0);
       }),
       "3A 04 08 00 10 00"},
      {"float-keyed map is pair form", Filled<Maps>([](Maps& m) {
         m.FloatToFloat = NewMap<float, float>();
         m.FloatToFloat->Add(0.0f, 1.5f);
       }),
       "1A 0A 0D 00 00 00 00 15 00 00 C0 3F"},
      {"map to list: one field 2 per element", Filled<Maps>([](Maps& m) {
         m.IntToList = NewMap<int32_t, List<float>>();
         m.IntToList->Add(3, NewList<float>({0.0f, 1.5f}));
       }),
       "22 0C 08 03 15 00 00 00 00 15 00 00 C0 3F"},
      {"map to map: one pair entry per inner entry", Filled<Maps>([](Maps& m) {
         m.IntToMap = NewMap<int32_t, Map<int32_t, List<Ref<Item>>>>();
         auto inner = NewMap<int32_t, List<Ref<Item>>>();
         inner->Add(0, NewList<Ref<Item>>({New<Item>()}));
         m.IntToMap->Add(1, inner);
       }),
       "2A 08 08 01 12 04 08 00 12 00"},
      {"inline map to record: null value left out", Filled<Maps>([](Maps& m) {
         m.StrToItem = NewMap<Str, Ref<Item>>();
         m.StrToItem->Add(Str("a"), Ref<Item>());
       }),
       "32 03 0A 01 61"},
      {"map to value record is pair form, value always", Filled<Maps>([](Maps& m) {
         m.IntToPoint = NewMap<int32_t, Point>();
         m.IntToPoint->Add(0, Point{});
       }),
       "52 04 08 00 12 00"},
      {"array skips null elements", Filled<Lists>([](Lists& l) {
         l.Names = NewArray<Str>({Str("a"), Str(), Str("b")});
       }),
       "0A 01 61 0A 01 62"},
      {"list of records: defaults give empty sub-messages", Filled<Lists>([](Lists& l) {
         l.Items = NewList<Ref<Item>>({New<Item>(), New<Item>()});
       }),
       "1A 00 1A 00"},
      {"value records in a list", Filled<Lists>([](Lists& l) {
         l.Points = NewList<Point>({Point{}, Point{1.5f, 0}});
       }),
       "2A 00 2A 05 0D 00 00 C0 3F"},
      {"value record member always written", [] { return S::Serialize(Wrap::Nested{}); }, "12 00"},
      {"subtype: include first, then base fields", Filled<ShoreLike>([](ShoreLike& s) {
         s.ID = 3;
         s.RoundConfigs = NewList<Ref<Item>>({New<Item>()});
       }),
       "A2 06 02 0A 00 08 03"},
      {"second-level subtype nests its include", Filled<ShoreDeep>([](ShoreDeep& s) {
         s.ID = 1;
         s.Depth = 2;
       }),
       "A2 06 05 CA 3E 02 08 02 08 01"},
      {"standalone enum", [] { return S::Serialize(ModeType::ShoreHold); }, "08 06"},
      {"standalone enum zero still written", [] { return S::Serialize(static_cast<ModeType>(0)); }, "08 00"},
      {"root list",
       [] {
         return S::Serialize(NewList<Ref<Item>>({New<Item>(), New<Item>()}));
       },
       "0A 00 0A 00"},
      {"root map: pair form",
       [] {
         auto m = NewMap<int32_t, List<Ref<Item>>>();
         m->Add(0, NewList<Ref<Item>>());
         return S::Serialize(m);
       },
       "0A 02 08 00"},
      {"root pair", [] { return S::Serialize(std::pair<float, float>(0.0f, 1.0f)); }, "0D 00 00 00 00 15 00 00 80 3F"},
  });
}

// Sub-messages nested three deep whose lengths take one, two or three prefix bytes: each prefix
// gives the length of exactly the bytes after it.
TEST(SerializerWire, LongSubMessagesTakeLongerPrefixes) {
  auto varint = [](size_t v) {
    std::string out;
    for (; v >= 0x80; v >>= 7) out += static_cast<char>(v | 0x80);
    return out + static_cast<char>(v);
  };
  for (size_t length : {125u, 126u, 16380u, 16381u}) {
    const std::string name(length, 'n');
    // Holder.Shores[0] -> include 100 -> ShoreLike.RoundConfigs[0] -> Item.Name
    const std::string item = "\x12" + varint(length) + name;
    const std::string shore = "\x0A" + varint(item.size()) + item;
    const std::string include = "\xA2\x06" + varint(shore.size()) + shore;
    const std::string expected = "\x0A" + varint(include.size()) + include;

    auto it = New<Item>();
    it->Name = Str(name);
    auto s = New<ShoreLike>();
    s->RoundConfigs = NewList<Ref<Item>>({it});
    auto h = New<Holder>();
    h->Shores = NewList<Ref<ShoreLike>>({s});
    Bytes bytes = S::Serialize(h);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected) << length;
    EXPECT_EQ(S::Deserialize<Ref<Holder>>(bytes)->Shores->at(0)->RoundConfigs->at(0)->Name, Str(name)) << length;
  }
}

// Sibling sub-messages whose prefixes need one, two or three bytes in every order (longer than
// the one before, shorter, the same), at two depths at once: each prefix still gives the length of
// exactly the bytes after it.
TEST(SerializerWire, SiblingSubMessagesOfMixedLengthsTakeTheirOwnPrefixes) {
  auto varint = [](size_t v) {
    std::string out;
    for (; v >= 0x80; v >>= 7) out += static_cast<char>(v | 0x80);
    return out + static_cast<char>(v);
  };
  // Holder.Shores[i] -> include 100 -> ShoreLike.RoundConfigs[j] -> Item.Name of length lengths[i][j]
  const std::vector<std::vector<size_t>> lengths = {
      {200, 3, 20000, 20000, 130, 0, 5}, {3, 200}, {}, {20000, 3}, {126, 125, 16381, 16380}};
  std::string expected;
  auto h = New<Holder>();
  h->Shores = NewList<Ref<ShoreLike>>();
  for (const auto& row : lengths) {
    std::string shore;
    auto s = New<ShoreLike>();
    s->RoundConfigs = NewList<Ref<Item>>();
    for (size_t length : row) {
      const std::string name(length, 'n');
      const std::string item = "\x12" + varint(length) + name;
      shore += "\x0A" + varint(item.size()) + item;
      auto it = New<Item>();
      it->Name = Str(name);
      s->RoundConfigs->push_back(it);
    }
    const std::string include = "\xA2\x06" + varint(shore.size()) + shore;
    expected += "\x0A" + varint(include.size()) + include;
    h->Shores->push_back(s);
  }
  Bytes bytes = S::Serialize(h);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
  auto back = S::Deserialize<Ref<Holder>>(bytes);
  ASSERT_EQ(back->Shores->size(), lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i) {
    const auto& items = back->Shores->at(i)->RoundConfigs;
    ASSERT_EQ(items.IsNull() ? 0 : items->size(), lengths[i].size()) << i;
    for (size_t j = 0; j < lengths[i].size(); ++j)
      EXPECT_EQ(items->at(j)->Name, Str(std::string(lengths[i][j], 'n'))) << i << " " << j;
  }
}

TEST(SerializerWire, NullRootGivesNullAndEmptyInputGivesNewValues) {
  EXPECT_TRUE(S::Serialize(Ref<Item>()).IsNull());
  EXPECT_TRUE(S::Serialize(List<Ref<Item>>()).IsNull());
  auto d = Decode<Ref<Defaults>>("");
  ASSERT_FALSE(d.IsNull());
  EXPECT_EQ(d->Start, -1);
  EXPECT_EQ(d->Name, "abc");
  EXPECT_FALSE(d->Child.IsNull());
  EXPECT_EQ(d->Cached, 7);
  auto l = Decode<List<Ref<Item>>>("");
  ASSERT_FALSE(l.IsNull());
  EXPECT_TRUE(l->empty());
  EXPECT_EQ(Decode<ModeType>(""), static_cast<ModeType>(0));
  EXPECT_THROW(S::Deserialize<Ref<Item>>(Bytes()), ArgumentNullError);
}

TEST(SerializerWire, ConstructorDefaultsAreNotLeftOut) {
  // Only zero, false and null are left out: a constructor value of -1 is written.
  auto d = New<Defaults>();
  EXPECT_EQ(Encode(d),
            "08 FF FF FF FF FF FF FF FF FF 01 15 00 00 C0 3F 1A 03 61 62 63 20 01 32 00 38 06 42 04 08 02 10 0F "
            "50 FF FF FF FF FF FF FF FF FF 01 5D 00 00 80 BF");
  auto back = Decode<Ref<Defaults>>("");
  EXPECT_EQ(back->Mode, ModeType::ShoreHold);
  EXPECT_EQ(back->When, DateTime::MaxValue());
}

TEST(SerializerWire, GeneratedFieldConstructorsKeepTheOtherConstructorValues) {
  // The generated constructor starts from the no-argument one: members it does not name keep
  // their constructor values (and the `= new` list and record), the named ones take the arguments.
  auto child = New<Item>();
  child->Id = 3;
  Defaults d(Str("xy"), child, 0, 9);
  EXPECT_EQ(d.Name, "xy");
  EXPECT_EQ(d.Child, child);
  EXPECT_EQ(d.Zeroable, 0);
  EXPECT_EQ(d.Cached, 9);
  EXPECT_EQ(d.Start, -1);
  EXPECT_EQ(d.Rate, 1.5f);
  ASSERT_NE(d.Made, nullptr);
  EXPECT_EQ(d.Mode, ModeType::ShoreHold);
  // A base member among the parameters: the subtype still travels under its include tag.
  auto rounds = NewList<Ref<Item>>();
  rounds->push_back(child);
  Ref<PvMLike> shore = New<ShoreLike>(7, rounds);
  EXPECT_EQ(Encode(shore), "A2 06 04 0A 02 08 03 08 07");
}

TEST(SerializerWire, ScalarReading) {
  auto s = Decode<Ref<Scalars>>("08 FF FF FF FF FF FF FF FF FF 01 15 00 00 C0 3F 32 00 50 01 38 FF 01 68 AC 02");
  EXPECT_EQ(s->I32, -1);
  EXPECT_EQ(s->F, 1.5f);
  EXPECT_EQ(s->S, "");
  EXPECT_TRUE(s->Flag);
  EXPECT_EQ(s->B, 255);
  EXPECT_EQ(static_cast<int>(s->Mode), 300);                      // int32 enums keep any value
  EXPECT_THROW(Decode<Ref<Scalars>>("50 02"), InvalidDataError);  // a bool other than 0 or 1
  EXPECT_FALSE(Decode<Ref<Scalars>>("50 01 50 00")->Flag);
  // last occurrence wins
  EXPECT_EQ(Decode<Ref<Scalars>>("08 01 08 02")->I32, 2);
  // byte overflow and byte-enum rules
  EXPECT_THROW(Decode<Ref<Scalars>>("38 80 02"), OverflowError);
  EXPECT_THROW(Decode<Ref<Scalars>>("60 AC 02"), OverflowError);
  EXPECT_EQ(static_cast<int>(Decode<Ref<Scalars>>("60 FF FF FF FF FF FF FF FF FF 01")->Reward), 255);
  EXPECT_THROW(Decode<RewardType>("08 80 02"), OverflowError);
  EXPECT_EQ(static_cast<int>(Decode<ModeType>("08 AC 02")), 300);
  // a zero-valued field of a record leaves the constructor value
  EXPECT_EQ(Decode<Ref<Defaults>>("")->Start, -1);
  EXPECT_EQ(Decode<Ref<Defaults>>("08 00")->Start, 0);
}

TEST(SerializerWire, ListsPackedRunsAndArrays) {
  EXPECT_EQ(*Decode<Ref<Scalars>>("18 00 18 AC 02")->Ints, (std::vector<int32_t>{0, 300}));
  EXPECT_EQ(*Decode<Ref<Scalars>>("1A 03 00 AC 02")->Ints, (std::vector<int32_t>{0, 300}));
  auto s = Decode<Ref<Scalars>>("18 01 20 05 18 02");
  EXPECT_EQ(*s->Ints, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(s->Four, 5);
  EXPECT_EQ(*Decode<Ref<Scalars>>("7A 04 00 00 C0 3F 7D 00 00 80 3F")->Floats, (std::vector<float>{1.5f, 1.0f}));
  // appended to the list the constructor made
  auto d = Decode<Ref<Defaults>>("28 04 28 05");
  EXPECT_EQ(*d->Made, (std::vector<int32_t>{4, 5}));
  // arrays: runs rebuild the array with old elements first
  auto l = Decode<Ref<Lists>>("3D 00 00 80 3F 48 00 3D 00 00 00 40");
  EXPECT_EQ(*l->FloatArray, (std::vector<float>{1.0f, 2.0f}));
  auto names = Decode<Ref<Lists>>("0A 01 61 0A 01 62");
  ASSERT_EQ(names->Names->size(), 2u);
  EXPECT_EQ((*names->Names)[1], "b");
  // an array that was shared is not changed in place
  auto shared = NewArray<float>({9.0f});
  auto holder = New<Lists>();
  holder->FloatArray = shared;
  auto bytes = FromHex("3D 00 00 80 3F");
  ser::ProtoReader reader(bytes->data(), bytes->size());
  holder = ser::RecordCodec<Lists>::Read(holder, reader);
  EXPECT_EQ(shared->size(), 1u);
  EXPECT_EQ(*holder->FloatArray, (std::vector<float>{9.0f, 1.0f}));
  // empty list and array round trip as null
  auto e = New<Lists>();
  e->Strings = NewList<Str>();
  e->Names = NewArray<Str>();
  auto back = S::Deserialize<Ref<Lists>>(S::Serialize(e));
  EXPECT_TRUE(back->Strings.IsNull());
  EXPECT_TRUE(back->Names.IsNull());
}

// A list read takes room once for the elements of its run, counted in the bytes present: packed
// or one per field, a later run of the same member adds its own.
TEST(SerializerWire, ListsTakeRoomForTheElementsPresent) {
  struct Case {
    const char* what;
    std::function<std::pair<size_t, size_t>()> read;  // size, capacity
    size_t size;
  };
  auto of = [](const auto& list) { return std::make_pair(list->size(), list->capacity()); };
  const Case cases[] = {
      {"packed varints", [&] { return of(Decode<Ref<Scalars>>("1A 04 00 AC 02 05")->Ints); }, 3},
      {"a varint per field", [&] { return of(Decode<Ref<Scalars>>("18 01 18 AC 02 18 03")->Ints); }, 3},
      {"packed and single mixed", [&] { return of(Decode<Ref<Scalars>>("18 01 1A 02 02 03 18 04")->Ints); }, 4},
      {"a run broken by another field", [&] { return of(Decode<Ref<Scalars>>("18 01 20 05 18 02")->Ints); }, 2},
      {"packed floats", [&] { return of(Decode<Ref<Scalars>>("7A 08 00 00 C0 3F 00 00 80 3F")->Floats); }, 2},
      {"strings", [&] { return of(Decode<Ref<Lists>>("12 01 61 12 00 12 01 62")->Strings); }, 3},
      {"records", [&] { return of(Decode<Ref<Lists>>("1A 02 08 01 1A 00")->Items); }, 2},
      {"value records", [&] { return of(Decode<Ref<Lists>>("2A 00 2A 00 2A 00 2A 00 2A 00")->Points); }, 5},
  };
  for (const auto& c : cases) {
    const auto [size, capacity] = c.read();
    EXPECT_EQ(size, c.size) << c.what;
    EXPECT_EQ(capacity, c.size) << c.what;
  }
  // A claimed length past the end reserves nothing from it: the read fails as malformed data.
  EXPECT_THROW(Decode<Ref<Scalars>>("7A FF FF FF FF 0F 00 00 80 3F"), InvalidDataError);
  EXPECT_THROW(Decode<Ref<Scalars>>("1A 02 01 02 1A FF FF FF 7F"), InvalidDataError);
}

TEST(SerializerWire, NullListElementsFailTheWrite) {
  auto l = New<Lists>();
  l->Strings = NewList<Str>({Str("a"), Str(), Str("b")});
  EXPECT_THROW(S::Serialize(l), ArgumentNullError);
  auto r = New<Lists>();
  r->Items = NewList<Ref<Item>>({Ref<Item>()});
  EXPECT_THROW(S::Serialize(r), NullReferenceError);
  auto a = New<Lists>();
  a->ItemArray = NewArray<Ref<Item>>({Ref<Item>(), New<Item>()});
  EXPECT_EQ(Encode(a), "22 00");
}

TEST(SerializerWire, RecordsMergeIntoExistingInstances) {
  // a repeated record member merges into the instance read first
  auto h = Decode<Ref<Holder>>("1A 02 08 05 1A 04 32 02 10 07");
  ASSERT_FALSE(h->One.IsNull());
  EXPECT_EQ(h->One->ID, 5);
  EXPECT_EQ(h->One->BotSpawn->Get(0), 7);
  // a constructor-made member is filled in place
  auto d = New<Defaults>();
  Ref<Item> child = d->Child;
  auto bytes = FromHex("32 02 08 09");
  ser::ProtoReader r(bytes->data(), bytes->size());
  d = ser::RecordCodec<Defaults>::Read(d, r);
  EXPECT_EQ(d->Child, child);
  EXPECT_EQ(child->Id, 9);
  // unknown fields are skipped and not written back
  auto s = Decode<Ref<Scalars>>(
      "98 06 05 9A 06 01 FF 9D 06 00 00 00 00 99 06 00 00 00 00 00 00 00 00 9B 06 08 01 9C 06 08 01");
  EXPECT_EQ(s->I32, 1);
  EXPECT_EQ(Encode(s), "08 01");
}

TEST(SerializerWire, MapsReadInlineAndPairForms) {
  auto p = Decode<Ref<PvMLike>>("32 02 10 07");
  EXPECT_EQ(p->BotSpawn->Get(0), 7);
  // inline: a later entry with the same key wins and keeps its place
  auto q = Decode<Ref<PvMLike>>("32 04 08 01 10 01 32 04 08 02 10 02 32 04 08 01 10 03");
  EXPECT_EQ(q->BotSpawn->Keys(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(q->BotSpawn->Get(1), 3);
  // inline string values: an absent value reads as ""
  auto m = Decode<Ref<Maps>>("0A 02 08 01");
  EXPECT_EQ(m->IntToStr->Get(1), "");
  // pair form: a duplicate key fails
  EXPECT_THROW(Decode<Ref<Maps>>("12 04 08 01 10 00 12 04 08 01 10 05"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<Maps>>("3A 00 3A 00"), DuplicateKeyError);
  // pair form: key >= 256 of a byte enum overflows
  EXPECT_THROW(Decode<Ref<Maps>>("12 05 08 80 02 10 00"), OverflowError);
  // map to list: the list is made at the first value field, appended, packed accepted
  auto l = Decode<Ref<Maps>>("22 0F 08 03 15 00 00 00 00 12 04 00 00 C0 3F 18 00");
  EXPECT_EQ(*l->IntToList->Get(3), (std::vector<float>{0.0f, 1.5f}));
  auto none = Decode<Ref<Maps>>("22 02 08 03");
  EXPECT_TRUE(none->IntToList->Get(3).IsNull());
  // map to map
  auto mm = Decode<Ref<Maps>>("2A 08 08 01 12 04 08 00 12 00");
  EXPECT_EQ(mm->IntToMap->Get(1)->Get(0)->size(), 1u);
  // inline record values start from null and merge within the entry
  auto ri = Decode<Ref<Maps>>("32 09 0A 01 61 12 02 08 01 12 00");
  EXPECT_EQ(ri->StrToItem->Get(Str("a"))->Id, 1);
  // the empty-key default of an inline string key is ""
  auto ek = Decode<Ref<Maps>>("32 02 12 00");
  EXPECT_TRUE(ek->StrToItem->ContainsKey(Str("")));
  // unknown fields inside entries are skipped
  EXPECT_EQ(Decode<Ref<PvMLike>>("32 06 18 05 08 01 10 02")->BotSpawn->Get(1), 2);
  // arrays in pair values are rebuilt, not shared
  auto arr = Decode<Ref<Maps>>("42 0C 08 01 15 00 00 80 3F 15 00 00 00 40");
  EXPECT_EQ(*arr->IntToArray->Get(1), (std::vector<float>{1.0f, 2.0f}));
}

TEST(SerializerWire, DateTimeAndTimeSpanReading) {
  EXPECT_EQ(Decode<Ref<MailLike>>("22 04 08 AC 9D 02")->When, DateTime(2020, 1, 1));
  EXPECT_EQ(Decode<Ref<MailLike>>("22 04 08 01 10 0F")->When, DateTime::MinValue());
  EXPECT_EQ(Decode<Ref<MailLike>>("22 04 08 02 10 0F")->When, DateTime::MaxValue());
  auto utc = Decode<Ref<MailLike>>("22 06 08 02 10 01 18 01")->When;
  EXPECT_EQ(utc, DateTime(1970, 1, 1, 1));
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Decode<Ref<MailLike>>("22 04 08 02 10 01")->When.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(Decode<Ref<MailLike>>("2A 05 08 B4 01 10 03")->Span, TimeSpan(0, 1, 30));
  EXPECT_EQ(Decode<Ref<MailLike>>("2A 04 08 01 10 0F")->Span, TimeSpan::MinValue());
  EXPECT_THROW(Decode<Ref<MailLike>>("22 04 08 04 10 0F"), InvalidDataError);                       // unit 15, count 2
  EXPECT_THROW(Decode<Ref<MailLike>>("22 02 10 07"), InvalidDataError);                             // unknown unit
  EXPECT_THROW(Decode<Ref<MailLike>>("22 02 18 03"), InvalidDataError);                             // kind above 2
  EXPECT_THROW(Decode<Ref<MailLike>>("22 0B 08 FE FF FF FF FF FF FF FF FF 01"), InvalidDataError);  // out of range
  // a UTC date-time reads back with the same clock reading and no kind
  auto m = New<MailLike>();
  m->When = DateTime(2021, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
  auto back = S::Deserialize<Ref<MailLike>>(S::Serialize(m));
  EXPECT_EQ(back->When, m->When);
  EXPECT_EQ(back->When.Kind(), DateTimeKind::Unspecified);
}

TEST(SerializerWire, SubtypesThroughIncludeTags) {
  auto base = Decode<Ref<PvMLike>>("A2 06 02 0A 00 08 03");
  auto shore = base.As<ShoreLike>();
  ASSERT_FALSE(shore.IsNull());
  EXPECT_EQ(shore->ID, 3);
  EXPECT_EQ(shore->RoundConfigs->size(), 1u);
  // base fields before the include are carried over into the subtype instance
  auto late = Decode<Ref<PvMLike>>("08 03 32 02 10 07 A2 06 00");
  ASSERT_TRUE(late.Is<ShoreLike>());
  EXPECT_EQ(late->ID, 3);
  EXPECT_EQ(late->BotSpawn->Get(0), 7);
  EXPECT_TRUE(Decode<Ref<PvMLike>>("AA 06 02 08 04").Is<HuntLike>());
  // two levels, base fields first at both
  auto deep = Decode<Ref<PvMLike>>("08 01 A2 06 05 CA 3E 02 08 02");
  ASSERT_TRUE(deep.Is<ShoreDeep>());
  EXPECT_EQ(deep->ID, 1);
  EXPECT_EQ(deep.As<ShoreDeep>()->Depth, 2);
  // requesting the subtype from data without the include fails
  EXPECT_THROW(Decode<Ref<ShoreLike>>("08 03"), InvalidCastError);
  EXPECT_EQ(Decode<Ref<ShoreLike>>("A2 06 00 08 03")->ID, 3);
  // one record is one subtype: a repeated include merges, two different ones fail
  auto twice = Decode<Ref<PvMLike>>("A2 06 02 0A 00 A2 06 02 0A 00");
  EXPECT_EQ(twice.As<ShoreLike>()->RoundConfigs->size(), 2u);
  EXPECT_THROW(Decode<Ref<PvMLike>>("A2 06 00 AA 06 00"), InvalidDataError);
  // lists of a subtype: every element carries the include; one without fails
  auto h = New<Holder>();
  auto s1 = New<ShoreLike>();
  s1->ID = 1;
  h->Shores = NewList<Ref<ShoreLike>>({s1});
  h->Modes = NewList<Ref<PvMLike>>({New<HuntLike>(), New<PvMLike>()});
  EXPECT_EQ(Encode(h), "0A 05 A2 06 00 08 01 12 03 AA 06 00 12 00");
  auto hb = Decode<Ref<Holder>>("0A 05 A2 06 00 08 01 12 03 AA 06 00 12 00");
  EXPECT_EQ(hb->Shores->at(0)->ID, 1);
  EXPECT_TRUE(hb->Modes->at(0).Is<HuntLike>());
  EXPECT_FALSE(hb->Modes->at(1).Is<HuntLike>());
  EXPECT_THROW(Decode<Ref<Holder>>("0A 02 08 01"), InvalidCastError);
  // a member of the subtype's static type
  auto d = New<Holder>();
  d->Deep = New<ShoreDeep>();
  EXPECT_EQ(Encode(d), "22 06 A2 06 03 CA 3E 00");
  EXPECT_TRUE(Decode<Ref<Holder>>("22 06 A2 06 03 CA 3E 00")->Deep.Is<ShoreDeep>());
}

namespace {
struct StrangePvM : PvMLike {};
}  // namespace

TEST(SerializerWire, UnexpectedSubtypeFailsTheWrite) {
  Ref<PvMLike> p = New<StrangePvM>();
  EXPECT_THROW(S::Serialize(p), UnexpectedSubtypeError);
}

TEST(SerializerWire, ObjectContainingItselfFailsTheWrite) {
  auto c = New<Cycle>();
  c->Next = c;
  EXPECT_THROW(S::Serialize(c), InvalidOperationError);
  // deep nesting without a cycle is fine
  auto head = New<Cycle>();
  Ref<Cycle> cur = head;
  for (int i = 0; i < 40; ++i) {
    cur->Next = New<Cycle>();
    cur = cur->Next;
  }
  EXPECT_NO_THROW(S::Serialize(head));
  c->Next = Ref<Cycle>();  // break the cycle so the test leaks nothing
}

TEST(SerializerWire, CyclesBackToAnyDepthFailTheWrite) {
  // The open objects are kept in two places (the first ones in place, deeper ones after them):
  // a cycle must be found whichever holds the object met again.
  for (int back : {0, 30, 31, 32, 33, 38}) {
    std::vector<Ref<Cycle>> chain;
    for (int i = 0; i < 40; ++i) {
      chain.push_back(New<Cycle>());
      if (i > 0) chain[i - 1]->Next = chain[i];
    }
    chain.back()->Next = chain[back];
    EXPECT_THROW(S::Serialize(chain.front()), InvalidOperationError) << "back to " << back;
    chain.back()->Next = Ref<Cycle>();
  }
}

// Dynamic -> Queue -> Dynamic -> ...: every level opens a dynamic object, its box (a sub-item that
// is no object) and a list element, so the open sub-items mix objects and non-objects on both
// sides of the depth where they stop being kept in place.
TEST(SerializerWire, CyclesThroughDynamicObjectsFailTheWriteAtAnyDepth) {
  constexpr int kLevels = 15;  // 45 sub-items deep
  std::vector<Ref<Dynamic>> chain;
  std::vector<Ref<Queue>> queues;
  for (int i = 0; i < kLevels; ++i) {
    chain.push_back(New<Dynamic>());
    queues.push_back(New<Queue>());
    chain[i]->Any = AnyObject(queues[i]);
    if (i > 0) queues[i - 1]->Calls = NewList<Ref<Dynamic>>({chain[i]});
  }
  // Without a cycle the whole depth is written and read back.
  auto back = S::Deserialize<Ref<Dynamic>>(S::Serialize(chain.front()));
  int depth = 1;
  for (Ref<Dynamic> d = back; !d->Any.As<Ref<Queue>>()->Calls.IsNull(); ++depth)
    d = d->Any.As<Ref<Queue>>()->Calls->at(0);
  EXPECT_EQ(depth, kLevels);
  // Element k opens at depth 3k - 1: 10 is kept in place, 11 is the first kept after them.
  for (int target : {0, 1, 10, 11, 12}) {
    queues.back()->Calls = NewList<Ref<Dynamic>>({chain[target]});
    EXPECT_THROW(S::Serialize(chain.front()), InvalidOperationError) << "back to " << target;
  }
  queues.back()->Calls = List<Ref<Dynamic>>();  // break the cycle so the test leaks nothing
}

TEST(SerializerWire, FieldKeysMadeAheadMatchTheWriter) {
  // Keys of one to five bytes, at each width's edges.
  for (int tag : {1, 15, 16, 2047, 2048, 262143, 262144, 33554431, 33554432, 536870911}) {
    for (int wire : {ser::kVarint, ser::kFixed64, ser::kLengthDelimited, ser::kFixed32}) {
      ser::ProtoWriter w;
      w.Tag(tag, wire);
      const ListVec<uint8_t> want = w.Take();
      const uint64_t key = ser::WireKey(tag, wire);
      ASSERT_EQ(key >> 56, want.size()) << tag << "/" << wire;
      for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ((key >> (8 * i)) & 0xff, want[i]) << tag << "/" << wire;
    }
  }
}

TEST(SerializerWire, DynamicObjectsNumberTypesAcrossOneMessage) {
  auto q = New<Queue>();
  auto d1 = New<Dynamic>();
  auto i1 = New<Item>();
  i1->Id = 1;
  d1->Any = AnyObject(i1);
  auto d2 = New<Dynamic>();
  auto i2 = New<Item>();
  i2->Id = 2;
  d2->Any = AnyObject(i2);
  auto d3 = New<Dynamic>();
  d3->Any = AnyObject(Str("hi"));
  q->Calls = NewList<Ref<Dynamic>>({d1, d2, d3});
  Bytes b = S::Serialize(q);
  std::string hex = Hex(b);
  // first: field 4 = 1 and the name in field 8; second: only field 3 = 1
  EXPECT_EQ(hex.substr(0, 24), "0A 28 0A 26 20 01 42 1E ") << hex;
  EXPECT_NE(hex.find("0A 08 0A 06 18 01 52 02 08 02"), std::string::npos) << hex;
  EXPECT_NE(hex.find("20 02 42 17"), std::string::npos) << hex;
  auto back = S::Deserialize<Ref<Queue>>(b);
  ASSERT_EQ(back->Calls->size(), 3u);
  EXPECT_EQ(back->Calls->at(0)->Any.As<Ref<Item>>()->Id, 1);
  EXPECT_EQ(back->Calls->at(1)->Any.As<Ref<Item>>()->Id, 2);
  EXPECT_EQ(back->Calls->at(2)->Any.As<Str>(), "hi");
  EXPECT_EQ(Hex(S::Serialize(back)), hex);
  // subtypes travel under their own name and come back as the subtype
  auto ds = New<Dynamic>();
  ds->Any = AnyObject(Ref<PvMLike>(New<HuntLike>()));
  EXPECT_TRUE(S::Deserialize<Ref<Dynamic>>(S::Serialize(ds))->Any.As<Ref<PvMLike>>().Is<HuntLike>());
  // names resolve only against our own table
  std::string unknown = "0A 0D 20 01 42 07 4E 6F 2E 53 75 63 68 52 00";
  EXPECT_THROW(Decode<Ref<Dynamic>>(unknown), InvalidDataError);
  EXPECT_THROW(Decode<Ref<Dynamic>>("0A 02 18 05"), InvalidDataError);  // number never introduced
  // a type that is not serialisable fails the write
  auto bad = New<Dynamic>();
  bad->Any = AnyObject::Box(std::string("not serialisable"));
  EXPECT_THROW(S::Serialize(bad), TypeNotExpectedError);
}

TEST(SerializerWire, DispatchByKey) {
  EXPECT_EQ(ConfigDataSerializer::GetKeyImpl(typeid(std::string)), -1);
  int pvm = ConfigDataSerializer::GetKey<Ref<PvMLike>>();
  EXPECT_GE(pvm, 0);
  EXPECT_EQ(ConfigDataSerializer::GetKey<Ref<ShoreLike>>(), pvm);
  EXPECT_EQ(ConfigDataSerializer::GetKey<Ref<ShoreDeep>>(), pvm);
  EXPECT_NE(ConfigDataSerializer::GetKey<Ref<Item>>(), pvm);
  EXPECT_GE(ConfigDataSerializer::GetKey<ModeType>(), 0);
  EXPECT_GE((ConfigDataSerializer::GetKey<Map<int32_t, List<Ref<Item>>>>()), 0);
  EXPECT_FALSE(ConfigDataSerializer::SerializeDateTimeKind());
  // a key without a type writes nothing and reads null
  ser::ProtoWriter w;
  ConfigDataSerializer::Serialize(1 << 20, AnyObject(New<Item>()), w);
  EXPECT_TRUE(w.Buffer().empty());
  ser::ProtoReader r(nullptr, 0);
  EXPECT_TRUE(ConfigDataSerializer::Deserialize(1 << 20, AnyObject(), r).IsNull());
  // a value under a key whose type it is not
  EXPECT_THROW(ConfigDataSerializer::Serialize(ConfigDataSerializer::GetKey<Ref<Item>>(), AnyObject(New<Holder>()), w),
               InvalidCastError);
  // root through the run-time type
  auto h = New<HuntLike>();
  h->ID = 2;
  EXPECT_EQ(Hex(S::Serialize(AnyObject(Ref<PvMLike>(h)))), "AA 06 00 08 02");
  // maps without a key of their own are not expected as roots
  EXPECT_THROW(S::Serialize(NewMap<int32_t, bool>()), TypeNotExpectedError);
}

TEST(SerializerWire, MalformedInputFailsCleanly) {
  const char* bad[] = {
      "08",                                   // truncated varint
      "48 FF FF FF FF FF FF FF FF FF FF 01",  // varint longer than ten bytes
      "0A 05 01",                             // length past the end
      "00 01",                                // field number 0
      "0C",                                   // end group without a group
      "4B 08 01",                             // group never closed
      "4B 54",                                // group closed with another number
      "0F 00",                                // wire type 7
      "4D 00 00",                             // fixed32 cut short
      "1A 02 32 05 00 00 00 00 00",           // a field runs past its sub-message
  };
  for (const char* hex : bad) EXPECT_THROW(Decode<Ref<Holder>>(hex), InvalidDataError) << hex;
  // wrong wire type for a member kind
  EXPECT_THROW(Decode<Ref<Scalars>>("32 05"), InvalidDataError);  // string as varint
  EXPECT_THROW(Decode<Ref<Scalars>>("0A 00"), InvalidDataError);  // int32 as length-delimited
  // nesting past the limit
  std::vector<uint8_t> deep;
  for (int i = 0; i < 100; ++i) {
    std::vector<uint8_t> outer{0x0A};
    size_t n = deep.size();
    while (n >= 0x80) {
      outer.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    outer.push_back(static_cast<uint8_t>(n));
    outer.insert(outer.end(), deep.begin(), deep.end());
    deep = std::move(outer);
  }
  EXPECT_THROW(S::Deserialize<Ref<Cycle>>(deep), InvalidDataError);
  deep.erase(deep.begin(), deep.begin() + static_cast<std::ptrdiff_t>(deep.size() - 40));  // 20 levels read fine
  EXPECT_NO_THROW(S::Deserialize<Ref<Cycle>>(deep));
  // a claimed huge length allocates nothing and fails
  EXPECT_THROW(Decode<Ref<Scalars>>("32 FF FF FF FF 0F"), InvalidDataError);
}

// Varints of every length read the same whether the message ends right after them or goes on
// for longer than the longest varint; cut short or too wide they fail either way. Fields from
// 16 on have two-byte headers.
TEST(SerializerWire, VarintsOfEveryLengthWhereverTheMessageEnds) {
  const int64_t values[] = {0,  1,         127,      128, 300, 16383, 16384, 2097151, 2097152, 1234567890123ll,
                            -1, INT64_MIN, INT64_MAX};
  auto varint = [](uint64_t v) {
    std::string hex;
    char b[4];
    do {
      std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
      hex += b;
      v >>= 7;
    } while (v);
    return hex;
  };
  const std::string room = "08 05 08 05 08 05 08 05 08 05 08 05";  // I32 = 5, twelve bytes
  for (int64_t v : values) {
    const std::string bytes = varint(static_cast<uint64_t>(v));
    EXPECT_EQ(Decode<Ref<Scalars>>("28 " + bytes)->I64, v) << bytes;
    auto s = Decode<Ref<Scalars>>("28 " + bytes + room);
    EXPECT_EQ(s->I64, v) << bytes;
    EXPECT_EQ(s->I32, 5) << bytes;
    if (bytes.size() > 3) {
      // The last byte cut off: at the end, and at the end of a sub-message (an unknown field of the
      // child) with more after it.
      const std::string cut = bytes.substr(0, bytes.size() - 3);
      EXPECT_THROW(Decode<Ref<Scalars>>("28 " + cut), InvalidDataError) << cut;
      const int n = static_cast<int>(cut.size() / 3) + 1;
      char len[4];
      std::snprintf(len, sizeof len, "%02X ", n);
      EXPECT_THROW(Decode<Ref<AllKinds>>(std::string("52 ") + len + "28 " + cut + room), InvalidDataError) << cut;
    }
  }
  for (const std::string& tail : {std::string(), room}) {
    EXPECT_THROW(Decode<Ref<Scalars>>("28 FF FF FF FF FF FF FF FF FF 02 " + tail), InvalidDataError);
    EXPECT_THROW(Decode<Ref<Scalars>>("28 80 80 80 80 80 80 80 80 80 80 01 " + tail), InvalidDataError);
    // A two-byte header, and one cut short.
    EXPECT_EQ(*Decode<Ref<AllKinds>>("82 01 01 61 " + tail)->Strings, std::vector<Str>{Str("a")});
  }
  EXPECT_THROW(Decode<Ref<AllKinds>>("82"), InvalidDataError);
}

TEST(SerializerWire, ZeroOverANonZeroConstructorValueSurvivesRoundTrips) {
  // Found by fuzzing a queue of dynamic objects: a 0 read over a constructor value (Rate = 1.5)
  // was left out on the next write and read back as 1.5, so a saved queue changed from one save
  // to the next. A member whose constructor value is not zero is written at 0 too.
  const std::string queue =
      "0A 2F 0A 2D 20 01 42 22 53 65 72 69 61 6C 69 7A 65 72 54 65 73 74 2E 44 65 66 61 75 6C 74 73 2C 20 53 68 6F 72 "
      "65 68 6F 6C 64 52 05 15 00 00 00 00";
  auto q = Decode<Ref<Queue>>(queue);
  EXPECT_EQ((*q->Calls)[0]->Any.As<Ref<Defaults>>()->Rate, 0.0f);
  std::string once = Encode(q);
  auto again = Decode<Ref<Queue>>(once);
  EXPECT_EQ((*again->Calls)[0]->Any.As<Ref<Defaults>>()->Rate, 0.0f);
  EXPECT_EQ(Encode(again), once);
  // the same for a member set to 0 by the program
  auto d = New<Defaults>();
  d->Start = 0;
  d->On = false;
  d->Mode = static_cast<ModeType>(0);
  auto back = Decode<Ref<Defaults>>(Encode(d));
  EXPECT_EQ(back->Start, 0);
  EXPECT_FALSE(back->On);
  EXPECT_EQ(back->Mode, static_cast<ModeType>(0));
  EXPECT_EQ(Encode(back), Encode(d));
}

TEST(SerializerWire, SchemaOptions) {
  // `always`: a scalar written also at 0, so an explicit 0 survives a constructor default of -1
  auto d = New<Defaults>();
  d->Zeroable = 0;
  d->Chance = 0;
  auto back = S::Deserialize<Ref<Defaults>>(S::Serialize(d));
  EXPECT_EQ(back->Zeroable, 0);
  EXPECT_EQ(back->Chance, 0.0f);
  EXPECT_EQ(S::Deserialize<Ref<Defaults>>(FromHex(""))->Zeroable, -1);
  // `only`: the dynamic object holds records of one namespace
  auto ok = New<Restricted>();
  auto req = New<Requests::Req>();
  req->X = 4;
  ok->reqData = AnyObject(req);
  Bytes b = S::Serialize(ok);
  EXPECT_EQ(S::Deserialize<Ref<Restricted>>(b)->reqData.As<Ref<Requests::Req>>()->X, 4);
  auto bad = New<Restricted>();
  bad->reqData = AnyObject(New<Item>());
  EXPECT_THROW(S::Serialize(bad), TypeNotExpectedError);
  bad->reqData = AnyObject(Str("text"));
  EXPECT_THROW(S::Serialize(bad), TypeNotExpectedError);
  auto asDynamic = New<Dynamic>();
  asDynamic->Any = AnyObject(New<Item>());
  Bytes foreign = S::Serialize(asDynamic);  // same field number, an Item inside
  EXPECT_THROW(S::Deserialize<Ref<Restricted>>(foreign), InvalidDataError);
  // `assembly`: the dynamic-object name carries the declared module text
  std::string hex = Hex(b);
  std::string name = "SerializerTest.Requests.Req, TestRequests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string nameHex = Hex(std::vector<uint8_t>(name.begin(), name.end()));
  EXPECT_NE(hex.find(nameHex), std::string::npos);
  // members named like the base templates
  auto w = New<Wrapper>();
  w->List = NewList<Str>({Str("x")});
  EXPECT_EQ(Encode(w), "0A 01 78");
}

TEST(SerializerWire, DynamicTypeNumbersFollowTheRules) {
  std::string item = "SerializerTest.Item, Shorehold";
  std::string itemHex = Hex(std::vector<uint8_t>(item.begin(), item.end()));
  // Field 1 holding `body` (sized up front: g++ 12 at -O3 sees a false out-of-bounds copy in a
  // two-byte vector grown by insert).
  auto field1 = [](std::span<const uint8_t> body) {
    std::vector<uint8_t> out(body.size() + 2);
    out[0] = 0x0A;
    out[1] = static_cast<uint8_t>(body.size());
    std::copy(body.begin(), body.end(), out.begin() + 2);
    return out;
  };
  auto msg = [&](const std::string& body) {
    // Queue { Calls: [ Dynamic { Any: body } ] }
    return field1(field1(*FromHex(body)));
  };
  std::string named = "42 1E " + itemHex + " 52 02 08 01";
  EXPECT_NO_THROW(S::Deserialize<Ref<Queue>>(msg("20 01 " + named)));
  EXPECT_THROW(S::Deserialize<Ref<Queue>>(msg("20 02 " + named)), InvalidDataError);        // not the next free number
  EXPECT_THROW(S::Deserialize<Ref<Queue>>(msg("08 01 20 01 " + named)), InvalidDataError);  // object references
  EXPECT_THROW(S::Deserialize<Ref<Queue>>(msg("52 02 08 01")), InvalidDataError);           // data before its type
}

TEST(SerializerWire, MalformedDataNamesTheFieldPath) {
  try {
    // Holder.Shores[1] (a ShoreLike through its root): the include body holds a truncated list
    Decode<Ref<Holder>>("0A 03 A2 06 00 0A 05 A2 06 02 0A 05");
    FAIL() << "no error";
  } catch (const ser::WireError& e) {
    EXPECT_EQ(e.Path(), "Holder.Shores(1)[1].ShoreLike(100).RoundConfigs(1)[0]") << e.what();
  }
  try {
    Decode<Ref<Scalars>>("08 01 32 05");
    FAIL() << "no error";
  } catch (const ser::WireError& e) {
    EXPECT_EQ(e.Path(), "Scalars.S(6)") << e.what();
  }
}
