/*
 * Draws one page of the main menu's offer carousel and turns its button presses into events.
 * UpdateContent takes an index and an optional event, switches the panel bodies, stores the item
 * and hands the event to the filler for its type. The stored item then feeds the countdown and the
 * button handlers. Presses and price requests go through a context shared with the menu, so it has
 * to be set before they have an effect. Countdowns are coroutines that stop when the cell is
 * disabled and start again when it is enabled. The layout is built in code, and a separate
 * component lights the page dots.
 */
#include "ui/screens/hub/OfferScrollViewCell.h"

#include <cmath>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "services/RequestResponeHandler.h"
#include "services/app/AdmobManager.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

using ET = CE::EventType;

// These helpers accept a missing object, so the panels work with a layout that lacks some parts.
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
bool Shown(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }
void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}
// The strike line drawn over an old price: the first image below the text's own object.
void Strike(const Ref<Text>& t, bool on) {
  if (!t) return;
  if (Ref<Transform> line = t->GetGameObject()->GetTransform()->Find("Strike"))
    if (Ref<Image> image = line->GetGameObject()->GetComponent<Image>()) image->SetEnabled(on);
}
// Parameters[1], the event's target, or 0 when the event has none.
int32_t Target(const CM::EventData& e) { return e.Parameters && e.Parameters->size() >= 2 ? (*e.Parameters)[1] : 0; }
Ref<CM::RewardItem> FirstEffect(const CM::EventData& e) {
  return e.ItemEffects && !e.ItemEffects->empty() ? e.ItemEffects->front() : nullptr;
}
std::shared_ptr<Sprite> PackedSprite(const std::string& name) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetSpriteByName(name) : nullptr;
}
bool VideoReady() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  return ads && ads->RewardVideoIsLoaded();
}
void RequestVideo() {
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
}
// The offer text of an effect read as a whole number (0 when it is not one).
int64_t WholeNumber(const Str& text) {
  // The whole text has to be the number: "500" gives 500, "500 gold" gives 0, and a value too
  // large for long long throws and gives 0 as well.
  const std::string s = text.ValueOr("");
  if (s.empty()) return 0;
  try {
    size_t used = 0;
    const long long v = std::stoll(s, &used);
    return used == s.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Called from the menu's UnlinkOffers and from the cell's OnDestroy, as both hold the context. A
// new event in the context needs its line here, or its listeners stay.
void OfferScrollViewContext::Dispose() {
  ShowDailyEventNtf.RemoveAllListener();
  ShowFreeGoldReward.RemoveAllListener();
  ShowFreeCrateReward.RemoveAllListener();
  ShowSlotMachine.RemoveAllListener();
  GetPriceText.UnRegister();
  ShowCashShop.RemoveAllListener();
  BuyProduct.RemoveAllListener();
  ShowArsenal.RemoveAllListener();
  SwipeLeft.RemoveAllListener();
}

OfferScrollViewCell::OfferScrollViewCell()
    : scrollTriggerIdle(Animator::StringToHash("idle")),
      scrollTriggerRun(Animator::StringToHash("run")),
      scrollTriggerAdLock(Animator::StringToHash("adlock")),
      scrollTriggerHash(Animator::StringToHash("scroll")) {}

// A null also releases the shared context; another pointer goes to the base and does not change
// which context the cell owns.
void OfferScrollViewCell::SetContext(OfferScrollViewContext* c) {
  RecyclingCell::SetContext(c);
  if (!c) context = nullptr;
}

void OfferScrollViewCell::SetContext(std::shared_ptr<OfferScrollViewContext> c) {
  context = std::move(c);
  RecyclingCell::SetContext(context.get());
}

// ---- life cycle ----------------------------------------------------------------------------

void OfferScrollViewCell::Start() {
  if (RectTransform* rt = Rect()) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
  }
  Ref<OfferScrollViewCell> self = SelfRef(this);
  if (FreeGoldButton)
    FreeGoldButton->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::FreeGoldButtonClicked>(self));
  if (FreeCrateButton)
    FreeCrateButton->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::FreeCrateButtonClicked>(self));
  for (const Ref<Button>& b : {removeAdsButton, removeAdsButtonID25})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::RemoveAdsButtonClicked>(self));
  if (slotMachineButton)
    slotMachineButton->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::SlotMachineButtonClicked>(self));
}

// OnDisable stops the countdowns, so a cell shown again has to start its own anew. adsLinked_
// keeps the video listener from being added twice.
void OfferScrollViewCell::OnEnable() {
  ShowCoutDown();
  if (Ref<AdmobManager> ads = AdmobManager::Instance(); ads && !adsLinked_) {
    ads->OnVideoLoaded.AddListener(Bind<&OfferScrollViewCell::OnVideoLoaded>(SelfRef(this)));
    adsLinked_ = true;
  }
}

