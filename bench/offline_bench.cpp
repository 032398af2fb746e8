// The offline database's save files: saving and reading an account with 200 weapons and 500
// accessories through the save routine (encode, frame, temporary file and rename; read, unframe,
// decode) beside the serializer alone plus one plain file write or read; and the 1000th append
// to the call queue beside the 1st.
// Its emulated calls, each with its saves through temp-and-rename and its entry
// appended to the call queue, on a temporary persistent data folder, beside a peer that does the
// file work alone: the bare writes of the same records (encoded, then written over the files in
// place, no framing, no rename, no lock), or the account file and one queue append. The offline
// battle result is measured the same way, beside bare writes of the four records it changes. Both
// run twice: with every save waiting for the disk (the program's saves: synced temporaries, the
// commit record, the folder syncs; the peer syncs each bare write) and with no sync on either side.
// After the run the time ratio of each pair is printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "services/data/C_DataManager.h"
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
    w->AccessoryLevel = New<ListVec<int32_t>>(11, 2);
    w->Ads = New<ListVec<int32_t>>(12, 1);
    w->UpgradeRate = New<ListVec<float>>(12, 0.5f);
    w->UpgradeTime = New<ListVec<DateTime>>(12, t);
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

// The peer's write: over the file in place, synced to the disk when the run is a synced one.
void WriteBare(const fs::path& path, const Bytes& bytes, bool synced) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  const auto* at = reinterpret_cast<const char*>(bytes->data());
  for (size_t left = bytes->size(); left > 0;) {
    ssize_t n = ::write(fd, at, left);
    if (n < 0) std::abort();
    at += n;
    left -= static_cast<size_t>(n);
  }
  if (synced && ::fsync(fd) != 0) std::abort();
  ::close(fd);
}

// Argument 1: the saves wait for the disk (fsync), as the program's do, and so do the peer's
// bare writes; 0: neither does. Made after the benchmark's engine, whose data folder it sets.
struct Durability {
  explicit Durability(const benchmark::State& state) : synced(state.range(0) != 0) { DataFiles::SetDurable(synced); }
  ~Durability() { DataFiles::SetDurable(true); }
  bool synced;
};

// ---- energy purchase

void BM_BuyEnergy(benchmark::State& state) {
  Folder folder("buy-energy");
  Durability durability(state);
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
  Durability durability(state);
  auto request = New<RQ::BuyEnergyRequestData>(Str("Menu"));
  auto queue = NewList<Ref<CM::LocalAPIData>>();
  int n = 0;
  for (auto _ : state) {
    Ref<RS::GetEnergyResponseData> energy = DB::GetEnergyResponseData;
    energy->Amount = 5;
    DB::GetAccountResponseData->AccountInfo->Gold -= 50;
    queue->push_back(New<CM::LocalAPIData>(AnyObject(request), Str("api/account/BuyEnergy/")));
    WriteBare(folder.root / "Data1.dat", ConfigDataProtobufSerializer::Serialize(energy), durability.synced);
    WriteBare(folder.root / "Data2.dat", ConfigDataProtobufSerializer::Serialize(DB::GetAccountResponseData),
              durability.synced);
    WriteBare(folder.root / "Data5.dat", ConfigDataProtobufSerializer::Serialize(queue), durability.synced);
    if (++n % kQueueLength == 0) {
      state.PauseTiming();
      queue->clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BuyEnergy)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_BuyEnergyBareWrites)->Arg(0)->Arg(1)->UseRealTime();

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
  Durability durability(state);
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
  Durability durability(state);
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
    WriteBare(world.root / "Data1.dat", ConfigDataProtobufSerializer::Serialize(DB::GetEnergyResponseData),
              durability.synced);
    WriteBare(world.root / "Data2.dat", ConfigDataProtobufSerializer::Serialize(DB::GetAccountResponseData),
              durability.synced);
    WriteBare(world.root / "Data4.dat", ConfigDataProtobufSerializer::Serialize(DB::GetBackpackItemsResponseData),
              durability.synced);
    WriteBare(world.root / "Data7.dat", ConfigDataProtobufSerializer::Serialize(DB::GetShoreholdRankInfoResponseData),
              durability.synced);
    WriteBare(world.root / "Data5.dat", ConfigDataProtobufSerializer::Serialize(queue), durability.synced);
    if (++n % kQueueLength == 0) {
      state.PauseTiming();
      queue->clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LocalBattleResult)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_BattleResultBareWrites)->Arg(0)->Arg(1)->UseRealTime();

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

// ---- reward items mirrored by the data manager

