/*
 * Runs two chest screens: a popup of five crates, each opened by watching a video, and a component
 * of four battle-chest slots that are counted down, sped up and opened. Each reads its list
 * through SocketI, draws the slots from the answer and starts a countdown for those still waiting.
 * A tap first stores the chosen chest in tempId and type, which the requests, the video reward and
 * some answer handlers then read, so the choice must come first. An opening's amounts are joined
 * with the configured rewards and published through SocketO as a record for the chest-reward
 * popup. The last part builds the layers, the main menu's small version of the slots, and the
 * routes that link them.
 */
#include "meta/shop/Chests.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "meta/preview/ScreenCalls.h"
#include "meta/shop/ArsenalWidgets.h"
#include "services/RequestResponeHandler.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace RS = chest_screens::RS;
namespace RQ = chest_screens::RQ;
namespace CM = chest_screens::CM;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using Video = AdmobManager::RewardedVideoType;
using RewardList = List<Ref<CM::RewardItem>>;

namespace {

// Gives the caller a record whose Quantity it may overwrite without changing the source. The item
// must not be null; ComposeChestRewards tests each one before it calls.
Ref<CM::RewardItem> Copy(const Ref<CM::RewardItem>& item) {
  Ref<CM::RewardItem> c = New<CM::RewardItem>();
  *c = *item;
  return c;
}

// The null test matters because one component class serves several layouts. The menu's slots, for
// example, have no price texts, and ShowBattleChest still runs over them.
void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

// A button the layout left out is skipped, so OnComponentCreate can wire the full set for both the
// slot layer and the smaller menu block.
void Wire(const Ref<Button>& button, UiCall<> call) {
  if (button) button->onClick.AddListener(std::move(call));
}

// Removes all listeners of the button, not just the one Wire added, so a listener put on elsewhere
// goes too.
void Unwire(const Ref<Button>& button) {
  if (button) button->onClick.RemoveAllListeners();
}

void Offer(const Ref<Button>& button, bool shown) {
  if (button) button->GetGameObject()->SetActive(shown);
}

// A price in gold, or the word for none.
void ShowPrice(const Ref<Text>& text, int32_t gold) {
  // Zero and below both read as the FREE text, so a chest that opens at once and a slot with no
  // time left need no case of their own.
  if (text) text->SetText(gold > 0 ? Str(std::to_string(gold)) : UITextContent::GetI2(Str("FREE")));
}

// Asks the ads manager for a video of the kind every chest screen uses, paid to `requester` alone;
// false (and the no-video notice and a load for the next tap) when none is ready.
bool ShowVideo(const Ref<SocketO_LPopupReward>& out, const void* requester) {
  // With no ads manager the result is false as well, but no notice is published and no load is
  // asked for.
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return false;
  if (ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideoFor(Video::Other, requester);
    return true;
  }
  out->ShowPopupOk->Publish(PopupContent::NoAds());
  ads->RequestRewardedVideo(Video::Other);
  return false;
}

// Indexed by slot from 0. OpenSlot stores the name in chestName, and InitReward passes it on as
// the record's chest model.
constexpr const char* kCrateModels[C_LPopupChest::kSlots] = {"IronChest", "BronzeChest", "SilverChest", "GoldChest",
                                                             "LegendaryChest"};
// Read in two ways: by crate slot in the popup, and by ChestType minus 1 in the battle-chest
// previews. The order has to suit both, so type 5 gives the fifth title.
constexpr const char* kCrateTitles[C_LPopupChest::kSlots] = {"ui_iron_chest", "ui_bronze_chest", "ui_silver_chest",
                                                             "ui_gold_chest", "ui_platinum_chest"};
constexpr const char* kSlotTitles[C_LPopupBattleChest::kSlots] = {"ui_iron_chest", "ui_bronze_chest", "ui_silver_chest",
                                                                  "ui_gold_chest"};

}  // namespace

// Builds a new list and leaves its inputs unchanged. Configured items come in only together with a
// non-empty quantity list, so with no quantities the result holds the accessories alone. The
// result is never null but can be empty, and ShowRewards takes an empty one as nothing to show.
RewardList chest_screens::ComposeChestRewards(const RewardList& configured, const List<int32_t>& quantities,
                                              const RewardList& accessories) {
  RewardList out = NewList<Ref<CM::RewardItem>>();
  if (configured && quantities && !quantities->empty()) {
    for (const Ref<CM::RewardItem>& item : *configured)
      if (item) out->push_back(Copy(item));
    // Amounts are matched by position. With three configured items and quantities 5 and 2, the
    // first two get 5 and 2 and the third keeps its configured amount; surplus quantities are
    // ignored. This runs before the accessories are added, so their own amounts are never
    // overwritten.
    for (size_t i = 0; i < quantities->size() && i < out->size(); ++i) (*out)[i]->Quantity = (*quantities)[i];
  }
  if (accessories)
    for (const Ref<CM::RewardItem>& item : *accessories)
      if (item) out->push_back(Copy(item));
  return out;
}

// ---- free crates ---------------------------------------------------------------------------

void C_LPopupChest::OnComponentCreate() {
  Ref<C_LPopupChest> self = SelfRef(this);
  Wire(ButtonEvent[0], UiCall<>::Bind<&C_LPopupChest::OpenIronChest>(self));
  Wire(ButtonEvent[1], UiCall<>::Bind<&C_LPopupChest::OpenBronzeChest>(self));
  Wire(ButtonEvent[2], UiCall<>::Bind<&C_LPopupChest::OpenSilverChest>(self));
  Wire(ButtonEvent[3], UiCall<>::Bind<&C_LPopupChest::OpenGoldChest>(self));
  Wire(ButtonEvent[4], UiCall<>::Bind<&C_LPopupChest::OpenPlatinumChest>(self));
  Wire(btn_Close, UiCall<>::Bind<&C_LPopupChest::CloseButtonClicked>(self));
  Wire(btn_Ok, UiCall<>::Bind<&C_LPopupChest::CancelButtonClicked>(self));
  for (int k = 0; k < kSlots; ++k) SetText(NameChest[k], UITextContent::GetI2New(Str(kCrateTitles[k]), Str("")));
  // The listener is in place before the list is asked for, and both come after the wiring, so an
  // answer finds the buttons and titles set up.
  AdsAddListener();
  GetChest();
}

// Undoes OnComponentCreate: the button listeners, both sockets and the ticket listener. A button
// wired there has to be unwired here as well.
void C_LPopupChest::OnComponentDestroy() {
  for (const Ref<Button>& b : ButtonEvent) Unwire(b);
  Unwire(btn_Close);
  Unwire(btn_Ok);
  SocketO->Dispose();
  SocketI->Dispose();
  AdsRemoveListener();
}

void C_LPopupChest::AdsAddListener() {
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.AddListener(Bind<&C_LPopupChest::OnTicketRewarded>(SelfRef(this)));
}

