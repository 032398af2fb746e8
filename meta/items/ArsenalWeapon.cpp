/*
 * Shows one weapon with its statistics, model, level and next offer, and sends purchases, equips,
 * level steps, finish-now requests and ad time cuts. Refresh rebuilds the view from the account. A
 * tapped action passes its checks, claims an operation name and sends; its answer method then
 * queues a refresh or starts the success effect. OnComponentUpdate drives whatever takes time:
 * posted changes, ad rewards, queued refreshes, count-downs and animations. While onUpgrading or
 * isEffectRunning is set an animation owns the panel, and account announcements are dropped
 * because the animation ends in a refresh of its own. Models finish separately through a pending
 * flag.
 */
#include "meta/items/ArsenalWeapon.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/items/ItemScreenCall.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/MaterialUpgrade.h"
#include "meta/items/WeaponScreen.h"
#include "meta/preview/MenuModels.h"
#include "services/ApiEnvelopes.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = arsenal_weapon::CM;
namespace RS = arsenal_weapon::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using arsenal_weapon::Answer;
using item_screen::ShowPrice;

namespace {

// The guarded actions share this gap, but each keeps its own last-tap field, so tapping equip does
// not hold back a purchase.
constexpr float kTapGuard = 0.5f;
// The ad log's kind for a weapon's time cut.
constexpr int32_t kAdLogType = 16;
// The ad time cut's pulse; the success effect, the settle after it, the level bar's move and the
// success popup's delay, in game seconds.
constexpr float kPulseSeconds = 0.2f;
// An effect started at 10.0 is switched off at 13.0 and the panel takes input again at 13.1. The
// refresh queued at 13.0 reads the new level, and the level bar moves 1.2 seconds after that
// reading.
constexpr float kEffectSeconds = 3.0f;
constexpr float kEffectSettle = 0.1f;
constexpr float kLevelBarDelay = 1.2f;
constexpr float kSuccessPopupDelay = 0.5f;
// Used for the press of the ammunition button that the screen makes by itself when it was opened
// with needBuyAmmo set.
constexpr float kAmmoPressDelay = 0.25f;
// The most gold a player in the guided tutorial has for it to lead them to a cash step.
constexpr int64_t kGuidedGold = 9;
// The operation names of finishing a step now and of an ad time cut: one of each may be in flight.
const std::string kFinishNow = "UnlockUpgradeWeaponLevel";
const std::string kAdCut = "AdTimeCut";

// The screen's animation deadlines are readings of this clock. The ends of upgrade steps are on
// the server clock, RequestResponeHandler::UtcNow, and the two must not be compared with each
// other.
float Now() { return MainLoopClock::CurrentTime.load(); }

// The layers that cover the whole screen while they are open.
constexpr const char* kCoveringLayers[] = {"E_LArsenal",
                                           "E_LArsenalTurret",
                                           "E_LArsenalTurretUpgrade",
                                           "E_LArsenalSupporterUpgrade",
                                           "E_LLeaderBoard",
                                           "E_LMailBox",
                                           "E_LProfile",
                                           "E_LQuest",
                                           "E_LShopCash",
                                           "E_LSetting",
                                           "E_LBattle",
                                           "E_LFriend",
                                           "E_LUIChat",
                                           "E_LSlotMachine"};

// Layers are matched by name, so renaming a layer means changing the list too.
bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return item_screen::NamedIn(layer, kCoveringLayers); }

using item_screen::LevelText;
using item_screen::SetActive;

template <auto M>
void SetButton(const Ref<Button>& button, const Ref<C_LArsenalWeapon>& screen) {
  item_screen::SetButton<M>(button, screen);
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalWeapon::SocketLink() {
  auto& o = *SocketO;
  // OnBack is registered in OnComponentCreate and taken off in OnComponentDestroy, apart from the
  // messages linked here.
  weapon_screen::LinkWeaponMessages(o, this);
  o.OnMaterialChanged->Register(Bind<&C_LArsenalWeapon::OnMaterialChanged>(this));
  o.OnWeaponChange->Register(Bind<&C_LArsenalWeapon::OnWeaponChange>(this));
  o.OnWeaponChange2->Register(Bind<&C_LArsenalWeapon::OnWeaponChange2>(this));
  o.TutEvent->Register(Bind<&C_LArsenalWeapon::OnTutEvent>(this));
}

void C_LArsenalWeapon::SocketUnlink() {
  auto& o = *SocketO;
  // SetWeapon stands for the whole set: when it is null there is nothing left to unregister.
  if (!o.SetWeapon) return;
  weapon_screen::UnlinkWeaponMessages(o);
  o.OnMaterialChanged->UnRegister();
  o.OnWeaponChange->UnRegister();
  o.OnWeaponChange2->UnRegister();
  o.TutEvent->UnRegister();
  // The top bar is whole again once the screen is gone, and hears nothing more from it.
  o.SetAlphaTopbar->Publish(1);
  // Removed after the last value has been published; the other order would send that value to
  // nobody.
  o.SetAlphaTopbar->RemoveAllListener();
}

void C_LArsenalWeapon::OnComponentCreate() {
  Ref<C_LArsenalWeapon> self = GetComponent<C_LArsenalWeapon>();
  // The panel's handlers linked here are cleared by hand in OnComponentDestroy.
  weapon_screen::LinkPanel(*arsenalWeaponInfo, buyAmmoButton, self);
  item_screen::SetActive(upgradingEffect, false);
  item_screen::LinkAds(self, true);
  // The weapon is drawn at the full configured size, on a 16-bit depth buffer.
  item_screen::MakePreview(cameraRender, iconRender, renderTexture, "ArsenalWeapon",
                           Config::GetRenderTextureSizeInAccessory(), 16);
  PadListeners(true);
  PathMove("TT");
  // The panel set fades in: the toggle's count goes from its first value to the next shown one.
  if (PopupUpgradeObj) PopupUpgradeObjCanvas = PopupUpgradeObj->GetComponent<CanvasGroup>();
  // The canvas groups are looked up once. A part without one leaves its field null, and the effect
  // code tests for that before fading.
  if (arsenalWeaponInfo->byGroup) arsenalWeaponInfoCanvas = arsenalWeaponInfo->byGroup->GetComponent<CanvasGroup>();
  if (targetInbdicatorPanelRect)
    targetInbdicatorPanelRectCanvas = targetInbdicatorPanelRect->GetComponent<CanvasGroup>();
  if (buyAmmoButton) buyAmmoButtonCanvas = buyAmmoButton->GetGameObject()->GetComponent<CanvasGroup>();
  SetButton<&C_LArsenalWeapon::OnviewInfoSolo>(ViewInfoSoloBtn, self);
  ++number;
  OnviewInfoSolo();
  SetButton<&C_LArsenalWeapon::BackClicked>(back_btn, self);
  for (const Ref<Button>& b : materialButtons) SetButton<&C_LArsenalWeapon::HandleMaterialBtnsClicked>(b, self);
  SocketO->OnBack->Register(Bind<&C_LArsenalWeapon::OnBack>(self));
  if (ShowInfoToggle) {
    // Cleared first, so that creation leaves a single listener on the toggle.
    ShowInfoToggle->onValueChanged.RemoveAllListeners();
    ShowInfoToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenalWeapon::OnPress>(self));
    // Set after the listener is in place, so that a change to off also reaches OnPress and turns
    // the arrows.
    ShowInfoToggle->SetIsOn(false);
  }
  // The press is scheduled and not made here, so the screen gets a moment to appear;
  // OnComponentUpdate makes it. A negative ammoPressAt_ means that none is due.
  if (needBuyAmmo && buyAmmoButton && buyAmmoButton->IsActiveAndEnabled()) ammoPressAt_ = Now() + kAmmoPressDelay;
}

void C_LArsenalWeapon::OnComponentDestroy() {
  // Published while the sockets are still whole; disposing them comes last.
  if (SocketO->ShowTopBarAlpha) SocketO->ShowTopBarAlpha->Publish(1);
  if (SocketO->OnBack) SocketO->OnBack->UnRegister();
  // The listener is kept by the model source and not by this screen, so it has to be taken off
  // before the screen goes.
  StopModelListener();
  ReleaseRenderTexture();
  PadListeners(false);
  arsenalWeaponInfo->OnEquipment = nullptr;
  arsenalWeaponInfo->OnPurchase = nullptr;
  arsenalWeaponInfo->OnLock = nullptr;
  item_screen::LinkAds(GetComponent<C_LArsenalWeapon>(), false);
  SocketI->Dispose();
  SocketO->Dispose();
}

// Adds or removes the same three listeners. Removal works by equal bindings, so a listener changed
// in one branch has to change in the other.
void C_LArsenalWeapon::PadListeners(bool add) {
  if (!rotatePad) return;
  Ref<C_LArsenalWeapon> self = GetComponent<C_LArsenalWeapon>();
  UISimpleTouchPad& pad = *rotatePad;
  if (add) {
    pad.OnFingerDrag->AddListener(Bind<&C_LArsenalWeapon::TpdRotateCharacterListener>(self));
    pad.OnFingerUp->AddListener(Bind<&C_LArsenalWeapon::TapGunListener>(self));
    pad.OnDragEnd->AddListener(Bind<&C_LArsenalWeapon::OnDragEnd>(self));
    return;
  }
  pad.OnFingerDrag->RemoveListener(Bind<&C_LArsenalWeapon::TpdRotateCharacterListener>(self));
  pad.OnFingerUp->RemoveListener(Bind<&C_LArsenalWeapon::TapGunListener>(self));
  pad.OnDragEnd->RemoveListener(Bind<&C_LArsenalWeapon::OnDragEnd>(self));
}

