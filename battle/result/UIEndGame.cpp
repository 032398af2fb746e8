#include "battle/result/UIEndGame.h"

#include <algorithm>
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
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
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
constexpr int kSortingOrder = 2;
constexpr Color kBackdrop{0.1f, 0.12f, 0.16f, 1};
constexpr Color kLoseColour{0.9f, 0.25f, 0.2f, 1};
constexpr Color kButtonColour{0.2f, 0.42f, 0.7f, 1};

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
template <class C>
void SetShown(const Ref<C>& c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
}  // namespace

Ref<GameObject> UIEndGame::CreatePanel() {
  using T = LayerTemplates;
  Ref<GameObject> root = T::Root("UIEndGame");
  Ref<UIEndGame> screen = root->AddComponent<UIEndGame>();
  // Over every canvas of the battle's HUD (the medal column's sorts at 1), which stays up behind it.
  root->GetComponent<::Canvas>()->SetSortingOrder(kSortingOrder);
  // The battle stands still behind the screen; the backdrop keeps it from showing through.
  RectTransform::Of(T::AddPanel(root, "Background", kBackdrop)->GetTransform().Get())->Stretch();
  // The banners share the title's place: one of them is shown at a time.
  for (int i = 0; i < 4; ++i) {
    Str caption = i == 1 ? InGameContent::Win() : i == 3 ? InGameContent::Loser() : Str("");
    Ref<Text> banner = T::AddText(root, "Result" + std::to_string(i), caption);
    T::Place(banner->GetGameObject(), {0, 390}, {1000, 110});
    T::Style(banner, 72, i == 3 ? kLoseColour : Color{1, 1, 1, 1});
    screen->results.push_back(banner);
    SetShown(screen->results.back(), false);
  }
  // The stars in a row under the title.
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> star = RectTransform::Create("Star" + std::to_string(i), root->GetTransform());
    T::Place(star, {static_cast<float>(i - 1) * 160, 240}, {120, 120});
    screen->starImgs.push_back(star->AddComponent<Image>());
    star->SetActive(false);
  }
  // The rewards in a row of cells, each its value after the icon of what it counts.
  int cell = 0;
  for (const std::string name : {"Cash", "Exp", "RankPoint", "Chest"}) {
    Ref<GameObject> row = RectTransform::Create("Reward" + name, root->GetTransform());
    T::Place(row, {(static_cast<float>(cell++) - 1.5f) * 340, 40}, {320, 140});
    row->SetActive(false);
    screen->rewardBaseImgs.push_back(row);
    if (name != "Chest") {
      Ref<Text> value = T::AddFigure(row, "Value", name + "Icon", {0, 0}, {300, 64}, 48);
      value->SetText(Str("0"));
      screen->rewards.push_back(value);
    }
  }
  for (int i = 0; i < 6; ++i) {
    screen->groups.push_back(RectTransform::Create("Group" + std::to_string(i), root->GetTransform()));
    screen->groups.back()->SetActive(false);
  }
  for (int i = 0; i < 10; ++i) {
    screen->Vic.push_back(RectTransform::Create("Vic" + std::to_string(i), root->GetTransform()));
    screen->Vic.back()->SetActive(false);
  }
  Ref<GameObject> buttons = RectTransform::Create("AllBtn", root->GetTransform());
  RectTransform::Of(buttons->GetTransform().Get())->Stretch();
  screen->AllBtn = buttons->AddComponent<CanvasGroup>();
  screen->AllBtn->SetAlpha(0);
  screen->nextmatchButton = T::AddButton(buttons, "NextMatch", ButtonContent::NextMatch());
  screen->rematchButton = T::AddButton(buttons, "Rematch", ButtonContent::ReMatch());
  screen->mainmenuButton = T::AddButton(buttons, "MainMenu", ButtonContent::MainMenu());
  screen->admobButton = T::AddButton(buttons, "DoubleReward", "");
  screen->textAdmobDoubleReward = T::AddText(screen->admobButton->GetGameObject(), "Caption", "");
  RectTransform::Of(screen->textAdmobDoubleReward->GetTransform().Get())->Stretch();
  screen->loadingObj2 = RectTransform::Create("Spinner", screen->admobButton->GetTransform());
  T::Place(screen->loadingObj2, {0, 0}, {60, 60});
  screen->loadingObj2->SetActive(false);
  // The tutorial's button plays on into the next battle, as next match does.
  screen->mainmenuButton2 = T::AddButton(buttons, "TutorialContinue", ButtonContent::Continue());
  // The ways out in a row along the bottom, each in a place of its own, narrow enough for a 4:3
  // screen.
  const Ref<Button> row[] = {screen->admobButton, screen->rematchButton, screen->nextmatchButton,
                             screen->mainmenuButton2, screen->mainmenuButton};
  for (size_t i = 0; i < std::size(row); ++i) {
    T::Place(row[i]->GetGameObject(), {(static_cast<float>(i) - 2) * 275, -400}, {260, 110});
    row[i]->GetGameObject()->GetComponent<Image>()->color = kButtonColour;
    for (Ref<Text> caption : row[i]->GetGameObject()->GetComponentsInChildren<Text>(true))
      T::Style(caption, 30, Color{1, 1, 1, 1});
    SetShown(row[i], false);
  }
  screen->LvupContent = root->AddComponent<CanvasGroup>();
  screen->winLoseAudioSource = root->AddComponent<AudioSource>();
  CreatePiggyBank(*screen, root);
  // Enabled by the hub once the battle is over.
  root->SetActive(false);
  return root;
}

