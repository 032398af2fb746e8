// The offline database's save files: saving and reading an account with 200 weapons and 500
// accessories through the save routine (encode, frame, temporary file and rename; read, unframe,
// decode) beside the serializer alone plus one plain file write or read; and the 1000th append
// to the call queue beside the 1st.
// Its emulated calls, each with its saves through temp-and-rename and its entry
// appended to the call queue, on a temporary persistent data folder, beside a peer that does the
// file work alone: the bare writes of the same records (encoded, then written over the files in
// place, no framing, no rename, no lock), or the account file and one queue append. The offline
// battle result is measured the same way, beside bare writes of the four records it changes. After the run
// the time ratio of each pair is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/Storage.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
namespace fs = std::filesystem;

// ---- save files

// A data folder of its own for each benchmark.
struct SaveFolder {
  Engine engine;
  fs::path root = fs::temp_directory_path() / ("shorehold-offline-bench-" + std::to_string(::getpid()));
  SaveFolder() {
    fs::remove_all(root);
    fs::create_directories(root);
    Application::SetPersistentDataPath(root.string());
    DB::SetPaths();
  }
  ~SaveFolder() { fs::remove_all(root); }
};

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
  SaveFolder folder;
  for (auto _ : state) DB::SaveUserData(TheAccount(), false);
}
void BM_EncodeAndWrite(benchmark::State& state) {
  SaveFolder folder;
  std::string path = (folder.root / "peer.bin").string();
  for (auto _ : state) {
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(TheAccount());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }
}
void BM_ReadAccount(benchmark::State& state) {
  SaveFolder folder;
  DB::SaveUserData(TheAccount(), false);
  for (auto _ : state) {
    DB::LoadUserData();
    benchmark::DoNotOptimize(DB::GetAccountResponseData);
  }
}
void BM_ReadAndDecode(benchmark::State& state) {
  SaveFolder folder;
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
  SaveFolder folder;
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

// ---- emulated calls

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

// ---- battle result

// A rank-mode battle with materials: the rules, then the account, rank information, energy and
// backpack files and the queue append.
struct BattleWorld : Folder {
  BattleWorld() : Folder("battle-result") {
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    config->BattleConfig = New<CM::BattleConfig>();
    config->BattleConfig->PVEConfig = New<CM::PVEConfig>();
    auto scale = New<CM::ScaleFactor>();
    scale->HeSoRankStep = NewMap<float, float>();
    scale->HeSoRankStep->Add(0.0f, 0.5f);
    scale->HeSoTimeStep = NewMap<float, float>();
    scale->HeSoTimeStep->Add(0.0f, 0.2f);
    config->BattleConfig->PVEConfig->ShoreHoldScaleFactor = scale;
    auto map = New<CM::ModeShoreHoldConfig>();
    map->FightConfig = New<CM::FightConfig>();
    map->FightConfig->Score = 50;
    map->Energy = 1;
    config->BattleConfig->PVEConfig->RankShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({map});
    config->LevelUpRewards = NewList<Ref<CM::LevelUpReward>>();
    DB::NeedBackpack();
    DB::NeedRankInfo();
  }
  static Ref<RQ::BattleResultRequestData> Request() {
    auto req = New<RQ::BattleResultRequestData>();
    req->ModeType = CE::ModeType::RankShoreHoldSolo;
    req->BetIndex = 50;
    req->EndTimeUTC = DateTime::UtcNow();
    req->StartTimeUTC = req->EndTimeUTC.AddSeconds(-125);
    req->Score = 40;
    req->Exp = 30;
    req->Cash = 8;
    req->CurrentProgress = -1;
    req->Materials = NewArray<int32_t>({0, 2, 0, 1});
    return req;
  }
};

void BM_LocalBattleResult(benchmark::State& state) {
  BattleWorld world;
  auto request = BattleWorld::Request();
  int n = 0;
  for (auto _ : state) {
    DB::GetEnergyResponseData->Amount = 5;
    auto answer = DB::LocalBattleResult(request);
    if (!answer || answer->ReturnCode != ReturnCode::OK) state.SkipWithError("the result was not applied");
    if (++n % kQueueLength == 0) EmptyQueue(state);
  }
  state.SetItemsProcessed(state.iterations());
}

// The peer: comparable changes, then the same four records and the queue encoded and written bare.
void BM_BattleResultBareWrites(benchmark::State& state) {
  BattleWorld world;
  auto request = BattleWorld::Request();
  auto queue = NewList<Ref<CM::LocalAPIData>>();
  int n = 0;
  for (auto _ : state) {
    Ref<CM::AccountInfo> info = DB::GetAccountResponseData->AccountInfo;
    info->Exp += 30;
    info->Cash += 8;
    DB::GetEnergyResponseData->Amount = 4;
    DB::HandleMaterialChange(2, 2);
    queue->push_back(New<CM::LocalAPIData>(Str("api/battle/reward/SendBattleResult/"),
                                           ConfigDataProtobufSerializer::Serialize(request)));
    WriteBare(world.root / "Data1.dat", ConfigDataProtobufSerializer::Serialize(DB::GetEnergyResponseData));
    WriteBare(world.root / "Data2.dat", ConfigDataProtobufSerializer::Serialize(DB::GetAccountResponseData));
    WriteBare(world.root / "Data4.dat", ConfigDataProtobufSerializer::Serialize(DB::GetBackpackItemsResponseData));
    WriteBare(world.root / "Data7.dat", ConfigDataProtobufSerializer::Serialize(DB::GetShoreholdRankInfoResponseData));
    WriteBare(world.root / "Data5.dat", ConfigDataProtobufSerializer::Serialize(queue));
    if (++n % kQueueLength == 0) {
      state.PauseTiming();
      queue->clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LocalBattleResult)->UseRealTime();
BENCHMARK(BM_BattleResultBareWrites)->UseRealTime();

// ---- weapon part upgrade

constexpr int32_t kWeapon = 10;
constexpr int kQueueRun = 64;  // calls between two queue resets, so every run sees a short queue

Ref<CM::Weapon> MakeWeapon(int32_t id) {
  auto w = New<CM::Weapon>();
  w->Id = id;
  w->GoldPrice = 100;
  w->UpgradeGoldPrice = 100;
  w->UpgradeCashPrice = 10;
  auto muzzle = New<CM::Accessory>();
  muzzle->AccessoryType = CE::AccessoryType::Muzzle;
  muzzle->AccessoryUpgradeInfos = NewList<Ref<CM::AccessoryUpgradeInfo>>();
  for (int i = 0; i < 3; ++i) {
    auto step = New<CM::AccessoryUpgradeInfo>();
    step->UpgradeInfo = New<CM::UpgradeInfo>();
    muzzle->AccessoryUpgradeInfos->push_back(step);
  }
  w->AccessoryInfos = NewList<Ref<CM::Accessory>>({muzzle});
  return w;
}

// A configuration with 30 weapons and an account that owns all of them and 100 accessories.
struct OfflineWorld {
  Engine engine;
  std::filesystem::path root;
  OfflineWorld() {
    root = std::filesystem::temp_directory_path() / ("shorehold-offline-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    Application::SetPersistentDataPath(root.string());
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->Weapons = NewList<Ref<CM::Weapon>>();
    for (int32_t id = kWeapon; id < kWeapon + 30; ++id) config->Weapons->push_back(MakeWeapon(id));
    auto prices = New<CM::GunPriceSystem>();
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    prices->LevelUpradeTree->Add(3, NewList<float>({1, 1, 1}));
    config->GunPriceSystem = prices;
    config->FeatureConfig = New<CM::FeatureConfig>();
    ConfigDataHelper::SetSharedData(config);
    DB::ResetState();
    DB::SetPaths();
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    account->AccountInfo->Gold = 1'000'000'000;
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
    for (int i = 0; i < 100; ++i) {
      auto a = New<CM::AccessoryInfo>();
      a->ObjectID = "accessory-" + std::to_string(i);
      a->ItemID = 100 + i % 5;
      a->Level = 1 + i % 5;
      a->Quality = 1 + i % 4;
      account->AccessoryInfos->push_back(a);
    }
    for (int32_t id = kWeapon; id < kWeapon + 30; ++id)
      if (DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(id, false))->ReturnCode != ReturnCode::OK) std::abort();
    ClearQueue();
  }
  ~OfflineWorld() {
    DB::ResetState();
    std::filesystem::remove_all(root);
  }
  static void ClearQueue() {
    std::lock_guard lock(DB::lock_Save);
    DB::LocalAPIDatas = nullptr;
    std::filesystem::remove(DB::localAPIDataPath);
  }
};

template <class Call>
void Run(benchmark::State& state, Call call) {
  int sinceReset = 0;
  for (auto _ : state) {
    call();
    if (++sinceReset == kQueueRun) {
      state.PauseTiming();
      OfflineWorld::ClearQueue();
      sinceReset = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// A gold upgrade of the muzzle from level 0: the rule, the account file and the queue append.
void BM_OfflineWeaponUpgrade(benchmark::State& state) {
  OfflineWorld world;
  Ref<CM::WeaponInfo> weapon = FindWeapon(DB::NeedAccount(), kWeapon);
  Run(state, [&] {
    {
      std::lock_guard lock(DB::StoreLock());
      (*weapon->AccessoryLevel)[0] = 0;
    }
    auto answer = DB::UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>(kWeapon, 1, false));
    if (!answer || answer->ReturnCode != ReturnCode::OK) std::abort();
    benchmark::DoNotOptimize(answer);
  });
}

// The same file work without the rule: the account file and one queue append.
void BM_SavesAlone(benchmark::State& state) {
  OfflineWorld world;
  Run(state, [&] {
    std::lock_guard lock(DB::StoreLock());
    DB::SaveUserData(DB::GetAccountResponseData, false);
    DB::QueueCall(AnyObject(New<RQ::UpgradeWeaponRequestData>(kWeapon, 1, false)), "api/weapon/UpgradeWeapon/");
  });
}

BENCHMARK(BM_OfflineWeaponUpgrade)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SavesAlone)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, "offline save files and calls / their peers",
      {{"account save / encode + write", "BM_SaveAccount", "BM_EncodeAndWrite"},
       {"account read / read + decode", "BM_ReadAccount", "BM_ReadAndDecode"},
       {"1000th queue append / 1st", "BM_QueueAppend/1000", "BM_QueueAppend/1"},
       {"BuyEnergy (peer: bare writes)", "BM_BuyEnergy", "BM_BuyEnergyBareWrites"},
       {"battle result (peer: bare writes)", "BM_LocalBattleResult", "BM_BattleResultBareWrites"},
       {"weapon part upgrade (peer: account file and queue append)", "BM_OfflineWeaponUpgrade", "BM_SavesAlone"}});
}
