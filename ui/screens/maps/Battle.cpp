/*
 * Runs the battle selection panel: two mode toggles, a recycled list of episodes, the Start,
 * campaign and special-mode entries and, in the battle layer, a weapon list. Slow queries run on
 * workers and come back to the panel through weak references. InitPVEMode2 is the centre: toggles,
 * progress answers and account refills lead to it, and it rebuilds the rows, their context, the
 * selection and the stage given to the battle client. Cells report presses through that context,
 * which the panel forwards to its outgoing messages. The templates at the end build the same panel
 * for the battle layer and for the main menu.
 */
#include "ui/screens/maps/Battle.h"

#include <algorithm>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "framework/VMF_FileHelper.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/ServiceTypes.h"
#include "services/SignalRHub.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The include below reads these four macros as its parameters. The same names are defined again
// for the second message set, so this relies on the included file undefining them.
#define SHOREHOLD_UI_SET SocketI_LBattle
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LBattleRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LBattle
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LBattleRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using ModeType = LCampaign::ModeType;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
using LCampaign::CampaignCellDto;
using LCampaign::CampaignRow;
using LCampaign::CampaignScrollViewCell;

namespace {

constexpr int32_t kRows = 14;
const Color kRankName{225 / 255.0f, 162 / 255.0f, 32 / 255.0f, 1};
const Color kRankLocked{95 / 255.0f, 95 / 255.0f, 95 / 255.0f, 1};

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// A null text and a lookup that throws a std::exception end in the same fallback, so a missing key
// does not stop a row or a panel from being built.
Str I2(const Str& key) {
  try {
    Str text = UITextContent::GetI2(key);
    return text.IsNull() ? Str("") : text;
  } catch (const std::exception&) {
    return Str("");
  }
}

Str Format(const Str& pattern, std::initializer_list<FormatArg> args) { return CompositeFormat::Format(pattern, args); }

// Hands out the global reference itself, which may be null; that is why callers test it before
// reading a score or a level.
const Ref<ExtendedPlayerData>& Player() { return Config::PlayerData; }

// The map of a stage at the given stage progress: that level's, else the stage's own.
Str MapOf(const Ref<CM::ModeShoreHoldConfig>& c, int32_t progress) {
  if (!c || !c->FightConfig) return Str("");
  const Ref<CM::FightConfig>& fight = c->FightConfig;
  const List<Ref<CM::FightLevelConfig>>& levels = fight->FightLevels;
  // Progress counts finished levels, so it is also the index of the next one: progress 2 reads the
  // third entry. A finished stage, say progress 9 of 9, is past the end and falls back to the
  // stage's own map, as does a level without a map name.
  if (levels && progress >= 0 && static_cast<size_t>(progress) < levels->size() && (*levels)[progress] &&
      !(*levels)[progress]->MapName.IsNullOrEmpty())
    return (*levels)[progress]->MapName;
  return fight->MapName;
}

// The two queries of the panel, answered on the main loop while the panel lives.
struct BattleQuery {
  // Weak, so a pending query does not keep a closed panel alive. The handlers also ask
  // IsDestroyed, because a panel can be destroyed while a reference still holds its object.
  std::weak_ptr<C_LBattle> panel;
  // Held here so the worker can make its call without going through the panel.
  Ref<SocketI_LBattle> in;
  using Rank = RecordAnswer<RS::GetShoreholdRankInfoResponseData>;
  using Process = RecordAnswer<RS::GetShoreholdProcessResponseData>;
  // This and AskProcess run on a worker and must not touch the interface; the Arrived and Failed
  // handlers are the part that may.
  Rank AskRank() const { return in->GetShoreholdRankInfo->Call(); }
  Process AskProcess() const { return in->GetShoreholdProcess->Call(); }
  void RankArrived(const Rank& answer) {
    if (auto p = panel.lock(); p && !p->IsDestroyed()) p->OnRankInfo(answer);
  }
  void RankFailed(std::exception_ptr) {
    // A failure is passed on as well, because the panel takes the loading overlay down in either
    // case.
    if (auto p = panel.lock(); p && !p->IsDestroyed()) p->OnRankInfoFailed();
  }
  void ProcessArrived(const Process& answer) {
    if (auto p = panel.lock(); p && !p->IsDestroyed()) p->OnProcess(answer);
  }
  // Nothing is waiting on this query, so a failure leaves the list with the stars it already has.
  void ProcessFailed(std::exception_ptr) {}
};

// The weapon list's equip call: the overlay comes down after any outcome while the panel exists;
// the weapon change itself comes back through the data manager's notice.
struct EquipCall {
  std::weak_ptr<C_LBattle> panel;
  Ref<SocketI_LBattle> in;
  // Copied in before the call starts, so a later choice in the list does not change the weapon
  // being requested.
  int32_t weaponId = 0;
  using Answer = RecordAnswer<RS::EquipWeaponResponseData>;
  Answer Ask() const { return in->EquipWeapon->Call(weaponId); }
  void Arrived(const Answer&) { Done(); }
  void Failed(std::exception_ptr) { Done(); }
  void Done() {
    if (auto p = panel.lock(); p && !p->IsDestroyed()) p->OnEquipDone();
  }
};

// A weapon notice carried to the main loop.
struct WeaponChange {
  // The notice may find the panel gone by the time its turn comes on the main loop; it is then
  // dropped.
  std::weak_ptr<C_LBattle> panel;
  List<Ref<CM::WeaponInfo>> weapons;
  void Apply() {
    if (auto p = panel.lock(); p && !p->IsDestroyed()) p->ApplyWeaponChange(weapons);
  }
};

}  // namespace

// ---- the list's context, cell and list -------------------------------------------------------

namespace LCampaign {

void CampaignScrollViewContext::SetSelectedIndex(int32_t value) {
  // An unchanged index raises no callback. The new value is stored before the callback runs, so a
  // listener that reads the context sees the new selection.
  if (value == selectedIndex) return;
  selectedIndex = value;
  if (OnSelectedIndexChanged) OnSelectedIndexChanged(value);
}

void CampaignScrollViewCell::Awake() {
  // A toggle wired in by the template is kept; the search through the children is for cells built
  // without one.
  if (!myToggle) myToggle = GetGameObject()->GetComponentInChildren<Toggle>();
  if (myToggle)
    myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&CampaignScrollViewCell::MyToggleChanged>(SelfRef(this)));
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&CampaignScrollViewCell::OnPress>(SelfRef(this)));
  Show(bossRunActive, false);
}

void CampaignScrollViewCell::SetContext(CampaignScrollViewContext* ctx) { RecyclingCell::SetContext(ctx); }

void CampaignScrollViewCell::UpdatePosition(float place) { RecyclingCell::UpdatePosition(place); }

// True means the level has been reached, whatever the name suggests: account level 12 against 10
// gives true. Without a player it gives false, so the requirement counts as unmet.
bool CampaignScrollViewCell::CheckLevelLock(int32_t lvl) { return Player() && Player()->AccountLevel >= lvl; }

bool CampaignScrollViewCell::CheckLevelLock(const Ref<CM::RangeConfig>& range) {
  return range && CheckLevelLock(range->Min);
}

// True while the player's score has not passed the required one, which callers read as locked:
// with 5 required, a score of 5 gives true and 6 gives false.
bool CampaignScrollViewCell::CheckRankShoreHoldRecommended(int32_t requiredScore) {
  return Player() && Player()->ShoreHoldScore <= requiredScore;
}

// No value means there is no list of levels, as for a rank row, whose campaign configuration is
// null. An empty list gives 0 instead, and UpdateContent treats the two differently in its star
// total.
std::optional<int32_t> CampaignScrollViewCell::GetMaxProcess(const Ref<ModeShoreHoldConfig>& config) {
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels) return std::nullopt;
  return static_cast<int32_t>(config->FightConfig->FightLevels->size());
}

