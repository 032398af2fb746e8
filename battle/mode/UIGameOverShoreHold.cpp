/*
 * Builds and runs the screen that follows a main-mode match. CreatePanel assembles the whole
 * object tree in code and stores each part in a field; OnEnable then chooses and binds the
 * buttons, and Start fills in the figures. Kills, time and round come through the SocketI_
 * queries, cash, experience and points from UIBattleMedalManager, and the outcome and mode from
 * Config::PlayerData. Popups are layers created on demand under this screen: each Show method
 * first hides the former layer, and its field holds the layer now open. OnDisable undoes the links
 * that OnEnable makes.
 */
#include "battle/mode/UIGameOverShoreHold.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "battle/ButtonClicks.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/CameraManager.h"
#include "battle/result/LayerHost.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UIEndGame.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "framework/SoundManager.h"
#include "framework/VMF_Helper.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/popups/BattlePopups.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"

using VelmorFW::EventDriven::Bind;
using Mode = Korvane::ConfigData::Enums::ModeType;
namespace RQ = services_detail::RQ;

namespace {
constexpr int kSortingOrder = 2;
constexpr Color kBackdrop{0.1f, 0.12f, 0.16f, 1};
constexpr Color kButtonColour{0.2f, 0.42f, 0.7f, 1};
// The battle music of a victory and of a defeat.
constexpr int32_t kWinMusic = 3;
constexpr int32_t kLoseMusic = 4;

// This helper and the three below do nothing on an empty reference, so the methods that use them
// need no check of their own for a part that is absent.
void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
// Switches the whole object that carries the component, so a hidden button takes its captions and
// spinner along.
template <class C>
void SetShown(const Ref<C>& c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}
void SetText(const Ref<Text>& t, Str text) {
  if (t) t->SetText(std::move(text));
}
void SetAlpha(const Ref<CanvasGroup>& g, float alpha) {
  if (g) g->SetAlpha(alpha);
}

// The kill display's groups: the enemy ids each group counts.
struct KillGroup {
  // A pointer to member lets one static table serve every instance: CreatePanel assigns the text
  // through it and BattleResult writes the sum through it.
  Ref<Text> UIGameOverShoreHold::*text;
  std::vector<std::pair<int32_t, int32_t>> ids;  // inclusive ranges
  const char* icon;                              // the picture of the group beside its count
};
// The order of the entries is the order of the cells in the grid. The ranges do not overlap, so a
// kill counts in one group at most; an id in no range, such as 45, adds to none. A new range has
// to keep clear of the others or its kills show twice.
const std::vector<KillGroup>& KillGroups() {
  using S = UIGameOverShoreHold;
  static const std::vector<KillGroup> groups = {
      {&S::linhThuongTxt, {{1, 2}}, "InfantryIcon"},
      {&S::camTuTxt, {{3, 3}, {27, 27}}, "CommandoIcon"},
      {&S::linhHangNangTxt, {{4, 10}}, "HeavyInfantryIcon"},
      {&S::thuyenVanTaiTxt, {{11, 12}}, "TransportBoatIcon"},
      {&S::thuyenChienTxt, {{13, 14}}, "WarshipIcon"},
      {&S::xeOtoTxt, {{15, 18}, {28, 28}}, "CarIcon"},
      {&S::xeBocThepTxt, {{19, 22}, {48, 50}, {76, 76}}, "ArmouredCarIcon"},
      {&S::xeTankTxt, {{23, 26}, {81, 81}, {83, 85}, {88, 88}}, "TankIcon"},
      {&S::mayBayThuongTxt, {{29, 30}, {38, 38}, {41, 44}}, "PlaneIcon"},
      {&S::mayBayTrucThangTxt, {{31, 37}, {51, 55}, {74, 75}}, "HelicopterIcon"},
      {&S::mayBayPhanLucTxt, {{39, 40}}, "JetIcon"},
      {&S::droneTxt, {{47, 47}}, "DroneIcon"},
  };
  return groups;
}
}  // namespace

