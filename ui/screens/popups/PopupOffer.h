#pragma once
// The event offer popup over the main menu or the campaign map. It shows either the remove-ads
// offer (at most once a day) or a run of event pages: the try-weapon offers alone, or one gold
// offer, then the weapon offers, then the starter-pack groups of three. Each page has its buy
// button, a decline with a don't-show-again toggle and a count-down to the event's end; declining,
// a count-down ending, a weapon bought for gold and a purchase mail arriving all turn to the next
// page, and the popup closes after the last. Real-money products go out as BuyProduct; weapons
// sold for gold are bought through the server here. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketO_LPopupOffer : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupOffer
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOfferRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupOffer : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupOffer
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupOfferRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// One product of the starter-pack page, as its cell shows it.
struct OfferPackCell {
  int32_t id = 0;
  int32_t RewardAmount = 0;
  Str Name;
  int32_t BonusPrice = 0;
  bool IsBestPrice = true;
  Str localizedPriceString;
  Str isoCurrencyCode;
  float localizedPrice = 0;
  int32_t currentLayer = 0;
  List<Ref<services_detail::CM::EventData>> EventData;
};

class C_LPopupOffer : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LPopupOffer, StackQuery::GetPreLayer>;
  using Events = List<Ref<services_detail::CM::EventData>>;
  using EventRef = Ref<services_detail::CM::EventData>;

  Ref<SocketO_LPopupOffer> SocketO = New<SocketO_LPopupOffer>();
  Ref<SocketI_LPopupOffer> SocketI = New<SocketI_LPopupOffer>();

  // The remove-ads page.
  Ref<Button> noByAdBtn;
  std::vector<Ref<Button>> byAdBtn;
  Ref<Text> priceTxtID10, goldRewardTxt, cashRewardTxt, priceTxtID25;
  Ref<Toggle> noAdsDontShowAgain;
  Ref<GameObject> removeAdsID10, removeAdsId25;
  // The gold page.
  Ref<Image> rawImage;
  Ref<Text> titleTxt, timeTxt, rewardTxt, oldRewardTxt;
  Ref<Image> oldRewardStrike;
  Ref<Button> noBtn, byBtn;
  Ref<Toggle> goldOfferDontShowAgain;
  // The weapon page and its preview.
  Ref<Text> weaponNameTxt, countDownTxt, specialForYouTxt, oldPriceTxt, currentPriceTxt, discoutTxt, discoutTxt2;
  Ref<Image> specialForYouBg;
  Ref<Button> notByBtn, byWeaponBtn;
  Ref<Toggle> weaponOfferDontShowAgain;
  Ref<UiSprite> byWeaponBtnSource;
  Ref<GameObject> E_OfflineMode;
  Ref<Transform> weaponRoot;
  Ref<Camera> cameraRender;
  Ref<RawImage> iconRender;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<Slider> assetBundleLoading;
  Ref<GameObject> wallPiercingObj, maxDamageObj;
  Ref<Text> wallPiercingTxt, maxDamageTxt;
  // The four page bodies.
  Ref<GameObject> contentGoldObj, contentWeaponObj, contentAdObj, contentStartPackObj;
  // The starter-pack page: its cells (one button each) under the list.
  Ref<GameObject> scrollViewEvent;
  std::vector<OfferPackCell> cellDataEvent;
  Ref<Text> starterSpecialForYouTxt, starterPackTimeTxt;
  Ref<Image> starterSpecialForYouBg;
  Ref<Button> noBuyStarterPackBtn;
  Ref<Toggle> starterPackDontShowAgain;

  Ref<services_detail::RS::GetAccountResponseData> PlayerData;
  Events GoldEvents, WeaponEvents, SpecialEvents, TryWeaponEvents;
  // Starter-pack events grouped by ParentId, in the order the groups were first met.
  std::vector<std::pair<int32_t, Events>> GroupSpecialEvents;
  Events TempEvents;
  Ref<services_detail::RS::GetMailPurchaseResponseData> MailPurchases;
  int32_t showIndex = 0, getWeaponList = 0;
  bool cashShopCreate = false, showGoldContent = false;
  Ref<services_detail::CM::Weapon> currentWeaponInSD;
  bool initDone = false;
  float TimeToShow = 0, LifeTimeMax = 6;
  int32_t itemIdCache = 0;
  Ref<Transform> parentCache;
  // The model shown in the preview now.
  Ref<GameObject> previewModel;
  Ref<::Canvas> myCanvas;

  // The stored preference of the day the remove-ads offer was last allowed.
  static constexpr const char* kNoAdDateKey = "noAdDateTime";

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  bool ValidateLayer();
  void FxHandle();
  void Init();
  bool IsShowNoAd();
  void ShowRemoveAds();
  void OnUpdateContent();
  void GetOtherEvent();
  void HandleSelectionPageChangedEvent();
  // The next page: the current stage's next one, else the next stage's first; closes at the end.
  void CancelButtonClicked();
  void UpdateGoldContent(EventRef e);
  void UpdateWeaponContent(EventRef e);
  void UpdateSpecialContent(Events group);
  void EventDisplay(const Events& group);
  static bool IsExpired(DateTime start, float hours);
  static bool IsExpired(const EventRef& e);
  static bool IsDontShowAgain(const EventRef& e);
  static void SetDontShowAgain(const EventRef& e, const Ref<Toggle>& toggle);
  void AcceptLastChance(EventRef e, int32_t eventType);
  void HandleViewEvent(const OfferPackCell& cell);
  void HandlePurchaseEvent(int32_t id);
  void byAdBtnClicked();
  void NoByAdBtnClicked();
  // Clears the try-weapon offers and closes the popup.
  void HideThis();
  void OnCashShopCreate(Ref<E_VMF_UI_Layer> layer);
  void OnCashShopDestroy(Ref<E_VMF_UI_Layer> layer);

  // The weapon page.
  static void ShowPrice(const Ref<Text>& current, const Ref<Text>& old, const Ref<Text>& discount, int32_t price,
                        int32_t oldPrice, float d);
  static float GetDiscountWeaponEvent(const EventRef& e);
  void HandlePurchaseWeapon(EventRef e);
  bool CheckPurchase(const services_detail::CM::Currency& price) const;
  bool CheckPurchaseWeapon(const services_detail::CM::Currency& price, float d) const;
  void OnPurchaseWeaponSuccess(
      Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<services_detail::RS::BuyWeaponResponseData>>>
          answer);
  void InitArmorFromPool(int32_t itemId, Ref<Transform> parent);
  void InitWeaponModel();
  void LoadWeaponDone(Ref<GameObject> model);
  void DonwloadProgress(float value);
  void CreateWeaponRender();
  void ReleaseRenderTexture();
  void GetMailPurchases();
  void OnGetMailPurchaseSuccess(
      Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<services_detail::RS::GetMailPurchaseResponseData>>>
          answer);
  void OnMailPurchasesResponseDataChange(
      Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<services_detail::RS::GetMailPurchaseResponseData>>>
          res);
  void ApplyMailPurchases(Ref<services_detail::RS::GetMailPurchaseResponseData> mails);

 private:
  // Whether a purchase mail names the real-money product of the weapon.
  bool Bought(const Ref<services_detail::CM::Weapon>& weapon) const;
  void StopCountDowns();
  void Close();
  // The buttons' operations on the page shown now.
  void OnGoldDecline();
  void OnGoldBuy();
  void OnWeaponDecline();
  void OnWeaponBuy();
  void OnWeaponBuyProduct();
  void OnWeaponLastChance();
  void OnStarterDecline();
  void OnStarterLastChance();
  EventRef goldEvent_, weaponEvent_, starterEvent_;
  Coroutine countDown_;
  bool counting_ = false;
  int32_t listeningWeapon_ = 0;
};

// A starter-pack cell: its buy and detail buttons hand the cell to the popup.
class C_OfferPackCell : public Component {
 public:
  std::weak_ptr<C_LPopupOffer> popup;
  int32_t index = 0;
  Ref<Button> buyBtn, viewBtn;
  Ref<Text> nameTxt, priceTxt;
  void Buy();
  void View();
};

class E_LPopupOffer : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupOffer> C_LPopupOffer;
  void SocketLink() override { C_LPopupOffer = GetComponent<::C_LPopupOffer>(); }
  static void RegisterTemplate();
};