void CampaignScrollViewCell::UpdateContent(const CampaignRow& itemData) {
  // Compares the row objects, not their contents. InitPVEMode2 builds new objects on each refill,
  // so those are drawn; a change made inside a row already shown would not be.
  if (!itemData || itemData == currentItemData) return;
  currentItemData = itemData;
  const CampaignCellDto& row = *itemData;
  if (myToggle && row.ToggleGroup_) myToggle->SetGroup(row.ToggleGroup_);
  const bool locked = row.IsLocked;
  CampaignScrollViewContext* ctx = GetContext();
  // The same folding of 14 into 13 is done in UpdateData and ReUpdateSelected. They have to agree,
  // or the highlighted row and the chosen episode would drift apart.
  if (ctx && ctx->selectedIndex == 14) ctx->selectedIndex = 13;
  Ref<ModeShoreHoldConfig> c;
  // Decides the kind of row. Cells are recycled, so each branch sets both the widgets it needs and
  // those of the other kind.
  if (row.ModeRankConfig) {
    c = row.ModeRankConfig;
    ModeType_ = ModeType::RankShoreHoldSolo;
    if (nameTxt) nameTxt->SetEnabled(false);
    if (name2Txt) {
      name2Txt->SetEnabled(true);
      name2Txt->color = kRankName;
    }
    Show(rankPointImg, !locked);
    if (subProgressTxt) subProgressTxt->SetEnabled(false);
    Show(subProgressObj, false);
    // The records of the panel that holds this list, else those of the open battle layer.
    const C_LBattle* owner = nullptr;
    if (Ref<CampaignScrollView> list = GetComponentInParent<CampaignScrollView>(true)) owner = list->C_LBattle_;
    if (const Ref<RankModeConfigInfo>& info = RankModeConfigInfo::Instance(); !owner && info) owner = info->c_LBattle;
    if (owner && rankPointTxt)
      if (Ref<C_LBattle::RankItem> record = owner->GetRankInfoByEpisodeID(c->Index))
        rankPointTxt->SetText(Str(std::to_string(record->Point)));
  } else if (row.ModeShoreHoldConfig_) {
    c = row.ModeShoreHoldConfig_;
    ModeType_ = ModeType::ShoreHold;
    if (nameTxt) nameTxt->SetEnabled(true);
    if (name2Txt) name2Txt->SetEnabled(false);
    Show(rankPointImg, false);
    // A row that showed a rank episode before keeps no points of it.
    if (rankPointTxt) rankPointTxt->SetText(Str(""));
    if (subProgressTxt) subProgressTxt->SetEnabled(!locked);
    Show(subProgressObj, !locked);
  }
  Str name("");
  if (c && c->FightConfig) {
    const Ref<CM::FightConfig>& fight = c->FightConfig;
    requireLevel = fight->RequiredLevel;
    energy = c->Energy;
    // The level shown in the lock message is the lower end of the stage's range, or 1 without a
    // range.
    level = fight->Range ? fight->Range->Min : 1;
    MapName = MapOf(c, row.Progress);
    name = I2(fight->Name);
    // With 2 stars the images 0 and 1 are lit. A total larger than the number of images lights
    // them all.
    for (size_t j = 0; j < StartImgs.size(); ++j)
      if (StartImgs[j]) StartImgs[j]->SetEnabled(static_cast<int32_t>(j) < row.Star);
    const std::optional<int32_t> max = GetMaxProcess(row.ModeShoreHoldConfig_);
    // Out of the stars the episode's stages hold, three a stage.
    Write(subProgressTxt, Str(std::to_string(row.Star) + "/" + std::to_string(3 * max.value_or(9))));
    // The slot around a mark is shown only for levels the stage has, while the mark itself is
    // faded by alpha. With 9 levels and progress 4, slots 0 to 8 are visible and marks 0 to 3 are
    // filled. A rank row has no level count and shows no slots.
    for (size_t j = 0; j < ActiveImgs.size(); ++j) {
      if (!ActiveImgs[j]) continue;
      const int32_t s = static_cast<int32_t>(j);
      if (Transform* parent = ActiveImgs[j]->GetTransform()->ParentPtr())
        parent->GetGameObject()->SetActive(max.has_value() && s < *max);
      ActiveImgs[j]->SetAlpha(s < row.Progress ? 1.0f : 0.0f);
    }
    const bool main = ModeType_ == ModeType::ShoreHold;
    Show(bossObj, main);
    // The boss opens once the levels are finished and closes again when it is beaten: progress 9
    // of 9 shows this mark until BossDone is set.
    Show(bossActive, main && max.has_value() && row.Progress >= *max && !row.BossDone);
    Show(bossDone, main && row.BossDone);
  }
  if (myToggle) {
    myToggle->interactable = !locked;
    // Set without a notice, because filling a recycled cell is not a choice by the player. ReShow
    // is then called directly to paint the state.
    myToggle->SetIsOnWithoutNotify(ctx && ctx->selectedIndex == DataIndex());
  }
  const bool on = myToggle && myToggle->IsOn();
  ReShow(on && !locked, locked);
  SetModeInfo(name, Str(VelmorExtensions::ToUpperFirst(I2(Str("Level"))).ValueOr("") + ": " + std::to_string(level)),
              locked, false, MapName, energy);
}

// Stores both locks and the map for OnPress, which later needs to know why the row is closed and
// which map it stands for.
void CampaignScrollViewCell::SetModeInfo(const Str& name, const Str&, bool isLevelLock, bool isAdminLock,
                                         const Str& mapName, int32_t energyCost) {
  levelLock = isLevelLock;
  adminLock = isAdminLock;
  MapName = mapName;
  // Both name labels get the text although only one is enabled. OnPress reads nameTxt for its
  // messages, also on a rank row where that label is disabled.
  Write(nameTxt, name);
  Write(name2Txt, name);
  const bool lockShown = levelLock || adminLock;
  Show(lockObj, lockShown);
  Show(StartParent, !lockShown && ModeType_ == ModeType::ShoreHold);
  if (otherImg) otherImg->SetEnabled(!lockShown && ModeType_ == ModeType::ShoreHold);
  Show(energyBadge, !lockShown);
  Write(energyTxt, Str(std::to_string(energyCost)));
}

void CampaignScrollViewCell::MyToggleChanged(bool on) { ReShow(on, false); }

void CampaignScrollViewCell::ReUpdateSelected() {
  if (myToggle) myToggle->SetIsOn(true);
  // Called directly so the row is repainted whether or not setting the toggle raised a change.
  ReShow(true, false);
}

// Paints the selected, locked or normal look. Selected wins over locked in the colours, and the
// progress marks are drawn for the selected row alone.
void CampaignScrollViewCell::ReShow(bool selected, bool isLocked) {
  if (name2Txt) name2Txt->color = selected ? selectedColor : isLocked ? lockedColor : normalRankColor;
  if (nameTxt) nameTxt->color = selected ? selectedColor : isLocked ? lockedColor : normalColor;
  Show(activeObj, selected);
  Show(deActiveObj, !selected);
  const int32_t progress = currentItemData ? currentItemData->Progress : 0;
  const bool bossDoneRow = currentItemData && currentItemData->BossDone;
  // Clears the highlights of the three stage groups. Both arrays are walked with one index, so
  // they must have the same length.
  auto groupsOff = [this] {
    for (size_t j = 0; j < effects.size(); ++j) {
      Show(effects[j], false);
      Show(effect2s[j], false);
      if (effects[j]) effects[j]->GetTransform()->SetLocalScale({1, 1, 1});
    }
  };
  if (!selected) {
    for (const Ref<Image>& r : RunActiveImgs)
      if (r) r->GetGameObject()->SetActive(false);
    groupsOff();
    Show(bossRunActive, false);
    return;
  }
  if (ModeType_ == ModeType::ShoreHold) {
    // Lights the marker of the next level to play: progress 4 lights index 4, the fifth level.
    for (size_t j = 0; j < RunActiveImgs.size(); ++j)
      if (RunActiveImgs[j]) RunActiveImgs[j]->GetGameObject()->SetActive(static_cast<int32_t>(j) == progress);
    groupsOff();
    // Levels are grouped in threes, ending at 3, 6 and 9, and the first group not yet finished is
    // highlighted. Progress 4 skips the group ending at 3 and lights both effects of group 1.
    // Progress 5 lights only effect2s[1], because 5 + 1 is that group's last level. Progress 9
    // lights no group.
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t end = 3 * (j + 1);
      if (end <= progress) continue;
      Show(effect2s[static_cast<size_t>(j)], true);
      if (progress + 1 != end) Show(effects[static_cast<size_t>(j)], true);
      break;
    }
  }
  // Nine finished levels leave only the boss, so its running mark takes the place of the group
  // highlight until it is beaten.
  if (progress >= 9) Show(bossRunActive, !bossDoneRow);
}

void CampaignScrollViewCell::OnPressedCell() {
  CampaignScrollViewContext* ctx = GetContext();
  if (ctx && ctx->OnPressedCell) ctx->OnPressedCell(this);
}

