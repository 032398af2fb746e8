/*
 * Runs the screen of one armour: it draws the panel, the stars, the marker and the model, and
 * turns presses into server calls whose answers come back through Answered. SetArmor reads the
 * account, fills the panel and starts ShowModel; DownloadProgress at 1 then sets up what depends
 * on the model's package. The Handle methods claim their operation name before they send, so a
 * repeated press while a call is out sends nothing. The armour-changed and video events are posted
 * to ExecuteOnMainThread and run in OnComponentUpdate. Redraws go back through SetArmorId, so the
 * picture is rebuilt from the account.
 */
#include "meta/items/ArsenalShield.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/OwnedCall.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = item_screen::CM;
namespace RS = item_screen::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using item_screen::Answer;
using item_screen::SetActive;

namespace {

// Seconds within which a second press of the same upgrade action is dropped: one at 10.3 s after
// one at 10.0 s sends nothing. The three upgrade actions have their own time stamps, so a level
// upgrade does not hold back an upgrade-all.
constexpr float kTapGuard = 0.5f;

// The layers that cover the whole screen while they are open.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal", "E_LArsenalAccessory", "E_LLeaderBoard", "E_LMailBox", "E_LProfile",     "E_LQuest", "E_LShopCash",
    "E_LSetting", "E_LBattle",           "E_LFriend",      "E_LUIChat",  "E_LSlotMachine", "E_LLobby"};

// A layer whose name is not in the list leaves both the content and the layer count as they were.
bool Covers(const Ref<E_VMF_UI_Layer>& layer) { return item_screen::NamedIn(layer, kCoveringLayers); }

// One call of the screen: its code is mapped by Answered on the main loop.
template <class R, class Work>
void Send(C_LArsenalShield& screen, const std::string& operation, Work work) {
  // `operation` must be the string that was claimed, because it comes back to Answered, where it
  // chooses the branch, and to CallEnded, which ends the call under that name.
  CallAnswered<C_LArsenalShield, R>(screen, operation, std::move(work));
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalShield::SocketLink() {
  auto& o = *SocketO;
  // These handlers are bound to `this` and not to a Ref, so SocketUnlink has to take them off
  // again.
  o.SetArmor->Register({}, Bind<&C_LArsenalShield::SetArmor>(this));
  o.SetArmorInfo->Register({}, Bind<&C_LArsenalShield::SetArmorInfo>(this));
  o.SetArmorId->Register({}, Bind<&C_LArsenalShield::SetArmorId>(this));
  o.OnArmorChange->Register(Bind<&C_LArsenalShield::OnArmorChange>(this));
  item_screen::LinkLayers(o, this);
}

void C_LArsenalShield::SocketUnlink() {
  auto& o = *SocketO;
  // An empty SetArmor port means there is nothing left to unregister, so the method returns before
  // it touches the other ports.
  if (!o.SetArmor) return;
  o.SetArmor->UnRegister();
  o.SetArmorInfo->UnRegister();
  o.SetArmorId->UnRegister();
  o.OnArmorChange->UnRegister();
  item_screen::UnlinkLayers(o);
}

void C_LArsenalShield::OnComponentCreate() {
  // Listeners on the touch pad are bound through the component's own handle; OnComponentDestroy
  // builds the same bindings again so that RemoveListener can match them.
  Ref<C_LArsenalShield> self = GetComponent<C_LArsenalShield>();
  InitRenderTexture("ArsenalShield");
  PanelEvents(true);
  if (rotatePad) {
    rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenalShield::TpdRotateCharacterListener>(self));
    rotatePad->OnFingerUp->AddListener(Bind<&C_LArsenalShield::TapGunListener>(self));
  }
  AdsListeners(true);
}