// Binds the same method and object as AdsAddListener, because that pair identifies the listener to
// take off. Change one and the other must follow.
void C_LPopupChest::AdsRemoveListener() {
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.RemoveListener(Bind<&C_LPopupChest::OnTicketRewarded>(SelfRef(this)));
}

void C_LPopupChest::SetContent(Str content) { SetText(contentText, content); }

// Types 1 to 5 select a level: 3 gives "lv3" and timeStarts[2]. Other numbers mean no chest is
// opening; callers pass 6 for that, and timeStart then keeps its last value.
void C_LPopupChest::SetChest(int32_t chestType) {
  if (chestType >= 1 && chestType <= kSlots) {
    openingState = "lv" + std::to_string(chestType);
    timeStart = timeStarts[static_cast<size_t>(chestType - 1)];
  } else {
    openingState = "off";
  }
}

// The call captures its own reference to the input socket rather than the popup. The name
// "GetChest" labels the request for meta_calls, and the answer arrives in OnGetChestSuccess.
void C_LPopupChest::GetChest() {
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupChest, ChestAnswer>(
      this, "GetChest", [in] { return in->GetChest->Call(); }, &C_LPopupChest::OnGetChestSuccess);
}

// One wait and one new request. If that answer is unusable too, OnGetChestSuccess starts the next,
// longer wait, so the repetition lives there and not in a loop here.
Routine C_LPopupChest::RetryGetChest(float delay) {
  co_await WaitForSeconds(delay);
  GetChest();
}

// Either plans another read or redraws each slot from the answer. A slot ends as "lock" while its
// time runs, "unlock" when the time is over and a video is loaded, or "adLock" when only the video
// is missing.
void C_LPopupChest::OnGetChestSuccess(const ChestAnswer& answer) {
  if (!answer || !answer->Data || !answer->Data->Chests) {
    // Read again later, ever more slowly, for as long as the popup is open.
    StartCoroutine(RetryGetChest(retryDelay));
    // The delay doubles up to a ceiling of 30 seconds. Starting from 1, successive failures wait
    // 1, 2, 4, 8, 16, 30 and 30 seconds; a usable answer sets it back to 1.
    retryDelay = std::min(retryDelay * 2, 30.0f);
    return;
  }
  retryDelay = 1;
  GetChestResponseData = answer->Data;
  InitUIRewards();
  // Ends the countdowns of the previous answer and any waiting retry. It has to come before the
  // loop, which starts new countdowns on the same texts; otherwise two would write to one text, or
  // the new ones would be stopped.
  StopAllCoroutines();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  const auto& chests = *GetChestResponseData->Chests;
  // A longer list than there are slots drives the slots only.
  for (size_t i = 0; i < chests.size() && i < static_cast<size_t>(kSlots); ++i) {
    const Ref<RS::ChestItemResponse>& entry = chests[i];
    // A skipped entry leaves its slot's state and text as they were, and the slots after it are
    // still handled.
    if (!entry || entry->Id <= 0) continue;
    Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(entry->Id);
    if (!kind) continue;
    // Despite the field's name the value is used as seconds: 3600 makes the crate ready one hour
    // after the entry's DateTime.
    const double total = kind->LifeTimeHour;
    DateTime next = entry->DateTime.AddSeconds(total);
    double left = (next - RequestResponeHandler::UtcNow()).TotalSeconds();
    // A DateTime ahead of the local clock would show a wait longer than the crate's whole period,
    // so the end is pulled back. With a total of 3600 and 3900 left, next moves back by 300
    // seconds and the countdown starts at 3600.
    if (left > total) {
      next = next.AddSeconds(total - left);
      left = total;
    }
    if (left > 0) {
      slotStates[i] = "lock";
      // Both views are optional. A slot without the text or the image hands null to the countdown,
      // which is still started so that its end can refresh the list.
      Ref<CountdownText> text;
      Ref<CountdownImage> fill;
      if (countDownTxts[i]) text = New<UiTextCountdown>(countDownTxts[i]);
      if (countDownImgs[i]) fill = New<UiImageCountdown>(countDownImgs[i]);
      StartCoroutine(ConfigDataHelper::CountDownCrate(
          next, text, fill, Bind<&C_LPopupChest::ShowFreeCrateNtf>(SelfRef(this)), static_cast<float>(total), false));
    } else if (ads && ads->RewardVideoIsLoaded()) {
      slotStates[i] = "unlock";
    } else {
      // The time is over but there is no video to watch, so one is requested now. Its arrival does
      // not change the slot by itself; the state is worked out again with the next list.
      slotStates[i] = "adLock";
      if (ads) ads->RequestRewardedVideo(Video::Other);
    }
    SetText(stateTxts[i], Str(slotStates[i]));
  }
}

// Fills the reward previews by position, entry k into row k. The first missing entry, row or
// configuration ends the loop, and the later rows keep what they showed before.
void C_LPopupChest::InitUIRewards() {
  if (!GetChestResponseData || !GetChestResponseData->Chests) return;
  const auto& chests = *GetChestResponseData->Chests;
  for (size_t k = 0; k < PopupChestItems.size(); ++k) {
    if (k >= chests.size() || !chests[k] || !PopupChestItems[k]) return;
    Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(chests[k]->Id);
    if (!kind) return;
    PopupChestItems[k]->SetUIReawards(kind->UIRewards);
  }
}

// A finished countdown does not unlock the slot directly. It has the list read again, and
// OnGetChestSuccess decides between "unlock" and "adLock" from the new answer.
void C_LPopupChest::ShowFreeCrateNtf() { slotRefresh_.Ask(*this, Bind<&C_LPopupChest::GetChest>(this)); }

// Takes a slot counted from 0 and stores type counted from 1. tempId comes from the server's list,
// not from the position, so the two may differ. Before a list has arrived, or for a slot without
// an entry, the tap does nothing and the earlier choice stays.
void C_LPopupChest::OpenSlot(int slot) {
  if (!GetChestResponseData || !GetChestResponseData->Chests) return;
  const auto& chests = *GetChestResponseData->Chests;
  if (slot < 0 || static_cast<size_t>(slot) >= chests.size() || !chests[static_cast<size_t>(slot)]) return;
  chestName = Str(kCrateModels[slot]);
  tempId = chests[static_cast<size_t>(slot)]->Id;
  type = slot + 1;
  CrateClicked();
}

// Sends no opening request; that waits for the video's reward in OnVideoRewardedMain. Passing this
// as the requester is what lets OnTicketRewarded recognise its own ticket later. The LogAsyncCall
// with true is paired with the one with false after the reward.
void C_LPopupChest::CrateClicked() {
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  C_LPopupReward::LogAsyncCall(type, true);
  ShowVideo(SocketO, this);
}

// Tickets for other requesters arrive here too and are ignored. For its own, the callback only
// raises the counter and passes the work to the main thread, so UI and requests are not touched
// from the ad callback. The queued call holds a reference to the popup.
void C_LPopupChest::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  if (!ticket.IsFor(this)) return;
  ++rewardsDue_;
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupChest::OnVideoRewardedMain>(SelfRef(this)));
}

