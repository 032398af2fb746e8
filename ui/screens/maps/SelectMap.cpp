/*
 * Runs the panel where the player picks a PvP mode and a map and starts a battle, and builds that
 * panel's template in code. A mode choice, from a mode entry or from OnComponentCreate, goes
 * through ChooseModeAndMap, which refills the map cells and then publishes the choice to them. The
 * start button passes checks for energy, level and packages, then either asks the hub for a lobby
 * match or publishes the switch to matchmaking. The choice is shared through Config::PlayerData,
 * while the entries and cells reach the rest of the UI through relays to the panel's SocketI and
 * SocketO.
 */
#include "ui/screens/maps/SelectMap.h"

#include <exception>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/SignalRHub.h"
#include "services/download/C_UserInfo.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/SettingToggles.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The four names are defined afresh for each message set, so a group has to stay directly ahead of
// its own include.
#define SHOREHOLD_UI_SET SocketI_LSelectMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LSelectMapRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LSelectMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LSelectMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using ModeType = C_LSelectMap::ModeType;

namespace {

// Returns a reference to the pointer held by Config. It can be null, so callers test it before
// use.
const Ref<ExtendedPlayerData>& Player() { return Config::PlayerData; }

Str AccountId() { return Player() ? Player()->AccountID : Str(""); }

// The cell in front of the maps: any map, chosen when the battle starts.
Ref<CM::MapConfig> RandomMapEntry() {
  // A new object for each call, never added to the configured list. It is enabled and asks for
  // level 1, so it carries the same fields as a configured map when a cell takes it.
  Ref<CM::MapConfig> m = New<CM::MapConfig>();
  m->Name = Str(MapPickers::kRandomMap);
  m->Enable = true;
  m->LevelRequire = 1;
  m->Player = 0;
  m->Description = Str("scene_Random_Description");
  return m;
}

// Gives the first mode of that type in the PVP configuration, or null when the configuration, its
// list or the type is absent. Callers must treat null as "no rule known".
Ref<CM::ModeConfig> PvpMode(ModeType mode) {
  Ref<CM::PVPConfig> pvp = ConfigDataHelper::GetPVPConfig();
  if (!pvp || !pvp->ModeConfigs) return nullptr;
  for (const Ref<CM::ModeConfig>& m : *pvp->ModeConfigs)
    if (m && m->ModeType == mode) return m;
  return nullptr;
}

}  // namespace

// Needs at least two users: a lobby list holding one user answers false, as does having no hub.
// The local shared_ptr keeps the hub alive during the query.
bool TeamLobby::InLobby() {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  return hub && hub->GetUserInLobby().size() > 1;
}

bool TeamLobby::IsHost() {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  return hub && hub->IsHost(AccountId().ValueOr(""));
}

void C_LSelectMap::OnComponentAwake() {
  if (Player()) modeType = Player()->PvPModeType;
}

// The order matters. ValidateMap and InitPVP2Mode work from the stored choice, and
// ChooseModeAndMap comes last because it sets IsRandomMap and refills the cells. It is called
// directly here, so the first fill does not depend on a mode entry sending its message.
void C_LSelectMap::OnComponentCreate() {
  if (Player()) Player()->MapChanged.AddListener(Bind<&C_LSelectMap::OnMapChanged>(this));
  Ref<C_LSelectMap> self = SelfRef(this);
  if (closeButton) closeButton->onClick.AddListener(UiCall<>::Bind<&C_LSelectMap::CloseButtonClicked>(self));
  if (startButton) startButton->onClick.AddListener(UiCall<>::Bind<&C_LSelectMap::StartButtonClicked>(self));
  ValidateMap();
  InitPVP2Mode();
  ChooseModeAndMap(Player() ? Player()->PvPModeType : modeType, 0);
}

// The player data belongs to Config and is not owned by the panel, and its listener is bound to
// the bare this pointer. It must be removed here, or a later map change would call into a
// destroyed panel.
void C_LSelectMap::OnComponentDestroy() {
  if (Player()) Player()->MapChanged.RemoveListener(Bind<&C_LSelectMap::OnMapChanged>(this));
  for (const Ref<Button>& b : {closeButton, startButton})
    if (b) b->onClick.RemoveAllListeners();
  SocketI->Dispose();
  SocketO->Dispose();
  ClearProperties();
}

// Runs last in OnComponentDestroy, because the loop there still needs both buttons to remove their
// listeners.
void C_LSelectMap::ClearProperties() {
  startButton = nullptr;
  closeButton = nullptr;
  MapItems.clear();
}

