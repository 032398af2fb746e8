#pragma once
// The settings screen: its seven tabs (Control, Sound, Account, Graphics, Language, Info, Reset),
// each showing its own page and the sub-panels it needs. The Control, Sound and Graphics pages
// show the stored settings (loaded before their controls are listened to, so opening stores and
// announces nothing) and store each change through Config; Default restores the defaults of the
// page shown; the Info page shows the player, the versions and the device. In the menu the screen
// also lists the servers and the languages. As a battle hosts it, the quit button (labelled with
// the quit text before the map's quit time and the end-game text after it), the button to the
// layout editor of the battle controls, and the close buttons. The screen only asks: its host
// quits the battle, opens the editor, confirms a language change and closes the screen. In a
// battle no layer stack answers the screen, so the tabs that need the menu's data are hidden there.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "services/SocialSignIn.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class AccNumberItem;
class Button;
class Dropdown;
class Image;
class Slider;
class Switch;
class Text;
class Toggle;
class ToggleGroup;
struct UiSprite;

// One tab button of the settings screen, cloned from the screen's template.
class SettingButton : public Component {
 public:
  Ref<GameObject> On;  // shown while its tab is open
  Ref<Image> icon;
  Ref<Text> NameButton;
  Ref<Button> ButtonList;
};

// One entry of the language list, cloned from the screen's template.
class ToggleLanguage : public Component {
 public:
  Ref<Text> ToggleName;
  Ref<Toggle> toggle;
};