// The component is added to the root before any part exists, because every later step stores its
// part in one of the component's fields. The root is returned inactive.
Ref<GameObject> UIGameOverShoreHold::CreatePanel() {
  using T = LayerTemplates;
  Ref<GameObject> root = T::Root("UIGameOverShoreHold");
  Ref<UIGameOverShoreHold> s = root->AddComponent<UIGameOverShoreHold>();
  // Over every canvas of the battle's HUD (the medal column's sorts at 1), which stays up behind it.
  root->GetComponent<::Canvas>()->SetSortingOrder(kSortingOrder);
  // The battle stands still behind the screen; the backdrop keeps it from showing through. Every
  // part lies within 700 of the centre across, so a 4:3 screen shows it whole.
  RectTransform::Of(T::AddPanel(root, "Background", kBackdrop)->GetTransform().Get())->Stretch();
  const Color white{1, 1, 1, 1};
  const auto text = [&](const Ref<GameObject>& parent, const char* name, const Str& value, Vector2 at, Vector2 size,
                        int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Ref<Text> t = T::AddText(parent, name, value);
    T::Place(t->GetGameObject(), at, size);
    T::Style(t, fontSize, white, alignment);
    return t;
  };
  const auto group = [&](const char* name, Vector2 at, Vector2 size) {
    Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
    T::Place(g, at, size);
    return g;
  };
  // The kills per enemy group in a grid of three columns on the left.
  Ref<GameObject> kills = group("Kills", {-460, -20}, {480, 440});
  int cell = 0;
  for (const KillGroup& kill : KillGroups()) {
    // Centres three columns and four rows on the group: cell 0 lands at (-160, 157.5) and cell 11,
    // in column 2 of row 3, at (160, -157.5). The twelve groups fill the grid exactly; a
    // thirteenth would fall to -262.5, below the group's 440 high area, so the 1.5 has to change
    // with the number of rows.
    const Vector2 at{static_cast<float>(cell % 3 - 1) * 160, (1.5f - static_cast<float>(cell / 3)) * 105};
    (*s).*(kill.text) = T::AddFigure(kills, "Kills", kill.icon, at, {150, 60}, 40);
    ((*s).*(kill.text))->SetText(Str("0"));
    ++cell;
  }
  Ref<GameObject> round = group("Round", {0, 300}, {400, 60});
  // One group over both round texts lets BattleResult blank them together through a single alpha.
  s->maxRoundCanvasGroup = round->AddComponent<CanvasGroup>();
  // Right-aligned up to x = -5, while the maximum starts left-aligned at x = 5, so "3" and "/10"
  // read as one figure however many digits each has.
  s->textCurrentRound = text(round, "Current", Str(""), {-70, 0}, {130, 60}, 44, TextAnchor::MiddleRight);
  s->textMaxRound = text(round, "Max", Str(""), {70, 0}, {130, 60}, 44, TextAnchor::MiddleLeft);
  s->textResult = text(root, "Result", Str(""), {0, 400}, {1100, 100}, 64);
  s->textTime = text(root, "Time", Str(""), {0, 230}, {300, 50}, 36);
  // Cash and experience each in a column of their values, totals first, each after the icon of
  // what it counts.
  Ref<GameObject> cash = group("Cash", {-90, -20}, {240, 440});
  s->cashAnim = cash->AddComponent<Animator>();
  // Seven values at steps of 60 run from 180 down to -180, centred in the group; an eighth would
  // end below its edge.
  float y = 180;
  for (Ref<Text> UIGameOverShoreHold::*t :
       {&UIGameOverShoreHold::textTotalCash, &UIGameOverShoreHold::textTotalCash2, &UIGameOverShoreHold::textLevelCash,
        &UIGameOverShoreHold::textKillCash, &UIGameOverShoreHold::textFarmCash, &UIGameOverShoreHold::textSubCash,
        &UIGameOverShoreHold::textWinCash}) {
    (*s).*t = T::AddFigure(cash, "Value", "CashIcon", {0, y}, {230, 54}, 34);
    y -= 60;
  }
  Ref<GameObject> exp = group("Exp", {170, -20}, {240, 440});
  y = 180;
  for (Ref<Text> UIGameOverShoreHold::*t :
       {&UIGameOverShoreHold::textTotalExp, &UIGameOverShoreHold::textExp, &UIGameOverShoreHold::textSubExp,
        &UIGameOverShoreHold::textWinExp, &UIGameOverShoreHold::textFarmExp}) {
    (*s).*t = T::AddFigure(exp, "Value", "ExpIcon", {0, y}, {230, 54}, 34);
    y -= 60;
  }
  Ref<GameObject> points = group("Points", {500, -20}, {400, 440});
  s->pointCanvasGroup = points->AddComponent<CanvasGroup>();
  s->textTotalPoint = T::AddFigure(points, "Total", "RankPointIcon", {0, 180}, {390, 54}, 38);
  // Each part in a row of its own, its label left of its value, so that a row can be hidden with
  // its value.
  y = 110;
  for (Ref<Text> UIGameOverShoreHold::*t :
       {&UIGameOverShoreHold::textKillPoint, &UIGameOverShoreHold::textTimePlayPoint,
        &UIGameOverShoreHold::textBestTimePoint, &UIGameOverShoreHold::textFarmRankPoint}) {
    // Show hides a row through the text's Parent(), and the labels below are attached the same
    // way, so the value has to stay a direct child of this node.
    Ref<GameObject> row = RectTransform::Create("Row", points->GetTransform());
    T::Place(row, {0, y}, {390, 60});
    (*s).*t = text(row, "Value", Str(""), {100, 0}, {180, 54}, 34, TextAnchor::MiddleRight);
    y -= 70;
  }
  // The captions of the kill and pick-up rows are kept in fields because Show copies the second
  // over the first outside rank mode.
  s->textKillPointLabel = text(s->textKillPoint->GetTransform()->Parent()->GetGameObject(), "Label", Str("KILL"),
                               {-100, 0}, {180, 54}, 30, TextAnchor::MiddleLeft);
  s->textFarmRankPointLabel = text(s->textFarmRankPoint->GetTransform()->Parent()->GetGameObject(), "Label",
                                   Str("PICK UP"), {-100, 0}, {180, 54}, 30, TextAnchor::MiddleLeft);
  // The four buttons in a row along the bottom.
  Ref<GameObject> buttons = RectTransform::Create("Buttons", root->GetTransform());
  RectTransform::Of(buttons->GetTransform().Get())->Stretch();
  const auto button = [&](const char* name, int place) {
    Ref<Button> b = T::AddButton(buttons, name, Str(""));
    // Places 0 to 3 give x = -525, -175, 175 and 525. With a width of 330 the gaps are 20 and the
    // outer edges lie at 690, just inside the limit of 700 across.
    T::Place(b->GetGameObject(), {(static_cast<float>(place) - 1.5f) * 350, -420}, {330, 110});
    b->GetGameObject()->GetComponent<Image>()->color = kButtonColour;
    return b;
  };
  // The caption is split in two texts, the scale 26 above the centre and the price 26 below it,
  // since Start fills in the first and OnEnable the second.
  s->rewardButton = button("GoldDouble", 0);
  s->textGoldScaleReward = text(s->rewardButton->GetGameObject(), "Scale", Str(""), {0, 26}, {310, 44}, 30);
  s->textDoubleReward = text(s->rewardButton->GetGameObject(), "Price", Str(""), {0, -26}, {310, 44}, 30);
  s->loadingObj = RectTransform::Create("Spinner", s->rewardButton->GetTransform());
  T::Place(s->loadingObj, {0, 0}, {60, 60});
  s->admobButton = button("VideoDouble", 1);
  s->textAdmobDoubleReward = text(s->admobButton->GetGameObject(), "Caption", Str(""), {0, 0}, {310, 100}, 32);
  s->loadingObj2 = RectTransform::Create("Spinner", s->admobButton->GetTransform());
  T::Place(s->loadingObj2, {0, 0}, {60, 60});
  s->rematchButton = button("Rematch", 2);
  s->textReMatch = text(s->rematchButton->GetGameObject(), "Caption", Str(""), {0, 0}, {310, 100}, 32);
  s->mainmenuButtom = button("MainMenu", 3);
  s->textMainMenu = text(s->mainmenuButtom->GetGameObject(), "Caption", Str(""), {0, 0}, {310, 100}, 32);
  s->loadingObj->SetActive(false);
  s->loadingObj2->SetActive(false);
  s->winLoseAudioSource = root->AddComponent<AudioSource>();
  // Activated by the hub once the match is over.
  root->SetActive(false);
  return root;
}

