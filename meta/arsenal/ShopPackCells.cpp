/*
 * Fills a shop cell with one pack's name, picture, prices, rewards and remaining time, and reports
 * its taps through the list's context. A record with a new id goes through UpdateContent to
 * OnShowPackDetail, which finds the matching event and draws everything; a repeated id only
 * restarts the countdown. The event found there is kept in currentEvenData, from which
 * EventLifeTime works out the end. The price helpers do their rounding in integers and format by
 * the currency's culture where one is known.
 */
#include "meta/arsenal/ShopPackCells.h"

#include <cmath>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

namespace CM = meta_detail::CM;
using VelmorFW::EventDriven::Bind;

namespace {

void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

void Show(const Ref<C_ItemReward>& slot, bool on) {
  if (slot) slot->GetGameObject()->SetActive(on);
}

bool IsWeapon(const Ref<CM::RewardItem>& reward) { return reward && static_cast<int32_t>(reward->RewardType) == 1; }

// A pack without a promotion counts as zero percent, which ShowPrice treats as no sale.
float DiscountOf(int32_t packId) {
  const Ref<CM::PromotionPack> promotion = ConfigDataHelper::GetPromotionPackDetail(packId);
  return promotion ? static_cast<float>(promotion->DiscountPercent) : 0.0f;
}

// The shown name of a pack's stored name; a name the shop does not know shows nothing.
Str DetailName(const Str& name) {
  const std::string n = name.ValueOr("");
  if (n == "Small Pack") return UITextContent::GetI2(Str("ashfront.start.pack.1"));
  if (n == "Medium Pack") return UITextContent::GetI2(Str("ashfront.start.pack.2"));
  if (n == "Extra Pack") return UITextContent::GetI2(Str("ashfront.start.pack.4"));
  if (n == "Special Pack") return UITextContent::GetI2(Str("ashfront.special.pack"));
  return Str("");
}

}  // namespace

// Called on every entry for each drawn pack, so the groups of other packs go off as the matching
// one goes on.
void SpecialPackDetailConfig::ShowFor(int32_t shownPackId) const {
  if (FxGroup) FxGroup->SetActive(shownPackId == packageId);
}

// The first match wins. The pointer refers to an element of shaderConfigs, so it must not be kept
// across a change of that list.
const ShopGoldShaderConfig* ShopScrollViewStarterPack::GetConfigById(int32_t packId) const {
  for (const ShopGoldShaderConfig& c : shaderConfigs)
    if (c.packageId == packId) return &c;
  return nullptr;
}

// ---- prices ------------------------------------------------------------------------------------

double shop_prices::OldAmount(double price, float discountPercent) {
  // In ten-thousandths of the price and hundredths of a percent, so that 0.99 at 50 percent is
  // 1.485 and rounds to 1.49 as a decimal would, not to the binary 1.4849...
  const long long units = std::llround(price * 10000.0);
  // The percentage is added on top of the price: 50 percent gives 10000 + 5000 = 15000, a factor
  // of 1.5.
  const long long factor = 10000 + std::llround(static_cast<double>(discountPercent) * 100.0);
  const long long product = units * factor;  // in 1e-8
  // Integer division cuts toward zero, so half a cent is added first, or subtracted for a negative
  // product. For 0.99 at 50 percent, 9900 * 15000 = 148500000; adding 500000 and dividing gives
  // 149 cents.
  const long long cents = product >= 0 ? (product + 500000) / 1000000 : (product - 500000) / 1000000;
  return static_cast<double>(cents) / 100.0;
}

Str shop_prices::Current(double price, const Str& isoCode) {
  if (std::optional<CultureInfo> culture = VMF_Helper::GetCultureInfoFromISOCurrencyCode(isoCode))
    return Str(VMF_Helper::FormatCurrency(price, *culture));
  // Without a culture the currency code stands before the number, with up to four decimals and no
  // trailing zeros: 4.50 in XYZ becomes "XYZ 4.5".
  return Str(isoCode.ValueOr("") + " " + NumberFormat::Format(price, "0.####"));
}

Str shop_prices::Old(double price, float discountPercent, const Str& isoCode) {
  const double old = OldAmount(price, discountPercent);
  if (std::optional<CultureInfo> culture = VMF_Helper::GetCultureInfoFromISOCurrencyCode(isoCode))
    return Str(VMF_Helper::FormatCurrency(old, *culture));
  // Two decimals are enough here, since OldAmount has already rounded to cents.
  return Str(isoCode.ValueOr("") + " " + NumberFormat::Format(old, "0.##"));
}

// ---- the detail cell ---------------------------------------------------------------------------

ShopScrollViewCellDetail::ShopScrollViewCellDetail() : scrollTriggerHash(Animator::StringToHash("scroll")) {}

void ShopScrollViewCellDetail::SetContext(ShopScrollViewContext* context) { RecyclingCell::SetContext(context); }

