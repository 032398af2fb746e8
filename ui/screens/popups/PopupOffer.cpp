/*
 * Runs a queue of sale pages in stages held by getWeaponList: 0 gold, 1 weapons, 2 starter packs,
 * with the remove-ads page standing apart. Init chooses between remove-ads and GetOtherEvent,
 * which loads the lists and finds the first stage. HandleSelectionPageChangedEvent draws the page
 * for showIndex, and CancelButtonClicked goes on to the next page, the next stage or the end.
 * Count-downs, purchases and the closing cash shop also go on through CancelButtonClicked. Mail
 * and model arrivals hold the popup weakly and do nothing once it is gone.
 */
#include "ui/screens/popups/PopupOffer.h"

#include <algorithm>
#include <cmath>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "services/ApiEnvelopes.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/StorePrices.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// The registry include reads these four macros, so all of them must be set before it. They are
// undefined right after, because the second message set below defines the same names.
#define SHOREHOLD_UI_SET SocketO_LPopupOffer
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOfferRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LPopupOffer
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupOfferRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

namespace {

using Popup = C_LPopupOffer;
using BuyAnswer = Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::BuyWeaponResponseData>>>;
using MailAnswer = Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::GetMailPurchaseResponseData>>>;

// A missing text field is skipped, so one absent label does not stop the rest of a page from being
// filled.
void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// Switches the toggle's whole object, so its caption goes with it.
void SetShown(const Ref<Toggle>& t, bool on) {
  if (t && t->GetGameObject()) t->GetGameObject()->SetActive(on);
}

void Size(const Ref<Image>& box, Vector2 size) {
  if (box && box->Rect()) box->Rect()->SetSizeDelta(size);
}

// Reads the second entry of the event's parameters, which the pages use as a weapon or product id.
// A missing event, a missing list or fewer than two entries give 0: {3, 7} gives 7 and {3} gives
// 0.
int32_t Param1(const Popup::EventRef& e) {
  return e && e->Parameters && e->Parameters->size() > 1 ? (*e->Parameters)[1] : 0;
}

// Only the first effect of an event is looked at. Null stands for a missing event or an empty
// list, and GetDiscountWeaponEvent turns that into a discount of 0.
Ref<CM::RewardItem> FirstEffect(const Popup::EventRef& e) {
  return e && e->ItemEffects && !e->ItemEffects->empty() ? e->ItemEffects->front() : nullptr;
}

// Needs a non-null event, unlike the two readers above. A start at 10:00 with a life of 24 hours
// ends at 10:00 the next day.
DateTime EndOf(const Popup::EventRef& e) { return e->TimeStart.AddHours(e->LifeTimeHour); }

// The price text of a configured real-money product: the store's, else "$" and its store price.
Str PriceText(const Ref<CM::IAPProduct>& product) {
  if (!product) return Str("");
  Str text = StorePrices::TextOf(product->ProductID);
  if (!text.IsNullOrEmpty()) return text;
  // The store record is looked up by the product's ID, while the store's own text above goes by
  // its ProductID. The invariant culture keeps the point and two decimals in any language, so 5
  // reads "$5.00".
  if (Ref<CM::StoreProduct> store = ConfigDataHelper::GetStoreProductById(product->ID))
    return Str("$" + NumberFormat::Format(static_cast<double>(store->AndroidPrice), "F2", CultureInfo::Invariant()));
  return Str("");
}

// The same order as PriceText, for a record that already is a store product. Its key for the
// store's text is IndipendentID, the field EventDisplay also matches with a product's ProductID.
Str StorePriceText(const Ref<CM::StoreProduct>& store) {
  if (!store) return Str("");
  Str text = StorePrices::TextOf(store->IndipendentID);
  if (!text.IsNullOrEmpty()) return text;
  return Str("$" + NumberFormat::Format(static_cast<double>(store->AndroidPrice), "F2", CultureInfo::Invariant()));
}

// The buy-button label inside a button: its text child.
Ref<Text> LabelOf(const Ref<Button>& b) {
  // A button without an object gives null, which Write accepts, so callers can pass the result
  // straight on.
  if (!b || !b->GetGameObject()) return nullptr;
  return b->GetGameObject()->GetComponentInChildren<Text>();
}

// The answer of a future whose result is ignored.
struct IgnoredCall {
  // The call object has its own reference to the message set, so the worker does not reach through
  // the popup, which may be destroyed while the call runs.
  Ref<SocketI_LPopupOffer> in;
  // Filled in by AcceptLastChance only; RemoveAd does not read it and leaves it null.
  Ref<RQ::UpdateEventLastShowRequestData> lastShow;
  void RemoveAd() {
    if (in && in->UpdateRemoveAd) in->UpdateRemoveAd->Call();
  }
  void LastShow() {
    if (in && in->UpdateEventLastShow) in->UpdateEventLastShow->Call(lastShow);
  }
  // Ends a failure here. The page has moved on or closed by then, and nothing waits for the
  // result.
  void Ignore(std::exception_ptr) {}
};

struct BuyWeaponCall {
  // Both fields must be set before the call starts, because Run tests neither of them.
  Ref<SocketI_LPopupOffer> in;
  Ref<RQ::BuyWeaponRequestData> request;
  BuyAnswer Run() { return in->BuyWeapon->Call(request); }
};

struct MailCall {
  // Run is called on a worker, so the struct carries the message set alone and touches none of the
  // popup's fields.
  Ref<SocketI_LPopupOffer> in;
  MailAnswer Run() { return in->GetMailPurchases->Call(); }
};

// The purchase mails handed over on the main loop while the popup exists.
struct MailArrival {
  // Weak, so a slow answer does not keep a closed popup alive.
  std::weak_ptr<C_LPopupOffer> popup;
  MailAnswer answer;
  // Apply takes mails that a change message brought and may turn the page. Kept takes the answer
  // to the popup's own request and only stores it.
  void Apply() {
    std::shared_ptr<C_LPopupOffer> p = popup.lock();
    if (!p || p->IsDestroyed() || !answer) return;
    p->ApplyMailPurchases(answer->Data);
  }
  void Kept(const MailAnswer& a) {
    std::shared_ptr<C_LPopupOffer> p = popup.lock();
    if (p && !p->IsDestroyed() && a) p->OnGetMailPurchaseSuccess(a);
  }
  void Ignore(std::exception_ptr) {}
};

// A model template's arrival, for the popup that asked while it exists.
struct ModelArrival {
  std::weak_ptr<C_LPopupOffer> popup;
  void Deliver(Ref<GameObject> model) {
    std::shared_ptr<C_LPopupOffer> p = popup.lock();
    // lock() alone is not enough: some other reference can still hold a popup that has already
    // been destroyed, so IsDestroyed is asked as well.
    if (p && !p->IsDestroyed()) p->LoadWeaponDone(std::move(model));
  }
};

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void C_LPopupOffer::OnComponentAwake() {
  myCanvas = GetComponent<::Canvas>();
  // Starts the time limit that OnComponentUpdate compares with LifeTimeMax.
  TimeToShow = Time::RealtimeSinceStartup();
}

// The layer messages pause and resume the paging around the cash shop, and the mail message
// reports purchases. The bindings hold a bare this, so each one registered here has to be taken
// back in SocketUnlink.
void C_LPopupOffer::SocketLink() {
  SocketO->LayerCreate->Register(Bind<&C_LPopupOffer::OnCashShopCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_LPopupOffer::OnCashShopDestroy>(this));
  SocketO->OnMailPurchasesResponseDataChange->Register(Bind<&C_LPopupOffer::OnMailPurchasesResponseDataChange>(this));
}

void C_LPopupOffer::SocketUnlink() {
  if (!SocketO) return;
  if (SocketO->LayerCreate) SocketO->LayerCreate->UnRegister();
  if (SocketO->LayerDestroy) SocketO->LayerDestroy->UnRegister();
  if (SocketO->OnMailPurchasesResponseDataChange) SocketO->OnMailPurchasesResponseDataChange->UnRegister();
}

void C_LPopupOffer::OnComponentCreate() {
  // Nothing is filled when the layer below does not fit. ValidateLayer has then already asked for
  // the close.
  if (ValidateLayer()) {
    FxHandle();
    if (!initDone) Init();
  }
  Ref<C_LPopupOffer> self = SelfRef(this);
  // Only the remove-ads buttons are wired here. The other pages wire theirs while they are filled,
  // because the handler depends on the event shown.
  if (noByAdBtn) noByAdBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::NoByAdBtnClicked>(self));
  for (const Ref<Button>& b : byAdBtn)
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::byAdBtnClicked>(self));
}