// The exchange takes the whole count at once. If two tickets were counted before the first queued
// call runs, that call opens one chest and the second finds 0 and returns. The popup may have been
// closed while the call was queued, hence the IsDestroyed test.
void C_LPopupChest::OnVideoRewardedMain() {
  // Only a video this popup asked for, for a chest it chose, opens a chest.
  if (IsDestroyed() || rewardsDue_.exchange(0) == 0 || tempId <= 0) return;
  OpenChest(New<RQ::OpenChestRequestData>(tempId, 0));
  C_LPopupReward::LogAsyncCall(type, false);
}

// The busy test stands before ShowLoading. A refused second request therefore shows no loading
// view, and each one shown is matched by the HideLoading of the success or the error handler.
void C_LPopupChest::OpenChest(Ref<RQ::OpenChestRequestData> request) {
  if (meta_calls::Busy(this, "OpenChest")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupChest, OpenAnswer>(
      this, "OpenChest", [in, request] { return in->OpenChest->Call(request); }, &C_LPopupChest::OnOpenChestSuccess,
      &C_LPopupChest::OnOpenChestError);
}

void C_LPopupChest::OnOpenChestError() { SocketO->HideLoading->Publish(); }

void C_LPopupChest::OnOpenChestSuccess(const OpenAnswer& answer) {
  // Hidden before the checks, since the returns below would otherwise leave the loading view up.
  SocketO->HideLoading->Publish();
  if (!answer) return;
  // Only two of the refusals are explained to the player, the ad cooldown and offline mode. Other
  // codes, or an answer without data, end quietly with the slots unchanged.
  if (answer->ReturnCode != ReturnCode::OK || !answer->Data) {
    if (answer->ReturnCode == ReturnCode::AdNotReady)
      SocketO->ShowPopupOk->Publish(Str("Ad ID is in cooldown, please wait!"));
    else if (answer->ReturnCode == ReturnCode::OfflineMode)
      SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  const Ref<RS::OpenChestResponseData>& data = answer->Data;
  if (!data->QuantityReward || data->QuantityReward->empty()) return;
  RewardList configured;
  // The look-up can throw for an id or index the configuration lacks. Caught here, that costs only
  // the reward display and leaves a log entry instead of an exception leaving the answer handler.
  try {
    configured = ConfigDataHelper::GetListRewardChest(data->Id, data->Index);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("OpenChest: no reward list ") + e.what());
    return;
  }
  if (!configured || configured->empty()) return;
  // The configuration's records stay as configured: the answer's amounts go on copies.
  RewardList rewards = chest_screens::ComposeChestRewards(configured, data->QuantityReward, nullptr);
  Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(data->Id);
  // An id without configuration maps to 6, which lies outside SetChest's range of 1 to 5 and so
  // gives "off".
  SetChest(kind ? static_cast<int32_t>(kind->ChestType) : 6);
  SetReward(rewards, answer->IsLocal);
  // A delayed call of the popup's object, not one of its timed tasks: a chest list answered within
  // the second stops the countdowns, never the finish.
  Tween::DelayedCall(GetGameObject(), 1.0f,
                     VelmorFW::EventDriven::Delegate<void()>(Bind<&C_LPopupChest::CancelButtonClicked>(SelfRef(this))));
}

// IsLocal must be set before InitReward, which copies it into the record. The list is stored in
// the form ValidateChestReward returns, and that same form is published.
void C_LPopupChest::SetReward(RewardList rewards, bool isLocal) {
  Reward = ValidateChestReward(rewards);
  IsLocal = isLocal;
  InitReward(Reward);
}

// Builds the record from Reward's list, IsLocal and the chestName that OpenSlot stored, so it
// relies on all three being current. Each record gets a new batch id, which keeps two openings of
// the same chest distinct. The key "reward_daily_mission" is looked up with "reward" as its second
// argument, and the result is lower-cased before ToUpperFirst.
void C_LPopupChest::InitReward(const RewardList& list) {
  Ref<ChestReward> record = New<ChestReward>();
  record->rewards = list;
  record->content = VelmorExtensions::ToUpperFirst(
      InvariantCase::ToLower(UITextContent::GetI2New(Str("reward_daily_mission"), Str("reward"))));
  record->isLocal = IsLocal;
  record->chestModel = chestName;
  record->batchId = ChestRewardBatches::Next();
  SocketO->ShowPopupChestReward->Publish(record);
}

// Runs from the OK button and again from the delayed call a second after an opening, so it has to
// stay repeatable: it resets the view and asks for the list, nothing more.
void C_LPopupChest::CancelButtonClicked() {
  // The chest-reward popup's OK gives the rewards to the account; here only the view and the list
  // are brought up to date.
  SetChest(6);
  GetChest();
}

void C_LPopupChest::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// ---- battle-chest slots --------------------------------------------------------------------

void C_LPopupBattleChest::OnComponentAwake() {
  SocketO->CheckFullSlotChest->Register(Bind<&C_LPopupBattleChest::CheckSlotChestFullOrNot>(this));
}

// Serves both the slot layer and the menu's block. The block has no speed-up or close buttons, and
// Wire passes over those null entries. The names set here follow slot order, so slot k gets title
// k whatever chest it holds.
void C_LPopupBattleChest::OnComponentCreate() {
  Ref<C_LPopupBattleChest> self = SelfRef(this);
  using C = C_LPopupBattleChest;
  Wire(OpenNowBtnEvent[0], UiCall<>::Bind<&C::OpenIronChest>(self));
  Wire(OpenNowBtnEvent[1], UiCall<>::Bind<&C::OpenBronzeChest>(self));
  Wire(OpenNowBtnEvent[2], UiCall<>::Bind<&C::OpenSilverChest>(self));
  Wire(OpenNowBtnEvent[3], UiCall<>::Bind<&C::OpenGoldChest>(self));
  Wire(CooldownButtonEvent[0], UiCall<>::Bind<&C::Slot1StartCooldown>(self));
  Wire(CooldownButtonEvent[1], UiCall<>::Bind<&C::Slot2StartCooldown>(self));
  Wire(CooldownButtonEvent[2], UiCall<>::Bind<&C::Slot3StartCooldown>(self));
  Wire(CooldownButtonEvent[3], UiCall<>::Bind<&C::Slot4StartCooldown>(self));
  Wire(GoldReduceBtnEvent[0], UiCall<>::Bind<&C::Slot1GoldReduceTime>(self));
  Wire(GoldReduceBtnEvent[1], UiCall<>::Bind<&C::Slot2GoldReduceTime>(self));
  Wire(GoldReduceBtnEvent[2], UiCall<>::Bind<&C::Slot3GoldReduceTime>(self));
  Wire(GoldReduceBtnEvent[3], UiCall<>::Bind<&C::Slot4GoldReduceTime>(self));
  Wire(AdReduceBtnEvent[0], UiCall<>::Bind<&C::Slot1AdReduceTime>(self));
  Wire(AdReduceBtnEvent[1], UiCall<>::Bind<&C::Slot2AdReduceTime>(self));
  Wire(AdReduceBtnEvent[2], UiCall<>::Bind<&C::Slot3AdReduceTime>(self));
  Wire(AdReduceBtnEvent[3], UiCall<>::Bind<&C::Slot4AdReduceTime>(self));
  for (int k = 0; k < kSlots; ++k) {
    Wire(GoldButtonEvent[k], UiCall<>::Bind<&C::ShowPopupChest>(self));
    Wire(LockedBtnEvent[k], UiCall<>::Bind<&C::ShowPopupChest>(self));
    SetNameChest(k, k);
  }
  Wire(btn_Close, UiCall<>::Bind<&C::CloseButtonClicked>(self));
  AdsAddListener();
  GetChest();
}

// Clears all seven button rows, including the buy-more row, which gets no listener in
// OnComponentCreate. Null entries of the smaller layout are skipped by Unwire.
void C_LPopupBattleChest::OnComponentDestroy() {
  for (const auto* row : {&OpenNowBtnEvent, &GoldButtonEvent, &CooldownButtonEvent, &LockedBtnEvent, &BuyMoreBtnEvent,
                          &GoldReduceBtnEvent, &AdReduceBtnEvent})
    for (const Ref<Button>& b : *row) Unwire(b);
  Unwire(btn_Close);
  SocketO->Dispose();
  SocketI->Dispose();
  AdsRemoveListener();
}

void C_LPopupBattleChest::AdsAddListener() {
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.AddListener(Bind<&C_LPopupBattleChest::OnTicketRewarded>(SelfRef(this)));
}

void C_LPopupBattleChest::AdsRemoveListener() {
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.RemoveListener(Bind<&C_LPopupBattleChest::OnTicketRewarded>(SelfRef(this)));
}

void C_LPopupBattleChest::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// The index counts from 0 while slotIDInMainMenu counts from 1, so index 2 is stored as slot 3.
// ShowRewards later copies chestReward[type - 1], and this is how the published record knows its
// slot. An unknown kind clears the name but still sets the slot id.
void C_LPopupBattleChest::SetNameChest(int32_t index, int32_t kind) {
  if (index < 0 || index >= kSlots) return;
  SetText(NameChest[static_cast<size_t>(index)],
          kind >= 0 && kind < kSlots ? UITextContent::GetI2New(Str(kSlotTitles[kind]), Str("")) : Str(""));
  chestReward[static_cast<size_t>(index)]->slotIDInMainMenu = index + 1;
}

void C_LPopupBattleChest::GetChest() {
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupBattleChest, SlotsAnswer>(
      this, "GetBattleChest", [in] { return in->GetBattleChest->Call(); }, &C_LPopupBattleChest::OnGetChestSuccess);
}

// An unusable answer keeps the slots as last drawn. Unlike the crate popup, no retry is planned
// here.
void C_LPopupBattleChest::OnGetChestSuccess(const SlotsAnswer& answer) {
  if (!answer || !answer->Data) return;
  GetChestResponseData = answer->Data;
  ShowBattleChest();
}

// Redraws all four slots from the stored answer: state text, countdown, prices and the buttons on
// offer. It starts with a full reset of the coroutines, so it can be called again at any time
// after an answer.
void C_LPopupBattleChest::ShowBattleChest() {
  if (!GetChestResponseData) return;
  // In the menu, ChestMainMenu is the block that carries this component, so this shows or hides
  // all the slots there. It comes before the countdowns below are started on that same object.
  if (ChestMainMenu) ChestMainMenu->SetActive(GetChestResponseData->RewardIndex > 0);
  InitUIRewards();
  StopAllCoroutines();
  isSlotFull = false;
  // Read once, so that all four slots are judged against the same moment.
  const DateTime now = RequestResponeHandler::UtcNow();
  for (int32_t s = 1; s <= kSlots; ++s) {
    // Slots are numbered from 1 in the data and from 0 in the arrays, hence k = s - 1 below.
    Ref<CM::BattleChestInfo> slot = GetChestResponseData->GetChestByType(s);
    Ref<CM::BattleChestItem> kind = slot ? ConfigDataHelper::GetBattleChestItemById(slot->Id) : nullptr;
    const auto k = static_cast<size_t>(s - 1);
    const bool full = slot && slot->Amount != 0;
    const bool locked = full && !slot->IsOpen;
    // LifeTimeHour again counts as seconds. When the chest's configuration is missing, end equals
    // now, so the time left is 0 and counting is false; that is what allows kind to be used
    // without a test in the countdown branch.
    const DateTime end = slot && kind ? slot->GetTime.AddSeconds(kind->LifeTimeHour) : now;
    // A locked chest has its whole period ahead of it, a started one only the rest. With a period
    // of 3600 and a GetTime ten minutes ago, a locked chest gives 3600 and a started one 3000. An
    // empty slot gives 0.
    const double left = locked && kind ? kind->LifeTimeHour : full ? (end - now).TotalSeconds() : 0.0;
    const bool counting = full && !locked && left > 0;
    if (counting && stateTxts[k]) {
      // Counted down as the crates' countdowns are, in hours, minutes and seconds under the name.
      StartCoroutine(ConfigDataHelper::CountDownCrate(end, New<UiTextCountdown>(stateTxts[k]), nullptr,
                                                      Bind<&C_LPopupBattleChest::CountdownEnded>(SelfRef(this)),
                                                      kind->LifeTimeHour, false));
    } else {
      SetText(stateTxts[k], UITextContent::GetI2(Str(!full    ? "ui_slot_empty"
                                                     : locked ? "ui_slot_locked"
                                                              : "ui_ready")));
    }
    // What the server takes: a gold speed-up costs the configured price, but nothing for a chest
    // that opens at once; opening now costs the speed-ups that would bring the chest to ready.
    const bool fast = full && ConfigDataHelper::IsFastOpenChest(slot->Id);
    const int32_t speedUp = fast ? 0 : ConfigDataHelper::GetGoldReduceBattleChest();
    // The seconds one gold speed-up takes off; the division below turns the time left into a
    // number of speed-ups.
    const double step = ConfigDataHelper::GetTimeReduceBattleChest(false);
    // Part of a step costs a full one. With 3000 seconds left, a step of 900 and a price of 50,
    // 3.33 is rounded up to 4 and opening costs 200. A step of 0 or less would make the division
    // meaningless, so one speed-up is charged instead. Chests that open at once or have no time
    // left cost 0.
    const int32_t openNow =
        fast || left <= 0 ? 0 : speedUp * (step > 0 ? static_cast<int32_t>(std::ceil(left / step)) : 1);
    ShowPrice(goldReducePriceTxts[k], speedUp);
    ShowPrice(openNowPriceTxts[k], openNow);
    // A slot offers what its chest allows: nothing while empty; a locked chest its countdown; a
    // counting one its speed-ups; any chest the opening (the server charges for the time left).
    Offer(CooldownButtonEvent[k], locked);
    Offer(GoldReduceBtnEvent[k], counting);
    Offer(AdReduceBtnEvent[k], counting);
    Offer(OpenNowBtnEvent[k], full);
  }
}

// Fills the preview rows with consecutive chest ids and stops at the first missing row or chest.
// The menu's block has no preview rows, so there it returns in the first round.
void C_LPopupBattleChest::InitUIRewards() {
  // The packaged chests are numbered from 1; a configuration that numbers one 0 previews it first.
  const int32_t first = ConfigDataHelper::GetBattleChestItemById(0) ? 0 : 1;
  for (int32_t k = 0; k < kPreviews; ++k) {
    const auto at = static_cast<size_t>(k);
    if (at >= PopupChestItems.size() || !PopupChestItems[at]) return;
    Ref<CM::BattleChestItem> chest = ConfigDataHelper::GetBattleChestItemById(first + k);
    if (!chest) return;
    // ChestType counts from 1, so type 1 takes the first title. A type outside the table leaves
    // the title blank while the rewards are still filled in.
    const auto kind = static_cast<int32_t>(chest->ChestType);
    SetText(PopupChestItems[at]->text,
            kind >= 1 && kind <= C_LPopupChest::kSlots ? UITextContent::GetI2(Str(kCrateTitles[kind - 1])) : Str(""));
    PopupChestItems[at]->SetUIReawards(chest->UIRewards);
  }
}

// Asks for the slots again instead of marking the chest ready here, so ShowBattleChest sets the
// text, prices and buttons together from one answer.
void C_LPopupBattleChest::CountdownEnded() { slotRefresh_.Ask(*this, Bind<&C_LPopupBattleChest::GetChest>(this)); }

// True when a slot other than slotID has a started countdown that has not ended. Locked, empty and
// finished slots do not count, nor does a chest without configuration. A slot number outside 1 to
// 4, or no answer yet, gives false.
bool C_LPopupBattleChest::OtherInCountdown(int32_t slotID) const {
  if (slotID < 1 || slotID > kSlots || !GetChestResponseData) return false;
  const DateTime now = RequestResponeHandler::UtcNow();
  for (int32_t s = 1; s <= kSlots; ++s) {
    if (s == slotID) continue;
    Ref<CM::BattleChestInfo> slot = GetChestResponseData->GetChestByType(s);
    if (!slot || !slot->IsOpen || slot->Amount <= 0) continue;
    Ref<CM::BattleChestItem> kind = ConfigDataHelper::GetBattleChestItemById(slot->Id);
    if (kind && now < slot->GetTime.AddSeconds(kind->LifeTimeHour)) return true;
  }
  return false;
}

// Every check comes before tempId and type are written, so a refused tap leaves the earlier choice
// whole. The step passed in takes no arguments and reads the choice from those two fields, which
// is why it must run after them.
void C_LPopupBattleChest::Choose(int32_t slot, void (C_LPopupBattleChest::*step)()) {
  // While a slot's start, speed-up or opening waits for its answer, no slot is chosen again: the
  // answer reads the chosen slot, and the server is not asked twice.
  if (!GetChestResponseData || ChargeInFlight()) return;
  Ref<CM::BattleChestInfo> info = GetChestResponseData->GetChestByType(slot);
  if (!info || info->Amount == 0) return;
  tempId = info->Id;
  type = slot;
  (this->*step)();
}

// The request name has to match the one ChargeInFlight asks about, or a second tap would no longer
// be held back while this answer is pending. No loading view is shown for this request.
void C_LPopupBattleChest::StartCooldown() {
  auto request = New<RQ::StartCountdownBattleChestRequestData>();
  request->Id = tempId;
  request->Type = type;
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupBattleChest, StartAnswer>(
      this, "StartCooldownBattleChest", [in, request] { return in->StartCooldownBattleChest->Call(request); },
      &C_LPopupBattleChest::OnStartCooldownSuccess);
}

// The answer's content is not looked at: the slots are read again, and that list shows whether the
// countdown began. tempId is still the chest that was started, because Choose refuses a new choice
// while the request runs.
void C_LPopupBattleChest::OnStartCooldownSuccess(const StartAnswer&) {
  GetChest();
  if (ConfigDataHelper::PassOpenChestId(tempId)) SocketO->UpdateChestTutStep->Publish(1);
}

// Sends the same request as the video path in OnVideoRewardedMain, apart from AdBuy: false here
// means gold pays for the speed-up.
void C_LPopupBattleChest::GoldReduceTime() {
  auto request = New<RQ::ReduceTimeBattleChestRequestData>();
  request->Id = tempId;
  request->AdBuy = false;
  request->Type = type;
  request->IsOpen = true;
  ReduceTimeChest(request);
}

// Only starts the video. tempId and type stay as Choose set them, and OnVideoRewardedMain builds
// the request from them once the reward arrives.
void C_LPopupBattleChest::AdReduceTime() {
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  C_LPopupReward::LogAsyncCall(type, true);
  ShowVideo(SocketO, this);
}

// The slot layer and the menu's block are separate objects of this class and may both be
// listening, so the ticket test keeps one from acting on the other's video.
void C_LPopupBattleChest::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  if (!ticket.IsFor(this)) return;
  ++rewardsDue_;
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupBattleChest::OnVideoRewardedMain>(SelfRef(this)));
}

