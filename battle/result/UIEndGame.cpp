/*
 * Presents the result of a finished battle and takes the player on to the menu, a rematch or the
 * next match. OnEnable picks the layout for the mode and starts the timed reveals, while Start
 * reports the battle and fills in the totals. The ways out share one click clock, hasClicked and
 * timeClick, and normally meet in StartLeaving, whose routine waits for the battle result before
 * it loads a scene. haveRankPoint links the totals to the reward rows, so the moment at which each
 * layout counts its rows matters. A single loading layer covers the waits, and if it expires
 * HideLoadingError sends the player to the menu.
 */
#include "battle/result/UIEndGame.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

#include "battle/ButtonClicks.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using Mode = Korvane::ConfigData::Enums::ModeType;
using VelmorFW::EventDriven::Bind;
namespace RQ = services_detail::RQ;

namespace {
// Leaving clicks closer than this to the last accepted one are taken as one.
constexpr float kMenuClickGap = 2;
constexpr float kRematchClickGap = 2;
constexpr float kNextClickGap = 1;
// The ad log's placement of the end-of-battle interstitial.
constexpr int32_t kAdPlacementEndGameInterstitial = 26;
// The last level of a stage.
constexpr int32_t kLastProgress = 8;

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
template <class C>
void SetShown(const Ref<C>& c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}
// An index past the end gives a null reference, which SetShown ignores. A scene list with fewer
// entries therefore shows less instead of failing.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
}  // namespace

// Pads to two digits and groups by thousands: 0 gives "00", 5 gives "05" and -1234567 gives
// "-1,234,567".
std::string UIEndGame::PointFormat(int32_t value) {
  const bool negative = value < 0;
  // Widened to 64 bits before the sign is turned, because the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  std::string digits = std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three. For "12345" that is i = 2,
    // with three digits left, giving "12,345".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// Without an account record the battle counts as lost.
bool UIEndGame::Won() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->PvEWin;
}

void UIEndGame::OnEnable() {
  allowForceContinue = false;
  haveRankPoint = false;
  scaleRewardBtn = admobButton ? admobButton->GetTransform().As<RectTransform>() : nullptr;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) CurrentZDScore = medals->GetCurrentZDScore();
  // A copy from before the player leaves: the ways out change the account's own progress, and
  // RematchClick uses this copy to restore it.
  if (player) CurrentShoreHoldProgress = player->CurrentShoreHoldProgress;
  const bool tutorial = player && player->IsTutorialMode();
  const bool mainMode = player && player->IsShoreHoldMode();
  const bool boss = player && player->IsShoreHoldBossMode();
  const bool rank = player && player->IsShoreHoldRankMode();
  PlayWinLoseMusic();

  if (player) {
    switch (player->ModeType) {
      case Mode::ShoreHold:
      case Mode::Tutorial:
        LayOutNormal(tutorial);
        break;
      case Mode::RankShoreHoldSolo:
        LayOutRank();
        break;
      case Mode::WeaponShoreHold:
        LayOutTrialOrBoss(false);
        break;
      case Mode::BossShoreHold:
        LayOutTrialOrBoss(true);
        break;
      default:
        break;
    }
  }

  // A next match is offered just after a win in the main mode or against a boss; the next test
  // withdraws it where stage score 13 has nothing further to play.
  bool next = Won() && (mainMode || boss);
  if (player && player->CurrentShoreHoldScore == 13 && (CurrentShoreHoldProgress == kLastProgress || boss))
    next = false;
  SetShown(nextmatchButton, next);
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  // A replay of level 8 does not count as the last mission, since the client then reports
  // GetRePlay.
  const bool lastMission =
      Won() && mainMode && CurrentShoreHoldProgress == kLastProgress && !(client && client->GetRePlay());
  const bool wonTrial = Won() && player && player->IsShoreHoldTryWeaponMode();
  SetShown(rematchButton, !(lastMission || wonTrial || tutorial));
  SetShown(admobButton, !tutorial);
  if (textAdmobDoubleReward)
    textAdmobDoubleReward->SetText(
        CompositeFormat::Format(ButtonContent::ScaleReward(), {ConfigDataHelper::GetPVEAdScaleReward()}));
  // Outside the tutorial the main menu and the rematch are always offered.
  SetShown(mainmenuButton, !tutorial);
  SetShown(rematchButton, !tutorial);
  StartCoroutine(ShowReturnButtons(lastMission || boss || rank));
  SetShown(mainmenuButton2, tutorial);
  // The tutorial exchanges the usual menu button for its own, and the congratulation follows two
  // seconds later.
  if (tutorial) {
    StartCoroutine(TutorialCongratulation());
    SetShown(mainmenuButton, false);
    SetShown(TutorialMainButton, true);
  }
  SetShown(infoButton, mainMode);
  BindButtons(true);
  LinkHub(true);
  LinkAds(true);
  ServeTutorials(true);
}

