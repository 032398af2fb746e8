#pragma once
// The menu scene's battle-result layer: a summary of a finished battle with a main-menu and a
// rematch button. It only hands the two presses on through its outgoing set; whoever opens the
// layer answers them and fills its labels. Main loop only.
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Text;

class SocketO_BattleResult : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_BattleResult
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LBattleResultRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// It needs nothing beyond the layer's own queries.
class SocketI_BattleResult : public SocketI_Layer {};

class C_LBattleResult : public VMF_UIComponent {
 public:
  Ref<SocketI_BattleResult> SocketI = New<SocketI_BattleResult>();
  Ref<SocketO_BattleResult> SocketO = New<SocketO_BattleResult>();
  Ref<Text> rankValue, killedValue, killedByPlayer;
  Ref<Button> doubleRewardBtn, mainmenuBtn, rematchBtn;
  // One entry per weapon used in the battle.
  List<Ref<GameObject>> gunItem = NewList<Ref<GameObject>>();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ReMatchClicked();
  // The layer closes before the menu is asked for.
  void MainMenuClicked();
  void HideThis();
};

class E_LBattleResult : public E_VMF_UI_Layer {
 public:
  Ref<::C_LBattleResult> LBattleResult;
  void SocketLink() override;
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
