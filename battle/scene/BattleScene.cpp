#include "battle/scene/BattleScene.h"

#include "battle/enemy/EnemyTemplateSource.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SlowmotionManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/AchievementManager.h"
#include "battle/hud/UIBattleActivity.h"
#include "battle/hud/UIBossWarning.h"
#include "battle/hud/UIControlScreen.h"
#include "battle/hud/UIHPDrop.h"
#include "battle/hud/UIHudScreen.h"
#include "battle/hud/UIKillBossReward.h"
#include "battle/hud/UIKillmarkManager.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UIMusic.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITime.h"
#include "battle/hud/UITutorial.h"
#include "battle/map/MapScenes.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/mode/UIMoreSupporter.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/CameraManager.h"
#include "battle/player/NearDeathController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIMatch.h"
#include "battle/result/UIMission.h"
#include "battle/result/UIQuest.h"
#include "battle/result/UIStarInfo.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BotTemplates.h"
#include "battle/scene/PlayerTemplates.h"
#include "battle/support/BoosterDropManager.h"
#include "battle/support/NapalmStrike.h"
#include "engine/ui/EventSystem.h"
#include "framework/TimeManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/tutorials/BuiltInLayers.h"

namespace {
// The battle screen's panels under one object of the scene.
void AddBattleScreen(MapScene& scene) {
  Ref<GameObject> screen = GameObject::Create("BattleScreen");
  // The main loop's clock for the server calls and the time played, the work other threads post
  // and the battle-wide tasks run through it: nothing else steps them during a battle.
  GameObject::Create("TimeManager", screen->GetTransform())->AddComponent<TimeManager>();
  Ref<GameObject> clock = GameObject::Create("UITime");
  clock->GetTransform()->SetParent(screen->GetTransform(), false);
  clock->AddComponent<UITime>();
  // The round banner and the leaderboard hang themselves on the battle's managers.
  Ref<GameObject> banner = GameObject::Create("UIMatch");
  banner->GetTransform()->SetParent(screen->GetTransform(), false);
  banner->AddComponent<UIMatch>();
  Ref<GameObject> board = GameObject::Create("UILeaderboard");
  board->GetTransform()->SetParent(screen->GetTransform(), false);
  board->AddComponent<UILeaderboard>();
  UIDeath::CreatePanel()->GetTransform()->SetParent(screen->GetTransform(), false);
  // The user-info file, for the end screen's rating question.
  Ref<GameObject> userInfo = GameObject::Create("E_UserInfo", screen->GetTransform());
  Ref<C_UserInfo> info = userInfo->AddComponent<C_UserInfo>();
  Ref<E_UserInfo> entity = userInfo->AddComponent<E_UserInfo>();
  entity->Components = NewArray<Ref<VMF_UIComponent>>({info});
  // One game-over screen per map: each listens to the rewarded videos of the end of a battle,
  // and two would claim one video's reward twice.
  if (scene.sidecar && scene.sidecar->mainModeGameOver) {
    Ref<GameObject> gameOver = UIGameOverShoreHold::CreatePanel();
    gameOver->GetTransform()->SetParent(screen->GetTransform(), false);
    gameOver->GetComponent<UIGameOverShoreHold>()->E_UserInfo = entity;
  } else {
    Ref<GameObject> endGame = UIEndGame::CreatePanel();
    endGame->GetTransform()->SetParent(screen->GetTransform(), false);
    endGame->GetComponent<UIEndGame>()->E_UserInfo = entity;
  }
  UIStarInfo::CreatePanel()->GetTransform()->SetParent(screen->GetTransform(), false);
  for (const Ref<GameObject>& panel :
       {UIKillmarkManager::CreatePanel(), UIMission::CreatePanel(), UIQuest::CreatePanel(),
        UIBossWarning::CreatePanel(), UIHPDrop::CreatePanel(), UIMusic::CreatePanel(), UILoading::CreatePanel(),
        UIBattleActivity::CreatePanel(), UIKillBossReward::CreatePanel()})
    panel->GetTransform()->SetParent(screen->GetTransform(), false);
  UIBattleMedalManager::CreateColumn(screen->GetTransform());
  // The battle screen's buttons take presses through the scene's event system.
  GameObject::Create("EventSystem", screen->GetTransform())->AddComponent<EventSystem>();
  UIControlScreen::Build(screen->GetTransform());
  UIShoreHold::CreatePanel(screen->GetTransform());
  UIMoreSupporter::CreatePanel(screen->GetTransform());
  // The buy-more-supporter layer waits, hidden, until the hub shows it.
  if (Ref<GameObject> popup = BuiltInLayers::Make("E_LPopupSupporter", screen->GetTransform())) popup->SetActive(false);
  UISetting::AttachTo(screen->GetTransform());
  UIHudScreen::Build(screen->GetTransform());
  GameObject::Create("CameraManager", screen->GetTransform())->AddComponent<CameraManager>();
  // Last: it links itself to the panels above. Outside the tutorial mode it would remove itself
  // as it wakes, so it is not built at all.
  if (UITutorial::TutorialMode()) UITutorial::CreatePanel(screen->GetTransform());
  scene.objects.push_back(screen);
}

// A napalm strike on every napalm point, its jets coming in over the point toward the turret of
// the same index (the first turret when that index has none).
void AddNapalmStrikes(MapScene& scene) {
  for (size_t i = 0; i < scene.napalmPoints.size(); ++i) {
    const Ref<GameObject>& point = scene.napalmPoints[i];
    if (!point) continue;
    Vector3 turret;
    if (!scene.turretMarkers.empty()) {
      const Ref<GameObject>& marker = i < scene.turretMarkers.size() ? scene.turretMarkers[i] : scene.turretMarkers[0];
      turret = marker->GetTransform()->Position();
    }
    NapalmStrike::Build(*point, turret);
  }
}
}  // namespace

void BattleScene::Register() {
  BattleContext::Serve();
  // Ahead of the battle's own hooks; no object of the scene has woken while any hook runs.
  MapSceneParts::AddHook("BattleStart", &BattleContext::OnMapSceneBuilt);
  MapSceneParts::Register<UIManager>("UIManager");
  MapSceneParts::Register<BotManager>("BotManager");
  MapSceneParts::Register<PlayerManager>("PlayerManager");
  MapSceneParts::Register<ShoreHold::ModeShoreHoldManager>("ModeShoreHoldManager");
  MapSceneParts::Register<SpawnManager>("SpawnManager");
  MapSceneParts::Register<ObjectPool>("ObjectPool");
  MapSceneParts::Register<UIBattleMedalManager>("UIBattleMedalManager");
  MapSceneParts::Register<BoosterDropManager>("BoosterDropManager");
  MapSceneParts::Register<AchievementManager>("AchievementManager");
  MapSceneParts::Register<SlowmotionManager>("SlowmotionManager");
  MapSceneParts::Register<NearDeathController>("NearDeathController");
  MapSceneParts::AddHook("BattleScreen", &AddBattleScreen);
  MapSceneParts::AddHook("NapalmStrikes", &AddNapalmStrikes);
  BotTemplates::RegisterAll();
  PlayerTemplates::RegisterAll();
  ShoreHold::BaseTurret::RegisterTemplates();
  BoosterDropManager::RegisterTemplates();
  if (auto enemies = EnemyTemplateSource::Current()) {
    enemies->RegisterTemplates();
    enemies->RegisterSceneParts();
  }
}
