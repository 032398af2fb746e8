// The serializer fuzz target's seed corpus: one valid message of each root type it reads.
#include "tests/config/fuzz/FuzzSeeds.h"
#include "tests/config/serializer_fixture.h"

using namespace config_test;

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  using namespace SerializerTest;
  // Puts the selector byte in front of the bare protobuf message; this target has no stream
  // framing around it. The caller pairs the number with the type: the target's switch reads 0 as
  // AllKinds, 1 as Holder and so on, so a wrong number decodes the message as another type.
  auto with = [](uint8_t selector, const Bytes& b) {
    std::vector<uint8_t> v{selector};
    v.insert(v.end(), b->begin(), b->end());
    return v;
  };
  std::vector<std::vector<uint8_t>> out;
  out.push_back(with(0, ConfigDataProtobufSerializer::Serialize(MakeAllKinds(1))));
  // A second AllKinds message, built from a negative number.
  out.push_back(with(0, ConfigDataProtobufSerializer::Serialize(MakeAllKinds(-70000))));
  auto h = New<Holder>();
  h->Shores = NewList<Ref<ShoreLike>>({New<ShoreLike>(), New<ShoreDeep>()});
  h->Modes = NewList<Ref<PvMLike>>({New<HuntLike>(), New<PvMLike>()});
  h->One = New<ShoreDeep>();
  out.push_back(with(1, ConfigDataProtobufSerializer::Serialize(h)));
  // The outer two elements hold the same type in Any and the middle one holds a string, so a type
  // recurs after a different one.
  auto q = New<Queue>();
  auto d1 = New<Dynamic>();
  d1->Any = AnyObject(MakeAllKinds(2));
  auto d2 = New<Dynamic>();
  d2->Any = AnyObject(Str("text"));
  auto d3 = New<Dynamic>();
  d3->Any = AnyObject(MakeAllKinds(3));
  q->Calls = NewList<Ref<Dynamic>>({d1, d2, d3});
  out.push_back(with(2, ConfigDataProtobufSerializer::Serialize(q)));
  auto m = New<Maps>();
  m->IntToStr = NewMap<int32_t, Str>();
  m->IntToStr->Add(1, Str("a"));
  m->IntToArray = NewMap<int32_t, Array<float>>();
  m->IntToArray->Add(2, NewArray<float>({1.0f}));
  m->ForcedInline = NewMap<Color, float>();
  m->ForcedInline->Add(Color::Red, 2.0f);
  out.push_back(with(3, ConfigDataProtobufSerializer::Serialize(m)));
  auto l = New<Lists>();
  l->ItemArray = NewArray<Ref<Item>>({New<Item>()});
  // MaxValue puts the upper end of the date range into the corpus.
  l->Dates = NewList<DateTime>({DateTime::MaxValue()});
  l->FloatArray = NewArray<float>({0.5f});
  out.push_back(with(4, ConfigDataProtobufSerializer::Serialize(l)));
  out.push_back(with(5, ConfigDataProtobufSerializer::Serialize(NewList<Ref<Item>>({New<Item>()}))));
  // Three separate records linked through Next. The chain does not lead back to its first record,
  // so serializing it comes to an end.
  auto c = New<Cycle>();
  c->Next = New<Cycle>();
  c->Next->Next = New<Cycle>();
  out.push_back(with(7, ConfigDataProtobufSerializer::Serialize(c)));
  // packed lists, groups and fixed64 fields in an otherwise valid message
  out.push_back(
      {8, 0x1A, 0x03, 0x00, 0xAC, 0x02, 0x9B, 0x06, 0x08, 0x01, 0x9C, 0x06, 0x99, 0x06, 1, 2, 3, 4, 5, 6, 7, 8});
  return out;
}
