// What the shop's panels show: the records built from the configuration, the account and the
// running gold events, and the cells that turn one record each into texts and buttons. Cells never
// call the server; they report (id, kind) to the shop, which does the buying.
#include <algorithm>
#include <string>

#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "meta/shop/CashShopNew.h"
#include "meta/shop/ShopItemDetail.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/StorePrices.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/UITextContent.h"

namespace CM = cash_shop::CM;
namespace CE = ::Korvane::ConfigData::Enums;
using ProductType = CE::IAPProductType;

namespace {

Str Upper(const Str& text) { return CultureInfo::Current().ToUpper(text); }

// The catalogue's text of a configured name (the name itself when it has none).
Str Localised(const Str& key) { return key.IsNull() ? Str("") : UITextContent::GetI2(key); }

// A cell's layout may leave a text out; such a text is skipped.
void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

// Takes the lower bound of the first reward's quantity, or 0 when there is no reward. The pack
// itself must not be null; the list builders skip null packs before they call this.
int32_t FirstRewardAmount(const Ref<CM::IAPProduct>& pack) {
  if (!pack->Rewards || pack->Rewards->empty() || !pack->Rewards->front()) return 0;
  return pack->Rewards->front()->QuantityMin;
}

// Links a pack to the store by its ProductID. The result can be null, and the list builders then
// leave the pack out, since the store product's ID is what identifies a cell.
Ref<CM::StoreProduct> StoreProductOf(const Ref<CM::IAPProduct>& pack) {
  return ConfigDataHelper::GetStoreProductByIndipendentID(pack->ProductID);
}

}  // namespace

Ref<ShopCellDto> shop_lists::CellOf(const IAPShopItem& item, int32_t currentLayer,
                                    const List<Ref<CM::EventData>>& events) {
  // An item with no store product keeps a cell without a price. Subscription times are not filled
  // in here: SubCells adds them afterwards.
  auto cell = New<ShopCellDto>();
  cell->id = item.Id;
  cell->RewardAmount = item.Reward;
  cell->BonusPrice = item.BonusPrice;
  cell->Name = item.Name;
  cell->IsBestPrice = item.IsBestPrice;
  cell->type = item.type;
  cell->currentLayer = currentLayer;
  cell->EventData = events;
  // No store reports its price to the menus: the configured store price stands for it.
  if (Ref<CM::StoreProduct> store = ConfigDataHelper::GetStoreProductById(item.Id))
    cell->localizedPriceString = StorePrices::TextOf(store->IndipendentID);
  return cell;
}

namespace {

void Show(const Ref<Component>& c, bool on) { VMF_Helper::SetActive(c, on); }

}  // namespace

// ---- cells ---------------------------------------------------------------------------------

void ShopItem::Init() {
  Ref<ShopItem> self = SelfRef(this);
  if (purchaseBtn) purchaseBtn->onClick.AddListener(UiCall<>::Bind<&ShopItem::HandlePurchaseBtnClicked>(self));
  // The panel reaches a cell through these three bindings: UpdateContentData asks for its shop
  // type and id, then hands it the matching record.
  SocketO_UpdateContent.Register(VelmorFW::EventDriven::Bind<&ShopItem::OnUpdateContent>(self));
  SocketO_GetShopType.Register(VelmorFW::EventDriven::Bind<&ShopItem::GetShopType>(self));
  SocketO_GetItemId.Register(VelmorFW::EventDriven::Bind<&ShopItem::GetItemId>(self));
}

// Undoes Init and also drops the subscribers of the two outgoing sockets, which Init does not add.
// Whoever listens for purchases or views has to subscribe again after a release.
void ShopItem::Release() {
  if (purchaseBtn) purchaseBtn->onClick.RemoveAllListeners();
  SocketO_UpdateContent.UnRegister();
  SocketO_GetShopType.UnRegister();
  SocketO_GetItemId.UnRegister();
  SocketO_PurchaseItem.RemoveAllListener();
  SocketO_ViewItem.RemoveAllListener();
}

// The bonus is written beside the amount, not added to it: amount, a plus sign and bonus, then a
// space and the currency word. A bonus of 0 leaves the plus part out.
Str ShopItem::AmountText(int32_t amount, int32_t bonus, const Str& word) {
  std::string text = ConfigDataHelper::GetCurrencyFormat(amount).ValueOr("");
  if (bonus != 0) text += "+" + ConfigDataHelper::GetCurrencyFormat(bonus).ValueOr("");
  return Str(text + " " + word.ValueOr(""));
}

void ShopCashItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  // An offer the panel left out (the free crate once today's videos are spent) is hidden.
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  SetText(itemNameTxt, Upper(record->Name));
  std::string price = record->localizedPriceString.ValueOr("") + " ";
  // The price is a formatted number, so its dots are turned into commas: 1.000 is shown as 1,000.
  std::replace(price.begin(), price.end(), '.', ',');
  SetText(priceTxt, Str(price));
  SetText(rewardAmountTxt, AmountText(record->RewardAmount, record->BonusPrice, UITextContent::CASH()));
}

void ShopGoldItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  dto = record;
  SetText(itemNameTxt, Upper(record->Name));
  SetText(priceTxt, record->localizedPriceString);
  SetText(rewardAmountTxt, AmountText(record->RewardAmount, record->BonusPrice, UITextContent::GOLD()));
  // A hidden cell stops here with dto stored and, if no record was handled before, runCountDown
  // still false, which lets OnEnable do the event part later.
  if (!IsActiveAndEnabled()) return;
  runCountDown = true;
  EventHandle();
}

void ShopGoldItem::OnEnable() {
  // A record that came while the cell was hidden is handled once the cell shows.
  if (!dto || runCountDown) return;
  runCountDown = true;
  EventHandle();
}

