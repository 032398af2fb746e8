// The rank map, its items and the rank panel; the layer's entity and its template.
#include "ui/screens/maps/CampaignRank.h"

#include <cmath>
#include <memory>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "services/ApiEnvelopes.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/CampaignNodeMap.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using ModeType = LCampaign::ModeType;
using RankAnswer = shell_detail::RowNames::RecordAnswer<RS::GetShoreholdRankInfoResponseData>;

namespace {

// OnEpisodeSelected and the template both set the row at this height, so the row moves only
// sideways when an episode is chosen. Change it here and both follow.
constexpr float kRowY = -39;
constexpr float kRowOrigin = -975;

// The helpers from here to WidthOf accept a null reference and then do nothing, so a template may
// leave out an optional part without a check at each call.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Enable(const Ref<Image>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

void Alpha(const Ref<CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

void Write(const Ref<Text>& t, const std::string& s) {
  if (t) t->SetText(Str(s));
}

std::string Upper(const Str& s) { return InvariantCase::ToUpper(s).ValueOr(""); }

// Gives null for a null object. Callers either test the result or have already tested the object
// they pass in.
RectTransform* RectOf(const Ref<GameObject>& g) { return g ? RectTransform::Of(g->GetTransform().Get()) : nullptr; }

// Only x of the size changes and the height is written back as read, so a row or item keeps its
// height while it opens and closes.
void SetWidth(const Ref<GameObject>& g, float width) {
  if (RectTransform* rt = RectOf(g)) rt->SetSizeDelta({width, rt->SizeDelta().y});
}

// Zero for an object without a rect. OnEpisodeSelected takes that as not yet open, and
// OnEpisodeDeselect as not yet closed.
float WidthOf(const Ref<GameObject>& g) {
  RectTransform* rt = RectOf(g);
  return rt ? rt->SizeDelta().x : 0;
}

// A rank stage is held back by level when it asks for one and the account is below its minimum.
bool HeldBackByLevel(const Ref<CM::ModeShoreHoldConfig>& stage) {
  const Ref<CM::FightConfig>& fight = stage->FightConfig;
  return fight && fight->RequiredLevel && !C_LShoreHold::CheckLevelLock(fight->Range);
}

// The map's record query, answered on the main loop while the map lives.
struct RankQuery {
  // The map is held weakly and the socket set strongly: the question can still be put through a
  // live set after the map has gone, and the answer is then dropped in Arrived or Failed.
  std::weak_ptr<C_LShoreHoldRank> map;
  Ref<SocketI_LShoreHold> in;
  // Runs as the job given to Workers::Run, so whatever is registered on this socket must not touch
  // UI objects. Changes to the screen belong in Arrived and Failed.
  RankAnswer Ask() const { return in->GetShoreholdRankInfo->Call(); }
  void Arrived(const RankAnswer& answer) {
    if (auto m = map.lock(); m && !m->IsDestroyed()) m->OnRankInfo(answer);
  }
  void Failed(std::exception_ptr) {
    if (auto m = map.lock(); m && !m->IsDestroyed()) m->OnRankInfoFailed();
  }
};

}  // namespace

// ---- an item of the row ------------------------------------------------------------------------

namespace LRank {

// The listener goes on before the map fills the item, so a later SetIsOn from the map is heard as
// a click would be. The second listener, for episodes still to come, is added by
// CheckAndSetConstructionMap.
void RankMapItem::Awake() {
  if (myToggle)
    myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&RankMapItem::HandleMyToggleChanged>(SelfRef(this)));
  isUnderConstruction = false;
  Show(UnderConstruction, false);
}

void RankMapItem::OnDestroy() {
  if (myToggle) {
    myToggle->onValueChanged.RemoveListener(UiCall<bool>::Bind<&RankMapItem::HandleMyToggleChanged>(SelfRef(this)));
    // Only items that went through the construction branch added this listener, and the flag
    // records it.
    if (constructionListener_)
      myToggle->onValueChanged.RemoveListener(
          UiCall<bool>::Bind<&RankMapItem::ShowPopupUnderConstruction>(SelfRef(this)));
  }
  SocketO_MapOpen.RemoveAllListener();
}

// Called from the map's OnComponentAwake, ahead of any fill. CheckAndSetConstructionMap needs the
// map to look up the neighbouring item. A slot without a sprite keeps the background it has.
void RankMapItem::InitRef(C_LShoreHoldRank* map, ToggleGroup* group, const Ref<UiSprite>& sprite) {
  c_LShoreHoldRank = map;
  if (myToggle) myToggle->SetGroup(group);
  if (MapBg && sprite) MapBg->sprite = sprite;
}

// The order matters. The three fields come first because every later step reads them, and the
// construction check comes before UpdateLockInfo because it may clear isLock, which UpdateLockInfo
// turns into panes and a usable or blocked toggle.
void RankMapItem::InitRankMap(const Ref<RankInfoItem>& record, int32_t episode, bool unlocked) {
  zdRankScore = episode;
  infoItem = record;
  isLock = !unlocked;
  CheckAndSetConstructionMap();
  UpdateMapInfo();
  UpdateRankInfo();
  UpdateLockInfo();
}

void RankMapItem::CheckAndSetConstructionMap() {
  Ref<CM::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldRankConfigByScore(zdRankScore);
  // A stage counts as made only when it has a fight config with FightLevels. Everything below is
  // for an episode that lacks one of these.
  if (stage && stage->FightConfig && stage->FightConfig->FightLevels) return;
  isUnderConstruction = true;
  // An episode still to be made opens (to say it is coming) once the one before it is open.
  if (c_LShoreHoldRank && zdRankScore > 0 &&
      static_cast<size_t>(zdRankScore) <= c_LShoreHoldRank->RankMapItems.size()) {
    // Reads the neighbour's lock as already settled, so the map must fill its items in ascending
    // order. With episode 2 open and 3 and 4 both unmade, 3 opens because of 2, and then 4 because
    // of 3. The bound admits a score equal to the item count, since the index read is one less.
    const Ref<RankMapItem>& before = c_LShoreHoldRank->RankMapItems[static_cast<size_t>(zdRankScore - 1)];
    if (before && !before->isLock) {
      isLock = false;
      Show(UnderConstruction, true);
    }
  }
  Enable(NextMapImg, false);
  Enable(LockNextMapImg, false);
  // The map may fill its items more than once. The flag keeps the popup listener single, as a
  // second one would show the popup twice for one click.
  if (myToggle && !constructionListener_) {
    myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&RankMapItem::ShowPopupUnderConstruction>(SelfRef(this)));
    constructionListener_ = true;
  }
}

