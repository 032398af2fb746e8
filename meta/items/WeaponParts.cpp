/*
 * Runs the screen that shows a weapon's parts, together with its ammunition panel, special-upgrade
 * texts, template and route. A weapon given to SetWeapon goes to LoadModel, and DonwloadProgress
 * then fills in levels, ammunition, markers and rows. Choosing a part goes through SetAction,
 * which moves the camera and lets ViewUpdate and ShowPanel pick the buttons; these start server
 * calls whose answers play an effect or queue a refresh. The steps share weaponInSD, weaponInfo,
 * accessoryLevel, accessoryType and panel. Weapon-change and ad callbacks enter through
 * ExecuteOnMainThread, so their work runs inside OnComponentUpdate.
 */
#include "meta/items/WeaponParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Controller.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/items/ItemScreenCall.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/UpgradeSuccess.h"
#include "meta/items/WeaponScreen.h"
#include "meta/preview/PreviewWidgets.h"
#include "meta/preview/Render3D.h"
#include "services/RequestResponeHandler.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/DataQuestKinds.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/router/ArsenalRoutes.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/SkillInfo.h"
#include "ui/screens/hub/WeaponAbility.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The four macros are the parameters of the include that follows them, so they have to be set
// before it and describe the same set.
#define SHOREHOLD_UI_SET SocketI_LArsenalAccessoryAmmo
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_LArsenalAccessoryAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LArsenalAccessoryAmmo
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_LArsenalAccessoryAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
namespace CM = weapon_parts::CM;
namespace CE = weapon_parts::CE;
namespace RS = weapon_parts::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using item_screen::SetActive;
using weapon_parts::Answer;

namespace weapon_parts {
namespace {

// A part has two names: node is its point on the model's accessory path, marker the name of its
// button in the template. The first eight rows differ between the two columns, so a name must be
// looked up in the right one: PartOfNode("ON") gives Scope, while PartOfMarker("ON") gives
// Undefined.
struct PartRow {
  CE::AccessoryType part;
  const char* node;
  const char* marker;
};

// The marker names have to stay equal to the names the template gives its marker buttons, and the
// node names to those BuildMarkers lists. A name that matches no row turns into Undefined, which
// leaves a button unwired or a node without a marker.
constexpr PartRow kParts[] = {
    {CE::AccessoryType::Muzzle, "DN", "Muzzle"},     {CE::AccessoryType::Ammo, "D", "Ammo"},
    {CE::AccessoryType::Body, "TS", "Body"},         {CE::AccessoryType::Grip, "BS", "Grip"},
    {CE::AccessoryType::Scope, "ON", "Scope"},       {CE::AccessoryType::Magazine, "BD", "Magazine"},
    {CE::AccessoryType::Thermal, "TN", "Thermal"},   {CE::AccessoryType::Silencer, "GT", "Silencer"},
    {CE::AccessoryType::Rocket, "Rocket", "Rocket"}, {CE::AccessoryType::Poison, "Poison", "Poison"},
    {CE::AccessoryType::Fire, "Fire", "Fire"},       {CE::AccessoryType::Full, "Full", "Full"},
};

}  // namespace

// Searches the table by path node; an unknown name, such as the whole-gun node "TT", gives
// Undefined.
CE::AccessoryType PartOfNode(const std::string& node) {
  for (const PartRow& r : kParts)
    if (node == r.node) return r.part;
  return CE::AccessoryType::Undefined;
}

// Searches the table by marker name. WireMarker, EnableType and the template's level rows depend
// on it, so renaming a marker object changes which part it stands for.
CE::AccessoryType PartOfMarker(const std::string& marker) {
  for (const PartRow& r : kParts)
    if (marker == r.marker) return r.part;
  return CE::AccessoryType::Undefined;
}

// The reverse lookup, used to aim the camera. A part without a row falls back to "TT", the node
// TapGunListener returns to when nothing is selected.
const char* NodeOf(CE::AccessoryType part) {
  for (const PartRow& r : kParts)
    if (r.part == part) return r.node;
  return "TT";
}

}  // namespace weapon_parts

namespace {

// The layers that cover the whole screen while they are open; the supporter screen closing counts
// too, though its opening does not.
constexpr const char* kCoveringLayers[] = {"E_LArsenal", "E_LArsenalTurret", "E_LLeaderBoard", "E_LMailBox",
                                           "E_LProfile", "E_LQuest",         "E_LShopCash",    "E_LSetting",
                                           "E_LBattle",  "E_LFriend",        "E_LUIChat",      "E_LSlotMachine"};

// Part numbers are sent to the server and also index the level lists, where part n sits at n - 1.
int32_t PartValue(CE::AccessoryType part) { return static_cast<int32_t>(part); }

template <auto M>
void SetButton(const Ref<Button>& button, const Ref<C_LArsenalAccessory>& screen) {
  item_screen::SetButton<M>(button, screen);
}

void Clear(const Ref<Button>& button) {
  if (button) button->onClick.RemoveAllListeners();
}

template <CE::AccessoryType P>
void WirePart(const Ref<Button>& button, const Ref<C_LArsenalAccessory>& screen) {
  SetButton<&C_LArsenalAccessory::VPartClicked<P>>(button, screen);
}

// A marker's button selects the part its name gives; any other name leaves the button as it is.
void WireMarker(const Ref<Button>& button, const Ref<C_LArsenalAccessory>& screen) {
  using P = CE::AccessoryType;
  // The part is known at run time but the handler takes it as a template argument, so the switch
  // turns one into the other. A new part needs a case here besides its row in the table.
  switch (weapon_parts::PartOfMarker(button->GetGameObject()->Name())) {
    case P::Muzzle:
      return WirePart<P::Muzzle>(button, screen);
    case P::Ammo:
      return WirePart<P::Ammo>(button, screen);
    case P::Body:
      return WirePart<P::Body>(button, screen);
    case P::Grip:
      return WirePart<P::Grip>(button, screen);
    case P::Scope:
      return WirePart<P::Scope>(button, screen);
    case P::Magazine:
      return WirePart<P::Magazine>(button, screen);
    case P::Thermal:
      return WirePart<P::Thermal>(button, screen);
    case P::Silencer:
      return WirePart<P::Silencer>(button, screen);
    case P::Rocket:
      return WirePart<P::Rocket>(button, screen);
    case P::Poison:
      return WirePart<P::Poison>(button, screen);
    case P::Fire:
      return WirePart<P::Fire>(button, screen);
    case P::Full:
      return WirePart<P::Full>(button, screen);
    default:
      return;
  }
}

}  // namespace

// Expands to one SetButton call per index, so button 0 gets VStatClicked<0>, button 1 gets
// VStatClicked<1> and so on up to 13. The handlers carry their index in their type and need no
// captured state.
template <int... I>
void WireStatButtons(const std::array<Ref<Button>, 14>& buttons, const Ref<C_LArsenalAccessory>& screen,
                     std::integer_sequence<int, I...>) {
  (SetButton<&C_LArsenalAccessory::VStatClicked<I>>(buttons[I], screen), ...);
}

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalAccessory::OnComponentAwake() {
  // This is the state with no part selected. ViewUpdate swaps the two groups for the player's own
  // weapon, and TapGunListener swaps them back.
  SetActive(upgradeGroup, false);
  SetActive(buttonGroup, true);
}

void C_LArsenalAccessory::SocketLink() {
  auto& o = *SocketO;
  weapon_screen::LinkWeaponMessages(o, this);
  o.OnWeaponChange->Register(Bind<&C_LArsenalAccessory::OnWeaponChange>(this));
  o.OnWeaponChange2->Register(Bind<&C_LArsenalAccessory::OnWeaponChange2>(this));
  o.OnBack->Register(Bind<&C_LArsenalAccessory::OnBack>(this));
  o.TutEvent->Register(Bind<&C_LArsenalAccessory::OnTutEvent>(this));
}

void C_LArsenalAccessory::SocketUnlink() {
  auto& o = *SocketO;
  // SetWeapon stands for the whole set here: when it is gone, the other messages are not touched
  // either.
  if (!o.SetWeapon) return;
  weapon_screen::UnlinkWeaponMessages(o);
  o.OnWeaponChange->UnRegister();
  o.OnWeaponChange2->UnRegister();
  o.OnBack->UnRegister();
  o.TutEvent->UnRegister();
}

void C_LArsenalAccessory::OnComponentCreate() {
  Ref<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>();
  // Called once by hand, since the listener added further down hears just the later changes of the
  // graphics level.
  OnGraphicChanged();
  // The weapon is drawn at the full configured size, on a 16-bit depth buffer.
  item_screen::MakePreview(camera.cameraRender, iconRender, renderTexture, "ArsenalAccessory",
                           Config::GetRenderTextureSizeInAccessory(), 16);
  weapon_screen::LinkPanel(*arsenalWeaponInfo, buyAmmoButton, self);
  PadListeners(true);
  SetButton<&C_LArsenalAccessory::NextScopeClicked>(nextButton, self);
  SetButton<&C_LArsenalAccessory::PreScopeClicked>(preButton, self);
  SetButton<&C_LArsenalAccessory::ViewUpgradeClicked>(viewUpgradeButton, self);
  SetButton<&C_LArsenalAccessory::ViewWeapon>(viewButton, self);
  SetButton<&C_LArsenalAccessory::AdsButtonClicked>(adsButton, self);
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRequest.AddListener(Bind<&C_LArsenalAccessory::OnVideoRequest>(self));
    ads->OnVideoLoaded.AddListener(Bind<&C_LArsenalAccessory::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&C_LArsenalAccessory::OnVideoFailedToLoad>(self));
  }
  WireStatButtons(buttonGroups, self, std::make_integer_sequence<int, 14>());
  Config::OnGraphicChange.AddListener(Bind<&C_LArsenalAccessory::OnGraphicChanged>(self));
  // The skill lines read the configuration once; the weapon marks its own skills.
  if (C_SkillInfo) C_SkillInfo->Init();
  // The camera starts at the whole-gun view, which fits a screen that opens with no part selected.
  camera.PathMove("TT");
  if (needBuyAmmo && buyAmmoButton && buyAmmoButton->IsActiveAndEnabled()) StartCoroutine(PressBuyAmmoLater());
}

// Takes back what OnComponentCreate and LoadModel registered outside this component: the graphics
// event, the touch pad, the ad manager and the model source. A listener added in one of those
// places needs its removal here, built from the same method and object.
void C_LArsenalAccessory::OnComponentDestroy() {
  Config::OnGraphicChange.RemoveListener(
      Bind<&C_LArsenalAccessory::OnGraphicChanged>(GetComponent<C_LArsenalAccessory>()));
  PadListeners(false);
  item_screen::ReleasePreview(camera.cameraRender, iconRender, renderTexture);
  arsenalWeaponInfo->OnEquipment = nullptr;
  arsenalWeaponInfo->OnPurchase = nullptr;
  arsenalWeaponInfo->OnLock = nullptr;
  // Markers may have been destroyed one by one by OnGenerateTargetIndicatorError, so each is
  // tested before its button is cleared.
  for (const Ref<GameObject>& m : targetIndicatorPrefabs)
    if (m && !m->IsDestroyed())
      if (Ref<Button> b = m->GetComponent<Button>()) Clear(b);
  // listeningTo_ holds the id of the weapon whose download is being watched, with 0 meaning none.
  if (source_ && listeningTo_ != 0)
    source_->RemoveListener(MenuModelKind::Weapon, listeningTo_, Bind<&C_LArsenalAccessory::DonwloadProgress>(this));
  Clear(viewUpgradeButton);
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    Ref<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>();
    ads->OnVideoRequest.RemoveListener(Bind<&C_LArsenalAccessory::OnVideoRequest>(self));
    ads->OnVideoLoaded.RemoveListener(Bind<&C_LArsenalAccessory::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.RemoveListener(Bind<&C_LArsenalAccessory::OnVideoFailedToLoad>(self));
  }
  for (const Ref<Button>& b : buttonGroups) Clear(b);
  SocketI->Dispose();
  SocketO->Dispose();
}

// Adds or removes the same three bindings, depending on the flag. A listener put in one half has
// to be put in the other as well, or it stays on the pad after the screen is destroyed. Without a
// pad nothing happens.
void C_LArsenalAccessory::PadListeners(bool add) {
  if (!rotatePad) return;
  Ref<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>();
  UISimpleTouchPad& pad = *rotatePad;
  if (add) {
    pad.OnFingerDrag->AddListener(Bind<&C_LArsenalAccessory::TpdRotateCharacterListener>(self));
    pad.OnFingerUp->AddListener(Bind<&C_LArsenalAccessory::TapGunListener>(self));
    pad.OnDragEnd->AddListener(Bind<&C_LArsenalAccessory::OnDragEnd>(self));
    return;
  }
  pad.OnFingerDrag->RemoveListener(Bind<&C_LArsenalAccessory::TpdRotateCharacterListener>(self));
  pad.OnFingerUp->RemoveListener(Bind<&C_LArsenalAccessory::TapGunListener>(self));
  pad.OnDragEnd->RemoveListener(Bind<&C_LArsenalAccessory::OnDragEnd>(self));
}

void C_LArsenalAccessory::OnGraphicChanged() {
  const int level = QualitySettings::GetQualityLevel();
  // Quality level 0 turns the light off, levels 1 and 2 turn it on, and a level outside that range
  // leaves it as it was.
  if (LightObj && level >= 0 && level <= 2) LightObj->SetActive(level != 0);
}

