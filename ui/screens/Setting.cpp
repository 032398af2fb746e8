/*
 * Runs the settings screen: a tab bar cloned from one button template, a page per tab, and the
 * quit, custom and close buttons. OnComponentCreate makes the tabs first, since ShowTab and
 * BindTabs work on the arrays it fills. Tab buttons, highlights, pages and sprites share one
 * index, the Tab value. Presses on quit, custom and close end as messages on SocketO for the host
 * to act on. RegisterTemplate builds the object tree these methods work on.
 */
#include "ui/screens/Setting.h"

#include <exception>
#include <string>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// The rows are the same list the header expands into the class body, so the set and its registry
// describe the same messages.
#define SHOREHOLD_UI_SET SocketO_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// A won main-mode battle quit from here passes its map up to this progress.
constexpr int32_t kLastCountedProgress = 7;

// Per tab: the cloned button's object name and the catalogue key of its label.
constexpr std::array<const char*, C_LSetting::kTabs> kTabNames{"CONTROL1",  "SOUND1", "ACCOUNT1", "GRAPHICS1",
                                                               "LANGUAGE1", "INFO1",  "RESET1"};
// Must keep the order of kTabNames and of the Tab values: entry 0 is the Control tab, named
// CONTROL1 and labelled by the key "Control".
constexpr std::array<const char*, C_LSetting::kTabs> kTabLabels{"Control",  "Sound",         "Account",    "Graphics",
                                                                "Language", "i_information", "ui_resetpve"};

// A substring test, so any scene with this text somewhere in its name counts; InMenu wants the
// exact name.
bool InMainModeBattle() { return SceneManager::GetActiveScene().Name().find("scene_ShoreHold") != std::string::npos; }

bool InMenu() { return SceneManager::GetActiveScene().Name() == "scene_Feature"; }

// Accepts a null object, so callers need not check for parts a screen lacks.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Adding and removing build the delegate from the same method and object, which is how
// RemoveListener can match the one added earlier.
template <void (C_LSetting::*Clicked)()>
void LinkTab(const Ref<Button>& button, const Ref<C_LSetting>& self, bool bind) {
  if (!button) return;
  if (bind) {
    button->onClick.AddListener(UiCall<>::Bind<Clicked>(self));
  } else {
    button->onClick.RemoveListener(UiCall<>::Bind<Clicked>(self));
  }
}
}  // namespace

void C_LSetting::OnComponentCreate() {
  if (ButtonSetting && ButtonSettingParent) {
    for (size_t i = 0; i < kTabs; ++i) {
      Ref<GameObject> clone = EngineObject::Instantiate(ButtonSetting->GetGameObject(), ButtonSettingParent);
      Ref<Transform> t = clone->GetTransform();
      t->SetLocalPosition(Vector3::Zero());
      t->SetLocalRotation(Quaternion::Identity());
      t->SetLocalScale(Vector3(1, 1, 1));
      // The template button is inactive, so its clone has to be switched on.
      clone->SetActive(true);
      // The parts come from the clone's own SettingButton, so the sprite and label set below
      // belong to this tab and not to the template.
      Ref<SettingButton> button = clone->GetComponent<SettingButton>();
      ButtonSettingList[i] = clone;
      On[i] = button->On;
      icon[i] = button->icon;
      NameButton[i] = button->NameButton;
      ButtonList[i] = button->ButtonList;
      if (icon[i]) icon[i]->sprite = ListSprite[i];
      clone->SetName(kTabNames[i]);
      if (NameButton[i]) NameButton[i]->SetText(UITextContent::GetI2(Str(kTabLabels[i])));
    }
  }
  // A screen created while hidden opens no tab here.
  if (GetGameObject()->ActiveInHierarchy()) ShowTab(Control);
  BindTabs(true);
  if (!InMenu()) {
    SetShown(topBarObject, true);
    SetShown(emptyObject, true);
    if (quitButton) quitButton->GetGameObject()->SetActive(true);
    if (closeButton) closeButton->GetGameObject()->SetActive(true);
    // Outside the layer stack nothing answers, and these tabs need the menu's data.
    if (!SocketI->GetLayer->Call(LayerType::Of<E_LSetting>()))
      for (Tab k : {Account, Graphics, Language, Reset}) SetShown(ButtonSettingList[k], false);
  }
}