void OfferScrollViewCell::OnDisable() {
  StopCountDowns();
  if (Ref<AdmobManager> ads = AdmobManager::Instance(); ads && adsLinked_)
    ads->OnVideoLoaded.RemoveListener(Bind<&OfferScrollViewCell::OnVideoLoaded>(SelfRef(this)));
  adsLinked_ = false;
}

void OfferScrollViewCell::OnDestroy() {
  for (const Ref<Button>& b :
       {FreeGoldButton, FreeCrateButton, removeAdsButton, removeAdsButtonID25, slotMachineButton})
    if (b) b->onClick.RemoveAllListeners();
  if (context) context->Dispose();
  context = nullptr;
}

void OfferScrollViewCell::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&OfferScrollViewCell::OnVideoLoadedMain>(SelfRef(this)));
}

// A chest whose time is up may be showing the no-ads text. Restarting its countdown is the way
// back to ShowFreeCrateNtf, which asks again whether a video is loaded.
void OfferScrollViewCell::OnVideoLoadedMain() {
  if (!IsDestroyed()) ShowCoutDown();
}

void OfferScrollViewCell::StopCountDowns() {
  StopAllCoroutines();
  countDown_ = {};
}

// Holds the animation at one point instead of playing it: the state is entered at the given share
// of its length and the speed is set to 0, so 0.5 shows its middle.
void OfferScrollViewCell::UpdatePosition(float position) {
  if (!animator || !GetGameObject()->ActiveInHierarchy()) return;
  animator->SetEnabled(true);
  animator->Play(scrollTriggerHash, -1, position);
  animator->SetSpeed(0);
}

// ---- showing a panel -----------------------------------------------------------------------

void OfferScrollViewCell::UpdateContent(const OfferCellDto& item) {
  // Hidden at the start because only the starter-pack branch of FillEventPanel turns it on;
  // without this the rewards would stay over the next panel.
  SetShown(RewardsGO, false);
  const bool anyRemoveAds = Shown(RemoveAdsObj) || Shown(RemoveAdsObjID25);
  auto hideEventAndRemoveAds = [&] {
    if (Shown(DailyEventGO)) SetShown(DailyEventGO, false);
    if (Shown(NoelObj)) SetShown(NoelObj, false);
    if (anyRemoveAds) {
      SetShown(RemoveAdsObj, false);
      SetShown(RemoveAdsObjID25, false);
    }
  };
  const Ref<CM::EventData>& e = item.eventData;
  const bool noel = e && e->EventType == ET::Noel;
  if (item.index == 0) {
    SetShown(FreeGoldGO, false);
    SetShown(FreeCrateGO, true);
    hideEventAndRemoveAds();
  } else if (item.index == 1) {
    SetShown(FreeGoldGO, true);
    if (VideoReady()) {
      Write(ViewAdsTxt, ButtonContent::WatchAdsOnly());
    } else {
      Write(ViewAdsTxt, ButtonContent::NoAds());
      RequestVideo();
    }
    SetShown(FreeCrateGO, false);
    hideEventAndRemoveAds();
  } else if (item.index == 2) {
    if (Shown(FreeCrateGO)) SetShown(FreeCrateGO, false);
    if (Shown(FreeGoldGO)) SetShown(FreeGoldGO, false);
    // Index 2 has two uses: a null event is the remove-ads panel, while an event means the menu
    // left that panel out and its offers start here.
    if (!e) {
      if (RemoveAdsObj || RemoveAdsObjID25) SetActiveRemoveAds();
    } else {
      SetShown(NoelObj, noel);
      SetShown(DailyEventGO, !Shown(NoelObj));
    }
  } else {
    SetShown(FreeGoldGO, false);
    SetShown(FreeCrateGO, false);
    if (NoelObj) {
      SetShown(NoelObj, noel);
      SetShown(DailyEventGO, !Shown(NoelObj));
    } else {
      SetShown(DailyEventGO, true);
    }
    SetShown(RemoveAdsObj, false);
    SetShown(RemoveAdsObjID25, false);
  }
  // Stored before the fillers run: ShowCoutDown and the button handlers read currentItemData, not
  // the argument, and would otherwise work on the previous panel.
  currentItemData = item;
  if (!e) return;
  // The index is tested before the type, as the chest panel carries a default EventType.
  if (item.index == 0) return ShowCoutDown();
  if (e->EventType == ET::Noel) return UpdateNoelEvent(*e);
  if (e->EventType == ET::BuyPiggyBank) return UpdatePiggyBank(*e);
  FillEventPanel(*e);
}