void C_LArsenalShield::OnComponentDestroy() {
  ReleaseRenderTexture();
  // The package listener stops before the model is released, so a download that ends later does
  // not call DownloadProgress on a screen that is being taken down.
  StopModelListener();
  arsenalArmorInfo->model->Release();
  PanelEvents(false);
  if (rotatePad) {
    Ref<C_LArsenalShield> self = GetComponent<C_LArsenalShield>();
    rotatePad->OnFingerDrag->RemoveListener(Bind<&C_LArsenalShield::TpdRotateCharacterListener>(self));
    rotatePad->OnFingerUp->RemoveListener(Bind<&C_LArsenalShield::TapGunListener>(self));
  }
  AdsListeners(false);
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LArsenalShield::PanelEvents(bool add) {
  ArsenalArmorInfo& p = *arsenalArmorInfo;
  // The panel is a shared object that holds handlers bound to `this`. They are emptied on destroy,
  // so a panel that outlives the screen has nothing left to call.
  if (!add) {
    p.OnUnlockUpgrade = nullptr;
    p.OnUpgrade = p.OnUpgradeAll = p.OnPurchase = nullptr;
    p.OnEquipment = p.OnLock = nullptr;
    return;
  }
  p.OnUnlockUpgrade = Bind<&C_LArsenalShield::OnUnlockUpgrade>(this);
  p.OnUpgrade = Bind<&C_LArsenalShield::OnUpgrade>(this);
  p.OnUpgradeAll = Bind<&C_LArsenalShield::OnUpgradeAll>(this);
  p.OnEquipment = Bind<&C_LArsenalShield::OnEquipment>(this);
  p.OnPurchase = Bind<&C_LArsenalShield::OnPurchase>(this);
  p.OnLock = Bind<&C_LArsenalShield::OnLock>(this);
}

void C_LArsenalShield::AdsListeners(bool add) { item_screen::LinkAds(GetComponent<C_LArsenalShield>(), add); }

void C_LArsenalShield::OnComponentUpdate() {
  // A pinch scales the model only where the template offers the zoom.
  Pinch(Input::Touches(), itemRoot);
  // Redraws and video captions posted by events run here, ahead of this frame's own redraw and
  // model set-up.
  ExecuteOnMainThread.Drain();
  // Only a video this screen asked for opens the waiting upgrade it was asked for.
  for (int32_t cuts = tickets_.TakeOwed(); cuts > 0; --cuts) HandleUnlockUpgradeArmor(currentArmorId, true, true);
  if (refreshPending_) {
    // The flag is cleared before the redraw, so a refresh asked for during it is kept for the next
    // frame.
    refreshPending_ = false;
    if (itemInSD) SetArmorId(itemInSD->Id);
  }
  // Returns at once when no model is pending; otherwise it is tried again frame after frame until
  // the clone exists.
  SetUpPendingModel();
  TurnPreview();
}

void C_LArsenalShield::LateUpdate() { FollowPreview(); }

// ---- the armour shown --------------------------------------------------------------------------

void C_LArsenalShield::SetArmorInfo(Ref<CM::ArmorInfo> info) {
  // A null info leaves the view as it was. A real one has to arrive before SetArmor, which draws
  // at once and would otherwise look the armour up in the player's own account.
  if (!info) return;
  isOtherProfileView = true;
  armorInfo = std::move(info);
}

void C_LArsenalShield::SetArmorId(int32_t id) { SetArmor(ConfigDataHelper::GetArmorById(id)); }

void C_LArsenalShield::SetArmor(Armor armor) {
  itemInSD = std::move(armor);
  // A null armour clears itemInSD but leaves the picture standing. The later redraws test itemInSD
  // first, so they do nothing until another armour is set.
  if (!itemInSD || IsDestroyed()) return;
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  // A failed or empty answer keeps the last AccountInfo, so the armour is drawn in its last known
  // state and not as unowned.
  if (a && a->Data) AccountInfo = a->Data;
  // This call also sets armorInfo, which InitAccessoryLevel reads for the stars, so it has to come
  // before ShowModel.
  Ref<ArmorCellDto> cell = GetArmorItem(itemInSD->Id);
  arsenalArmorInfo->Show(cell, itemInSD, isOtherProfileView);
  ShowModel();
}

// Another armour's model goes before this one's comes from its package, at once or once the
// download has brought it; the same armour keeps its model across redraws.
void C_LArsenalShield::ShowModel() {
  InfoModel& m = *arsenalArmorInfo->model;
  if (m.currentId != itemInSD->Id) {
    // The handle is emptied before the object is destroyed, and temp and currentAPath are cleared
    // with it, so the preview does not go on following a model that is gone.
    if (m.itemClone) AssetsManager::DestroyGameObject(std::exchange(m.itemClone, {}));
    temp = nullptr;
    currentAPath = nullptr;
    arsenalArmorInfo->InitArmorBundle(itemInSD->Id, itemRoot);
  }
  // Without a package store there is no download to wait for: the screen works without its model.
  packageWait_.Wait(itemInSD->Id, Bind<&C_LArsenalShield::DownloadProgress>(GetComponent<C_LArsenalShield>()));
}

void C_LArsenalShield::StopModelListener() {
  packageWait_.Stop(Bind<&C_LArsenalShield::DownloadProgress>(GetComponent<C_LArsenalShield>()));
}

// Looks the id up in the player's own account and leaves the match in armorInfo as well as in the
// returned cell. With armours 3 and 7 owned, asking for 5 resets armorInfo and gives an unowned
// cell at level 0, while 7 gives that entry's state, level and upgrade time. If an id is listed
// twice, the later entry wins. For another player's armour the search is skipped and the info from
// SetArmorInfo is used as it stands.
Ref<ArmorCellDto> C_LArsenalShield::GetArmorItem(int32_t id) {
  if (!isOtherProfileView && AccountInfo && AccountInfo->ArmorInfos) {
    armorInfo = nullptr;
    for (const Ref<CM::ArmorInfo>& a : *AccountInfo->ArmorInfos)
      if (a && a->ArmorID == id) armorInfo = a;
  }
  if (!armorInfo) return New<ArmorCellDto>(id, false, CE::ArmorState::None, 0, DateTime(), 0);
  return New<ArmorCellDto>(id, true, armorInfo->ArmorState, armorInfo->Level, armorInfo->UpgradeTime, armorInfo->Ad);
}

void C_LArsenalShield::DownloadProgress(float value) {
  // The comparison is exact: 0.99 does nothing, and the steps below run when the caller passes
  // precisely 1.
  if (value != 1.0f || IsDestroyed()) return;
  InitAccessoryLevel();
  const bool marker =
      !isOtherProfileView && !arsenalArmorInfo->GetMaxUpgrade() && !arsenalArmorInfo->CheckArmorLocked();
  // The marker's state is settled before SetUpPendingModel runs, because that method reads
  // ActiveSelf to decide whether the marker should track the model.
  SetActive(targetIndicator, marker);
  if (marker)
    item_screen::SetButton<&C_LArsenalShield::UpgradeAllClicked>(targetIndicator, GetComponent<C_LArsenalShield>());
  // A package's model may come a frame later: the camera and the marker's follow wait for it.
  modelPending_ = true;
  // If the clone is already there the set-up finishes within this call; if not, modelPending_
  // stays on and OnComponentUpdate tries again.
  SetUpPendingModel();
  // A redraw can follow an upgrade that has just ended, so a count-down started by an earlier draw
  // is stopped here when no waiting upgrade is left.
  if (arsenalArmorInfo->haveTimeUnlockUpgrade)
    CountDown();
  else
    NoCountDown();
}

void C_LArsenalShield::SetUpPendingModel() {
  Ref<GameObject> model = arsenalArmorInfo->GetItemClone();
  // The flag limits the set-up to one run per finished package, and the model check makes it wait
  // for the clone. Both are needed, as a redraw of the same armour finds its old clone still in
  // place.
  if (!modelPending_ || !model) return;
  modelPending_ = false;
  temp = model->GetTransform();
  currentAPath = model->GetComponent<C_TPSAccessoryPath>();
  // A model without a C_TPSAccessoryPath is still set up below; it just has no node for the marker
  // to ride.
  if (currentAPath && targetIndicator && targetIndicator->GetGameObject()->ActiveSelf())
    item_screen::TrackNode(targetIndicator, currentAPath->Full, ContentObj, cameraRender);
  arsenalArmorInfo->SetUpModelAccessory(itemRoot);
}

void C_LArsenalShield::InitAccessoryLevel() {
  // An unowned armour has no armorInfo and so no level; the stars are then left untouched.
  if (!armorInfo || !accessoryLevel) return;
  accessoryLevel->SetMaxLevel(kStars);
  accessoryLevel->EnableLevel(armorInfo->Level, true, false, false);
}

// The waiting upgrade's count-down, once a second on the server clock, and the time one video
// cuts from it on the video button.
void C_LArsenalShield::CountDown() {
  unlock_.Start<&C_LArsenalShield::CountDownSuccess>(*this, arsenalArmorInfo->upgradeNextTime,
                                                     arsenalArmorInfo->GetNextValueText(), upgradeText);
}

void C_LArsenalShield::NoCountDown() { unlock_.Stop(*this, arsenalArmorInfo->GetNextValueText()); }

void C_LArsenalShield::OnArmorChange(List<Ref<CM::ArmorInfo>>) {
  // The list sent with the event is not used, since Redraw reads the account itself; that is why
  // CountDownSuccess can pass nullptr. Posting keeps the redraw out of the publisher's call.
  ExecuteOnMainThread.Post(Bind<&C_LArsenalShield::Redraw>(this));
}

void C_LArsenalShield::Redraw() {
  if (itemInSD) SetArmorId(itemInSD->Id);
}

// ---- actions -----------------------------------------------------------------------------------

void C_LArsenalShield::OnUpgrade(int32_t id, bool byCash) {
  // A level for cash runs through the upgrade popup, with its success rate and materials.
  if (byCash) {
    SocketO->ShowPopupUpgrade->Publish(id, CE::AccessoryType::Undefined, CollectItemType::Armor);
    return;
  }
  HandleUpgradeArmor(id, false);
}

void C_LArsenalShield::OnUnlockUpgrade(int32_t id, bool byCash, bool byAds) {
  if (!byAds) return HandleUnlockUpgradeArmor(id, byCash, false);
  // The reward arrives in a later frame, where OnComponentUpdate sends the cut, so the id is kept
  // until then. The byCash choice plays no part on this path.
  currentArmorId = id;
  AdsButtonClicked();
}

void C_LArsenalShield::HandlePurchaseArmor(int32_t itemID, bool byCash) {
  // The claim comes before the loading cover: a refused claim returns without publishing
  // ShowLoading, which would otherwise have no answer of its own to end it.
  if (!Claim("BuyArmor")) return;
  SocketO->ShowLoading->Publish();
  Send<RS::BuyArmorResponseData>(*this, "BuyArmor",
                                 PortCall<&SocketI_LArsenalShield::BuyArmor>(SocketI, itemID, byCash));
}

void C_LArsenalShield::HandleEquipArmor(int32_t itemID) {
  if (!Claim("EquipArmor")) return;
  SocketO->ShowLoading->Publish();
  Send<RS::EquipArmorResponseData>(*this, "EquipArmor", PortCall<&SocketI_LArsenalShield::EquipArmor>(SocketI, itemID));
}

void C_LArsenalShield::HandleUpgradeArmor(int32_t itemID, bool byCash) {
  // The tap guard comes before the claim, so a dropped press does not leave behind a claim that no
  // call would end.
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeArmorTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeArmor")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeArmorRequestData>(itemID, byCash);
  Send<RS::UpgradeArmorResponseData>(*this, "UpgradeArmor",
                                     PortCall<&SocketI_LArsenalShield::UpgradeArmor>(SocketI, request));
}

// The second parameter is not read: the upgrade-all request carries the armour's id alone.
void C_LArsenalShield::HandleUpgradeAllArmor(int32_t itemID, bool) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeAllArmorTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeAllArmor")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeAllArmorRequestData>(itemID);
  Send<RS::UpgradeAllArmorResponseData>(*this, "UpgradeAllArmor",
                                        PortCall<&SocketI_LArsenalShield::UpgradeAllArmor>(SocketI, request));
}