void C_LArsenalWeapon::ReleaseRenderTexture() { item_screen::ReleasePreview(cameraRender, iconRender, renderTexture); }

void C_LArsenalWeapon::OnComponentUpdate() {
  UpdateScale(Input::Touches());
  SetUpPendingModel();
  // Posted account changes run before refreshPending_ is read, so a refresh they queue is done in
  // the same frame.
  ExecuteOnMainThread.Drain();
  for (int32_t cuts = tickets_.TakeOwed(); cuts > 0; --cuts) {
    OnAdTimeCutRewarded();
    item_screen::LogAdAsync(kAdLogType, false);
  }
  if (refreshPending_) {
    // Cleared before the rebuild, so a refresh asked for during it is kept for the next frame and
    // not lost.
    refreshPending_ = false;
    Refresh(refreshAmmo_);
  }
  TickEffect();
  // The deadline is cleared before the click, so the press happens once even if its handler takes
  // a while.
  if (ammoPressAt_ >= 0 && Now() >= ammoPressAt_) {
    ammoPressAt_ = -1;
    if (buyAmmoButton) buyAmmoButton->onClick.Invoke();
  }
  TickSolo(Time::DeltaTime());
  UpdateView(Time::DeltaTime(), Input::TouchCount());
  // While an ad cut plays, it owns the clock text and the fill bar; the ordinary count-down below
  // would write over them.
  if (onUpgrading) return TickTimeCut();
  if (!countdownRunning_) return;
  const DateTime now = RequestResponeHandler::UtcNow();
  // The price for finishing now falls with the time left, so it is worked out again at intervals
  // of kFinishNowRefresh instead of in each frame.
  if (MainLoopClock::CurrentTime.load() >= nextFinishNowAt_) {
    nextFinishNowAt_ = MainLoopClock::CurrentTime.load() + kFinishNowRefresh;
    GetGoldFinishNow();
  }
  if (countdown_.Tick(now)) {
    // Stopped before the end is handled, so the end of a step is handled once.
    countdownRunning_ = false;
    OnFinishCountDown();
    JustShowEffect();
  }
}

// ---- the weapon shown --------------------------------------------------------------------------

void C_LArsenalWeapon::SetWeapon(Weapon weapon) {
  if (!weapon) return;
  weaponInSD = std::move(weapon);
  // One row is one upgrade step; a weapon without the list has none and counts 0.
  const int32_t steps = weaponInSD->LevelUpgradeInfos ? static_cast<int32_t>(weaponInSD->LevelUpgradeInfos->size()) : 0;
  if (accessoryLevel) accessoryLevel->SetMaxLevel(steps);
  Refresh();
  // The bar's picture is drawn for five, three or one step. Any other count, such as 0, 2 or 4,
  // falls back to the one-step picture.
  const Ref<UiSprite>& sprite = steps == 5 ? arsenalLv5 : steps == 3 ? arsenalLv3 : arsenalLv1;
  // Without a picture the images keep what they show; the weapon itself has already been set and
  // refreshed by now.
  if (!sprite) return;
  if (processBG) processBG->sprite = sprite;
  if (process) process->sprite = sprite;
}

Str C_LArsenalWeapon::GetLayerName() const { return weapon_screen::LayerNameOf(weaponInSD); }

void C_LArsenalWeapon::SetWeaponInfo(Ref<CM::WeaponInfo> info) {
  if (!info) return;
  // From here on GetWeaponItem is told that the record is another player's, and the upgrade offers
  // are skipped. SetWeapon must follow to show anything.
  isOtherProfileView = true;
  weaponInfo = std::move(info);
}

// weaponInfo goes in together with the account. Refresh and ShowLevelAndOffer afterwards test it
// as the sign that the weapon is held, so the record has to be read before they choose what to
// show.
Ref<WeaponCellDto> C_LArsenalWeapon::GetWeaponItem(const Weapon& weapon) {
  return weapon_screen::CellFromAccount(weapon, AccountInfo, events, isOtherProfileView, weaponInfo);
}

// Rebuilds the panel, the model and the offer. Does nothing before a weapon is set or after the
// screen is destroyed. ShowAccount is the variant that leaves the model alone.
void C_LArsenalWeapon::Refresh(bool initAccessory) {
  if (!weaponInSD || IsDestroyed()) return;
  ReadRecord();
  SetActive(PopupUpgradeObj, weaponInfo != nullptr);
  arsenalWeaponInfo->Show(currentRecord, weaponInSD, true);
  LoadModel(initAccessory);
  // Comes after LoadModel, which may reach EventHandle at once; during a sale that stops the
  // step's count-down, and ShowUpgradeNow starts it again from here.
  ShowLevelAndOffer();
}

// For use just before the success effect: the level and offer are brought up to date while the
// model on show is neither replaced nor loaded again.
void C_LArsenalWeapon::ShowAccount() {
  if (!weaponInSD || IsDestroyed()) return;
  ReadRecord();
  arsenalWeaponInfo->Show(currentRecord, weaponInSD, true);
  ShowLevelAndOffer();
}

void C_LArsenalWeapon::ReadRecord() {
  // Refreshes the account first, since the cell record made on the next line is drawn from it.
  weapon_screen::ReadAccount(*SocketI, AccountInfo, events);
  currentRecord = GetWeaponItem(weaponInSD);
}

void C_LArsenalWeapon::ShowLevelAndOffer() {
  // Runs for a weapon that is not held as well, which then shows level 0.
  InitItemLevel();
  if (!weaponInfo) return;
  ShowUpgradeNow();
  // Chooses the one-step view while steps are left. If that view was already chosen, the buttons
  // stay as ShowUpgradeNow has just set them, except for a player led by the tutorial.
  if (!isOtherProfileView && !Step().AtMax(RequestResponeHandler::UtcNow())) UpgradeNext();
}

void C_LArsenalWeapon::OnWeaponChange2(List<Ref<CM::WeaponInfo>>, bool initAccessory) {
  // Posted and not done here, so the screen's flags are read during OnComponentUpdate. The flag is
  // carried by the choice between two methods, because the posted action takes no arguments.
  if (initAccessory)
    ExecuteOnMainThread.Post(Bind<&C_LArsenalWeapon::WeaponsChangedWithAmmo>(this));
  else
    ExecuteOnMainThread.Post(Bind<&C_LArsenalWeapon::WeaponsChangedWithoutAmmo>(this));
}

void C_LArsenalWeapon::WeaponsChanged(bool initAccessory) {
  // An announcement during one of the screen's own calls or animations would rebuild the panel
  // underneath it. The accepted answer, or the end of the animation, brings the view up to date by
  // itself.
  if (inFlight_.Any() || isEffectRunning || onUpgrading) return;
  QueueRefresh(initAccessory);
}

// Another weapon's model goes before this one's comes, at once or when its package has arrived.
void C_LArsenalWeapon::LoadModel(bool initAccessory) {
  if (Ref<GameObject> old = arsenalWeaponInfo->GetWeaponObj(weaponInSD->Id)) {
    AssetsManager::DestroyGameObject(old);
    // The panel's reference goes together with the object, so later tests of weaponObj do not find
    // a destroyed model.
    arsenalWeaponInfo->weaponObj = {};
  }
  arsenalWeaponInfo->InitWeaponBundle(weaponInSD->Id, weaponRoot);
  // Stored before the package is asked about, because the finished notice may come within this
  // call and SetUpPendingModel reads the value.
  InitAccessoryCache = initAccessory;
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (!source) return;
  if (source->HavePackage(MenuModelKind::Weapon, weaponInSD->Id)) return DonwloadProgress(1.0f);
  // A refresh while the same package is still awaited keeps the listener already in place; adding
  // it again would announce one package twice.
  if (modelListenerId_ == weaponInSD->Id) return;
  // A listener for another weapon goes first, as modelListenerId_ has room for one id.
  StopModelListener();
  modelListenerId_ = weaponInSD->Id;
  source->AddListener(MenuModelKind::Weapon, modelListenerId_,
                      Bind<&C_LArsenalWeapon::DonwloadProgress>(GetComponent<C_LArsenalWeapon>()));
}

void C_LArsenalWeapon::StopModelListener() {
  // A negative id means that no listener is registered.
  if (modelListenerId_ < 0) return;
  if (std::shared_ptr<MenuModelSource> source = MenuModelSource::Active())
    source->RemoveListener(MenuModelKind::Weapon, modelListenerId_,
                           Bind<&C_LArsenalWeapon::DonwloadProgress>(GetComponent<C_LArsenalWeapon>()));
  // Cleared even when no model source is active, so the next weapon registers afresh.
  modelListenerId_ = -1;
}

void C_LArsenalWeapon::DonwloadProgress(float value) {
  // Progress values below 1 are not shown from here; exactly 1 means that the package is ready.
  if (value != 1.0f || IsDestroyed()) return;
  arsenalWeaponInfo->SetUpModelAccessory(weaponRoot);
  InitAmmo();
  EventHandle();
  // A package's template may come a frame later: the ammunition part, the markers and the camera
  // wait for the model.
  modelPending_ = true;
  SetUpPendingModel();
}

void C_LArsenalWeapon::SetUpPendingModel() {
  if (!modelPending_ || !arsenalWeaponInfo->weaponObj) return;
  // Cleared first, so the model is set up once per package notice. Without a model the flag stays
  // up and OnComponentUpdate asks again next frame.
  modelPending_ = false;
  // The ammunition part is switched on when the refresh that loaded the model asked for it, as
  // after a purchase or an equip.
  if (InitAccessoryCache) arsenalWeaponInfo->EnableAmmo();
  // Set before ShowMarkers, which attaches the markers to the nodes of this path.
  currentAPath = arsenalWeaponInfo->weaponObj->GetComponent<C_TPSAccessoryPath>();
  ShowMarkers();
  PathMove("TT");
}