std::string UIEndGame::PointFormat(int32_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

bool UIEndGame::Won() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->PvEWin;
}

void UIEndGame::OnEnable() {
  haveRankPoint = false;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) CurrentZDScore = medals->GetCurrentZDScore();
  if (player) CurrentShoreHoldProgress = player->CurrentShoreHoldProgress;
  const bool tutorial = player && player->IsTutorialMode();
  const bool mainMode = player && player->IsShoreHoldMode();

  // The normal map's layout; the other map kinds have no battles of their own yet.
  if (player && (player->ModeType == Mode::ShoreHold || player->ModeType == Mode::Tutorial)) {
    SetShown(At(groups, 0), false);
    SetShown(At(groups, 1), !tutorial);
    SetShown(At(groups, 3), false);
    SetShown(At(groups, 4), false);
    int32_t stars = 0;
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) {
      auto [count, met] = medals->GetStar();
      stars = count;
    }
    StartCoroutine(StarSequence(stars));
  }

  bool next = Won() && (mainMode || (player && player->IsShoreHoldBossMode()));
  if (player && player->CurrentShoreHoldScore == 13 &&
      (CurrentShoreHoldProgress == kLastProgress || player->IsShoreHoldBossMode()))
    next = false;
  SetShown(nextmatchButton, next);
  // Outside the tutorial the main menu and the rematch are always offered.
  SetShown(rematchButton, !tutorial);
  SetShown(mainmenuButton, !tutorial);
  SetShown(admobButton, !tutorial);
  if (textAdmobDoubleReward)
    textAdmobDoubleReward->SetText(
        CompositeFormat::Format(ButtonContent::ScaleReward(), {ConfigDataHelper::GetPVEAdScaleReward()}));
  SetShown(mainmenuButton2, tutorial);
  PlayWinLoseMusic();
  BindButtons(true);
  LinkHub(true);
  LinkAds(true);
}

void UIEndGame::OnDisable() {
  BindButtons(false);
  LinkHub(false);
  LinkAds(false);
  LinkPiggyBank(false);
}

void UIEndGame::LinkHub(bool link) {
  if (!link) {
    hub_.Unlink();
    return;
  }
  hub_.Link<&UIEndGame::ShowDownloadAssetBundle, &UIEndGame::ShowPopupOk, &UIEndGame::ShowLoading>(
      GetComponent<UIEndGame>(), E_UserInfo);
}

void UIEndGame::BindButtons(bool add) {
  using Click = UiCall<>;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  BindButtonClicks(
      {
          {mainmenuButton, Click::Bind<&UIEndGame::MainMenuClick>(self)},
          {rematchButton, Click::Bind<&UIEndGame::RematchClick>(self)},
          {nextmatchButton, Click::Bind<&UIEndGame::NextMatchClick>(self)},
          {mainmenuButton2, Click::Bind<&UIEndGame::NextMatchClick>(self)},
          {admobButton, Click::Bind<&UIEndGame::AdsButtonClicked>(self)},
      },
      add);
}