void C_LArsenalShield::HandleUnlockUpgradeArmor(int32_t itemID, bool byCash, bool byAds) {
  // A paid video's cut is not a tap: the guard only measures the gold unlock's taps.
  if (!byAds && VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeArmorTimeClick, kTapGuard)) return;
  if (!Claim("UnlockUpgradeArmor")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeArmorRequestData>(itemID, byCash, byAds);
  Send<RS::UnlockUpgradeArmorResponseData>(*this, "UnlockUpgradeArmor",
                                           PortCall<&SocketI_LArsenalShield::UnlockUpgradeArmor>(SocketI, request));
}

void C_LArsenalShield::Answered(const std::string& operation, ReturnCode code) {
  // Equipping is handled ahead of the general refusal below, so a refused equip ends with neither
  // a message nor a redraw.
  if (operation == "EquipArmor") {
    if (code == ReturnCode::OK && itemInSD) SetArmorId(itemInSD->Id);
    return;
  }
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  if (operation == "BuyArmor") {
    SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
    // A purchase redraws right here and does not wait for the armour-changed event, as the
    // upgrades do.
    if (itemInSD) SetArmorId(itemInSD->Id);
    return;
  }
  // A level gained: the effect shows; the panel is redrawn by the armour-changed event.
  SetActive(effectUpgrade, true);
}

