#pragma once
// The backdrop under the start-up screens: its effect runs until the router announces any layer,
// and the layer asks to be closed when the main menu is announced.
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class SocketO_LBgCenter : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LBgCenter
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LBgCenterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LBgCenter : public VMF_UIComponent {
 public:
  // The effect behind the start-up screens (may be empty).
  Ref<GameObject> effectMainMenu;
  Ref<SocketO_LBgCenter> SocketO = New<SocketO_LBgCenter>();

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
};

class E_LBgCenter : public E_VMF_UI_Layer {
 public:
  Ref<::C_LBgCenter> C_LBgCenter;
  void SocketLink() override { C_LBgCenter = GetComponent<::C_LBgCenter>(); }
  void SocketUnlink() override {}

  // The layer template "Layers/E_LBgCenter" (once per engine).
  static void RegisterTemplate();
};