void UIEndGame::OnDisable() {
  // Undoes the links made in OnEnable, so enabling the screen again does not bind a button twice.
  BindButtons(false);
  LinkHub(false);
  LinkAds(false);
  LinkPiggyBank(false);
  ServeTutorials(false);
}

void UIEndGame::LinkHub(bool link) {
  if (!link) {
    hub_.Unlink();
    return;
  }
  hub_.Link<&UIEndGame::ShowDownloadAssetBundle, &UIEndGame::ShowPopupOk, &UIEndGame::ShowLoading>(
      GetComponent<UIEndGame>(), E_UserInfo);
}

// The same table adds and removes. Note that mainmenuButton2 runs NextMatchClick, not
// MainMenuClick, and NextMatchClick checks whether that button is visible to pick its behaviour.
void UIEndGame::BindButtons(bool add) {
  using Click = UiCall<>;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  BindButtonClicks(
      {
          {mainmenuButton, Click::Bind<&UIEndGame::MainMenuClick>(self)},
          {TutorialMainButton, Click::Bind<&UIEndGame::MainMenuClick>(self)},
          {rematchButton, Click::Bind<&UIEndGame::RematchClick>(self)},
          {nextmatchButton, Click::Bind<&UIEndGame::NextMatchClick>(self)},
          {mainmenuButton2, Click::Bind<&UIEndGame::NextMatchClick>(self)},
          {admobButton, Click::Bind<&UIEndGame::AdsButtonClicked>(self)},
          {infoButton, Click::Bind<&UIEndGame::HandleInfoButtonClick>(self)},
      },
      add);
}

// ---- the layouts of the map kinds

void UIEndGame::LayOutNormal(bool tutorial) {
  SetShown(At(groups, 0), false);
  SetShown(At(groups, 1), !tutorial);
  SetShown(At(groups, 3), false);
  SetShown(At(groups, 4), false);
  // The tutorial's end fetches the first daily quests; the answer changes nothing here.
  if (tutorial) Workers::Run([] { C_ApiManager::StaticGetDailyQuest(); }).OnError([](std::exception_ptr) {});
  ShowStarTexts();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  // Without a client the sequence gets 0 stars and shows the defeat picture. This layout does not
  // call RaiseButtons: the sequence makes the buttons visible at its end.
  StartCoroutine(StarSequence(client ? client->GetStar().first : 0));
}

void UIEndGame::LayOutTrialOrBoss(bool boss) {
  SetShown(At(groups, 0), true);
  SetShown(At(groups, 1), false);
  SetShown(At(groups, 4), false);
  if (boss) {
    SetShown(At(Vic, 2), false);
    SetShown(At(Vic, 4), true);
  }
  SetShown(At(Vic, 9), true);
  StartCoroutine(RaiseButtons(1));
  // A trial battle stops here and starts no reward rows.
  if (!boss) return;
  SetShown(mainmenuButton, true);
  // Before the totals: a boss battle's rank points do not make a row.
  CountRewardRows();
  // haveRankPoint is still the false set by OnEnable. It is passed by value, so the totals worked
  // out later can't add a rank row to a sequence that has already begun.
  StartCoroutine(RewardRows(haveRankPoint, ChestWon()));
}

void UIEndGame::LayOutRank() {
  SetShown(At(groups, 0), false);
  SetShown(At(groups, 1), false);
  SetShown(At(groups, 4), true);
  SetShown(At(Vic, 0), true);
  SetShown(At(Vic, 1), false);
  SetShown(At(Vic, 2), false);
  SetShown(At(Vic, 3), true);
  SetShown(At(Vic, 9), true);
  StartCoroutine(VictoryEffects(true));
  StartCoroutine(RaiseButtons(1));
  SetLooks(0);
  if (timeTxt) timeTxt->SetText(VMF_Helper::UpdateLevelTimer(SocketI_GetTime.Call()));
  // The rank panel shows the time the ranking goes by; the other maps' line under the title would
  // only say it again.
  SetShown(timeTxt2, false);
  SetShown(mainmenuButton, true);
  // Worked out here because the rows start right away and can't wait for ShowTotals to set it.
  haveRankPoint = RankPoints() > 0;
  CountRewardRows();
  StartCoroutine(RewardRows(haveRankPoint, ChestWon()));
}

