#pragma once
// The settings screen as a battle hosts it: the quit button (labelled with the quit text before
// the map's quit time and the end-game text after it), the button to the layout editor of the
// battle controls, and the close buttons. The screen only asks: its host quits the battle, opens
// the editor and closes the screen.
#include <cstdint>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class Button;
class Text;

class SocketO_LSetting : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its one query used, GetLayer, is the base set's.
class SocketI_LSetting : public SocketI_Layer {};

class C_LSetting : public VMF_UIComponent {
 public:
  Ref<SocketI_LSetting> SocketI = New<SocketI_LSetting>();
  Ref<SocketO_LSetting> SocketO = New<SocketO_LSetting>();
  Ref<Button> customButton, quitButton, closeButton, close2Button;
  Ref<Text> quitGameTxt;

  // The seconds after the battle scene's load from which quitting ends the battle: the main-mode
  // map's fight configuration's, else `fallback`.
  static int32_t QuitTime(int32_t fallback = 30);
  // The quit button's label for the time since the scene's load.
  static Str QuitLabel(int32_t quitTime);

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void LoadButtonState();
  // Quitting a won main-mode battle counts its map as passed (up to the eighth), then asks the host.
  void QuitClicked();
  void CustomClicked();
  void CloseClicked();

 private:
  bool linked_ = false;
};

class E_LSetting : public E_VMF_UI_Layer {
 public:
  Ref<::C_LSetting> C_LSetting;
  void SocketLink() override;
  static void RegisterTemplate();
};
