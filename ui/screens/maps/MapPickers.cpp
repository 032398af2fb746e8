/*
 * Runs the menu widgets that pick a battle's mode and map and show the current pick. Config
 * entries come in through the SetModeInfo and SetMapInfo calls, locks are worked out against the
 * account held in Config::PlayerData, and a press either writes the choice to that shared player
 * data or publishes a popup request through the item's sockets. PVPMapItem listens to the player
 * data's change events and redraws from them, so the pickers need no link to it. A locked map can
 * also be entered by watching a reward video, which MapItem handles with ad callbacks passed to
 * the main thread and a report sent from a worker.
 */
#include "ui/screens/maps/MapPickers.h"

#include <exception>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using Video = AdmobManager::RewardedVideoType;

namespace {

const Color kYellow = Color::Yellow();

// An unset object is skipped, so callers can pass optional members straight in; Write does the
// same for labels.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// Returns a reference to the shared slot, not a copy that keeps the data alive. The slot may be
// empty, so callers test it before use.
const Ref<ExtendedPlayerData>& Player() { return Config::PlayerData; }

Str RequiresLevel(const Str& name, int32_t level) {
  return CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg(name), FormatArg(level)});
}

// Popups name an item by reading its label back, so the name in the message matches the one on
// screen. A missing label gives an empty name.
Str NameOf(const Ref<Text>& t) { return t ? t->GetText() : Str(""); }

Str PlayersPerRoom(int32_t players) {
  return CompositeFormat::Format(MapPickers::GetI2(Str("ui_player_per_room")), {FormatArg(players)});
}

// A map's picture in the menus, beside its own under the maps' pictures.
std::string MenuPicture(const std::string& mapName) { return mapName + "_Menu"; }

// A missing feature config counts as off, so the trial offer stays hidden until the config says
// otherwise.
bool FeatureTrialMap() {
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  return features && features->E_LPopupTrialMap;
}

using ReportAnswer = shell_detail::RowNames::CodeAnswer;

// The report of a watched trial video, sent from a worker. The data layer lowers the account's
// count when the server takes it; until it is answered the cell counts the video as spent.
struct TrialRewardCall {
  // Points at a socket inside the MapItem but shares ownership of the whole item, see
  // VideoRewardedOnMain.
  std::shared_ptr<VelmorFW::EventDriven::TED_ReturnMessage<Str, ReportAnswer>> query;
  Str unit;
  std::weak_ptr<MapItem> cell;
  // Runs on the worker. Without a query the answer is null, and Answered ends the call the same
  // way, since it never looks at the answer.
  ReportAnswer Run() const { return query ? query->Call(unit) : nullptr; }
  void Answered(const ReportAnswer&) { Done(); }
  void Failed(std::exception_ptr) { Done(); }
  // Success and failure both end here, because the pending count has to drop in either case. If a
  // failed report skipped it, the cell would go on counting that video as spent.
  void Done() {
    if (std::shared_ptr<MapItem> c = cell.lock()) c->ReportAnswered();
  }
};

}  // namespace

namespace MapPickers {

// Turns both a null text and a thrown lookup into an empty string, so a missing translation leaves
// a blank label instead of breaking the screen being filled.
Str GetI2(const Str& key) {
  try {
    Str text = UITextContent::GetI2(key);
    return text.IsNull() ? Str("") : text;
  } catch (const std::exception&) {
    return Str("");
  }
}

// True means the requirement is met, not that the item is locked: with a required level of 5,
// account level 5 passes and 4 does not. Without player data the answer is false, so items count
// as locked.
bool CheckLevelLock(int32_t level) { return Player() && Player()->AccountLevel >= level; }
// Same sense as CheckLevelLock, measured against ShoreHoldStart: true opens the item.
bool CheckStartLock(int32_t start) { return Player() && Player()->ShoreHoldStart >= start; }

// The battle client draws the map when there is one. Otherwise the name already stored for the
// player is returned, which may be empty.
Str RandomMap() {
  if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) return battle->GetPVPRandomMap();
  return Player() ? Player()->PvpMapName : Str("");
}

// Answers false only when everything needed for the comparison is there and the amount falls
// short. Missing player data, config or energy data, a switched-off feature, unlimited energy and
// an exception all let the player through. The amount may equal the cost: 5 energy is enough for a
// mode that costs 5, 4 is not.
bool EnoughEnergy(ModeType mode, const Ref<RS::GetEnergyResponseData>& energy) {
  try {
    const Ref<ExtendedPlayerData>& player = Player();
    if (!player || player->IsUnlimitEnery) return true;
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    if (!features || !features->E_LPopupEnergy || !energy) return true;
    Ref<CM::ModeConfig> config = ConfigDataHelper::GetModeConfigWithType(mode);
    if (!config) return true;
    return energy->Amount >= config->Energy;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace MapPickers

// ---- ModeItem ----------------------------------------------------------------------------

void ModeItem::Awake() {
  // A toggle that is already set is kept; the search through the children is only a fallback.
  if (!myToggle) myToggle = GetComponentInChildren<Toggle>();
  if (myToggle) myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&ModeItem::MyToggleChanged>(SelfRef(this)));
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&ModeItem::OnPress>(SelfRef(this)));
  UpdateSpecialMode();
}

