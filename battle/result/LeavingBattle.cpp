/*
 * Handles what is left to settle when a player leaves the battle: the state of the result's send,
 * the next scene and two log calls. The send questions read Config::PlayerStats afresh on each
 * call, and ResultFlags offers the same state through IBattleResultFlags once ServeResultFlags has
 * installed it. The logs run on workers and drop their errors, so leaving neither waits for them
 * nor fails with them.
 */
#include "battle/result/LeavingBattle.h"

#include <exception>
#include <memory>

#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/api.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/io/Workers.h"
#include "services/api/C_ApiManager.h"
#include "ui/BattleHooks.h"

namespace leaving_battle {

namespace {
constexpr const char* kMenuScene = "scene_Feature";

// The battle statistics' send flags, for whoever leaves the battle without its end screen.
class ResultFlags final : public IBattleResultFlags {
 public:
  bool isOnlyShowMainMenu() const override {
    Ref<PlayerStats> stats = Config::PlayerStats;
    return stats && stats->isOnlyShowMainMenu;
  }
  void SetOnlyShowMainMenu(bool isOnlyShow) override {
    if (Ref<PlayerStats> stats = Config::PlayerStats) stats->SetOnlyShowMainMenu(isOnlyShow);
  }
  bool haveSend() const override {
    Ref<PlayerStats> stats = Config::PlayerStats;
    return stats && stats->haveSend;
  }
  bool sendSuccess() const override {
    Ref<PlayerStats> stats = Config::PlayerStats;
    return stats && stats->sendSuccess;
  }
  bool sendError() const override {
    Ref<PlayerStats> stats = Config::PlayerStats;
    return stats && stats->sendError;
  }
  bool sendGivenUp() const override {
    Ref<PlayerStats> stats = Config::PlayerStats;
    return stats && stats->sendGivenUp;
  }
  // The namespace is spelled out because the bare name would find this member and call itself
  // without end.
  void GiveUpFailedResult() override { leaving_battle::GiveUpFailedResult(); }
  void ClearLocalPlayer() override { PlayerManager::myPlayer = nullptr; }
};
}  // namespace

void ServeResultFlags() {
  // The cast gives null both when nothing is installed and when another kind is, so either is
  // replaced, while flags of this kind stay.
  if (!std::dynamic_pointer_cast<ResultFlags>(IBattleResultFlags::Current()))
    IBattleResultFlags::Install(std::make_shared<ResultFlags>());
}

bool ResultSettled() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  // An error counts as settled here but not in ResultAccepted, which wants success or a send given
  // up. Without statistics both are true, as there is no result to wait for.
  return !stats || stats->sendSuccess || stats->sendError;
}

bool ResultAccepted() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  return !stats || stats->sendSuccess || stats->sendGivenUp;
}

bool ResultInFlight() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  return stats && stats->haveSend && !stats->sendSuccess && !stats->sendError;
}

void GiveUpFailedResult() {
  // A send still on its way is the statistics' own to settle, after the scene too.
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (stats && stats->sendError) stats->GiveUpSend();
}

void LoadSceneOrMenu(const std::string& sceneName) {
  try {
    SceneManager::LoadSceneAsync(sceneName);
  } catch (const std::exception&) {
    // Reached only when the load call itself throws; an exception from the menu's own load goes on
    // to the caller.
    SceneManager::LoadSceneAsync(kMenuScene);
  }
}

void LogAd(int32_t type, bool isClick) {
  Workers::Run([type, isClick] { C_ApiManager::LogAd(type, isClick); }).OnError([](std::exception_ptr) {});
}

void LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                    int32_t quitGame) {
  // The client is read and the request filled before the worker starts, so the worker touches only
  // the finished request. Without a client the id is 0.
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  auto request = New<services_detail::RQ::LogDeadMissionRequestData>(
      updateOutGame, client ? client->GetShoreHoldIdWithMode() : 0, respawn, worldMap, rematch, 0, play, quitGame);
  Workers::Run([request] { C_ApiManager::LogDeadMission(request); }).OnError([](std::exception_ptr) {});
}

}  // namespace leaving_battle
