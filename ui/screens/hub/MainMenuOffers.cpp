// The main menu's offers: the carousel of offer panels, the offer and piggy-bank popups the offers
// answer opens by itself, and the arsenal button's sale badge.
#include <algorithm>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/StorePrices.h"
#include "ui/texts/PopupContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

using Code = Korvane::API::SharedData::Enums::ReturnCode;
constexpr int32_t kPlaceholderChest = 5;
// ShowEvent gives a panel to banks with an ID up to this one; a bank with ID 4 gets none. The
// popup test in OnGetPlayerOfferSuccess does not apply this limit.
constexpr int32_t kPiggyBankLastId = 3;

// Makes an event for a panel that comes from no event list. Title and Content are empty strings,
// not null, and a lifetime of 0 hours means IsExpired will not end it.
C_LMainMenu::EventRef Panel(int32_t id, CE::EventType type, DateTime start, float hours) {
  C_LMainMenu::EventRef e = New<CM::EventData>();
  e->Id = id;
  e->EventType = type;
  e->Title = Str("");
  e->Content = Str("");
  e->TimeStart = start;
  e->LifeTimeHour = hours;
  return e;
}

// The menu's own copy of a list of the data manager's: the carousel drops ended events from it.
C_LMainMenu::Events Copy(const C_LMainMenu::Events& from) {
  // A null source gives an empty list, so callers can ask the result for empty() without a null
  // test first.
  C_LMainMenu::Events out = NewList<C_LMainMenu::EventRef>();
  if (from) out->assign(from->begin(), from->end());
  return out;
}

// Work of the offers answer that waits for the main loop, holding the menu weakly.
struct OfferRefresh {
  std::weak_ptr<C_LMainMenu> menu;
  C_LMainMenu::Events events;
  // Says which of the menu's lists Events() replaces. The other jobs leave it null, so Events()
  // may be queued only on a job that sets it.
  C_LMainMenu::Events C_LMainMenu::*list = nullptr;
  Ref<RS::PiggyBankEventDetail> piggy;
  // Tested when the job runs, not when it was queued: the menu may have gone in between. The
  // returned pointer keeps it alive for the length of the call.
  std::shared_ptr<C_LMainMenu> Live() const {
    auto m = menu.lock();
    return m && !m->IsDestroyed() ? m : nullptr;
  }
  void Run() {
    auto m = menu.lock();
    if (!m || m->IsDestroyed()) return;
    // The order counts: ShowDailyEventNtf ends in ShowEvent, which sets Config::HolidayEvent, and
    // ShowArsenalNtf reads that flag for the badge.
    m->ShowDailyEventNtf();
    m->ShowArsenalNtf();
  }
  void Events() {
    if (auto m = Live()) {
      m.get()->*list = Copy(events);
      m->ShowDailyEventNtf();
    }
  }
  void Piggy() {
    if (auto m = Live()) {
      m->PiggyBankEvent = piggy;
      m->ShowDailyEventNtf();
    }
  }
  void Arsenal() {
    if (auto m = Live()) {
      m->WeaponEvents = Copy(events);
      m->ShowArsenalNtf();
    }
  }
};

void QuitGame() { Application::Quit(); }

// Screens in front of the menu that own a rewarded video they asked for, by the names of their
// layers' objects (most are screens of higher rooms). The stack is asked, not the router's
// notices: several of these popups open without being announced. The daily gift's layer object
// carries the newer name.
constexpr const char* kVideoOwners[] = {
    "E_LPopupReward",        "E_LQuest",           "E_LPopupDailyGift",
    "E_LPopupDailyGift_New", "E_LArsenal",         "E_LArsenalWeapon",
    "E_LArsenalAccessory",   "E_LArsenalShield",   "E_LArsenalTurret",
    "E_LArsenalSupporter",   "E_LShopCash",        "E_LShopCash_New",
    "E_LSlotMachine",        "E_LPopupEnergy",     "E_LPopupChest",
    "E_LPopupBattleChest",   "E_LPopupDailyQuest", "E_LSelectMap",
    "E_LCampaign",           "E_LCampaignRank",
};

