// The offline database's save files: saving and reading an account with 200 weapons and 500
// accessories through the save routine (encode, frame, temporary file and rename; read, unframe,
// decode) beside the serializer alone plus one plain file write or read; and the 1000th append
// to the call queue beside the 1st.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
namespace fs = std::filesystem;

struct Folder {
  Engine engine;
  fs::path root = fs::temp_directory_path() / ("shorehold-offline-bench-" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(root);
    fs::create_directories(root);
    Application::SetPersistentDataPath(root.string());
    DB::SetPaths();
  }
  ~Folder() { fs::remove_all(root); }
};
Folder& TheFolder() {
  static Folder folder;
  return folder;
}

Ref<RS::GetAccountResponseData> BigAccount() {
  auto account = New<RS::GetAccountResponseData>();
  account->AccountInfo = New<CM::AccountInfo>();
  account->AccountInfo->NickName = "Benchmark";
  account->AccountInfo->Progress = NewMap<int32_t, int32_t>();
  for (int i = 0; i < 50; ++i) account->AccountInfo->Progress->Add(i, i * 3);
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  DateTime t(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  for (int i = 0; i < 200; ++i) {
    auto w = New<CM::WeaponInfo>();
    w->WeaponID = i;
    w->Level = i % 5;
    w->AccessoryLevel = New<std::vector<int32_t>>(11, 2);
    w->Ads = New<std::vector<int32_t>>(12, 1);
    w->UpgradeRate = New<std::vector<float>>(12, 0.5f);
    w->UpgradeTime = New<std::vector<DateTime>>(12, t);
    w->AmmoAmount = NewMap<int32_t, int32_t>();
    w->AmmoAmount->Add(1, 120);
    w->AmmoAmount->Add(2, 8);
    account->WeaponInfos->push_back(w);
  }
  account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  for (int i = 0; i < 500; ++i) {
    auto a = New<CM::AccessoryInfo>();
    a->ObjectID = "acc-" + std::to_string(i);
    a->ItemID = i % 40;
    a->WeaponID = i % 200;
    a->Level = i % 5;
    a->Quality = i % 4;
    a->Base = NewMap<int32_t, float>();
    a->Base->Add(1, 0.25f);
    a->Base->Add(2, 1.5f);
    account->AccessoryInfos->push_back(a);
  }
  return account;
}
const Ref<RS::GetAccountResponseData>& TheAccount() {
  static Ref<RS::GetAccountResponseData> account = BigAccount();
  return account;
}

void BM_SaveAccount(benchmark::State& state) {
  TheFolder();
  for (auto _ : state) DB::SaveUserData(TheAccount(), false);
}
void BM_EncodeAndWrite(benchmark::State& state) {
  Folder& folder = TheFolder();
  std::string path = (folder.root / "peer.bin").string();
  for (auto _ : state) {
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(TheAccount());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }
}
void BM_ReadAccount(benchmark::State& state) {
  TheFolder();
  DB::SaveUserData(TheAccount(), false);
  for (auto _ : state) {
    DB::LoadUserData();
    benchmark::DoNotOptimize(DB::GetAccountResponseData);
  }
}
void BM_ReadAndDecode(benchmark::State& state) {
  Folder& folder = TheFolder();
  std::string path = (folder.root / "peer.bin").string();
  {
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(TheAccount());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    auto bytes = NewBytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    benchmark::DoNotOptimize(ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetAccountResponseData>>(bytes));
  }
}

// One append to a call queue that already holds state.range(0) - 1 calls.
void BM_QueueAppend(benchmark::State& state) {
  TheFolder();
  const int64_t before = state.range(0) - 1;
  for (auto _ : state) {
    state.PauseTiming();
    DB::SetDefaultTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    {
      std::lock_guard lock(DB::lock_Save);
      for (int64_t i = 0; i < before; ++i)
        DB::LocalAPIDatas->push_back(
            New<CM::LocalAPIData>(AnyObject(New<RQ::UpdateCashRequestData>()), Str("api/pay/UpdateCash/")));
    }
    DB::SaveTData(DB::localAPIDataPath, DB::LocalAPIDatas);  // the queue as a replay or a load leaves it
    state.ResumeTiming();
    DB::QueueCall(AnyObject(New<RQ::UpdateCashRequestData>()), "api/pay/UpdateCash/");
  }
}

BENCHMARK(BM_SaveAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueAppend)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "offline save files",
                              {{"account save / encode + write", "BM_SaveAccount", "BM_EncodeAndWrite"},
                               {"account read / read + decode", "BM_ReadAccount", "BM_ReadAndDecode"},
                               {"1000th queue append / 1st", "BM_QueueAppend/1000", "BM_QueueAppend/1"}});
}
