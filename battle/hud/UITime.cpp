#include "battle/hud/UITime.h"

#include <algorithm>
#include <exception>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/player/CameraManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerHealth.h"
#include "battle/result/PlayerStats.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

void UITime::Awake() {
  Ref<UITime> self = GetComponent<UITime>();
  SocketO_NewRound.Register(Bind<&UITime::OnNewRound>(self));
  SocketO_MatchEnd.Register(Bind<&UITime::OnMatchEnd>(self));
  SocketO_ConditionMatchEnd.Register(Bind<&UITime::OnConditionMatchEnd>(self));
  SocketO_ConditionTimeEnd.Register(Bind<&UITime::OnConditionTimeEnd>(self));
  SocketO_AddMoreTime.Register(Bind<&UITime::OnAddMoreTime>(self));
  SocketO_ShowEndGameFail.Register(Bind<&UITime::OnMatchEnd>(self));
  SocketO_OutOfMoreTime.Register(Bind<&UITime::OnMatchEnd>(self));
  SocketO_MissionResult.Register(Bind<&UITime::OnMissionResult>(self));
  SocketO_GetLifeTime.Register(Bind<&UITime::OnGetLifeTime>(self));
}

void UITime::Start() {
  // The button is set on the clock after it is made, so it is bound on the first frame.
  skipBound_ = skip5sButton;
  if (skipBound_) skipBound_->onClick.AddListener(UiCall<>::Bind<&UITime::Skip5sButtonClick>(GetComponent<UITime>()));
  // The package list of the battle's kind (PvE or PvP); without one nothing drops.
  try {
    if (List<Ref<Korvane::ConfigData::Models::PackageDropConfig>> packages = ConfigDataHelper::GetPackageDropConfig())
      for (const auto& package : *packages)
        if (package) timeDrop.push_back(package->StartTime);
  } catch (const std::exception&) {
  }
  // Support offers help newer accounts only; the list exists outside PvE modes alone.
  try {
    Ref<Korvane::ConfigData::Models::BalanceConfig> balance = ConfigDataHelper::GetBalanceConfig();
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if (List<Ref<Korvane::ConfigData::Models::PackageDropConfig>> supports =
            ConfigDataHelper::GetPackageSupportConfig())
      if (balance && balance->LevelSupport != 0 && player && player->AccountLevel < balance->LevelSupport)
        for (const auto& support : *supports)
          if (support) timeSupport.push_back(support->StartTime);
  } catch (const std::exception&) {
  }
}

void UITime::OnDestroy() {
  // The registrations hold the clock; dropping them lets it go with the scene.
  SocketO_NewRound.UnRegister();
  SocketO_MatchEnd.UnRegister();
  SocketO_ConditionMatchEnd.UnRegister();
  SocketO_ConditionTimeEnd.UnRegister();
  SocketO_AddMoreTime.UnRegister();
  SocketO_ShowEndGameFail.UnRegister();
  SocketO_OutOfMoreTime.UnRegister();
  SocketO_MissionResult.UnRegister();
  SocketO_GetLifeTime.UnRegister();
  if (skipBound_)
    skipBound_->onClick.RemoveListener(UiCall<>::Bind<&UITime::Skip5sButtonClick>(GetComponent<UITime>()));
  SocketO_GameEnd.RemoveAllListener();
  SocketO_ShowUIGameOver.RemoveAllListener();
}

void UITime::OnNewRound(int32_t) {
  countStart_ = Time::TimeSinceStart();
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(StartShowWarning());
}

void UITime::OnAddMoreTime(int32_t time) {
  if (time < 0) return;
  if (Ref<GameObject> panel = CountDownPanel()) panel->SetActive(false);
  if (time == 0) {
    OnLocalDead();
    return;
  }
  lifeTime = time;
  OnNewRound(0);
}