// Explains a lock or chooses the row. The work sits in a try block so that a failing text lookup
// or listener is logged and does not escape into the button's click handling.
void CampaignScrollViewCell::OnPress() {
  CampaignScrollViewContext* ctx = GetContext();
  if (!ctx || !currentItemData) return;
  try {
    const CampaignCellDto& row = *currentItemData;
    const Str name = nameTxt ? nameTxt->GetText() : Str("");
    if (adminLock) {
      ctx->SocketO_ShowPopupOk.Publish(Format(UITextContent::ComingSoon(), {name.ValueOr("")}));
      return;
    }
    if (levelLock) {
      Str text;
      // The reasons are tried in order and the first that applies is shown: account level, then
      // rank score, then the preceding episode, then a general text.
      if (requireLevel && !CheckLevelLock(level)) {
        text = Format(UITextContent::RequiresLevel(), {name.ValueOr(""), std::to_string(level)});
      } else if (row.ModeRankConfig && row.ModeRankConfig->FightConfig &&
                 CheckRankShoreHoldRecommended(row.ModeRankConfig->FightConfig->RequiredScore)) {
        text = Format(
            PopupContent::RankShoreHoldLocked3(),
            {ConfigDataHelper::GetShoreHoldNameByScore(row.ModeRankConfig->FightConfig->RequiredScore).ValueOr("")});
      } else if (row.ModeShoreHoldConfig_ && row.ModeShoreHoldConfig_->FightConfig) {
        // Names the episode just before this one and its ninth level: for a stage with Score 4 the
        // text holds the name found for score 3, followed by 9.
        text = Format(
            PopupContent::ui_mission_unlock_newmap(),
            {ConfigDataHelper::GetShoreHoldNameByScore(row.ModeShoreHoldConfig_->FightConfig->Score - 1).ValueOr("") +
             " 9"});
      } else {
        text = PopupContent::MissionLocked();
      }
      ctx->SocketO_ShowPopupOk.Publish(text);
      return;
    }
    // The selection moves first, so the context already holds this row when the toggle is switched
    // on.
    OnPressedCell();
    if (myToggle) myToggle->SetIsOn(true);
    // The map is stored before the messages go out, so their listeners find the player's map
    // already matching the row.
    if (Player()) Player()->SetMapName(MapName);
    ctx->SocketO_ChooseModeAndMap.Publish(ModeType_, DataIndex());
    // A row carries one of the two configurations, and the mode sent along must match the one that
    // is set.
    if (row.ModeRankConfig)
      ctx->SocketO_ShowShoreholdInfo.Publish(row.ModeRankConfig, -1, !row.IsLocked, ModeType::RankShoreHoldSolo);
    else
      ctx->SocketO_ShowShoreholdInfo.Publish(row.ModeShoreHoldConfig_, -1, !row.IsLocked, ModeType::ShoreHold);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("CampaignScrollViewCell: the press failed: ") + e.what());
  }
}

namespace {
constexpr float kGlideSeconds = 0.2f;
}  // namespace

void CampaignScrollView::OnEnable() {
  RecyclingScrollView::OnEnable();
  // The starting place for the next UpdateData, which scrolls by this value; ReUpdateSelected may
  // replace it later.
  if (Player()) currentSorce = Player()->CurrentShoreHoldScore;
}

void CampaignScrollView::OnDestroy() {
  // The glide's steps call back into this list, so it has to stop before the context and the base
  // class are taken down.
  Tween::Kill(glideId_);
  // The context's links hold the panel and this list: let them go with the list.
  SetContext(nullptr);
  context.reset();
  RecyclingScrollView::OnDestroy();
}

void CampaignScrollView::UpdateData(std::vector<CampaignRow> data, std::shared_ptr<CampaignScrollViewContext> ctx) {
  // The last row given is never shown.
  if (!data.empty()) data.pop_back();
  // The context is used at once and must not be null. The press handler is linked before the cells
  // are given the context and the rows, so no cell appears without a working press.
  context = std::move(ctx);
  context->OnPressedCell = Bind<&CampaignScrollView::OnPressed>(this);
  SetContext(context);
  UpdateContents(std::move(data));
  // In the rank list, the row whose toggle is on is the chosen rank episode. A row's toggle is on
  // exactly when it is the context's selected row, which is read here: the row may be out of view
  // and have no cell.
  const int32_t selected = context->selectedIndex == 14 ? 13 : context->selectedIndex;
  if (Player() && Player()->IsShoreHoldRankMode() && selected >= 0 && selected < static_cast<int32_t>(Items().size()))
    Player()->ChooseMode(ModeType::RankShoreHoldSolo, selected);
  // Aims one row before the current one, which leaves a neighbour in view ahead of it. For the
  // first row ScrollTo raises the -1 to 0.
  ScrollTo(currentSorce - 1);
}

void CampaignScrollView::ScrollTo(int32_t index) {
  // An empty list gives 0 here and not -1, which keeps the lower bound of std::clamp from
  // exceeding the upper one.
  const int32_t last = std::max(0, static_cast<int32_t>(Items().size()) - 1);
  const float target = static_cast<float>(std::clamp(index, 0, last));
  // Only one glide may run: two would pull the position towards different rows.
  Tween::Kill(glideId_);
  glideId_ = Tween::Value(GetGameObject(), CurrentPosition(), target, kGlideSeconds,
                          Delegate<void(float)>(Bind<&CampaignScrollView::GlideStep>(this)))
                 .SetEase(Ease::Linear)
                 .OnComplete(Delegate<void()>(Bind<&CampaignScrollView::GlideDone>(this)))
                 .Id();
}

void CampaignScrollView::GlideStep(float position) { UpdatePosition(position); }

void CampaignScrollView::GlideDone() {
  // The pending row is taken and cleared before it is used, so it is repainted once and not again
  // at the end of later glides.
  const int32_t row = reselectRow_;
  reselectRow_ = -1;
  if (row >= 0) Reselect(row);
}

void CampaignScrollView::Reselect(int32_t row) {
  // Only rows with a cell in view can be repainted; for a row outside the view this does nothing.
  for (Cell* cell : VisibleCells())
    if (cell->Index() == row) static_cast<CampaignScrollViewCell*>(cell)->ReUpdateSelected();
}

// Moves the selection to a row: tells the context, remembers the choice for the rank mode while
// its toggle is on, and scrolls.
void CampaignScrollView::UpdateSelection(int32_t selectedCellIndex) {
  if (context) context->SetSelectedIndex(selectedCellIndex);
  if (C_LBattle_ && C_LBattle_->toggleRank && C_LBattle_->toggleRank->IsOn() && Player())
    Player()->CurrentRankShoreHoldScore = selectedCellIndex;
  // Shows the row before the selected one, but not past 7: index 0 aims at 0, index 5 at 4 and
  // index 12 at 7. ScrollTo limits this further when the list is shorter.
  ScrollTo(std::clamp(selectedCellIndex - 1, 0, 7));
}

void CampaignScrollView::OnPressed(CampaignScrollViewCell* cell) {
  if (cell) UpdateSelection(cell->DataIndex());
}

void CampaignScrollView::ReUpdateSelected() {
  if (!Player()) return;
  // The index comes from the player, not from the context, so this also follows a choice made
  // outside the list.
  currentSorce = Player()->ModeIndex == 14 ? 13 : Player()->ModeIndex;
  if (currentSorce < 0 || currentSorce >= static_cast<int32_t>(Items().size())) return;
  ScrollTo(currentSorce - 1);
  // The row's cell may come into view only as the glide ends: it is told then, and now when it is
  // already shown.
  Reselect(currentSorce);
  reselectRow_ = currentSorce;
}

}  // namespace LCampaign

// ---- the panel ---------------------------------------------------------------------------------

void C_LBattle::OnComponentAwake() {
  // The battle layer's template adds this child. The main menu's panel has none and so does not
  // take over the layer-wide lookup.
  if (Ref<RankModeConfigInfo> info = GetGameObject()->GetComponentInChildren<RankModeConfigInfo>(true))
    info->c_LBattle = this;
}

Ref<C_LBattle::RankItem> RankModeConfigInfo::GetRankInfoByEpisodeID(int32_t episode) const {
  return c_LBattle && !c_LBattle->IsDestroyed() ? c_LBattle->GetRankInfoByEpisodeID(episode) : nullptr;
}

Ref<C_LBattle::RankItem> C_LBattle::GetRankInfoByEpisodeID(int32_t id) const {
  if (RankInfo)
    for (const Ref<RankItem>& item : *RankInfo)
      if (item && item->Score == id) return item;
  // An episode without a record gets one filled with zeros, so callers can print its points
  // without a null test.
  return New<RankItem>(id, 0, 0, 0, 0);
}

int32_t C_LBattle::GetStar(int32_t id) const {
  // A missing table and a missing key both read as 0 stars, the same as a level not yet played.
  const int32_t* v = Star ? Star->Find(id) : nullptr;
  return v ? *v : 0;
}

int32_t C_LBattle::GetTotalPreStar(int32_t score) const {
  if (score < 0) return 0;
  int32_t total = 0;
  // Level keys are the episode number followed by one digit: episode 3 sums the keys 31 to 39.
  // With three stars a level the total reaches 27.
  for (int32_t l = 1; l <= 9; ++l) total += GetStar(score * 10 + l);
  return total;
}

int32_t C_LBattle::GetCampaignProcess(int32_t score) const {
  if (!AccountInfo || !AccountInfo->AccountInfo || !AccountInfo->AccountInfo->Progress) return 0;
  // An episode without an entry counts as not started.
  const int32_t* v = AccountInfo->AccountInfo->Progress->Find(score);
  return v ? *v : 0;
}

// Like CheckLevelLock, this is true when the requirement is met: score 5 passes a stage of score 5
// or lower.
bool C_LBattle::CheckShoreholdScoreLock(int32_t score) { return Player() && Player()->ShoreHoldScore >= score; }

bool C_LBattle::CheckLevelLock(const Ref<CM::RangeConfig>& range) {
  return range && Player() && Player()->AccountLevel >= range->Min;
}

bool C_LBattle::CheckRankShoreHoldRecommended(int32_t requiredScore) {
  return Player() && requiredScore >= Player()->ShoreHoldScore;
}