// Goes from the numeric id to the store's product id and asks the menu for the text. An unknown
// product, a missing context or a null answer all give an empty string, so callers can write the
// result directly.
Str OfferScrollViewCell::PriceOf(int32_t productId) const {
  Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(productId);
  if (!product || !context) return Str("");
  Str price = context->GetPriceText.Call(product->ProductID);
  return price.IsNullOrEmpty() ? Str("") : price;
}

// Just ids 10 and 25 have a panel, each with its own object and price text; another id shows
// neither.
void OfferScrollViewCell::SetActiveRemoveAds() {
  const int32_t r = ConfigDataHelper::UseRemoveAdId();
  if (r == 10 && ConfigDataHelper::GetIAPProductByID(10)) {
    SetShown(RemoveAdsObj, true);
    Write(priceTxtID10, PriceOf(10));
  } else if (r == 25) {
    SetShown(RemoveAdsObjID25, true);
    Write(priceTxtID25, PriceOf(25));
  }
}

// kind counts from 1 and the list from 0. For kind 3 entries 0 and 1 are hidden and 2 is shown;
// with stopAtKind entries 3 and 4 keep their state, without it they are hidden too.
void OfferScrollViewCell::SetCrateShown(int32_t kind, bool stopAtKind) {
  for (size_t i = 0; i < FreeCrates.size(); ++i) {
    const bool on = static_cast<int32_t>(i) == kind - 1;
    SetShown(FreeCrates[i], on);
    if (on && stopAtKind) return;
  }
}

// Replaces the running countdown by one for the current event. An inactive object cannot run
// coroutines, so nothing starts then; OnEnable calls this again.
void OfferScrollViewCell::ShowCoutDown() {
  const Ref<CM::EventData>& e = currentItemData.eventData;
  if (!e || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
  DateTime end = e->TimeStart.AddHours(e->LifeTimeHour);
  StopCountDowns();
  if (Shown(FreeCrateGO) || currentItemData.index == 0) {
    const int32_t kind = e->Id;
    try {
      // An Id outside the list takes the same way out as a failure below: the first chest is
      // shown.
      if (kind < 1 || kind > static_cast<int32_t>(FreeCrates.size())) throw std::out_of_range("no such chest");
      SetCrateShown(kind, false);
      if (Ref<Animator> a = FreeCrates[static_cast<size_t>(kind - 1)]->GetComponent<Animator>())
        a->SetTrigger(scrollTriggerIdle);
    } catch (const std::exception&) {
      if (!FreeCrates.empty()) SetShown(FreeCrates[0], true);
    }
    const float total = e->LifeTimeHour * 60 * 60;
    // If this clock is 30 seconds behind the start of a 7200-second timer, 7230 seconds would be
    // left; the end then becomes now plus 7200.
    const DateTime now = RequestResponeHandler::UtcNow();
    // A timer that would run longer than its chest's whole time counts that time from now.
    if ((end - now).TotalSeconds() > total) end = now.AddSeconds(total);
    countDown_ = StartCoroutine(ConfigDataHelper::CountDownCrate(
        end, New<UiTextCountdown>(FreeCrateCountDownTxt), New<UiImageCountdown>(FreeCrateCountDownImg),
        Bind<&OfferScrollViewCell::ShowFreeCrateNtf>(SelfRef(this)), total, true));
  } else if (Shown(DailyEventGO)) {
    // ShowDailyEventNtf, the callback, goes through the context to the menu, which clears out
    // ended events and turns the page.
    countDown_ = StartCoroutine(
        ConfigDataHelper::CountDown(end, New<UiTextCountdown>(DailyEventCountDownTxt),
                                    Bind<&OfferScrollViewCell::ShowDailyEventNtf>(SelfRef(this)), Str("")));
  }
}

// Shows the chest as ready. The text and the animation depend on whether a video is loaded; if
// not, one is requested, and OnVideoLoaded restarts the countdown when it arrives.
void OfferScrollViewCell::ShowFreeCrateNtf() {
  if (FreeCrateCountDownImg) FreeCrateCountDownImg->SetFillAmount(0);
  const Ref<CM::EventData>& e = currentItemData.eventData;
  const int32_t kind = e ? e->Id : 0;
  try {
    if (kind < 1 || kind > static_cast<int32_t>(FreeCrates.size())) throw std::out_of_range("no such chest");
    SetCrateShown(kind, true);
    Ref<Animator> chest = FreeCrates[static_cast<size_t>(kind - 1)]->GetComponent<Animator>();
    if (VideoReady()) {
      Write(FreeCrateCountDownTxt, UITextContent::TapToOpen());
      if (chest) chest->SetTrigger(scrollTriggerRun);
    } else {
      Write(FreeCrateCountDownTxt, ButtonContent::NoAds());
      if (chest) chest->SetTrigger(scrollTriggerIdle);
      RequestVideo();
    }
    for (size_t i = 0; i < FreeCrateNameTxt.size(); ++i)
      SetShown(FreeCrateNameTxt[i], static_cast<int32_t>(i) == kind - 1);
  } catch (const std::exception&) {
    if (!FreeCrates.empty()) SetShown(FreeCrates[0], true);
  }
}

void OfferScrollViewCell::UpdateNoelEvent(const CM::EventData& e) {
  if (iconNoelImg) iconNoelImg->sprite = PictureOf(PackedSprite("Noel/Noel" + std::to_string(e.Id)));
  CheckIsEventNoel(e.Id);
  // The cell is reused from panel to panel, so old listeners go before one is added; otherwise one
  // press would open the arsenal several times.
  for (const Ref<Button>& b : buyNoelButton) {
    if (!b) continue;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::NoelPressed>(SelfRef(this)));
  }
}

