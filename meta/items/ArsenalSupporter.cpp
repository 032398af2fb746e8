/*
 * Runs the screen of one supporter: it shows statistics, level and model, and drives the level
 * upgrade with its count-down, gold finish, video time cut and level-up effect. SetSupporter
 * leaves a refresh pending, and OnComponentUpdate carries it out through Reload, which reads the
 * account, sets itemInDB and redraws. Step builds the upgrade's state from itemInSD and itemInDB,
 * and views, prices and the count-down are worked out from it. An accepted call leads through
 * Answered to a reload, the time-cut play or the effect, which itself ends in a reload. The
 * count-down and the time cut write to the same label, so onUpgrading and countdownRunning_ keep
 * them apart.
 */
#include "meta/items/ArsenalSupporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/OwnedCall.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = item_screen::CM;
namespace RS = item_screen::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using item_screen::Answer;
using item_screen::LevelText;
using item_screen::SetActive;

namespace {

constexpr float kTapGuard = 0.5f;
// The ad time cut's pulse comes in and goes out over this long.
constexpr float kPulseSeconds = 0.2f;
// The kind of the game server's ad log for a supporter's time cut.
constexpr int32_t kAdLogType = 18;

// The layers that cover the whole screen while they are open.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal", "E_LArsenalAccessory", "E_LLeaderBoard", "E_LMailBox", "E_LProfile",     "E_LQuest", "E_LShopCash",
    "E_LSetting", "E_LBattle",           "E_LFriend",      "E_LUIChat",  "E_LSlotMachine", "E_LLobby"};

// The comparison is by layer name, so a new full-screen layer has to be added to the list before
// it hides this screen's content.
bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return item_screen::NamedIn(layer, kCoveringLayers); }

// Game-loop seconds, used for the screen's own delays: the end of the effect, the level bar, the
// price refresh and the pulse. The upgrade step is measured with UtcNow instead, and the two must
// not be mixed.
float Now() { return MainLoopClock::CurrentTime.load(); }

void SetText(const Ref<Text>& label, const Str& text) {
  // A label the template did not supply is skipped, so callers need no check of their own.
  if (label) label->SetText(text);
}

// The catalogue's text of `key`, or `fallback` where the catalogue has none.
Str Catalogue(const std::string& key, const char* fallback) {
  // The fallback is given twice: once for the lookup itself and once for a result that holds no
  // string.
  return Str(UITextContent::GetI2New(Str(key), Str(fallback)).ValueOr(fallback));
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which bytes above 127 become where char is signed. The work is done byte by byte, so
  // it suits plain Latin captions and does not raise letters of several bytes.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A marker's check shows while its view is chosen.
void LightMarker(const Ref<GameObject>& check, bool lit) { SetActive(check, lit); }

// One call of the screen: its code is mapped by Answered on the main loop.
template <class R, class Work>
void Send(C_LArsenalSupporter& screen, const std::string& operation, Work work) {
  CallAnswered<C_LArsenalSupporter, R>(screen, operation, std::move(work));
}

// The two unlock calls: finishing now for gold and the time cut of a paid video. A reward is never
// turned away because a finish-now call is in flight.
const std::string kFinishNow = "UnlockUpgradeSupporterLevel";
// Both unlock names go to the same port with the same request type. They are kept apart so that
// each has its own claim and Answered can tell a time cut from a finished step.
const std::string kAdCut = "UnlockUpgradeSupporterLevelByAd";
// The step call, after a timed cash step (the count-down shows) or an instant one (the effect).
const std::string kTimedStep = "UpgradeSupporterTimed";
// Both step names lead to the same UpgradeSupporter port. Answered receives just the name and the
// code, so the name has to carry which kind of step was bought.
const std::string kInstantStep = "UpgradeSupporter";

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalSupporter::SocketLink() {
  auto& o = *SocketO;
  o.SetSupporterId->Register({}, Bind<&C_LArsenalSupporter::SetSupporterId>(this));
  o.SetSupporter->Register({}, Bind<&C_LArsenalSupporter::SetSupporter>(this));
  o.SetSupporterInfo->Register({}, Bind<&C_LArsenalSupporter::SetSupporterInfo>(this));
  item_screen::LinkLayers(o, this);
  o.OnBack->Register(Bind<&C_LArsenalSupporter::OnBack>(this));
}

void C_LArsenalSupporter::SocketUnlink() {
  auto& o = *SocketO;
  // Without the SetSupporter port there is nothing left to unregister, and the method returns
  // before it uses the others.
  if (!o.SetSupporter) return;
  o.SetSupporterId->UnRegister();
  o.SetSupporter->UnRegister();
  o.SetSupporterInfo->UnRegister();
  item_screen::UnlinkLayers(o);
  o.OnBack->UnRegister();
  if (o.SetAlphaTopbar) {
    // The value is published before the listeners are removed; the other way round it would reach
    // none of them.
    o.SetAlphaTopbar->Publish(1);
    o.SetAlphaTopbar->RemoveAllListener();
  }
}

void C_LArsenalSupporter::OnComponentCreate() {
  Ref<C_LArsenalSupporter> self = GetComponent<C_LArsenalSupporter>();
  InitRenderTexture("ArsenalSupporter");
  if (rotatePad) rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenalSupporter::TpdRotateCharacterListener>(self));
  item_screen::SetButton<&C_LArsenalSupporter::AdsButtonClicked>(adButton, self);
  item_screen::SetButton<&C_LArsenalSupporter::OnviewInfoSolo>(ViewInfoSoloBtn, self);
  PanelEvents(true);
  AdsListeners(true);
}

