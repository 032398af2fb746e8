/*
 * Places the playable spots of the world map, lets the player choose one and sends that choice to
 * matchmaking, and also keeps the node selection of the hunting map. For the world map, InitMap
 * makes entries from the region configs; a press on an open entry writes the choice into the
 * shared player data and then announces it, which opens the right panel. The panel and the play
 * button read the choice back from the player data, so it must be written before the announcement.
 * The hunting part is separate and tracks the selected node by index.
 */
#include "ui/screens/maps/PveMap.h"

#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignNodeMap.h"
#include "ui/shell/InputHelpers.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/UITextContent.h"

// Four message sets are registered in turn, two for the world map and two for hunting. A block
// must set its own set name, rows and base before the include, since the shared code takes them
// from these macros.
#define SHOREHOLD_UI_SET SocketI_LPVE
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LPVERows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LPVE
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LPVERows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_LHunting
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LHuntingRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LHunting
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LHuntingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

const Ref<ExtendedPlayerData>& Player() { return Config::PlayerData; }

// Reaching the exact level is enough: level 5 opens a place that unlocks at 5. Without player data
// nothing counts as reached, so places stay closed.
bool LevelReached(int32_t level) { return Player() && Player()->AccountLevel >= level; }

}  // namespace

// ---- PVEMapItem ----------------------------------------------------------------------------

void PVEMapItem::Awake() {
  // A toggle already assigned wins; otherwise the first one found on the object or its children is
  // used.
  if (!myToggle) myToggle = GetComponentInChildren<Toggle>();
  if (myToggle) myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&PVEMapItem::MyToggleChanged>(SelfRef(this)));
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&PVEMapItem::OnPress>(SelfRef(this)));
}

void PVEMapItem::OnDestroy() {
  // The choice message is not cleared here; C_LPVE, which adds the listener, removes it when it is
  // destroyed.
  SocketO_ShowPopupOk.RemoveAllListener();
  if (myToggle) myToggle->onValueChanged.RemoveAllListeners();
  if (pressButton) pressButton->onClick.RemoveAllListeners();
}

// Binds the entry to a place and its region. A null config is kept, and OnPress then does nothing.
void PVEMapItem::SetMapInfo(const Ref<PvMConfig>& config, int32_t regionId) {
  mapConfig = config;
  RegionId = regionId;
  if (!mapConfig) return;
  // Being enabled and being within the player's level are separate conditions, and OnPress gives a
  // different message for each.
  const bool open = mapConfig->Enable && LevelReached(mapConfig->LevelUnlock);
  if (myToggle) {
    // Only the toggle is blocked for a closed place. The press button keeps working so that a
    // press can explain why the place is closed.
    myToggle->interactable = open;
    // Both the place and the region have to match the player's saved choice before the entry
    // counts as the current one.
    if (Player() && mapConfig->ID == Player()->PvMId && regionId == Player()->RegionId) myToggle->SetIsOn(true);
  }
  if (iconImage) {
    if (!sources.empty()) iconImage->sprite = sources[0];
    // A closed place keeps its picture but is drawn with noneMaterial.
    iconImage->material = open ? nullptr : noneMaterial;
  }
  if (nameTxt) nameTxt->SetText(mapConfig->Name);
}

void PVEMapItem::MyToggleChanged(bool on) {
  // Picture 0 is the unselected look and 1 the selected one. With fewer than two pictures only the
  // name's colour shows the selection.
  if (iconImage && sources.size() > 1) iconImage->sprite = sources[on ? 1 : 0];
  if (nameTxt) nameTxt->color = on ? Color::Yellow() : Color::White();
}

void PVEMapItem::OnPress() {
  if (!mapConfig) return;
  const Str name = mapConfig->Name;
  // Tested before the level, so a disabled place reads as coming soon even to a player whose level
  // is too low.
  if (!mapConfig->Enable) {
    SocketO_ShowPopupOk.Publish(CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg(name)}));
    return;
  }
  // With an unlock level of 7 and an account at 6, the message carries the place's name and 7, and
  // the player's choice stays unchanged.
  if (!LevelReached(mapConfig->LevelUnlock)) {
    SocketO_ShowPopupOk.Publish(
        CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg(name), FormatArg(mapConfig->LevelUnlock)}));
    return;
  }
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player) return;
  // The three writes come before the message because its listener reads the map name from the
  // player data to check the package.
  player->ChooseModeAndMap(mapConfig->ModeType, 0, mapConfig->MapName);
  player->RegionId = RegionId;
  player->PvMId = mapConfig->ID;
  SocketO_ChooseMode.Publish();
}

// ---- C_LPVE --------------------------------------------------------------------------------

void C_LPVE::OnComponentAwake() {
  if (playButton) playButton->onClick.AddListener(UiCall<>::Bind<&C_LPVE::PlayClicked>(SelfRef(this)));
}

