#include "ui/screens/maps/Campaign.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/Random.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/ui/Layout.h"
#include "framework/RandomStream.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "services/download/C_DownloadAssetBundle.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/CampaignNodeMap.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

#define SHOREHOLD_UI_SET SocketI_LShoreHold
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LShoreHoldRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LShoreHold
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LShoreHoldRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using LCampaign::ChestState;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using ModeType = LCampaign::ModeType;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;

namespace {

const Color kStarEarned{1, 1, 1, 1};
const Color kStarMissing{0, 0, 0, 0.5f};
const Color kRing{237 / 255.0f, 170 / 255.0f, 33 / 255.0f, 1};

bool IsChestNode(int32_t i) { return i == 2 || i == 5 || i == 8; }

// The selection codes of the special nodes (a stage node's code is its index).
constexpr int32_t kTryWeaponCode = -1, kBossCode = -2, kRankCode = -3;
constexpr size_t kFirstSlidingNode = 5;
// A load slower than this shows the loading object.
constexpr float kSlowLoad = 1.0f;

constexpr float kFlickerDelay = 0.12f;
constexpr float kSnapRest = 0.5f;
constexpr float kSnapSeconds = 0.3f;
constexpr float kSlideSeconds = 0.2f;
// The strip's height in its band.
constexpr float kStripY = -25;
constexpr float kFlickerSeconds = 0.1f;
constexpr int kFlickerPlays = 4;
// An unwon stage's highlight pops in from larger half a second after the node is drawn.
constexpr float kNewStageDelay = 0.5f;
constexpr float kNewStageSeconds = 0.3f;
constexpr float kNewStageScale = 1.6f;
// The glow behind a node turns a degree a frame; a boss's flare twice as fast.
constexpr float kGlowTurn = -1;
// Past this episode a selected node slides the strip to its end.
constexpr int32_t kLastCentredEpisode = 12;
constexpr float kInertiaBack = 0.1f;
// The name's backing reaches this far past the name.
constexpr float kNameMargin = 50;

Color To8Bit(Color c) {
  const auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// A tutorial note put up on the tutorial panel a moment later, while the map is still there.
struct NoteJob {
  std::weak_ptr<VMF_UIComponent> map;
  Ref<GameObject> note;
  void Run() {
    auto m = std::static_pointer_cast<C_LShoreHold>(map.lock());
    if (m && !m->IsDestroyed()) m->NoteUp(note);
  }
};

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Enable(const Ref<Image>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

List<Ref<CM::FightLevelConfig>> LevelsOf(const Ref<CM::ModeShoreHoldConfig>& config) {
  return config && config->FightConfig ? config->FightConfig->FightLevels : List<Ref<CM::FightLevelConfig>>();
}

}  // namespace

// ---- nodes -------------------------------------------------------------------------------------

namespace LCampaign {

void NodeItem::OnEnable() {
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&NodeItem::MyButtonClicked>(SelfRef(this)));
}

void NodeItem::OnDisable() {
  if (myButton) myButton->onClick.RemoveListener(UiCall<>::Bind<&NodeItem::MyButtonClicked>(SelfRef(this)));
}

void NodeItem::InitCommon(const Ref<ModeShoreHoldConfig>& config, bool modeUnlock, const Ref<UiSprite>& nodeIcon) {
  if (myButton) myButton->GetGameObject()->SetActive(config != nullptr);
  if (nodeIcon && doneImg) doneImg->sprite = nodeIcon;
  isUnlock = modeUnlock;
}

void NodeItem::InitKeep(const Ref<ModeShoreHoldConfig>& config, int32_t value, ModeType mode) {
  modeType = mode;
  // A node given no stage keeps the one it had.
  if (config) {
    // The name and level a press wrote belong to the stage it showed, not to another episode's.
    if (config != modeShoreHoldConfig || value != index) {
      if (myName) myName->SetText(Str(""));
      if (myLevel) myLevel->SetText(Str(""));
    }
    index = value;
    modeShoreHoldConfig = config;
  }
}

void NodeItem::Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
                    const Ref<UiSprite>& nodeIcon) {
  InitCommon(config, modeUnlock, nodeIcon);
  if (canvasGroup) {
    if (modeUnlock) {
      // Unlocked nodes flicker in, each after its own short delay, so a rebuilt row does not light
      // up all at once.
      Tween::DelayedCall(GetGameObject(), RandomStream::Shared().Value() * kFlickerDelay,
                         Delegate<void()>(Bind<&NodeItem::Flicker>(this)));
    } else {
      canvasGroup->SetAlpha(0.5f);
    }
    canvasGroup->interactable = modeUnlock;
  }
  InitKeep(config, value, mode);
}

void NodeItem::Flicker() {
  if (IsDestroyed() || !canvasGroup) return;
  // A node locked while it waited flickers down to a faint glow instead.
  Tween::Value(GetGameObject(), 0.0f, isUnlock ? 1.0f : 0.1f, kFlickerSeconds,
               Delegate<void(float)>(Bind<&NodeItem::SetAlpha>(this)))
      .SetEase(Ease::InOutBounce)
      .SetLoops(kFlickerPlays);
}

void NodeItem::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void NodeItem::PaintStars() {
  for (size_t j = 0; j < startImgs.size(); ++j) {
    const Ref<Image>& star = startImgs[j];
    if (!star) continue;
    star->SetEnabled(isUnlock);
    if (isUnlock) star->color = static_cast<int32_t>(j) < myStar ? kStarEarned : kStarMissing;
  }
}

void NodeItem::ShowWarningBase(int32_t star) {
  myStar = star;
  if (stateImg) SetGradientColor(stateImg->color);
}

void NodeItem::ShowWarning(int32_t star) { ShowWarningBase(star); }

void NodeItem::SetDone(bool) {}

void NodeItem::SetActive(bool active) { GetGameObject()->SetActive(active); }

bool NodeItem::GetActive() const { return GetGameObject()->ActiveSelf(); }

Color NodeItem::GetNodeColor() const { return stateImg ? stateImg->color : Color::White(); }

void NodeItem::SetGradientColor(Color baseColor) {
  if (!gradientImage) return;
  gradientImage->topColor = To8Bit(Color::Lerp(baseColor, Color::White(), 0.5f));
  gradientImage->bottomColor = To8Bit(baseColor);
}

void NodeItem::SelectItem(bool isSelect) {
  if (!isSelect || !ToggleGroup) return;
  RectTransform* strip = RectTransform::Of(ToggleGroup->GetTransform().Get());
  if (!strip) return;
  Tween::Kill(ToggleGroup);
  const float x = ToggleGroup->GetTransform()->InverseTransformPoint(GetTransform()->Position()).x;
  const int32_t episode = Config::PlayerData ? Config::PlayerData->CurrentShoreHoldScore : 0;
  float target = map ? map->StripEnd() : strip->AnchoredPosition().x;
  if (episode <= kLastCentredEpisode) {
    // The node comes to the middle of the band, unless that would pull the strip's start into
    // view: then the strip stays at its start.
    const RectTransform* band = RectTransform::Of(ToggleGroup->GetTransform()->ParentPtr());
    const float middle = band ? band->Width() / 2 : 0.0f;
    target = middle - x;
    if (map) target = std::min(target, map->ToggleNumber);
  }
  Tween::Value(ToggleGroup, strip->AnchoredPosition().x, target, kSlideSeconds,
               Delegate<void(float)>(Bind<&NodeItem::SetStripX>(this)));
}

void NodeItem::SelectItemOnStart(bool isSelect) {
  selectLater_ = isSelect;
  Tween::DelayedCall(GetGameObject(), kSlideSeconds, Delegate<void()>(Bind<&NodeItem::SelectLater>(this)));
}

void NodeItem::SelectLater() {
  if (!IsDestroyed()) SelectItem(selectLater_);
}

void NodeItem::ReSelectItem(bool isSelect) {
  if (!isSelect || !ToggleGroup || !map) return;
  RectTransform* strip = RectTransform::Of(ToggleGroup->GetTransform().Get());
  if (!strip) return;
  Tween::Kill(ToggleGroup);
  if (srollRectEvent) srollRectEvent->inertia = false;
  reselectTarget_ = map->StripHome(Config::PlayerData ? Config::PlayerData->CurrentShoreHoldScore : 0);
  Tween::Value(ToggleGroup, strip->AnchoredPosition().x, reselectTarget_, kSlideSeconds,
               Delegate<void(float)>(Bind<&NodeItem::SetStripX>(this)))
      .OnComplete(Delegate<void()>(Bind<&NodeItem::SettleStrip>(this)));
}

void NodeItem::SetStripX(float x) {
  if (RectTransform* strip = ToggleGroup ? RectTransform::Of(ToggleGroup->GetTransform().Get()) : nullptr)
    strip->SetAnchoredPosition({x, kStripY});
}

void NodeItem::SettleStrip() {
  if (IsDestroyed()) return;
  SetStripX(reselectTarget_);
  // The scroll's own glide comes back only once the strip has settled.
  Tween::DelayedCall(GetGameObject(), kInertiaBack, Delegate<void()>(Bind<&NodeItem::InertiaOn>(this)));
}

void NodeItem::InertiaOn() {
  if (!IsDestroyed() && srollRectEvent) srollRectEvent->inertia = true;
}

void NodeItem::MyButtonClicked() {
  if (!modeShoreHoldConfig) return;
  SocketO_ShowShoreHoldInfo.Publish(modeShoreHoldConfig, index, isUnlock, modeType);
  const Ref<CM::FightConfig>& fight = modeShoreHoldConfig->FightConfig;
  if (fight) {
    // A stage's number is its place in the episode; the boss, trial and rank nodes stand one to an
    // episode, and their index is the episode's, which read as a stage number would mislead.
    const bool numbered = modeType == ModeType::ShoreHold || modeType == ModeType::Tutorial;
    const std::string name = InvariantCase::ToUpper(UITextContent::GetI2(fight->Name)).ValueOr("");
    WriteOnOneLine(myName, Str(numbered ? name + " " + std::to_string(index + 1) : name), kNameFontSize);
    if (myLevel && fight->Range)
      myLevel->SetText(Str(InvariantCase::ToUpper(UITextContent::GetI2(Str("Level"))).ValueOr("") + ": " +
                           std::to_string(fight->Range->Min)));
  }
  if ((modeType == ModeType::ShoreHold || modeType == ModeType::BossShoreHold || modeType == ModeType::Tutorial) &&
      Config::PlayerData)
    Config::PlayerData->CurrentShoreHoldStar = myStar;
}

void NodeItem_Normal::ShowWarning(int32_t star) {
  myStar = star;
  const bool locked = !isUnlock;
  if (lockImg) {
    lockImg->GetGameObject()->SetActive(locked);
    lockImg->SetEnabled(locked);
  }
  Enable(lineImg, false);
  if (stateImg) stateImg->GetGameObject()->SetActive(!lockImg || !lockImg->GetGameObject()->ActiveSelf());
  Enable(doneImg, true);
  // After Continue found the whole row open, an unwon stage keeps the looks it had.
  if (myStar >= 1 || !map || !map->IsSelectlastNode) {
    const bool starsShown = myStar >= 1;
    if (SelectNodeNew) {
      Tween::Kill(SelectNodeNew);
      SelectNodeNew->SetActive(!starsShown);
      if (!starsShown) {
        if (animSelectNodeNew) animSelectNodeNew->Play("SelectNewMap");
        Tween::DelayedCall(SelectNodeNew, kNewStageDelay, Delegate<void()>(Bind<&NodeItem_Normal::PopNewStage>(this)));
      }
    }
    Show(NodeBGArrow, starsShown);
    for (const Ref<Image>& s : startImgs)
      if (s) s->GetGameObject()->SetActive(starsShown);
  }
  PaintStars();
  // A stage won with three stars shows all three in gold.
  const Ref<UiSprite>& picture = myStar == 3 ? yellowStar : whiteStar;
  if (picture)
    for (const Ref<Image>& s : startImgs)
      if (s && s->Enabled()) s->sprite = picture;
  if (stateImg)
    stateImg->color = lockImg && lockImg->Enabled() ? Color::White() : doneImg ? doneImg->color : stateImg->color;
  if (nameBackgroundImg && myName)
    if (RectTransform* r = RectTransform::Of(nameBackgroundImg->GetTransform().Get()))
      r->SetSizeDelta({myName->PreferredWidth() + kNameMargin, r->SizeDelta().y});
  ShowWarningBase(star);
}

void NodeItem_Normal::SetActive(bool active) {
  NodeItem::SetActive(active);
  if (lineImg) lineImg->GetGameObject()->SetActive(active);
}

void NodeItem_Normal::SelectItem(bool isSelect) {
  NodeItem::SelectItem(isSelect);
  if (nameBackgroundImg) nameBackgroundImg->color = isSelect ? Color::White() : Color::Black();
}

void NodeItem_Normal::Update() {
  if (RotaionEffect) RotaionEffect->Rotate({0, 0, kGlowTurn});
}

void NodeItem_Normal::PopNewStage() {
  if (IsDestroyed() || !SelectNodeNew) return;
  Tween::Value(SelectNodeNew, kNewStageScale, 1.0f, kNewStageSeconds,
               Delegate<void(float)>(Bind<&NodeItem_Normal::SetNewStageScale>(this)))
      .SetEase(Ease::InCubic);
}

void NodeItem_Normal::SetNewStageScale(float scale) {
  if (SelectNodeNew) SelectNodeNew->GetTransform()->SetLocalScale({scale, scale, scale});
}

void NodeItem_Normal::SetClaimChest(ChestState state) {
  chest = state;
  if (chestImg) chestImg->GetGameObject()->SetActive(state != ChestState::None);
}

void NodeItem_Boss::OnEnable() {
  NodeItem::OnEnable();
  if (lockImg) lockImg->GetGameObject()->SetActive(true);
}

void NodeItem_Boss::Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
                         const Ref<UiSprite>& nodeIcon) {
  // How far the boss is from opening: half for the stages passed in a row, half for the stars.
  if (nodeStateAmount && Config::PlayerData) {
    const int32_t e = Config::PlayerData->CurrentShoreHoldScore;
    int32_t passed = 0, stars = 0;
    if (e >= 0) {
      // The episode's row, ids e*10 to e*10+9, read at once.
      const std::array<int32_t, 10> row = C_DataManager::GetShoreHoldStarRow(e * 10);
      while (passed < 9 && row[static_cast<size_t>(passed) + 1] > 0) ++passed;
      for (int32_t s : row) stars += s;
    }
    const int32_t stages = C_LShoreHold::GetStageCount(e);
    nodeStateAmount->SetFillAmount(static_cast<float>(std::min(passed, stages)) / static_cast<float>(stages) * 0.5f +
                                   static_cast<float>(std::min(stars, 3 * stages)) / static_cast<float>(3 * stages) *
                                       0.5f);
  }
  InitCommon(config, modeUnlock, nodeIcon);
  for (const Ref<Image>& lockedPart : {nodeStateAmount, BGLock, nodeStateBg, lockImg})
    if (lockedPart) lockedPart->GetGameObject()->SetActive(!modeUnlock);
  for (const Ref<Image>& openPart : {BGUnlock, flare, doneImg})
    if (openPart) openPart->GetGameObject()->SetActive(modeUnlock);
  Show(BG2Arrow, modeUnlock);
  if (canvasGroup) canvasGroup->SetAlpha(modeUnlock ? 1.0f : 0.5f);
  InitKeep(config, value, mode);
}