void C_LArsenalSupporter::PanelEvents(bool add) {
  ArsenalSupporterInfo& p = *arsenalSupporterInfo;
  if (!add) {
    p.OnUpgrade = p.OnUpgradeAll = nullptr;
    return;
  }
  p.OnUpgrade = Bind<&C_LArsenalSupporter::OnUpgrade>(this);
  p.OnUpgradeAll = Bind<&C_LArsenalSupporter::OnUpgradeAll>(this);
}

void C_LArsenalSupporter::AdsListeners(bool add) { item_screen::LinkAds(GetComponent<C_LArsenalSupporter>(), add); }

void C_LArsenalSupporter::OnComponentDestroy() {
  // Gives the top bar its full alpha back while SocketO can still publish; the socket is disposed
  // at the end of this method.
  if (SocketO->ShowTopBarAlpha) SocketO->ShowTopBarAlpha->Publish(1);
  ReleaseRenderTexture();
  arsenalSupporterInfo->model->Release();
  PanelEvents(false);
  if (rotatePad)
    rotatePad->OnFingerDrag->RemoveListener(
        Bind<&C_LArsenalSupporter::TpdRotateCharacterListener>(GetComponent<C_LArsenalSupporter>()));
  AdsListeners(false);
  // The buttons drop their listeners as a whole, so no matching binding has to be built, as it
  // must be for the touch pad above.
  for (const Ref<Button>& b : {adButton, ViewInfoSoloBtn})
    if (b) b->onClick.RemoveAllListeners();
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LArsenalSupporter::OnComponentUpdate() {
  const float now = Now();
  // Posted work runs first, so what it changes is already seen by the reload and the timers below
  // in the same frame.
  ExecuteOnMainThread.Drain();
  for (int32_t cuts = tickets_.TakeOwed(); cuts > 0; --cuts) {
    if (!itemInSD) continue;
    HandleUnlockUpgradeSupporterLevel(itemInSD->Id, true);
    // Logged with false once the video has paid; the press itself was logged with true in
    // AdsButtonClicked.
    LogAsyncCall(kAdLogType, false);
  }
  if (refreshPending_) {
    // Cleared before the reload, so a refresh asked for while it runs is not lost but done in the
    // next frame.
    refreshPending_ = false;
    Reload();
  }
  // A negative time means that no end is due. It is reset before EndEffect, so the effect ends
  // once.
  if (effectEndsAt_ >= 0 && now >= effectEndsAt_) {
    effectEndsAt_ = -1;
    EndEffect();
  }
  // InitItemLevel leaves the value, the maximum and the due time here, so the bar fills a moment
  // after the redraw.
  if (levelBarAt_ >= 0 && now >= levelBarAt_) {
    levelBarAt_ = -1;
    arsenalSupporterInfo->upgradeInfo.SetInfo(static_cast<float>(levelBarValue_), static_cast<float>(levelBarMax_),
                                              static_cast<float>(levelBarMax_), true, false);
  }
  SetUpPendingModel();
  TickSolo(Time::DeltaTime());
  TurnPreview();
  // While a time cut plays, the normal count-down is skipped, because it would write its own time
  // to the same label and bar.
  if (onUpgrading) return TickTimeCut();
  if (!countdownRunning_) return;
  // The finish-now price depends on the time left, so it is worked out again at this interval and
  // not in each frame.
  if (now >= nextFinishNowAt_) {
    nextFinishNowAt_ = now + kFinishNowRefresh;
    GetGoldFinishNow();
  }
  if (countdown_.Tick(RequestResponeHandler::UtcNow())) {
    // Stopped at once, so the next frame does not tick an ended step and start the effect a second
    // time.
    countdownRunning_ = false;
    // The step has run out: the completed level plays its effect and shows.
    refreshPending_ = true;
    ShowEffect();
  }
}

// ---- the supporter shown -----------------------------------------------------------------------

void C_LArsenalSupporter::SetSupporterInfo(Ref<CM::SupporterInfo> info) {
  // A null info changes nothing. A real one marks the view as another player's: GetSupporterItem
  // then keeps it and does not search the own account, and Reload leaves upgradeGroup off. It may
  // come before or after SetSupporter within a frame, since drawing waits for the update.
  if (!info) return;
  isOtherProfileView = true;
  itemInDB = std::move(info);
}

void C_LArsenalSupporter::SetSupporterId(int32_t id) { SetSupporter(ConfigDataHelper::GetSupporterById(id)); }

void C_LArsenalSupporter::SetSupporter(Supporter supporter) {
  // The screen is shown on its next frame, once the router has set every value it opens with.
  itemInSD = std::move(supporter);
  // A null supporter clears the current one and asks for no refresh, so the old picture stays.
  if (itemInSD) refreshPending_ = true;
}

// Sets itemInDB as a side effect, which Step and InitItemLevel read afterwards. With supporters 4
// and 9 in the account, asking for 6 resets itemInDB and returns a cell at level 0 with a default
// time. If an id is listed twice, the later entry wins. For another player's supporter the info
// already held is used without a search.
Ref<SupporterCellDto> C_LArsenalSupporter::GetSupporterItem(int32_t id) {
  if (!isOtherProfileView && AccountInfo && AccountInfo->SupporterInfos) {
    itemInDB = nullptr;
    for (const Ref<CM::SupporterInfo>& s : *AccountInfo->SupporterInfos)
      if (s && s->Id == id) itemInDB = s;
  }
  return itemInDB ? New<SupporterCellDto>(id, itemInDB->Level, itemInDB->UpgradeTime)
                  : New<SupporterCellDto>(id, 0, DateTime());
}

// Builds the step afresh on each call and stores nothing. A supporter that is not owned counts as
// level 0 with a default upgrade time, and with no supporter at all the step is empty. A newly
// read AccountInfo takes effect here once GetSupporterItem has looked the supporter up again.
TimedLevelUpgrade C_LArsenalSupporter::Step() const {
  if (!itemInSD) return {};
  return TimedLevelUpgrade::ForSupporter(itemInSD, itemInDB ? itemInDB->Level : 0,
                                         itemInDB ? itemInDB->UpgradeTime : DateTime());
}

void C_LArsenalSupporter::Reload() {
  if (!itemInSD || IsDestroyed()) return;
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  // A failed answer keeps the account read before, so the redraw falls back on the last known
  // level.
  if (a && a->Data) AccountInfo = a->Data;
  // This lookup has to come before SetupSupporter, whose calls to Step read the itemInDB it sets.
  const Ref<SupporterCellDto> cell = GetSupporterItem(itemInSD->Id);
  arsenalSupporterInfo->Show(cell, itemInSD, true);
  // Another player's supporter is not upgraded from here.
  SetActive(upgradeGroup, !isOtherProfileView);
  SetupSupporter();
  // The model comes after SetupSupporter has switched the markers, because SetUpPendingModel looks
  // at their state when the clone appears.
  ShowModel();
}

// The model of the supporter shown, re-posed when only its level changed; another supporter's
// model goes first.
void C_LArsenalSupporter::ShowModel() {
  SupporterInfoModel& m = *arsenalSupporterInfo->model;
  // A level change keeps the clone, so the preview does not blink or load its package again after
  // an upgrade.
  if (m.currentId == itemInSD->Id) return m.SetUpSupporterLevel();
  // The clone's handle is emptied as it is destroyed. Clearing temp and currentAPath below makes
  // SetUpPendingModel take the next clone for a new one.
  if (m.itemClone) AssetsManager::DestroyGameObject(std::exchange(m.itemClone, {}));
  temp = nullptr;
  currentAPath = nullptr;
  arsenalSupporterInfo->InitSupporterBundle(itemInSD->Id, itemRoot);
}

void C_LArsenalSupporter::SetUpPendingModel() {
  Ref<GameObject> model = arsenalSupporterInfo->GetItemClone();
  // Runs frame after frame and needs no pending flag: a clone counts as new while its transform
  // differs from temp. Storing the transform then limits the set-up to once per clone.
  if (!model || (temp && temp.Get() == model->GetTransform().Get())) return;
  temp = model->GetTransform();
  currentAPath = model->GetComponent<C_TPSAccessoryPath>();
  const bool markers = targetIndicator && targetIndicator->GetGameObject()->ActiveSelf();
  if (!currentAPath || !markers) return;
  item_screen::TrackNode(targetIndicator, currentAPath->Full, nullptr, cameraRender);
  item_screen::TrackNode(targetIndicatorStepByStep, currentAPath->StepByStep, nullptr, cameraRender);
}

void C_LArsenalSupporter::SetupSupporter() {
  InitItemLevel();
  const bool markers = !isOtherProfileView && !Step().AtMax(RequestResponeHandler::UtcNow());
  SetActive(targetIndicator, markers);
  SetActive(targetIndicatorStepByStep, markers);
  // Another player's supporter or one at its top level stops here, so its markers are not bound
  // and no step view is opened.
  if (!markers) return;
  Ref<C_LArsenalSupporter> self = GetComponent<C_LArsenalSupporter>();
  item_screen::SetButton<&C_LArsenalSupporter::UpgradeAllClicked>(targetIndicator, self);
  item_screen::SetButton<&C_LArsenalSupporter::UpgradeNext>(targetIndicatorStepByStep, self);
  // The set-up ends in the step view, so a reload while upgrade-all is chosen goes back to the
  // single step.
  UpgradeNext();
}

void C_LArsenalSupporter::InitItemLevel() {
  // Counts the draws, including those of a supporter that is not owned. From the second draw on
  // firstUpdate is off, and the level bar then moves after a delay instead of being filled at
  // once.
  ++turnCount;
  if (!itemInDB) {
    arsenalSupporterInfo->upgradeInfo.SetInfo(0, kStars, kStars, false, false);
    return;
  }
  if (turnCount > 1) firstUpdate = false;
  const TimedLevelUpgrade step = Step();
  // The level is asked for at a time, because a running step has already stored its target level
  // although it is not reached yet.
  const int32_t shown = step.Level(RequestResponeHandler::UtcNow());
  if (accessoryLevel) {
    accessoryLevel->SetMaxLevel(kStars);
    accessoryLevel->EnableLevel(shown, true, false, false);
    accessoryLevel->EnableEffect(true);
  }
  levelBarMax_ = step.MaxLevel();
  // Keeps the bar inside its range: a level of 7 with a maximum of 5 shows 5. std::clamp requires
  // the maximum not to be below 0.
  levelBarValue_ = std::clamp(shown, 0, levelBarMax_);
  if (firstUpdate) {
    arsenalSupporterInfo->upgradeInfo.SetInfo(static_cast<float>(levelBarValue_), static_cast<float>(levelBarMax_),
                                              static_cast<float>(levelBarMax_), false, false);
    return;
  }
  // Another draw before the delay is over moves the due time on and replaces the values, so the
  // bar fills once, with the latest level.
  levelBarAt_ = Now() + kLevelBarDelay;
}

// ---- the level upgrade -------------------------------------------------------------------------

void C_LArsenalSupporter::UpgradeAllClicked() {
  // If the panel did not switch, the check marks stay with the view that is still open.
  if (!arsenalSupporterInfo->ShowUpgradeALl(true)) return;
  arsenalSupporterInfo->ShowItemMax();
  LightMarker(targetIndicatorCheck, true);
  LightMarker(targetIndicatorStepByStepCheck, false);
}

void C_LArsenalSupporter::UpgradeNext() {
  const DateTime now = RequestResponeHandler::UtcNow();
  const TimedLevelUpgrade step = Step();
  // This is reached from the marker's button as well as from SetupSupporter, and the step may have
  // changed in between, so the conditions are tested again here.
  if (isOtherProfileView || !itemInSD || step.AtMax(now)) return;
  // The check marks move only if the panel switched views. The step view below is redrawn in both
  // cases, since a reload can change the step while the view stays the same.
  if (arsenalSupporterInfo->ShowUpgradeALl(false)) {
    arsenalSupporterInfo->ShowItemCurrent();
    LightMarker(targetIndicatorCheck, false);
    LightMarker(targetIndicatorStepByStepCheck, true);
  }
  ShowStepView(step, now);
}

void C_LArsenalSupporter::ShowStepView(const TimedLevelUpgrade& step, DateTime now) {
  if (instantUpgradeLabel && finishNowLabel) {
    SetText(instantUpgradeLabel, item_screen::TitleCaption("ui_button_instant_upgrade", "instant upgrade"));
    SetText(finishNowLabel, item_screen::TitleCaption("ui_finish_now", "finish now"));
  }
  // While a step runs, the stored level is already its target. With 3 stored, a running step
  // therefore reads 2 to 3, and an idle supporter reads 3 to 4.
  const int32_t stored = step.StoredLevel();
  if (!step.Running(now)) {
    countdownRunning_ = false;
    // Kept in a member because HandleUpgradeSupporter reads it later to tell a timed cash step
    // from an instant one.
    upgradeInfo = step.NextStep();
    SetActive(adButton, false);
    if (timeCountDownImg) timeCountDownImg->SetFillAmount(0);
    if (futureImage) futureImage->SetFillAmount(0);
    if (currentLevelTxt && nextLevelTxt) {
      currentLevelTxt->SetText(LevelText(stored));
      nextLevelTxt->SetText(LevelText(stored + 1));
    }
    // A step without a time is instant: the two clocks are hidden and the waiting time is not
    // written. The test also covers a missing next step.
    const bool timed = upgradeInfo && upgradeInfo->Time > 0;
    SetActive(cashButton1Img, timed);
    SetActive(goldButton1Img, timed);
    SetActive(goldButton2Img, false);
    if (timed) SetText(waitTimeTxt, VMF_Helper::ToTime(upgradeInfo->Time));
    SetActive(upgradeStep, false);
    return;
  }
  upgradeInfo = step.RunningStep();
  if (currentLevelTxt && nextLevelTxt) {
    currentLevelTxt->SetText(LevelText(stored - 1));
    nextLevelTxt->SetText(LevelText(stored));
  }
  const bool timed = upgradeInfo && upgradeInfo->Time > 0;
  SetActive(adButton, timed);
  if (timed) {
    SetActive(goldButton2Img, true);
    SetActive(upgradeStep, true);
    // Time1Video is in seconds and is divided by 60 for the caption, so 1800 reads as 30 min.
    SetText(speedUpTimeTxt,
            Str(std::to_string(upgradeInfo->Time1Video / 60) + " " + Catalogue("speed_up_min", "min").ValueOr("")));
    StartCountdown();
  }
  // No other step is bought until this one ends.
  SetActive(ArsenalSupporterInfo::GetButton(arsenalSupporterInfo->buttonGroup, ArsenalSupporterInfo::kCashStep), false);
  // The clock marks the waiting time of a step still to be bought, while during a running step the
  // same button offers to finish it.
  SetActive(goldButton1Img, false);
}

void C_LArsenalSupporter::StartCountdown() {
  // An inactive screen starts no count-down; a later reload comes back here through UpgradeNext.
  if (!IsActiveAndEnabled()) return;
  // Built from the step as it stands now, so a shortened time or a new level needs a new
  // StepCountdown and not just another tick.
  countdown_ = StepCountdown(Step(), timeCountDownTxt, timeCountDownImg, futureImage);
  countdownRunning_ = true;
  // The price is shown right away by the call below, and the next refresh is due one interval
  // later.
  nextFinishNowAt_ = Now() + kFinishNowRefresh;
  GetGoldFinishNow();
  // Ticks once here so that the label and the bar show the time left without waiting for the next
  // update.
  countdown_.Tick(RequestResponeHandler::UtcNow());
}

void C_LArsenalSupporter::GetGoldFinishNow() {
  ArsenalSupporterInfo& panel = *arsenalSupporterInfo;
  // The price is left alone while the upgrade-all view is open. Going back through UpgradeNext
  // starts the count-down again, and the price is worked out anew with it.
  if (panel.IsUpgradeAll() || !itemInDB || isOtherProfileView) return;
  const int32_t price = Step().FinishNowPrice(RequestResponeHandler::UtcNow(), ConfigDataHelper::GetDownTimePercent());
  // The step's gold button serves for finishing now while the step runs. A price of 0 hides its
  // group; a price of 12 shows it with 12 and an old price of 0.
  SetActive(ArsenalSupporterInfo::GetButton(panel.buttonGroup, ArsenalSupporterInfo::kGoldStep), price >= 1);
  if (price < 1) return;
  const auto& texts = panel.buttonText;
  ArsenalSupporterInfo::ShowPrice(ArsenalSupporterInfo::GetButton(texts, ArsenalSupporterInfo::kGoldStepText),
                                  ArsenalSupporterInfo::GetButton(texts, ArsenalSupporterInfo::kOldGoldStepText),
                                  ArsenalSupporterInfo::GetButton(texts, ArsenalSupporterInfo::kGoldStepDiscountText),
                                  price, 0);
  // A press now goes to FinishNow, and so to the unlock call with GoldBy set, instead of buying
  // another step.
  item_screen::SetButton<&C_LArsenalSupporter::FinishNow>(
      ArsenalSupporterInfo::GetButton(panel.buttons, ArsenalSupporterInfo::kGoldStep),
      GetComponent<C_LArsenalSupporter>());
}

void C_LArsenalSupporter::SetAnimAfterRelayer() {
  // Lights the check of the view that is open once the content is shown again; the other check is
  // not touched.
  if (!arsenalSupporterInfo->IsUpgradeAll())
    LightMarker(targetIndicatorStepByStepCheck, true);
  else
    LightMarker(targetIndicatorCheck, true);
}

// ---- actions -----------------------------------------------------------------------------------

void C_LArsenalSupporter::HandleUpgradeSupporter(int32_t itemID, bool byCash) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeSupporterTimeClick, kTapGuard)) return;
  // A cash step with a step time runs on the server: its answer shows the count-down, not the effect.
  const bool timed = byCash && upgradeInfo && upgradeInfo->Time != 0;
  // Both names are tested because they stand for one server call: a gold step pressed while a cash
  // step is out must not be sent. With both free, the result of Claim below needs no test.
  if (InFlight(kTimedStep) || InFlight(kInstantStep)) return;
  // A cash step with a time of 3600 runs as kTimedStep; the same step for gold, or one with a time
  // of 0, runs as kInstantStep.
  const std::string& operation = timed ? kTimedStep : kInstantStep;
  Claim(operation);
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeSupporterRequestData>();
  request->ItemID = itemID;
  request->CashBy = byCash;
  Send<RS::UpgradeSupporterResponseData>(*this, operation,
                                         PortCall<&SocketI_LArsenalSupporter::UpgradeSupporter>(SocketI, request));
}