// Looks up the player's MapName in the configured maps and falls back to the first map when the
// found one is disabled or locked by level or start requirement. For example, with maps A, B, C
// and a stored C that needs level 10, a level 4 account gets A. A name that is not in the list
// changes nothing.
void C_LSelectMap::ValidateMap() {
  const Ref<ExtendedPlayerData>& player = Player();
  List<Ref<CM::MapConfig>> maps = ConfigDataHelper::GetAllMapConfig();
  if (!player || !maps || maps->empty() || player->MapName.IsNullOrEmpty()) return;
  for (size_t i = 0; i < maps->size(); ++i) {
    const Ref<CM::MapConfig>& m = (*maps)[i];
    if (!m || !(m->Name == player->MapName)) continue;
    const bool unusable = !m->Enable || !CheckLevelLock(m->LevelRequire) || !CheckStartLock(m->StartRequire);
    // Index 0 is the fallback itself, so there is nothing to replace it with when it is the
    // unusable one.
    if (unusable && i != 0 && maps->front()) player->SetPvpMapName(maps->front()->Name);
    return;
  }
}

// Pairs entries and configured modes by position: entry 2 shows mode 2, and entries beyond the end
// of the list are hidden. With three modes, the last of the four entries disappears. It adds its
// listeners without clearing earlier ones, unlike InitMap, and is called once, from
// OnComponentCreate.
void C_LSelectMap::InitPVP2Mode() {
  try {
    const Ref<ExtendedPlayerData>& player = Player();
    Ref<CM::PVPConfig> pvp = ConfigDataHelper::GetPVPConfig();
    if (!player || !pvp || !pvp->ModeConfigs) return;
    const List<Ref<CM::ModeConfig>>& modes = pvp->ModeConfigs;
    bool switchedOn = false;
    for (size_t i = 0; i < listModeItem.size(); ++i) {
      const Ref<ModeItem>& entry = listModeItem[i];
      if (!entry) continue;
      if (i >= modes->size()) {
        entry->GetGameObject()->SetActive(false);
        continue;
      }
      if (!entry->myToggle) continue;
      const Ref<CM::ModeConfig>& mode = (*modes)[i];
      if (!mode) continue;
      // The flag lets just the first match switch its toggle on, even if two modes share a type.
      // This entry's ChooseModeAndMap listener is added further down, so a message raised by
      // SetIsOn here would not yet reach the panel.
      if (!switchedOn && mode->ModeType == player->PvPModeType) {
        entry->myToggle->SetIsOn(true);
        switchedOn = true;
      }
      entry->myToggle->interactable = CheckLevelLock(mode->LevelRequire) && mode->Enable;
      const Str levelLine = Str(VelmorExtensions::ToTitle(GetI2(Str("LevelRequired"))).ValueOr("") + ": " +
                                std::to_string(mode->LevelRequire));
      entry->SetModeInfo(GetI2(mode->Name), levelLine, !CheckLevelLock(mode->LevelRequire), mode->LevelRequire,
                         mode->Enable ? InLobby() : true, mode->ModeType, Str(""), mode->Energy);
      entry->SocketO_ShowPopupOk.AddListener(Bind<&C_LSelectMap::ForwardPopupOk>(this));
      entry->SocketO_ShowDownloadAssetBundle.AddListener(Bind<&C_LSelectMap::ForwardDownload>(this));
      entry->SocketI_GetFileInfos.Register(Bind<&C_LSelectMap::AskFileInfos>(this));
      entry->SocketO_ChooseModeAndMap.AddListener(Bind<&C_LSelectMap::ChooseModeAndMap>(this));
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LSelectMap: the modes could not be listed: ") + e.what());
  }
}

// The fields and IsRandomMap are set first because InitMap reads them. Publishing comes after
// InitMap, since InitMap links the cells to this message; published earlier, the choice would go
// to the cells linked for the previous mode.
void C_LSelectMap::ChooseModeAndMap(ModeType mode, int32_t entry) {
  modeType = mode;
  index = entry;
  if (Player()) Player()->IsRandomMap = true;
  InitMap();
  SocketO->ChooseModeAndMap->Publish(mode, entry);
}

// Refills the cells for modeType and runs again on each mode choice, so it must undo the links of
// the previous run. An exception ends the fill part way with a warning, and cells not yet reached
// keep their old content.
void C_LSelectMap::InitMap() {
  try {
    const Ref<ExtendedPlayerData>& player = Player();
    if (!player) return;
    List<Ref<CM::MapConfig>> all = ConfigDataHelper::GetAllMapConfig();
    std::vector<Ref<CM::MapConfig>> maps;
    Ref<CM::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(modeType);
    if (all)
      for (const Ref<CM::MapConfig>& m : *all)
        if (m && (!mode || (mode->LifeTime && mode->LifeTime->ContainsKey(m->Name.ValueOr(""))))) maps.push_back(m);
    // A mode without maps leaves the cells as they are.
    if (maps.empty()) return;
    // Inserted after the empty test, so the random entry alone never counts as a map to show. With
    // five maps for the mode, six of the eight cells are filled and the last two are hidden.
    maps.insert(maps.begin(), RandomMapEntry());
    // Drops the cells linked by the previous run. Without this a cell would be linked again at
    // each mode choice, and cells hidden below would go on receiving choices.
    SocketO->ChooseModeAndMap->RemoveAllListener();
    for (size_t i = 0; i < MapItems.size(); ++i) {
      const Ref<MapItem>& cell = MapItems[i];
      if (!cell) continue;
      if (i >= maps.size()) {
        cell->GetGameObject()->SetActive(false);
        continue;
      }
      int32_t maxLevel = 0;
      // MaxLevel is inclusive: with a limit of 10, a level 10 account still sees the map and a
      // level 11 account does not. A map without an entry in the table has no upper limit. The
      // hidden cell leaves a gap, as later maps are not moved up.
      if (mode && mode->MaxLevel && mode->MaxLevel->TryGetValue(maps[i]->Name.ValueOr(""), maxLevel) &&
          maxLevel < player->AccountLevel) {
        cell->GetGameObject()->SetActive(false);
        continue;
      }
      cell->GetGameObject()->SetActive(true);
      SocketO->ChooseModeAndMap->AddListener(Bind<&MapItem::ChooseModeAndMap>(cell));
      // The queries are registered ahead of SetMapInfo, so they can already be answered while the
      // cell takes its map.
      cell->SocketI_GetFileInfos.Register(Bind<&C_LSelectMap::AskFileInfos>(this));
      cell->SocketI_GetLayer.Register(Bind<&C_LSelectMap::AskLayer>(this));
      cell->SocketI_AdRewardNewMap.Register(Bind<&C_LSelectMap::AskAdRewardNewMap>(this));
      cell->SocketI_GetAccount.Register(Bind<&C_LSelectMap::AskAccount>(this));
      cell->SocketI_CheckEnergy.Register(Bind<&C_LSelectMap::CheckEnergy>(this));
      cell->SetMapInfo(maps[i]);
      // These listeners are cleared before being added because the same cell passes here on every
      // refill; otherwise one press after three mode choices could be forwarded several times.
      cell->SocketO_ShowPopupOk.RemoveAllListener();
      cell->SocketO_ShowPopupOk.AddListener(Bind<&C_LSelectMap::ForwardPopupOk>(this));
      cell->SocketO_ShowPopupEnergy.RemoveAllListener();
      cell->SocketO_ShowPopupEnergy.AddListener(Bind<&C_LSelectMap::ShowPopupEnergy>(this));
      cell->SocketO_ShowPopupConfirmWithContentAction.RemoveAllListener();
      cell->SocketO_ShowPopupConfirmWithContentAction.AddListener(Bind<&C_LSelectMap::ForwardConfirm>(this));
      cell->SocketO_ShowPopupTrialMap.RemoveAllListener();
      cell->SocketO_ShowPopupTrialMap.AddListener(Bind<&C_LSelectMap::ForwardTrialMap>(this));
      cell->SocketO_ShowDownloadAssetBundle.RemoveAllListener();
      cell->SocketO_ShowDownloadAssetBundle.AddListener(Bind<&C_LSelectMap::ForwardDownload>(this));
      cell->SocketO_StartButtonClicked.RemoveAllListener();
      cell->SocketO_StartButtonClicked.AddListener(Bind<&C_LSelectMap::StartButtonClicked>(this));
    }
    // ChooseModeAndMap sets IsRandomMap before calling InitMap, so a mode choice that finds maps
    // returns the player to the random map.
    if (player->PvpMapName.IsNullOrEmpty() || player->IsRandomMap) player->SetPvpMapName(MapPickers::RandomMap());
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LSelectMap: the maps could not be listed: ") + e.what());
  }
}

// Passes the player's map on to the room when this player is the host and the lobby has company.
// Other members' changes stay local.
void C_LSelectMap::OnMapChanged() {
  if (!Player() || !TeamLobby::IsHost() || !InLobby()) return;
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->SetMapInRoom(Player()->PvpMapName.ValueOr(""));
}

// A failed energy query answers true, so an error in the service does not block the start. An
// empty answer is different: it reaches EnoughEnergy as null data. The player's stored mode is
// preferred to the panel's own field.
bool C_LSelectMap::CheckEnergy() {
  try {
    auto energy = SocketI->GetEnergy->Call(false);
    return MapPickers::EnoughEnergy(Player() ? Player()->PvPModeType : modeType, energy ? energy->Data : nullptr);
  } catch (const std::exception&) {
    return true;
  }
}

void C_LSelectMap::ShowPopupEnergy() { SocketO->ShowPopupEnergy->Publish(); }

// The action runs StartButtonClicked from the top, so all checks are made again after a download.
// It is bound through a Ref to the panel because it is handed on and can run after the current
// call has returned.
Action C_LSelectMap::Retry() { return Action(Bind<&C_LSelectMap::StartButtonClicked>(SelfRef(this))); }

// A false result means a download request has been published with the action attached, so the
// caller must stop and leave the rest to that action.
bool C_LSelectMap::CheckAssetBundle(const Str& name, bool status, Action action) {
  if (AssetBundleCheck::IsReady(name, SocketI->GetFileInfos->Call(), true)) return true;
  SocketO->ShowDownloadAssetBundleStatus->Publish(name, status, std::move(action));
  return false;
}

// Lower-casing is culture-invariant, so the package name does not vary with the device's language.
// Without a player or a map name there is nothing to check and the answer is true.
bool C_LSelectMap::CheckAssetBundleMap(Action action) {
  if (!Player() || Player()->MapName.IsNullOrEmpty()) return true;
  return CheckAssetBundle(InvariantCase::ToLower(Player()->MapName), true, std::move(action));
}

// Checks the packages a start needs for the account and stops at the first that is not ready, so
// one call raises at most one download request. With A ready and B and C absent, B is requested;
// the retry then finds C. If reading the account throws, the check is passed.
bool C_LSelectMap::CheckAssetBundleWithWeaponEquiped(Action action) {
  List<Str> weapons;
  try {
    auto account = SocketI->GetAccount->Call();
    weapons = AssetBundleCheck::StartPackages(Str(""), account ? account->Data : nullptr);
  } catch (const std::exception&) {
    return true;
  }
  for (const Str& name : *weapons)
    if (!CheckAssetBundle(name, true, action)) return false;
  return true;
}

// The checks run in order and each failure returns after publishing its own popup or download
// request. Nothing is sent to the hub or to matchmaking until all have passed.
void C_LSelectMap::StartButtonClicked() {
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player) return;
  if (!CheckEnergy()) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(
        PopupContent::BuyEnergy(), Action(Bind<&C_LSelectMap::ShowPopupEnergy>(SelfRef(this))), nullptr);
    return;
  }
  // A mode that PvpMode cannot find passes this check, because there is no level rule to apply.
  if (Ref<CM::ModeConfig> mode = PvpMode(modeType); mode && (!mode->Enable || !CheckLevelLock(mode->LevelRequire))) {
    SocketO->ShowPopupOk->Publish(CompositeFormat::Format(
        UITextContent::RequiresLevel(), {FormatArg(GetI2(mode->Name)), FormatArg(mode->LevelRequire)}));
    return;
  }
  if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
    battle->SetMyStageFightConfig(ConfigDataHelper::GetShoreHoldRankConfigByMap(player->PvpMapName), -1,
                                  ModeType::DeathMatchPVE);
  // This comes ahead of the package checks, so it is repeated on each retry.
  player->ChooseModeAndMap(ModeType::RankShoreHoldSolo, index, player->PvpMapName);
  if (!CheckAssetBundleMap(Retry())) return;
  if (!CheckAssetBundleWithWeaponEquiped(Retry())) return;
  // A failed account read is only logged: the start goes on with the player data as it stands.
  try {
    if (auto account = SocketI->GetAccount->Call(); account && account->Data) player->Convert(account->Data);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LSelectMap: the account could not be read: ") + e.what());
  }
  if (TeamLobby::IsHost() && InLobby()) {
    // The hub finds the match for the whole lobby; its notices lead on from here.
    if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->SendFindMatchRequest();
    return;
  }
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideThis->Publish();
}