// Covers the three requests that act on the chosen slot. Reading the list is left out, so a
// refresh does not block taps. The strings must equal those given to meta_calls::Start; a renamed
// or added request has to be changed here too.
bool C_LPopupBattleChest::ChargeInFlight() const {
  return meta_calls::Busy(this, "StartCooldownBattleChest") || meta_calls::Busy(this, "ReduceTimeBattleChest") ||
         meta_calls::Busy(this, "OpenBattleChest");
}

// Requires type to lie between 1 and 4, so a reward that arrives before a slot was chosen sends
// nothing. As in the crate popup, the counter is emptied in one go, and the queued call checks
// first that the component still exists.
void C_LPopupBattleChest::OnVideoRewardedMain() {
  // Only a video this component asked for, for a slot it chose, speeds a slot up.
  if (IsDestroyed() || rewardsDue_.exchange(0) == 0 || type < 1 || type > kSlots) return;
  auto request = New<RQ::ReduceTimeBattleChestRequestData>();
  request->Id = tempId;
  request->AdBuy = true;
  request->Type = type;
  request->IsOpen = true;
  ReduceTimeChest(request);
  C_LPopupReward::LogAsyncCall(type, false);
}

// Shared by the gold and the video path. The busy test comes before ShowLoading so that a refused
// call leaves no loading view behind; success and failure each hide it.
void C_LPopupBattleChest::ReduceTimeChest(Ref<RQ::ReduceTimeBattleChestRequestData> request) {
  if (meta_calls::Busy(this, "ReduceTimeBattleChest")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupBattleChest, ReduceAnswer>(
      this, "ReduceTimeBattleChest", [in, request] { return in->ReduceTimeBattleChest->Call(request); },
      &C_LPopupBattleChest::OnReduceTimeChestSuccess, &C_LPopupBattleChest::OnOpenChestError);
}

// Unlike the crate popup's method of the same name, this sends the opening straight away with no
// video.
void C_LPopupBattleChest::CrateClicked() {
  auto request = New<RQ::OpenBattleChestRequestData>();
  request->Id = tempId;
  request->Type = type;
  if (meta_calls::Busy(this, "OpenBattleChest")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LPopupReward> in = SocketI;
  meta_calls::Start<C_LPopupBattleChest, OpenAnswer>(
      this, "OpenBattleChest", [in, request] { return in->OpenBattleChest->Call(request); },
      &C_LPopupBattleChest::OnOpenChestSuccess, &C_LPopupBattleChest::OnOpenChestError);
}

void C_LPopupBattleChest::OnOpenChestError() { SocketO->HideLoading->Publish(); }

void C_LPopupBattleChest::OnReduceTimeChestSuccess(const ReduceAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (!answer || answer->ReturnCode != ReturnCode::OK || !answer->Data) return;
  const auto& d = answer->Data;
  // A speed-up that finished the countdown is an opening; the slots are read again otherwise.
  if (!ShowRewards(d->QuantityReward, d->Index, d->Accessories, answer->IsLocal)) GetChest();
}

// The slots are read again whether or not there were rewards to show, since the opening has
// changed the slot either way.
void C_LPopupBattleChest::OnOpenChestSuccess(const OpenAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (!answer || answer->ReturnCode != ReturnCode::OK || !answer->Data) return;
  const auto& d = answer->Data;
  ShowRewards(d->QuantityReward, d->Index, d->Accessories, answer->IsLocal);
  GetChest();
}

// Returns true only when a record was published, which OnReduceTimeChestSuccess uses to tell an
// opening from a mere shortening. An answer with no quantities and no accessories gives an empty
// list and so false. Reads tempId for the configuration and type for the slot, so both must still
// be those of the request.
bool C_LPopupBattleChest::ShowRewards(const List<int32_t>& quantities, int32_t index, const RewardList& accessories,
                                      bool isLocal) {
  RewardList configured;
  if (quantities && !quantities->empty()) {
    // An unknown list index loses only the configured part: the accessories still count. It is
    // told apart before the look-up rather than by its failure.
    Ref<CM::BattleChestItem> kind = ConfigDataHelper::GetBattleChestItemById(tempId);
    if (kind && kind->Rewards && !kind->Rewards->ContainsKey(index)) {
      Debug::LogError("OpenBattleChest: chest " + std::to_string(tempId) + " has no reward list " +
                      std::to_string(index));
    } else {
      try {
        // The index was tested above, but the look-up can still throw in other cases, for instance
        // when the chest itself is unknown. configured then stays null and ComposeChestRewards
        // goes on with the accessories.
        configured = ConfigDataHelper::GetListRewardBattleChest(tempId, index);
      } catch (const std::exception& e) {
        Debug::LogError("OpenBattleChest: chest " + std::to_string(tempId) + " has no reward list " +
                        std::to_string(index) + " (" + e.what() + ")");
      }
    }
  }
  RewardList rewards = chest_screens::ComposeChestRewards(configured, quantities, accessories);
  if (rewards->empty() || type < 1 || type > kSlots) return false;
  IsLocal = isLocal;
  Ref<ChestReward>& slot = chestReward[static_cast<size_t>(type - 1)];
  slot->rewards = ValidateChestReward(rewards);
  slot->isLocal = isLocal;
  // The published record is a copy of the slot's own. It carries the slot id set by SetNameChest,
  // and a later opening, which replaces the slot's list, does not alter the record already handed
  // out.
  Ref<ChestReward> record = New<ChestReward>(*slot);
  record->batchId = ChestRewardBatches::Next();
  SocketO->ShowPopupChestReward->Publish(record);
  return true;
}

// ---- entities, templates and routes ----------------------------------------------------------

namespace {

Ref<Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, Vector2 at) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, {300, 50});
  return t;
}