constexpr int32_t kFreeGoldAdKind = 14;

// Carries the flag to the worker. True reports a click, false a video that was watched for its
// reward.
struct MenuAdLogCall {
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(kFreeGoldAdKind, isClick); }
};

struct MenuFreeGoldCall {
  Ref<SocketI_LMainMenu> in;
  Str unit;
  C_LMainMenu::Answer<RS::ClaimRewardsResponseData> Run() { return in->AdRewardFreeGold->Call(unit); }
};

}  // namespace

// A lifetime of 0 does not end, whatever the start. A start more than 10 seconds ahead counts as
// ended, a nearer one as running. With a start at 12:00:00 and 2 hours, 11:59:40 gives true,
// 11:59:55 gives false, and 14:00:00 exactly gives true.
bool C_LMainMenu::IsExpired(DateTime start, float lifeTimeHour) {
  if (lifeTimeHour == 0) return false;
  const DateTime now = RequestResponeHandler::UtcNow();
  if (start > now.AddSeconds(10)) return true;
  return now >= start.AddHours(lifeTimeHour);
}

// Joins the numbers with nothing between them. Type 3, Id 12, parameters 1 and 5 and a first
// effect of type 2, item 7, minimum 100 give "3121527100". The flags are looked up by this text,
// so a change in its parts or their order loses the flags already stored.
std::string C_LMainMenu::DontShowKey(const CM::EventData& event) {
  std::string key = std::to_string(static_cast<int32_t>(event.EventType)) + std::to_string(event.Id);
  if (event.Parameters)
    for (int32_t p : *event.Parameters) key += std::to_string(p);
  if (event.ItemEffects && !event.ItemEffects->empty() && event.ItemEffects->front()) {
    const CM::RewardItem& first = *event.ItemEffects->front();
    key += std::to_string(static_cast<int32_t>(first.RewardType)) + std::to_string(first.ItemId) +
           std::to_string(first.QuantityMin);
  }
  return key;
}

bool C_LMainMenu::IsDontShowAgain(const EventRef& event) {
  // An event without effects has no key of its own: it is shown (reading the missing first
  // effect would be a fault).
  if (!event || !event->ItemEffects || event->ItemEffects->empty()) return false;
  return Config::GetBool(DontShowKey(*event), false);
}

bool C_LMainMenu::CheckShowOffer(const Events& events) {
  if (!events) return false;
  return std::any_of(events->begin(), events->end(), [](const EventRef& e) {
    return e && !IsExpired(e->TimeStart, e->LifeTimeHour) && !IsDontShowAgain(e);
  });
}

// Also true for an ended event whose IsLastShow is not set, so an ended offer can still open the
// popup; for such an event the don't-show-again flag does not matter.
bool C_LMainMenu::CheckShowOffer2(const Events& events) {
  if (!events) return false;
  return std::any_of(events->begin(), events->end(), [](const EventRef& e) {
    if (!e) return false;
    const bool ended = IsExpired(e->TimeStart, e->LifeTimeHour);
    return (!ended && !IsDontShowAgain(e)) || (ended && !e->IsLastShow);
  });
}

// ---- the carousel --------------------------------------------------------------------------

void C_LMainMenu::ShowEvent() {
  // Turns one page forward. The timer and ShowDailyEventNtf come through here; the waiting turn is
  // dropped before the list is rebuilt.
  offerTurn_.Kill();
  ShowEvent(false);
}

// True goes one page back, false one page forward; a swipe also restarts the wait before the next
// automatic turn.
void C_LMainMenu::SwipeLeft(bool isLeft) {
  offerTurn_.Kill();
  ShowEvent(isLeft);
}