void NodeItem_Boss::ShowWarning(int32_t star) {
  myStar = star;
  Enable(lockImg, !isUnlock);
  Enable(iconImg, isUnlock);
  PaintStars();
  ShowWarningBase(star);
}

void NodeItem_Boss::Update() {
  const bool lockShown = lockImg && lockImg->GetGameObject()->ActiveSelf() && lockImg->Enabled();
  if (RotaionEffect && !lockShown) RotaionEffect->Rotate({0, 0, kGlowTurn});
  if (flare && flare->GetGameObject()->ActiveInHierarchy() && flare->Enabled())
    flare->GetTransform()->Rotate({0, 0, 2 * kGlowTurn});
}

void NodeItem_Rank::Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
                         const Ref<UiSprite>& nodeIcon) {
  InitCommon(config, modeUnlock, nodeIcon);
  if (canvasGroup) canvasGroup->SetAlpha(modeUnlock ? 1.0f : 0.5f);
  Enable(rankIcon, modeUnlock);
  Enable(lockIcon, !modeUnlock);
  InitKeep(config, value, mode);
}

void NodeItem_TryWeapon::SetDone(bool isDone) {
  if (isDone && myButton) myButton->onClick.RemoveAllListeners();
}

void NodeItem_Select::SetCircleColor(const Ref<Transform>& parent) {
  if (parent) GetTransform()->SetParent(parent, false);
}

void CampaignMapItem::SetLock(bool isLocked, int32_t score, bool bossFirst) {
  isLock = isLocked;
  CurrentZDScore = score;
  mustKillBoss = bossFirst;
  // An episode held back by the boss rule shows no download cover: it cannot be played anyway.
  if (campaignDownloadMap && (!isLocked || !bossFirst)) mapDownloadLock = campaignDownloadMap->Init(score);
  ShowLock();
}

void CampaignMapItem::ShowLock() {
  // Only the boss rule or a missing map holds an episode back: one past the account's progress
  // that asks no boss win first shows open, its rewards in view.
  const bool locked = GetIsMapLock();
  if (rewardPanel) rewardPanel->SetActive(!locked);
  if (lockGroup) {
    lockGroup->blocksRaycasts = !locked;
    lockGroup->SetAlpha(locked ? 1.0f : 0.0f);
  }
  if (BorderImg) BorderImg->SetEnabled(!locked);
  if (RecordsPane) RecordsPane->SetActive(!locked);
  if (mustKillBoss && myToggle) myToggle->interactable = !locked;
  if (!locked && mouseSystem) {
    mouseSystem->PointerClick.RemoveAllListener();
    mouseSystem->PointerClick.AddListener(Bind<&CampaignMapItem::OnPressed>(this));
  }
  // The download cover stands in for the lock while the map is missing.
  if (locked && mapDownloadLock && lockGroup) lockGroup->SetAlpha(0.0f);
}

void CampaignMapItem::OnPressed() {
  // Only an episode the boss rule holds back shows its lock whole; an open or a download-covered
  // one says nothing.
  if (!lockGroup || lockGroup->Alpha() != 1.0f) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
  if (!config) {
    SocketO_ShowPopupOk.Publish(PopupContent::MissionLocked());
    return;
  }
  if (!config->FightConfig || !config->FightConfig->FightLevels || config->FightConfig->FightLevels->empty()) return;
  // The previous episode's last stage opens this one.
  const std::string previous = (preNameTxt ? preNameTxt->GetText().ValueOr("") : std::string()) + " 9";
  SocketO_ShowPopupOk.Publish(UITextContent::StringFormat(PopupContent::ui_mission_unlock_newmap(), {Str(previous)}));
}

void CampaignMapItem::Start() {
  if (!campaignDownloadMap) return;
  campaignDownloadMap->SocketO_ShowPopupOk->AddListener(Bind<&CampaignMapItem::ForwardPopupOk>(this));
  campaignDownloadMap->SocketO_DownloadMapDone->AddListener(Bind<&CampaignMapItem::ForwardDownloadMapDone>(this));
  campaignDownloadMap->SocketO_DownloadMapClick->AddListener(Bind<&CampaignMapItem::ForwardDownloadMapClick>(this));
}

void CampaignMapItem::OnDestroy() {
  if (mouseSystem) mouseSystem->PointerClick.RemoveAllListener();
  if (campaignDownloadMap) {
    campaignDownloadMap->SocketO_ShowPopupOk->RemoveListener(Bind<&CampaignMapItem::ForwardPopupOk>(this));
    campaignDownloadMap->SocketO_DownloadMapDone->RemoveListener(Bind<&CampaignMapItem::ForwardDownloadMapDone>(this));
    campaignDownloadMap->SocketO_DownloadMapClick->RemoveListener(
        Bind<&CampaignMapItem::ForwardDownloadMapClick>(this));
  }
  SocketO_ShowPopupOk.RemoveAllListener();
  SocketO_DownloadMapDone.RemoveAllListener();
  SocketO_DownloadMapClick.RemoveAllListener();
}

void WriteOnOneLine(const Ref<Text>& label, const Str& text, int largest) {
  if (!label) return;
  constexpr int kLeast = 12;
  label->SetText(text);
  label->fontSize = largest;
  const RectTransform* rect = RectTransform::Of(label->GetTransform().Get());
  if (!rect) return;
  while (label->fontSize > kLeast && label->PreferredWidth() > rect->Width()) --label->fontSize;
}

void CampaignMapItem::OnToggle(bool on) {
  if (on && map && !map->IsDestroyed()) map->ChangeMission(CurrentZDScore);
}

}  // namespace LCampaign

// ---- the map -----------------------------------------------------------------------------------

int32_t C_LShoreHold::GetProcess(int32_t episode) const {
  const int32_t* v = Process ? Process->Find(episode) : nullptr;
  return v ? *v : 0;
}

int32_t C_LShoreHold::GetStar(int32_t shoreholdId) const {
  const int32_t* v = Star ? Star->Find(shoreholdId) : nullptr;
  return v ? *v : 0;
}

Array<int32_t> C_LShoreHold::GetStarPos(int32_t shoreholdId) const {
  const Array<int32_t>* v = StarPos ? StarPos->Find(shoreholdId) : nullptr;
  return v && *v ? *v : NewArray<int32_t>();
}

bool C_LShoreHold::GetClaimZDId(int32_t shoreholdId) const {
  const bool* v = ClaimShoreholdId ? ClaimShoreholdId->Find(shoreholdId) : nullptr;
  return v && *v;
}

int32_t C_LShoreHold::GetTotalPreStar(int32_t episode) const {
  if (episode < 0) return 0;
  int32_t total = 0;
  for (int32_t i = 1; i <= 9; ++i) total += GetStar(episode * 10 + i);
  return total;
}

void C_LShoreHold::OnComponentUpdate() { ShowWholeCellsOnly(); }

void C_LShoreHold::ShowWholeCellsOnly() {
  const RectTransform* band = srollRectEvent ? RectTransform::Of(srollRectEvent->GetTransform().Get()) : nullptr;
  if (!band) return;
  const std::array<Vector3, 4> view = band->WorldCorners();
  constexpr float kSlack = 0.5f;
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems) {
    if (!cell) continue;
    Ref<CanvasGroup> group = cell->GetComponent<CanvasGroup>();
    const RectTransform* rect = RectTransform::Of(cell->GetTransform().Get());
    if (!group || !rect) continue;
    const std::array<Vector3, 4> at = rect->WorldCorners();
    // The open cell spans the stage view and is never cut away.
    const bool open = cell->myToggle && cell->myToggle->IsOn();
    const bool cut =
        (at[0].x < view[2].x && at[2].x > view[2].x + kSlack) || (at[2].x > view[0].x && at[0].x < view[0].x - kSlack);
    const bool whole = open || !cut;
    if ((group->Alpha() == 1.0f) == whole && group->blocksRaycasts == whole) continue;
    group->SetAlpha(whole ? 1.0f : 0.0f);
    group->interactable = whole;
    group->blocksRaycasts = whole;
  }
}

int32_t C_LShoreHold::GetStageCount(int32_t episode) {
  const List<Ref<CM::FightLevelConfig>> levels = LevelsOf(ConfigDataHelper::GetShoreHoldConfigByScore(episode));
  if (!levels || levels->empty()) return kStageNodes;
  return std::min(static_cast<int32_t>(levels->size()), kStageNodes);
}

int32_t C_LShoreHold::GetMaxMapPass(int32_t episode) const {
  if (episode < 0) return 0;
  int32_t passed = 0;
  while (passed < kStageNodes && GetStar(episode * 10 + passed + 1) > 0) ++passed;
  return passed;
}

bool C_LShoreHold::CheckLevelLock(const Ref<CM::RangeConfig>& range) {
  return range && Config::PlayerData && Config::PlayerData->AccountLevel >= range->Min;
}

Ref<RS::GetShoreholdRankInfoItem> C_LShoreHold::GetRankInfoByEpisodeID(int32_t episode) const {
  if (RankInfo)
    for (const Ref<RS::GetShoreholdRankInfoItem>& item : *RankInfo)
      if (item && item->Score == episode) return item;
  return nullptr;
}

bool C_LShoreHold::CurrentRankIsUnlock(int32_t episode) {
  Ref<ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldRankConfigByScore(episode);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!stage || !player || episode >= player->ShoreHoldScore) return false;
  const Ref<CM::FightConfig>& fight = stage->FightConfig;
  return !fight || !fight->RequiredLevel || CheckLevelLock(fight->Range);
}

bool C_LShoreHold::checkNodeUnLock(const Ref<ModeShoreHoldConfig>& config, int32_t episode, int32_t node) const {
  if (!config || !config->FightConfig) return false;
  const Ref<CM::FightConfig>& fight = config->FightConfig;
  const bool sequenceLock = GetProcess(episode) < node && fight->MustKillBoss;
  bool levelLock = false;
  if (fight->RequiredLevel) {
    const List<Ref<CM::FightLevelConfig>>& levels = fight->FightLevels;
    const Ref<CM::FightLevelConfig> level =
        levels && node >= 0 && static_cast<size_t>(node) < levels->size() ? (*levels)[node] : nullptr;
    levelLock = !CheckLevelLock(level ? level->Range : nullptr);
  }
  return !sequenceLock && !levelLock;
}

void C_LShoreHold::OnComponentAwake() {
  for (size_t i = 0; i < CampaignMapItems.size(); ++i) {
    const Ref<LCampaign::CampaignMapItem>& cell = CampaignMapItems[i];
    if (!cell) continue;
    cell->CurrentZDScore = static_cast<int32_t>(i);
    cell->map = this;
    if (Ref<LCampaign::MapEpisodeItem> item = cell->GetComponent<LCampaign::MapEpisodeItem>()) {
      item->campaignMapItem = cell.Get();
      item->toggleButton = cell->myToggle;
      if (Ref<GameObject> rewards = cell->rewardPanel)
        item->mapQuest = rewards->GetComponent<LCampaign::MapRewardPanel>().Get();
      const Ref<GameObject> last =
          CampaignMapItems.back() ? CampaignMapItems.back()->GetGameObject() : Ref<GameObject>();
      item->InitRef(BGCloseMap, BGOpenMap, ListImage, SelectMapScrollViewArena, starValueOntitle,
                    ToggleGroupLayoutGroup, GetGameObject()->GetComponent<C_LCampaign_RightPanel>().Get(), this, last,
                    i < MapEpisodeBGImages.size() ? MapEpisodeBGImages[i] : nullptr, toggleGroup.Get());
    }
  }
  for (const Ref<LCampaign::NodeItem_Normal>& node : NodeItems)
    if (node) node->map = this;
  for (LCampaign::NodeItem* node :
       std::initializer_list<LCampaign::NodeItem*>{NodeItem_Boss.Get(), NodeItem_TryWeapon.Get(), NodeItem_Rank.Get()})
    if (node) node->map = this;
  missionLocks.fill(false);
  missionLocks[kLastMission] = true;
  rewardPanels_.clear();
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems)
    if (cell && cell->rewardPanel)
      if (Ref<LCampaign::MapRewardPanel> panel = cell->rewardPanel->GetComponent<LCampaign::MapRewardPanel>())
        rewardPanels_.push_back(panel);
  for (const Ref<LCampaign::MapRewardPanel>& panel : rewardPanels_)
    panel->InitRef(questPanelOnSelectArena, this, questIconOnSelectArena, questTextOnSelectArena);
  // Nothing shows until the strip has been drawn from the progress.
  timeStartLoadData = Time::UnscaledTime();
  if (canvasGroup) canvasGroup->SetAlpha(0);
  CheckTimeLoadData();
}

