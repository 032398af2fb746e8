/*
 * Runs the upgrade screens of a weapon, a turret and a supporter on one shared flow, while the
 * derived screens supply levels, prices, tables and requests. The item arrives by message after
 * SocketLink and must be there before OnComponentCreate, which otherwise stops before reading any
 * level. A purchase passes the Handle guards and claims one shared call name; a successful answer
 * reloads the hub, then the item, and then redraws. currentLevel is the level that is drawn and
 * priced, and it moves with successful answers and ended timed steps. The frame update turns the
 * camera and ticks the countdown.
 */
#include "meta/items/UpgradeScreensNew.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/Numeric.h"
#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/OwnedCall.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "services/RequestResponeHandler.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {

namespace CM = ::Korvane::ConfigData::Models;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;

// A missing object is passed over, so the drawing code below can name template parts without
// testing them first.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

template <auto M, class S>
void OnClick(const Ref<Button>& b, const Ref<S>& self) {
  // The listeners are cleared before the new one is added, so binding the same button again does
  // not make one press fire twice. This also drops any handler bound elsewhere, so a button
  // handled here can't be shared.
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<NewUpgradeScreen>(self)));
}

// The step of a screen: its code answered on the main loop.
template <class Screen, class R>
void SendStepCall(Screen& s, std::function<Answer<R>()> work) {
  // All three senders use the name kUpgradeCall. A step, an upgrade of all levels and a finish-now
  // therefore exclude one another, because the callers claim that name before they send. An empty
  // answer leaves the level and the drawing as they are.
  CallFor<Screen, R>(s, NewUpgradeScreen::kUpgradeCall, std::move(work), [](Screen& screen, const Answer<R>& a) {
    if (a) screen.OnStepAnswered(a->ReturnCode);
  });
}
template <class Screen, class R>
void SendAllCall(Screen& s, std::function<Answer<R>()> work) {
  CallFor<Screen, R>(s, NewUpgradeScreen::kUpgradeCall, std::move(work), [](Screen& screen, const Answer<R>& a) {
    if (a) screen.OnUpgradeAllAnswered(a->ReturnCode);
  });
}
template <class Screen, class R>
void SendFinishNowCall(Screen& s, std::function<Answer<R>()> work) {
  CallFor<Screen, R>(s, NewUpgradeScreen::kUpgradeCall, std::move(work), [](Screen& screen, const Answer<R>& a) {
    if (a) screen.OnFinishNowAnswered(a->ReturnCode);
  });
}

// How often the finish-now price, which falls with each whole minute run, is read again.
constexpr float kFinishNowRefresh = 1.0f;

// The turret's and the supporter's level records: entry i is the step from level i to i + 1, so
// the top level is one below their count.
template <class Item>
int32_t TopLevel(const Item& item) {
  // A list of 5 entries gives top level 4. A missing list gives 0 and an empty one -1, so level 0
  // already counts as the maximum and no step is offered.
  return item->UpgradeInfos ? static_cast<int32_t>(item->UpgradeInfos->size()) - 1 : 0;
}
// The gold of the steps up to `reached` already paid, each at `stepGold(item, level, count, 1)`.
template <class Item, class StepGold>
int64_t PaidSteps(const Item& item, int32_t reached, StepGold stepGold) {
  // A missing item or list counts as nothing paid, so the price of the full upgrade is then not
  // reduced.
  if (!item || !item->UpgradeInfos) return 0;
  const int32_t n = static_cast<int32_t>(item->UpgradeInfos->size());
  int64_t paid = 0;
  for (int32_t a = 1; a <= n - 1 && a <= reached; ++a) {
    const auto& entry = (*item->UpgradeInfos)[static_cast<size_t>(a)];
    // Entries without an UpgradeInfo add nothing and are not priced. The sum is kept in 64 bits,
    // since it adds up several 32-bit prices.
    if (entry && entry->UpgradeInfo) paid += stepGold(item, a, n, 1);
  }
  return paid;
}

// The layer that covers these screens while it is open: the part equip screen.
bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return IsLayerNamed(layer, "E_LArsenalAccessory_New"); }

}  // namespace

// ---- the shared screen -------------------------------------------------------------------------

void NewUpgradeScreen::SocketLink() {
  item_screen::LinkLayers(*SocketO, this);
  // The three pad listeners work together: a drag feeds the rotation, and the end of the drag
  // stops it through isLookAt. Any listener added here needs its matching removal in SocketUnlink.
  if (rotatePad) {
    rotatePad->OnFingerDrag->AddListener(Bind<&NewUpgradeScreen::TpdRotateCharacterListener>(this));
    rotatePad->OnDragEnd->AddListener(Bind<&NewUpgradeScreen::OnDragEnd>(this));
    rotatePad->OnFingerUp->AddListener(Bind<&NewUpgradeScreen::TapGunListener>(this));
  }
  // The derived screen subscribes to its item message here, while linking, because
  // OnComponentCreate already needs the item.
  LinkOwn();
}

void NewUpgradeScreen::SocketUnlink() {
  // The message is tested first, as the derived UnlinkOwn methods do with theirs, so a message set
  // that no longer holds it is passed over.
  if (SocketO->LayerCreate) item_screen::UnlinkLayers(*SocketO);
  if (rotatePad) {
    rotatePad->OnFingerDrag->RemoveListener(Bind<&NewUpgradeScreen::TpdRotateCharacterListener>(this));
    rotatePad->OnDragEnd->RemoveListener(Bind<&NewUpgradeScreen::OnDragEnd>(this));
    rotatePad->OnFingerUp->RemoveListener(Bind<&NewUpgradeScreen::TapGunListener>(this));
  }
  for (const Ref<Button>& b : {cashUpgradeButton, goldUpgradeButton, upgradeMaxButton, finishNowButton})
    if (b) b->onClick.RemoveAllListeners();
  UnlinkOwn();
}