// Clears the toggle and the button wholesale, so listeners added from elsewhere go as well.
// ModeGroupItem removes only its own.
void ModeItem::OnDestroy() {
  SocketO_ShowPopupOk.RemoveAllListener();
  SocketO_ShowDownloadAssetBundle.RemoveAllListener();
  SocketI_GetFileInfos.UnRegister();
  SocketO_ChooseModeAndMap.RemoveAllListener();
  SocketO_ShowCampaignInfo.RemoveAllListener();
  SocketO_ShowShoreholdInfo.RemoveAllListener();
  if (myToggle) myToggle->onValueChanged.RemoveAllListeners();
  if (pressButton) pressButton->onClick.RemoveAllListeners();
}

// Only stores the values. OnPress later publishes them with the campaign info, so they have to be
// set before the press that should carry them.
void ModeItem::SetCampaign(const Ref<MapPickers::CampaignConfig>& config, bool unlocked) {
  campaignConfig = config;
  isUnlock = unlocked;
}

// For a special item, takes the locks, level and energy cost from the config entry of the player's
// current mode instead of from SetModeInfo. The first entry with that mode type wins; null entries
// are skipped.
void ModeItem::UpdateSpecialMode() {
  if (!isSpecialMode || !Player()) return;
  bool open = true;
  Ref<CM::PVPConfig> pvp = ConfigDataHelper::GetPVPConfig();
  if (pvp && pvp->ModeConfigs)
    for (const Ref<CM::ModeConfig>& m : *pvp->ModeConfigs) {
      if (!m || m->ModeType != Player()->PvPModeType) continue;
      adminLock = !m->Enable;
      levelLock = !MapPickers::CheckLevelLock(m->LevelRequire);
      // Kept for OnPress, which names this level in the popup of a level-locked item.
      level = m->LevelRequire;
      Write(energyTxt, Str(std::to_string(m->Energy)));
      open = !levelLock && !adminLock;
      break;
    }
  if (myToggle) myToggle->interactable = open;
  // Has to come before ShowEnergyBadge, which reads the lock object's active state to decide
  // whether the badge is visible.
  Show(lockObj, !open);
  ShowEnergyBadge();
}

// Switches the label's parent, not the label, so whatever surrounds the number disappears with it.
// Without a lock object the badge is shown.
void ModeItem::ShowEnergyBadge() {
  if (!energyTxt) return;
  Ref<Transform> parent = energyTxt->GetTransform()->Parent();
  if (parent) parent->GetGameObject()->SetActive(!(lockObj && lockObj->ActiveSelf()));
}

// The description goes into levelTxt. Both locks are stored separately as well as combined for
// lockObj, since OnPress gives a different message for each.
void ModeItem::SetModeInfo(const Str& name, const Str& description, bool levelLockValue, int32_t levelValue,
                           bool adminLockValue, ModeType modeType, const Str& mapName, int32_t energy) {
  levelLock = levelLockValue;
  adminLock = adminLockValue;
  level = levelValue;
  ModeType_ = modeType;
  MapName = mapName;
  Write(nameTxt, name);
  Write(levelTxt, description);
  Show(lockObj, levelLock || adminLock);
  // Called directly because filling the item does not change the toggle, so no event would repaint
  // it. A toggle that is on but not interactable is painted as unselected.
  MyToggleChanged(myToggle && myToggle->IsOn() && myToggle->interactable);
  if (!(lockObj && lockObj->ActiveSelf()) && colorImg) colorImg->color = Color::White();
  ShowEnergyBadge();
  Write(energyTxt, Str(std::to_string(energy)));
}

void ModeItem::MyToggleChanged(bool on) {
  for (const Ref<Text>& t : {nameTxt, levelTxt})
    if (t) t->color = on ? kYellow : Color::White();
  Show(activeObj, on);
  Show(deActiveObj, !on);
}

// The item's place among its siblings doubles as the index sent with its events, so reordering the
// children changes the numbers listeners receive.
int32_t ModeItem::SiblingIndex() const { return GetTransform()->GetSiblingIndex(); }