// The markers show for an owned weapon with steps left, the one-step view chosen; each follows its
// node of the model through the preview camera.
void C_LArsenalWeapon::ShowMarkers() {
  const bool offered = !isOtherProfileView && weaponInfo && !Step().AtMax(RequestResponeHandler::UtcNow());
  SetActive(targetInbdicatorPanelRect, offered);
  // With nothing to offer, as for a weapon not held, another player's or one at its last level,
  // the plain overview is shown.
  if (!offered) return ShowOverview();
  Ref<C_LArsenalWeapon> self = GetComponent<C_LArsenalWeapon>();
  SetButton<&C_LArsenalWeapon::UpgradeAllClicked>(targetIndicator, self);
  SetButton<&C_LArsenalWeapon::UpgradeNext>(targetIndicatorStepByStep, self);
  UpgradeNext();
  // Without a path the markers still work as buttons, but stay where the template put them.
  if (!currentAPath) return;
  item_screen::TrackNode(targetIndicator, currentAPath->Full, targetInbdicatorPanelRect, cameraRender);
  item_screen::TrackNode(targetIndicatorStepByStep, currentAPath->StepByStep, targetInbdicatorPanelRect, cameraRender);
}

void C_LArsenalWeapon::TapGunListener() {
  // A tap during the success effect is ignored, since the overview would bring back panels that
  // the effect has hidden.
  if (!isEffectRunning) ShowOverview();
}

void C_LArsenalWeapon::ShowOverview() {
  PathMove("TT");
  // The modes used here are 0 for the overview, 1 for one step and 2 for all steps. The rest is
  // skipped when the mode was already 0, so repeated taps on the weapon redo nothing.
  if (!arsenalWeaponInfo->ShowUpgradeALl(true, 0)) return;
  if (weaponInfo) arsenalWeaponInfo->ShowItemPurchase(weaponInfo->WeaponState == CE::WeaponState::Equipped);
  arsenalWeaponInfo->SetUpgradeInfo({});
  SetActive(boderNormalUpgrade, false);
  SetActive(boderInstantUpgrade, false);
}

// Built anew on each call from the current record, so its result changes once ReadRecord has run.
// Code that needs the step as it was before a call must take a copy first, as cutFrom_ does.
// Without a weapon or record the result is an empty step.
TimedLevelUpgrade C_LArsenalWeapon::Step() const {
  if (!weaponInSD || !currentRecord) return {};
  return TimedLevelUpgrade::ForWeapon(weaponInSD, currentRecord->Level, currentRecord->UpgradeTime);
}

// ---- purchases and equips ----------------------------------------------------------------------

void C_LArsenalWeapon::Refused(ReturnCode code) { item_screen::ShowRefusal(*SocketO, code); }

void C_LArsenalWeapon::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalWeapon::HandlePurchaseWeapon(int32_t weaponID, bool byCash) {
  // A request for a weapon other than the one shown is dropped, because the price check below uses
  // the shown weapon.
  if (!weaponInSD || weaponInSD->Id != weaponID) return;
  if (ArsenalItemRules::UnreachableOffline(weaponID)) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // The event discount goes into the check, so a balance that covers just the reduced price is
  // enough.
  if (!ArsenalItemRules::AffordsWeapon(AccountInfo, weaponInSD, byCash, arsenalWeaponInfo->GetDiscountWeaponEvent())) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  // Stands after the two dialogs, so a tap that ended in a notice does not count against the next
  // one.
  if (VMF_Helper::CheckTimeClicked(HandlePurchaseWeaponTimeClick, kTapGuard)) return;
  // The last check before sending: the claim is held until the call ends, so nothing after it may
  // return without sending.
  if (!Claim("BuyWeapon")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::BuyWeaponRequestData>(weaponID, byCash);
  // The answer handler is given the screen as an argument and captures nothing, so it holds no
  // pointer of its own to a screen that may be gone.
  CallFor<C_LArsenalWeapon, RS::BuyWeaponResponseData>(
      *this, "BuyWeapon", PortCall<&SocketI_LArsenalAccessory::BuyWeapon>(SocketI, request),
      [](C_LArsenalWeapon& s, const Answer<RS::BuyWeaponResponseData>& a) { s.OnBuyWeaponAnswer(a); });
}

void C_LArsenalWeapon::OnBuyWeaponAnswer(const Answer<RS::BuyWeaponResponseData>& a) {
  // An empty answer changes nothing on the screen; the claim is released separately through
  // CallEnded.
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  // The flag asks for the ammunition part as well when the model is set up again.
  QueueRefresh(true);
  if (!weaponInSD) return;
  CheckAssetBundle(weaponInSD->Id, false);
  SocketO->ShowPopupBuyWeapon->Publish(weaponInSD, Str("EQUIP"), Action());
  SocketO->OnPurchaseWeaponSuccess->Publish(weaponInSD);
}

void C_LArsenalWeapon::HandleEquipWeapon(int32_t weaponID) {
  // Equipping has no price, so the guard and the claim are the only checks made before sending.
  if (VMF_Helper::CheckTimeClicked(HandleEquipWeaponTimeClick, kTapGuard)) return;
  if (!Claim("EquipWeapon")) return;
  SocketO->ShowLoading->Publish();
  CallFor<C_LArsenalWeapon, RS::EquipWeaponResponseData>(
      *this, "EquipWeapon", PortCall<&SocketI_LArsenalAccessory::EquipWeapon>(SocketI, weaponID),
      [](C_LArsenalWeapon& s, const Answer<RS::EquipWeaponResponseData>& a) { s.OnEquipWeaponAnswer(a); });
}

void C_LArsenalWeapon::OnEquipWeaponAnswer(const Answer<RS::EquipWeaponResponseData>& a) {
  // Unlike a purchase, a refused equip opens no dialog and leaves the view as it was.
  if (!a || a->ReturnCode != ReturnCode::OK) return;
  QueueRefresh(true);
  if (!weaponInSD) return;
  SocketO->EquipWeaponSuccess->Publish(weaponInSD->Id);
  CheckAssetBundle(weaponInSD->Id, true);
}

// A lost or outdated package of a bought (false) or equipped (true) weapon opens the download
// screen; the two weapons built into the app have none.
void C_LArsenalWeapon::CheckAssetBundle(int32_t weaponId, bool status) {
  if (weaponId == 26 || weaponId == 38 || ConfigDataHelper::NoInternet()) return;
  const Str name = AssetBundleCheck::WeaponPackage(weaponId);
  // The provider of the file list may be absent; the readiness check then gets a null list.
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(name, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(name, status, Action());
}

void C_LArsenalWeapon::OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }

void C_LArsenalWeapon::ShowBuyAmmoPopup() {
  if (weaponInSD) SocketO->ShowPopupBuyAmmo->Publish(weaponInSD);
}

void C_LArsenalWeapon::InitAmmo() {
  if (!buyAmmoButton) return;
  const int32_t id = weaponInSD ? weaponInSD->Id : 0;
  // The button needs a held record that lists some ammunition, so a weapon not yet bought does not
  // show it. Sniper primaries, hunting weapons and another player's weapon are left out even when
  // they have ammunition.
  const bool keepsAmmo = weaponInfo && weaponInfo->AmmoAmount && weaponInfo->AmmoAmount->Count() > 0;
  SetActive(buyAmmoButton, keepsAmmo && !ConfigDataHelper::IsSniperPrimaryWeapon(id) &&
                               !ConfigDataHelper::IsHuntingWeapon(id) && !isOtherProfileView);
}

void C_LArsenalWeapon::EventHandle() {
  // A discount of 0 means that no sale is running. The value is a share, so 0.25 stands for 25
  // percent.
  const float discount = arsenalWeaponInfo->GetDiscountWeaponEvent();
  SetActive(eventObject, discount != 0);
  // The tag is set in any case, but the count-down is a coroutine and is started just for an
  // active screen.
  if (discount == 0 || !IsActiveAndEnabled()) return;
  const DateTime end = arsenalWeaponInfo->GetTimeEndEvent();
  // MinValue stands for an event without a known end, for which there is nothing to count down.
  if (end == DateTime::MinValue()) return;
  if (percentText) {
    char buf[32];
    // %g drops trailing zeros and rounds to six digits: 0.125 gives "12.5", and 0.3, which as a
    // float times 100 is slightly above 30, still gives "30".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(discount) * 100.0);
    percentText->SetText(Str(buf));
  }
  countdownRunning_ = false;
  // Ends the sale count-down of an earlier pass; otherwise each refresh would leave one more
  // writing to the same text.
  StopAllCoroutines();
  if (countDownText)
    StartCoroutine(ConfigDataHelper::CountDown(end, New<UiTextCountdown>(countDownText),
                                               Bind<&C_LArsenalWeapon::UpdatePrice>(this), Str("")));
}

// The sale count-down's callback. It reads the record again so the panel shows the price now
// valid, then runs EventHandle, which hides the tag once the discount is 0 or starts counting to a
// new end.
void C_LArsenalWeapon::UpdatePrice() {
  if (!weaponInSD || IsDestroyed()) return;
  currentRecord = GetWeaponItem(weaponInSD);
  arsenalWeaponInfo->Show(currentRecord, nullptr, true);
  arsenalWeaponInfo->CheckWeaponLocked();
  EventHandle();
}

void C_LArsenalWeapon::HandleMaterialBtnsClicked() {
  // Remembered for OnBack, which then reopens the arsenal at this weapon's tab before hiding the
  // screen.
  showArsenal = true;
  SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Material);
}