void NewUpgradeScreen::OnComponentCreate() {
  // The order matters. The hub's camera and follow nodes are fetched first because ReadLevels and
  // StartOwn use them, and the levels are read before anything is priced or drawn.
  Ref<NewUpgradeScreen> self = GetComponent<NewUpgradeScreen>();
  OnClick<&NewUpgradeScreen::OnCashStep>(cashUpgradeButton, self);
  OnClick<&NewUpgradeScreen::OnGoldStep>(goldUpgradeButton, self);
  OnClick<&NewUpgradeScreen::OnUpgradeMax>(upgradeMaxButton, self);
  OnClick<&NewUpgradeScreen::OnFinishNow>(finishNowButton, self);
  if (stepByStepToggle)
    stepByStepToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&NewUpgradeScreen::OnStepByStepValueChange>(self));
  if (upgradeMaxToggle)
    upgradeMaxToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&NewUpgradeScreen::OnUpgradeMaxValueChange>(self));
  // With no hub on the stack the pointer stays null and the screen still works. The later uses
  // test it, and the reload methods fall back to the configuration record.
  C_LArsenal = GetArsenalScript();
  if (C_LArsenal) {
    C_LArsenal->SetItemRendererPostion(ViewItemType::OnArsenalUpgrade, rawImage);
    C_LArsenal->SetParentRendererGroup(ContentObj);
    redEffectUpgrade = C_LArsenal->GetEffectUpgrade();
    cameraRotation = C_LArsenal->GetCameraRotation();
    cameraRender = C_LArsenal->GetCameraRenderer();
    centerItemFollow = C_LArsenal->GetCenterItemFollow();
  }
  // Without an item the buttons are bound but started_ stays false. The Handle methods test
  // HasItem again, so a press then sends nothing.
  if (!HasItem()) return;
  ReadLevels();
  started_ = true;
  StartOwn();
  ShowUpgradeInfo(true);
  SetPriceUpgrade();
  ShowUpgradeProgress();
  // The step tab is open at the start: its stars say the level from the first frame on.
  if (currentLevel < maxLevel) ActiveStarIcon(0);
  // This comes last because it may hide the cash and gold buttons and start the countdown of a
  // step that was already running when the screen opened.
  ShowRunningStep();
}

void NewUpgradeScreen::OnComponentUpdate() {
  RotateCameraAroundItem();
  TickRunningStep();
}

void NewUpgradeScreen::OnComponentDestroy() {
  // The hub's view goes back to the hub; a hub closed with this screen is left alone.
  if (C_LArsenal && !C_LArsenal->IsDestroyed()) {
    C_LArsenal->SetItemRendererPostion(ViewItemType::OnArsenalNormal, nullptr);
    C_LArsenal->SetParentRendererGroup(C_LArsenal->ContentObj);
    // The derived versions use C_LArsenal without testing it, so this call has to stay inside the
    // check above.
    ClearHubItem();
  }
  // The message sets are disposed of after the hub has been restored. From then on their messages
  // may be gone, which is what the tests in the unlink methods allow for.
  SocketO->Dispose();
  SocketI->Dispose();
}

Ref<C_LArsenal_New> NewUpgradeScreen::GetArsenalScript() {
  // The stack query is asked for twice: once to see that somebody answers it, and once to call it.
  // A stack without the hub layer ends in a null result, not a failure.
  Ref<E_VMF_UI_Layer> layer = AskStack<StackQuery::GetLayer>(*this)
                                  ? AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LArsenal_New>())
                                  : nullptr;
  Ref<E_LArsenal_New> hub = layer.As<E_LArsenal_New>();
  return hub ? hub->C_LArsenal_New : nullptr;
}

void NewUpgradeScreen::SetSelectedUpgradeTab(int32_t tabIndex, bool isOn) {
  // Tab 0 is the single step and tab 1 the upgrade to the maximum. The index goes straight into
  // two-element arrays, so other values are turned away here.
  if (tabIndex < 0 || tabIndex > 1) return;
  const size_t t = static_cast<size_t>(tabIndex);
  if (selectedBG[t]) selectedBG[t]->SetEnabled(isOn);
  Show(upgradeGroup[t], isOn);
  ActiveStarIcon(tabIndex);
  ShowStepBlock();
  // A toggle may change before the item has been read. Until started_ is set there are no levels
  // to show, so the table is left alone.
  if (isOn && started_) ReShowTable(true, tabIndex == 1);
}

void NewUpgradeScreen::ActiveStarIcon(int32_t tabIndex) {
  // With star level 2 and 5 slots, the step tab shows star 2 green and the later ones gray, while
  // stars 0 and 1 have neither overlay. On the maximum tab stars 2 and up are all green and none
  // is gray. The slot count limits the base stars, not the overlays.
  const int32_t c = StarLevel(), slots = StarSlots();
  for (int32_t i = 0; i < kStars; ++i) {
    const size_t s = static_cast<size_t>(i);
    Show(starGreen[s], i == c || (tabIndex == 1 && i >= c));
    Show(starGray[s], tabIndex != 1 && i > c);
    Show(star[s], i < slots);
  }
}

void NewUpgradeScreen::SetPriceUpgrade() {
  // At the top there is no next step to price, so the screen goes to its maximum form and the
  // price queries are not made.
  if (currentLevel >= maxLevel) return OnUpgradeMaxSuccess();
  if (goldUpgradePriceTxt) goldUpgradePriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(GoldStepPrice()));
  if (cashUpgradePriceTxt) cashUpgradePriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(CashStepPrice()));
  if (upgradeMaxPriceTxt) upgradeMaxPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(UpgradeMaxPrice()));
}

void NewUpgradeScreen::ShowUpgradeProgress() {
  const Str level = UITextContent::GetI2(Str("Level"));
  // At level 3 the labels end in 3 and 4. The word before the number comes from the text catalogue
  // through the key "Level".
  if (curentLevelTxt) curentLevelTxt->SetText(CompositeFormat::Format(Str("{0} {1}"), {level, currentLevel}));
  if (nextLevelTxt) nextLevelTxt->SetText(CompositeFormat::Format(Str("{0} {1}"), {level, currentLevel + 1}));
}

void NewUpgradeScreen::ShowContent(bool showWithEffect) {
  // The table is updated before the maximum branch because the weapon picks its table script in
  // ShowUpgradeInfo, and TableAtMaximum then works on that pick.
  ShowUpgradeInfo(showWithEffect);
  if (currentLevel < maxLevel) {
    ActiveStarIcon(0);
    SetPriceUpgrade();
    ShowUpgradeProgress();
  } else {
    OnUpgradeMaxSuccess();
  }
}

void NewUpgradeScreen::ReUpdateContent() {
  // The new values are drawn first and the effect is started over them, so they are in place when
  // the effect ends and the tabs return.
  ShowContent(true);
  StartCoroutine(ShowEffect());
}

Routine NewUpgradeScreen::ShowEffect() {
  ActiveEffectUpgrade(true);
  co_await WaitForSeconds(kEffectSeconds);
  ActiveEffectUpgrade(false);
  // ActiveEffectUpgrade(false) shows the tab group whatever the level is. This line hides it again
  // when the upgrade just shown reached the top.
  Show(upgradeTabGroup, currentLevel < maxLevel);
}