Ref<Button> AddButtonAt(const Ref<GameObject>& parent, const std::string& name, const Str& caption, Vector2 at,
                        Vector2 size = {200, 70}) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, caption);
  LayerTemplates::Place(b->GetGameObject(), at, size);
  return b;
}

// A button whose caption stands over its price in gold: the caption in the upper half, the price
// with the gold icon in the lower (the slot fills it in `price`).
Ref<Button> PricedButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption, Vector2 at,
                         Ref<Text>& price) {
  // Created with an empty caption, because the label and the price are placed by hand: on a button
  // 80 high, the label takes the upper half and the price the lower. A caption of the button's own
  // would add a third text. The price text is returned through the reference, straight into the
  // slot's array.
  Ref<Button> b = AddButtonAt(parent, name, Str(""), at, {200, 80});
  Ref<Text> label = LayerTemplates::AddText(b->GetGameObject(), "Text", caption);
  LayerTemplates::Place(label->GetGameObject(), {0, 18}, {190, 36});
  LayerTemplates::Style(label, 24, Color::White());
  price = LayerTemplates::AddFigure(b->GetGameObject(), "Price", "GoldIcon", {0, -20}, {120, 30}, 22);
  return b;
}

// A chest's possible rewards as one compact row of reward cells (icon over name over amount),
// each hidden until a chest's list fills it, the shown ones centred; with a title, the chest's
// name stands over the row.
Ref<PopupChestItem> AddRewardRow(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size,
                                 bool titled) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, size);
  Ref<PopupChestItem> item = g->AddComponent<PopupChestItem>();
  constexpr float kTitle = 30;
  if (titled) {
    item->text = LayerTemplates::AddText(g, "Title", Str(""));
    // The title takes the top 30 units and the cells the rest. For a row 150 high the title sits
    // at y 60, and the content, now 120 high, is centred at -15, so the two meet without
    // overlapping.
    LayerTemplates::Place(item->text->GetGameObject(), {0, (size.y - kTitle) / 2}, {size.x, kTitle});
    LayerTemplates::Style(item->text, 18, Color::White());
    // size was passed by value, so this shrinks only the local copy; the content and the cells
    // below use the reduced height.
    size.y -= kTitle;
  }
  Ref<GameObject> content = RectTransform::Create("Content", g->GetTransform());
  LayerTemplates::Place(content, {0, titled ? -kTitle / 2 : 0}, size);
  Ref<HorizontalLayoutGroup> row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 4;
  row->childAlignment = TextAnchor::MiddleCenter;
  item->scroll = g->AddComponent<ScrollRect>();
  item->scroll->content = content;
  item->scroll->vertical = false;
  constexpr size_t n = PopupChestItem::kRewardSlots;
  // Each cell is 4 narrower than its share, which is exactly the layout's spacing. However many
  // cells there are, a row 340 wide uses 336: the cells plus the gaps between them.
  const float pitch = size.x / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    Ref<C_ItemReward> cell = E_ItemReward::Create(content->GetTransform(), "Reward" + std::to_string(i + 1), 0);
    LayerTemplates::Place(cell->GetGameObject(), {}, {pitch - 4, size.y});
    for (const Ref<Text>& t : {cell->NameTxt, cell->QuanlityTxt}) LayerTemplates::Style(t, 14, Color::White());
    cell->GetGameObject()->SetActive(false);
    item->ItemRewards[i] = cell;
  }
  return item;
}

}  // namespace