// Tells whether a stage is locked and carries the reason on to the stages after it. The two flags
// are read and written, so a list must be walked in order with the same pair. A stage without a
// configuration counts as open and leaves the flags alone.
bool C_LBattle::GetLocked(bool& breakLevel, bool& breakScore, const Ref<ModeShoreHoldConfig>& stage) {
  if (!stage || !stage->FightConfig) return false;
  const Ref<CM::FightConfig>& fight = stage->FightConfig;
  const bool s = CheckShoreholdScoreLock(fight->Score);
  const bool l = CheckLevelLock(fight->Range);
  // With the score reached, only an unmet level that is required locks the stage. Without it, an
  // unmet level or a boss requirement does. Example: at score 2, a stage of score 3 that requires
  // the boss is locked and sets a flag, so the following stages are locked whatever their own
  // conditions.
  const bool locked = breakScore || breakLevel || (s ? (!l && fight->RequiredLevel) : (!l || fight->MustKillBoss));
  if (!s && fight->MustKillBoss) breakLevel = true;
  if (!l && fight->RequiredLevel) breakScore = true;
  return locked;
}

// Connects incoming messages to the panel. Weapon notices matter only where the weapon list is
// shown, and showing and updating the play mode share one handler because both mean a fresh read
// of the account.
void C_LBattle::SocketLink() {
  if (showProfile) SocketO->OnWeaponChange->Register(Bind<&C_LBattle::OnWeaponChange>(this));
  SocketO->ShowPlayMode->Register(Bind<&C_LBattle::ShowPlayMode>(this));
  SocketO->UpdatePlayMode->Register(Bind<&C_LBattle::ShowPlayMode>(this));
  SocketO->ReUpdateSelected->Register(Bind<&C_LBattle::ReUpdateSelected>(this));
  SocketO->ChooseMode->Register(Bind<&C_LBattle::ChooseMode>(this));
}

void C_LBattle::SocketUnlink() {
  if (SocketO->ShowPlayMode) {
    SocketO->OnWeaponChange->UnRegister();
    SocketO->ShowPlayMode->UnRegister();
    SocketO->UpdatePlayMode->UnRegister();
    SocketO->ReUpdateSelected->UnRegister();
    SocketO->ChooseMode->UnRegister();
  }
}

void C_LBattle::OnComponentCreate() {
  Ref<C_LBattle> self = SelfRef(this);
  auto query = std::make_shared<BattleQuery>();
  query->panel = self.Shared();
  query->in = SocketI;
  // Asked in the background while the panel is already being built; the rank points arrive later
  // through OnRankInfo.
  Workers::Run(Delegate<BattleQuery::Rank()>(Bind<&BattleQuery::AskRank>(query)))
      .Then(Delegate<void(const BattleQuery::Rank&)>(Bind<&BattleQuery::RankArrived>(query)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&BattleQuery::RankFailed>(query)));
  if (showCharacter) AssetsManager::ShowCharacterPicture(CharacterImage);
  if (startButton) startButton->onClick.AddListener(UiCall<>::Bind<&C_LBattle::HandleStartClick>(self));
  if (campaignButton) campaignButton->onClick.AddListener(UiCall<>::Bind<&C_LBattle::HandleCampaignClick>(self));
  if (rankLockButton) rankLockButton->onClick.AddListener(UiCall<>::Bind<&C_LBattle::OnRankLockedPressed>(self));
  // Must come before ShowPlayMode at the end of this method: ShowProfile does nothing once
  // AccountInfo is set, and ShowPlayMode sets it, so the other order would leave the weapon list
  // unfilled.
  if (showProfile) ShowProfile(true);
  LinkSpecialEntry();
  // Set before the toggles are switched, since that can already fill the list, whose selection and
  // rank rows read the panel through this link.
  if (scrollView) scrollView->C_LBattle_ = this;
  const bool rank = Player() && Player()->ModeType == ModeType::RankShoreHoldSolo;
  if (toggleRank) {
    // The listener is added before the toggle is set, so the starting state can go through the
    // same handler as a later press and fill the list.
    toggleRank->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBattle::OnToggleShoreHoldRankChanged>(self));
    toggleRank->SetIsOn(rank);
  }
  if (toggleShoreHold) {
    toggleShoreHold->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBattle::OnToggleShoreHoldChanged>(self));
    toggleShoreHold->SetIsOn(!rank);
  }
  ShowRankMode();
  // Opened on its own, the panel reads the account and the progress at once.
  ShowPlayMode();
}