// Missing player data counts as a defeat, and the music, the result text and the choice of rematch
// or next match all follow from that.
bool UIGameOverShoreHold::Won() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->PvEWin;
}

// Everything that depends on the screen being up is set here and not in CreatePanel, which runs
// before the match has a result. The three links at the end are each undone in OnDisable.
void UIGameOverShoreHold::OnEnable() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) CurrentZDScore = medals->GetCurrentZDScore();
  PlayWinLoseMusic();
  const bool tutorial = player && player->IsTutorialMode();
  bool rematch = !tutorial && ShowNextMatch();
  // A won weapon trial or boss match offers no further match, so the button goes; after a defeat
  // in those modes it stays, as a rematch.
  if (Won() && player && (player->IsShoreHoldTryWeaponMode() || player->IsShoreHoldBossMode())) rematch = false;
  SetShown(rematchButton, rematch);
  SetShown(admobButton, !tutorial);
  StartCoroutine(DelayShowBtnReturnMenu());
  // Without a loaded battle config the price reads 0.
  SetText(textDoubleReward, Str(std::to_string(ConfigDataHelper::data && ConfigDataHelper::data->BattleConfig
                                                   ? ConfigDataHelper::data->BattleConfig->GoldDoubleReward
                                                   : 0)));
  BindButtons(true);
  LinkHub(true);
  LinkAds(true);
}