void UIEndGame::ShowStarTexts() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  Map<int32_t, int32_t> goals = client ? client->GetStarConfig() : nullptr;
  // The tutorial's level lists the win among its goals, and the tutorial grants every star: the
  // first line already says the win, so the other two take the goals after it that the catalogue
  // has words for (a line with none would show its raw key).
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (goals && goals->ContainsKey(1) && player && player->IsTutorialMode()) {
    // The goals are copied into a new map, so the client's own configuration keeps its win entry.
    Map<int32_t, int32_t> others = NewMap<int32_t, int32_t>();
    for (auto e : *goals)
      if (e.Key != 1 && UITextContent::HasStarDescription(e.Key)) others->Set(e.Key, e.Value);
    goals = others;
  }
  // The win, then the level's two conditions, in the star result and again in the info panel.
  for (const std::vector<Ref<Text>>* labels : {&stars, &infoStars}) {
    if (Ref<Text> win = At(*labels, 0)) win->SetText(UITextContent::ui_quest_star_1());
    // Without a client there are no level goals to describe, and just the win line is filled.
    if (!client) continue;
    Array<Ref<Text>> texts = NewArray<Ref<Text>>();
    texts->push_back(At(*labels, 1));
    texts->push_back(At(*labels, 2));
    UITextContent::GetStarDescription(goals, texts);
  }
  // The second part of GetStar lists the met goals by index from 0. A list of 0 and 2 ticks the
  // first and third entries in each of the three tick lists and hides the second.
  List<int32_t> met = client ? client->GetStar().second : List<int32_t>();
  for (size_t i = 0; i < 3; ++i) {
    const bool passed = met && std::find(met->begin(), met->end(), static_cast<int32_t>(i)) != met->end();
    for (const std::vector<Ref<Image>>* tickList : {&ticks, &ticks2, &ticks3}) SetShown(At(*tickList, i), passed);
  }
}

// Used by the layouts without a star sequence; AllBtn is a group whose alpha brings the buttons
// into view together.
Routine UIEndGame::RaiseButtons(float seconds) {
  co_await WaitForSeconds(seconds);
  if (AllBtn) AllBtn->SetAlpha(1);
}

Routine UIEndGame::ShowReturnButtons(bool afterAFrame) {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (afterAFrame || (player && player->IsShoreHoldMode())) {
    // One frame later OnEnable has finished setting these same buttons, so the values given here
    // are the ones that remain.
    co_await WaitForNextFrame();
    SetShown(mainmenuButton, true);
    SetShown(rematchButton, true);
    co_return;
  }
  SetShown(mainmenuButton2, true);
}

Routine UIEndGame::TutorialCongratulation() {
  co_await WaitForSeconds(2);
  SetShown(At(groups, 5), true);
}

void UIEndGame::HandleInfoButtonClick() {
  // Each press flips the flag, so the same button opens and closes the panel.
  isHandleInfoButtonClick = !isHandleInfoButtonClick;
  SetShown(At(groups, 3), isHandleInfoButtonClick);
}

void UIEndGame::Start() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool lost = !Won();
  // A defeat sends the number of revivals used, and a win or a missing account sends 0. This is
  // the report of the battle itself; the ways out send another one when a lost battle is left.
  LogDeadMission(lost, lost && player ? player->AmountReSpawn : 0, 0, 0, 1, -1);
  Ref<Korvane::ConfigData::Models::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<Korvane::ConfigData::Models::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  // The log is written for players without a purchase, who have played long enough and have no
  // ad-free endings left. A missing configuration or account skips it.
  if (ads && ads->UseAdEndGame && features && player && !player->HavePurchase &&
      player->TimePlayed >= features->TimeShowAdEndGame && player->FreeEndGameAdRemain < 1)
    Workers::Run([] { C_ApiManager::LogAd(kAdPlacementEndGameInterstitial, true); }).OnError([](std::exception_ptr) {});
  ShowTotals();
  InitPiggyBankEvent();
  // The bonus planes' report, when the battle has them; its answer changes nothing here.
  if (BonusBulletEffect* bonus = BonusBulletEffect::Installed())
    bonus->UpdateSkyrook().OnError([](std::exception_ptr) {});
  if (player) player->ShowNotiUnlockNewmap = -1;
}