// A time limit for a popup whose Init did not run to its end, because the layer below was refused
// or a call inside it threw. initDone is set before Close, so the close is asked for once and not
// on every frame.
void C_LPopupOffer::OnComponentUpdate() {
  if (initDone) return;
  if (Time::RealtimeSinceStartup() - TimeToShow > LifeTimeMax) {
    initDone = true;
    Close();
  }
}

void C_LPopupOffer::OnComponentDestroy() {
  ReleaseRenderTexture();
  // listeningWeapon_ names the weapon whose download reports to this popup, with 0 for none. The
  // listener holds a bare this, so if it stayed registered, the next progress call would reach a
  // destroyed object.
  if (listeningWeapon_ != 0)
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      assets->RemoveWeaponListener(listeningWeapon_, Bind<&C_LPopupOffer::DonwloadProgress>(this));
  listeningWeapon_ = 0;
  SocketO->Dispose();
  SocketI->Dispose();
  if (noByAdBtn) noByAdBtn->onClick.RemoveAllListeners();
  for (const Ref<Button>& b : byAdBtn)
    if (b) b->onClick.RemoveAllListeners();
}

// Only publishes the wish to hide. The code after a Close call still runs, and callbacks may still
// come in, which is why many of them test IsDestroyed.
void C_LPopupOffer::Close() {
  if (SocketO && SocketO->HideThis) SocketO->HideThis->Publish();
}

bool C_LPopupOffer::ValidateLayer() {
  // The offer may stand on an empty stack, the main menu, the campaign or the news feed. Over any
  // other layer it closes itself and returns false, and the caller then skips Init. The campaign
  // layer is matched by name, so its type is not needed here.
  Ref<E_VMF_UI_Layer> under = AskStack<StackQuery::GetPreLayer>(*this)->Call();
  if (!under || under.Is<E_LMainMenu>() || LayerType::Named("E_LCampaign").Matches(under) ||
      under.Is<E_LPopupNewFeed>())
    return true;
  Close();
  return false;
}

void C_LPopupOffer::FxHandle() {
  // The toolkit has no particle renderers or sprite masks: the canvases inside the popup are what
  // could draw under its own, so they are lifted above it.
  if (!myCanvas) return;
  // Inactive canvases are included, so a page that is still hidden is lifted too. With the popup
  // at order 5, all the canvases inside it get 6.
  for (const Ref<::Canvas>& canvas : GetGameObject()->GetComponentsInChildren<::Canvas>(true))
    if (canvas && canvas != myCanvas) canvas->SetSortingOrder(myCanvas->SortingOrder() + 1);
}

// ---- filling -------------------------------------------------------------------------------

void C_LPopupOffer::Init() {
  bool removeAds = false;
  try {
    auto profile = SocketI->GetProfile->Call();
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    // IsShowNoAd has to stay last: it stores today's date when it says yes. The tests before it
    // keep the day from being used up when the page would not be shown anyway.
    removeAds = profile && profile->Data && !profile->Data->ShowAd && player && player->AdEndGameShowed &&
                !player->HavePurchase && IsShowNoAd();
  } catch (const std::exception&) {
    // A failed profile call means no remove-ads page, and the popup goes on to the other offers.
    removeAds = false;
  }
  if (removeAds)
    ShowRemoveAds();
  else
    GetOtherEvent();
  // Set after the filling, so that if GetOtherEvent throws, the time limit in OnComponentUpdate
  // still closes the popup.
  initDone = true;
}

// Says yes at most once per calendar day, and saying yes uses up that day. Asked at 9:00 and again
// at 21:00, it gives true and then false; after midnight it gives true again.
bool C_LPopupOffer::IsShowNoAd() {
  // The day is stored as an ISO date and compared whole: a culture's own date format may not
  // read back under another culture, and comparing the day of the month alone would keep the
  // offer away for good on the same day of every later month.
  const Str stored = PlayerPrefs::GetString(kNoAdDateKey);
  const DateTime today = DateTime::Now().Date();
  const Str todayText(today.ToIsoString());
  if (!stored.IsNullOrEmpty()) {
    try {
      if (DateTime::ParseIso(stored.ValueOr("")).Date() == today) return false;
    } catch (const std::exception&) {
      // An unreadable day counts as another day.
    }
  }
  PlayerPrefs::SetString(kNoAdDateKey, todayText);
  return true;
}

void C_LPopupOffer::ShowRemoveAds() {
  SetShown(contentGoldObj, false);
  SetShown(contentWeaponObj, false);
  SetShown(contentStartPackObj, false);
  SetShown(contentAdObj, true);
  // Ids 10 and 25 have a price block each, and the template creates both hidden. Only the block of
  // the configured id appears, and only when its product record is found.
  const int32_t id = ConfigDataHelper::UseRemoveAdId();
  if (id == 10) {
    if (Ref<CM::IAPProduct> p = ConfigDataHelper::GetIAPProductByID(10)) {
      Write(priceTxtID10, Str("Only " + PriceText(p).ValueOr("")));
      SetShown(removeAdsID10, true);
    }
  } else if (id == 25) {
    if (Ref<CM::IAPProduct> p = ConfigDataHelper::GetIAPProductByID(25)) {
      Write(priceTxtID25, PriceText(p));
      SetShown(removeAdsId25, true);
      OnUpdateContent();
    }
  }
}

void C_LPopupOffer::OnUpdateContent() {
  Ref<CM::IAPProduct> p = ConfigDataHelper::GetAPProductById(10);
  if (!p || !p->Rewards) return;
  bool gold = false, cash = false;
  // The first Currency reward of each kind fills its label and the flags shut out later ones: item
  // 1 with 500 and then item 1 with 200 shows 500. Item 1 goes to the gold label, item 2 to the
  // cash label.
  for (const Ref<CM::RewardItem>& r : *p->Rewards) {
    if (!r || r->RewardType != CE::RewardType::Currency) continue;
    if (r->ItemId == 1 && !gold) {
      Write(goldRewardTxt, ConfigDataHelper::GetCurrencyFormat(r->QuantityMin));
      gold = true;
    } else if (r->ItemId == 2 && !cash) {
      Write(cashRewardTxt, ConfigDataHelper::GetCurrencyFormat(r->QuantityMin));
      cash = true;
    }
  }
}

// Publishes the purchase, sends UpdateRemoveAd from a worker and closes, waiting for neither of
// them.
void C_LPopupOffer::byAdBtnClicked() {
  SocketO->BuyProduct->Publish(ConfigDataHelper::UseRemoveAdId());
  auto call = std::make_shared<IgnoredCall>();
  call->in = SocketI;
  Workers::Run(Delegate<void()>(Bind<&IgnoredCall::RemoveAd>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&IgnoredCall::Ignore>(call)));
  Close();
}

void C_LPopupOffer::NoByAdBtnClicked() {
  // A plain no only closes the popup. UpdateRemoveAd is sent just when the player has also
  // switched the toggle on.
  if (noAdsDontShowAgain && noAdsDontShowAgain->IsOn()) {
    auto call = std::make_shared<IgnoredCall>();
    call->in = SocketI;
    Workers::Run(Delegate<void()>(Bind<&IgnoredCall::RemoveAd>(call)))
        .OnError(Delegate<void(std::exception_ptr)>(Bind<&IgnoredCall::Ignore>(call)));
  }
  Close();
}

// ---- paging --------------------------------------------------------------------------------