void C_LShoreHold::CheckTimeLoadData() {
  if (Time::UnscaledTime() - timeStartLoadData >= kSlowLoad) Show(loadingObj, true);
}

void C_LShoreHold::SocketLink() {
  SocketO->OnAccountLevelChange->Register(Bind<&C_LShoreHold::OnAccountLevelChange>(this));
  SocketO->TutEvent->Register(Bind<&C_LShoreHold::OnTutEvent>(this));
}

void C_LShoreHold::SocketUnlink() {
  SocketO->OnAccountLevelChange->UnRegister();
  SocketO->TutEvent->UnRegister();
}

void C_LShoreHold::ShowPendingScreens() {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!player) return;
  if (player->TryWeaponEventId != -1) {
    try {
      auto offer = SocketI->GetPlayerOffer->Call();
      if (offer && offer->ReturnCode == ReturnCode::OK) SocketO->ShowPopupOffer->Publish();
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("C_LShoreHold: the offer could not be read: ") + e.what());
    }
  }
  if (player->MoreGold) {
    player->MoreGold = false;
    SocketO->ShowCashShop->Publish(ShopTab::Tabs::Gold, 0);
  }
  if (player->ShowFeatureId != -1) {
    player->ShowFeatureId = -1;
    player->CurrentShoreHoldProgress = 0;
    player->CurrentShoreHoldScore = player->ShoreHoldScore;
    SocketO->ShowPopupOk->Publish(
        UITextContent::StringFormat(PopupContent::worldmap_noti_unlock_newmap(),
                                    {ConfigDataHelper::GetShoreHoldNameByScore(player->ShoreHoldScore)}));
  }
}

void C_LShoreHold::OnComponentCreate() {
  Ref<C_LShoreHold> self = SelfRef(this);
  // The strip opens at the boss episode last chosen, until the progress places it.
  PlaceStripAtCell(Config::PlayerData ? Config::PlayerData->CurrentShoreHoldBossScore : 0);
  ShowPendingScreens();
  if (leftMissionBtn) leftMissionBtn->onClick.AddListener(UiCall<>::Bind<&C_LShoreHold::LeftClicked>(self));
  if (rightMissionBtn) rightMissionBtn->onClick.AddListener(UiCall<>::Bind<&C_LShoreHold::RightClicked>(self));
  if (continueBtn) continueBtn->onClick.AddListener(UiCall<>::Bind<&C_LShoreHold::OnContinueCampaignClick>(self));
  if (srollRectEvent) {
    srollRectEvent->BeginDrag.AddListener(Bind<&C_LShoreHold::OnBeginDrag>(this));
    srollRectEvent->onValueChanged.AddListener(UiCall<Vector2>::Bind<&C_LShoreHold::ToggleGroupmap>(self));
  }
  // The cells' download covers report through the cells.
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems)
    if (cell) {
      cell->SocketO_ShowPopupOk.AddListener(Bind<&C_LShoreHold::ForwardPopupOk>(this));
      cell->SocketO_DownloadMapDone.AddListener(Bind<&C_LShoreHold::OnDownloadMapDone>(this));
      cell->SocketO_DownloadMapClick.AddListener(Bind<&C_LShoreHold::OnDownloadMapClick>(this));
    }
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems)
    if (cell && cell->myToggle) {
      cell->myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&LCampaign::CampaignMapItem::OnToggle>(cell));
      if (Ref<LCampaign::MapEpisodeItem> item = cell->GetComponent<LCampaign::MapEpisodeItem>()) {
        cell->myToggle->onValueChanged.AddListener(
            UiCall<bool>::Bind<&LCampaign::MapEpisodeItem::MapItemValueChange>(item));
        if (item->isUnderConstructionMap)
          cell->myToggle->onValueChanged.AddListener(
              UiCall<bool>::Bind<&LCampaign::MapEpisodeItem::ShowPopupUnderConstruction>(item));
      }
    }
  // The account, then the progress record: both are the data manager's own objects, so its later
  // changes (claims) show through.
  CheckTimeLoadData();
  try {
    auto account = SocketI->GetAccount->Call();
    if (account && account->ReturnCode == ReturnCode::OK && account->Data && account->Data->AccountInfo) {
      const Ref<CM::AccountInfo>& info = account->Data->AccountInfo;
      if (info->WeaponZDScores) ZDWeaponMode = info->WeaponZDScores;
      if (info->Progress) Process = info->Progress;
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LShoreHold: the account could not be read: ") + e.what());
  }
  CheckTimeLoadData();
  try {
    auto process = SocketI->GetShoreholdProcess->Call();
    if (process && process->ReturnCode == ReturnCode::OK && process->Data) {
      if (process->Data->Star) Star = process->Data->Star;
      if (process->Data->StarPos) StarPos = process->Data->StarPos;
      if (process->Data->ClaimShoreholdId) ClaimShoreholdId = process->Data->ClaimShoreholdId;
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LShoreHold: the progress could not be read: ") + e.what());
  }
  // The strip is drawn even when the progress could not be read: it then shows none.
  InitCampaignMapItems();
  SocketO->OnGetShoreholdProcessDone->Publish();
}

void C_LShoreHold::OnComponentDestroy() {
  Config::IsBattle = false;
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems)
    if (cell) {
      cell->SocketO_ShowPopupOk.RemoveListener(Bind<&C_LShoreHold::ForwardPopupOk>(this));
      cell->SocketO_DownloadMapDone.RemoveListener(Bind<&C_LShoreHold::OnDownloadMapDone>(this));
      cell->SocketO_DownloadMapClick.RemoveListener(Bind<&C_LShoreHold::OnDownloadMapClick>(this));
    }
  if (srollRectEvent) {
    srollRectEvent->BeginDrag.RemoveListener(Bind<&C_LShoreHold::OnBeginDrag>(this));
    srollRectEvent->onValueChanged.RemoveAllListeners();
  }
  // A hooked ad manager outlives the map: its events must not reach a destroyed map.
  AdsRemoveListener();
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LShoreHold::InitCampaignMapItems() {
  if (CampaignMapItems.empty() || !Config::PlayerData) return;
  CheckTimeLoadData();
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const int32_t m = player->ModeIndex == kLastMission ? kLastMission - 1 : player->ModeIndex;
  for (size_t i = 0; i < CampaignMapItems.size() && i < missionLocks.size(); ++i) {
    const int32_t s = static_cast<int32_t>(i);
    const Ref<LCampaign::CampaignMapItem>& cell = CampaignMapItems[i];
    if (!cell) continue;
    if (s == m) {
      CurrentZDScore = s;
      // The first episodes show from the first snap point; episode 3 keeps the strip where it is.
      if (s < 3)
        PlaceStripAtCell(0);
      else if (s > 3)
        PlaceStripAtCell(s);
    }
    bool locked = player->ShoreHoldScore < s;
    if (s == kLastMission && player->ShoreHoldScore > 12 && player->CurrentShoreHoldProgress == 9) locked = false;
    Ref<ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(s);
    cell->SetLock(locked, s, stage && stage->FightConfig && stage->FightConfig->MustKillBoss);
    missionLocks[i] = player->ShoreHoldScore < s;
    if (s == m && cell->myToggle && cell->myToggle->interactable) {
      // A toggle already on would not report the change: the episode is chosen either way.
      if (cell->myToggle->IsOn())
        ChangeMission(s);
      else
        cell->myToggle->SetIsOn(true);
    }
  }
  if (canvasGroup) canvasGroup->SetAlpha(1);
  Show(loadingObj, false);
}

void C_LShoreHold::OnDownloadMapClick(int32_t episode) { GetShoreholdClaimDownload(episode, 1); }

void C_LShoreHold::OnDownloadMapDone(int32_t episode) {
  if (IsDestroyed()) return;
  if (Config::PlayerData) Config::PlayerData->ModeIndex = episode;
  InitCampaignMapItems();
  SocketO->OnGetShoreholdProcessDone->Publish();
}

void C_LShoreHold::ForwardPopupOk(Str text) { SocketO->ShowPopupOk->Publish(text); }

void C_LShoreHold::ChangeMission(int32_t index) {
  if (index < 0 || index > static_cast<int32_t>(missionLocks.size()) - 2 ||
      index >= static_cast<int32_t>(CampaignMapItems.size()) || index >= static_cast<int32_t>(mapSources.size()))
    return;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  CurrentZDScore = index;
  if (player) {
    if (index != kLastMission) player->CurrentShoreHoldScore = index;
    if (getProgress) {
      if (player->ModeType == ModeType::ShoreHold) player->ChooseMode(ModeType::ShoreHold, index);
      player->CurrentShoreHoldProgress = C_DataManager::GetCampaignProcess(index);
    }
  }
  OnAccountLevelChange();
  LoadFirstShowNotiSpecialBot();
  if (static_cast<size_t>(index) < firstShowNotiSpecialBot.size() - 1 &&
      firstShowNotiSpecialBot[static_cast<size_t>(index)] == 0)
    StartCoroutine(DelayShowPopup());
  currentIndex = -1;
  if (leftMissionBtn) leftMissionBtn->GetGameObject()->SetActive(CurrentZDScore != 0);
  if (rightMissionBtn)
    rightMissionBtn->GetGameObject()->SetActive(CurrentZDScore != 11 && !missionLocks[static_cast<size_t>(index) + 1]);
  const Ref<UiSprite>& picture = mapSources[static_cast<size_t>(index)];
  if (mapImg) mapImg->sprite = picture;
  if (ListMap_trans.size() == mapSources.size())
    for (size_t i = 0; i < ListMap_trans.size(); ++i)
      if (const Ref<Image>& image = ListMap_trans[i]) {
        const bool chosen = static_cast<int32_t>(i) == index;
        image->sprite = chosen ? picture : nullptr;
        image->SetEnabled(chosen);
      }
}

void C_LShoreHold::OnAccountLevelChange() {
  // After the episode's toggle change has finished: the rebuild runs on the main loop's queue.
  TimeManager::ExecuteOnMainThread(Action(Bind<&C_LShoreHold::RebuildNodes>(SelfRef(this))));
}

void C_LShoreHold::RebuildNodes() {
  if (IsDestroyed() || !Config::PlayerData) return;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const bool tutorialOpen = AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named("E_LTutorial")) != nullptr;
  if (!tutorialOpen || player->LastStep) {
    if (C_DataManager::GetCampaignProcess(CurrentZDScore) > 8 && !Config::IsBattle)
      player->ModeType = ModeType::BossShoreHold;
    InitRankMap(CurrentZDScore);
    InitNormalMap();
    InitBossMap();
    InitTryWeaponMap();
  } else {
    InitTutorialMap();
  }
  InitMissionInfo();
}

void C_LShoreHold::ListenTo(const Ref<LCampaign::NodeItem>& node) {
  // Every rebuild asks again: a node that already has this one listener keeps it.
  const auto listener = Bind<&C_LShoreHold::OnShowInfo>(SelfRef(this));
  if (node->SocketO_ShowShoreHoldInfo.HoldsOnly(listener)) return;
  node->SocketO_ShowShoreHoldInfo.RemoveAllListener();
  node->SocketO_ShowShoreHoldInfo.AddListener(listener);
}

bool C_LShoreHold::EpisodeTogglePressable() const {
  const size_t e = static_cast<size_t>(CurrentZDScore);
  return e < CampaignMapItems.size() && CampaignMapItems[e] && CampaignMapItems[e]->myToggle &&
         CampaignMapItems[e]->myToggle->interactable;
}

void C_LShoreHold::InitNormalMap() {
  if (NodeItems.empty()) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentZDScore);
  const List<Ref<CM::FightLevelConfig>> levels = LevelsOf(config);
  if (!levels || levels->empty()) {
    for (const auto& node : NodeItems)
      if (node) node->SetActive(false);
    SocketO->ShowShoreHoldCommingSoon->Publish();
    return;
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const bool selecting = player && (player->ModeType == ModeType::ShoreHold || player->LastStep);
  const int32_t p = GetProcess(CurrentZDScore);
  bool selected = false;
  for (size_t n = 0; n < NodeItems.size(); ++n) {
    const int32_t i = static_cast<int32_t>(n);
    const Ref<LCampaign::NodeItem_Normal>& node = NodeItems[n];
    if (!node) {
      Debug::LogError("Bị miss script ở node thứ " + std::to_string(i));
      continue;
    }
    // A node past the stage's levels has nothing to play: it is hidden.
    if (n >= levels->size()) {
      node->SetActive(false);
      continue;
    }
    node->SetActive(true);
    node->Init(config, i, checkNodeUnLock(config, CurrentZDScore, i), ModeType::ShoreHold, GetNodeSprite(config, i));
    const int32_t id = GetShoreHoldId(i, CurrentZDScore);
    const int32_t stars = i <= p - 1 ? GetStar(id) : 0;
    node->ShowWarning(stars);
    node->SetShoreholdId(id);
    ChestState chest = ChestState::None;
    if (IsChestNode(i))
      chest = GetClaimZDId(id) ? ChestState::Claimed : stars < 1 ? ChestState::NotEarned : ChestState::Claimable;
    node->SetClaimChest(chest);
    ListenTo(node);
    if (selecting && !selected &&
        (i == player->CurrentShoreHoldProgress || n + 1 == std::min(NodeItems.size(), levels->size())) &&
        EpisodeTogglePressable()) {
      node->MyButtonClicked();
      selected = true;
    }
  }
}

