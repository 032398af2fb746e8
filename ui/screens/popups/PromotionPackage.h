#pragma once
// The promotion-package popup: one timed bundle sold for real money, with its rewards as reward
// cells, a count-down to the promotion's end, and a buy button that hands the purchase to the
// store (RequestBuyItem) and leaves the popup open. Main loop only.
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ShopItemInfo.h"

class SocketO_LPromotionPackage : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPromotionPackage
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPromotionPackageRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPromotionPackage : public SocketI_Layer {};

class C_LPromotionPackage : public VMF_UIComponent {
 public:
  Ref<SocketI_LPromotionPackage> SocketI = New<SocketI_LPromotionPackage>();
  Ref<SocketO_LPromotionPackage> SocketO = New<SocketO_LPromotionPackage>();
  Ref<Button> btn_Close, btn_Action;
  Ref<Text> TitleTxt, DescriptionTxt, CountDownTxt, ActionTxt;
  Ref<Transform> ItemRewardParent;
  // The template of one reward cell (kept inactive).
  Ref<GameObject> ItemReward;
  Ref<services_detail::CM::IAPProduct> IAPProduct;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetIAPProduct(Ref<services_detail::CM::IAPProduct> product);
  void InitPromotionReward();
  void InitTimeCountDown();
  void InitPrices();
  void ByClicked();
  void CancelButtonClicked();

 private:
  Coroutine countDown_;
};

class E_LPromotionPackage : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPromotionPackage> C_LPromotionPackage;
  void SocketLink() override;
  static void RegisterTemplate();
};