void C_LArsenalAccessory::OnComponentUpdate() {
  camera.UpdateScale(Input::Touches());
  // Actions queued while one runs wait for the next update.
  std::vector<std::function<void()>> ready;
  {
    // The queue is swapped out under the lock and run after the lock is released. An action may
    // queue another one, as the one from OnWeaponChange does, and locking the same std::mutex
    // again on this thread would be undefined behaviour, typically a hang.
    std::lock_guard<std::mutex> lock(queueMutex_);
    ready.swap(queue_);
  }
  for (auto& action : ready) {
    // An earlier action of the same batch may have destroyed the screen, so the test is repeated
    // before each one; the rest of the batch is then dropped.
    if (IsDestroyed()) return;
    action();
  }
  camera.UpdateView(Time::DeltaTime(), Input::TouchCount());
}

// Can be called from any thread: the lock covers just the append, and the action runs in a later
// OnComponentUpdate. Actions that use the screen should hold it weakly, as the callers here do,
// because it may be gone by then.
void C_LArsenalAccessory::ExecuteOnMainThread(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(action));
}

// ---- the weapon shown --------------------------------------------------------------------------

void C_LArsenalAccessory::SetWeaponInfo(Ref<CM::WeaponInfo> info) {
  if (!info) return;
  // While this flag is set the screen shows somebody else's weapon: ShowPanel offers no prices,
  // the ammunition button and scope arrows stay hidden, and ShowUnlockUpgrade does nothing. A null
  // record is ignored and leaves the mode alone.
  isOtherProfileView = true;
  weaponInfo = std::move(info);
}

void C_LArsenalAccessory::SetWeapon(Weapon weapon) {
  // The true asks for a full set-up with every marker, as opposed to a refresh that keeps the
  // present selection in view.
  SetWeapon2(weapon, true);
  if (!weapon) return;
  if (C_SkillInfo) C_SkillInfo->ShowItem(weapon);
  if (uIEnableByWeaponMode) uIEnableByWeaponMode->SetEnable(ConfigDataHelper::IsShoreHoldWeapon(weapon->Id));
}

Str C_LArsenalAccessory::GetLayerName() const { return weapon_screen::LayerNameOf(weaponInSD); }

// Builds the cell shown by the stat panel from AccountInfo and events, so ReadAccount has to have
// filled both first.
Ref<WeaponCellDto> C_LArsenalAccessory::GetWeaponItem(const Weapon& weapon) {
  return weapon_screen::CellFromAccount(weapon, AccountInfo, events, isOtherProfileView, weaponInfo);
}

// Common path of a new weapon and of a refresh. The order matters: the weapon is stored first, the
// account is read next, the stat panel is filled from both, and LoadModel comes last because it
// may run straight through to DonwloadProgress, which relies on all of them.
void C_LArsenalAccessory::SetWeapon2(const Weapon& weapon, bool initAccessory) {
  if (!weapon || IsDestroyed()) return;
  weaponInSD = weapon;
  weapon_screen::ReadAccount(*SocketI, AccountInfo, events);
  arsenalWeaponInfo->Show(GetWeaponItem(weaponInSD), weaponInSD, true);
  if (arsenalWeaponInfo->CheckWeaponLocked()) ShowUnlockUpgrade(Part::Undefined);
  // Remembered because the model can arrive long after this call, and DonwloadProgress has to know
  // then which kind of set-up was asked for.
  initAccessoryCache_ = initAccessory;
  LoadModel();
}

// Brings the model for weaponInSD and ends in DonwloadProgress(1), at once or when the package or
// template arrives. The weapon must be set; both callers test it. A missing package leads to a
// watched download, a model already standing is reused, and otherwise a template is requested.
void C_LArsenalAccessory::LoadModel() {
  if (!source_) source_ = MenuModelSource::Active();
  const int32_t id = weaponInSD->Id;
  // Without a model source the screen is still filled in, just with no model and so with no
  // markers built.
  if (!source_) return DonwloadProgress(1);
  // The old weapon's model is destroyed together with the two references into it, the stat panel's
  // object and the camera's path, so that neither is followed after the model is gone.
  if (modelWeaponId != id && weaponModel) {
    EngineObject::Destroy(weaponModel);
    weaponModel = nullptr;
    arsenalWeaponInfo->weaponObj = nullptr;
    camera.currentAPath = nullptr;
  }
  // Weapons 26 and 38 come with the app.
  const bool packaged = id == 26 || id == 38;
  if (!packaged && !source_->HavePackage(MenuModelKind::Weapon, id)) {
    // At most one download is watched at a time. Going from weapon 5 to weapon 7, for example,
    // removes the listener for 5, adds one for 7 and stores 7; a repeated call for 7 adds no
    // second listener.
    if (listeningTo_ != id) {
      if (listeningTo_ != 0)
        source_->RemoveListener(MenuModelKind::Weapon, listeningTo_,
                                Bind<&C_LArsenalAccessory::DonwloadProgress>(this));
      source_->AddListener(MenuModelKind::Weapon, id, Bind<&C_LArsenalAccessory::DonwloadProgress>(this));
      listeningTo_ = id;
    }
    // The package is fetched unless its download runs already (without network nothing starts).
    if (!source_->HaveDownload(MenuModelKind::Weapon, id)) source_->Download(MenuModelKind::Weapon, id);
    return;
  }
  // The same weapon with its model in place needs no new template; a refresh goes straight on to
  // filling in the panels.
  if (modelWeaponId == id && weaponModel) return DonwloadProgress(1);
  // Set before the template is asked for. DonwloadProgress returns to LoadModel while this id
  // differs from the shown weapon's, so if a template came back null and the id were still the old
  // one, the two would call each other without end.
  modelWeaponId = id;
  // The delivery holds the screen weakly and carries the id it was requested for, so a template
  // that comes after the screen has closed, or after another weapon was chosen, has no effect.
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  auto deliver = [self, id](Ref<GameObject> prefab) {
    if (auto s = self.lock(); s && !s->IsDestroyed()) s->OnModelTemplate(id, std::move(prefab));
  };
  if (packaged) return deliver(source_->Packaged(MenuModelKind::Weapon, id, 0));
  source_->FromPackage(MenuModelKind::Weapon, id, deliver);
}

void C_LArsenalAccessory::OnModelTemplate(int32_t weaponId, Ref<GameObject> prefab) {
  // A template for a weapon no longer shown is dropped.
  if (!weaponInSD || weaponInSD->Id != weaponId) return;
  // A second delivery for the same weapon does not create a second model, and a null template
  // still continues below so that the screen is filled in without one.
  if (prefab && !weaponModel) {
    weaponModel = EngineObject::Instantiate(prefab);
    // The stat panel holds the screen's model and stands it at the parts view's pose.
    arsenalWeaponInfo->weaponObj = weaponModel;
    arsenalWeaponInfo->SetUpModelAccessory(camera.weaponRoot);
  }
  DonwloadProgress(1);
}

// Serves both as the download listener and as the common last step of loading. Any value other
// than 1 is ignored, so a running download changes nothing on the screen. The levels are computed
// before EnableType and the rows read them.
void C_LArsenalAccessory::DonwloadProgress(float value) {
  if (value != 1 || !weaponInSD || IsDestroyed()) return;
  // A package that just arrived: its model first.
  if (source_ && !weaponModel && modelWeaponId != weaponInSD->Id &&
      source_->HavePackage(MenuModelKind::Weapon, weaponInSD->Id))
    return LoadModel();
  ValidateLevels();
  InitAmmo();
  EventHandle();
  SetActive(targetIndicatorPanelRect, true);
  // The stat panel shows and reveals the parts on the screen's own model.
  arsenalWeaponInfo->weaponObj = weaponModel;
  if (initAccessoryCache_) arsenalWeaponInfo->InitAccessory(false);
  if (initAccessoryCache_) {
    // A full set-up shows the connecting lines again and, if the model carries an accessory path,
    // places the markers on it and moves the camera to the whole gun.
    SetActive(lineGroupPanelRect, true);
    if (weaponModel) {
      camera.currentAPath = weaponModel->GetComponent<C_TPSAccessoryPath>();
      if (camera.currentAPath) {
        BuildMarkers();
        camera.PathMove("TT");
      }
    } else if (CheckUpgradeFull()) {
      // With no model there are no markers to build, but a weapon with nothing left to upgrade
      // still loses its Full marker and line.
      OnGenerateTargetIndicatorError(GetTargetIndicatorPrefabByName("Full"), "Full", false);
    }
  }
  // EnableType runs first because it yields the list of locked parts that the level rows need.
  // With the remembered flag false it shows just the selected part's marker.
  InitAccessoryLevel(EnableType(accessoryType, true, initAccessoryCache_).second);
}

// Shows the discount sign while the stat panel reports a discount and, if that has an end time,
// counts down to it. When the count ends, UpdatePrice reads the prices again and comes back here,
// which hides the sign or starts the next count.
void C_LArsenalAccessory::EventHandle() {
  const bool discount = arsenalWeaponInfo->GetDiscountWeaponEvent() != 0;
  SetActive(eventObject, discount);
  if (!discount || !IsActiveAndEnabled()) return;
  const DateTime end = arsenalWeaponInfo->GetTimeEndEvent();
  // The minimum date means that the event has no end to count down to.
  if (end == DateTime::MinValue()) return;
  // This ends the wait countdowns of ShowPanel too, so their handles are emptied along with it;
  // StopWaitTasks would otherwise be left with handles to tasks that no longer run.
  StopAllCoroutines();
  countdown_.Reset();
  videoTime_.Reset();
  if (countDownText)
    StartCoroutine(ConfigDataHelper::CountDown(end, New<UiTextCountdown>(countDownText),
                                               Bind<&C_LArsenalAccessory::UpdatePrice>(this), Str("")));
}