void C_LArsenalShield::AdsButtonClicked() {
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("AdClick");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  const auto kind = static_cast<AdmobManager::RewardedVideoType>(kUnlockUpgradeVideo);
  // With a video loaded or a free one left, a ticket is asked for now. Otherwise the video is
  // merely requested and no ticket is taken, so the player has to press again once it has loaded.
  if (ads->RewardVideoIsLoaded() || Config::FreeAdRemain >= 1) return tickets_.Ask(*ads, kind, this);
  OnVideoRequest();
  ads->RequestRewardedVideo(kind);
}

// A video being loaded stops the shared time-cut caption; the button reads so with its spinner.
void C_LArsenalShield::VideoLoading() { item_screen::ShowVideoLoading(upgradeText, loadingObj, nullptr); }

void C_LArsenalShield::VideoLoaded() { SetActive(loadingObj, false); }

void C_LArsenalShield::VideoFailed() { item_screen::ShowVideoFailed(upgradeText, loadingObj); }

void C_LArsenalShield::UpgradeAllClicked() {
  arsenalArmorInfo->ShowUpgradeALl(true);
  SetActive(targetIndicatorCheck, true);
}

void C_LArsenalShield::TapGunListener() {
  // Another player's armour and one at its top level have no marker, so there is no upgrade-all
  // view to leave.
  if (isOtherProfileView || arsenalArmorInfo->GetMaxUpgrade()) return;
  arsenalArmorInfo->ShowUpgradeALl(false);
  SetActive(targetIndicatorCheck, false);
}