void C_LArsenalWeapon::OnTutEvent(int32_t code) {
  using item_screen::PlaceAbove;
  const Ref<GameObject> preview = iconRender ? iconRender->GetGameObject() : nullptr;
  const auto under = [](const Ref<GameObject>& g, const Ref<GameObject>& parent) {
    // The second argument keeps the marker's place on the screen while its parent changes, so it
    // does not jump.
    if (g && parent) g->GetTransform()->SetParent(parent->GetTransform(), true);
  };
  // In the steps that show PanelTUT, the panel comes first and the parts the player needs are then
  // placed above it. The order matters, because a part's place is taken relative to the panel.
  // Unlisted codes change nothing.
  switch (code) {
    case 2:
      SetActive(PanelTUT, true);
      PlaceAbove(preview, PanelTUT);
      under(Full, preview);
      return;
    case 3:
      SetActive(PanelTUT, true);
      PlaceAbove(preview, PanelTUT);
      PlaceAbove(UpgradeGroup, PanelTUT);
      return;
    case 4:
    case 5:
      SetActive(PanelTUT, false);
      return;
    case 6:
      SetActive(PanelTUT, true);
      PlaceAbove(preview, PanelTUT);
      SetActive(cashButton, true);
      SetActive(goldButton, true);
      // StepByStep moves into the preview, which has just been raised above the panel, while Full
      // moves into the upgrade group, which this step does not raise.
      under(StepByStep, preview);
      under(Full, UpgradeGroup);
      return;
    case 7:
      SetActive(PanelTUT, true);
      PlaceAbove(preview, PanelTUT);
      PlaceAbove(UpgradeGroup, PanelTUT);
      // With Full and the gold button hidden, the cash button is the payment left in the raised
      // group.
      SetActive(Full, false);
      SetActive(goldButton, false);
      return;
    case 115:
      for (const Ref<GameObject>& g : {StepByStep, Full}) {
        if (!g) continue;
        // Earlier steps may have moved the markers into the preview or the upgrade group, so they
        // are detached before being hidden.
        g->GetTransform()->SetParent(Ref<Transform>(), true);
        g->SetActive(false);
      }
      if (Ref<RectTransform> r = TopBarTUT ? TopBarTUT->GetComponent<RectTransform>() : nullptr)
        r->SetAnchoredPosition3D({105.8241f, -44.12f, 0});
      PlaceAbove(preview, PanelTUT);
      return;
    default:
      return;
  }
}

void C_LArsenalWeapon::OnPress(bool on) {
  // The two arrows show opposite states, so with fewer than two there is nothing to switch.
  if (TriangleArrow.size() < 2) return;
  SetActive(TriangleArrow[0], on);
  SetActive(TriangleArrow[1], !on);
}

void C_LArsenalWeapon::OnBack() {
  if (showArsenal && weaponInSD) {
    const int32_t id = weaponInSD->Id;
    // VIP is asked first, so a VIP machine gun opens the VIP tab. Whatever is neither VIP nor a
    // machine gun goes to the rocket launcher tab.
    const ArsenalTab tab = ConfigDataHelper::IsVipGun(id)                   ? ArsenalTab::VipItems
                           : ConfigDataHelper::IsShoreHoldPrimaryWeapon(id) ? ArsenalTab::Machine
                                                                            : ArsenalTab::RocketLauncher;
    SocketO->ShowArsenalWithTab->Publish(id, tab);
  }
  SocketO->HideThis->Publish();
}

void C_LArsenalWeapon::BackClicked() { SocketO->HideCurrentLayer->Publish(); }

// ---- the level upgrade -------------------------------------------------------------------------

void C_LArsenalWeapon::InitItemLevel() {
  const TimedLevelUpgrade step = Step();
  // The level depends on the clock: a step still running is already in the stored level but not in
  // this one. A stored level 4 with its step running shows as 3, and as 4 once the time is up. A
  // weapon not held shows 0.
  const int32_t level = weaponInfo ? step.Level(RequestResponeHandler::UtcNow()) : 0;
  if (accessoryLevel) {
    accessoryLevel->EnableLevel(level, true, false, false);
    accessoryLevel->EnableEffect(true);
  }
  if (currentLevelTxt && nextLevelTxt) {
    currentLevelTxt->SetText(LevelText(level));
    nextLevelTxt->SetText(LevelText(level + 1));
  }
  const int32_t max = step.MaxLevel();
  // Sets the bar at once, without its move. The value is clamped, so a level beyond the configured
  // steps cannot overfill it.
  const auto bar = [&](int32_t value) {
    arsenalWeaponInfo->UpgradeInfo.SetInfo(static_cast<float>(std::clamp(value, 0, max)), static_cast<float>(max),
                                           static_cast<float>(max), false, false);
  };
  if (FinishUpgrade) {
    // Right after a success the bar moves on from the level shown before it, a little later.
    if (level >= max) bar(lateLevel);
    // For a step from 2 to 3 of 5, level 3 is not written now; it is kept here, and TickEffect
    // sets 3 of 5 when 1.2 seconds have passed.
    levelBarAt_ = Now() + kLevelBarDelay;
    levelBarValue_ = std::clamp(level, 0, max);
    levelBarMax_ = max;
  } else {
    // An ordinary refresh cancels a move still waiting, which would otherwise set the bar to an
    // older level later on.
    levelBarAt_ = -1;
    bar(level);
  }
  // Used up here, so just the first rebuild after a success delays the bar.
  FinishUpgrade = false;
  // Stored last, because the branch above still needs the level shown before this one.
  lateLevel = level;
}

void C_LArsenalWeapon::UpgradeNext() {
  if (isOtherProfileView || Step().AtMax(RequestResponeHandler::UtcNow())) return;
  // The buttons are rebuilt on a change of view alone; choosing the one-step view again leaves
  // them as they are.
  if (arsenalWeaponInfo->ShowUpgradeALl(false, 1)) {
    ShowUpgradeNow();
    SetActive(boderInstantUpgrade, false);
    SetActive(boderNormalUpgrade, true);
  }
  // The guided tutorial leads a player with next to no gold to the cash step, on every entry.
  if (!GuidedWithLittleGold()) return;
  if (weaponInSD) SocketO->OnChooseUpgradeAllByCash->Publish(weaponInSD->Id);
  SetActive(goldButton, false);
  SetActive(cashButton, true);
}

bool C_LArsenalWeapon::GuidedWithLittleGold() const {
  // The layer query may be absent, so it is tested before it is called. A missing query or missing
  // player data counts as not guided.
  const bool guided = AskStack<StackQuery::GetLayer>(*this) &&
                      AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LTutorial>());
  return guided && Config::PlayerData && Config::PlayerData->Gold <= kGuidedGold;
}

void C_LArsenalWeapon::UpgradeAllClicked() {
  // Nothing is rebuilt or announced when the upgrade-all view is already open.
  if (!arsenalWeaponInfo->ShowUpgradeALl(false, 2)) return;
  ShowUpgradeFull2();
  SetActive(boderInstantUpgrade, true);
  SetActive(boderNormalUpgrade, false);
  if (weaponInSD) SocketO->ChooseUpgradeAll->Publish(weaponInSD->Id);
}