// Offers the download of a weapon's package when it is not ready yet. Without a connection nothing
// is offered, and an unanswered file query counts as a null list. The status is passed on
// unchanged: a purchase gives false, equipping gives true.
void C_LArsenalAccessory::CheckAssetBundle(int32_t weaponId, bool status) {
  // These two weapons' first-person models are built in.
  if (weaponId == 26 || weaponId == 38 || ConfigDataHelper::NoInternet()) return;
  const Str name = AssetBundleCheck::WeaponPackage(weaponId);
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(name, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(name, status, Action());
}

// Runs when a discount ends. The cell is built anew from the account data already held, so the
// server is not asked and the model is not touched.
void C_LArsenalAccessory::UpdatePrice() {
  if (!weaponInSD || IsDestroyed()) return;
  arsenalWeaponInfo->Show(GetWeaponItem(weaponInSD), weaponInSD, true);
  if (arsenalWeaponInfo->CheckWeaponLocked()) ShowUnlockUpgrade(Part::Undefined);
  EventHandle();
}

void C_LArsenalAccessory::ValidateLevels() {
  // Starts from a new list each time, so levels of a weapon shown earlier cannot remain. Without
  // an owned record the list stays empty, and readers have to check its size before indexing it.
  accessoryLevel = NewList<int32_t>();
  if (weaponInfo) ExtendedPlayerData::ValidateAccessoryLevel(weaponInfo, accessoryLevel);
}

// Rebuilds the screen for the weapon it already shows, after an upgrade, a purchase or a scope
// change. The selection is kept: SetWeapon2 redoes stats and markers, then the selected part's
// panel is computed again from the new record.
void C_LArsenalAccessory::Refresh(bool initAccessory) {
  SetWeapon2(weaponInSD, initAccessory);
  if (CheckUpgradeFull()) OnGenerateTargetIndicatorError(GetTargetIndicatorPrefabByName("Full"), "Full", false);
  // The whole-gun view stays as it is: only a selected part's panel is rebuilt.
  if (accessoryType == Part::Full)
    ViewUpdateFull();
  else if (accessoryType != Part::Undefined)
    ViewUpdate(accessoryType);
}

// Shows the waiting panel for an upgrade that has not finished unlocking. Callers pass Undefined
// while the weapon itself is locked. Nothing changes for another player's weapon, without an owned
// record, or when no wait is running.
void C_LArsenalAccessory::ShowUnlockUpgrade(Part part) {
  if (isOtherProfileView || !weaponInSD || !weaponInfo) return;
  const DateTime now = RequestResponeHandler::UtcNow();
  if (!part_panel::CheckItemUnlockUpgrade(weaponInSD, weaponInfo, PartValue(part), now)) return;
  panel = part_panel::WaitView(weaponInSD, weaponInfo, PartValue(part), now);
  SetActive(upgradeGroup, true);
  SetActive(buttonGroup, false);
  ShowPanel(part);
}

// The list that comes with the message is not read; the refresh takes the weapon from the account.
// This takes two updates: the first runs OnWeaponChange2, which queues Refresh, and the second
// runs Refresh. The true asks for the full set-up.
void C_LArsenalAccessory::OnWeaponChange(List<Ref<CM::WeaponInfo>>) {
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  ExecuteOnMainThread([self] {
    if (auto s = self.lock()) s->OnWeaponChange2(nullptr, true);
  });
}

// Queues Refresh for the next update. It is also called directly by the answers and by the effect,
// mostly with false so that the selected part stays in view.
void C_LArsenalAccessory::OnWeaponChange2(List<Ref<CM::WeaponInfo>>, bool initAccessory) {
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  ExecuteOnMainThread([self, initAccessory] {
    if (auto s = self.lock()) s->Refresh(initAccessory);
  });
}

// The buy button needs an owned record with at least one ammunition entry. Sniper primaries,
// hunting weapons and another player's weapon hide it again, yet their counts are still written to
// the labels.
void C_LArsenalAccessory::InitAmmo() {
  const bool owned = weaponInfo && weaponInfo->AmmoAmount && weaponInfo->AmmoAmount->Count() > 0;
  SetActive(buyAmmoButton, owned);
  if (!owned) return;
  const int32_t id = weaponInSD ? weaponInSD->Id : 0;
  if (ConfigDataHelper::IsSniperPrimaryWeapon(id) || ConfigDataHelper::IsHuntingWeapon(id) || isOtherProfileView)
    SetActive(buyAmmoButton, false);
  for (const auto& [kind, rounds] : *weaponInfo->AmmoAmount) {
    // Label 0 belongs to the kind numbered like Rocket, label 1 to the next number, and so on.
    // Lower kinds give a negative index and are skipped, as are kinds beyond the last label.
    const int32_t at = kind - PartValue(Part::Rocket);
    if (at < 0 || at >= static_cast<int32_t>(Ammos.size()) || !Ammos[static_cast<size_t>(at)]) continue;
    Ammos[static_cast<size_t>(at)]->SetText(Str(std::to_string(rounds)));
  }
}

void C_LArsenalAccessory::ShowBuyAmmoPopup() {
  // The selected part is dropped first, so the screen behind the popup is back at the whole gun.
  TapGunListener();
  if (weaponInSD) SocketO->ShowPopupBuyAmmo->Publish(weaponInSD);
}

// Stops the finish countdown and the video time, and empties both handles so that calling it again
// does nothing. ShowPanel needs this before it starts new ones; two countdowns would write to the
// same text in turn.
void C_LArsenalAccessory::StopWaitTasks() {
  for (Coroutine* task : {&countdown_, &videoTime_}) {
    if (*task) StopCoroutine(*task);
    task->Reset();
  }
}

Routine C_LArsenalAccessory::PressBuyAmmoLater() {
  co_await WaitForSeconds(kAutoBuyAmmoSeconds);
  // The button is tested again after the wait, because InitAmmo may have hidden it in the
  // meantime.
  if (buyAmmoButton && buyAmmoButton->IsActiveAndEnabled()) buyAmmoButton->onClick.Invoke();
}

// ---- selection ---------------------------------------------------------------------------------

bool C_LArsenalAccessory::SetAction(Part part) {
  // Undefined, Grenade and numbers above Full are not selectable and leave the present selection
  // untouched.
  if (part == Part::Undefined || part == Part::Grenade || PartValue(part) > PartValue(Part::Full)) return false;
  // Body and Rocket run again when selected; any other part selected already stays as it is.
  if (part == accessoryType && part != Part::Body && part != Part::Rocket) return true;
  if (part == Part::Full && weaponInSD) SocketO->ChooseUpgradeAll->Publish(weaponInSD->Id);
  accessoryType = part;
  accessoryEffectYes = false;
  // True tells TempClicked's caller that the part can go no further; Full leaves it false because
  // ViewUpdateFull reports nothing.
  bool result = false;
  if (part == Part::Full)
    ViewUpdateFull();
  else
    result = ViewUpdate(part);
  // Selecting hides every other marker and plays the chosen one's "On" along with the camera zoom.
  EnableType(part, false, true);
  // State 1 means locked: a locked part is selected and shown like the others, but its level row
  // gets no highlight.
  const int32_t state = std::get<0>(ConfigDataHelper::GetAnimState(weaponInSD, accessoryLevel, part));
  for (const Ref<AccessoryLevel>& row : AccessoryLevels)
    if (row) row->EnableEffect(state != 1 && row->AccessoryType == PartValue(part));
  camera.PathMove(weapon_parts::NodeOf(part));
  if (part == Part::Scope) {
    // The arrows compare the worn scope with the owned level, so the levels are computed afresh
    // just before.
    ValidateLevels();
    ShowSlectScopeButton(accessoryLevel);
  }
  return result;
}

// Goes back from a selected part to the whole gun. It does nothing when no part is selected, which
// makes repeated calls harmless, nor while an upgrade effect runs, since the effect still needs
// the selected part when it ends.
void C_LArsenalAccessory::TapGunListener() {
  if (accessoryType == Part::Undefined || isEffectRunning) return;
  camera.PathMove("TT");
  // A locked weapon keeps the groups as they are, because ShowUnlockUpgrade may be showing its
  // waiting panel in the upgrade group.
  if (!arsenalWeaponInfo->CheckWeaponLocked()) {
    SetActive(upgradeGroup, false);
    SetActive(buttonGroup, true);
  }
  StartCoroutine(arsenalWeaponInfo->ViewAccessoryCurrentLevel(PartValue(accessoryType), 0, false));
  arsenalWeaponInfo->SetUpgradeInfo({});
  for (const Ref<AccessoryLevel>& row : AccessoryLevels)
    if (row) row->EnableEffect(false);
  // The old part is kept for EnableType, which must play "Off" on its marker and release the zoom,
  // while accessoryType is already cleared for everything that runs after it.
  const Part was = accessoryType;
  accessoryType = Part::Undefined;
  SetActive(nextButton, false);
  SetActive(preButton, false);
  InitAccessoryLevel(EnableType(was, true, true).second);
}

// Switches between the normal screen and a view of the weapon alone. Panels are made transparent
// instead of inactive, so their state and running tasks survive, and blocksRaycasts is turned off
// so the invisible controls take no touches.
void C_LArsenalAccessory::ViewWeapon() {
  camera.isView = !camera.isView;
  SocketO->ViewWeapon->Publish(camera.isView);
  const bool view = camera.isView;
  for (const Ref<Animator>& a : GetGameObject()->GetComponentsInChildren<Animator>(true)) {
    const std::string& name = a->GetGameObject()->Name();
    // The camera's animator is told to zoom and keeps running. The others are paused during the
    // view, except those with "PK" in the name and the one object named "Image (5)".
    if (name.find("CameraRender") != std::string::npos) {
      a->SetBool("IsZoom", view);
    } else if (name.find("PK") == std::string::npos && name != "Image (5)") {
      a->SetEnabled(!view);
    }
  }
  for (const Ref<CanvasGroup>& g : GetGameObject()->GetComponentsInChildren<CanvasGroup>(true)) {
    const std::string& name = g->GetGameObject()->Name();
    // The skill lines use their groups' alpha to show which skills the weapon has, and setting
    // them to 1 on the way back would wipe that out; maxGroup is passed over too.
    if (name.find("ui_skill_") != std::string::npos || name == "maxGroup") continue;
    g->SetAlpha(view ? 0.0f : 1.0f);
    g->blocksRaycasts = !view;
  }
  TapGunListener();
}

// Steps back one stage at a time. From the weapon-only view or a selected part it returns to the
// whole gun and hands the top bar this same handler for the next press; the layer is hidden just
// when neither applies.
void C_LArsenalAccessory::OnBack() {
  const bool inView = camera.isView;
  if (inView) ViewWeapon();
  if (inView || accessoryType != Part::Undefined) {
    TapGunListener();
    SocketO->TopbarHideLayerName->Publish(Str("E_LArsenalAccessory"),
                                          Bind<&C_LArsenalAccessory::OnBack>(GetComponent<C_LArsenalAccessory>()));
    return;
  }
  SocketO->HideThis->Publish();
}

// Shows one part: starts its display on the model, computes the offer and passes it to ShowPanel.
// It returns true when the player's own part has no further upgrade, which StatClicked uses to
// light the stat's border.
bool C_LArsenalAccessory::ViewUpdate(Part part) {
  if (!weaponInSD) return false;
  // The model shows the part: its next level after an upgrade was asked for, else, seen from the
  // whole gun, the level it has.
  if (part != Part::Undefined && part != Part::Full) {
    if (accessoryEffectYes)
      StartCoroutine(arsenalWeaponInfo->ViewAccessoryNextLevel(PartValue(part)));
    else if (camera.temp && camera.currentAPath && camera.temp == camera.currentAPath->TT)
      StartCoroutine(arsenalWeaponInfo->ViewAccessoryCurrentLevel(PartValue(part), 0, false));
  }
  // The offer depends on the upgrade information from the previous view, which goes in here and is
  // replaced just below for a real part. The resulting view is kept in panel, where the button
  // handlers read the outcome and prices.
  const part_panel::View v =
      part_panel::ViewUpdate(weaponInSD, weaponInfo, PartValue(part), upgradeInfo, RequestResponeHandler::UtcNow());
  panel = v;
  if (part != Part::Undefined) upgradeInfo = v.upgradeInfo;
  if (!isOtherProfileView) {
    SetActive(upgradeGroup, true);
    SetActive(buttonGroup, false);
  }
  ShowPanel(part);
  return v.outcome == part_panel::Outcome::NoFurtherUpgrade && !isOtherProfileView;
}

// Shows the offer to buy all remaining upgrades at once. A locked weapon, or one for which no such
// view can be made, keeps the panel it had. For the player's own weapon the upgrade group appears
// just when there is something left to buy.
void C_LArsenalAccessory::ViewUpdateFull() {
  if (!weaponInSD || arsenalWeaponInfo->CheckWeaponLocked()) return;
  std::optional<part_panel::View> v = part_panel::ViewUpdateFull(weaponInSD, weaponInfo);
  if (!v) return;
  panel = *v;
  if (!isOtherProfileView) {
    SetActive(upgradeGroup, v->outcome == part_panel::Outcome::FullUpgrade);
    SetActive(buttonGroup, false);
  }
  ShowPanel(Part::Full);
}

// Turns panel into visible buttons, prices and countdowns. It sets every button both ways, so
// nothing from the previous part remains, and wires the price buttons again on each call. panel
// must be filled before the call, because the handlers of these buttons branch on its outcome when
// pressed.
void C_LArsenalAccessory::ShowPanel(Part part) {
  using part_panel::Outcome;
  Ref<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>();
  const bool own = !isOtherProfileView;
  // A wait offers its finish-now price and the video whatever the price, also once its time is up
  // while the ad counter still holds it.
  const bool wait = own && panel.outcome == Outcome::UnlockWait;
  // An offer at a gold price of 0 therefore shows no gold button, while a wait with price 0 still
  // does.
  const bool gold = wait || (own && panel.goldPrice > 0 &&
                             (panel.outcome == Outcome::UpgradeOffer || panel.outcome == Outcome::FullUpgrade));
  const bool cash = own && panel.outcome == Outcome::UpgradeOffer && panel.cashPrice > 0 && panel.cashShown;
  const bool noFurther = panel.outcome == Outcome::NoFurtherUpgrade;
  SetActive(goldButton, gold);
  SetActive(cashButton, cash);
  SetActive(okButton, panel.outcome == Outcome::RequirementLocked);
  SetActive(adsButton, wait);
  SetActive(anvilObj, wait);
  // Another player's maxed part offers no upgrade popup: the weapon may not be the player's own.
  SetActive(viewUpgradeButton, own && noFurther && part != Part::Undefined && part != Part::Full);
  SetActive(goldDiscountObj, panel.outcome == Outcome::UpgradeOffer && panel.oldGoldPrice != 0);
  SetActive(cashDiscountObj, panel.outcome == Outcome::UpgradeOffer && panel.oldCashPrice != 0);
  // A loading sign left by an earlier video request does not stay on an offer.
  if (panel.outcome == Outcome::UpgradeOffer) SetActive(loadingObj, false);
  if (gold) {
    // The struck-out old price belongs to single upgrades; for a wait or a full upgrade 0 is
    // passed in its place.
    item_screen::ShowPrice(goldText, oldGoldText, discountGoldText, panel.goldPrice,
                           panel.outcome == Outcome::UpgradeOffer ? panel.oldGoldPrice : 0);
    SetButton<&C_LArsenalAccessory::GoldClicked>(goldButton, self);
  }
  if (cash) {
    item_screen::ShowPrice(cashText, oldCashText, discountCashText, panel.cashPrice, panel.oldCashPrice);
    SetButton<&C_LArsenalAccessory::CashClicked>(cashButton, self);
  }
  if (panel.outcome == Outcome::RequirementLocked) {
    SetButton<&C_LArsenalAccessory::RequirementClicked>(okButton, self);
    if (upgradeRequireTxt)
      upgradeRequireTxt->SetText(UITextContent::StringFormat(
          UITextContent::RequiresUpgrade(),
          {WeaponAttribute::GetNameByType(PartValue(panel.requiredPart)), panel.requiredLevel}));
  }
  // The stat bars preview what the panel offers: the part's next level, or every level left.
  if (own) {
    if (panel.outcome == Outcome::UpgradeOffer || panel.outcome == Outcome::UnlockWait)
      arsenalWeaponInfo->ShowItemUpgrade(part);
    else if (panel.outcome == Outcome::FullUpgrade)
      arsenalWeaponInfo->ShowFullUpgrade();
    else if (noFurther)
      arsenalWeaponInfo->SetUpgradeInfo({});
  }
  const bool counting = wait && panel.secondsLeft > 0;
  if (currentValueText) currentValueText->SetText(counting ? PopupContent::ALock() : Str(""));
  if (nextValueText) nextValueText->SetText(Str(""));
  // Only a running wait counts down; every other panel stops both of its tasks.
  StopWaitTasks();
  if (counting && GetGameObject()->ActiveInHierarchy()) {
    // The remaining seconds become a fixed end time: with 90 left, both tasks count towards the
    // same moment a minute and a half from now. When it is reached, CountDownSuccess is called.
    const DateTime end = RequestResponeHandler::UtcNow().AddSeconds(panel.secondsLeft);
    if (nextValueText)
      countdown_ = StartCoroutine(ConfigDataHelper::CountDown(
          end, New<UiTextCountdown>(nextValueText), Bind<&C_LArsenalAccessory::CountDownSuccess>(this), Str("")));
    if (upgradeText)
      videoTime_ = StartCoroutine(ConfigDataHelper::CaculateTime(end, New<UiTextCountdown>(upgradeText)));
  }
  // Comes last, since it queues the loading text for the video button whose label was handled just
  // above.
  if (wait) AdsFirstUnlockUpgrade();
}

// The gold button is shared by three offers, so the outcome decides the request: a single upgrade
// goes to HandleUpgradeWeapon, while finishing a wait and buying all upgrades both go to the
// unlock call. Any other outcome does nothing.
void C_LArsenalAccessory::GoldClicked() {
  if (!weaponInSD) return;
  if (panel.outcome == part_panel::Outcome::UpgradeOffer)
    return HandleUpgradeWeapon(weaponInSD->Id, accessoryType, false);
  if (panel.outcome == part_panel::Outcome::UnlockWait || panel.outcome == part_panel::Outcome::FullUpgrade)
    HandleUnlockUpgradeWeapon(weaponInSD->Id, accessoryType, false, panel.goldPrice, false);
}

void C_LArsenalAccessory::CashClicked() {
  if (!weaponInSD || panel.outcome != part_panel::Outcome::UpgradeOffer) return;
  // Depending on the view, cash buys the upgrade directly or leads first to the upgrade popup,
  // which gets the weapon, the part and the item type.
  if (!panel.cashViaPopup) return HandleUpgradeWeapon(weaponInSD->Id, accessoryType, true);
  SocketO->ShowPopupUpgrade->Publish(weaponInSD->Id, accessoryType, CollectItemType::Weapon);
}

// Takes the player to the part that has to be upgraded first, as if its marker had been pressed.
void C_LArsenalAccessory::RequirementClicked() { SetAction(panel.requiredPart); }

void C_LArsenalAccessory::ViewUpgradeClicked() {
  if (weaponInSD) SocketO->ShowPopupUpgrade->Publish(weaponInSD->Id, accessoryType, CollectItemType::Weapon);
}

// ---- markers and level rows --------------------------------------------------------------------

float C_TPSAccessoryInfo::GetPosYByName(const std::string& name) const {
  // The model's layout component stores one height per part in separate fields, and this table
  // makes them available by path node. A name not in it, such as "TT", gives 0, the value
  // BuildMarkers also uses for a model without a layout.
  const std::pair<const char*, float> rows[] = {{"Poison", Poison_Y}, {"TN", Thermal_Y}, {"Rocket", Rocket_Y},
                                                {"Fire", Fire_Y},     {"ON", Scope_Y},   {"GT", Silencer_Y},
                                                {"BS", Grip_Y},       {"DN", Muzzle_Y},  {"BD", Magazine_Y},
                                                {"D", Ammo_Y},        {"TS", Body_Y},    {"Full", Full_Y}};
  for (const auto& [node, y] : rows)
    if (name == node) return y;
  return 0;
}

// Says on which side of the node the marker stands, from the same set of names as the heights. An
// unknown name counts as top, again matching the default in BuildMarkers.
bool C_TPSAccessoryInfo::GetPosTByName(const std::string& name) const {
  const std::pair<const char*, bool> rows[] = {{"Poison", Poison_T}, {"TN", Thermal_T}, {"Rocket", Rocket_T},
                                               {"Fire", Fire_T},     {"ON", Scope_T},   {"GT", Silencer_T},
                                               {"BS", Grip_T},       {"DN", Muzzle_T},  {"BD", Magazine_T},
                                               {"D", Ammo_T},        {"TS", Body_T},    {"Full", Full_T}};
  for (const auto& [node, top] : rows)
    if (name == node) return top;
  return true;
}

namespace {

// The template index of a node (the part table's order), -1 for a node without a marker.
int32_t MarkerIndex(const std::string& node) {
  const int32_t part = static_cast<int32_t>(weapon_parts::PartOfNode(node));
  if (part == 0) return -1;
  // The template fills its arrays in the order Muzzle, Ammo, Body and so on, with Full at index
  // 11. A part numbered n is expected at n - 1; Full is placed by hand because its number does not
  // follow that rule.
  return part == static_cast<int32_t>(CE::AccessoryType::Full) ? 11 : part - 1;
}

// Markers are destroyed during the life of the screen while the array keeps their references, so
// lookups go through here and see a destroyed one as null.
Ref<GameObject> Alive(const Ref<GameObject>& g) { return g && !g->IsDestroyed() ? g : nullptr; }

// The upgrade records of the weapon's accessory of that part, else of its ammunition kind.
int32_t UpgradeCount(const Ref<CM::Weapon>& weapon, CE::AccessoryType part) {
  // An accessory entry with records wins, and the ammunition list is searched only if there is
  // none. Comparing the two types works because part and ammunition kind share their numbers. Zero
  // means that the part cannot be upgraded on this weapon.
  if (weapon->AccessoryInfos)
    for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
      if (a && a->AccessoryType == part && a->AccessoryUpgradeInfos && !a->AccessoryUpgradeInfos->empty())
        return static_cast<int32_t>(a->AccessoryUpgradeInfos->size());
  if (weapon->AmmoInfos)
    for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
      if (a && static_cast<int32_t>(a->AmmoType) == static_cast<int32_t>(part) && a->AmmoUpgradeInfos &&
          !a->AmmoUpgradeInfos->empty())
        return static_cast<int32_t>(a->AmmoUpgradeInfos->size());
  return 0;
}

}  // namespace

// Null covers two cases, a node that has no marker and a marker destroyed earlier, and callers
// treat both alike.
Ref<GameObject> C_LArsenalAccessory::GetTargetIndicatorPrefabByName(const std::string& node) const {
  const int32_t at = MarkerIndex(node);
  return at < 0 ? nullptr : Alive(targetIndicatorPrefabs[static_cast<size_t>(at)]);
}

Ref<GameObject> C_LArsenalAccessory::GetLinePrefabByName(const std::string& node) const {
  const int32_t at = MarkerIndex(node);
  return at < 0 ? nullptr : Alive(targetIndicatorLinePrefabs[static_cast<size_t>(at)]);
}

// True when the weapon has a full-upgrade offer at all, shown by a non-zero scale, and that offer
// has nothing left to sell. A weapon without the scale, or without a view, gives false and not
// "complete".
bool C_LArsenalAccessory::CheckUpgradeFull() const {
  if (!weaponInSD || !weaponInfo || weaponInSD->UnlockFullUpgradeScale == 0) return false;
  std::optional<part_panel::View> full = part_panel::ViewUpdateFull(weaponInSD, weaponInfo);
  return full && full->outcome != part_panel::Outcome::FullUpgrade;
}

// Goes through the nodes of the model's path and places or removes the marker of each.
// camera.currentAPath must be set. It can run again for another weapon, since markers already
// destroyed are simply passed over.
void C_LArsenalAccessory::BuildMarkers() {
  const C_TPSAccessoryPath& path = *camera.currentAPath;
  Ref<C_TPSAccessoryInfo> layout = weaponModel ? weaponModel->GetComponent<C_TPSAccessoryInfo>() : nullptr;
  // Pointers to the path's own references are listed, so empty nodes are allowed. "TT" and
  // "StepByStep" stand for no part and end early in GenerateTargetIndicator.
  const std::pair<const char*, const Ref<Transform>*> nodes[] = {
      {"TT", &path.TT},         {"DN", &path.DN},
      {"D", &path.D},           {"TS", &path.TS},
      {"BS", &path.BS},         {"ON", &path.ON},
      {"BD", &path.BD},         {"TN", &path.TN},
      {"GT", &path.GT},         {"Rocket", &path.Rocket},
      {"Poison", &path.Poison}, {"Fire", &path.Fire},
      {"Full", &path.Full},     {"StepByStep", &path.StepByStep}};
  for (const auto& [name, node] : nodes) {
    const std::string n = name;
    if (n == "Rocket") SetActive(GetLinePrefabByName(n), weaponInfo != nullptr);
    // The thermal part never has a marker here.
    if (n == "TN") {
      OnGenerateTargetIndicatorError(GetTargetIndicatorPrefabByName(n), n, false);
      continue;
    }
    GenerateTargetIndicator(n, *node, layout ? layout->GetPosYByName(n) : 0, layout ? layout->GetPosTByName(n) : true);
  }
}

// Attaches a marker to its node on the model and wires its button, or removes it when the weapon
// has no use for it. A marker is used if the node exists and the part has upgrade records; Full
// needs a full-upgrade offer that is not yet complete.
void C_LArsenalAccessory::GenerateTargetIndicator(const std::string& name, const Ref<Transform>& node, float posY,
                                                  bool top) {
  Ref<GameObject> marker = GetTargetIndicatorPrefabByName(name);
  if (!marker) return;
  const Part part = weapon_parts::PartOfNode(name);
  const bool full = part == Part::Full;
  const int32_t count = node && !full ? UpgradeCount(weaponInSD, part) : 0;
  const bool used = node && (count > 0 || (full && weaponInSD->UnlockFullUpgradeScale != 0 && !CheckUpgradeFull()));
  if (!used) return OnGenerateTargetIndicatorError(marker, name, false);
  if (Ref<TargetIndicator> follow = marker->GetComponent<TargetIndicator>()) {
    follow->SetTargetIndicatorData(node, targetIndicatorPanelRect, camera.cameraRender);
    follow->SetPos(posY);
    follow->SetNode(top);
  }
  // Keeping the world position on reparenting leaves the marker where it is until the follower
  // component moves it.
  if (targetIndicatorPanelRect) marker->GetTransform()->SetParent(targetIndicatorPanelRect->GetTransform(), true);
  marker->SetActive(true);
  if (Ref<Button> b = marker->GetComponent<Button>()) WireMarker(b, GetComponent<C_LArsenalAccessory>());
  // The level row of the same part learns its length: as many steps as there are upgrade records,
  // so 5 records give 5, and a single step for Full.
  for (const Ref<AccessoryLevel>& row : AccessoryLevels)
    if (row && row->AccessoryType == PartValue(part)) row->SetMaxLevel(full ? 1 : count);
}

// Sets the line and destroys the marker. This lasts for the life of the screen: a marker removed
// for one weapon does not come back for the next. The line is handled even when the marker is gone
// already.
void C_LArsenalAccessory::OnGenerateTargetIndicatorError(const Ref<GameObject>& marker, const std::string& name,
                                                         bool shown) {
  SetActive(GetLinePrefabByName(name), shown);
  if (marker) EngineObject::Destroy(marker);
}

// Shows the markers in one of two ways. With both flags true all markers appear, the selected one
// plays "Off" and the camera zooms out. Otherwise just the selected one stays, playing "On" with
// the camera zoomed in. The result holds the state of the last marker shown and the list of locked
// parts.
std::pair<int32_t, std::vector<C_LArsenalAccessory::Part>> C_LArsenalAccessory::EnableType(Part selected, bool enable,
                                                                                           bool active) {
  const bool all = enable && active;
  std::vector<Part> locked;
  // Required part and level of each lock, the first one kept.
  std::vector<std::pair<Part, int32_t>> requirements;
  std::vector<std::pair<Ref<GameObject>, int32_t>> shown;
  int32_t lastState = 0;
  for (const Ref<GameObject>& m : targetIndicatorPrefabs) {
    Ref<GameObject> marker = Alive(m);
    if (!marker) continue;
    const Part part = weapon_parts::PartOfMarker(marker->Name());
    const auto [state, level, requiredPart, requiredLevel] =
        ConfigDataHelper::GetAnimState(weaponInSD, accessoryLevel, part);
    // Locks are collected before hidden markers are skipped, so the returned list is complete even
    // when a single marker is on show.
    if (state == 1) {
      const Part required = requiredPart;
      if (std::none_of(requirements.begin(), requirements.end(), [&](const auto& r) { return r.first == required; }))
        requirements.emplace_back(required, requiredLevel);
      locked.push_back(part);
    }
    const bool isSelected = part == selected;
    if (!isSelected && !all) {
      marker->SetActive(false);
      continue;
    }
    marker->SetActive(true);
    // Without an owned record there are no rockets to talk about, so that marker is hidden again
    // after being switched on.
    if (part == Part::Rocket && !weaponInfo) {
      marker->SetActive(false);
      continue;
    }
    lastState = state;
    shown.emplace_back(marker, level);
    Ref<Animator> a = marker->GetComponent<Animator>();
    if (a) {
      // A trigger that the animator has not used up yet would still fire later, so both are
      // cleared before a new one is set.
      a->ResetTrigger("On");
      a->ResetTrigger("Off");
      if (state == 1) a->SetTrigger("Disable");
    }
    if (!isSelected) continue;
    // A locked part keeps its "Disable" animation here, as playing "Off" on top would replace it.
    if (all) {
      if (a && state != 1) a->SetTrigger("Off");
      if (cameraAnimator) cameraAnimator->SetBool("IsZoom", false);
    } else {
      if (a) a->SetTrigger("On");
      if (cameraAnimator) cameraAnimator->SetBool("IsZoom", true);
    }
  }
  // One upgrade of this part lifts a lock on another.
  for (const auto& [marker, level] : shown) {
    // This needs a second pass, because a lock can be found on a marker that comes after the part
    // it depends on. Say a locked part requires Scope at level 3: if Scope is shown at level 2,
    // then 2 + 1 equals 3 and its marker plays "Active"; at level 1 it does not.
    const Part part = weapon_parts::PartOfMarker(marker->Name());
    if (std::find(locked.begin(), locked.end(), part) != locked.end()) continue;
    for (const auto& [requiredPart, requiredLevel] : requirements)
      if (requiredPart == part && level + 1 == requiredLevel)
        if (Ref<Animator> a = marker->GetComponent<Animator>()) a->SetTrigger("Active");
  }
  SetActive(lineGroupPanelRect, all);
  return {lastState, locked};
}

// Writes the player's level, waiting sign and lock to the row of each part. It is left out for a
// weapon that is not owned or still locked. The lock list must come from an EnableType call made
// for the same weapon and levels.
void C_LArsenalAccessory::InitAccessoryLevel(const std::vector<Part>& lockedList) {
  if (!weaponInfo || arsenalWeaponInfo->CheckWeaponLocked()) return;
  ValidateLevels();
  const int32_t n = accessoryLevel ? static_cast<int32_t>(accessoryLevel->size()) : 0;
  for (const Ref<AccessoryLevel>& row : AccessoryLevels) {
    if (!row) continue;
    const int32_t v = row->AccessoryType;
    // Row numbers start at 1 while the list starts at 0; with a list of 8 levels, rows 1 to 8 read
    // entries 0 to 7 and higher rows are left alone.
    if (v < 1 || v > n) continue;
    const bool waiting = part_panel::CheckItemUnlockUpgrade(weaponInSD, weaponInfo, v, RequestResponeHandler::UtcNow());
    const bool isLocked = std::find(lockedList.begin(), lockedList.end(), static_cast<Part>(v)) != lockedList.end();
    row->EnableLevel((*accessoryLevel)[v - 1], waiting, false, isLocked);
  }
  if (AccessoryLevels.size() > 5 && AccessoryLevels[5]) AccessoryLevels[5]->SelectLevel(weaponInfo->ScopeLevel);
}

// ---- stat buttons ------------------------------------------------------------------------------

namespace {

// The stat each button walks through (the field code of the parts it lists).
constexpr int32_t kStatCodes[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 5};

// Reads one stat of a weapon part's upgrade record as a number, so that stats of different types
// can all be tested against zero. An unknown code gives 0, which counts as "does not change this
// stat".
float GunField(const CM::GunAttribute& g, int32_t code) {
  switch (code) {
    case 1:
      return g.Damage;
    case 2:
      return g.SpreadNormal;
    case 3:
      return g.SpreadAim;
    case 4:
      return static_cast<float>(g.ZoomX);
    case 5:
      return static_cast<float>(g.MagazineSize);
    case 6:
      return g.ReloadTime;
    case 7:
      return g.ThermalTime;
    case 8:
      return g.Range;
    case 9:
      return g.PVEDamage;
    case 11:
      return g.FiringRate;
    default:
      return 0;  // velocity and radius are the ammunition's own
  }
}

// Uses the same codes for the ammunition's own stats: 6 and 8 exist in both tables, 10 and 12 here
// alone. The radius is that of the last damage area, and an empty list or an empty last entry
// gives 0.
float AmmoField(const CM::AmmoAttribute& a, int32_t code) {
  switch (code) {
    case 6:
      return a.ReloadTime;
    case 8:
      return a.Range;
    case 10:
      return a.MaxVelocity;
    case 12:
      return a.RadiusDamageAreas && !a.RadiusDamageAreas->empty() && a.RadiusDamageAreas->back()
                 ? a.RadiusDamageAreas->back()->Radius
                 : 0;
    default:
      return 0;
  }
}

}  // namespace

// Finds the parts that improve a stat. A part is listed if at least one of its upgrade records has
// a non-zero value for the code, whatever level the player has reached. Accessories come first and
// ammunition kinds after them, which is the order repeated presses walk through.
std::vector<C_LArsenalAccessory::Part> C_LArsenalAccessory::GetListAccessory(int32_t code) const {
  std::vector<Part> parts;
  if (!weaponInSD) return parts;
  if (weaponInSD->AccessoryInfos)
    for (const Ref<CM::Accessory>& a : *weaponInSD->AccessoryInfos) {
      if (!a || !a->AccessoryUpgradeInfos) continue;
      const bool changes = std::any_of(a->AccessoryUpgradeInfos->begin(), a->AccessoryUpgradeInfos->end(),
                                       [code](const Ref<CM::AccessoryUpgradeInfo>& e) {
                                         return e && e->GunAttribute && GunField(*e->GunAttribute, code) != 0;
                                       });
      if (changes) parts.push_back(a->AccessoryType);
    }
  // 6 is the lowest code that AmmoField knows, so the ammunition is not searched for lower ones.
  if (code >= 6 && weaponInSD->AmmoInfos)
    for (const Ref<CM::Ammo>& a : *weaponInSD->AmmoInfos) {
      if (!a || !a->AmmoUpgradeInfos) continue;
      const bool changes = std::any_of(a->AmmoUpgradeInfos->begin(), a->AmmoUpgradeInfos->end(),
                                       [code](const Ref<CM::AmmoUpgradeInfo>& e) {
                                         return e && e->AmmoAttribute && AmmoField(*e->AmmoAttribute, code) != 0;
                                       });
      if (changes) parts.push_back(static_cast<Part>(static_cast<int32_t>(a->AmmoType)));
    }
  return parts;
}

// Moves to the next part of the list and selects it, starting over at the end: with 3 parts, index
// 1 goes to 2 and 2 goes to 0. It returns true for a weapon without accessories or when SetAction
// reports that the part can go no further, and false for an empty list.
bool C_LArsenalAccessory::TempClicked(const std::vector<Part>& list, int32_t& index, int32_t) {
  if (!weaponInSD || !weaponInSD->AccessoryInfos || weaponInSD->AccessoryInfos->empty()) return true;
  if (list.empty()) return false;
  index = index + 1 >= static_cast<int32_t>(list.size()) ? 0 : index + 1;
  return SetAction(list[static_cast<size_t>(index)]);
}

// Each press of a stat button selects the next part that improves that stat. The border of the
// stat is lit only when TempClicked returns true.
void C_LArsenalAccessory::StatClicked(int32_t button) {
  if (button < 0 || button >= 14) return;
  const size_t b = static_cast<size_t>(button);
  // A flag of its own marks the list as built, since an empty list is a valid result and would
  // otherwise be searched for again on each press.
  if (!statPartsBuilt[b]) {
    statParts[b] = GetListAccessory(kStatCodes[b]);
    statPartsBuilt[b] = true;
  }
  if (!TempClicked(statParts[b], statIndex[b], kStatCodes[b])) return;
  ArsenalWeaponInfo& w = *arsenalWeaponInfo;
  // The order has to match kStatCodes and the rows the template builds, because all three are
  // indexed by the button number.
  WeaponAbility* bars[14] = {&w.damageInfo,      &w.spreadNormalInfo, &w.spreadAimInfo, &w.zoomInfo,
                             &w.magazineInfo,    &w.reloadInfo,       nullptr,          &w.rangeInfo,
                             &w.damagePVEInfo,   &w.velocityInfo,     &w.fireRateInfo,  &w.radiusEffectInfo,
                             &w.targetAngleInfo, &w.rMagazineInfo};
  // The stat panel shows no thermal bar.
  if (bars[b]) bars[b]->EnableBorder(true);
}

// ---- the video button --------------------------------------------------------------------------

void C_LArsenalAccessory::AdsButtonClicked() {
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  // A video that is ready is played at once; if none is, this press requests one and a later press
  // can play it.
  if (ads->RewardVideoIsLoaded()) return ads->ShowRewardVideo(AdmobManager::RewardedVideoType::UnlockUpgrade);
  ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::UnlockUpgrade);
}

