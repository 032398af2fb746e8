// The main-mode game-over screen's buttons: doubling the reward with gold or by a rewarded video,
// the next match, a rematch and the menu, each way out a scene load that waits for the battle
// result to be settled.
#include <cmath>
#include <stdexcept>

#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using Video = AdmobManager::RewardedVideoType;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using Fight = Korvane::ConfigData::Enums::ModeType;
namespace RQ = services_detail::RQ;

namespace {
// Leaving presses closer than this to the last accepted one are taken as one.
constexpr float kClickGap = 2;
// The ad log's placement of the end-of-battle video.
constexpr int32_t kAdPlacementEndGame = 13;

// Both overloads skip an unset scene reference, so callers can pass template fields without
// checking them first.
void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
void SetShown(const Ref<Button>& b, bool shown) {
  if (b) b->GetGameObject()->SetActive(shown);
}
int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
// Without a loaded battle config the scale is 1, which leaves amounts as they are.
float GoldScale() {
  return ConfigDataHelper::data && ConfigDataHelper::data->BattleConfig
             ? ConfigDataHelper::data->BattleConfig->PVEGoldScaleReward
             : 1.0f;
}
bool IsPve() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->IsPVEMode();
}
// Adds or removes one listener. The removal passes a freshly bound delegate, so it relies on two
// delegates of the same method and target counting as equal.
template <auto Op>
void Link(AdmobManager::VideoAction& event, const Ref<UIGameOverShoreHold>& self, bool link) {
  if (link)
    event.AddListener(Bind<Op>(self));
  else
    event.RemoveListener(Bind<Op>(self));
}
}  // namespace

// ---- ways out

bool UIGameOverShoreHold::ShowNextMatch() {
  try {
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    auto config = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
    // The current stage still has something to play, so there is a next match without looking at
    // the following stage. Past its end, the answer is whether a stage is configured for the next
    // score.
    if (client && config && !client->CheckEndMap(config)) return true;
    return static_cast<bool>(ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore + 1));
  } catch (const std::exception&) {
    return false;
  }
}

// Returns true when the stage may be played, not when it is locked. A stage without a level
// requirement passes with `level` at 0; otherwise `level` is the least account level needed. With
// Min 10 and an account at level 9 the result is false and `level` is 10, which the caller puts
// into its message. Missing player data fails a stage that has a requirement.
bool UIGameOverShoreHold::CheckLevelLock(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config,
                                         int32_t& level) {
  level = 0;
  if (!config || !config->FightConfig || !config->FightConfig->RequiredLevel || !config->FightConfig->Range)
    return true;
  level = config->FightConfig->Range->Min;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->AccountLevel >= level;
}

// Looks the star up by the stage id the battle client holds at that moment, so NextMatchClick
// calls it after SetMyFightConfig. A failure keeps the old star and does not stop the player from
// leaving.
void UIGameOverShoreHold::UpdateStar() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  try {
    if (player && client)
      player->CurrentShoreHoldStar = C_DataManager::GetCurrentShoreHoldStar(client->GetShoreHoldId());
  } catch (const std::exception&) {
  }
}

void UIGameOverShoreHold::CalculateAmmo() {
  // An exception here is swallowed so that an ammo problem cannot block the next match or the
  // rematch.
  try {
    if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CalculateBzkAmmo();
  } catch (const std::exception&) {
  }
}

