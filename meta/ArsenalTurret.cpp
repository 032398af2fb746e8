/*
 * Runs the screen of one turret: purchase, equipping, level upgrades with their count-down, and
 * the turret's model. A turret comes in through SetTurret or SetTurretId; Reload then fetches the
 * account, rebuilds currentRecord from it and redraws the purchase, upgrade and model parts.
 * Button taps end in the Handle methods, which claim an operation, show loading and send a
 * request. Answered receives the result code and, when it is OK, asks for another Reload through
 * refreshPending_. OnComponentUpdate carries out what was put off: video cuts, refreshes, timed
 * checks and the count-down. The template at the end builds the objects that these methods fill.
 */
#include "meta/ArsenalTurret.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/ItemScreenParts.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/LayerTemplates.h"

using VelmorFW::EventDriven::Bind;
namespace CM = arsenal_turret::CM;
namespace RS = arsenal_turret::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using arsenal_turret::Answer;
using item_screen::LevelText;
using item_screen::SetActive;
using item_screen::ShowPrice;

namespace {

// In seconds. Each guarded handler passes its own time field along with this value, so a tap on
// one action does not hold back a tap on another.
constexpr float kTapGuard = 0.5f;
constexpr float kEffectSeconds = 2.5f;

// The layers that cover the whole screen while they are open.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal", "E_LArsenalAccessory", "E_LLeaderBoard", "E_LMailBox", "E_LProfile",     "E_LQuest", "E_LShopCash",
    "E_LSetting", "E_LBattle",           "E_LFriend",      "E_LUIChat",  "E_LSlotMachine", "E_LLobby"};

bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return item_screen::NamedIn(layer, kCoveringLayers); }

// The main loop's clock, in seconds. The deadlines of this screen (mainMenuCheckAt_,
// effectEndsAt_, nextFinishNowAt_) are measured on it, while upgrade steps are measured with
// RequestResponeHandler::UtcNow; the two must not be mixed.
float Now() { return MainLoopClock::CurrentTime.load(); }

template <auto M>
void SetButton(const Ref<Button>& button, const Ref<C_LArsenalTurret>& screen) {
  item_screen::SetButton<M>(button, screen);
}