void C_LSetting::BindTabs(bool bind) {
  // Repeated calls with the same value do nothing; otherwise a second bind would run a tab's
  // handler twice per press.
  if (tabsBound_ == bind) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  LinkTab<&C_LSetting::ControlClicked>(ButtonList[Control], self, bind);
  LinkTab<&C_LSetting::SoundClicked>(ButtonList[Sound], self, bind);
  LinkTab<&C_LSetting::AccountClicked>(ButtonList[Account], self, bind);
  LinkTab<&C_LSetting::GraphicsClicked>(ButtonList[Graphics], self, bind);
  LinkTab<&C_LSetting::LanguageClicked>(ButtonList[Language], self, bind);
  LinkTab<&C_LSetting::InfoClicked>(ButtonList[Info], self, bind);
  LinkTab<&C_LSetting::ResetClicked>(ButtonList[Reset], self, bind);
  tabsBound_ = bind;
}

void C_LSetting::ShowRadio(size_t index, bool shown) {
  // An index past the end is ignored, so ShowTab may name a group that a shorter list lacks.
  if (index < RadioEvent.size()) SetShown(RadioEvent[index], shown);
}

// Turns on the highlight and page of one tab and turns off those of the others, then switches the
// RadioEvent groups by tab and by whether a main-mode battle is the active scene.
void C_LSetting::ShowTab(Tab k) {
  SetShown(ButtonSettingList[k], true);
  for (size_t i = 0; i < kTabs; ++i) {
    SetShown(On[i], i == static_cast<size_t>(k));
    SetShown(EventObj[i], i == static_cast<size_t>(k));
  }
  const bool mainBattle = InMainModeBattle();
  auto showAll = [this](bool shown) {
    for (size_t i = 0; i < RadioEvent.size(); ++i) ShowRadio(i, shown);
  };
  switch (k) {
    case Control:
      // With the template's six groups, a battle's Control tab shows 0, 1, 3, 4 and 5.
      if (mainBattle) {
        showAll(true);
        ShowRadio(5, true);
        ShowRadio(2, false);
      } else {
        ShowRadio(0, true);
        ShowRadio(1, true);
      }
      break;
    case Sound:
      // Here a battle shows groups 1, 3, 4 and 5.
      if (mainBattle) {
        showAll(true);
        ShowRadio(0, false);
        ShowRadio(2, false);
      } else {
        ShowRadio(1, true);
        ShowRadio(0, false);
      }
      break;
    case Language:
      // Clearing all groups first leaves 2 as the only one shown.
      showAll(false);
      ShowRadio(2, true);
      break;
    case Info:
      if (mainBattle) {
        ShowRadio(3, true);
        ShowRadio(4, true);
        ShowRadio(1, false);
        ShowRadio(0, false);
      } else {
        showAll(false);
      }
      break;
    default:  // Account, Graphics, Reset
      showAll(false);
      break;
  }
}

// Looks the map up by the player's current score. The fallback is returned when the player, the
// configuration data, the map or its fight configuration is missing, or when the lookup throws.
int32_t C_LSetting::QuitTime(int32_t fallback) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !ConfigDataHelper::data) return fallback;
  try {
    Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> map =
        ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore);
    // A configured time of 0 counts as not set, so the fallback applies.
    if (map && map->FightConfig && map->FightConfig->QuitTime != 0) return map->FightConfig->QuitTime;
  } catch (const std::exception&) {
    // An unreadable map configuration keeps the default.
  }
  return fallback;
}

// The limit itself already ends the game: with a quit time of 30, 29.9 seconds gives the quit text
// and 30.0 the end-game text.
Str C_LSetting::QuitLabel(int32_t quitTime) {
  return Time::TimeSinceLevelLoad() < static_cast<float>(quitTime) ? ButtonContent::QuitGame()
                                                                   : ButtonContent::EndGame();
}