// Works out the event bonus for this cell from the beginning. It runs for a new record and again
// when its own countdown ends; on the second run the ended event is expired and no longer adds its
// bonus.
void ShopGoldItem::EventHandle() {
  if (!saleObj || !dto) return;
  haveEvent = false;
  bonus = 0;
  // The configured bonus is part of the base that percentages apply to. With a reward of 1000 and
  // a bonus of 100, a 20 percent event gives 1100 * 20 / 100 = 220.
  const int32_t base = dto->RewardAmount + dto->BonusPrice;
  if (dto->EventData)
    for (const Ref<CM::EventData>& e : *dto->EventData) {
      if (!e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour)) continue;
      bool counts = false;
      switch (e->EventType) {
        case CE::EventType::NotPurchase:
        case CE::EventType::HavePurchase:
        case CE::EventType::BuyMoney:
          counts = true;
          break;
        case CE::EventType::BuyMoneyX:
          // This kind of event names one offer in its second parameter and counts only for the
          // cell with that id; the three kinds above count for every gold cell.
          counts = e->Parameters && e->Parameters->size() > 1 && (*e->Parameters)[1] == dto->id;
          break;
        default:
          continue;
      }
      // Only the first effect of an event is read; an event without one adds nothing.
      if (!counts || !e->ItemEffects || e->ItemEffects->empty() || !e->ItemEffects->front()) continue;
      const Ref<CM::RewardItem>& effect = e->ItemEffects->front();
      if (effect->RewardType == CE::RewardType::Scale) {
        bonus += static_cast<float>(effect->QuantityMin * base / 100);
        // For a percentage the sale pack id is an offset to the cell's own id: offset 100 and item
        // 5 sell product 105. For a fixed amount below it is the product id itself, with 0 meaning
        // the cell's own item. Bonuses of several events add up, while the last one that counts
        // decides the product.
        saleItemId = e->SalePackId + itemId;
      } else if (effect->RewardType == CE::RewardType::Currency) {
        bonus += static_cast<float>(effect->QuantityMin);
        saleItemId = e->SalePackId != 0 ? e->SalePackId : itemId;
      }
    }
  // The same flag shows the sale marks and makes HandlePurchaseBtnClicked publish the sale
  // product, so what is displayed and what is bought change together.
  haveEvent = bonus != 0;
  saleObj->SetActive(haveEvent);
  if (MarkPice) MarkPice->SetActive(haveEvent);
  if (!haveEvent) return;
  const Str word = dto->type == ShopType::Cash ? UITextContent::CASH() : UITextContent::GOLD();
  SetText(bounusRewardAmount,
          Str("+" +
              ConfigDataHelper::GetCurrencyFormat(dto->RewardAmount + static_cast<int32_t>(bonus) + dto->BonusPrice)
                  .ValueOr("") +
              " " + word.ValueOr("")));
  // Measured against the same base as above, so the 220 on 1100 reads +20%; the fraction is cut
  // off, not rounded. The test for 0 avoids a division by zero.
  const float percent = base != 0 ? bonus / static_cast<float>(base) * 100.0f : 0.0f;
  SetText(bounusPercentAmountTxt, Str("+" + std::to_string(static_cast<int32_t>(percent)) + "%"));
  // The list is known to exist and to have an entry here, because haveEvent can only become true
  // after an event has been counted.
  const Ref<CM::EventData>& first = dto->EventData->front();
  // An event that never ends, or has ended already, has nothing to count down to: its countdown
  // would finish at once and start itself again.
  if (!first || !IsActiveAndEnabled() || first->LifeTimeHour == 0 ||
      ConfigDataHelper::IsExpired(first->TimeStart, first->LifeTimeHour))
    return;
  // Each new record comes through here, so the previous countdown is stopped first; otherwise
  // several would write to the same text.
  StopAllCoroutines();
  if (timeCountDownTxt)
    StartCoroutine(ConfigDataHelper::CountDown(first->TimeStart.AddHours(first->LifeTimeHour),
                                               New<UiTextCountdown>(timeCountDownTxt),
                                               VelmorFW::EventDriven::Bind<&ShopGoldItem::EventHandle>(this), Str("")));
}

// While an event gives a bonus, the sale product is published in place of the cell's own, under
// the same shop type.
void ShopGoldItem::HandlePurchaseBtnClicked() {
  if (haveEvent)
    SocketO_PurchaseItem.Publish(saleItemId, shopType);
  else
    ShopItem::HandlePurchaseBtnClicked();
}

// Matches exact lengths of 7, 30 and 90 days in milliseconds, one day being 86,400,000. The last
// two exceed the 32-bit range, hence the 64-bit parameter. Any other length gives an empty text.
Str ShopSubItem::PeriodText(int64_t expiryMillis) {
  switch (expiryMillis) {
    case 604'800'000:
      return UITextContent::WEEK();
    case 2'592'000'000:
      return UITextContent::MONTH();
    case 7'776'000'000:
      return Str("3 " + UITextContent::MONTH().ValueOr(""));
    default:
      return Str("");
  }
}

void ShopSubItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  dto = record;
  SetText(itemNameTxt, Upper(record->Name));
  SetText(priceTxt, record->localizedPriceString);
  // A record that is not a subscription is done after its name and price; what follows needs the
  // configured product.
  if (record->type != ShopType::Sub) return;
  Ref<CM::IAPProduct> product;
  if (List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct())
    for (const Ref<CM::IAPProduct>& p : *packs)
      if (p && p->ID == record->id) product = p;
  if (!product || !product->Rewards || product->Rewards->empty()) return;
  // Replaces the plain price written above with price and period, now that the product is known.
  SetText(priceTxt,
          Str(record->localizedPriceString.ValueOr("") + " / " + PeriodText(product->ExpiryTimeMillis).ValueOr("")));
  const size_t count = product->Rewards->size();
  for (size_t k = 0; k < ItemRewards.size(); ++k) {
    if (!ItemRewards[k]) continue;
    // One slot more than there are rewards is shown, and the extra one carries the ad removal
    // text. With 2 rewards and 5 slots, slots 0 and 1 show rewards, slot 2 the ad removal, and 3
    // and 4 are hidden. When the rewards fill all slots there is no extra one.
    ItemRewards[k]->GetGameObject()->SetActive(k <= count);
    if (k < count)
      ItemRewards[k]->SetItem((*product->Rewards)[k], Str("+"), 0);
    else if (k == count)
      ItemRewards[k]->SetItem(Str("+"), UITextContent::RemoveAdsDescription());
  }
  SubCountDown();
}

void ShopSubItem::HideCountDown() {
  // The text's parent is switched, not the text alone, so whatever surrounds the time disappears
  // with it.
  if (countDownText) countDownText->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(false);
}

void ShopSubItem::SubCountDown() {
  // SubAmount is filled by SubCells only when the account is known; without it the countdown is
  // left as it is.
  if (!dto || !dto->SubAmount) return;
  // Hidden first and shown again below only if a subscription still runs, so an ended one leaves
  // no old time on the cell.
  HideCountDown();
  Ref<CM::IAPProduct> product;
  if (List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct())
    for (const Ref<CM::IAPProduct>& p : *packs)
      if (p && p->ID == dto->id) product = p;
  if (!product) return;
  // A tick is 100 nanoseconds, so dividing by 10,000 gives milliseconds since the Unix epoch, the
  // unit the status times are compared in.
  const int64_t now = (DateTime::UtcNow() - DateTime::UnixEpoch()).Ticks() / 10'000;
  for (const auto& [key, list] : *dto->SubAmount) {
    if (key != product->ProductID || !list || list->empty()) continue;
    // Takes the latest end among the subscriptions still running: with now at 1000 and ends at
    // 900, 1500 and 2000 the countdown goes to 2000. It stays -1 when all have ended, and then no
    // countdown starts.
    int64_t latest = -1;
    for (const Ref<CM::SubscriptionStatus>& status : *list)
      if (status && status->Time > now) latest = std::max(latest, status->Time);
    if (latest >= 0 && IsActiveAndEnabled() && countDownText) {
      countDownText->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(true);
      StartCoroutine(ConfigDataHelper::CountDown(
          DateTime::UnixEpoch().AddMilliseconds(static_cast<double>(latest)), New<UiTextCountdown>(countDownText),
          VelmorFW::EventDriven::Bind<&ShopSubItem::HideCountDown>(this), Str("")));
    }
    // The first non-empty entry for this product settles the matter; the rest of the table is not
    // searched.
    return;
  }
}

// Three configured names stand for catalogue texts, with Extra Pack using the key that ends in 4.
// Any other name is returned unchanged and shown as it is.
Str ShopPackItem::PackName(const Str& name) {
  const std::string n = name.ValueOr("");
  if (n == "Small Pack") return UITextContent::GetI2(Str("shore.hold.start.pack.1"));
  if (n == "Medium Pack") return UITextContent::GetI2(Str("shore.hold.start.pack.2"));
  if (n == "Extra Pack") return UITextContent::GetI2(Str("shore.hold.start.pack.4"));
  return name;
}