// The admin lock is tested first, so a mode that is both disabled and above the player's level
// shows the beta message and not the level one.
void ModeItem::OnPress() {
  if (adminLock) return SocketO_ShowPopupOk.Publish(UITextContent::BetaFeature());
  if (levelLock) return SocketO_ShowPopupOk.Publish(RequiresLevel(NameOf(nameTxt), level));
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player) return;
  if (isSpecialMode) {
    // The two conditions are grouped before the ?: applies: an empty stored name or the random
    // setting each lead to a new draw. Only a map picked by name is kept.
    MapName = player->PvpMapName.IsNullOrEmpty() || player->IsRandomMap ? MapPickers::RandomMap() : player->PvpMapName;
    player->ChooseModeAndMap(player->PvPModeType, SiblingIndex(), MapName);
    // A special item has no campaign to show, so it publishes an empty config with index 0 and
    // unlock false.
    SocketO_ShowCampaignInfo.Publish(nullptr, 0, false);
    // Bundles are looked up by lowercase name, and the invariant rules give the same result
    // whatever the device language. The choice above already stands when the download is offered.
    const Str name = InvariantCase::ToLower(MapName);
    if (!AssetBundleCheck::IsReady(name, SocketI_GetFileInfos.Call(), false))
      SocketO_ShowDownloadAssetBundle.Publish(name, nullptr);
    return;
  }
  // The map is stored before the mode is published, so listeners to the mode event find it in
  // place. An item without a map name leaves the earlier map alone.
  if (!MapName.IsNullOrEmpty()) player->SetPvpMapName(MapName);
  SocketO_ChooseModeAndMap.Publish(ModeType_, SiblingIndex());
  SocketO_ShowCampaignInfo.Publish(campaignConfig, SiblingIndex(), isUnlock);
}

// ---- ModeGroupItem -------------------------------------------------------------------------

void ModeGroupItem::Awake() {
  if (!myToggle) myToggle = GetComponentInChildren<Toggle>();
  if (myToggle)
    myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&ModeGroupItem::MyToggleChanged>(SelfRef(this)));
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&ModeGroupItem::OnPress>(SelfRef(this)));
}

// Removal rebuilds the bindings made in Awake; method and object have to match for the listener to
// be found, so a change to one side needs the same change here.
void ModeGroupItem::OnDestroy() {
  SocketO_ShowPopupOk.RemoveAllListener();
  SocketO_ChooseModeGroup.RemoveAllListener();
  if (myToggle)
    myToggle->onValueChanged.RemoveListener(UiCall<bool>::Bind<&ModeGroupItem::MyToggleChanged>(SelfRef(this)));
  if (pressButton) pressButton->onClick.RemoveListener(UiCall<>::Bind<&ModeGroupItem::OnPress>(SelfRef(this)));
}

void ModeGroupItem::SetModeInfo(const Str& name, const Str& description, bool levelLockValue, int32_t levelValue,
                                bool adminLockValue, ModeType modeType, const Str& mapName,
                                const Ref<ModeGroupConfig>& config) {
  levelLock = levelLockValue;
  adminLock = adminLockValue;
  level = levelValue;
  ModeType_ = modeType;
  MapName = mapName;
  modeGroupConfig = config;
  Write(nameTxt, name);
  Write(levelTxt, description);
  Show(lockObj, levelLock || adminLock);
  // Paints the background from the toggle's present state, because setting the info raises no
  // toggle event.
  MyToggleChanged(myToggle && myToggle->IsOn());
}

void ModeGroupItem::MyToggleChanged(bool on) {
  if (backgroundImg) backgroundImg->material = on ? nullptr : noneMaterial;
}

// The group is published only when neither lock holds. Of the two refusals, the admin lock takes
// precedence over the level.
void ModeGroupItem::OnPress() {
  if (adminLock) {
    return SocketO_ShowPopupOk.Publish(
        CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg(NameOf(nameTxt))}));
  }
  if (!levelLock) return SocketO_ChooseModeGroup.Publish(modeGroupConfig);
  SocketO_ShowPopupOk.Publish(RequiresLevel(NameOf(nameTxt), level));
}

// ---- PVPMapItem ----------------------------------------------------------------------------

void PVPMapItem::Awake() {
  const Ref<ExtendedPlayerData>& player = Player();
  std::shared_ptr<IBattleClient> battle = IBattleClient::Current();
  if (!player || !battle || battle->PassMap()) return;
  player->IsRandomMap = true;
  player->PvpMapName = battle->GetPVPRandomMap();
}

void PVPMapItem::Start() {
  if (const Ref<ExtendedPlayerData>& player = Player()) {
    player->ModeChanged.AddListener(Bind<&PVPMapItem::ModeRefresh>(SelfRef(this)));
    player->MapChanged.AddListener(Bind<&PVPMapItem::MapRefresh>(SelfRef(this)));
    // Remembers that the listeners were really added, so OnDestroy does not try to remove them if
    // there was no player data at this point.
    listening_ = true;
  }
  // The events only tell of later changes, so the present mode and map have to be drawn once by
  // hand.
  ModeRefresh();
  MapRefresh();
}

// Only this item's own listeners go: the player data outlives it and other screens listen too.
void PVPMapItem::OnDestroy() {
  const Ref<ExtendedPlayerData>& player = Player();
  if (!listening_ || !player) return;
  player->ModeChanged.RemoveListener(Bind<&PVPMapItem::ModeRefresh>(SelfRef(this)));
  player->MapChanged.RemoveListener(Bind<&PVPMapItem::MapRefresh>(SelfRef(this)));
  listening_ = false;
}