void UIEndGame::LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                               int32_t quitGame) {
  leaving_battle::LogDeadMission(updateOutGame, respawn, worldMap, rematch, play, quitGame);
}

int32_t UIEndGame::RankPoints() {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) return 0;
  // The sum decides in two places, the rank layout and the totals, whether a rank row exists.
  // Without the medal manager it is 0 and there is no row.
  return medals->GetRankKill() + medals->GetRankTimePlay() + medals->GetRankBestTime() + medals->GetFarmRankPoint();
}

void UIEndGame::ShowTotals() {
  const bool won = Won();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  SetShown(At(results, 1), won);
  SetShown(At(results, 3), !won);
  // A rank battle shows its title whatever the outcome, while other modes choose between the
  // victory and the defeat one.
  if (player && player->IsShoreHoldRankMode()) {
    SetShown(At(Vic, 0), true);
  } else {
    SetShown(At(Vic, 0), won);
    SetShown(At(Vic, 1), !won);
  }
  StartCoroutine(VictoryEffects(won));
  if (!won) StartCoroutine(DefeatReveal());
  SetLooks(won ? 0 : 1);
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) {
    // The parts are added first, then scaled, then cut to a whole number once. A sum of 101 at
    // scale 1.5 is 151.5 and becomes 151; offline, outside the tutorial, integer halving makes it
    // 75.
    const float scale = medals->GetScale();
    int32_t cash =
        TruncToInt32(scale * static_cast<float>(medals->GetCashKill() + medals->GetCashLevel() + medals->GetFarmCash() +
                                                medals->GetSubCash() + medals->GetWinCash()));
    // Offline a battle earns half its cash; the tutorial's cash is its fixed reward, which the
    // server and the device both pay whole.
    if (ConfigDataHelper::NoInternet() && !(player && player->IsTutorialMode())) cash /= 2;
    const int32_t exp = TruncToInt32(scale * static_cast<float>(medals->GetEXP() + medals->GetSubExp() +
                                                                medals->GetWinExp() + medals->GetFarmExp()));
    const int32_t rank = RankPoints();
    // StarSequence reads this at its end, seconds after the layout started it, so the rank row in
    // the normal layout depends on the value set here.
    haveRankPoint = rank > 0;
    const int32_t values[] = {cash, exp, rank};
    for (size_t i = 0; i < 3; ++i)
      if (Ref<Text> label = At(rewards, i)) label->SetText(Str(PointFormat(values[i])));
  }
  if (player && player->IsTutorialMode())
    SetShown(timeTxt2, false);
  else if (timeTxt2)
    timeTxt2->SetText(VMF_Helper::UpdateLevelTimer(SocketI_GetTime.Call()));
}

// Look 0 is the victory set and 1 the defeat set. An index without a sprite clears the picture, as
// At returns null.
void UIEndGame::SetLooks(size_t look) {
  for (const Ref<Image>& line : lines)
    if (line) line->sprite = At(Spritelines, look);
  // Just the first three rows change; the chest row at index 3 keeps its own sprite.
  for (size_t i = 0; i < 3; ++i)
    if (Ref<Image> row = At(rewardBaseImgs, i)) row->sprite = At(SpriteRewardSources, look);
}

Routine UIEndGame::VictoryEffects(bool won) {
  // The first pair of effects appears after 0.5 seconds and the second pair at 2 seconds. After a
  // defeat the routine ends without showing them.
  co_await WaitForSeconds(0.5f);
  if (!won) co_return;
  SetShown(At(Vic, 5), true);
  SetShown(At(Vic, 7), true);
  co_await WaitForSeconds(1.5f);
  SetShown(At(Vic, 6), true);
  SetShown(At(Vic, 8), true);
}

Routine UIEndGame::DefeatReveal() {
  co_await WaitForSeconds(2);
  SetShown(At(Vic, 9), true);
  // A defeat is where the player learns what would win the stage: the turret that the stage asks
  // for, or else the chest that waits to be opened.
  if (IsShowTurretTutorial())
    ShowTurretTutorial();
  else
    ShowChestTutorial();
}