// ---- layers over the screen --------------------------------------------------------------------

void C_LArsenalShield::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  // Layers are counted because they can stack. With the quest layer open (1) and the chat over it
  // (2), closing the chat gives 1 and the content stays hidden; closing the quest gives 0 and it
  // returns.
  ++layerStack;
  SetActive(ContentObj, false);
}

void C_LArsenalShield::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!Covers(layer)) return;
  // The count stops at 0. Closing a layer that was opened before this screen listened would
  // otherwise make it -1, and the test for 0 below would fail.
  if (layerStack > 0) --layerStack;
  if (layerStack == 0) SetActive(ContentObj, true);
}

void C_LArsenalShield::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // Reacts when the layer brought back is this screen itself, which then lies uncovered, so the
  // count starts again from 0.
  if (!layer || layer->GetGameObject() != GetGameObject()) return;
  layerStack = 0;
  SetActive(ContentObj, true);
}

// ---- template ----------------------------------------------------------------------------------

void E_LArsenalShield::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  const std::string path = LayerTemplates::PathOf("E_LArsenalShield");
  // A path that is already registered keeps its builder, so calling this again changes nothing.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalShield");
    Ref<::C_LArsenalShield> s = root->AddComponent<::C_LArsenalShield>();
    ArsenalArmorInfo& p = *s->arsenalArmorInfo;
    s->ContentObj = item_screen::Content(root);
    // The camera rig and ItemRoot hang under the root and not under ContentObj, so hiding the
    // content for a covering layer leaves them active.
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {800, 800})->AddComponent<RawImage>();
    s->rotatePad = Part(s->ContentObj, "RotatePad", {0, 0}, {800, 800})->AddComponent<UISimpleTouchPad>();
    s->targetIndicator = LayerTemplates::AddButton(s->ContentObj, "Full", Str(""));
    LayerTemplates::Place(s->targetIndicator->GetGameObject(), {0, 200}, {80, 80});
    s->targetIndicator->GetGameObject()->AddComponent<TargetIndicator>();
    s->targetIndicatorCheck = Part(s->targetIndicator->GetGameObject(), "Checkmark", {0, 0}, {40, 40});
    s->targetIndicatorCheck->SetActive(false);

    Ref<GameObject> info = Part(s->ContentObj, "Info", {-500, 100}, {700, 700});
    p.nameTxt = Label(info, "Name", {0, 320});
    // The rows hold references to the panel's own fields, so BarRow fills the panel itself and not
    // copies.
    struct {
      WeaponAbility& row;
      const char* name;
    } rows[] = {{p.damageHead, "Head"},         {p.damageBody, "Body"},       {p.damageAutopodium, "Limbs"},
                {p.damageHeadPVE, "HeadPVE"},   {p.damageBodyPVE, "BodyPVE"}, {p.damageAutopodiumPVE, "LimbsPVE"},
                {p.reliability, "Reliability"}, {p.upgradeInfo, "Level"}};
    float y = 250;
    for (auto& r : rows) {
      item_screen::BarRow(r.row, info, r.name, y);
      y -= 55;
    }
    // After eight rows in steps of 55 from 250, y is -190; the lock border takes that place and
    // the stars go 60 lower, at -250.
    p.LockInfo.borderObj = Part(info, "LockBorder", {0, y}, {600, 50});
    Ref<GameObject> stars = Part(info, "Stars", {0, y - 60}, {300, 40});
    s->accessoryLevel = stars->AddComponent<AccessoryLevel>();
    for (int32_t i = 0; i < C_LArsenalShield::kStars; ++i) {
      // For i from 0 to 4 the x values are -120, -60, 0, 60 and 120, which centres five stars;
      // another kStars needs another start value.
      Ref<GameObject> place = Part(stars, "Star", {-120.0f + 60.0f * static_cast<float>(i), 0}, {50, 50});
      s->accessoryLevel->levels.push_back(Part(place, "On", {0, 0}, {50, 50})->AddComponent<Image>());
    }

    // The panel's buttons, groups and texts by slot.
    Ref<GameObject> panel = Part(s->ContentObj, "Buttons", {500, -200}, {800, 500});
    p.byGroup = Part(panel, "BuyGroup", {0, 150}, {800, 150});
    p.upgradeGroup = Part(panel, "UpgradeGroup", {0, 0}, {800, 150});
    p.upgradeAllGroup = Part(panel, "UpgradeAllGroup", {0, -150}, {800, 150});
    p.upgradeAllGroup->SetActive(false);
    p.anvilObj = Part(p.upgradeGroup, "Anvil", {0, 60}, {60, 60});
    // Fills p.buttons and p.buttonText, so the lines below that index them by slot have to come
    // after it.
    item_screen::SlotParts(panel, p.byGroup, p.upgradeGroup, p.upgradeAllGroup, p.buttonGroup, p.buttons, p.buttonText,
                           ArsenalArmorInfo::kUpgradeAllText);
    p.lockObj = Part(p.buttons[ArsenalArmorInfo::kCashBuy]->GetGameObject(), "Lock", {40, 0}, {30, 30});
    p.lockObj->SetActive(false);
    // Points at the panel's own caption, so the count-down and the video states write to the same
    // label.
    s->upgradeText = p.buttonText[ArsenalArmorInfo::kVideoCaptionText];
    s->loadingObj = Part(p.buttons[ArsenalArmorInfo::kVideoUnlock]->GetGameObject(), "Loading", {40, 0}, {30, 30});
    s->loadingObj->SetActive(false);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->effectUpgrade->SetActive(false);
    p.model->assetBundleLoading =
        Part(s->ContentObj, "Download", {0, -350}, {400, 20})->AddComponent<AssetBundleLoading>();
    p.model->assetBundleLoading->GetGameObject()->SetActive(false);

    Ref<::E_LArsenalShield> entity = root->AddComponent<::E_LArsenalShield>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