void UIGameOverShoreHold::OnDisable() {
  BindButtons(false);
  LinkHub(false);
  LinkAds(false);
}

void UIGameOverShoreHold::LinkHub(bool link) {
  if (!link) {
    hub_.Unlink();
    return;
  }
  hub_.Link<&UIGameOverShoreHold::ShowDownloadAssetBundle, &UIGameOverShoreHold::ShowPopupOk,
            &UIGameOverShoreHold::ShowLoading>(GetComponent<UIGameOverShoreHold>(), E_UserInfo);
}

// Adds or removes the four click handlers. The handler of rematchButton is worked out again on
// each call, so the outcome and the mode must be the same when unbinding as they were when
// binding; otherwise the removal would name the other handler and leave the first one attached.
void UIGameOverShoreHold::BindButtons(bool add) {
  using Click = UiCall<>;
  Ref<UIGameOverShoreHold> self = GetComponent<UIGameOverShoreHold>();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // A defeat, or any match in rank mode, is played again; a win elsewhere leads on to the next
  // match. Start picks the caption by the same condition, so the two have to change together.
  const bool rematch = !Won() || (player && player->IsShoreHoldRankMode());
  BindButtonClicks(
      {
          {rematchButton, rematch ? Click::Bind<&UIGameOverShoreHold::RematchClick>(self)
                                  : Click::Bind<&UIGameOverShoreHold::NextMatchClick>(self)},
          {admobButton, Click::Bind<&UIGameOverShoreHold::AdsButtonClicked>(self)},
          {mainmenuButtom, Click::Bind<&UIGameOverShoreHold::MainMenuClick>(self)},
          {rewardButton, Click::Bind<&UIGameOverShoreHold::DoubleRewardWithGoldClick>(self)},
      },
      add);
}

void UIGameOverShoreHold::PlayWinLoseMusic() {
  if (!winLoseAudioSource) return;
  try {
    if (SoundManager::Instance) {
      // The mixer group is set before Play so that the clip is heard through the music channel
      // from its first moment.
      winLoseAudioSource->SetOutputAudioMixerGroup(SoundManager::Instance->musicMixerMaster);
      if (AudioClipRef clip = SoundManager::Instance->GetBattleMusicByIndex(Won() ? kWinMusic : kLoseMusic)) {
        winLoseAudioSource->SetClip(clip);
        winLoseAudioSource->Play();
      }
    }
    // The bots are muted even when there is no sound manager or no clip for the outcome.
    if (Ref<CameraManager> cameras = CameraManager::Instance()) cameras->MuteBotSound(true);
  } catch (const std::exception&) {
    // The music is a nicety: the screen goes on without it.
  }
}

// Only the tutorial holds the menu button back, for one second. In other modes the routine ends at
// once and leaves the button as it was.
Routine UIGameOverShoreHold::DelayShowBtnReturnMenu() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !player->IsTutorialMode()) co_return;
  SetShown(mainmenuButtom, false);
  co_await WaitForSeconds(1);
  SetShown(mainmenuButtom, true);
}

void UIGameOverShoreHold::Update() { ExecuteOnMainThread.Drain(); }

void UIGameOverShoreHold::Start() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool lost = !Won();
  // The respawn count is sent along with a defeat only; a win reports 0.
  LogDeadMission(lost, lost && player ? player->AmountReSpawn : 0, 0, 0, 1, -1);
  BattleResult();
  Show();
  // LevelNtf marks a level-up still to be shown. It is cleared once the popup is up, not here, so
  // a failed request leaves it set.
  if (player && player->LevelNtf) LevelUpReward();
  const bool worldMap = player && player->IsPVEMode() && ConfigDataHelper::GetActiveWorlMap();
  SetText(textMainMenu, worldMap ? ButtonContent::WorldMap() : ButtonContent::MainMenu());
  // Has to match the condition in BindButtons, or the caption would promise a different action
  // from the one the click runs.
  const bool rematch = lost || (player && player->IsShoreHoldRankMode());
  SetText(textReMatch, rematch ? ButtonContent::ReMatch() : ButtonContent::NextMatch());
  // With no config the scale falls back to 1, the value that leaves a reward unchanged.
  const float gold = ConfigDataHelper::data && ConfigDataHelper::data->BattleConfig
                         ? ConfigDataHelper::data->BattleConfig->PVEGoldScaleReward
                         : 1.0f;
  SetText(textGoldScaleReward, CompositeFormat::Format(ButtonContent::ScaleReward(), {gold}));
  SetText(textAdmobDoubleReward,
          CompositeFormat::Format(ButtonContent::ScaleReward(), {ConfigDataHelper::GetPVEAdScaleReward()}));
}

