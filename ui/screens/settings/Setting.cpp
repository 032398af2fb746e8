/*
 * Builds the settings screen from code and runs it. The template function at the end creates the
 * object tree with one hidden tab button and one hidden language entry; on creation the screen
 * clones these, fills its controls from Config and only then binds their handlers. From there a
 * moved control writes straight to Config, without a save step; the language is the exception,
 * being held back until a confirmation. Account, server and language data are loaded only in the
 * menu scene, while a battle shows the quit and close buttons instead. Three flags keep binding
 * and unbinding from running twice.
 */
#include "ui/screens/settings/Setting.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/DeviceFacts.h"
#include "engine/loop/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "services/ApiEnvelopes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/SettingHelpers.h"
#include "ui/shell/Switch.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// The included body takes its set, rows, base and base registry from these four macros. They are
// undefined after it because the second set below defines the same names with other values, which
// the preprocessor does not accept while the first definitions stand.
#define SHOREHOLD_UI_SET SocketO_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketO_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

// The incoming set, with the same four parameters as the outgoing one above. The screen asks
// through this set (SocketI) and publishes its requests through the other (SocketO).
#define SHOREHOLD_UI_SET SocketI_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketI_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// A won main-mode battle quit from here passes its map up to this progress.
constexpr int32_t kLastCountedProgress = 7;

// The defaults of the settings that have no configured value.
constexpr float kSensitivityGyroscope = 0.135f;
// The sensitivity slider starts at 0.1, below this floor, so a slider dragged to 0.1 stores 0.2.
// The scope and gyroscope sensitivities are stored without a floor.
constexpr float kMinSensitivity = 0.2f;
// This and the two acceleration values serve twice: as the fallback when nothing is stored, and as
// what the Default button puts back. They have to stay inside the slider ranges set in
// BuildControlRows.
constexpr float kFriction = 15;
constexpr float kAccelerationMin = 0.04f;
constexpr float kAccelerationMax = 0.4f;
// Used in three places: the fallback for a volume that was never stored, the value the Default
// button sets, and the level a channel returns to when its mute box is cleared.
constexpr float kVolume = 0.8f;
// Read when the battle-music volume was never stored (start-up normally stores 0.8 first).
constexpr float kBattleMusicReadDefault = 0.5f;
// Fallback for the frame rate slider, whose range is 30 to 120 in whole steps.
constexpr float kFps = 60;
// Quality levels are 0 low, 1 normal and 2 high, as the three quality handlers store them.
constexpr int32_t kQualityNormal = 1;
// The chosen language's mark.
constexpr Color kLanguageMark{0.9294118f, 0.6666667f, 0.1294118f, 1};
// The auto-attack state under which the fire switch is never offered.
constexpr int32_t kAutoAttackHidden = 2;

// Per tab: the cloned button's object name and the catalogue key of its label.
constexpr std::array<const char*, C_LSetting::kTabs> kTabNames{"CONTROL1",  "SOUND1", "ACCOUNT1", "GRAPHICS1",
                                                               "LANGUAGE1", "INFO1",  "RESET1"};
// One index runs through the names, these labels, the tab sprites, the buttons and the pages, and
// the Tab values index the same arrays. A new or moved tab therefore needs its entry at the same
// position in each of them.
constexpr std::array<const char*, C_LSetting::kTabs> kTabLabels{"Control",  "Sound",         "Account",    "Graphics",
                                                                "Language", "i_information", "ui_resetpve"};

// Per language, in list order: the entry's object name. The language names are the localisation's
// own list, in the same order.
constexpr std::array<const char*, C_LSetting::kLanguages> kLanguageObjects{
    "English",  "France",  "Germany",    "Korean", "India",  "Indonesian", "Japan",  "Portugar", "Russian",   "Spain",
    "ThaiLand", "Turkish", "VietNamese", "China",  "Arabic", "Malaysia",   "Persia", "Uzbek",    "Ukrainian", "Kazakh"};

// An index past the localisation's list gives an empty name instead of reading out of range.
Str LanguageName(size_t index) {
  const std::vector<Str>& names = Localization::Languages();
  return index < names.size() ? names[index] : Str("");
}

// Matches any scene whose name contains this text, so numbered or suffixed battle scenes count
// too.
bool InMainModeBattle() { return SceneManager::GetActiveScene().Name().find("scene_ShoreHold") != std::string::npos; }

// An exact match, unlike the battle test above; a scene can be neither of the two.
bool InMenu() { return SceneManager::GetActiveScene().Name() == "scene_Feature"; }

// Takes null, so callers can pass parts that a layout does not have.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Adds or removes a listener through one code path, so a bind and its unbind cannot name different
// handlers. The call is built anew for the removal instead of being kept, which relies on two
// calls made from the same method and screen comparing equal.
template <class E, class Call>
void Link(bool bind, E& event, const Call& call) {
  if (bind) {
    event.AddListener(call);
  } else {
    event.RemoveListener(call);
  }
}

// Works for sliders, switches, toggles and the dropdown alike: the call type is taken from the
// control's own event, so the handler's parameter has to fit what that event passes. A missing
// control is skipped.
template <auto Op, class Control>
void LinkControl(const Ref<Control>& control, const Ref<C_LSetting>& self, bool bind) {
  if (!control) return;
  using Event = std::remove_reference_t<decltype(control->onValueChanged)>;
  Link(bind, control->onValueChanged, Event::Call::template Bind<Op>(self));
}

// With `notify` the slider raises its event and the bound handler stores the value, as a drag
// would; without it only the picture changes. Loading must use the silent form, while the Default
// button and the mute boxes use the other.
void SetValue(const Ref<Slider>& slider, float value, bool notify) {
  if (!slider) return;
  if (notify) {
    slider->SetValue(value);
  } else {
    slider->SetValueWithoutNotify(value);
  }
}

void SetSwitch(const Ref<Switch>& control, bool on, bool notify) {
  if (control) control->Set(on, notify);
}

void SetToggle(const Ref<Toggle>& toggle, bool on, bool notify) {
  if (!toggle) return;
  if (notify) {
    toggle->SetIsOn(on);
  } else {
    toggle->SetIsOnWithoutNotify(on);
  }
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(Str(value));
}

// Integer division, so a part of a unit is dropped and the figure is rounded down.
Str MegabytesText(int64_t bytes) {
  return Str(std::to_string(bytes / C_LSetting::MemoryDivider) + C_LSetting::LineEnd);
}

// The clicked method is a template argument, so each tab gets its own handler without the button
// having to say which tab it is.
template <void (C_LSetting::*Clicked)()>
void LinkTab(const Ref<Button>& button, const Ref<C_LSetting>& self, bool bind) {
  if (button) Link(bind, button->onClick, UiCall<>::Bind<Clicked>(self));
}
}  // namespace

