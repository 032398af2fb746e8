/*
 * Shows one turret and takes it through purchase, equipping and its level steps. A turret or id
 * published on SocketO ends in Reload, which reads the account, rebuilds the record, draws the
 * panel and readies the model; SetupTurret then arranges buttons, markers and count-down for the
 * step's state. Player actions claim an operation and call the server through SocketI, and
 * Answered chooses what follows by the operation's name. Work that must wait is kept as flags and
 * due times, which OnComponentUpdate checks each frame, so an answer usually asks for a refresh
 * instead of redrawing at once.
 */
#include "meta/items/ArsenalTurret.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/OwnedCall.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/UiCountdowns.h"

using VelmorFW::EventDriven::Bind;
namespace CM = arsenal_turret::CM;
namespace RS = arsenal_turret::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using arsenal_turret::Answer;
using item_screen::LevelText;
using item_screen::SetActive;

namespace {

// Window in seconds for the tap guard. Each guarded action passes its own last-click field, so
// tapping one does not hold back another; purchase and equip do not use the guard and rely on
// Claim alone.
constexpr float kTapGuard = 0.5f;
// How long the result effect holds the screen: shown at 10.0, it ends on the first update at or
// after 12.5, when EndEffect reloads.
constexpr float kEffectSeconds = 2.5f;
// The ad log's kind for the turret's videos.
constexpr int32_t kAdLogType = 17;
// The ad time cut's pulse in and out.
constexpr float kPulseSeconds = 0.2f;
// Finish-now and the ad cut call the same port with different flags. Separate names give each its
// own claim and let Answered tell a bought finish from a cut that still has to be played.
const std::string kFinishNow = "UnlockUpgradeTurretLevel";
const std::string kAdCut = "UnlockUpgradeTurretLevelByAd";
// Used both for the pips the template builds and for the maximum given to accessoryLevel, so the
// two always agree.
constexpr int32_t kPips = 5;
// How long after a later set-up the level bar fills to the new level.
constexpr float kLevelBarDelay = 1.2f;
using Slot = ArsenalTurretInfo::Slot;

// The layers that cover the whole screen while they are open.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal", "E_LArsenalAccessory", "E_LLeaderBoard", "E_LMailBox", "E_LProfile",     "E_LQuest", "E_LShopCash",
    "E_LSetting", "E_LBattle",           "E_LFriend",      "E_LUIChat",  "E_LSlotMachine", "E_LLobby"};

// Opening and closing layers must pass this same test, or layerStack would count up for a layer
// that never counts it down again and the content would stay hidden.
bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return item_screen::NamedIn(layer, kCoveringLayers); }

// Clock for the due times in this file, where a negative due time means nothing is scheduled.
// Level steps are measured against RequestResponeHandler::UtcNow() instead, so the two must not be
// mixed.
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
  // A null SetTurret is taken to mean that the whole set is gone, so none of the other entries is
  // touched.
  if (!o.SetTurret) return;
  o.SetTurretInfo->UnRegister();
  o.SetTurret->UnRegister();
  o.SetTurretId->UnRegister();
  item_screen::UnlinkLayers(o);
  o.OnBack->UnRegister();
  if (o.SetAlphaTopbar) {
    // The top bar gets its full alpha back before the listeners are dropped; the other way round
    // the publish would reach nobody.
    o.SetAlphaTopbar->Publish(1);
    o.SetAlphaTopbar->RemoveAllListener();
  }
}

void C_LArsenalTurret::OnComponentCreate() {
  // The listeners below are bound to this reference, and OnComponentDestroy fetches the same
  // component to build equal delegates for their removal. A listener added here needs its
  // counterpart there.
  Ref<C_LArsenalTurret> self = GetComponent<C_LArsenalTurret>();
  InitRenderTexture("ArsenalTurret");
  PanelEvents(true);
  if (rotatePad) {
    rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenalTurret::TpdRotateCharacterListener>(self));
    rotatePad->OnFingerUp->AddListener(Bind<&C_LArsenalTurret::TapGunListener>(self));
  }
  SetButton<&C_LArsenalTurret::AdsButtonClicked>(adButton, self);
  SetButton<&C_LArsenalTurret::OnviewInfoSolo>(ViewInfoSoloBtn, self);
  if (TargetIndicatorPanelRect) TargetIndicatorPanelRectCanvas = TargetIndicatorPanelRect->GetComponent<CanvasGroup>();
  if (arsenalTurretInfo->byGroup) byGroupCanvas = arsenalTurretInfo->byGroup->GetComponent<CanvasGroup>();
  item_screen::LinkAds(self, true);
}

void C_LArsenalTurret::OnComponentDestroy() {
  Ref<C_LArsenalTurret> self = GetComponent<C_LArsenalTurret>();
  ReleaseRenderTexture();
  PanelEvents(false);
  // The download listener goes before the model is released, so a package that arrives late cannot
  // start a set-up on a released model. The sockets are disposed last, after everything that was
  // linked to the screen has been undone.
  StopModelListener();
  arsenalTurretInfo->model->Release();
  if (rotatePad) {
    rotatePad->OnFingerDrag->RemoveListener(Bind<&C_LArsenalTurret::TpdRotateCharacterListener>(self));
    rotatePad->OnFingerUp->RemoveListener(Bind<&C_LArsenalTurret::TapGunListener>(self));
  }
  if (adButton) adButton->onClick.RemoveAllListeners();
  if (ViewInfoSoloBtn) ViewInfoSoloBtn->onClick.RemoveAllListeners();
  item_screen::LinkAds(self, false);
  SocketI->Dispose();
  SocketO->Dispose();
}