void UIGameOverShoreHold::LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch,
                                         int32_t play, int32_t quitGame) {
  leaving_battle::LogDeadMission(updateOutGame, respawn, worldMap, rematch, play, quitGame);
}

void UIGameOverShoreHold::BattleResult() {
  KillTable kills = SocketI_GetTotalBotKilled.Call();
  // A null or empty table leaves the "0" that CreatePanel wrote into each text.
  if (kills && !kills->Empty()) {
    for (const KillGroup& group : KillGroups()) {
      int32_t sum = 0;
      // Adds up the kills whose id lies in one of the group's ranges: with 2 kills of id 3 and 1
      // of id 27, camTuTxt shows 3.
      for (const auto& [id, count] : *kills)
        for (const auto& [from, to] : group.ids)
          if (id >= from && id <= to) sum += count;
      SetText(this->*(group.text), Str(std::to_string(sum)));
    }
  }
  SetText(textTime, VMF_Helper::UpdateLevelTimer(SocketI_GetTime.Call()));
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Rank mode shows points in place of a win or a loss, so the round display is made transparent,
  // the result text is switched off, and the round is never asked for.
  if (player && player->IsShoreHoldRankMode()) {
    SetAlpha(pointCanvasGroup, 1);
    SetAlpha(maxRoundCanvasGroup, 0);
    if (textResult) textResult->SetEnabled(false);
    return;
  }
  SetAlpha(pointCanvasGroup, 1);
  SetAlpha(maxRoundCanvasGroup, 1);
  // Round 3 of 10 becomes "3" and "/10"; the slash belongs to the second text.
  const auto [current, max] = SocketI_GetRound.Call();
  SetText(textCurrentRound, Str(std::to_string(current)));
  SetText(textMaxRound, Str("/" + std::to_string(max)));
  if (!textResult) return;
  if (Won()) {
    textResult->SetText(InGameContent::ShoreholdSuccess());
  } else {
    textResult->SetText(InGameContent::Loser());
    // Only a defeat changes the colour; a victory keeps the white given in CreatePanel.
    textResult->color = Color(1, 0, 0, 1);
  }
}

// Reads every figure from the medal manager once and writes it without animation. With no manager
// the cash, experience and point texts stay empty.
void UIGameOverShoreHold::Show() {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) return;
  const int32_t kill = medals->GetCashKill(), level = medals->GetCashLevel(), farm = medals->GetFarmCash(),
                bonus = medals->GetSubCash(), win = medals->GetWinCash();
  getCashFarm = farm;
  // The total is the sum of the five parts shown below it: 100 for kills, 50 for level, 20 bonus,
  // 30 for the win and 10 picked up give 210. Passing false keeps the "up" animation from playing
  // as the screen opens.
  SetTotalCash(kill + level + bonus + win + farm, false);
  ShowPoint(kill, textKillCash);
  ShowPoint(level, textLevelCash);
  ShowPoint(farm, textFarmCash);
  ShowPoint(bonus, textSubCash);
  ShowPoint(win, textWinCash);
  const int32_t exp = medals->GetEXP(), subExp = medals->GetSubExp(), winExp = medals->GetWinExp(),
                farmExp = medals->GetFarmExp();
  ShowPoint(exp, textExp);
  ShowPoint(subExp, textSubExp);
  ShowPoint(winExp, textWinExp);
  ShowPoint(farmExp, textFarmExp);
  ShowPoint(exp + subExp + winExp + farmExp, textTotalExp);
  const int32_t rankKill = medals->GetRankKill(), time = medals->GetRankTimePlay(), best = medals->GetRankBestTime(),
                picked = medals->GetFarmRankPoint();
  // Written before the branch on the mode because both layouts show the total.
  ShowPoint(rankKill + time + best + picked, textTotalPoint);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Both labels are needed for the short layout, as one is copied onto the other; if either is
  // absent, all four rows are filled as in rank mode.
  if (!(player && player->IsShoreHoldRankMode()) && textKillPointLabel && textFarmRankPointLabel) {
    // Outside rank mode only the picked-up points stand beside the total, in the first row.
    textKillPointLabel->SetText(textFarmRankPointLabel->GetText());
    // The kill row is reused for the picked-up points, its label having just been replaced, so the
    // one remaining row sits directly under the total with no gap.
    ShowPoint(picked, textKillPoint);
    for (const Ref<Text>& t : {textTimePlayPoint, textBestTimePoint, textFarmRankPoint})
      if (t && t->GetTransform()->Parent()) t->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    return;
  }
  ShowPoint(rankKill, textKillPoint);
  ShowPoint(time, textTimePlayPoint);
  ShowPoint(best, textBestTimePoint);
  ShowPoint(picked, textFarmRankPoint);
}