Routine UITime::StartShowWarning() {
  co_await WaitForSeconds(1);
  for (;;) {
    int32_t elapsed = TruncToInt32(Time::TimeSinceStart() - countStart_);
    if (std::find(timeDrop.begin(), timeDrop.end(), elapsed) != timeDrop.end())
      if (Ref<BoosterDropManager> drops = BoosterDropManager::Instance()) drops->DropPackage(elapsed);
    if (std::find(timeSupport.begin(), timeSupport.end(), elapsed) != timeSupport.end()) OfferSupport(elapsed);
    timer = lifeTime - elapsed;
    if (std::find(timeWarning.begin(), timeWarning.end(), timer) != timeWarning.end()) SocketO_ShowWarning.Publish();
    SocketO_Timer.Publish(timer);
    if (timer < 1) {
      co_await ShowMissionResult();
      OnMatchEnd();
    }
    co_await WaitForSeconds(1);
  }
}

void UITime::OfferSupport(int32_t elapsed) {
  Ref<Korvane::ConfigData::Models::BalanceConfig> balance = ConfigDataHelper::GetBalanceConfig();
  if (!balance || !balance->Supports) return;
  // Only players ranked worse than the top places are helped.
  if (balance->TopSupport >= UILeaderboard::myRank) return;
  for (const auto& support : *balance->Supports) {
    if (!support || support->StartTime != elapsed) continue;
    if (BattleRandom::Source().Range(0.0f, 100.0f) < support->DropRate) SocketO_ShowSupportItem.Publish(support);
    return;
  }
}

Routine UITime::ShowMissionResult() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<GameObject> panel = CountDownPanel();
  // Without the panel nothing is shown and the match ends on the same tick.
  if (!player || !player->IsPVEMode() || !panel) co_return;
  panel->SetActive(true);
  SocketO_RequestShowCountDown.Publish();
  if (Ref<CameraManager> cameras = CameraManager::Instance()) cameras->SocketO_EnableWeaponCam.Publish(false);
  co_await WaitForNextFrame();
}

void UITime::OnMissionResult(int32_t) { StartCoroutine(MissionResultSequence()); }

Routine UITime::MissionResultSequence() {
  co_await WaitForSeconds(4);
  OnMatchEnd();
}

void UITime::OnMatchEnd() {
  if (playerWin) return;
  SocketO_GameEnd.Publish();
  playerWin = true;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->PvPWin = true;
  if (routine2_) StopCoroutine(routine2_);
  routine2_ = StartCoroutine(EndSequence());
}

Routine UITime::EndSequence() {
  SendBattleResult();
  co_await WaitForSeconds(2);
  OnLocalDead();
}

void UITime::SendBattleResult() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (!stats) stats = PlayerStats::Begin();
  InfoExtensions::LocalWin();
  // A failed send is answered by the statistics' own retry dialog, once for every sender.
  stats->PlayerDead(PlayerStats::OnSuccessful(), PlayerStats::OnFailed());
}

void UITime::OnLocalDead() {
  LocalPlayerDead();
  SocketO_ShowUIGameOver.Publish(true);
}

int32_t UITime::ShooterMark() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return playerWin || (player && player->PvEWin) ? -21 : -20;
}

void UITime::Skip5sButtonClick() {
  if (Ref<GameObject> panel = CountDownPanel()) panel->SetActive(false);
  if (routine2_) StopCoroutine(routine2_);
  routine2_ = Coroutine();
  SendBattleResult();
  LocalPlayerDead();
  SocketO_ShowUIGameOver.Publish(true);
}

void UITime::LocalPlayerDead() {
  LocalTakeDamage();
  // The health component hears the death directly too, so that the player dies at the end of the
  // time even while protected, and the death listeners run.
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  if (rig && rig->PlayerHealth) rig->PlayerHealth->UpdateHealth(ShooterMark(), -1000);
}

void UITime::LocalTakeDamage() {
  InfoExtensions::TakeDamage(ShooterMark(), 1000, Korvane::ConfigData::Enums::DamageSlot::Head, {});
}

void UITime::OnApplicationPause(bool paused) {
  if (paused) {
    // One span per time away, however many pause and focus events report it.
    if (isPaused_) return;
    isPaused_ = true;
    timeStartInactive_ = Time::RealtimeSinceStartup();
    return;
  }
  if (!isPaused_) return;
  isPaused_ = false;
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (!stats) stats = PlayerStats::Begin();
  stats->timeInactive += Time::RealtimeSinceStartup() - timeStartInactive_;
}