void NewUpgradeScreen::OnUpgradeMaxSuccess() {
  // The callers in this code arrive at or above the top, so this can only bring a level beyond
  // maxLevel back to it. A derived screen decides through MaximumSetsLevel whether that happens.
  if (MaximumSetsLevel()) currentLevel = maxLevel;
  TableAtMaximum();
  Show(upgradeGroup[0], false);
  Show(upgradeGroup[1], false);
  Show(upgradeTabGroup, false);
}

void NewUpgradeScreen::ActiveEffectUpgrade(bool active) {
  // The tabs and the progress display give way to the effect objects and come back with the
  // opposite value. Every true therefore needs a later false: ShowEffect gives it after its wait,
  // and ShowArsenalAccessory when it stops that routine halfway.
  Show(upgradeTabGroup, !active);
  if (EffectHidesInfo()) Show(weaponInfoGroup, !active);
  Show(UpgradeProgress, !active);
  Show(redEffectUpgrade, active);
  Show(skyLineffectUpgrade, active);
  Show(effectUpgradeSuccess, active);
}

void NewUpgradeScreen::HandleStep(bool byCash) {
  // These tests run before the derived sender claims the call and shows the loading sign, so a
  // press at the top level has no visible result. The claim itself is made in the sender.
  if (!HasItem() || currentLevel >= maxLevel) return;
  SendStep(byCash);
}

void NewUpgradeScreen::HandleUpgradeAll() {
  if (!HasItem() || currentLevel >= maxLevel) return;
  SendUpgradeAll();
}

void NewUpgradeScreen::HandleFinishNow() {
  // A price below 1 is no price: the button is hidden then, and nothing is sent.
  if (!HasItem() || !Step().Running(RequestResponeHandler::UtcNow()) || FinishNowPrice() < 1) return;
  SendFinishNow();
}

void NewUpgradeScreen::OnStepAnswered(ReturnCode code) {
  if (code == ReturnCode::OK) {
    // The step counts as soon as it is bought, even if it is timed: a screen at level 2 goes to 3
    // here. ReloadData must come before the redraw, which reads the reloaded item, and
    // ShowRunningStep then switches to the countdown if the step takes time.
    ReloadData(true);
    ReUpdateContent();
    ShowRunningStep();
    return;
  }
  item_screen::ShowRefusal(*SocketO, code);
}

void NewUpgradeScreen::OnFinishNowAnswered(ReturnCode code) {
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // The level is not advanced, because a step bought on this screen was already counted when it
  // was bought. For such a step the maximum below compares 3 with 3 and changes nothing; for a
  // screen opened during the step it lifts 2 to 3.
  ReloadData(false);
  // A screen opened while the step stood showed the level below it; the step stands now.
  currentLevel = std::max(currentLevel, Step().Level(RequestResponeHandler::UtcNow()));
  ReUpdateContent();
  ShowRunningStep();
}

int32_t NewUpgradeScreen::FinishNowPrice() const {
  // The price is worked out from the present time on each call, so the label and the press can
  // give different results. HandleFinishNow asks again and does not rely on the label, which may
  // be about a second old.
  return Step().FinishNowPrice(RequestResponeHandler::UtcNow(), ConfigDataHelper::GetDownTimePercent());
}

void NewUpgradeScreen::ShowRunningStep() {
  const TimedLevelUpgrade step = Step();
  // Upgrade max has bought a standing step with the rest: nothing is left to finish.
  const bool running = !boughtAll_ && step.Running(RequestResponeHandler::UtcNow());
  // The cash and gold buttons are hidden while a step runs, so a second step can't be started from
  // them. The upgrade-to-maximum button is left as it is.
  for (const Ref<Button>& b : {cashUpgradeButton, goldUpgradeButton})
    if (b) Show(b->GetGameObject(), !running);
  // The flag is set before ShowStepBlock, which reads it, and it also switches the per-frame work
  // in TickRunningStep on or off.
  countdownRunning_ = running;
  ShowStepBlock();
  if (!running) return;
  countdown_ = StepCountdown(step, timeCountDownTxt, timeCountDownImg);
  // Ticking once here sets the countdown display right away, without waiting for the next frame
  // update.
  countdown_.Tick(RequestResponeHandler::UtcNow());
  nextPriceAt_ = Time::TimeSinceStart() + kFinishNowRefresh;
  ShowFinishNowPrice();
}

void NewUpgradeScreen::ShowStepBlock() {
  // The countdown block belongs to the step tab, so it is hidden while the maximum toggle is on
  // even though the countdown goes on. SetSelectedUpgradeTab calls this again at each tab change.
  Show(upgradeStep, countdownRunning_ && !(upgradeMaxToggle && upgradeMaxToggle->IsOn()));
}

void NewUpgradeScreen::ShowFinishNowPrice() {
  const int32_t price = FinishNowPrice();
  if (finishNowButton) Show(finishNowButton->GetGameObject(), price >= 1);
  // Below 1 the button is hidden and its label keeps the old text, which is written again once
  // there is a price to show.
  if (!finishNowPriceTxt || price < 1) return;
  finishNowPriceTxt->SetText(Str(ConfigDataHelper::GetCurrencyFormat(price).ValueOr("") + " " +
                                 UITextContent::GetI2(Str("GOLD")).ValueOr("")));
}

void NewUpgradeScreen::TickRunningStep() {
  if (!countdownRunning_) return;
  // The countdown is ticked every frame, but the price is read again only after kFinishNowRefresh.
  // When the tick reports the end, ShowRunningStep finds no running step and clears
  // countdownRunning_, so this branch is not entered on the next frame.
  if (countdown_.Tick(RequestResponeHandler::UtcNow())) {
    // The step stands: the level it gave counts, and the next step is offered.
    currentLevel = std::max(currentLevel, Step().Level(RequestResponeHandler::UtcNow()));
    ShowRunningStep();
    ActiveStarIcon(0);
    // The redraw is asked for without the effect, since the success effect was already played when
    // the step was bought.
    ShowContent(false);
    return;
  }
  if (Time::TimeSinceStart() < nextPriceAt_) return;
  nextPriceAt_ = Time::TimeSinceStart() + kFinishNowRefresh;
  ShowFinishNowPrice();
}