// Returns null for each reason to show no gun: the event is off, the player is in the tutorial,
// the account is not known, there is no gun list, or the guns are all owned. A standard exception
// on the way also ends as null.
List<int32_t> C_LMainMenu::NoelShowPopupNewFeed() const {
  try {
    if (!ConfigDataHelper::GetNoelHolidayEvent(true)) return nullptr;
    if (Config::PlayerData && Config::PlayerData->IsTutorialMode()) return nullptr;
    if (!AccountInfo || !AccountInfo->WeaponInfos) return nullptr;
    List<int32_t> guns = ConfigDataHelper::GetNoelGun();
    if (!guns) return nullptr;
    size_t owned = 0;
    for (const auto& w : *AccountInfo->WeaponInfos)
      if (w && std::find(guns->begin(), guns->end(), w->WeaponID) != guns->end()) ++owned;
    if (owned >= guns->size()) return nullptr;
    List<int32_t> out = NewList<int32_t>();
    for (int32_t id : *guns)
      if (!OwnsWeapon(id) && std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
    return out;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Gives panel 0 its event and does not return null: without a usable chest, or after a caught
// failure, the placeholder is used. The cell needs an event at index 0 for its countdown.
C_LMainMenu::EventRef C_LMainMenu::ChestPanel() {
  const DateTime now = RequestResponeHandler::UtcNow();
  try {
    // The answer is kept, so GetChest is called again only while there is no chest data; this runs
    // at every page turn.
    if (!ChestInfo) {
      auto answer = SocketI->GetChest->Call();
      if (answer && answer->Data) ChestInfo = answer->Data;
    }
    if (ChestInfo && ChestInfo->Chests) {
      Ref<RS::ChestItemResponse> pick;
      Ref<CM::ChestItem> pickKind;
      double pickLeft = 0;
      for (const auto& chest : *ChestInfo->Chests) {
        if (!chest || chest->Id == -1) continue;
        Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(chest->Id);
        if (!kind) continue;
        // The kind's LifeTimeHour holds the timer's length in seconds.
        const double left = (chest->DateTime.AddSeconds(kind->LifeTimeHour) - now).TotalSeconds();
        // Takes the chest with the least time left; a chest whose time is up replaces whatever was
        // picked. Times left of 300, -20 and 50 seconds pick the second; of several finished
        // chests the last in the list stays.
        if (!pick || left <= pickLeft || left < 0) {
          pick = chest;
          pickKind = kind;
          pickLeft = left;
        }
      }
      // The chest type becomes the panel's Id, and the seconds become the hours that Panel takes:
      // 7200 gives 2.
      if (pick)
        return Panel(static_cast<int32_t>(pickKind->ChestType), CE::EventType{}, pick->DateTime,
                     pickKind->LifeTimeHour / 3600);
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("the offers' chest panel: ") + e.what());
  }
  return Panel(kPlaceholderChest, CE::EventType{}, now.AddHours(-10), 1);
}

// Rebuilds the whole list at each turn, then moves one step in it. The cell tells panels apart by
// position: 0 is the chest, 1 free gold, 2 remove-ads when shown; then come gold events, special
// events, guns and the piggy bank.
void C_LMainMenu::ShowEvent(bool left) {
  if (!GoldEvents) GoldEvents = NewList<EventRef>();
  std::vector<EventRef> panels(GoldEvents->begin(), GoldEvents->end());
  if (SpecialEvents) panels.insert(panels.end(), SpecialEvents->begin(), SpecialEvents->end());
  // The Christmas guns the account does not own yet.
  List<int32_t> guns = NoelShowPopupNewFeed();
  Config::HolidayEvent = guns && !guns->empty();
  if (Config::HolidayEvent)
    for (int32_t id : *guns) panels.push_back(Panel(id, CE::EventType::Noel, DateTime::Now(), 0));
  // The piggy bank once it is almost full, until a full one's time is up.
  if (PiggyBankEvent && ConfigDataHelper::GetPiggyBankConfig() && PiggyBankEvent->ID <= kPiggyBankLastId) {
    // A bank with Base 100 and Up 5 holds 500 after 80 steps. With Almost 450 and Max 500 it is
    // shown from 70 steps on; at 80 it leaves once its Time, counted in hours, has passed.
    if (Ref<CM::PiggyBankEventData> bank = ConfigDataHelper::GetPiggyBankEventById(PiggyBankEvent->ID)) {
      // Counted wide, so that a large count cannot overflow.
      const int64_t fill = int64_t{bank->Base} + int64_t{PiggyBankEvent->Amount} * bank->Up;
      const bool timeUp = (DateTime::UtcNow() - PiggyBankEvent->TimeStart).TotalSeconds() >= bank->Time * 3600.0;
      if (fill >= bank->Almost && !(fill >= bank->Max && timeUp)) {
        EventRef piggy = Panel(PiggyBankEvent->ID, CE::EventType::BuyPiggyBank, PiggyBankEvent->TimeStart,
                               static_cast<float>(bank->Time));
        // ParentId carries the amount to the cell, whose UpdatePiggyBank computes the fill from it
        // again.
        piggy->ParentId = PiggyBankEvent->Amount;
        panels.push_back(piggy);
      }
    }
  }
  // The fixed panels go in last and by position, so the offers gathered above move back behind
  // them.
  panels.insert(panels.begin(), ChestPanel());
  // The free-gold panel, and the remove-ads panel for a player who saw end-of-battle ads and
  // never bought anything.
  panels.insert(panels.begin() + 1, nullptr);
  // Either way the remove-ads panel lands at index 2, the place where the cell reads a null event
  // as remove-ads.
  if (Config::PlayerData && !Config::PlayerData->HavePurchase && Config::PlayerData->AdEndGameShowed) {
    if (panels.size() > 2)
      panels.insert(panels.begin() + 2, nullptr);
    else
      panels.push_back(nullptr);
  }
  // At least the chest and free gold are in the list, so last is 1 or more. With five panels,
  // going forward from 4 gives 0 and going left from 0 gives 4.
  const int32_t last = static_cast<int32_t>(panels.size()) - 1;
  if (left)
    eventIndex = eventIndex - 1 < 0 ? last : eventIndex - 1;
  else
    eventIndex = eventIndex >= last ? 0 : eventIndex + 1;
  shownOffer = {eventIndex, last + 1, panels[static_cast<size_t>(eventIndex)]};
  SetEventPanleNoti(eventIndex, last + 1);
  if (offerScrollViewCell) offerScrollViewCell->UpdateContent(OfferCellDto(eventIndex, shownOffer.event));
  offerTurn_.Kill();
  if (panels.size() >= 2) {
    // The timer holds the menu weakly, so it does not keep a closed menu alive. Its call schedules
    // the next turn in the same way, which keeps the carousel moving.
    std::weak_ptr<C_LMainMenu> menu = SelfRef(this).Shared();
    offerTurn_ = Tween::DelayedCall(GetGameObject(), kOfferTurnSeconds, [menu] {
      if (auto m = menu.lock(); m && !m->IsDestroyed()) m->ShowEvent();
    });
  }
}

// Drops ended events from the menu's own lists, then turns the page. Gold events go as soon as
// they end; special events stay until IsLastShow is set as well, since CheckShowOffer2 can still
// open the popup for them.
void C_LMainMenu::ShowDailyEventNtf() {
  if (IsDestroyed()) return;
  auto ended = [](bool needLastShow) {
    return [needLastShow](const EventRef& e) {
      return !e || (IsExpired(e->TimeStart, e->LifeTimeHour) && (!needLastShow || e->IsLastShow));
    };
  };
  if (GoldEvents)
    GoldEvents->erase(std::remove_if(GoldEvents->begin(), GoldEvents->end(), ended(false)), GoldEvents->end());
  if (SpecialEvents)
    SpecialEvents->erase(std::remove_if(SpecialEvents->begin(), SpecialEvents->end(), ended(true)),
                         SpecialEvents->end());
  ShowEvent();
}

// ---- the offers answer ---------------------------------------------------------------------

bool C_LMainMenu::AnyLayerOpen(std::initializer_list<LayerType> types) {
  for (const LayerType& t : types)
    if (AskStack<StackQuery::GetLayer>(*this)->Call(t)) return true;
  return false;
}

void C_LMainMenu::OnGetPlayerOfferSuccess(const Answer<RS::GetEventsResponseData>& answer) {
  if (IsDestroyed()) return;
  if (answer && answer->ReturnCode == Code::OK) {
    // The answer serves only for its code; the lists are read from the incoming set's getters.
    // Copy does not return null, which the empty() tests below rely on.
    SpecialEvents = Copy(SocketI->GetSpecialEvents->Call());
    GoldEvents = Copy(SocketI->GetGoldEvents->Call());
    WeaponEvents = Copy(SocketI->GetWeaponEvents->Call());
    PiggyBankEvent = SocketI->GetPiggyBankEvent->Call();
    if (!AnyLayerOpen(
            {LayerType::Of<E_LLoadingMap>(), LayerType::Named("E_LTutorial"), LayerType::Named("E_LPopupReward")})) {
      const bool purchased = Config::PlayerData && Config::PlayerData->HavePurchase;
      // At most one offer popup is published per answer. The ads case comes first and skips the
      // event lists; after it gold, weapon and special events are tried in that order, and the
      // first match ends the search.
      if (HaveAdsEndGame && !purchased && ProfileInfo && !ProfileInfo->ShowAd) {
        SocketO->ShowPopupOffer->Publish();
      } else if (AccountInfo && AccountInfo->AccountInfo && ConfigDataHelper::IsMaxTutorialStep()) {
        if (!GoldEvents->empty() && CheckShowOffer(GoldEvents))
          SocketO->ShowPopupOffer->Publish();
        else if (!WeaponEvents->empty() && CheckShowOffer2(WeaponEvents))
          SocketO->ShowPopupOffer->Publish();
        else if (!SpecialEvents->empty() && CheckShowOffer2(SpecialEvents))
          SocketO->ShowPopupOffer->Publish();
      }
      // Independent of the branch above, so both popups can be published for one answer. The bank
      // must be full, out of time and without LastShow.
      if (PiggyBankEvent && ConfigDataHelper::GetPiggyBankConfig()) {
        Ref<CM::PiggyBankEventData> bank = ConfigDataHelper::GetPiggyBankEventById(PiggyBankEvent->ID);
        if (bank && int64_t{bank->Base} + int64_t{PiggyBankEvent->Amount} * bank->Up >= bank->Max &&
            IsExpired(PiggyBankEvent->TimeStart, static_cast<float>(bank->Time)) && !PiggyBankEvent->LastShow)
          SocketO->ShowPopupPiggyBank->Publish();
      }
    }
  } else if (answer && answer->ReturnCode == Code::OutOfSession) {
    SocketO->ShowPopupAction->Call(PopupContent::OutOfSession(), Bind<&QuitGame>(), Bind<&QuitGame>());
  }
  // Runs after a failed answer too, so panels and badge are refreshed from whatever lists the menu
  // holds.
  auto job = std::make_shared<OfferRefresh>();
  job->menu = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&OfferRefresh::Run>(job));
}

// ---- the arsenal badge ---------------------------------------------------------------------

bool C_LMainMenu::OwnsWeapon(int32_t id) const {
  if (!AccountInfo || !AccountInfo->WeaponInfos) return false;
  return std::any_of(AccountInfo->WeaponInfos->begin(), AccountInfo->WeaponInfos->end(),
                     [id](const auto& w) { return w && w->WeaponID == id; });
}

// True means the weapon is not to be offered: it is owned or its conditions are not met.
// OfferRequire holds, in order, times played, a mode, level and days played. A null weapon gives
// false, so callers test for null themselves.
bool C_LMainMenu::HandleWeaponError(const Ref<CM::Weapon>& weapon) const {
  if (!weapon) return false;
  if (OwnsWeapon(weapon->Id)) return true;
  const auto& need = weapon->OfferRequire;
  // No list means no condition, while an empty list holds the weapon back.
  if (!need) return false;
  if (need->empty()) return true;
  const int32_t played = ProfileInfo ? ProfileInfo->TimePlayed : 0;
  const Ref<CM::AccountInfo> account = AccountInfo ? AccountInfo->AccountInfo : nullptr;
  const int32_t level = account ? account->Level : 0;
  const int32_t days = account ? account->TotalDayPlay : 0;
  // Mode 1 wants all three values reached and exactly four entries. In other modes one is enough.
  // With 12 times played, level 4 and 9 days, {10, 1, 5, 3} holds the weapon back because of the
  // level; {10, 0, 5, 3} lets it through.
  if (need->size() >= 2 && (*need)[1] == 1)
    return !(ProfileInfo && need->size() == 4 && played >= (*need)[0] && level >= (*need)[2] && days >= (*need)[3]);
  if (ProfileInfo && played >= (*need)[0]) return false;
  // A level or day threshold below 1 is passed over, since it would ask nothing of the player.
  if (need->size() >= 3 && level >= (*need)[2] && (*need)[2] >= 1) return false;
  if (need->size() >= 4 && days >= (*need)[3] && (*need)[3] >= 1) return false;
  return true;
}

bool C_LMainMenu::IsSaleOff(const Ref<CM::Weapon>& weapon) const {
  if (!weapon || OwnsWeapon(weapon->Id) || HandleWeaponError(weapon)) return false;
  return weapon->OldGoldPrice != 0 || weapon->OldCashPrice != 0;
}

// Lights the badge for a remaining weapon event, for an active weapon of the three slot lists that
// is on sale, or for the holiday flag; the first that holds decides.
void C_LMainMenu::ShowArsenalNtf() {
  if (IsDestroyed() || !ArsenalNtfImg) return;
  bool lit = false;
  if (WeaponEvents) {
    WeaponEvents->erase(std::remove_if(WeaponEvents->begin(), WeaponEvents->end(),
                                       [](const EventRef& e) {
                                         return !e || (IsExpired(e->TimeStart, e->LifeTimeHour) && e->IsLastShow);
                                       }),
                        WeaponEvents->end());
    lit = !WeaponEvents->empty();
  }
  List<Ref<CM::Weapon>> weapons = ConfigDataHelper::GetAllWeapon();
  if (!weapons || weapons->empty()) return;
  for (const List<int32_t>& ids :
       {ConfigDataHelper::GetPrimaries(), ConfigDataHelper::GetSecondaries(), ConfigDataHelper::GetTertiaries()}) {
    if (lit) break;
    if (!ids || ids->empty()) continue;
    for (const Ref<CM::Weapon>& w : *weapons) {
      if (w && w->Active && std::find(ids->begin(), ids->end(), w->Id) != ids->end() && IsSaleOff(w)) {
        lit = true;
        break;
      }
    }
  }
  if (!lit) lit = Config::HolidayEvent;
  ArsenalNtfImg->SetActive(lit);
}

// ---- the router's event notices (any thread) -----------------------------------------------

void C_LMainMenu::OnGoldEventDataChange(Events events) {
  // May run off the main loop, so the menu's list is not touched here: the job carries the data
  // and OfferRefresh::Events swaps it in later.
  auto job = std::make_shared<OfferRefresh>();
  job->menu = SelfRef(this).Shared();
  job->events = std::move(events);
  job->list = &C_LMainMenu::GoldEvents;
  TimeManager::ExecuteOnMainThread(Bind<&OfferRefresh::Events>(job));
}

void C_LMainMenu::OnSpecialEventDataChange(Events events) {
  auto job = std::make_shared<OfferRefresh>();
  job->menu = SelfRef(this).Shared();
  job->events = std::move(events);
  job->list = &C_LMainMenu::SpecialEvents;
  TimeManager::ExecuteOnMainThread(Bind<&OfferRefresh::Events>(job));
}

void C_LMainMenu::OnPiggyBankEventDataChange(Ref<RS::PiggyBankEventDetail> detail) {
  auto job = std::make_shared<OfferRefresh>();
  job->menu = SelfRef(this).Shared();
  job->piggy = std::move(detail);
  TimeManager::ExecuteOnMainThread(Bind<&OfferRefresh::Piggy>(job));
}

void C_LMainMenu::OnWeaponEventDataChange(Events events) {
  auto job = std::make_shared<OfferRefresh>();
  job->menu = SelfRef(this).Shared();
  job->events = std::move(events);
  TimeManager::ExecuteOnMainThread(Bind<&OfferRefresh::Arsenal>(job));
}

// ---- the carousel's context and its panel buttons ------------------------------------------

void C_LMainMenu::LinkOffers() {
  Ref<C_LMainMenu> self = SelfRef(this);
  // Listeners are registered before the cell gets the context, so its first price request finds
  // PriceText.
  offerContext = std::make_shared<OfferScrollViewContext>();
  OfferScrollViewContext& c = *offerContext;
  c.GetPriceText.Register(Bind<&C_LMainMenu::PriceText>(self));
  c.ShowCashShop.AddListener(Bind<&C_LMainMenu::ForwardCashShop>(self));
  c.BuyProduct.AddListener(Bind<&C_LMainMenu::ForwardBuyProduct>(self));
  c.ShowArsenal.AddListener(Bind<&C_LMainMenu::ForwardArsenal>(self));
  c.ShowFreeGoldReward.AddListener(Bind<&C_LMainMenu::FreeGoldRewardClicked>(self));
  c.ShowFreeCrateReward.AddListener(Bind<&C_LMainMenu::FreeCrateRewardClicked>(self));
  c.ShowSlotMachine.AddListener(Bind<&C_LMainMenu::SlotMachineClicked>(self));
  c.ShowDailyEventNtf.AddListener(Bind<&C_LMainMenu::ShowDailyEventNtf>(self));
  c.SwipeLeft.AddListener(Bind<&C_LMainMenu::SwipeLeft>(self));
  if (offerScrollViewCell) offerScrollViewCell->SetContext(offerContext);
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRewarded.AddListener(Bind<&C_LMainMenu::OnVideoRewarded>(self));
    videoLinked_ = true;
  }
}

// Removes the listener by binding the same method and object again, so the binding must match the
// one in LinkOffers. Dispose empties the context the cell shares, and presses after it reach no
// one.
void C_LMainMenu::UnlinkOffers() {
  if (videoLinked_)
    if (Ref<AdmobManager> ads = AdmobManager::Instance())
      ads->OnVideoRewarded.RemoveListener(Bind<&C_LMainMenu::OnVideoRewarded>(SelfRef(this)));
  videoLinked_ = false;
  if (offerContext) offerContext->Dispose();
}

void C_LMainMenu::ForwardCashShop(ShopTab::Tabs tab, int32_t item) { SocketO->ShowCashShop->Publish(tab, item); }
void C_LMainMenu::ForwardBuyProduct(int32_t product) { SocketO->BuyProduct->Publish(product); }
void C_LMainMenu::ForwardArsenal(int32_t weapon) { SocketO->ShowArsenal->Publish(weapon); }

Str C_LMainMenu::PriceText(Str productId) { return StorePrices::TextOf(productId); }

void C_LMainMenu::SetEventPanleNoti(int32_t index, int32_t total) {
  // Looked up on first use, inactive children included, and kept for later turns.
  if (!eventPanelNoti) eventPanelNoti = GetGameObject()->GetComponentInChildren<EventPanelNoti>(true);
  if (eventPanelNoti) eventPanelNoti->SetEventPanelNoti(index, total);
}

void C_LMainMenu::LogAd(bool isClick) {
  auto call = std::make_shared<MenuAdLogCall>(MenuAdLogCall{isClick});
  Workers::Run(Delegate<bool()>(Bind<&MenuAdLogCall::Run>(call)));
}

// Pays nothing itself: it starts the video, and the gold is claimed from OnVideoRewardedMain. The
// click is logged even when no video is ready; then one is requested for a later try and the
// player is told.
void C_LMainMenu::FreeGoldRewardClicked() {
  if (Guarded(true)) return;
  if (Config::FreeAdGoldRemain < 1) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_OutOfFreegold());
    return;
  }
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::AdClick);
  LogAd(true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideo(AdmobManager::RewardedVideoType::Other);
    return;
  }
  if (ads) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
  SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
}