void RankMapItem::UpdateMapInfo() {
  // Episodes count from 0 in the data and from 1 on screen: score 2 is shown as 3.
  const std::string number = std::to_string(zdRankScore + 1);
  if (MapLabelTxt)
    Write(MapLabelTxt, UITextContent::GetI2(Str("ui_world_map_rank")).ValueOr("") + " " + number);
  else
    Debug::LogError("Chưa setup MapLabelTxt trong RankMapItem");
  if (LockMapLabelTxt) {
    // The default text names the campaign episode that has to be passed. It is replaced below only
    // when that is done and the account level is what falls short. For example, with
    // ShoreHoldScore 4, episode 2, level 7 and a minimum of 10, the label ends in 10 rather than
    // 3.
    std::string label = ConfigDataHelper::GetShoreHoldNameCampaignLock().ValueOr("") + " " + number;
    Ref<CM::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldRankConfigByScore(zdRankScore);
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    // Past the campaign but below the level: the level is what the player still lacks.
    if (stage && stage->FightConfig && stage->FightConfig->Range && player && zdRankScore < player->ShoreHoldScore &&
        player->AccountLevel < stage->FightConfig->Range->Min)
      label =
          Upper(UITextContent::GetI2(Str("UI_mainmenu_Rank"))) + " " + std::to_string(stage->FightConfig->Range->Min);
    Write(LockMapLabelTxt, label);
  } else {
    Debug::LogError("Chưa setup LockMapLabelTxt trong RankMapItem");
  }
  if (MapNameTxt)
    Write(MapNameTxt, Upper(ConfigDataHelper::GetShoreHoldNameCampaign(zdRankScore)));
  else
    Debug::LogError("Chưa setup MapNameTxt trong RankMapItem");
}

std::string RankMapItem::Add0IfLess10(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void RankMapItem::UpdateRankInfo() {
  // Without a record only the two times are reset and the points text stays as it is. The map
  // itself passes a zeroed record instead of null, so its items go through the lines below.
  if (!infoItem) {
    Write(LastRankValueTxt, "00m00s");
    Write(BestRankValueTxt, "00m00s");
    return;
  }
  // Minutes are not carried over into hours: 125 gives 02m05s and 3725 gives 62m05s.
  const auto time = [](int32_t t) { return Add0IfLess10(t / 60) + "m" + Add0IfLess10(t % 60) + "s"; };
  Write(RankValueTxt, ConfigDataHelper::GetCurrencyFormat(infoItem->Point).ValueOr(""));
  Write(LastRankValueTxt, time(infoItem->LastTimePlay));
  Write(BestRankValueTxt, time(infoItem->BestTimePlay));
}

// The panes are switched by alpha and stay active objects. The records and process panes are shown
// exactly when the lock pane is not.
void RankMapItem::UpdateLockInfo() {
  Alpha(RecordsPanel, isLock ? 0.0f : 1.0f);
  Alpha(ProcessPanel, isLock ? 0.0f : 1.0f);
  Alpha(LockPanel, isLock ? 1.0f : 0.0f);
  Enable(NextMapImg, !isLock);
  // Unlocking leaves the toggle as it is: an item is locked only by a fresh fill.
  if (isLock && myToggle) myToggle->interactable = false;
}

// A locked item ignores its toggle even when code rather than a click sets it, which is what stops
// InitRankMap of the map from opening a remembered episode that is now locked.
void RankMapItem::HandleMyToggleChanged(bool on) {
  if (isLock) return;
  if (!isUnderConstruction) {
    // The map gets the block to fill and the item to widen along with the episode, so it can size
    // both without looking the item up again.
    SocketO_MapOpen.Publish(on, zdRankScore, SelectMapArenaParent, myTrans);
    Enable(TopbarChooseImg, on);
    // While the item is chosen its records give way, since the rank panel shows the same figures.
    // Switching off restores the records, the arrow and the white heading.
    Alpha(RecordsPanel, on ? 0.0f : 1.0f);
    Enable(NextMapImg, !on);
    const Color colour = on ? Color(0, 0, 0, 1) : Color::White();
    if (MapLabelTxt) MapLabelTxt->color = colour;
    if (MapNameTxt) MapNameTxt->color = colour;
    return;
  }
  // An episode under construction never reaches SocketO_MapOpen, so the map neither widens it nor
  // shows the rank panel for it.
  if (on) SocketO_ShowPopupFeature.Publish(2);
}

// Second listener on the same toggle, beside HandleMyToggleChanged. It reacts only to switching
// on, so the SwitchOff it schedules does not bring the popup up again.
void RankMapItem::ShowPopupUnderConstruction(bool on) {
  if (!on || !c_LShoreHoldRank || c_LShoreHoldRank->IsDestroyed()) return;
  c_LShoreHoldRank->SocketO->ShowPopupOk->Publish(PopupContent::under_Construction_Content());
  // The item can be destroyed within the 0.2 seconds, so the delayed call holds it weakly and
  // checks it again before touching the toggle.
  std::weak_ptr<RankMapItem> weak = SelfRef(this).Shared();
  Tween::DelayedCall(GetGameObject(), 0.2f, [weak] {
    if (auto item = weak.lock(); item && !item->IsDestroyed()) item->SwitchOff();
  });
}

// Setting the toggle off runs both listeners with false, and for an item under construction
// neither does anything with that. The group must allow no choice at all for this to hold, which
// the template sets with allowSwitchOff.
void RankMapItem::SwitchOff() {
  if (myToggle) myToggle->SetIsOn(false);
}

}  // namespace LRank