void PVPMapItem::ModeRefresh() {
  try {
    const Ref<ExtendedPlayerData>& player = Player();
    if (!player) return;
    Ref<CM::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(player->PvPModeType);
    if (!mode) return;
    Write(modeTxt, MapPickers::GetI2(mode->Name));
    // The translated caption is followed by a colon and the number, so a required level of 5 ends
    // in ": 5". A null title falls back to an empty caption.
    Write(levelRequireTxt, Str(VelmorExtensions::ToTitle(MapPickers::GetI2(Str("LevelRequired"))).ValueOr("") + ": " +
                               std::to_string(mode->LevelRequire)));
    Write(energyTxt, Str(std::to_string(mode->Energy)));
    // The number of players depends on the mode and the map together, so both refreshes end by
    // working it out again.
    PlayerCount();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("PVPMapItem: the mode could not be shown: ") + e.what());
  }
}

void PVPMapItem::MapRefresh() {
  try {
    const Ref<ExtendedPlayerData>& player = Player();
    if (!player) return;
    Ref<AssetsManager> assets = AssetsManager::Instance();
    // In random mode PvpMapName already holds the drawn map. Testing the flag first shows the
    // random entry's name and picture and keeps the drawn map from being revealed.
    if (player->IsRandomMap) {
      Write(mapTxt, MapPickers::GetI2(Str(MapPickers::kRandomMap)));
      if (modeIcon && assets) modeIcon->sprite = PictureOf(assets->GetMapByName(MenuPicture(MapPickers::kRandomMap)));
    } else if (List<Ref<CM::MapConfig>> maps = ConfigDataHelper::GetAllMapConfig()) {
      for (const Ref<CM::MapConfig>& map : *maps) {
        // A stored name that matches no config entry leaves the previous text and picture in
        // place.
        if (!map || map->Name != player->PvpMapName) continue;
        Write(mapTxt, MapPickers::GetI2(map->Name));
        if (modeIcon && assets) modeIcon->sprite = PictureOf(assets->GetMapByName(MenuPicture(map->Name.ValueOr(""))));
        break;
      }
    }
    PlayerCount();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("PVPMapItem: the map could not be shown: ") + e.what());
  }
}

void PVPMapItem::PlayerCount() {
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player) return;
  // The drawn map is hidden from the player, so its size is hidden too.
  if (player->IsRandomMap) return Write(playerTxt, Str("?"));
  Ref<CM::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(player->PvPModeType);
  int32_t players = 0;
  // MaxPlayer is keyed by map name. A mode without an entry for this map leaves the label
  // unchanged, it does not write 0.
  if (mode && mode->MaxPlayer && mode->MaxPlayer->TryGetValue(player->PvpMapName.ValueOr(""), players))
    Write(playerTxt, Str(std::to_string(players)));
}

// ---- SelectModeWorldMap --------------------------------------------------------------------

void SelectModeWorldMap::Awake() {
  Ref<SelectModeWorldMap> self = SelfRef(this);
  if (campaignToggle)
    campaignToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&SelectModeWorldMap::CampaignToggled>(self));
  if (rankToggle) rankToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&SelectModeWorldMap::RankToggled>(self));
}

void SelectModeWorldMap::OnDestroy() {
  Ref<SelectModeWorldMap> self = SelfRef(this);
  if (campaignToggle)
    campaignToggle->onValueChanged.RemoveListener(UiCall<bool>::Bind<&SelectModeWorldMap::CampaignToggled>(self));
  if (rankToggle) rankToggle->onValueChanged.RemoveListener(UiCall<bool>::Bind<&SelectModeWorldMap::RankToggled>(self));
}

// Off events are ignored: when the selection moves from one toggle to the other, only the one
// switched on sets the mode.
void SelectModeWorldMap::CampaignToggled(bool on) {
  if (on) OnSelectMode(false);
}

void SelectModeWorldMap::RankToggled(bool on) {
  if (on) OnSelectMode(true);
}

// Switching a toggle off first makes it report the change even when it was on already.
void SelectModeWorldMap::OnEnable() {
  if (!campaignToggle || !rankToggle) return;
  List<Ref<CM::ModeShoreHoldConfig>> ranks = ConfigDataHelper::GetShoreHoldRankConfig();
  currentModeShoreHoldConfig = ranks && !ranks->empty() ? ranks->front() : nullptr;
  // Both toggles are blocked until the lock is decided; the branches below open one or both of
  // them again.
  campaignToggle->interactable = false;
  rankToggle->interactable = false;
  // All three links have to exist before Min may be read. The test of known also comes first in
  // the condition below, so a level left from an earlier opening is never compared. With Min 10,
  // account level 9 gets the campaign side and the lock panel showing 10, while level 10 opens
  // both toggles.
  const bool known = currentModeShoreHoldConfig && currentModeShoreHoldConfig->FightConfig &&
                     currentModeShoreHoldConfig->FightConfig->Range;
  if (known) level = currentModeShoreHoldConfig->FightConfig->Range->Min;
  const Ref<ExtendedPlayerData>& player = Player();
  // Without a rank stage there is no rank mode to open: the campaign side, as below its level.
  if (!known || !player || player->AccountLevel < level) {
    if (known) Write(LevelRequied, Str(std::to_string(level)));
    Show(lockPanel, true);
    campaignToggle->interactable = true;
    campaignToggle->SetIsOn(false);
    campaignToggle->SetIsOn(true);
    return;
  }
  Show(lockPanel, false);
  campaignToggle->interactable = true;
  rankToggle->interactable = true;
  // The off event does not reach OnSelectMode, so the player's stored mode is still unchanged when
  // it is read on the next line.
  campaignToggle->SetIsOn(false);
  if (player->IsShoreHoldRankMode()) {
    rankToggle->SetIsOn(false);
    rankToggle->SetIsOn(true);
  } else {
    campaignToggle->SetIsOn(true);
  }
}

