// Runs the serializer fuzz target without libFuzzer: over the seed corpus, then over a fixed
// number of seeded mutations of it (deterministic). `--write-corpus DIR` writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/config/serializer_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> Seeds() {
  using namespace SerializerTest;
  auto with = [](uint8_t selector, const Bytes& b) {
    std::vector<uint8_t> v{selector};
    v.insert(v.end(), b->begin(), b->end());
    return v;
  };
  std::vector<std::vector<uint8_t>> out;
  out.push_back(with(0, ConfigDataProtobufSerializer::Serialize(MakeAllKinds(1))));
  out.push_back(with(0, ConfigDataProtobufSerializer::Serialize(MakeAllKinds(-70000))));
  auto h = New<Holder>();
  h->Shores = NewList<Ref<ShoreLike>>({New<ShoreLike>(), New<ShoreDeep>()});
  h->Modes = NewList<Ref<PvMLike>>({New<HuntLike>(), New<PvMLike>()});
  h->One = New<ShoreDeep>();
  out.push_back(with(1, ConfigDataProtobufSerializer::Serialize(h)));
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
  l->Dates = NewList<DateTime>({DateTime::MaxValue()});
  l->FloatArray = NewArray<float>({0.5f});
  out.push_back(with(4, ConfigDataProtobufSerializer::Serialize(l)));
  out.push_back(with(5, ConfigDataProtobufSerializer::Serialize(NewList<Ref<Item>>({New<Item>()}))));
  auto c = New<Cycle>();
  c->Next = New<Cycle>();
  c->Next->Next = New<Cycle>();
  out.push_back(with(7, ConfigDataProtobufSerializer::Serialize(c)));
  // packed lists, groups and fixed64 fields in an otherwise valid message
  out.push_back(
      {8, 0x1A, 0x03, 0x00, 0xAC, 0x02, 0x9B, 0x06, 0x08, 0x01, 0x9C, 0x06, 0x99, 0x06, 1, 2, 3, 4, 5, 6, 7, 8});
  return out;
}

uint64_t Next(uint64_t& s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> v, uint64_t& rng) {
  int edits = 1 + static_cast<int>(Next(rng) % 4);
  for (int e = 0; e < edits; ++e) {
    size_t at = v.empty() ? 0 : Next(rng) % v.size();
    switch (Next(rng) % 6) {
      case 0:
        if (!v.empty()) v[at] = static_cast<uint8_t>(Next(rng));
        break;
      case 1:
        if (!v.empty()) v[at] ^= static_cast<uint8_t>(1u << (Next(rng) % 8));
        break;
      case 2:
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(Next(rng)));
        break;
      case 3:
        if (v.size() > 1) v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 4: {  // interesting bytes: large varints, zero lengths
        static const uint8_t kInteresting[] = {0x00, 0x7F, 0x80, 0xFF, 0x01, 0x0A, 0x12, 0x0B, 0x0C};
        if (!v.empty()) v[at] = kInteresting[Next(rng) % sizeof kInteresting];
        break;
      }
      default:
        if (v.size() > 2) v.resize(1 + Next(rng) % (v.size() - 1));
    }
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  auto seeds = Seeds();
  if (argc == 3 && std::strcmp(argv[1], "--write-corpus") == 0) {
    std::filesystem::create_directories(argv[2]);
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream f(std::filesystem::path(argv[2]) / ("seed" + std::to_string(i)), std::ios::binary);
      f.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    }
    return 0;
  }
  long iterations = argc >= 2 ? std::atol(argv[1]) : 20000;
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  uint64_t rng = 0x9E3779B97F4A7C15ull;
  for (long i = 0; i < iterations; ++i) {
    const auto& base = seeds[Next(rng) % seeds.size()];
    auto m = Mutate(base, rng);
    LLVMFuzzerTestOneInput(m.data(), m.size());
  }
  std::printf("serializer fuzz replay: %zu seeds, %ld mutations, no failure\n", seeds.size(), iterations);
  return 0;
}