void C_LShoreHold::InitBossMap() {
  if (!NodeItem_Boss) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldBossConfigByScore(CurrentZDScore);
  if (!config) {
    NodeItem_Boss->SetActive(false);
    return;
  }
  NodeItem_Boss->SetActive(true);
  if (!NodeItem_Boss->GetActive()) return;
  const int32_t total = GetTotalPreStar(CurrentZDScore);
  const int32_t passed = GetMaxMapPass(CurrentZDScore);
  bossCheckMapPass = passed >= config->MainMenuIndex;
  bossCheckEnoughStar = total >= config->MinStar;
  NodeItem_Boss->Init(config, CurrentZDScore, bossCheckEnoughStar && bossCheckMapPass, ModeType::BossShoreHold,
                      GetNodeSprite(config, 0));
  NodeItem_Boss->ShowWarning(GetStar(GetBossShoreHoldId(CurrentZDScore + 1)));
  ListenTo(NodeItem_Boss);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (player && player->ModeType == ModeType::BossShoreHold) {
    if (NodeItem_Boss->IsUnlock() || C_DataManager::GetCampaignProcess(CurrentZDScore) > 8) {
      NodeItem_Boss->MyButtonClicked();
    } else {
      player->ModeType = ModeType::ShoreHold;
      InitNormalMap();
    }
  }
}

void C_LShoreHold::InitTryWeaponMap() {
  if (!NodeItem_TryWeapon) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(CurrentZDScore);
  if (!config) {
    NodeItem_TryWeapon->SetActive(false);
    return;
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  NodeItem_TryWeapon->SetActive(true);
  NodeItem_TryWeapon->Init(config, CurrentZDScore, player && player->ShoreHoldScore >= CurrentZDScore,
                           ModeType::WeaponShoreHold, GetNodeSprite(config, CurrentZDScore));
  const bool done =
      ZDWeaponMode && std::find(ZDWeaponMode->begin(), ZDWeaponMode->end(), CurrentZDScore) != ZDWeaponMode->end();
  NodeItem_TryWeapon->SetDone(done);
  ListenTo(NodeItem_TryWeapon);
  if (player && player->ModeType == ModeType::WeaponShoreHold) NodeItem_TryWeapon->MyButtonClicked();
}

void C_LShoreHold::InitRankMap(int32_t episode) {
  if (!NodeItem_Rank) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldRankConfigByScore(episode);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!config || !player || player->ModeType != ModeType::RankShoreHoldSolo) {
    NodeItem_Rank->SetActive(false);
    return;
  }
  NodeItem_Rank->SetActive(true);
  NodeItem_Rank->Init(config, episode, CurrentRankIsUnlock(episode), ModeType::RankShoreHoldSolo);
  ListenTo(NodeItem_Rank);
  NodeItem_Rank->MyButtonClicked();
}

void C_LShoreHold::InitTutorialMap() {
  if (NodeItems.empty()) return;
  Ref<ModeShoreHoldConfig> config = ConfigDataHelper::GetTutShoreHoldConfigByScore(CurrentZDScore);
  const List<Ref<CM::FightLevelConfig>> levels = LevelsOf(config);
  if (!config) return;
  const int32_t p = GetProcess(CurrentZDScore);
  // Every tutorial node shows the icon of the level numbered like the episode.
  const Ref<UiSprite> icon = GetNodeSprite(config, CurrentZDScore);
  for (size_t n = 0; n < NodeItems.size(); ++n) {
    const int32_t i = static_cast<int32_t>(n);
    const Ref<LCampaign::NodeItem_Normal>& node = NodeItems[n];
    // A missing node or a stage with fewer levels than nodes ends the row; the rest stay as they were.
    if (!node || !levels || n >= levels->size()) return;
    node->Init(config, i, checkNodeUnLock(config, CurrentZDScore, i), ModeType::Tutorial, icon);
    node->ShowWarning(GetStar(GetShoreHoldId(i, CurrentZDScore)));
    ListenTo(node);
    node->SetActive(p >= i);
  }
}

Ref<UiSprite> C_LShoreHold::CheckKeyAndGetSprite(int32_t id) {
  auto found = nodeIcon.find(id);
  if (found != nodeIcon.end()) return found->second;
  Ref<UiSprite> picture = PictureOf(Resources::LoadSprite("Sprite/IconCampaign/Icon_Id" + std::to_string(id)));
  if (picture) nodeIcon[id] = picture;
  return picture;
}

Ref<UiSprite> C_LShoreHold::GetNodeSprite(const Ref<ModeShoreHoldConfig>& config, int32_t i) {
  const List<Ref<CM::FightLevelConfig>> levels = LevelsOf(config);
  if (levels && i >= 0 && static_cast<size_t>(i) < levels->size() && (*levels)[static_cast<size_t>(i)])
    if (Ref<UiSprite> icon = CheckKeyAndGetSprite((*levels)[static_cast<size_t>(i)]->IconId)) return icon;
  return CheckKeyAndGetSprite(0);
}

void C_LShoreHold::InitMissionInfo() {
  if (!missionNameTxt) return;
  missionNameTxt->SetText(CurrentZDScore == kLastMission ? Str("?\?/?\?")
                                                         : Str(std::to_string(GetTotalPreStar(CurrentZDScore)) + "/" +
                                                               std::to_string(GetAllStars(CurrentZDScore))));
}

void C_LShoreHold::OnShowInfo(Ref<ModeShoreHoldConfig> config, int32_t index, bool unlocked, ModeType mode) {
  if (!config || (index == currentIndex && mode == modeType)) return;
  currentIndex = index;
  modeType = mode;
  curentModeShoreHoldConfig = config;
  if (selectRing) {
    Ref<LCampaign::NodeItem> node;
    int32_t code = index;
    switch (mode) {
      case ModeType::ShoreHold:
      case ModeType::Tutorial:
        if (index >= 0 && static_cast<size_t>(index) < NodeItems.size()) node = NodeItems[static_cast<size_t>(index)];
        break;
      case ModeType::RankShoreHoldSolo:
        node = NodeItem_Rank;
        code = kRankCode;
        break;
      case ModeType::WeaponShoreHold:
        node = NodeItem_TryWeapon;
        code = kTryWeaponCode;
        break;
      case ModeType::BossShoreHold:
        node = NodeItem_Boss;
        code = kBossCode;
        break;
      default:
        break;
    }
    selectRing->GetGameObject()->SetActive(true);
    if (node) selectRing->SetCircleColor(node->selectParent ? node->selectParent : node->GetTransform());
    SelectItem(code);
    if (mode != ModeType::WeaponShoreHold && selectRing->circleImgs) selectRing->circleImgs->color = kRing;
  }
  if (mode == ModeType::ShoreHold || mode == ModeType::Tutorial || mode == ModeType::BossShoreHold) {
    const int32_t id = mode == ModeType::BossShoreHold ? GetBossShoreHoldId(CurrentZDScore + 1)
                                                       : GetShoreHoldId(index, CurrentZDScore);
    const Array<int32_t> marks = GetStarPos(id);
    for (size_t i = 0; i < ticks.size(); ++i)
      if (ticks[i])
        ticks[i]->SetEnabled(std::find(marks->begin(), marks->end(), static_cast<int32_t>(i)) != marks->end());
  }
  SocketO->ShowShoreholdInfo->Publish(config, index, unlocked, mode);
}

void C_LShoreHold::SelectItem(int32_t code) {
  for (size_t n = 0; n < NodeItems.size(); ++n) {
    const Ref<LCampaign::NodeItem_Normal>& node = NodeItems[n];
    if (!node) continue;
    // The first stages open where the episode opens; the later ones slide once laid out.
    if (n >= kFirstSlidingNode)
      node->SelectItemOnStart(code == node->index);
    else
      node->ReSelectItem(code == node->index);
  }
  if (NodeItem_TryWeapon) NodeItem_TryWeapon->SelectItem(code == kTryWeaponCode);
  if (NodeItem_Boss) NodeItem_Boss->SelectItemOnStart(code == kBossCode);
  if (NodeItem_Rank) NodeItem_Rank->SelectItem(code == kRankCode);
}

void C_LShoreHold::DeSelectButtonClick() {
  for (const auto& node : NodeItems)
    if (node) node->SelectItem(false);
  if (NodeItem_Boss) NodeItem_Boss->SelectItem(false);
  if (NodeItem_TryWeapon) NodeItem_TryWeapon->SelectItem(false);
  if (NodeItem_Rank) NodeItem_Rank->SelectItem(false);
  if (selectRing) selectRing->GetGameObject()->SetActive(false);
  currentIndex = -1;
}

void C_LShoreHold::OnBeginDrag() {
  SocketO->OnMoveRightPanel->Publish(false);
  DeSelectButtonClick();
}

void C_LShoreHold::LeftClicked() {
  const int32_t e = CurrentZDScore - 1;
  if (e >= 0 && static_cast<size_t>(e) < CampaignMapItems.size() && CampaignMapItems[e]->myToggle)
    CampaignMapItems[e]->myToggle->SetIsOn(true);
}

void C_LShoreHold::RightClicked() {
  const int32_t e = CurrentZDScore + 1;
  if (static_cast<size_t>(e) < CampaignMapItems.size() && CampaignMapItems[e]->myToggle)
    CampaignMapItems[e]->myToggle->SetIsOn(true);
}

void C_LShoreHold::SetStripX(float x) {
  const Ref<GameObject> strip = ToggleGroupLayoutGroup ? ToggleGroupLayoutGroup->GetGameObject() : nullptr;
  if (RectTransform* r = strip ? RectTransform::Of(strip->GetTransform().Get()) : nullptr)
    r->SetAnchoredPosition({x, r->AnchoredPosition().y});
}

void C_LShoreHold::PlaceStripAtCell(int32_t cells) {
  const Ref<GameObject> strip = ToggleGroupLayoutGroup ? ToggleGroupLayoutGroup->GetGameObject() : nullptr;
  RectTransform* rect = strip ? RectTransform::Of(strip->GetTransform().Get()) : nullptr;
  if (!rect) return;
  rect->SetAnchoredPosition({ToggleNumber - CellStep() * static_cast<float>(cells), kStripY});
}

float C_LShoreHold::CellStep() const {
  // The open cell is wider than the others: a closed cell's width counts.
  float width = 0;
  for (const Ref<LCampaign::CampaignMapItem>& cell : CampaignMapItems)
    if (const RectTransform* r = cell ? RectTransform::Of(cell->GetTransform().Get()) : nullptr)
      width = width == 0 ? r->Width() : std::min(width, r->Width());
  return width > 0 && ToggleGroupLayoutGroup ? width + ToggleGroupLayoutGroup->spacing : 0.0f;
}

void C_LShoreHold::ToggleGroupmap(Vector2) {
  if (srollRectEvent) srollRectEvent->inertia = true;
  CountTimeToggleMove += Time::DeltaTime();
  if (CountTimeToggleMove < kSnapRest || !ToggleGroupLayoutGroup || !srollRectEvent) return;
  const Ref<GameObject> strip = ToggleGroupLayoutGroup->GetGameObject();
  RectTransform* rect = RectTransform::Of(strip->GetTransform().Get());
  const float step = CellStep();
  if (!rect || step <= 0) return;
  const float x = rect->AnchoredPosition().x;
  if (std::fabs(oldToggleValueMap - x) < 0.5f) {
    CountTimeToggleMove = 0;
    float previous = ToggleNumber;
    const int children = static_cast<int>(strip->GetTransform()->ChildCount());
    for (int i = 0; i < children - 3; ++i) {
      const float point = ToggleNumber - step * static_cast<float>(i);
      if (x > point) {
        srollRectEvent->inertia = false;
        Tween::Kill(strip);
        // A strip exactly halfway goes to the point nearer the first episodes.
        const float target = std::fabs(x - point) < std::fabs(x - previous) ? point : previous;
        Tween::Value(strip, x, target, kSnapSeconds, Delegate<void(float)>(Bind<&C_LShoreHold::SetStripX>(this)));
        return;
      }
      previous = point;
    }
  }
  oldToggleValueMap = x;
}

int32_t C_LShoreHold::GetIndex() const {
  const int32_t score = Config::PlayerData ? Config::PlayerData->ShoreHoldScore : 0;
  for (int32_t i = std::min(score, static_cast<int32_t>(CampaignMapItems.size()) - 1); i >= 0; --i) {
    const Ref<LCampaign::CampaignMapItem>& cell = CampaignMapItems[static_cast<size_t>(i)];
    if (cell && cell->myToggle && cell->myToggle->interactable) return i;
  }
  return 0;
}

void C_LShoreHold::OnContinueCampaignClick() {
  const int32_t score = Config::PlayerData ? Config::PlayerData->ShoreHoldScore : -1;
  if (score < 0 || score >= static_cast<int32_t>(CampaignMapItems.size())) return;
  const Ref<LCampaign::CampaignMapItem>& cell = CampaignMapItems[static_cast<size_t>(GetIndex())];
  if (cell && cell->myToggle) cell->myToggle->SetIsOn(true);
  if (score == kLastMission) {
    // The last episode: the strip slides to its end.
    const Ref<GameObject> strip = ToggleGroupLayoutGroup ? ToggleGroupLayoutGroup->GetGameObject() : nullptr;
    const RectTransform* rect = strip ? RectTransform::Of(strip->GetTransform().Get()) : nullptr;
    if (!rect) return;
    const float step = CellStep();
    Tween::Kill(strip);
    Tween::Value(strip, rect->AnchoredPosition().x, ToggleNumber - step * static_cast<float>(kLastMission),
                 kSlideSeconds, Delegate<void(float)>(Bind<&C_LShoreHold::SetStripX>(this)));
    return;
  }
  Tween::DelayedCall(GetGameObject(), kSlideSeconds, Delegate<void()>(Bind<&C_LShoreHold::SelectLastNode>(this)));
}