// The panel holds one handler per event, so linking and unlinking are plain assignments. An event
// added to one branch has to be added to the other, or the panel keeps a handler into a destroyed
// screen.
void C_LArsenalTurret::PanelEvents(bool add) {
  ArsenalTurretInfo& p = *arsenalTurretInfo;
  if (!add) {
    p.OnUnlockUpgrade = nullptr;
    p.OnUpgrade = p.OnUpgradeAll = p.OnPurchase = nullptr;
    p.OnEquipment = p.OnLock = nullptr;
    return;
  }
  p.OnPurchase = Bind<&C_LArsenalTurret::OnPurchase>(this);
  p.OnEquipment = Bind<&C_LArsenalTurret::OnEquipment>(this);
  p.OnLock = Bind<&C_LArsenalTurret::OnLock>(this);
  p.OnUpgrade = Bind<&C_LArsenalTurret::OnUpgrade>(this);
  p.OnUpgradeAll = Bind<&C_LArsenalTurret::OnUpgradeAll>(this);
  p.OnUnlockUpgrade = Bind<&C_LArsenalTurret::OnUnlockUpgrade>(this);
}

void C_LArsenalTurret::OnComponentUpdate() {
  TickSolo(Time::DeltaTime());
  // Work queued for the main loop runs ahead of the refresh check, so a refresh it asks for is
  // carried out in this same frame.
  ExecuteOnMainThread.Drain();
  // The reward callback only books a ticket; the time cut it pays for is requested here, on the
  // screen's own update, and the finished video is logged with it.
  for (int32_t cuts = tickets_.TakeOwed(); cuts > 0; --cuts) {
    if (!itemInSD) continue;
    HandleUnlockUpgradeTurretLevel(itemInSD->Id, true);
    item_screen::LogAdAsync(kAdLogType, false);
  }
  if (refreshPending_) {
    // Lowered before the reload, so that a request made while Reload runs survives to the next
    // update. Several requests within one frame cost a single reload.
    refreshPending_ = false;
    Reload();
  }
  // Falls due kMainMenuCheck after a layer closes or is recreated. If the main menu's layer is
  // then the last one, the content is shown whatever layerStack says.
  if (mainMenuCheckAt_ >= 0 && Now() >= mainMenuCheckAt_) {
    mainMenuCheckAt_ = -1;
    const Str last =
        AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str();
    if (last.ValueOr("") == "E_LMainMenu") SetActive(ContentObj, true);
  }
  if (effectEndsAt_ >= 0 && Now() >= effectEndsAt_) {
    // Reset before EndEffect, because the reload in there ends in SetupTurret, which reads this
    // field as "effect playing" and would keep the step block and the markers hidden.
    effectEndsAt_ = -1;
    EndEffect();
  }
  // Draws the values InitItemLevel stored. Another set-up before this moment replaces them and
  // moves the time on, so only the latest level is filled in.
  if (levelBarAt_ >= 0 && Now() >= levelBarAt_) {
    levelBarAt_ = -1;
    const auto max = static_cast<float>(levelBarMax_);
    arsenalTurretInfo->upgradeInfo.SetInfo(static_cast<float>(levelBarValue_), max, max, true, false);
  }
  // Retried each frame until the clone exists, and done before TurnPreview so that a model
  // arriving now is already placed when the preview turns.
  SetUpPendingModel();
  TurnPreview();
  // While a time cut plays it owns the count-down's text and fill, so the ordinary count-down must
  // not tick and overwrite them.
  if (onUpgrading) return TickTimeCut();
  if (!countdownRunning_) return;
  // The finish-now price depends on the present time, so it is asked again at this interval rather
  // than on every frame.
  if (Now() >= nextFinishNowAt_) {
    nextFinishNowAt_ = Now() + kFinishNowRefresh;
    GetGoldFinishNow();
  }
  // The step has run out by itself. The refresh is done on the next update, when effectEndsAt_ is
  // already set, so SetupTurret rebuilds the screen without bringing the step block back under the
  // effect.
  if (countdown_.Tick(RequestResponeHandler::UtcNow())) {
    countdownRunning_ = false;
    refreshPending_ = true;
    ShowEffect(true);
  }
}

// ---- the turret shown --------------------------------------------------------------------------

void C_LArsenalTurret::SetTurretInfo(Ref<CM::TurretInfo> info) {
  // Switches the screen to another player's turret: from here on itemInDB is the record given and
  // is no longer looked up in the account. Nothing is redrawn, so the info has to be published
  // before the turret or its id to appear in the first draw.
  if (!info) return;
  isOtherProfileView = true;
  itemInDB = std::move(info);
}

// If the lookup yields null, SetTurret ignores it and the turret on show stays.
void C_LArsenalTurret::SetTurretId(int32_t id) { SetTurret(ConfigDataHelper::GetTurretById(id)); }

void C_LArsenalTurret::SetTurret(Turret turret) {
  if (!turret) return;
  itemInSD = std::move(turret);
  Reload();
}

void C_LArsenalTurret::Reload() {
  // Every rebuild goes through here, and the order counts: the account feeds the record, the
  // record feeds the panel, and SetupTurret, reached through ShowModel, asks the panel for the
  // state of the upgrade.
  if (!itemInSD || IsDestroyed()) return;
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  // A read that fails leaves the last known account in place, so the screen is rebuilt from older
  // data rather than emptied.
  if (a && a->Data) AccountInfo = a->Data;
  currentRecord = GetTurretItem(itemInSD->Id);
  arsenalTurretInfo->Show(currentRecord, itemInSD, isOtherProfileView, true);
  ShowModel();
}

// Another turret's model goes before this one's comes, at once or when its package has arrived;
// the set-up waits for the download. Without a package store there is no download to wait for.
void C_LArsenalTurret::ShowModel() {
  InfoModel& m = *arsenalTurretInfo->model;
  // Same turret with its clone present: only the surrounding parts are set up again, so a refresh
  // after an upgrade does not reload the model. With the id unchanged but no clone yet, the code
  // falls through to waiting for the package.
  if (m.currentId == itemInSD->Id && m.itemClone) return SetupTurret();
  if (m.currentId != itemInSD->Id) {
    if (m.itemClone) AssetsManager::DestroyGameObject(std::exchange(m.itemClone, {}));
    // Both point into the clone just destroyed and would dangle until SetUpPendingModel fills them
    // from the new one.
    temp = nullptr;
    currentAPath = nullptr;
    arsenalTurretInfo->InitTurretBundle(itemInSD->Id, itemRoot);
  }
  packageWait_.Wait(itemInSD->Id, Bind<&C_LArsenalTurret::DownloadProgress>(GetComponent<C_LArsenalTurret>()));
}