void ShopPackItem::Init() {
  if (viewBtn) viewBtn->onClick.AddListener(UiCall<>::Bind<&ShopPackItem::HandleViewBtnClicked>(SelfRef(this)));
  ShopItem::Init();
}

void ShopPackItem::Release() {
  if (viewBtn) viewBtn->onClick.RemoveAllListeners();
  ShopItem::Release();
}

void ShopPackItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  SetText(itemNameTxt, Upper(PackName(record->Name)));
  SetText(priceTxt, record->localizedPriceString);
}

void ShopSpecialPackItem::ActiveObject() { GetGameObject()->SetActive(dto != nullptr); }

void ShopSpecialPackItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  // Stored before ActiveObject, which decides by dto. A null record therefore clears the stored
  // one too, and a later OnEnable finds nothing to count down.
  dto = record;
  ActiveObject();
  if (!record) return;
  SetText(priceTxt, record->localizedPriceString);
  if (!IsActiveAndEnabled()) return;
  runCountDown = true;
  EventHandle();
}

void ShopSpecialPackItem::OnEnable() {
  // A record that came while the cell was hidden is handled once the cell shows.
  if (!dto || runCountDown) return;
  runCountDown = true;
  EventHandle();
}

void ShopSpecialPackItem::Init() {
  ShopItem::Init();
  if (detailBtn)
    detailBtn->onClick.AddListener(UiCall<>::Bind<&ShopSpecialPackItem::HandleDetailBtnClicked>(SelfRef(this)));
}

void ShopSpecialPackItem::Release() {
  ShopItem::Release();
  if (detailBtn) detailBtn->onClick.RemoveAllListeners();
}

void ShopSpecialPackItem::OnDisable() {
  // Lets the next OnEnable pass its guard and start the countdown again.
  if (dto) runCountDown = false;
}

void ShopSpecialPackItem::EventHandle() {
  if (!dto) return;
  // The shop puts the pack's discount percent in the record's bonus.
  const bool sale = dto->BonusPrice != 0;
  if (saleObj) saleObj->SetActive(sale);
  if (saleObj2) saleObj2->SetActive(sale);
  if (sale) {
    SetText(bounusPercentAmountTxt, Str(std::to_string(dto->BonusPrice) + "%"));
    if (Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(dto->id)) {
      const std::optional<StoreProductInfo> store = SocketI_GetProductByProductID->Call(pack->ProductID);
      // The sale price text is written only if the pack, its store entry and a promotion with a
      // positive discount are all found; otherwise it keeps its earlier content.
      const Ref<CM::PromotionPack> promotion = ConfigDataHelper::GetPromotionPackDetail(dto->id);
      if (store && promotion && promotion->DiscountPercent > 0)
        SetText(salePriceTxt, shop_prices::Old(store->localizedPrice, static_cast<float>(promotion->DiscountPercent),
                                               Str(store->isoCurrencyCode)));
    }
  }
  // The labels above are brought up to date even on a hidden cell; only the countdown needs an
  // active cell and a first event to count to.
  if (!dto->EventData || dto->EventData->empty() || !dto->EventData->front() || !IsActiveAndEnabled()) return;
  const Ref<CM::EventData>& first = dto->EventData->front();
  // A repeated record would otherwise leave two countdowns writing to the same text. When the time
  // is up, OnEventExpired hides the whole cell.
  StopAllCoroutines();
  StartCoroutine(ConfigDataHelper::CountDownAction(
      first->TimeStart.AddHours(first->LifeTimeHour),
      VelmorFW::EventDriven::Bind<&ShopSpecialPackItem::OnTimeChanged>(this),
      VelmorFW::EventDriven::Bind<&ShopSpecialPackItem::OnEventExpired>(this), Str("")));
}

void ShopSpecialPackItem::OnTimeChanged(Str text) { SetText(timeCountDownTxt, text); }

void ShopSpecialPackItem::OnEventExpired() { GetGameObject()->SetActive(false); }

// The detail view shows the same remaining time in two texts.
void ShopSpecialPackDetailItem::OnTimeChanged(Str text) {
  SetText(timeCountDownTxt2, text);
  SetText(timeCountDownTxt, text);
}

void ShopSpecialPackDetailItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  // The base call stores the record, shows or hides the view and starts the countdown; the rest
  // only fills the reward slots.
  ShopSpecialPackItem::OnUpdateContent(record);
  if (!record) return;
  Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(record->id);
  if (!pack || !pack->Rewards) return;
  const List<Ref<CM::RewardItem>>& rewards = pack->Rewards;
  // Rewards whose type has the value 1 are kept for specialPackMainRewards and are not put into a
  // slot.
  const auto weapon = [](const Ref<CM::RewardItem>& r) { return r && static_cast<int32_t>(r->RewardType) == 1; };
  for (size_t k = 0; k < specialPackItemRewards.size(); ++k) {
    const Ref<C_ItemReward>& slot = specialPackItemRewards[k];
    // Slot k stands for reward k + 1. With 3 rewards and 4 slots, slot 0 shows reward 1, slot 1
    // shows reward 2, and slots 2 and 3 are hidden: slot 2 by the last branch below, slot 3 by
    // this one.
    if (k >= rewards->size()) {
      if (slot) slot->GetGameObject()->SetActive(false);
      continue;
    }
    // The first reward is the pack's main one: the slots show the rewards after it.
    if (k + 1 < rewards->size()) {
      const Ref<CM::RewardItem>& next = (*rewards)[k + 1];
      if (!weapon(next) && slot) {
        slot->GetGameObject()->SetActive(true);
        slot->SetItem(next, Str(""), 0);
      }
    } else if (slot) {
      slot->GetGameObject()->SetActive(false);
    }
    // Tests reward k, not the k + 1 shown in the slot, so the first reward, which has no slot, is
    // collected as well.
    if (weapon((*rewards)[k])) specialPackMainRewards->push_back((*rewards)[k]);
  }
}

// One number addresses two lists: below 100 it is a slot, from 100 on a main reward, so 102 means
// entry 2 of specialPackMainRewards. An index outside its list does nothing. Both ways pass pack
// type 2 and an empty name, as the pack is a special one.
void ShopSpecialPackDetailItem::OnShowPopupItemDetail(int32_t itemIndex) {
  if (!ShowPopupItemDetail || itemIndex < 0) return;
  if (itemIndex < 100) {
    if (static_cast<size_t>(itemIndex) >= specialPackItemRewards.size()) return;
    const Ref<C_ItemReward>& slot = specialPackItemRewards[itemIndex];
    // A slot hands on its own layer and weapon type, while a main reward has no slot to take them
    // from and uses layer 10 and type 0.
    if (slot) ShowPopupItemDetail(slot->RewardItem, slot->IDLayer, slot->weaponType, 2, Str(""));
    return;
  }
  const size_t main = static_cast<size_t>(itemIndex - 100);
  if (main < specialPackMainRewards->size()) ShowPopupItemDetail((*specialPackMainRewards)[main], 10, 0, 2, Str(""));
}