void UIGameOverShoreHold::NextMatchClick() {
  const float now = Time::TimeSinceStart();
  // `clicked_` is needed because timeClick starts at 0: without it, a first press during the first
  // two seconds of game time would be refused. After a press accepted at 10.0, one at 11.5 is
  // dropped and one at 12.0 goes through.
  if (clicked_ && now - timeClick < kClickGap) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  int32_t require = 0;
  // A failed check that reports a requirement of 0 is not treated as a refusal, since there would
  // be no amount to show. The dialog's OK leads to the menu and its cancel has no action, leaving
  // the player on this screen.
  if (!player->CheckEnergy(require) && require != 0) {
    // Refused for energy: the press does not count as accepted.
    ShowPopupConfirm(CompositeFormat::Format("{0} {1}", {PopupContent::NeedEnergy(), require}),
                     Bind<&UIGameOverShoreHold::LoadMenuScene>(GetComponent<UIGameOverShoreHold>()), Action());
    return;
  }
  clicked_ = true;
  timeClick = now;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  CalculateAmmo();
  try {
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    if (!client) throw std::runtime_error("no battle client to choose the next match");
    auto config = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
    if (!config || !config->FightConfig) throw std::runtime_error("no stage for the next match");
    // The running scene's name serves twice: as the target when the map stays the same, and as the
    // value the next stage's map is compared with.
    const std::string scene(GetGameObject()->GetScene()->Name());
    // The return value chooses the path: false reloads the same scene with CurrentZDScore
    // unchanged, true moves on to the stage of the next score.
    if (!client->SetMyFightConfig(config, -1, Fight::DeathMatchPVE)) {
      // The stage goes on: its next fight level on the same map.
      UpdateStar();
      StartLeaving(scene);
      return;
    }
    CurrentZDScore += 1;
    auto next = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
    if (!next || !next->FightConfig) {
      // No stage follows the last configured one, so the way on is the menu.
      LoadScene(kMenuScene);
      return;
    }
    int32_t level = 0;
    if (!CheckLevelLock(next, level)) {
      // The score was raised before the level check, so it is put back here. Otherwise each later
      // press would skip one more stage. With score 4 and stage 5 locked, the score returns to 4
      // and the next press tries stage 5 again.
      CurrentZDScore -= 1;
      ShowPopupConfirm(CompositeFormat::Format(UITextContent::RequiresLevel(),
                                               {UITextContent::GetI2(next->FightConfig->Name), level}),
                       Bind<&UIGameOverShoreHold::LoadMenuScene>(GetComponent<UIGameOverShoreHold>()), Action());
      return;
    }
    client->SetMyFightConfig(next, -1, Fight::DeathMatchPVE);
    UpdateStar();
    const std::string newMap(client->GetMapNameFromFightLevels(next->FightConfig->MapName).ValueOr(""));
    // A stage on another map needs its package checked before loading; one on the same map just
    // reloads the running scene below.
    if (newMap != scene) {
      player->ChooseModeAndMap(Fight::ShoreHold, 0, Str(newMap));
      // A missing or stale map package opens its download over the screen; the map loads once it
      // is in place.
      nextMap_ = newMap;
      // The package is looked up by the lower-case map name, while the scene is loaded by the name
      // as configured. That is why `nextMap_` keeps the original spelling, and it is set before
      // this call because the finish action takes no argument and reads it from there.
      hub_.CheckAssetBundle(InvariantCase::ToLower(Str(newMap)).ValueOr(""),
                            Bind<&UIGameOverShoreHold::LoadNextMap>(GetComponent<UIGameOverShoreHold>()));
      return;
    }
    StartLeaving(scene);
  } catch (const std::exception&) {
    // An exception anywhere in choosing the stage ends in the menu, so an accepted press does not
    // leave the player stuck here.
    LoadScene(kMenuScene);
  }
}

void UIGameOverShoreHold::RematchClick() {
  const float now = Time::TimeSinceStart();
  if (clicked_ && now - timeClick < kClickGap) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  int32_t require = 0;
  // Unlike the next match, a rematch goes on without player data; the energy check is then
  // skipped.
  if (player && !player->CheckEnergy(require) && require != 0) {
    ShowPopupConfirm(CompositeFormat::Format("{0} {1}", {PopupContent::NeedEnergy(), require}),
                     Bind<&UIGameOverShoreHold::LoadMenuScene>(GetComponent<UIGameOverShoreHold>()), Action());
    return;
  }
  // Logged after the energy check, so a press refused for energy is not counted as a rematch. The
  // 1 stands in the `rematch` place; MainMenuClick puts it in the `worldMap` place instead.
  if (!Won()) LogDeadMission(false, 0, 0, 1, 0, 0);
  clicked_ = true;
  timeClick = now;
  ShowLoading();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  UpdateStar();
  CalculateAmmo();
  try {
    StartLeaving(std::string(GetGameObject()->GetScene()->Name()));
  } catch (const std::exception&) {
    LoadScene(kMenuScene);
  }
}

void UIGameOverShoreHold::MainMenuClick() {
  const float now = Time::TimeSinceStart();
  if (clicked_ && now - timeClick < kClickGap) return;
  if (!Won()) LogDeadMission(false, 0, 1, 0, 0, 0);
  clicked_ = true;
  timeClick = now;
  ShowLoading();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  StartLeaving(kMenuScene);
}