void C_LArsenalWeapon::ShowUpgradeNow() {
  if (isOtherProfileView) return;
  // ShowUpgradeFull2 may have made this group transparent during an ad cut; coming back to the
  // one-step view makes it visible again.
  if (Ref<CanvasGroup> group = normalUpgrade ? normalUpgrade->GetComponent<CanvasGroup>() : nullptr) group->SetAlpha(1);
  arsenalWeaponInfo->ShowItemUpgrade();
  if (!weaponInfo) return;
  if (instantUpgradeLabel && finishNowLabel) {
    instantUpgradeLabel->SetText(item_screen::TitleCaption("ui_button_instant_upgrade", "instant upgrade"));
    finishNowLabel->SetText(item_screen::TitleCaption("ui_finish_now", "finish now"));
  }
  Ref<C_LArsenalWeapon> self = GetComponent<C_LArsenalWeapon>();
  const DateTime now = RequestResponeHandler::UtcNow();
  const TimedLevelUpgrade step = Step();
  // Two layouts follow. With no step running, the next one is offered for gold, cash or both; with
  // one running, its count-down is shown and the gold button finishes it early.
  if (!step.Running(now)) {
    countdownRunning_ = false;
    if (timeCountDownImg) timeCountDownImg->SetFillAmount(0);
    if (futureImage) futureImage->SetFillAmount(0);
    // Needs gathered for an earlier step are dropped, since the offer is now for another one.
    materialNeed = NewMap<int32_t, int32_t>();
    const Ref<CM::UpgradeInfo>& next = step.NextStep();
    // Past the last level there is no next step and both prices are 0. The price blocks below read
    // from the step just when a price is not 0, so they never touch a null step.
    const int32_t gold = next ? step.NextGold() : 0, cash = next ? step.NextCash() : 0;
    SetActive(maxButton, !next);
    if (gold != 0) {
      SetActive(goldButton, true);
      ShowPrice(goldText, oldGoldText, discountGoldText, gold, next->OldGoldPrice);
      SetButton<&C_LArsenalWeapon::UpgradeWithGold>(goldButton, self);
    } else {
      // A price of 0 means that the step is not sold that way. Gold 0 with cash 500 hides the
      // group here and the cash block shows it again, so the cash block has to come second; with
      // both at 0 the group stays hidden.
      SetActive(goldButton, false);
      SetActive(instantUpgrade, false);
      SetActive(normalUpgrade, false);
    }
    if (cash != 0) {
      // A gold-only step keeps its cash button hidden even though it carries a cash price.
      SetActive(cashButton, !next->GoldOnly);
      SetActive(normalUpgrade, true);
      SetActive(instantUpgrade, false);
      ShowPrice(cashText, oldCashText, discountCashText, cash, next->OldCashPrice);
      SetButton<&C_LArsenalWeapon::UpgradeWithCash>(cashButton, self);
    } else {
      SetActive(cashButton, false);
    }
    // The remaining lines clear what a running step had put up: the ad button, the count-down, the
    // step mark and the finish-now sign.
    SetActive(adButton, false);
    SetActive(upgradeStep, false);
    item_screen::ShowStepMark(upgradingEffect, currentAPath, false, GetGameObject());
    SetActive(cashButton1Img, step.NextIsTimed());
    SetActive(goldButton1Img, step.NextIsTimed());
    SetActive(goldButton2Img, false);
    if (step.NextIsTimed() && waitTimeTxt) waitTimeTxt->SetText(VMF_Helper::ToTime(next->Time));
    return;
  }
  // A running step without a duration gets neither count-down nor ad button.
  const bool timed = step.RunningStep() && step.RunningStep()->Time > 0;
  item_screen::ShowStepMark(upgradingEffect, currentAPath, true, GetGameObject());
  SetActive(adButton, timed);
  if (timed) {
    SetButton<&C_LArsenalWeapon::AdsButtonClicked>(adButton, self);
    // Also sets the gold button to its finish-now price and action, through GetGoldFinishNow.
    StartCountdown();
    SetActive(upgradeStep, true);
    SetActive(goldButton2Img, true);
    if (speedUpTimeTxt)
      speedUpTimeTxt->SetText(Str(step.SpeedUpMinutes(static_cast<int32_t>(ConfigDataHelper::GetTime1Video())).Value() +
                                  " " + item_screen::CatalogueText("speed_up_min", "min").ValueOr("")));
  }
  SetActive(instantUpgrade, false);
  SetActive(normalUpgrade, true);
  // No further step can be bought while one is running, so the cash button goes; the gold button
  // stays for finishing early.
  SetActive(cashButton, false);
  SetActive(goldButton1Img, false);
}

void C_LArsenalWeapon::StartCountdown() {
  countdown_ = StepCountdown(Step(), timeCountDownTxt, timeCountDownImg, futureImage);
  // While the ad cut plays the count-down is prepared but not started, as both write to the same
  // text and bar.
  countdownRunning_ = !onUpgrading;
  nextFinishNowAt_ = MainLoopClock::CurrentTime.load() + kFinishNowRefresh;
  GetGoldFinishNow();
  // Fills the text and bar at once, so they do not show old values until the next update. The end
  // of the step is left to the tick in OnComponentUpdate.
  countdown_.Tick(RequestResponeHandler::UtcNow());
}

void C_LArsenalWeapon::GetGoldFinishNow() {
  // In the upgrade-all view the gold button carries that view's price and action, which this
  // repeated refresh must not replace.
  if (arsenalWeaponInfo->IsUpgradeAll() || !weaponInfo) return;
  const TimedLevelUpgrade step = Step();
  const int32_t price = step.FinishNowPrice(RequestResponeHandler::UtcNow(), ConfigDataHelper::GetDownTimePercent());
  // A price of at least 1 turns the gold button into finish-now. The old price is passed as 0,
  // because finishing early has none.
  if (price >= 1) {
    SetActive(goldButton, true);
    ShowPrice(goldText, oldGoldText, discountGoldText, price, 0);
    SetButton<&C_LArsenalWeapon::FinishNow>(goldButton, GetComponent<C_LArsenalWeapon>());
    return;
  }
  // The last step's rest costs nothing: the whole upgrade block and its markers go.
  if (step.StoredLevel() >= step.MaxLevel()) {
    SetActive(UpgradeGroup, false);
    SetActive(targetInbdicatorPanelRect, false);
    SetActive(normalUpgrade, false);
    SetActive(instantUpgrade, false);
  } else {
    SetActive(goldButton, true);
  }
}

// The record is not read again. The same stored level now counts as reached, because the server
// clock has passed the end of its step.
void C_LArsenalWeapon::OnFinishCountDown() {
  InitItemLevel();
  ShowUpgradeNow();
}

void C_LArsenalWeapon::ShowUpgradeFull2() {
  if (isOtherProfileView) return;
  arsenalWeaponInfo->ShowFullUpgrade();
  if (!weaponInfo) return;
  // Worked out for the present moment, so it can differ between two openings of the view while a
  // step is running. A price of 0 or less means nothing is left to sell, and the upgrade group is
  // hidden.
  const int32_t price = Step().UpgradeAllPrice(RequestResponeHandler::UtcNow());
  if (price > 0) {
    ShowPrice(goldText, oldGoldText, discountGoldText, price, 0);
    SetButton<&C_LArsenalWeapon::UpgradeAll>(goldButton, GetComponent<C_LArsenalWeapon>());
    SetActive(goldButton, true);
    // Takes off the one-step purchase, so the cash button carries no action in this view;
    // ShowUpgradeNow binds it again.
    if (cashButton) cashButton->onClick.RemoveAllListeners();
    SetActive(cashButton, false);
    SetActive(goldButton1Img, false);
    SetActive(goldButton2Img, false);
    SetActive(instantUpgrade, true);
    // The count-down parts lie inside normalUpgrade. While the ad cut animates them the group is
    // made transparent and stays active; otherwise it can simply be switched off.
    if (!onUpgrading) {
      SetActive(normalUpgrade, false);
    } else if (Ref<CanvasGroup> group = normalUpgrade ? normalUpgrade->GetComponent<CanvasGroup>() : nullptr) {
      group->SetAlpha(0);
    }
    SetActive(adButton, false);
  } else {
    SetActive(arsenalWeaponInfo->upgradeGroup, false);
  }
}

// The balance must reach the step record's own price; the price shown comes from the price tree,
// and a balance short of that alone is left to the server.
bool C_LArsenalWeapon::CheckUpgrade(bool byWithCash) const {
  const Ref<CM::AccountInfo> purse = AccountInfo ? AccountInfo->AccountInfo : nullptr;
  const Ref<CM::UpgradeInfo> next = Step().NextStep();
  // Without a balance or a next step to compare, the request is let through and the server
  // decides.
  if (!purse || !next) return true;
  return byWithCash ? purse->Cash >= next->CashPrice : purse->Gold >= next->GoldPrice;
}