// The delegate is built afresh instead of being stored, so it has to name the same method and
// component as the one ShowModel gave to Wait.
void C_LArsenalTurret::StopModelListener() {
  packageWait_.Stop(Bind<&C_LArsenalTurret::DownloadProgress>(GetComponent<C_LArsenalTurret>()));
}

void C_LArsenalTurret::DownloadProgress(float value) {
  // Progress below 1 is ignored; the exact comparison works because the end is reported as the
  // value 1 itself. A call that comes after the component is destroyed does nothing.
  if (value != 1.0f || IsDestroyed()) return;
  SetupTurret();
}

// The model may come a frame after its package: the camera's node and the markers' follow wait
// for it.
void C_LArsenalTurret::SetUpPendingModel() {
  // Called from SetupTurret and from each update. modelPending_ lets it through once per set-up,
  // and only when the clone is there, so calling it too often costs nothing.
  Ref<GameObject> model = arsenalTurretInfo->GetItemClone();
  if (!modelPending_ || !model) return;
  modelPending_ = false;
  temp = model->GetTransform();
  currentAPath = model->GetComponent<C_TPSAccessoryPath>();
  // A model without the path component simply gets no tracked markers. Markers hidden at this
  // moment are not tracked either; the reload at the end of the effect raises modelPending_ again
  // and tracks them then.
  if (currentAPath && TargetIndicatorPanelRect && TargetIndicatorPanelRect->ActiveSelf()) {
    item_screen::TrackNode(targetIndicator, currentAPath->Full, TargetIndicatorPanelRect, cameraRender);
    item_screen::TrackNode(targetIndicatorStepByStep, currentAPath->StepByStep, TargetIndicatorPanelRect, cameraRender);
  }
  arsenalTurretInfo->SetUpModelAccessory(itemRoot);
  PathMove("TT");
}