void ShopSpecialPackDetailItem::BindRewardTaps() {
  for (size_t k = 0; k < specialPackItemRewards.size(); ++k) {
    const Ref<C_ItemReward>& slot = specialPackItemRewards[k];
    Ref<Button> button = slot ? slot->GetGameObject()->GetComponent<Button>() : nullptr;
    if (!button) continue;
    Ref<PackRewardSlotTap> tap = slot->GetGameObject()->GetComponent<PackRewardSlotTap>();
    // The helper component remembers which slot it sits on, because the button's click brings no
    // argument. One left from an earlier binding is reused, so a slot does not collect several.
    if (!tap) tap = slot->GetGameObject()->AddComponent<PackRewardSlotTap>();
    tap->index = static_cast<int32_t>(k);
    tap->onTap = VelmorFW::EventDriven::Bind<&ShopSpecialPackDetailItem::OnShowPopupItemDetail>(this);
    button->onClick.AddListener(UiCall<>::Bind<&PackRewardSlotTap::Tap>(tap));
  }
}

void ShopSpecialPackDetailItem::UnbindRewardTaps() {
  for (const Ref<C_ItemReward>& slot : specialPackItemRewards) {
    Ref<PackRewardSlotTap> tap = slot ? slot->GetGameObject()->GetComponent<PackRewardSlotTap>() : nullptr;
    if (!tap) continue;
    // Removes just the listener added in BindRewardTaps; anything else attached to the button
    // stays. The helper component stays too, for the next binding.
    if (Ref<Button> button = slot->GetGameObject()->GetComponent<Button>())
      button->onClick.RemoveListener(UiCall<>::Bind<&PackRewardSlotTap::Tap>(tap));
    tap->onTap = {};
  }
  // With this cleared, OnShowPopupItemDetail returns at once, so no detail opens until a new
  // action is set.
  ShowPopupItemDetail = {};
}

void ShopRemoveAdsItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  dto = record;
  SetText(itemNameTxt, Upper(record->Name));
  SetText(priceTxt, record->localizedPriceString);
  if (InfoParent) InfoParent->SetActive(ConfigDataHelper::GetRewardFreeAd() != nullptr);
  if (RemoveAdsIcon) {
    // The icon starts at the raised place that leaves room for the info block; PlaceIconLater
    // centres it if that block is not shown.
    RemoveAdsIcon->SetLocalPosition({1.3f, 110, 0});
    if (IsActiveAndEnabled()) StartCoroutine(PlaceIconLater());
  }
  Ref<CM::IAPProduct> product = ConfigDataHelper::GetAPProductById(record->id);
  if (!product || !product->Rewards) return;
  // The first currency reward of each kind: 1 is gold, 2 is cash.
  auto currency = [&](int32_t itemId) -> Ref<CM::RewardItem> {
    for (const Ref<CM::RewardItem>& r : *product->Rewards)
      if (r && r->RewardType == CE::RewardType::Currency && r->ItemId == itemId) return r;
    return nullptr;
  };
  // A product that lacks one of the two currencies leaves that text as it was.
  if (Ref<CM::RewardItem> gold = currency(1))
    SetText(goldRewardTxt, ConfigDataHelper::GetCurrencyFormat(gold->QuantityMin));
  if (Ref<CM::RewardItem> cash = currency(2))
    SetText(cashRewardTxt, ConfigDataHelper::GetCurrencyFormat(cash->QuantityMin));
}

Routine ShopRemoveAdsItem::PlaceIconLater() {
  co_await WaitForSeconds(0.1f);
  // The info block's state is read after the wait, not when the coroutine starts, so a change made
  // in that tenth of a second still counts.
  if (RemoveAdsIcon && !(InfoParent && InfoParent->ActiveSelf())) RemoveAdsIcon->SetLocalPosition({0, 0, 0});
}

// The id comes from the configuration and not from the cell's itemId field.
int32_t ShopRemoveAdsItem::GetItemId() { return ConfigDataHelper::UseRemoveAdId(); }

void ShopFreeAdItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  SetText(itemNameTxt, UITextContent::StringFormat(UITextContent::ui_shop_freegold(), {record->RewardAmount}));
  // For this offer the record's fields carry other meanings, as GoldCells writes them: BonusPrice
  // is the number of videos left today, and IsBestPrice tells whether ad removal was bought, which
  // selects the daily limit. With 2 left of 5 the text is 2/5.
  SetText(remainTxt, Str(std::to_string(record->BonusPrice) + "/" +
                         std::to_string(ConfigDataHelper::GetRewardFreeGoldAmount(record->IsBestPrice))));
  // Exactly one state applies: with no videos left the done mark replaces the purchase button.
  if (doneBtn) doneBtn->SetActive(record->BonusPrice == 0);
  Show(purchaseBtn, record->BonusPrice != 0);
}

void ShopExpItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  GetGameObject()->SetActive(record != nullptr);
  if (!record) return;
  SetText(itemNameTxt, Upper(record->Name));
  SetText(priceTxt, record->localizedPriceString);
  // Without player data the level counts as 0.
  const int32_t level = Config::PlayerData ? Config::PlayerData->AccountLevel : 0;
  // The reward amount is read as a level limit: a pack with 20 can be bought at level 19 but no
  // longer at level 20.
  Show(purchaseBtn, level < record->RewardAmount);
}

int32_t ShopChestItem::CashLimit(int32_t chestId) { return ConfigDataHelper::GetCashTimeLimitById(chestId); }

// A true result implies that the record and its battleChestInfo exist, so callers read the amount
// left without testing again. A limit of 0 means the chest is not sold for cash.
bool ShopChestItem::CashLeft(const Ref<ShopCellDto>& record, int32_t cashLimit) {
  return record && record->battleChestInfo && cashLimit != 0 && record->battleChestInfo->Amount != 0;
}

void ShopChestItem::Init() {
  ShopItem::Init();
  if (detailBtn) detailBtn->onClick.AddListener(UiCall<>::Bind<&ShopChestItem::HandleDetailBtnClicked>(SelfRef(this)));
}

void ShopChestItem::Release() {
  ShopItem::Release();
  if (detailBtn) detailBtn->onClick.RemoveAllListeners();
}

void ShopChestItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  // A chest cell with no record is logged and left as it was; unlike the cells above, it is not
  // hidden.
  if (!record) {
    Debug::Log("Không tìm thấy chest có id " + std::to_string(itemId));
    return;
  }
  SetText(itemNameTxt, Upper(record->Name));
  SetText(priceTxt, GetPrice(record));
}

Str ShopChestItem::GetPrice(const Ref<ShopCellDto>& record) { return record->localizedPriceString; }

void ShopChestCashItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  ShopChestItem::OnUpdateContent(record);
  if (!record) return;
  // Writes the name again as it was given, replacing the capitals the base method has just set.
  SetText(itemNameTxt, record->Name);
  cashLimit = CashLimit(record->id);
  // Decides the whole look of the cell: the notice, which of the two buttons shows, the count and
  // the price colour all follow this one value.
  const bool left = CashLeft(record, cashLimit);
  if (Noti) Noti->SetActive(left);
  Show(purchaseBtn, left);
  if (Donebutton) Donebutton->SetActive(!left);
  // The chest info may be missing when nothing is left, so it is read only behind the flag. With a
  // limit of 5 the text goes from 5/5 down to 0/5.
  const int32_t amount = left ? record->battleChestInfo->Amount : 0;
  SetText(rewardAmountTxt, Str(std::to_string(amount) + "/" + std::to_string(cashLimit)));
  // A chest sold out shows its price greyed.
  if (priceTxt) priceTxt->color = left ? Color::White() : Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1);
}