// ---- the map -----------------------------------------------------------------------------------

void C_LShoreHoldRank::OnComponentAwake() {
  for (size_t slot = 0; slot < RankMapItems.size(); ++slot)
    if (RankMapItems[slot])
      RankMapItems[slot]->InitRef(this, toggleGroup.Get(), slot < listMapGB.size() ? listMapGB[slot] : nullptr);
  if (!RankMapItems.empty() && RankMapItems.back()) LastEpisodeItem = RankMapItems.back()->GetGameObject();
}

void C_LShoreHoldRank::OnComponentCreate() { GetShoreholdRankInfo(); }

// The items' listeners point back at this map, so they are dropped before its socket sets are
// disposed.
void C_LShoreHoldRank::OnComponentDestroy() {
  for (const Ref<LRank::RankMapItem>& item : RankMapItems)
    if (item) item->SocketO_MapOpen.RemoveAllListener();
  RankInfo = nullptr;
  SocketI->Dispose();
  SocketO->Dispose();
}

// One query object is shared by the job and both of its outcomes. It carries its own hold on
// SocketI, so the job does not reach through the map for it.
void C_LShoreHoldRank::GetShoreholdRankInfo() {
  auto query = std::make_shared<RankQuery>();
  query->map = SelfRef(this).Shared();
  query->in = SocketI;
  Workers::Run(Delegate<RankAnswer()>(Bind<&RankQuery::Ask>(query)))
      .Then(Delegate<void(const RankAnswer&)>(Bind<&RankQuery::Arrived>(query)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&RankQuery::Failed>(query)));
}

void C_LShoreHoldRank::OnRankInfo(RankAnswer answer) {
  SocketO->HideLoading->Publish();
  // A null answer or an answer without data leaves RankInfo as it was, and the row is filled all
  // the same, with zeroed records for episodes that have none.
  if (answer && answer->Data) RankInfo = answer->Data->Data;
  InitRankMap();
}

// An exception ends here with the loading screen lifted. Unlike a null answer it does not go on to
// InitRankMap.
void C_LShoreHoldRank::OnRankInfoFailed() { SocketO->HideLoading->Publish(); }

// Goes through the items from episode 0 upward, which the construction check of each item relies
// on. It may run again for fresh records.
void C_LShoreHoldRank::InitRankMap() {
  for (size_t e = 0; e < RankMapItems.size(); ++e) {
    const Ref<LRank::RankMapItem>& item = RankMapItems[e];
    if (!item) continue;
    const int32_t episode = static_cast<int32_t>(e);
    item->InitRankMap(GetRankInfoByEpisodeID(episode), episode, CurrentRankIsUnlock(episode));
    // Clearing first keeps one listener per item after a repeated fill. With two, each toggle
    // change would reach OnMapOpen twice.
    item->SocketO_MapOpen.RemoveAllListener();
    item->SocketO_MapOpen.AddListener(Bind<&C_LShoreHoldRank::OnMapOpen>(SelfRef(this)));
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!player) return;
  // The episode last shown is opened by its toggle rather than by calling OnEpisodeSelected, so
  // the group, the item's looks and the map all change together. This has to follow the loop,
  // which sets the locks and attaches OnMapOpen. An index outside the row opens nothing.
  const int32_t last = player->CurrentRankShoreHoldScore;
  if (last >= 0 && static_cast<size_t>(last) < RankMapItems.size() && RankMapItems[static_cast<size_t>(last)] &&
      RankMapItems[static_cast<size_t>(last)]->myToggle)
    RankMapItems[static_cast<size_t>(last)]->myToggle->SetIsOn(true);
}