// A lost or outdated package of a bought or equipped turret opens the download screen (its
// loading caption after an equip, its unlocking caption after a purchase).
void C_LArsenalTurret::CheckAssetBundle(int32_t id, bool status) {
  // Without a connection the check is skipped, so a purchase or an equip does not open a download
  // screen that could not proceed.
  if (ConfigDataHelper::NoInternet()) return;
  // The package name is built from the id: turret 7 gives "fp_turret7".
  const Str name("fp_turret" + std::to_string(id));
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(name, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(name, status, Action());
}

void C_LArsenalTurret::SetupTurret() {
  const bool owned = currentRecord && currentRecord->IsPurchase;
  // While the success effect plays, its panel stands where the step block and the markers were.
  const bool effect = effectEndsAt_ >= 0;
  InitItemLevel();
  SetActive(upgradeGroup, owned && !isOtherProfileView && !effect);
  const bool atMax = owned && !isOtherProfileView && arsenalTurretInfo->GetMaxUpgrade();
  SetActive(maxButton, atMax);
  // The step block is not refreshed at the last level; its level still reads the one reached.
  if (atMax) ShowLevels();
  // Stopped first and started again only by UpgradeNext when a timed step is running, so a
  // count-down left from the previous state cannot tick on.
  countdownRunning_ = false;
  const bool markers = owned && !isOtherProfileView && !arsenalTurretInfo->GetMaxUpgrade();
  SetActive(TargetIndicatorPanelRect, markers && !effect);
  if (markers) {
    Ref<C_LArsenalTurret> self = GetComponent<C_LArsenalTurret>();
    SetButton<&C_LArsenalTurret::UpgradeAllClicked>(targetIndicator, self);
    SetButton<&C_LArsenalTurret::UpgradeNext>(targetIndicatorStepByStep, self);
    UpgradeNext();
    // UpgradeNext frames the step only when the panel reports a change of view. This line shows
    // the frame also when the step view was already open.
    SetActive(boderStepUpgrade, true);
  }
  // This count-down belongs to an upgrade waiting to be unlocked and is kept in unlock_; the
  // running level step has its own in countdown_.
  if (arsenalTurretInfo->haveTimeUnlockUpgrade)
    CountDown();
  else
    NoCountDown();
  // Raised only after the markers have been shown or hidden, since SetUpPendingModel tests their
  // state. The immediate try serves a model that is already present.
  modelPending_ = true;
  SetUpPendingModel();
}

// The pips and the panel's level bar show the level held; a later draw fills in after a pause.
void C_LArsenalTurret::InitItemLevel() {
  if (!currentRecord || !currentRecord->IsPurchase || !itemInSD) return;
  // Counts only draws of an owned turret, as the line above returns for the others. From the
  // second draw on, firstUpdate is false and the bar waits for levelBarAt_.
  if (++turnCount > 1) firstUpdate = false;
  const int32_t rows = itemInSD->UpgradeInfos ? static_cast<int32_t>(itemInSD->UpgradeInfos->size()) : 0;
  // The first row is level 0, so 6 rows give a maximum of 5. A turret without rows gives 0 and not
  // -1, which also keeps the upper bound of the clamp below from falling under its lower bound.
  levelBarMax_ = std::max(0, rows - 1);
  levelBarValue_ = std::clamp(currentRecord->GetLevel(RequestResponeHandler::UtcNow()), 0, levelBarMax_);
  if (accessoryLevel) {
    accessoryLevel->SetMaxLevel(kPips);
    accessoryLevel->EnableLevel(levelBarValue_, true, false, false);
    accessoryLevel->EnableEffect(true);
  }
  if (!firstUpdate) {
    levelBarAt_ = Now() + kLevelBarDelay;
    return;
  }
  const auto max = static_cast<float>(levelBarMax_);
  arsenalTurretInfo->upgradeInfo.SetInfo(static_cast<float>(levelBarValue_), max, max, false, false);
}

void C_LArsenalTurret::CountDown() {
  unlock_.Start<&C_LArsenalTurret::CountDownSuccess>(*this, arsenalTurretInfo->upgradeNextTime,
                                                     arsenalTurretInfo->GetNextValueText(), upgradeText);
}

void C_LArsenalTurret::NoCountDown() { unlock_.Stop(*this, arsenalTurretInfo->GetNextValueText()); }

// Yields null when the account, its list or a matching entry is missing, which callers read as
// "not owned". If an id occurs twice, the later entry wins, because the loop does not stop at the
// first match.
Ref<CM::TurretInfo> HeldTurret(const Ref<RS::GetAccountResponseData>& account, int32_t id) {
  Ref<CM::TurretInfo> held;
  if (account && account->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
      if (t && t->TurretID == id) held = t;
  return held;
}

// With no held turret only the id and the state None are written; IsPurchase keeps its default,
// and the rest of the screen tests that field before offering upgrades.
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
  // The player's own turret is looked up on each call, so itemInDB becomes null when the account
  // does not hold it. In another player's profile the record stays as SetTurretInfo gave it, and
  // the id only labels the cell.
  if (!isOtherProfileView) itemInDB = HeldTurret(AccountInfo, id);
  return TurretCellOf(id, itemInDB);
}

// Built anew on each call from currentRecord, so that record must be up to date first; Answered
// rebuilds it before asking whether a step runs. For an unowned turret the result is an empty
// step.
TimedLevelUpgrade C_LArsenalTurret::Step() const {
  if (!itemInSD || !currentRecord || !currentRecord->IsPurchase) return {};
  return TimedLevelUpgrade::ForTurret(itemInSD, currentRecord->TurretLevel, currentRecord->UpgradeTime);
}

// ---- the level upgrade -------------------------------------------------------------------------

void C_LArsenalTurret::ShowLevels() {
  // The two captions are written as a pair or not at all. Level 2, for instance, shows
  // LevelText(2) beside LevelText(3).
  if (!currentLevelTxt || !nextLevelTxt) return;
  const int32_t level = Step().Level(RequestResponeHandler::UtcNow());
  currentLevelTxt->SetText(LevelText(level));
  nextLevelTxt->SetText(LevelText(level + 1));
}

// Callers turn on one frame or neither, never both: the step view, the all view, or the
// current-level view, which has no frame.
void C_LArsenalTurret::Borders(bool step, bool all) {
  SetActive(boderStepUpgrade, step);
  SetActive(boderAllUpgrade, all);
}

// The step view of the panel, with the block of the next or the running step.
void C_LArsenalTurret::UpgradeNext() {
  // Serves both the set-up and a tap on the step marker, so it checks for itself that the turret
  // is the player's own, held, and below its last level.
  if (isOtherProfileView || !itemInDB || arsenalTurretInfo->GetMaxUpgrade()) return;
  ArsenalTurretInfo& panel = *arsenalTurretInfo;
  // A return of false means the view needs no redraw. The rest of the method still runs, because
  // the step's state may have changed while the view stayed the same.
  if (panel.ShowUpgradeALl(false, ArsenalTurretInfo::kStep)) {
    panel.ShowItemNext();
    Borders(true, false);
  }
  if (instantUpgradeLabel && finishNowLabel) {
    instantUpgradeLabel->SetText(item_screen::TitleCaption("ui_button_instant_upgrade", "instant upgrade"));
    finishNowLabel->SetText(item_screen::TitleCaption("ui_finish_now", "finish now"));
  }
  // Held in a local because NextStep and RunningStep below return references, and the step must
  // live as long as they are used.
  const TimedLevelUpgrade step = Step();
  ShowLevels();
  countdownRunning_ = false;
  // No step is running, so the next one is offered and everything that belongs to a running step
  // is cleared away: ad button, fill, mark and count-down block.
  if (panel.IsFinishCountDown()) {
    const Ref<CM::UpgradeInfo>& next = step.NextStep();
    SetActive(adButton, false);
    if (timeCountDownImg) timeCountDownImg->SetFillAmount(0);
    if (futureImage) futureImage->SetFillAmount(0);
    item_screen::ShowStepMark(upgradingEffect, currentAPath, false, GetGameObject());
    // A missing next step, or one with a Time of 0, involves no waiting, so the clocks on both
    // offers are hidden and no wait time is written.
    const bool timed = next && next->Time > 0;
    SetActive(cashButton1Img, timed);
    SetActive(goldButton1Img, timed);
    SetActive(goldButton2Img, false);
    if (timed && waitTimeTxt) waitTimeTxt->SetText(VMF_Helper::ToTime(next->Time));
    SetActive(upgradeStep, false);
    return;
  }
  // A step runs: its cash step is not offered again until it ends; its gold button finishes it now.
  const Ref<CM::UpgradeInfo>& running = step.RunningStep();
  // Only a step with a duration gets the ad button, the finish-now icon and a count-down; without
  // one there is nothing to shorten.
  const bool timed = running && running->Time > 0;
  item_screen::ShowStepMark(upgradingEffect, currentAPath, true, GetGameObject());
  SetActive(adButton, timed);
  if (timed) {
    SetActive(goldButton2Img, true);
    SetActive(upgradeStep, true);
    if (speedUpTimeTxt)
      speedUpTimeTxt->SetText(Str(step.SpeedUpMinutes(static_cast<int32_t>(ConfigDataHelper::GetTime1Video())).Value() +
                                  " " + item_screen::CatalogueText("speed_up_min", "min").ValueOr("")));
    StartCountdown();
  }
  SetActive(ArsenalTurretInfo::GetButton(panel.buttonGroup, Slot::kCashStep), false);
  SetActive(goldButton1Img, false);
}

void C_LArsenalTurret::StartCountdown() {
  countdown_ = StepCountdown(Step(), timeCountDownTxt, timeCountDownImg, futureImage);
  countdownRunning_ = true;
  nextFinishNowAt_ = Now() + kFinishNowRefresh;
  // The price and the remaining time are drawn at once; otherwise the block would show old values
  // until the first refresh and the next update.
  GetGoldFinishNow();
  countdown_.Tick(RequestResponeHandler::UtcNow());
}

// The finish-now offer takes the place of the panel's gold step while its price is at least 1.
void C_LArsenalTurret::GetGoldFinishNow() {
  ArsenalTurretInfo& panel = *arsenalTurretInfo;
  // In the all view the gold step is not on offer, so its button and price are left alone until
  // the step view is open again.
  if (!itemInDB || isOtherProfileView || panel.IsUpgradeAll()) return;
  const int32_t price = Step().FinishNowPrice(RequestResponeHandler::UtcNow(), ConfigDataHelper::GetDownTimePercent());
  SetActive(ArsenalTurretInfo::GetButton(panel.buttonGroup, Slot::kGoldStep), price >= 1);
  // A price of 0 hides the button and leaves its text and handler untouched; a price of 1 already
  // keeps it visible.
  if (price < 1) return;
  const auto& texts = panel.buttonText;
  ArsenalTurretInfo::ShowPrice(ArsenalTurretInfo::GetButton(texts, ArsenalTurretInfo::kGoldStepText),
                               ArsenalTurretInfo::GetButton(texts, ArsenalTurretInfo::kOldGoldStepText),
                               ArsenalTurretInfo::GetButton(texts, ArsenalTurretInfo::kGoldStepDiscountText), price, 0);
  // The gold slot is shared with the panel's gold step, so its tap is tied to FinishNow together
  // with the price just written.
  SetButton<&C_LArsenalTurret::FinishNow>(ArsenalTurretInfo::GetButton(panel.buttons, Slot::kGoldStep),
                                          GetComponent<C_LArsenalTurret>());
}

// Runs after the frame's updates, so the camera follows the position TurnPreview has just given
// the model.
void C_LArsenalTurret::LateUpdate() { FollowPreview(); }

// If the stack cannot be asked, the name is empty and the answer is false.
bool C_LArsenalTurret::SoloOnTop() const {
  return (AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str())
             .ValueOr("") == "E_LArsenalTurret";
}

void C_LArsenalTurret::UpgradeAllClicked() {
  // When the panel reports no change of view, the contents and the frames stay as they are.
  if (!arsenalTurretInfo->ShowUpgradeALl(true, ArsenalTurretInfo::kAll)) return;
  arsenalTurretInfo->ShowItemMax();
  Borders(false, true);
}

void C_LArsenalTurret::TapGunListener() {
  // Lifting the finger from the rotate pad brings up the current level's values. At the last level
  // or in another player's profile there is no other view to switch from, so the tap is ignored.
  if (isOtherProfileView || arsenalTurretInfo->GetMaxUpgrade()) return;
  if (!arsenalTurretInfo->ShowUpgradeALl(true, ArsenalTurretInfo::kCurrent)) return;
  arsenalTurretInfo->ShowItemCurrent();
  Borders(false, false);
}

// Restores the frame of whichever view the panel is in once the content is visible again; if it is
// in neither of the two, no frame is turned on.
void C_LArsenalTurret::SetAnimAfterRelayer() {
  if (arsenalTurretInfo->IsUpgradeNext())
    SetActive(boderStepUpgrade, true);
  else if (arsenalTurretInfo->IsUpgradeAll())
    SetActive(boderAllUpgrade, true);
}

// ---- actions -----------------------------------------------------------------------------------

void C_LArsenalTurret::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalTurret::Answered(const std::string& operation, ReturnCode code) {
  // A refusal is shown to the player and changes nothing else: no refresh is requested and the
  // screen keeps its state.
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // Every accepted action is rebuilt from the account the data manager has updated; a started
  // timed step shows its count-down there, a completed step plays the success effect.
  refreshPending_ = true;
  if (operation == "BuyTurret") {
    if (!itemInSD) return;
    // The package check comes before the purchase popup. Passing false selects the purchase
    // caption, while the equip branch below passes true.
    CheckAssetBundle(itemInSD->Id, false);
    SocketO->ShowPopBuyTurret->Publish(itemInSD, Str("EQUIP"), Action());
    return;
  }
  if (operation == "UnlockUpgradeTurret") {
    SocketO->ShowPopupUpgradeSuccessfull->Publish();
    return;
  }
  if (operation == "EquipTurret") {
    if (itemInSD) CheckAssetBundle(itemInSD->Id, true);
    return;
  }
  // The operations left are the level upgrades. They need the new level and times now, ahead of
  // the pending refresh, to tell a step that has started from one that is complete.
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  if (a && a->Data) AccountInfo = a->Data;
  currentRecord = GetTurretItem(itemInSD ? itemInSD->Id : 0);
  if (operation == kAdCut) {
    // The screen is rebuilt once the cut has played out.
    refreshPending_ = false;
    return ReduceTimeUpgrade();
  }
  if (!Step().Running(RequestResponeHandler::UtcNow())) ShowEffect(true);
}

void C_LArsenalTurret::OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }

// A waiting upgrade opened with a video goes through the ad button's flow.
void C_LArsenalTurret::OnUnlockUpgrade(int32_t id, bool byCash, bool byAds) {
  if (byAds) return AdsButtonClicked();
  HandleUnlockUpgradeTurret(id, byCash);
}

void C_LArsenalTurret::HandlePurchaseTurret(int32_t id, bool byCash) {
  // Claim admits one call per operation at a time, and a tap that fails it is dropped silently.
  // The loading screen is published only afterwards, so a dropped tap cannot open one that no
  // answer would close.
  if (!Claim("BuyTurret")) return;
  SocketO->ShowLoading->Publish();
  Send<RS::BuyTurretResponseData>(*this, "BuyTurret",
                                  PortCall<&SocketI_LArsenalTurret::BuyTurret>(SocketI, id, byCash));
}

void C_LArsenalTurret::HandleEquipTurret(int32_t id) {
  if (!Claim("EquipTurret")) return;
  SocketO->ShowLoading->Publish();
  Send<RS::EquipTurretResponseData>(*this, "EquipTurret", PortCall<&SocketI_LArsenalTurret::EquipTurret>(SocketI, id));
}

void C_LArsenalTurret::HandleUpgradeTurret(int32_t id, bool byCash) {
  // The tap guard stands before the claim: a quick second tap is dropped even if the first call
  // has already been answered and its claim is free again.
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeTurretTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeTurret")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeTurretRequestData>(id, byCash);
  Send<RS::UpgradeTurretResponseData>(*this, "UpgradeTurret",
                                      PortCall<&SocketI_LArsenalTurret::UpgradeTurret>(SocketI, request));
}

