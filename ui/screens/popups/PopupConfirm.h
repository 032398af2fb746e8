#pragma once
// The confirm dialog: one layer for every yes/no question, shop or arsenal prompt, account-link
// prompt and error-with-retry box. The router calls one command per kind; the command sets the
// title, the body and what the OK, close (X) and cancel buttons do. A button's behaviour and the
// action it runs are read when it is pressed, before the dialog closes: the router may hand the
// dialog its next queued question inside the close.
#include "framework/VMF_Component.h"
#include "services/SocialSignIn.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Text;
class Toggle;

class SocketO_LPopupConfirm : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupConfirm
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupConfirmRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupConfirm : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupConfirm
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupConfirmRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupConfirm : public VMF_UIComponent {
 public:
  // What a button does when pressed.
  enum class Press : uint8_t {
    Nothing,
    Close,                  // HideThis, then the unanswered Cancel command
    ActionOnly,             // the kind's action; the dialog stays open
    ActionThenClose,        // the kind's action (if any), then close
    CloseThenAction,        // close, then the kind's action (if any)
    CancelActionThenClose,  // the caller's cancel action (if any), then close
    FlagActionThenClose,    // the caller's flag-taking action with the ignore toggle's state, then close
    FlagCancelThenClose,
    ShopThenClose,        // ShowCashShop(tab, 0), then close
    ArsenalTabThenClose,  // ShowArsenalWithTab(Config::ItemID, tab), then close
    ArsenalThenClose,     // ShowArsenal(Config::ItemID), then close
    ShieldThenClose,      // ShowArsenalShieldWithID(Config::ItemID), then close
    MailThenClose,        // ShowMail(3), then close
    RequestFacebook,      // RequestLogginFB; the dialog stays open
    RequestSwitch,        // RequesrSwitchAccount; the dialog stays open
    LinkGoogleThenClose,  // LinkGoogle(false), then close
    LinkGameCenterThenClose,
    Quit,              // quit the application
    JoinBattle,        // the join steps
    QuickBattle,       // the quick-battle steps
    SwitchAnother,     // forget the Facebook id, reload the menu scene
    ActionThenReload,  // the kind's action, then reload the menu scene (no close first)
    AccountCancel,     // (Facebook: forget the id), then close
    LoadAccount,       // the kind's action, then load the linked account
  };

  Ref<SocketO_LPopupConfirm> SocketO = New<SocketO_LPopupConfirm>();
  Ref<SocketI_LPopupConfirm> SocketI = New<SocketI_LPopupConfirm>();
  Ref<Text> txt_Label;
  Ref<Text> txt_Content;
  Ref<Text> txt_Cancel;
  Ref<Text> txt_Ok;
  Ref<Button> btn_Close;
  Ref<Button> btn_Cancel;
  Ref<Button> btn_Cancel2;
  Ref<Button> btn_Ok;
  Ref<Button> btn_LoadAccount;
  Ref<Toggle> toggle_Ignore;
  // 0: the normal button row; 1: the account panel.
  Array<Ref<GameObject>> Panel = NewArray<Ref<GameObject>>();

  // The current behaviours and what they run.
  Press okPress = Press::Nothing;
  Press closePress = Press::Close;
  Press cancelPress = Press::Close;
  Press loadPress = Press::Nothing;
  Action okAction;
  Action cancelAction;
  BoolAction isOkAction;
  BoolAction isCancelAction;
  int32_t pressArg = 0;
  services_detail::CE::ConnectSocialType accountType{};

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The kinds' commands.
  void QuitGameClick();
  void SignOutClick();
  void MoreGoldClick();
  void MoreCashClick();
  void MoreLevelClick();
  void ShowCashPopup();
  void LogginFacebookClicked();
  void LogginGoogleClicked();
  void LogginGameCenterClicked();
  void SwitchAccountClicked();
  void SwitchAnotherAccount();
  void LoadOldAccountClicked(services_detail::CE::ConnectSocialType type, Action action);
  void JoinBattleClicked(Action action);
  void ItemLocked();
  void ShowArsenalPopup(PopupConfirmEnum kind);
  void ShowUpgradeWeaponPopup();
  void ShowUpgradeArmorPopup();
  void ShowLanguagePopup(Action action);
  void NetworkError(Action action);
  void UpdateGameVersion(Action action);
  void DownloadMetaData(Action action);
  void SomneError(Str content, Action action);
  void QuitBattle(Action action);
  void UpdateContentAction(Str content, Action ok, Action cancel);
  void UpdateContentIsAction(Str content, BoolAction ok, BoolAction cancel);
  void ResetPve(Action action);
  void GoToMail();
  void LastChange(Action action);
  // An upgrade step short of materials: lists what is missing (`need`, material id to count) and
  // OK runs the screen's purchase of exactly those.
  void MoreMaterial(Action action, ObjectValue need);
  // The back key: as if the close button were pressed.
  void OnClose();

  void OkClicked();
  void CloseClicked();
  void CancelClicked();
  void LoadAccountClicked();

  // Whether the package `assetName` is on the device in the manifest's version: then `action`
  // runs; otherwise the download screen is asked for with it. An empty name does nothing.
  bool CheckAssetBundle(const Str& assetName, Action action);
  void OnDownloadMapFinish();
  void HandleLoadOldAccount();

 private:
  void Texts(const Str& title, const Str& body);
  void Buttons(Press ok, Press close, Press cancel, Action action = nullptr, int32_t arg = 0);
  // Title "Error", captions "Retry" and "QuitGame"; OK and close retry, cancel quits.
  void ErrorForm(Action action);
  void Run(Press press);
  void Close();
  void EnterBattle();
};

class E_LPopupConfirm : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupConfirm> C_LPopupConfirm;
  void SocketLink() override;
  static void RegisterTemplate();
};