// Runs whenever ShowPanel shows a wait, so that a video is already on its way before the player
// presses the button. With one loaded nothing is requested. OnVideoRequest is called here to queue
// the loading state before the request goes out.
void C_LArsenalAccessory::AdsFirstUnlockUpgrade() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || ads->RewardVideoIsLoaded()) return;
  OnVideoRequest();
  ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::UnlockUpgrade);
}

// The three video handlers leave their work to the main queue and hold the screen weakly, so an
// answer from the ad service that arrives late finds either a living screen or nothing to do.
void C_LArsenalAccessory::OnVideoRequest() {
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  ExecuteOnMainThread([self] {
    auto s = self.lock();
    if (!s) return;
    // The time one video takes off gives way to the video's state for good.
    ConfigDataHelper::IsCaculateTime = false;
    if (s->upgradeText) s->upgradeText->SetText(ButtonContent::Loading());
    SetActive(s->loadingObj, true);
  });
}

void C_LArsenalAccessory::OnVideoLoaded() {
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  // Takes away just the loading sign; the label of the button keeps its present text.
  ExecuteOnMainThread([self] {
    if (auto s = self.lock()) SetActive(s->loadingObj, false);
  });
}

void C_LArsenalAccessory::OnVideoFailedToLoad() {
  std::weak_ptr<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>().Shared();
  ExecuteOnMainThread([self] {
    auto s = self.lock();
    if (!s) return;
    ConfigDataHelper::IsCaculateTime = false;
    // The label invites another try, and pressing the button then requests a new video because
    // none is loaded.
    if (s->upgradeText) s->upgradeText->SetText(ButtonContent::Reload());
    SetActive(s->loadingObj, false);
  });
}