class SocketO_LSetting : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketO_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LSetting : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketI_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LSetting : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LSetting, StackQuery::GetLayer>;
  Ref<SocketI_LSetting> SocketI = New<SocketI_LSetting>();
  Ref<SocketO_LSetting> SocketO = New<SocketO_LSetting>();
  // The Control tab: the aim and touch-pad sliders, the switches (the aim-assist switch belongs to
  // the layout: the screen neither loads nor binds it), and the rows shown or hidden with the
  // advanced and gyroscope switches.
  Ref<Slider> sensitivity, sensitivityScope, sensitivityGyroscope, friction, accelerationMin, accelerationMax;
  Ref<Switch> autoAim, aimAssist, moveableJoystick, bulletTrailSetting, advanceSetting, gyroscopeSetting;
  Ref<GameObject> controlPanel;
  Ref<GameObject> frictionObject, accelerationMaxObject, gyroscopeObject, sensitiveGyroscopeObject;
  // The Sound tab: a volume slider and a mute toggle per channel, and the battle-music switch.
  Ref<Slider> soundFX, music, battleMusic, enviromentMusic;
  Ref<Toggle> soundFXTgl, musicTgl, battleMusicTgl, enviromentTgl;
  Ref<Switch> battleMusicSetting;
  Ref<GameObject> soundPanel;
  // The Graphics tab: one quality toggle per level, anti-aliasing, and the frame-rate limit.
  Ref<Toggle> qualityDrpLow, qualityDrpNornal, qualityDrpHigh;
  Ref<GameObject> qualityPanel;
  Ref<Switch> antiAliasing, fpsSetting;
  Ref<Slider> fpsSlider;
  Ref<GameObject> languagePanel;
  // The Language tab: the template of one language entry cloned per language into the parent's
  // group, and the language chosen there and not yet applied (empty until one is turned on).
  static constexpr size_t kLanguages = 20;
  Ref<ToggleLanguage> ToggleLanguageSource;
  Ref<ToggleGroup> ToggleLanguageParent;
  std::array<Ref<ToggleLanguage>, kLanguages> ToggleLanguageList;
  std::array<Str, kLanguages> LanguageNameText{
      "ENGLISH",      "FRANÇAIS",        "DEUTSCH",    "한국어",    "हिन्दी",           "BAHASA INDONESIA", "日本語",
      "PORTUGUÊS-BR", "РУССКИЙ",         "ESPAÑOL",    "ภาษาไทย",   "TÜRKÇE",          "TIẾNG VIỆT",       "中國話",
      "العَرَبِيَّة",      "BAHASA MALAYSIA", "فارسیفارسی", "OʻZBEKCHA", "УКРАЇНСЬКА МОВА", "ҚАЗАҚ ТІЛІ"};
  Str CurrentLanguage = Str("");
  // The Account tab (menu only): the social links, the account switch and the removal panel.
  Ref<Button> linkFacebook, linkGoogle, linkGameCenter, switchAccount, feedBackBtn;
  Ref<Text> linkGoogleLabel, linkGameCenterLabel;
  Ref<GameObject> accountPanel, removeAccountPanel;
  // The server list (menu only): server name to address in the configured order, empty when the
  // configuration is missing or names a server twice; the address last chosen.
  Ref<Dropdown> listServerDrp;
  Ref<GameObject> serverPanel;
  Map<Str, Str> serverList = NewMap<Str, Str>();
  Str selectedServerUrl = Str("");
  // The account as the menu answers it, or none (in a battle, or when the question fails).
  Ref<services_detail::RS::GetAccountResponseData> Data;
  // The device's accounts (menu only): one row each, at most four; the account removal (asked
  // first, refused without network); the main-mode progress reset (developer builds only).
  static constexpr size_t kAccountRows = 4;
  std::array<Ref<AccNumberItem>, kAccountRows> users;
  Ref<Button> removeAccountBtn, resetPveBtn;
  // The Info tab's texts, filled once at creation.
  Ref<Text> displayNameTxt, levelTxt, gameVersionTxt, bundleVersionTxt, dataVersionTxt, metaVersionTxt, modelTxt, osTxt,
      apiTxt, ramTxt, memTotalTxt, memAllocTxt;
  static constexpr int64_t MemoryDivider = 1048576;
  static constexpr const char* LineEnd = " MB";

  Ref<Button> defaultButton, saveButton;
  Ref<Button> customButton, quitButton, closeButton, close2Button;
  Ref<Text> quitGameTxt;
  // Shown only in a battle.
  Ref<GameObject> emptyObject, topBarObject;

  // The tabs, by number.
  enum Tab : int32_t { Control, Sound, Account, Graphics, Language, Info, Reset, TabCount };
  static constexpr size_t kTabs = TabCount;
  // The tab button template, cloned once per tab under its parent.
  Ref<SettingButton> ButtonSetting;
  Ref<Transform> ButtonSettingParent;
  // Per tab: the cloned button's object, its open marker, icon, label, the icon's picture from
  // the layout, its button and the tab's page.
  std::array<Ref<GameObject>, kTabs> ButtonSettingList, On, EventObj;
  std::array<Ref<Image>, kTabs> icon;
  std::array<Ref<Text>, kTabs> NameButton;
  std::array<Ref<UiSprite>, kTabs> ListSprite;
  std::array<Ref<Button>, kTabs> ButtonList;
  // Sub-panels each tab shows or hides (at least six).
  std::vector<Ref<GameObject>> RadioEvent;

  // The seconds after the battle scene's load from which quitting ends the battle: the main-mode
  // map's fight configuration's, else `fallback`.
  static int32_t QuitTime(int32_t fallback = 30);
  // The quit button's label for the time since the scene's load.
  static Str QuitLabel(int32_t quitTime);

  void OnComponentAwake() override {}
  void SocketLink() override;
  // Clones, names and labels the tab buttons and opens the Control tab; in a battle shows the
  // battle's buttons and hides the tabs nothing answers there.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void LoadButtonState();

  // ---- Control tab ----
  void HandleSensitivityChange(float value);
  void HandleSensitivityScopeChange(float value);
  void HandleSensitivityGyroscopeChange(float value);
  void HandleFrictionChange(float value);
  void HandleAccelerationMinChange(float value);
  void HandleAccelerationMaxChange(float value);
  void HandleAutoAimChanged(bool on);
  // Stores aim assist; turning it on turns the auto-aim switch off (which stores that too).
  void HandleAimAssistChanged(bool on);
  // Also sets fire assist to the same value.
  void HandleMoveableJoystickChange(bool on);
  void HandleBulletTrailSettingChange(bool on);
  // Stores the advanced flag alone; the advanced switch itself also shows or hides its rows.
  void HandleAdvanceSettingChange(bool on);
  void HandleAdvanceSwitchChange(bool on);
  void HandleGyroscopeSettingChange(bool on);
  // ---- Sound tab ----
  // A volume slider stores its volume and, silently, its channel's mute as "the volume is 0".
  void HandleSoundChange(float value);
  void HandleMusicChange(float value);
  void HandleEnviromentChange(float value);
  // The battle-music slider sets its mute toggle, whose handler runs.
  void HandleBattleMusicChange(float value);
  // A mute toggle stores its flag; on sets its slider to 0, off sets it back to 0.8 (the
  // battle-music toggle leaves its slider where it is when turned off).
  void HandleSoundMuteChange(bool on);
  void HandleMusicMuteChange(bool on);
  void HandleEnviromentMuteChange(bool on);
  void HandleBattleMusicMuteChange(bool on);
  void HandleBattleMusicSettingChange(bool on);
  // ---- Graphics tab ----
  void HandleQualityLowChange(bool on);
  void HandleQualityNormalChange(bool on);
  void HandleQualityHighChange(bool on);
  void HandleAntiAliasingChange(bool on);
  void HandleFPSChange(float value);
  void HandleFPSSettingChange(bool on);
  // ---- Language tab ----
  // With `isActive`, turns on the entry of the language in use (a language not listed marks none).
  void LoadLanguageSetting(bool isActive);
  // Entry I turned on: remembers its language, and offers Save only when it is not the one in use.
  template <size_t I>
  void LanguageChosen(bool on) {
    ChooseLanguage(I, on);
  }
  // While the Language page is shown: asks to change the language, then applies the choice.
  void SaveClicked();
  void ApplyLanguage();
  // ---- Account tab ----
  // Offers the links the account still lacks: Facebook only while unlinked, and Google's one
  // handler either starting its link or telling it is linked already.
  void LoadAccountSetting();
  // A social link changed: the account is asked again and the links reloaded.
  void HandleLinkSocialChange(int32_t social);
  // Without network each link refuses with the network notice; otherwise the confirm dialog of
  // that link (or of the account switch) takes over.
  void LinkFacebookClicked();
  void LinkGoogleClicked();
  void GoogleLinkedClicked();
  void SwitchAccountClicked();
  // Hands the device a mail link to the support address (refused without network).
  void FeedbackClicked();
  // The mail link: the support address with the game's subject and greeting, blanks as %20.
  static std::string FeedbackLink();
  // ---- server list ----
  // Another server chosen: stored as the selected one, and the menu starts again from its start-up.
  void HandleServerChanged(int index);
  // ---- the device's accounts, removal and reset ----
  using AccountsAnswer = services_detail::RecordAnswer<services_detail::RS::GetAccountsResponseData>;
  // A list with at least one account fills the rows (the rest hidden); anything else changes nothing.
  void OnAccountsDataChange(AccountsAnswer answer);
  // Row I's select button: selects the account the row shows now.
  template <size_t I>
  void RowSelected() {
    SelectAccount(I);
  }
  void RemoveAccountClicked();
  // Removes the account on the server; once it is gone every stored preference is deleted and
  // the app quits.
  void RemoveAccount();
  void ResetPveClicked();
  void ResetPve();
  // Whether this build offers the main-mode progress reset (developer builds only: it sends the
  // administrative account, which a player's build never holds).
  static bool DeveloperBuild();
  // Restores the defaults of the page shown (Control or Sound; any other page keeps its settings).
  void DefaultClicked();
  // Opens tab k: its button, marker and page shown, the other tabs' markers and pages hidden, then
  // the sub-panels the tab needs.
  void ShowTab(Tab k);
  void ControlClicked() { ShowTab(Control); }
  void SoundClicked() { ShowTab(Sound); }
  void AccountClicked() { ShowTab(Account); }
  void GraphicsClicked() { ShowTab(Graphics); }
  void LanguageClicked() { ShowTab(Language); }
  void InfoClicked() { ShowTab(Info); }
  void ResetClicked() { ShowTab(Reset); }
  // Quitting a won main-mode battle counts its map as passed (up to the eighth), then asks the host.
  void QuitClicked();
  void CustomClicked();
  void CloseClicked();

 private:
  void BindTabs(bool bind);
  void BindControls(bool bind);
  void ShowRadio(size_t index, bool shown);
  void LoadControlSetting();
  void LoadSoundSetting();
  void LoadGraphicSetting();
  void LoadInfo();
  void DefaultControl();
  void DefaultSound();
  // A volume slider's change: the channel's volume and, silently, its mute toggle.
  void VolumeChanged(float value, void (*store)(float), void (*storeMute)(bool), const Ref<Toggle>& mute);
  // A mute toggle's change: its flag, then its slider to 0 (on) or, with `restoreOnOff`, to the
  // default volume (off).
  void MuteChanged(bool on, void (*storeMute)(bool), const Ref<Slider>& slider, bool restoreOnOff);
  void QualityChanged(bool on, int32_t level);
  void ChooseLanguage(size_t index, bool on);
  void MakeLanguageList();
  void LoadServerList();
  void AskAccount();
  void AskLink(PopupConfirmEnum link);
  void AskAccounts();
  void FillAccounts(const AccountsAnswer& answer);
  void SelectAccount(size_t row);
  void BindAccountRows(bool bind);
  template <size_t... I>
  void BindRows(bool bind, std::index_sequence<I...>);

 public:
  // The layout's account rows, removal and reset buttons.
  static void BuildAccountLayout(C_LSetting& screen);
  // The answers of the account calls, back on the main loop.
  void OnAccountsAnswered(const AccountsAnswer& answer);
  // A failed list changes nothing.
  void OnAccountsFailed() {}
  void OnAccountSelected(const services_detail::RecordAnswer<services_detail::RS::SelectAccountResponseData>& answer);
  void OnAccountSelectFailed();
  void OnResetAnswered(const services_detail::CodeAnswer& answer);
  void OnResetFailed();

 private:
  std::array<Str, kAccountRows> rowAccounts_{};
  template <size_t... I>
  void BindLanguages(bool bind, std::index_sequence<I...>);
  bool battleMusicUsed_ = false;
  bool linked_ = false;
  bool tabsBound_ = false;
  bool controlsBound_ = false;
};

class E_LSetting : public E_VMF_UI_Layer {
 public:
  Ref<::C_LSetting> C_LSetting;
  void SocketLink() override;
  static void RegisterTemplate();
};