Routine UIEndGame::StarSequence(int32_t stars) {
  // No stars means the defeat picture, with the panel in groups 2 following half a second later.
  if (stars == 0) {
    SetShown(At(Vic, 1), true);
    co_await WaitForSeconds(0.5f);
    SetShown(At(groups, 2), true);
    co_await WaitForSeconds(0.5f);
  } else {
    SetShown(At(Vic, 2), true);
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(0.4f);
    // The loop makes three steps whatever the number of stars. With 2 stars, the first two
    // pictures are switched on, the panel opens half a second after the second one, and the third
    // picture is switched off.
    for (int32_t i = 0; i < 3; ++i) {
      SetShown(At(starImgs, static_cast<size_t>(i)), i < stars);
      if (i == stars - 1) {
        co_await WaitForSeconds(0.5f);
        SetShown(At(groups, 2), true);
      }
      co_await WaitForSeconds(i < 2 ? 0.4f : 0.5f);
    }
  }
  SetShown(At(Vic, 9), true);
  co_await WaitForSeconds(1.5f);
  if (AllBtn) AllBtn->SetAlpha(1);
  // The count sets the spacing of the rows, so it has to come before they start to appear.
  CountRewardRows();
  StartCoroutine(RewardRows(haveRankPoint, ChestWon()));
}

bool UIEndGame::ChestWon() const {
  Ref<PlayerStats> stats = Config::PlayerStats;
  // A chest id of 0 stands for no chest.
  return stats && stats->chestRewardId != 0;
}

void UIEndGame::CountRewardRows() {
  // Cash and experience always have a row; a chest and rank points add one each, so the count runs
  // from 2 to 4.
  int32_t count = 2;
  if (ChestWon()) {
    // PlayerStats needs no check of its own here, because ChestWon is false without it.
    const int32_t chest = Config::PlayerStats->chestRewardId;
    Ref<AssetsManager> assets = AssetsManager::Instance();
    // A chest whose icon can't be found keeps the previous picture, and its row still counts.
    if (Ref<UiSprite> icon = PictureOf(assets ? assets->GetSpriteIconChestById(chest, false) : nullptr);
        icon && rewardIcon)
      rewardIcon->sprite = icon;
    if (chestName) chestName->SetText(UITextContent::GetChestNameById(chest));
    ++count;
  }
  if (haveRankPoint) ++count;
  numberOfRewardCount = count;
  // The rows close up as they grow in number, and the double-reward button keeps beside them.
  struct Spacing {
    int32_t rows;
    float spacing, buttonX;
  };
  static constexpr Spacing kSpacings[] = {{2, 80, 405}, {3, 45, 433.7f}, {4, 30, 495}};
  // The table covers each count that can occur. Three rows, for example, give a spacing of 45 and
  // a button at x = 433.7; the button's height is read back and kept.
  for (const Spacing& s : kSpacings) {
    if (s.rows != count) continue;
    if (rewardLayout) rewardLayout->spacing = s.spacing;
    if (scaleRewardBtn) scaleRewardBtn->SetAnchoredPosition({s.buttonX, scaleRewardBtn->AnchoredPosition().y});
  }
}

// Both flags are fixed when the sequence starts. The rows follow each other at 0.2 seconds, and a
// missing row takes no time.
Routine UIEndGame::RewardRows(bool rankPoint, bool chest) {
  SetShown(At(rewardBaseImgs, 0), true);
  co_await WaitForSeconds(0.2f);
  SetShown(At(rewardBaseImgs, 1), true);
  co_await WaitForSeconds(0.2f);
  if (rankPoint) {
    SetShown(At(rewardBaseImgs, 2), true);
    co_await WaitForSeconds(0.2f);
  }
  if (chest) {
    SetShown(At(rewardBaseImgs, 3), true);
    co_await WaitForSeconds(0.2f);
  }
}

void UIEndGame::MainMenuClick() {
  const float now = Time::TimeSinceStart();
  // After a click accepted at 10 seconds, one at 11.5 is dropped and one at 12 goes through.
  if (hasClicked && now - timeClick < kMenuClickGap) return;
  if (!Won()) LogDeadMission(false, 0, 1, 0, 0, 0);
  hasClicked = true;
  timeClick = now;
  ShowLoading();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    // A win moves on by one level up to 8 and no further: level 7 becomes 8, and 8 stays. This
    // comes before CurrentMapPlayed is set, so the menu gets the new level; after a boss battle it
    // gets -1.
    if (Won() && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= 7)
      player->CurrentShoreHoldProgress += 1;
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  StartLeaving(kMenuScene);
}