// ---- server actions ----------------------------------------------------------------------------

void C_LArsenalAccessory::Refused(ReturnCode code) { item_screen::ShowRefusal(*SocketO, code); }

void C_LArsenalAccessory::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

// Sends the upgrade of one part, paid in cash or gold. A press inside the guard time, or one made
// while the operation is already claimed, ends before the loading sign appears, so no sign is
// shown without a call behind it. The later server calls follow the same order.
void C_LArsenalAccessory::HandleUpgradeWeapon(int32_t weaponID, Part part, bool byCash) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeWeaponTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeWeapon")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeWeaponRequestData>(weaponID, PartValue(part), byCash);
  CallFor<C_LArsenalAccessory, RS::UpgradeWeaponResponseData>(
      *this, "UpgradeWeapon", PortCall<&SocketI_LArsenalAccessory::UpgradeWeapon>(SocketI, request),
      [](C_LArsenalAccessory& s, const Answer<RS::UpgradeWeaponResponseData>& a) { s.OnUpgradeAnswer(a); });
}

void C_LArsenalAccessory::OnUpgradeAnswer(const Answer<RS::UpgradeWeaponResponseData>& a) {
  // An empty answer carries neither a code nor a record, so there is nothing to show; the refresh
  // and the effect depend on a real reply.
  if (!a) return;
  if (a->ReturnCode == ReturnCode::OK) {
    // The record in the answer is newer than the one on screen, and ShowEffect uses the difference
    // to find out how many levels were gained.
    StartCoroutine(ShowEffect(true, a->Data ? a->Data->WeaponInfo : nullptr));
    return;
  }
  Refused(a->ReturnCode);
}