// Never returns null. The first record with the wanted score wins if there are several, and an
// episode without one gets a zeroed record that still carries its number, because OnShowInfo takes
// the episode from the record.
Ref<C_LShoreHoldRank::RankInfoItem> C_LShoreHoldRank::GetRankInfoByEpisodeID(int32_t episode) const {
  if (RankInfo)
    for (const Ref<RankInfoItem>& item : *RankInfo)
      if (item && item->Score == episode) return item;
  return New<RankInfoItem>(episode, 0, 0, 0, 0);
}

bool C_LShoreHoldRank::CurrentRankIsUnlock(int32_t episode) {
  Ref<CM::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldRankConfigByScore(episode);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!stage || !player) return false;
  // Scores below the campaign score are passed. With ShoreHoldScore 2, episodes 0 and 1 can open
  // if the level allows and episode 2 stays locked. A missing stage or missing player data counts
  // as locked.
  return episode < player->ShoreHoldScore && !HeldBackByLevel(stage);
}

// When the choice moves from one item to another, the off of the old one has to arrive before the
// on of the new one: OnEpisodeDeselect hides the panel and backdrops that OnEpisodeSelected shows.
void C_LShoreHoldRank::OnMapOpen(bool on, int32_t episode, Ref<GameObject> block, Ref<GameObject> item) {
  if (on)
    OnEpisodeSelected(episode, block, item);
  else
    OnEpisodeDeselect(block, item);
}

// Ends the row at the last item's right edge plus some room. A last item centred at 1500 and 300
// wide, with 80 extra, gives 1500 + 150 + 80 = 1730. Both callers wait 0.1 seconds first, because
// the layout group places the last item according to the widths just set.
void C_LShoreHoldRank::SizeRow(float extra) {
  if (!ToggleGroup || !LastEpisodeItem) return;
  RectTransform* last = RectOf(LastEpisodeItem);
  SetWidth(ToggleGroup, last->AnchoredPosition().x + last->SizeDelta().x / 2 + extra);
}

void C_LShoreHoldRank::OnEpisodeSelected(int32_t episode, const Ref<GameObject>& block, const Ref<GameObject>& item) {
  // An item already at full width is left alone, so a repeated on does not restart the tween.
  if (item && WidthOf(item) >= kOpenWidth) return;
  if (SelectMapScrollViewArena && block) {
    // There is a single arena for the whole row. It moves into the block of whichever episode is
    // chosen and is set back to the block's origin.
    SelectMapScrollViewArena->GetTransform()->SetParent(block->GetTransform(), false);
    RectOf(SelectMapScrollViewArena)->SetAnchoredPosition({0, 0});
  }
  // A generous width for the time the item is growing. SizeRow replaces it with the measured one
  // 0.1 seconds later.
  SetWidth(ToggleGroup, 15000);
  if (block) {
    // The tween dies with the block; the item is the block's parent.
    Tween::Value(block, 1602, kOpenWidth, 0.5f, [block, item](float value) {
      // Item and block grow in step: the block takes what the item has beyond its closed width, so
      // the face keeps its place. OutBack runs a little past kOpenWidth before it settles there.
      SetWidth(block, value - kClosedWidth);
      SetWidth(item, value);
    }).SetEase(Ease::OutBack);
  }
  // Each episode lies one closed item and one gap further along, so the row shifts left by that
  // step times the episode. If the step were 320, episode 2 would give x = -975 - 640 = -1615, and
  // the row would stand at -1615 + 975 = -640, bringing that item to the window's left edge.
  const float x = kRowOrigin - (spacing + kClosedWidth) * static_cast<float>(episode);
  if (RectTransform* row = RectOf(ToggleGroup)) row->SetAnchoredPosition({x - kRowOrigin, kRowY});
  std::weak_ptr<C_LShoreHoldRank> weak = SelfRef(this).Shared();
  Tween::DelayedCall(GetGameObject(), 0.1f, [weak, x] {
    auto map = weak.lock();
    if (!map || map->IsDestroyed()) return;
    // The row is put in the same place once more before it is sized.
    if (RectTransform* row = RectOf(map->ToggleGroup)) row->SetAnchoredPosition({x - kRowOrigin, kRowY});
    map->SizeRow(350);
  });
  // The panel's texts and stage are set while it is still hidden, and it is shown on the next
  // line.
  SocketO->ShowInfoRank->Publish(GetRankInfoByEpisodeID(episode));
  Show(playButton, true);
  UpdateBackground(episode);
}

void C_LShoreHoldRank::OnEpisodeDeselect(const Ref<GameObject>& block, const Ref<GameObject>& item) {
  // An item within one unit of its closed width needs no closing, so an off for an item that never
  // opened leaves the panel and the row as they are.
  if (item && std::abs(WidthOf(item) - kClosedWidth) <= 1) return;
  // The row's position is read before the widths change and written back after, so closing an item
  // does not move the row sideways.
  const float x = ToggleGroup ? RectOf(ToggleGroup)->AnchoredPosition().x : 0;
  // The opening tween may still be running. Left alive, it would go on writing widths over the
  // closed ones set below.
  if (block) Tween::Kill(block);
  SetWidth(block, 0);
  SetWidth(item, kClosedWidth);
  std::weak_ptr<C_LShoreHoldRank> weak = SelfRef(this).Shared();
  Tween::DelayedCall(GetGameObject(), 0.1f, [weak] {
    if (auto map = weak.lock(); map && !map->IsDestroyed()) map->SizeRow(80);
  });
  if (RectTransform* row = RectOf(ToggleGroup)) row->SetAnchoredPosition({x, kRowY});
  Show(playButton, false);
  UpdateBackground(-1);
}