void C_LShoreHold::SelectLastNode() {
  if (IsDestroyed()) return;
  Ref<LCampaign::NodeItem_Normal> last;
  IsSelectlastNode = true;
  for (const Ref<LCampaign::NodeItem_Normal>& node : NodeItems) {
    if (!node) continue;
    if (!node->IsUnlock()) {
      IsSelectlastNode = false;
      break;
    }
    last = node;
  }
  if (last) last->MyButtonClicked();
}

void C_LShoreHold::OnTutEvent(int32_t step) {
  switch (step) {
    case 4:
      for (const Ref<GameObject>& note : {Note1, Note2, Note3, Note4})
        if (note && BaseParent) note->GetTransform()->SetParent(BaseParent->GetTransform(), true);
      OnAccountLevelChange();
      break;
    case 11:
      NoteLater(Note1, 0.5f);
      break;
    case 22:
      NoteLater(Note2, 0.3f);
      break;
    case 33:
      NoteLater(Note3, 0.3f);
      break;
    case 44:
      NoteLater(Note4, 0.3f);
      break;
    default:
      break;
  }
}

void C_LShoreHold::NoteLater(const Ref<GameObject>& note, float delay) {
  if (!note) return;
  auto job = std::make_shared<NoteJob>();
  job->map = SelfRef(this).Shared();
  job->note = note;
  Tween::DelayedCall(GetGameObject(), delay, Delegate<void()>(Bind<&NoteJob::Run>(job)));
}

void C_LShoreHold::NoteUp(const Ref<GameObject>& note) {
  if (note && PanelTUT) note->GetTransform()->SetParent(PanelTUT->GetTransform(), true);
}

// ---- the layer ---------------------------------------------------------------------------------

RecordAnswer<RS::GetAccountResponseData> E_LCampaign::AskAccount() {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->GetAccount->Call() : nullptr;
}

RecordAnswer<RS::GetShoreholdProcessResponseData> E_LCampaign::AskProcess() {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->GetShoreholdProcess->Call() : nullptr;
}

Ref<E_VMF_UI_Layer> E_LCampaign::AskLayer(LayerType type) {
  return C_LCampaign_RightPanel ? AskStack<StackQuery::GetLayer>(*C_LCampaign_RightPanel)->Call(type) : nullptr;
}

RecordAnswer<RS::GetEventsResponseData> E_LCampaign::AskOffer() {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->GetPlayerOffer->Call() : nullptr;
}

void E_LCampaign::MapPopupOffer() {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupOffer->Publish();
}

void E_LCampaign::MapCashShop(ShopTab::Tabs tab, int32_t itemId) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowCashShop->Publish(tab, itemId);
}

void E_LCampaign::MapPopupOk(Str text) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupOk->Publish(text);
}

void E_LCampaign::MapPopupOkSprite(Ref<UiSprite> sprite, Str text, Action ok, Action cancel) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupOkSprite->Publish(sprite, text, ok, cancel);
}

void E_LCampaign::MapPopupOkAction(Str text, Action ok, Action cancel) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupOkAction->Publish(text, ok, cancel);
}

E_LCampaign::ClaimAnswer E_LCampaign::AskClaimId(Ref<RQ::ShoreholdClaimRequestData> request) {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->ShoreholdClaimId->Call(request) : nullptr;
}

E_LCampaign::ClaimAnswer E_LCampaign::AskClaimBoss(Ref<RQ::ShoreholdClaimRequestData> request) {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->ShoreholdClaimBoss->Call(request) : nullptr;
}

E_LCampaign::ClaimAnswer E_LCampaign::AskClaimStar(Ref<RQ::ShoreholdClaimRequestData> request) {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->ShoreholdClaimStar->Call(request) : nullptr;
}

E_LCampaign::ClaimAnswer E_LCampaign::AskClaimDownload(Ref<RQ::ShoreholdClaimRequestData> request) {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->ShoreholdClaimDownload->Call(request) : nullptr;
}

E_LCampaign::ClaimAnswer E_LCampaign::AskFreeGold(Str adUnit) {
  return C_LCampaign_RightPanel ? C_LCampaign_RightPanel->SocketI->AdRewardFreeGold->Call(adUnit) : nullptr;
}

void E_LCampaign::MapPopupReward(List<Ref<CM::RewardItem>> rewards, bool local) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupReward->Publish(rewards, local);
}

void E_LCampaign::MapPopupChestReward(Ref<ChestReward> reward) {
  if (C_LCampaign_RightPanel) C_LCampaign_RightPanel->SocketO->ShowPopupChestReward->Publish(reward);
}

void E_LCampaign::SocketLink() {
  C_LCampaign_RightPanel = GetComponent<::C_LCampaign_RightPanel>();
  C_LShoreHold = GetComponent<::C_LShoreHold>();
  if (!C_LCampaign_RightPanel || !C_LShoreHold) return;
  C_LCampaign_RightPanel->c_LShoreHold = C_LShoreHold.Get();
  SocketO_LShoreHold& map = *C_LShoreHold->SocketO;
  SocketO_LCampaign_RightPanel& panel = *C_LCampaign_RightPanel->SocketO;
  map.ShowShoreholdInfo->AddListener(Bind<&C_LCampaign_RightPanel::OnShowShoreholdInfo>(C_LCampaign_RightPanel.Get()));
  map.OnMoveRightPanel->AddListener(Bind<&C_LCampaign_RightPanel::MoveRightPanel>(C_LCampaign_RightPanel.Get()));
  map.ShowShoreHoldCommingSoon->AddListener(
      Bind<&C_LCampaign_RightPanel::ShowShoreHoldCommingSoon>(C_LCampaign_RightPanel.Get()));
  map.ShowPopupOk->AddListener(Bind<&E_LCampaign::MapPopupOk>(this));
  map.ShowPopupOffer->AddListener(Bind<&E_LCampaign::MapPopupOffer>(this));
  map.ShowCashShop->AddListener(Bind<&E_LCampaign::MapCashShop>(this));
  map.ShowPopupOkSprite->AddListener(Bind<&E_LCampaign::MapPopupOkSprite>(this));
  map.ShowPopupOkAction->AddListener(Bind<&E_LCampaign::MapPopupOkAction>(this));
  map.ShowPopupReward->AddListener(Bind<&E_LCampaign::MapPopupReward>(this));
  map.ShowPopupChestReward->AddListener(Bind<&E_LCampaign::MapPopupChestReward>(this));
  C_LShoreHold->SocketI->ShoreholdClaimId->Register(Bind<&E_LCampaign::AskClaimId>(this));
  C_LShoreHold->SocketI->ShoreholdClaimBoss->Register(Bind<&E_LCampaign::AskClaimBoss>(this));
  C_LShoreHold->SocketI->ShoreholdClaimStar->Register(Bind<&E_LCampaign::AskClaimStar>(this));
  C_LShoreHold->SocketI->ShoreholdClaimDownload->Register(Bind<&E_LCampaign::AskClaimDownload>(this));
  C_LShoreHold->SocketI->AdRewardFreeGold->Register(Bind<&E_LCampaign::AskFreeGold>(this));
  C_LShoreHold->SocketI->GetAccount->Register(Bind<&E_LCampaign::AskAccount>(this));
  C_LShoreHold->SocketI->GetPlayerOffer->Register(Bind<&E_LCampaign::AskOffer>(this));
  C_LShoreHold->SocketI->GetShoreholdProcess->Register(Bind<&E_LCampaign::AskProcess>(this));
  C_LShoreHold->SocketI->GetLayer->Register(Bind<&E_LCampaign::AskLayer>(this));
  (void)panel;
  C_LPopupRecommended = GetComponent<C_RecommendedGear>();
  LinkRecommendedGear(*C_LCampaign_RightPanel, C_LPopupRecommended.Get(), false);
}

void LinkRecommendedGear(C_LCampaign_RightPanel& panel, C_RecommendedGear* popup, bool withText) {
  if (!popup) return;
  panel.SocketI->GetRecommendedEnable->Register(Bind<&C_RecommendedGear::GetRecommendedEnable>(popup));
  if (withText) panel.SocketI->GetRecommendedString->Register(Bind<&C_RecommendedGear::GetRecommendedString>(popup));
  panel.SocketO->UpdateShoreHoldInfo2->AddListener(Bind<&C_RecommendedGear::OnUpdateShoreHoldInfo2>(popup));
}

void UnlinkRecommendedGear(C_LCampaign_RightPanel& panel, C_RecommendedGear* popup, bool withText) {
  if (!popup) return;
  if (panel.SocketI->GetRecommendedEnable) panel.SocketI->GetRecommendedEnable->UnRegister();
  if (withText && panel.SocketI->GetRecommendedString) panel.SocketI->GetRecommendedString->UnRegister();
  if (panel.SocketO->UpdateShoreHoldInfo2)
    panel.SocketO->UpdateShoreHoldInfo2->RemoveListener(Bind<&C_RecommendedGear::OnUpdateShoreHoldInfo2>(popup));
}

void E_LCampaign::SocketUnlink() {
  if (!C_LCampaign_RightPanel || !C_LShoreHold) return;
  UnlinkRecommendedGear(*C_LCampaign_RightPanel, C_LPopupRecommended.Get(), false);
  SocketO_LShoreHold& map = *C_LShoreHold->SocketO;
  if (map.ShowShoreholdInfo) {
    map.ShowShoreholdInfo->RemoveListener(
        Bind<&C_LCampaign_RightPanel::OnShowShoreholdInfo>(C_LCampaign_RightPanel.Get()));
    map.OnMoveRightPanel->RemoveListener(Bind<&C_LCampaign_RightPanel::MoveRightPanel>(C_LCampaign_RightPanel.Get()));
    map.ShowShoreHoldCommingSoon->RemoveListener(
        Bind<&C_LCampaign_RightPanel::ShowShoreHoldCommingSoon>(C_LCampaign_RightPanel.Get()));
    map.ShowPopupOk->RemoveListener(Bind<&E_LCampaign::MapPopupOk>(this));
    map.ShowPopupOffer->RemoveListener(Bind<&E_LCampaign::MapPopupOffer>(this));
    map.ShowCashShop->RemoveListener(Bind<&E_LCampaign::MapCashShop>(this));
    map.ShowPopupOkSprite->RemoveListener(Bind<&E_LCampaign::MapPopupOkSprite>(this));
    map.ShowPopupOkAction->RemoveListener(Bind<&E_LCampaign::MapPopupOkAction>(this));
    map.ShowPopupReward->RemoveListener(Bind<&E_LCampaign::MapPopupReward>(this));
    map.ShowPopupChestReward->RemoveListener(Bind<&E_LCampaign::MapPopupChestReward>(this));
  }
  if (C_LShoreHold->SocketI->GetAccount) {
    C_LShoreHold->SocketI->GetAccount->UnRegister();
    C_LShoreHold->SocketI->GetShoreholdProcess->UnRegister();
    C_LShoreHold->SocketI->GetLayer->UnRegister();
    C_LShoreHold->SocketI->ShoreholdClaimId->UnRegister();
    C_LShoreHold->SocketI->ShoreholdClaimBoss->UnRegister();
    C_LShoreHold->SocketI->ShoreholdClaimStar->UnRegister();
    C_LShoreHold->SocketI->ShoreholdClaimDownload->UnRegister();
    C_LShoreHold->SocketI->AdRewardFreeGold->UnRegister();
  }
}

namespace {

// The menus' top bar over the layer, the right panel beside it, and a closed episode cell.
constexpr float kTopBarHeight = 100, kRightPanelWidth = 400;
constexpr Vector2 kEpisodeSize{200, 130};
constexpr float kBorderWidth = 3;  // how far an open episode's frame stands out of its cell
// The boss node sits high in the nodes' area (600 tall, centred on 0), its stars and backing (87
// over its centre) clear of the strip above; the episode arrows hang from the layer's top into
// the gap between it and the trial-weapon node under it (at -220).
constexpr float kBossY = 200, kArrowDepth = 560;

}  // namespace

Str E_LCampaign::GetLayerName() {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (player && player->IsShoreHoldRankMode()) return LayerName::CampaignRank();
  if (player && player->IsShoreHoldMode()) return LayerName::Campaign();
  return Str("");
}

