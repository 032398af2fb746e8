#pragma once
// A main-mode battle on the fixture map against the real services: the bots' world plus the
// level's stars (key 1 the win, 5 at most 600 s, 14 three riflemen), its map rewards (cash 300,
// experience 50), the reward factors, a starting account, and the offline database in the test's
// data folder. A damage driver stands in for the player's fire: it kills the nearest live bot
// through the bots' own damage entry at a fixed pace.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "base/BuildPaths.h"
#include "base/Errors.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITime.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "config/gen/economy.h"
#include "engine/io/Network.h"
#include "engine/text/Localization.h"
#include "framework/Delegate.h"
#include "services/ApiRows.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace battle_test {

// What the main mode and the clock published, with the game time of each.
struct ModeRecorder {
  std::vector<std::pair<int32_t, float>> newRounds;
  std::vector<std::string> captions;
  std::vector<float> matchEnds, missionResults, endGames;
  void OnNewRound(int32_t round) { newRounds.emplace_back(round, Time::TimeSinceStart()); }
  void OnRoundChange(Str caption) { captions.push_back(caption.ValueOr("")); }
  void OnMatchEnd() { matchEnds.push_back(Time::TimeSinceStart()); }
  void OnMissionResult(int32_t result) {
    if (result == 1) missionResults.push_back(Time::TimeSinceStart());
  }
  void OnEndGame() { endGames.push_back(Time::TimeSinceStart()); }
};

// A data folder that refuses every write while the flag is set (with RefuseWritesWhileSet as the
// data files' step observer): the offline database cannot save its answer, so each send of the
// result fails until the test gives the folder back.
inline std::atomic<bool> refuseWrites{false};
inline void RefuseWritesWhileSet(const char* step) {
  if (refuseWrites) throw IOError(std::string("the data folder refuses the step ") + step);
}

// The battle results waiting in the offline queue for replay.
inline int QueuedResults() {
  int n = 0;
  for (const auto& call : C_LocalDatabaseManager::CallQueue())
    if (call->apiName.ValueOr("") == api_detail::kBattleResult2.ReplayPath()) ++n;
  return n;
}