void C_LSetting::SocketLink() {
  // Without this guard a second link would add the listeners again, and one press would publish
  // its message twice.
  if (linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  if (quitButton) quitButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  // Both close buttons share one handler, and either may be absent.
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = true;
}

void C_LSetting::SocketUnlink() {
  // Removes just what SocketLink added; clearing the flag at the end allows a later link.
  if (!linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  if (quitButton) quitButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = false;
}

void C_LSetting::OnComponentDestroy() {
  // The tabs were bound in OnComponentCreate, not in SocketLink, so their listeners are removed
  // here and not in SocketUnlink.
  BindTabs(false);
  SocketI->Dispose();
  SocketO->Dispose();
}

// The label is worked out once per call and does not follow the clock, so it has to be loaded
// again to change after the quit time passes.
void C_LSetting::LoadButtonState() {
  if (quitGameTxt) quitGameTxt->SetText(QuitLabel(QuitTime()));
}

void C_LSetting::QuitClicked() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    // Progress 7 still rises to 8, while 8 stays as it is.
    if (player->PvEWin && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= kLastCountedProgress)
      ++player->CurrentShoreHoldProgress;
    // Runs after the increment, so a win at progress 3 stores 4 here. Boss mode stores -1 in place
    // of a map.
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  // Published last, so handlers see the updated player data; it goes out even when there is no
  // player.
  SocketO->QuitGame->Publish();
}

void C_LSetting::CustomClicked() { SocketO->ShowCustomControl->Publish(); }

void C_LSetting::CloseClicked() { SocketO->HideThis->Publish(); }

// The member hides the type of the same name inside this class, hence the leading :: on the type.
void E_LSetting::SocketLink() { C_LSetting = GetComponent<::C_LSetting>(); }

void E_LSetting::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSetting");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LSetting");
    Ref<::C_LSetting> screen = root->AddComponent<::C_LSetting>();
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(),
                          {0, 0}, {1200, 700});
    screen->customButton = LayerTemplates::AddButton(root, "customButton", Str("CUSTOM"));
    LayerTemplates::Place(screen->customButton->GetGameObject(), {-200, -250}, {300, 90});
    screen->quitButton = LayerTemplates::AddButton(root, "quitButton", Str(""));
    LayerTemplates::Place(screen->quitButton->GetGameObject(), {200, -250}, {300, 90});
    // Labelled when the screen is shown.
    screen->quitGameTxt = LayerTemplates::AddText(screen->quitButton->GetGameObject(), "Text", Str(""));
    screen->closeButton = LayerTemplates::AddButton(root, "closeButton", Str(""));
    LayerTemplates::Place(screen->closeButton->GetGameObject(), {560, 310}, {60, 60});
    // The tab bar down the left side: a hidden button template, cloned once per tab.
    Ref<GameObject> bar = RectTransform::Create("Tabs", root->GetTransform());
    LayerTemplates::Place(bar, {-480, 0}, {220, 640});
    bar->AddComponent<VerticalLayoutGroup>();
    screen->ButtonSettingParent = bar->GetTransform();
    // Parented to the root and not to the bar, so the bar's layout group arranges only the clones.
    Ref<Button> tab = LayerTemplates::AddButton(root, "ButtonSetting", Str(""));
    LayerTemplates::Place(tab->GetGameObject(), {0, 0}, {220, 80});
    Ref<SettingButton> tabParts = tab->GetGameObject()->AddComponent<SettingButton>();
    tabParts->ButtonList = tab;
    tabParts->On = LayerTemplates::AddPanel(tab->GetGameObject(), "On", Color(0.93f, 0.67f, 0.13f, 1))->GetGameObject();
    tabParts->icon = LayerTemplates::AddPanel(tab->GetGameObject(), "Icon", Color::White());
    LayerTemplates::Place(tabParts->icon->GetGameObject(), {-70, 0}, {48, 48});
    tabParts->NameButton = LayerTemplates::AddText(tab->GetGameObject(), "Name", Str(""));
    // Stays hidden as the source for cloning; OnComponentCreate activates each copy.
    tab->GetGameObject()->SetActive(false);
    screen->ButtonSetting = tabParts;
    // One page per tab (the Control page first), and the sub-panels the tabs switch.
    static const char* const kPages[] = {"controlPanel",  "soundPanel", "accountPanel", "qualityPanel",
                                         "languagePanel", "infoPanel",  "resetPanel"};
    for (size_t i = 0; i < C_LSetting::kTabs; ++i) {
      Ref<GameObject> page = RectTransform::Create(kPages[i], root->GetTransform());
      LayerTemplates::Place(page, {120, 20}, {900, 560});
      // Matches the tab that OnComponentCreate opens first.
      page->SetActive(i == C_LSetting::Control);
      screen->EventObj[i] = page;
      // The sprite name is built from the tab's object name, "setting_tab_CONTROL1" for the first,
      // and its size equals that of the icon panel.
      screen->ListSprite[i] = New<UiSprite>(UiSprite{std::string("setting_tab_") + kTabNames[i], {48, 48}});
    }
    // Six groups cover the indices ShowTab uses, 0 to 5.
    for (int i = 0; i < 6; ++i)
      screen->RadioEvent.push_back(RectTransform::Create("RadioEvent" + std::to_string(i), root->GetTransform()));
    // This object and topBarObject start hidden; OnComponentCreate shows them when the active
    // scene is not the menu.
    screen->emptyObject = RectTransform::Create("emptyObject", root->GetTransform());
    screen->emptyObject->SetActive(false);
    screen->topBarObject = RectTransform::Create("topBarObject", root->GetTransform());
    screen->topBarObject->SetActive(false);
    Ref<E_LSetting> entity = root->AddComponent<E_LSetting>();
    // Needs the entity already on the root, since Finish reads the canvas through it and appends
    // the base layer component after the screen.
    LayerTemplates::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}