namespace {

template <class N>
Ref<N> AddNode(const Ref<GameObject>& parent, const std::string& name, Vector2 at, const Ref<GameObject>& strip,
               const Ref<ScrollRectEvent>& scroll) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, {120, 120});
  Ref<N> node = g->AddComponent<N>();
  node->canvasGroup = g->AddComponent<CanvasGroup>();
  node->ToggleGroup = strip;
  node->srollRectEvent = scroll;
  // The turning glow sits behind everything else of the node.
  Ref<Image> glow = LayerTemplates::AddPanel(g, "Glow", Color(1, 0.9f, 0.5f, 0.25f));
  LayerTemplates::Place(glow->GetGameObject(), {0, 0}, {110, 110});
  node->RotaionEffect = glow->GetTransform();
  // The selection ring hangs here, under the node's parts.
  node->selectParent = RectTransform::Create("SelectParent", g->GetTransform())->GetTransform();
  node->myButton = LayerTemplates::AddButton(g, "Button", Str(""));
  LayerTemplates::Place(node->myButton->GetGameObject(), {0, 0}, {120, 120});
  node->doneImg = LayerTemplates::AddPanel(g, "Icon", Color::White());
  LayerTemplates::Place(node->doneImg->GetGameObject(), {0, 0}, {90, 90});
  node->stateImg = LayerTemplates::AddPanel(g, "State", Color(0.93f, 0.67f, 0.13f, 1));
  LayerTemplates::Place(node->stateImg->GetGameObject(), {0, -50}, {100, 12});
  node->lockImg = LayerTemplates::AddPanel(g, "Lock", Color(0.2f, 0.2f, 0.2f, 0.8f));
  LayerTemplates::Place(node->lockImg->GetGameObject(), {0, 0}, {60, 60});
  for (int s = 0; s < 3; ++s) {
    Ref<Image> star = LayerTemplates::AddPanel(g, "Star" + std::to_string(s), Color::White());
    LayerTemplates::Place(star->GetGameObject(), {-36.0f + 36.0f * static_cast<float>(s), 70}, {30, 30});
    node->startImgs.push_back(star);
  }
  if constexpr (std::is_same_v<N, LCampaign::NodeItem_Normal>) {
    node->nameBackgroundImg = LayerTemplates::AddPanel(g, "NameBackground", Color::Black());
    LayerTemplates::Place(node->nameBackgroundImg->GetGameObject(), {0, -80}, {120, 30});
  }
  node->myName = LayerTemplates::AddText(g, "Name", Str(""));
  // Wide enough for a stage's name and number on one line, short of the next name on its row
  // (two nodes, 280, along).
  LayerTemplates::Place(node->myName->GetGameObject(), {0, -80}, {260, 30});
  LayerTemplates::Style(node->myName, LCampaign::kNameFontSize, Color::White());
  node->gradientImage = node->myName->GetGameObject()->template AddComponent<GradientText>();
  // Under the name, the level a pressed stage asks for.
  node->myLevel = LayerTemplates::AddText(g, "Level", Str(""));
  LayerTemplates::Place(node->myLevel->GetGameObject(), {0, -106}, {260, 24});
  LayerTemplates::Style(node->myLevel, 16, Color::White());
  return node;
}

Ref<Image> AddPart(const Ref<GameObject>& node, const std::string& name, Color colour, Vector2 at, Vector2 size) {
  Ref<Image> image = LayerTemplates::AddPanel(node, name, colour);
  LayerTemplates::Place(image->GetGameObject(), at, size);
  return image;
}

Ref<Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, int fontSize) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White(), TextAnchor::MiddleLeft);
  return t;
}

// A statistic row of the try-weapon panel: what it measures, its bar and its value; the row holds
// them all, so hiding the value's parent hides the whole row.
void AddStatRow(WeaponAbility& row, const Ref<GameObject>& parent, const std::string& name, const char* key, float y) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, {0, y}, {360, 30});
  AddLabel(g, "Name", {-115, 0}, {130, 30}, 18)->SetText(UITextContent::GetI2(Str(key)));
  row.progressBar = LayerTemplates::AddPanel(g, "Bar", Color(0.9f, 0.7f, 0.2f, 1));
  row.progressBar->type = ImageType::Filled;
  row.progressBar->fillMethod = FillMethod::Horizontal;
  LayerTemplates::Place(row.progressBar->GetGameObject(), {40, 0}, {140, 14});
  row.currentValue = AddLabel(g, "Value", {145, 0}, {70, 30}, 18);
}

// Anchored and pivoted at its parent's left (top, when `top`), `size` large, `at` from there.
void PlaceLeft(const Ref<GameObject>& g, Vector2 at, Vector2 size, bool top = false) {
  RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
  const Vector2 corner{0, top ? 1.0f : 0.5f};
  rt->SetAnchors(corner, corner);
  rt->SetPivot(corner);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
}

// Anchored at its parent's top middle, centred on `at` from there, `size` large.
void PlaceFromTop(const Ref<GameObject>& g, Vector2 at, Vector2 size) {
  LayerTemplates::Place(g, at, size);
  RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
  rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rt->SetAnchoredPosition(at);
}

// An episode cell's reward panel: the quest title, the boss and all-stars lines, the claim button
// and the downloaded map's gold button.
Ref<GameObject> AddRewardPanel(const Ref<GameObject>& cell, const Ref<GameObject>& closedCell,
                               LCampaign::MapEpisodeItem& item) {
  Ref<GameObject> g = RectTransform::Create("Rewards", closedCell->GetTransform());
  LayerTemplates::Place(g, {0, -kEpisodeSize.y / 2 - 65}, {90, 120});
  Ref<LCampaign::MapRewardPanel> panel = g->AddComponent<LCampaign::MapRewardPanel>();
  panel->campaignMapItem = cell->GetComponent<LCampaign::CampaignMapItem>().Get();
  panel->QuestPanel = RectTransform::Create("Quest", g->GetTransform());
  LayerTemplates::Place(panel->QuestPanel, {0, 0}, {90, 80});
  // The title may run as wide as the cell above: some languages name the quests in a long word.
  item.titleQuest = AddLabel(panel->QuestPanel, "Title", {0, 43}, {kEpisodeSize.x - 10, 20}, 14);
  item.titleQuest->SetText(InvariantCase::ToUpper(UITextContent::GetI2(Str("Quest"))));
  item.lineTitle = LayerTemplates::AddPanel(panel->QuestPanel, "LineTitle", Color::White())->GetGameObject();
  LayerTemplates::Place(item.lineTitle, {0, -14}, {295.65f, 100});
  const char* const lines[] = {"KillBoss", "AllStars"};
  for (size_t line = 0; line < 2; ++line) {
    Ref<GameObject> row = RectTransform::Create(std::string(lines[line]) + "Line", panel->QuestPanel->GetTransform());
    // Tall enough for the larger face the first line takes while the cell is open.
    LayerTemplates::Place(row, {0, -45.0f * static_cast<float>(line)}, {90, 32});
    (line == 0 ? item.questLine1 : item.questLine2) = row;
    panel->QuestIcon[line] = LayerTemplates::AddPanel(row, std::string(lines[line]) + "Icon", Color::White());
    LayerTemplates::Place(panel->QuestIcon[line]->GetGameObject(), {-30, 0}, {24, 24});
    panel->QuestText[line] = AddLabel(row, std::string(lines[line]) + "Text", {15, 0}, {60, 32}, 14);
    // Fitted to its text while the cell is open.
    Ref<ContentSizeFitter> fit = panel->QuestText[line]->GetGameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->SetEnabled(false);
    item.contenRewardTxt[line] = panel->QuestText[line];
    item.iconChest[line] = panel->QuestIcon[line]->GetGameObject();
    panel->IconChest[line] = New<UiSprite>();
    panel->IconChest[line]->name = line == 0 ? "chest_closed" : "chest_open";
    panel->IconChest[line]->size = {24, 24};
  }
  panel->QuestText[0]->SetText(UITextContent::GetI2(Str("ui_quest_boss")));
  panel->QuestText[1]->SetText(Str("27/27"));
  item.questName = AddLabel(g, "QuestName", {0, 50}, {90, 20}, 14)->GetGameObject();
  panel->rewardButton = LayerTemplates::AddButton(g, "Claim", UITextContent::GetI2(Str("CLAIM")));
  LayerTemplates::Place(panel->rewardButton->GetGameObject(), {0, -50}, {90, 36});
  panel->downloadMapRewardBtn = LayerTemplates::AddButton(g, "DownloadGold", Str(""));
  LayerTemplates::Place(panel->downloadMapRewardBtn->GetGameObject(), {0, -50}, {90, 36});
  panel->downloadMapRewardBtnTxt = AddLabel(panel->downloadMapRewardBtn->GetGameObject(), "Gold", {0, 0}, {90, 36}, 16);
  panel->rewardButton->GetGameObject()->SetActive(false);
  panel->downloadMapRewardBtn->GetGameObject()->SetActive(false);
  item.questPanel = panel->QuestPanel;
  item.rewardPanelRect = g;
  item.rewardButton = panel->rewardButton->GetGameObject();
  item.mapDownloadRewardButton = panel->downloadMapRewardBtn->GetGameObject();
  return g;
}

// A reward cell of the right panel: its picture over its name and amount.
Ref<C_ItemReward> AddRewardCell(const Ref<GameObject>& parent, const std::string& name, Vector2 at) {
  Ref<C_ItemReward> cell = E_ItemReward::Create(parent->GetTransform(), name, 0);
  LayerTemplates::Place(cell->GetGameObject(), at, {150, 150});
  // The parts are placed from the cell's centre, not from the bands the cell gives them, whose
  // sizes would add to theirs and raise the picture over the panel's label.
  for (const Ref<GameObject>& part :
       {cell->IconImg->GetGameObject(), cell->NameTxt->GetGameObject(), cell->QuanlityTxt->GetGameObject()})
    RectTransform::Of(part->GetTransform().Get())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The quantity stands beside the icon, on its line: a reward that has no name (experience)
  // is told by its icon alone. The name goes under both.
  LayerTemplates::Place(cell->IconImg->GetGameObject(), {-30, 15}, {40, 40});
  LayerTemplates::Place(cell->QuanlityTxt->GetGameObject(), {35, 15}, {80, 26});
  LayerTemplates::Style(cell->QuanlityTxt, 18, Color::White(), TextAnchor::MiddleLeft);
  LayerTemplates::Place(cell->NameTxt->GetGameObject(), {0, -35}, {150, 26});
  LayerTemplates::Style(cell->NameTxt, 16, Color::White());
  return cell;
}

// The cover over a closed cell whose map must first be downloaded: the download button, the one
// shown while it downloads, and the gold the download pays. Hidden until the cell asks for it.
Ref<CampaignDownloadMap> AddDownloadCover(const Ref<GameObject>& closedCell) {
  Ref<Image> back = LayerTemplates::AddPanel(closedCell, "DownloadCover", Color(0.1f, 0.1f, 0.12f, 0.9f));
  const Ref<GameObject>& g = back->GetGameObject();
  LayerTemplates::Place(g, {0, 0}, {90, 90});
  Ref<CampaignDownloadMap> cover = g->AddComponent<CampaignDownloadMap>();
  cover->myCanvas = g->AddComponent<CanvasGroup>();
  cover->myCanvas->SetAlpha(0);
  cover->myCanvas->blocksRaycasts = false;
  cover->downloadBtn = LayerTemplates::AddButton(g, "Download", UITextContent::GetI2(Str("ui_get")));
  LayerTemplates::Place(cover->downloadBtn->GetGameObject(), {0, 10}, {80, 36});
  cover->downloadingBtn = LayerTemplates::AddButton(g, "Downloading", Str("..."));
  LayerTemplates::Place(cover->downloadingBtn->GetGameObject(), {0, 10}, {80, 36});
  cover->downloadingBtn->GetGameObject()->SetActive(false);
  cover->RewardPnlObj = RectTransform::Create("DownloadReward", g->GetTransform());
  LayerTemplates::Place(cover->RewardPnlObj, {0, -28}, {80, 24});
  cover->downloadMapRewardBtnTxt = AddLabel(cover->RewardPnlObj, "Gold", {0, 0}, {80, 24}, 14);
  cover->RewardPnlObj->SetActive(false);
  return cover;
}

// An episode cell's closed cell (number, title, progress bars, next-episode arrow, rewards) and
// the area that opens to its right.
Ref<LCampaign::MapEpisodeItem> AddEpisodeItem(const Ref<GameObject>& cell, Vector2 closedSize) {
  Ref<LCampaign::MapEpisodeItem> item = cell->AddComponent<LCampaign::MapEpisodeItem>();
  item->backGroundImage = cell->GetComponent<Image>();
  item->MapButton = RectTransform::Create("MapButton", cell->GetTransform());
  PlaceLeft(item->MapButton, {0, 0}, closedSize);
  item->SelectMapArena = RectTransform::Create("SelectMapArena", cell->GetTransform());
  PlaceLeft(item->SelectMapArena, {closedSize.x, 0}, {0, closedSize.y});
  const Ref<GameObject>& closed = item->MapButton;
  // One line each, top to bottom: the episode's number, its map, what unlocks it, then its
  // progress, so the open and locked forms never print over each other.
  const float line = 22, textWidth = closedSize.x - 10;
  item->EpisodeText = AddLabel(closed, "EpisodeText", {0, 2.5f * line}, {textWidth, line}, 14);
  item->MapTitleText = AddLabel(closed, "MapTitle", {0, 1.5f * line}, {textWidth, line}, 14);
  item->EpisodeTextLock = AddLabel(closed, "EpisodeTextLock", {0, 0.5f * line}, {textWidth, line}, 14);
  // The episode's records (its progress bars), which its cell shows only while the episode is open.
  Ref<GameObject> records = RectTransform::Create("Records", closed->GetTransform());
  RectTransform::Of(records->GetTransform().Get())->Stretch();
  if (Ref<LCampaign::CampaignMapItem> owner = cell->GetComponent<LCampaign::CampaignMapItem>())
    owner->RecordsPane = records;
  item->processPanel = RectTransform::Create("Progress", records->GetTransform());
  LayerTemplates::Place(item->processPanel, {0, -1.0f * line}, {textWidth, 30});
  // Each bar after the icon of what it counts (the episode's stars, its stages won) and before its
  // percent.
  const char* const bars[] = {"Stars", "Missions"};
  const char* const icons[] = {"icon_star", "icon_mission"};
  for (size_t b = 0; b < 2; ++b) {
    const float y = 7.0f - 14.0f * static_cast<float>(b);
    Ref<GameObject> icon = RectTransform::Create(std::string(bars[b]) + "Icon", item->processPanel->GetTransform());
    LayerTemplates::Place(icon, {-textWidth / 2 + 6, y}, {12, 12});
    icon->AddComponent<Image>()->sprite = New<UiSprite>(UiSprite{icons[b], {}});
    Ref<Image> fill = LayerTemplates::AddPanel(item->processPanel, std::string(bars[b]) + "Bar", Color::White());
    LayerTemplates::Place(fill->GetGameObject(), {-19, y}, {textWidth - 66, 10});
    fill->SetFillAmount(0);
    Ref<Text> value =
        AddLabel(item->processPanel, std::string(bars[b]) + "Value", {textWidth / 2 - 25, y}, {50, 14}, 10);
    (b == 0 ? item->StarProcess : item->MissionsProcess) = fill;
    (b == 0 ? item->starValue : item->MissionsValue) = value;
  }
  item->NextMap = LayerTemplates::AddPanel(closed, "NextMap", Color::White())->GetGameObject();
  LayerTemplates::Place(item->NextMap, {closedSize.x / 2 + 5, 0}, {10, 20});
  // The open cell's head: a light strip behind its number and title, which turn dark on it.
  Ref<Image> head = LayerTemplates::AddPanel(closed, "TopBarChoose", Color(0.95f, 0.78f, 0.3f, 1));
  head->raycastTarget = false;
  item->TopBarChoose = head->GetGameObject();
  LayerTemplates::Place(item->TopBarChoose, {0, 2.0f * line}, {textWidth, 2.0f * line});
  item->TopBarChoose->GetTransform()->SetSiblingIndex(0);
  item->TopBarChoose->SetActive(false);
  return item;
}

}  // namespace