void C_LArsenalWeapon::HandleUpgradeWeaponLevel(int32_t weaponID, bool byCash) {
  // A balance of 450 against a recorded price of 500 ends here with the dialog, before the tap
  // guard and the claim are touched.
  if (!CheckUpgrade(byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeWeaponLevelTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeWeaponLevel")) return;
  SocketO->ShowLoading->Publish();
  // Whether the bought step runs on a clock is read from the step shown now: by the answer the
  // data manager has already moved the account's record on to the step after it.
  const bool timed = byCash && Step().NextIsTimed();
  auto request = New<RQ::UpgradeWeaponLevelRequestData>(weaponID, byCash);
  CallFor<C_LArsenalWeapon, RS::UpgradeWeaponLevelResponseData>(
      *this, "UpgradeWeaponLevel", PortCall<&SocketI_LArsenalAccessory::UpgradeWeaponLevel>(SocketI, request),
      [timed](C_LArsenalWeapon& s, const Answer<RS::UpgradeWeaponLevelResponseData>& a) {
        s.OnUpgradeLevelAnswer(timed, a);
      });
}

void C_LArsenalWeapon::OnUpgradeLevelAnswer(bool timedStep, const Answer<RS::UpgradeWeaponLevelResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode == ReturnCode::NotEnoughMaterial) {
    // The shortage is worked out from the step and the backpack as they are now and kept in
    // materialNeed, which both the dialog and the purchase after it use.
    FillMaterialNeed();
    // Only what the shop sells can be offered; with nothing of it, the notice says why.
    materialNeed = MaterialUpgrade::ForSale(
        materialNeed, AccountInfo && AccountInfo->AccountInfo ? AccountInfo->AccountInfo->Level : 0);
    if (materialNeed->Count() == 0) return item_screen::ShowNoMaterialForSale(*SocketO);
    SocketO->ShowPopupConfirmWithActionValue->Publish(
        PopupConfirmEnum::MoreMaterial,
        Action(Bind<&C_LArsenalWeapon::HandlePurchaseMaterialUpgrade>(GetComponent<C_LArsenalWeapon>())),
        ObjectValue(materialNeed));
    return;
  }
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  // The guided tutorial hears of the step and its effect plays, even for a timed cash step.
  if (GuidedWithLittleGold()) {
    // The id comes from the answer if it carries one, otherwise from the weapon shown, and is 0 if
    // there is neither.
    const int32_t id = a->Data && a->Data->WeaponInfo ? a->Data->WeaponInfo->WeaponID : weaponInSD ? weaponInSD->Id : 0;
    SocketO->UnlockUpgradeWeaponSuccess->Publish(New<RQ::UpgradeAllWeaponRequestData>(id, false));
    return ShowEffect(true, true);
  }
  // A timed cash step now runs: the panel is rebuilt with its count-down from the account the data
  // manager has updated. Any other step is done and its effect plays first.
  if (timedStep) return QueueRefresh(false);
  ShowEffect(true, true);
}

void C_LArsenalWeapon::FillMaterialNeed() {
  // A new map comes first, so a missing step leaves an empty need and not a null one; the caller
  // goes on to filter and count it.
  materialNeed = NewMap<int32_t, int32_t>();
  const Ref<CM::UpgradeInfo> next = Step().NextStep();
  if (!next) return;
  Answer<RS::GetBackpackItemsResponseData> backpack =
      SocketI->GetBackpackItems ? SocketI->GetBackpackItems->Call() : nullptr;
  // A backpack that cannot be read gives a null list of owned materials, which is passed on as it
  // is.
  const List<Ref<CM::MaterialInfo>> owned = backpack && backpack->Data ? backpack->Data->MaterialInfos : nullptr;
  materialNeed = MaterialUpgrade::Missing(MaterialUpgrade::Rows(next->ItemRequires, owned));
}

void C_LArsenalWeapon::HandlePurchaseMaterialUpgrade() {
  // The claim is the one check here: the tap was made in the dialog and not on a guarded button of
  // this screen.
  if (!Claim("BuyMaterialUpgrade")) return;
  auto request = New<RQ::BuyMaterialUpgradeRequestData>();
  request->Materials = materialNeed;
  CallFor<C_LArsenalWeapon, RS::BuyMaterialUpgradeResponseData>(
      *this, "BuyMaterialUpgrade", PortCall<&SocketI_LArsenalAccessory::BuyMaterialUpgrade>(SocketI, request),
      [](C_LArsenalWeapon& s, const Answer<RS::BuyMaterialUpgradeResponseData>& a) { s.OnBuyMaterialAnswer(a); });
}

void C_LArsenalWeapon::OnBuyMaterialAnswer(const Answer<RS::BuyMaterialUpgradeResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  // Read again because the repeated upgrade checks the balance in AccountInfo before sending. If
  // the account cannot be read, the earlier one stays in use.
  Answer<RS::GetAccountResponseData> account = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  if (account && account->Data) AccountInfo = account->Data;
  // The bought materials let the refused cash step through; the tap guard measures taps, not
  // this follow-up.
  HandleUpgradeWeaponLevelTimeClick = -kTapGuard;
  if (weaponInSD) HandleUpgradeWeaponLevel(weaponInSD->Id, true);
}

void C_LArsenalWeapon::HandleUnlockUpgradeWeaponLevel(int32_t weaponID, bool admobBy) {
  // A paid video's cut is not a tap: the guard only measures the finish-now taps.
  if (!admobBy && VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeWeaponLevelTimeClick, kTapGuard)) return;
  // Separate names let a finish-now request and an ad cut each hold a claim without blocking the
  // other.
  const std::string& operation = admobBy ? kAdCut : kFinishNow;
  if (!Claim(operation)) return;
  // The step as it is before the cut is kept, because by the answer the account may already carry
  // the shortened time, and the animation has to start from the old one.
  if (admobBy) cutFrom_ = Step();
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeWeaponRequestData>(weaponID, 0, false, admobBy);
  CallFor<C_LArsenalWeapon, RS::UpgradeWeaponLevelResponseData>(
      *this, operation, PortCall<&SocketI_LArsenalAccessory::UnlockUpgradeWeaponLevel>(SocketI, request),
      [admobBy](C_LArsenalWeapon& s, const Answer<RS::UpgradeWeaponLevelResponseData>& a) {
        s.OnFinishNowAnswer(admobBy, a);
      });
}

void C_LArsenalWeapon::OnFinishNowAnswer(bool admobBy, const Answer<RS::UpgradeWeaponLevelResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  // An ad cut plays the clock running down first; whether it also finished the step is decided
  // when that ends.
  if (admobBy) return ReduceTimeUpgrade();
  // The step is done: its level and the next step's offer stand at once, while the effect plays,
  // so the paid price is never offered again to send a second finish.
  countdownRunning_ = false;
  ShowAccount();
  ShowEffect(true, true);
}

void C_LArsenalWeapon::HandleUnlockUpgradeWeapon(int32_t weaponID) {
  if (VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeWeaponTimeClick, kTapGuard)) return;
  // The balance is not checked on the device here; a shortage comes back as a refusal from the
  // server.
  if (!Claim("UpgradeAllWeapon")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeAllWeaponRequestData>(weaponID, false);
  CallFor<C_LArsenalWeapon, RS::UpgradeWeaponResponseData>(
      *this, "UpgradeAllWeapon", PortCall<&SocketI_LArsenalAccessory::UpgradeAllWeapon>(SocketI, request),
      [](C_LArsenalWeapon& s, const Answer<RS::UpgradeWeaponResponseData>& a) { s.OnUpgradeAllAnswer(a); });
}

void C_LArsenalWeapon::OnUpgradeAllAnswer(const Answer<RS::UpgradeWeaponResponseData>& a) {
  // Upgrade all knows no locked item: only the balance refusals have their dialogs.
  if (!a || a->ReturnCode == ReturnCode::LockedItem) return;
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  // The tutorial and other listeners are told before the effect starts, with the same kind of
  // message as a guided single step.
  if (weaponInSD)
    SocketO->UnlockUpgradeWeaponSuccess->Publish(New<RQ::UpgradeAllWeaponRequestData>(weaponInSD->Id, false));
  ShowEffect(true, true);
}

// Button handlers get no arguments, so this one and the three after it supply the id of the weapon
// shown and do nothing without one.
void C_LArsenalWeapon::UpgradeWithGold() {
  if (weaponInSD) HandleUpgradeWeaponLevel(weaponInSD->Id, false);
}
void C_LArsenalWeapon::UpgradeWithCash() {
  if (weaponInSD) HandleUpgradeWeaponLevel(weaponInSD->Id, true);
}
void C_LArsenalWeapon::FinishNow() {
  if (weaponInSD) HandleUnlockUpgradeWeaponLevel(weaponInSD->Id, false);
}
void C_LArsenalWeapon::UpgradeAll() {
  if (weaponInSD) HandleUnlockUpgradeWeapon(weaponInSD->Id);
}

void C_LArsenalWeapon::AdsButtonClicked() {
  // No new video is asked for while the cut from an earlier one is still playing.
  if (onUpgrading) return;
  const RewardTicketBook::Asked asked = tickets_.AskFromButton(
      static_cast<AdmobManager::RewardedVideoType>(kUnlockUpgradeVideo), this, SocketO->ShowPopupOk);
  // An offline tap is not logged, since no video was asked for.
  if (asked == RewardTicketBook::Asked::Offline) return;
  item_screen::LogAdAsync(kAdLogType, true);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
}

// The reward is just noted in the ticket book. The cut itself is sent from OnComponentUpdate,
// where the screen's state may be used.
void C_LArsenalWeapon::OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }

void C_LArsenalWeapon::OnAdTimeCutRewarded() {
  if (weaponInSD) HandleUnlockUpgradeWeaponLevel(weaponInSD->Id, true);
}

void C_LArsenalWeapon::ReduceTimeUpgrade() {
  // Set first: it keeps account announcements out and hands the clock and bar to the animation
  // until TickTimeCut clears it.
  onUpgrading = true;
  countdownRunning_ = false;
  // The bar starts from its present fill, so the animation joins on without a jump. The minutes of
  // one video say how far the clock runs down.
  cutPlay_.Start(cutFrom_, RequestResponeHandler::UtcNow(), static_cast<int32_t>(ConfigDataHelper::GetTime1Video()),
                 timeCountDownImg ? timeCountDownImg->FillAmount() : 0.0f, Now(), kPulseSeconds);
  // Draws the first frame now, so there is no update in which neither the count-down nor the
  // animation writes the clock.
  TickTimeCut();
}

void C_LArsenalWeapon::TickTimeCut() {
  item_screen::TimeCutPlay::ShowPulse(cutPlay_.Pulse(Now()), reduceTimeEff, clockImage, timeCountDownTxt);
  cutPlay_.Sound(Now(), reduceTimeAudio);
  if (!cutPlay_.Tick(Now(), timeCountDownTxt, timeCountDownImg)) return;
  // Cleared before the refresh is queued, because StartCountdown leaves the count-down stopped
  // while this is set.
  onUpgrading = false;
  // A cut that covers all the time left finishes the step and earns the success effect; a smaller
  // one just rebuilds the panel with the shorter time.
  if (cutPlay_.Cut().completes)
    ShowEffect(true, true);
  else
    QueueRefresh(false);
}

// At its last level by the account's record, as far as the level bar goes.
bool C_LArsenalWeapon::FullyUpgraded() const {
  if (!weaponInSD) return false;
  // The account is asked for again, since the copy in AccountInfo may date from before the
  // upgrade; that copy serves when no answer comes.
  Answer<RS::GetAccountResponseData> account = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  const Ref<RS::GetAccountResponseData> data = account && account->Data ? account->Data : AccountInfo;
  if (!data || !data->WeaponInfos) return false;
  for (const Ref<CM::WeaponInfo>& w : *data->WeaponInfos)
    if (w && w->WeaponID == weaponInSD->Id) return w->Level >= Step().MaxLevel();
  // A weapon missing from the account is not held and so not at its last level.
  return false;
}