void C_LArsenalTurret::HandleUpgradeAllTurret(int32_t id) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeAllTurretTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeAllTurret")) return;
  SocketO->ShowLoading->Publish();
  if (UpgradeAllGroup) UpgradeAllGroup->SetAlpha(0);
  auto request = New<RQ::UpgradeAllTurretRequestData>(id);
  Send<RS::UpgradeAllTurretResponseData>(*this, "UpgradeAllTurret",
                                         PortCall<&SocketI_LArsenalTurret::UpgradeAllTurret>(SocketI, request));
}

void C_LArsenalTurret::HandleUnlockUpgradeTurret(int32_t id, bool byCash) {
  if (VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeTurretTimeClick, kTapGuard)) return;
  if (!Claim("UnlockUpgradeTurret")) return;
  SocketO->ShowLoading->Publish();
  // The video flag is always false here, because OnUnlockUpgrade sends that choice to
  // AdsButtonClicked before this method is reached.
  auto request = New<RQ::UnlockUpgradeTurretRequestData>(id, byCash, false);
  Send<RS::UnlockUpgradeTurretResponseData>(*this, "UnlockUpgradeTurret",
                                            PortCall<&SocketI_LArsenalTurret::UnlockUpgradeTurret>(SocketI, request));
}

void C_LArsenalTurret::HandleUnlockUpgradeTurretLevel(int32_t id, bool admobBy) {
  // A paid video's cut is not a tap: the guard only measures the finish-now taps.
  if (!admobBy && VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeTurretLevelTimeClick, kTapGuard)) return;
  const std::string& operation = admobBy ? kAdCut : kFinishNow;
  if (!Claim(operation)) return;
  // Keeps the step as it stood before the call. When the answer arrives, Answered has already
  // rebuilt currentRecord from the account, so the play of the cut could no longer find its
  // starting point there.
  if (admobBy) cutFrom_ = Step();
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeTurretRequestData>(id, false, admobBy);
  Send<RS::UpgradeTurretLevelResponseData>(
      *this, operation, PortCall<&SocketI_LArsenalTurret::UnlockUpgradeTurretLevel>(SocketI, request));
}

void C_LArsenalTurret::FinishNow() {
  if (itemInSD) HandleUnlockUpgradeTurretLevel(itemInSD->Id, false);
}

void C_LArsenalTurret::AdsButtonClicked() {
  // No further video is offered while an earlier cut is still being played out.
  if (onUpgrading) return;
  const RewardTicketBook::Asked asked = tickets_.AskFromButton(
      static_cast<AdmobManager::RewardedVideoType>(kUnlockUpgradeVideo), this, SocketO->ShowPopupOk);
  // Being offline ends the tap without an ad log or an analytics event. Otherwise the click is
  // logged now, while the cut itself is sent later from OnComponentUpdate, once the reward has
  // been booked.
  if (asked == RewardTicketBook::Asked::Offline) return;
  item_screen::LogAdAsync(kAdLogType, true);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
}

void C_LArsenalTurret::ReduceTimeUpgrade() {
  // From here OnComponentUpdate calls TickTimeCut instead of the ordinary count-down, until the
  // cut has played out.
  onUpgrading = true;
  countdownRunning_ = false;
  // The play starts from the fill now on screen, so the bar runs on from where it stands instead
  // of jumping. Without an image it starts from 0.
  cutPlay_.Start(cutFrom_, RequestResponeHandler::UtcNow(), static_cast<int32_t>(ConfigDataHelper::GetTime1Video()),
                 timeCountDownImg ? timeCountDownImg->FillAmount() : 0.0f, Now(), kPulseSeconds);
  // Draws the opening state at once rather than leaving one frame with the old display.
  TickTimeCut();
}

// The pulse comes in, the count-down runs down by the cut while it holds, and it goes out as the
// cut ends.
void C_LArsenalTurret::TickTimeCut() {
  item_screen::TimeCutPlay::ShowPulse(cutPlay_.Pulse(Now()), reduceTimeEffect, clockImage, timeCountDownTxt);
  cutPlay_.Sound(Now(), reduceTimeAudio);
  // False means the cut is still playing. What follows runs once, because onUpgrading is lowered
  // straight away.
  if (!cutPlay_.Tick(Now(), timeCountDownTxt, timeCountDownImg)) return;
  onUpgrading = false;
  // A cut that ends the step goes to the success effect, whose end reloads the screen. A partial
  // cut only needs the refresh, which starts the count-down again with the time that is left.
  if (cutPlay_.Cut().completes)
    ShowEffect(true);
  else
    refreshPending_ = true;
}

void C_LArsenalTurret::ShowEffect(bool isSuccess) {
  countdownRunning_ = false;
  if (isSuccess) {
    // The text and the bar are set to their end state by hand, as the last tick or a bought finish
    // may have left them short of it.
    if (timeCountDownTxt) timeCountDownTxt->SetText(Str("00:00:00"));
    if (timeCountDownImg) timeCountDownImg->SetFillAmount(1);
  }
  SetActive(effectUpgrade, true);
  SetActive(EffectUpgrade2, true);
  SetActive(TargetIndicatorPanelRect, false);
  SetActive(upgradeGroup, false);
  item_screen::ShowStepMark(upgradingEffect, currentAPath, false, GetGameObject());
  if (upgradeSuccess) {
    if (upgradeGroupCanvas) upgradeGroupCanvas->SetAlpha(0);
    upgradeSuccess->SetActive(true);
  }
  if (myAnimator) myAnimator->SetTrigger(isSuccess ? "ss" : "fl");
  // OnComponentUpdate ends the effect at this time, and SetupTurret hides the step block and the
  // markers while it is set. Showing the effect again before then only moves the end on.
  effectEndsAt_ = Now() + kEffectSeconds;
}