void NewUpgradeScreen::OnUpgradeAllAnswered(ReturnCode code) {
  if (code == ReturnCode::OK) {
    // currentLevel and boughtAll_ are set before the reload and the redraw. ReloadItem draws locks
    // or models from currentLevel, and ShowRunningStep uses boughtAll_ to ignore a timed step that
    // the item record may still carry.
    UpgradeAllSucceeded();
    boughtAll_ = true;
    currentLevel = maxLevel;
    ReloadData(false);
    ReUpdateContent();
    // Every level is bought, a standing step's with them: its block and count-down go.
    ShowRunningStep();
    return;
  }
  // The derived screen decides whether a locked item is reported; if it declines, the answer ends
  // here without a dialog.
  if (code == ReturnCode::LockedItem && !LockedUpgradeAllShown()) return;
  item_screen::ShowRefusal(*SocketO, code);
}

void NewUpgradeScreen::ReloadData(bool advance) {
  // The level goes up first because ReloadItem draws with it. The hub is reloaded next because
  // ReloadItem takes the rebuilt cell and record from it; in the other order the screen would get
  // the old ones.
  if (advance) ++currentLevel;
  if (C_LArsenal && !C_LArsenal->IsDestroyed()) C_LArsenal->ReloadData();
  ReloadItem();
}

void NewUpgradeScreen::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  // The content is hidden, not closed, so the level, the countdown and the rotation are kept while
  // the part equip screen lies on top.
  if (Covers(layer)) Show(ContentObj, false);
}

void NewUpgradeScreen::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (Covers(layer)) Show(ContentObj, true);
}

void NewUpgradeScreen::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // The content is shown again when this screen's own layer comes back. The covering test follows
  // with the same layer, which is moved only at its last use.
  if (OwnLayer(layer)) Show(ContentObj, true);
  OnLayerCreate(std::move(layer));
}

void NewUpgradeScreen::TpdRotateCharacterListener(Vector2 delta) {
  if (C_LArsenal) {
    C_LArsenal->SetIsLookAt(false);
    C_LArsenal->SetTapGun(false);
  }
  // Clearing isLookAt lets RotateCameraAroundItem turn the view. The drag distances add up here
  // and are used there frame by frame; a follow target with lockRotationY takes the sideways part
  // alone.
  isLookAt = false;
  _xRotation += delta.x;
  if (!(centerItemFollow && centerItemFollow->lockRotationY)) _yYRotation += delta.y;
}

void NewUpgradeScreen::OnDragEnd() {
  if (C_LArsenal) C_LArsenal->SetIsLookAt(true);
  isLookAt = true;
}

void NewUpgradeScreen::RotateCameraAroundItem() {
  if (cameraRender) {
    const float f = cameraRender->FieldOfView();
    // The view moves a share of the remaining way each frame: from 60 towards 40 with a share of
    // 0.1 gives 58. The clamp to 1 keeps a very long frame from carrying it past the target.
    cameraRender->SetFieldOfView(f + (weaponNextField - f) * std::clamp(Time::DeltaTime() * ZoomSpeed, 0.0f, 1.0f));
  }
  // Two touches are left out so that a two-finger gesture does not turn the item as well.
  if (isLookAt || Input::TouchCount() == 2 || !cameraRotation) return;
  // Both amounts shrink by the share _lerpRate per frame and are then added to the angles, so 10
  // at a rate of 0.1 adds 9, then 8.1. The share is not scaled by frame time, so the slowdown
  // depends on the frame rate.
  _xRotation += (0 - _xRotation) * _lerpRate;
  _yYRotation += (0 - _yYRotation) * _lerpRate;
  const Ref<Transform>& p = cameraRotation->GetTransform();
  const Vector3 e = p->EulerAngles();
  p->SetEulerAngles({e.x, e.y + _xRotation, e.z - _yYRotation});
}

// ---- the weapon ----------------------------------------------------------------------------------

void C_LArsenalWeaponNew::GetWeaponData(Ref<WeaponCellDto> itemData, Weapon weaponRecord) {
  currentItemData = std::move(itemData);
  weapon = std::move(weaponRecord);
}

void C_LArsenalWeaponNew::LinkOwn() {
  SocketI->GetWeaponData->AddListener(Bind<&C_LArsenalWeaponNew::GetWeaponData>(this));
}

void C_LArsenalWeaponNew::UnlinkOwn() {
  if (SocketI->GetWeaponData) SocketI->GetWeaponData->RemoveListener(Bind<&C_LArsenalWeaponNew::GetWeaponData>(this));
}

void C_LArsenalWeaponNew::ReadLevels() {
  // The level is the one that holds at this moment, so a timed upgrade is judged by the clock.
  currentLevel = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  // The weapon's top level is the full number of entries: 5 entries give top level 5, where the
  // turret and supporter, using TopLevel, would give 4.
  maxLevel = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  isAmmo = static_cast<bool>(weapon->AmmoInfos);
  if (C_LArsenal) C_LArsenal->SetTapGun(true);
}

void C_LArsenalWeaponNew::StartOwn() {
  SetValueToViewAccessory();
  SetParentForAccessory();
  // A weapon with AmmoInfos has its part column hidden by the call before, so its part buttons are
  // left unbound.
  if (!isAmmo) AddlistenerAccessoryButton();
}

void C_LArsenalWeaponNew::SetValueToViewAccessory() {
  // These sizes feed SetNodeViewAccessory, which does nothing while the texture size is not above
  // zero. With no hub the node list is empty and the part nodes are not moved.
  if (cameraRender && cameraRender->TargetTexture()) {
    widthTargetTexture = static_cast<float>(cameraRender->TargetTexture()->Width());
    heightTargetTexture = static_cast<float>(cameraRender->TargetTexture()->Height());
  }
  if (rawImage) {
    widthRawImage = rawImage->Width();
    heightRawImage = rawImage->Height();
  }
  listNodeAccessoryTrans = centerItemFollow ? centerItemFollow->GetListNodeAccessory() : std::vector<Ref<Transform>>{};
}

void C_LArsenalWeaponNew::SetParentForAccessory() {
  if (isAmmo) {
    Show(accessoryTypegroup, false);
    Show(lineGroup, false);
    return;
  }
  if (rawImage)
    for (size_t i = 0; i < kParts; ++i) {
      // The lines first, so the buttons are drawn over them.
      if (listLineAccessory[i]) listLineAccessory[i]->SetParent(rawImage, true);
      // Once line, node and column all hang under rawImage their local positions can be compared,
      // which SpanLine demands. That is why it is called after the three moves.
      if (listNodeAccessory[i]) listNodeAccessory[i]->SetParent(rawImage, true);
      if (listAccessoryType[i]) listAccessoryType[i]->SetParent(rawImage, true);
      SpanLine(listLineAccessory[i], listAccessoryType[i], listNodeAccessory[i]);
    }
  SetUnlockAccessoryUI(currentLevel);
}

