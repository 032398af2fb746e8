#pragma once
// The shop screen: a strip of panels reached through six tabs, whose cells exchange gold for
// cash, pay free gold or a free crate for a rewarded video, and open or buy battle chests.
//
// Every action is one request at a time: a tap inside half a second of the previous one of its
// kind is dropped before anything is shown, so a dropped tap leaves no loading layer behind. A
// video's reward is claimed only for a video the shop asked for, by a call on a worker whose
// answer is applied on the main loop.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/VMF_Component.h"
#include "meta/arsenal/ListViews.h"
#include "meta/arsenal/ShopPackCells.h"
#include "meta/preview/CellRecords.h"
#include "services/app/AdmobManager.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class Canvas;
class Image;
class Texture;
struct UiSprite;
class HorizontalLayoutGroup;
class ScrollRect;
class Renderer;
class SpriteMask;
class C_ItemReward;
class GameObject;
class PopupItemDetailControl;
class RectTransform;
class Text;
class Toggle;

class SocketI_LShopCash : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LShopCash
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LShopCashRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LShopCash : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LShopCash
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LShopCashRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

enum class AdmobRequestType : int32_t {
  None = 0,
  FreeCash = 1,
  FreeGold = 2,
  ChangeQuest = 3,
  UnlockUpgrade = 4,
  DoubleReward = 5
};

namespace cash_shop {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CM = ::Korvane::ConfigData::Models;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;
// The battle-chest record's type of a shop chest id (-1: none).
int32_t GetTypeById(int32_t chestId);
}  // namespace cash_shop

// One cell slot of a panel: its item id and kind, its buy button and texts. The shop asks every
// slot its kind and id, and hands each slot of a kind the record whose id is the slot's (or none)
// whenever it shows that kind.
class ShopItem : public Component {
 public:
  int32_t itemId = 0;
  ShopType shopType = ShopType::Cash;
  Ref<Button> purchaseBtn;
  Ref<Text> priceTxt, itemNameTxt, rewardAmountTxt;
  // Raised by the buttons with the cell's id and kind.
  VelmorFW::EventDriven::TED_VoidMessage<int32_t, ShopType> SocketO_ViewItem, SocketO_PurchaseItem;
  // The shop's questions and content for the cell, answered by the cell once Init has run.
  VelmorFW::EventDriven::TED_CallMessage<Ref<ShopCellDto>> SocketO_UpdateContent;
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t> SocketO_GetItemId;
  VelmorFW::EventDriven::TED_ReturnMessage<ShopType> SocketO_GetShopType;
  // Binds the cell's buttons to its reports and its messages to their handlers, once, when the
  // shop links its cells; Release undoes it and drops every listener of the reports.
  virtual void Init();
  virtual void Release();
  virtual void HandlePurchaseBtnClicked() { SocketO_PurchaseItem.Publish(itemId, shopType); }
  virtual void OnUpdateContent(const Ref<ShopCellDto>&) {}
  virtual int32_t GetItemId() { return itemId; }
  ShopType GetShopType() const { return shopType; }
  // An amount and its bonus ("500+50") followed by a blank and the currency word.
  static Str AmountText(int32_t amount, int32_t bonus, const Str& word);
};

// Gold for cash: the gold price and the cash received with its bonus.
class ShopCashItem : public ShopItem {
 public:
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
};

// A gold pack. A live gold event adds its bonus, shown beside the sale marks, and a purchase
// while a bonus is live is reported under the event's sale product id.
class ShopGoldItem : public ShopItem {
 public:
  Ref<GameObject> saleObj, MarkPice;
  Ref<Text> bounusRewardAmount, bounusPercentAmountTxt, timeCountDownTxt;
  Ref<ShopCellDto> dto;
  bool haveEvent = false;
  bool runCountDown = false;
  int32_t saleItemId = 0;
  float bonus = 0;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  // Sums the live events' bonus and counts down to the first event's end, then sums again.
  void EventHandle();
  void HandlePurchaseBtnClicked() override;
  void OnEnable() override;
};

// A subscription: its price per period, its rewards and the time left of the account's own.
class ShopSubItem : public ShopItem {
 public:
  std::array<Ref<C_ItemReward>, 10> ItemRewards;
  Ref<Text> countDownText;
  Ref<ShopCellDto> dto;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  void SubCountDown();
  void HideCountDown();
  // The period word of a subscription's length in milliseconds (empty for other lengths).
  static Str PeriodText(int64_t expiryMillis);
};