// The second parameter is not read: the request carries the supporter's id alone.
void C_LArsenalSupporter::HandleUpgradeAllSupporter(int32_t itemID, bool) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeAllSupporterTimeClick, kTapGuard)) return;
  // Claimed before the loading cover is published, so a refused press does not leave a cover
  // without an answer to end it.
  if (!Claim("UpgradeAllSupporter")) return;
  SocketO->ShowLoading->Publish();
  if (UpgradeAllGroup) UpgradeAllGroup->SetAlpha(0);
  auto request = New<RQ::UpgradeAllSupporterRequestData>();
  request->ItemID = itemID;
  Send<RS::UpgradeAllSupporterResponseData>(
      *this, "UpgradeAllSupporter", PortCall<&SocketI_LArsenalSupporter::UpgradeAllSupporter>(SocketI, request));
}

void C_LArsenalSupporter::HandleUnlockUpgradeSupporterLevel(int32_t supporterID, bool admobBy) {
  // A paid video's cut is not a tap: the guard only measures the finish-now taps.
  if (!admobBy && VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeSupporterLevelTimeClick, kTapGuard)) return;
  const std::string& operation = admobBy ? kAdCut : kFinishNow;
  // The claim comes before cutFrom_ is written, so the starting point of a cut still in flight is
  // not overwritten.
  if (!Claim(operation)) return;
  // The cut plays out from the step as it ran before the answer changed it.
  if (admobBy) cutFrom_ = Step();
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeSupporterRequestData>();
  request->ItemID = supporterID;
  // One request type serves both unlocks, and the flag tells them apart: true finishes for gold,
  // false spends a video.
  request->GoldBy = !admobBy;
  Send<RS::UpgradeSupporterLevelResponseData>(
      *this, operation, PortCall<&SocketI_LArsenalSupporter::UnlockUpgradeSupporterLevel>(SocketI, request));
}