// Enables the one backdrop whose index is the episode and disables the others. An index outside
// the list, such as the -1 from OnEpisodeDeselect, disables them all.
void C_LShoreHoldRank::UpdateBackground(int32_t episode) {
  for (size_t i = 0; i < ListMap_trans.size(); ++i) Enable(ListMap_trans[i], static_cast<int32_t>(i) == episode);
}

// ---- the rank panel ----------------------------------------------------------------------------

void C_LCampaignRank_RightPanel::OnComponentAwake() {
  isForceContinue = false;
  if (playButton)
    playButton->onClick.AddListener(UiCall<>::Bind<&C_LCampaignRank_RightPanel::PlayButtonClicked>(SelfRef(this)));
}

void C_LCampaignRank_RightPanel::OnComponentDestroy() {
  if (playButton)
    playButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCampaignRank_RightPanel::PlayButtonClicked>(SelfRef(this)));
  SocketI->Dispose();
  SocketO->Dispose();
}

// Gives the same text as the item's own time format. The first zero depends on 600 seconds, that
// is ten minutes: 75 gives 01m15s and 600 gives 10m00s.
std::string C_LCampaignRank_RightPanel::convertToTimeText(int32_t seconds) {
  return std::string(seconds < 600 ? "0" : "") + std::to_string(seconds / 60) + "m" + (seconds % 60 < 10 ? "0" : "") +
         std::to_string(seconds % 60) + "s";
}

// Reached through the map's ShowInfoRank. Besides filling the texts it settles which stage Play
// will start, so the stage config, the episode index and the player's current rank episode are set
// together here.
void C_LCampaignRank_RightPanel::OnShowInfo(Ref<LRank::RankInfoItem> record) {
  if (!record) return;
  Write(MapNameTxt, ConfigDataHelper::GetShoreHoldRankNameByScore(record->Score).ValueOr(""));
  currentModeShoreHoldConfig = ConfigDataHelper::GetShoreHoldRankConfigByScore(record->Score);
  ModeType_ = ModeType::RankShoreHoldSolo;
  Index = record->Score;
  modeUnlock = true;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (player) {
    // The map reads this value back in InitRankMap to reopen the same episode, and
    // PlayButtonClicked takes it as the episode to play.
    player->CurrentRankShoreHoldScore = record->Score;
    // The battle client is told the rank stage; its fight records carry no map of their own, so
    // the map is the stage's.
    if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
      battle->SetMyStageFightConfig(currentModeShoreHoldConfig, record->Score, ModeType::RankShoreHoldSolo);
    if (currentModeShoreHoldConfig && currentModeShoreHoldConfig->FightConfig) {
      const Ref<CM::FightConfig>& fight = currentModeShoreHoldConfig->FightConfig;
      player->ChooseModeAndMap(ModeType::RankShoreHoldSolo, fight->Score, fight->MapName);
    }
  }
  SocketO->UpdateShoreHoldInfo2->Publish(currentModeShoreHoldConfig, record->Score, false);
  Write(TopRank, std::to_string(record->Index));
  Write(RankPoint, ConfigDataHelper::GetCurrencyFormat(record->Point).ValueOr(""));
  Write(LastRankTime, convertToTimeText(record->LastTimePlay));
  Write(BestRankTime, convertToTimeText(record->BestTimePlay));
}

// The bundle checks are handed this action. Running it starts PlayButtonClicked from the top, so
// the energy and gear checks are made again as well.
Action C_LCampaignRank_RightPanel::Replay() {
  return Action(Bind<&C_LCampaignRank_RightPanel::PlayButtonClicked>(SelfRef(this)));
}

// A chain of checks, each of which ends the click with a return. Matchmaking is announced only
// when all have passed.
void C_LCampaignRank_RightPanel::PlayButtonClicked() {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Without a stage from OnShowInfo there is nothing to play, and the click is ignored. The
  // destroyed test matters for Replay, which may be run later than the click it came from.
  if (IsDestroyed() || !currentModeShoreHoldConfig || !player) return;
  // The checks read the episode in play: the rank episode last shown.
  player->CurrentShoreHoldScore = player->CurrentRankShoreHoldScore;
  if (!CheckEnergy()) {
    SocketO->ShowPopupEnergy->Publish();
    return;
  }
  // The account is asked for anew before the two recommended checks. If the answer or its data is
  // null, the player data stays as it is and the checks go on.
  auto account = SocketI->GetAccount->Call();
  if (account && account->Data) player->Convert(account->Data);
  if (CheckRankShoreHoldRecommended()) {
    SocketO->ShowPopupOk->Publish(
        UITextContent::StringFormat(PopupContent::RankShoreHoldLocked3(),
                                    {FormatArg(ConfigDataHelper::GetShoreHoldNameByScore(GetScoreRequire()))}));
    return;
  }
  if (CheckShoreHoldRecommended()) {
    SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(PopupContent::RankShoreHoldLocked2(),
                                                              {FormatArg(SocketI->GetRecommendedString->Call())}));
    return;
  }
  // Episode 0 skips this check; the bot2 bundle is asked for from episode 1 on.
  if (player->CurrentShoreHoldScore > 0 && !CheckAssetBundleBot(Replay(), Str("bot2"))) return;
  // The checks stop at the first one that fails, so the later bundles are not asked about in the
  // same click.
  if (!CheckAssetBundleMap(Replay()) || !CheckAssetBundleWithWeaponEquiped(Replay()) ||
      !CheckAssetBundleWithTurretEquiped(Replay()))
    return;
  // Matchmaking is called up before the menu parts are hidden, and this layer's own hiding is
  // published last.
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideThis->Publish();
}