void C_LSelectMap::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// The entries and cells have message sets of their own. These forwards pass their messages to
// SocketO, so whoever holds the panel links one set instead of one per cell.
void C_LSelectMap::ForwardPopupOk(Str text) { SocketO->ShowPopupOk->Publish(text); }
void C_LSelectMap::ForwardDownload(Str name, Action action) { SocketO->ShowDownloadAssetBundle->Publish(name, action); }
void C_LSelectMap::ForwardConfirm(Str text, Action ok, Action cancel) {
  SocketO->ShowPopupConfirmWithContentAction->Publish(text, ok, cancel);
}
void C_LSelectMap::ForwardTrialMap(Ref<MapConfig> map, ModeType mode) {
  SocketO->ShowPopupTrialMap->Publish(map, mode);
}
// The same relay in the other direction: a cell's question is put to the panel's SocketI and the
// answer is handed back unchanged.
MapPickers::Files C_LSelectMap::AskFileInfos() { return SocketI->GetFileInfos->Call(); }
Ref<E_VMF_UI_Layer> C_LSelectMap::AskLayer(LayerType type) { return AskStack<StackQuery::GetLayer>(*this)->Call(type); }
shell_detail::RowNames::CodeAnswer C_LSelectMap::AskAdRewardNewMap(Str unit) {
  return SocketI->AdRewardNewMap->Call(unit);
}
MapPickers::AccountAnswer C_LSelectMap::AskAccount() { return SocketI->GetAccount->Call(); }