// Uses the same PointFormat as the last step of EffectShowPoint, so a figure looks the same
// whether it was counted up or set directly.
void UIGameOverShoreHold::ShowPoint(int32_t to, const Ref<Text>& txtUI) {
  if (txtUI) txtUI->SetText(Str(UIEndGame::PointFormat(to)));
}

// Keeps the value in getTotalCash as well as on screen, and writes both total texts so that they
// never differ. The animation is only played on request.
void UIGameOverShoreHold::SetTotalCash(int32_t value, bool isEffect) {
  getTotalCash = value;
  ShowPoint(value, textTotalCash);
  ShowPoint(value, textTotalCash2);
  if (isEffect && cashAnim) cashAnim->SetTrigger("up");
}

// Counts a text up from one value to another in steps of TimeStep, for TimeShow at most, then
// writes the exact total whatever the steps reached. If TimeShow were 1 and TimeStep 0.25, going
// from 0 to 103 would give a step of 25, show 25, 50, 75 and 100, and finish on 103.
Routine UIGameOverShoreHold::EffectShowPoint(int32_t from, int32_t to, Ref<Text> txtUI, Action finishAction) {
  if (!txtUI) co_return;
  // The minimum of 1 keeps small differences moving, where the division would truncate to 0. When
  // the target is not above the start, the loop is skipped and the target is written at once.
  const int32_t step =
      std::max(static_cast<int32_t>(std::trunc(static_cast<float>(to - from) / (TimeShow / TimeStep))), 1);
  // A text that carries its own sound ticks while it counts and falls silent at the total.
  const Ref<AudioSource> sound = txtUI->GetGameObject()->GetComponent<AudioSource>();
  if (sound) sound->Play();
  int32_t value = from;
  float elapsed = 0;
  // The text is tested again on every pass because other code runs during the wait and may have
  // removed it.
  while (elapsed < TimeShow && value < to && txtUI) {
    value += step;
    txtUI->SetText(Str(std::to_string(value)));
    co_await WaitForSeconds(TimeStep);
    elapsed += TimeStep;
  }
  if (sound) sound->Stop();
  if (txtUI) txtUI->SetText(Str(UIEndGame::PointFormat(to)));
  // Runs after the total is written, and also when the text vanished during the count, but not
  // when there was no text to begin with.
  if (finishAction) finishAction();
}

// ---- the level-up reward

void UIGameOverShoreHold::LevelUpReward() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode()) return;
  // The request may outlast the screen. A weak pointer neither keeps the screen alive for the
  // answer nor leaves it dangling; an answer that finds the screen gone is dropped.
  std::weak_ptr<UIGameOverShoreHold> weak = GetComponent<UIGameOverShoreHold>().Shared();
  Workers::Run([] { return C_ApiManager::StaticLevelUpReward(); })
      .Then([weak](const LevelUpAnswer& answer) {
        if (std::shared_ptr<UIGameOverShoreHold> self = weak.lock()) self->OnLevelUpRewardSuccess(answer);
      })
      .OnError([](std::exception_ptr) {});
}

void UIGameOverShoreHold::OnLevelUpRewardSuccess(LevelUpAnswer answer) {
  // An answer without data shows no popup and changes neither level nor experience.
  if (!answer || !answer->Data) return;
  ShowPopupLevelUp(answer->Data->QuantityReward, answer->Data->NewLevel);
  // The new experience and level are stored even when the popup could not be created.
  C_DataManager::StaticUpdateExpAndLevel(answer->Data->NewExp, answer->Data->NewLevel);
}

// ---- hosted layers

Ref<GameObject> UIGameOverShoreHold::GetLayer(const std::string& layer) {
  // Parents the new layer to this screen. Callers check the result, since it may be empty or lack
  // the popup component they expect.
  return layer_host::Create(layer, GetTransform());
}