// Stores the mode in the player data even when it is the same as before, then swaps the two
// background colours. This is the only place where this screen changes the mode.
void SelectModeWorldMap::OnSelectMode(bool isRankMode) {
  if (const Ref<ExtendedPlayerData>& player = Player())
    player->ChooseMode(isRankMode ? MapPickers::ModeType::RankShoreHoldSolo : MapPickers::ModeType::ShoreHold, 0);
  if (campaignBGImage) campaignBGImage->color = isRankMode ? deselectColor : selectColor;
  if (rankBGImage) rankBGImage->color = isRankMode ? selectColor : deselectColor;
}

// ---- MapItem -----------------------------------------------------------------------------

void MapItem::Awake() {
  if (!myToggle) myToggle = GetComponentInChildren<Toggle>();
  Ref<MapItem> self = SelfRef(this);
  if (myToggle) myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&MapItem::MyToggleChanged>(self));
  if (btn_WatchAds) btn_WatchAds->onClick.AddListener(UiCall<>::Bind<&MapItem::WatchAdsClicked>(self));
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&MapItem::OnPress>(self));
}

void MapItem::OnDestroy() {
  SocketO_ShowPopupConfirmWithContentAction.RemoveAllListener();
  SocketO_ShowDownloadAssetBundle.RemoveAllListener();
  SocketI_GetFileInfos.UnRegister();
  SocketO_ShowPopupOk.RemoveAllListener();
  SocketO_StartButtonClicked.RemoveAllListener();
  SocketO_ShowPopupEnergy.RemoveAllListener();
  SocketI_GetLayer.UnRegister();
  SocketI_AdRewardNewMap.UnRegister();
  if (myToggle) myToggle->onValueChanged.RemoveAllListeners();
  if (btn_WatchAds) btn_WatchAds->onClick.RemoveAllListeners();
  if (pressButton) pressButton->onClick.RemoveAllListeners();
  // The ad manager is reached through a shared instance, so only this item's own listeners are
  // taken off it, unlike the wholesale clearing above.
  UnhookAds();
}

// Reports not answered yet are subtracted, because the account still shows the old count: with 1
// remaining and 1 pending the result is 0, so no trial is left. If the account data is not
// available, a trial is assumed to be left.
bool MapItem::TrialsLeft() {
  MapPickers::AccountAnswer account = SocketI_GetAccount.Call();
  if (!account || !account->Data || !account->Data->AccountInfo) return true;
  return account->Data->AccountInfo->NewMapAdRemain - reportsPending_ > 0;
}

void MapItem::ReportAnswered() {
  // The floor of zero keeps an extra answer from pushing the count negative, which would add
  // trials the account does not have.
  if (reportsPending_ > 0) --reportsPending_;
}

// One failed condition is enough to lock: the map is disabled, the level is too low or the start
// count is too low. A row without a config is locked too.
bool MapItem::IsLocked() const {
  if (!mapConfig) return true;
  return !mapConfig->Enable || !MapPickers::CheckLevelLock(mapConfig->LevelRequire) ||
         !MapPickers::CheckStartLock(mapConfig->StartRequire);
}