// One call of the screen: its code is mapped by Answered on the main loop.
template <class R, class Work>
void Send(C_LArsenalTurret& screen, const std::string& operation, Work work) {
  CallAnswered<C_LArsenalTurret, R>(screen, operation, std::move(work));
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalTurret::SocketLink() {
  auto& o = *SocketO;
  o.SetTurretInfo->Register({}, Bind<&C_LArsenalTurret::SetTurretInfo>(this));
  o.SetTurret->Register({}, Bind<&C_LArsenalTurret::SetTurret>(this));
  o.SetTurretId->Register({}, Bind<&C_LArsenalTurret::SetTurretId>(this));
  item_screen::LinkLayers(o, this);
  o.OnBack->Register(Bind<&C_LArsenalTurret::OnBack>(this));
}

void C_LArsenalTurret::SocketUnlink() {
  auto& o = *SocketO;
  // An empty SetTurret is taken to mean that the events are no longer there, so nothing after this
  // line is touched.
  if (!o.SetTurret) return;
  o.SetTurretInfo->UnRegister();
  o.SetTurret->UnRegister();
  o.SetTurretId->UnRegister();
  item_screen::UnlinkLayers(o);
  o.OnBack->UnRegister();
  if (o.SetAlphaTopbar) {
    // The top bar's alpha is put back to 1 before the listeners go; in the other order nobody
    // would hear it.
    o.SetAlphaTopbar->Publish(1);
    o.SetAlphaTopbar->RemoveAllListener();
  }
}

// Connects the buttons whose action stays the same for the life of the screen. The gold and cash
// upgrade buttons are missing here because UpgradeNext connects them when it shows a price.
void C_LArsenalTurret::OnComponentCreate() {
  Ref<C_LArsenalTurret> self = GetComponent<C_LArsenalTurret>();
  SetButton<&C_LArsenalTurret::BuyWithGold>(buyGoldButton, self);
  SetButton<&C_LArsenalTurret::BuyWithCash>(buyCashButton, self);
  SetButton<&C_LArsenalTurret::Equip>(equipButton, self);
  SetButton<&C_LArsenalTurret::AdsButtonClicked>(adButton, self);
  SetButton<&C_LArsenalTurret::FinishNow>(finishNowButton, self);
  SetButton<&C_LArsenalTurret::UpgradeAll>(upgradeAllButton, self);
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.AddListener(Bind<&C_LArsenalTurret::OnTicketRewarded>(self));
}

void C_LArsenalTurret::OnComponentDestroy() {
  arsenalTurretInfo->model->Release();
  // The binding is built from the same method and component as in OnComponentCreate, so that it
  // names the listener added there.
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.RemoveListener(Bind<&C_LArsenalTurret::OnTicketRewarded>(GetComponent<C_LArsenalTurret>()));
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LArsenalTurret::OnComponentUpdate() {
  // Each paid video that is owed becomes one request for a time cut. TakeOwed is called once,
  // before the first pass, so the loop runs for the count it gave.
  for (int32_t cuts = tickets_.TakeOwed(); cuts > 0; --cuts)
    if (itemInSD) HandleUnlockUpgradeTurretLevel(itemInSD->Id, true);
  if (refreshPending_) {
    // Cleared before Reload, so that a refresh asked for while reloading is kept for the next
    // update.
    refreshPending_ = false;
    Reload();
  }
  // A negative deadline means that no check is waiting. When the check falls due, the content is
  // shown if the main menu is the last layer, whatever layerStack says.
  if (mainMenuCheckAt_ >= 0 && Now() >= mainMenuCheckAt_) {
    mainMenuCheckAt_ = -1;
    const Str last = SocketI->GetLastLayer ? SocketI->GetLastLayer->Call() : Str();
    if (last.ValueOr("") == "E_LMainMenu") SetActive(ContentObj, true);
  }
  if (effectEndsAt_ >= 0 && Now() >= effectEndsAt_) {
    effectEndsAt_ = -1;
    SetActive(effectUpgrade, false);
  }
  // While onUpgrading is set, both the finish-now price and the count-down stand still; the work
  // above this line goes on.
  if (!countdownRunning_ || onUpgrading) return;
  if (Now() >= nextFinishNowAt_) {
    nextFinishNowAt_ = Now() + kFinishNowRefresh;
    GetGoldFinishNow();
  }
  if (countdown_.Tick(RequestResponeHandler::UtcNow())) {
    // The step has run out. The refresh is only noted here, and since refreshPending_ is tested
    // earlier in this method, the Reload comes with the next update.
    countdownRunning_ = false;
    refreshPending_ = true;
  }
}

// ---- the turret shown --------------------------------------------------------------------------

void C_LArsenalTurret::SetTurretInfo(Ref<CM::TurretInfo> info) {
  if (!info) return;
  isOtherProfileView = true;
  itemInDB = std::move(info);
}

// Where the config gives no turret for the id, SetTurret ignores the null and the turret already
// shown stays.
void C_LArsenalTurret::SetTurretId(int32_t id) { SetTurret(ConfigDataHelper::GetTurretById(id)); }

void C_LArsenalTurret::SetTurret(Turret turret) {
  if (!turret) return;
  itemInSD = std::move(turret);
  Reload();
}

// Rebuilds the whole screen from the account. The order matters: the record is made from the fresh
// account, and the Show methods below read that record and use itemInSD without testing it for
// null.
void C_LArsenalTurret::Reload() {
  if (!itemInSD || IsDestroyed()) return;
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  // An empty answer leaves the last known account in place, so the screen is still drawn, from the
  // older data.
  if (a && a->Data) AccountInfo = a->Data;
  currentRecord = GetTurretItem(itemInSD->Id);
  if (nameTxt) nameTxt->SetText(itemInSD->Name);
  ShowPurchase();
  ShowUpgrade();
  ShowModel();
}

// Another turret's model goes before this one's comes, at once or when its package has arrived.
void C_LArsenalTurret::ShowModel() {
  arsenalTurretInfo->Show(currentRecord, itemInSD, isOtherProfileView, false);
  InfoModel& m = *arsenalTurretInfo->model;
  // A refresh of the same turret, for instance after an upgrade, stops here and keeps its model
  // instead of loading it again.
  if (m.currentId == itemInSD->Id) return;
  // The exchange empties itemClone before the object is destroyed, so the field does not go on
  // pointing at a destroyed model while the next package is on its way.
  if (m.itemClone) AssetsManager::DestroyGameObject(std::exchange(m.itemClone, {}));
  arsenalTurretInfo->InitTurretBundle(itemInSD->Id, itemRoot);
}

// Finds the account's record of a turret, or null when the account, its list or the turret is
// missing. The search does not stop at a match, so of two records with the same id the later one
// is returned.
Ref<CM::TurretInfo> HeldTurret(const Ref<RS::GetAccountResponseData>& account, int32_t id) {
  Ref<CM::TurretInfo> held;
  if (account && account->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
      if (t && t->TurretID == id) held = t;
  return held;
}

// Joins an id and the account's record into the form the screen draws. A null record gives a cell
// that is not marked as purchased and has state None; its other fields keep the values they were
// created with.
Ref<TurretCellDto> TurretCellOf(int32_t id, const Ref<CM::TurretInfo>& held) {
  auto record = New<TurretCellDto>();
  record->ID = id;
  if (held) {
    record->IsPurchase = true;
    record->TurretLevel = held->Level;
    record->TurretState = held->TurretState;
    record->UpgradeTime = held->UpgradeTime;
    record->Ad = held->Ad;
  } else {
    record->TurretState = CE::TurretState::None;
  }
  return record;
}

Ref<TurretCellDto> C_LArsenalTurret::GetTurretItem(int32_t id) {
  // This also changes itemInDB, which becomes null for a turret the player does not hold;
  // UpgradeNext and GetGoldFinishNow return early on that. In the view of another profile the
  // record given to SetTurretInfo is kept.
  if (!isOtherProfileView) itemInDB = HeldTurret(AccountInfo, id);
  return TurretCellOf(id, itemInDB);
}

// Builds the upgrade state anew from currentRecord at each call, so currentRecord must be brought
// up to date first. A turret that is not owned gives an empty step.
TimedLevelUpgrade C_LArsenalTurret::Step() const {
  if (!itemInSD || !currentRecord || !currentRecord->IsPurchase) return {};
  return TimedLevelUpgrade::ForTurret(itemInSD, currentRecord->TurretLevel, currentRecord->UpgradeTime);
}

void C_LArsenalTurret::ShowPurchase() {
  const bool owned = currentRecord && currentRecord->IsPurchase;
  const bool buyable = !owned && !isOtherProfileView;
  // A price of 0 means that the currency is not offered. With a gold price of 500 and a cash price
  // of 0, only the gold button appears.
  SetActive(buyGoldButton, buyable && itemInSD->GoldPrice != 0);
  SetActive(buyCashButton, buyable && itemInSD->CashPrice != 0);
  if (buyGoldText) buyGoldText->SetText(ConfigDataHelper::GetCurrencyFormat(itemInSD->GoldPrice));
  if (buyCashText) buyCashText->SetText(ConfigDataHelper::GetCurrencyFormat(itemInSD->CashPrice));
  SetActive(equipButton, owned && !isOtherProfileView && currentRecord->TurretState != CE::TurretState::Equipped);
}

// ---- the level upgrade -------------------------------------------------------------------------

void C_LArsenalTurret::ShowUpgrade() {
  const bool owned = currentRecord && currentRecord->IsPurchase;
  SetActive(upgradeGroup, owned && !isOtherProfileView);
  // Any earlier count-down stops with each redraw; UpgradeNext starts it again only when a timed
  // step is running.
  countdownRunning_ = false;
  if (!owned || isOtherProfileView) return;
  UpgradeNext();
}

// Draws one of three states: the top level, a next step on offer, or a step under way. Each state
// switches off the buttons of the others, because a redraw may come from any of them.
void C_LArsenalTurret::UpgradeNext() {
  if (isOtherProfileView || !itemInDB) return;
  Ref<C_LArsenalTurret> self = GetComponent<C_LArsenalTurret>();
  const DateTime now = RequestResponeHandler::UtcNow();
  const TimedLevelUpgrade step = Step();
  const int32_t level = step.Level(now);
  if (currentLevelTxt && nextLevelTxt) {
    currentLevelTxt->SetText(LevelText(level));
    nextLevelTxt->SetText(LevelText(level + 1));
  }
  const bool running = step.Running(now);
  const bool atMax = step.AtMax(now);
  SetActive(maxButton, atMax);
  // Hidden for every state first; for a running timed step, StartCountdown brings it back through
  // GetGoldFinishNow if there is a price to pay.
  SetActive(finishNowButton, false);
  if (atMax) {
    for (const Ref<Button>& b : {goldButton, cashButton, upgradeAllButton, adButton}) SetActive(b, false);
    SetActive(upgradeStep, false);
    return;
  }
  if (!running) {
    if (timeCountDownImg) timeCountDownImg->SetFillAmount(0);
    const Ref<CM::UpgradeInfo>& next = step.NextStep();
    // Without a next step both prices become 0, and the tests for a price other than 0 below then
    // keep next from being dereferenced.
    const int32_t gold = next ? step.NextGold() : 0, cash = next ? step.NextCash() : 0;
    SetActive(goldButton, gold != 0);
    if (gold != 0) {
      ShowPrice(goldText, oldGoldText, discountGoldText, gold, next->OldGoldPrice);
      SetButton<&C_LArsenalTurret::UpgradeWithGold>(goldButton, self);
    }
    // A step marked GoldOnly hides the cash button even when it has a cash price. With gold 300,
    // cash 20 and GoldOnly set, only the gold button is shown.
    SetActive(cashButton, cash != 0 && !next->GoldOnly);
    if (cash != 0) {
      ShowPrice(cashText, oldCashText, discountCashText, cash, next->OldCashPrice);
      SetButton<&C_LArsenalTurret::UpgradeWithCash>(cashButton, self);
    }
    SetActive(adButton, false);
    SetActive(upgradeStep, false);
    SetActive(cashButton1Img, step.NextIsTimed());
    SetActive(goldButton1Img, step.NextIsTimed());
    SetActive(goldButton2Img, false);
    if (step.NextIsTimed() && waitTimeTxt) waitTimeTxt->SetText(VMF_Helper::ToTime(next->Time));
    const int32_t all = step.UpgradeAllPrice(now);
    SetActive(upgradeAllButton, all > 0);
    if (all > 0) ShowPrice(upgradeAllText, nullptr, nullptr, all, 0);
    return;
  }
  // A step runs: no other step is offered until it ends.
  SetActive(goldButton, false);
  SetActive(cashButton, false);
  SetActive(upgradeAllButton, false);
  SetActive(goldButton1Img, false);
  // A running step whose Time is 0 gets no count-down, no video button and no finish-now price.
  const bool timed = step.RunningStep() && step.RunningStep()->Time > 0;
  SetActive(adButton, timed);
  SetActive(upgradeStep, timed);
  SetActive(goldButton2Img, timed);
  if (!timed) return;
  if (speedUpTimeTxt)
    speedUpTimeTxt->SetText(
        Str(step.SpeedUpMinutes(static_cast<int32_t>(ConfigDataHelper::GetTime1Video())).Value() + " min"));
  StartCountdown();
}

void C_LArsenalTurret::StartCountdown() {
  countdown_ = StepCountdown(Step(), timeCountDownTxt, timeCountDownImg);
  countdownRunning_ = true;
  // The price is worked out right below, so the next one is due a full interval later.
  nextFinishNowAt_ = Now() + kFinishNowRefresh;
  GetGoldFinishNow();
  // Ticked once at once, so that the count-down does not wait for the next update to be brought up
  // to the present time.
  countdown_.Tick(RequestResponeHandler::UtcNow());
}

// Works out the price of ending the running step from the present time, so it has to be asked for
// again while the step runs. A price below 1 hides the button.
void C_LArsenalTurret::GetGoldFinishNow() {
  if (!itemInDB || isOtherProfileView) return;
  const int32_t price = Step().FinishNowPrice(RequestResponeHandler::UtcNow(), ConfigDataHelper::GetDownTimePercent());
  SetActive(finishNowButton, price >= 1);
  if (price >= 1) ShowPrice(finishNowText, nullptr, nullptr, price, 0);
}

// ---- actions -----------------------------------------------------------------------------------

void C_LArsenalTurret::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalTurret::Answered(const std::string& operation, ReturnCode code) {
  // A refused action only shows its reason. No refresh is asked for, so the screen stays as it
  // was.
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // Every accepted action is rebuilt from the account the data manager has updated; a started
  // timed step shows its count-down there, a completed step plays the success effect.
  refreshPending_ = true;
  if (operation == "BuyTurret") {
    if (itemInSD) SocketO->ShowPopBuyTurret->Publish(itemInSD, Str("EQUIP"), Action());
    return;
  }
  if (operation == "UnlockUpgradeTurret") {
    SocketO->ShowPopupUpgradeSuccessfull->Publish();
    return;
  }
  if (operation == "EquipTurret") return;
  // The upgrade operations end here. The account is read now because the Reload asked for above
  // comes only with a later update, and Step would otherwise judge by the old level and time.
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  if (a && a->Data) AccountInfo = a->Data;
  currentRecord = GetTurretItem(itemInSD ? itemInSD->Id : 0);
  // A timed step that has just started, or one that a video cut has only shortened, is still
  // running and plays no effect. A finished step plays it: shown at time 100, it is hidden by the
  // first update at or after 102.5.
  if (!Step().Running(RequestResponeHandler::UtcNow())) {
    SetActive(effectUpgrade, true);
    effectEndsAt_ = Now() + kEffectSeconds;
  }
}

void C_LArsenalTurret::HandlePurchaseTurret(int32_t id, bool byCash) {
  // The claim comes before the loading display, so a tap that is turned down leaves no loading
  // behind. The other handlers keep this order too.
  if (!Claim("BuyTurret")) return;
  SocketO->ShowLoading->Publish();
  // The work holds the socket by its own reference and does not use the screen, so the call does
  // not depend on the screen still being there.
  Ref<SocketI_LArsenalTurret> in = SocketI;
  Send<RS::BuyTurretResponseData>(*this, "BuyTurret", [in, id, byCash]() -> Answer<RS::BuyTurretResponseData> {
    return in->BuyTurret ? in->BuyTurret->Call(id, byCash) : nullptr;
  });
}

void C_LArsenalTurret::HandleEquipTurret(int32_t id) {
  if (!Claim("EquipTurret")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LArsenalTurret> in = SocketI;
  Send<RS::EquipTurretResponseData>(*this, "EquipTurret", [in, id]() -> Answer<RS::EquipTurretResponseData> {
    return in->EquipTurret ? in->EquipTurret->Call(id) : nullptr;
  });
}

void C_LArsenalTurret::HandleUpgradeTurret(int32_t id, bool byCash) {
  // The guard is asked before the claim, so a tap that comes too soon claims nothing.
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeTurretTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeTurret")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LArsenalTurret> in = SocketI;
  auto request = New<RQ::UpgradeTurretRequestData>(id, byCash);
  Send<RS::UpgradeTurretResponseData>(*this, "UpgradeTurret", [in, request]() -> Answer<RS::UpgradeTurretResponseData> {
    return in->UpgradeTurret ? in->UpgradeTurret->Call(request) : nullptr;
  });
}

void C_LArsenalTurret::HandleUpgradeAllTurret(int32_t id) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeAllTurretTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeAllTurret")) return;
  SocketO->ShowLoading->Publish();
  if (UpgradeAllGroup) UpgradeAllGroup->SetAlpha(0);
  Ref<SocketI_LArsenalTurret> in = SocketI;
  auto request = New<RQ::UpgradeAllTurretRequestData>(id);
  Send<RS::UpgradeAllTurretResponseData>(*this, "UpgradeAllTurret",
                                         [in, request]() -> Answer<RS::UpgradeAllTurretResponseData> {
                                           return in->UpgradeAllTurret ? in->UpgradeAllTurret->Call(request) : nullptr;
                                         });
}

void C_LArsenalTurret::HandleUnlockUpgradeTurret(int32_t id, bool byCash) {
  if (VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeTurretTimeClick, kTapGuard)) return;
  if (!Claim("UnlockUpgradeTurret")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LArsenalTurret> in = SocketI;
  auto request = New<RQ::UnlockUpgradeTurretRequestData>(id, byCash, false);
  Send<RS::UnlockUpgradeTurretResponseData>(
      *this, "UnlockUpgradeTurret", [in, request]() -> Answer<RS::UnlockUpgradeTurretResponseData> {
        return in->UnlockUpgradeTurret ? in->UnlockUpgradeTurret->Call(request) : nullptr;
      });
}

// Shortens or ends the running step. FinishNow calls it with admobBy false to pay the price shown
// by GetGoldFinishNow; OnComponentUpdate calls it with true for a paid video.
void C_LArsenalTurret::HandleUnlockUpgradeTurretLevel(int32_t id, bool admobBy) {
  // A paid video's cut is not a tap: the guard only measures the finish-now taps.
  if (!admobBy && VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeTurretLevelTimeClick, kTapGuard)) return;
  if (!Claim("UnlockUpgradeTurretLevel")) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LArsenalTurret> in = SocketI;
  // The second value, byCash in the other requests, is false in both cases; only admobBy tells a
  // finish-now from a video cut.
  auto request = New<RQ::UnlockUpgradeTurretRequestData>(id, false, admobBy);
  Send<RS::UpgradeTurretLevelResponseData>(
      *this, "UnlockUpgradeTurretLevel", [in, request]() -> Answer<RS::UpgradeTurretLevelResponseData> {
        return in->UnlockUpgradeTurretLevel ? in->UnlockUpgradeTurretLevel->Call(request) : nullptr;
      });
}

void C_LArsenalTurret::BuyWithGold() {
  if (itemInSD) HandlePurchaseTurret(itemInSD->Id, false);
}
void C_LArsenalTurret::BuyWithCash() {
  if (itemInSD) HandlePurchaseTurret(itemInSD->Id, true);
}
void C_LArsenalTurret::Equip() {
  if (itemInSD) HandleEquipTurret(itemInSD->Id);
}
void C_LArsenalTurret::UpgradeWithGold() {
  if (itemInSD) HandleUpgradeTurret(itemInSD->Id, false);
}
void C_LArsenalTurret::UpgradeWithCash() {
  if (itemInSD) HandleUpgradeTurret(itemInSD->Id, true);
}
void C_LArsenalTurret::FinishNow() {
  if (itemInSD) HandleUnlockUpgradeTurretLevel(itemInSD->Id, false);
}
void C_LArsenalTurret::UpgradeAll() {
  if (itemInSD) HandleUpgradeAllTurret(itemInSD->Id);
}

// Asks for a rewarded video through tickets_. The cut itself is not sent from here: the reward is
// recorded by OnTicketRewarded and turned into a request by the next OnComponentUpdate.
void C_LArsenalTurret::AdsButtonClicked() {
  if (onUpgrading) return;
  tickets_.AskFromButton(static_cast<AdmobManager::RewardedVideoType>(kUnlockUpgradeVideo), this, SocketO->ShowPopupOk);
}

void C_LArsenalTurret::OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }

// ---- layers over the screen and back -----------------------------------------------------------

void C_LArsenalTurret::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  // Counts the covering layers that are open. With two of them the count is 2; closing one leaves
  // 1 and the content stays hidden, closing the other gives 0 and shows it.
  ++layerStack;
  const Str last = SocketI->GetLastLayer ? SocketI->GetLastLayer->Call() : Str();
  if (last.ValueOr("") != "E_LMainMenu") SetActive(ContentObj, false);
}