namespace data_rewards_bench {

using namespace services_detail;
using DM = C_DataManager;

constexpr int32_t kFirstWeapon = 1000;

// A full account in the data manager's cache: 200 weapons (rockets on each), 500 accessories,
// 50 turrets, every booster, 50 tickets and 20 materials in the backpack, and the energy answer.
struct FullAccount {
  Engine engine;
  Ref<DM> manager;
  List<Ref<CM::RewardItem>> reward = NewList<Ref<CM::RewardItem>>();
  size_t weapons = 0, turrets = 0, accessories = 0;

  FullAccount() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->Weapons = NewList<Ref<CM::Weapon>>();
    config->LevelUpRewards = NewList<Ref<CM::LevelUpReward>>();
    for (int32_t level = 1; level <= 60; ++level)
      config->LevelUpRewards->push_back(New<CM::LevelUpReward>(level, level, 100 * level, nullptr));
    ConfigDataHelper::SetSharedData(config);
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->Level = 30;
    account->AccountInfo->AvatarAndBorder = NewList<int32_t>({1, 2, 3});
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    for (int32_t i = 0; i < 200; ++i) {
      auto w = New<CM::WeaponInfo>();
      w->WeaponID = kFirstWeapon + i;
      w->AmmoAmount = NewMap<int32_t, int32_t>();
      w->AmmoAmount->Add(9, 5);
      account->WeaponInfos->push_back(w);
    }
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
    for (int i = 0; i < 500; ++i) {
      auto a = New<CM::AccessoryInfo>();
      a->ObjectID = "accessory-" + std::to_string(i);
      account->AccessoryInfos->push_back(a);
    }
    account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    for (int32_t i = 0; i < 50; ++i) account->TurretInfos->push_back(New<CM::TurretInfo>());
    account->BoosterInfos = NewList<Ref<CM::BoosterInfo>>();
    for (int32_t t = 1; t <= 11; ++t)
      account->BoosterInfos->push_back(
          New<CM::BoosterInfo>(static_cast<CE::BoosterType>(t), 1, CE::BoosterState::None));
    auto backpack = New<RS::GetBackpackItemsResponseData>();
    backpack->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    for (int32_t i = 1; i <= 50; ++i) {
      auto t = New<CM::TicketInfo>();
      t->Id = i;
      backpack->TicketInfos->push_back(t);
    }
    backpack->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
    for (int32_t i = 1; i <= 20; ++i) {
      auto m = New<CM::MaterialInfo>();
      m->Id = i;
      backpack->MaterialInfos->push_back(m);
    }
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    DM::GetAccountResponseData->Data = account;
    DM::GetBackpackItemsResponseData = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    DM::GetBackpackItemsResponseData->Data = backpack;
    DM::GetEnergyResponseData = New<HttpResponse<Ref<RS::GetEnergyResponseData>>>();
    DM::GetEnergyResponseData->Data = New<RS::GetEnergyResponseData>();
    weapons = account->WeaponInfos->size();
    turrets = account->TurretInfos->size();
    accessories = account->AccessoryInfos->size();
    manager = GameObject::Create("feature")->AddComponent<DM>();
    // 100 rewards, ten of each kind that a chest, a mail or a battle hands out.
    using T = CE::RewardType;
    for (int32_t i = 0; i < 10; ++i) {
      reward->push_back(New<CM::RewardItem>(T::Currency, 1 + i % 2, 5, 5, 5));
      reward->push_back(New<CM::RewardItem>(T::Booster, 1 + i, 2, 2, 2));
      reward->push_back(New<CM::RewardItem>(T::Ammo, kFirstWeapon + 190 + i, 3, 3, 3));
      reward->push_back(New<CM::RewardItem>(T::Ticket, 41 + i, 1, 1, 1));
      reward->push_back(New<CM::RewardItem>(T::Material, 11 + i, 4, 4, 4));
      reward->push_back(New<CM::RewardItem>(T::Energy, 0, 1, 1, 1));
      reward->push_back(New<CM::RewardItem>(T::Avatar, 3, 1, 1, 1));
      reward->push_back(New<CM::RewardItem>(T::Weapon, 5000 + i, 1, 1, 1));
      reward->push_back(New<CM::RewardItem>(T::Turret, 70 + i, 1, 1, 1));
      auto accessory = New<CM::RewardItem>(T::Accessory, 300 + i, 1, 1, 1);
      accessory->ObjectId = "granted-" + std::to_string(i);
      reward->push_back(accessory);
    }
  }
  ~FullAccount() {
    DM::ClearStaticData();
    std::lock_guard lock(DM::StoreLock());
    DM::GetBackpackItemsResponseData = nullptr;
    ConfigDataHelper::SetSharedData(nullptr);
  }
  // The appended weapons, turrets and accessories go again, so that every run sees a full account
  // of the same size.
  void Trim() {
    std::lock_guard lock(DM::StoreLock());
    const auto& account = DM::GetAccountResponseData->Data;
    account->WeaponInfos->resize(weapons);
    account->TurretInfos->resize(turrets);
    account->AccessoryInfos->resize(accessories);
  }
};