void UIEndGame::RematchClick() {
  const float now = Time::TimeSinceStart();
  if (hasClicked && now - timeClick < kRematchClickGap) return;
  // Tested before the click clock is set, so a press refused for lack of energy does not block the
  // next one.
  if (!EnergyCheck()) return;
  ShowLoading();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // A pending level-up reward comes first. levelUpActionType remembers which way out was pressed,
  // 1 for the rematch and 2 for the next match. The click clock is still untouched here, so
  // ContinueRematch can run this method again without being taken for a double click.
  if (player && !player->IsTutorialMode() && player->LevelNtf) {
    levelUpActionType = 1;
    LevelUpReward();
    return;
  }
  if (!Won()) LogDeadMission(false, 0, 0, 1, 0, 0);
  // A next match that was chosen but not started may have left the progress at -1. The copy from
  // OnEnable brings the rematch back to the level just played.
  if (player && pass1 && player->CurrentShoreHoldProgress == -1)
    player->CurrentShoreHoldProgress = CurrentShoreHoldProgress;
  hasClicked = true;
  timeClick = now;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  // Marks the coming battle as a replay of a level already won, which OnEnable reads when it
  // decides about the last mission.
  if (Won() && client) client->SetRePlay(true);
  UpdateStarsAndAmmo();
  // A rematch loads the scene it is in again, by its own name.
  StartLeaving(std::string(GetGameObject()->GetScene()->Name()));
}

void UIEndGame::ContinueRematch() {
  // The click method is entered from the top, so energy and level-up are checked again.
  allowForceContinue = true;
  RematchClick();
}

void UIEndGame::ContinueNextmatch() {
  allowForceContinue = true;
  NextMatchClick();
}

// Two separate attempts: if the stars can't be read, ammunition and tickets are still worked out.
// Neither failure holds the player back from leaving.
void UIEndGame::UpdateStarsAndAmmo() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  try {
    if (player && client)
      player->CurrentShoreHoldStar = C_DataManager::GetCurrentShoreHoldStar(client->GetShoreHoldId());
  } catch (const std::exception&) {
  }
  try {
    if (player) {
      player->CalculateBzkAmmo();
      player->CalculateTicket();
    }
  } catch (const std::exception&) {
  }
}

void UIEndGame::StartLeaving(const std::string& sceneName) {
  // A new request replaces a leave that is still waiting, so two routines can't both load a scene.
  if (leaving_) StopCoroutine(leaving_);
  try {
    leaving_ = StartCoroutine(DestroyAndLoadScene(sceneName, true));
  } catch (const std::exception&) {
    LoadScene(kMenuScene);
  }
}

bool UIEndGame::EnergyCheck() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  int32_t need = 0;
  // CheckEnergy fills in need, so the order of these tests matters. A refusal that names no amount
  // counts as enough energy.
  if (!player || player->CheckEnergy(need) || need == 0) return true;
  ShowPopupConfirm(CompositeFormat::Format("{0} {1} {2}{3}",
                                           {PopupContent::NeedEnergy(), need, "\n", PopupContent::GetMoreEnergy()}),
                   Bind<&UIEndGame::ShowEnergy>(GetComponent<UIEndGame>()), Action());
  return false;
}

void UIEndGame::NextMatchClick() {
  const float now = Time::TimeSinceStart();
  // One click clock for the three ways out: a next match right after a main-menu or rematch click
  // is a double click too.
  if (hasClicked && now - timeClick < kNextClickGap) return;
  hasClicked = true;
  timeClick = now;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The click is already recorded at this point, so a press without an account does nothing but
  // start the gap.
  if (!player) return;
  const bool boss = player->IsShoreHoldBossMode();
  if (player->CurrentShoreHoldProgress == kLastProgress || boss) player->CurrentShoreHoldScore += 1;
  if (!boss) player->CurrentMapPlayed = -1;
  if (!EnergyCheck()) return;
  ShowLoading();
  if (!player->IsTutorialMode() && player->LevelNtf) {
    levelUpActionType = 2;
    LevelUpReward();
    return;
  }
  // The visible mainmenuButton2 marks the fresh start: the mode goes back to index 0 and the
  // progress to -1, which ChooseNextMatch raises to level 0. A failure to reset the supporter is
  // ignored.
  if (mainmenuButton2 && mainmenuButton2->GetGameObject()->ActiveSelf()) {
    player->CurrentShoreHoldProgress = -1;
    player->ChooseMode(Mode::ShoreHold, 0);
    try {
      player->ResetSupporter();
    } catch (const std::exception&) {
    }
  }
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  try {
    player->CalculateBzkAmmo();
    player->CalculateTicket();
  } catch (const std::exception&) {
  }
  try {
    // An exception in the choice, such as a missing stage, ends in the menu and not on a result
    // screen that leads nowhere.
    ChooseNextMatch();
  } catch (const std::exception&) {
    LoadScene(kMenuScene);
  }
}