void ShopScrollViewCellDetail::Start() {
  if (RectTransform* rt = Rect()) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
  }
  Ref<ShopScrollViewCellDetail> self = SelfRef(this);
  if (buyBtn) buyBtn->onClick.AddListener(UiCall<>::Bind<&ShopScrollViewCellDetail::OnPurchaseItem>(self));
  if (viewBtn) viewBtn->onClick.AddListener(UiCall<>::Bind<&ShopScrollViewCellDetail::OnPressedCell>(self));
  // Gives a reward slot its tap component, reusing one that is already there, and stores the index
  // it will report. A slot without a button stays untappable.
  const auto bind = [&](const Ref<C_ItemReward>& slot, int32_t index) {
    if (!slot) return;
    Ref<Button> button = slot->GetGameObject()->GetComponent<Button>();
    if (!button) return;
    Ref<PackRewardSlotTap> tap = slot->GetGameObject()->GetComponent<PackRewardSlotTap>();
    if (!tap) tap = slot->GetGameObject()->AddComponent<PackRewardSlotTap>();
    tap->index = index;
    tap->onTap = Bind<&ShopScrollViewCellDetail::OnShowPopupItemDetail>(this);
    button->onClick.AddListener(UiCall<>::Bind<&PackRewardSlotTap::Tap>(tap));
  };
  for (size_t k = 0; k < itemRewards.size(); ++k) bind(itemRewards[k], static_cast<int32_t>(k));
  // Weapon slots are numbered from 100 so that a single number tells both rows apart: 1 is the
  // second reward slot, 101 the second weapon slot. OnShowPopupItemDetail relies on the same
  // offset, so the reward row must stay within 100 slots.
  for (size_t k = 0; k < itemRewardsWeapon.size(); ++k) bind(itemRewardsWeapon[k], static_cast<int32_t>(100 + k));
}

void ShopScrollViewCellDetail::OnDestroy() {
  if (buyBtn) buyBtn->onClick.RemoveAllListeners();
  if (viewBtn) viewBtn->onClick.RemoveAllListeners();
  const auto unbind = [](const Ref<C_ItemReward>& slot) {
    if (!slot) return;
    if (Ref<PackRewardSlotTap> tap = slot->GetGameObject()->GetComponent<PackRewardSlotTap>()) {
      // Only the tap's own listener is taken off a slot's button, whereas the buy and view buttons
      // lose all of theirs. The callback is then emptied, as it is bound to this cell.
      if (Ref<Button> button = slot->GetGameObject()->GetComponent<Button>())
        button->onClick.RemoveListener(UiCall<>::Bind<&PackRewardSlotTap::Tap>(tap));
      tap->onTap = {};
    }
  };
  for (const Ref<C_ItemReward>& slot : itemRewards) unbind(slot);
  for (const Ref<C_ItemReward>& slot : itemRewardsWeapon) unbind(slot);
}

void ShopScrollViewCellDetail::UpdateContent(const Ref<ShopCellDto>& record) {
  // Kept even when null, so that a purchase tap on a cell without a record does nothing.
  dto = record;
  if (!record) return;
  if (eventId == record->id) {
    EventLifeTime();
    return;
  }
  eventId = record->id;
  OnShowPackDetail(record);
}

void ShopScrollViewCellDetail::UpdatePosition(float position) {
  if (!animator || !animator->IsActiveAndEnabled()) return;
  // The scroll position serves as the normalized time of the animation, so 0.5 shows its middle.
  // Speed zero holds that pose until the next position arrives; otherwise the animation would run
  // on by itself.
  animator->Play(scrollTriggerHash, -1, position);
  animator->SetSpeed(0);
}

void ShopScrollViewCellDetail::OnPurchaseItem() {
  if (ShopScrollViewContext* c = GetContext(); c && dto && c->OnPurchase) c->OnPurchase(dto->id);
}

void ShopScrollViewCellDetail::OnPressedCell() {
  if (ShopScrollViewContext* c = GetContext(); c && c->OnPressedCell) c->OnPressedCell(SelfRef(this));
}

void ShopScrollViewCellDetail::OnShowPopupItemDetail(int32_t itemIndex) {
  ShopScrollViewContext* c = GetContext();
  if (!c || !c->ShowPopupItemDetail || itemIndex < 0) return;
  Ref<C_ItemReward> slot;
  // Undoes the numbering made in Start: 101 becomes weapon slot 1. An index beyond its row finds
  // no slot and opens nothing.
  if (itemIndex < 100) {
    if (static_cast<size_t>(itemIndex) < itemRewards.size()) slot = itemRewards[itemIndex];
  } else if (static_cast<size_t>(itemIndex - 100) < itemRewardsWeapon.size()) {
    slot = itemRewardsWeapon[itemIndex - 100];
  }
  if (!slot) return;
  c->ShowPopupItemDetail(slot->RewardItem, slot->IDLayer, slot->weaponType, 1, nameTxt ? nameTxt->GetText() : Str(""));
}

void ShopScrollViewCellDetail::SetSortingOrder(int32_t order) {
  for (const Ref<Canvas>& c : myCanvas)
    if (c) c->SetSortingOrder(order);
  for (const Ref<SpriteMask>& m : SpriteMasks)
    if (m) m->SetFrontSortingOrder(order);
  for (const Ref<ParticleSystemRenderer>& p : ParticleSystems)
    if (p) p->SetSortingOrder(order);
}