void C_LArsenalWeaponNew::SetLineGroupPosition() {
  // Nodes follow the item only while haveMoveNode is set. The loop stops at the shorter of the
  // part count and the follow target's node list, and each node is placed before its line is drawn
  // to it.
  if (isAmmo || !haveMoveNode || !centerItemFollow || !started_) return;
  for (size_t k = 0; k < kParts && k < listNodeAccessoryTrans.size(); ++k) {
    SetNodeViewAccessory(listNodeAccessory[k], listAccessoryType[k], listNodeAccessoryTrans[k]);
    SpanLine(listLineAccessory[k], listAccessoryType[k], listNodeAccessory[k]);
  }
  // One pending stop is enough: every frame's would end at about the same time.
  if (!stopFollowPending_) {
    stopFollowPending_ = true;
    StartCoroutine(StopFollowLater());
  }
}

Routine C_LArsenalWeaponNew::StopFollowLater() {
  co_await WaitForSeconds(kFollowSeconds);
  // Both flags are cleared together: following stops, and a later move can schedule a new stop.
  stopFollowPending_ = false;
  haveMoveNode = false;
}

void C_LArsenalWeaponNew::SetNodeViewAccessory(const Ref<RectTransform>& node, const Ref<RectTransform>& column,
                                               const Ref<Transform>& viewPos) const {
  // The texture sizes are divisors below, so zero has to be turned away along with a missing
  // camera or target.
  if (!cameraRender || !viewPos || widthTargetTexture <= 0 || heightTargetTexture <= 0) return;
  const Vector3 p = cameraRender->WorldToScreenPoint(viewPos->Position());
  const float x = p.x - widthTargetTexture * 0.5f * (widthRawImage / widthTargetTexture);
  const float y = p.y - heightTargetTexture * 0.5f * (heightRawImage / heightTargetTexture);
  if (node) node->SetAnchoredPosition({x, y});
  // The column takes over the node's x and keeps its own y, so it slides sideways with the part
  // and stays at its height.
  if (column) column->SetAnchoredPosition({x, column->AnchoredPosition().y});
}

void C_LArsenalWeaponNew::SpanLine(const Ref<RectTransform>& line, const Ref<RectTransform>& column,
                                   const Ref<RectTransform>& node) {
  // Local positions under different parents have no common origin, so the line is left alone
  // unless all three share one parent.
  if (!line || !column || !node || line->Parent().Get() != column->Parent().Get() ||
      line->Parent().Get() != node->Parent().Get())
    return;
  const Vector3 a = column->LocalPosition(), b = node->LocalPosition();
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The line is centred between the two ends and made as long as their distance. With the column
  // at (0, 0) and the node at (30, 40) the centre is (15, 20), the length 50 and the angle below
  // about -36.9 degrees; 57.29578 converts radians to degrees.
  line->SetLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z});
  line->SetSizeDelta({kLineWidth, std::sqrt(dx * dx + dy * dy)});
  // The picture's length runs along its own y axis; turn that axis onto the column-node direction.
  line->SetLocalEulerAngles({0, 0, std::atan2(-dx, dy) * 57.29578f});
}

int32_t C_LArsenalWeaponNew::GoldStepPrice() const {
  return ConfigDataHelper::GetWeaponGoldUpgrade(weapon, currentLevel, maxLevel, 1);
}
int32_t C_LArsenalWeaponNew::CashStepPrice() const {
  return ConfigDataHelper::GetWeaponCashUpgrade(weapon, currentLevel, maxLevel, 1);
}

int64_t C_LArsenalWeaponNew::GetPurchasedCost() const {
  if (!HasItem() || !weapon->LevelUpgradeInfos) return 0;
  const int32_t n = static_cast<int32_t>(weapon->LevelUpgradeInfos->size());
  const int32_t reached = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  int64_t paid = 0;
  // At level 3 of 5, entries 0, 1 and 2 are added up. The level is read from the cell and the
  // clock, not from currentLevel, and missing entries add nothing.
  for (int32_t i = 0; i < n && i < reached; ++i)
    if ((*weapon->LevelUpgradeInfos)[static_cast<size_t>(i)])
      paid += ConfigDataHelper::GetWeaponGoldUpgrade(weapon, i, n, 1);
  return paid;
}

int64_t C_LArsenalWeaponNew::UpgradeMaxPrice() const {
  const float product =
      weapon->UnlockFullUpgradeScale * static_cast<float>(weapon->UpgradeGoldPrice - GetPurchasedCost());
  return TruncToInt32(product);
}

void C_LArsenalWeaponNew::ShowUpgradeInfo(bool showWithEffect) {
  // The table of the kind the weapon is rated as: a campaign gun that carries grenades is rated
  // and drawn as a machine gun, so its table holds the rows it draws.
  const bool launcher = weapon && ArsenalHelpper::RatedAsLauncher(*weapon);
  Show(machineGunAttributeGroup, !launcher);
  Show(bazokaAttributeGroup, launcher);
  // The choice is stored because ReShowTable and TableAtMaximum act on this script later. Both do
  // nothing until it has been set.
  weaponUpgradeInfoScript = launcher ? bazokaUpgradeAttributes : machineGunUpgradeAttributes;
  if (weaponUpgradeInfoScript)
    weaponUpgradeInfoScript->UpdateContent(currentItemData, weapon, showWithEffect, currentLevel >= maxLevel);
}

void C_LArsenalWeaponNew::ReShowTable(bool showWithEffect, bool showMaxUpgrade) {
  if (weaponUpgradeInfoScript) weaponUpgradeInfoScript->ReShowInfo(showWithEffect, showMaxUpgrade);
}

void C_LArsenalWeaponNew::TableAtMaximum() {
  if (weaponUpgradeInfoScript) weaponUpgradeInfoScript->OnMaxUpgradeSuccess();
}

void C_LArsenalWeaponNew::ReloadItem() {
  // The hub hands over its rebuilt cell and record of the same weapon and makes them its own
  // selection, so the part screens opened from the hub read the new level and the hub's part
  // slots unlock with it. Opened with no hub, the record is the configuration's.
  if (C_LArsenal && !C_LArsenal->IsDestroyed())
    C_LArsenal->ReloadArsenalWeaponData(currentItemData, weapon, ItemId());
  else if (Weapon fresh = ConfigDataHelper::GetWeaponById(ItemId()))
    weapon = fresh;
  // The new level may open part slots, so borders and icons are drawn again and the buttons bound
  // again. The same level then goes to the model view, which is why currentLevel must be up to
  // date before this method runs.
  if (!isAmmo) {
    SetUnlockAccessoryUI(currentLevel);
    AddlistenerAccessoryButton();
  }
  if (centerItemFollow)
    if (Ref<ViewItemController> view = centerItemFollow->GetComponent<ViewItemController>())
      view->SetMeshRenderer(currentLevel);
}