class ModeFixture : public BotsFixture {
 protected:
  // Puts the packaged text catalogue into the packaged folder, for a screen that shows its terms;
  // before the first text is looked up.
  void UsePackagedCatalogue() {
    fs::create_directories(Packaged());
    fs::copy_file(fs::path(SHOREHOLD_PACKAGED_DATA_DIR) / Localization::kCatalogueFile,
                  Packaged() / Localization::kCatalogueFile);
  }
  void SetUp() override {
    BotsFixture::SetUp();
    mainMode = true;
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    auto level = Level();
    level->StarConfig = NewMap<int32_t, int32_t>();
    level->StarConfig->Set(1, 1);
    level->StarConfig->Set(5, 600);
    level->StarConfig->Set(14, 3);
    level->Rewards = NewList<Ref<BM::RewardItem>>(
        {New<BM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Currency, 2, 300, 300),
         New<BM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Exp, 0, 50, 50)});
    auto& battle = config->BattleConfig;
    battle->StarConfig->Star1 = 1;
    battle->StarConfig->Star2 = 0.8f;
    battle->StarConfig->Star3 = 0.6f;
    auto factors = New<BM::ScaleFactor>();
    factors->HeSoQD = 1;
    factors->HeSoExp = 1;
    for (Map<float, float>* step : {&factors->HeSoTimeStep, &factors->HeSoBestTimeStep, &factors->HeSoRankStep}) {
      *step = NewMap<float, float>();
      (*step)->Set(0.0f, 1.0f);
    }
    battle->PVEConfig->ShoreHoldScaleFactor = factors;
    battle->PVEConfig->ShoreHoldReSpawnConfig = New<BM::RespawnConfig>();
    battle->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn = NewMap<int32_t, int32_t>();
    battle->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn->Set(0, 1);
    config->LevelUpRewards = NewList<Ref<BM::LevelUpReward>>();
    config->EnergyConfig = New<BM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    config->AdMobConfig = New<BM::AdMobConfig>();
    config->FeatureConfig = New<BM::FeatureConfig>();
    auto defaults = New<BM::PlayerDefaultConfig>();
    defaults->Level = 1;
    auto cash = New<BM::Currency>();
    cash->CurrencyId = Korvane::ConfigData::Enums::CurrencyId::Cash;
    cash->Quantity = 1000;
    defaults->Currencies = NewList<Ref<BM::Currency>>({cash});
    auto turret = New<BM::TurretInfo>();
    turret->TurretID = 1;
    turret->Level = 1;
    defaults->TurretInfos = NewList<Ref<BM::TurretInfo>>({turret});
    config->PlayerDefaultConfig = defaults;
    config->UseTutorialPlayerDefaultConfig = defaults;
    config->Weapons = NewList<Ref<BM::Weapon>>();
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetPaths();
    C_DataManager::ResetForTests();
    recorder = std::make_shared<ModeRecorder>();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    C_DataManager::ResetForTests();
    C_ApiManager::ResetForTests();
    C_LocalDatabaseManager::ResetState();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    BotsFixture::TearDown();
  }

  // Starts the battle and listens to the main mode, the clock and the hub.
  void StartModeBattle() {
    StartBattle();
    mode = ShoreHold::ModeShoreHoldManager::Instance();
    ui = UIManager::Instance();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->uiTime);
    using VelmorFW::EventDriven::Bind;
    mode->SocketO_NewRound.AddListener(Bind<&ModeRecorder::OnNewRound>(recorder));
    mode->SocketO_RoundChange.AddListener(Bind<&ModeRecorder::OnRoundChange>(recorder));
    mode->SocketO_MatchEnd.AddListener(Bind<&ModeRecorder::OnMatchEnd>(recorder));
    mode->SocketO_MissionResult.AddListener(Bind<&ModeRecorder::OnMissionResult>(recorder));
    ui->SocketO_EndGame.AddListener(Bind<&ModeRecorder::OnEndGame>(recorder));
  }

  // Kills the first live bot every `pace` seconds of game time until the game-over view is up or
  // the limit passes; `spare` live bots of kind `spareKind` are never shot. An OK dialog is
  // answered at once unless `answerDialogs` is off.
  void KillAtPace(float pace, float limitSeconds, int spare = 0, int spareKind = -1, bool answerDialogs = true) {
    float next = Time::TimeSinceStart() + pace;
    for (int frames = static_cast<int>(limitSeconds / kFrame); frames > 0 && recorder->endGames.empty(); --frames) {
      if (answerDialogs && ui && ui->PopupOkOpen()) ui->PressPopupOk();
      if (ui && ui->PopupOkOpen()) return;
      if (Time::TimeSinceStart() >= next) {
        next += pace;
        int spared = 0;
        for (const Ref<BotNetwork>& bot : LiveBots()) {
          if (bot->Kind() && bot->Kind()->Type == spareKind && spared < spare) {
            ++spared;
            continue;
          }
          bot->BotTakeDamage(true, 1, 10000, false);
          break;
        }
      }
      engine.Step();
    }
  }

  // The account the client holds, as the start-up leaves it in the data manager.
  static void HoldAccount(int32_t level, int32_t exp, int64_t cash) {
    namespace Core = Korvane::API::SharedData::Models::Core;
    auto account = New<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>();
    account->AccountInfo = New<BM::AccountInfo>();
    account->AccountInfo->Level = level;
    account->AccountInfo->Exp = exp;
    account->AccountInfo->Cash = cash;
    auto answer = New<Core::HttpResponse<decltype(account)>>();
    answer->ReturnCode = Korvane::API::SharedData::Enums::ReturnCode::OK;
    answer->Data = account;
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetAccountResponseData = answer;
  }

  std::shared_ptr<ModeRecorder> recorder;
  Ref<ShoreHold::ModeShoreHoldManager> mode;
  Ref<UIManager> ui;
};

}  // namespace battle_test