// Reads the event at the time of the press, since the cell may have been given another panel since
// the button was bound.
void OfferScrollViewCell::NoelPressed() {
  const Ref<CM::EventData>& e = currentItemData.eventData;
  if (context && e && e->EventType == ET::Noel) context->ShowArsenal.Publish(e->Id);
}

// Fills the Christmas panel's texts for a gun on the list; for another weapon they stay as they
// are.
void OfferScrollViewCell::CheckIsEventNoel(int32_t weaponId) {
  List<int32_t> guns = ConfigDataHelper::GetNoelGun();
  if (!guns || std::find(guns->begin(), guns->end(), weaponId) == guns->end()) return;
  // The discount is a fraction, and p its whole percent, cut and not rounded: 0.25 gives 25. p is
  // also part of the sale product's id below: weapon 12 at 25 percent has its sale price under 12
  // + 250 = 262.
  const int32_t p = static_cast<int32_t>(std::trunc(ConfigDataHelper::GetDiscountWeaponNoelEvent(weaponId) * 100));
  Write(saleNoelTxt, Str(std::to_string(p)));
  Write(titleTxt, UITextContent::StringFormat(ConfigDataHelper::GetWeaponNameById(weaponId), {}));
  // No product gives no value, and the label is left alone. Otherwise the store's own text comes
  // first, then the configured price with two decimals, such as $4.99, and at last an empty text.
  auto price = [&](int32_t id) -> std::optional<Str> {
    if (!ConfigDataHelper::GetIAPProductByID(id)) return std::nullopt;
    Str text = PriceOf(id);
    if (!text.IsNullOrEmpty()) return text;
    if (Ref<CM::StoreProduct> store = ConfigDataHelper::GetStoreProductById(id))
      return Str("$" + NumberFormat::Format(static_cast<double>(store->AndroidPrice), "F2", CultureInfo::Invariant()));
    return text;
  };
  if (auto old = price(weaponId)) Write(oldPriceNoelTxt, *old);
  if (auto now = price(weaponId + 10 * p)) Write(currentPriceNoelTxt, *now);
  if (GetGameObject()->ActiveInHierarchy()) {
    StopCountDowns();
    countDown_ = StartCoroutine(ConfigDataHelper::CountDown(ConfigDataHelper::GetDateDiscountWeaponNoelEvent(weaponId),
                                                            New<UiTextCountdown>(countDownNoelTxt), Str("")));
  }
}

// Works out the fill as the menu's ShowEvent does, from the amount passed in ParentId; at Max or
// above the countdown stops. The sum is 64-bit.
void OfferScrollViewCell::UpdatePiggyBank(const CM::EventData& e) {
  Ref<CM::PiggyBankEventData> bank = ConfigDataHelper::GetPiggyBankEventById(e.Id);
  if (!bank) return;
  const int64_t fill = int64_t{bank->Base} + int64_t{e.ParentId} * bank->Up;
  if (fill >= bank->Max && GetGameObject()->ActiveInHierarchy()) StopCountDowns();
}

