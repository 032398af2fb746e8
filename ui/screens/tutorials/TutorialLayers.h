#pragma once
// The chest and turret tutorials: overlay layers with a battle half, shown over the end-of-battle
// screen, and a menu half that guides the player through the menu screens with numbered hints and
// a darkening mask with a hole over the control to press. The scene decides the half: a battle
// scene shows the battle half, any other the menu half. In the menu the tutorials follow the
// layers that open and close and the step commands they are sent; in battle only their close
// (HideThis) is heard.
#include <exception>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GuideMask;
class RectTransform;

// The message sets SocketI_LTutorial and SocketO_LTutorial are those of the menu tutorial.

// What both tutorials share: the two halves, the hints, the mask, the skip and the battle half's
// way back to the menu.
class TutorialLayerComponent : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<TutorialLayerComponent, StackQuery::GetLayer>;
  // A press of the battle half's home button within this long of an accepted one is ignored.
  static constexpr float kHomePressGuard = 2;

  Ref<GameObject> gameObj;
  Ref<Button> gameHomeBtn;
  Ref<GameObject> menuObj;
  std::vector<Ref<GameObject>> menuTuts;
  Ref<Button> menuLetFightBtn;
  Ref<Button> skipBtn;
  Ref<::GuideMask> GuideMask;
  Ref<RectTransform> TargetArena;
  Ref<SocketI_LTutorial> SocketI = New<SocketI_LTutorial>();
  Ref<SocketO_LTutorial> SocketO = New<SocketO_LTutorial>();
  float timeClick = -kHomePressGuard;
  Ref<E_VMF_UI_Layer> Entity;
  Coroutine coroutineCallShowTutAsync;

  // The half of the active scene.
  void OnComponentAwake() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void OnComponentDestroy() override;

  // Hides every hint at once, then shows hint `index` (-1: none) after `delay` seconds (0: one
  // second, below 0: at once); a new hint stops the one still waiting.
  void CallShowTutAsync(int32_t index, float delay);
  // The visible hint, or -1.
  int32_t ShownTut() const;

  // Asks to confirm the skip; the layer closes when the skip request has ended either way.
  void HandleSkipBtnClicked();
  // The battle half back to the menu scene.
  void HandleGameHomneClicked();
  virtual void HandleMenuLetFightBtnClicked() = 0;

 public:
  // Ends the skip, whether its request succeeded or failed: the layer closes.
  void SkipEnded();
  void SkipFailed(std::exception_ptr failure);

 protected:
  // The skip's progress event and its request (run off the main loop).
  virtual void PublishSkipEvent() = 0;
  virtual void RunSkipRequest() = 0;
  void Skip();
  // Brings the layer to the top of the stack.
  void ToTop();
  void MaskOn(const Ref<RectTransform>& target);
  // The menu half's battle button, which stands only at the step that invites to battle: before
  // it, the hint and the lit target ask for another press.
  void ShowFight(bool shown);
  // Whether a layer of entity type E is open.
  template <class E>
  bool IsOpen() {
    return static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E>()));
  }
  bool InMenu() const { return menuObj && menuObj->ActiveSelf(); }

 private:
  Routine ShowTutAsync(int32_t index, float delay);
  Routine LeaveBattle();
};

class C_LTutorialTurret : public TutorialLayerComponent {
 public:
  std::vector<Ref<GameObject>> gameTuts;
  Ref<Button> gameCancelBtn;
  Ref<Button> gameOkBtn;
  Ref<Button> menuArsenalBtn;
  Ref<RectTransform> EquipRectTransform;
  Ref<RectTransform> PurchaseRectTransform;
  Ref<RectTransform> EquipPurchaseRectTransform;
  Ref<RectTransform> UpgradeRectTransform;
  Ref<RectTransform> CashUpgradeRectTransform;
  Ref<RectTransform> BackRectTransform;
  Ref<GameObject> UpgradeBtn;
  Ref<GameObject> UpgradeGroup;
  Ref<GameObject> UpgradeButtonGroup;

  void SocketLink() override;
  // Publishes the first-frame progress event.
  void OnComponentCreate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnTurretChanged(List<Ref<services_detail::CM::TurretInfo>> turrets);
  void OnUpgradeTurretWithCash();
  void HandleGameOkClicked();
  void HandleGameCancelClicked();
  void HandleMenuArsenalBtnClicked();
  void HandleMenuLetFightBtnClicked() override;

 protected:
  void PublishSkipEvent() override;
  void RunSkipRequest() override;

 private:
  void EquipStep();
  void BuyStep();
  void UpgradeStep();
  void BuyPopupStep();
  void TurretScreenStep();
  void BackStep();
  void BattleStep();
  // The step the turret change leads to, on the main loop.
  void TurretChangedStep();
  // Moves the mask area under `parent`, keeping its place on the screen.
  void MoveArenaUnder(const Ref<GameObject>& parent);
  // The tutorial turret's level in the last change heard, which its step reads on the main loop.
  int32_t changedLevel_ = 0;
};

class C_LTutorialChest : public TutorialLayerComponent {
 public:
  Ref<RectTransform> OpenChestRewardRectTransform;
  Ref<RectTransform> CloseChestRewardRectTransform;
  Ref<RectTransform> ArsenalRectTransform;
  Ref<RectTransform> SpecialTabRectTransform;
  Ref<RectTransform> SpecialAccessoryRectTransform;
  Ref<RectTransform> EquipRectTransform;
  Ref<RectTransform> BackRectTransform;
  Ref<RectTransform> OkLevelUpTransform;
  Ref<RectTransform> OkRewardTransform;

  void SocketLink() override;
  // The menu half opens on the popup that is up, or on its first step.
  void OnComponentCreate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnUpdateChestTutStep(int32_t step);
  // The chest reward's claim button is up: the hint to close the reward.
  void CloseChestStep();
  void HandleMenuLetFightBtnClicked() override;

 protected:
  void PublishSkipEvent() override;
  void RunSkipRequest() override;

 private:
  void FirstStep();
  void ArsenalStep();
  void LevelUpStep();
  void RewardStep();
  // The chest reward popup whose claim button this tutorial handles.
  Ref<E_VMF_UI_Layer> chestReward_;
};

class E_LTutorialTurret : public E_VMF_UI_Layer {
 public:
  Ref<::C_LTutorialTurret> C_LTutorialTurret;
  void SocketLink() override;
  static void RegisterTemplate();
};

class E_LTutorialChest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LTutorialChest> C_LTutorialChest;
  void SocketLink() override;
  static void RegisterTemplate();
};