void C_LMainMenu::FreeCrateRewardClicked() {
  if (Guarded(true)) return;
  SocketO->ShowPopupBattleChest->Publish(nullptr, Str(""), CE::ChestType::Wood);
}

void C_LMainMenu::SlotMachineClicked() {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  SocketO->ShowSlotMachine->Publish();
}

// Answers whether a finished video belongs to someone else. A destroyed or hidden menu, or one
// without its incoming set, also gives true, so no claim is sent.
bool C_LMainMenu::OtherLayer() {
  if (IsDestroyed() || !SocketI || (ContentObj && !ContentObj->ActiveSelf())) return true;
  for (const char* name : kVideoOwners)
    if (AnyLayerOpen({LayerType::Named(name)})) return true;
  return false;
}

void C_LMainMenu::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LMainMenu::OnVideoRewardedMain>(SelfRef(this)));
}

void C_LMainMenu::OnVideoRewardedMain() {
  // The video of a screen in front of the menu pays that screen's reward, not the free gold.
  if (OtherLayer()) return;
  FreeGoldBackgroundProcessReward();
  LogAd(false);
}

void C_LMainMenu::FreeGoldBackgroundProcessReward() {
  if (IsDestroyed()) return;
  auto call = std::make_shared<MenuFreeGoldCall>();
  call->in = SocketI;
  // The claim names the free-crate ad unit, as the server expects for this panel.
  call->unit = ConfigDataHelper::GetAdUnitFreeCrate();
  using FreeGoldAnswer = Answer<RS::ClaimRewardsResponseData>;
  ServerCall::Start<SocketO_LMainMenu, FreeGoldAnswer>(SelfRef(this), "AdRewardFreeGold", SocketO,
                                                       Delegate<FreeGoldAnswer()>(Bind<&MenuFreeGoldCall::Run>(call)),
                                                       Bind<&C_LMainMenu::OnGetAdRewardFreeGoldSuccess>(this));
}