Str ShopChestCashItem::GetPrice(const Ref<ShopCellDto>&) {
  // The price goes by the cell's own itemId; the record is not consulted.
  return Str(ConfigDataHelper::GetCurrencyFormat(ConfigDataHelper::GetCashBattleChestById(itemId)).ValueOr("") + " ");
}

Str ShopChestFreeItem::GetPrice(const Ref<ShopCellDto>&) { return UITextContent::FREE(); }

void ShopChestFreeItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  // Kept before the active test, so that OnEnable can replay a record that came to a hidden cell.
  itemData = record;
  if (!IsActiveAndEnabled()) return;
  ShopChestItem::OnUpdateContent(record);
  // Button, notice and timer are all switched off first; below, either the ready state or the
  // countdown is switched on. If the chest or its account info is missing, all three stay off.
  Show(purchaseBtn, false);
  if (Noti) Noti->SetActive(false);
  if (timeCountDownObj) timeCountDownObj->SetActive(false);
  if (!record || !record->battleChestInfo) return;
  Ref<CM::BattleChestItem> chest = ConfigDataHelper::GetBattleChestItemById(record->id);
  if (!chest) return;
  // Despite its name the value is added as seconds: a chest taken at 10:00 with 3600 is ready at
  // 11:00.
  const DateTime next = record->battleChestInfo->GetTime.AddSeconds(chest->LifeTimeHour);
  // The current time is taken from RequestResponeHandler, not from DateTime::UtcNow as in the
  // subscription countdown.
  if (RequestResponeHandler::UtcNow() >= next) {
    Show(purchaseBtn, true);
    if (Noti) Noti->SetActive(true);
    return;
  }
  if (timeCountDownObj) timeCountDownObj->SetActive(true);
  runCountDown = true;
  // Ends the countdown of the previous record, which would otherwise still switch the cell to
  // ready at the old time.
  StopAllCoroutines();
  Ref<CountdownText> text = timeCountDownTxt ? New<UiTextCountdown>(timeCountDownTxt) : nullptr;
  StartCoroutine(ConfigDataHelper::CountDownCrate(
      next, text, nullptr, VelmorFW::EventDriven::Bind<&ShopChestFreeItem::OnCountDownEnded>(this), chest->LifeTimeHour,
      false));
}

// Turns the cell to its ready state when the time is up, without waiting for a new record.
void ShopChestFreeItem::OnCountDownEnded() {
  Show(detailBtn, true);
  Show(purchaseBtn, true);
  if (Noti) Noti->SetActive(true);
  if (timeCountDownObj) timeCountDownObj->SetActive(false);
}

void ShopChestFreeItem::OnEnable() {
  // A record kept while the cell was hidden starts its countdown once the cell shows.
  if (!itemData || runCountDown) return;
  runCountDown = true;
  OnUpdateContent(itemData);
}

Str ShopChestGoldItem::GetPrice(const Ref<ShopCellDto>&) {
  return Str(std::to_string(ConfigDataHelper::GetGoldBattleChestById(itemId)) + " ");
}

void ShopChestGoldCashItem::OnUpdateContent(const Ref<ShopCellDto>& record) {
  if (!record) {
    ShopChestItem::OnUpdateContent(record);
    return;
  }
  SetText(itemNameTxt, record->Name);
  // Has to be stored before GetPrice runs below, because that method reads the member to decide
  // between cash and gold.
  cashLimit = CashLimit(record->id);
  const bool cash = CashLeft(record, cashLimit);
  // One button is shown at a time: cash while cash purchases are left, gold after that. The price
  // goes to the text that belongs to the visible button.
  Show(cashBtn, cash);
  Show(purchaseBtn, !cash);
  SetText(cash ? cashTxt : priceTxt, GetPrice(record));
}

Str ShopChestGoldCashItem::GetPrice(const Ref<ShopCellDto>& record) {
  // A cash price of 300 with 2 of 5 purchases left is written as 300, the cash word and (2/5); the
  // gold price carries no count.
  if (CashLeft(record, cashLimit))
    return Str(std::to_string(ConfigDataHelper::GetCashBattleChestById(itemId)) + " " +
               UITextContent::CASH().ValueOr("") + "(" + std::to_string(record->battleChestInfo->Amount) + "/" +
               std::to_string(cashLimit) + ")");
  return Str(std::to_string(ConfigDataHelper::GetGoldBattleChestById(itemId)) + " " +
             UITextContent::GOLD().ValueOr(""));
}

void ShopChestGoldCashItem::Init() {
  ShopChestItem::Init();
  if (cashBtn)
    cashBtn->onClick.AddListener(UiCall<>::Bind<&ShopChestGoldCashItem::HandleCashBtnClicked>(SelfRef(this)));
}

void ShopChestGoldCashItem::Release() {
  ShopChestItem::Release();
  if (cashBtn) cashBtn->onClick.RemoveAllListeners();
}

// ---- panels --------------------------------------------------------------------------------

int32_t C_CashShop_New::GetAdRemain() const {
  // An unknown account reads the same as one with no videos left.
  return PlayerData && PlayerData->AccountInfo ? PlayerData->AccountInfo->FreeAdGoldRemain : 0;
}

// Goes by the cells in the panel, not by the records: each cell of this type gets the first record
// with its id. A record that no cell asks for is not shown.
void C_CashShop_New::UpdateContentData(const std::vector<Ref<ShopCellDto>>& cells, ShopType shopType) {
  for (const Ref<ShopItem>& slot : ShopItems) {
    if (!slot || slot->SocketO_GetShopType.Call() != shopType) continue;
    const int32_t id = slot->SocketO_GetItemId.Call();
    Ref<ShopCellDto> found;
    for (const Ref<ShopCellDto>& c : cells)
      if (c && c->id == id) {
        found = c;
        break;
      }
    // Called even when nothing was found: the null record is what tells most kinds of cell to
    // hide.
    slot->SocketO_UpdateContent.Call(found);
  }
}

void C_CashShop_New::Display() {
  if (!eventToggle) return;
  // A query that fails keeps what the shop had.
  try {
    // The three queries are guarded one by one, so a failure in the first does not stop the other
    // two. They come before the display calls because those read the lists set here.
    goldEvents = SocketI->GetGoldEvents->Call();
  } catch (const std::exception&) {
  }
  try {
    special2Events = SocketI->GetSpecial2Events->Call();
  } catch (const std::exception&) {
  }
  try {
    specialEvents = SocketI->GetSpecialEvents->Call();
  } catch (const std::exception&) {
  }
  const bool starter = specialEvents && !specialEvents->empty();
  const bool special = special2Events && !special2Events->empty();
  eventToggle->SetActive(starter || special);
  if (StaterPackObj) StaterPackObj->SetActive(starter);
  if (SpecialPackObj) SpecialPackObj->SetActive(special);
  // Each notice has to follow its own panel: ShowCashNtf scans cellDataCash and ShowGoldNtf scans
  // ListGoldItem, which the display calls fill.
  CashDisplay();
  ShowCashNtf();
  GoldDisplay();
  ShowGoldNtf();
  SubDisplay();
  ExpDisplay();
  ShowEventDisplay();
  // Filling the panels moves every panel after one whose cells changed: a tab the shop was opened
  // at, in its quiet time still, is brought back to the viewport's edge.
  if (Time::RealtimeSinceStartup() < SaveTime) MoveToTabNow(currentTab, currentItemId);
}