// Takes no argument so that it can be bound directly as a dialog's OK action.
void UIGameOverShoreHold::LoadMenuScene() { LoadScene(kMenuScene); }

void UIGameOverShoreHold::StartLeaving(const std::string& sceneName) {
  // The last choice wins. If a rematch is still waiting for the battle result and the player then
  // picks the menu, the first wait is stopped, so two scene loads do not compete.
  if (leaving_) StopCoroutine(leaving_);
  try {
    leaving_ = StartCoroutine(DestroyAndLoadScene(sceneName, true));
  } catch (const std::exception&) {
    LoadScene(kMenuScene);
  }
}

bool UIGameOverShoreHold::ResultSettled() { return leaving_battle::ResultSettled(); }

// The name is taken by value because the coroutine can outlive the caller's string while it waits.
// With `loadScene` false it does the waiting and the clean-up but loads nothing.
Routine UIGameOverShoreHold::DestroyAndLoadScene(std::string sceneName, bool loadScene) {
  pendingScene_ = sceneName;
  if (leaving_battle::ResultInFlight()) {
    ShowLoading();
    // A failed send ends the wait too: leaving gives it up (the device's database keeps what it
    // answered).
    co_await WaitUntil(&UIGameOverShoreHold::ResultSettled);
    HideLoading();
  }
  // This has to come after the wait: until then the send may still succeed, and giving up earlier
  // could drop a result that was about to be settled.
  leaving_battle::GiveUpFailedResult();
  // The player reference is static and outlives the scene, so it is cleared before the load; the
  // next battle then does not start with the old one.
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  if (loadScene) LoadScene(sceneName);
}

void UIGameOverShoreHold::LoadBattle(const std::string& mapName) {
  ShowLoading();
  // The battle maps are code-built scenes registered under their names: a map nobody built is a
  // missing package, and the loading layer's life then brings the player to the menu.
  if (!SceneManager::IsRegistered(mapName)) {
    Debug::LogError("Map error 1 " + mapName);
    return;
  }
  // Goes through StartLeaving rather than loading at once, so a downloaded map also waits for the
  // battle result.
  StartLeaving(mapName);
}

void UIGameOverShoreHold::LoadScene(const std::string& sceneName) { leaving_battle::LoadSceneOrMenu(sceneName); }

// ---- doubling with gold

void UIGameOverShoreHold::LockDoubling(bool locked) {
  // Unlocking does not by itself re-enable the buttons: once `doubled_` is set they stay disabled.
  // The answer handlers therefore set `doubled_` before they unlock.
  doublingInFlight_ = locked;
  for (const Ref<Button>& b : {rewardButton, admobButton})
    if (b) b->interactable = !locked && !doubled_;
}

void UIGameOverShoreHold::DoubleRewardWithGoldClick() { GoldButtonClicked(); }

void UIGameOverShoreHold::GoldButtonClicked() {
  // A doubling asked for (or done) is never asked for again: the reward is paid once.
  if (doublingInFlight_ || doubled_) return;
  if (ConfigDataHelper::NoInternet()) {
    // OK runs this same method again, so the guards and the connection are checked anew. The lock
    // has not been taken yet, so cancelling leaves both buttons usable.
    ShowPopupConfirm(PopupContent::NetworkError(),
                     Bind<&UIGameOverShoreHold::GoldButtonClicked>(GetComponent<UIGameOverShoreHold>()), Action());
    return;
  }
  // Locked at the press and not when the request is sent: the sending runs from the queue on a
  // later frame, and a second press in between would queue a second request.
  LockDoubling(true);
  ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::SendGoldDoubling>(GetComponent<UIGameOverShoreHold>()));
}

