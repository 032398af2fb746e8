#pragma once
// The map loading screen. A battle puts up its own copy as a cover while the battle is prepared:
// it clears IsLoadBattle before the copy's first frame, fills the progress bar and closes the copy
// when the battle screen is ready. (Loading a map from the menu is the same screen's other use;
// the copy here loads nothing.)
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class Image;

class SocketO_LoadingMap : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LoadingMap
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LoadingMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LLoadingMap : public VMF_UIComponent {
 public:
  Ref<SocketO_LoadingMap> SocketO = New<SocketO_LoadingMap>();
  // The progress bar (filled 0 to 1); may be absent.
  Ref<Image> loading;
  // Whether the screen loads the map when it is created; a battle's cover clears it.
  bool IsLoadBattle = true;

  // Fills the bar to `value` (0 to 1).
  void SetLoadingProcess(float value);

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;
};

class E_LLoadingMap : public E_VMF_UI_Layer {
 public:
  Ref<::C_LLoadingMap> C_LLoadingMap;
  void SocketLink() override;
  static void RegisterTemplate();
};
