#include "battle/result/UIEndGame.h"

#include <algorithm>

#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIBattleMedalManager.h"
#include "battle/result/ButtonClicks.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/screens/Loading.h"
#include "ui/texts/InGameContent.h"

using Mode = Korvane::ConfigData::Enums::ModeType;

namespace {
// Leaving clicks closer than this to the last accepted one are taken as one.
constexpr float kMenuClickGap = 2;
constexpr float kRematchClickGap = 2;
// The last level of a stage.
constexpr int32_t kLastProgress = 8;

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
  for (int i = 0; i < 4; ++i) {
    Str caption = i == 1 ? InGameContent::Win() : i == 3 ? InGameContent::Loser() : Str("");
    screen->results.push_back(T::AddText(root, "Result" + std::to_string(i), caption));
    SetShown(screen->results.back(), false);
  }
  for (const char* name : {"Cash", "Exp", "RankPoint", "Chest"}) {
    Ref<GameObject> row = RectTransform::Create(std::string("Reward") + name, root->GetTransform());
    row->SetActive(false);
    screen->rewardBaseImgs.push_back(row);
    if (std::string(name) != "Chest") screen->rewards.push_back(T::AddText(row, "Value", "0"));
  }
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> star = RectTransform::Create("Star" + std::to_string(i), root->GetTransform());
    screen->starImgs.push_back(star->AddComponent<Image>());
    star->SetActive(false);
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
  screen->AllBtn = buttons->AddComponent<CanvasGroup>();
  screen->AllBtn->SetAlpha(0);
  screen->nextmatchButton = T::AddButton(buttons, "NextMatch", InGameContent::Win());
  screen->rematchButton = T::AddButton(buttons, "Rematch", "");
  screen->mainmenuButton = T::AddButton(buttons, "MainMenu", "");
  screen->admobButton = T::AddButton(buttons, "DoubleReward", "");
  for (const Ref<Button>& b :
       {screen->nextmatchButton, screen->rematchButton, screen->mainmenuButton, screen->admobButton})
    SetShown(b, false);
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
  BindButtons(true);
}

void UIEndGame::OnDisable() { BindButtons(false); }

void UIEndGame::BindButtons(bool add) {
  using Click = UiCall<>;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  BindButtonClicks(
      {
          {mainmenuButton, Click::Bind<&UIEndGame::MainMenuClick>(self)},
          {rematchButton, Click::Bind<&UIEndGame::RematchClick>(self)},
      },
      add);
}

void UIEndGame::Start() { ShowTotals(); }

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
  if (ConfigDataHelper::NoInternet()) cash /= 2;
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
  hasClicked = true;
  timeClick = now;
  ShowLoading();
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    if (Won() && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= 7)
      player->CurrentShoreHoldProgress += 1;
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  if (leaving_) StopCoroutine(leaving_);
  leaving_ = StartCoroutine(DestroyAndLoadScene(kMenuScene, true));
}

void UIEndGame::RematchClick() {
  const float now = Time::TimeSinceStart();
  if (hasClicked && now - timeClick < kRematchClickGap) return;
  ShowLoading();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && pass1 && player->CurrentShoreHoldProgress == -1)
    player->CurrentShoreHoldProgress = CurrentShoreHoldProgress;
  hasClicked = true;
  timeClick = now;
  if (Won())
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->SetRePlay(true);
  if (leaving_) StopCoroutine(leaving_);
  leaving_ = StartCoroutine(DestroyAndLoadScene(std::string(GetGameObject()->GetScene()->Name()), true));
}

Routine UIEndGame::DestroyAndLoadScene(std::string sceneName, bool loadScene) {
  pendingScene_ = sceneName;
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (stats && stats->haveSend && !stats->sendSuccess && !stats->sendError) {
    ShowLoading();
    // A failed send ends the wait too: the result is then kept for replay, never dropped.
    co_await WaitUntil(&UIEndGame::ResultSettled);
    HideLoading();
  }
  KeepResultForReplay();
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  if (loadScene) LoadScene(sceneName);
}

bool UIEndGame::ResultSettled() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  return !stats || stats->sendSuccess || stats->sendError;
}

void UIEndGame::KeepResultForReplay() {
  // A send still on its way is the statistics' own to settle, after the scene too.
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (stats && stats->sendError) stats->KeepForReplay();
}

void UIEndGame::LoadScene(const std::string& sceneName) {
  try {
    SceneManager::LoadSceneAsync(sceneName);
  } catch (const std::exception&) {
    SceneManager::LoadSceneAsync(kMenuScene);
  }
}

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