// A starter pack: its name and price; its view button opens the pack's contents.
class ShopPackItem : public ShopItem {
 public:
  Ref<Button> viewBtn;
  void HandleViewBtnClicked() { SocketO_ViewItem.Publish(itemId, shopType); }
  void Init() override;
  void Release() override;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  // The shown name of a stored pack name.
  static Str PackName(const Str& name);
};

// Ad removal: its price and the gold and cash its product also gives. The shop matches it by the
// configured remove-ads product id, whatever id the layout gave it.
class ShopRemoveAdsItem : public ShopItem {
 public:
  Ref<Text> goldRewardTxt, cashRewardTxt;
  Ref<GameObject> InfoParent;
  Ref<RectTransform> RemoveAdsIcon;
  Ref<ShopCellDto> dto;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  int32_t GetItemId() override;
  void HandlePurchaseBtnClicked() override { SocketO_PurchaseItem.Publish(GetItemId(), shopType); }

 private:
  // Without the free-ad note the icon takes the note's place once the layout has settled.
  Routine PlaceIconLater();
};

// Free gold for a video: the videos left today against the day's limit.
class ShopFreeAdItem : public ShopItem {
 public:
  Ref<Text> remainTxt;
  Ref<GameObject> doneBtn;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
};

// An experience pack, on sale only below the level it raises the account to.
class ShopExpItem : public ShopItem {
 public:
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
};

// A battle chest on sale: its name and price, and a detail button that asks the shop for the
// chest's detail. The record carries the chest's place, whose amount is the count still available.
class ShopChestItem : public ShopItem {
 public:
  // May be absent from a layout.
  Ref<Button> detailBtn;
  void HandleDetailBtnClicked() { SocketO_ViewItem.Publish(itemId, shopType); }
  void Init() override;
  void Release() override;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  virtual Str GetPrice(const Ref<ShopCellDto>& record);
  // The chest's buy limit by cash (0: none).
  static int32_t CashLimit(int32_t chestId);
  // True when the record's chest can still be bought with cash.
  static bool CashLeft(const Ref<ShopCellDto>& record, int32_t cashLimit);
};

// A chest bought with cash, while purchases of it remain.
class ShopChestCashItem : public ShopChestItem {
 public:
  Ref<GameObject> Donebutton, Noti;
  int32_t cashLimit = 0;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  Str GetPrice(const Ref<ShopCellDto>& record) override;
  void HandlePurchaseBtnClicked() override { SocketO_PurchaseItem.Publish(itemId, ShopType::ChestCash); }
};

// A free chest: open once its wait since the last one has passed, with a countdown until then.
class ShopChestFreeItem : public ShopChestItem {
 public:
  Ref<GameObject> timeCountDownObj, Noti;
  Ref<Text> timeCountDownTxt;
  bool runCountDown = false;
  Ref<ShopCellDto> itemData;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  Str GetPrice(const Ref<ShopCellDto>& record) override;
  void HandlePurchaseBtnClicked() override { SocketO_PurchaseItem.Publish(itemId, ShopType::ChestFree); }
  void OnEnable() override;
  void OnDisable() override { runCountDown = false; }

 private:
  void OnCountDownEnded();
};

// A chest bought with gold.
class ShopChestGoldItem : public ShopChestItem {
 public:
  Str GetPrice(const Ref<ShopCellDto>& record) override;
  void HandlePurchaseBtnClicked() override { SocketO_PurchaseItem.Publish(itemId, ShopType::ChestGold); }
};

// A chest bought with cash while cash purchases of it remain, else with gold.
class ShopChestGoldCashItem : public ShopChestItem {
 public:
  Ref<Button> cashBtn;
  Ref<Text> cashTxt;
  int32_t cashLimit = 0;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  Str GetPrice(const Ref<ShopCellDto>& record) override;
  void HandlePurchaseBtnClicked() override { SocketO_PurchaseItem.Publish(itemId, ShopType::ChestGold); }
  void HandleCashBtnClicked() { SocketO_PurchaseItem.Publish(itemId, ShopType::ChestCash); }
  void Init() override;
  void Release() override;
};

