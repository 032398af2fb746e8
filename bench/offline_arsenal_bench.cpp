// The offline database's emulated calls with their saves, on a temporary persistent data folder,
// beside the saves alone (the account file and one queue append), so that the ratio shows what
// the rules add to the file work they cannot avoid.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "bench/RatioReporter.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;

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

OfflineWorld& World() {
  static OfflineWorld world;
  return world;
}

template <class Call>
void Run(benchmark::State& state, Call call) {
  World();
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
  World();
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
  return bench::RunWithRatios(argc, argv, "offline call with its saves / the saves alone",
                              {{"weapon part upgrade", "BM_OfflineWeaponUpgrade", "BM_SavesAlone"}});
}