std::vector<Ref<ShopCellDto>> shop_lists::CashCells(const Ref<cash_shop::RS::GetAccountResponseData>& account,
                                                    int32_t currentLayer) {
  std::vector<Ref<ShopCellDto>> cells;
  List<Ref<CM::CurencyExchange>> configured = ConfigDataHelper::GetCurrencyExchange();
  if (!configured) return cells;
  // The free crate is claimed by a video: gone once today's videos are spent, kept while the
  // account is not known yet.
  const bool noCrate = account && account->AccountInfo && account->AccountInfo->FreeAdCrateRemain == 0;
  for (const Ref<CM::CurencyExchange>& o : *configured) {
    if (!o || (noCrate && o->ID == 1)) continue;
    auto cell = New<ShopCellDto>();
    cell->id = o->ID;
    cell->RewardAmount = o->TargetAmount;
    cell->BonusPrice = o->BonusPrice;
    cell->Name = UITextContent::GetI2(o->Name);
    cell->IsBestPrice = o->BestPrice;
    // These offers are exchanges, not store products, so the price is the formatted source amount
    // and no store price is looked up.
    cell->localizedPriceString = ConfigDataHelper::GetCurrencyFormat(o->SourceAmount);
    cell->type = ShopType::Cash;
    cell->currentLayer = currentLayer;
    cells.push_back(cell);
  }
  return cells;
}

void C_CashShop_New::CashDisplay() {
  std::vector<Ref<ShopCellDto>> cells = shop_lists::CashCells(PlayerData, currentLayer);
  // Without a configuration the previous cells stay on screen instead of all being hidden.
  if (cells.empty()) return;
  cellDataCash = std::move(cells);
  UpdateContentData(cellDataCash, ShopType::Cash);
}

// Joins three tables: the pack gives the reward, the money row found by ItemID gives name and
// bonus, and the store row found by ProductID gives the id. A pack that lacks either row is left
// out.
std::vector<IAPShopItem> shop_lists::GoldPacks() {
  std::vector<IAPShopItem> items;
  List<Ref<CM::Money>> money = ConfigDataHelper::GetMoneyConfig();
  if (List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct())
    for (const Ref<CM::IAPProduct>& pack : *packs) {
      if (!pack || pack->ProductType != ProductType::Gold) continue;
      Ref<CM::Money> m;
      if (money)
        for (const Ref<CM::Money>& x : *money)
          if (x && x->ID == pack->ItemID) m = x;
      Ref<CM::StoreProduct> store = StoreProductOf(pack);
      if (!m || !store) continue;
      IAPShopItem item;
      // Cells and records are matched by the store product's ID, not by the pack's own ID or
      // ItemID.
      item.Id = store->ID;
      item.Reward = FirstRewardAmount(pack);
      item.Name = Localised(m->Name);
      item.BonusPrice = m->BonusPrice;
      item.IsBestPrice = m->BestPrice;
      item.type = ShopType::Gold;
      item.productType = ProductType::Gold;
      items.push_back(item);
    }
  return items;
}

std::vector<Ref<ShopCellDto>> shop_lists::GoldCells(const std::vector<IAPShopItem>& items,
                                                    const Ref<cash_shop::RS::GetAccountResponseData>& account,
                                                    int32_t currentLayer, const List<Ref<CM::EventData>>& events) {
  std::vector<Ref<ShopCellDto>> cells;
  // Until the account is known the free-gold offer counts 0 videos left, which ShopFreeAdItem
  // shows as done.
  const bool known = account && account->AccountInfo;
  for (const IAPShopItem& item : items) {
    Ref<ShopCellDto> cell = CellOf(item, currentLayer, events);
    // The free-gold offer counts the videos left today, and its limit depends on ad removal.
    if (item.Id == 1) {
      cell->BonusPrice = known ? account->AccountInfo->FreeAdGoldRemain : 0;
      cell->IsBestPrice = known && account->AccountInfo->PurchaseRemoveAd;
    }
    cells.push_back(cell);
  }
  return cells;
}

void C_CashShop_New::GoldDisplay() {
  // Built anew on every call, so the piggy bank inserted below does not pile up.
  ListGoldItem = shop_lists::GoldPacks();
  Ref<cash_shop::RS::PiggyBankEventDetail> piggy;
  // The shop asks for the piggy bank only when one is configured, and ids above 3 are passed over.
  if (ConfigDataHelper::GetPiggyBankConfig()) piggy = SocketI->GetPiggyBankEvent->Call();
  if (piggy && piggy->ID <= 3)
    if (Ref<CM::PiggyBankEventData> bank = ConfigDataHelper::GetPiggyBankEventById(piggy->ID)) {
      // With a base of 100, a step of 10 and 5 steps earned, the bank holds 150.
      const int32_t amount = bank->Base + piggy->Amount * bank->Up;
      const bool inTime = (DateTime::UtcNow() - piggy->TimeStart).TotalHours() < static_cast<double>(bank->Time);
      // The bank is offered from Almost upwards. Below Max the time does not matter; once full, it
      // is offered only within its hours. With Almost 120 and Max 200, a bank of 150 shows at any
      // time, and one of 200 or more only until the time runs out.
      if (amount >= bank->Almost && (amount < bank->Max || inTime)) {
        IAPShopItem item;
        item.Id = bank->ProductID;
        // What was earned beyond Max is not offered: 230 with a Max of 200 gives 200.
        item.Reward = std::min(amount, bank->Max);
        item.Name = Localised(Str("ui_piggy_bank"));
        item.IsBestPrice = true;
        item.type = ShopType::Gold;
        item.productType = ProductType::PiggyBank;
        item.piggyBank = piggy;
        // The piggy bank is the seventh cell; a shorter list takes it last.
        ListGoldItem.insert(
            ListGoldItem.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(6, ListGoldItem.size())), item);
      }
    }
  // Cells are made after the insertion, so the piggy bank gets one like any other gold item.
  cellDataGold = shop_lists::GoldCells(ListGoldItem, PlayerData, currentLayer, goldEvents);
  UpdateContentData(cellDataGold, ShopType::Gold);
}

std::vector<IAPShopItem> shop_lists::ExpPacks() {
  std::vector<IAPShopItem> items;
  List<Ref<CM::ExpPack>> exp = ConfigDataHelper::GetExpPackConfig();
  if (List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct())
    for (const Ref<CM::IAPProduct>& pack : *packs) {
      if (!pack || pack->ProductType != ProductType::Exp) continue;
      Ref<CM::ExpPack> e;
      if (exp)
        for (const Ref<CM::ExpPack>& x : *exp)
          if (x && x->ID == pack->ItemID) e = x;
      Ref<CM::StoreProduct> store = StoreProductOf(pack);
      if (!e || !store) continue;
      IAPShopItem item;
      item.Id = store->ID;
      // ShopExpItem compares this amount with the account level to decide whether the pack can
      // still be bought.
      item.Reward = FirstRewardAmount(pack);
      item.Name = Localised(e->Name);
      item.IsBestPrice = e->BestPrice;
      item.type = ShopType::Exp;
      item.productType = ProductType::Exp;
      items.push_back(item);
    }
  return items;
}