// Handles the types without a filler of their own. The countdown starts at the end, once the texts
// and buttons are set.
void OfferScrollViewCell::FillEventPanel(const CM::EventData& e) {
  // 1. The title, the packs' by their own terms.
  const std::string title = e.Title.ValueOr("");
  Str shown = e.Title.IsNull() ? Str("") : e.Title;
  // Known pack titles are replaced by translated terms; another title is shown as it came, and a
  // null one as empty text.
  if (title == "Small Pack")
    shown = UITextContent::GetI2(Str("ashfront.start.pack.1"));
  else if (title == "Medium Pack")
    shown = UITextContent::GetI2(Str("ashfront.start.pack.2"));
  else if (title == "Extra Pack")
    shown = UITextContent::GetI2(Str("ashfront.start.pack.4"));
  else if (title == "Special Pack")
    shown = UITextContent::GetI2(Str("ashfront.special.pack"));
  Write(DailyEventTitleTxt, InvariantCase::ToUpper(shown));
  // 2. The pictures.
  const int32_t k = Target(e);
  const int32_t type = static_cast<int32_t>(e.EventType);
  // Off by default, as the cell may have shown a starter pack before, and that is the type that
  // uses a background.
  if (DailyEventBGImg) DailyEventBGImg->SetEnabled(false);
  std::shared_ptr<Sprite> icon, background;
  // Without a target the picture is number 7: k = 0 loads Gold/Gold7, k = 3 loads Gold/Gold3.
  if (type >= 1 && type <= 4) {
    icon = PackedSprite("Gold/Gold" + std::to_string(k > 0 ? k : 7));
  } else if (e.EventType == ET::BuyStarterPack) {
    if (DailyEventBGImg) DailyEventBGImg->SetEnabled(true);
    icon = PackedSprite("Pack/Pack" + std::to_string(k));
    background = PackedSprite("Pack/BGPackMenu" + std::to_string(k));
  }
  if (DailyEventIconImg) DailyEventIconImg->sprite = PictureOf(icon);
  if (DailyEventBGImg && background) DailyEventBGImg->sprite = PictureOf(background);
  // 3-4. The price and the texts.
  Write(DailyEventPriceTxt, ButtonContent::BuyNow());
  if (e.EventType == ET::BuyStarterPack) {
    if (Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(k)) {
      Write(DailyEventPriceTxt, PriceOf(k));
      // A pack shows its rewards as cells, so both texts are emptied; the strike may still be on
      // from a BuyMoneyX panel.
      Write(DailyEventContentTxt, Str(""));
      Write(DailyEventContent2Txt, Str(""));
      Strike(DailyEventContent2Txt, false);
      if (product->Rewards && !product->Rewards->empty()) {
        SetShown(RewardsGO, true);
        // The layout has two reward cells: further rewards are not shown, and a cell without a
        // reward is hidden.
        for (size_t i = 0; i < 2 && i < ItemRewards.size(); ++i) {
          const Ref<C_ItemReward>& cell = ItemRewards[i];
          if (!cell) continue;
          if (i < product->Rewards->size() && (*product->Rewards)[i]) {
            cell->GetGameObject()->SetActive(true);
            const Ref<CM::RewardItem>& reward = (*product->Rewards)[i];
            cell->SetItem(New<CM::RewardItem>(reward), Str("+"), 0);
            if (reward->RewardType == CE::RewardType::Weapon && cell->NameTxt)
              cell->NameTxt->SetText(InvariantCase::ToUpper(cell->NameTxt->GetText()));
          } else {
            cell->GetGameObject()->SetActive(false);
          }
        }
      }
    }
  } else if (e.EventType == ET::BuyMoneyX) {
    Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(k);
    if (product) {
      Write(DailyEventPriceTxt, PriceOf(k));
      // With 1000 gold in the product and an effect text of "500", the new line says 1500 and the
      // struck one 1000. An effect text that is not a whole number adds 0.
      const int64_t base = product->Rewards && !product->Rewards->empty() && product->Rewards->front()
                               ? product->Rewards->front()->QuantityMin
                               : 0;
      const int64_t bonus = WholeNumber(ConfigDataHelper::GetNameItemOfferByRewardItem(FirstEffect(e)));
      Write(DailyEventContentTxt, Str(UITextContent::Now().ValueOr("") + " " + std::to_string(base + bonus) + " " +
                                      UITextContent::GOLD().ValueOr("")));
      Write(DailyEventContent2Txt, Str(UITextContent::Old().ValueOr("") + " " + std::to_string(base) + " " +
                                       UITextContent::GOLD().ValueOr("")));
      Strike(DailyEventContent2Txt, true);
    }
  } else {
    Write(DailyEventContentTxt, ConfigDataHelper::GetNameItemOfferByRewardItem(FirstEffect(e)));
    Write(DailyEventContent2Txt, UITextContent::BonusNow());
    Strike(DailyEventContent2Txt, false);
  }
  // 5. The two buttons.
  for (const Ref<Button>& b : {ViewButton, BuyButton})
    if (b) b->onClick.RemoveAllListeners();
  // Bound again after the loop above has cleared the buttons, so one press leads to one action.
  Ref<OfferScrollViewCell> self = SelfRef(this);
  if (ViewButton) ViewButton->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::ViewPressed>(self));
  if (BuyButton) BuyButton->onClick.AddListener(UiCall<>::Bind<&OfferScrollViewCell::BuyPressed>(self));
  // 6.
  ShowCoutDown();
}

