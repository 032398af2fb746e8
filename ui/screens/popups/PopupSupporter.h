#pragma once
// The buy-more-supporter popup of the battle screen: it sits inside the battle screen (not on a
// layer stack), the battle hub shows it by activating it, and what it grants goes out on its
// SocketO_MoreSuppoter event (the amount and the kind) to the main-mode panel and the player's
// inventory.
//
// The player picks one of five kinds and pays with gold or watches a rewarded video. A gold
// purchase is granted only on the server's (or the offline database's) OK: both purchase buttons
// are off from the press until the answer, so it is never paid or granted twice, and a refusal
// grants nothing and says why inside the popup. A video grants only when this popup asked for it.
// Main loop, except the server report and the ad log, which run on workers.
#include <cstdint>

#include "config/gen/Forward.h"
#include "engine/io/Workers.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class Button;
class E_LPopupOk;
class GameObject;
class Text;
class Toggle;

namespace Korvane::API::SharedData::Models::Core {
template <class DataType>
class HttpResponse;
}  // namespace Korvane::API::SharedData::Models::Core

class C_LPopupSupporter : public VMF_UIComponent {
 public:
  using BoosterType = Korvane::ConfigData::Enums::BoosterType;
  using Answer = Ref<Korvane::API::SharedData::Models::Core::HttpResponse<
      Ref<Korvane::API::SharedData::Models::ResponseData::MoreSupporterResponseData>>>;

  Ref<Text> BzkAmountTxt, RepairKitAmountTxt, InfantryAmountTxt, HelicopterAmountTxt, NapalmAmountTxt;
  Ref<Text> GoldPurchaseTxt, adStatusTxt, descriptionTxt;
  Ref<Toggle> BzkTgl, RepairKitTgl, InfantryTgl, HelicopterTgl, NapalmTgl;
  Ref<Button> CloseBtn1, CloseBtn2, GoldPurchaseBtn, WatchAdsBtn;
  Ref<GameObject> BzkLockObject, RKLockObject, ASLockObject, HSLockObject, NSLockObject;
  Ref<Text> repairKitUnlockLvText, armySupportUnlockLvText, helicopterSupportUnlockLvText, napalmStrikeUnlockLvText;

  // A batch of `amount` supporters of that kind was granted.
  VelmorFW::EventDriven::TED_VoidMessage<int32_t, BoosterType> SocketO_MoreSuppoter;
  // The OK message shown inside the popup, or null.
  Ref<::E_LPopupOk> E_LPopupOk;

  // The amount granted and the gold price of a kind for the battle in play (0 for a kind not
  // offered or without the configuration).
  static int32_t AmountOf(BoosterType type);
  static int32_t PriceOf(BoosterType type);

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

  void Init();
  void CancelButtonClicked();
  void GoldPurchaseBtnClicked();
  void WatchAdsBtnClicked();
  void OnSupporterChanged(bool isOn);
  // The first kind whose toggle is on; Piercing when none is.
  BoosterType GetBoosterByToggle() const;
  bool CheckButtonActive();
  void HandleGoldPurchase();
  void HandleMoreSupporter();
  void HandlePurchaseSupporter(BoosterType boosterType, int32_t buyType);
  static Future<Answer> PurchaseSupporterCall(BoosterType boosterType, int32_t buyType);
  void OnPurchaseSupporterSuccess(Answer answer);
  void OnPurchaseSupporterError();
  void AdsAddListener();
  void AdsRemoveListener();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnVideoRewarded();
  void LogAd();
  static void LogAsyncCall(int32_t type, bool isClick);
  void ShowPopupOk(Str content);
  void HidePopupOk();
  // Whether a gold purchase waits for its answer (both purchase buttons are off meanwhile).
  bool PurchaseInFlight() const { return purchase_.inFlight; }

 private:
  void LoadedOnMain();
  void FailedOnMain();
  void RewardedOnMain();
  void SetButtonsOn(bool on);
  // The gold purchase waiting for its answer: the kind and price it was made for.
  struct Purchase {
    bool inFlight = false;
    BoosterType type{};
    int32_t price = 0;
  } purchase_;
  bool videoAsked_ = false;
  bool adsSubscribed_ = false;
};

class E_LPopupSupporter : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupSupporter> C_LPopupSupporter;
  void SocketLink() override;
  static void RegisterTemplate();
};