void C_LBattle::OnComponentDestroy() {
  UnlinkSpecialEntry();
  if (CharacterImage) CharacterImage->texture = nullptr;
  // These callbacks are bound to this panel, so they are cleared before the panel goes away.
  if (scrollView_Weapon) {
    scrollView_Weapon->OnViewWeapon = nullptr;
    scrollView_Weapon->OnSelectedIndexChanged = nullptr;
    scrollView_Weapon->OnEquipment = nullptr;
  }
  playerWeapons = nullptr;
  AccountInfo = nullptr;
  RankInfo = nullptr;
  Star = nullptr;
  if (scrollView) {
    // The context's links lead back to this panel. The list lets go of it first, then the last use
    // here is dropped.
    scrollView->SetContext(nullptr);
    scrollView->context.reset();
  }
  // The message sets go last, because the links cut above publish through them.
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LBattle::OnRankInfo(RecordAnswer<RS::GetShoreholdRankInfoResponseData> answer) {
  // Hidden before the answer is looked at, so an answer without data also ends the loading state.
  SocketO->HideLoading->Publish();
  // An answer without data keeps the earlier records. The rows are not redrawn here; new points
  // show when a cell is next filled.
  if (answer && answer->Data) RankInfo = answer->Data->Data;
}

void C_LBattle::OnRankInfoFailed() { SocketO->HideLoading->Publish(); }

void C_LBattle::OnProcess(RecordAnswer<RS::GetShoreholdProcessResponseData> answer) {
  try {
    if (answer && answer->Data && answer->Data->Star) Star = answer->Data->Star;
    // Only the campaign rows show stars, so the rank list is left as it is. The refill is needed
    // because the rows carry their star totals with them.
    if (toggleShoreHold && toggleShoreHold->IsOn()) InitPVEMode2(false, true);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LBattle: the progress could not be shown: ") + e.what());
  }
}

void C_LBattle::OnProcessFailed() {}

void C_LBattle::ShowRankMode() {
  List<Ref<ModeShoreHoldConfig>> stages = ConfigDataHelper::GetRankShoreHoldConfig();
  rankHintLevel = 0;
  bool available = false;
  // The first stage alone decides whether the mode is open, but a list with fewer than two stages
  // counts as locked too.
  if (stages && stages->size() >= 2) {
    const Ref<ModeShoreHoldConfig>& first = (*stages)[0];
    const Ref<CM::FightConfig> fight = first ? first->FightConfig : nullptr;
    // Open when the account level is reached or when the stage does not insist on a level.
    if (fight && (CheckLevelLock(fight->Range) || !fight->RequiredLevel)) {
      available = true;
      if (rankImg) rankImg->color = Color::White();
    } else if (fight) {
      // Kept for OnRankLockedPressed, so the popup names the same level as the label.
      rankHintLevel = fight->Range ? fight->Range->Min : 0;
      Write(rankRequireLevelTxt, Str(VelmorExtensions::ToUpperAllFirst(I2(Str("LevelRequired"))).ValueOr("") + ": " +
                                     std::to_string(rankHintLevel)));
    }
  }
  if (!available) {
    if (rankImg) {
      rankImg->color = kRankLocked;
      RectTransform::Of(rankImg->GetTransform().Get())->SetAnchoredPosition({-90.7f, 0});
    }
    if (rankTxt) rankTxt->color = kRankLocked;
    if (rankRequireLevelTxt) rankRequireLevelTxt->color = kRankLocked;
  }
  Show(lockRankObj, !available);
  if (shoreHoldTxt) shoreHoldTxt->SetEnabled(available);
  if (toggleRank) toggleRank->interactable = available;
  // The button lies over the whole toggle and is active only while the mode is locked, so a press
  // then brings up the reason.
  if (rankLockButton) rankLockButton->GetGameObject()->SetActive(!available);
}

void C_LBattle::OnRankLockedPressed() {
  // The toggle may have been opened since the press was possible; there is then nothing to
  // explain.
  if (toggleRank && toggleRank->interactable) return;
  SocketO->ShowPopupOk->Publish(
      Format(UITextContent::RequiresLevel(), {I2(Str("ui_rankmode")).ValueOr(""), std::to_string(rankHintLevel)}));
}

// Reads the account again, asks for the progress in the background and queues a refill. The stars
// of that refill are the ones already known; OnProcess fills the campaign list again when the new
// ones arrive.
void C_LBattle::ShowPlayMode() {
  if (IsDestroyed()) return;
  RecordAnswer<RS::GetAccountResponseData> account;
  try {
    account = SocketI->GetAccount->Call();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LBattle: the account could not be read: ") + e.what());
  }
  // Also reached after a failed read, which leaves the account null; the lists then keep what they
  // show.
  if (!account) return;
  auto query = std::make_shared<BattleQuery>();
  query->panel = SelfRef(this).Shared();
  query->in = SocketI;
  Workers::Run(Delegate<BattleQuery::Process()>(Bind<&BattleQuery::AskProcess>(query)))
      .Then(Delegate<void(const BattleQuery::Process&)>(Bind<&BattleQuery::ProcessArrived>(query)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&BattleQuery::ProcessFailed>(query)));
  AccountInfo = account->Data;
  // Queued, not called here, so the refill runs on the main thread with AccountInfo already
  // stored. RefillLists tests IsDestroyed again because the panel can close before its turn.
  TimeManager::ExecuteOnMainThread(Action(Bind<&C_LBattle::RefillLists>(SelfRef(this))));
}

void C_LBattle::RefillLists() {
  if (IsDestroyed() || !Player()) return;
  // One of the two lists is chosen: any menu mode other than ShoreHold shows the rank episodes.
  const bool shorehold = Player()->MenuMode == ModeType::ShoreHold;
  InitPVEMode2(!shorehold, shorehold);
  ShowRankMode();
}

void C_LBattle::OnToggleShoreHoldChanged(bool on) {
  // Switching modes turns one toggle on and the other off; acting on the "on" change alone fills
  // the list once.
  if (!on || !Player()) return;
  Player()->MenuMode = ModeType::ShoreHold;
  InitPVEMode2(false, true);
}

void C_LBattle::OnToggleShoreHoldRankChanged(bool on) {
  if (!on || !Player()) return;
  // Stored before the list is filled, so a refill after an account read shows this same list.
  Player()->MenuMode = ModeType::RankShoreHoldSolo;
  InitPVEMode2(true, false);
}

void C_LBattle::ReUpdateSelected() {
  if (scrollView) scrollView->ReUpdateSelected();
}

void C_LBattle::ChooseMode(ModeType mode) {
  // Only this mode is handled. It clears the episode toggles and turns on the special entry.
  if (mode != ModeType::TeamDeathMatchPVP) return;
  // Collected on first use and kept, so cells made after that are not in it.
  if (pveModes.empty() && scrollView) pveModes = scrollView->GetComponentsInChildren<Toggle>(true);
  for (const Ref<Toggle>& toggle : pveModes)
    if (toggle) toggle->SetIsOn(false);
  for (const Ref<Toggle>& toggle : pvpModes)
    if (toggle && toggle->GetComponent<ModeItem>()) toggle->SetIsOn(true);
}

// Rebuilds the list for one mode and brings the player, the battle client and the info panel in
// line with the selected stage. The shown callers pass one flag as true and the other as false.
void C_LBattle::InitPVEMode2(bool rank, bool shorehold) {
  if (IsDestroyed() || !Player() || !scrollView) return;
  const Ref<ExtendedPlayerData>& player = Player();
  List<Ref<ModeShoreHoldConfig>> r = ConfigDataHelper::GetRankShoreHoldConfig();
  List<Ref<ModeShoreHoldConfig>> h = ConfigDataHelper::GetShoreHoldConfig();
  // Finds a stage's position by its score, or -1. Null entries and stages without a fight are
  // passed over.
  auto byScore = [](const List<Ref<ModeShoreHoldConfig>>& list, int32_t score) -> int32_t {
    if (list)
      for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] && (*list)[i]->FightConfig && (*list)[i]->FightConfig->Score == score)
          return static_cast<int32_t>(i);
    return -1;
  };
  // An account that has finished the campaign stands past its last episode, which no stage
  // matches: it replays the furthest one, as the battle command does.
  if (shorehold || player->ModeType == ModeType::ShoreHold)
    if (Ref<ModeShoreHoldConfig> playing = ConfigDataHelper::GetShoreHoldConfigToPlay(player->CurrentShoreHoldScore))
      player->CurrentShoreHoldScore = playing->FightConfig->Score;
  // 1. The current stage's map.
  if (player->ModeType == ModeType::RankShoreHoldSolo) {
    const int32_t at = byScore(r, player->CurrentRankShoreHoldScore);
    if (at >= 0)
      player->SetMapName((*r)[static_cast<size_t>(at)]->FightConfig->MapName);
    else
      Debug::LogWarning("C_LBattle: no rank stage for the current score");
  } else if (player->ModeType == ModeType::ShoreHold) {
    const int32_t at = byScore(h, player->CurrentShoreHoldScore);
    if (at >= 0) {
      // The stage is handed to the battle client, which plays the level it chooses.
      const Ref<ModeShoreHoldConfig>& stage = (*h)[static_cast<size_t>(at)];
      int32_t level = GetCampaignProcess(player->CurrentShoreHoldScore);
      if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) {
        // The client is given the stage first and the progress is read from the player afterwards,
        // so the map below belongs to the level chosen in that call. Without a client, the
        // account's own progress decides.
        battle->SetMyStageFightConfig(stage, -1, ModeType::DeathMatchPVE);
        level = player->CurrentShoreHoldProgress;
      }
      player->SetMapName(MapOf(stage, level));
    } else
      Debug::LogWarning("C_LBattle: no stage for the current score");
  }
  // 2. The selected position.
  int32_t selected = 0;
  // A score that no stage matches gives -1, which becomes the first row. The position is found in
  // the configuration list and used below as a row number, so both orders have to agree.
  if (rank) selected = std::max(0, byScore(r, player->CurrentRankShoreHoldScore));
  if (shorehold) selected = std::max(0, byScore(h, player->CurrentShoreHoldScore));
  // 3. The lists in their Index order.
  auto ordered = [](const List<Ref<ModeShoreHoldConfig>>& list) {
    std::vector<Ref<ModeShoreHoldConfig>> out;
    if (!list) return out;
    // Collects the stages by Index 0, 1, 2 and so on. The first entry with a given Index is taken;
    // duplicates, gaps and indices beyond the list's size are left out. Three stages with Index 0,
    // 2 and 2 give two rows.
    for (size_t i = 0; i < list->size(); ++i)
      for (const Ref<ModeShoreHoldConfig>& s : *list)
        if (s && s->Index == static_cast<int32_t>(i)) {
          out.push_back(s);
          break;
        }
    return out;
  };
  const std::vector<Ref<ModeShoreHoldConfig>> rr = rank ? ordered(r) : std::vector<Ref<ModeShoreHoldConfig>>();
  const std::vector<Ref<ModeShoreHoldConfig>> hh = shorehold ? ordered(h) : std::vector<Ref<ModeShoreHoldConfig>>();
  // 4. The rows.
  bool rankLevel = false, rankScore = false, mainLevel = false, mainScore = false;
  std::vector<CampaignRow> cells;
  const size_t count = rr.size() + hh.size();
  for (size_t i = 0; i < count; ++i) {
    Ref<ModeShoreHoldConfig> rs, hs;
    // With both lists the rows are merged by MainMenuIndex. A number that no stage claims leaves
    // both references null and becomes a row without a stage.
    if (rank && shorehold) {
      for (const auto& s : rr)
        if (s->MainMenuIndex == static_cast<int32_t>(i)) rs = s;
      for (const auto& s : hh)
        if (s->MainMenuIndex == static_cast<int32_t>(i)) hs = s;
    } else if (!rr.empty()) {
      rs = i < rr.size() ? rr[i] : nullptr;
    } else {
      hs = i < hh.size() ? hh[i] : nullptr;
    }
    if (rs) {
      // GetLocked stands first on purpose: it has to run for every rank stage, because it also
      // updates the flags for the rows that follow. Behind the score test it would sometimes be
      // skipped.
      const bool locked = GetLocked(rankLevel, rankScore, rs) ||
                          (rs->FightConfig && CheckRankShoreHoldRecommended(rs->FightConfig->RequiredScore));
      const int32_t progress = rs->FightConfig ? GetCampaignProcess(rs->FightConfig->Score) : 0;
      cells.push_back(std::make_shared<CampaignCellDto>(locked, nullptr, rs, toggleGroup.Get(), progress, 0, false));
    } else if (hs) {
      const bool locked = GetLocked(mainLevel, mainScore, hs);
      const int32_t progress = hs->FightConfig ? GetCampaignProcess(hs->FightConfig->Score) : 0;
      const int32_t stars = hs->Index < 0 ? 0 : GetTotalPreStar(hs->Index);
      // The boss result shares the star table with the levels under its own key: Index 3 reads key
      // 4000, while its levels use 31 to 39.
      const bool boss = GetStar(hs->Index * 1000 + 1000) > 0;
      cells.push_back(std::make_shared<CampaignCellDto>(locked, hs, nullptr, toggleGroup.Get(), progress, stars, boss));
    } else {
      cells.push_back(std::make_shared<CampaignCellDto>(false, nullptr, nullptr, toggleGroup.Get(), 0, 0, false));
    }
  }
  // 5. The context, relinked on every refill.
  auto ctx = std::make_shared<LCampaign::CampaignScrollViewContext>();
  // The links are added to a context made for this refill, so they do not pile up on an older one.
  // UpdateData swaps it in for the list's previous context.
  ctx->SocketO_ShowPopupOk.AddListener(Bind<&C_LBattle::ForwardPopupOk>(this));
  ctx->SocketO_ShowDownloadAssetBundle.AddListener(Bind<&C_LBattle::ForwardDownload>(this));
  ctx->SocketI_GetFileInfos.Register(Bind<&C_LBattle::AskFileInfos>(this));
  ctx->SocketO_ChooseModeAndMap.AddListener(Bind<&C_LBattle::ForwardChooseModeAndMap>(this));
  ctx->SocketO_ShowCampaignInfo.AddListener(Bind<&C_LBattle::OnShowCampaignInfo>(this));
  ctx->SocketO_ShowShoreholdInfo.AddListener(Bind<&C_LBattle::OnShowShoreholdInfo>(this));
  // Set before the rows are handed over, so the cells filled first already find their selected
  // state.
  ctx->selectedIndex = selected;
  scrollView->UpdateData(std::move(cells), ctx);
  // Comes after UpdateData because scrolling is limited by the number of rows now in the list.
  scrollView->UpdateSelection(selected);
  // 6. The selected stage goes to the right panel, and is chosen when open.
  const std::vector<Ref<ModeShoreHoldConfig>>& chosenList = rank ? rr : hh;
  if ((rank || shorehold) && static_cast<size_t>(selected) < chosenList.size()) {
    // Fresh flags judge the stage by its own conditions, without a lock carried over from the
    // stages before it.
    bool fl = false, fs = false;
    const Ref<ModeShoreHoldConfig>& stage = chosenList[static_cast<size_t>(selected)];
    const bool locked = GetLocked(fl, fs, stage);
    const ModeType mode = rank ? ModeType::RankShoreHoldSolo : ModeType::ShoreHold;
    // Sent for a locked stage too, so the info panel follows the selection; the third argument
    // tells it whether the stage is open.
    OnShowShoreholdInfo(stage, -1, !locked, mode);
    if (!locked) {
      player->ChooseMode(mode, selected);
      // A rank stage and its map go to the battle client and the player where it is chosen (a
      // campaign stage went with the current stage above), so Start plays it and never a stage an
      // earlier battle left there.
      if (std::shared_ptr<IBattleClient> battle = rank ? IBattleClient::Current() : nullptr) {
        battle->SetMyStageFightConfig(stage, -1, ModeType::RankShoreHoldSolo);
        if (stage->FightConfig) player->SetMapName(stage->FightConfig->MapName);
      }
    }
  } else if (rank || shorehold) {
    Debug::LogWarning("C_LBattle: the selected stage is outside the list");
  }
  // 7. The special-mode entry follows the account's level and the mode's switch.
  if (pvpModeItem) pvpModeItem->UpdateSpecialMode();
}