// Serves three purposes with one request: finishing a wait for gold, buying all upgrades, and
// shortening a wait by a video. The flag for the video travels with the handler, because
// OnUnlockAnswer judges such an answer differently.
void C_LArsenalAccessory::HandleUnlockUpgradeWeapon(int32_t weaponID, Part part, bool byCash, int32_t, bool ads) {
  if (VMF_Helper::CheckTimeClicked(HandleUnlockUpgradeWeaponTimeClick, kTapGuard)) return;
  if (!Claim("UnlockUpgradeWeapon")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UnlockUpgradeWeaponRequestData>(weaponID, PartValue(part), byCash, ads);
  CallFor<C_LArsenalAccessory, RS::UnlockUpgradeWeaponResponseData>(
      *this, "UnlockUpgradeWeapon", PortCall<&SocketI_LArsenalAccessory::UnlockUpgradeWeapon>(SocketI, request),
      [ads](C_LArsenalAccessory& s, const Answer<RS::UnlockUpgradeWeaponResponseData>& a) {
        s.OnUnlockAnswer(ads, a);
      });
}

void C_LArsenalAccessory::OnUnlockAnswer(bool byAds, const Answer<RS::UnlockUpgradeWeaponResponseData>& a) {
  if (!a) return;
  if (byAds) {
    // A video's answer is judged by its record first and by its code afterwards, so one without a
    // record is dropped here.
    if (!a->Data || !a->Data->WeaponInfo) return;
    // A video that only shortened the wait leaves the part waiting: the panel shows what is left.
    if (PartValue(accessoryType) < PartValue(Part::Rocket) &&
        part_panel::CheckItemUnlockUpgrade(weaponInSD, a->Data->WeaponInfo, PartValue(accessoryType),
                                           RequestResponeHandler::UtcNow())) {
      // Queues a refresh that keeps the selection, and no success effect is played as the upgrade
      // is not finished yet.
      OnWeaponChange2(nullptr, false);
      return;
    }
  }
  if (a->ReturnCode == ReturnCode::OK) {
    StartCoroutine(ShowEffect(true, a->Data ? a->Data->WeaponInfo : nullptr));
    return;
  }
  // A refused unlock names no locked item.
  if (a->ReturnCode != ReturnCode::LockedItem) Refused(a->ReturnCode);
}

// Compares the answer's record with the levels still on display for the selected part. Shown level
// 2 and reached level 3 give 1; equal levels give 0, and a lower one is raised to 0. A missing
// list, or a part outside either list, gives 0 too.
int32_t C_LArsenalAccessory::LevelsGained(const Ref<CM::WeaponInfo>& reached) const {
  const Ref<WeaponCellDto>& shown = arsenalWeaponInfo->currentItemData;
  const int32_t at = PartValue(accessoryType) - 1;
  if (!reached || !reached->AccessoryLevel || !shown || !shown->AccessoryLevel || at < 0 ||
      at >= static_cast<int32_t>(reached->AccessoryLevel->size()) ||
      at >= static_cast<int32_t>(shown->AccessoryLevel->size()))
    return 0;
  const size_t i = static_cast<size_t>(at);
  return std::max(0, (*reached->AccessoryLevel)[i] - (*shown->AccessoryLevel)[i]);
}

// Plays the result of an upgrade as a coroutine. The record is taken by value because the
// coroutine goes on after the caller's answer is gone, and a reference would then point to
// nothing. While isEffectRunning is set, TapGunListener leaves the selected part alone.
Routine C_LArsenalAccessory::ShowEffect(bool isSuccess, Ref<CM::WeaponInfo> reached) {
  isEffectRunning = true;
  // Showing this object also starts the success banner that the template puts on it.
  SetActive(effectUpgrade, true);
  SetActive(buttonGroup, false);
  SetActive(upgradeGroup, false);
  if (myAnimator) {
    myAnimator->SetBool("ss", isSuccess);
    myAnimator->SetBool("fl", !isSuccess);
  }
  if (isSuccess) {
    // The model plays the part's reveal at the level reached to its end before the effect's own
    // time runs. The stat panel still holds the levels from before the answer (it is refreshed
    // after the effect), so the reveal goes that many levels above its own; a finished wait, whose
    // level was counted already, just shows the part as it is.
    co_await arsenalWeaponInfo->ViewAccessoryCurrentLevel(PartValue(accessoryType), LevelsGained(reached),
                                                          accessoryType == Part::Scope);
    co_await WaitForSeconds(kEffectSeconds);
    // The refresh is requested after the effect and not before, since LevelsGained and the reveal
    // rely on the old levels in the stat panel.
    OnWeaponChange2(nullptr, false);
    SetActive(effectUpgrade, false);
    SetActive(buttonGroup, true);
    SetActive(upgradeGroup, true);
  }
  // The selection stays protected for one more frame after the groups are visible again.
  co_await WaitForNextFrame();
  isEffectRunning = false;
}

int32_t C_LArsenalAccessory::OwnedScope() const {
  const int32_t at = PartValue(Part::Scope) - 1;
  // A record without part levels owns no scope.
  return accessoryLevel && static_cast<int32_t>(accessoryLevel->size()) > at ? (*accessoryLevel)[at] : 0;
}

// Puts on the next higher scope if the player owns it. With owned level 2 and scope 1 worn, 2 >= 2
// holds and scope 2 is requested; with 2 worn, 2 >= 3 fails and nothing is sent. Both arrows are
// then hidden until ShowScopeButtonsLater brings them back.
void C_LArsenalAccessory::NextScopeClicked() {
  if (!weaponInfo || !weaponInSD) return;
  accessoryEffectYes = true;
  ValidateLevels();
  if (OwnedScope() >= weaponInfo->ScopeLevel + 1) {
    // The record is changed before the server has agreed, so the old value is kept for going back.
    scopeBefore_ = weaponInfo->ScopeLevel;
    weaponInfo->ScopeLevel += 1;
    HandleEquipScope(weaponInSD->Id, weaponInfo->ScopeLevel);
  }
  SetActive(nextButton, false);
  SetActive(preButton, false);
}

// The counterpart for the next lower scope. It needs no look at the owned level, as lower scopes
// are covered by it; 0 is the lowest value.
void C_LArsenalAccessory::PreScopeClicked() {
  if (!weaponInfo || !weaponInSD) return;
  accessoryEffectYes = true;
  if (weaponInfo->ScopeLevel - 1 >= 0) {
    scopeBefore_ = weaponInfo->ScopeLevel;
    weaponInfo->ScopeLevel -= 1;
    HandleEquipScope(weaponInSD->Id, weaponInfo->ScopeLevel);
  }
  SetActive(nextButton, false);
  SetActive(preButton, false);
}

void C_LArsenalAccessory::HandleEquipScope(int32_t weaponID, int32_t scopeLevel) {
  // The time guard is tested first, so a press that comes too fast does not claim the operation.
  if (VMF_Helper::CheckTimeClicked(HandleEquipScopeTimeClick, kTapGuard) || !Claim("EquipScope")) {
    // The cached record keeps the scope the server holds.
    if (weaponInfo) weaponInfo->ScopeLevel = scopeBefore_;
    return;
  }
  SocketO->ShowLoading->Publish();
  using R = RS::EquipScopeResponseData;
  Ref<C_LArsenalAccessory> self = GetComponent<C_LArsenalAccessory>();
  StartOwnedCall<C_LArsenalAccessory, R>(
      self.Shared(), "EquipScope", PortCall<&SocketI_LArsenalAccessory::EquipScope>(SocketI, weaponID, scopeLevel),
      [](C_LArsenalAccessory& s, const Answer<R>& a) { s.OnEquipScopeAnswer(a); });
}

// On success the record already has the new scope, so it is enough to queue a refresh and to show
// the arrows again after a short delay.
void C_LArsenalAccessory::OnEquipScopeAnswer(const Answer<RS::EquipScopeResponseData>& a) {
  if (a && a->ReturnCode == ReturnCode::OK) {
    OnWeaponChange2(nullptr, false);
    StartCoroutine(ShowScopeButtonsLater());
    return;
  }
  // Refused or unanswered: the cached record goes back to the server's scope.
  if (weaponInfo) weaponInfo->ScopeLevel = scopeBefore_;
  if (!a) StartCoroutine(ShowScopeButtonsLater());
}

Routine C_LArsenalAccessory::ShowScopeButtonsLater() {
  co_await WaitForSeconds(kScopeButtonsSeconds);
  // The screen may have changed during the wait, so the record is tested again and the levels are
  // computed anew.
  if (!weaponInfo) co_return;
  ValidateLevels();
  ShowSlectScopeButton(accessoryLevel);
}

// Decides which arrows make sense. With owned level 2, wearing 0 shows just the next arrow,
// wearing 1 shows both, and wearing 2 shows just the previous one. On another player's weapon, or
// without a record, both are hidden.
void C_LArsenalAccessory::ShowSlectScopeButton(const List<int32_t>& levels) {
  const bool own = !isOtherProfileView && weaponInfo;
  const int32_t at = PartValue(Part::Scope) - 1;
  const int32_t owned = levels && static_cast<int32_t>(levels->size()) > at ? (*levels)[at] : 0;
  SetActive(nextButton, own && weaponInfo->ScopeLevel != owned);
  SetActive(preButton, own && weaponInfo->ScopeLevel != 0);
}

void C_LArsenalAccessory::HandlePurchaseWeapon(int32_t weaponID, bool cashBy) {
  // The price test below uses the weapon on screen, so a request for any other id is ignored.
  if (!weaponInSD || weaponInSD->Id != weaponID) return;
  // The checks that end in a popup come before the time guard and the claim, so a refused purchase
  // neither blocks the next press nor leaves the operation claimed.
  if (ArsenalItemRules::UnreachableOffline(weaponID)) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // The running discount goes into the test, so a weapon that is affordable only at the reduced
  // price passes.
  if (!ArsenalItemRules::AffordsWeapon(AccountInfo, weaponInSD, cashBy, arsenalWeaponInfo->GetDiscountWeaponEvent())) {
    SocketO->ShowPopupConfirm->Publish(cashBy ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  if (VMF_Helper::CheckTimeClicked(HandlePurchaseWeaponTimeClick, kTapGuard)) return;
  if (!Claim("BuyWeapon")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::BuyWeaponRequestData>(weaponID, cashBy);
  CallFor<C_LArsenalAccessory, RS::BuyWeaponResponseData>(
      *this, "BuyWeapon", PortCall<&SocketI_LArsenalAccessory::BuyWeapon>(SocketI, request),
      [](C_LArsenalAccessory& s, const Answer<RS::BuyWeaponResponseData>& a) { s.OnBuyWeaponAnswer(a); });
}

void C_LArsenalAccessory::OnBuyWeaponAnswer(const Answer<RS::BuyWeaponResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return Refused(a->ReturnCode);
  if (weaponInSD) CheckAssetBundle(weaponInSD->Id, false);
  accessoryEffectYes = false;
  // The weapon is owned from now on, so the full set-up is requested: markers, lines and rows that
  // depended on the missing record are built again.
  OnWeaponChange(nullptr);
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  SocketO->OnPurchaseWeaponSuccess->Publish(weaponInSD);
}

void C_LArsenalAccessory::HandleEquipWeapon(int32_t weaponID) {
  if (VMF_Helper::CheckTimeClicked(HandleEquipWeaponTimeClick, kTapGuard)) return;
  if (!Claim("EquipWeapon")) return;
  SocketO->ShowLoading->Publish();
  CallFor<C_LArsenalAccessory, RS::EquipWeaponResponseData>(
      *this, "EquipWeapon", PortCall<&SocketI_LArsenalAccessory::EquipWeapon>(SocketI, weaponID),
      [](C_LArsenalAccessory& s, const Answer<RS::EquipWeaponResponseData>& a) { s.OnEquipWeaponAnswer(a); });
}

void C_LArsenalAccessory::OnEquipWeaponAnswer(const Answer<RS::EquipWeaponResponseData>& a) {
  if (!a || a->ReturnCode != ReturnCode::OK) return;
  // Without this reset ViewUpdate would show the next level of the selected part and not the one
  // it has.
  accessoryEffectYes = false;
  if (weaponInSD) CheckAssetBundle(weaponInSD->Id, true);
  OnWeaponChange(nullptr);
}

void C_LArsenalAccessory::OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }

// ---- the guided tutorial ------------------------------------------------------------------------

namespace {

// Puts `g` just after (drawn over) or just before (drawn under) `anchor` among their siblings.
void NextTo(const Ref<GameObject>& g, const Ref<GameObject>& anchor, bool over) {
  if (!g || !anchor) return;
  const Ref<Transform>& t = g->GetTransform();
  const int at = anchor->GetTransform()->GetSiblingIndex(), mine = t->GetSiblingIndex();
  // Taking `g` out first moves the anchor up by one when `g` stood before it.
  const int anchorAfter = mine < at ? at - 1 : at;
  // Example for drawing over: g at 1 and the anchor at 4. Taking g out moves the anchor to 3, and
  // g goes in at 4, right after it. Example for drawing under: g at 5 and the anchor at 2. The
  // anchor stays at 2 until g takes that index and pushes it to 3.
  t->SetSiblingIndex(over ? anchorAfter + 1 : anchorAfter);
}

}  // namespace

// Rearranges the screen for the steps of the tutorial. Sibling order decides what is drawn over
// PanelTUT and so stands out from it. Steps 2 and 3 return early; step 4 and all others go on to
// tint the weapon cell.
void C_LArsenalAccessory::OnTutEvent(int32_t step) {
  Ref<GameObject> preview = iconRender ? iconRender->GetGameObject() : nullptr;
  switch (step) {
    case 2:
      SetActive(PanelTUT, true);
      NextTo(preview, PanelTUT, true);
      // The Full object is moved under the preview so that it rises above the panel together with
      // it; the default branch returns it to BaseParent.
      if (Full && preview) Full->GetTransform()->SetParent(preview->GetTransform(), true);
      return;
    case 3:
      NextTo(preview, infoGroup, false);
      // Now the upgrade group is the one lifted over the panel, while the preview goes under the
      // info group.
      NextTo(upgradeGroup, PanelTUT, true);
      return;
    case 4:
      if (TopbarTUT) {
        const Vector3 at = TopbarTUT->GetTransform()->LocalPosition();
        // Just x is set to a new value; the height is kept and the depth becomes 0.
        TopbarTUT->GetTransform()->SetLocalPosition({105.902f, at.y, 0});
      }
      break;
    default:
      SetActive(PanelTUT, false);
      if (Full && BaseParent) Full->GetTransform()->SetParent(BaseParent->GetTransform(), true);
      break;
  }
  if (WeaponScrollViewCell)
    if (Ref<Image> image = WeaponScrollViewCell->GetComponent<Image>()) image->color = Color(0, 0, 0, 87.0f / 255.0f);
}

// ---- layers over the screen --------------------------------------------------------------------

void C_LArsenalAccessory::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!item_screen::NamedIn(layer, kCoveringLayers)) return;
  ++layerStack;
  SetActive(ContentObj, false);
}

void C_LArsenalAccessory::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  // The closing of this popup sends the unlock request for the selected part with the video flag
  // set, so the reply goes through the video branch of OnUnlockAnswer.
  if (IsLayerNamed(layer, "E_LPopupNewFeed") && weaponInSD) {
    HandleUnlockUpgradeWeapon(weaponInSD->Id, accessoryType, true, 0, true);
    return;
  }
  if (!item_screen::NamedIn(layer, kCoveringLayers) && !IsLayerNamed(layer, "E_LArsenalSupporter")) return;
  // The count stops at zero: a screen that closes without having been counted shows nothing.
  if (layerStack == 1) SetActive(ContentObj, true);
  if (layerStack > 0) --layerStack;
}

void C_LArsenalAccessory::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!IsLayerNamed(layer, "E_LArsenalAccessory")) return;
  // The screen starts afresh when it is created again, so layers counted before no longer keep the
  // content hidden.
  layerStack = 0;
  SetActive(ContentObj, true);
}

// ---- the ammunition panel and the special-upgrade texts ----------------------------------------

void C_LArsenalAccessoryAmmo::OnComponentCreate() {
  Ref<C_LArsenalAccessoryAmmo> self = GetComponent<C_LArsenalAccessoryAmmo>();
  // Both handlers are added as single listeners and taken off the same way on destruction, so
  // other listeners on these buttons are not affected.
  if (openButton) openButton->onClick.AddListener(UiCall<>::Bind<&C_LArsenalAccessoryAmmo::HandleOpenClick>(self));
  if (closeButton) closeButton->onClick.AddListener(UiCall<>::Bind<&C_LArsenalAccessoryAmmo::HandleCloseClick>(self));
}

void C_LArsenalAccessoryAmmo::OnComponentDestroy() {
  Ref<C_LArsenalAccessoryAmmo> self = GetComponent<C_LArsenalAccessoryAmmo>();
  if (openButton) openButton->onClick.RemoveListener(UiCall<>::Bind<&C_LArsenalAccessoryAmmo::HandleOpenClick>(self));
  if (closeButton)
    closeButton->onClick.RemoveListener(UiCall<>::Bind<&C_LArsenalAccessoryAmmo::HandleCloseClick>(self));
  SocketO->Dispose();
  SocketI->Dispose();
}

void C_LArsenalAccessoryAmmo::HandleOpenClick() { SetActive(contentObj, true); }
void C_LArsenalAccessoryAmmo::HandleCloseClick() { SetActive(contentObj, false); }

