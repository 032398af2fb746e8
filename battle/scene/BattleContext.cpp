#include "battle/scene/BattleContext.h"

#include <memory>
#include <utility>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/UIControlLinks.h"
#include "battle/hud/UIManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/player/NearDeathController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UIEndGame.h"
#include "battle/scene/BotTemplates.h"
#include "battle/support/MortarLauncherController.h"
#include "battle/support/SpecialAccessoryBase.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

// The player manager's links to the battle screen's hub, the main mode and its game-over screen.
struct PlayerManagerWiring : PlayerManagerLinks {
  using Mode = ShoreHold::ModeShoreHoldManager;
  using JoinCall = VelmorFW::EventDriven::TED_CallMessage<bool>;
  using SpawnCall = VelmorFW::EventDriven::TED_CallMessage<Ref<Transform>>;

  void Awake(PlayerManager& manager) override {
    // The battle screen's panels are linked to each other before the player manager links to them.
    manager.hub_ = manager.GetComponent<UIManager>();
    if (manager.hub_) manager.hub_->HandleUITime();
  }
  void JoinFirst(PlayerManager& manager, Netwrok::GameClient* client) override {
    // The scene wakes object by object: the main mode may not have woken yet.
    manager.mode_ = Component::FindObjectOfType<Mode>(true);
    if (client && manager.mode_)
      client->OnJoinedBattle.AddListener(Bind<&JoinCall::Call>(&manager.mode_->SocketO_OnJoinedBattle));
  }
  void Link(PlayerManager& manager, bool link, Netwrok::GameClient* client) override {
    const Ref<Mode>& mode = manager.mode_;
    const Ref<UIManager>& hub = manager.hub_;
    if (link) {
      // The screen hears of the spawn before the main mode seats the player on his turret.
      if (hub) manager.SocketO_LocalSpawn.AddListener(Bind<&SpawnCall::Call>(&hub->SocketO_LocalPlayerSpawn));
      LinkGameOver(manager, true);
      LinkEndScreen(manager, true);
      if (mode) manager.SocketO_LocalSpawn.AddListener(Bind<&SpawnCall::Call>(&mode->SocketO_LocalSpawn));
      return;
    }
    LinkGameOver(manager, false);
    LinkEndScreen(manager, false);
    if (mode) manager.SocketO_LocalSpawn.RemoveListener(Bind<&SpawnCall::Call>(&mode->SocketO_LocalSpawn));
    if (hub) manager.SocketO_LocalSpawn.RemoveListener(Bind<&SpawnCall::Call>(&hub->SocketO_LocalPlayerSpawn));
    if (client && mode) client->OnJoinedBattle.RemoveListener(Bind<&JoinCall::Call>(&mode->SocketO_OnJoinedBattle));
  }
  void Connect(const Ref<LocalPlayer>& player) override { UIControlLinks::Connect(player); }

  // The main mode's game-over screen reads the kills, the time and the round from the main mode.
  static void LinkGameOver(PlayerManager& manager, bool link) {
    if (link) manager.gameOver_ = Component::FindObjectOfType<UIGameOverShoreHold>(true);
    const Ref<Mode>& mode = manager.mode_;
    const Ref<UIGameOverShoreHold>& gameOver = manager.gameOver_;
    if (!mode || !gameOver) return;
    if (link) {
      gameOver->SocketI_GetTotalBotKilled.Register(
          Bind<&Mode::Query<Mode::KillTable>::Call>(&mode->SocketO_GetTotalBotKilled));
      gameOver->SocketI_GetTime.Register(Bind<&Mode::Query<int32_t>::Call>(&mode->SocketO_GetTime));
      gameOver->SocketI_GetRound.Register(
          Bind<&Mode::Query<std::pair<int32_t, int32_t>>::Call>(&mode->SocketO_GetRound));
      return;
    }
    gameOver->SocketI_GetTotalBotKilled.UnRegister();
    gameOver->SocketI_GetTime.UnRegister();
    gameOver->SocketI_GetRound.UnRegister();
    manager.gameOver_ = nullptr;
  }

  // The end screen shows the battle's time as the main mode counts it.
  static void LinkEndScreen(PlayerManager& manager, bool link) {
    const Ref<Mode>& mode = manager.mode_;
    Ref<UIEndGame> endGame = manager.hub_ ? manager.hub_->uiEndGame : nullptr;
    if (!endGame) endGame = Component::FindObjectOfType<UIEndGame>(true);
    if (!mode || !endGame) return;
    if (link)
      endGame->SocketI_GetTime.Register(Bind<&Mode::Query<int32_t>::Call>(&mode->SocketO_GetTime));
    else
      endGame->SocketI_GetTime.UnRegister();
  }
};

namespace {
struct NextBattle {
  bool waiting = false;
  uint64_t seed = 0;
  std::shared_ptr<TraceSink> trace;
};
NextBattle& Next() {
  static NextBattle next;
  return next;
}
double g_origin = 0;

class ContextReset : public BattleReset {
 public:
  void Begin() override { BattleContext::Begin(); }
};
// Served from the program's start: every program that links the battle's wiring resets a battle
// at its scene's start, whether or not it registers the battle's scene parts.
[[maybe_unused]] const bool g_served = (BattleContext::Serve(), true);
}  // namespace

void BattleContext::Serve() {
  leaving_battle::ServeResultFlags();
  if (!std::dynamic_pointer_cast<ContextReset>(BattleReset::Current()))
    BattleReset::Install(std::make_shared<ContextReset>());
  if (!std::dynamic_pointer_cast<PlayerManagerWiring>(PlayerManagerLinks::Current()))
    PlayerManagerLinks::Install(std::make_shared<PlayerManagerWiring>());
}

void BattleContext::Begin() {
  InfoExtensions::Reset();
  NearDeathController::Reset();
  BotManager::Reset();
  SpawnManager::Reset();
  ObjectPool::Reset();
  PlayerManager::Reset();
  UIManager::Reset();
  UIBattleMedalManager::Reset();
  ShoreHold::ModeShoreHoldManager::Reset();
  UI_SpecialEquipment::Reset();
  MortarLauncer_UI::Reset();
  PlayerStats::Drop();
  ConfigDataHelper::TurretIndex = 0;
  BotTemplates::ResetSharedAssets();
}

void BattleContext::BeginAtNextScene(uint64_t seed, std::shared_ptr<TraceSink> trace) {
  Next() = NextBattle{true, seed, std::move(trace)};
}

double BattleContext::Origin() { return g_origin; }

bool BattleContext::Waiting() { return Next().waiting; }

void BattleContext::Drop() { Next() = NextBattle{}; }

void BattleContext::OnMapSceneBuilt(MapScene&) {
  // A battle starts at full speed: whatever slowed or paused the scene before (a kill's slow
  // motion, an ad's pause) ended with that scene and cannot put the time back itself.
  Time::SetTimeScale(1);
  NextBattle next = std::move(Next());
  Drop();
  if (!next.waiting) return;
  g_origin = Time::TimeSinceStartAsDouble();
  BattleRandom::Seed(next.seed);
  if (next.trace) BattleTrace::Start(std::move(next.trace), g_origin);
}