// The special pack: its price, its discount with the sale marks and the old price, and a
// countdown to the end of its first event, after which the cell hides itself. Its detail button
// opens the pack's detail view.
class ShopSpecialPackItem : public ShopItem {
 public:
  Ref<Text> timeCountDownTxt, bounusPercentAmountTxt, salePriceTxt;
  Ref<GameObject> saleObj, saleObj2;
  Ref<Button> detailBtn;
  Ref<ShopCellDto> dto;
  bool runCountDown = false;
  // The store's record of a store product id; the shop answers it.
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<Str, std::optional<StoreProductInfo>>> SocketI_GetProductByProductID =
      New<VelmorFW::EventDriven::TED_ReturnMessage<Str, std::optional<StoreProductInfo>>>();
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  void OnEnable() override;
  void OnDisable() override;
  void Init() override;
  void Release() override;
  void EventHandle();
  void OnEventExpired();
  // The cell reports the pack of its record, whatever id the layout gave it.
  void HandlePurchaseBtnClicked() override {
    if (dto) SocketO_PurchaseItem.Publish(dto->id, shopType);
  }
  void HandleDetailBtnClicked() {
    if (dto) SocketO_ViewItem.Publish(dto->id, shopType);
  }
  virtual void OnTimeChanged(Str text);
  // Shows the cell exactly when it holds a record.
  virtual void ActiveObject();
};

// Puts its image's own picture into the image's material, as "_NewTex_1", for a cell whose look
// reads the picture from there: when enabled, and again two frames later, once the cell's content
// has set the picture. An image without a material of its own gets one, so that cells never write
// into one another's.
class SetMainTexOnShopCash : public Component {
 public:
  Ref<Image> imageSet;
  void Apply();
  // The picture of a sprite as a texture of the sprite's size (whole units).
  static std::shared_ptr<Texture> SpriteToTexture(const UiSprite& sprite);

 protected:
  void OnEnable() override;

 private:
  Routine ApplyAfterTwoFrames();
};

// The special pack's detail view: the cell's texts, six reward slots filled from the pack's
// second reward on, and the pack's weapons kept as its main rewards. The shop shows and hides it.
class ShopSpecialPackDetailItem : public ShopSpecialPackItem {
 public:
  static constexpr size_t kRewardSlots = 6;
  Ref<Text> timeCountDownTxt2;
  std::array<Ref<C_ItemReward>, kRewardSlots> specialPackItemRewards;
  // Added to on every content update, never cleared: the detail taps from 100 count from its start.
  List<Ref<cash_shop::CM::RewardItem>> specialPackMainRewards = NewList<Ref<cash_shop::CM::RewardItem>>();
  meta_detail::Callback<void(Ref<cash_shop::CM::RewardItem>, int32_t, int32_t, int32_t, Str)> ShowPopupItemDetail;
  void OnUpdateContent(const Ref<ShopCellDto>& record) override;
  void ActiveObject() override {}
  void OnTimeChanged(Str text) override;
  void OnShowPopupItemDetail(int32_t itemIndex);
  // Binds the reward slots' buttons to the detail taps.
  void BindRewardTaps();
  void UnbindRewardTaps();
};

// A pack of the gold list as the panel builds it from the configuration.
struct IAPShopItem {
  int32_t Id = 0;
  int32_t Reward = 0;
  Str Name;
  int32_t BonusPrice = 0;
  bool IsBestPrice = false;
  ShopType type = ShopType::Gold;
  ::Korvane::ConfigData::Enums::IAPProductType productType{};
  Ref<cash_shop::RS::PiggyBankEventDetail> piggyBank;
};

// The shop's lists as both shop layouts build them from the configuration and the account.
namespace shop_lists {
using Events = List<Ref<cash_shop::CM::EventData>>;
using Account = Ref<cash_shop::RS::GetAccountResponseData>;
// The exchange offers, without the free crate once the account has no crate videos left.
std::vector<Ref<ShopCellDto>> CashCells(const Account& account, int32_t currentLayer);
// The configured packs with their money, experience or subscription record and store product.
std::vector<IAPShopItem> GoldPacks();
std::vector<IAPShopItem> ExpPacks();
std::vector<IAPShopItem> SubPacks();
// The starter packs of the running starter-pack events.
std::vector<IAPShopItem> StarterPacks(const Events& events);
Ref<ShopCellDto> CellOf(const IAPShopItem& item, int32_t currentLayer, const Events& events);
std::vector<Ref<ShopCellDto>> Cells(const std::vector<IAPShopItem>& items, int32_t currentLayer, const Events& events);
// The free-gold offer (id 1) carries the account's videos left and its ad removal.
std::vector<Ref<ShopCellDto>> GoldCells(const std::vector<IAPShopItem>& items, const Account& account,
                                        int32_t currentLayer, const Events& events);
// Each subscription carries the account's subscriptions.
std::vector<Ref<ShopCellDto>> SubCells(const std::vector<IAPShopItem>& items, const Account& account,
                                       int32_t currentLayer, const Events& events);
using Rewards = List<Ref<cash_shop::CM::RewardItem>>;
// Copies of a configured reward list with a claim's amounts by position.
Rewards WithAmounts(const Rewards& configured, const List<int32_t>& quantities);
// The cash an exchange paid, as the one reward the reward popup shows.
Rewards CashReward(int32_t amount);
}  // namespace shop_lists