void C_LArsenalAccessoryAmmo::SocketLink() {
  SocketO->SetWeapon->Register(nullptr, Bind<&C_LArsenalAccessoryAmmo::SetWeapon>(this));
}

void C_LArsenalAccessoryAmmo::SocketUnlink() {
  // The message may be gone already if the sets were disposed first.
  if (SocketO->SetWeapon) SocketO->SetWeapon->UnRegister();
}

// Fills the ammunition panel for a weapon. A weapon without ammunition kinds leaves the panel as
// it was, while a weapon the player has no ammunition record for hides the group. Up to three rows
// are filled, in the order of the weapon's kinds.
void C_LArsenalAccessoryAmmo::SetWeapon(Ref<CM::Weapon> weapon) {
  if (!weapon || !weapon->AmmoInfos || weapon->AmmoInfos->empty()) return;
  weaponInfo = buy_ammo::OwnedRecord(SocketI, weapon->Id);
  const bool owned = weaponInfo && weaponInfo->AmmoAmount && weaponInfo->AmmoAmount->Count() > 0;
  SetActive(buyAmmoGroupObj, owned);
  if (!owned) return;
  purchases_.clear();
  const auto& kinds = *weapon->AmmoInfos;
  for (size_t i = 0; i < 3 && i < PurchaseAmmoInfos.size(); ++i) {
    if (!PurchaseAmmoInfos[i]) continue;
    if (i >= kinds.size() || !kinds[i]) {
      // A row beyond the weapon's kinds is given empty actions and no ammunition, so it does not
      // keep the offer of the weapon shown before.
      PurchaseAmmoInfos[i]->SetInfo({}, {}, nullptr, weaponInfo);
      continue;
    }
    UiCall<> actions[2];
    // Each row needs two purchases, one per currency. The Purchase objects carry what a button
    // press cannot pass on, and purchases_ keeps a reference to them until the next weapon; index
    // 0 is gold and index 1 is cash.
    for (bool cash : {false, true}) {
      Ref<Purchase> p = New<Purchase>();
      p->owner = SelfRef(this).Shared();
      p->weaponId = weapon->Id;
      p->kind = static_cast<int32_t>(kinds[i]->AmmoType);
      p->cash = cash;
      purchases_.push_back(p);
      actions[cash ? 1 : 0] = UiCall<>::Bind<&Purchase::Run>(p);
    }
    PurchaseAmmoInfos[i]->SetInfo(actions[0], actions[1], kinds[i], weaponInfo);
  }
  UpdateAmmo(weapon->Id);
}

// Reads the owned record anew, because a purchase changes the counts, and offers each count to
// every row along with its kind. Without a record or amounts the rows keep their old numbers.
void C_LArsenalAccessoryAmmo::UpdateAmmo(int32_t weaponId) {
  Ref<CM::WeaponInfo> owned = buy_ammo::OwnedRecord(SocketI, weaponId);
  if (!owned || !owned->AmmoAmount) return;
  weaponInfo = owned;
  for (const auto& [kind, count] : *owned->AmmoAmount)
    for (const Ref<PurchaseAmmoInfo>& row : PurchaseAmmoInfos)
      if (row) row->UpdateAmmo(static_cast<::Korvane::ConfigData::Enums::AmmoType>(kind), count);
}

// One pack per press (the panel has no amount to choose): the request counts rounds, as the
// ammunition popup's does, so the pack is the row's rounds per purchase.
void C_LArsenalAccessoryAmmo::HandlePurchaseAmmo(int32_t weaponID, int32_t accessoryType, bool cashBy) {
  Ref<CM::Ammo> kind;
  for (const Ref<PurchaseAmmoInfo>& r : PurchaseAmmoInfos)
    if (r && r->ammo && r->ammo->BuyInfo && static_cast<int32_t>(r->ammo->AmmoType) == accessoryType) kind = r->ammo;
  // The kind has to be on one of the rows and have purchase data, since the number of rounds is
  // read from there; otherwise nothing is sent.
  if (!kind) return;
  buy_ammo::StartPurchase(SelfRef(this), SocketO, SocketI, weaponID, accessoryType, cashBy, kind->BuyInfo->Amount,
                          Bind<&C_LArsenalAccessoryAmmo::OnPurchaseAmmoSuccess>(this));
}

void C_LArsenalAccessoryAmmo::OnPurchaseAmmoSuccess(AmmoAnswer) {
  // Tells the linked sets about the change first and then updates the counts in this panel's own
  // rows.
  SocketO->OnWeaponChange->Publish(nullptr);
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  if (weaponInfo) UpdateAmmo(weaponInfo->WeaponID);
}

void C_LArsenalAccessoryHelper::SocketLink() {
  SocketO->SetWeapon->Register({}, Bind<&C_LArsenalAccessoryHelper::SetWeapon>(this));
}

void C_LArsenalAccessoryHelper::SocketUnlink() {
  if (SocketO->SetWeapon) SocketO->SetWeapon->UnRegister();
}

// Picks the title and description by the weapon's class. A weapon outside the three sniper classes
// returns early, so the texts keep what they had.
void C_LArsenalAccessoryHelper::SetWeapon(Ref<CM::Weapon> weapon) {
  if (!weapon) return;
  Str title, description;
  if (ConfigDataHelper::IsSniperSecondaryWeapon(weapon->Id)) {
    title = UITextContent::GrenadeUpgrade();
    description = UITextContent::GrenadeUpgradeDescription();
  } else if (ConfigDataHelper::IsSniperTertiaryWeapon(weapon->Id)) {
    title = UITextContent::RocketUpgrade();
    description = UITextContent::RocketUpgradeDescription();
  } else if (ConfigDataHelper::IsSniperPrimaryWeapon(weapon->Id)) {
    title = WeaponAttribute::AMMOUPGRADE();
    description = UITextContent::RocketUpgradeDescription();
  } else {
    return;
  }
  if (rocketOrGrenadeText) rocketOrGrenadeText->SetText(title);
  if (rocketOrGrenadeDescriptionText) rocketOrGrenadeDescriptionText->SetText(description);
}

// ---- entity, template and route ----------------------------------------------------------------

void E_LArsenalAccessory::SocketLink() {
  // Looks up the three components, which works because the template puts them on the entity's own
  // object.
  C_LArsenalAccessory = GetComponent<::C_LArsenalAccessory>();
  C_LArsenalAccessoryAmmo = GetComponent<::C_LArsenalAccessoryAmmo>();
  C_LArsenalAccessoryHelper = GetComponent<::C_LArsenalAccessoryHelper>();
  // The ammunition panel has message sets of its own. Linking them to the screen's sets lets its
  // messages and queries reach whatever the screen is connected to; both components have to be
  // present for that.
  if (C_LArsenalAccessory && C_LArsenalAccessoryAmmo)
    ammoLinks_.Link(SetOf(C_LArsenalAccessoryAmmo->SocketO), SetOf(C_LArsenalAccessoryAmmo->SocketI),
                    SetOf(C_LArsenalAccessory->SocketO), SetOf(C_LArsenalAccessory->SocketI));
}

namespace {

using item_screen::Label;
using item_screen::Part;

Ref<Button> Key(const Ref<GameObject>& parent, const char* name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {160, 60});
  return b;
}

Ref<BuyButton> PriceKey(const Ref<GameObject>& parent, const char* name, Vector2 at) {
  // The price button starts without a caption, as its text comes from the labels added below.
  Ref<Button> b = Key(parent, name, "", at);
  Ref<BuyButton> price = b->GetGameObject()->AddComponent<BuyButton>();
  price->myButton = b;
  price->newPriceTxt = Label(b->GetGameObject(), "Price", {0, 0});
  price->oldPriceTxt = Label(b->GetGameObject(), "OldPrice", {0, 20});
  price->levelTxt = Label(b->GetGameObject(), "Level", {0, -20});
  return price;
}

// An offer row of the ammunition panel: name, rounds owned, rounds per purchase, two prices.
Ref<PurchaseAmmoInfo> AmmoRow(const Ref<GameObject>& group, int index) {
  // The three rows stand 80 apart around the middle: index 0 at height 80, index 1 at 0 and index
  // 2 at -80.
  Ref<GameObject> g = Part(group, ("AmmoRow" + std::to_string(index)).c_str(), {0, 80.0f - 80.0f * index}, {380, 70});
  Ref<PurchaseAmmoInfo> row = g->AddComponent<PurchaseAmmoInfo>();
  row->nameTxt = Label(g, "Name", {-140, 0});
  row->ammoTxt = Label(g, "Owned", {-60, 0});
  row->getValueTxt = Label(g, "Pack", {0, 0});
  row->ammoGoldButton = PriceKey(g, "Gold", {80, 0});
  row->ammoCashButton = PriceKey(g, "Cash", {160, 0});
  return row;
}

// A stat button that is also the stat panel's row of its stat: caption, value, bar and border.
void StatRow(WeaponAbility* row, const Ref<Button>& button, const Str& caption) {
  Ref<GameObject> g = button->GetGameObject();
  Ref<Text> name = Label(g, "Name", {-190, 0}, {200, 36}, 20, TextAnchor::MiddleLeft);
  name->SetText(caption);
  // The thermal button has no row in the stat panel and ends up with just a caption.
  if (!row) return;
  row->nameTxt = name;
  row->currentValue = Label(g, "Value", {190, 0}, {200, 36}, 20, TextAnchor::MiddleRight);
  row->progressBar = Part(g, "Bar", {0, -14}, {160, 8})->AddComponent<Image>();
  row->progressBarUpgrade = Part(g, "BarUpgrade", {0, -14}, {160, 8})->AddComponent<Image>();
  row->borderObj = Part(g, "Border", {0, 0}, {600, 40});
  // Hidden until StatClicked lights it.
  row->borderObj->SetActive(false);
}

// The skill panel: one name and one description line per skill, each pair under the group that
// fades when the weapon lacks the skill.
Ref<C_SkillInfo> SkillPanel(const Ref<GameObject>& parent) {
  Ref<GameObject> panel = Part(parent, "SkillInfo", {560, 330}, {700, 330});
  Ref<C_SkillInfo> info = panel->AddComponent<C_SkillInfo>();
  for (int i = 0; i < C_SkillInfo::kSkills; ++i) {
    // The name matters beyond looks: ViewWeapon recognises these groups by the "ui_skill_" prefix
    // and leaves their alpha alone.
    const std::string name = "ui_skill_" + std::to_string(i + 1);
    Ref<GameObject> line = Part(panel, name.c_str(), {0, 150.0f - 30.0f * static_cast<float>(i)}, {700, 28});
    info->skillTypes.push_back(line->AddComponent<CanvasGroup>());
    info->skillNameTxt.push_back(Label(line, "Name", {-175, 0}, {350, 28}, 16, TextAnchor::MiddleLeft));
    info->skillDesTxt.push_back(Label(line, "Description", {175, 0}, {350, 28}, 16, TextAnchor::MiddleLeft));
  }
  return info;
}

// The controller has the two flags that ShowEffect sets and a single idle state.
Ref<Animator> EffectAnimator(const Ref<GameObject>& on) {
  auto controller = std::make_shared<AnimatorController>("PartUpgradeResult");
  controller->AddBool("ss");
  controller->AddBool("fl");
  controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Once));
  return on->AddComponent<Animator>(controller);
}

}  // namespace