void C_LPopupOffer::GetOtherEvent() {
  // The account feeds the damage comparison and the affordability checks. When the answer is
  // missing, PlayerData stays null: the comparison is then made with 0 and a gold purchase counts
  // as not affordable.
  auto account = SocketI->GetAccount->Call();
  PlayerData = account ? account->Data : nullptr;
  TryWeaponEvents = SocketI->GetTryWeaponEvents->Call();
  // Try-weapon offers shut out all the others. They run through the weapon stage, and
  // CancelButtonClicked closes after the last one instead of going on to starter packs.
  if (TryWeaponEvents && !TryWeaponEvents->empty()) {
    TempEvents = TryWeaponEvents;
    getWeaponList = 1;
    GetMailPurchases();
  } else {
    GoldEvents = SocketI->GetGoldEvents->Call();
    TempEvents = GoldEvents;
    getWeaponList = 0;
    // A list of the popup's own that is never null, so the emptiness tests below need no null
    // check. A null answer just leaves it empty.
    WeaponEvents = NewList<EventRef>();
    if (Events w = SocketI->GetWeaponEvents->Call()) WeaponEvents->assign(w->begin(), w->end());
    SpecialEvents = SocketI->GetSpecialEvents->Call();
    // Sorts the special events into one list per ParentId. The walk goes from back to front, so
    // both the groups and the events inside them come out reversed: parents 1, 1, 2, 2 give the
    // group of 2 first and then the group of 1.
    GroupSpecialEvents.clear();
    if (SpecialEvents)
      for (auto it = SpecialEvents->rbegin(); it != SpecialEvents->rend(); ++it) {
        if (!*it) continue;
        auto group = std::find_if(GroupSpecialEvents.begin(), GroupSpecialEvents.end(),
                                  [&](const auto& g) { return g.first == (*it)->ParentId; });
        if (group == GroupSpecialEvents.end()) {
          GroupSpecialEvents.emplace_back((*it)->ParentId, NewList<EventRef>());
          group = std::prev(GroupSpecialEvents.end());
        }
        group->second->push_back(*it);
      }
    // Asked for even when gold pages come first, because the answer arrives later from a worker
    // and the weapon pages need it to drop offers already bought.
    if (!WeaponEvents->empty()) GetMailPurchases();
    // Looks for the first stage with something in it: without gold events it starts at the
    // weapons, and without weapons at the starter packs. When all are empty, TempEvents is the
    // empty weapon list and the popup closes below.
    if (!GoldEvents || GoldEvents->empty()) {
      getWeaponList = 1;
      TempEvents = WeaponEvents;
      if (TempEvents->empty()) {
        getWeaponList = 2;
        if (!GroupSpecialEvents.empty()) TempEvents = GroupSpecialEvents[static_cast<size_t>(showIndex)].second;
      }
    }
  }
  if (TempEvents && !TempEvents->empty())
    HandleSelectionPageChangedEvent();
  else
    Close();
}

void C_LPopupOffer::HandleSelectionPageChangedEvent() {
  // All three blocks go off first and one comes back, so the page before never shows through.
  SetShown(contentGoldObj, false);
  SetShown(contentWeaponObj, false);
  SetShown(contentStartPackObj, false);
  // In stages 0 and 1 showIndex counts events inside TempEvents. In stage 2 it counts groups while
  // TempEvents is a single group, so this bound says nothing there and the switch goes on.
  if (!TempEvents || !VMF_Helper::InBounds(showIndex, static_cast<int32_t>(TempEvents->size()))) {
    if (getWeaponList != 2) return CancelButtonClicked();
  }
  switch (getWeaponList) {
    case 0:
      SetShown(contentGoldObj, true);
      UpdateGoldContent((*TempEvents)[static_cast<size_t>(showIndex)]);
      break;
    case 1:
      SetShown(contentWeaponObj, true);
      UpdateWeaponContent((*TempEvents)[static_cast<size_t>(showIndex)]);
      break;
    default:
      // The starter page is drawn only for a group of exactly three events. For any other size the
      // index has to be raised here, or CancelButtonClicked would pick the same group again
      // without end.
      if (TempEvents && TempEvents->size() == 3) {
        SetShown(contentStartPackObj, true);
        UpdateSpecialContent(TempEvents);
      } else {
        ++showIndex;
        CancelButtonClicked();
      }
      break;
  }
}

// The common way onward for the no buttons, the count-downs, purchases and skipped events. The
// fillers have already raised showIndex, so it is compared here and not raised. With one gold
// event, showIndex is 1 after its page and 1 < 1 fails, so the stage becomes 1, the index 0, and
// the first weapon event is drawn.
void C_LPopupOffer::CancelButtonClicked() {
  // While the cash shop is open no page turns, not even when a count-down ends. OnCashShopDestroy
  // clears the flag and calls this function again.
  if (cashShopCreate || IsDestroyed()) return;
  if (getWeaponList == 0 || getWeaponList == 1) {
    if (TempEvents && showIndex < static_cast<int32_t>(TempEvents->size())) return HandleSelectionPageChangedEvent();
  } else if (showIndex < static_cast<int32_t>(GroupSpecialEvents.size())) {
    TempEvents = GroupSpecialEvents[static_cast<size_t>(showIndex)].second;
    return HandleSelectionPageChangedEvent();
  }
  // The stage is over. Try-weapon offers are a stage of their own: nothing follows them.
  const bool tryWeapons = TryWeaponEvents && !TryWeaponEvents->empty();
  // The function calls itself after each change of stage, so an empty stage is passed through at
  // once. This ends because getWeaponList only rises here, and at 2 with no group left neither
  // branch applies.
  if (getWeaponList == 0) {
    getWeaponList = 1;
    showIndex = 0;
    TempEvents = WeaponEvents ? WeaponEvents : NewList<EventRef>();
    return CancelButtonClicked();
  }
  if (getWeaponList == 1 && !tryWeapons) {
    getWeaponList = 2;
    showIndex = 0;
    if (!GroupSpecialEvents.empty()) TempEvents = GroupSpecialEvents.front().second;
    return CancelButtonClicked();
  }
  // Stopped before the close, so the count-down cannot call back into a popup that is on its way
  // out.
  StopCountDowns();
  Close();
}

void C_LPopupOffer::StopCountDowns() {
  // One handle serves the count-downs of all pages, and counting_ tells whether it holds a started
  // one.
  if (counting_) StopCoroutine(countDown_);
  counting_ = false;
}

// ---- the gold page -------------------------------------------------------------------------

void C_LPopupOffer::UpdateGoldContent(EventRef e) {
  if (!e) return;
  // Raised before the returns that turn the page. Otherwise CancelButtonClicked would come back to
  // the same event again and again.
  ++showIndex;
  // showGoldContent lets a single gold page through. Once one has been shown, every later gold
  // event is passed over and the weapon stage follows.
  if (IsExpired(e) || IsDontShowAgain(e) || showGoldContent) return CancelButtonClicked();
  showGoldContent = true;
  goldEvent_ = e;
  Write(titleTxt, e->Title);
  Ref<AssetsManager> assets = AssetsManager::Instance();
  const int32_t type = static_cast<int32_t>(e->EventType);
  if (rawImage) {
    // Types 1 to 4 take a gold picture named after the second parameter: 3 gives
    // "Sprite/Gold/Gold3", and 0 falls back to "Sprite/Gold/Gold7". Type 5 takes the picture of
    // the weapon with that id. Any other type clears the image.
    if (type >= 1 && type <= 4) {
      const int32_t id = Param1(e) > 0 ? Param1(e) : 7;
      rawImage->sprite = PictureOf(assets ? assets->GetSpriteByName("Sprite/Gold/Gold" + std::to_string(id)) : nullptr);
    } else if (type == 5) {
      rawImage->sprite = PictureOf(assets ? assets->GetImageWeaponById(Param1(e), 0) : nullptr);
    } else {
      rawImage->sprite = nullptr;
    }
  }
  // The running count-down has to be stopped before countDown_ is overwritten. Its handle would be
  // lost otherwise, and it could still turn a page later. The new one gets CancelButtonClicked as
  // its callback.
  StopCountDowns();
  countDown_ = StartCoroutine(ConfigDataHelper::CountDown(EndOf(e), New<UiTextCountdown>(timeTxt),
                                                          Bind<&C_LPopupOffer::CancelButtonClicked>(this), Str("")));
  counting_ = true;
  Ref<C_LPopupOffer> self = SelfRef(this);
  if (noBtn) {
    // The same button serves again and again, so the old listeners go first. Two of them would
    // handle one press twice.
    noBtn->onClick.RemoveAllListeners();
    noBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnGoldDecline>(self));
  }
  // The usual caption. A BuyMoneyX event with a configured product replaces it with the price
  // below.
  Write(LabelOf(byBtn), ButtonContent::BuyNow());
  const Ref<CM::RewardItem> effect = FirstEffect(e);
  if (e->EventType == CE::EventType::BuyMoneyX) {
    Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(Param1(e));
    if (product && product->Rewards && !product->Rewards->empty() && product->Rewards->front()) {
      Write(LabelOf(byBtn), PriceText(product));
      int64_t bonus = 0;
      try {
        // stoll reads the digits at the start and ignores what follows, so "500 x" gives 500. A
        // text that does not begin with a number throws and counts as 0.
        bonus = std::stoll(ConfigDataHelper::GetNameItemOfferByRewardItem(effect).ValueOr("0"));
      } catch (const std::exception&) {
        bonus = 0;  // an effect that is not a gold or cash amount adds nothing to the amount
      }
      // Only the first reward of the product is the base amount. With a base of 1000 and a bonus
      // of 500, the page shows 1500 as the new amount and 1000, struck through, as the old one.
      const int64_t base = product->Rewards->front()->QuantityMin;
      Write(rewardTxt, Str(UITextContent::Now().ValueOr("") + " " + std::to_string(base + bonus) + " " +
                           UITextContent::GOLD().ValueOr("")));
      Write(oldRewardTxt, Str(UITextContent::Old().ValueOr("") + " " + std::to_string(base) + " " +
                              UITextContent::GOLD().ValueOr("")));
      if (oldRewardStrike) oldRewardStrike->SetEnabled(true);
    }
  } else {
    Write(rewardTxt, effect ? ConfigDataHelper::GetNameItemOfferByRewardItem(effect) : Str(""));
    Write(oldRewardTxt, UITextContent::BonusNow());
    if (oldRewardStrike) oldRewardStrike->SetEnabled(false);
  }
  if (byBtn) {
    byBtn->onClick.RemoveAllListeners();
    byBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnGoldBuy>(self));
  }
}