void C_LPVE::OnComponentDestroy() {
  if (playButton) playButton->onClick.RemoveAllListeners();
  // The listeners are bound to this component's plain pointer, so they are removed before it goes;
  // a later press on a surviving entry would otherwise call into a dead object.
  for (const Ref<PVEMapItem>& item : placed_)
    if (item) item->SocketO_ChooseMode.RemoveAllListener();
  placed_.clear();
  SocketI->Dispose();
  SocketO->Dispose();
}

// Makes an entry for each place that has a template, in config order, including places still
// closed to the player. Entries are only added, never replaced, so it is meant to run once per
// component.
void C_LPVE::InitMap() {
  List<Ref<CM::RegionConfig>> list = ConfigDataHelper::GetRegionConfigs();
  if (!list || !Player()) return;
  // Limits the display to one region. With unlock levels 1, 5 and 10 and an account at 5, the
  // region at 10 is shown, as 5 is not above the account's level. Once the account has reached
  // them all, this loop shows none.
  bool regionShown = false;
  for (size_t i = 0; i < list->size(); ++i) {
    const Ref<CM::RegionConfig>& region = (*list)[i];
    if (!region) continue;
    // The region being opened up next is the one on show.
    if (!regionShown && region->LevelUnlock > Player()->AccountLevel) {
      // Set even when no panel exists at this index, so a later region does not take its place.
      regionShown = true;
      if (i < regions.size() && regions[i]) regions[i]->SetActive(true);
    }
    // Shore hold places go in first and hunting places after them, so both kinds share the checks
    // and set-up below.
    std::vector<Ref<CM::PvMConfig>> places;
    if (region->ShoreHolds)
      for (const auto& p : *region->ShoreHolds) places.push_back(p);
    if (region->HuntingConfigs)
      for (const auto& p : *region->HuntingConfigs) places.push_back(p);
    for (const Ref<CM::PvMConfig>& place : places) {
      // The house type is an index into the entry templates. RegisterTemplate makes three, so
      // types 0 to 2 are placed and a type of 3 is logged and skipped, while the other places
      // carry on.
      if (!place || place->HouseType >= PVEMapItems.size() || !PVEMapItems[place->HouseType]) {
        Debug::LogWarning("C_LPVE: a place has no entry template of its house type");
        continue;
      }
      // The copy goes under houseParent and so leaves the hidden parent that the templates sit
      // under.
      Ref<GameObject> made =
          EngineObject::Instantiate(PVEMapItems[place->HouseType]->GetGameObject(), houseParent, false);
      made->SetActive(true);
      Ref<PVEMapItem> item = made->GetComponent<PVEMapItem>();
      if (place->Position)
        made->GetTransform()->SetLocalPosition({place->Position->x, place->Position->y, place->Position->z});
      item->SetMapInfo(place, region->ID);
      item->SocketO_ChooseMode.AddListener(Bind<&C_LPVE::ShowRightPanel>(this));
      placed_.push_back(item);
      // Opens the panel straight away when the player's saved place is among the entries, without
      // waiting for a press.
      if (place->ID == Player()->PvMId && region->ID == Player()->RegionId) ShowRightPanel();
    }
  }
}

// Serves both a fresh choice and the saved one found by InitMap. With no map name yet, the panel
// opens and the package check is skipped.
void C_LPVE::ShowRightPanel() {
  if (rightPanel) rightPanel->SetActive(true);
  const Str name = Player() ? InvariantCase::ToLower(Player()->MapName) : Str("");
  if (name.IsNullOrEmpty()) return;
  // The place can be played either way: the panel only asks for the package.
  if (!AssetBundleCheck::IsReady(name, SocketI->GetFileInfos->Call(), false))
    SocketO->ShowDownloadAssetBundle->Publish(name, nullptr);
}

void C_LPVE::PlayClicked() {
  // The account is copied into the player data before matchmaking opens. With no account to read,
  // matchmaking still opens on the data already held.
  if (Player())
    if (auto account = SocketI->GetAccount->Call(); account && account->Data) Player()->Convert(account->Data);
  SocketO->ShowMatchMaking->Publish();
}

// ---- C_LHunting -----------------------------------------------------------------------------

void C_LHunting::OnComponentAwake() {
  if (myScrollRect) myScrollRect->BeginDrag.AddListener(Bind<&C_LHunting::OnBeginDrag>(this));
}

void C_LHunting::SocketLink() {
  SocketO->SelectCampaign->Register(Bind<&C_LHunting::SelectCampaign>(this));
  SocketO->OnAccountLevelChange->Register(Bind<&C_LHunting::OnAccountLevelChange>(this));
}

void C_LHunting::SocketUnlink() {
  if (!SocketO->SelectCampaign) return;
  SocketO->SelectCampaign->UnRegister();
  SocketO->OnAccountLevelChange->UnRegister();
}

void C_LHunting::OnComponentDestroy() {
  // Names the same method and owner as the listener added on awake, so only this component's
  // listener is taken off the scroll rect.
  if (myScrollRect) myScrollRect->BeginDrag.RemoveListener(Bind<&C_LHunting::OnBeginDrag>(this));
  SocketI->Dispose();
  SocketO->Dispose();
}

