/*
 * Builds one fixed AllKinds record whose values sit on the edges of the encoding: zeros, empty
 * strings, nulls, negatives and the minimum date. The protoc test compares the text form
 * literally, so a value changed here must be changed there too. One Item is shared by several
 * members, which the writer accepts because no member leads back to an object that holds it.
 */
#pragma once
// A record that uses every member kind, filled with values that exercise each rule; shared by
// the protoc cross-check, the JSON tests and the fuzz corpus.
#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/gen/Records.h"

namespace config_test {

// The seed reaches only I32, I64, S and the shared item's Id: seed 3 gives I32 -3 and S "text 3".
inline Ref<SerializerTest::AllKinds> MakeAllKinds(int seed = 1) {
  using namespace SerializerTest;
  using Korvane::ConfigData::Enums::MedalType;
  using Korvane::ConfigData::Enums::RewardType;
  auto a = New<AllKinds>();
  a->I32 = -seed;
  a->I64 = 1234567890123ll * seed;
  a->B = 200;
  a->Flag = true;
  a->F = 1.5f;
  a->S = Str("text " + std::to_string(seed));
  a->Blob = NewBytes({0, 1, 2, 255});
  a->When = DateTime(2020, 1, 1, 12, 30, 0);
  a->Span = TimeSpan(0, 1, 30);
  a->Child = New<Item>();
  a->Child->Id = 7;
  a->Child->Name = Str("");
  a->Pos = Point{0.5f, -2.0f};
  a->Color = Color::Far;
  a->Reward = RewardType::Chest;
  a->Ints = NewList<int32_t>({0, -1, 300});
  a->Floats = NewArray<float>({0.0f, 2.5f});
  // The second element is empty rather than null: a null in a list fails the write, while an array
  // such as Names skips it.
  a->Strings = NewList<Str>({Str("a"), Str("")});
  auto it = New<Item>();
  it->Id = seed;
  a->Items = NewList<Ref<Item>>({it, New<Item>()});
  a->Points = NewList<Point>({Point{}, Point{1, 2}});
  a->Dates = NewList<DateTime>({DateTime(1970, 1, 1), DateTime::MinValue()});
  a->Colors = NewList<Color>({Color::Black, Color::Red});
  // Each entry has one zero side, which the inline form leaves out: the first keeps only value 5,
  // the second only key 2.
  a->IntToInt = NewMap<int32_t, int32_t>();
  a->IntToInt->Add(0, 5);
  a->IntToInt->Add(2, 0);
  a->StrToItem = NewMap<Str, Ref<Item>>();
  a->StrToItem->Add(Str("k"), it);
  a->StrToItem->Add(Str("none"), Ref<Item>());
  a->Medals = NewMap<MedalType, int32_t>();
  a->Medals->Add(MedalType::KillOne, 0);
  a->Medals->Add(MedalType::PickupOsmiumMaterial, 9);
  a->FloatToFloat = NewMap<float, float>();
  a->FloatToFloat->Add(0.0f, 0.25f);
  a->IntToList = NewMap<int32_t, List<Ref<Item>>>();
  a->IntToList->Add(1, NewList<Ref<Item>>({it}));
  a->IntToMap = NewMap<int32_t, Map<int32_t, List<float>>>();
  auto inner = NewMap<int32_t, List<float>>();
  inner->Add(3, NewList<float>({1.0f, 0.0f}));
  a->IntToMap->Add(4, inner);
  a->Any = AnyObject(it);
  auto shore = New<ShoreLike>();
  shore->ID = 3;
  shore->RoundConfigs = NewList<Ref<Item>>({New<Item>()});
  a->Mode = shore;
  a->Names = NewArray<Str>({Str("x"), Str(), Str("y")});
  a->Nested.Shoot = Color::Red;
  a->Nested.In.v = 2;
  return a;
}

}  // namespace config_test