// The order matters here: the clones must exist before the tabs are shown and bound, values are
// loaded before their handlers are bound, and LoadInfo comes last because it reads the account
// that AskAccount fetched.
void C_LSetting::OnComponentCreate() {
  // Without the template button or its parent no tabs are made. The per-tab arrays then keep null
  // entries, which ShowTab and BindTabs skip.
  if (ButtonSetting && ButtonSettingParent) {
    for (size_t i = 0; i < kTabs; ++i) {
      Ref<GameObject> clone = EngineObject::Instantiate(ButtonSetting->GetGameObject(), ButtonSettingParent);
      Ref<Transform> t = clone->GetTransform();
      // The clone's local transform is reset after it has been placed under the parent, so nothing
      // from the template's own place under the root carries over.
      t->SetLocalPosition(Vector3::Zero());
      t->SetLocalRotation(Quaternion::Identity());
      t->SetLocalScale(Vector3(1, 1, 1));
      // The template is kept inactive, and its copy has to be switched on to be seen.
      clone->SetActive(true);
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
  MakeLanguageList();
  // When the screen is created hidden no tab is opened here, and the template's own state holds,
  // with only the Control page active.
  if (GetGameObject()->ActiveInHierarchy()) ShowTab(Control);
  BindTabs(true);
  // A copy of the layout leaves its toggles out of their group: the quality levels join the quality
  // row's group again, so one level is on at a time.
  if (Ref<ToggleGroup> group = qualityPanel ? qualityPanel->GetComponent<ToggleGroup>() : Ref<ToggleGroup>())
    for (const Ref<Toggle>& level : {qualityDrpLow, qualityDrpNornal, qualityDrpHigh})
      if (level && !level->Group()) level->SetGroup(group.Get());
  // Loaded before their handlers are bound, so loading stores and raises nothing.
  LoadControlSetting();
  // Sets battleMusicUsed_, which BindControls reads below to decide whether the battle music
  // handlers are bound.
  LoadSoundSetting();
  LoadGraphicSetting();
  // Only the menu asks for the account, the servers and the languages. AskAccount has to come
  // before LoadAccountSetting, which reads its result.
  if (InMenu()) {
    AskAccount();
    LoadAccountSetting();
    LoadServerList();
    // This turns the toggle on with its event, but the language handlers are not bound yet, so
    // ChooseLanguage does not run and the Save button stays hidden.
    LoadLanguageSetting(true);
    AskAccounts();
    // The Reset tab is offered in developer builds only.
    if (!DeveloperBuild()) SetShown(ButtonSettingList[Reset], false);
  } else {
    // In a battle the parts that the template leaves inactive are switched on: the two bar objects
    // and the quit and close buttons.
    SetShown(topBarObject, true);
    SetShown(emptyObject, true);
    if (quitButton) quitButton->GetGameObject()->SetActive(true);
    if (closeButton) closeButton->GetGameObject()->SetActive(true);
    // Outside the layer stack nothing answers, and these tabs need the menu's data.
    if (!AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LSetting>()))
      for (Tab k : {Account, Graphics, Language, Reset}) SetShown(ButtonSettingList[k], false);
  }
  // From here on, a change made by the player or by a notifying set reaches Config.
  BindControls(true);
  LoadInfo();
}

// Binds or unbinds the handlers of the pages' controls. The flag makes a repeated call with the
// same argument do nothing, so SocketUnlink and OnComponentDestroy can both unbind. A control
// added here is covered in both directions by its one line.
void C_LSetting::BindControls(bool bind) {
  if (controlsBound_ == bind) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  LinkControl<&C_LSetting::HandleSensitivityChange>(sensitivity, self, bind);
  LinkControl<&C_LSetting::HandleSensitivityScopeChange>(sensitivityScope, self, bind);
  LinkControl<&C_LSetting::HandleSensitivityGyroscopeChange>(sensitivityGyroscope, self, bind);
  LinkControl<&C_LSetting::HandleFrictionChange>(friction, self, bind);
  LinkControl<&C_LSetting::HandleAccelerationMinChange>(accelerationMin, self, bind);
  LinkControl<&C_LSetting::HandleAccelerationMaxChange>(accelerationMax, self, bind);
  LinkControl<&C_LSetting::HandleAutoAimChanged>(autoAim, self, bind);
  LinkControl<&C_LSetting::HandleMoveableJoystickChange>(moveableJoystick, self, bind);
  LinkControl<&C_LSetting::HandleBulletTrailSettingChange>(bulletTrailSetting, self, bind);
  LinkControl<&C_LSetting::HandleAdvanceSwitchChange>(advanceSetting, self, bind);
  LinkControl<&C_LSetting::HandleGyroscopeSettingChange>(gyroscopeSetting, self, bind);
  LinkControl<&C_LSetting::HandleSoundChange>(soundFX, self, bind);
  LinkControl<&C_LSetting::HandleSoundMuteChange>(soundFXTgl, self, bind);
  LinkControl<&C_LSetting::HandleMusicChange>(music, self, bind);
  LinkControl<&C_LSetting::HandleMusicMuteChange>(musicTgl, self, bind);
  LinkControl<&C_LSetting::HandleEnviromentChange>(enviromentMusic, self, bind);
  LinkControl<&C_LSetting::HandleEnviromentMuteChange>(enviromentTgl, self, bind);
  // The battle music controls are hidden when the configuration does not enable the channel, and
  // their handlers are then left out as well.
  if (battleMusicUsed_) {
    LinkControl<&C_LSetting::HandleBattleMusicChange>(battleMusic, self, bind);
    LinkControl<&C_LSetting::HandleBattleMusicMuteChange>(battleMusicTgl, self, bind);
    LinkControl<&C_LSetting::HandleBattleMusicSettingChange>(battleMusicSetting, self, bind);
  }
  LinkControl<&C_LSetting::HandleQualityLowChange>(qualityDrpLow, self, bind);
  LinkControl<&C_LSetting::HandleQualityNormalChange>(qualityDrpNornal, self, bind);
  LinkControl<&C_LSetting::HandleQualityHighChange>(qualityDrpHigh, self, bind);
  LinkControl<&C_LSetting::HandleAntiAliasingChange>(antiAliasing, self, bind);
  LinkControl<&C_LSetting::HandleFPSChange>(fpsSlider, self, bind);
  LinkControl<&C_LSetting::HandleFPSSettingChange>(fpsSetting, self, bind);
  if (defaultButton) Link(bind, defaultButton->onClick, UiCall<>::Bind<&C_LSetting::DefaultClicked>(self));
  if (saveButton) Link(bind, saveButton->onClick, UiCall<>::Bind<&C_LSetting::SaveClicked>(self));
  LinkControl<&C_LSetting::HandleServerChanged>(listServerDrp, self, bind);
  if (linkFacebook) Link(bind, linkFacebook->onClick, UiCall<>::Bind<&C_LSetting::LinkFacebookClicked>(self));
  if (switchAccount) Link(bind, switchAccount->onClick, UiCall<>::Bind<&C_LSetting::SwitchAccountClicked>(self));
  if (feedBackBtn) Link(bind, feedBackBtn->onClick, UiCall<>::Bind<&C_LSetting::FeedbackClicked>(self));
  // Never bound here: LoadAccountSetting adds one of the two Google handlers, depending on the
  // account. When unbinding it is not known which one is on, so both are removed.
  if (linkGoogle && !bind) {
    linkGoogle->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::LinkGoogleClicked>(self));
    linkGoogle->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::GoogleLinkedClicked>(self));
  }
  // This event belongs to Config and not to a control of the screen, so it would go on calling the
  // screen if it were not removed here.
  Link(bind, Config::OnLinkSocialChange, Bind<&C_LSetting::HandleLinkSocialChange>(self));
  BindLanguages(bind, std::make_index_sequence<kLanguages>());
  BindAccountRows(bind);
  controlsBound_ = bind;
}

// A toggle's event passes only on or off, not which language it stands for. So each index gets its
// own instance of LanguageChosen, and the fold expression links entry 0 to handler 0, entry 1 to
// handler 1 and so on.
template <size_t... I>
void C_LSetting::BindLanguages(bool bind, std::index_sequence<I...>) {
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  auto one = [&](const Ref<ToggleLanguage>& entry, auto call) {
    if (entry && entry->toggle) Link(bind, entry->toggle->onValueChanged, call);
  };
  (one(ToggleLanguageList[I], UiCall<bool>::Bind<&C_LSetting::LanguageChosen<I>>(self)), ...);
}

// Clones the hidden entry once per language, in the localisation's order, so that an entry's index
// is also the index LanguageName takes. Runs before LoadLanguageSetting, which looks the entries
// up by that index.
void C_LSetting::MakeLanguageList() {
  if (!ToggleLanguageSource || !ToggleLanguageParent) return;
  for (size_t i = 0; i < kLanguages; ++i) {
    Ref<GameObject> clone =
        EngineObject::Instantiate(ToggleLanguageSource->GetGameObject(), ToggleLanguageParent->GetTransform());
    clone->SetActive(true);
    clone->SetName(kLanguageObjects[i]);
    Ref<ToggleLanguage> entry = clone->GetComponent<ToggleLanguage>();
    // Joining the group makes the entries exclude each other: choosing one turns the previous one
    // off.
    if (entry->toggle) entry->toggle->SetGroup(ToggleLanguageParent.Get());
    // The layer's own texts were shaped when it was created, before these entries existed: each
    // label is shaped here, once, whatever the language in use.
    if (entry->ToggleName) entry->ToggleName->SetText(RtlShaper::Fix(LanguageNameText[i]));
    // The toggle's graphic is the mark of the chosen language, so it is tinted here and not the
    // entry's background.
    if (entry->toggle && entry->toggle->graphic) entry->toggle->graphic->color = kLanguageMark;
    ToggleLanguageList[i] = entry;
  }
}

// ---- Account tab ----

void C_LSetting::AskAccount() {
  try {
    auto answer = SocketI->GetAccount->Call();
    Data = answer ? answer->Data : nullptr;
  } catch (const std::exception&) {
    // A failed question leaves the screen without an account: the Info tab shows the player data.
    Data = nullptr;
  }
}