// This and the following forwarders let the list's context and the special-mode entry send
// messages without knowing the panel's own message sets.
void C_LBattle::ForwardPopupOk(Str text) { SocketO->ShowPopupOk->Publish(text); }

void C_LBattle::ForwardDownload(Str name, Action action) { SocketO->ShowDownloadAssetBundle->Publish(name, action); }

void C_LBattle::ForwardChooseModeAndMap(ModeType mode, int32_t index) {
  SocketO->ChooseModeAndMap->Publish(mode, index);
}

List<Ref<MetaFileInfo>> C_LBattle::AskFileInfos() { return SocketI->GetFileInfos->Call(); }

void C_LBattle::OnShowCampaignInfo(Ref<CM::CampaignConfig> config, int32_t index, bool locked) {
  SocketO->ShowCampaignInfo->Publish(config, index, locked);
}

void C_LBattle::LinkSpecialEntry() {
  if (!pvpModeItem) return;
  // These links mirror the ones InitPVEMode2 gives to the context. They are made once, so each
  // needs its counterpart in UnlinkSpecialEntry, bound to the same method and object for the
  // removal to match.
  pvpModeItem->SocketI_GetFileInfos.Register(Bind<&C_LBattle::AskFileInfos>(this));
  pvpModeItem->SocketO_ShowDownloadAssetBundle.AddListener(Bind<&C_LBattle::ForwardDownload>(this));
  pvpModeItem->SocketO_ShowPopupOk.AddListener(Bind<&C_LBattle::ForwardPopupOk>(this));
  pvpModeItem->SocketO_ShowCampaignInfo.AddListener(Bind<&C_LBattle::OnShowCampaignInfo>(this));
  pvpModeItem->SocketO_ShowShoreholdInfo.AddListener(Bind<&C_LBattle::OnShowShoreholdInfo>(this));
}

void C_LBattle::UnlinkSpecialEntry() {
  if (!pvpModeItem) return;
  pvpModeItem->SocketI_GetFileInfos.UnRegister();
  pvpModeItem->SocketO_ShowDownloadAssetBundle.RemoveListener(Bind<&C_LBattle::ForwardDownload>(this));
  pvpModeItem->SocketO_ShowPopupOk.RemoveListener(Bind<&C_LBattle::ForwardPopupOk>(this));
  pvpModeItem->SocketO_ShowCampaignInfo.RemoveListener(Bind<&C_LBattle::OnShowCampaignInfo>(this));
  pvpModeItem->SocketO_ShowShoreholdInfo.RemoveListener(Bind<&C_LBattle::OnShowShoreholdInfo>(this));
}

void C_LBattle::OnShowShoreholdInfo(Ref<ModeShoreHoldConfig> stage, int32_t index, bool unlocked, ModeType mode) {
  // Not while a main-mode battle scene is being let go.
  if (Config::IsBattle) return;
  SocketO->ShowShoreholdInfo->Publish(stage, index, unlocked, mode);
}

// True means the map can be loaded now. False means either that there is no name or that a
// download has been offered.
bool C_LBattle::CheckAssetBundle(const Str& name) {
  if (name.IsNullOrEmpty()) return false;
  Ref<CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(name);
  // A map the manifest does not list is built in: its scene is registered by name.
  if (!entry) return true;
  // The file alone is not enough: the stored record must also carry the manifest's version, so an
  // outdated bundle is downloaded again.
  if (VMF_FileHelper::Exists(name, true)) {
    List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos->Call();
    if (files)
      for (const Ref<MetaFileInfo>& f : *files)
        if (f && f->Name == name && f->Version == entry->Version) return true;
  }
  // No follow-up action is sent, so Start has to be pressed again after the download.
  SocketO->ShowDownloadAssetBundle->Publish(name, nullptr);
  return false;
}

void C_LBattle::HandleStartClick() {
  const Ref<ExtendedPlayerData>& player = Player();
  // The map name is lower-cased for the bundle lookup, with invariant rules, so the result does
  // not depend on the device's language.
  if (!player || !CheckAssetBundle(InvariantCase::ToLower(player->MapName))) return;
  try {
    // Refreshes the player from the account before matchmaking. If the read fails, the start goes
    // on with the data already held.
    if (auto account = SocketI->GetAccount->Call(); account && account->Data) player->Convert(account->Data);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LBattle: the account could not be read: ") + e.what());
  }
  // The matchmaking view is requested first and this layer is hidden last, after the top bar, the
  // loading overlay and the lobby have been dealt with.
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideAndLeaveLobby->Publish(false);
  SocketO->HideThis->Publish();
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::MainToPlay);
}

void C_LBattle::HandleCampaignClick() {
  // The campaign is played alone: a team lobby is left first, once the player agrees.
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  // A lobby holding one user does not count as a team, so the campaign opens directly.
  if (hub && hub->GetUserInLobby().size() > 1) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::LeaveLobby(),
                                                        Action(Bind<&C_LBattle::LeaveLobby>(SelfRef(this))), Action());
    return;
  }
  SocketO->ShowCampaign->Publish();
}

// Only leaves the lobby and announces the change; opening the campaign takes another press of the
// button.
void C_LBattle::LeaveLobby() {
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) {
    hub->LeaveLobby();
    hub->RaiseLobbyInfoChange();
  }
}

// ---- the weapon list ---------------------------------------------------------------------------

void C_LBattle::ShowProfile(bool firstScroll) {
  // Works once: with an account already stored, neither the read nor the list setup is repeated.
  if (!AccountInfo) {
    SocketO->ShowLoading->Publish();
    try {
      if (auto account = SocketI->GetAccount->Call(); account && account->Data) AccountInfo = account->Data;
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("C_LBattle: the account could not be read: ") + e.what());
    }
    if (AccountInfo) playerWeapons = AccountInfo->WeaponInfos;
    // Also runs after a failed read, with no weapons, so the list is still linked and shown.
    InitWeapon(firstScroll);
    SocketO->HideLoading->Publish();
  }
}