void C_LArsenalTurret::EndEffect() {
  // Has to come first: the level test below reads Step(), which is built from the record this
  // reload refreshes.
  Reload();
  SetActive(upgradeSuccess, false);
  SetActive(effectUpgrade, false);
  SetActive(EffectUpgrade2, false);
  if (upgradeGroupCanvas) upgradeGroupCanvas->SetAlpha(1);
  const int32_t rows = itemInSD && itemInSD->UpgradeInfos ? static_cast<int32_t>(itemInSD->UpgradeInfos->size()) : 0;
  // With 6 rows this holds up to level 3. From level 4 on, the markers and the frame stay as the
  // reload above left them, and a turret without rows never passes.
  if (itemInDB && Step().Level(RequestResponeHandler::UtcNow()) < rows - 2) {
    SetActive(TargetIndicatorPanelRect, true);
    SetActive(boderStepUpgrade, true);
  }
  SetActive(arsenalTurretInfo->byGroup, true);
}

void C_LArsenalTurret::OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }

// ---- layers over the screen and back -----------------------------------------------------------

void C_LArsenalTurret::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  ++layerStack;
  const Str last =
      AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str();
  // With the main menu as the last layer the content stays visible, although the covering layer
  // has been counted.
  if (last.ValueOr("") != "E_LMainMenu") SetActive(ContentObj, false);
}

void C_LArsenalTurret::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (Covers(layer)) {
    // OnLayerReCreate can reset the count to 0 while covering layers are still open; their later
    // closing must not take it below zero.
    if (layerStack > 0) --layerStack;
    // The content returns only with the last covering layer: with two open, the first to close
    // leaves the count at 1 and the screen hidden.
    if (layerStack == 0) {
      SetActive(ContentObj, true);
      SetAnimAfterRelayer();
    }
  }
  // Scheduled for any layer that closes, covering or not, since each of them may leave the main
  // menu on top.
  mainMenuCheckAt_ = Now() + kMainMenuCheck;
}

void C_LArsenalTurret::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // Only the recreation of this screen itself resets the count and shows the content; another
  // layer's merely schedules the main menu check.
  if (layer && layer->GetGameObject() == GetGameObject()) {
    layerStack = 0;
    SetActive(ContentObj, true);
    SetAnimAfterRelayer();
  }
  mainMenuCheckAt_ = Now() + kMainMenuCheck;
}

void C_LArsenalTurret::OnBack() { SocketO->HideThis->Publish(); }

// ---- template ----------------------------------------------------------------------------------