void C_LPopupOffer::OnGoldDecline() {
  EventRef e = goldEvent_;
  CancelButtonClicked();
  SetDontShowAgain(e, goldOfferDontShowAgain);
}

void C_LPopupOffer::OnGoldBuy() {
  const EventRef& e = goldEvent_;
  if (!e) return;
  // The type decides where the press leads: the gold tab of the cash shop, a direct purchase of
  // the product in the second parameter, or the arsenal at that weapon. None of these turns the
  // page. That comes later, for example when the shop closes or the purchase mails change.
  switch (e->EventType) {
    case CE::EventType::BuyMoney:
    case CE::EventType::NotPurchase:
    case CE::EventType::HavePurchase:
      SocketO->ShowCashShop->Publish(ShopTab::Tabs::Gold, 0);
      break;
    case CE::EventType::BuyMoneyX:
    case CE::EventType::BuyStarterPack:
      SocketO->BuyProduct->Publish(Param1(e));
      break;
    case CE::EventType::NotBuyWeapons:
      SocketO->ShowArsenal->Publish(Param1(e));
      break;
    default:
      break;
  }
}

// ---- the weapon page -----------------------------------------------------------------------

bool C_LPopupOffer::Bought(const Ref<CM::Weapon>& weapon) const {
  // An empty ProductID must be refused first: an empty text is found inside every text, so each
  // mail with a product would count as a purchase of this weapon. While no mails have arrived, the
  // answer is no.
  if (!weapon || weapon->ProductID.IsNullOrEmpty() || !MailPurchases || !MailPurchases->Mails) return false;
  const std::string product = weapon->ProductID.ValueOr("");
  return std::any_of(MailPurchases->Mails->begin(), MailPurchases->Mails->end(), [&](const auto& m) {
    // The mail's product only has to contain the weapon's, so a mail for "gun.a.sale" also counts
    // as a purchase of "gun.a".
    return m && !m->ProductID.IsNullOrEmpty() && m->ProductID.ValueOr("").find(product) != std::string::npos;
  });
}

void C_LPopupOffer::UpdateWeaponContent(EventRef e) {
  ++showIndex;
  const bool tryWeapons = TryWeaponEvents && !TryWeaponEvents->empty();
  const bool expired = e && IsExpired(e);
  // An expired offer is passed over once it has had its last show; until then it still gets a
  // page, even if it was marked as hidden. A running offer is passed over only when marked.
  // Try-weapon offers skip these tests.
  if (!tryWeapons && (!e || (expired && e->IsLastShow) || (!expired && IsDontShowAgain(e))))
    return CancelButtonClicked();
  if (!e) return CancelButtonClicked();
  weaponEvent_ = e;
  Write(weaponNameTxt, e->Title);
  // Kept in a field because ApplyMailPurchases compares it with mails that arrive while its page
  // is open. With no weapon record, the blocks below that need one are skipped.
  currentWeaponInSD = ConfigDataHelper::GetWeaponById(Param1(e));
  const Ref<CM::Weapon>& weapon = currentWeaponInSD;
  if (weapon && Bought(weapon)) {
    // Bought for real money: the offer is over for the rest of the run.
    weapon->ProductID = Str("");
    return CancelButtonClicked();
  }
  if (weapon) {
    SetShown(wallPiercingObj, weapon->PiercingArmorPower > 0);
    Write(wallPiercingTxt, Str(std::to_string(weapon->PiercingArmorPower) + "%"));
    InitArmorFromPool(weapon->Id, weaponRoot);
    CreateWeaponRender();
    const float maxDamage = ExtendedPlayerData::GetWeaponMaxDamage(weapon);
    // Compares with the first equipped weapon in the account's list and stops there. With no
    // account or nothing equipped, the comparison is with 0. A maximum of 120 against 75 shows
    // "+45", and the block is hidden when the offered weapon is not stronger.
    float equipped = 0;
    if (PlayerData && PlayerData->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& info : *PlayerData->WeaponInfos)
        if (info && info->WeaponState == CE::WeaponState::Equipped) {
          equipped = ExtendedPlayerData::GetWeaponDamage(ConfigDataHelper::GetWeaponById(info->WeaponID), info);
          break;
        }
    SetShown(maxDamageObj, maxDamage > equipped);
    Write(maxDamageTxt, Str("+" + std::to_string(static_cast<int64_t>(maxDamage - equipped))));
  }
  Ref<C_LPopupOffer> self = SelfRef(this);
  // Cleared for every offer, so when no branch below adds a handler, the button does not keep the
  // purchase of the weapon before.
  if (byWeaponBtn) byWeaponBtn->onClick.RemoveAllListeners();
  const Ref<CM::RewardItem> effect = FirstEffect(e);
  // An empty ProductID means the weapon is sold for gold, and the effect's amount is its discount
  // in percent. With a ProductID, the effect must name a store product other than the weapon
  // itself, and the sale price comes from that record.
  if (weapon && weapon->ProductID.IsNullOrEmpty()) {
    const float discount = GetDiscountWeaponEvent(e);
    ShowPrice(currentPriceTxt, oldPriceTxt, discoutTxt, weapon->GoldPrice, weapon->OldGoldPrice, discount);
    Write(discoutTxt2, Str(std::to_string(effect ? effect->QuantityMin : 0)));
    if (byWeaponBtn && e->EventType == CE::EventType::NotBuyWeapons)
      byWeaponBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnWeaponBuy>(self));
  } else if (weapon && Param1(e) == weapon->Id && effect && effect->RewardType == CE::RewardType::StoreProduct &&
             effect->ItemId != weapon->Id) {
    if (Ref<CM::StoreProduct> sale = ConfigDataHelper::GetStoreProductById(effect->ItemId)) {
      Write(currentPriceTxt, StorePriceText(sale));
      Write(oldPriceTxt, StorePrices::TextOf(weapon->ProductID));
      // The amount already is the percentage here, so 30 is written as "30%".
      Write(discoutTxt, Str(std::to_string(effect->QuantityMin) + "%"));
      Write(discoutTxt2, Str(std::to_string(effect->QuantityMin)));
      if (byWeaponBtn && byWeaponBtnSource)
        if (Ref<Image> image = byWeaponBtn->GetGameObject()->GetComponent<Image>()) image->sprite = byWeaponBtnSource;
      if (byWeaponBtn && e->EventType == CE::EventType::NotBuyWeapons)
        byWeaponBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnWeaponBuyProduct>(self));
    }
  }
  // Puts the ordinary look back first, because a last-chance page shown earlier may have widened
  // the box and hidden the toggle.
  Size(specialForYouBg, {351, 56});
  SetShown(weaponOfferDontShowAgain, true);
  if (tryWeapons) {
    Write(countDownTxt, UITextContent::ui_one_time_offer());
  } else if (EndOf(e) > RequestResponeHandler::UtcNow()) {
    StopCountDowns();
    countDown_ = StartCoroutine(ConfigDataHelper::CountDown(EndOf(e), New<UiTextCountdown>(countDownTxt),
                                                            Bind<&C_LPopupOffer::CancelButtonClicked>(this), Str("")));
    counting_ = true;
  } else if (!e->IsLastShow) {
    // The offer has run out but has not had its last show. There is no time left to count and
    // nothing to hide for later, so the texts change, the box grows for the longer line and the
    // toggle goes.
    Write(countDownTxt, UITextContent::ui_one_time_offer());
    Write(specialForYouTxt, UITextContent::ui_sale_popup_expire());
    Size(specialForYouBg, {700, 56});
    SetShown(weaponOfferDontShowAgain, false);
  }
  if (notByBtn) {
    notByBtn->onClick.RemoveAllListeners();
    notByBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnWeaponDecline>(self));
  }
}

