#include "battle/hud/UITime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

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
#include "config/gen/api.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "services/SignalRHub.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"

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
  SocketO_ShowCountDown.Register(Bind<&UITime::OnShowCounDown>(self));
  SocketO_GetLifeTime.Register(Bind<&UITime::OnGetLifeTime>(self));
  // The clock's object stays shown: nothing on the battle screen shows it again, and its match
  // end and end sequence run on it.
}

void UITime::Start() {
  // The button is set on the clock after it is made, so it is bound on the first frame.
  skipBound_ = skip5sButton;
  if (skipBound_) skipBound_->onClick.AddListener(UiCall<>::Bind<&UITime::Skip5sButtonClick>(GetComponent<UITime>()));
  if (timeTxt) timeTxt->SetText(Str(""));
  if (playerTxt) playerTxt->SetText(Str(""));
  // Each step below is skipped on its own when its part of the configuration is missing.
  try {
    Ref<Korvane::ConfigData::Models::UpdateTimeConfig> update = ConfigDataHelper::GetUpdateTimeConfig();
    if (update && update->Enable) timeUpdate = totalTimeUpdate = update->Time;
  } catch (const std::exception&) {
  }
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
  // Time warnings, for the newer accounts only when the configuration names a level.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  try {
    if (Ref<Korvane::ConfigData::Models::FinderConfig> finder = ConfigDataHelper::GetFinderConfig()) {
      const bool pve = player && player->IsPVEMode();
      const int32_t level = pve ? finder->PVEWarningLevel : finder->PVPWarningLevel;
      timeWarning.clear();
      if (level == 0 || !player || player->AccountLevel < level) {
        List<int32_t> times = pve ? finder->PVEWarningTimes : finder->PVPWarningTimes;
        if (times) timeWarning.assign(times->begin(), times->end());
      }
    }
  } catch (const std::exception&) {
  }
  if (player && player->FirstPlay) TutorialPlay();
}

void UITime::OnDisable() {
  if (routine_) StopCoroutine(routine_);
  routine_ = Coroutine();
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
  SocketO_ShowCountDown.UnRegister();
  SocketO_GetLifeTime.UnRegister();
  if (skipBound_)
    skipBound_->onClick.RemoveListener(UiCall<>::Bind<&UITime::Skip5sButtonClick>(GetComponent<UITime>()));
  SocketO_GameEnd.RemoveAllListener();
  SocketO_ShowUIGameOver.RemoveAllListener();
  // The last seconds' warning must not go on sounding over the screens that follow the battle.
  SoundManager::StopSound();
}

void UITime::OnNewRound(int32_t) {
  SetTime(false);
  // The count-down runs in battle time, not the wall clock: a battle replayed from its seed ticks
  // the same seconds, and a pause of the app is not counted down.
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
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if (totalTimeUpdate != 0 && player && player->FirstPlay && totalTimeUpdate < elapsed) {
      GetToken();
      totalTimeUpdate += timeUpdate;
    }
    SocketO_Timer.Publish(timer);
    if (timer <= 10) SetTime(true);
    if (timer == 10 && soundWarning) SoundManager::PlaySound(soundWarning, 1);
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

void UITime::OnShowCounDown() {
  if (Ref<GameObject> panel = CountDownPanel()) panel->SetActive(true);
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
  if (others.size() > 3 && others[3]) others[3]->SetActive(false);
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
  GetTime();
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (!stats) stats = PlayerStats::Begin();
  stats->timeInactive += Time::RealtimeSinceStartup() - timeStartInactive_;
}

void UITime::SetTime(bool isEnd) {
  for (size_t i = 0; i < 3 && i < others.size(); ++i)
    if (others[i]) others[i]->SetActive(i == 2 ? !isEnd : isEnd);
}

void UITime::UpdateLevelTimer(float totalSeconds) {
  if (!timeTxt) return;
  const float minutes = std::floor(totalSeconds / 60);
  // nearbyint rounds halves to even under the default rounding mode; 60 seconds carry a minute.
  const int32_t seconds = TruncToInt32(std::nearbyint(totalSeconds - minutes * 60));
  timeTxt->SetText(VMF_Helper::UpdateLevelTimer(TruncToInt32(minutes) * 60 + seconds));
}

void UITime::GetTime() {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  if (!hub) return;
  Workers::Run([hub] { hub->GetTime(); }).OnError([](std::exception_ptr) {});
}

void UITime::GetToken() {
  std::weak_ptr<UITime> weak = GetComponent<UITime>().Shared();
  Workers::Run([] { return C_ApiManager::GetAccessToken(false); })
      .Then([weak](const std::string& token) {
        if (std::shared_ptr<UITime> self = weak.lock()) self->OnToken(token);
      })
      .OnError([](std::exception_ptr) {});
}

void UITime::OnToken(const std::string& token) {
  if (token.empty()) return;
  totalTimeUpdate = 0;
  UpdateVersion();
}

void UITime::UpdateVersion() {
  try {
    Ref<Korvane::ConfigData::Models::VersionData> version = ConfigDataHelper::GetVersionData();
    auto request = New<services_detail::RQ::UpdatePlayerVersionRequestData>();
    request->VCode = Config::VCode;
    request->DataVersion = version ? version->Version : Str();
    request->MetaVersion = Config::LocalCollectionVersion;
    request->Version = Config::Version;
    Workers::Run([request] { C_ApiManager::LogPlayerVersion(request); }).OnError([](std::exception_ptr) {});
  } catch (const std::exception&) {
  }
}

void UITime::TutorialPlay() {
  Workers::Run([] { C_DataManager::PlayTutorial(5000); }).OnError([](std::exception_ptr) {});
}