// The data manager's mirroring of a 100-reward grant (an offline answer: no file is written).
void BM_AddItemProcess(benchmark::State& state) {
  FullAccount world;
  for (auto _ : state) {
    world.manager->AddItemProcess(world.reward, true);
    state.PauseTiming();
    world.Trim();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.reward->size()));
}

// The same grants applied by plain loops straight on the records: no configuration lookups, no
// events, no store lock.
void BM_PlainGrants(benchmark::State& state) {
  FullAccount world;
  const auto account = DM::GetAccountResponseData->Data;
  const auto backpack = DM::GetBackpackItemsResponseData->Data;
  const auto energy = DM::GetEnergyResponseData->Data;
  for (auto _ : state) {
    for (const Ref<CM::RewardItem>& item : *world.reward) {
      switch (item->RewardType) {
        case CE::RewardType::Currency:
          (item->ItemId == 2 ? account->AccountInfo->Cash : account->AccountInfo->Gold) += item->Quantity;
          break;
        case CE::RewardType::Booster:
          for (const auto& b : *account->BoosterInfos)
            if (static_cast<int32_t>(b->BoosterType) == item->ItemId) b->Amount += item->Quantity;
          break;
        case CE::RewardType::Ammo:
          for (const auto& w : *account->WeaponInfos)
            if (w->WeaponID == item->ItemId) {
              w->AmmoAmount->Get(9) += item->Quantity;
              break;
            }
          break;
        case CE::RewardType::Ticket:
          for (const auto& t : *backpack->TicketInfos)
            if (t->Id == item->ItemId) {
              t->Amount += item->Quantity;
              break;
            }
          break;
        case CE::RewardType::Material:
          for (const auto& m : *backpack->MaterialInfos)
            if (m->Id == item->ItemId) {
              m->Amount += item->Quantity;
              break;
            }
          break;
        case CE::RewardType::Energy:
          energy->Amount += item->Quantity;
          break;
        case CE::RewardType::Avatar:
          break;  // already owned
        case CE::RewardType::Weapon:
          account->WeaponInfos->push_back(New<CM::WeaponInfo>());
          account->WeaponInfos->back()->WeaponID = item->ItemId;
          break;
        case CE::RewardType::Turret:
          account->TurretInfos->push_back(New<CM::TurretInfo>());
          account->TurretInfos->back()->TurretID = item->ItemId;
          break;
        case CE::RewardType::Accessory:
          account->AccessoryInfos->push_back(New<CM::AccessoryInfo>());
          account->AccessoryInfos->back()->ObjectID = item->ObjectId;
          break;
        default:
          break;
      }
    }
    state.PauseTiming();
    world.Trim();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.reward->size()));
}

BENCHMARK(BM_AddItemProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGrants)->Unit(benchmark::kMicrosecond);

}  // namespace data_rewards_bench

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, "offline save files and calls / their peers",
      {{"account save / encode + write", "BM_SaveAccount", "BM_EncodeAndWrite"},
       {"account read / read + decode", "BM_ReadAccount", "BM_ReadAndDecode"},
       {"1000th queue append / 1st", "BM_QueueAppend/1000", "BM_QueueAppend/1"},
       {"BuyEnergy, synced (peer: bare writes, synced)", "BM_BuyEnergy/1", "BM_BuyEnergyBareWrites/1"},
       {"BuyEnergy, not synced (peer: bare writes)", "BM_BuyEnergy/0", "BM_BuyEnergyBareWrites/0"},
       {"battle result, synced (peer: bare writes, synced)", "BM_LocalBattleResult/1", "BM_BattleResultBareWrites/1"},
       {"battle result, not synced (peer: bare writes)", "BM_LocalBattleResult/0", "BM_BattleResultBareWrites/0"},
       {"weapon part upgrade (peer: account file and queue append)", "BM_OfflineWeaponUpgrade", "BM_SavesAlone"},
       {"100 rewards into a full account (peer: plain loops)", "BM_AddItemProcess", "BM_PlainGrants"}});
}