std::vector<Ref<ShopCellDto>> shop_lists::Cells(const std::vector<IAPShopItem>& items, int32_t currentLayer,
                                                const List<Ref<CM::EventData>>& events) {
  std::vector<Ref<ShopCellDto>> cells;
  for (const IAPShopItem& item : items) cells.push_back(CellOf(item, currentLayer, events));
  return cells;
}

void C_CashShop_New::ExpDisplay() {
  ListExpItem = shop_lists::ExpPacks();
  cellDataExp = shop_lists::Cells(ListExpItem, currentLayer, goldEvents);
  UpdateContentData(cellDataExp, ShopType::Exp);
}

std::vector<IAPShopItem> shop_lists::SubPacks() {
  std::vector<IAPShopItem> items;
  List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetSubcription();
  if (!packs) return items;
  List<Ref<CM::SubscriptionPack>> subs = ConfigDataHelper::GetSubscriptionConfig();
  for (const Ref<CM::IAPProduct>& pack : *packs) {
    if (!pack) continue;
    Ref<CM::SubscriptionPack> s;
    if (subs)
      for (const Ref<CM::SubscriptionPack>& x : *subs)
        if (x && x->ID == pack->ItemID) s = x;
    Ref<CM::StoreProduct> store = StoreProductOf(pack);
    if (!s || !store) continue;
    IAPShopItem item;
    item.Id = store->ID;
    // A subscription has no single amount, so -1 stands here; ShopSubItem reads the rewards from
    // the product itself.
    item.Reward = -1;
    item.Name = Localised(s->Name);
    item.IsBestPrice = s->BestPrice;
    item.type = ShopType::Sub;
    item.productType = ProductType::SubscriptionPack;
    items.push_back(item);
  }
  return items;
}

std::vector<Ref<ShopCellDto>> shop_lists::SubCells(const std::vector<IAPShopItem>& items,
                                                   const Ref<cash_shop::RS::GetAccountResponseData>& account,
                                                   int32_t currentLayer, const List<Ref<CM::EventData>>& events) {
  std::vector<Ref<ShopCellDto>> cells = Cells(items, currentLayer, events);
  // Without an account the cells carry no subscription times, and ShopSubItem then starts no
  // countdown.
  if (account && account->AccountInfo)
    for (const Ref<ShopCellDto>& cell : cells) cell->SubAmount = account->AccountInfo->SubAmount;
  return cells;
}

void C_CashShop_New::SubDisplay() {
  List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetSubcription();
  // With no subscription configured, the subscription cells are left as they are.
  if (!packs || packs->empty()) return;
  ListSubItem = shop_lists::SubPacks();
  cellDataSub = shop_lists::SubCells(ListSubItem, PlayerData, currentLayer, goldEvents);
  UpdateContentData(cellDataSub, ShopType::Sub);
}

void C_CashShop_New::ShowEventDisplay() {
  // A failure in either event panel hides the event tab altogether, so a half-filled one is not
  // offered. If the first display throws, the second is not tried.
  try {
    if (specialEvents && !specialEvents->empty()) EventDisplay();
    if (special2Events && !special2Events->empty()) Event2Display();
  } catch (const std::exception&) {
    eventToggle->SetActive(false);
  }
}

// Lists a starter pack only while an event names it: the event's second parameter has to equal the
// pack's ItemID. If several events name one pack, the first gives the title.
std::vector<IAPShopItem> shop_lists::StarterPacks(const List<Ref<CM::EventData>>& events) {
  std::vector<IAPShopItem> items;
  if (!events) return items;
  if (List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct())
    for (const Ref<CM::IAPProduct>& pack : *packs) {
      if (!pack || pack->ProductType != ProductType::StartPack) continue;
      Ref<CM::EventData> event;
      for (const Ref<CM::EventData>& e : *events)
        if (e && e->Parameters && e->Parameters->size() >= 2 && (*e->Parameters)[1] == pack->ItemID) {
          event = e;
          break;
        }
      Ref<CM::StoreProduct> store = StoreProductOf(pack);
      if (!event || !store) continue;
      Str title = Localised(event->Title);
      // An event title with no catalogue text is shown as it came.
      if (title.IsNullOrEmpty()) title = event->Title;
      IAPShopItem item;
      item.Id = store->ID;
      item.Reward = FirstRewardAmount(pack);
      item.Name = title;
      item.IsBestPrice = true;
      item.type = ShopType::Pack;
      item.productType = ProductType::StartPack;
      items.push_back(item);
    }
  return items;
}

void C_CashShop_New::EventDisplay() {
  ListEventItem = shop_lists::StarterPacks(specialEvents);
  cellDataEvent = shop_lists::Cells(ListEventItem, currentLayer, specialEvents);
  contextEvent->SetSelectedIndex(0);
  // The detail action is set before the records are handed out below.
  contextEvent->ShowPopupItemDetail = VelmorFW::EventDriven::Bind<&C_CashShop_New::ShowPopupItemDetail>(this);
  UpdateContentData(cellDataEvent, ShopType::Pack);
  ShowStarterPackAsync();
}

void C_CashShop_New::Event2Display() {
  // The list must not be empty; ShowEventDisplay tests that before calling. Only the first event
  // is used, and its second parameter is the id of the pack on sale.
  const Ref<CM::EventData>& first = special2Events->front();
  if (!first || !first->Parameters || first->Parameters->size() < 2) return;
  auto cell = New<ShopCellDto>();
  cell->id = (*first->Parameters)[1];
  cell->Name = first->Title;
  cell->type = ShopType::SpecialPack;
  cell->currentLayer = currentLayer;
  cell->EventData = special2Events;
  const Ref<CM::PromotionPack> promotion = ConfigDataHelper::GetPromotionPackDetail(cell->id);
  // A discount below 1 percent is stored as 0, which ShopSpecialPackItem reads as no sale.
  cell->BonusPrice =
      promotion && promotion->DiscountPercent >= 1 ? static_cast<int32_t>(promotion->DiscountPercent) : 0;
  // The panel has one special-pack cell, whatever pack the event names.
  for (const Ref<ShopItem>& slot : ShopItems)
    if (slot && slot->SocketO_GetShopType.Call() == ShopType::SpecialPack) slot->SocketO_UpdateContent.Call(cell);
  ShowSpecialPackAsync();
}

void C_CashShop_New::Reshow() {
  const auto on = [this](size_t i) { return TabToggleGroup[i] && TabToggleGroup[i]->IsOn(); };
  // The gold panel is refreshed whether or not its tab is selected; the others are refreshed only
  // while their tab is on. The positions used here are 1 for gold, 2 for cash, 4 for experience
  // and 5 for subscriptions.
  if (TabToggleGroup[1]) {
    GoldDisplay();
    ShowGoldNtf();
  }
  if (on(2)) {
    CashDisplay();
    ShowCashNtf();
  }
  if (on(4)) ExpDisplay();
  if (on(5)) SubDisplay();
}