void C_LArsenalWeaponNew::HandleUpgradeWeaponLevel(int32_t weaponID, bool byCash) {
  // A second press while a call is in flight ends here, before the loading sign is shown again or
  // another request is built.
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeWeaponLevelRequestData>(weaponID, byCash);
  SendStepCall<C_LArsenalWeaponNew, RS::UpgradeWeaponLevelResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeWeaponLevel>(SocketI, request));
}

void C_LArsenalWeaponNew::HandleUnlockUpgradeWeapon(int32_t weaponID) {
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeAllWeaponRequestData>(weaponID, false);
  // The request is kept because UpgradeAllSucceeded publishes it once the answer is positive; the
  // answer handler is given only the return code.
  sentAll_ = request;
  SendAllCall<C_LArsenalWeaponNew, RS::UpgradeWeaponResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeAllWeapon>(SocketI, request));
}

void C_LArsenalWeaponNew::UpgradeAllSucceeded() {
  if (sentAll_) SocketO->UnlockUpgradeWeaponSuccess->Publish(sentAll_);
}

int32_t C_LArsenalWeaponNew::UnlockLevel(int32_t type) const {
  int32_t needed = 0;
  // The table's keys are one above the slot index, so slot 0 looks up key 1. A slot without an
  // entry needs level 0 and is therefore open from the start.
  if (weapon && weapon->UnlockAccessoryType) weapon->UnlockAccessoryType->TryGetValue(type + 1, needed);
  return needed;
}

void C_LArsenalWeaponNew::SetUnlockAccessoryUI(int32_t weaponLevel) {
  for (size_t i = 0; i < kParts; ++i) {
    const bool locked = weaponLevel < UnlockLevel(static_cast<int32_t>(i));
    // This border is more than decoration: ShowArsenalAccessory decides whether a slot is locked
    // by comparing its sprite with boders[1]. Changing the sprites or their order changes which
    // presses are let through.
    if (accessoryBoder[i]) accessoryBoder[i]->sprite = boders[locked ? 1 : 0];
    if (accessoryIcon[i])
      accessoryIcon[i]->color = i == 4   ? Color(1, 0.627451f, 0, locked ? 0.3529412f : 1)
                                : locked ? Color(0.3960784f, 0.3960784f, 0.3960784f, 1)
                                         : Color(1, 1, 1, 1);
    // The equipped marks come from the hub's list, so without a living hub they are all switched
    // off.
    if (equipedImage[i])
      equipedImage[i]->SetEnabled(C_LArsenal && !C_LArsenal->IsDestroyed() && C_LArsenal->accessoryTypeHaveEquip[i]);
  }
}

void C_LArsenalWeaponNew::AddlistenerAccessoryButton() {
  Ref<C_LArsenalWeaponNew> self = GetComponent<C_LArsenalWeaponNew>();
  // The bound calls take no argument, so each slot has its own method and the array position ties
  // that method to its button.
  const std::array<UiCall<>, C_LArsenalWeaponNew::kParts> calls = {
      UiCall<>::Bind<&C_LArsenalWeaponNew::OnPart0>(self), UiCall<>::Bind<&C_LArsenalWeaponNew::OnPart1>(self),
      UiCall<>::Bind<&C_LArsenalWeaponNew::OnPart2>(self), UiCall<>::Bind<&C_LArsenalWeaponNew::OnPart3>(self),
      UiCall<>::Bind<&C_LArsenalWeaponNew::OnPart4>(self)};
  for (size_t i = 0; i < calls.size(); ++i) {
    if (!listAccessoryButton[i]) continue;
    // ReloadItem binds these buttons again after each upgrade. Without the clearing, one press
    // would open the part screen several times.
    listAccessoryButton[i]->onClick.RemoveAllListeners();
    listAccessoryButton[i]->onClick.AddListener(calls[i]);
  }
}

void C_LArsenalWeaponNew::ShowArsenalAccessory(int32_t type) {
  if (type < 0 || type >= kParts) return;
  const size_t t = static_cast<size_t>(type);
  // The lock is read from the border that SetUnlockAccessoryUI drew. A slot without a border image
  // or sprite counts as open.
  const bool locked = accessoryBoder[t] && accessoryBoder[t]->sprite && accessoryBoder[t]->sprite == boders[1];
  if (!locked) {
    SocketO->ShowArsenalAccessoryWithTab->Publish(static_cast<AccessoryTabType>(type));
    return;
  }
  // Every timed step of the screen stops; a stopped success effect is put back so the screen is
  // not left without its tabs.
  StopAllCoroutines();
  // The routine that would have cleared this flag was just stopped. Left set, it would keep
  // SetLineGroupPosition from scheduling another stop, and the nodes would go on following.
  stopFollowPending_ = false;
  if (effectUpgradeSuccess && effectUpgradeSuccess->ActiveSelf()) {
    ActiveEffectUpgrade(false);
    Show(upgradeTabGroup, currentLevel < maxLevel);
  }
  // The notice is started after the stop above, which would otherwise end it too. An earlier
  // notice that was cut short is still visible, and this one reuses the same object and hides it
  // in the end.
  if (listAccessoryButton[t])
    StartCoroutine(ShowNotifyUnlockAccessory(UnlockLevel(type), listAccessoryButton[t]->GetGameObject()));
}

Routine C_LArsenalWeaponNew::ShowNotifyUnlockAccessory(int32_t levelUnlock, Ref<GameObject> parent) {
  Ref<GameObject> shown = NotifyObj[1];
  Ref<Text> label = notifyContent[1];
  if (!shown || !parent) co_return;
  RectTransform* at = RectTransform::Of(parent->GetTransform().Get());
  // One notice object serves every slot and is moved under the pressed button. Half the button's
  // height puts it at the lower edge: a height of 80 gives y = -40, and a missing rectangle counts
  // as height 0.
  shown->GetTransform()->SetParent(parent->GetTransform(), true);
  RectTransform* box = RectTransform::Of(shown->GetTransform().Get());
  if (box) box->SetAnchoredPosition({29.5f, -((at ? at->Height() : 0) * 0.5f)});
  shown->SetActive(true);
  if (label) label->SetText(CompositeFormat::Format(Str("Yêu cầu nâng cấp level {0}"), {levelUnlock}));
  co_await WaitForSeconds(0.05f);
  // The width is measured 0.05 s after the text is set. A text 200 wide gives a box of 230 by 50,
  // which stays up for three more seconds.
  if (box && label) box->SetSizeDelta({label->PreferredWidth() + 30, 50});
  co_await WaitForSeconds(3.0f);
  shown->SetActive(false);
}

