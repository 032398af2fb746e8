#pragma once
// The upgrade-success popup "E_LPopupUpgradeSuccessfull": a still panel telling the player that an
// upgrade went through. It takes no data and stays open until its close button is pressed; the
// router opens it when an item screen publishes ShowPopupUpgradeSuccessfull.
#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketI_LPopupUpgradeSuccessfull : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupUpgradeSuccessfull
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LPopupUpgradeSuccessfull : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupUpgradeSuccessfull
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupUpgradeSuccessfull : public VMF_UIComponent {
 public:
  Ref<SocketI_LPopupUpgradeSuccessfull> SocketI = New<SocketI_LPopupUpgradeSuccessfull>();
  Ref<SocketO_LPopupUpgradeSuccessfull> SocketO = New<SocketO_LPopupUpgradeSuccessfull>();
  Ref<Button> CloseButton;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ClosePopupUpgradeSuccsesfull() { SocketO->HideThis->Publish(); }
};

// The entity of the popup: finds its component.
class E_LPopupUpgradeSuccessfull : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupUpgradeSuccessfull> C_LPopupUpgradeSuccessfull;
  void SocketLink() override { C_LPopupUpgradeSuccessfull = GetComponent<::C_LPopupUpgradeSuccessfull>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

// The popup in the menus: its template and its route.
struct UpgradeSuccessPopupScreen {
  static const RouteSpec& Route();
  static void Register();
};