// ---- the layer ---------------------------------------------------------------------------------

RankAnswer E_LCampaignRank::AskRankInfo() {
  return C_LCampaignRank_RightPanel ? C_LCampaignRank_RightPanel->SocketI->GetShoreholdRankInfo->Call() : nullptr;
}

// The map's popups and loading signals are republished on the panel's sockets, so whoever listens
// to the panel hears the map too.
void E_LCampaignRank::MapPopupOk(Str text) {
  if (C_LCampaignRank_RightPanel) C_LCampaignRank_RightPanel->SocketO->ShowPopupOk->Publish(text);
}

void E_LCampaignRank::MapHideLoading() {
  if (C_LCampaignRank_RightPanel) C_LCampaignRank_RightPanel->SocketO->HideLoading->Publish();
}

void E_LCampaignRank::SocketLink() {
  // The members bear the names of their types, so the leading colons are needed to name the type
  // here.
  C_LShoreHoldRank = GetComponent<::C_LShoreHoldRank>();
  C_LCampaignRank_RightPanel = GetComponent<::C_LCampaignRank_RightPanel>();
  // With either component absent nothing is linked, and SocketUnlink makes the same test so that
  // it does not try to undo links that were never made.
  if (!C_LShoreHoldRank || !C_LCampaignRank_RightPanel) return;
  SocketO_LShoreHold& map = *C_LShoreHoldRank->SocketO;
  map.ShowInfoRank->AddListener(Bind<&C_LCampaignRank_RightPanel::OnShowInfo>(C_LCampaignRank_RightPanel.Get()));
  map.ShowPopupOk->AddListener(Bind<&E_LCampaignRank::MapPopupOk>(this));
  map.HideLoading->AddListener(Bind<&E_LCampaignRank::MapHideLoading>(this));
  C_LShoreHoldRank->SocketI->GetShoreholdRankInfo->Register(Bind<&E_LCampaignRank::AskRankInfo>(this));
  C_LPopupRecommended = GetComponent<C_RecommendedGear>();
  LinkRecommendedGear(*C_LCampaignRank_RightPanel, C_LPopupRecommended.Get(), true);
}

// Mirrors SocketLink: each listener is removed with the same method and object it was added with.
// A listener added there needs its removal here.
void E_LCampaignRank::SocketUnlink() {
  if (!C_LShoreHoldRank || !C_LCampaignRank_RightPanel) return;
  UnlinkRecommendedGear(*C_LCampaignRank_RightPanel, C_LPopupRecommended.Get(), true);
  SocketO_LShoreHold& map = *C_LShoreHoldRank->SocketO;
  // The map's own teardown disposes its socket sets, so the set is tested before use. ShowInfoRank
  // is tested on behalf of all three signals.
  if (map.ShowInfoRank) {
    map.ShowInfoRank->RemoveListener(Bind<&C_LCampaignRank_RightPanel::OnShowInfo>(C_LCampaignRank_RightPanel.Get()));
    map.ShowPopupOk->RemoveListener(Bind<&E_LCampaignRank::MapPopupOk>(this));
    map.HideLoading->RemoveListener(Bind<&E_LCampaignRank::MapHideLoading>(this));
  }
  if (C_LShoreHoldRank->SocketI->GetShoreholdRankInfo) C_LShoreHoldRank->SocketI->GetShoreholdRankInfo->UnRegister();
}

Str E_LCampaignRank::GetLayerName() { return LayerName::CampaignRank(); }

namespace {

Ref<Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, int fontSize) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White());
  return t;
}

Ref<CanvasGroup> AddGroup(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, size);
  return g->AddComponent<CanvasGroup>();
}

// A caption at the left of a figure's line and the figure at its right, in a line `width` wide.
Ref<Text> AddCaptioned(const Ref<GameObject>& parent, const std::string& name, const char* key, float y, float width,
                       int fontSize) {
  // Each half of the line is centred a quarter of the width from the middle. For a width of 280
  // the caption stands at -70 and the figure at 70, both 140 wide.
  Ref<Text> caption = AddLabel(parent, name + "Caption", {-width / 4, y}, {width / 2, 40}, fontSize);
  caption->alignment = TextAnchor::MiddleLeft;
  caption->color = Color(0.75f, 0.78f, 0.85f, 1);
  caption->SetText(UITextContent::GetI2(Str(key)));
  Ref<Text> figure = AddLabel(parent, name, {width / 4, y}, {width / 2, 40}, fontSize);
  figure->alignment = TextAnchor::MiddleRight;
  return figure;
}