void E_LCampaign::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LCampaign");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LCampaign");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    Ref<::C_LShoreHold> map = root->AddComponent<::C_LShoreHold>();
    // The backdrop carries the chosen episode's map picture.
    map->mapImg = backdrop;
    for (int32_t e = 0; e < ::C_LShoreHold::kEpisodes; ++e)
      map->mapSources.push_back(New<UiSprite>(UiSprite{"campaign_map_" + std::to_string(e), {1920, 1080}}));
    map->canvasGroup = root->AddComponent<CanvasGroup>();
    Ref<::C_LCampaign_RightPanel> panel = root->AddComponent<::C_LCampaign_RightPanel>();
    Ref<C_RecommendedGear> gear = C_RecommendedGear::AddTo(root);

    // The episode strip along the top, one toggle per episode in one group, laid out left to right
    // (an open cell widens and pushes the ones after it along).
    // Its band over the whole layer scrolls it sideways (a drag there deselects the nodes).
    // The band starts under the top bar and ends at the right panel, and clips the strip to
    // itself, so no episode slides under either.
    Ref<GameObject> band = RectTransform::Create("EpisodeBand", root->GetTransform());
    RectTransform* bandRect = RectTransform::Of(band->GetTransform().Get());
    bandRect->Stretch();
    bandRect->SetOffsetMax({-kRightPanelWidth, -kTopBarHeight});
    band->AddComponent<RectMask2D>();
    Ref<GameObject> strip = RectTransform::Create("Episodes", band->GetTransform());
    Ref<GameObject> firstArena;
    PlaceLeft(strip, {40, -25}, {1500, kEpisodeSize.y}, true);
    map->ToggleNumber = 40;
    map->srollRectEvent = band->AddComponent<ScrollRectEvent>();
    map->srollRectEvent->content = strip;
    map->srollRectEvent->vertical = false;
    map->srollRectEvent->movementType = MovementType::Unrestricted;
    Ref<ToggleGroup> group = strip->AddComponent<ToggleGroup>();
    group->allowSwitchOff = false;
    Ref<HorizontalLayoutGroup> layout = strip->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    map->ToggleGroupLayoutGroup = layout;
    map->toggleGroup = group;
    map->BGCloseMap = LayerTemplates::AddPanel(root, "BGCloseMap", Color(0.15f, 0.17f, 0.2f, 1))->GetGameObject();
    map->BGOpenMap = LayerTemplates::AddPanel(root, "BGOpenMap", Color(0.85f, 0.85f, 0.8f, 1))->GetGameObject();
    map->starValueOntitle = AddLabel(root, "StarTitle", {-760, -300}, {360, 40}, 24);
    // The open episode's quest box stands here, low enough to clear the trial-weapon node above it.
    map->ListImage = RectTransform::Create("ListImage", root->GetTransform());
    LayerTemplates::Place(map->ListImage, {-250, -350}, {600, 120});
    for (int32_t e = 0; e < ::C_LShoreHold::kEpisodes; ++e) {
      Ref<GameObject> g = RectTransform::Create("Episode" + std::to_string(e), strip->GetTransform());
      LayerTemplates::Place(g, {0, 0}, kEpisodeSize);
      g->AddComponent<Image>();
      Ref<LCampaign::CampaignMapItem> cell = g->AddComponent<LCampaign::CampaignMapItem>();
      cell->myToggle = g->AddComponent<Toggle>();
      g->AddComponent<CanvasGroup>();
      // The open episode's frame, just outside the cell and under all its parts; it takes no press.
      cell->BorderImg = LayerTemplates::AddPanel(g, "Border", Color::White());
      cell->BorderImg->sprite = New<UiSprite>(UiSprite{"episode_border", {}});
      cell->BorderImg->raycastTarget = false;
      RectTransform* border = RectTransform::Of(cell->BorderImg->GetTransform().Get());
      border->Stretch();
      border->SetOffsetMin({-kBorderWidth, -kBorderWidth});
      border->SetOffsetMax({kBorderWidth, kBorderWidth});
      Ref<LCampaign::MapEpisodeItem> item = AddEpisodeItem(g, kEpisodeSize);
      // The lock stands in the cell's bottom row, clear of its texts; the cell's head names the
      // episode with its number.
      Ref<Image> lock = LayerTemplates::AddPanel(item->MapButton, "Lock", Color(0.2f, 0.2f, 0.2f, 0.8f));
      LayerTemplates::Place(lock->GetGameObject(), {kEpisodeSize.x / 2 - 20, -kEpisodeSize.y / 2 + 15}, {26, 26});
      cell->lockGroup = lock->GetGameObject()->AddComponent<CanvasGroup>();
      cell->rewardPanel = AddRewardPanel(g, item->MapButton, *item);
      cell->mouseSystem = g->AddComponent<MouseSystem>();
      // Not drawn: the name of the episode before, for the message of a press on a held-back one.
      cell->preNameTxt =
          LayerTemplates::AddText(g, "PreName", e > 0 ? ConfigDataHelper::GetShoreHoldNameByScore(e - 1) : Str(""));
      cell->preNameTxt->SetEnabled(false);
      cell->campaignDownloadMap = AddDownloadCover(item->MapButton);
      auto sprite = New<UiSprite>();
      sprite->name = "episode_bg_" + std::to_string(e);
      map->MapEpisodeBGImages.push_back(sprite);
      map->CampaignMapItems.push_back(cell);
      if (e == 0) firstArena = item->SelectMapArena;
    }
    // The episode arrows hang from the top, as the open episode's nodes do, so that on every screen
    // shape they stay in the gap between the boss node and the trial-weapon node below it.
    map->leftMissionBtn = LayerTemplates::AddButton(root, "Left", Str("<"));
    PlaceFromTop(map->leftMissionBtn->GetGameObject(), {-900, -kArrowDepth}, {60, 120});
    map->rightMissionBtn = LayerTemplates::AddButton(root, "Right", Str(">"));
    PlaceFromTop(map->rightMissionBtn->GetGameObject(), {500, -kArrowDepth}, {60, 120});
    // The episode's stars earned out of all it gives, after the star icon.
    map->missionNameTxt = LayerTemplates::AddFigure(root, "MissionStars", "StarIcon", {-760, -360}, {360, 40}, 28);
    map->continueBtn =
        LayerTemplates::AddButton(root, "Continue", UITextContent::GetI2(Str("code_ButtonContent_Continue")));
    LayerTemplates::Place(map->continueBtn->GetGameObject(), {-800, -460}, {240, 70});
    // Out only while the right panel is away.
    panel->ContinueCampaignButton = map->continueBtn;
    // The tutorial's notes wait, hidden from view, under their home until a step puts one up.
    map->BaseParent = RectTransform::Create("TutorialNotes", root->GetTransform());
    map->BaseParent->SetActive(false);
    map->PanelTUT = RectTransform::Create("PanelTUT", root->GetTransform());
    Ref<GameObject>* notes[] = {&map->Note1, &map->Note2, &map->Note3, &map->Note4};
    for (size_t n = 0; n < 4; ++n)
      *notes[n] = AddLabel(map->BaseParent, "Note" + std::to_string(n + 1), {0, 0}, {600, 60}, 26)->GetGameObject();
    map->questPanelOnSelectArena = RectTransform::Create("SelectArenaQuest", root->GetTransform());
    LayerTemplates::Place(map->questPanelOnSelectArena, {-250, -380}, {600, 100});
    for (size_t line = 0; line < 2; ++line) {
      const float y = 20.0f - 40.0f * static_cast<float>(line);
      map->questIconOnSelectArena[line] =
          LayerTemplates::AddPanel(map->questPanelOnSelectArena, "Icon" + std::to_string(line), Color::White());
      LayerTemplates::Place(map->questIconOnSelectArena[line]->GetGameObject(), {-270, y}, {30, 30});
      map->questTextOnSelectArena[line] =
          AddLabel(map->questPanelOnSelectArena, "Quest" + std::to_string(line), {20, y}, {520, 30}, 20);
    }

    // The nodes of the episode in view. They move into the open episode cell's opening area, whose
    // height is the strip's, and hang from its bottom edge: anchored at its bottom left, their top
    // there, so that no node covers the strip or its cells at any screen shape. Until an episode
    // opens they wait the same way under the first cell.
    Ref<GameObject> nodes = RectTransform::Create("Nodes", firstArena->GetTransform());
    PlaceLeft(nodes, {0, 0}, {1300, 600}, true);
    RectTransform::Of(nodes->GetTransform().Get())->SetAnchors({0, 0}, {0, 0});
    map->SelectMapScrollViewArena = nodes;
    const Ref<UiSprite> whiteStar = New<UiSprite>(UiSprite{"star_white", {30, 30}});
    const Ref<UiSprite> yellowStar = New<UiSprite>(UiSprite{"star_yellow", {30, 30}});
    for (int32_t i = 0; i < ::C_LShoreHold::kStageNodes; ++i) {
      const Vector2 at{-560.0f + 140.0f * static_cast<float>(i), (i % 2 == 0) ? 80.0f : -80.0f};
      // The path to the next node, under the nodes.
      if (i + 1 < ::C_LShoreHold::kStageNodes) {
        Ref<Image> line = AddPart(nodes, "Line" + std::to_string(i), Color(1, 1, 1, 0.3f), {at.x + 70, 0}, {8, 160});
        line->GetGameObject()->SetActive(false);
      }
      Ref<LCampaign::NodeItem_Normal> node =
          AddNode<LCampaign::NodeItem_Normal>(nodes, "Node" + std::to_string(i), at, strip, map->srollRectEvent);
      if (i + 1 < ::C_LShoreHold::kStageNodes)
        node->lineImg = nodes->GetTransform()->Find("Line" + std::to_string(i))->GetGameObject()->GetComponent<Image>();
      node->whiteStar = whiteStar;
      node->yellowStar = yellowStar;
      node->chestImg = LayerTemplates::AddPanel(node->GetGameObject(), "Chest", Color(0.8f, 0.6f, 0.2f, 1));
      LayerTemplates::Place(node->chestImg->GetGameObject(), {50, 50}, {30, 30});
      node->SelectNodeNew =
          LayerTemplates::AddPanel(node->GetGameObject(), "NewStage", Color(1, 0.85f, 0.3f, 0.6f))->GetGameObject();
      LayerTemplates::Place(node->SelectNodeNew, {0, 0}, {130, 130});
      node->SelectNodeNew->SetActive(false);
      node->NodeBGArrow =
          LayerTemplates::AddPanel(node->GetGameObject(), "StarArrow", Color(0.1f, 0.1f, 0.1f, 0.7f))->GetGameObject();
      LayerTemplates::Place(node->NodeBGArrow, {0, 70}, {120, 34});
      map->NodeItems.push_back(node);
    }
    Ref<LCampaign::NodeItem_Boss> boss =
        AddNode<LCampaign::NodeItem_Boss>(nodes, "Boss", {560, kBossY}, strip, map->srollRectEvent);
    map->NodeItem_Boss = boss;
    const Ref<GameObject>& bossNode = boss->GetGameObject();
    boss->nodeStateBg = AddPart(bossNode, "FillBackground", Color(0.1f, 0.1f, 0.1f, 1), {0, -70}, {120, 12});
    boss->nodeStateAmount = AddPart(bossNode, "Fill", Color(0.9f, 0.2f, 0.2f, 1), {0, -70}, {120, 12});
    boss->nodeStateAmount->type = ImageType::Filled;
    boss->nodeStateAmount->fillMethod = FillMethod::Horizontal;
    boss->BGLock = AddPart(bossNode, "BackgroundLocked", Color(0.3f, 0.3f, 0.3f, 0.5f), {0, 0}, {100, 100});
    boss->BGUnlock = AddPart(bossNode, "BackgroundOpen", Color(0.8f, 0.2f, 0.2f, 0.5f), {0, 0}, {100, 100});
    boss->flare = AddPart(bossNode, "Flare", Color(1, 0.6f, 0.2f, 0.3f), {0, 0}, {116, 116});
    boss->iconImg = AddPart(bossNode, "BossIcon", Color::White(), {0, 20}, {40, 40});
    boss->BG2Arrow = AddPart(bossNode, "Arrow", Color(0.1f, 0.1f, 0.1f, 0.7f), {0, 70}, {120, 34})->GetGameObject();
    Ref<LCampaign::NodeItem_TryWeapon> tryWeapon =
        AddNode<LCampaign::NodeItem_TryWeapon>(nodes, "TryWeapon", {560, -220}, strip, map->srollRectEvent);
    map->NodeItem_TryWeapon = tryWeapon;
    tryWeapon->weaponImg = AddPart(tryWeapon->GetGameObject(), "Weapon", Color::White(), {0, 20}, {80, 30});
    Ref<LCampaign::NodeItem_Rank> rank =
        AddNode<LCampaign::NodeItem_Rank>(nodes, "Rank", {420, -220}, strip, map->srollRectEvent);
    map->NodeItem_Rank = rank;
    rank->rankIcon = AddPart(rank->GetGameObject(), "RankIcon", Color(0.9f, 0.8f, 0.3f, 1), {0, 20}, {40, 40});
    rank->lockIcon = AddPart(rank->GetGameObject(), "RankLock", Color(0.2f, 0.2f, 0.2f, 0.8f), {0, 20}, {40, 40});
    // The ring the map hangs under the node pressed, keeping its local placement; hidden until a
    // press. It starts under the first node's ring holder, so that placement is the node's centre
    // whatever the pivot of the nodes' area.
    Ref<GameObject> ring = RectTransform::Create("SelectRing", map->NodeItems[0]->selectParent);
    LayerTemplates::Place(ring, {0, 0}, {130, 130});
    map->selectRing = ring->AddComponent<LCampaign::NodeItem_Select>();
    map->selectRing->circleImgs = AddPart(ring, "Circle", Color::White(), {0, 0}, {130, 130});
    ring->SetActive(false);

    // The right panel: the stage, its energy, the power comparison and Play.
    Ref<Image> side = LayerTemplates::AddPanel(root, "RightPanel", Color(0.1f, 0.12f, 0.16f, 0.95f));
    LayerTemplates::Place(side->GetGameObject(), {960 - kRightPanelWidth / 2, 0}, {kRightPanelWidth, 1080});
    // Its backdrop runs the screen's whole height at any shape; its content stays centred.
    RectTransform* sideRect = RectTransform::Of(side->GetTransform().Get());
    sideRect->SetAnchors({0.5f, 0}, {0.5f, 1});
    sideRect->SetSizeDelta({kRightPanelWidth, 0});
    panel->rightPanel = side->GetGameObject();
    map->rightPanelObj = panel->rightPanel;
    map->CrateLoading = RectTransform::Create("CrateLoading", root->GetTransform());
    panel->contentObj = RectTransform::Create("Content", panel->rightPanel->GetTransform());
    LayerTemplates::Place(panel->contentObj, {0, 0}, {400, 1080});
    // Below the top bar's band, which the bar holds over the map.
    panel->titleMapText = AddLabel(panel->contentObj, "Title", {0, 405}, {360, 50}, LCampaign::kTitleFontSize);
    // The stage's name is the panel's title: one line says it, rather than the same words twice.
    panel->nameText = panel->titleMapText;
    // What the stage costs, after the energy icon, clear of the stage enemy's picture at its left.
    panel->energyTxt = LayerTemplates::AddFigure(panel->contentObj, "Energy", "EnergyIcon", {40, 350}, {280, 40}, 24);
    // The two views span the whole content, so that a place in one is the same place in the other
    // and in the panel: the locked view's Play goes where the open view's stands.
    panel->group1Obj = RectTransform::Create("Unlocked", panel->contentObj->GetTransform());
    LayerTemplates::Place(panel->group1Obj, {0, 0}, {400, 1080});
    panel->missionPanel = RectTransform::Create("Mission", panel->group1Obj->GetTransform());
    LayerTemplates::Place(panel->missionPanel, {0, 200}, {360, 120});
    // Each star goal with its mark before it, lit for a star the stage has given; a line holds its
    // longest wording ("Complete the match before 5 minutes"), on two lines where a language needs them.
    panel->questStar1Txt = AddLabel(panel->missionPanel, "Star1", {15, 40}, {330, 36}, 16);
    panel->questStar2Txt = AddLabel(panel->missionPanel, "Star2", {15, 0}, {330, 36}, 16);
    panel->questStar3Txt = AddLabel(panel->missionPanel, "Star3", {15, -40}, {330, 36}, 16);
    for (size_t t = 0; t < map->ticks.size(); ++t) {
      map->ticks[t] =
          LayerTemplates::AddPanel(panel->missionPanel, "Tick" + std::to_string(t), Color(0.3f, 0.9f, 0.3f, 1));
      LayerTemplates::Place(map->ticks[t]->GetGameObject(), {-165, 40.0f - 40.0f * static_cast<float>(t)}, {24, 24});
      map->ticks[t]->SetEnabled(false);
    }
    panel->rewardPanel = RectTransform::Create("Reward", panel->group1Obj->GetTransform());
    LayerTemplates::Place(panel->rewardPanel, {0, 200}, {360, 200});
    panel->rewardLabelTxt = AddLabel(panel->rewardPanel, "RewardLabel", {0, 80}, {360, 30}, 20);
    for (size_t r = 0; r < panel->itemRewards.size(); ++r)
      panel->itemRewards[r] = AddRewardCell(panel->rewardPanel, "Reward" + std::to_string(r),
                                            {-90.0f + 180.0f * static_cast<float>(r), -20});
    panel->rankPanel = RectTransform::Create("Rank", panel->group1Obj->GetTransform());
    LayerTemplates::Place(panel->rankPanel, {0, 200}, {360, 120});
    panel->desTxt = AddLabel(panel->rankPanel, "Description", {0, 0}, {360, 110}, 18);
    panel->rankPanel->SetActive(false);
    panel->tryweaponPanel = RectTransform::Create("TryWeapon", panel->group1Obj->GetTransform());
    LayerTemplates::Place(panel->tryweaponPanel, {0, 180}, {360, 260});
    panel->weaponNameTxt = AddLabel(panel->tryweaponPanel, "WeaponName", {0, 110}, {360, 30}, 22);
    panel->weaponImg = LayerTemplates::AddPanel(panel->tryweaponPanel, "WeaponImage", Color::White());
    LayerTemplates::Place(panel->weaponImg->GetGameObject(), {0, 50}, {200, 80});
    AddStatRow(panel->damageInfo, panel->tryweaponPanel, "Damage", "DAMAGE", -10);
    AddStatRow(panel->fireRateInfo, panel->tryweaponPanel, "FireRate", "ui_stat_fire_rate", -45);
    AddStatRow(panel->magazineInfo, panel->tryweaponPanel, "Magazine", "MAGAZINE", -80);
    AddStatRow(panel->reloadInfo, panel->tryweaponPanel, "Reload", "RELOAD", -115);
    // The power comparison, a row per weapon class: its name, the equipped one's power and the
    // power the stage asks for. The name takes the widest cell: some languages name a class in two
    // words ("Súng bazooka"), on two lines where it must: the rows stand a name's two lines apart. A
    // row is pressed to change that class's gear in the arsenal.
    const auto powerRow = [&panel](const char* name, const char* key, float y, Ref<Text>& have, Ref<Text>& need) {
      Ref<Button> row = LayerTemplates::AddButton(panel->group1Obj, std::string(name) + "Row", Str(""));
      LayerTemplates::Place(row->GetGameObject(), {0, y}, {360, 40});
      row->GetComponent<Image>()->color = Color(1, 1, 1, 0);
      const Ref<GameObject>& at = row->GetGameObject();
      AddLabel(at, std::string(name) + "Name", {-105, 0}, {150, 40}, 20)->SetText(UITextContent::GetI2(Str(key)));
      have = AddLabel(at, std::string(name) + "Power", {15, 0}, {90, 30}, 20);
      need = AddLabel(at, std::string(name) + "Require", {120, 0}, {120, 30}, 20);
      return row;
    };
    // The two figures' columns carry their headings: the gear's power, and what the stage asks.
    const auto heading = [&panel](const char* name, const char* key, float x, float width) {
      Ref<Text> t = AddLabel(panel->group1Obj, name, {x, 28}, {width, 40}, 16);
      t->SetText(UITextContent::GetI2(Str(key)));
      t->color = Color(0.75f, 0.78f, 0.85f, 1);
    };
    heading("PowerHeading", "ui_combat_power", 15, 100);
    // Clear of the power heading, which a language may word as wide as its column.
    heading("RequireHeading", "ui_power_required", 125, 110);
    panel->machineGunPowerBtn =
        powerRow("Machine", "ui_machine_gun", -10, panel->machineGunPowerTxt, panel->machineGunPowerRequireTxt);
    panel->bzkGunPowerBtn = powerRow("Bazooka", "BAZOOKA", -50, panel->bzkGunPowerTxt, panel->bzkGunPowerRequireTxt);
    panel->turretGunPowerBtn =
        powerRow("Turret", "ui_turret", -90, panel->turretGunPowerTxt, panel->turretGunPowerRequireTxt);
    // Under the rows, while the equipped bazooka has no rockets: its rockets, its name and the
    // purchase.
    panel->buyAmmoBtn = LayerTemplates::AddButton(panel->group1Obj, "BuyAmmo", Str(""));
    LayerTemplates::Place(panel->buyAmmoBtn->GetGameObject(), {0, -140}, {360, 44});
    panel->buyAmmoBtn->GetComponent<Image>()->color = Color(0.45f, 0.2f, 0.15f, 1);
    panel->Image_BazokaImage = LayerTemplates::AddPanel(panel->buyAmmoBtn->GetGameObject(), "Rockets", Color::White());
    LayerTemplates::Place(panel->Image_BazokaImage->GetGameObject(), {-155, 0}, {36, 36});
    panel->bzkGunNameTxt = AddLabel(panel->buyAmmoBtn->GetGameObject(), "WeaponName", {-45, 0}, {170, 36}, 18);
    AddLabel(panel->buyAmmoBtn->GetGameObject(), "Buy", {115, 0}, {120, 36}, 18)
        ->SetText(UITextContent::GetI2(Str("code_ButtonContent_BuyNow")));
    panel->buyAmmoBtn->GetGameObject()->SetActive(false);
    // Until a stage is shown the panel holds neither view, nor any mode's part: each stage shows
    // its view and its mode's parts.
    panel->group1Obj->SetActive(false);
    for (const Ref<GameObject>& part : {panel->missionPanel, panel->rewardPanel, panel->tryweaponPanel})
      part->SetActive(false);
    panel->group2Obj = RectTransform::Create("Locked", panel->contentObj->GetTransform());
    LayerTemplates::Place(panel->group2Obj, {0, 0}, {400, 1080});
    panel->ui_campaign_lock2Txt = AddLabel(panel->group2Obj, "LockText", {0, 0}, {360, 120}, 22);
    panel->rewardLabelLockPanelTxt = AddLabel(panel->group2Obj, "RewardLabel", {0, -110}, {360, 30}, 20);
    for (size_t r = 0; r < panel->itemRewardsLockPanel.size(); ++r) {
      panel->itemRewardsLockPanel[r] = AddRewardCell(panel->group2Obj, "Reward" + std::to_string(r),
                                                     {-90.0f + 180.0f * static_cast<float>(r), -220});
      panel->itemRewardsLockPanel[r]->GetGameObject()->SetActive(false);
    }
    // The stage's enemy beside the title.
    panel->missionIconImg = LayerTemplates::AddPanel(panel->contentObj, "MissionIcon", Color::White());
    LayerTemplates::Place(panel->missionIconImg->GetGameObject(), {-150, 340}, {60, 60});
    panel->missionIconImg->SetEnabled(false);
    // The coming-soon notice over the whole panel, for an episode without stages yet.
    Ref<Image> soon = LayerTemplates::AddPanel(panel->contentObj, "ComingSoon", Color(0.1f, 0.12f, 0.16f, 1));
    LayerTemplates::Place(soon->GetGameObject(), {0, 0}, {400, 700});
    panel->Popupicoming = soon->GetGameObject();
    panel->nameText2 = AddLabel(panel->Popupicoming, "Name", {0, 0}, {360, 60}, LCampaign::kTitleFontSize);
    panel->Popupicoming->SetActive(false);
    // Play belongs to the open view and goes with it; the locked view has its own, shown only with
    // that view, which starts hidden until a locked stage is shown.
    panel->playButton = LayerTemplates::AddButton(panel->group1Obj, "Play", UITextContent::GetI2(Str("ui_play")));
    LayerTemplates::Place(panel->playButton->GetGameObject(), {0, -440}, {300, 100});
    panel->play2Button = LayerTemplates::AddButton(panel->group2Obj, "Play2", UITextContent::GetI2(Str("ui_play")));
    LayerTemplates::Place(panel->play2Button->GetGameObject(), {0, -440}, {300, 100});
    panel->play2Button->GetGameObject()->SetActive(false);
    panel->group2Obj->SetActive(false);

    // The stand-alone node map rides along; no one links its sets, so it waits for direct calls.
    Ref<C_LCampaign> nodeMap = root->AddComponent<C_LCampaign>();
    Ref<E_LCampaign> entity = root->AddComponent<E_LCampaign>();
    if (gear)
      LayerTemplates::Finish(entity, {map, panel, gear, nodeMap}, true, 0, false);
    else
      LayerTemplates::Finish(entity, {map, panel, nodeMap}, true, 0, false);
    return root;
  });
}