// Brings the Account page in line with Data. It runs on creation in the menu and again whenever a
// social link changes, so it must leave the same state however often it is called.
void C_LSetting::LoadAccountSetting() {
  Ref<Korvane::ConfigData::Models::AccountInfo> account = Data ? Data->AccountInfo : nullptr;
  // Pressable only with a known account that has no Facebook ID yet.
  if (linkFacebook) linkFacebook->interactable = account && account->FacebookID.IsNullOrEmpty();
  if (linkGoogle) {
    Ref<C_LSetting> self = GetComponent<C_LSetting>();
    // Both handlers come off before one is added. Otherwise a second run after linking would leave
    // the old one in place, and one press would both ask for a link and report it as done.
    linkGoogle->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::LinkGoogleClicked>(self));
    linkGoogle->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::GoogleLinkedClicked>(self));
    const bool unlinked = account && account->GoogleID.IsNullOrEmpty();
    if (linkGoogleLabel)
      linkGoogleLabel->SetText(unlinked ? UITextContent::ui_link_google() : UITextContent::ui_link_google_done());
    if (unlinked) {
      linkGoogle->onClick.AddListener(UiCall<>::Bind<&C_LSetting::LinkGoogleClicked>(self));
    } else {
      linkGoogle->onClick.AddListener(UiCall<>::Bind<&C_LSetting::GoogleLinkedClicked>(self));
    }
    SetShown(linkGoogle->GetGameObject(), true);
  }
  if (linkGameCenter) SetShown(linkGameCenter->GetGameObject(), false);
  SetShown(removeAccountPanel, false);
}

// The event's argument is not used: the account is asked for again, so the page shows the state
// after the change.
void C_LSetting::HandleLinkSocialChange(int32_t) {
  AskAccount();
  LoadAccountSetting();
}

// Without a connection the player gets the network error and the link is not asked for. Otherwise
// a confirmation is requested; the linking itself is not done by this screen.
void C_LSetting::AskLink(PopupConfirmEnum link) {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  SocketO->ShowPopupConfirm->Publish(link);
}

void C_LSetting::LinkFacebookClicked() { AskLink(PopupConfirmEnum::LogginFacebook); }
void C_LSetting::LinkGoogleClicked() { AskLink(PopupConfirmEnum::LogginGoogle); }
void C_LSetting::GoogleLinkedClicked() { SocketO->ShowPopupOk->Publish(PopupContent::noti_linked_account_Google()); }
void C_LSetting::SwitchAccountClicked() { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::SwithAccount); }

// Builds a mail link with recipient, subject and body. Only spaces are escaped, so "Hi there!"
// becomes "Hi%20there!", while the `?` and `&` that separate the link's fields stay as they are.
std::string C_LSetting::FeedbackLink() {
  std::string link =
      "mailto:" + PopupContent::SupportMail().ValueOr("") + "?subject=" + "Reef Tempest" + "&body=" + "Hi there!";
  std::string escaped;
  for (char c : link) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
  return escaped;
}

void C_LSetting::FeedbackClicked() {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // On a platform without a browser service the press does nothing.
  if (std::shared_ptr<UrlOpener> device = PlatformServices::Browser()) device->OpenURL(FeedbackLink());
}

// ---- server list ----

void C_LSetting::LoadServerList() {
  // Starts from an empty map on each load, so a missing connection configuration leaves an empty
  // list and not the previous one.
  serverList = NewMap<Str, Str>();
  Ref<Korvane::ConfigData::Models::ConnectionConfig> connection = ConfigDataHelper::GetAPIConnectionConfig();
  if (connection && connection->ListServer) {
    for (const Ref<Korvane::ConfigData::Models::ServerItem>& server : *connection->ListServer) {
      // A server named twice leaves no list to choose from rather than an ambiguous one.
      if (!server || !serverList->TryAdd(server->Name, server->Url)) {
        serverList = NewMap<Str, Str>();
        break;
      }
    }
  }
  if (!listServerDrp) return;
  // The options are added in the map's own order and `index` counts along with them, so it is the
  // dropdown position of the entry just added: the third server has index 2.
  listServerDrp->ClearOptions();
  int index = 0;
  for (const auto& entry : *serverList) {
    listServerDrp->AddOptions({entry.Key.ValueOr("")});
    // Selected silently, because HandleServerChanged would store the server again and reload the
    // menu scene just for showing the list.
    if (entry.Key == Config::ServerSelected) listServerDrp->SetValueWithoutNotify(index);
    ++index;
  }
  // The selection was set without an event, so the caption is refreshed by hand once the options
  // are in.
  listServerDrp->RefreshShownValue();
}

// Switches server by storing the choice and loading the menu scene again. An index outside the
// options is ignored.
void C_LSetting::HandleServerChanged(int index) {
  if (!listServerDrp || index < 0 || static_cast<size_t>(index) >= listServerDrp->options.size()) return;
  const Str name(listServerDrp->options[static_cast<size_t>(index)].text);
  // The option holds only the name, so the address is looked up by it; a name that is not in the
  // map gives an empty address.
  const Str* url = serverList->Find(name);
  selectedServerUrl = url ? *url : Str("");
  // The choice is stored before the load is started, so it is already in place when the scene
  // comes up.
  Config::SetServerSelected(name);
  Config::IsPlayed = false;
  SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single);
}

// ---- Language tab ----

void C_LSetting::LoadLanguageSetting(bool isActive) {
  if (!isActive) return;
  const Str current = Localization::CurrentLanguage();
  // Turns on the entry whose name equals the language in use and stops there. If no name matches,
  // the entries stay as they are.
  for (size_t i = 0; i < kLanguages; ++i) {
    if (LanguageName(i) != current) continue;
    if (ToggleLanguageList[i] && ToggleLanguageList[i]->toggle) ToggleLanguageList[i]->toggle->SetIsOn(true);
    return;
  }
}

// Remembers the choice without applying it. Changing from one entry to another raises an off for
// the old one as well as an on for the new one, and the off is ignored so that it cannot overwrite
// the choice.
void C_LSetting::ChooseLanguage(size_t index, bool on) {
  if (!on) return;
  CurrentLanguage = LanguageName(index);
  // Save shows only while the choice differs from the language in use, so going back to the
  // current language hides it again.
  if (saveButton) SetShown(saveButton->GetGameObject(), CurrentLanguage != Localization::CurrentLanguage());
}

// Works only while the Language page is open. Nothing is changed at this point: ApplyLanguage is
// handed over with the confirmation request as the action to run.
void C_LSetting::SaveClicked() {
  if (!languagePanel || !languagePanel->ActiveInHierarchy()) return;
  SocketO->ShowPopupConfirmWithAction->Publish(PopupConfirmEnum::ChangeLanguage,
                                               Bind<&C_LSetting::ApplyLanguage>(GetComponent<C_LSetting>()));
}

// The member CurrentLanguage is the choice made on the page; Localization::CurrentLanguage() is
// the language in use. They differ from the choice until this call.
void C_LSetting::ApplyLanguage() { Localization::SetCurrentLanguage(CurrentLanguage); }

void C_LSetting::LoadControlSetting() {
  // The control values are set without events throughout this method, so loading stays silent even
  // if it is called while the handlers are bound.
  SetValue(sensitivity, Config::GetSensitive(), false);
  SetValue(sensitivityScope, Config::GetSensitiveScope(), false);
  SetValue(friction, Config::GetFriction(kFriction), false);
  SetValue(accelerationMin, Config::GetAccelerationMin(kAccelerationMin), false);
  SetValue(accelerationMax, Config::GetAccelerationMax(kAccelerationMax), false);
  SetSwitch(autoAim, Config::ToggleAutoAim, false);
  SetSwitch(moveableJoystick, Config::ToggleMoveableJoystick, false);
  SetSwitch(bulletTrailSetting, Config::ToggleBulletTrailSetting, false);
  SetSwitch(advanceSetting, Config::ToggleAdvanceSetting, false);
  // Friction and maximum acceleration are advanced settings: their rows follow the advanced switch
  // here and in HandleAdvanceSwitchChange.
  SetShown(frictionObject, Config::ToggleAdvanceSetting);
  SetShown(accelerationMaxObject, Config::ToggleAdvanceSetting);
  // Without a gyroscope both of its rows are hidden and their values are not loaded. With one, the
  // switch row shows and the sensitivity row only while the switch is on.
  const bool gyroscope = DeviceFacts::SupportsGyroscope();
  SetShown(gyroscopeObject, gyroscope);
  SetShown(sensitiveGyroscopeObject, gyroscope && Config::ToggleGyroscopeSetting);
  if (!gyroscope) return;
  SetSwitch(gyroscopeSetting, Config::ToggleGyroscopeSetting, false);
  SetValue(sensitivityGyroscope, Config::GetSensitiveGyroscope(kSensitivityGyroscope), false);
}