// View and Buy differ for starter packs alone: Buy starts the purchase of k, View opens the shop's
// pack tab at k. For the other types both do the same, and types not listed do nothing.
void OfferScrollViewCell::EventAction(bool buy) {
  const Ref<CM::EventData>& e = currentItemData.eventData;
  if (!context || !e) return;
  const int32_t k = Target(*e);
  switch (e->EventType) {
    case ET::BuyMoney:
    case ET::NotPurchase:
    case ET::HavePurchase:
      context->ShowCashShop.Publish(ShopTab::Tabs::Gold, 0);
      break;
    case ET::BuyMoneyX:
      context->BuyProduct.Publish(k);
      break;
    case ET::NotBuyWeapons:
      context->ShowArsenal.Publish(k);
      break;
    case ET::BuyStarterPack:
      if (buy)
        context->BuyProduct.Publish(k);
      else
        context->ShowCashShop.Publish(ShopTab::Tabs::StaterPack, k);
      break;
    default:
      break;
  }
}

void OfferScrollViewCell::ViewPressed() { EventAction(false); }
void OfferScrollViewCell::BuyPressed() { EventAction(true); }

// ---- buttons -------------------------------------------------------------------------------

void OfferScrollViewCell::FreeGoldButtonClicked() {
  if (context) context->ShowCashShop.Publish(ShopTab::Tabs::Gold, 999);
}
void OfferScrollViewCell::FreeCrateButtonClicked() {
  if (context) context->ShowFreeCrateReward.Publish();
}
// Asks for the id again at the press, from the same source SetActiveRemoveAds used to pick the
// panel and its price.
void OfferScrollViewCell::RemoveAdsButtonClicked() {
  if (context) context->BuyProduct.Publish(ConfigDataHelper::UseRemoveAdId());
}
void OfferScrollViewCell::SlotMachineButtonClicked() {
  if (context) context->ShowSlotMachine.Publish();
}
// Both swipes use one event; its flag is true for a step back and false for a step forward.
void OfferScrollViewCell::SwipeLeft() {
  if (context) context->SwipeLeft.Publish(true);
}
void OfferScrollViewCell::SwipeRight() {
  if (context) context->SwipeLeft.Publish(false);
}
void OfferScrollViewCell::ShowDailyEventNtf() {
  if (context) context->ShowDailyEventNtf.Publish();
}

// ---- the layout ----------------------------------------------------------------------------