// Takes the field itself by reference and clears it before destroying the object, so a second hide
// set off by the first finds nothing left to destroy.
void UIGameOverShoreHold::HideLayer(Ref<GameObject>& layer) {
  if (!layer) return;
  Ref<GameObject> gone = layer;
  layer = nullptr;
  Destroy(gone);
}

// Follows the pattern of the popups below: hide the former one, create the layer, give up if its
// component is missing, store it, then fill it in and attach the listeners.
void UIGameOverShoreHold::ShowPopupLevelUp(RewardList rewards, int32_t level) {
  HidePopupLevelUp();
  Ref<GameObject> layer = GetLayer("E_LPopupLevel");
  Ref<C_LPopupLevelUp> popup = layer ? layer->GetComponent<C_LPopupLevelUp>() : nullptr;
  if (!popup) {
    // A layer without its component could never be closed by its own popup, so it is removed at
    // once.
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupLevelUp = layer;
  popup->SocketO->SetLevel->Set(level);
  popup->SocketO->SetReward->Set(rewards);
  Ref<UIGameOverShoreHold> self = GetComponent<UIGameOverShoreHold>();
  // Ties the popup's own closing to HidePopupLevelUp, which destroys the layer and empties the
  // field.
  layer_host::OnHide<&UIGameOverShoreHold::HidePopupLevelUp>(layer, popup, self);
  popup->SocketO->AddItemProcess->AddListener(Bind<&C_DataManager::StaticAddItemProcess>());
  popup->SocketO->ShowPopupReward->AddListener(Bind<&UIGameOverShoreHold::ShowPopupReward>(self));
  // Cleared only here, past the early return, so a popup that failed to open does not use up the
  // notice.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->LevelNtf = false;
}

void UIGameOverShoreHold::HidePopupLevelUp() { HideLayer(E_LPopupLevelUp); }

void UIGameOverShoreHold::ShowPopupReward(RewardList rewards, bool isLocal) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal);
}

// Changes the items in place, so everyone holding the same list sees the new quantities. A
// non-zero QuantityMax means a random amount between the bounds; otherwise a non-zero amount wins
// over QuantityMin. With a minimum of 5 and no maximum, an amount of 0 gives 5 and an amount of 8
// gives 8.
void UIGameOverShoreHold::SetRewardQuantity(const RewardList& reward, int32_t amount) {
  if (!reward) return;
  for (const Ref<services_detail::CM::RewardItem>& item : *reward) {
    if (!item) continue;
    if (item->QuantityMax != 0)
      item->Quantity = BattleRandom::Source().Range(item->QuantityMin, item->QuantityMax);
    else
      item->Quantity = amount != 0 ? amount : item->QuantityMin;
  }
}

void UIGameOverShoreHold::ShowPopupRewardWithContent(RewardList rewards, Str content, bool isLocal) {
  HidePopupReward();
  // Quantities are rolled once, here: the dialog shows and grants what was rolled.
  SetRewardQuantity(rewards, 0);
  Ref<GameObject> layer = GetLayer("E_LPopupReward");
  Ref<C_LPopupReward> popup = layer ? layer->GetComponent<C_LPopupReward>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupReward = layer;
  layer_host::OnHide<&UIGameOverShoreHold::HidePopupReward>(layer, popup, GetComponent<UIGameOverShoreHold>());
  popup->SocketO->AddItemProcess->AddListener(Bind<&C_DataManager::StaticAddItemProcess>());
  popup->SocketO->SetIsLocal->Set(isLocal);
  popup->SocketO->SetReward->Set(rewards);
  popup->SocketO->SetContent->Set(std::move(content));
}

void UIGameOverShoreHold::HidePopupReward() { HideLayer(E_LPopupReward); }

void UIGameOverShoreHold::ShowPopupOk(Str content) {
  HidePopupOk();
  Ref<GameObject> layer = GetLayer("E_LPopupOk");
  Ref<C_LPopupOk> popup = layer ? layer->GetComponent<C_LPopupOk>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupOk = layer;
  popup->SocketO->Content->Set(std::move(content));
  layer_host::OnHide<&UIGameOverShoreHold::HidePopupOk>(layer, popup, GetComponent<UIGameOverShoreHold>());
}

void UIGameOverShoreHold::HidePopupOk() { HideLayer(E_LPopupOk); }

// Both actions are handed to the popup together with the text; this screen keeps no copy of them.
void UIGameOverShoreHold::ShowPopupConfirm(Str content, Action okAction, Action cancelAction) {
  HidePopupConfirm();
  Ref<GameObject> layer = GetLayer("E_LPopupConfirm");
  Ref<C_LPopupConfirm> popup = layer ? layer->GetComponent<C_LPopupConfirm>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupConfirm = layer;
  layer_host::OnHide<&UIGameOverShoreHold::HidePopupConfirm>(layer, popup, GetComponent<UIGameOverShoreHold>());
  popup->SocketO->UpdateContentAction->Call(content, okAction, cancelAction);
}

