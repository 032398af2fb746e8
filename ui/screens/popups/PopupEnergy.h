#pragma once
// The energy popup: refill energy by a rewarded video (while the day's video refills last) or buy
// a fixed amount for gold. It shows the energy against the cap, the count-down to the next point,
// the gold price and both refill amounts. The menus open it as "E_LPopupEnergy" through the
// router, which answers its energy calls with the data manager's; a battle's end screen opens the
// same component as "E_LPopupEnergyInBattle" and answers them itself.
//
// A purchase is sent once per press until its answer (a second press meanwhile sends nothing),
// and the free energy of a watched video is claimed only for a video this popup asked for; a claim
// that fails is told, with one retry of the same grant. Main loop, except the energy notices,
// which may come from a worker and are moved to the main loop.
#include <cstdint>
#include <exception>

#include "base/Seam.h"
#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "services/SocialSignIn.h"
#include "ui/shell/CountdownRefresh.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Text;

class SocketO_LPopupEnergy : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupEnergy
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupEnergyRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupEnergy : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupEnergy
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupEnergyRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupEnergy : public VMF_UIComponent {
 public:
  using EnergyRecord = Ref<services_detail::RS::GetEnergyResponseData>;
  using BuyAnswer = services_detail::RecordAnswer<services_detail::RS::BuyEnergyResponseData>;
  using FreeAnswer = services_detail::RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>;

  Ref<SocketI_LPopupEnergy> SocketI = New<SocketI_LPopupEnergy>();
  Ref<SocketO_LPopupEnergy> SocketO = New<SocketO_LPopupEnergy>();
  Ref<Button> closeButton, hideButton, watchAdButton, buyEnergyButton;
  Ref<Text> countDownTxt, goldPriceTxt, energyGoldTxt, energyAdTxt, actionTxt, energyHave;
  // The spinner while a video is being fetched; the offer of a VIP pass, which a battle does not make.
  Ref<GameObject> loadingObj, obj_GoVip;
  // The last energy record received.
  EnergyRecord GetEnergyResponseData;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The energy cap: the configured maximum and the account's extra energy.
  static int32_t EnergyCap();
  // Whether the stored record is at the cap (always with unlimited energy).
  bool IsFull() const;
  void ShowEnergy();
  // The menu's notice (any thread) and the battle's.
  void OnEnergyChanged(EnergyRecord record);
  void OnBattleEnergyChanged(EnergyRecord record);
  // A notice's record on the main loop.
  void TakeEnergy(EnergyRecord record, bool battle);
  void OnCountDownChange(Str text);
  void WatchAdClicked();
  void BuyEnergyClicked();
  void CloseClicked();
  void DisableGoVip();
  // Whether a gold purchase or a free-energy claim waits for its answer.
  bool BuyInFlight() const;
  bool ClaimInFlight() const { return claimInFlight_; }

  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnVideoRewarded();
  // The least time between two energy queries its count-down's end asks for.
  static constexpr float kEnergyRefreshFloor = 5.0f;
  // The free-energy claim's answer and failure (main loop).
  void OnClaimAnswer(const FreeAnswer& answer);
  void OnClaimFailed(std::exception_ptr error);

 private:
  static bool InBattle();
  void RequestEnergy();
  // The count-down's end asks for the energy again, at most once a floor: a record the server
  // keeps past its end (its clock behind the device's) ends the count-down at once.
  void RefreshEnergy();
  void ShowOk(Str text, bool videoButton);
  void UpdateVideoButton();
  void BattleEnergyOnMain();
  void VideoRequestOnMain();
  void VideoLoadedOnMain();
  void VideoFailedOnMain();
  void VideoRewardedOnMain();
  void OnBuyAnswer(BuyAnswer answer);
  void ClaimFreeEnergy();
  void ClaimFailed();
  void RetryClaim();
  void AdsAddListener();
  void AdsRemoveListener();

  Coroutine countDownEnergy_;
  CountdownRefresh energyRefresh_{kEnergyRefreshFloor};
  bool videoAsked_ = false;
  bool claimInFlight_ = false;
  // Retries left for the claim of the video being paid out.
  int claimRetries_ = 0;
  bool adsSubscribed_ = false;
  bool energyListened_ = false;
};

// The cash shop that the menu's popup embeds: the shop's room, above the popups, serves it. With
// nothing installed (a program without the shop) the popup has no shop.
class EnergyPopupShop : public Seam<EnergyPopupShop> {
 public:
  virtual ~EnergyPopupShop() = default;
  // Builds the shop on the popup's layer object (its template's root) and returns its component.
  virtual Ref<VMF_UIComponent> Build(const Ref<GameObject>& root) = 0;
  // The shop on a layer object the template built, or null.
  virtual Ref<VMF_UIComponent> Find(const Ref<GameObject>& root) = 0;
  // The shop's outgoing set, which holds the tab command the popup asks for.
  virtual SetHandle Outgoing(const Ref<VMF_UIComponent>& shop) = 0;
};

// The menu's layer: the popup and, when its template has one, the embedded cash shop, which
// opens on the tab the popup asks for.
class E_LPopupEnergy : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupEnergy> C_LPopupEnergy;
  Ref<VMF_UIComponent> C_CashShop;
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();

 private:
  LinkToken enableTab_;
};

class E_LPopupEnergyInBattle : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupEnergy> C_LPopupEnergy;
  void SocketLink() override;
  static void RegisterTemplate();
};