Ref<OfferScrollViewCell> OfferScrollViewCell::Create(const Ref<GameObject>& parent) {
  using T = LayerTemplates;
  // Builds the tree under parent, which must not be null. Button listeners are not added here:
  // Start and the fillers do that.
  Ref<GameObject> root = RectTransform::Create("OfferScrollViewCell", parent->GetTransform());
  Ref<OfferScrollViewCell> c = root->AddComponent<OfferScrollViewCell>();
  // A body fills the cell and stays hidden until UpdateContent or a filler shows it.
  auto body = [&](const char* name) {
    Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
    RectTransform::Of(g->GetTransform().Get())->Stretch();
    g->SetActive(false);
    return g;
  };
  auto label = [&](const Ref<GameObject>& under, const char* name, Vector2 at, int size) {
    Ref<Text> t = T::AddText(under, name, Str(""));
    T::Place(t->GetGameObject(), at, {420, 40});
    T::Style(t, size, Color::White());
    return t;
  };
  // Starts disabled; Strike() finds the line by this child name and switches it.
  auto struck = [&](const Ref<Text>& t) {
    Ref<Image> line = T::AddPanel(t->GetGameObject(), "Strike", Color(0.9f, 0.2f, 0.2f, 1));
    T::Place(line->GetGameObject(), {0, 0}, {300, 3});
    line->SetEnabled(false);
  };
  // The chest panel: one chest and one name per chest kind.
  c->FreeCrateGO = body("FreeCrate");
  c->FreeCrateButton = T::AddButton(c->FreeCrateGO, "FreeCrateButton", Str(""));
  // Left of the spin button, which sits on the cell's upper right corner; the chest, its name
  // and its countdown stand on the button's middle, within its width.
  constexpr float kCrateX = -55, kCrateWidth = 330;
  // Centre -55 and width 330 span -220 to 110; the spin button, at 170 and 110 wide, begins at
  // 115. Widening one needs the other moved.
  T::Place(c->FreeCrateButton->GetGameObject(), {kCrateX, 0}, {kCrateWidth, 240});
  c->FreeCrateButton->GetGameObject()->GetComponent<Image>()->color = Color(0.3f, 0.22f, 0.12f, 1);
  // Pushed in kind order, so entry kind - 1 is right in both lists. Kind 5 is also the menu's
  // placeholder chest.
  for (int kind = 1; kind <= 5; ++kind) {
    Ref<Image> chest = T::AddPanel(c->FreeCrateGO, "Crate" + std::to_string(kind), Color(0.7f, 0.5f, 0.2f, 1));
    T::Place(chest->GetGameObject(), {kCrateX, 30}, {120, 90});
    chest->GetGameObject()->AddComponent<Animator>();
    chest->GetGameObject()->SetActive(false);
    c->FreeCrates.push_back(chest->GetGameObject());
    Ref<Text> name = label(c->FreeCrateGO, ("CrateName" + std::to_string(kind)).c_str(), {kCrateX, 95}, 24);
    T::Place(name->GetGameObject(), {kCrateX, 95}, {kCrateWidth - 20, 40});
    name->SetText(UITextContent::StringFormat(UITextContent::GetI2(Str("ui_chest_n")), {kind}));
    name->GetGameObject()->SetActive(false);
    c->FreeCrateNameTxt.push_back(name->GetGameObject());
  }
  c->FreeCrateCountDownTxt = label(c->FreeCrateGO, "FreeCrateCountDown", {kCrateX, -60}, 24);
  T::Place(c->FreeCrateCountDownTxt->GetGameObject(), {kCrateX, -60}, {kCrateWidth - 20, 40});
  c->FreeCrateCountDownImg = T::AddPanel(c->FreeCrateGO, "FreeCrateFill", Color(0.2f, 0.8f, 0.3f, 1));
  T::Place(c->FreeCrateCountDownImg->GetGameObject(), {kCrateX, -95}, {kCrateWidth - 30, 12});
  c->FreeCrateCountDownImg->type = ImageType::Filled;
  // Free gold.
  c->FreeGoldGO = body("FreeGold");
  c->FreeGoldButton = T::AddButton(c->FreeGoldGO, "FreeGoldButton", Str(""));
  // Left of the spin button too, as the chest panel's button stands.
  T::Place(c->FreeGoldButton->GetGameObject(), {kCrateX, 0}, {kCrateWidth, 240});
  // A child of the button, so its position counts from the button's middle: x is 0 here, not
  // kCrateX.
  c->ViewAdsTxt = label(c->FreeGoldButton->GetGameObject(), "ViewAds", {0, -80}, 26);
  T::Place(c->ViewAdsTxt->GetGameObject(), {0, -80}, {kCrateWidth - 20, 40});
  // Remove-ads, for the two products.
  c->RemoveAdsObj = body("RemoveAds10");
  c->removeAdsButton = T::AddButton(c->RemoveAdsObj, "removeAdsButton", UITextContent::GetI2(Str("ui_remove_ads")));
  T::Place(c->removeAdsButton->GetGameObject(), {0, 0}, {440, 240});
  c->priceTxtID10 = label(c->RemoveAdsObj, "Price", {0, -80}, 26);
  c->RemoveAdsObjID25 = body("RemoveAds25");
  c->removeAdsButtonID25 =
      T::AddButton(c->RemoveAdsObjID25, "removeAdsButton", UITextContent::GetI2(Str("ui_remove_ads")));
  T::Place(c->removeAdsButtonID25->GetGameObject(), {0, 0}, {440, 240});
  c->priceTxtID25 = label(c->RemoveAdsObjID25, "Price", {0, -80}, 26);
  // The Christmas gun.
  c->NoelObj = body("Noel");
  c->iconNoelImg = T::AddPanel(c->NoelObj, "Icon", Color(0.8f, 0.1f, 0.1f, 1));
  T::Place(c->iconNoelImg->GetGameObject(), {-120, 20}, {160, 100});
  c->titleTxt = label(c->NoelObj, "Title", {0, 100}, 28);
  c->saleNoelTxt = label(c->NoelObj, "Sale", {150, 60}, 26);
  c->oldPriceNoelTxt = label(c->NoelObj, "OldPrice", {120, 20}, 24);
  struck(c->oldPriceNoelTxt);
  c->currentPriceNoelTxt = label(c->NoelObj, "CurrentPrice", {120, -20}, 26);
  c->countDownNoelTxt = label(c->NoelObj, "CountDown", {0, -100}, 24);
  Ref<Button> noelBuy = T::AddButton(c->NoelObj, "buyNoelButton", UITextContent::GetI2(Str("ui_view")));
  T::Place(noelBuy->GetGameObject(), {0, -60}, {200, 50});
  c->buyNoelButton.push_back(noelBuy);
  // The shop event.
  c->DailyEventGO = body("DailyEvent");
  // Added first, so the pictures and texts that follow are drawn over it.
  c->DailyEventBGImg = T::AddPanel(c->DailyEventGO, "Background", Color(0.15f, 0.2f, 0.35f, 1));
  RectTransform::Of(c->DailyEventBGImg->GetTransform().Get())->Stretch();
  c->DailyEventIconImg = T::AddPanel(c->DailyEventGO, "Icon", Color(0.9f, 0.75f, 0.2f, 1));
  T::Place(c->DailyEventIconImg->GetGameObject(), {-150, 10}, {120, 120});
  c->DailyEventTitleTxt = label(c->DailyEventGO, "Title", {0, 100}, 28);
  c->DailyEventContentTxt = label(c->DailyEventGO, "Content", {60, 40}, 24);
  c->DailyEventContent2Txt = label(c->DailyEventGO, "Content2", {60, 0}, 22);
  struck(c->DailyEventContent2Txt);
  c->DailyEventCountDownTxt = label(c->DailyEventGO, "CountDown", {0, -100}, 22);
  c->ViewButton = T::AddButton(c->DailyEventGO, "ViewButton", UITextContent::GetI2(Str("ui_view")));
  T::Place(c->ViewButton->GetGameObject(), {-110, -55}, {180, 50});
  c->BuyButton = T::AddButton(c->DailyEventGO, "BuyButton", Str(""));
  T::Place(c->BuyButton->GetGameObject(), {110, -55}, {180, 50});
  c->DailyEventPriceTxt = label(c->BuyButton->GetGameObject(), "Price", {0, 0}, 22);
  // Made after DailyEvent and beside it, not inside, so it is drawn above that panel and needs its
  // own hiding in UpdateContent.
  c->RewardsGO = body("Rewards");
  for (int i = 0; i < 2; ++i) {
    Ref<C_ItemReward> cell = E_ItemReward::Create(c->RewardsGO->GetTransform(), "ItemReward" + std::to_string(i), 0);
    T::Place(cell->GetGameObject(), {static_cast<float>(-80 + 160 * i), 30}, {140, 140});
    c->ItemRewards.push_back(cell);
  }
  // Last, so it stays above whichever panel is shown.
  c->slotMachineButton = T::AddButton(root, "SlotMachineButton", UITextContent::GetI2(Str("ui_spin")));
  T::Place(c->slotMachineButton->GetGameObject(), {170, 95}, {110, 50});
  return c;
}