// Registers a builder under the layer's path and returns early if the path is taken, so a repeated
// call is harmless. The builder adds the component first and then stores each control in its
// fields, where OnComponentCreate looks for them.
void E_LPopupChest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupChest");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupChest");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_LPopupChest> c = root->AddComponent<::C_LPopupChest>();
    c->contentText = AddLabel(root, "Content", {0, 440});
    for (int k = 0; k < ::C_LPopupChest::kSlots; ++k) {
      Ref<GameObject> slot = RectTransform::Create("Chest" + std::to_string(k + 1), root->GetTransform());
      // The centres run -800, -400, 0, 400 and 800. With slots 360 wide this leaves 40 between
      // neighbours; a sixth slot would need a new pitch.
      LayerTemplates::Place(slot, {-800.0f + 400.0f * static_cast<float>(k), 0}, {360, 500});
      c->NameChest[k] = AddLabel(slot, "Name", {0, 200});
      c->stateTxts[k] = AddLabel(slot, "State", {0, 120});
      c->countDownTxts[k] = AddLabel(slot, "CountDown", {0, 40});
      c->countDownImgs[k] = RectTransform::Create("Fill", slot->GetTransform())->AddComponent<Image>();
      // Between the countdown and the open button.
      c->PopupChestItems[k] = AddRewardRow(slot, "Rewards", {0, -50}, {340, 100}, false);
      c->ButtonEvent[k] = AddButtonAt(slot, "Open", UITextContent::GetI2(Str("code_ButtonContent_Open")), {0, -150});
    }
    c->btn_Ok = AddButtonAt(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")), {0, -420});
    c->btn_Close = AddButtonAt(root, "btn_Close", Str("X"), {850, 390});
    Ref<E_LPopupChest> entity = root->AddComponent<E_LPopupChest>();
    // Comes last, when the component's fields all point at finished controls.
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

// Works like the crate layer's registration: one builder per path, run to make the layer. The
// component's arrays are filled slot by slot with index k, the same index ShowBattleChest derives
// from the slot number.
void E_LPopupBattleChest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupBattleChest");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupBattleChest");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_LPopupBattleChest> c = root->AddComponent<::C_LPopupBattleChest>();
    // The slots' own title, so no other screen's name stands over them; below the top bar's band,
    // which a shown bar keeps for itself.
    Ref<Text> title = LayerTemplates::AddText(root, "Title", UITextContent::GetI2(Str("ui_shop_tab_chests")));
    LayerTemplates::Place(title->GetGameObject(), {0, 390}, {1200, 80});
    LayerTemplates::Style(title, 48, Color::White());
    // Only an empty holder in this layer. The slots hang from the root beside it, so when
    // ShowBattleChest hides it for a reward index of 0, the slots stay in view.
    c->ChestMainMenu = RectTransform::Create("ChestMainMenu", root->GetTransform());
    for (int k = 0; k < ::C_LPopupBattleChest::kSlots; ++k) {
      Ref<GameObject> slot = RectTransform::Create("Slot" + std::to_string(k + 1), root->GetTransform());
      // The centres are -660, -220, 220 and 660, which leaves 40 between slots 400 wide.
      LayerTemplates::Place(slot, {-660.0f + 440.0f * static_cast<float>(k), 0}, {400, 700});
      c->NameChest[k] = AddLabel(slot, "Name", {0, 300});
      c->stateTxts[k] = AddLabel(slot, "State", {0, 230});
      c->CooldownButtonEvent[k] = AddButtonAt(slot, "Cooldown", UITextContent::GetI2(Str("start")), {0, 130});
      c->GoldReduceBtnEvent[k] =
          PricedButton(slot, "GoldReduce", UITextContent::GetI2(Str("GOLD")), {0, 40}, c->goldReducePriceTxts[k]);
      c->AdReduceBtnEvent[k] = AddButtonAt(slot, "AdReduce", UITextContent::GetI2(Str("ui_video")), {0, -50});
      c->OpenNowBtnEvent[k] = PricedButton(slot, "OpenNow", UITextContent::GetI2(Str("code_ButtonContent_Open")),
                                           {0, -140}, c->openNowPriceTxts[k]);
      // Three in a row 120 apart: each narrow enough to leave a gap to the next.
      // The gold, locked and buy-more buttons carry no action of their own: the layout keeps them
      // out of sight rather than offer a press that does nothing.
      c->GoldButtonEvent[k] = AddButtonAt(slot, "Gold", Str(""), {-120, -230}, {110, 70});
      c->LockedBtnEvent[k] = AddButtonAt(slot, "Locked", Str(""), {0, -230}, {110, 70});
      c->BuyMoreBtnEvent[k] = AddButtonAt(slot, "BuyMore", Str(""), {120, -230}, {110, 70});
      for (const Ref<Button>& idle : {c->GoldButtonEvent[k], c->LockedBtnEvent[k], c->BuyMoreBtnEvent[k]})
        idle->GetGameObject()->SetActive(false);
      // The slot's actions show once its record has been read (ShowBattleChest).
      for (const Ref<Button>& action :
           {c->CooldownButtonEvent[k], c->GoldReduceBtnEvent[k], c->AdReduceBtnEvent[k], c->OpenNowBtnEvent[k]})
        action->GetGameObject()->SetActive(false);
    }
    // Under the slots, a row per configured chest of what it may give.
    for (int k = 0; k < ::C_LPopupBattleChest::kPreviews; ++k)
      c->PopupChestItems.push_back(AddRewardRow(root, "Preview" + std::to_string(k + 1),
                                                {-700.0f + 350.0f * static_cast<float>(k), -445}, {340, 150}, true));
    c->btn_Close = AddButtonAt(root, "btn_Close", Str("X"), {850, 390});
    Ref<E_LPopupBattleChest> entity = root->AddComponent<E_LPopupBattleChest>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

