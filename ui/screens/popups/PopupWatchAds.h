#pragma once
// The watch-ads popup: asks whether to watch a rewarded video and, when the player agrees, closes
// and runs the action its opener handed it (which plays the video); without an action the watch
// button only closes it. Main loop only.
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;

class SocketO_LPopupWatchAds : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupWatchAds
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupWatchAdsRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupWatchAds : public VMF_UIComponent {
 public:
  Ref<SocketO_LPopupWatchAds> SocketO = New<SocketO_LPopupWatchAds>();
  Ref<Button> closeButton, watchAdsButton;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // What the watch button runs after closing the popup.
  void UpdateContentAction(Action action);
  void CloseClicked();
  void WatchClicked();

 private:
  void BindWatch();
  Action action_;
};

class E_LPopupWatchAds : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupWatchAds> C_LPopupWatchAds;
  void SocketLink() override;
  static void RegisterTemplate();
};