void C_LPopupOffer::OnWeaponDecline() {
  EventRef e = weaponEvent_;
  if (!e) return;
  // Each state of the offer has its own way out. Try-weapon offers and expired ones ask through a
  // confirm popup first, and the page moves on only from its callback. A running offer is left at
  // once.
  if (TryWeaponEvents && !TryWeaponEvents->empty()) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::ui_purchase_tryweapon_cancel(),
                                                        Bind<&C_LPopupOffer::HideThis>(SelfRef(this)), Action());
  } else if (IsExpired(e)) {
    SocketO->ShowPopupConfirmWithAction->Publish(PopupConfirmEnum::LastChange,
                                                 Bind<&C_LPopupOffer::OnWeaponLastChance>(SelfRef(this)));
  } else {
    // Turning the page overwrites weaponEvent_ with the next offer, so the copy in e is what gets
    // marked. The toggle still holds the player's choice afterwards, since filling a page shows or
    // hides it but does not change its state.
    CancelButtonClicked();
    SetDontShowAgain(e, weaponOfferDontShowAgain);
  }
}

void C_LPopupOffer::OnWeaponLastChance() {
  // Called from the confirm popup, which may outlive this one.
  if (!IsDestroyed()) AcceptLastChance(weaponEvent_, 0);
}

void C_LPopupOffer::OnWeaponBuy() { HandlePurchaseWeapon(weaponEvent_); }

void C_LPopupOffer::OnWeaponBuyProduct() {
  if (Ref<CM::RewardItem> effect = FirstEffect(weaponEvent_)) SocketO->BuyProduct->Publish(effect->ItemId);
}

void C_LPopupOffer::HideThis() {
  if (IsDestroyed()) return;
  if (TryWeaponEvents) TryWeaponEvents->clear();
  Close();
}

void C_LPopupOffer::ShowPrice(const Ref<Text>& current, const Ref<Text>& old, const Ref<Text>& discount, int32_t price,
                              int32_t oldPrice, float d) {
  // A share that takes nothing off (or everything) is no discount, as the purchase charges it.
  if (oldPrice != 0 || ConfigDataHelper::GetDiscountedGoldPrice(price, d) == price) {
    Write(current, ConfigDataHelper::GetCurrencyFormat(price));
    Write(old, oldPrice == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPrice));
    if (oldPrice == 0) return Write(discount, Str(""));
    // Worked out from the two prices: 750 against 1000 gives 250 / 1000 * 100, shown as "25%".
    // Fractions are cut off, not rounded. The return above for an old price of 0 keeps this
    // division possible.
    const float off = static_cast<float>(oldPrice - price) / static_cast<float>(oldPrice) * 100.0f;
    Write(discount, Str(std::to_string(static_cast<int32_t>(std::trunc(off))) + "%"));
    return;
  }
  Write(old, ConfigDataHelper::GetCurrencyFormat(price));
  Write(current, ConfigDataHelper::GetCurrencyFormat(ConfigDataHelper::GetDiscountedGoldPrice(price, d)));
  Write(discount, Str(std::to_string(static_cast<int32_t>(std::trunc(d * 100.0f))) + "%"));
}

// The effect stores whole percent and the price functions take a share, so 25 becomes 0.25. An
// event without effects gives 0.
float C_LPopupOffer::GetDiscountWeaponEvent(const EventRef& e) {
  Ref<CM::RewardItem> effect = FirstEffect(e);
  return effect ? static_cast<float>(effect->QuantityMin) / 100.0f : 0.0f;
}

bool C_LPopupOffer::CheckPurchase(const CM::Currency& price) const {
  Ref<CM::AccountInfo> account = PlayerData ? PlayerData->AccountInfo : nullptr;
  // Without an account neither cash nor gold is enough. A price in any other currency passes.
  switch (price.CurrencyId) {
    case CE::CurrencyId::Cash:
      return account && account->Cash >= price.Quantity;
    case CE::CurrencyId::Gold:
      return account && account->Gold >= price.Quantity;
    default:
      return true;
  }
}

bool C_LPopupOffer::CheckPurchaseWeapon(const CM::Currency& price, float d) const {
  if (price.CurrencyId != CE::CurrencyId::Gold) return CheckPurchase(price);
  Ref<CM::AccountInfo> account = PlayerData ? PlayerData->AccountInfo : nullptr;
  // Uses the same price function as ShowPrice, so the amount checked is the discounted amount the
  // page shows.
  return account && account->Gold >= ConfigDataHelper::GetDiscountedGoldPrice(price.Quantity, d);
}

void C_LPopupOffer::HandlePurchaseWeapon(EventRef e) {
  if (!e) return;
  const int32_t id = Param1(e);
  // Offline, a weapon whose files are not on the device is refused before any price check or
  // server call.
  if (Network::InternetReachability() == NetworkReachability::NotReachable && !AssetsManager::HaveFmWeapon(id)) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(id);
  if (!weapon) return;
  CM::Currency price;
  price.CurrencyId = CE::CurrencyId::Gold;
  price.Quantity = weapon->GoldPrice;
  // The same split as in ShowPrice: a weapon with an old price already carries its reduction in
  // GoldPrice, so the event's share is not taken off a second time.
  const bool affordable = (weapon->OldCashPrice != 0 || weapon->OldGoldPrice != 0)
                              ? CheckPurchase(price)
                              : CheckPurchaseWeapon(price, GetDiscountWeaponEvent(e));
  if (!affordable) {
    SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
    return;
  }
  auto call = std::make_shared<BuyWeaponCall>();
  call->in = SocketI;
  call->request = New<RQ::BuyWeaponRequestData>();
  call->request->WeaponID = id;
  call->request->CashBy = false;
  // The shared server-call form: one purchase in flight, the overlay, and the answer's code table
  // (602 locked, 627 more cash, 628 more gold) on the main loop while the popup exists.
  ServerCall::Start<SocketO_LPopupOffer, BuyAnswer>(SelfRef(this), "BuyWeapon", SocketO,
                                                    Delegate<BuyAnswer()>(Bind<&BuyWeaponCall::Run>(call)),
                                                    Bind<&C_LPopupOffer::OnPurchaseWeaponSuccess>(this));
}

void C_LPopupOffer::OnPurchaseWeaponSuccess(BuyAnswer answer) {
  if (IsDestroyed() || !answer) return;
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  CancelButtonClicked();
}

// ---- the preview ---------------------------------------------------------------------------

void C_LPopupOffer::InitArmorFromPool(int32_t itemId, Ref<Transform> parent) {
  // Remembered because the model arrives later, and InitWeaponModel and LoadWeaponDone read these
  // two instead of getting them as arguments.
  itemIdCache = itemId;
  parentCache = parent;
  SetShown(assetBundleLoading ? assetBundleLoading->GetGameObject() : nullptr, false);
  if (parent) {
    // The model shown so far is hidden at once, and its parent too. LoadWeaponDone switches the
    // parent on again when the new model is there.
    for (const Ref<Transform>& child : parent->Children())
      if (child && child->GetGameObject()) child->GetGameObject()->SetActive(false);
    if (parent->GetGameObject()) parent->GetGameObject()->SetActive(false);
  }
  if (AssetsManager::HaveFmWeapon(itemId)) {
    InitWeaponModel();
    SetShown(E_OfflineMode, false);
    return;
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return SetShown(E_OfflineMode, true);
  // The popup listens to one weapon at a time. The old listener is removed before the new one is
  // added, and a refused listener is stored as 0, so nothing is removed later that was never
  // added.
  if (listeningWeapon_ != itemId) {
    if (listeningWeapon_ != 0)
      assets->RemoveWeaponListener(listeningWeapon_, Bind<&C_LPopupOffer::DonwloadProgress>(this));
    listeningWeapon_ = assets->AddWeaponListener(itemId, Bind<&C_LPopupOffer::DonwloadProgress>(this)) ? itemId : 0;
  }
  // The listener is already in place at this point, so this early return still lets progress reach
  // the bar.
  if (assets->HaveFmWeaponDownload(itemId)) return;
  if (!assets->DownloadAssetBundleFmWeaponById(itemId)) SetShown(E_OfflineMode, true);
}

void C_LPopupOffer::DonwloadProgress(float value) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) {
    SetShown(assetBundleLoading->GetGameObject(), true);
    assetBundleLoading->SetValue(value);
  }
  // Exactly 1 ends the download: the bar goes and the model is loaded for the weapon remembered in
  // itemIdCache.
  if (value == 1.0f) {
    SetShown(assetBundleLoading ? assetBundleLoading->GetGameObject() : nullptr, false);
    InitWeaponModel();
  }
}