void C_LArsenalSupporter::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalSupporter::Answered(const std::string& operation, ReturnCode code) {
  // A refusal shows its message and returns before the account is read, so the level and the
  // count-down on screen stay as they were.
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // The account is read for the accepted operations alike, but itemInDB still holds the old entry
  // until the next Reload looks it up.
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  if (a && a->Data) AccountInfo = a->Data;
  if (operation == kTimedStep) {
    // The reload finds the step running and opens its count-down through UpgradeNext, so nothing
    // else has to be started here.
    refreshPending_ = true;
    return;
  }
  if (operation == kAdCut) return ReduceTimeUpgrade();
  // What is left is an instant step, an upgrade-all or a finish for gold. These complete at once,
  // so the effect plays, and EndEffect reloads the new level.
  ShowEffect();
}

void C_LArsenalSupporter::FinishNow() {
  if (itemInSD) HandleUnlockUpgradeSupporterLevel(itemInSD->Id, false);
}

void C_LArsenalSupporter::AdsButtonClicked() {
  // A press while a cut is still playing is ignored, so a new video does not start on a time that
  // is just running down.
  if (onUpgrading) return;
  const RewardTicketBook::Asked asked = tickets_.AskFromButton(
      static_cast<AdmobManager::RewardedVideoType>(kUnlockUpgradeVideo), this, SocketO->ShowPopupOk);
  // Offline no video was asked for, so the press is not logged as an ad click.
  if (asked == RewardTicketBook::Asked::Offline) return;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  LogAsyncCall(kAdLogType, true);
}

