#pragma once
// The older shop layout: five tabs (cash, gold, subscriptions, experience and the starter-pack
// events), each a toggle over a list of its own. It exchanges gold for cash, pays free gold and
// the free crate for a rewarded video, counts down the shop's timed events and opens the terms
// and privacy pages. It shares the newer shop's message sets and lists; the router keeps its
// Show step, which no menu command reaches.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "meta/shop/CashShopNew.h"

// A cell of the older shop's lists: one record's name, price and amount; its buy button hands
// the record's id to the list's purchase callback, its view button its position to the view one.
class ShopScrollViewCell : public RecyclingCell<Ref<ShopCellDto>, ShopScrollViewContext> {
 public:
  Ref<Text> nameTxt, priceTxt, rewardAmountTxt;
  Ref<Button> buyBtn, viewBtn;
  Ref<ShopCellDto> dto;
  void UpdateContent(const Ref<ShopCellDto>& record) override;
  void OnPurchase();
  void OnView();

 protected:
  void Start() override;
  void OnDestroy() override;
};

class C_CashShop : public VMF_UIComponent {
 public:
  using CashAnswer = C_CashShop_New::CashAnswer;
  using GoldClaimAnswer = C_CashShop_New::GoldClaimAnswer;
  using CrateClaimAnswer = C_CashShop_New::CrateClaimAnswer;
  using Events = List<Ref<cash_shop::CM::EventData>>;
  using Cells = std::vector<Ref<ShopCellDto>>;
  // Where the policy buttons lead (nowhere while empty).
  static inline Str TermsOfServiceUrl, PrivacyPolicyUrl;

  Ref<SocketO_LShopCash> SocketO = New<SocketO_LShopCash>();
  Ref<SocketI_LShopCash> SocketI = New<SocketI_LShopCash>();
  Ref<Toggle> cashToggle, goldToggle, subToggle, expToggle, eventToggle;
  Ref<ShopScrollView> scrollViewCash, scrollViewGold, scrollViewSub, scrollViewExp, scrollViewEvent,
      scrollViewEventDetail;
  Ref<GameObject> cashNtfObject, goldNtfObject;
  Ref<Text> eventTimeTxt;
  // The shop's content (hidden under the mail box), the subscriptions' note and the event detail.
  Ref<GameObject> ContentObj, InfomationObj, ShopEventScrollStarterPackDetailObj;
  Ref<Button> PrivacyPolicyBtn, TermsofServiceBtn;
  Cells cellDataCash, cellDataGold, cellDataExp, cellDataSub, cellDataEvent;
  std::shared_ptr<ShopScrollViewContext> contextCash = std::make_shared<ShopScrollViewContext>(),
                                         contextGold = std::make_shared<ShopScrollViewContext>(),
                                         contextExp = std::make_shared<ShopScrollViewContext>(),
                                         contextSub = std::make_shared<ShopScrollViewContext>(),
                                         contextEvent = std::make_shared<ShopScrollViewContext>();
  CrateClaimAnswer FreeCrateRewardResponseData;
  GoldClaimAnswer FreeGoldRewardResponseData;
  Ref<cash_shop::RS::GetAccountResponseData> PlayerData;
  Events goldEvents, specialEvents;
  AdmobRequestType admobRequestType = AdmobRequestType::None;
  int32_t currentLayer = 2;
  ShopTab::Tabs currentTab = ShopTab::Tabs::None;
  Ref<Canvas> myCanvas;
  // The event to open in detail when the event list is next built (0: none).
  int32_t viewItemId = 0;
  float HandleUpdateCashTimeClick = 0;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // Reads the events and the account and builds every list.
  void Display();
  void CashDisplay();
  void GoldDisplay(bool resetSelection);
  void SubDisplay();
  void ExpDisplay(bool resetSelection);
  void EventDisplay();
  void ShowCashNtf();
  void ShowGoldNtf();
  // Rebuilds the list of the first tab that is on among gold, cash, subscriptions and experience.
  void Reshow();

  // The tab toggles: each shows its list with its value and, switched on, builds it.
  void OnCashChanged(bool on);
  void OnGoldChanged(bool on);
  void OnSubChanged(bool on);
  void OnExpChanged(bool on);
  void OnEventChanged(bool on);
  // Any thread: opens the shop at a tab on the main loop.
  void EnableTab(ShopTab::Tabs tab, int32_t itemId);
  void HandleEnableEvent();
  // The top bar's back: an open event detail returns to the event list, else the shop closes.
  void OnBack();
  void HandleViewEvent(int32_t index);
  Str HandleGetTimeEvent();

  // The countdowns: the first starter-pack event's time left while two or more run, and one per
  // ending gold event, whose end shows the lists again.
  void HandleEventExpired();
  void OnSpecialEventExpried();
  void OnGoldEventEnded();
  // Any thread: the data manager's new event lists, taken on the main loop.
  void OnGoldEventDataChange(Events list);
  void OnSpecialEventDataChange(Events list);
  void OnAccountDataChange(cash_shop::Answer<cash_shop::RS::GetAccountResponseData> account);
  void OnAccountLevelChange();

  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);

  void HandlePurchaseCash(int32_t id);
  // The free-gold offer (id 1); the real-money packs go to the phone's store.
  void HandlePurchaseGold(int32_t id);
  void HandlePurchaseIAP(int32_t storeProductId);
  void AdsButtonClicked();
  void TermsofServiceBtnClicked();
  void PrivacyPolicyBtnClicked();
  // OnBack as the top bar's back entry, holding the shop weakly.
  Action BackAction();

  void OnUpdateCashSuccess(const CashAnswer& answer);
  void OnUpdateCashError();
  void OnFreeGoldClaimed(const GoldClaimAnswer& answer);
  void OnFreeCrateClaimed(const CrateClaimAnswer& answer);
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnVideoRewardedMain();

 private:
  void ReadAccount();
  void ShowList(const Ref<ShopScrollView>& list, const Cells& cells, const std::shared_ptr<ShopScrollViewContext>& c,
                bool resetSelection);
  void HideEventDetail();
  void EnableTabMain();
  void TakeEvents();
  void SubDisplayLater();
  void ReshowLater();
  std::array<std::pair<Ref<Toggle>, UiCall<bool>>, 5> ToggleHandlers();
  std::atomic<int> rewardsDue_{0};
  friend struct ShopVideos<C_CashShop>;
  std::mutex pendingLock_;
  ShopTab::Tabs nextTab_ = ShopTab::Tabs::None;
  int32_t nextItemId_ = 0;
  Events nextGold_, nextSpecial_;
  bool goldDue_ = false, specialDue_ = false;
};

class E_LShopCash : public E_VMF_UI_Layer {
 public:
  // Set on the layer's template.
  Ref<::C_CashShop> C_CashShop;
  void SocketLink() override {}
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

// The older shop's route: shown only by the router itself (Show), at a tab and an item id.
struct OlderShopScreens {
  static void Register();
  static const RouteSpec& Route();
  static void Show(C_UIManager& router, ShopTab::Tabs tab, int32_t itemId);
};
