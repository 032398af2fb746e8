#pragma once
// The feature popup (one of five fixed notices chosen by a status number), the version panel, the
// offline banner, and the two components that lead from the first scene to the menu scene.
#include "config/gen/Forward.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class Image;
class Text;
class RectTransform;

class SocketO_LFeature : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LFeature
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LFeatureRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LFeature : public VMF_UIComponent {
 public:
  Ref<Button> closeBtn;
  Ref<Text> contentTxt;
  Ref<Text> titleTxt;
  Ref<Image> yuriImg;
  Ref<SocketO_LFeature> SocketO = New<SocketO_LFeature>();
  Action hideAction;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // Fills the popup for a status: 0 a campaign unlocked, 1 the special campaign, 2 the next map
  // coming, 3 the connection lost, 4 a boss; any other status changes nothing.
  void OnMessageStatus(int32_t status);
  void SetHideAction(Action action) { hideAction = std::move(action); }
  void HandleCloseBtnClicked();
};

class E_LFeature : public E_VMF_UI_Layer {
 public:
  Ref<::C_LFeature> C_LFeature;
  // Canvas settings run when the layer links.
  VelmorFW::EventDriven::TED_VoidMessage<> canvasSetting;

  void SocketLink() override;
  void SocketUnlink() override;
  // Hidden while the piggy-bank shop notice is up; otherwise drawn at order 50.
  void ResetCanvasFromPiggyToShop();

  static void RegisterTemplate();
};

// Tells the player that a newer app version exists and opens the store page.
class C_VersionHelper : public VMF_UIComponent {
 public:
  Ref<GameObject> updatePnl;
  Ref<Button> openStoreBtn;
  Ref<Text> versionTxt;

  // No record, or a version code not above the app's own.
  static bool CheckGameVersionCode(const Ref<Korvane::ConfigData::Models::VersionData>& data);
  // No record, or the same version text as the app's.
  static bool CheckGameVersion(const Ref<Korvane::ConfigData::Models::VersionData>& data);
  void ShowVersion();
  void OpenStoreClicked();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;
};

// Widens itself for a long offline text, once the text of the frame is in place.
class UI_OfflineMode : public Component {
 public:
  Ref<RectTransform> offlineMode;
  Ref<RectTransform> iconOffline;
  Ref<Text> offlineTxt;

 protected:
  void OnEnable() override;

 private:
  Routine Widen();
};

// The first scene's step: one frame later it loads the intro scene.
class UniHandlerPermission : public Component {
 public:
  Str nextScene;

 protected:
  void Start() override;

 private:
  Routine LoadIntro();
};

// The intro scene's splash: loads the menu scene as soon as it is created.
class SceneSplashScreen : public Component {
 public:
  Str nextScene;

 protected:
  void Awake() override;
};