void UIEndGame::ChooseNextMatch() {
  using Fight = Korvane::ConfigData::Enums::ModeType;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!player || !client) throw std::runtime_error("no player data or battle client to choose the next match");
  // A won boss battle closes its stage just as the last level does: pass1 is set and the progress
  // goes to -1, so that adding 1 gives level 0 of the next stage.
  if (boss_ = player->IsShoreHoldBossMode(); boss_) {
    pass1 = true;
    player->CurrentShoreHoldProgress = -1;
  }
  if (player->CurrentShoreHoldProgress == kLastProgress) {
    pass1 = true;
    player->CurrentShoreHoldProgress = -1;
  }
  // After level 8 of stage 4, pass1 asks for stage 5 and the progress of -1 gives level 0. In the
  // middle of a stage the stage stays and the level goes up by one.
  auto config = ConfigDataHelper::GetShoreHoldConfigByScore(pass1 ? CurrentZDScore + 1 : CurrentZDScore);
  if (!config || !config->FightConfig) throw std::runtime_error("no stage for the next match");
  const std::string scene(GetGameObject()->GetScene()->Name());
  newMap = client->GetNextMap(config, player->CurrentShoreHoldProgress + 1, config->FightConfig->MapName).ValueOr("");
  if (newMap != scene && ConfigDataHelper::NoInternet() && !ConfigDataHelper::PassMAPZD1_RES(Str(newMap))) {
    // The next map's resources are not on the device and cannot be fetched offline.
    if (LvupContent && LvupContent->Alpha() == 0) LvupContent->SetAlpha(1);
    HideLoading();
    // The click clock is cleared because the dialog's button runs MainMenuClick, which would
    // otherwise take a quick answer for a double click.
    hasClicked = false;
    timeClick = 0;
    player->ShowNotiUnlockNewmap = CurrentZDScore + 1;
    client->ShowPopupOkWithAction.Publish(
        CompositeFormat::Format(PopupContent::worldmap_noti_unlock_newmap_offlinemode(),
                                {ConfigDataHelper::GetShoreHoldNameCampaign(CurrentZDScore + 1)}),
        Bind<&UIEndGame::MainMenuClick>(GetComponent<UIEndGame>()));
    return;
  }
  if (pass1) player->ChooseMode(Fight::ShoreHold, player->ModeIndex + 1);
  // When the client returns true, the choice moves one stage further, reads that stage's
  // configuration and sets it with the index -1. If there is no such stage, the menu is loaded.
  if (client->SetMyFightConfig(config, player->CurrentShoreHoldProgress + 1, Fight::DeathMatchPVE)) {
    CurrentZDScore += 1;
    config = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
    if (!config) {
      LoadScene(kMenuScene);
      return;
    }
    client->SetMyFightConfig(config, -1, Fight::DeathMatchPVE);
  }
  int32_t level = 0;
  // CheckLevelLock returns true when the stage may be played, the reverse of what its name
  // suggests.
  if (!CheckLevelLock(config, level)) {
    CurrentZDScore -= 1;
    HideLoading();
    ShowPopupConfirm(CompositeFormat::Format(UITextContent::RequiresLevel(),
                                             {UITextContent::GetI2(config->FightConfig->Name), level}),
                     Bind<&UIEndGame::LoadMenuScene>(GetComponent<UIEndGame>()), Action());
    return;
  }
  UpdateStarsAndAmmo();
  // Asked again because the stage may have changed since the first lookup above.
  newMap = client->GetMapNameFromFightLevels(config->FightConfig->MapName).ValueOr("");
  if (newMap != scene) {
    player->ChooseModeAndMap(Fight::ShoreHold, player->ModeIndex, Str(newMap));
    HideLoading();
    // Another map needs its package and the enemies' on the device and current: a missing or
    // stale one opens the download dialog, whose finish goes on.
    std::string package = newMap;
    // Just the copy is put in lower case for the package check; newMap keeps its spelling, as it
    // is also the name of the scene to load.
    std::transform(package.begin(), package.end(), package.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    hub_.CheckAssetBundle(package, Bind<&UIEndGame::CheckNextMatchBots>(GetComponent<UIEndGame>()));
    return;
  }
  // On the same map no download is needed, and reloading the current scene starts the new level.
  StartLeaving(scene);
}

