// Emulated calls of the offline database, each with its saves through temp-and-rename and its
// entry appended to the call queue, beside the bare writes of the same records (encoded, then
// written over the files in place, no framing, no rename, no lock). After the run the time ratio
// of each pair is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/Storage.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
namespace fs = std::filesystem;

// A data folder of its own and the least configuration the calls read.
struct Folder {
  fs::path root;
  Engine engine;
  explicit Folder(const char* name) {
    root = fs::temp_directory_path() / (std::string("shorehold-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    Application::SetPersistentDataPath(root.string());
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->FeatureConfig = New<Korvane::ConfigData::Models::FeatureConfig>();
    config->PlayerDefaultConfig = New<Korvane::ConfigData::Models::PlayerDefaultConfig>();
    config->UseTutorialPlayerDefaultConfig = config->PlayerDefaultConfig;
    config->EnergyConfig = New<Korvane::ConfigData::Models::EnergyConfig>(10, 300, 3, 50, 5, 2);
    ConfigDataHelper::SetSharedData(config);
    DB::ResetState();
    DB::SetPaths();
    DB::NeedAccount()->AccountInfo->Gold = int64_t{1} << 40;
    DB::NeedEnergy();
  }
  ~Folder() {
    DB::ResetState();
    ConfigDataHelper::SetSharedData(nullptr);
    Application::SetPersistentDataPath("");
    fs::remove_all(root);
  }
};

// An offline player's queue stays short; it is emptied (untimed) every so many calls, so that the
// figure is a call's own cost rather than that of rewriting an ever longer queue.
constexpr int kQueueLength = 32;

void EmptyQueue(benchmark::State& state) {
  state.PauseTiming();
  DB::SetDefaultTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  state.ResumeTiming();
}

void WriteBare(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

// ---- energy purchase

void BM_BuyEnergy(benchmark::State& state) {
  Folder folder("buy-energy");
  auto request = New<RQ::BuyEnergyRequestData>(Str("Menu"));
  int n = 0;
  for (auto _ : state) {
    DB::GetEnergyResponseData->Amount = 0;
    auto answer = DB::BuyEnergy(request);
    if (!answer || answer->ReturnCode != ReturnCode::OK) state.SkipWithError("the purchase was refused");
    if (++n % kQueueLength == 0) EmptyQueue(state);
  }
  state.SetItemsProcessed(state.iterations());
}

// The peer: the same change, then the energy record, the account and the queue encoded and written.
void BM_BuyEnergyBareWrites(benchmark::State& state) {
  Folder folder("buy-energy-bare");
  auto request = New<RQ::BuyEnergyRequestData>(Str("Menu"));
  auto queue = NewList<Ref<CM::LocalAPIData>>();
  int n = 0;
  for (auto _ : state) {
    Ref<RS::GetEnergyResponseData> energy = DB::GetEnergyResponseData;
    energy->Amount = 5;
    DB::GetAccountResponseData->AccountInfo->Gold -= 50;
    queue->push_back(New<CM::LocalAPIData>(AnyObject(request), Str("api/account/BuyEnergy/")));
    WriteBare(folder.root / "Data1.dat", ConfigDataProtobufSerializer::Serialize(energy));
    WriteBare(folder.root / "Data2.dat", ConfigDataProtobufSerializer::Serialize(DB::GetAccountResponseData));
    WriteBare(folder.root / "Data5.dat", ConfigDataProtobufSerializer::Serialize(queue));
    if (++n % kQueueLength == 0) {
      state.PauseTiming();
      queue->clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BuyEnergy)->UseRealTime();
BENCHMARK(BM_BuyEnergyBareWrites)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "offline call with its saves / bare writes of the same records",
                              {{"BuyEnergy", "BM_BuyEnergy", "BM_BuyEnergyBareWrites"}});
}