void C_LArsenalSupporter::LogAsyncCall(int32_t type, bool isClick) { item_screen::LogAdAsync(type, isClick); }

void C_LArsenalSupporter::OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }

// A video being loaded stops the shared time-cut caption; the button reads so with its spinner.
void C_LArsenalSupporter::VideoLoading() {
  ConfigDataHelper::IsCaculateTime = false;
  SetText(upgradeText, Str(Upper(Catalogue("code_ButtonContent_Loading", "Loading").ValueOr(""))));
  // The spinner is a child of the ad button and is turned on only while that button can be seen.
  if (loadingObj && adButton && adButton->IsActiveAndEnabled()) loadingObj->SetActive(true);
}

void C_LArsenalSupporter::VideoLoaded() { SetActive(loadingObj, false); }

void C_LArsenalSupporter::VideoFailed() {
  ConfigDataHelper::IsCaculateTime = false;
  // The caption offers another try, and the spinner goes off because nothing is loading any more.
  SetText(upgradeText, Str(Upper(Catalogue("code_ButtonContent_Reload", "Reload").ValueOr(""))));
  SetActive(loadingObj, false);
}

// ---- the ad time cut and the level-up effect ---------------------------------------------------

void C_LArsenalSupporter::ReduceTimeUpgrade() {
  // Hands the time label over from the count-down to the cut: the first flag makes the update play
  // the cut, and the second keeps the old count-down from going on after it.
  onUpgrading = true;
  countdownRunning_ = false;
  // The play starts from the fill the bar shows now, so it does not jump; without a bar it starts
  // from 0. The step's time is taken from UtcNow, the animation's from Now.
  cutPlay_.Start(cutFrom_, RequestResponeHandler::UtcNow(), static_cast<int32_t>(ConfigDataHelper::GetTime1Video()),
                 timeCountDownImg ? timeCountDownImg->FillAmount() : 0.0f, Now(), kPulseSeconds);
  // The first tick is made here, so the cut is seen from this call on and not one update later.
  TickTimeCut();
}