void C_LArsenalTurret::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (Covers(layer)) {
    // OnLayerReCreate can set the count to 0 while layers counted earlier have yet to close.
    // Without this test the count could reach -1; the next layer would then open at 0 and close at
    // -1, and the test for 0 below would not show the content.
    if (layerStack > 0) --layerStack;
    if (layerStack == 0) SetActive(ContentObj, true);
  }
  // Done for any layer, covering or not. A later closing moves the deadline on, so several in a
  // row lead to one check after the last.
  mainMenuCheckAt_ = Now() + kMainMenuCheck;
}

void C_LArsenalTurret::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // Only the return of this screen's own layer resets the count; that of another layer just asks
  // for the main menu check.
  if (layer && layer->GetGameObject() == GetGameObject()) {
    layerStack = 0;
    SetActive(ContentObj, true);
  }
  mainMenuCheckAt_ = Now() + kMainMenuCheck;
}

void C_LArsenalTurret::OnBack() { SocketO->HideThis->Publish(); }

// ---- template ----------------------------------------------------------------------------------

void E_LArsenalTurret::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  using item_screen::PriceButton;
  const std::string path = LayerTemplates::PathOf("E_LArsenalTurret");
  // Makes a repeated call harmless: the template is registered once for its path.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalTurret");
    Ref<::C_LArsenalTurret> s = root->AddComponent<::C_LArsenalTurret>();
    s->ContentObj = item_screen::Content(root);
    // Placed under root and not under ContentObj, so hiding the content does not by itself switch
    // the model off.
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    InfoModel& model = *s->arsenalTurretInfo->model;
    model.assetBundleLoading =
        Part(s->ContentObj, "Download", {0, -350}, {400, 20})->AddComponent<AssetBundleLoading>();
    model.assetBundleLoading->GetGameObject()->SetActive(false);
    model.E_OfflineMode = Part(s->ContentObj, "Offline", {0, 0}, {100, 100});
    model.E_OfflineMode->SetActive(false);
    s->nameTxt = Label(s->ContentObj, "Name", {-500, 400});
    Ref<GameObject> buy = Part(s->ContentObj, "BuyGroup", {500, -300}, {800, 200});
    // Takes the text references that PriceButton hands back and the screen has no field for. It is
    // overwritten by each use and not read.
    Ref<Text> unused;
    s->buyGoldButton = PriceButton(buy, "BuyGold", {-200, 0}, s->buyGoldText, unused, unused);
    s->buyCashButton = PriceButton(buy, "BuyCash", {200, 0}, s->buyCashText, unused, unused);
    s->equipButton = LayerTemplates::AddButton(buy, "Equip", Str("EQUIP"));
    LayerTemplates::Place(s->equipButton->GetGameObject(), {0, 0}, {260, 90});

    s->upgradeGroup = Part(s->ContentObj, "Upgrade", {500, 100}, {800, 500});
    s->currentLevelTxt = Label(s->upgradeGroup, "CurrentLevel", {-200, 200});
    s->nextLevelTxt = Label(s->upgradeGroup, "NextLevel", {200, 200});
    s->goldButton = PriceButton(s->upgradeGroup, "Gold", {-200, 50}, s->goldText, s->oldGoldText, s->discountGoldText);
    s->cashButton = PriceButton(s->upgradeGroup, "Cash", {200, 50}, s->cashText, s->oldCashText, s->discountCashText);
    // The clock is a child of its button, so it disappears with the button whatever its own state
    // is.
    s->goldButton1Img = Part(s->goldButton->GetGameObject(), "Clock", {100, 0}, {30, 30});
    s->cashButton1Img = Part(s->cashButton->GetGameObject(), "Clock", {100, 0}, {30, 30});
    s->waitTimeTxt = Label(s->upgradeGroup, "WaitTime", {200, -20});
    // Has the same place as the gold upgrade button. The two must not be shown together, which
    // UpgradeNext ensures by hiding one whenever it may show the other.
    s->finishNowButton = PriceButton(s->upgradeGroup, "FinishNow", {-200, 50}, s->finishNowText, unused, unused);
    s->goldButton2Img = Part(s->finishNowButton->GetGameObject(), "FinishNow", {100, 0}, {30, 30});
    s->maxButton = Part(s->upgradeGroup, "Max", {0, 50}, {260, 90});
    Ref<GameObject> all = Part(s->upgradeGroup, "UpgradeAll", {0, -150}, {800, 100});
    // The group sits on the parent of the button, so its alpha acts on the button and its texts
    // together.
    s->UpgradeAllGroup = all->AddComponent<CanvasGroup>();
    s->upgradeAllButton = PriceButton(all, "All", {0, 0}, s->upgradeAllText, unused, unused);
    // Parent of both the time text and the fill bar, so UpgradeNext shows or hides the whole
    // count-down with this one object.
    s->upgradeStep = Part(s->upgradeGroup, "Countdown", {0, 140}, {600, 40});
    s->timeCountDownTxt = Label(s->upgradeStep, "Time", {0, 0});
    s->timeCountDownImg = Part(s->upgradeStep, "Fill", {0, -20}, {252, 10})->AddComponent<Image>();
    s->adButton = LayerTemplates::AddButton(s->upgradeGroup, "Ad", Str(""));
    LayerTemplates::Place(s->adButton->GetGameObject(), {200, -70}, {200, 60});
    s->upgradeText = Label(s->adButton->GetGameObject(), "Caption", {0, 20});
    s->speedUpTimeTxt = Label(s->adButton->GetGameObject(), "SpeedUp", {0, -10});
    s->loadingObj = Part(s->adButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    s->loadingObj->SetActive(false);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->effectUpgrade->SetActive(false);

    Ref<::E_LArsenalTurret> entity = root->AddComponent<::E_LArsenalTurret>();
    // Comes last, when the screen's fields are filled, since it is handed the finished screen
    // component.
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