// The item of one rank episode: labels, the record pane, the lock pane, the opening block. Its
// face keeps the closed item's width at its left edge, so that a chosen item widens to the right
// with its heading and records where they stood, and the opening block grows from the face's edge.
Ref<GameObject> AddRankItem(const Ref<GameObject>& row, const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name, row->GetTransform());
  LayerTemplates::Place(g, {0, 0}, {C_LShoreHoldRank::kClosedWidth, 600});
  Ref<LRank::RankMapItem> item = g->AddComponent<LRank::RankMapItem>();
  // The item hands this object to the map as the one to widen, so it has to be the outer object
  // and not the face.
  item->myTrans = g;
  item->MapBg = g->AddComponent<Image>();
  item->myToggle = g->AddComponent<Toggle>();
  Ref<GameObject> face = RectTransform::Create("Face", g->GetTransform());
  RectTransform* faceRect = RectOf(face);
  // Anchors and pivot are set before Place, so that its zero position means the item's left edge
  // at mid height.
  faceRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  faceRect->SetPivot({0, 0.5f});
  LayerTemplates::Place(face, {0, 0}, {C_LShoreHoldRank::kClosedWidth, 600});
  // The chosen item's heading stands on a light band, the dark heading the choice gives it legible.
  item->TopbarChooseImg = LayerTemplates::AddPanel(face, "Chosen", Color(0.93f, 0.67f, 0.13f, 1));
  LayerTemplates::Place(item->TopbarChooseImg->GetGameObject(), {0, 235}, {310, 110});
  item->TopbarChooseImg->SetEnabled(false);
  item->TopbarChooseImg->raycastTarget = false;
  // The chosen map's mark follows its toggle from the first frame, the map chosen at opening too.
  item->myToggle->graphic = item->TopbarChooseImg;
  item->MapLabelTxt = AddLabel(face, "Label", {0, 260}, {300, 40}, 24);
  item->MapNameTxt = AddLabel(face, "Name", {0, 210}, {300, 40}, 28);
  item->RecordsPanel = AddGroup(face, "Records", {0, 0}, {300, 200});
  const Ref<GameObject>& records = item->RecordsPanel->GetGameObject();
  item->RankValueTxt = AddCaptioned(records, "Points", "ui_rank_points", 60, 280, 20);
  item->LastRankValueTxt = AddCaptioned(records, "Last", "ui_rank_last_time", 0, 280, 20);
  item->BestRankValueTxt = AddCaptioned(records, "Best", "ui_profile_best_time", -60, 280, 20);
  item->ProcessPanel = AddGroup(face, "Process", {0, -150}, {300, 60});
  item->LockPanel = AddGroup(face, "Lock", {0, 0}, {300, 600});
  item->LockMapLabelTxt = AddLabel(item->LockPanel->GetGameObject(), "LockLabel", {-10, 0}, {260, 80}, 22);
  // A child of the lock pane, so it fades with the pane and needs no switching of its own when the
  // item locks or opens.
  item->LockNextMapImg = LayerTemplates::AddPanel(item->LockPanel->GetGameObject(), "LockNext", Color::White());
  LayerTemplates::Place(item->LockNextMapImg->GetGameObject(), {140, 0}, {20, 60});
  item->NextMapImg = LayerTemplates::AddPanel(face, "Next", Color::White());
  LayerTemplates::Place(item->NextMapImg->GetGameObject(), {140, 0}, {20, 60});
  item->UnderConstruction = AddLabel(face, "ComingSoon", {0, -250}, {300, 40}, 22)->GetGameObject();
  item->UnderConstruction->GetComponent<Text>()->SetText(UITextContent::GetI2(Str("ui_map_comingsoon2")));
  item->SelectMapArenaParent = RectTransform::Create("Arena", face->GetTransform());
  // With its pivot at the left and its place at half the face's width, the block starts on the
  // face's right edge and widens only to the right. It begins with no width, as a closed item has
  // none to spare.
  RectOf(item->SelectMapArenaParent)->SetPivot({0, 0.5f});
  LayerTemplates::Place(item->SelectMapArenaParent, {C_LShoreHoldRank::kClosedWidth / 2, 0}, {0, 600});
  return g;
}

}  // namespace