// The pulse comes in, the remaining time runs down by the cut and the bar fills by it over the
// cut's duration while it holds, and it goes out as the cut ends.
void C_LArsenalSupporter::TickTimeCut() {
  // The pulse and the sound come before the test for the end, so they are still brought up to date
  // in the last frame.
  item_screen::TimeCutPlay::ShowPulse(cutPlay_.Pulse(Now()), reduceTimeEffect, clockImage, timeCountDownTxt);
  cutPlay_.Sound(Now(), reduceTimeAudio);
  if (!cutPlay_.Tick(Now(), timeCountDownTxt, timeCountDownImg)) return;
  onUpgrading = false;
  // If the cut covered the time left, the level is reached and the effect plays. Otherwise a
  // reload starts a new count-down. With a cut of 1800 s, a step with 1200 s left is finished,
  // while one with 3000 s left goes on with 1200.
  if (cutPlay_.Cut().completes)
    ShowEffect();
  else
    refreshPending_ = true;
}

void C_LArsenalSupporter::ShowEffect() {
  // The effect can come well before the count-down has run out, as after a finish for gold, so the
  // count-down is stopped and its label and bar are set to their end.
  countdownRunning_ = false;
  SetText(timeCountDownTxt, Str("00:00:00"));
  if (timeCountDownImg) timeCountDownImg->SetFillAmount(1);
  // This object carries myAnimator, so it is turned on before the trigger is set below.
  SetActive(effectUpgrade, true);
  SetActive(EffectUpgrade2, true);
  SetActive(TargetIndicatorPanelRect, false);
  SetActive(upgradeGroup, false);
  SetActive(upgradeSuccess, true);
  // An alpha of 0 keeps the group unseen even if a reload during the effect turns it active again,
  // as the one after a finished count-down does.
  if (upgradeGroupCanvas) upgradeGroupCanvas->SetAlpha(0);
  // Every step that reaches here succeeded.
  if (myAnimator) myAnimator->SetTrigger("ss");
  // A second call while the effect is still showing moves its end on, so EndEffect runs once for
  // both.
  effectEndsAt_ = Now() + kEffectSeconds;
}

void C_LArsenalSupporter::EndEffect() {
  // The reload comes first, so the new level is drawn and itemInDB is up to date before the group
  // is shown again and the level is tested below.
  Reload();
  SetActive(upgradeSuccess, false);
  if (upgradeGroupCanvas) upgradeGroupCanvas->SetAlpha(1);
  SetActive(effectUpgrade, false);
  SetActive(EffectUpgrade2, false);
  // At the top level the marker panel stays hidden as ShowEffect left it, as no further step can
  // be chosen.
  if (!itemInSD || !itemInDB || Step().StoredLevel() >= Step().MaxLevel()) return;
  SetActive(TargetIndicatorPanelRect, true);
  // The reload above has opened the step view, so it is that view's check which is lit.
  LightMarker(targetIndicatorStepByStepCheck, true);
}

// ---- the solo view -----------------------------------------------------------------------------

bool C_LArsenalSupporter::SoloOnTop() const {
  // Compares the name of the last layer on the stack with this screen's. Without a stack query the
  // name is empty, and the answer is false.
  return (AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str())
             .ValueOr("") == "E_LArsenalSupporter";
}

// ---- layers over the screen --------------------------------------------------------------------

void C_LArsenalSupporter::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  // Covering layers can lie on one another, so they are counted: with two open, closing one leaves
  // 1 and the content stays hidden.
  ++layerStack;
  SetActive(ContentObj, false);
}

void C_LArsenalSupporter::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  // Kept from going below 0, so closing a layer that was not counted does not swallow the next one
  // that is.
  if (layerStack > 0) --layerStack;
  if (layerStack > 0) return;
  SetActive(ContentObj, true);
  // The check of the chosen view is lit again after the content returns, which the armour screen
  // does not need to do.
  SetAnimAfterRelayer();
}

void C_LArsenalSupporter::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // The event matters here when the layer is this screen's own object. It is then uncovered
  // whatever was counted, so the count is reset.
  if (!layer || layer->GetGameObject() != GetGameObject()) return;
  layerStack = 0;
  SetActive(ContentObj, true);
  SetAnimAfterRelayer();
}

// ---- template ----------------------------------------------------------------------------------