void UIEndGame::Start() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool lost = !Won();
  LogDeadMission(lost, lost && player ? player->AmountReSpawn : 0, 0, 0, 1, -1);
  Ref<Korvane::ConfigData::Models::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<Korvane::ConfigData::Models::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  if (ads && ads->UseAdEndGame && features && player && !player->HavePurchase &&
      player->TimePlayed >= features->TimeShowAdEndGame && player->FreeEndGameAdRemain < 1)
    Workers::Run([] { C_ApiManager::LogAd(kAdPlacementEndGameInterstitial, true); }).OnError([](std::exception_ptr) {});
  ShowTotals();
  if (player) player->ShowNotiUnlockNewmap = -1;
  InitPiggyBankEvent();
  // The bonus planes' report, when the battle has them; its answer changes nothing here.
  if (BonusBulletEffect* bonus = BonusBulletEffect::Installed())
    bonus->UpdateSkyrook().OnError([](std::exception_ptr) {});
}

void UIEndGame::LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                               int32_t quitGame) {
  leaving_battle::LogDeadMission(updateOutGame, respawn, worldMap, rematch, play, quitGame);
}

void UIEndGame::ShowTotals() {
  const bool won = Won();
  SetShown(At(results, 1), won);
  SetShown(At(results, 3), !won);
  SetShown(At(Vic, 0), won);
  SetShown(At(Vic, 1), !won);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) return;
  const float scale = medals->GetScale();
  int32_t cash =
      TruncToInt32(scale * static_cast<float>(medals->GetCashKill() + medals->GetCashLevel() + medals->GetFarmCash() +
                                              medals->GetSubCash() + medals->GetWinCash()));
  // Offline a battle earns half its cash; the tutorial's cash is its fixed reward, which the
  // server and the device both pay whole.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (ConfigDataHelper::NoInternet() && !(player && player->IsTutorialMode())) cash /= 2;
  const int32_t exp = TruncToInt32(
      scale * static_cast<float>(medals->GetEXP() + medals->GetSubExp() + medals->GetWinExp() + medals->GetFarmExp()));
  const int32_t rank =
      medals->GetRankKill() + medals->GetRankTimePlay() + medals->GetRankBestTime() + medals->GetFarmRankPoint();
  haveRankPoint = rank > 0;
  const int32_t values[] = {cash, exp, rank};
  for (size_t i = 0; i < 3; ++i)
    if (Ref<Text> label = At(rewards, i)) label->SetText(Str(PointFormat(values[i])));
}

Routine UIEndGame::StarSequence(int32_t stars) {
  if (stars == 0) {
    SetShown(At(Vic, 1), true);
    co_await WaitForSeconds(0.5f);
    SetShown(At(groups, 2), true);
    co_await WaitForSeconds(0.5f);
  } else {
    SetShown(At(Vic, 2), true);
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(0.4f);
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
  StartCoroutine(RewardRows());
}

Routine UIEndGame::RewardRows() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  const bool chest = stats && stats->chestRewardId != 0;
  SetShown(At(rewardBaseImgs, 0), true);
  co_await WaitForSeconds(0.2f);
  SetShown(At(rewardBaseImgs, 1), true);
  co_await WaitForSeconds(0.2f);
  if (haveRankPoint) {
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
  if (hasClicked && now - timeClick < kMenuClickGap) return;
  if (!Won()) LogDeadMission(false, 0, 1, 0, 0, 0);
  hasClicked = true;
  timeClick = now;
  ShowLoading();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    if (Won() && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= 7)
      player->CurrentShoreHoldProgress += 1;
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  StartLeaving(kMenuScene);
}

void UIEndGame::RematchClick() {
  const float now = Time::TimeSinceStart();
  if (hasClicked && now - timeClick < kRematchClickGap) return;
  if (!EnergyCheck()) return;
  ShowLoading();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && !player->IsTutorialMode() && player->LevelNtf) {
    levelUpActionType = 1;
    LevelUpReward();
    return;
  }
  if (!Won()) LogDeadMission(false, 0, 0, 1, 0, 0);
  if (player && pass1 && player->CurrentShoreHoldProgress == -1)
    player->CurrentShoreHoldProgress = CurrentShoreHoldProgress;
  hasClicked = true;
  timeClick = now;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (Won() && client) client->SetRePlay(true);
  UpdateStarsAndAmmo();
  StartLeaving(std::string(GetGameObject()->GetScene()->Name()));
}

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
  if (boss_ = player->IsShoreHoldBossMode(); boss_) {
    pass1 = true;
    player->CurrentShoreHoldProgress = -1;
  }
  if (player->CurrentShoreHoldProgress == kLastProgress) {
    pass1 = true;
    player->CurrentShoreHoldProgress = -1;
  }
  auto config = ConfigDataHelper::GetShoreHoldConfigByScore(pass1 ? CurrentZDScore + 1 : CurrentZDScore);
  if (!config || !config->FightConfig) throw std::runtime_error("no stage for the next match");
  const std::string scene(GetGameObject()->GetScene()->Name());
  newMap = client->GetNextMap(config, player->CurrentShoreHoldProgress + 1, config->FightConfig->MapName).ValueOr("");
  if (newMap != scene && ConfigDataHelper::NoInternet() && !ConfigDataHelper::PassMAPZD1_RES(Str(newMap))) {
    // The next map's resources are not on the device and cannot be fetched offline.
    if (LvupContent && LvupContent->Alpha() == 0) LvupContent->SetAlpha(1);
    HideLoading();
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
  if (!CheckLevelLock(config, level)) {
    CurrentZDScore -= 1;
    HideLoading();
    ShowPopupConfirm(CompositeFormat::Format(UITextContent::RequiresLevel(),
                                             {UITextContent::GetI2(config->FightConfig->Name), level}),
                     Bind<&UIEndGame::LoadMenuScene>(GetComponent<UIEndGame>()), Action());
    return;
  }
  UpdateStarsAndAmmo();
  newMap = client->GetMapNameFromFightLevels(config->FightConfig->MapName).ValueOr("");
  if (newMap != scene) {
    player->ChooseModeAndMap(Fight::ShoreHold, player->ModeIndex, Str(newMap));
    LoadBattle(newMap);
    return;
  }
  StartLeaving(scene);
}