void C_LMainMenu::OnGetAdRewardFreeGoldSuccess(Answer<RS::ClaimRewardsResponseData> answer) {
  if (IsDestroyed()) return;
  if (answer && answer->Data) FreeGoldReward = answer->Data;
  if (!FreeGoldReward || !FreeGoldReward->QuantityReward || FreeGoldReward->QuantityReward->empty()) return;
  List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetListRewardFreeGold();
  if (!configured || configured->empty()) return;
  // The popup gets copies with the server's quantities: the configured rewards stay as they are
  // for the next claim (the popup may double what it is handed).
  List<Ref<CM::RewardItem>> rewards = NewList<Ref<CM::RewardItem>>();
  // A null entry is kept as null so that the positions still match the server's quantities.
  for (const Ref<CM::RewardItem>& item : *configured) rewards->push_back(item ? New<CM::RewardItem>(item) : nullptr);
  const List<int32_t>& quantities = FreeGoldReward->QuantityReward;
  // Paired by position up to the shorter list: with quantities {500} and two rewards, the first
  // gets 500 and the second keeps its configured quantity.
  for (size_t i = 0; i < quantities->size() && i < rewards->size(); ++i)
    if ((*rewards)[i]) (*rewards)[i]->Quantity = (*quantities)[i];
  SocketO->ShowPopupReward->Publish(rewards, answer ? answer->IsLocal : true);
}