void C_LPopupOffer::InitWeaponModel() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  auto arrival = std::make_shared<ModelArrival>();
  // The asset manager gets the arrival object and not the popup, so a load that ends after the
  // popup is gone has no effect.
  arrival->popup = SelfRef(this).Shared();
  assets->GetBundlePrefabFmWeaponByIdAsync(itemIdCache,
                                           Delegate<void(Ref<GameObject>)>(Bind<&ModelArrival::Deliver>(arrival)));
}

void C_LPopupOffer::LoadWeaponDone(Ref<GameObject> model) {
  if (IsDestroyed() || !model || !parentCache || parentCache->IsDestroyed()) return;
  // The menus' layer has no object pool: the page keeps one copy and replaces it per weapon, in
  // the template's own pose.
  if (previewModel) GameObject::Destroy(previewModel);
  previewModel = GameObject::Instantiate(model, parentCache, false);
  if (previewModel) previewModel->SetActive(true);
  if (parentCache->GetGameObject()) parentCache->GetGameObject()->SetActive(true);
}

void C_LPopupOffer::CreateWeaponRender() {
  // One texture serves all weapon pages of the popup; later calls return here.
  if (renderTexture) return;
  // The lower bound of 1 keeps a configured size of 0 or less from making an invalid texture.
  const int size = std::max(1, Config::GetRenderTextureSizeInWeaponScrollView());
  renderTexture = std::make_shared<RenderTexture>(size, size, Config::GetRenderTextureDepth(), "PopupOfferWeapon");
  renderTexture->Create();
  if (cameraRender) cameraRender->SetTargetTexture(renderTexture);
  if (iconRender) iconRender->texture = New<UiTexture>(UiTexture{renderTexture->Name(), size, size});
}

void C_LPopupOffer::ReleaseRenderTexture() {
  if (!renderTexture) return;
  // Camera and image let go of the texture before it is released, so neither is left pointing at a
  // dead one.
  if (cameraRender) cameraRender->SetTargetTexture(nullptr);
  if (iconRender) iconRender->texture = nullptr;
  renderTexture->Release();
  renderTexture.reset();
}

// ---- purchase mails ------------------------------------------------------------------------

void C_LPopupOffer::GetMailPurchases() {
  auto call = std::make_shared<MailCall>();
  call->in = SocketI;
  auto arrival = std::make_shared<MailArrival>();
  arrival->popup = SelfRef(this).Shared();
  // Runs on a worker, so the first page does not wait for the server. Until the answer is in,
  // Bought says no for every weapon.
  Workers::Run(Delegate<MailAnswer()>(Bind<&MailCall::Run>(call)))
      .Then(Delegate<void(const MailAnswer&)>(Bind<&MailArrival::Kept>(arrival)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&MailArrival::Ignore>(arrival)));
}

void C_LPopupOffer::OnGetMailPurchaseSuccess(MailAnswer answer) {
  if (answer && answer->Data) MailPurchases = answer->Data;
}

void C_LPopupOffer::OnMailPurchasesResponseDataChange(MailAnswer res) {
  if (!res) return;
  // The message may come in on another thread, so the mails are parked in an arrival and applied
  // on the main loop, where the pages may be touched.
  auto arrival = std::make_shared<MailArrival>();
  arrival->popup = SelfRef(this).Shared();
  arrival->answer = std::move(res);
  TimeManager::ExecuteOnMainThread(Bind<&MailArrival::Apply>(arrival));
}

void C_LPopupOffer::ApplyMailPurchases(Ref<RS::GetMailPurchaseResponseData> mails) {
  MailPurchases = std::move(mails);
  // In the weapon stage the page turns only when its own weapon is among the purchases. In the
  // other stages any change of the mails turns the page.
  if (getWeaponList == 1) {
    if (currentWeaponInSD && Bought(currentWeaponInSD)) {
      // Emptied before the page turns, so a further mail message about the same weapon does not
      // turn another one.
      currentWeaponInSD->ProductID = Str("");
      CancelButtonClicked();
    }
  } else {
    CancelButtonClicked();
  }
}

// ---- starter packs -------------------------------------------------------------------------

void C_LPopupOffer::UpdateSpecialContent(Events group) {
  if (!group || group->empty() || !group->front()) return Close();
  EventRef e0 = group->front();
  // The first event of the group speaks for all three: its expiry, its hidden mark and its
  // count-down stand for the whole page.
  const bool expired = IsExpired(e0);
  if (!expired && IsDontShowAgain(e0)) return Close();
  ++showIndex;
  starterEvent_ = e0;
  EventDisplay(group);
  StopCountDowns();
  // An event with a life of 0 hours takes the count-down branch as well, even though its end
  // equals its start. Everything else that has run out gets the last-chance look.
  if (EndOf(e0) > RequestResponeHandler::UtcNow() || e0->LifeTimeHour == 0) {
    countDown_ = StartCoroutine(ConfigDataHelper::CountDown(EndOf(e0), New<UiTextCountdown>(starterPackTimeTxt),
                                                            Bind<&C_LPopupOffer::CancelButtonClicked>(this), Str("")));
    counting_ = true;
  } else {
    Write(starterPackTimeTxt, UITextContent::ui_one_time_offer());
    Write(starterSpecialForYouTxt, UITextContent::ui_sale_popup_expire());
    Size(starterSpecialForYouBg, {700, 56});
    SetShown(starterPackDontShowAgain, false);
  }
  if (noBuyStarterPackBtn) {
    noBuyStarterPackBtn->onClick.RemoveAllListeners();
    noBuyStarterPackBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupOffer::OnStarterDecline>(SelfRef(this)));
  }
}

void C_LPopupOffer::OnStarterDecline() {
  // A copy, because turning the page can fill in the next group and overwrite starterEvent_ before
  // the toggle is read.
  EventRef e0 = starterEvent_;
  if (!e0) return;
  if (IsExpired(e0)) {
    SocketO->ShowPopupConfirmWithAction->Publish(PopupConfirmEnum::LastChange,
                                                 Bind<&C_LPopupOffer::OnStarterLastChance>(SelfRef(this)));
    return;
  }
  CancelButtonClicked();
  SetDontShowAgain(e0, starterPackDontShowAgain);
}

void C_LPopupOffer::OnStarterLastChance() {
  if (!IsDestroyed()) AcceptLastChance(starterEvent_, 1);
}