void UIGameOverShoreHold::SendGoldDoubling() {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) {
    // With no battle totals there is nothing to send. The lock taken at the press must be released
    // here, or both buttons would stay disabled.
    LockDoubling(false);
    return;
  }
  SetShown(loadingObj, true);
  const float s = medals->GetScale();
  // The gold amounts are cut down to whole numbers: a scale of 1.5 on 101 gives 151.5 and is sent
  // as 151. The video claim rounds up instead.
  const int32_t exp = TruncToInt32(s * static_cast<float>(medals->GetTotalExp()));
  const int32_t cash = TruncToInt32(s * static_cast<float>(medals->GetCash()));
  const int32_t cashDrop = TruncToInt32(s * static_cast<float>(medals->GetFarmCash()));
  // The multiple of the experience credited on top of the battle's own. A PVE scale of 3 gives 2,
  // so 100 experience adds 200; a scale of 2.5 is cut to 1. Outside PVE it is 1.
  const int32_t goldScaleReward = IsPve() ? TruncToInt32(GoldScale() - 1) : 1;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  auto request = New<RQ::AdRewardEndGameRequestData>(
      ConfigDataHelper::GetAdUnitRewardEndGame(), exp, cash, cashDrop, IsPve(), Str(C_ApiManager::ProductName()),
      C_DataManager::HavePlatitumChest(), player ? player->ModeType : Fight{}, Array<int32_t>());
  // A weak pointer, because the answer may come after the scene has changed. The request then does
  // not keep the screen alive, and the credit below still runs without it.
  std::weak_ptr<UIGameOverShoreHold> weak = GetComponent<UIGameOverShoreHold>().Shared();
  Workers::Run([request] { return C_ApiManager::GoldDoubleReward(request); })
      .Then([weak, exp, goldScaleReward](const DoubleAnswer& answer) {
        if (answer && answer->ReturnCode == Code::OK && answer->Data) {
          // The credit does not depend on the screen: the server has paid it.
          Ref<ExtendedPlayerData> p = Config::PlayerData;
          // Only the experience is worked out here; cash and gold are taken from the server's
          // answer in the next call. The kit counts are the player's current ones, passed along as
          // they are.
          C_DataManager::UpdateBattleResult(exp * goldScaleReward, 0, 0, 0, p ? p->HealthKitCount : 0,
                                            p ? p->FinderCount : 0, p ? p->BandageKitCount : 0, 0, 0);
          C_DataManager::UpdatCashAndGold(answer->Data->Cash, answer->Data->Gold);
        }
        if (std::shared_ptr<UIGameOverShoreHold> self = weak.lock()) self->OnDoubleResultSuccess(answer);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UIGameOverShoreHold> self = weak.lock()) self->OnDoubleResultError();
      });
}

// Runs for any answer, including a refusal. OK ends the doubling for this battle, too little gold
// gets a message, and other codes just unlock the buttons so the player can try again.
void UIGameOverShoreHold::OnDoubleResultSuccess(DoubleAnswer answer) {
  SetShown(loadingObj, false);
  try {
    if (answer && answer->ReturnCode == Code::OK) {
      // Set before the count-up starts, so that an exception while showing it cannot reopen a
      // doubling the server has already accepted.
      doubled_ = true;
      ShowX2(IsPve() ? GoldScale() : 1.0f);
    } else if (answer && answer->ReturnCode == Code::NotEnoughGold) {
      ShowPopupOk(InGameContent::NotEnoughtGold());
    }
  } catch (const std::exception&) {
    ShowPopupOk(InGameContent::ErrorWarning());
    SetShown(rewardButton, false);
  }
  LockDoubling(false);
}

void UIGameOverShoreHold::OnDoubleResultError() {
  SetShown(loadingObj, false);
  LockDoubling(false);
}

// ---- doubling by rewarded video: the ad service's notices may come from its own threads

void UIGameOverShoreHold::LinkAds(bool link) {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Makes repeated calls harmless: linking twice would deliver each ad notice twice. When the ad
  // service is absent `adsLinked_` keeps its value, so a later call can still link.
  if (!ads || link == adsLinked_) return;
  Ref<UIGameOverShoreHold> self = GetComponent<UIGameOverShoreHold>();
  Link<&UIGameOverShoreHold::OnVideoRequest>(ads->OnVideoRequest, self, link);
  Link<&UIGameOverShoreHold::OnVideoLoaded>(ads->OnVideoLoaded, self, link);
  Link<&UIGameOverShoreHold::OnVideoFailedToLoad>(ads->OnVideoFailedToLoad, self, link);
  Link<&UIGameOverShoreHold::OnVideoRewarded>(ads->OnVideoRewarded, self, link);
  Link<&UIGameOverShoreHold::OnRewardedAdOpening>(ads->OnRewardedAdOpening, self, link);
  adsLinked_ = link;
}