void C_LBattle::InitWeapon(bool firstScroll) {
  if (!scrollView_Weapon) return;
  // A copy: the front swap must not reorder the account record's own list.
  List<Ref<CM::WeaponInfo>> weapons =
      playerWeapons ? New<ListVec<Ref<CM::WeaponInfo>>>(*playerWeapons) : NewList<Ref<CM::WeaponInfo>>();
  weaponIndex = -1;
  for (size_t i = 0; i < weapons->size(); ++i)
    if ((*weapons)[i] && (*weapons)[i]->WeaponState == CE::WeaponState::Equipped) {
      weaponIndex = static_cast<int32_t>(i);
      break;
    }
  // Without an equipped weapon there is nothing to bring to the front; the list opens on its first.
  if (firstScroll && weaponIndex > 0) std::swap((*weapons)[0], (*weapons)[static_cast<size_t>(weaponIndex)]);
  // After the swap the chosen weapon is at 0. On later calls the equipped weapon keeps its own
  // position, and -1 is left for an empty list.
  if (firstScroll || weaponIndex < 0) weaponIndex = weapons->empty() ? -1 : 0;
  // The copy that is shown becomes the panel's list, so an index coming back from the list finds
  // the same weapon in HandleViewWeapon.
  playerWeapons = weapons;
  scrollView_Weapon->OnViewWeapon = Bind<&C_LBattle::HandleViewWeapon>(this);
  scrollView_Weapon->OnSelectedIndexChanged = Bind<&C_LBattle::HandleSelectedWeapon>(this);
  scrollView_Weapon->OnEquipment = Bind<&C_LBattle::HandleEquipWeapon>(this);
  scrollView_Weapon->Show(playerWeapons, weaponIndex, firstScroll);
}

void C_LBattle::HandleViewWeapon(int32_t index) {
  // Indices come from the list widget and are checked because the weapons may have been replaced
  // since it was filled.
  if (!playerWeapons || index < 0 || static_cast<size_t>(index) >= playerWeapons->size()) return;
  const Ref<CM::WeaponInfo>& info = (*playerWeapons)[static_cast<size_t>(index)];
  if (Ref<CM::Weapon> weapon = info ? ConfigDataHelper::GetWeaponById(info->WeaponID) : nullptr)
    SocketO->ShowArsenalAccessory->Publish(weapon);
}

void C_LBattle::HandleEquipWeapon(int32_t weaponId) {
  // Raised before the worker starts; OnEquipDone takes it down after success and failure alike.
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<EquipCall>();
  call->panel = SelfRef(this).Shared();
  call->in = SocketI;
  call->weaponId = weaponId;
  Workers::Run(Delegate<EquipCall::Answer()>(Bind<&EquipCall::Ask>(call)))
      .Then(Delegate<void(const EquipCall::Answer&)>(Bind<&EquipCall::Arrived>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&EquipCall::Failed>(call)));
}

void C_LBattle::OnEquipDone() { SocketO->HideLoading->Publish(); }

void C_LBattle::OnWeaponChange(List<Ref<CM::WeaponInfo>> weapons) {
  auto change = std::make_shared<WeaponChange>();
  change->panel = SelfRef(this).Shared();
  change->weapons = std::move(weapons);
  // Moves the notice to the main thread, since applying it rebuilds the weapon list. The panel
  // travels as a weak reference.
  TimeManager::ExecuteOnMainThread(Action(Bind<&WeaponChange::Apply>(change)));
}

void C_LBattle::ApplyWeaponChange(List<Ref<CM::WeaponInfo>> weapons) {
  // The account record is updated along with the panel's list, so later readers of either see the
  // same weapons.
  if (AccountInfo) AccountInfo->WeaponInfos = weapons;
  playerWeapons = std::move(weapons);
  // Not a first showing, so the weapons keep their order and the list does not jump back to its
  // start.
  InitWeapon(false);
}

// ---- the layer ---------------------------------------------------------------------------------

void E_LBattle::SocketLink() { C_LBattle = GetComponent<::C_LBattle>(); }

Str E_LBattle::GetLayerName() { return LayerName::Battle(); }

namespace {

Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, int fontSize) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White(), TextAnchor::MiddleLeft);
  return t;
}

// Returns the object and not its image, because callers switch these marks on and off as a whole.
Ref<GameObject> Mark(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, Color c) {
  Ref<Image> image = LayerTemplates::AddPanel(parent, name, c);
  LayerTemplates::Place(image->GetGameObject(), at, size);
  return image->GetGameObject();
}

// One row of the list: name, energy, lock, stars, the ten stage marks, the boss marks.
Ref<GameObject> CellTemplate(const Ref<GameObject>& parent) {
  Ref<GameObject> g = RectTransform::Create("CellTemplate", parent->GetTransform());
  LayerTemplates::Place(g, {0, 0}, {480, 110});
  g->AddComponent<Image>()->color = Color(0.15f, 0.17f, 0.2f, 1);
  Ref<CampaignScrollViewCell> cell = g->AddComponent<CampaignScrollViewCell>();
  // The row's toggle and its press share the row: the toggle (refusing while the row is locked)
  // answers first, then the press, which explains a lock or chooses the row and leaves its
  // toggle on.
  cell->myToggle = g->AddComponent<Toggle>();
  cell->pressButton = g->AddComponent<Button>();
  cell->deActiveObj = Mark(g, "Normal", {0, 0}, {480, 110}, Color(0, 0, 0, 0));
  cell->activeObj = Mark(g, "Selected", {0, 0}, {480, 110}, Color(1, 0.8f, 0.2f, 0.2f));
  // The two name labels lie on the same spot. UpdateContent enables one of them according to the
  // kind of row.
  cell->nameTxt = Label(g, "Name", {-100, 30}, {260, 30}, 22);
  cell->name2Txt = Label(g, "RankName", {-100, 30}, {260, 30}, 22);
  // What the episode costs, after the energy icon.
  cell->energyBadge = RectTransform::Create("Energy", g->GetTransform());
  LayerTemplates::Place(cell->energyBadge, {190, 30}, {80, 30});
  cell->energyTxt = LayerTemplates::AddFigure(cell->energyBadge, "Amount", "EnergyIcon", {0, 0}, {80, 30}, 18);
  cell->lockObj = Mark(g, "Lock", {190, 0}, {40, 40}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  cell->StartParent = RectTransform::Create("Stars", g->GetTransform());
  LayerTemplates::Place(cell->StartParent, {-180, -20}, {120, 30});
  for (size_t s = 0; s < cell->StartImgs.size(); ++s) {
    cell->StartImgs[s] = LayerTemplates::AddPanel(cell->StartParent, "Star" + std::to_string(s), Color::White());
    // Centres the stars around the middle one, 40 apart: -40, 0 and 40.
    LayerTemplates::Place(cell->StartImgs[s]->GetGameObject(), {-40.0f + 40.0f * static_cast<float>(s), 0}, {30, 30});
  }
  cell->otherImg = LayerTemplates::AddPanel(g, "Open", Color(0.3f, 0.8f, 0.3f, 1));
  // The episode's stars earned out of all it gives, after the star icon.
  cell->subProgressObj = RectTransform::Create("StarTally", g->GetTransform());
  LayerTemplates::Place(cell->subProgressObj, {-40, -20}, {100, 30});
  cell->subProgressTxt = LayerTemplates::AddFigure(cell->subProgressObj, "Stars27", "StarIcon", {0, 0}, {100, 30}, 18);
  cell->rankPointImg = Mark(g, "RankPoints", {120, -20}, {120, 30}, Color(0.5f, 0.3f, 0.1f, 1));
  cell->rankPointTxt = Label(cell->rankPointImg, "Points", {0, 0}, {120, 30}, 18);
  for (size_t j = 0; j < cell->ActiveImgs.size(); ++j) {
    // Every mark gets a slot of its own, because UpdateContent hides a mark's parent when the
    // stage has no such level. Placed directly on the row, the mark would take the whole row with
    // it.
    Ref<GameObject> slot = RectTransform::Create("Stage" + std::to_string(j), g->GetTransform());
    LayerTemplates::Place(slot, {-200.0f + 30.0f * static_cast<float>(j), -45}, {24, 12});
    cell->ActiveImgs[j] = Mark(slot, "Done", {0, 0}, {24, 12}, Color(0.9f, 0.7f, 0.1f, 1))->AddComponent<CanvasGroup>();
    // There may be fewer running markers than stage marks, hence the test.
    if (j < cell->RunActiveImgs.size())
      cell->RunActiveImgs[j] = LayerTemplates::AddPanel(slot, "Current", Color(1, 1, 1, 0.6f));
  }
  for (size_t j = 0; j < cell->effects.size(); ++j) {
    // Each group spans three slots: group 0 is centred at -170 and 90 wide, over the slots at
    // -200, -170 and -140.
    cell->effects[j] = Mark(g, "Group" + std::to_string(j), {-170.0f + 90.0f * static_cast<float>(j), -45}, {90, 16},
                            Color(1, 1, 1, 0.3f));
    cell->effect2s[j] = Mark(g, "GroupGlow" + std::to_string(j), {-170.0f + 90.0f * static_cast<float>(j), -45},
                             {90, 16}, Color(1, 0.9f, 0.4f, 0.3f));
  }
  cell->bossObj = Mark(g, "Boss", {120, -45}, {30, 30}, Color(0.6f, 0.1f, 0.1f, 1));
  // The three boss states are children of the boss mark, so hiding that mark on a rank row hides
  // them as well.
  cell->bossActive = Mark(cell->bossObj, "Open", {0, 0}, {30, 30}, Color(1, 0.3f, 0.3f, 1));
  cell->bossDone = Mark(cell->bossObj, "Beaten", {0, 0}, {30, 30}, Color(0.3f, 1, 0.3f, 1));
  cell->bossRunActive = Mark(cell->bossObj, "Running", {0, 0}, {36, 36}, Color(1, 1, 1, 0.4f));
  cell->normalRankColor = kRankName;
  // Switched off so the pattern does not show as a row of its own.
  g->SetActive(false);
  return g;
}

}  // namespace