bool C_LArsenalWeaponNew::OwnLayer(const Ref<E_VMF_UI_Layer>& layer) const {
  // The type alone could match another instance of the same screen, so the game object must be
  // this one as well.
  return layer && layer.As<E_LArsenalWeaponNew>() && layer->GetGameObject() == GetGameObject();
}

// The hub's selected weapon is set to -1 as this screen closes. C_LArsenal must be alive, which
// OnComponentDestroy checks beforehand.
void C_LArsenalWeaponNew::ClearHubItem() { C_LArsenal->SetWeaponItemId(-1); }

// ---- the turret ----------------------------------------------------------------------------------

void C_LArsenalTurretNew::GetTurretData(Ref<TurretCellDto> itemData, Turret record) {
  currentItemData = std::move(itemData);
  turret = std::move(record);
}

void C_LArsenalTurretNew::LinkOwn() {
  SocketI->GetTurretData->AddListener(Bind<&C_LArsenalTurretNew::GetTurretData>(this));
  SocketO->TutEvent2->Register(Bind<&C_LArsenalTurretNew::OnTutEvent2>(this));
}

void C_LArsenalTurretNew::UnlinkOwn() {
  if (SocketI->GetTurretData) SocketI->GetTurretData->RemoveListener(Bind<&C_LArsenalTurretNew::GetTurretData>(this));
  if (SocketO->TutEvent2) SocketO->TutEvent2->UnRegister();
}

void C_LArsenalTurretNew::ReadLevels() {
  currentLevel = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  maxLevel = TopLevel(turret);
  // Gun tapping is switched off for the turret, where the weapon screen switches it on.
  if (C_LArsenal) C_LArsenal->SetTapGun(false);
}

int32_t C_LArsenalTurretNew::StarLevel() const {
  // The stars show the level that holds now according to the cell. currentLevel can be one ahead,
  // because ReloadData raises it as soon as a timed step is bought.
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

int32_t C_LArsenalTurretNew::GoldStepPrice() const {
  return ConfigDataHelper::GetTurretGoldUpgrade(turret, currentLevel, maxLevel, 1);
}
int32_t C_LArsenalTurretNew::CashStepPrice() const {
  return ConfigDataHelper::GetTurretCashUpgrade(turret, currentLevel, maxLevel, 1);
}

int64_t C_LArsenalTurretNew::GetTurretPurchasedCost() const {
  if (!HasItem()) return 0;
  return PaidSteps(turret, currentItemData->GetLevel(RequestResponeHandler::UtcNow()),
                   [](const Turret& item, int32_t level, int32_t count, int32_t steps) {
                     return ConfigDataHelper::GetTurretGoldUpgrade(item, level, count, steps);
                   });
}

// Unlike the weapon's price, the rest is not scaled: 1000 with 300 paid leaves 700. The turret is
// used untested, so callers need an item first.
int64_t C_LArsenalTurretNew::UpgradeMaxPrice() const { return turret->UpgradeGoldPrice - GetTurretPurchasedCost(); }

void C_LArsenalTurretNew::ShowUpgradeInfo(bool showWithEffect) {
  if (turretUpgradeAttributes)
    turretUpgradeAttributes->UpdateContent(currentItemData, turret, showWithEffect, currentLevel >= maxLevel);
}

void C_LArsenalTurretNew::ReShowTable(bool showWithEffect, bool showMaxUpgrade) {
  if (turretUpgradeAttributes) turretUpgradeAttributes->ReShowInfo(showWithEffect, showMaxUpgrade);
}

void C_LArsenalTurretNew::TableAtMaximum() {
  if (turretUpgradeAttributes) turretUpgradeAttributes->OnMaxUpgradeSuccess();
}

void C_LArsenalTurretNew::ReloadItem() {
  // The hub's rebuilt cell and record of the same turret; opened with no hub, the configuration's.
  if (C_LArsenal && !C_LArsenal->IsDestroyed())
    C_LArsenal->ReloadArsenalTurretData(currentItemData, turret, ItemId());
  else if (Turret fresh = ConfigDataHelper::GetTurretById(ItemId()))
    turret = fresh;
}

void C_LArsenalTurretNew::HandleUpgradeTurret(int32_t itemID, bool byCash) {
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  // This message goes out with the request, before any answer, and for gold as well as for cash.
  SocketO->UpgradeTurretWithCash->Publish();
  auto request = New<RQ::UpgradeTurretRequestData>(itemID, byCash);
  SendStepCall<C_LArsenalTurretNew, RS::UpgradeTurretResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeTurret>(SocketI, request));
}

void C_LArsenalTurretNew::HandleUpgradeAllTurret(int32_t itemID, bool) {
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeAllTurretRequestData>(itemID);
  SendAllCall<C_LArsenalTurretNew, RS::UpgradeAllTurretResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeAllTurret>(SocketI, request));
}

TimedLevelUpgrade C_LArsenalTurretNew::Step() const {
  // A turret that is not owned gives an empty step, so its cell's level and upgrade time are not
  // looked at.
  if (!HasItem() || !currentItemData->IsPurchase) return {};
  return TimedLevelUpgrade::ForTurret(turret, currentItemData->TurretLevel, currentItemData->UpgradeTime);
}

void C_LArsenalTurretNew::SendFinishNow() {
  // Finishing early uses the same claim as buying, so it can't overlap with a step or a full
  // upgrade still waiting for its answer.
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeTurretRequestData>(ItemId(), false, false);
  SendFinishNowCall<C_LArsenalTurretNew, RS::UpgradeTurretLevelResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UnlockUpgradeTurretLevel>(SocketI, request));
}