void E_LCampaignRank::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LCampaignRank");
  // Registering again is harmless: a path already known is left with the builder it has.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    // Used for the backdrops and the items alike. UpdateBackground pairs them by index, so both
    // lists need the same length and order.
    constexpr int32_t kSlots = 5;
    Ref<GameObject> root = LayerTemplates::Root("E_LCampaignRank");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    Ref<::C_LShoreHoldRank> map = root->AddComponent<::C_LShoreHoldRank>();
    Ref<::C_LCampaignRank_RightPanel> panel = root->AddComponent<::C_LCampaignRank_RightPanel>();
    Ref<C_RecommendedGear> gear = C_RecommendedGear::AddTo(root);

    for (int32_t e = 0; e < kSlots; ++e) {
      Ref<Image> bg = LayerTemplates::AddPanel(root, "Backdrop" + std::to_string(e), Color(0.16f, 0.2f, 0.26f, 1));
      RectTransform::Of(bg->GetTransform().Get())->Stretch();
      bg->SetEnabled(false);
      map->ListMap_trans.push_back(bg);
    }
    // The rank panel's width at the screen's right edge, and the top bar's height over the screen.
    constexpr float kPanelWidth = 400;
    constexpr float kBarHeight = 110;
    // The row of episodes, one toggle each in a group that may switch off (an episode under
    // construction switches itself off again), in a window left of the rank panel and under the top
    // bar: the row slides in it to the chosen episode, and what slides out is cut at its edges.
    Ref<GameObject> window = RectTransform::Create("Episodes", root->GetTransform());
    RectTransform* windowRect = RectOf(window);
    windowRect->SetAnchors({0, 0}, {1, 1});
    windowRect->SetOffsetMin({0, 0});
    // Keeps clear the panel's 400 on the right and the bar's 110 at the top. On a canvas of 1920
    // by 1080 the window is 1520 by 970.
    windowRect->SetOffsetMax({-kPanelWidth, -kBarHeight});
    window->AddComponent<RectMask2D>();
    map->ToggleGroup = RectTransform::Create("Row", window->GetTransform());
    RectTransform* rowRect = RectOf(map->ToggleGroup);
    rowRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The left pivot lets SetWidth lengthen the row to the right without moving its start, which
    // OnEpisodeSelected counts on when it places the row.
    rowRect->SetPivot({0, 0.5f});
    LayerTemplates::Place(map->ToggleGroup, {0, kRowY}, {1800, 600});
    Ref<HorizontalLayoutGroup> layout = map->ToggleGroup->AddComponent<HorizontalLayoutGroup>();
    // The gap has to be the map's own spacing, since OnEpisodeSelected works out the slide from
    // that field.
    layout->spacing = map->spacing;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // Two members differ only in their first letter: ToggleGroup is the row's object, toggleGroup
    // the component on it that keeps at most one item on.
    map->toggleGroup = map->ToggleGroup->AddComponent<::ToggleGroup>();
    map->toggleGroup->allowSwitchOff = true;
    for (int32_t e = 0; e < kSlots; ++e)
      map->RankMapItems.push_back(
          AddRankItem(map->ToggleGroup, "Episode" + std::to_string(e))->GetComponent<LRank::RankMapItem>());
    // Starts under the root and is moved into the chosen item's block by OnEpisodeSelected.
    map->SelectMapScrollViewArena = RectTransform::Create("Arena", root->GetTransform());
    LayerTemplates::Place(map->SelectMapScrollViewArena, {0, 0}, {1400, 600});

    // The rank panel: the record, Play. It stands, Play with it, only while an episode is chosen,
    // at the screen's right edge from the top bar down, each figure after its caption.
    Ref<Image> side = LayerTemplates::AddPanel(root, "RightPanel", Color(0.1f, 0.12f, 0.16f, 0.95f));
    RectTransform* sideRect = RectOf(side->GetGameObject());
    sideRect->SetAnchors({1, 0}, {1, 1});
    sideRect->SetPivot({1, 0.5f});
    // The rect stretches with the screen's height less the bar, and moving it down by half the bar
    // puts all of the gap at the top. On a height of 1080 it is 970 tall, centred at 485, and so
    // spans 0 to 970.
    sideRect->SetAnchoredPosition({0, -kBarHeight / 2});
    sideRect->SetSizeDelta({kPanelWidth, -kBarHeight});
    panel->rightPanel = side->GetGameObject();
    panel->MapNameTxt = AddLabel(panel->rightPanel, "MapName", {0, 360}, {380, 90}, 28);
    panel->TopRank = AddCaptioned(panel->rightPanel, "TopRank", "ui_mode_rank", 240, 340, 24);
    panel->RankPoint = AddCaptioned(panel->rightPanel, "RankPoint", "ui_rank_points", 180, 340, 24);
    panel->LastRankTime = AddCaptioned(panel->rightPanel, "LastTime", "ui_rank_last_time", 120, 340, 24);
    panel->BestRankTime = AddCaptioned(panel->rightPanel, "BestTime", "ui_profile_best_time", 60, 340, 24);
    panel->playButton = LayerTemplates::AddButton(panel->rightPanel, "Play", UITextContent::GetI2(Str("ui_play")));
    LayerTemplates::Place(panel->playButton->GetGameObject(), {0, -360}, {300, 100});
    // The map's playButton is the whole panel, not the button alone, so showing it brings up
    // figures and Play together. The panel's component sits on the root and can take OnShowInfo
    // while this object is inactive.
    map->playButton = panel->rightPanel;
    map->playButton->SetActive(false);

    // The stand-alone node map rides along; no one links its sets, so it waits for direct calls.
    Ref<C_LCampaign> nodeMap = root->AddComponent<C_LCampaign>();
    Ref<E_LCampaignRank> entity = root->AddComponent<E_LCampaignRank>();
    // The gear component may be absent, and is then left out of the list instead of being passed
    // as null.
    if (gear)
      LayerTemplates::Finish(entity, {map, gear, panel, nodeMap}, true, 0, false);
    else
      LayerTemplates::Finish(entity, {map, panel, nodeMap}, true, 0, false);
    return root;
  });
}
