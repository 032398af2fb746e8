// The JSON fuzz target's seed corpus: values of each root type as each form writes them, and a
// few texts in the shapes a server reply takes (keys in another case, members this client does
// not know, a date-time with an offset).
#include <algorithm>
#include <string>

#include "config/serializer/Json.h"
#include "tests/config/fuzz/FuzzSeeds.h"
#include "tests/config/serializer_fixture.h"

using namespace config_test;

namespace {

// Selector: the root type in the upper bits, the API form in the lowest.
std::vector<uint8_t> Text(int type, bool api, const std::string& text) {
  std::vector<uint8_t> out(text.size() + 1);
  out[0] = static_cast<uint8_t>(type << 1 | (api ? 1 : 0));
  std::copy(text.begin(), text.end(), out.begin() + 1);
  return out;
}

template <class M>
void Both(std::vector<std::vector<uint8_t>>& out, int type, const M& value) {
  out.push_back(Text(type, false, ser::ToJson(value)));
  out.push_back(Text(type, true, ser::ToApiJson(value)));
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  using namespace SerializerTest;
  std::vector<std::vector<uint8_t>> out;
  Both(out, 0, MakeAllKinds(1));
  auto h = New<Holder>();
  h->Shores = NewList<Ref<ShoreLike>>({New<ShoreLike>(), New<ShoreDeep>()});
  h->Modes = NewList<Ref<PvMLike>>({New<HuntLike>(), New<PvMLike>()});
  h->One = New<ShoreDeep>();
  Both(out, 1, h);
  auto q = New<Queue>();
  auto d1 = New<Dynamic>();
  d1->Any = AnyObject(MakeAllKinds(2));
  auto d2 = New<Dynamic>();
  d2->Any = AnyObject(Str("text"));
  q->Calls = NewList<Ref<Dynamic>>({d1, d2});
  out.push_back(Text(2, false, ser::ToJson(q)));
  auto m = New<Maps>();
  m->IntToStr = NewMap<int32_t, Str>();
  m->IntToStr->Add(1, Str("a"));
  m->FloatToFloat = NewMap<float, float>();
  m->FloatToFloat->Add(0.1f, std::numeric_limits<float>::infinity());
  m->IntToArray = NewMap<int32_t, Array<float>>();
  m->IntToArray->Add(2, NewArray<float>({1.0f}));
  m->ForcedInline = NewMap<Color, float>();
  m->ForcedInline->Add(Color::Red, 2.0f);
  Both(out, 3, m);
  auto l = New<Lists>();
  l->ItemArray = NewArray<Ref<Item>>({New<Item>()});
  l->Dates = NewList<DateTime>({DateTime::MaxValue()});
  l->FloatArray = NewArray<float>({0.5f});
  Both(out, 4, l);
  Both(out, 5, NewList<Ref<Item>>({New<Item>(), Ref<Item>()}));
  auto c = New<Cycle>();
  c->Next = New<Cycle>();
  c->Next->Next = New<Cycle>();
  Both(out, 7, c);
  out.push_back(Text(6, false, R"({"1":[{"Id":1,"Name":"x"},null],"2":[]})"));
  Both(out, 8, New<Defaults>());
  auto r = New<Restricted>();
  auto req = New<Requests::Req>();
  req->X = 3;
  r->reqData = AnyObject(req);
  Both(out, 9, r);
  out.push_back(Text(10, false, R"({"I32":-5,"F":"NaN","Ints":[1,2],"S":"\u00e9","Blob":"AAEC","Flag":true})"));
  out.push_back(Text(10, true, R"({"i32":7,"unknown":{"a":[1]},"Reward":99,"Floats":[1e3,-0.0]})"));
  out.push_back(Text(0, true, R"({"When":"2020-01-01T12:30:00+02:00","Span":"1.02:03:04.5","Any":{"Id":1}})"));
  return out;
}