void E_LArsenalTurret::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  const std::string path = LayerTemplates::PathOf("E_LArsenalTurret");
  // A second registration leaves the first builder in place, so the method may be called
  // repeatedly.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalTurret");
    Ref<::C_LArsenalTurret> s = root->AddComponent<::C_LArsenalTurret>();
    // Parts assigned through p belong to the panel and those through s to the screen, though both
    // hang in the same tree.
    ArsenalTurretInfo& p = *s->arsenalTurretInfo;
    s->ContentObj = item_screen::Content(root);
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {800, 800})->AddComponent<RawImage>();
    s->rotatePad = Part(s->ContentObj, "RotatePad", {0, 0}, {800, 800})->AddComponent<UISimpleTouchPad>();
    s->TargetIndicatorPanelRect = Part(s->ContentObj, "TargetIndicators", {0, 0}, {800, 800});
    s->TargetIndicatorPanelRect->AddComponent<CanvasGroup>();
    s->ViewInfoSoloBtn = LayerTemplates::AddButton(s->ContentObj, "ViewSolo", Str(""));
    LayerTemplates::Place(s->ViewInfoSoloBtn->GetGameObject(), {0, -450}, {80, 80});
    s->targetIndicator = LayerTemplates::AddButton(s->TargetIndicatorPanelRect, "Full", Str(""));
    s->targetIndicator->GetGameObject()->AddComponent<TargetIndicator>();
    LayerTemplates::Place(s->targetIndicator->GetGameObject(), {0, 200}, {80, 80});
    s->targetIndicatorStepByStep = LayerTemplates::AddButton(s->TargetIndicatorPanelRect, "StepByStep", Str(""));
    s->targetIndicatorStepByStep->GetGameObject()->AddComponent<TargetIndicator>();
    LayerTemplates::Place(s->targetIndicatorStepByStep->GetGameObject(), {0, -200}, {80, 80});
    InfoModel& model = *p.model;
    model.assetBundleLoading =
        Part(s->ContentObj, "Download", {0, -350}, {400, 20})->AddComponent<AssetBundleLoading>();
    model.assetBundleLoading->GetGameObject()->SetActive(false);
    model.E_OfflineMode = Part(s->ContentObj, "Offline", {0, 0}, {100, 100});
    model.E_OfflineMode->SetActive(false);

    // The panel: name, bars, level bar and pips.
    Ref<GameObject> info = Part(s->ContentObj, "Info", {-500, 100}, {700, 700});
    s->InfoGroup = info->AddComponent<CanvasGroup>();
    p.nameTxt = Label(info, "Name", {0, 320});
    item_screen::BarRow(p.reduce, info, "Reduce", 250);
    item_screen::BarRow(p.health, info, "Health", 195);
    item_screen::BarRow(p.upgradeInfo, info, "Level", 140);
    p.upgradeInfo.nameTxt = Label(info, "LevelCaption", {159, 100});
    p.upgradeInfo.weaponLevelObj = Part(info, "LevelBadge", {100, 100}, {40, 40});
    p.LockInfo.borderObj = Part(info, "LockBorder", {0, 140}, {600, 50});
    Ref<GameObject> pips = Part(info, "Pips", {0, 40}, {300, 40});
    s->accessoryLevel = pips->AddComponent<AccessoryLevel>();
    for (int32_t i = 0; i < kPips; ++i) {
      // The pips are 60 apart and centred on their row: i = 0 gives -120, i = 2 gives 0 and i = 4
      // gives 120. Changing kPips means choosing another starting offset.
      Ref<GameObject> place = Part(pips, "Pip", {-120.0f + 60.0f * static_cast<float>(i), 0}, {50, 50});
      s->accessoryLevel->levels.push_back(Part(place, "On", {0, 0}, {50, 50})->AddComponent<Image>());
    }

    // The panel's buttons, groups and texts by slot.
    Ref<GameObject> panel = Part(s->ContentObj, "Buttons", {500, -200}, {800, 500});
    p.byGroup = Part(panel, "BuyGroup", {0, 150}, {800, 150});
    p.byGroup->AddComponent<CanvasGroup>();
    p.upgradeGroup = Part(panel, "UpgradeGroup", {0, 0}, {800, 150});
    p.upgradePanel = Part(panel, "UpgradePanel", {0, 0}, {800, 150});
    p.upgradeAllGroup = Part(panel, "UpgradeAllGroup", {0, -150}, {800, 150});
    p.upgradeAllGroup->SetActive(false);
    // The screen keeps the canvas group of the panel's own object, so fading it fades what the
    // panel shows or hides as a whole.
    s->UpgradeAllGroup = p.upgradeAllGroup->AddComponent<CanvasGroup>();
    p.anvilObj = Part(p.upgradeGroup, "Anvil", {0, 60}, {60, 60});
    // Fills the button, group and text slots. The lines below index p.buttons to hang icons and
    // labels on them, so they must stay after this call.
    item_screen::SlotParts(panel, p.byGroup, p.upgradeGroup, p.upgradeAllGroup, p.buttonGroup, p.buttons, p.buttonText,
                           ArsenalTurretInfo::kUpgradeAllText);
    p.lockObj = Part(p.buttons[Slot::kCashBuy]->GetGameObject(), "Lock", {40, 0}, {30, 30});
    p.lockObj->SetActive(false);
    s->goldButton1Img = Part(p.buttons[Slot::kGoldStep]->GetGameObject(), "Clock", {40, 0}, {30, 30});
    s->cashButton1Img = Part(p.buttons[Slot::kCashStep]->GetGameObject(), "Clock", {40, 0}, {30, 30});
    // Sits on the same gold button as the clock above, on the opposite side. UpgradeNext shows the
    // clock for a timed step on offer and this icon for one that is running.
    s->goldButton2Img = Part(p.buttons[Slot::kGoldStep]->GetGameObject(), "FinishNow", {-40, 0}, {30, 30});
    s->finishNowLabel = Label(p.buttons[Slot::kGoldStep]->GetGameObject(), "FinishNowLabel", {0, 30});
    s->instantUpgradeLabel = Label(p.upgradeAllGroup, "Label", {-200, 0});
    s->boderStepUpgrade = Part(p.upgradeGroup, "StepFrame", {0, 0}, {800, 150});
    s->boderAllUpgrade = Part(p.upgradeAllGroup, "AllFrame", {0, 0}, {800, 150});
    s->boderStepUpgrade->SetActive(false);
    s->boderAllUpgrade->SetActive(false);

    // The timed step's block: the levels, the next step's time, the count-down and the ad cut.
    s->upgradeGroup = Part(s->ContentObj, "Upgrade", {500, 250}, {800, 300});
    s->upgradeGroupCanvas = s->upgradeGroup->AddComponent<CanvasGroup>();
    s->currentLevelTxt = Label(s->upgradeGroup, "CurrentLevel", {-200, 120});
    s->nextLevelTxt = Label(s->upgradeGroup, "NextLevel", {200, 120});
    s->waitTimeTxt = Label(s->upgradeGroup, "WaitTime", {200, 60});
    s->maxButton = Part(s->upgradeGroup, "Max", {0, 0}, {260, 90});
    // The time, the fill, its mark, the glow and the clock are children of this part, so
    // UpgradeNext hides the entire count-down by switching off one object.
    s->upgradeStep = Part(s->upgradeGroup, "Countdown", {0, 20}, {600, 40});
    s->timeCountDownTxt = Label(s->upgradeStep, "Time", {0, 0});
    s->timeCountDownImg = Part(s->upgradeStep, "Fill", {0, -20}, {252, 10})->AddComponent<Image>();
    s->futureImage = Part(s->upgradeStep, "FillMark", {0, -20}, {10, 16})->AddComponent<Image>();
    s->adButton = LayerTemplates::AddButton(s->upgradeGroup, "Ad", Str(""));
    LayerTemplates::Place(s->adButton->GetGameObject(), {200, -70}, {200, 60});
    s->upgradeText = Label(s->adButton->GetGameObject(), "Caption", {0, 20});
    s->speedUpTimeTxt = Label(s->adButton->GetGameObject(), "SpeedUp", {0, -10});
    s->loadingObj = Part(s->adButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    s->loadingObj->SetActive(false);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->effectUpgrade->SetActive(false);
    s->upgradingEffect = Part(s->ContentObj, "Upgrading", {0, 0}, {400, 400});
    s->upgradingEffect->SetActive(false);
    s->EffectUpgrade2 = Part(s->ContentObj, "Effect2", {0, 0}, {400, 400});
    s->EffectUpgrade2->SetActive(false);
    // Has the place and size of the Upgrade block but hangs on the content, not on that block,
    // because ShowEffect switches the block off while this panel is visible.
    s->upgradeSuccess = Part(s->ContentObj, "UpgradeSuccess", {500, 250}, {800, 300});
    s->upgradeSuccess->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("TurretUpgradeResult");
    // The two trigger names must match the ones ShowEffect sets on the animator.
    controller->AddTrigger("ss");
    controller->AddTrigger("fl");
    controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Once));
    // The animator lives on the effect object, which ShowEffect activates before it sets a
    // trigger.
    s->myAnimator = s->effectUpgrade->AddComponent<Animator>(controller);
    s->reduceTimeEffect = Part(s->upgradeStep, "CutGlow", {0, 0}, {600, 40})->AddComponent<CanvasGroup>();
    // Invisible until a cut plays; TickTimeCut then drives the glow through the pulse.
    s->reduceTimeEffect->SetAlpha(0);
    s->clockImage = Part(s->upgradeStep, "Clock", {-280, 0}, {30, 30})->GetTransform();
    s->reduceTimeAudio = item_screen::CutSound(root);

    Ref<::E_LArsenalTurret> entity = root->AddComponent<::E_LArsenalTurret>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