// Fills the whole row and can be called again for another config; a null one is stored but leaves
// the visuals as they were. The lock is worked out once and then decides the watch button, the
// level text and whether the toggle can be used.
void MapItem::SetMapInfo(const Ref<MapConfig>& config) {
  mapConfig = config;
  if (!mapConfig) return;
  Write(nameTxt, MapPickers::GetI2(mapConfig->Name));
  const bool adsLeft = TrialsLeft();
  const bool locked = IsLocked();
  Show(lockObj, locked);
  if (btn_WatchAds) btn_WatchAds->GetGameObject()->SetActive(adsLeft && locked && FeatureTrialMap());
  const bool random = mapConfig->Name == MapPickers::kRandomMap;
  if (random) {
    Write(levelTxt, Str(""));
    if (friendImage) friendImage->SetEnabled(false);
  } else {
    if (friendImage) friendImage->SetEnabled(!locked);
    if (locked) {
      Write(levelTxt,
            Str(MapPickers::GetI2(Str("LevelRequired")).ValueOr("") + ": " + std::to_string(mapConfig->LevelRequire)));
    } else {
      Write(levelTxt, PlayersPerRoom(mapConfig->Player));
      // Replaces the map's general player number, just written, with the one for the current mode
      // if that mode has an entry for this map.
      if (Player()) RefreshPlayerCount(Player()->PvPModeType);
    }
  }
  if (myToggle) myToggle->interactable = !locked;
  const Ref<ExtendedPlayerData>& player = Player();
  // The random row is recognised by the flag, not by name, since PvpMapName then holds the map
  // that was drawn. That drawn map's own row must not light up, hence the !IsRandomMap test.
  const bool chosen =
      player && ((mapConfig->Name == player->PvpMapName && !player->IsRandomMap) || (random && player->IsRandomMap));
  if (chosen && myToggle) {
    myToggle->SetIsOn(true);
    // Has to follow SetIsOn, whose handler writes the same description without title case.
    Write(descriptionTxt, VelmorExtensions::ToTitle(MapPickers::GetI2(mapConfig->Description)));
  }
  if (iconImage) {
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      iconImage->sprite = PictureOf(assets->GetMapByName(mapConfig->Name.ValueOr("")));
    // Set here as well as in the toggle handler, because a toggle whose state did not change
    // raises no event.
    iconImage->material = myToggle && myToggle->IsOn() ? nullptr : noneMaterial;
  }
}

void MapItem::RefreshPlayerCount(ModeType modeType) {
  // On a locked row levelTxt shows the required level, which a player count must not overwrite.
  if (!mapConfig || IsLocked()) return;
  Ref<CM::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(modeType);
  int32_t players = 0;
  if (mode && mode->MaxPlayer && mode->MaxPlayer->TryGetValue(mapConfig->Name.ValueOr(""), players))
    Write(levelTxt, PlayersPerRoom(players));
}

// Chooses nothing itself: it adjusts the row to a mode, updating the player count and the watch
// button. A mode with no TrialMap entry for this map leaves the button as SetMapInfo set it; an
// entry of false hides it.
void MapItem::ChooseModeAndMap(ModeType modeType, int32_t) {
  try {
    if (!mapConfig) return;
    RefreshPlayerCount(modeType);
    Ref<CM::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(modeType);
    bool trial = false;
    if (IsLocked() && mode && mode->TrialMap && mode->TrialMap->TryGetValue(mapConfig->Name.ValueOr(""), trial) &&
        btn_WatchAds)
      btn_WatchAds->GetGameObject()->SetActive(TrialsLeft() && FeatureTrialMap() && trial);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("MapItem: the mode could not be applied: ") + e.what());
  }
}

void MapItem::MyToggleChanged(bool on) {
  if (iconImage) iconImage->material = on ? nullptr : noneMaterial;
  if (nameTxt) nameTxt->color = on ? Color::Black() : Color::White();
  // Only switching on writes the description; switching off leaves the text that is there.
  if (on && mapConfig) Write(descriptionTxt, MapPickers::GetI2(mapConfig->Description));
}

// Does not test the locks. OnPress does that before calling, while the trial path relies on being
// able to choose a locked map.
void MapItem::ChooseMap() {
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player || !mapConfig) return;
  if (mapConfig->Name == MapPickers::kRandomMap) {
    // The flag is set before the name in both branches, so code reacting to the new name already
    // sees the flag that belongs to it.
    player->IsRandomMap = true;
    player->SetPvpMapName(MapPickers::RandomMap());
  } else {
    player->IsRandomMap = false;
    player->SetPvpMapName(mapConfig->Name);
  }
}

// Goes from the strongest refusal to the weakest: a disabled map offers nothing, an open one is
// chosen, a locked one offers a trial if possible and otherwise names what is missing. If both
// level and starts are short, only the level is mentioned.
void MapItem::OnPress() {
  if (!mapConfig) return;
  if (!mapConfig->Enable) {
    return SocketO_ShowPopupOk.Publish(
        CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg(NameOf(nameTxt))}));
  }
  const bool levelOk = MapPickers::CheckLevelLock(mapConfig->LevelRequire);
  if (levelOk && MapPickers::CheckStartLock(mapConfig->StartRequire)) {
    ChooseMap();
    CheckAssetBundle();
    return;
  }
  // The button's visibility serves as the record that a trial is on offer, so SetMapInfo and
  // ChooseModeAndMap decide what a press on a locked row does.
  if (btn_WatchAds && btn_WatchAds->GetGameObject()->ActiveSelf()) {
    return SocketO_ShowPopupTrialMap.Publish(mapConfig, Player() ? Player()->PvPModeType : ModeType::RankShoreHoldSolo);
  }
  if (!levelOk) return SocketO_ShowPopupOk.Publish(RequiresLevel(NameOf(nameTxt), mapConfig->LevelRequire));
  SocketO_ShowPopupOk.Publish(CompositeFormat::Format(
      UITextContent::RequiresStart(), {FormatArg(NameOf(nameTxt)), FormatArg(mapConfig->StartRequire)}));
}