namespace {

Ref<CanvasGroup> Group(const Ref<GameObject>& o) { return o->AddComponent<CanvasGroup>(); }

// A marker with its check, which shows while the marker's view is chosen.
Ref<Button> Marker(const Ref<GameObject>& parent, const char* name, Vector2 at, Ref<GameObject>& check) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(""));
  LayerTemplates::Place(b->GetGameObject(), at, {80, 80});
  // Written through the reference, so the screen's own field holds the check and LightMarker can
  // switch it later.
  check = item_screen::Part(b->GetGameObject(), "Checkmark", {0, 0}, {40, 40});
  check->SetActive(false);
  return b;
}

// A statistic row: its value text, the maximum's holder (hidden for a value of 0), bar and border.
void StatRow(WeaponAbility& row, const Ref<GameObject>& parent, const char* name, float y) {
  Ref<GameObject> g = item_screen::Part(parent, name, {0, y}, {600, 50});
  row.currentValue = item_screen::Label(g, "Value", {150, 0});
  row.maxValue = item_screen::Label(item_screen::Part(g, "Max", {250, 0}, {100, 50}), "Text", {0, 0});
  row.progressBar = item_screen::Part(g, "Bar", {-100, 0}, {300, 20})->AddComponent<Image>();
  row.progressBarUpgrade = item_screen::Part(g, "BarUpgrade", {-100, 0}, {300, 20})->AddComponent<Image>();
  row.borderObj = item_screen::Part(g, "Border", {0, 0}, {600, 50});
  row.borderObj->SetActive(false);
}

}  // namespace