void C_CashShop_New::HandleEventExpired() {
  // Everything is stopped and started again below. OnGoldEventEnded comes here each time an event
  // ends, and without the stop the remaining events would be counted down twice.
  StopAllCoroutines();
  // The starter packs count down only while two or more of their events run.
  if (specialEvents && specialEvents->size() >= 2 && specialEvents->front()) {
    const Ref<CM::EventData>& first = specialEvents->front();
    StartCoroutine(ConfigDataHelper::CountDownAction(
        first->TimeStart.AddHours(first->LifeTimeHour),
        VelmorFW::EventDriven::Bind<&C_CashShop_New::OnEventTimeChanged>(this),
        VelmorFW::EventDriven::Bind<&C_CashShop_New::OnSpecialEventExpried>(this), Str("")));
  }
  if (!goldEvents) return;
  {
    // The list is the data manager's own: the ended events leave its cache too.
    std::lock_guard lock(C_DataManager::StoreLock());
    // Null entries are removed along with the expired ones, which is why the loop below
    // dereferences each event without a test.
    std::erase_if(*goldEvents, [](const Ref<CM::EventData>& e) {
      return !e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour);
    });
  }
  for (const Ref<CM::EventData>& e : *goldEvents)
    if (e->LifeTimeHour != 0)
      StartCoroutine(ConfigDataHelper::CountDown(e->TimeStart.AddHours(e->LifeTimeHour), nullptr,
                                                 VelmorFW::EventDriven::Bind<&C_CashShop_New::OnGoldEventEnded>(this),
                                                 Str("")));
}

void C_CashShop_New::OnEventTimeChanged(Str text) {
  SetText(eventTimeTxt, text);
  SetText(eventTimeTxt2, text);
}

// When the time is up, the one-time offer text takes the place of the countdown in both texts.
void C_CashShop_New::OnSpecialEventExpried() { OnEventTimeChanged(UITextContent::ui_one_time_offer()); }

void C_CashShop_New::OnGoldEventEnded() {
  // The shop's own list is sent through the same path as a data change, which queues a redraw on
  // the main thread. HandleEventExpired then removes the ended events and restarts the countdowns.
  OnGoldEventDataChange(goldEvents);
  HandleEventExpired();
}

// The list is only parked under the lock and the widgets are left to the main thread. If two
// changes arrive before the task runs, the newer list wins, and the second task finds goldDue_
// cleared and does nothing.
void C_CashShop_New::OnGoldEventDataChange(List<Ref<CM::EventData>> list) {
  {
    std::lock_guard lock(eventsLock_);
    nextGold_ = list;
    goldDue_ = true;
  }
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&C_CashShop_New::TakeGoldEvents>(SelfRef(this)));
}

void C_CashShop_New::OnSpecialEventDataChange(List<Ref<CM::EventData>> list) {
  {
    std::lock_guard lock(eventsLock_);
    nextStarter_ = list;
    // Starter and special packs share TakePackEvents, so each has a flag of its own telling which
    // list has changed.
    starterDue_ = true;
  }
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&C_CashShop_New::TakePackEvents>(SelfRef(this)));
}

void C_CashShop_New::OnSpecial2EventDataChange(List<Ref<CM::EventData>> list) {
  {
    std::lock_guard lock(eventsLock_);
    nextSpecial_ = list;
    specialDue_ = true;
  }
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&C_CashShop_New::TakePackEvents>(SelfRef(this)));
}

// The answer is not read; it serves as a signal to redraw the subscriptions from PlayerData.
void C_CashShop_New::OnAccountDataChange(cash_shop::Answer<cash_shop::RS::GetAccountResponseData>) {
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&C_CashShop_New::SubDisplayLater>(SelfRef(this)));
}

void C_CashShop_New::OnAccountLevelChange() {
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&C_CashShop_New::ExpDisplayLater>(SelfRef(this)));
}

void C_CashShop_New::SubDisplayLater() {
  // The call was queued, so the shop may have been destroyed before its turn came.
  if (!IsDestroyed()) SubDisplay();
}

void C_CashShop_New::ExpDisplayLater() {
  if (!IsDestroyed()) ExpDisplay();
}

void C_CashShop_New::TakeGoldEvents() {
  {
    // The lock covers the hand-over alone and is released before Reshow, so no panel is rebuilt
    // while it is held.
    std::lock_guard lock(eventsLock_);
    if (!goldDue_) return;
    goldEvents = nextGold_;
    goldDue_ = false;
  }
  // The countdowns keep running as they were.
  Reshow();
}

void C_CashShop_New::TakePackEvents() {
  {
    std::lock_guard lock(eventsLock_);
    if (!starterDue_ && !specialDue_) return;
    // Only a list that has really arrived is taken over; copying both would replace the other one
    // with whatever was parked last.
    if (starterDue_) specialEvents = nextStarter_;
    if (specialDue_) special2Events = nextSpecial_;
    starterDue_ = specialDue_ = false;
  }
  if (!eventToggle) return;
  const bool starter = specialEvents && !specialEvents->empty();
  const bool special = special2Events && !special2Events->empty();
  eventToggle->SetActive(starter || special);
  if (StaterPackObj) StaterPackObj->SetActive(starter);
  if (SpecialPackObj) SpecialPackObj->SetActive(special);
  // A detail view of a pack whose event may be gone closes; one asked for at the shop's opening
  // opens once the panels are built again.
  DisableEventDetail();
  // Reads the state set a few lines above. With no event left, the gold tab is selected so the
  // player does not stay on a tab that has gone.
  if (eventToggle->ActiveSelf())
    ShowEventDisplay();
  else if (TabToggleGroup[1] && !TabToggleGroup[1]->IsOn())
    TabToggleGroup[1]->SetIsOn(true);
}

void C_CashShop_New::ShowCashNtf() {
  if (!cashNtfObject) return;
  // Looks at the cells last built by CashDisplay, so it has to run after that; one offer with a
  // bonus is enough to show the notice.
  cashNtfObject->SetActive(std::any_of(cellDataCash.begin(), cellDataCash.end(),
                                       [](const Ref<ShopCellDto>& c) { return c && c->BonusPrice != 0; }));
}

void C_CashShop_New::ShowGoldNtf() {
  if (!goldNtfObject) return;
  // Scans the item list and not cellDataGold, where GoldCells stores the videos left in the
  // free-gold cell's BonusPrice: that count would switch the notice on without any bonus.
  const bool bonus =
      std::any_of(ListGoldItem.begin(), ListGoldItem.end(), [](const IAPShopItem& i) { return i.BonusPrice != 0; });
  goldNtfObject->SetActive(bonus || (goldEvents && !goldEvents->empty()));
}

// ---- item detail ---------------------------------------------------------------------------

void C_CashShop_New::ShowPopupItemDetail(Ref<CM::RewardItem> item, int32_t IDlayer, int32_t weaponType,
                                         int32_t packType, Str packName) {
  if (!popupDetail) return;
  Ref<PopupItemDetailControl> detail = popupDetail->GetComponent<PopupItemDetailControl>();
  if (!detail) return;
  // Filled and given its close action before it is activated, so the popup does not appear with
  // the previous reward's content.
  detail->SetItemInformation(item, IDlayer, weaponType, packType, packName);
  detail->HideThis = VelmorFW::EventDriven::Bind<&C_CashShop_New::HidePopupItemDetail>(SelfRef(this));
  popupDetail->SetActive(true);
}

void C_CashShop_New::HidePopupItemDetail() {
  if (popupDetail) popupDetail->SetActive(false);
}
