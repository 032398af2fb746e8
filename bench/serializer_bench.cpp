// Decoding and encoding a large message that uses every member kind (a root list of AllKinds,
// a few MB), ours and libprotobuf's side by side on the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RatioReporter.h"
#include "shorehold_test.pb.h"
#include "tests/config/serializer_fixture.h"

using namespace config_test;

namespace {

using Message = List<Ref<SerializerTest::AllKinds>>;

// Built once, on the first call. Each benchmark calls it before its timed loop, so building 8000
// messages is not measured, and both decoders read the same bytes, written by our serializer.
const ListVec<uint8_t>& Data() {
  static const ListVec<uint8_t> data = [] {
    auto list = NewList<Ref<SerializerTest::AllKinds>>();
    for (int i = 0; i < 8000; ++i) list->push_back(MakeAllKinds(i));
    return *ConfigDataProtobufSerializer::Serialize(list);
  }();
  return data;
}

void BM_Decode_Ours(benchmark::State& state) {
  const auto& d = Data();
  for (auto _ : state) {
    // The message lives for one iteration, so allocating and freeing it is part of the time, as it
    // is for libprotobuf below.
    Message m = ConfigDataProtobufSerializer::Deserialize<Message>(d.data(), d.size());
    benchmark::DoNotOptimize(m);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Decode_Libprotobuf(benchmark::State& state) {
  const auto& d = Data();
  for (auto _ : state) {
    shorehold_test::List_AllKinds m;
    // A failed parse is reported as an error, so that bytes libprotobuf rejects do not pass for a
    // fast decode.
    if (!m.ParseFromArray(d.data(), static_cast<int>(d.size()))) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(m);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Encode_Ours(benchmark::State& state) {
  const auto& d = Data();
  // Decoded once outside the loop, so only Serialize is timed.
  Message m = ConfigDataProtobufSerializer::Deserialize<Message>(d.data(), d.size());
  for (auto _ : state) {
    Bytes b = ConfigDataProtobufSerializer::Serialize(m);
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Encode_Libprotobuf(benchmark::State& state) {
  const auto& d = Data();
  shorehold_test::List_AllKinds m;
  m.ParseFromArray(d.data(), static_cast<int>(d.size()));
  for (auto _ : state) {
    // A fresh string each time, so growing the buffer counts, rather than reusing the capacity of
    // the last round.
    std::string out;
    m.SerializeToString(&out);
    benchmark::DoNotOptimize(out);
  }
  // Uses the size of the shared input, not of out, so both encoders' byte rates have the same
  // base.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

}  // namespace

BENCHMARK(BM_Decode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Libprotobuf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode_Libprotobuf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Each row names two benchmarks by their registered function names, so renaming a function means
  // changing its string here too.
  return bench::RunWithRatios(
      argc, argv, "ours / libprotobuf",
      {{"decode", "BM_Decode_Ours", "BM_Decode_Libprotobuf"}, {"encode", "BM_Encode_Ours", "BM_Encode_Libprotobuf"}});
}