void E_LArsenalSupporter::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  const std::string path = LayerTemplates::PathOf("E_LArsenalSupporter");
  // The builder is registered once per path; a later call returns without replacing it.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalSupporter");
    Ref<::C_LArsenalSupporter> s = root->AddComponent<::C_LArsenalSupporter>();
    ArsenalSupporterInfo& p = *s->arsenalSupporterInfo;
    s->ContentObj = item_screen::Content(root);
    // The rig, the camera and ItemRoot are children of the root, so switching ContentObj off for a
    // covering layer does not switch them off.
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {800, 800})->AddComponent<RawImage>();
    p.model->assetBundleLoading =
        Part(s->ContentObj, "Download", {0, -350}, {400, 20})->AddComponent<AssetBundleLoading>();
    p.model->assetBundleLoading->GetGameObject()->SetActive(false);
    p.model->E_OfflineMode = Part(s->ContentObj, "Offline", {0, 0}, {100, 100});
    p.model->E_OfflineMode->SetActive(false);
    s->rotatePad = Part(s->ContentObj, "RotatePad", {0, 0}, {800, 800})->AddComponent<UISimpleTouchPad>();

    Ref<GameObject> info = Part(s->ContentObj, "Info", {-500, 200}, {700, 500});
    s->InfoGroup = Group(info);
    p.nameTxt = Label(info, "Name", {0, 200});
    p.desTxt = Label(info, "Description", {0, 140});
    Ref<GameObject> bar = Part(info, "LevelBar", {0, 60}, {500, 40});
    p.upgradeInfo.currentValue = Label(bar, "Value", {200, 0});
    p.upgradeInfo.progressBar = Part(bar, "Fill", {0, 0}, {400, 10})->AddComponent<Image>();
    p.upgradeInfo.progressBarUpgrade = Part(bar, "Gain", {0, 0}, {400, 10})->AddComponent<Image>();
    p.upgradeInfo.borderObj = Part(bar, "Border", {0, 0}, {500, 40});
    p.LockInfo.borderObj = Part(bar, "LockBorder", {0, 0}, {500, 40});
    // The entries refer to the panel's fields, so StatRow fills those fields in place.
    struct {
      WeaponAbility& row;
      const char* name;
    } rows[] = {{p.healthRegen, "HealthRegen"}, {p.health, "Health"},
                {p.damage, "Damage"},           {p.range, "Range"},
                {p.quantity, "Quantity"},       {p.boosterQuantity, "Amount"},
                {p.rocketAmount, "Rocket"},     {p.cooldown, "Cooldown"}};
    float y = -60;
    for (auto& r : rows) {
      StatRow(r.row, info, r.name, y);
      // Eight rows starting at -60 in steps of 50 end at -410.
      y -= 50;
    }
    Ref<GameObject> stars = Part(info, "Stars", {0, 0}, {300, 40});
    s->accessoryLevel = stars->AddComponent<AccessoryLevel>();
    for (int32_t i = 0; i < C_LArsenalSupporter::kStars; ++i) {
      // Five stars are centred on 0, from -120 to 120 in steps of 60; the start value holds for a
      // kStars of 5.
      Ref<GameObject> place = Part(stars, "Star", {-120.0f + 60.0f * static_cast<float>(i), 0}, {50, 50});
      s->accessoryLevel->levels.push_back(Part(place, "On", {0, 0}, {50, 50})->AddComponent<Image>());
    }
    s->specialEffect = Group(Part(s->ContentObj, "SpecialEffect", {0, 0}, {400, 400}));

    s->TargetIndicatorPanelRect = Part(s->ContentObj, "Markers", {0, 0}, {400, 300});
    s->TargetIndicatorPanelRectCanvas = Group(s->TargetIndicatorPanelRect);
    // Two fields share one canvas group, so an alpha set through either is seen by both.
    s->targetIndicatorPanel = s->TargetIndicatorPanelRectCanvas;
    s->targetIndicator = Marker(s->TargetIndicatorPanelRect, "Full", {-100, 0}, s->targetIndicatorCheck);
    s->targetIndicatorStepByStep =
        Marker(s->TargetIndicatorPanelRect, "StepByStep", {100, 0}, s->targetIndicatorStepByStepCheck);
    // The markers ride the model's upgrade nodes.
    for (const Ref<Button>& marker : {s->targetIndicator, s->targetIndicatorStepByStep})
      marker->GetGameObject()->AddComponent<TargetIndicator>();
    s->ViewInfoSoloBtn = LayerTemplates::AddButton(s->ContentObj, "ViewSolo", Str(""));
    LayerTemplates::Place(s->ViewInfoSoloBtn->GetGameObject(), {0, -450}, {80, 80});

    s->upgradeGroup = Part(s->ContentObj, "Upgrade", {500, 0}, {800, 700});
    s->upgradeGroupCanvas = Group(s->upgradeGroup);
    s->currentLevelTxt = Label(s->upgradeGroup, "CurrentLevel", {-200, 300});
    s->nextLevelTxt = Label(s->upgradeGroup, "NextLevel", {200, 300});
    // The panel's buttons, groups and texts by slot: the step view's and the upgrade-all view's.
    p.byGroup = Part(s->upgradeGroup, "Buttons", {0, 0}, {800, 300});
    s->byGroupCanvas = Group(p.byGroup);
    p.upgradeGroup = Part(p.byGroup, "StepByStep", {0, 0}, {800, 300});
    p.upgradeAllGroup = Part(p.byGroup, "UpgradeAll", {0, 0}, {800, 300});
    s->UpgradeAllGroup = Group(p.upgradeAllGroup);
    // Starts hidden, as the screen opens in the step view.
    p.upgradeAllGroup->SetActive(false);
    // Has to run before the gold and cash buttons are taken from p.buttons below, since it fills
    // those slots.
    item_screen::SlotParts(p.byGroup, p.byGroup, p.upgradeGroup, p.upgradeAllGroup, p.buttonGroup, p.buttons,
                           p.buttonText, ArsenalSupporterInfo::kUpgradeAllText);
    s->instantUpgradeLabel = Label(p.upgradeGroup, "InstantUpgrade", {-200, 110});
    s->finishNowLabel = Label(p.upgradeGroup, "FinishNow", {-200, 140});
    const Ref<GameObject> gold = p.buttons[ArsenalSupporterInfo::kGoldStep]->GetGameObject();
    const Ref<GameObject> cash = p.buttons[ArsenalSupporterInfo::kCashStep]->GetGameObject();
    s->goldButton1Img = Part(gold, "Clock", {40, 0}, {30, 30});
    s->goldButton2Img = Part(gold, "FinishNow", {-40, 0}, {30, 30});
    s->cashButton1Img = Part(cash, "Clock", {40, 0}, {30, 30});
    s->waitTimeTxt = Label(p.upgradeGroup, "WaitTime", {200, -20});
    // The time, the bar, its mark, the glow and the clock are children of this part, so
    // ShowStepView hides the whole count-down by switching it off.
    s->upgradeStep = Part(s->upgradeGroup, "Countdown", {0, 220}, {600, 40});
    s->timeCountDownTxt = Label(s->upgradeStep, "Time", {0, 0});
    s->timeCountDownImg = Part(s->upgradeStep, "Fill", {0, -20}, {252, 10})->AddComponent<Image>();
    s->futureImage = Part(s->upgradeStep, "FillMark", {0, -20}, {10, 16})->AddComponent<Image>();
    s->reduceTimeEffect = Part(s->upgradeStep, "CutGlow", {0, 0}, {600, 40})->AddComponent<CanvasGroup>();
    // The glow starts invisible; the time cut's pulse is what raises its alpha.
    s->reduceTimeEffect->SetAlpha(0);
    s->clockImage = Part(s->upgradeStep, "Clock", {-280, 0}, {30, 30})->GetTransform();
    s->reduceTimeAudio = item_screen::CutSound(root);
    s->adButton = LayerTemplates::AddButton(s->upgradeGroup, "Ad", Str(""));
    LayerTemplates::Place(s->adButton->GetGameObject(), {200, -200}, {200, 60});
    s->upgradeText = Label(s->adButton->GetGameObject(), "Caption", {0, 20});
    s->speedUpTimeTxt = Label(s->adButton->GetGameObject(), "SpeedUp", {0, -10});
    s->loadingObj = Part(s->adButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    s->loadingObj->SetActive(false);

    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->EffectUpgrade2 = Part(s->ContentObj, "Effect2", {0, 0}, {400, 400});
    s->upgradeSuccess = Part(s->ContentObj, "Success", {500, 0}, {600, 200});
    // The effect parts start off and are turned on and off together by ShowEffect and EndEffect.
    for (const Ref<GameObject>& o : {s->effectUpgrade, s->EffectUpgrade2, s->upgradeSuccess}) o->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("SupporterUpgradeResult");
    controller->AddTrigger("ss");
    controller->AddTrigger("fl");
    // The effect plays the step's outcome: "ss" its success, "fl" its failure.
    AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Once));
    base.AddState("Success", std::make_shared<AnimationClip>("Success", 1.0f, WrapMode::Once));
    base.AddState("Fail", std::make_shared<AnimationClip>("Fail", 1.0f, WrapMode::Once));
    // The transition starts from whatever state is playing, so a second upgrade can play the
    // effect again although the animator still rests in Success.
    base.AddAnyStateTransition("Success").If("ss");
    base.AddAnyStateTransition("Fail").If("fl");
    // The animator sits on the effect object, which is off until ShowEffect turns it on; that is
    // why the trigger is set after the activation.
    s->myAnimator = s->effectUpgrade->AddComponent<Animator>(controller);

    Ref<::E_LArsenalSupporter> entity = root->AddComponent<::E_LArsenalSupporter>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