void C_LPopupOffer::EventDisplay(const Events& group) {
  // With no list to put the cells in, the page would be empty, so the popup closes.
  if (!scrollViewEvent || !group) return Close();
  List<Ref<CM::IAPProduct>> products = ConfigDataHelper::GetListIAPProduct();
  List<Ref<CM::StoreProduct>> stores = ConfigDataHelper::GetStoreProduct();
  cellDataEvent.clear();
  const int32_t sorting = GetComponent<::Canvas>() ? GetComponent<::Canvas>()->SortingOrder() : 0;
  if (products)
    for (const Ref<CM::IAPProduct>& product : *products) {
      // A cell needs three records that agree: a StartPack product, an event whose second
      // parameter is that product's ItemID, and a store record whose IndipendentID equals its
      // ProductID. A product that lacks one of them is left out, so there can be fewer cells than
      // events.
      if (!product || product->ProductType != CE::IAPProductType::StartPack) continue;
      auto event = std::find_if(group->begin(), group->end(),
                                [&](const EventRef& e) { return e && Param1(e) == product->ItemID; });
      if (!stores || event == group->end()) continue;
      auto store = std::find_if(stores->begin(), stores->end(), [&](const Ref<CM::StoreProduct>& s) {
        return s && s->IndipendentID.ValueOr("") == product->ProductID.ValueOr("");
      });
      if (store == stores->end()) continue;
      // The title is tried as a translation key first and shown as it stands when the lookup gives
      // nothing.
      Str title = UITextContent::GetI2((*event)->Title);
      if (title.IsNullOrEmpty()) title = (*event)->Title;
      OfferPackCell cell;
      cell.id = (*store)->ID;
      cell.RewardAmount = product->Rewards && !product->Rewards->empty() && product->Rewards->front()
                              ? product->Rewards->front()->QuantityMin
                              : 0;
      cell.Name = title;
      cell.localizedPriceString = StorePriceText(*store);
      cell.isoCurrencyCode = Str("USD");
      cell.localizedPrice = (*store)->AndroidPrice;
      cell.currentLayer = sorting;
      cell.EventData = group;
      cellDataEvent.push_back(std::move(cell));
    }
  // One cell per product, made afresh for the group.
  Ref<Transform> list = scrollViewEvent->GetTransform();
  // Loops over a copy of the children, so destroying them cannot disturb the loop.
  for (const Ref<Transform>& child : std::vector<Ref<Transform>>(list->Children()))
    if (child && child->GetGameObject()) GameObject::Destroy(child->GetGameObject());
  for (size_t i = 0; i < cellDataEvent.size(); ++i) {
    using T = LayerTemplates;
    Ref<GameObject> g = RectTransform::Create("Cell" + std::to_string(i), list);
    // Cells stand 280 apart and are 260 wide, so three of them sit at -280, 0 and 280 with gaps of
    // 20.
    T::Place(g, {-280.0f + 280.0f * static_cast<float>(i), 0}, {260, 300});
    g->AddComponent<Image>()->raycastTarget = false;
    Ref<C_OfferPackCell> cell = g->AddComponent<C_OfferPackCell>();
    // The cell refers back to the popup weakly, as the popup's own tree already holds the cell.
    cell->popup = SelfRef(this).Shared();
    cell->index = static_cast<int32_t>(i);
    cell->nameTxt = T::AddText(g, "Name", cellDataEvent[i].Name);
    T::Place(cell->nameTxt->GetGameObject(), {0, 100}, {240, 50});
    cell->priceTxt = T::AddText(g, "Price", cellDataEvent[i].localizedPriceString);
    T::Place(cell->priceTxt->GetGameObject(), {0, 40}, {240, 40});
    cell->viewBtn = T::AddButton(g, "btn_View", UITextContent::GetI2(Str("ui_view")));
    T::Place(cell->viewBtn->GetGameObject(), {0, -40}, {200, 50});
    cell->viewBtn->onClick.AddListener(UiCall<>::Bind<&C_OfferPackCell::View>(cell));
    cell->buyBtn = T::AddButton(g, "btn_Buy", cellDataEvent[i].localizedPriceString);
    T::Place(cell->buyBtn->GetGameObject(), {0, -110}, {200, 60});
    cell->buyBtn->onClick.AddListener(UiCall<>::Bind<&C_OfferPackCell::Buy>(cell));
  }
}

void C_LPopupOffer::HandlePurchaseEvent(int32_t id) {
  // An offer can run out while its page is open, so the expiry is tested again at the press. If
  // any special event with this id has expired, a message is shown and nothing is bought. An id
  // without an event goes straight to the purchase.
  if (SpecialEvents)
    for (const EventRef& e : *SpecialEvents)
      if (e && Param1(e) == id && IsExpired(e)) {
        SocketO->ShowPopupOk->Publish(PopupContent::NotPurchasing());
        return;
      }
  SocketO->BuyProduct->Publish(id);
}

void C_LPopupOffer::HandleViewEvent(const OfferPackCell& cell) {
  // Set before the shop is asked for, so the flag is already right when the shop opens.
  Config::IsStarterPackExpired = cell.EventData && !cell.EventData->empty() && IsExpired(cell.EventData->front());
  SocketO->ShowCashShop->Publish(ShopTab::Tabs::StaterPack, cell.id);
  Close();
}

void C_OfferPackCell::Buy() {
  std::shared_ptr<C_LPopupOffer> p = popup.lock();
  // The index points into cellDataEvent, which EventDisplay empties and fills again for each
  // group, so a press from an old cell is checked against the present size.
  if (p && !p->IsDestroyed() && VMF_Helper::InBounds(index, static_cast<int32_t>(p->cellDataEvent.size())))
    p->HandlePurchaseEvent(p->cellDataEvent[static_cast<size_t>(index)].id);
}

void C_OfferPackCell::View() {
  std::shared_ptr<C_LPopupOffer> p = popup.lock();
  if (p && !p->IsDestroyed() && VMF_Helper::InBounds(index, static_cast<int32_t>(p->cellDataEvent.size())))
    p->HandleViewEvent(p->cellDataEvent[static_cast<size_t>(index)]);
}

// ---- shared rules --------------------------------------------------------------------------

bool C_LPopupOffer::IsExpired(DateTime start, float hours) { return C_LMainMenu::IsExpired(start, hours); }

// The main menu's rules are used for expiry and for the hidden mark, so menu and popup agree on
// which offers are over.
bool C_LPopupOffer::IsExpired(const EventRef& e) { return e && IsExpired(e->TimeStart, e->LifeTimeHour); }

bool C_LPopupOffer::IsDontShowAgain(const EventRef& e) { return C_LMainMenu::IsDontShowAgain(e); }

void C_LPopupOffer::SetDontShowAgain(const EventRef& e, const Ref<Toggle>& toggle) {
  if (!toggle) return;
  // Stores the mark only when the toggle is on, then switches it off without telling its
  // listeners. The next page uses the same toggle, and left on it would mark that offer as well.
  if (e && toggle->IsOn()) Config::SetBool(C_LMainMenu::DontShowKey(*e), true);
  toggle->SetIsOnWithoutNotify(false);
}

void C_LPopupOffer::AcceptLastChance(EventRef e, int32_t eventType) {
  if (!e) return;
  auto call = std::make_shared<IgnoredCall>();
  call->in = SocketI;
  call->lastShow = New<RQ::UpdateEventLastShowRequestData>();
  // The offer is named by its group and its own id together, and eventType tells the lists apart:
  // 0 for a weapon offer, 1 for a starter pack. The page turns without waiting for the server.
  call->lastShow->ID = e->ParentId;
  call->lastShow->SubID = e->Id;
  call->lastShow->EventType = eventType;
  Workers::Run(Delegate<void()>(Bind<&IgnoredCall::LastShow>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&IgnoredCall::Ignore>(call)));
  CancelButtonClicked();
  SetDontShowAgain(e, weaponOfferDontShowAgain);
}

void C_LPopupOffer::OnCashShopCreate(Ref<E_VMF_UI_Layer> layer) {
  // The message can report other layers too, so the cash shop is picked out by the name of its
  // object.
  if (!layer || !layer->GetGameObject() || layer->GetGameObject()->Name() != "E_LShopCash") return;
  cashShopCreate = true;
  SetShown(contentGoldObj, false);
}

void C_LPopupOffer::OnCashShopDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!layer || !layer->GetGameObject() || layer->GetGameObject()->Name() != "E_LShopCash") return;
  // Cleared before CancelButtonClicked, which would otherwise return at once and leave the popup
  // on the old page.
  cashShopCreate = false;
  SetShown(contentGoldObj, true);
  CancelButtonClicked();
}

// ---- the template --------------------------------------------------------------------------