void C_LArsenalWeapon::ShowEffect(bool isSuccess, bool isWeapon) {
  if (!isSuccess) return;
  countdownRunning_ = false;
  // The count-down is shown as finished, with its clock at zero and its bar full, whatever it last
  // displayed.
  if (timeCountDownTxt) timeCountDownTxt->SetText(Str("00:00:00"));
  if (timeCountDownImg) timeCountDownImg->SetFillAmount(1);
  item_screen::StopSound(reduceTimeAudio);
  if (FullyUpgraded() && targetInbdicatorPanelRectCanvas) targetInbdicatorPanelRectCanvas->SetAlpha(0);
  isEffectRunning = true;
  SetActive(effectUpgrade, true);
  SetActive(EffectUpgrade2, true);
  item_screen::ShowStepMark(upgradingEffect, currentAPath, false, GetGameObject());
  if (PopupUpgradeObjCanvas) {
    // Transparent and closed to touches: without the second line the invisible buttons could still
    // be pressed. TickEffect undoes both.
    PopupUpgradeObjCanvas->SetAlpha(0);
    PopupUpgradeObjCanvas->blocksRaycasts = false;
  }
  if (successUpgrade && !successUpgrade->ActiveSelf()) {
    successUpgrade->SetActive(true);
    SetActive(targetInbdicatorPanelRect, false);
  }
  effectWeapon_ = isWeapon;
  // The first of two deadlines is set and the second cleared, so a new effect started during the
  // settling of an earlier one is not ended by it.
  effectSettleAt_ = Now() + kEffectSeconds;
  effectEndsAt_ = -1;
}

// Just schedules the popup; TickEffect publishes it half a second later.
void C_LArsenalWeapon::ShowEffectSuccessfull(bool isSuccess, bool isWeapon) {
  if (!isSuccess) return;
  popupWeapon_ = isWeapon;
  successPopupAt_ = Now() + kSuccessPopupDelay;
}

// The effect's phases, the level bar's delayed move and the success popup, each when its time comes.
void C_LArsenalWeapon::TickEffect() {
  const float now = Now();
  if (effectSettleAt_ >= 0 && now >= effectSettleAt_) {
    // Each deadline below is cleared before its phase runs, so a phase happens once per time it
    // was set.
    effectSettleAt_ = -1;
    // Read once for this phase, so the parts switched below agree with each other.
    const bool full = FullyUpgraded();
    // Raised before the refresh is queued: InitItemLevel reads it during that refresh to delay the
    // level bar.
    FinishUpgrade = true;
    SetActive(EffectUpgrade2, false);
    SetActive(effectUpgrade, false);
    SetActive(successUpgrade, false);
    SetActive(targetInbdicatorPanelRect, full);
    SetActive(PopupUpgradeObj, full);
    if (effectWeapon_) QueueRefresh(false);
    // Refreshes run ahead of TickEffect in an update, so the one queued above has rebuilt the
    // panel before this deadline can make it visible again.
    effectEndsAt_ = now + kEffectSettle;
  }
  if (effectEndsAt_ >= 0 && now >= effectEndsAt_) {
    effectEndsAt_ = -1;
    if (PopupUpgradeObjCanvas) {
      PopupUpgradeObjCanvas->SetAlpha(1);
      PopupUpgradeObjCanvas->blocksRaycasts = true;
    }
    SetActive(buyGroupObj, FullyUpgraded());
    SetActive(boderNormalUpgrade, true);
    // From here on account announcements and taps on the weapon are heard again.
    isEffectRunning = false;
  }
  if (levelBarAt_ >= 0 && now >= levelBarAt_) {
    levelBarAt_ = -1;
    const auto max = static_cast<float>(levelBarMax_);
    // The fourth argument differs from the immediate setting in InitItemLevel: this is the bar's
    // visible move to the new level.
    arsenalWeaponInfo->UpgradeInfo.SetInfo(static_cast<float>(levelBarValue_), max, max, true, false);
  }
  if (successPopupAt_ >= 0 && now >= successPopupAt_) {
    successPopupAt_ = -1;
    if (popupWeapon_) QueueRefresh(false);
    SocketO->ShowPopupUpgradeSuccessfull->Publish();
  }
}

// ---- layers over the screen and the solo view --------------------------------------------------

void C_LArsenalWeapon::RestoreBorders() {
  // In the overview neither view is chosen, and no border is switched on.
  if (arsenalWeaponInfo->IsUpgradeNext())
    SetActive(boderNormalUpgrade, true);
  else if (arsenalWeaponInfo->IsUpgradeAll())
    SetActive(boderInstantUpgrade, true);
}

void C_LArsenalWeapon::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer) && !IsLayerNamed(layer, "E_LTutorial")) return;
  // Counts the layers lying over the screen; the content stays hidden until the count has run out.
  ++layerStack;
  SetActive(ContentObj, false);
}

void C_LArsenalWeapon::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer) && !IsLayerNamed(layer, "E_LArsenalSupporter")) return;
  // With two covering layers open, closing one leaves a count of 1 and the content hidden; closing
  // the other shows it. The count is then set to 0 and not lowered, so it cannot turn negative.
  if (layerStack > 1) {
    --layerStack;
    return;
  }
  layerStack = 0;
  SetActive(ContentObj, true);
  RestoreBorders();
}

void C_LArsenalWeapon::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // Concerns this screen's own layer alone. When it comes back, whatever was counted above it no
  // longer applies.
  if (!layer || layer->GetGameObject() != GetGameObject()) return;
  layerStack = 0;
  SetActive(ContentObj, true);
  RestoreBorders();
}

bool C_LArsenalWeapon::SoloOnTop() const {
  return (AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str())
             .ValueOr("") == "E_LArsenalWeapon";
}

// ---- template ----------------------------------------------------------------------------------

namespace {

using item_screen::Label;
using item_screen::Part;
using item_screen::PriceButton;

// A statistic row: its value text, bar and border under one parent.
void Row(WeaponAbility& row, const Ref<GameObject>& parent, const char* name, float y) {
  Ref<GameObject> g = Part(parent, name, {0, y}, {600, 50});
  row.currentValue = Label(g, "Value", {150, 0});
  row.progressBar = Part(g, "Bar", {-100, 0}, {300, 20})->AddComponent<Image>();
  // Lies exactly over the plain bar, so the gain and the present value are measured on the same
  // scale.
  row.progressBarUpgrade = Part(g, "BarUpgrade", {-100, 0}, {300, 20})->AddComponent<Image>();
  row.borderObj = Part(g, "Border", {0, 0}, {600, 50});
  row.borderObj->SetActive(false);
}

// A marker over the preview with its button and its follower.
Ref<Button> Marker(const Ref<GameObject>& panel, const char* name, Vector2 at) {
  Ref<Button> marker = LayerTemplates::AddButton(panel, name, Str(""));
  // The position is where the marker starts; once a model with a path is loaded, TrackNode ties it
  // to a node.
  LayerTemplates::Place(marker->GetGameObject(), at, {80, 80});
  marker->GetGameObject()->AddComponent<TargetIndicator>();
  return marker;
}

}  // namespace