// The shops' shared video steps, which reach into each shop's account and pending rewards.
template <class Shop>
struct ShopVideos;

class C_CashShop_New : public VMF_UIComponent {
 public:
  using CashAnswer = cash_shop::Answer<cash_shop::RS::ShopCashResponseData>;
  using GoldClaimAnswer = cash_shop::Answer<cash_shop::RS::ClaimRewardsResponseData>;
  using CrateClaimAnswer = cash_shop::Answer<cash_shop::RS::AdRewardFreeCrateResponseData>;
  using OpenAnswer = cash_shop::Answer<cash_shop::RS::OpenBattleChestResponseData>;
  using BuyAnswer = cash_shop::Answer<cash_shop::RS::BuyBattleChestResponseData>;
  using BattleChestAnswer = cash_shop::Answer<cash_shop::RS::GetBattleChestResponseData>;

  Ref<SocketO_LShopCash> SocketO = New<SocketO_LShopCash>();
  Ref<SocketI_LShopCash> SocketI = New<SocketI_LShopCash>();
  std::array<Ref<Toggle>, 6> TabToggleGroup;
  std::vector<Ref<ShopItem>> ShopItems;
  Ref<GameObject> chestPanelObject, cashNtfObject, goldNtfObject;
  // The packs tab, shown while a starter-pack or special-pack event runs, and the two panels.
  Ref<GameObject> eventToggle, StaterPackObj, SpecialPackObj;
  // The time left of the first starter-pack event, shown twice while two or more run.
  Ref<Text> eventTimeTxt, eventTimeTxt2;
  // The item-detail panel the pack rewards open.
  Ref<GameObject> popupDetail;
  // The strip of panels, and the two detail views shown in its place: the starter packs' list
  // and the special pack's view; the dimmed backdrop shown when a detail view closes.
  Ref<GameObject> ScrollPanelObj, ShopEventScrollStarterPackDetailObj, Dimm;
  Ref<ShopScrollView> scrollViewEventDetail;
  // The strip's scroll view, the strip, its layout group and the nine scroll targets: the tabs'
  // panels (0 to 5), the special pack alone (6), both packs (7) and the target of item 999 (8).
  Ref<ScrollRect> scrollRectEvent;
  Ref<RectTransform> ContentRectTransform;
  Ref<HorizontalLayoutGroup> panelLayoutGroup;
  std::array<Ref<RectTransform>, 9> centerPoints;
  // The panels' bounds, whose widths place the highlight while the player scrolls.
  Ref<RectTransform> starterPackSize, SpecialPackSize, GoldPanelSize, CashPanelSize, ChestPanelSize, ExpPanelSize,
      VipPanelSize;
  Ref<Transform> UISpecialPack;
  // Until SaveTime (real time) scrolling does not move the highlight; TimeMove is extra quiet time.
  float SaveTime = 0, TimeMove = 0;
  Ref<ShopSpecialPackDetailItem> shopSpecialPackDetailItem;
  // The pack whose detail view opens once the event panels are built (0: none).
  int32_t viewStaterPackItemId = 0, viewSpecialPackItemId = 0;
  Ref<Button> btn_Close;
  AdmobRequestType admobRequestType = AdmobRequestType::None;
  ShopTab::Tabs currentTab = ShopTab::Tabs::Gold;
  int32_t currentItemId = 0;
  Ref<cash_shop::RS::GetAccountResponseData> PlayerData;
  Ref<cash_shop::RS::GetBattleChestResponseData> BattleChestData;
  Ref<ChestReward> chestReward = New<ChestReward>();
  List<Ref<cash_shop::CM::EventData>> goldEvents, specialEvents, special2Events;
  std::vector<IAPShopItem> ListGoldItem, ListExpItem, ListSubItem, ListEventItem;
  std::vector<Ref<ShopCellDto>> cellDataCash, cellDataGold, cellDataExp, cellDataSub, cellDataEvent;
  // The starter packs' detail list callbacks: the pack shown and the reward detail opener.
  std::shared_ptr<ShopScrollViewContext> contextEvent = std::make_shared<ShopScrollViewContext>();
  int32_t currentLayer = 2;
  // The shop's canvas, and the effects drawn above it whose sorting order follows the canvas.
  Ref<Canvas> myCanvas;
  std::vector<Ref<Renderer>> p;
  std::vector<Ref<SpriteMask>> spriteMasks;
  std::vector<Ref<Canvas>> canvass;
  float HandleUpdateCashTimeClick = 0, HandleOpenBattleChestTimeClick = 0, HandleBuyBattleChestTimeClick = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void EnableTab(ShopTab::Tabs tab, int32_t itemId);
  // Builds every panel from the configuration, the account and the running events.
  void Display();
  void CashDisplay();
  void GoldDisplay();
  void ExpDisplay();
  void SubDisplay();
  void ShowEventDisplay();
  // Hides the chest panel and its tab.
  void ChestDisplay();
  // The packs' command: the event toggle switched on.
  void HandleEnableEvent();
  // Sets the last tab's toggle, telling its listeners, and when on builds the event panels again.
  void OnEventChanged(bool on);
  // The starter packs of the running starter-pack events.
  void EventDisplay();
  // The special pack of the first running special-pack event.
  void Event2Display();
  void ShowCashNtf();
  void ShowGoldNtf();
  // Rebuilds the gold panel, and each other panel whose tab is on.
  void Reshow();
  // Restarts the countdowns: the starter packs' time left, and one per ending gold event, which
  // drops the ended event and shows the panels again.
  void HandleEventExpired();
  void OnEventTimeChanged(Str text);
  void OnSpecialEventExpried();
  void OnGoldEventEnded();
  // The data manager's new event lists, taken on the main loop.
  void OnGoldEventDataChange(List<Ref<cash_shop::CM::EventData>> list);
  void OnSpecialEventDataChange(List<Ref<cash_shop::CM::EventData>> list);
  void OnSpecial2EventDataChange(List<Ref<cash_shop::CM::EventData>> list);
  // The account changed: the subscriptions' time left, and on a new level the experience packs
  // on sale, are shown again on the main loop.
  void OnAccountDataChange(cash_shop::Answer<cash_shop::RS::GetAccountResponseData> account);
  void OnAccountLevelChange();
  // Hands each slot of `shopType` the record of its item id, or none.
  void UpdateContentData(const std::vector<Ref<ShopCellDto>>& cells, ShopType shopType);
  int32_t GetAdRemain() const;
  void ShowPopupItemDetail(Ref<cash_shop::CM::RewardItem> item, int32_t IDlayer, int32_t weaponType, int32_t packType,
                           Str packName);
  void HidePopupItemDetail();
  // The detail views: the starter packs' list at a pack, the special pack's view.
  void HandleViewStaterPack(int32_t itemId);
  void HandleViewSpecialPack(int32_t itemId);
  void ShowStarterPackAsync();
  void ShowSpecialPackAsync();
  // Closes an open detail view and brings the strip back.
  void DisableEventDetail();
  // The tab toggles' value changes: a tab switched on moves the strip to its panel; a tap on any
  // tab closes an open detail view.
  void OnStartPackToggleOn(bool isOn) { OnTabToggle(0, isOn); }
  void OnGoldToggleOn(bool isOn) { OnTabToggle(1, isOn); }
  void OnCashToggleOn(bool isOn) { OnTabToggle(2, isOn); }
  void OnChestToggleOn(bool isOn) { OnTabToggle(3, isOn); }
  void OnExpToggleOn(bool isOn) { OnTabToggle(4, isOn); }
  void OnVipToggleOn(bool isOn) { OnTabToggle(5, isOn); }
  void MoveToTab(ShopTab::Tabs tab, int32_t itemIndex);
  void SetContentRectTransformMove(int32_t index, bool isOn);
  void SetScrollRectByCenterPoints(int32_t index);
  // 7 with both pack panels shown, 6 with the special pack alone, else 0.
  int32_t GetPackIndex();
  void HandleScrollRectEventChanged(Vector2 position);
  // Highlights the tab of the panel under the strip's position.
  void UpdateToggleActive();
  void SetIsOnWithoutNotify(int32_t index);
  bool IsStaterPackActive() const;
  bool IsSpecialPackActive() const;
  bool IsChestActive() const;
  // The top bar's back: closes an open detail view (and comes here again next time), else the shop.
  void OnBack();
  // Other layers: the mail box and the older chest-reward popup cover the strip while open.
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnSortingOrderChanged(int32_t order);
  // Puts the effects, masks and nested canvases one above the shop's canvas.
  void FixFxLayer();
  // OnBack as the top bar's back entry, holding the shop weakly.
  Action BackAction();
  // A starter pack's buy in its detail list.
  void HandlePurchaseStarterPack(int32_t storeProductId) { HandOnToStore(storeProductId, ShopType::Pack); }
  // The store's record of a product, for the pack views' prices.
  static std::optional<StoreProductInfo> GetProductByProductID(Str productId);
  void OnPurchaseItem(int32_t itemId, ShopType shopType);
  void OnViewItem(int32_t itemId, ShopType shopType);
  void HandlePurchaseCash(int32_t id);
  void HandlePurchaseGold(int32_t id);
  // A real-money pack: handed to the phone's store by its store product id.
  void HandlePurchaseIAP(int32_t storeProductId) { HandOnToStore(storeProductId, ShopType::Gold); }
  // A real-money offer (a store product, or a special pack by its own id) goes on as the shop's
  // product message; the shop charges nothing itself.
  void HandOnToStore(int32_t id, ShopType type);
  // The special pack: handed to the phone's store by its pack's product id.
  void HandlePurchaseSpecialPack(int32_t packId) { HandOnToStore(packId, ShopType::SpecialPack); }
  void HandlePurchaseChestFree(int32_t itemId);
  void HandlePurchaseChestGold(int32_t itemId) { BuyChest(itemId, false); }
  void HandlePurchaseChestCash(int32_t itemId) { BuyChest(itemId, true); }
  // True when less than half a second of game time passed since `time`; `time` becomes now.
  static bool CheckTimeClick(float& time);
  void AdsButtonClicked();
  void CloseButtonClicked();