// Checks the map named in the player data, not this row's config, so OnPress stores the choice
// first. An empty name ends the check without a popup.
void MapItem::CheckAssetBundle() {
  if (!Player()) return;
  const Str name = InvariantCase::ToLower(Player()->MapName);
  if (name.IsNullOrEmpty()) return;
  if (!AssetBundleCheck::IsReady(name, SocketI_GetFileInfos.Call(), false))
    SocketO_ShowDownloadAssetBundle.Publish(name, nullptr);
}

void MapItem::OpenEnergyPopup() { SocketO_ShowPopupEnergy.Publish(); }

// Energy is checked before the trial count, so a player short of both is offered energy first.
// Nothing is spent here; the trial is counted only once the reward arrives.
void MapItem::WatchAdsClicked() {
  if (!SocketI_CheckEnergy.Call()) {
    return SocketO_ShowPopupConfirmWithContentAction.Publish(
        PopupContent::BuyEnergy(), Action(Bind<&MapItem::OpenEnergyPopup>(SelfRef(this))), nullptr);
  }
  if (!TrialsLeft()) return SocketO_ShowPopupOk.Publish(PopupContent::OutOfReroll());
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  // The listeners have to be in place before a video is shown or requested, or its events would
  // pass unheard.
  HookAds();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Set before the video is shown, so a reward reported at once still finds it. Passing this
    // along lets OnTicketRewarded recognise the ticket.
    rewardDue_ = true;
    ads->ShowRewardVideoFor(Video::Other, this);
    return;
  }
  SocketO_ShowPopupOk.Publish(PopupContent::NoAds());
  Write(txt_AdBtn, ButtonContent::Loading());
  // The requested video does not start by itself. Once it has loaded, the label changes and the
  // player has to press again.
  if (ads) ads->RequestRewardedVideo(Video::Other);
}

void MapItem::HookAds() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Repeated presses must not add a second set of listeners; the set added first stays until
  // OnDestroy.
  if (!ads || adsHooked_) return;
  Ref<MapItem> self = SelfRef(this);
  ads->OnVideoRequest.AddListener(Bind<&MapItem::OnVideoRequest>(self));
  ads->OnVideoLoaded.AddListener(Bind<&MapItem::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&MapItem::OnVideoFailedToLoad>(self));
  ads->OnTicketRewarded.AddListener(Bind<&MapItem::OnTicketRewarded>(self));
  adsHooked_ = true;
}

void MapItem::UnhookAds() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsHooked_) return;
  Ref<MapItem> self = SelfRef(this);
  ads->OnVideoRequest.RemoveListener(Bind<&MapItem::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&MapItem::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&MapItem::OnVideoFailedToLoad>(self));
  ads->OnTicketRewarded.RemoveListener(Bind<&MapItem::OnTicketRewarded>(self));
  adsHooked_ = false;
}

// The ad events are passed to the main thread before any label is touched. The item may be
// destroyed in between, so the methods that run there test IsDestroyed first.
void MapItem::OnVideoRequest() { TimeManager::ExecuteOnMainThread(Bind<&MapItem::VideoRequestOnMain>(SelfRef(this))); }
void MapItem::OnVideoLoaded() { TimeManager::ExecuteOnMainThread(Bind<&MapItem::RefreshAdLabel>(SelfRef(this))); }
void MapItem::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&MapItem::VideoFailedOnMain>(SelfRef(this)));
}
void MapItem::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  // Only the video this item showed pays: another screen's video never starts a battle here.
  if (!ticket.IsFor(this)) return;
  TimeManager::ExecuteOnMainThread(Bind<&MapItem::VideoRewardedOnMain>(SelfRef(this)));
}

void MapItem::VideoRequestOnMain() {
  if (!IsDestroyed()) Write(txt_AdBtn, ButtonContent::Loading());
}

void MapItem::VideoFailedOnMain() {
  if (!IsDestroyed()) Write(txt_AdBtn, ButtonContent::Reload());
}

void MapItem::RefreshAdLabel() {
  if (IsDestroyed()) return;
  Write(txt_AdBtn, TrialsLeft() ? ButtonContent::PlayOnce() : ButtonContent::ComeBack());
}