// Registers the builder of the whole screen once per path. The builder makes the objects, hands
// them to the component's fields and lists the three components to Finish. Several names and
// orders in it are relied on by code above, so they cannot be changed for looks alone.
void E_LArsenalAccessory::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalAccessory");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalAccessory");
    Ref<::C_LArsenalAccessory> s = root->AddComponent<::C_LArsenalAccessory>();
    s->ContentObj = item_screen::Content(root);
    s->buttonGroup = Part(s->ContentObj, "ButtonGroup", {0, -380}, {1800, 200});
    Ref<GameObject> markers = Part(s->ContentObj, "TargetIndicatorPanel", {0, 0}, {1920, 1080});
    s->targetIndicatorPanelRect = markers->GetComponent<RectTransform>();
    s->lineGroupPanelRect = Part(s->ContentObj, "LineGroupPanel", {0, 0}, {1920, 1080});
    // This order is the index order that MarkerIndex assumes for both arrays, and the names have
    // to be those in the part table.
    const char* names[] = {"Muzzle",  "Ammo",     "Body",   "Grip",   "Scope", "Magazine",
                           "Thermal", "Silencer", "Rocket", "Poison", "Fire",  "Full"};
    Ref<GameObject> levels = Part(s->ContentObj, "Levels", {-700, 300}, {400, 400});
    for (size_t i = 0; i < 12; ++i) {
      // Markers begin 140 apart from x = -800, which puts the twelfth at 740; once used, they
      // follow their node on the model.
      Ref<Button> b = Key(markers, names[i], names[i], {-800.0f + 140.0f * static_cast<float>(i), 200});
      Ref<GameObject> marker = b->GetGameObject();
      Ref<TargetIndicator> follow = marker->AddComponent<TargetIndicator>();
      follow->node1 = Part(marker, "Line", {0, 40}, {4, 80})->GetComponent<RectTransform>();
      auto controller = std::make_shared<AnimatorController>("PartMarker");
      // EnableType sets the first four by name, so they must exist under these names.
      for (const char* t : {"On", "Off", "Active", "Disable", "Default"}) controller->AddTrigger(t);
      controller->AddLayer("Base Layer")
          .AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Once));
      marker->AddComponent<Animator>(controller);
      // Stays hidden until GenerateTargetIndicator finds a use for it on the weapon shown.
      marker->SetActive(false);
      s->targetIndicatorPrefabs[i] = marker;
      s->targetIndicatorLinePrefabs[i] = Part(s->lineGroupPanelRect, names[i], {0, 0}, {4, 80});
      Ref<AccessoryLevel> row = Part(levels, names[i], {0, 180.0f - 32.0f * static_cast<float>(i)}, {300, 30})
                                    ->AddComponent<AccessoryLevel>();
      row->AccessoryType = static_cast<int32_t>(weapon_parts::PartOfMarker(names[i]));
      s->AccessoryLevels.push_back(row);
    }
    // Each stat button stands on the stat panel's row of the stat it walks through (the panel has
    // no thermal row).
    ArsenalWeaponInfo& info = *s->arsenalWeaponInfo;
    Ref<GameObject> stats = Part(s->ContentObj, "StatButtons", {-500, -100}, {700, 600});
    // Indexed by button number like kStatCodes and the list in StatClicked; the three have to be
    // changed together.
    const std::pair<WeaponAbility*, Str> rows[14] = {{&info.damageInfo, WeaponAttribute::DAMAGE()},
                                                     {&info.spreadNormalInfo, WeaponAttribute::SPREALNORMAL()},
                                                     {&info.spreadAimInfo, WeaponAttribute::SPREALAIM()},
                                                     {&info.zoomInfo, WeaponAttribute::ZOOM()},
                                                     {&info.magazineInfo, WeaponAttribute::MAGAZINE()},
                                                     {&info.reloadInfo, WeaponAttribute::RELOAD()},
                                                     {nullptr, WeaponAttribute::THERMAL()},
                                                     {&info.rangeInfo, WeaponAttribute::RANGE()},
                                                     {&info.damagePVEInfo, WeaponAttribute::DAMAGEPVE()},
                                                     {&info.velocityInfo, WeaponAttribute::VELOCITY()},
                                                     {&info.fireRateInfo, WeaponAttribute::FIRERATE()},
                                                     {&info.radiusEffectInfo, WeaponAttribute::RADIUSEFFECT()},
                                                     {&info.targetAngleInfo, WeaponAttribute::TARGETANGLE()},
                                                     {&info.rMagazineInfo, WeaponAttribute::MAGAZINE()}};
    for (size_t i = 0; i < s->buttonGroups.size(); ++i) {
      s->buttonGroups[i] = Key(stats, "Stat", "", {0, 273.0f - 42.0f * static_cast<float>(i)});
      // Key gives a button of 160 by 60, so it is placed again at the size of a stat row. The rows
      // are 42 apart, from 273 down to -273 for the fourteenth.
      LayerTemplates::Place(s->buttonGroups[i]->GetGameObject(), {0, 273.0f - 42.0f * static_cast<float>(i)},
                            {600, 40});
      StatRow(rows[i].first, s->buttonGroups[i], rows[i].second);
    }
    s->upgradeGroup = Part(s->ContentObj, "UpgradeGroup", {500, -200}, {800, 500});
    s->goldButton = item_screen::PriceButton(s->upgradeGroup, "Gold", {-200, -150}, s->goldText, s->oldGoldText,
                                             s->discountGoldText);
    s->cashButton = item_screen::PriceButton(s->upgradeGroup, "Cash", {200, -150}, s->cashText, s->oldCashText,
                                             s->discountCashText);
    s->goldDiscountObj = Part(s->goldButton->GetGameObject(), "Discount", {0, 50}, {80, 30});
    s->cashDiscountObj = Part(s->cashButton->GetGameObject(), "Discount", {0, 50}, {80, 30});
    s->okButton = Key(s->upgradeGroup, "Ok", "OK", {0, -150});
    s->upgradeRequireTxt = Label(s->upgradeGroup, "Requirement", {0, 0});
    s->viewUpgradeButton = Key(s->upgradeGroup, "ViewUpgrade", "", {0, -150});
    s->adsButton = Key(s->upgradeGroup, "Ads", "", {0, -240});
    s->upgradeText = Label(s->adsButton->GetGameObject(), "Label", {0, 0});
    s->loadingObj = Part(s->adsButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    s->loadingObj->SetActive(false);
    s->anvilObj = Part(s->upgradeGroup, "Anvil", {300, 100}, {80, 80});
    s->currentValueText = Label(s->upgradeGroup, "Current", {-200, 100});
    s->nextValueText = Label(s->upgradeGroup, "Next", {200, 100});
    s->eventObject = Part(s->ContentObj, "Event", {-500, 380}, {300, 60});
    s->eventObject->SetActive(false);
    s->countDownText = Label(s->eventObject, "CountDown", {0, 0});
    s->buyAmmoButton = Key(s->ContentObj, "BuyAmmo", "+", {-800, -200});
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {1280, 1080})->AddComponent<RawImage>();
    // The preview goes to the back so that the controls are drawn over it, and the pad can then
    // take index 1 directly above it.
    s->iconRender->GetTransform()->SetAsFirstSibling();
    // The pad lies just over the preview, under every control.
    s->rotatePad = Part(s->ContentObj, "RotatePad", {0, 0}, {1280, 1080})->AddComponent<UISimpleTouchPad>();
    s->rotatePad->GetTransform()->SetSiblingIndex(1);
    s->infoGroup = Part(s->ContentObj, "InfoGroup", {-500, 0}, {700, 900});
    s->PanelTUT = Part(s->ContentObj, "PanelTUT", {0, 0}, {1920, 1080});
    s->PanelTUT->SetActive(false);
    s->BaseParent = Part(s->ContentObj, "BaseParent", {0, 0}, {1920, 1080});
    s->Full = Part(s->BaseParent, "FullTUT", {0, -300}, {200, 80});
    s->TopbarTUT = Part(root, "TopbarTUT", {0, 480}, {400, 80});
    for (size_t i = 0; i < s->Ammos.size(); ++i)
      s->Ammos[i] = Label(s->ContentObj, "Ammo", {-800.0f + 120.0f * static_cast<float>(i), -120});
    s->nextButton = Key(s->ContentObj, "NextScope", ">", {300, 300});
    s->preButton = Key(s->ContentObj, "PreScope", "<", {-300, 300});
    s->nextButton->GetGameObject()->SetActive(false);
    s->preButton->GetGameObject()->SetActive(false);
    s->viewButton = Key(s->ContentObj, "View", "", {800, 300});
    Ref<GameObject> rig = GameObject::Create("CameraRotation", root->GetTransform());
    s->camera.cameraRotation = rig->GetTransform();
    s->camera.cameraRender = GameObject::Create("CameraRender", rig->GetTransform())->AddComponent<Camera>();
    s->camera.weaponRoot = GameObject::Create("WeaponRoot", root->GetTransform())->GetTransform();
    s->LightObj = GameObject::Create("Light", rig->GetTransform());
    // The effect hangs on the root and not on the content. It is switched off before the banner is
    // added, so the banner first runs when its fields have been filled.
    s->effectUpgrade = Part(root, "Effect", {0, 0}, {900, 900});
    s->effectUpgrade->SetActive(false);
    s->myAnimator = EffectAnimator(s->effectUpgrade);
    // The success banner plays each time the effect is shown.
    Ref<UpgradeSuccess> banner = s->effectUpgrade->AddComponent<UpgradeSuccess>();
    banner->upgradeAnimator = s->myAnimator;
    banner->rayBoder = Part(s->effectUpgrade, "Rays", {0, 0}, {900, 900});
    banner->rayColors.push_back(banner->rayBoder->AddComponent<Image>());
    banner->colorChange = {Color(1, 0.84f, 0.2f, 1), Color(1, 1, 1, 1)};
    banner->upgradeSuccessfullyRect =
        Part(s->effectUpgrade, "Banner", {0, 0}, {800, 100})->GetComponent<RectTransform>();
    info.nameTxt = Label(s->ContentObj, "Name", {-500, 420});
    s->C_SkillInfo = SkillPanel(s->ContentObj);
    // Main-mode weapons count their special rounds; the others list the skills their medals earn.
    s->uIEnableByWeaponMode = root->AddComponent<UIEnableByWeaponMode>();
    for (const Ref<Text>& t : s->Ammos) s->uIEnableByWeaponMode->behaviour1s.push_back(t);
    for (const auto* lines : {&s->C_SkillInfo->skillNameTxt, &s->C_SkillInfo->skillDesTxt})
      for (const Ref<Text>& t : *lines) s->uIEnableByWeaponMode->behaviour2s.push_back(t);
    Ref<::C_LArsenalAccessoryAmmo> ammo = root->AddComponent<::C_LArsenalAccessoryAmmo>();
    ammo->contentObj = Part(s->ContentObj, "AmmoPanel", {-600, 0}, {400, 300});
    ammo->contentObj->SetActive(false);
    ammo->openButton = Key(s->ContentObj, "AmmoOpen", "", {-800, -280});
    ammo->closeButton = Key(ammo->contentObj, "AmmoClose", "X", {180, 130});
    ammo->buyAmmoGroupObj = Part(ammo->contentObj, "BuyAmmoGroup", {0, -20}, {380, 240});
    ammo->buyAmmoGroupObj->SetActive(false);
    // Three rows match the limit in SetWeapon of the ammunition panel.
    for (int i = 0; i < 3; ++i) ammo->PurchaseAmmoInfos.push_back(AmmoRow(ammo->buyAmmoGroupObj, i));
    Ref<::C_LArsenalAccessoryHelper> helper = root->AddComponent<::C_LArsenalAccessoryHelper>();
    helper->rocketOrGrenadeText = Label(s->ContentObj, "SpecialTitle", {600, 200});
    helper->rocketOrGrenadeDescriptionText = Label(s->ContentObj, "SpecialDescription", {600, 160});
    // Added after the three components on the same object, where SocketLink looks them up.
    Ref<E_LArsenalAccessory> entity = root->AddComponent<E_LArsenalAccessory>();
    LayerTemplates::Finish(entity, {s, ammo, helper}, true, 0, false);
    return root;
  });
}

namespace {

RouteSpec RouterRecord() {
  // Copies the router's own record so that it can be changed here without touching the original. A
  // missing name is an error in the set-up and throws.
  for (RouteSpec r : ArsenalRoutes::ItemScreens())
    if (std::strcmp(r.name, "ArsenalAccessory") == 0) return r;
  throw ArgumentError("no item route ArsenalAccessory");
}

// The steps of the router's record of the route, run before the parts' own.
const RouteSpec& ItemSteps() {
  // Made at the first call. If the lookup throws, the static stays unmade and the next call tries
  // again.
  static const RouteSpec steps = RouterRecord();
  return steps;
}

// The ammunition panel and the special-upgrade texts take the weapon the screen was handed.
void PassWeapon(RouteContext& c) {
  // The weapon is read from the screen, so this has to run after the step that gave it one. A
  // layer of another type, or one whose components are not linked yet, is passed over.
  Ref<E_LArsenalAccessory> shown = c.layer.As<E_LArsenalAccessory>();
  if (!shown || !shown->C_LArsenalAccessory) return;
  const Ref<CM::Weapon>& weapon = shown->C_LArsenalAccessory->weaponInSD;
  if (shown->C_LArsenalAccessoryAmmo) shown->C_LArsenalAccessoryAmmo->SocketO->SetWeapon->Set(weapon);
  if (shown->C_LArsenalAccessoryHelper) shown->C_LArsenalAccessoryHelper->SocketO->SetWeapon->Set(weapon);
}

bool PartsOpen(RouteContext& c) {
  // The original step decides whether an open screen can be used again; the weapon is passed on
  // just when it could.
  const bool done = ItemSteps().reopen(c);
  if (done) PassWeapon(c);
  return done;
}

void PartsShown(RouteContext& c) {
  ItemSteps().afterShow(c);
  PassWeapon(c);
}

}  // namespace

// Starts from the router's record and replaces the types and two of the steps. The new steps call
// the originals through ItemSteps, not through the returned route, which would lead back to
// themselves.
RouteSpec WeaponPartsScreens::Route() {
  RouteSpec r = ItemSteps();
  r.type = LayerType::Of<E_LArsenalAccessory>();
  r.host = HostOf<C_LArsenalAccessory>("C_LArsenalAccessory");
  // The item screens' shared set holds the weapon-level and material queries of the weapon screen;
  // the parts screen asks none of them.
  r.unowned = {"GetBackpackItems", "UpgradeAllWeapon", "UpgradeWeaponLevel", "UnlockUpgradeWeaponLevel",
               "BuyMaterialUpgrade"};
  r.reopen = &PartsOpen;
  r.afterShow = &PartsShown;
  return r;
}

// Connects a message of a popup that is opening to one of the parts screen, so that a success in
// the popup can refresh the screen beneath. If the parts screen is not open there is nothing to
// connect. The link is tied to the popup's layer.
void WeaponPartsScreens::LinkRefresh(RouteContext& c, const char* popupMessage, const char* screenMessage) {
  Ref<E_VMF_UI_Layer> open =
      c.router.SocketI->GetLayer ? c.router.SocketI->GetLayer->Call(LayerType::Of<E_LArsenalAccessory>()) : nullptr;
  Ref<E_LArsenalAccessory> parts = open.As<E_LArsenalAccessory>();
  if (!parts || !parts->C_LArsenalAccessory) return;
  SetHandle out, in;
  c.route.host.sets(c.layer, out, in);
  MessageHandle from = out.Find(popupMessage);
  MessageHandle to = SetOf(parts->C_LArsenalAccessory->SocketO).Find(screenMessage);
  // Message names are plain strings, so a mistyped one would otherwise go unnoticed; the error
  // names the route and both messages.
  if (!from || !to)
    throw ArgumentError(std::string("route ") + c.route.name + ": no link from " + popupMessage + " to " +
                        screenMessage);
  c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::WeakReach, from, to));
}

void WeaponPartsScreens::Register() {
  // Static because the menus are given its address, which must stay valid after this function
  // returns.
  static const RouteSpec route = Route();
  E_LArsenalAccessory::RegisterTemplate();
  MenuRoutes::Add(&route);
}
