// Loading the shared configuration file as the game does, beside libprotobuf parsing the same
// bytes. The packaged file is small, so every list in it is multiplied (at every depth, maps left
// alone: their keys must stay unique) until the file holds at least 5 MB. The run ends with the
// ratio of our load time to libprotobuf's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include <google/protobuf/message.h>

#include "base/BuildPaths.h"
#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"

// The protoc-generated message of the configuration root (built apart, see config_bench_pb.cpp).
std::unique_ptr<google::protobuf::Message> NewGameConfigMessage();

namespace {

namespace pb = google::protobuf;

constexpr size_t kTargetBytes = 5u << 20;

std::string ReadPackaged() {
  const std::string path = std::string(kPackagedDataDir) + "/shared_data.bytes";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Map members are repeated entries, Entry_K_V or Pair_K_V by their form.
bool IsMapEntry(const pb::FieldDescriptor* f) {
  if (f->message_type() == nullptr) return false;
  const std::string& name = f->message_type()->name();
  return name.rfind("Entry_", 0) == 0 || name.rfind("Pair_", 0) == 0;
}

// Appends copies of the first n elements of a repeated field until it holds n * factor.
void Multiply(pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f, int n, int factor) {
  for (int copy = 1; copy < factor; ++copy) {
    for (int i = 0; i < n; ++i) {
      switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
          r->AddInt32(&m, f, r->GetRepeatedInt32(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
          r->AddInt64(&m, f, r->GetRepeatedInt64(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
          r->AddUInt32(&m, f, r->GetRepeatedUInt32(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
          r->AddUInt64(&m, f, r->GetRepeatedUInt64(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
          r->AddDouble(&m, f, r->GetRepeatedDouble(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
          r->AddFloat(&m, f, r->GetRepeatedFloat(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
          r->AddBool(&m, f, r->GetRepeatedBool(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_ENUM:
          r->AddEnumValue(&m, f, r->GetRepeatedEnumValue(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
          r->AddString(&m, f, r->GetRepeatedString(m, f, i));
          break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
          // Copy before adding: adding may move the elements the reference points into.
          std::unique_ptr<pb::Message> element(r->GetRepeatedMessage(m, f, i).New());
          element->CopyFrom(r->GetRepeatedMessage(m, f, i));
          r->AddAllocatedMessage(&m, f, element.release());
          break;
        }
      }
    }
  }
}

// Multiplies every list below `m` by `factor`, the innermost first.
void Scale(pb::Message& m, int factor) {
  const pb::Reflection* r = m.GetReflection();
  std::vector<const pb::FieldDescriptor*> fields;
  r->ListFields(m, &fields);
  for (const pb::FieldDescriptor* f : fields) {
    if (f->is_repeated()) {
      int n = r->FieldSize(m, f);
      if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        for (int i = 0; i < n; ++i) Scale(*r->MutableRepeatedMessage(&m, f, i), factor);
      }
      if (!IsMapEntry(f)) Multiply(m, r, f, n, factor);
    } else if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
      Scale(*r->MutableMessage(&m, f), factor);
    }
  }
}

struct Scaled {
  std::string bytes;
  int factor = 1;
};

const Scaled& Data() {
  static const Scaled data = [] {
    const std::string packaged = ReadPackaged();
    std::unique_ptr<pb::Message> original = NewGameConfigMessage();
    if (!original->ParseFromString(packaged)) {
      std::fprintf(stderr, "libprotobuf cannot parse the packaged shared file\n");
      std::exit(1);
    }
    Scaled s;
    for (s.factor = 2;; ++s.factor) {
      std::unique_ptr<pb::Message> scaled(original->New());
      scaled->CopyFrom(*original);
      Scale(*scaled, s.factor);
      s.bytes = scaled->SerializeAsString();
      if (s.bytes.size() >= kTargetBytes) break;
    }
    // Both sides must read the same content: the weapon list grew by the factor.
    const pb::FieldDescriptor* weapons = original->GetDescriptor()->FindFieldByName("Weapons");
    const size_t originalWeapons = static_cast<size_t>(original->GetReflection()->FieldSize(*original, weapons));
    auto ours = ConfigDataProtobufSerializer::Deserialize<Ref<Korvane::ConfigData::GameConfig>>(
        reinterpret_cast<const uint8_t*>(s.bytes.data()), s.bytes.size());
    if (!ours || !ours->Weapons || ours->Weapons->size() != originalWeapons * static_cast<size_t>(s.factor)) {
      std::fprintf(stderr, "our decoder read the scaled file differently\n");
      std::exit(1);
    }
    std::cout << "packaged shared file " << packaged.size() << " bytes; lists multiplied by " << s.factor << ": "
              << s.bytes.size() << " bytes" << std::endl;
    return s;
  }();
  return data;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Data().bytes.size()));
}

// The game's loader: the bytes read in advance, decoded into the loaded configuration.
void BM_LoadShared_Ours(benchmark::State& state) {
  const std::string& b = Data().bytes;
  ConfigDataHelper::sharedData = NewBytes(std::vector<uint8_t>(b.begin(), b.end()));
  for (auto _ : state) {
    ConfigDataHelper::data = nullptr;
    ConfigDataHelper::DeserializeSharedData(false);
    if (!ConfigDataHelper::data) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(ConfigDataHelper::data);
  }
  SetBytes(state);
}

void BM_LoadShared_Libprotobuf(benchmark::State& state) {
  const std::string& b = Data().bytes;
  std::unique_ptr<pb::Message> prototype = NewGameConfigMessage();
  for (auto _ : state) {
    std::unique_ptr<pb::Message> m(prototype->New());
    if (!m->ParseFromArray(b.data(), static_cast<int>(b.size()))) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(m);
  }
  SetBytes(state);
}

}  // namespace

BENCHMARK(BM_LoadShared_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShared_Libprotobuf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Data();
  return bench::RunWithRatios(argc, argv, "ours / libprotobuf",
                              {{"loading the scaled shared file", "BM_LoadShared_Ours", "BM_LoadShared_Libprotobuf"}});
}