void UIGameOverShoreHold::OnVideoRequest() {
  // A notice that reaches a disabled screen is dropped here, not queued for when the screen comes
  // back.
  if (IsActiveAndEnabled())
    ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::ShowVideoRequested>(GetComponent<UIGameOverShoreHold>()));
}
void UIGameOverShoreHold::OnVideoLoaded() {
  if (IsActiveAndEnabled())
    ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::ShowVideoLoaded>(GetComponent<UIGameOverShoreHold>()));
}
void UIGameOverShoreHold::OnVideoFailedToLoad() {
  if (IsActiveAndEnabled())
    ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::ShowVideoFailed>(GetComponent<UIGameOverShoreHold>()));
}
void UIGameOverShoreHold::OnRewardedAdOpening() {
  if (IsActiveAndEnabled())
    ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::ShowAdOpening>(GetComponent<UIGameOverShoreHold>()));
}

void UIGameOverShoreHold::ShowVideoRequested() {
  if (textAdmobDoubleReward) textAdmobDoubleReward->SetText(ButtonContent::Loading());
  SetShown(loadingObj2, true);
}
void UIGameOverShoreHold::ShowVideoLoaded() {
  if (textAdmobDoubleReward)
    textAdmobDoubleReward->SetText(
        CompositeFormat::Format(ButtonContent::ScaleReward(), {ConfigDataHelper::GetPVEAdScaleReward()}));
  SetShown(loadingObj2, false);
}
void UIGameOverShoreHold::ShowVideoFailed() {
  // The button stays usable under this label: a press finds no loaded video, and AdsButtonClicked
  // then requests another one.
  if (textAdmobDoubleReward) textAdmobDoubleReward->SetText(ButtonContent::Reload());
  SetShown(loadingObj2, false);
}
void UIGameOverShoreHold::ShowAdOpening() {
  SetShown(loadingObj2, false);
  // Hidden as soon as the video opens, so it cannot be pressed for a second one while the reward
  // is pending.
  SetShown(admobButton, false);
}

void UIGameOverShoreHold::AdsButtonClicked() {
  if (doublingInFlight_ || doubled_) return;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  // Logged at the press, whether or not a video is ready. The matching call with false comes from
  // ClaimVideoDoubling, once the claim has been handed to a worker.
  leaving_battle::LogAd(kAdPlacementEndGame, true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Showing the video claims nothing yet. The reward arrives later as the OnVideoRewarded
    // notice, which queues the claim.
    ads->ShowRewardVideo(Video::EndGame);
    return;
  }
  ShowPopupOk(PopupContent::NoAds());
  // The video asked for here is not shown by itself; its notices update the button's label, and
  // the player has to press again.
  if (ads) ads->RequestRewardedVideo(Video::EndGame);
}

void UIGameOverShoreHold::OnVideoRewarded() {
  if (!IsActiveAndEnabled() || !UIBattleMedalManager::Instance()) return;
  // A video of another screen's purpose is not this screen's reward.
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->rewardedVideoType != Video::EndGame) return;
  if (ConfigDataHelper::NoInternet()) {
    ShowPopupConfirm(PopupContent::NetworkError(),
                     Bind<&UIGameOverShoreHold::OnVideoRewarded>(GetComponent<UIGameOverShoreHold>()), Action());
    return;
  }
  ExecuteOnMainThread.Post(Bind<&UIGameOverShoreHold::ClaimVideoDoubling>(GetComponent<UIGameOverShoreHold>()));
}