// Returns whether the stage is open and hands back the level it asks for. With a minimum of 10, an
// account at level 9 is refused and one at 10 passes. A stage without a requirement is open with
// level 0, and a missing account fails a stage that has one.
bool UIEndGame::CheckLevelLock(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config, int32_t& level) {
  level = 0;
  if (!config || !config->FightConfig || !config->FightConfig->RequiredLevel || !config->FightConfig->Range)
    return true;
  level = config->FightConfig->Range->Min;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->AccountLevel >= level;
}

void UIEndGame::LoadMenuScene() { LoadScene(kMenuScene); }

void UIEndGame::CheckNextMatchBots() {
  // The second link of the chain: the map's package first, then this one, then LoadNextMatch. The
  // map name waits in newMap meanwhile, so nothing may change that field between the steps.
  hub_.CheckAssetBundle(AssetBundleName::Bot2, Bind<&UIEndGame::LoadNextMatch>(GetComponent<UIEndGame>()));
}

void UIEndGame::LoadNextMatch() { LoadBattle(newMap); }

void UIEndGame::LoadBattle(const std::string& mapName) {
  // The battle maps are code-built scenes registered under their names: a map nobody built is a
  // missing package, and the loading layer's life then brings the player to the menu.
  if (!SceneManager::IsRegistered(mapName)) {
    Debug::LogError("Map error 1 " + mapName);
    return;
  }
  StartLeaving(mapName);
}

// The name is taken by value because the routine can outlive the caller's string while it waits
// for the result.
Routine UIEndGame::DestroyAndLoadScene(std::string sceneName, bool loadScene) {
  pendingScene_ = sceneName;
  if (leaving_battle::ResultInFlight()) {
    ShowLoading();
    // Only an accepted send ends the wait, or one given up for good: a failed one is offered again
    // by the battle screen's retry dialog while the loading layer stays up, and when the layer's
    // life runs out the player leaves anyway and the result is given up (HideLoadingError).
    co_await WaitUntil(&UIEndGame::ResultAccepted);
    HideLoading();
  }
  // A send that had already failed before the click is not waited for: leaving gives it up.
  GiveUpFailedResult();
  // The references of the finished battle are cleared before the load, so the next scene does not
  // start with the old player or weapon index.
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  if (loadScene) LoadScene(sceneName);
}

bool UIEndGame::ResultAccepted() { return leaving_battle::ResultAccepted(); }

void UIEndGame::GiveUpFailedResult() { leaving_battle::GiveUpFailedResult(); }

void UIEndGame::LoadScene(const std::string& sceneName) { leaving_battle::LoadSceneOrMenu(sceneName); }

void UIEndGame::ShowLoading() {
  if (loadingLayer) {
    // An existing layer is shown again and not built anew, so its listener is not added a second
    // time.
    loadingLayer->SetActive(true);
    return;
  }
  // The template has to be registered before it is loaded by its path below.
  E_LLoading::RegisterTemplate();
  Ref<GameObject> layer = Instantiate(Resources::Load(LayerTemplates::PathOf("E_LLoading")), GetTransform());
  if (!layer) return;
  loadingLayer = layer;
  if (Ref<C_LLoading> loading = layer->GetComponent<C_LLoading>())
    loading->SocketO->HideThis->AddListener(
        VelmorFW::EventDriven::Bind<&UIEndGame::HideLoadingError>(GetComponent<UIEndGame>()));
}

void UIEndGame::HideLoading() {
  if (!loadingLayer) return;
  // The listener is removed before the layer is destroyed, so that taking it down on purpose is
  // not handled as an expired wait.
  if (Ref<C_LLoading> loading = loadingLayer->GetComponent<C_LLoading>())
    loading->SocketO->HideThis->RemoveListener(
        VelmorFW::EventDriven::Bind<&UIEndGame::HideLoadingError>(GetComponent<UIEndGame>()));
  Destroy(loadingLayer);
  // Cleared so that the next ShowLoading builds a new layer.
  loadingLayer = nullptr;
}

void UIEndGame::HideLoadingError() {
  HideLoading();
  // The waiting routine has to be stopped, or it would load its own scene later on top of the
  // menu.
  if (leaving_) StopCoroutine(leaving_);
  leaving_ = Coroutine();
  GiveUpFailedResult();
  pendingScene_ = kMenuScene;
  // The interrupted routine did not reach its own clean-up, so the player reference is dropped
  // here before the menu loads.
  PlayerManager::myPlayer = nullptr;
  LoadScene(kMenuScene);
}