// ---- page dots -----------------------------------------------------------------------------

void EventPanelNoti::SetEventPanelNoti(int32_t CurrentPanle, int32_t TotalPanel) {
  // A single page needs no dots, so they are hidden and the rest is skipped.
  if (TotalPanel == 1) {
    for (const Ref<Image>& dot : ListCellItem)
      if (dot) dot->GetGameObject()->SetActive(false);
    return;
  }
  const size_t total = TotalPanel > 0 ? static_cast<size_t>(TotalPanel) : 0;
  // Spare dots are hidden, not destroyed: with 8 dots and 5 pages, dots 0 to 4 are on and 5 to 7
  // off.
  if (total < ListCellItem.size()) {
    for (size_t i = 0; i < ListCellItem.size(); ++i)
      if (ListCellItem[i]) ListCellItem[i]->GetGameObject()->SetActive(i < total);
  } else if (total > ListCellItem.size()) {
    // Without a template the loop does not start, and the row keeps the dots it has.
    while (cellItem && ListCellItem.size() < total) {
      Ref<GameObject> dot = EngineObject::Instantiate(cellItem, GetGameObject()->GetTransform(), false);
      ListCellItem.push_back(dot->GetComponent<Image>());
    }
    for (const Ref<Image>& dot : ListCellItem)
      if (dot) dot->GetGameObject()->SetActive(true);
  }
  for (size_t i = 0; i < ListCellItem.size(); ++i) {
    // Caught for each dot, so a broken one is logged and the others are still set.
    try {
      const Ref<Image>& dot = ListCellItem.at(i);
      if (!dot) throw std::runtime_error("the dot is gone");
      Ref<Image> lit;
      // The search also returns the dot's own image, so the light is the first image that is not
      // the dot itself.
      for (const Ref<Image>& image : dot->GetGameObject()->GetComponentsInChildren<Image>(true))
        if (image != dot) {
          lit = image;
          break;
        }
      if (!lit) throw std::runtime_error("the dot has no light");
      lit->SetEnabled(static_cast<int32_t>(i) == CurrentPanle);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("SetEventPanelNoti error ") + e.what());
    }
  }
}