namespace {

// The chest popup's links, the same for both its forms: its dialogs, the items it grants, the
// chest-reward popup and the chest queries.
RouteSpec ChestPopup(const char* name, const char* show, const char* hide) {
  // Both forms name the same layer and host and differ in their operations and in what the callers
  // add. layerCreate and layerDestroy are left at their defaults here; BattleChestForm turns them
  // on.
  RouteSpec r{};
  r.name = name;
  r.layerName = "E_LPopupChest";
  r.type = LayerType::Of<E_LPopupChest>();
  r.host = HostOf<C_LPopupChest>("C_LPopupChest");
  r.showOperations = {show};
  r.hideOperation = hide;
  r.forwards = {{"AddItemProcess"},
                {"ShowPopupFeature"},
                {"ShowPopupOk"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupChestReward"}};
  r.queries = {{"GetChest"},        {"OpenChest"},      {"StartCooldownBattleChest"},
               {"OpenBattleChest"}, {"GetBattleChest"}, {"ReduceTimeBattleChest"}};
  // The reward sets it shares hold the reward popup's ad reward and the slots' full check (which
  // the slots answer themselves); the chest popup asks neither.
  r.unowned = {"AdXReward", "CheckFullSlotChest"};
  return r;
}

// The chest popup with a chest record: not announced; the slot it names is not handed over.
RouteSpec FreeCrates() {
  RouteSpec r = ChestPopup("PopupChest", "ShowPopupChest", "HidePopupChest");
  r.passIn = {{"SetContent", {1}}, {"SetReward", {0}}, {"SetChestInfo", {2}}};
  return r;
}

// The chest popup with a chest type: announced as it opens and as its own Hide closes it.
RouteSpec BattleChestForm() {
  RouteSpec r = ChestPopup("PopupBattleChest", "ShowPopupBattleChest", "HidePopupBattleChest");
  // Inserted just before the last link, which ChestPopup makes ShowPopupChestReward. Adding a link
  // at the end of that list would shift this place.
  r.forwards.insert(r.forwards.end() - 1, RouteLink{"ShowPopupChest"});
  r.passIn = {{"SetReward", {0}}, {"SetContent", {1}}, {"SetChest", {2}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  return r;
}

// The battle-chest slots: opened by the program itself, closed by their own close button.
RouteSpec BattleSlots() {
  RouteSpec r{};
  r.name = "BattleChestSlots";
  // The slots ask only the battle-chest queries of the reward sets they share with the chest popup.
  r.unowned = {"AdXReward", "GetChest", "OpenChest"};
  r.layerName = "E_LPopupBattleChest";
  r.type = LayerType::Of<E_LPopupBattleChest>();
  r.host = HostOf<C_LPopupBattleChest>("C_LPopupBattleChest");
  r.hideOperation = nullptr;
  // ShowPopupOk carries the no-video notice from ShowVideo, and UpdateChestTutStep the step
  // OnStartCooldownSuccess publishes; the loading pair frames the speed-up and opening requests.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupChestReward"},
                {"UpdateChestTutStep"}};
  r.queries = {{"GetBattleChest"}, {"OpenBattleChest"}, {"ReduceTimeBattleChest"}, {"StartCooldownBattleChest"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  return r;
}

// The battle-chest slots the main menu carries, under its content right of the battle panel's
// entries: each slot's name, state, countdown start and opening. The block stays hidden until the
// slots' record says a battle has won a chest.
Ref<VMF_UIComponent> BuildMenuSlots(const Ref<GameObject>& content) {
  using T = LayerTemplates;
  // Builds a reduced set of controls for the same component the slot layer uses. Prices,
  // speed-ups, previews and the close button stay null or empty, and the null tests in the helpers
  // and in InitUIRewards let the shared code run over them.
  Ref<GameObject> block = RectTransform::Create("BattleChests", content->GetTransform());
  T::Place(block, {400, -375}, {480, 130});
  Ref<::C_LPopupBattleChest> c = block->AddComponent<::C_LPopupBattleChest>();
  // The holder is the block itself, so the reward index decides whether the whole block is seen,
  // unlike in the slot layer.
  c->ChestMainMenu = block;
  // A chest's name may take two lines of the slot's narrow column; its state takes one under it.
  auto line = [](const Ref<GameObject>& slot, const char* name, float y, float height) {
    Ref<Text> t = T::AddText(slot, name, Str(""));
    T::Place(t->GetGameObject(), {0, y}, {114, height});
    T::Style(t, 14, Color::White());
    return t;
  };
  for (int k = 0; k < ::C_LPopupBattleChest::kSlots; ++k) {
    Ref<GameObject> slot = RectTransform::Create("Slot" + std::to_string(k + 1), block->GetTransform());
    // Centres at -180, -60, 60 and 180: a pitch of 120 fills the block's 480, with 4 between slots
    // 116 wide.
    T::Place(slot, {-180.0f + 120.0f * static_cast<float>(k), 0}, {116, 130});
    c->NameChest[k] = line(slot, "Name", 47, 36);
    c->stateTxts[k] = line(slot, "State", 18, 20);
    c->CooldownButtonEvent[k] = AddButtonAt(slot, "Cooldown", UITextContent::GetI2(Str("start")), {0, -12}, {114, 34});
    c->OpenNowBtnEvent[k] =
        AddButtonAt(slot, "OpenNow", UITextContent::GetI2(Str("code_ButtonContent_Open")), {0, -50}, {114, 34});
    for (const Ref<Button>& action : {c->CooldownButtonEvent[k], c->OpenNowBtnEvent[k]})
      action->GetGameObject()->SetActive(false);
  }
  block->SetActive(false);
  return c;
}

// The menu's slots ask the battle-chest queries and hand what they open to the chest-reward
// popup, as the slot layer does.
RoutePart MenuSlots() {
  // The component sits on a block inside the main menu rather than on the layer's own object, so
  // the host is searched for among the children.
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_LPopupBattleChest>("C_LPopupBattleChest");
  p.forwards = {{"ShowPopupChest"}, {"ShowPopupChestReward"}, {"UpdateChestTutStep"}};
  p.queries = {{"GetBattleChest"}, {"OpenBattleChest"}, {"ReduceTimeBattleChest"}, {"StartCooldownBattleChest"}};
  p.unowned = {"AdXReward", "GetChest", "OpenChest"};
  return p;
}

}  // namespace

// The spec is built on the first call and then kept, so each caller gets the same object and its
// address can be handed to MenuRoutes.
const RouteSpec& ChestScreens::BattleChestRoute() {
  static const RouteSpec route = BattleSlots();
  return route;
}

// The specs are static because MenuRoutes receives their addresses, which must stay valid after
// this returns. The templates are registered before the routes that name their layers. The menu
// needs both of its additions: AddPart on E_LMainMenu supplies the block, and menuSlots links the
// component inside it.
void ChestScreens::Register() {
  static const RouteSpec crates = FreeCrates();
  static const RouteSpec battleChest = BattleChestForm();
  E_LPopupChest::RegisterTemplate();
  E_LPopupBattleChest::RegisterTemplate();
  MenuRoutes::Add(&crates);
  MenuRoutes::Add(&battleChest);
  MenuRoutes::Add(&BattleChestRoute());
  static const RoutePart menuSlots = MenuSlots();
  E_LMainMenu::AddPart(&BuildMenuSlots);
  MenuRoutes::AddPart(&menuSlots);
}