void E_LPopupOffer::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupOffer");
  // Registering again changes nothing. The lambda builds the complete popup each time it runs, and
  // the component's fields are filled here, before its life cycle methods use them.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupOffer");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<::C_LPopupOffer> c = root->AddComponent<::C_LPopupOffer>();
    // All page bodies lie on the same spot and start hidden; the paging code switches on the one
    // it needs.
    auto body = [&](const char* name, Color colour) {
      Ref<Image> box = T::AddPanel(root, name, colour);
      T::Place(box->GetGameObject(), {0, 0}, {1000, 640});
      box->GetGameObject()->SetActive(false);
      return box->GetGameObject();
    };
    auto text = [&](const Ref<GameObject>& under, const char* name, Vector2 at, int font) {
      Ref<Text> t = T::AddText(under, name, Str(""));
      T::Place(t->GetGameObject(), at, {600, 50});
      T::Style(t, font, Color::White());
      return t;
    };
    auto toggle = [&](const Ref<GameObject>& under, const char* name, Vector2 at) {
      Ref<GameObject> g = RectTransform::Create(name, under->GetTransform());
      T::Place(g, at, {300, 50});
      g->AddComponent<Image>();
      Ref<Toggle> t = g->AddComponent<Toggle>();
      t->SetIsOnWithoutNotify(false);
      Ref<Text> label = T::AddText(g, "Label", UITextContent::GetI2(Str("ui_dont_show_again")));
      // The caption fills the toggle beside its box.
      T::Place(label->GetGameObject(), {20, 0}, {260, 50});
      T::Style(label, 22, Color::White());
      return t;
    };
    auto button = [&](const Ref<GameObject>& under, const char* name, const Str& caption, Vector2 at) {
      Ref<Button> b = T::AddButton(under, name, caption);
      T::Place(b->GetGameObject(), at, {240, 80});
      return b;
    };

    // Remove ads.
    c->contentAdObj = body("ContentAd", Color(0.15f, 0.2f, 0.3f, 1));
    text(c->contentAdObj, "Title", {0, 250}, 40)->SetText(UITextContent::GetI2(Str("code_ButtonContent_NoAds")));
    c->removeAdsID10 = RectTransform::Create("RemoveAds10", c->contentAdObj->GetTransform());
    c->removeAdsID10->SetActive(false);
    c->priceTxtID10 = text(c->removeAdsID10, "Price", {0, 60}, 30);
    c->removeAdsId25 = RectTransform::Create("RemoveAds25", c->contentAdObj->GetTransform());
    c->removeAdsId25->SetActive(false);
    c->priceTxtID25 = text(c->removeAdsId25, "Price", {0, 60}, 30);
    c->goldRewardTxt = text(c->removeAdsId25, "GoldReward", {-200, 0}, 26);
    c->cashRewardTxt = text(c->removeAdsId25, "CashReward", {200, 0}, 26);
    c->noAdsDontShowAgain = toggle(c->contentAdObj, "tgl_DontShow", {-250, -170});
    c->noByAdBtn = button(c->contentAdObj, "btn_No", UITextContent::GetI2(Str("ui_no")), {-150, -250});
    // The field is a list, and the listeners are added and removed in loops, so a layout may have
    // more than one buy button.
    c->byAdBtn = {button(c->contentAdObj, "btn_Buy", UITextContent::GetI2(Str("ui_shop_buy")), {150, -250})};

    // Gold.
    c->contentGoldObj = body("ContentGold", Color(0.3f, 0.22f, 0.05f, 1));
    c->titleTxt = text(c->contentGoldObj, "Title", {0, 250}, 40);
    c->rawImage = T::AddPanel(c->contentGoldObj, "Picture", Color(0.5f, 0.5f, 0.5f, 1));
    T::Place(c->rawImage->GetGameObject(), {-220, 40}, {360, 240});
    c->timeTxt = text(c->contentGoldObj, "Time", {200, 160}, 26);
    c->rewardTxt = text(c->contentGoldObj, "Reward", {200, 60}, 32);
    c->oldRewardTxt = text(c->contentGoldObj, "OldReward", {200, 0}, 26);
    c->oldRewardStrike = T::AddPanel(c->oldRewardTxt->GetGameObject(), "Strike", Color(1, 0, 0, 1));
    T::Place(c->oldRewardStrike->GetGameObject(), {0, 0}, {300, 4});
    c->goldOfferDontShowAgain = toggle(c->contentGoldObj, "tgl_DontShow", {-250, -170});
    c->noBtn = button(c->contentGoldObj, "btn_No", UITextContent::GetI2(Str("ui_no")), {-150, -250});
    c->byBtn = button(c->contentGoldObj, "btn_Buy", UITextContent::GetI2(Str("ui_shop_buy")), {150, -250});

    // Weapon, with its preview.
    c->contentWeaponObj = body("ContentWeapon", Color(0.12f, 0.2f, 0.12f, 1));
    c->weaponNameTxt = text(c->contentWeaponObj, "WeaponName", {0, 250}, 40);
    c->specialForYouBg = T::AddPanel(c->contentWeaponObj, "SpecialForYou", Color(0.6f, 0.1f, 0.1f, 1));
    T::Place(c->specialForYouBg->GetGameObject(), {0, 195}, {351, 56});
    c->specialForYouTxt = text(c->specialForYouBg->GetGameObject(), "Text", {0, 0}, 24);
    c->specialForYouTxt->SetText(UITextContent::GetI2(Str("ui_special_for_you")));
    c->countDownTxt = text(c->contentWeaponObj, "CountDown", {250, 140}, 26);
    Ref<RawImage> icon =
        RectTransform::Create("Preview", c->contentWeaponObj->GetTransform())->AddComponent<RawImage>();
    T::Place(icon->GetGameObject(), {-220, 20}, {400, 300});
    icon->raycastTarget = false;
    c->iconRender = icon;
    Ref<GameObject> camera = GameObject::Create("PreviewCamera");
    camera->GetTransform()->SetParent(root->GetTransform(), false);
    c->cameraRender = camera->AddComponent<Camera>();
    // The preview camera draws only into the popup's texture, never the screen.
    c->cameraRender->SetEnabled(false);
    Ref<GameObject> weaponRoot = GameObject::Create("WeaponRoot");
    weaponRoot->GetTransform()->SetParent(camera->GetTransform(), false);
    // Two units in front of the camera, which is its parent, so the model stays in view wherever
    // the camera stands.
    weaponRoot->GetTransform()->SetLocalPosition({0, 0, 2});
    c->weaponRoot = weaponRoot->GetTransform();
    c->E_OfflineMode = text(c->contentWeaponObj, "E_OfflineMode", {-220, 20}, 24)->GetGameObject();
    c->E_OfflineMode->GetComponent<Text>()->SetText(UITextContent::GetI2(Str("ui_player_offline")));
    c->E_OfflineMode->SetActive(false);
    Ref<GameObject> bar = RectTransform::Create("DownloadBar", c->contentWeaponObj->GetTransform());
    T::Place(bar, {-220, -140}, {360, 20});
    c->assetBundleLoading = bar->AddComponent<Slider>();
    bar->SetActive(false);
    c->wallPiercingObj = RectTransform::Create("WallPiercing", c->contentWeaponObj->GetTransform());
    c->wallPiercingTxt = text(c->wallPiercingObj, "Text", {-320, -180}, 22);
    c->maxDamageObj = RectTransform::Create("MaxDamage", c->contentWeaponObj->GetTransform());
    c->maxDamageTxt = text(c->maxDamageObj, "Text", {-120, -180}, 22);
    c->oldPriceTxt = text(c->contentWeaponObj, "OldPrice", {250, 60}, 26);
    c->currentPriceTxt = text(c->contentWeaponObj, "CurrentPrice", {250, 10}, 32);
    c->discoutTxt = text(c->contentWeaponObj, "Discount", {250, -40}, 26);
    c->discoutTxt2 = text(c->contentWeaponObj, "Discount2", {400, 200}, 26);
    c->weaponOfferDontShowAgain = toggle(c->contentWeaponObj, "tgl_DontShow", {250, -170});
    c->notByBtn = button(c->contentWeaponObj, "btn_No", UITextContent::GetI2(Str("ui_no")), {-150, -250});
    c->byWeaponBtn = button(c->contentWeaponObj, "btn_Buy", UITextContent::GetI2(Str("ui_shop_buy")), {150, -250});
    // Kept ready for UpdateWeaponContent, which puts it on the buy button when a weapon is sold
    // for real money.
    c->byWeaponBtnSource = New<UiSprite>(UiSprite{"Sprite/Button/ButtonStore", {240, 80}});

    // Starter packs.
    c->contentStartPackObj = body("ContentStartPack", Color(0.25f, 0.1f, 0.25f, 1));
    c->starterSpecialForYouBg = T::AddPanel(c->contentStartPackObj, "SpecialForYou", Color(0.6f, 0.1f, 0.1f, 1));
    T::Place(c->starterSpecialForYouBg->GetGameObject(), {0, 250}, {351, 56});
    c->starterSpecialForYouTxt = text(c->starterSpecialForYouBg->GetGameObject(), "Text", {0, 0}, 24);
    c->starterSpecialForYouTxt->SetText(UITextContent::GetI2(Str("ui_special_for_you")));
    c->starterPackTimeTxt = text(c->contentStartPackObj, "Time", {0, 190}, 26);
    c->scrollViewEvent = RectTransform::Create("List", c->contentStartPackObj->GetTransform());
    T::Place(c->scrollViewEvent, {0, 0}, {900, 320});
    c->starterPackDontShowAgain = toggle(c->contentStartPackObj, "tgl_DontShow", {-250, -200});
    c->noBuyStarterPackBtn = button(c->contentStartPackObj, "btn_No", UITextContent::GetI2(Str("ui_no")), {250, -250});

    Ref<E_LPopupOffer> entity = root->AddComponent<E_LPopupOffer>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