void C_LSetting::LoadSoundSetting() {
  // What one volume channel needs for loading, so that the channels share one loop. `volume` is
  // the Config getter, which is given `readDefault` for a volume never stored.
  struct Channel {
    Ref<Slider> slider;
    Ref<Toggle> mute;
    bool muted;
    float (*volume)(float);
    float readDefault;
  };
  Ref<Korvane::ConfigData::Models::BattleMusic> battleMusicConfig = ConfigDataHelper::GetBattleMusic();
  // Kept in a member because BindControls needs the same answer later. A missing configuration
  // counts as disabled.
  battleMusicUsed_ = battleMusicConfig && battleMusicConfig->Enable;
  std::vector<Channel> channels{
      {soundFX, soundFXTgl, Config::GetSoundMute(false), &Config::GetSound, kVolume},
      {music, musicTgl, Config::GetMusicMute(false), &Config::GetMusic, kVolume},
      {enviromentMusic, enviromentTgl, Config::GetEnviromentMute(false), &Config::GetEnviroment, kVolume},
  };
  if (battleMusicUsed_)
    channels.push_back({battleMusic, battleMusicTgl, Config::GetBattleMusicMute(false), &Config::GetBattleMusic,
                        kBattleMusicReadDefault});
  for (const Channel& c : channels) {
    SetToggle(c.mute, c.muted, false);
    // A muted channel shows its slider at 0 whatever volume is stored. The set is silent, so a
    // stored 0.6 is not overwritten by that 0.
    SetValue(c.slider, c.muted ? 0 : c.volume(c.readDefault), false);
  }
  if (battleMusicUsed_) {
    SetSwitch(battleMusicSetting, Config::GetBool("bool_battlemusicsetting", true), false);
  } else {
    // Hiding the slider hides its mute box too, since the box is the slider's child.
    if (battleMusic) SetShown(battleMusic->GetGameObject(), false);
    if (battleMusicSetting) SetShown(battleMusicSetting->GetGameObject(), false);
  }
}

void C_LSetting::LoadGraphicSetting() {
  // At most one of the three toggles comes on: a stored 2 checks only the high one, and a value
  // outside 0 to 2 checks none.
  const int32_t level = Config::TryGetInt("graphic", kQualityNormal);
  SetToggle(qualityDrpLow, level == 0, false);
  SetToggle(qualityDrpNornal, level == 1, false);
  SetToggle(qualityDrpHigh, level == 2, false);
  SetSwitch(antiAliasing, Config::GetActiveAntiAliasing(), false);
  SetValue(fpsSlider, Config::GETFPS(kFps), false);
  SetSwitch(fpsSetting, Config::GetToggleFPSSetting(false), false);
}

void C_LSetting::LoadInfo() {
  // The account's name and level are preferred. In a battle, where creation does not ask for the
  // account, and after a failed question, the player data is used; with neither, both texts are
  // left alone.
  if (Data && Data->AccountInfo) {
    if (displayNameTxt) displayNameTxt->SetText(Data->AccountInfo->NickName);
    SetText(levelTxt, std::to_string(Data->AccountInfo->Level));
  } else if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    if (displayNameTxt) displayNameTxt->SetText(player->AccountName);
    SetText(levelTxt, std::to_string(player->AccountLevel));
  }
  if (gameVersionTxt) gameVersionTxt->SetText(Config::Version);
  SetText(bundleVersionTxt, std::to_string(Config::VCode));
  if (dataVersionTxt) {
    Ref<Korvane::ConfigData::Models::VersionData> version = ConfigDataHelper::GetVersionData();
    dataVersionTxt->SetText(version ? version->Version : Str(""));
  }
  if (metaVersionTxt) metaVersionTxt->SetText(Config::LocalCollectionVersion);
  SetText(modelTxt, DeviceFacts::DeviceModel());
  SetText(osTxt, DeviceFacts::OperatingSystem());
  SetText(apiTxt, DeviceFacts::GraphicsDeviceName());
  // The system memory is printed as it comes, while the two figures below are byte counts that
  // MegabytesText divides first.
  SetText(ramTxt, std::to_string(SystemInfo::SystemMemorySize()) + LineEnd);
  if (memTotalTxt) memTotalTxt->SetText(MegabytesText(DeviceFacts::TotalReservedMemory()));
  if (memAllocTxt) memAllocTxt->SetText(MegabytesText(DeviceFacts::TotalAllocatedMemory()));
}

// ---- Control tab ----

// The stored floor, given to the event too, so the aim never hears a sensitivity it will not get.
void C_LSetting::HandleSensitivityChange(float value) { Config::SetSensitive(std::max(kMinSensitivity, value)); }
void C_LSetting::HandleSensitivityScopeChange(float value) { Config::SetSensitiveScope(value); }
void C_LSetting::HandleSensitivityGyroscopeChange(float value) { Config::SetSensitiveGyroscope(value); }
void C_LSetting::HandleFrictionChange(float value) { Config::SetFriction(value); }
void C_LSetting::HandleAccelerationMinChange(float value) { Config::SetAccelerationMin(value); }
void C_LSetting::HandleAccelerationMaxChange(float value) { Config::SetAccelerationMax(value); }
void C_LSetting::HandleAutoAimChanged(bool on) { Config::SetToggleAutoAim(on); }

void C_LSetting::HandleAimAssistChanged(bool on) {
  Config::SetToggleAimAssist(on);
  if (on && autoAim) autoAim->SetIsOn(false);
}

void C_LSetting::HandleMoveableJoystickChange(bool on) { Config::SetToggleFixedJoystick(on); }
void C_LSetting::HandleBulletTrailSettingChange(bool on) { Config::SetToggleBulletTrailSetting(on); }
void C_LSetting::HandleAdvanceSettingChange(bool on) { Config::SetToggleAdvanceSetting(on); }

// Stores the setting and shows or hides the two advanced rows at once, matching what
// LoadControlSetting does on opening.
void C_LSetting::HandleAdvanceSwitchChange(bool on) {
  Config::SetToggleAdvanceSetting(on);
  SetShown(frictionObject, on);
  SetShown(accelerationMaxObject, on);
}

// The sensitivity row is of use only with the gyroscope on, so it follows the switch.
void C_LSetting::HandleGyroscopeSettingChange(bool on) {
  Config::SetToggleGyroScopeSetting(on);
  SetShown(sensitiveGyroscopeObject, on);
}

// ---- Sound tab ----

void C_LSetting::VolumeChanged(float value, void (*store)(float), void (*storeMute)(bool), const Ref<Toggle>& mute) {
  // Shared by the sound, music and environment sliders. The volume is stored as it is, and 0
  // counts as muted.
  store(value);
  const bool muted = value == 0;
  // Silent on purpose. If dragging a muted channel up to 0.3 cleared the box with its event,
  // MuteChanged would run and move the slider to 0.8, losing the player's 0.3. As the box's
  // handler does not run, the mute state is stored here directly.
  SetToggle(mute, muted, false);
  storeMute(muted);
}

// The counterpart of VolumeChanged, for a press on the mute box. The slider is moved with its
// event, so the volume handler stores the new volume too; it sets the box silently, which ends the
// round trip.
void C_LSetting::MuteChanged(bool on, void (*storeMute)(bool), const Ref<Slider>& slider, bool restoreOnOff) {
  storeMute(on);
  if (on) {
    SetValue(slider, 0, true);
  } else if (restoreOnOff) {
    // Muting has already stored 0 as the volume, so the earlier level is gone and the channel
    // returns to the default 0.8. A channel at 0.5 that is muted and unmuted ends at 0.8.
    SetValue(slider, kVolume, true);
  }
}