namespace {

// Where the panel's parts stand: the battle layer spreads them over the screen, the main menu
// keeps them in one column beside its own buttons.
struct PanelPlaces {
  // Both templates fill these members by position in a brace list, so a new one in the middle
  // would shift the values after it.
  Vector2 modes, list, listSize, campaign, start, special, buttonSize;
  // One of the two mode toggles; they stand side by side, centred on `modes`.
  Vector2 toggleSize{280, 80};
  Vector2 specialSize{300, 90};
};

// The panel's toggles, list, buttons and special-mode entry under `root`.
Ref<::C_LBattle> AddPanelParts(const Ref<GameObject>& root, const PanelPlaces& at) {
  Ref<::C_LBattle> panel = root->AddComponent<::C_LBattle>();

  // The two-way toggle: the ordinary episodes or the rank episodes.
  const float w = at.toggleSize.x, h = at.toggleSize.y, apart = w / 2 + 10;
  Ref<GameObject> modes = RectTransform::Create("Modes", root->GetTransform());
  // Two toggles with a gap of 20: at a width of 280 the strip is 580 wide and the toggles are
  // centred at -150 and 150.
  LayerTemplates::Place(modes, at.modes, {2 * w + 20, h});
  Ref<ToggleGroup> modeGroup = modes->AddComponent<ToggleGroup>();
  // One of the two modes stays selected; pressing the active toggle again does not leave the list
  // without a mode.
  modeGroup->allowSwitchOff = false;
  Ref<GameObject> shore = RectTransform::Create("ShoreHold", modes->GetTransform());
  LayerTemplates::Place(shore, {-apart, 0}, at.toggleSize);
  shore->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
  panel->toggleShoreHold = shore->AddComponent<Toggle>();
  panel->toggleShoreHold->SetGroup(modeGroup.Get());
  panel->shoreHoldTxt = Label(shore, "Caption", {0, 0}, at.toggleSize, 26);
  static_cast<Text*>(panel->shoreHoldTxt.Get())->SetText(I2(Str("ui_mode_campaign")));
  Ref<GameObject> rank = RectTransform::Create("Rank", modes->GetTransform());
  LayerTemplates::Place(rank, {apart, 0}, at.toggleSize);
  rank->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
  // The rank mode's picture on its toggle, which slides aside while the mode is locked.
  Ref<GameObject> picture = Mark(rank, "Picture", {-w / 2 + 30, 0}, {40, 40}, Color(0.8f, 0.6f, 0.2f, 1));
  panel->rankImg = picture->GetComponent<Image>();
  // Lets a press on the picture go through to the toggle beneath it.
  panel->rankImg->raycastTarget = false;
  panel->toggleRank = rank->AddComponent<Toggle>();
  panel->toggleRank->SetGroup(modeGroup.Get());
  // Between the picture (also where it slides to while locked) and the lock mark, so the caption
  // is never drawn over either.
  panel->rankTxt = Label(rank, "Caption", {0, h / 8}, {w - 110, h / 2}, 26);
  panel->rankTxt->SetText(I2(Str("ui_mode_rank")));
  panel->rankRequireLevelTxt = Label(rank, "RequiredLevel", {0, -h / 3}, {w, h / 3}, 18);
  panel->lockRankObj = Mark(rank, "Lock", {w / 2 - 30, 0}, {40, 40}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  panel->rankLockButton = LayerTemplates::AddButton(rank, "Locked", Str(""));
  LayerTemplates::Place(panel->rankLockButton->GetGameObject(), {0, 0}, at.toggleSize);

  // The list of episodes.
  Ref<GameObject> list = RectTransform::Create("Campaigns", root->GetTransform());
  LayerTemplates::Place(list, at.list, at.listSize);
  panel->toggleGroup = list->AddComponent<ToggleGroup>();
  // The rows may all be off: ChooseMode clears them when the special entry is chosen.
  panel->toggleGroup->allowSwitchOff = true;
  panel->scrollView = list->AddComponent<LCampaign::CampaignScrollView>();
  // One row height apart, whatever the list's height.
  panel->scrollView->cellInterval = 110.0f / at.listSize.y;
  panel->scrollView->cellTemplate = CellTemplate(root);

  panel->campaignButton = LayerTemplates::AddButton(root, "Campaign", I2(Str("ui_campaign_map")));
  LayerTemplates::Place(panel->campaignButton->GetGameObject(), at.campaign, at.buttonSize);
  panel->startButton = LayerTemplates::AddButton(root, "Start", I2(Str("start")));
  LayerTemplates::Place(panel->startButton->GetGameObject(), at.start, at.buttonSize);

  // The special-mode entry: the player's current online mode.
  Ref<GameObject> special = RectTransform::Create("SpecialMode", root->GetTransform());
  LayerTemplates::Place(special, at.special, at.specialSize);
  // Its face takes the press that chooses it.
  special->AddComponent<Image>()->color = Color(0.16f, 0.2f, 0.28f, 1);
  Ref<Text> specialCaption = Label(special, "Caption", {-20, 0}, {at.specialSize.x - 60, at.specialSize.y}, 24);
  specialCaption->SetText(I2(Str("ui_mode_special")));
  panel->pvpModeItem = special->AddComponent<ModeItem>();
  panel->pvpModeItem->isSpecialMode = true;
  panel->pvpModeItem->myToggle = special->AddComponent<Toggle>();
  // ChooseMode turns on the toggles of this list that carry a ModeItem, so the entry has to be
  // registered here.
  panel->pvpModes.push_back(panel->pvpModeItem->myToggle);
  panel->pvpModeItem->lockObj = Mark(special, "Lock", {120, 0}, {40, 40}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  return panel;
}

// The panel the main menu carries: its modes, episodes, the campaign map and Start in the column
// between the soldier and the menu's right-hand buttons; the menu shows its own soldier and gear.
Ref<VMF_UIComponent> BuildMenuPanel(const Ref<GameObject>& content) {
  Ref<GameObject> group = RectTransform::Create("BattlePanel", content->GetTransform());
  RectTransform::Of(group->GetTransform().Get())->Stretch();
  PanelPlaces at{{402, 315}, {402, 0}, {484, 380}, {282, -265}, {522, -265}, {402, 240}, {230, 90}};
  // Two toggles of 232 and the gap of 20 make 484, the width of the list below them.
  at.toggleSize = {232, 70};
  at.specialSize = {300, 60};
  // The menu's rank rows read this panel's records through their list: the layer-wide lookup
  // stays the battle layer's.
  return AddPanelParts(group, at);
}

}  // namespace

void E_LBattle::RegisterTemplate() {
  // The main menu carries the panel too, wired by the menu's own route.
  E_LMainMenu::AddPart(&BuildMenuPanel);
  // Beside it, the campaign panel that shows the stage it picks.
  E_LMainMenu::AddPart(&C_LCampaign_RightPanel::BuildOnMainMenu);
  const std::string path = LayerTemplates::PathOf("E_LBattle");
  // A path already registered keeps its template.
  if (Templates::Contains(path)) return;
  // Only the recipe is stored here; the objects are made when it runs.
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LBattle");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    const PanelPlaces at{{0, 385}, {-300, -40}, {484.55f, 770}, {300, -300}, {300, -420}, {300, -180}, {300, 110}};
    Ref<::C_LBattle> panel = AddPanelParts(root, at);
    // On its own object: a second battle layer's copy removes only that object.
    Ref<GameObject> rankInfo = RectTransform::Create("RankModeConfigInfo", root->GetTransform());
    rankInfo->AddComponent<RankModeConfigInfo>();
    // The campaign button is placed a second time to make it 90 high, while Start keeps the 110 of
    // the shared button size.
    LayerTemplates::Place(panel->campaignButton->GetGameObject(), at.campaign, {300, 90});

    // The soldier's picture and the player's weapons beside the episodes.
    panel->showCharacter = true;
    // SocketLink and OnComponentCreate read this flag, so it is set while the template is built.
    // The main menu's panel does not set it, and there the weapon list and its notices are left
    // out.
    panel->showProfile = true;
    Ref<GameObject> picture = RectTransform::Create("CharacterImage", root->GetTransform());
    LayerTemplates::Place(picture, {300, 160}, {480, 360});
    panel->CharacterImage = picture->AddComponent<RawImage>();
    panel->CharacterImage->raycastTarget = false;
    // The template sets no texture, so the picture starts disabled.
    panel->CharacterImage->SetEnabled(false);
    Ref<GameObject> weapons = RectTransform::Create("Weapons", root->GetTransform());
    LayerTemplates::Place(weapons, {720, -40}, {320, 770});
    panel->scrollView_Weapon = BattleWeaponList::AddTo(weapons);

    Ref<E_LBattle> entity = root->AddComponent<E_LBattle>();
    LayerTemplates::Finish(entity, {panel}, true, 0, false);
    return root;
  });
}