void UIGameOverShoreHold::ClaimVideoDoubling() {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  // One reward event per video, and one doubling per battle: later events find it taken.
  if (!medals || doublingInFlight_ || doubled_) return;
  // The check above and this lock run together on the main loop, so of two queued reward events
  // the second finds the lock taken.
  LockDoubling(true);
  SetShown(loadingObj2, true);
  const float s = medals->GetScale();
  const int32_t farm = CeilToInt(s * static_cast<float>(medals->GetFarmCash()));
  // The farm cash to add on top of what was earned. With a battle scale of 1.5 and 101 farmed,
  // `farm` is 152; an ad scale of 1.5 then gives 0.5 * 152 = 76, and an ad scale of 2 gives 152.
  const int32_t newCashDrop = CeilToInt((ConfigDataHelper::GetPVEAdScaleReward() - 1) * static_cast<float>(farm));
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  auto request = New<RQ::AdRewardEndGameRequestData>(
      ConfigDataHelper::GetAdUnitRewardEndGame(), CeilToInt(s * static_cast<float>(medals->GetTotalExp())),
      CeilToInt(s * static_cast<float>(medals->GetCash())), newCashDrop, true, Str(C_ApiManager::ProductName()),
      C_DataManager::HavePlatitumChest(), player ? player->ModeType : Fight{}, Array<int32_t>());
  std::weak_ptr<UIGameOverShoreHold> weak = GetComponent<UIGameOverShoreHold>().Shared();
  Workers::Run([request] { return C_ApiManager::AdsDoubleReward(request); })
      .Then([weak, newCashDrop](const DoubleAnswer& answer) {
        if (answer && answer->Data) {
          Ref<ExtendedPlayerData> p = Config::PlayerData;
          C_DataManager::UpdateBattleResult(0, newCashDrop, 0, 0, p ? p->HealthKitCount : 0, p ? p->FinderCount : 0,
                                            p ? p->BandageKitCount : 0, 0, 0);
          C_DataManager::UpdatCashAndGold(answer->Data->Cash, answer->Data->Gold);
        }
        if (std::shared_ptr<UIGameOverShoreHold> self = weak.lock()) self->OnAdsDoubleResultSuccess(answer);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UIGameOverShoreHold> self = weak.lock()) self->OnAdsDoubleResultError();
      });
  leaving_battle::LogAd(kAdPlacementEndGame, false);
}

void UIGameOverShoreHold::OnAdsDoubleResultSuccess(DoubleAnswer answer) {
  SetShown(loadingObj2, false);
  try {
    if (answer && answer->ReturnCode == Code::OK) {
      // Has to precede the unlock at the end, which would otherwise enable the gold button again
      // after a paid video.
      doubled_ = true;
      ShowX2(IsPve() ? ConfigDataHelper::GetPVEAdScaleReward() : 1.0f);
    }
  } catch (const std::exception&) {
    ShowPopupOk(InGameContent::ErrorWarning());
    SetShown(admobButton, false);
  }
  LockDoubling(false);
}

void UIGameOverShoreHold::OnAdsDoubleResultError() {
  SetShown(loadingObj2, false);
  LockDoubling(false);
}

void UIGameOverShoreHold::ShowX2(float scale) {
  // Both buttons go, whichever was used, since a battle has one doubling. This happens even when
  // the battle totals are gone and nothing can be counted up.
  SetShown(rewardButton, false);
  SetShown(admobButton, false);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) return;
  const float s = medals->GetScale();
  // Rounds twice: down after the battle scale, then up after the reward scale. For 101 with a
  // battle scale of 1.5 and a reward scale of 1.5, 151.5 becomes 151, then 226.5 becomes 227.
  auto doubled = [s, scale](int32_t v) { return CeilToInt(std::trunc(s * static_cast<float>(v)) * scale); };
  const int32_t kill = medals->GetCashKill(), level = medals->GetCashLevel(), farm = medals->GetFarmCash(),
                bonus = medals->GetSubCash(), win = medals->GetWinCash();
  StartCoroutine(EffectShowPoint(kill, doubled(kill), textKillCash, Action()));
  StartCoroutine(EffectShowPoint(level, doubled(level), textLevelCash, Action()));
  StartCoroutine(EffectShowPoint(farm, doubled(farm), textFarmCash, Action()));
  // Bonus and win cash of 0 get no count-up, so their texts are left as they were; they add 0 to
  // the total below.
  if (bonus != 0) StartCoroutine(EffectShowPoint(bonus, doubled(bonus), textSubCash, Action()));
  if (win != 0) StartCoroutine(EffectShowPoint(win, doubled(win), textWinCash, Action()));
  // Adds the rows after rounding, so the total equals the sum of the figures shown. Two rows of 1
  // at a reward scale of 1.5 show 2 each and total 4, where scaling their sum would give 3.
  SetTotalCash(doubled(farm) + doubled(kill) + doubled(level) + doubled(bonus) + doubled(win), true);
  // The rating question is reached only from here, after the doubled amounts have started to show,
  // and is skipped when CheckRatedApp returns true.
  if (!CheckRatedApp()) ShowRatingApp();
}