void C_LSetting::HandleSoundChange(float value) {
  VolumeChanged(value, &Config::SetSoundFX, &Config::SetSoundFXMute, soundFXTgl);
}
void C_LSetting::HandleMusicChange(float value) {
  VolumeChanged(value, &Config::SetMusic, &Config::SetMusicMute, musicTgl);
}
void C_LSetting::HandleEnviromentChange(float value) {
  VolumeChanged(value, &Config::SetEnviromentMusic, &Config::SetEnviromentMusicMute, enviromentTgl);
}

// Unlike the other channels, this one sets its mute box with the event:
// HandleBattleMusicMuteChange is what stores the mute state.
void C_LSetting::HandleBattleMusicChange(float value) {
  Config::SetBattleMusic(value);
  SetToggle(battleMusicTgl, value == 0, true);
}

void C_LSetting::HandleSoundMuteChange(bool on) { MuteChanged(on, &Config::SetSoundFXMute, soundFX, true); }
void C_LSetting::HandleMusicMuteChange(bool on) { MuteChanged(on, &Config::SetMusicMute, music, true); }
void C_LSetting::HandleEnviromentMuteChange(bool on) {
  MuteChanged(on, &Config::SetEnviromentMusicMute, enviromentMusic, true);
}
void C_LSetting::HandleBattleMusicMuteChange(bool on) {
  // False, because this handler also runs when the slider leaves 0. Restoring the default here
  // would turn a drag to 0.3 into 0.8.
  MuteChanged(on, &Config::SetBattleMusicMute, battleMusic, false);
}
void C_LSetting::HandleBattleMusicSettingChange(bool on) { Config::SetToggleBattleMusicSetting(on); }

// ---- Graphics tab ----

void C_LSetting::QualityChanged(bool on, int32_t level) {
  // Going from normal to high raises an off for level 1 and an on for level 2. Only the on is
  // stored, so the order of the two events does not matter.
  if (on) Config::SetQualityLevel(level);
}
void C_LSetting::HandleQualityLowChange(bool on) { QualityChanged(on, 0); }
void C_LSetting::HandleQualityNormalChange(bool on) { QualityChanged(on, 1); }
void C_LSetting::HandleQualityHighChange(bool on) { QualityChanged(on, 2); }
void C_LSetting::HandleAntiAliasingChange(bool on) { Config::SetAntiAliasing(on); }
void C_LSetting::HandleFPSChange(float value) { Config::SetFPS(value); }
void C_LSetting::HandleFPSSettingChange(bool on) { Config::SetToggleFPSSetting(on); }

// ---- Default button ----

void C_LSetting::DefaultClicked() {
  // The Default button is shared by the tabs and acts on the page that is open: Control or Sound.
  // On the other pages a press does nothing.
  if (controlPanel && controlPanel->ActiveInHierarchy()) {
    DefaultControl();
  } else if (soundPanel && soundPanel->ActiveInHierarchy()) {
    DefaultSound();
  }
}

void C_LSetting::DefaultControl() {
  // The two aiming sensitivities have configured defaults, which come from ConfigDataHelper; the
  // other values are the constants at the top.
  const float aim = ConfigDataHelper::GetSensitive();
  const float aimScope = ConfigDataHelper::GetSensitiveScope();
  Config::SetSensitive(aim);
  Config::SetSensitiveScope(aimScope);
  Config::SetSensitiveGyroscope(kSensitivityGyroscope);
  Config::SetFriction(kFriction);
  Config::SetAccelerationMin(kAccelerationMin);
  Config::SetAccelerationMax(kAccelerationMax);
  Config::SetToggleAutoAim(true);
  Config::SetToggleAimAssist(false);
  Config::SetToggleFixedJoystick(false);
  Config::SetToggleAdvanceSetting(false);
  Config::SetToggleGyroScopeSetting(false);
  Config::SetLanguage(Str("en"));
  // The controls are then moved with their events, so the handlers run as if the player had moved
  // them. The stores above do not depend on that and also hold for a control the layout lacks.
  SetValue(sensitivity, aim, true);
  SetValue(sensitivityScope, aimScope, true);
  SetValue(sensitivityGyroscope, kSensitivityGyroscope, true);
  SetValue(friction, kFriction, true);
  SetValue(accelerationMin, kAccelerationMin, true);
  SetValue(accelerationMax, kAccelerationMax, true);
  SetSwitch(autoAim, true, true);
  SetSwitch(moveableJoystick, false, true);
  SetSwitch(bulletTrailSetting, true, true);
  // Its handler also hides the friction and maximum acceleration rows, and the gyroscope switch
  // below hides its sensitivity row in the same way.
  SetSwitch(advanceSetting, false, true);
  SetSwitch(gyroscopeSetting, false, true);
  // The fire switch has no control on this screen, so its stored value is written directly and the
  // event tells listeners to read it again. In the state where the switch is never offered, the
  // value is left alone.
  if (Config::AutoAttackState != kAutoAttackHidden) {
    Config::SetBool("autoAttackButtonOn", false);
    Config::OnCustomControlChange.Invoke();
  }
}

void C_LSetting::DefaultSound() {
  // The direct stores matter most for battle music: its handlers are bound only when the channel
  // is in use, so moving its hidden controls would store nothing.
  Config::SetSoundFX(kVolume);
  Config::SetMusic(kVolume);
  Config::SetBattleMusic(kVolume);
  Config::SetSoundFXMute(false);
  Config::SetMusicMute(false);
  Config::SetBattleMusicMute(false);
  Config::SetToggleBattleMusicSetting(true);
  // The environment volume has no store of its own above; it is reset by its slider's handler. The
  // sliders go before the mute boxes, and a handler that sees 0.8 has already cleared its box
  // silently.
  for (const Ref<Slider>& slider : {soundFX, music, battleMusic, enviromentMusic}) SetValue(slider, kVolume, true);
  for (const Ref<Toggle>& mute : {soundFXTgl, musicTgl, battleMusicTgl, enviromentTgl}) SetToggle(mute, false, true);
  SetSwitch(battleMusicSetting, true, true);
}

// Separate from BindControls, with its own flag: SocketUnlink releases the page controls but
// leaves the tabs bound, and OnComponentDestroy releases both.
void C_LSetting::BindTabs(bool bind) {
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

// An index past the end is ignored, so ShowTab can name objects up to 5 even where a layout
// supplies fewer.
void C_LSetting::ShowRadio(size_t index, bool shown) {
  if (index < RadioEvent.size()) SetShown(RadioEvent[index], shown);
}

// Opens one tab: exactly its mark and its page are shown, and the rest are switched off. The tab's
// own button is shown first, so a tab opened from code is visible in the bar.
void C_LSetting::ShowTab(Tab k) {
  SetShown(ButtonSettingList[k], true);
  for (size_t i = 0; i < kTabs; ++i) {
    SetShown(On[i], i == static_cast<size_t>(k));
    SetShown(EventObj[i], i == static_cast<size_t>(k));
  }
  const bool mainBattle = InMainModeBattle();
  // The cases that start with this set the whole group first and then correct single objects, so
  // the order of the calls matters: Control in a main battle shows everything and then hides
  // object 2.
  auto showAll = [this](bool shown) {
    for (size_t i = 0; i < RadioEvent.size(); ++i) ShowRadio(i, shown);
  };
  switch (k) {
    case Control:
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

// The configured number of seconds for the player's current map, or `fallback` when the player,
// the configuration data, the map or its fight settings are missing. A configured 0 counts as not
// set.
int32_t C_LSetting::QuitTime(int32_t fallback) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !ConfigDataHelper::data) return fallback;
  try {
    Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> map =
        ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore);
    if (map && map->FightConfig && map->FightConfig->QuitTime != 0) return map->FightConfig->QuitTime;
  } catch (const std::exception&) {
    // An unreadable map configuration keeps the default.
  }
  return fallback;
}

// The time since the scene loaded decides the word. With a quit time of 60, the label is the quit
// text at 59.9 seconds and the end text from 60 on.
Str C_LSetting::QuitLabel(int32_t quitTime) {
  return Time::TimeSinceLevelLoad() < static_cast<float>(quitTime) ? ButtonContent::QuitGame()
                                                                   : ButtonContent::EndGame();
}