bool UIEndGame::CheckLevelLock(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config, int32_t& level) {
  level = 0;
  if (!config || !config->FightConfig || !config->FightConfig->RequiredLevel || !config->FightConfig->Range)
    return true;
  level = config->FightConfig->Range->Min;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->AccountLevel >= level;
}

void UIEndGame::LoadMenuScene() { LoadScene(kMenuScene); }

void UIEndGame::LoadBattle(const std::string& mapName) {
  // The battle maps are code-built scenes registered under their names: a map nobody built is a
  // missing package, and the loading layer's life then brings the player to the menu.
  if (!SceneManager::IsRegistered(mapName)) {
    Debug::LogError("Map error 1 " + mapName);
    return;
  }
  StartLeaving(mapName);
}

Routine UIEndGame::DestroyAndLoadScene(std::string sceneName, bool loadScene) {
  pendingScene_ = sceneName;
  if (leaving_battle::ResultInFlight()) {
    ShowLoading();
    // Only an accepted send ends the wait: a failed one is offered again by the battle screen's
    // retry dialog while the loading layer stays up, and when the layer's life runs out the player
    // leaves anyway with the result kept for replay (HideLoadingError).
    co_await WaitUntil(&UIEndGame::ResultAccepted);
    HideLoading();
  }
  // A send that had already failed before the click is not waited for: leaving keeps it for replay.
  KeepResultForReplay();
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  if (loadScene) LoadScene(sceneName);
}

bool UIEndGame::ResultAccepted() { return leaving_battle::ResultAccepted(); }

void UIEndGame::KeepResultForReplay() { leaving_battle::KeepFailedResult(); }

void UIEndGame::LoadScene(const std::string& sceneName) { leaving_battle::LoadSceneOrMenu(sceneName); }

void UIEndGame::ShowLoading() {
  if (loadingLayer) {
    loadingLayer->SetActive(true);
    return;
  }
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
  if (Ref<C_LLoading> loading = loadingLayer->GetComponent<C_LLoading>())
    loading->SocketO->HideThis->RemoveListener(
        VelmorFW::EventDriven::Bind<&UIEndGame::HideLoadingError>(GetComponent<UIEndGame>()));
  Destroy(loadingLayer);
  loadingLayer = nullptr;
}

void UIEndGame::HideLoadingError() {
  HideLoading();
  if (leaving_) StopCoroutine(leaving_);
  leaving_ = Coroutine();
  KeepResultForReplay();
  pendingScene_ = kMenuScene;
  PlayerManager::myPlayer = nullptr;
  LoadScene(kMenuScene);
}