void C_LArsenalTurretNew::OnTutEvent2(int32_t code) {
  int32_t a = 0;
  // Code 99 hides the panel and ends there, 124 and 126 go on to reorder the views, and other
  // codes change nothing.
  if (code == 99) {
    Show(PanelTUT, false);
    return;
  }
  if (code == 124) {
    Show(PanelTUT, true);
    a = 1;
  } else if (code == 126) {
    if (PanelTop) PanelTop->SetAnchoredPosition({106.0329f, -43.86996f});
    a = -2;
  } else {
    return;
  }
  if (!PanelTUT) return;
  // The panel's index is read once, before the moves. At index 5, code 124 asks for 6 and 7, in
  // front of the panel, and code 126 for 3 and 4, behind it. The upgrade group is placed directly
  // after the item image in both cases.
  const int32_t base = PanelTUT->GetTransform()->GetSiblingIndex();
  if (rawImage) rawImage->SetSiblingIndex(base + a);
  if (Upgradegroup) Upgradegroup->GetTransform()->SetSiblingIndex(base + a + 1);
}

bool C_LArsenalTurretNew::OwnLayer(const Ref<E_VMF_UI_Layer>& layer) const {
  return layer && layer.As<E_LArsenalTurretNew>() && layer->GetGameObject() == GetGameObject();
}

void C_LArsenalTurretNew::ClearHubItem() { C_LArsenal->SetTurretItemId(-1); }

// ---- the supporter -------------------------------------------------------------------------------

void C_LArsenalSupporterNew::GetSupporterData(Ref<SupporterCellDto> itemData, Supporter record) {
  currentItemData = std::move(itemData);
  supporter = std::move(record);
}

void C_LArsenalSupporterNew::LinkOwn() {
  SocketI->GetSupporterData->AddListener(Bind<&C_LArsenalSupporterNew::GetSupporterData>(this));
}

void C_LArsenalSupporterNew::UnlinkOwn() {
  if (SocketI->GetSupporterData)
    SocketI->GetSupporterData->RemoveListener(Bind<&C_LArsenalSupporterNew::GetSupporterData>(this));
}

void C_LArsenalSupporterNew::ReadLevels() {
  currentLevel = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  // As with the turret, the top level is one below the number of entries, and tapping the gun is
  // switched off next.
  maxLevel = TopLevel(supporter);
  if (C_LArsenal) C_LArsenal->SetTapGun(false);
}

int32_t C_LArsenalSupporterNew::StarLevel() const {
  // The cell is tested because the stars may be drawn by a tab change before any item has arrived;
  // the level is then 0.
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

int32_t C_LArsenalSupporterNew::GoldStepPrice() const {
  return ConfigDataHelper::GetSupporterGoldUpgrade(supporter, currentLevel, maxLevel, 1);
}
int32_t C_LArsenalSupporterNew::CashStepPrice() const {
  return ConfigDataHelper::GetSupporterCashUpgrade(supporter, currentLevel, maxLevel, 1);
}

int64_t C_LArsenalSupporterNew::GetSupporterPurchasedCost() const {
  if (!HasItem()) return 0;
  return PaidSteps(supporter, currentItemData->GetLevel(RequestResponeHandler::UtcNow()),
                   [](const Supporter& item, int32_t level, int32_t count, int32_t steps) {
                     return ConfigDataHelper::GetSupporterGoldUpgrade(item, level, count, steps);
                   });
}

int64_t C_LArsenalSupporterNew::UpgradeMaxPrice() const {
  return supporter->UpgradeGoldPrice - GetSupporterPurchasedCost();
}

void C_LArsenalSupporterNew::ShowUpgradeInfo(bool showWithEffect) {
  if (supporterUpgradeAttributes)
    supporterUpgradeAttributes->UpdateContent(currentItemData, supporter, showWithEffect, currentLevel >= maxLevel);
}

void C_LArsenalSupporterNew::ReShowTable(bool showWithEffect, bool showMaxUpgrade) {
  if (supporterUpgradeAttributes) supporterUpgradeAttributes->ReShowInfo(showWithEffect, showMaxUpgrade);
}

void C_LArsenalSupporterNew::ReloadItem() {
  // The hub's rebuilt cell and record of the same supporter; opened with no hub, the
  // configuration's.
  if (C_LArsenal && !C_LArsenal->IsDestroyed())
    C_LArsenal->ReloadArsenalSupporterData(currentItemData, supporter, ItemId());
  else if (Supporter fresh = ConfigDataHelper::GetSupporterById(ItemId()))
    supporter = fresh;
  // The displayed supporter is matched to the new level, so currentLevel has to be raised before
  // ReloadItem is called, as ReloadData does.
  if (centerItemFollow) centerItemFollow->ChangeAtor(currentLevel);
}

void C_LArsenalSupporterNew::HandleUpgradeSupporter(int32_t itemID, bool byCash) {
  // The claim comes before the loading message, so a refused press leaves the display untouched.
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeSupporterRequestData>();
  request->ItemID = itemID;
  request->CashBy = byCash;
  SendStepCall<C_LArsenalSupporterNew, RS::UpgradeSupporterResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeSupporter>(SocketI, request));
}

void C_LArsenalSupporterNew::HandleUpgradeAllSupporter(int32_t itemID, bool) {
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeAllSupporterRequestData>();
  request->ItemID = itemID;
  SendAllCall<C_LArsenalSupporterNew, RS::UpgradeAllSupporterResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UpgradeAllSupporter>(SocketI, request));
}

TimedLevelUpgrade C_LArsenalSupporterNew::Step() const {
  // Ownership is not tested here, unlike for the turret: any supporter item has its level and
  // upgrade time passed on.
  if (!HasItem()) return {};
  return TimedLevelUpgrade::ForSupporter(supporter, currentItemData->Level, currentItemData->UpgradeTime);
}

void C_LArsenalSupporterNew::SendFinishNow() {
  if (!Claim(kUpgradeCall)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeSupporterRequestData>();
  request->ItemID = ItemId();
  // Finishing early is paid in gold, matching the gold price that ShowFinishNowPrice writes on the
  // button.
  request->GoldBy = true;
  SendFinishNowCall<C_LArsenalSupporterNew, RS::UpgradeSupporterLevelResponseData>(
      *this, PortCall<&SocketI_ArsenalWeaponN::UnlockUpgradeSupporterLevel>(SocketI, request));
}

bool C_LArsenalSupporterNew::OwnLayer(const Ref<E_VMF_UI_Layer>& layer) const {
  return layer && layer.As<E_LArsenalSupporterNew>() && layer->GetGameObject() == GetGameObject();
}

// The hub's supporter selection is reset to -1, under the same condition as for the other two
// screens: the hub must still be alive.
void C_LArsenalSupporterNew::ClearHubItem() { C_LArsenal->SetSupporterItemId(-1); }