void ShopScrollViewCellDetail::OnShowPackDetail(const Ref<ShopCellDto>& record) {
  if (!record || !record->EventData || record->EventData->empty()) return;
  for (const Ref<CM::EventData>& event : *record->EventData) {
    // The second parameter of an event carries the pack id; the size is tested first so that
    // shorter lists are skipped without being read. The loop does not stop at a match, so with
    // several matching events the last one sets the countdown.
    if (!event || !event->Parameters || event->Parameters->size() < 2 || (*event->Parameters)[1] != record->id)
      continue;
    currentEvenData = event;
    eventId = record->id;
    // Must come before EventLifeTime, which starts no countdown on an inactive cell.
    GetGameObject()->SetActive(true);
    if (Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(record->id)) {
      if (packIconImg)
        if (Ref<AssetsManager> assets = AssetsManager::Instance())
          packIconImg->sprite = PictureOf(assets->GetSpritePackById(record->id));
      SetText(nameTxt, CultureInfo::Current().ToUpper(DetailName(record->Name)));
      ShowPrice(record, product);
      if (product->Rewards) ShowRewards(product);
      for (const SpecialPackDetailConfig& fx : fxConfigs) fx.ShowFor(record->id);
    }
    EventLifeTime();
    // One above the record's layer: layer 5 puts the cell's canvases, masks and particles at 6.
    SetSortingOrder(record->currentLayer + 1);
  }
}

void ShopScrollViewCellDetail::ShowPrice(const Ref<ShopCellDto>& record, const Ref<CM::IAPProduct>& product) {
  ShopScrollViewContext* c = GetContext();
  if (!c || !c->GetProductByProductID) return;
  const std::optional<StoreProductInfo> store = c->GetProductByProductID(product->ProductID);
  if (!store) return;
  const Str iso(store->isoCurrencyCode);
  SetText(priceTxt, shop_prices::Current(store->localizedPrice, iso));
  const float discount = DiscountOf(record->id);
  const bool sale = discount > 0;
  // Set in both directions because a cell is reused: a pack without a discount has to hide the
  // sale marks left by the one before.
  if (saleOffGO) saleOffGO->SetActive(sale);
  if (priceOldTxt) priceOldTxt->GetGameObject()->SetActive(sale);
  if (!sale) return;
  SetText(bounusPercentAmountTxt, Str(std::to_string(static_cast<int32_t>(discount))));
  SetText(priceOldTxt, shop_prices::Old(store->localizedPrice, discount, iso));
}

void ShopScrollViewCellDetail::ShowRewards(const Ref<CM::IAPProduct>& product) {
  const List<Ref<CM::RewardItem>>& rewards = product->Rewards;
  // The loop below only ever turns weapon slots on, so those of the previous pack are hidden
  // first.
  for (const Ref<C_ItemReward>& w : itemRewardsWeapon) Show(w, false);
  const size_t count = rewards->size();
  for (size_t k = 0; k < itemRewards.size(); ++k) {
    // Rewards and slots are paired by position. Slots past the last reward are hidden, and rewards
    // past the last slot are not shown. A weapon followed by another kind uses weapon slot 0 and
    // reward slot 1.
    if (k >= count) {
      Show(itemRewards[k], false);
      continue;
    }
    const Ref<CM::RewardItem>& reward = (*rewards)[k];
    if (IsWeapon(reward)) {
      // A weapon among the first two takes its weapon slot; its reward slot keeps its state.
      if (k < itemRewardsWeapon.size() && itemRewardsWeapon[k]) {
        Show(itemRewardsWeapon[k], true);
        itemRewardsWeapon[k]->SetItem(reward, Str(""), 0);
      }
      continue;
    }
    if (itemRewards[k]) {
      Show(itemRewards[k], true);
      itemRewards[k]->SetItem(reward, Str(""), 0);
    }
  }
}

void ShopScrollViewCellDetail::EventLifeTime() {
  if (!currentEvenData) return;
  const DateTime end = currentEvenData->TimeStart.AddHours(currentEvenData->LifeTimeHour);
  // Ends the previous countdown, which would otherwise keep writing to the same two labels. It
  // stops every coroutine of this cell, so any other one added here would end with it.
  StopAllCoroutines();
  // A coroutine needs an active object to run on, so a hidden cell is left without a countdown
  // until its content is updated again.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  StartCoroutine(ConfigDataHelper::CountDownAction(end, Bind<&ShopScrollViewCellDetail::OnTimeChanged>(this),
                                                   Bind<&ShopScrollViewCellDetail::OnTimeEnded>(this), Str("")));
}

void ShopScrollViewCellDetail::OnTimeChanged(Str text) {
  SetText(Time2, text);
  SetText(Time, text);
}

// The cell stays in place when the time runs out; only its two time labels change.
void ShopScrollViewCellDetail::OnTimeEnded() {
  SetText(Time, UITextContent::ui_one_time_offer());
  SetText(Time2, UITextContent::ui_one_time_offer());
}