void E_LArsenalWeapon::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalWeapon");
  // A repeated registration keeps the first template.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalWeapon");
    Ref<::C_LArsenalWeapon> s = root->AddComponent<::C_LArsenalWeapon>();
    s->ContentObj = item_screen::Content(root);
    s->weaponRoot = Part(root, "WeaponRoot", {0, 0}, {1, 1})->GetTransform();
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {1080, 1080})->AddComponent<RawImage>();
    // Put behind its siblings, so the buttons and panels created later lie over the picture.
    s->iconRender->GetTransform()->SetAsFirstSibling();
    // The same size and place as the picture, so a drag or tap anywhere on the weapon is heard.
    s->rotatePad = Part(s->ContentObj, "RotatePad", {0, 0}, {1080, 1080})->AddComponent<UISimpleTouchPad>();
    s->upgradingEffect = Part(s->ContentObj, "Upgrading", {0, 0}, {400, 400});
    s->upgradingEffect->SetActive(false);
    s->targetInbdicatorPanelRect = Part(s->ContentObj, "TargetIndicators", {0, 0}, {1080, 1080});
    s->targetInbdicatorPanelRect->SetActive(false);
    // This group and the others added below are looked up in OnComponentCreate; without them the
    // fades are skipped.
    s->targetInbdicatorPanelRect->AddComponent<CanvasGroup>();
    s->ViewInfoSoloBtn = LayerTemplates::AddButton(s->ContentObj, "ViewSolo", Str(""));
    LayerTemplates::Place(s->ViewInfoSoloBtn->GetGameObject(), {0, -450}, {80, 80});
    s->targetIndicator = Marker(s->targetInbdicatorPanelRect, "Full", {0, 200});
    s->targetIndicatorStepByStep = Marker(s->targetInbdicatorPanelRect, "StepByStep", {0, -200});
    s->Full = s->targetIndicator->GetGameObject();
    s->StepByStep = s->targetIndicatorStepByStep->GetGameObject();
    s->PanelTUT = Part(s->ContentObj, "PanelTUT", {0, 0}, {1920, 1080});
    s->PanelTUT->SetActive(false);
    s->TopBarTUT = Part(s->ContentObj, "TopBarTUT", {0, 480}, {200, 80});
    s->arsenalWeaponInfo->assetBundleLoading =
        Part(s->ContentObj, "Download", {0, -350}, {400, 20})->AddComponent<AssetBundleLoading>();
    s->arsenalWeaponInfo->assetBundleLoading->GetGameObject()->SetActive(false);
    s->arsenalWeaponInfo->E_OfflineMode = Part(s->ContentObj, "Offline", {0, 0}, {100, 100});
    s->arsenalWeaponInfo->E_OfflineMode->SetActive(false);
    s->InfoGroupObj = Part(s->ContentObj, "InfoGroup", {-500, 0}, {700, 900});
    s->InfoGroupObjCanvas = s->InfoGroupObj->AddComponent<CanvasGroup>();
    ArsenalWeaponInfo& info = *s->arsenalWeaponInfo;
    info.nameTxt = Label(s->InfoGroupObj, "Name", {0, 400});
    WeaponAbility* rows[] = {
        &info.damageInfo,       &info.damagePVEInfo,         &info.spreadNormalInfo, &info.spreadAimInfo,
        &info.zoomInfo,         &info.magazineInfo,          &info.rMagazineInfo,    &info.reloadInfo,
        &info.rangeInfo,        &info.velocityInfo,          &info.fireRateInfo,     &info.targetAngleInfo,
        &info.radiusEffectInfo, &info.piercingArmorPowerInfo};
    // The 14 rows run down from 330 in steps of 50, the last at -320, which leaves -370 for the
    // level row after them. All of it fits the group's half height of 450.
    float y = 330;
    for (WeaponAbility* r : rows) {
      Row(*r, s->InfoGroupObj, "Stat", y);
      y -= 50;
    }
    Row(info.UpgradeInfo, s->InfoGroupObj, "UpgradeLevel", y);
    info.byGroup = Part(s->ContentObj, "BuyGroup", {500, -300}, {800, 200});
    info.byGroup->AddComponent<CanvasGroup>();
    // Twelve slots from x -300 to 360, inside the group's half width of 400. The three lists are
    // filled together, so one index names a slot's group, text and button; they start hidden.
    for (int i = 0; i < 12; ++i) {
      Ref<GameObject> group = Part(info.byGroup, "Slot", {-300.0f + 60.0f * static_cast<float>(i), 0}, {60, 60});
      info.buttonGroup.push_back(group);
      info.buttonText.push_back(Label(group, "Text", {0, 0}));
      info.buttons.push_back(group->AddComponent<Button>());
      group->SetActive(false);
    }
    info.lockObj = Part(info.byGroup, "Lock", {0, 60}, {40, 40});
    s->buyGroupObj = info.byGroup;
    s->back_btn =
        LayerTemplates::AddButton(s->ContentObj, "Back", UITextContent::GetI2(Str("code_ButtonContent_Back")));
    LayerTemplates::Place(s->back_btn->GetGameObject(), {-900, 480}, {120, 80});
    s->materialButtons.push_back(
        LayerTemplates::AddButton(s->ContentObj, "Materials", UITextContent::GetI2(Str("ui_materials"))));
    LayerTemplates::Place(s->materialButtons.back()->GetGameObject(), {700, -320}, {240, 80});
    Ref<GameObject> toggle = Part(s->ContentObj, "ShowInfo", {-900, 0}, {60, 120});
    s->ShowInfoToggle = toggle->AddComponent<Toggle>();
    s->TriangleArrow = {Part(toggle, "ArrowOn", {0, 0}, {40, 40}), Part(toggle, "ArrowOff", {0, 0}, {40, 40})};
    s->eventObject = Part(s->ContentObj, "Event", {-500, 480}, {300, 80});
    s->eventObject->SetActive(false);
    s->percentText = Label(s->eventObject, "Percent", {-100, 0});
    // The share is written as a bare number; the sign beside it says what it counts.
    Label(s->eventObject, "PercentSign", {-50, 0})->SetText(Str("%"));
    s->countDownText = Label(s->eventObject, "CountDown", {60, 0});
    s->buyAmmoButton = LayerTemplates::AddButton(s->ContentObj, "BuyAmmo", UITextContent::GetI2(Str("ui_ammo")));
    LayerTemplates::Place(s->buyAmmoButton->GetGameObject(), {700, -420}, {240, 80});
    s->buyAmmoButton->GetGameObject()->AddComponent<CanvasGroup>();

    s->PopupUpgradeObj = Part(s->ContentObj, "Upgrade", {500, 100}, {800, 500});
    s->PopupUpgradeObj->AddComponent<CanvasGroup>();
    // The panel's upgradeGroup, the screen's UpgradeGroup and PopupUpgradeObj are one object, so
    // hiding it through any of the names hides it for all.
    info.upgradeGroup = s->PopupUpgradeObj;
    s->UpgradeGroup = s->PopupUpgradeObj;
    s->currentLevelTxt = Label(s->PopupUpgradeObj, "CurrentLevel", {-200, 200});
    Ref<GameObject> marks = Part(s->PopupUpgradeObj, "LevelMarks", {0, 150}, {400, 40});
    s->accessoryLevel = marks->AddComponent<AccessoryLevel>();
    // Six marks, 60 apart, from x -150 to 150, which centres them on the row.
    for (int i = 0; i < 6; ++i) {
      Ref<GameObject> place = Part(marks, "Mark", {-150.0f + 60.0f * static_cast<float>(i), 0}, {50, 50});
      s->accessoryLevel->levels.push_back(Part(place, "On", {0, 0}, {50, 50})->AddComponent<Image>());
    }
    s->processBG = Part(s->PopupUpgradeObj, "ProgressBG", {0, 120}, {400, 20})->AddComponent<Image>();
    s->process = Part(s->PopupUpgradeObj, "Progress", {0, 120}, {400, 20})->AddComponent<Image>();
    // SetWeapon chooses among these three by the number of upgrade steps.
    s->arsenalLv1 = New<UiSprite>(UiSprite{"arsenalLv1", {400, 20}});
    s->arsenalLv3 = New<UiSprite>(UiSprite{"arsenalLv3", {400, 20}});
    s->arsenalLv5 = New<UiSprite>(UiSprite{"arsenalLv5", {400, 20}});
    s->nextLevelTxt = Label(s->PopupUpgradeObj, "NextLevel", {200, 200});
    s->normalUpgrade = Part(s->PopupUpgradeObj, "NormalUpgrade", {0, 50}, {800, 200});
    s->normalUpgrade->AddComponent<CanvasGroup>();
    s->instantUpgrade = Part(s->PopupUpgradeObj, "InstantUpgrade", {0, -150}, {800, 100});
    s->boderNormalUpgrade = Part(s->normalUpgrade, "Border", {0, 0}, {800, 200});
    s->boderInstantUpgrade = Part(s->instantUpgrade, "Border", {0, 0}, {800, 100});
    // The payment buttons serve the one-step view and the upgrade-all view alike, so they sit
    // beside the two views' groups rather than inside the one-step group the other view hides.
    s->goldButton =
        PriceButton(s->PopupUpgradeObj, "Gold", {-200, 50}, s->goldText, s->oldGoldText, s->discountGoldText);
    s->cashButton =
        PriceButton(s->PopupUpgradeObj, "Cash", {200, 50}, s->cashText, s->oldCashText, s->discountCashText);
    s->goldButton1Img = Part(s->goldButton->GetGameObject(), "Clock", {100, 0}, {30, 30});
    s->goldButton2Img = Part(s->goldButton->GetGameObject(), "FinishNow", {100, 0}, {30, 30});
    s->cashButton1Img = Part(s->cashButton->GetGameObject(), "Clock", {100, 0}, {30, 30});
    s->waitTimeTxt = Label(s->normalUpgrade, "WaitTime", {200, -70});
    s->finishNowLabel = Label(s->goldButton->GetGameObject(), "FinishNowLabel", {0, 30});
    s->instantUpgradeLabel = Label(s->instantUpgrade, "Label", {-200, 0});
    s->maxButton = Part(s->normalUpgrade, "Max", {0, 0}, {260, 90});
    s->maxButton->SetActive(false);
    // A child of normalUpgrade, so switching that group off takes the count-down with it;
    // ShowUpgradeFull2 allows for this during an ad cut.
    s->upgradeStep = Part(s->normalUpgrade, "Countdown", {0, 90}, {600, 40});
    s->timeCountDownTxt = Label(s->upgradeStep, "Time", {0, 0});
    s->timeCountDownImg = Part(s->upgradeStep, "Fill", {0, -20}, {252, 10})->AddComponent<Image>();
    s->futureImage = Part(s->upgradeStep, "FillMark", {0, -20}, {10, 16})->AddComponent<Image>();
    s->adButton = LayerTemplates::AddButton(s->normalUpgrade, "Ad", Str(""));
    LayerTemplates::Place(s->adButton->GetGameObject(), {0, -70}, {200, 60});
    s->speedUpTimeTxt = Label(s->adButton->GetGameObject(), "SpeedUp", {0, 0});
    s->loadingObj = Part(s->adButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    s->loadingObj->SetActive(false);
    s->adButton->GetGameObject()->SetActive(false);
    s->reduceTimeEff = Part(s->upgradeStep, "ReduceTime", {0, 0}, {600, 40})->AddComponent<CanvasGroup>();
    // Starts invisible; the pulse of the ad cut raises it.
    s->reduceTimeEff->SetAlpha(0);
    s->clockImage = Part(s->upgradeStep, "Clock", {-280, 0}, {40, 40})->GetTransform();
    // The time cut's sound sits on the screen itself: a covering layer hiding the panels does not
    // silence it.
    s->reduceTimeAudio = item_screen::CutSound(root);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->effectUpgrade->SetActive(false);
    s->EffectUpgrade2 = Part(s->ContentObj, "Effect2", {0, 0}, {400, 400});
    s->EffectUpgrade2->SetActive(false);
    s->successUpgrade = Part(s->ContentObj, "UpgradeSuccess", {500, 250}, {800, 300});
    s->successUpgrade->SetActive(false);

    Ref<::E_LArsenalWeapon> entity = root->AddComponent<::E_LArsenalWeapon>();
    // Called last, when the parts that the entity and the component refer to are all in place.
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
