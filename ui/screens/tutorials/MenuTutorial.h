#pragma once
// The menu tutorial: an overlay layer that leads a new player through the first upgrade of the
// tutorial weapon in the arsenal and on to the first battle. It darkens the screen except a hole
// over one target control, moves a pointer onto that control and shows one numbered hint. It does
// not drive the other screens: it follows the layers the router announces and a few relayed
// actions, and publishes tutorial event numbers to which the guided screens react.
#include <exception>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenSets.h"

class Button;
class GuideMask;
class RectTransform;
class Text;

class C_LTutorial : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LTutorial, StackQuery::GetLayer>;
  // The weapon whose upgrade the tutorial follows.
  static constexpr int32_t kTutorialWeapon = 38;

  Ref<SocketI_LTutorial> SocketI = New<SocketI_LTutorial>();
  Ref<SocketO_LTutorial> SocketO = New<SocketO_LTutorial>();
  Ref<::GuideMask> GuideMask;
  Ref<RectTransform> TargetArena;
  Ref<RectTransform> startRectTransform, okRectTransform, arsenalRectTransform, sakoRectTransform;
  Ref<RectTransform> upgradeAllRectTransform, upgradeAllByCashRectTransform;
  Ref<RectTransform> goldUpgradeRectTransform, CashUpgradeRectTransform;
  // The pointing effect; its first child is the visible pointer.
  Ref<RectTransform> effectTransform;
  Ref<RectTransform> emptyRectTransform, backRectTransform, endRectTransform;
  Ref<GameObject> tutObj;
  std::vector<Ref<GameObject>> tutObjs;
  Ref<Text> contentTxt;
  Ref<Button> closeButton, skipButton, okButton;
  Ref<E_VMF_UI_Layer> Entity;
  // The base of the skip's step (the template's value; 0 unless set).
  int32_t tutStep = 0;
  int32_t bzkId = kTutorialWeapon;
  Coroutine coroutineCallShowTutAsync;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnChooseUpgradeAll(int32_t weaponId);
  void OnChooseUpgradeAllByCash(int32_t weaponId);
  void OnUnlockUpgradeWeaponSuccess(Ref<services_detail::RQ::UpgradeAllWeaponRequestData> request);
  void OnChooseModeAndMap(services_detail::CE::ModeType mode, int32_t index);

  // Ends the tutorial at its end: the account-link offer, the close, the last step.
  void CloseButtonClicked();
  // Asks to confirm the skip; the layer closes when the skip request has ended either way.
  void SkipButtonClicked();
  void SkipEnded();
  void SkipFailed(std::exception_ptr failure);

  // Shows hint `index` alone (-1: none) after `delay` seconds (0: one second, below 0: at once);
  // a new hint stops the one still waiting.
  void CallShowTutAsync(int32_t index, float delay);
  // The visible hint, or -1.
  int32_t ShownTut() const;
  void CloseTut();

  // The pointer on a target: as it is, turned over the target with its pointer hidden, or upright
  // at half size.
  void Play(const Ref<RectTransform>& target);
  void PlayTop(const Ref<RectTransform>& target);
  void PlayDown(const Ref<RectTransform>& target);
  void Close();

 private:
  void Skip();
  void ToTop();
  void MaskOn(const Ref<RectTransform>& target);
  void MaskAndPointer(const Ref<RectTransform>& target);
  bool IsOpen(LayerType type);
  // The older arsenal hub is followed by its layer name, as its type lives in a higher layer.
  bool arsenalOpen_ = false;
  Routine ShowTutAsync(int32_t index, float delay);
  Routine LevelCheck();
  Routine BackToArsenalButton();
  Routine PointAtBack();
  void PointerOn(const Ref<RectTransform>& target);
};

class E_LTutorial : public E_VMF_UI_Layer {
 public:
  Ref<::C_LTutorial> C_LTutorial;
  void SocketLink() override;
  static void RegisterTemplate();
};