void MapItem::VideoRewardedOnMain() {
  // rewardDue_ is cleared at once, so a second reward event for the same showing starts neither
  // another report nor another battle.
  if (IsDestroyed() || !rewardDue_) return;
  rewardDue_ = false;
  try {
    auto call = std::make_shared<TrialRewardCall>();
    // This constructor shares ownership of the item while pointing at its socket member, so the
    // socket's memory stays valid for the worker even if the item is destroyed in the scene
    // meanwhile.
    call->query = std::shared_ptr<VelmorFW::EventDriven::TED_ReturnMessage<Str, ReportAnswer>>(SelfRef(this).Shared(),
                                                                                               &SocketI_AdRewardNewMap);
    call->unit = ConfigDataHelper::GetAdUnitFreeCrate();
    call->cell = SelfRef(this).Shared();
    // Raised before the worker starts: an answer arriving first would find 0, change nothing, and
    // leave the count stuck at 1. It also has to precede RefreshAdLabel, which then already counts
    // this video as spent.
    ++reportsPending_;
    Workers::Run(Delegate<ReportAnswer()>(Bind<&TrialRewardCall::Run>(call)))
        .Then(Delegate<void(const ReportAnswer&)>(Bind<&TrialRewardCall::Answered>(call)))
        .OnError(Delegate<void(std::exception_ptr)>(Bind<&TrialRewardCall::Failed>(call)));
    RefreshAdLabel();
    // The battle starts without waiting for the server's answer, and the map has to be stored
    // before the start is published.
    ChooseMap();
    SocketO_StartButtonClicked.Publish();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("MapItem: the trial start failed: ") + e.what());
  }
}

// ---- the mode switch ----

void UIDropDown::Start() {
  Ref<UIDropDown> self = SelfRef(this);
  if (ShowButton) ShowButton->onClick.AddListener(UiCall<>::Bind<&UIDropDown::ShowClicked>(self));
  if (CloseButton) CloseButton->onClick.AddListener(UiCall<>::Bind<&UIDropDown::CloseClicked>(self));
  if (SniperButton) SniperButton->onClick.AddListener(UiCall<>::Bind<&UIDropDown::SniperClicked>(self));
  if (ShoreHoldButton) ShoreHoldButton->onClick.AddListener(UiCall<>::Bind<&UIDropDown::ShoreHoldClicked>(self));
  if (HuntingButton) HuntingButton->onClick.AddListener(UiCall<>::Bind<&UIDropDown::HuntingClicked>(self));
}

void UIDropDown::OnDestroy() {
  Ref<UIDropDown> self = SelfRef(this);
  if (ShowButton) ShowButton->onClick.RemoveListener(UiCall<>::Bind<&UIDropDown::ShowClicked>(self));
  if (CloseButton) CloseButton->onClick.RemoveListener(UiCall<>::Bind<&UIDropDown::CloseClicked>(self));
  if (SniperButton) SniperButton->onClick.RemoveListener(UiCall<>::Bind<&UIDropDown::SniperClicked>(self));
  if (ShoreHoldButton) ShoreHoldButton->onClick.RemoveListener(UiCall<>::Bind<&UIDropDown::ShoreHoldClicked>(self));
  if (HuntingButton) HuntingButton->onClick.RemoveListener(UiCall<>::Bind<&UIDropDown::HuntingClicked>(self));
}

// Takes the same path as a click, so listeners are told even if the value is unchanged, and an
// open list closes. 1 and 2 select their modes; any other number falls back to 0, the sniper
// entry.
void UIDropDown::SetValue(int32_t newValue) {
  if (newValue == 1) {
    ShoreHoldClicked();
  } else if (newValue == 2) {
    HuntingClicked();
  } else {
    SniperClicked();
  }
}

void UIDropDown::SniperClicked() { Choose(0, "SNIPER"); }
void UIDropDown::ShoreHoldClicked() { Choose(1, "SHOREHOLD"); }
void UIDropDown::HuntingClicked() { Choose(2, "HUNTING"); }

// The value is stored before it is published, so a listener that reads it back gets the new one.
// The marks are updated next, and the list closes last.
void UIDropDown::Choose(int32_t newValue, const char* caption) {
  value = newValue;
  if (modeText) modeText->SetText(Str(caption));
  onValueChanged.Publish(value);
  UpdateState();
  CloseClicked();
}

void UIDropDown::UpdateState() {
  // A row's position is the value it stands for and has to match the numbers passed to Choose.
  // With value 1, the second row shows its select object and the other two show their default
  // ones.
  const std::pair<const Ref<GameObject>*, const Ref<GameObject>*> looks[] = {
      {&SniperDefaultObj, &SniperSelectObj},
      {&ShoreHoldDefaultObj, &ShoreHoldSelectObj},
      {&HuntingDefaultObj, &HuntingSelectObj}};
  for (int32_t i = 0; i < 3; ++i) {
    if (*looks[i].first) (*looks[i].first)->SetActive(value != i);
    if (*looks[i].second) (*looks[i].second)->SetActive(value == i);
  }
}

void UIDropDown::ShowClicked() {
  // An active templateObject means the list is already open. These methods only read that state
  // and never set it themselves.
  if (templateObject && templateObject->ActiveSelf()) return;
  // Brings the marks up to date before the opening animation is triggered.
  UpdateState();
  if (effectAnimator) effectAnimator->SetTrigger("Open");
  if (effectObject) effectObject->SetActive(false);
}

void UIDropDown::CloseClicked() {
  // Choose calls this even when the list was never opened, as through SetValue; the test keeps the
  // closing animation from playing then.
  if (!templateObject || !templateObject->ActiveSelf()) return;
  if (effectAnimator) effectAnimator->SetTrigger("Close");
  if (effectObject) effectObject->SetActive(true);
}