  // Answers, on the main loop while the shop exists.
  void OnUpdateCashSuccess(const CashAnswer& answer);
  void OnFreeGoldClaimed(const GoldClaimAnswer& answer);
  void OnFreeCrateClaimed(const CrateClaimAnswer& answer);
  void OnOpenBattleChestSuccess(const OpenAnswer& answer);
  void OnBuyBattleChestSuccess(const BuyAnswer& answer);
  // The battle-chest record read as the shop opens.
  void OnBattleChestRead(const BattleChestAnswer& answer);
  void OnCallError();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnVideoRewardedMain();

 private:
  void BuyChest(int32_t itemId, bool cash);
  void ShowChestAccessories(int32_t chestId, const List<Ref<cash_shop::CM::RewardItem>>& accessories);
  void ReadAccount();
  void GetBattleChest();
  // The event strip scrolls only once the shop has stood a moment.
  Routine CheatShowShop();
  // Back from a pack's detail view, the strip stands on the packs again.
  Routine MoveToPacksLater();
  void TakeGoldEvents();
  void TakePackEvents();
  void SubDisplayLater();
  void ExpDisplayLater();
  Routine FixFifthCanvasLater();
  Routine HideDimmLater();
  Routine DelayScrollRect(int32_t index, float delayTime);
  Routine MoveToTabLater(ShopTab::Tabs tab, int32_t itemId);
  void MoveToTabNow(ShopTab::Tabs tab, int32_t itemId);
  void OnTabToggle(int32_t index, bool isOn);
  Coroutine delayContentRect;
  // The six tab toggles' handlers, in the toggles' order.
  std::array<UiCall<bool>, 6> TabHandlers();
  void ToggleAddListener();
  void ToggleRemoveListener();
  std::atomic<int> rewardsDue_{0};
  friend struct ShopVideos<C_CashShop_New>;
  // Event lists announced off the main loop, waiting for it.
  std::mutex eventsLock_;
  List<Ref<cash_shop::CM::EventData>> nextGold_, nextStarter_, nextSpecial_;
  bool goldDue_ = false, starterDue_ = false, specialDue_ = false;
};

class E_LShopCash_New : public E_VMF_UI_Layer {
 public:
  Ref<::C_CashShop_New> C_CashShop;
  // The layer's sorting order reaches the shop's SortingOrderChanged.
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();
  void OnSortingOrderChanged(int32_t order);
};

// The shop in the menus: its template and its route (ShowShopCashNew with a tab and an item id).
struct ShopScreens {
  static void Register();
};