// Binds what belongs to the frame of the screen: quit, custom layout, the two close buttons and
// the accounts message. The page controls are bound by OnComponentCreate instead.
void C_LSetting::SocketLink() {
  if (linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  SocketO->OnAccountsDataChange->Register(Bind<&C_LSetting::OnAccountsDataChange>(self));
  if (quitButton) quitButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = true;
}

void C_LSetting::SocketUnlink() {
  // Comes before the test of linked_, so the page controls are released even when SocketLink never
  // ran.
  BindControls(false);
  if (!linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  SocketO->OnAccountsDataChange->UnRegister();
  if (quitButton) quitButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = false;
}

// Unbinds before the sockets are disposed, since the handlers ask and publish through them. If
// SocketUnlink has already released the page controls, the second BindControls call returns at
// once.
void C_LSetting::OnComponentDestroy() {
  BindTabs(false);
  BindControls(false);
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LSetting::LoadButtonState() {
  // The label is worked out at the moment of this call and does not change by itself when the quit
  // time passes.
  if (quitGameTxt) quitGameTxt->SetText(QuitLabel(QuitTime()));
}

void C_LSetting::QuitClicked() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    // Leaving after a win moves the player on by one map, up to the limit: progress 7 becomes 8,
    // and 8 stays 8. Without a win, or in another mode, it is unchanged.
    if (player->PvEWin && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= kLastCountedProgress)
      ++player->CurrentShoreHoldProgress;
    // Taken after the step above, so it holds the raised progress. The boss mode has no such map
    // and is marked with -1.
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  // Published last, so the player data is already up to date for whoever handles the quit. It is
  // also sent when there is no player data.
  SocketO->QuitGame->Publish();
}

void C_LSetting::CustomClicked() { SocketO->ShowCustomControl->Publish(); }

void C_LSetting::CloseClicked() { SocketO->HideThis->Publish(); }

// The member has the same name as its class, so the leading `::` is needed to name the type.
void E_LSetting::SocketLink() { C_LSetting = GetComponent<::C_LSetting>(); }

namespace {

// The rows of a tab's page, in two columns. A control carries its own caption, so hiding the
// control hides its caption too.
struct PageRows {
  // The object that Row places its rows under; the rows' coordinates are relative to its centre.
  Ref<GameObject> page;

  // A row named `name`, `column` 0 or 1, `line` from the top.
  Ref<GameObject> Row(const char* name, int column, int line) const {
    Ref<GameObject> row = RectTransform::Create(name, page->GetTransform());
    LayerTemplates::Place(row, {column == 0 ? -220.0f : 230.0f, 230.0f - 72.0f * static_cast<float>(line)}, {430, 64});
    return row;
  }

  // `caption` on `parent`, its centre `x` to the left of the parent's.
  static void Caption(const Ref<GameObject>& parent, const char* caption, float x) {
    Ref<Text> label = LayerTemplates::AddText(parent, "Label", UITextContent::GetI2(Str(caption)));
    LayerTemplates::Place(label->GetGameObject(), {x, 0}, {200, 60});
    LayerTemplates::Style(label, 24, Color::White(), TextAnchor::MiddleLeft);
  }

  // A slider over [min, max] in a new row, with its caption and value label.
  Ref<Slider> AddSlider(const char* name, const char* caption, int column, int line, float min, float max,
                        Ref<GameObject>* rowOut = nullptr) const {
    Ref<GameObject> row = Row(name, column, line);
    // Handed out for rows that are shown and hidden as a whole, such as friction under the
    // advanced switch.
    if (rowOut) *rowOut = row;
    Ref<GameObject> bar = RectTransform::Create(name, row->GetTransform());
    LayerTemplates::Place(bar, {75, 0}, {200, 36});
    bar->AddComponent<Image>();
    Ref<Slider> slider = bar->AddComponent<Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    // The bar stands at 75 in its row, so the caption's centre lies at 75 - 190 = -115. Switches
    // (110 - 225) and Info rows come to the same -115, which lines up the captions of a column;
    // move the bar and this offset must follow.
    Caption(bar, caption, -190);
    Ref<Text> value = LayerTemplates::AddText(bar, "Value", Str(""));
    LayerTemplates::Place(value->GetGameObject(), {130, 0}, {60, 60});
    LayerTemplates::Style(value, 22, Color::White());
    Ref<YSliderHelper> helper = bar->AddComponent<YSliderHelper>();
    helper->mySlider = slider;
    helper->myValueTxt = value;
    return slider;
  }

  // An on/off switch in a new row: a knob shown while on, on and off captions.
  Ref<Switch> AddSwitch(const char* name, const char* caption, int column, int line,
                        Ref<GameObject>* rowOut = nullptr) const {
    Ref<GameObject> row = Row(name, column, line);
    if (rowOut) *rowOut = row;
    Ref<GameObject> body = RectTransform::Create(name, row->GetTransform());
    LayerTemplates::Place(body, {110, 0}, {120, 48});
    body->AddComponent<Image>()->color = Color(0.3f, 0.32f, 0.36f, 1);
    Ref<Switch> control = body->AddComponent<Switch>();
    control->graphic = LayerTemplates::AddPanel(body, "Knob", Color(0.93f, 0.67f, 0.13f, 1));
    LayerTemplates::Place(control->graphic->GetGameObject(), {30, 0}, {56, 44});
    Caption(body, caption, -225);
    Ref<YSwitchHelper> helper = body->AddComponent<YSwitchHelper>();
    helper->mySwitch = control;
    // The state word over the switch (one of the two shows).
    const Ref<Text> on = LayerTemplates::AddText(body, "On", UITextContent::GetI2(Str("ui_on"))),
                    off = LayerTemplates::AddText(body, "Off", UITextContent::GetI2(Str("ui_off")));
    helper->onGraphic = on;
    helper->offGraphic = off;
    for (const Ref<Text>& word : {on, off}) {
      RectTransform::Of(word->GetTransform().Get())->Stretch();
      LayerTemplates::Style(word, 20, Color::White());
    }
    return control;
  }

  // A check box in `parent`, optionally in a group.
  static Ref<Toggle> AddToggle(const Ref<GameObject>& parent, const char* name, Vector2 at,
                               const Ref<ToggleGroup>& group = nullptr) {
    Ref<GameObject> box = RectTransform::Create(name, parent->GetTransform());
    LayerTemplates::Place(box, at, {48, 48});
    box->AddComponent<Image>();
    Ref<Toggle> toggle = box->AddComponent<Toggle>();
    if (group) toggle->SetGroup(group.Get());
    return toggle;
  }

  // An Info row: its caption and the text the screen fills.
  Ref<Text> AddInfo(const char* name, const char* caption, int column, int line) const {
    Ref<GameObject> row = Row(name, column, line);
    // Here the caption hangs on the row itself, so -115 is used directly.
    Caption(row, caption, -115);
    Ref<Text> value = LayerTemplates::AddText(row, name, Str(""));
    LayerTemplates::Place(value->GetGameObject(), {110, 0}, {200, 60});
    LayerTemplates::Style(value, 22, Color::White(), TextAnchor::MiddleRight);
    return value;
  }
};

// Each range holds the default its control is reset to: friction 15 in 1 to 30, minimum
// acceleration 0.04 in 0.01 to 1, maximum 0.4 in 0.1 to 2, gyroscope 0.135 in 0.01 to 1. Four rows
// are kept in the screen's fields because loading and the switches hide them.
void BuildControlRows(C_LSetting& screen, const PageRows& rows) {
  screen.sensitivity = rows.AddSlider("sensitivity", "ui_set_sensitivity", 0, 0, 0.1f, 20);
  screen.sensitivityScope = rows.AddSlider("sensitivityScope", "ui_set_scope", 0, 1, 0.1f, 20);
  screen.accelerationMin = rows.AddSlider("accelerationMin", "ui_set_acceleration", 0, 2, 0.01f, 1);
  screen.friction = rows.AddSlider("friction", "ui_set_friction", 0, 3, 1, 30, &screen.frictionObject);
  screen.accelerationMax =
      rows.AddSlider("accelerationMax", "ui_set_max_acceleration", 0, 4, 0.1f, 2, &screen.accelerationMaxObject);
  screen.sensitivityGyroscope = rows.AddSlider("sensitivityGyroscope", "ui_set_gyro_sensitivity", 0, 5, 0.01f, 1,
                                               &screen.sensitiveGyroscopeObject);
  screen.autoAim = rows.AddSwitch("autoAim", "ui_set_auto_aim", 1, 0);
  screen.aimAssist = rows.AddSwitch("aimAssist", "ui_set_aim_assist", 1, 1);
  screen.moveableJoystick = rows.AddSwitch("moveableJoystick", "ui_set_fixed_joystick", 1, 2);
  screen.bulletTrailSetting = rows.AddSwitch("bulletTrailSetting", "ui_set_bullet_trail", 1, 3);
  screen.advanceSetting = rows.AddSwitch("advanceSetting", "ui_set_advanced", 1, 4);
  screen.gyroscopeSetting = rows.AddSwitch("gyroscopeSetting", "ui_set_gyroscope", 1, 5, &screen.gyroscopeObject);
}

void BuildSoundRows(C_LSetting& screen, const PageRows& rows) {
  // The slider and toggle are references to the screen's own fields, so assigning through the
  // table in the loop fills the screen.
  struct Channel {
    const char* name;
    const char* mute;
    const char* caption;
    Ref<Slider>& slider;
    Ref<Toggle>& toggle;
  } channels[] = {
      {"soundFX", "soundFXTgl", "ui_set_sound_effects", screen.soundFX, screen.soundFXTgl},
      {"music", "musicTgl", "ui_set_music", screen.music, screen.musicTgl},
      {"enviromentMusic", "enviromentTgl", "ui_set_environment", screen.enviromentMusic, screen.enviromentTgl},
      {"battleMusic", "battleMusicTgl", "ui_set_battle_music", screen.battleMusic, screen.battleMusicTgl},
  };
  int line = 0;
  for (Channel& c : channels) {
    // The range 0 to 1 includes 0 because the volume handlers read exactly 0 as muted.
    c.slider = rows.AddSlider(c.name, c.caption, 0, line++, 0, 1);
    // The mute box sits on the slider, so hiding an unused slider hides its box too.
    c.toggle = PageRows::AddToggle(c.slider->GetGameObject(), c.mute, {-130, 0});
  }
  screen.battleMusicSetting = rows.AddSwitch("battleMusicSetting", "ui_set_battle_music", 1, 3);
}

void BuildGraphicsRows(C_LSetting& screen, const PageRows& rows) {
  // The quality row runs across the page: its caption, then the three levels side by side, each
  // named, the chosen one marked.
  Ref<GameObject> quality = rows.Row("qualityPanel", 0, 0);
  // Row made it one column wide; this stretches it over both. The columns reach from -220 - 215 =
  // -435 to 230 + 215 = 445, which is a width of 880 around 5.
  LayerTemplates::Place(quality, {5, 230}, {880, 64});
  PageRows::Caption(quality, "ui_set_quality", -330);
  Ref<ToggleGroup> group = quality->AddComponent<ToggleGroup>();
  screen.qualityPanel = quality;
  // Makes one quality box. The boxes are 150 wide with centres 170 apart, which leaves 20 between
  // them.
  auto level = [&](const char* name, const char* caption, float x) {
    Ref<GameObject> box = RectTransform::Create(name, quality->GetTransform());
    LayerTemplates::Place(box, {x, 0}, {150, 56});
    box->AddComponent<Image>()->color = Color(0.3f, 0.32f, 0.36f, 1);
    Ref<Toggle> toggle = box->AddComponent<Toggle>();
    toggle->SetGroup(group.Get());
    Ref<Text> label = LayerTemplates::AddText(box, "Label", UITextContent::GetI2(Str(caption)));
    RectTransform::Of(label->GetTransform().Get())->Stretch();
    LayerTemplates::Style(label, 22, Color::White());
    // The label covers the whole box, so it must not take the press that is meant for the toggle.
    label->raycastTarget = false;
    LayerTemplates::MarkChosen(toggle);
    return toggle;
  };
  screen.qualityDrpLow = level("qualityDrpLow", "ui_set_quality_low", -110);
  screen.qualityDrpNornal = level("qualityDrpNornal", "ui_set_quality_normal", 60);
  screen.qualityDrpHigh = level("qualityDrpHigh", "ui_set_quality_high", 230);
  screen.antiAliasing = rows.AddSwitch("antiAliasing", "ui_set_anti_aliasing", 0, 1);
  screen.fpsSlider = rows.AddSlider("fpsSlider", "ui_set_frame_rate", 0, 2, 30, 120);
  screen.fpsSlider->SetWholeNumbers(true);
  screen.fpsSetting = rows.AddSwitch("fpsSetting", "ui_set_show_frame_rate", 0, 3);
}

// The language list: a grid of entries in one group, from a hidden entry template.
void BuildLanguageRows(C_LSetting& screen, const Ref<GameObject>& page) {
  Ref<GameObject> list = RectTransform::Create("ToggleLanguageParent", page->GetTransform());
  LayerTemplates::Place(list, {0, 0}, {880, 540});
  Ref<GridLayoutGroup> grid = list->AddComponent<GridLayoutGroup>();
  // Without spacing, four cells of 210 fit the width of 880, so the twenty languages take five
  // rows, or 450 of the 540 in height.
  grid->cellSize = {210, 90};
  screen.ToggleLanguageParent = list->AddComponent<ToggleGroup>();
  Ref<GameObject> source = RectTransform::Create("ToggleLanguage", page->GetTransform());
  LayerTemplates::Place(source, {0, 0}, {210, 90});
  source->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
  Ref<ToggleLanguage> entry = source->AddComponent<ToggleLanguage>();
  entry->toggle = source->AddComponent<Toggle>();
  // The language's own name over the whole entry, and the mark of the chosen one under it.
  entry->ToggleName = LayerTemplates::AddText(source, "ToggleName", Str(""));
  RectTransform::Of(entry->ToggleName->GetTransform().Get())->Stretch();
  LayerTemplates::Style(entry->ToggleName, 22, Color::White());
  // The name lies over the whole entry and has to let presses through to the toggle.
  entry->ToggleName->raycastTarget = false;
  LayerTemplates::MarkChosen(entry->toggle);
  // The template itself is never offered; MakeLanguageList switches on the copies it makes.
  source->SetActive(false);
  screen.ToggleLanguageSource = entry;
}

void BuildInfoRows(C_LSetting& screen, const PageRows& rows) {
  // `text` refers to a field of the screen, which LoadInfo fills later. Only the captions are
  // final here.
  struct Info {
    const char* name;
    const char* caption;
    Ref<Text>& text;
  } infos[] = {
      {"displayNameTxt", "NAME", screen.displayNameTxt},
      {"levelTxt", "LEVEL", screen.levelTxt},
      {"gameVersionTxt", "VERSION", screen.gameVersionTxt},
      {"bundleVersionTxt", "BUILD", screen.bundleVersionTxt},
      {"dataVersionTxt", "DATA", screen.dataVersionTxt},
      {"metaVersionTxt", "COLLECTION", screen.metaVersionTxt},
      {"modelTxt", "DEVICE", screen.modelTxt},
      {"osTxt", "SYSTEM", screen.osTxt},
      {"apiTxt", "GRAPHICS", screen.apiTxt},
      {"ramTxt", "MEMORY", screen.ramTxt},
      {"memTotalTxt", "RESERVED", screen.memTotalTxt},
      {"memAllocTxt", "ALLOCATED", screen.memAllocTxt},
  };
  int line = 0;
  for (Info& info : infos) {
    info.text = rows.AddInfo(info.name, info.caption, line / 6, line % 6);
    ++line;
  }
}

}  // namespace

// Registers a builder for the screen under its path. A second call finds the path taken and
// returns, so the function can be called repeatedly.
void E_LSetting::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSetting");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LSetting");
    Ref<::C_LSetting> screen = root->AddComponent<::C_LSetting>();
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(),
                          {0, 0}, {1200, 700});
    screen->customButton = LayerTemplates::AddButton(root, "customButton", UITextContent::GetI2(Str("ui_custom")));
    LayerTemplates::Place(screen->customButton->GetGameObject(), {-200, -250}, {300, 90});
    screen->quitButton = LayerTemplates::AddButton(root, "quitButton", Str(""));
    LayerTemplates::Place(screen->quitButton->GetGameObject(), {200, -250}, {300, 90});
    // Labelled when the screen is shown.
    screen->quitGameTxt = LayerTemplates::AddText(screen->quitButton->GetGameObject(), "Text", Str(""));
    screen->closeButton = LayerTemplates::AddButton(root, "closeButton", Str(""));
    LayerTemplates::Place(screen->closeButton->GetGameObject(), {560, 310}, {60, 60});
    // Quitting and the panel's own close belong to the battle's settings, which show both: the menu
    // has no battle to quit, and its top bar's back closes the screen there.
    screen->quitButton->GetGameObject()->SetActive(false);
    screen->closeButton->GetGameObject()->SetActive(false);
    // The tab bar down the left side: a hidden button template, cloned once per tab.
    Ref<GameObject> bar = RectTransform::Create("Tabs", root->GetTransform());
    LayerTemplates::Place(bar, {-480, 0}, {220, 640});
    bar->AddComponent<VerticalLayoutGroup>();
    screen->ButtonSettingParent = bar->GetTransform();
    Ref<Button> tab = LayerTemplates::AddButton(root, "ButtonSetting", Str(""));
    // Seven tabs of 70 end at -170, clear of the Default button under the bar.
    LayerTemplates::Place(tab->GetGameObject(), {0, 0}, {220, 70});
    Ref<SettingButton> tabParts = tab->GetGameObject()->AddComponent<SettingButton>();
    tabParts->ButtonList = tab;
    // The open tab's mark: a bar down its left edge.
    tabParts->On = LayerTemplates::AddPanel(tab->GetGameObject(), "On", Color(0.93f, 0.67f, 0.13f, 1))->GetGameObject();
    RectTransform* onBar = RectTransform::Of(tabParts->On->GetTransform().Get());
    // Anchored to the whole left edge, so a size delta of 8 by 0 means 8 wide and exactly as high
    // as the tab, whatever height the layout gives it.
    onBar->SetAnchors({0, 0}, {0, 1});
    onBar->SetPivot({0, 0.5f});
    onBar->SetSizeDelta({8, 0});
    onBar->SetAnchoredPosition({0, 0});
    tabParts->icon = LayerTemplates::AddPanel(tab->GetGameObject(), "Icon", Color::White());
    LayerTemplates::Place(tabParts->icon->GetGameObject(), {-70, 0}, {48, 48});
    tabParts->NameButton = LayerTemplates::AddText(tab->GetGameObject(), "Name", Str(""));
    LayerTemplates::Place(tabParts->NameButton->GetGameObject(), {25, 0}, {170, 60});
    LayerTemplates::Style(tabParts->NameButton, 20, Color::White());
    // Hidden because it is only the pattern for the tabs; OnComponentCreate switches on its
    // clones.
    tab->GetGameObject()->SetActive(false);
    screen->ButtonSetting = tabParts;
    // One page per tab (the Control page first), and the sub-panels the tabs switch.
    static const char* const kPages[] = {"controlPanel",  "soundPanel", "accountPanel", "qualityPanel",
                                         "languagePanel", "infoPanel",  "resetPanel"};
    // `i` is the tab's index, so kPages has to keep the order of the Tab values.
    for (size_t i = 0; i < C_LSetting::kTabs; ++i) {
      Ref<GameObject> page = RectTransform::Create(kPages[i], root->GetTransform());
      LayerTemplates::Place(page, {120, 20}, {900, 560});
      page->SetActive(i == C_LSetting::Control);
      screen->EventObj[i] = page;
      // The sprite's name is made from the tab's object name, for instance "setting_tab_SOUND1",
      // so renaming a tab object also changes the picture it looks for.
      screen->ListSprite[i] = New<UiSprite>(UiSprite{std::string("setting_tab_") + kTabNames[i], {48, 48}});
    }
    // Second references to pages already in EventObj. DefaultClicked and SaveClicked test these to
    // find out which page is open.
    screen->controlPanel = screen->EventObj[C_LSetting::Control];
    screen->soundPanel = screen->EventObj[C_LSetting::Sound];
    screen->languagePanel = screen->EventObj[C_LSetting::Language];
    BuildControlRows(*screen, PageRows{screen->controlPanel});
    BuildSoundRows(*screen, PageRows{screen->soundPanel});
    BuildGraphicsRows(*screen, PageRows{screen->EventObj[C_LSetting::Graphics]});
    BuildInfoRows(*screen, PageRows{screen->EventObj[C_LSetting::Info]});
    BuildLanguageRows(*screen, screen->languagePanel);
    // The Account page: the social links, the account switch, and the removal panel.
    Ref<GameObject> accountPage = screen->EventObj[C_LSetting::Account];
    screen->accountPanel = accountPage;
    // `button` refers to the screen's field, so the loop below both creates the buttons and stores
    // them in the screen.
    struct SocialRow {
      const char* name;
      const char* caption;
      Ref<Button>& button;
      Vector2 at;
    } links[] = {{"linkFacebook", "FACEBOOK", screen->linkFacebook, {-220, 150}},
                 {"linkGoogle", "", screen->linkGoogle, {-220, 70}},
                 {"linkGameCenter", "", screen->linkGameCenter, {-220, -10}},
                 {"switchAccount", "SWITCH ACCOUNT", screen->switchAccount, {230, 150}},
                 {"feedBackBtn", "FEEDBACK", screen->feedBackBtn, {230, -10}}};
    for (SocialRow& link : links) {
      // The sign-in links are labelled when the account settings load; the rest read the catalogue.
      const Str caption = *link.caption ? UITextContent::GetI2(Str(link.caption)) : Str("");
      link.button = LayerTemplates::AddButton(accountPage, link.name, caption);
      LayerTemplates::Place(link.button->GetGameObject(), link.at, {300, 64});
    }
    // The link buttons' labels, set when the account settings load, fill their buttons.
    const auto buttonLabel = [](const Ref<Button>& button) {
      Ref<Text> label = LayerTemplates::AddText(button->GetGameObject(), "Text", Str(""));
      RectTransform::Of(label->GetTransform().Get())->Stretch();
      label->alignment = TextAnchor::MiddleCenter;
      return label;
    };
    screen->linkGoogleLabel = buttonLabel(screen->linkGoogle);
    screen->linkGameCenterLabel = buttonLabel(screen->linkGameCenter);
    screen->removeAccountPanel = RectTransform::Create("removeAccountPanel", accountPage->GetTransform());
    LayerTemplates::Place(screen->removeAccountPanel, {230, 70}, {300, 64});
    // The server list sits on the Account page.
    Ref<GameObject> servers = PageRows{accountPage}.Row("serverPanel", 0, 4);
    PageRows::Caption(servers, "SERVER", -115);
    Ref<GameObject> list = RectTransform::Create("listServerDrp", servers->GetTransform());
    LayerTemplates::Place(list, {110, 0}, {200, 56});
    list->AddComponent<Image>();
    screen->listServerDrp = list->AddComponent<Dropdown>();
    // The chosen server's name over the whole list box.
    screen->listServerDrp->captionText = LayerTemplates::AddText(list, "Label", Str(""));
    RectTransform::Of(screen->listServerDrp->captionText->GetTransform().Get())->Stretch();
    LayerTemplates::Style(screen->listServerDrp->captionText, 22, Color::White());
    screen->serverPanel = servers;
    C_LSetting::BuildAccountLayout(*screen);
    // Offered once a language other than the one in use is chosen.
    screen->saveButton = LayerTemplates::AddButton(root, "saveButton", UITextContent::GetI2(Str("ui_save")));
    LayerTemplates::Place(screen->saveButton->GetGameObject(), {420, -250}, {260, 90});
    Ref<SaveButtonScript> pressed = screen->saveButton->GetGameObject()->AddComponent<SaveButtonScript>();
    pressed->buttonSave = screen->saveButton;
    pressed->imgSave = LayerTemplates::AddPanel(screen->saveButton->GetGameObject(), "Pressed", Color(1, 1, 1, 0.35f))
                           ->GetGameObject();
    screen->saveButton->GetGameObject()->SetActive(false);
    screen->defaultButton = LayerTemplates::AddButton(root, "defaultButton", UITextContent::GetI2(Str("ui_default")));
    LayerTemplates::Place(screen->defaultButton->GetGameObject(), {-480, -250}, {220, 90});
    // Six objects, because ShowTab addresses them by the indices 0 to 5.
    for (int i = 0; i < 6; ++i)
      screen->RadioEvent.push_back(RectTransform::Create("RadioEvent" + std::to_string(i), root->GetTransform()));
    screen->emptyObject = RectTransform::Create("emptyObject", root->GetTransform());
    // This object and the top bar object start hidden; OnComponentCreate shows both when the
    // screen is opened outside the menu.
    screen->emptyObject->SetActive(false);
    screen->topBarObject = RectTransform::Create("topBarObject", root->GetTransform());
    screen->topBarObject->SetActive(false);
    Ref<E_LSetting> entity = root->AddComponent<E_LSetting>();
    LayerTemplates::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}