// ---- the layer ---------------------------------------------------------------------------------

void E_LSelectMap::SocketLink() { C_LSelectMap = GetComponent<::C_LSelectMap>(); }

Str E_LSelectMap::GetLayerName() { return LayerName::SelectMap(); }

namespace {

// These fix how many modes and maps can be shown. Configured modes past the fourth get no entry,
// and since the random entry takes the first cell, at most seven maps fit.
constexpr int kModeEntries = 4;
constexpr int kMapCells = 8;

// The text starts empty; a caller or the owning item fills it in later.
Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, int fontSize) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White());
  return t;
}

// Returns the object and not the image, because the item fields it fills are objects to be shown
// or hidden as a whole.
Ref<GameObject> Mark(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size, Color c) {
  Ref<Image> image = LayerTemplates::AddPanel(parent, name, c);
  LayerTemplates::Place(image->GetGameObject(), at, size);
  return image->GetGameObject();
}

// Entries are centred 400 apart, at -600, -200, 200 and 600, and are 380 wide, which leaves gaps
// of 20. Changing kModeEntries means changing the start value too, or the row is no longer
// centred.
Ref<ModeItem> ModeEntry(const Ref<GameObject>& parent, int i, ToggleGroup* group) {
  Ref<GameObject> g = RectTransform::Create("Mode" + std::to_string(i), parent->GetTransform());
  LayerTemplates::Place(g, {-600.0f + 400.0f * static_cast<float>(i), 0}, {380, 100});
  Ref<ModeItem> entry = g->AddComponent<ModeItem>();
  entry->colorImg = g->AddComponent<Image>();
  entry->pressButton = g->AddComponent<Button>();
  entry->myToggle = g->AddComponent<Toggle>();
  entry->myToggle->SetGroup(group);
  entry->deActiveObj = Mark(g, "Normal", {0, 0}, {380, 100}, Color(0, 0, 0, 0));
  entry->activeObj = Mark(g, "Selected", {0, 0}, {380, 100}, Color(1, 0.8f, 0.2f, 0.2f));
  // The name across the top, the level it asks for under it, and beside that what a battle of the
  // mode costs: its energy, the energy's icon before the amount. The lock takes the cost's place
  // while the mode is shut.
  entry->nameTxt = Label(g, "Name", {0, 22}, {360, 40}, 26);
  entry->levelTxt = Label(g, "Level", {-45, -25}, {270, 30}, 18);
  entry->lockObj = Mark(g, "Lock", {140, -25}, {36, 36}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  // The icon covers -36 to -8 and the amount -7 to 37 around the badge's centre, so both fit
  // within its width of 80 without touching.
  Ref<GameObject> badge = Mark(g, "Energy", {135, -25}, {80, 36}, Color(0.2f, 0.5f, 0.9f, 1));
  Mark(badge, "EnergyIcon", {-22, 0}, {28, 28}, Color::White());
  entry->energyTxt = Label(badge, "Amount", {15, 0}, {44, 30}, 18);
  return entry;
}

// Cells fill rows of four: i % 4 gives the column and the integer division i / 4 the row. Cell 5
// is column 1, row 1, at x -660 + 440 = -220 and y 120 - 300 = -180.
Ref<MapItem> MapCell(const Ref<GameObject>& parent, int i, ToggleGroup* group) {
  Ref<GameObject> g = RectTransform::Create("Map" + std::to_string(i), parent->GetTransform());
  LayerTemplates::Place(g, {-660.0f + 440.0f * static_cast<float>(i % 4), 120.0f - 300.0f * static_cast<float>(i / 4)},
                        {420, 280});
  Ref<MapItem> cell = g->AddComponent<MapItem>();
  cell->iconImage = g->AddComponent<Image>();
  cell->pressButton = g->AddComponent<Button>();
  cell->myToggle = g->AddComponent<Toggle>();
  cell->myToggle->SetGroup(group);
  // The chosen map's name turns dark: it stands on a light plate while the cell's toggle is on.
  Ref<Image> plate = LayerTemplates::AddPanel(g, "ChosenPlate", Color(0.95f, 0.85f, 0.55f, 1));
  LayerTemplates::Place(plate->GetGameObject(), {0, 110}, {400, 44});
  // Starts hidden because a newly built cell has not been chosen; the helper below receives both
  // the toggle and this plate.
  plate->SetEnabled(false);
  Ref<ToggleHelper2> chosen = g->AddComponent<ToggleHelper2>();
  chosen->myToggle = cell->myToggle;
  chosen->myTxt2 = plate;
  cell->nameTxt = Label(g, "Name", {0, 110}, {400, 40}, 24);
  cell->descriptionTxt = Label(g, "Description", {0, -60}, {400, 60}, 16);
  cell->levelTxt = Label(g, "Level", {0, -110}, {400, 30}, 18);
  cell->friendImage = LayerTemplates::AddPanel(g, "Friends", Color(0.3f, 0.8f, 0.3f, 1));
  LayerTemplates::Place(cell->friendImage->GetGameObject(), {180, 110}, {40, 40});
  cell->lockObj = Mark(g, "Lock", {0, 0}, {60, 60}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  cell->btn_WatchAds = LayerTemplates::AddButton(g, "WatchAds", Str(""));
  LayerTemplates::Place(cell->btn_WatchAds->GetGameObject(), {0, -10}, {240, 60});
  cell->txt_AdBtn = Label(cell->btn_WatchAds->GetGameObject(), "Text", {0, 0}, {240, 60}, 20);
  cell->txt_AdBtn->SetText(UITextContent::GetI2(Str("ui_playonce")));
  return cell;
}

}  // namespace

// Registers a builder function, not a finished object, so the tree is made when the builder is
// run. The Contains test makes repeated calls harmless.
void E_LSelectMap::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSelectMap");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LSelectMap");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    Ref<::C_LSelectMap> screen = root->AddComponent<::C_LSelectMap>();

    Ref<GameObject> modes = RectTransform::Create("Modes", root->GetTransform());
    LayerTemplates::Place(modes, {0, 370}, {1600, 100});
    Ref<ToggleGroup> modeGroup = modes->AddComponent<ToggleGroup>();
    // One mode has to stay selected, since the map list is always filled for a mode. The map group
    // below allows all its toggles to be off.
    modeGroup->allowSwitchOff = false;
    for (int i = 0; i < kModeEntries; ++i) screen->listModeItem.push_back(ModeEntry(modes, i, modeGroup.Get()));

    Ref<GameObject> maps = RectTransform::Create("Maps", root->GetTransform());
    LayerTemplates::Place(maps, {0, -40}, {1780, 640});
    Ref<ToggleGroup> mapGroup = maps->AddComponent<ToggleGroup>();
    mapGroup->allowSwitchOff = true;
    for (int i = 0; i < kMapCells; ++i) screen->MapItems.push_back(MapCell(maps, i, mapGroup.Get()));

    screen->closeButton = LayerTemplates::AddButton(root, "Close", Str("X"));
    LayerTemplates::Place(screen->closeButton->GetGameObject(), {880, 370}, {80, 80});
    screen->startButton = LayerTemplates::AddButton(root, "Start", UITextContent::GetI2(Str("start")));
    LayerTemplates::Place(screen->startButton->GetGameObject(), {700, -440}, {300, 100});

    // The layer component is added once the panel and its fields are complete, and Finish then
    // receives it together with the panel.
    Ref<E_LSelectMap> entity = root->AddComponent<E_LSelectMap>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}