// Neither argument is used. An index of -1 means no node is selected, so the next press on any
// valid node counts as new, even on the one chosen last.
void C_LHunting::SelectCampaign(Ref<CampaignConfig>, bool) { currentIndex = -1; }

void C_LHunting::OnAccountLevelChange() { TimeManager::ExecuteOnMainThread(Bind<&C_LHunting::Nothing>(SelfRef(this))); }

// Also the way OnShowInfo closes the panel. The closing clip plays only when ClosePanel returns
// true.
void C_LHunting::OnBeginDrag() {
  currentIndex = -1;
  if (node_map::ClosePanel(rightPanel, selectGameObject)) node_map::PlayClip(*this, Clip, 1);
}

// Pressing the selected node again closes it: a first press on node 2 selects it, a second resets
// the index to -1, and a third selects it once more. A null stage or an index outside the nodes
// closes as well.
void C_LHunting::OnShowInfo(Ref<ModeHuntingConfig> stage, int32_t index, bool unlocked) {
  // The negative test has to come before the cast, since -1 as an unsigned size would be a huge
  // number.
  if (!stage || index == currentIndex || index < 0 || static_cast<size_t>(index) >= NodeItems.size()) {
    OnBeginDrag();
    return;
  }
  curentModeHuntingConfig = stage;
  currentIndex = index;
  node_map::MarkNode(selectGameObject, NodeItems[static_cast<size_t>(index)], stage->Small);
  SocketO->SelectHunting->Publish(stage, unlocked);
  node_map::PlayClip(*this, Clip, 0);
}

// A score without an entry, or no table at all, reads as 0, so callers cannot tell a missing entry
// from a stored 0.
int32_t C_LHunting::GetProcess(int32_t score) const {
  int32_t value = 0;
  return Process && Process->TryGetValue(score, value) ? value : 0;
}

// The maximum is the number of rounds in the stage's first fight level: if that level has 5 rounds
// the answer is 5, whatever further levels hold. Missing data gives no value, which differs from
// the 0 of an empty round list.
std::optional<int32_t> C_LHunting::GetMaxProcess(const Ref<ModeHuntingConfig>& stage) {
  if (!stage || !stage->FightConfig || !stage->FightConfig->FightLevels || stage->FightConfig->FightLevels->empty())
    return std::nullopt;
  const auto& level = stage->FightConfig->FightLevels->front();
  if (!level || !level->FightRounds) return std::nullopt;
  return static_cast<int32_t>(level->FightRounds->size());
}

// The leading colons pick the component class, as the member of the same name hides it here.
void E_LPVE::SocketLink() { C_LPVE = GetComponent<::C_LPVE>(); }

Str E_LPVE::GetLayerName() { return LayerName::PVE(); }

void E_LPVE::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPVE");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPVE");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<::C_LPVE> c = root->AddComponent<::C_LPVE>();
    Ref<GameObject> houses = RectTransform::Create("Houses", root->GetTransform());
    T::Place(houses, {-200, 0}, {1400, 900});
    c->houseParent = houses->GetTransform();
    // The entry templates, one per house type, kept hidden.
    Ref<GameObject> templates = RectTransform::Create("Templates", root->GetTransform());
    templates->SetActive(false);
    // The order of creation matters: an entry's position in PVEMapItems is the house type InitMap
    // looks it up by.
    for (int type = 0; type < 3; ++type) {
      Ref<GameObject> g = RectTransform::Create("House" + std::to_string(type), templates->GetTransform());
      T::Place(g, {0, 0}, {160, 120});
      Ref<PVEMapItem> item = g->AddComponent<PVEMapItem>();
      item->iconImage = g->AddComponent<Image>();
      item->pressButton = g->AddComponent<Button>();
      item->myToggle = g->AddComponent<Toggle>();
      item->nameTxt = T::AddText(g, "Name", Str(""));
      T::Place(item->nameTxt->GetGameObject(), {0, -70}, {200, 30});
      c->PVEMapItems.push_back(item);
    }
    // The region panels share one position and size and start hidden. Their order must follow the
    // region configs, because InitMap switches one on by its index in that list.
    for (int i = 0; i < 4; ++i) {
      Ref<GameObject> region =
          T::AddPanel(root, "Region" + std::to_string(i), Color(0.3f, 0.4f, 0.3f, 0.5f))->GetGameObject();
      T::Place(region, {-200, 0}, {1400, 900});
      region->SetActive(false);
      c->regions.push_back(region);
    }
    c->rightPanel = T::AddPanel(root, "RightPanel", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
    T::Place(c->rightPanel, {700, 0}, {480, 900});
    // Stays hidden until ShowRightPanel runs, and the play button inside it with it, so there is
    // no starting before a place is chosen.
    c->rightPanel->SetActive(false);
    c->playButton = T::AddButton(c->rightPanel, "Play", UITextContent::GetI2(Str("ui_play")));
    T::Place(c->playButton->GetGameObject(), {0, -360}, {300, 100});
    Ref<E_LPVE> entity = root->AddComponent<E_LPVE>();
    T::Finish(entity, {c}, true, 0, false);
    return root;
  });
}