void UIGameOverShoreHold::ShowPopupOkWithContentAction(Str content, Action okAction) {
  // The empty Action means that cancelling has nothing to run.
  ShowPopupConfirm(std::move(content), std::move(okAction), Action());
}

void UIGameOverShoreHold::HidePopupConfirm() { HideLayer(E_LPopupConfirm); }

void UIGameOverShoreHold::ShowDownloadAssetBundle(Str assetName, Action downloadFinishAction) {
  ShowDownloadAssetBundleStatus(std::move(assetName), true, std::move(downloadFinishAction));
}

void UIGameOverShoreHold::ShowDownloadAssetBundleStatus(Str assetName, bool status, Action downloadFinishAction) {
  HideDownloadAssetBundle();
  // HideDownloadAssetBundle names the same two handlers when it closes the layer, so a change of
  // handler belongs in both places.
  layer_host::OpenDownload<&UIGameOverShoreHold::HideDownloadAssetBundle, &UIGameOverShoreHold::ShowPopupConfirm>(
      E_DownloadAssetBundle, GetTransform(), nullptr, GetComponent<UIGameOverShoreHold>(), E_UserInfo, assetName,
      status, downloadFinishAction);
}

void UIGameOverShoreHold::HideDownloadAssetBundle() {
  layer_host::CloseDownload<&UIGameOverShoreHold::HideDownloadAssetBundle, &UIGameOverShoreHold::ShowPopupConfirm>(
      E_DownloadAssetBundle, GetComponent<UIGameOverShoreHold>(), E_UserInfo);
}

// Unlike the popups, the loading layer is created once and afterwards only switched on and off, so
// its field stays filled while it is hidden.
void UIGameOverShoreHold::ShowLoading() {
  if (!loadingLayer) {
    loadingLayer = GetLayer("E_LLoading");
    if (!loadingLayer) return;
  } else {
    loadingLayer->SetActive(true);
  }
  if (Ref<C_LLoading> loading = loadingLayer->GetComponent<C_LLoading>()) {
    auto hide = Bind<&UIGameOverShoreHold::HideLoadingError>(GetComponent<UIGameOverShoreHold>());
    // The layer is reused, so the listener is removed before it is added; otherwise every further
    // showing would add one more call of HideLoadingError.
    loading->SocketO->HideThis->RemoveListener(hide);
    loading->SocketO->HideThis->AddListener(hide);
  }
}

void UIGameOverShoreHold::HideLoading() { SetShown(loadingLayer, false); }

void UIGameOverShoreHold::HideLoadingError() {
  // The longest wait is over: a failed result is given up, one still on its way settles itself.
  if (leaving_) StopCoroutine(leaving_);
  // Emptied so that a later check does not take the stopped routine for a running one.
  leaving_ = Coroutine();
  leaving_battle::GiveUpFailedResult();
  pendingScene_ = kMenuScene;
  // The pointer is static and would outlive the scene, so it is cleared before the menu loads.
  PlayerManager::myPlayer = nullptr;
  LoadScene(kMenuScene);
}

// True means that there is nothing to ask: either the answer could not be kept, or GetRate reports
// so.
bool UIGameOverShoreHold::CheckRatedApp() {
  // Without the user-info file nothing could keep the answer, so it is not asked.
  if (!E_UserInfo || !E_UserInfo->C_UserInfo) return true;
  return E_UserInfo->C_UserInfo->SocketO->GetRate->Call();
}

void UIGameOverShoreHold::ShowRatingApp() {
  // The template has to be registered before GetLayer asks for the layer by that name.
  E_LPopupRating::RegisterTemplate();
  Ref<GameObject> layer = GetLayer("E_LPopupRating");
  Ref<C_LPopupRating> popup = layer ? layer->GetComponent<C_LPopupRating>() : nullptr;
  if (!popup || !E_UserInfo || !E_UserInfo->C_UserInfo) return;
  using Flag = VelmorFW::EventDriven::TED_VoidMessage<bool>;
  // Passes the popup's answer straight on to the user-info message of the same name, with no
  // handler of this screen in between.
  popup->SocketO->SaveRate->AddListener(Bind<&Flag::Publish>(E_UserInfo->C_UserInfo->SocketO->SaveRate.Get()));
}
