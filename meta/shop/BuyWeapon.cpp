/*
 * Presents a weapon or a turret as a model rendered into a texture, and lets a weapon be equipped
 * through the server. When the popup is created, a model that is already present is fetched at
 * once; otherwise the popup listens to the download and fetches when the progress reaches 1. Both
 * paths end in LoadWeaponDone or LoadTurretDone, coroutines that spread the set-up over several
 * frames and finish with ShowEffect. Where one method serves both kinds, the weapon field is
 * tested first and the turret is the other case. The last part builds the popup's template and two
 * routes, one for each kind, onto the same layer type.
 */
#include "meta/shop/BuyWeapon.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/player/WeaponParts.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/SoundManager.h"
#include "framework/VMF_FileHelper.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/Render3D.h"
#include "meta/shop/CashShop.h"
#include "services/download/AssetBundleLoading.h"
#include "services/download/C_UserInfo.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignRank.h"
#include "ui/screens/quests/MailBox.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/UITextContent.h"

// These macros are the parameters of the included file and must be defined before the include. The
// same four names get other values for the second set below, which works only because the included
// file undefines them when it ends.
#define SHOREHOLD_UI_SET SocketI_LArsenalBuyWeapon
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LArsenalBuyWeaponRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LArsenalBuyWeapon
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LArsenalBuyWeaponRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = buy_weapon::CM;
using ::Korvane::API::SharedData::Enums::ReturnCode;

namespace {

// Works byte by byte, and null gives an empty string. The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for bytes above 127.
// In the default C locale those bytes pass unchanged, so UTF-8 text stays valid but its accented
// letters are not raised.
Str Upper(const Str& text) {
  std::string s = text.ValueOr("");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return Str(s);
}

RectTransform* RectOf(const Ref<RawImage>& image) {
  return image ? RectTransform::Of(image->GetTransform().Get()) : nullptr;
}

// Like the other small helpers here, this does nothing when its part is null, so the loading
// coroutines can run through their steps without testing each optional part of the template.
void Place(const Ref<RawImage>& image, Vector3 at) {
  if (RectTransform* r = RectOf(image)) r->SetAnchoredPosition3D(at);
}

void Size(const Ref<RawImage>& image, Vector2 size) {
  if (RectTransform* r = RectOf(image)) r->SetSizeDelta(size);
}

void Scale(const Ref<RawImage>& image, float s) {
  if (image) image->GetTransform()->SetLocalScale({s, s, s});
}

void Switch(const Ref<::Light>& light, bool on) {
  if (light) light->GetGameObject()->SetActive(on);
}

void Turn(const Ref<::Light>& light, Vector3 euler) {
  if (light) light->GetTransform()->SetLocalEulerAngles(euler);
}

// The arsenal placement of a model, in its silencer form when `silencer`.
void Pose(const Ref<GameObject>& model, bool silencer) {
  // The placement is stored on the model itself, so a model without this component keeps the
  // placement it was created with. The flag chooses only between the two stored sets of position,
  // rotation and scale; the silencer object is switched on in both cases. All three values are
  // written each time, so a later call fully replaces an earlier one.
  Ref<ObjectPool_Item> item = model ? model->GetComponent<ObjectPool_Item>() : nullptr;
  if (!item) return;
  const Ref<Transform>& t = model->GetTransform();
  t->SetLocalPosition(silencer ? item->PositionArsenalSilencer : item->PositionArsenal);
  t->SetLocalEulerAngles(silencer ? item->RotationArsenalSilencer : item->RotationArsenal);
  t->SetLocalScale(silencer ? item->ScaleArsenalSilencer : item->ScaleArsenal);
  if (item->silencerObj) item->silencerObj->SetActive(true);
}

// Carries its own reference to the input set and its own copy of the id, so Run reads nothing from
// the popup. When no equip handler is present, the answer is null, which OnEquipWeaponRefused
// tells apart from an answer with a code.
struct EquipCall {
  Ref<SocketI_LArsenalBuyWeapon> in;
  int32_t weaponId = 0;
  C_LPopupBuyWeapon::EquipAnswer Run() { return in && in->EquipWeapon ? in->EquipWeapon->Call(weaponId) : nullptr; }
};

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------------

void C_LPopupBuyWeapon::SocketLink() {
  SocketO->SetWeapon->Register(nullptr, Bind<&C_LPopupBuyWeapon::SetWeapon>(this));
  SocketO->SetTurret->Register(nullptr, Bind<&C_LPopupBuyWeapon::SetTurret>(this));
  SocketO->SetTextButton->Register(nullptr, Bind<&C_LPopupBuyWeapon::SetTextButton>(this));
  SocketO->SetOKAction->Register(nullptr, Bind<&C_LPopupBuyWeapon::SetOKAction>(this));
}

void C_LPopupBuyWeapon::SocketUnlink() {
  SocketO->SetWeapon->UnRegister();
  SocketO->SetTurret->UnRegister();
  SocketO->SetTextButton->UnRegister();
  SocketO->SetOKAction->UnRegister();
}

// The item is looked at once here, through InitPopupBuyWeapon, which does nothing while neither a
// weapon nor a turret is set.
void C_LPopupBuyWeapon::OnComponentCreate() {
  Ref<C_LPopupBuyWeapon> self = SelfRef(this);
  if (CloseButtton) CloseButtton->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyWeapon::ClosePopupBuyWeapon>(self));
  if (EquipButtton) EquipButtton->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyWeapon::EquipWeapon>(self));
  InitPopupBuyWeapon();
  Ref<E_VMF_UI_Layer> layer = GetGameObject()->GetComponent<E_VMF_UI_Layer>();
  if (layer && layer->Canvas) {
    // With the popup at order 10, for example, the model's image gets 11 and the particle effects
    // get 10.
    const int order = layer->Canvas->SortingOrder();
    // The model's image draws just above the popup, its effects at the popup's own order.
    if (RawImageCanvas) RawImageCanvas->SetSortingOrder(order + 1);
    for (const Ref<ParticleSystemRenderer>& r : particleSystemRenderers)
      if (r) r->SetSortingOrder(order);
  }
}

void C_LPopupBuyWeapon::OnComponentUpdate() {
  // Over the mail box and the daily gift a given weapon's flow continues through equip only. A
  // turret has no equip here, so it keeps its close.
  if (weapon && (Open(LayerType::Of<E_LMailBox>()) || Open(LayerType::Of<E_LPopupDailyGift>()))) {
    // This is repeated on every update rather than done once, because LoadWeaponDone switches the
    // close button on again when the model is ready. Both buttons stand in the same place, so they
    // must change together.
    if (CloseButtton) CloseButtton->GetGameObject()->SetActive(false);
    if (EquipButtton) EquipButtton->GetGameObject()->SetActive(true);
  }
}

void C_LPopupBuyWeapon::OnComponentDestroy() {
  ReleaseRenderTexture();
  // A download that ends after the popup has gone has nobody to show its model to.
  if (std::shared_ptr<MenuModelSource> source = MenuModelSource::Active(); source && listening_.second != 0) {
    // A listener has to be removed with the method it was added with, so the kind stored beside
    // the id picks between the two progress methods. An id of 0 in listening_ means that no
    // listener was noted.
    if (listening_.first == MenuModelKind::Turret)
      source->RemoveListener(listening_.first, listening_.second,
                             Bind<&C_LPopupBuyWeapon::DonwloadTurretProgress>(this));
    else
      source->RemoveListener(listening_.first, listening_.second,
                             Bind<&C_LPopupBuyWeapon::DonwloadWeaponProgress>(this));
  }
  if (CloseButtton) CloseButtton->onClick.RemoveAllListeners();
  if (EquipButtton) EquipButtton->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

// Gives false when the stack query is not available, so callers then treat the layer as not open.
bool C_LPopupBuyWeapon::Open(LayerType type) const {
  return AskStack<StackQuery::GetLayer>(*this) && AskStack<StackQuery::GetLayer>(*this)->Call(type);
}

void C_LPopupBuyWeapon::SetActive(const Ref<GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

// A null or empty key falls back to the close caption, so the button does not end up without a
// text.
void C_LPopupBuyWeapon::SetTextButton(Str key) {
  if (key.ValueOr("").empty()) key = Str("ui_close");
  if (buttontext) buttontext->SetText(Upper(UITextContent::GetI2(key)));
}

// ---- buttons -------------------------------------------------------------------------------------

void C_LPopupBuyWeapon::ClosePopupBuyWeapon() {
  // The caller's action runs before the hide notice is published. It belongs to the close button
  // alone: the equip handlers hide the popup without running it.
  if (OkAction) OkAction();
  SocketO->HideThis->Publish();
}

void C_LPopupBuyWeapon::EquipWeapon() {
  // Only a weapon has an equip call here: a turret shown has nothing to equip.
  if (weapon) HandleEquipWeapon(weapon->Id);
}

void C_LPopupBuyWeapon::HandleEquipWeapon(int32_t weaponID) {
  auto call = std::make_shared<EquipCall>();
  call->in = SocketI;
  call->weaponId = weaponID;
  // The id is kept because the success handler is handed only the server's answer, and it still
  // needs the id to name the weapon's package.
  equipping_ = weaponID;
  ServerCall::Start<SocketO_LArsenalBuyWeapon, EquipAnswer>(
      SelfRef(this), "EquipWeapon", SocketO, Delegate<EquipAnswer()>(Bind<&EquipCall::Run>(call)),
      Bind<&C_LPopupBuyWeapon::OnEquipWeaponSuccess>(this), Bind<&C_LPopupBuyWeapon::OnEquipWeaponError>(this),
      Bind<&C_LPopupBuyWeapon::OnEquipWeaponRefused>(this));
}

void C_LPopupBuyWeapon::OnEquipWeaponSuccess(EquipAnswer) {
  // Weapon 35, for example, is checked as "fp_weapon35". The check comes before the hide because
  // it publishes through this popup's own SocketO, which OnComponentDestroy disposes of.
  CheckAssetBundle(Str("fp_weapon" + std::to_string(equipping_)), true);
  SocketO->HideThis->Publish();
}

void C_LPopupBuyWeapon::OnEquipWeaponRefused(EquipAnswer answer) {
  // No answer at all leaves the popup open; an answer of any code closes it.
  if (answer) SocketO->HideThis->Publish();
}

// A failed call changes nothing here: the popup stays open with the weapon still set.
void C_LPopupBuyWeapon::OnEquipWeaponError() {}

// Asks for the package to be downloaded unless the copy on disk is known to be current. Without a
// connection, or without a config entry for the name, it asks for nothing. A file that exists
// counts as current only if the list of file infos holds the same name with the same version; a
// missing list, a missing record or a different version all lead to the download request.
void C_LPopupBuyWeapon::CheckAssetBundle(const Str& assetName, bool status) {
  if (ConfigDataHelper::NoInternet()) return;
  Ref<CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(assetName);
  if (!entry) return;
  if (VMF_FileHelper::Exists(assetName, true)) {
    List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
    if (files)
      for (const Ref<MetaFileInfo>& f : *files)
        if (f && f->Name == assetName && f->Version == entry->Version) return;
  }
  SocketO->ShowDownloadAssetBundleStatus->Publish(assetName, status, Action());
}

// ---- the model -----------------------------------------------------------------------------------

void C_LPopupBuyWeapon::InitPopupBuyWeapon() {
  if (weapon)
    InitWeapon();
  else if (turret)
    InitTurret();
}

// There are three cases. With the package present the model is fetched at once. With only a
// source, the popup listens for progress and starts a download if none exists, and the offline
// mark appears only if that start is turned down. With no source at all the offline mark is shown.
// The title and name are set in every case, so the popup is readable while the model is still on
// its way.
void C_LPopupBuyWeapon::InitWeapon() {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (source && source->HavePackage(MenuModelKind::Weapon, weapon->Id)) {
    InitWeaponModel();
    SetActive(E_OfflineMode, false);
  } else if (source) {
    // The listener is added before Download is called, so progress reported from the very start of
    // the download is not missed.
    source->AddListener(MenuModelKind::Weapon, weapon->Id,
                        Bind<&C_LPopupBuyWeapon::DonwloadWeaponProgress>(SelfRef(this).Shared()));
    listening_ = {MenuModelKind::Weapon, weapon->Id};
    if (!source->HaveDownload(MenuModelKind::Weapon, weapon->Id))
      SetActive(E_OfflineMode, !source->Download(MenuModelKind::Weapon, weapon->Id));
  } else {
    SetActive(E_OfflineMode, true);
  }
  if (Titiletxt) Titiletxt->SetText(Upper(UITextContent::GetI2(Str("ui_Popup_buyWeapon"))));
  if (itemNameTxt) itemNameTxt->SetText(weapon->Name);
}

// Follows the same three cases as InitWeapon. The kind goes along with the id in each call because
// a turret and a weapon can have the same id.
void C_LPopupBuyWeapon::InitTurret() {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (source && source->HavePackage(MenuModelKind::Turret, turret->Id)) {
    InitTurretModel();
    SetActive(E_OfflineMode, false);
  } else if (source) {
    source->AddListener(MenuModelKind::Turret, turret->Id,
                        Bind<&C_LPopupBuyWeapon::DonwloadTurretProgress>(SelfRef(this).Shared()));
    listening_ = {MenuModelKind::Turret, turret->Id};
    if (!source->HaveDownload(MenuModelKind::Turret, turret->Id))
      SetActive(E_OfflineMode, !source->Download(MenuModelKind::Turret, turret->Id));
  } else {
    SetActive(E_OfflineMode, true);
  }
  if (Titiletxt) Titiletxt->SetText(Upper(UITextContent::GetI2(Str("ui_Popup_buyTurret"))));
  if (itemNameTxt) itemNameTxt->SetText(turret->Name);
}

void C_LPopupBuyWeapon::DonwloadWeaponProgress(float value) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) assetBundleLoading->SetValue(value);
  // Only a value of exactly 1 counts as finished: 0.5 just moves the bar, while 1 hides it and
  // fetches the model.
  if (value == 1.0f) {
    if (assetBundleLoading) assetBundleLoading->GetGameObject()->SetActive(false);
    InitWeaponModel();
  }
}

void C_LPopupBuyWeapon::DonwloadTurretProgress(float value) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) assetBundleLoading->SetValue(value);
  if (value == 1.0f) {
    if (assetBundleLoading) assetBundleLoading->GetGameObject()->SetActive(false);
    InitTurretModel();
  }
}

void C_LPopupBuyWeapon::ModelArrival::Deliver(Ref<GameObject> prefab) {
  // The popup is held weakly, so a load still under way does not keep a closed popup alive. A
  // prefab that arrives after the popup is gone or destroyed is dropped here.
  auto p = popup.lock();
  if (!p || p->IsDestroyed()) return;
  if (turret)
    p->StartCoroutine(p->LoadTurretDone(std::move(prefab)));
  else
    p->StartCoroutine(p->LoadWeaponDone(std::move(prefab)));
}

// Both ways of getting a prefab lead to the same coroutines: the packaged model is handed over
// directly, while any other goes through a ModelArrival once its package has delivered it. The id
// is compared with the constant of its own kind, since the same number may name both a weapon and
// a turret.
void C_LPopupBuyWeapon::FetchModel(MenuModelKind kind, int32_t id) {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (!source) return;
  const bool forTurret = kind == MenuModelKind::Turret;
  // The weapon and the turret that come with the program; every other model is in its package.
  if (id == (forTurret ? buy_weapon::kPackagedTurret : buy_weapon::kPackagedWeapon)) {
    Ref<GameObject> prefab = source->Packaged(kind, id, 0);
    StartCoroutine(forTurret ? LoadTurretDone(prefab) : LoadWeaponDone(prefab));
    return;
  }
  auto arrival = std::make_shared<ModelArrival>();
  arrival->popup = SelfRef(this).Shared();
  arrival->turret = forTurret;
  source->FromPackage(kind, id, Delegate<void(Ref<GameObject>)>(Bind<&ModelArrival::Deliver>(arrival)));
}

void C_LPopupBuyWeapon::InitWeaponModel() {
  // A weapon id of 0 is treated as no weapon and loads nothing.
  if (weapon && weapon->Id != 0) FetchModel(MenuModelKind::Weapon, weapon->Id);
}

void C_LPopupBuyWeapon::InitTurretModel() {
  if (turret) FetchModel(MenuModelKind::Turret, turret->Id);
}

// Makes a fresh texture for each model shown, letting go of the old one first. Only the camera of
// the kind on show gets the new texture; ReleaseRenderTexture has already detached both, so the
// other camera draws into nothing of ours.
void C_LPopupBuyWeapon::InitRawImage() {
  ReleaseRenderTexture();
  // The texture is twice as wide as it is high, so a configured size of 1024 gives 1024 by 512.
  // The lower limit of 2 keeps the height at 1 or more, since half of 1 would be 0 in whole
  // numbers.
  const int width = std::max(2, Config::GetRenderTextureSizeInWeaponScrollView());
  const int height = width / 2;
  renderTexture = std::make_shared<RenderTexture>(width, height, Config::GetRenderTextureDepth(), "PopupBuyWeapon");
  renderTexture->Create();
  if (weapon) {
    if (cameraRender) cameraRender->SetTargetTexture(renderTexture);
  } else if (turret) {
    if (cameraRenderTurret) cameraRenderTurret->SetTargetTexture(renderTexture);
  }
  if (iconRender) iconRender->texture = New<UiTexture>(UiTexture{renderTexture->Name(), width, height});
}

// The cameras and the image are detached before the texture is released, so none of them is left
// pointing at a released texture. It may be called again or before any texture exists, which
// InitRawImage relies on for the first model.
void C_LPopupBuyWeapon::ReleaseRenderTexture() {
  if (cameraRender) cameraRender->SetTargetTexture(nullptr);
  if (cameraRenderTurret) cameraRenderTurret->SetTargetTexture(nullptr);
  if (iconRender) iconRender->texture = nullptr;
  if (!renderTexture) return;
  renderTexture->Release();
  renderTexture.reset();
}

Routine C_LPopupBuyWeapon::LoadWeaponDone(Ref<GameObject> prefab) {
  // With no prefab the popup keeps its current state, without a picture but with the title and
  // name already set.
  if (!prefab) co_return;
  // The bar is hidden here as well as in the progress method, because a model whose package was
  // already present gets here without any progress call.
  if (assetBundleLoading) assetBundleLoading->GetGameObject()->SetActive(false);
  InitRawImage();
  if (iconRender) iconRender->SetEnabled(true);
  // The image stays at half scale until the model is in place, and returns to full scale together
  // with its final position and size two waits later.
  Scale(iconRender, 0.5f);
  SetActive(groupRenderWeapon, true);
  SetActive(groupRenderTurret, false);
  if (cameraRender) cameraRender->GetTransform()->SetLocalPosition({0, 0, -0.62f});
  co_await WaitForEndOfFrame();

  // The coroutine can run more than once for one popup, so the model from the last run is removed
  // before the new one is made.
  if (model_) GameObject::Destroy(model_);
  model_ = GameObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->Rotation());
  model_->SetActive(true);
  if (weaponRootWeapon) model_->GetTransform()->SetParent(weaponRootWeapon, true);
  // The pose comes after the parenting because it writes local values, which are measured from the
  // weapon root.
  Pose(model_, false);
  PullPopupEveryWhere();
  co_await WaitForEndOfFrame();

  Scale(iconRender, 1.0f);
  Place(iconRender, {1.41f, -15, 0});
  Size(iconRender, {1200, 600});
  if (Titiletxt) Titiletxt->SetText(Upper(UITextContent::GetI2(Str("ui_Popup_buyWeapon"))));
  if (itemNameTxt) itemNameTxt->SetText(weapon->Name);
  UpdateTypeWeapon(weapon->Id);
  // The effect is placed from the camera rather than from the model. The camera sits at z -0.62,
  // so 0.65 ahead of an unrotated camera is z 0.03, just beyond the origin of the render group.
  if (EffectBuyItem && cameraRender) {
    const Ref<Transform>& eye = cameraRender->GetTransform();
    EffectBuyItem->GetTransform()->SetPositionAndRotation(eye->Position() + eye->Forward() * 0.65f, eye->Rotation());
    EffectBuyItem->SetActive(true);
  }
  co_await WaitForEndOfFrame();

  SetActive(AnimObj, true);
  SetActive(AnimObj1, true);
  // For a weapon shown over the mail box or the daily gift, OnComponentUpdate hides this button
  // again.
  if (CloseButtton) CloseButtton->GetGameObject()->SetActive(true);
  // Models whose menu pose does not frame them in this image.
  switch (weapon->Id) {
    // These cases override the common values set above and so must come after them. Weapon 44, for
    // example, takes the silencer placement and moves the image to x 40, while 46 changes only its
    // placement and keeps the common 1200 by 600 rectangle. An id not listed keeps everything.
    case 35:
      Place(iconRender, {1.41f, -118, -27});
      Size(iconRender, {1777, 930});
      break;
    case 44:
      Pose(model_, true);
      Place(iconRender, {40, -13, 0});
      break;
    case 46:
    case 50:
    case 76:
      Pose(model_, true);
      break;
    case 79:
      Pose(model_, true);
      Place(iconRender, {80, -40, 0});
      break;
    case 82:
      Place(iconRender, {-2, -70.2f, 0});
      Size(iconRender, {1151.199f, 575.5996f});
      break;
    default:
      break;
  }
  co_await ShowEffect();
}

Routine C_LPopupBuyWeapon::LoadTurretDone(Ref<GameObject> prefab) {
  if (!prefab) co_return;
  if (assetBundleLoading) assetBundleLoading->GetGameObject()->SetActive(false);
  InitRawImage();
  if (iconRender) iconRender->SetEnabled(true);
  Scale(iconRender, 0.5f);
  // The two groups are switched only as a pair, so one is not hidden without the other to take its
  // place.
  if (groupRenderWeapon && groupRenderTurret) {
    groupRenderWeapon->SetActive(false);
    groupRenderTurret->SetActive(true);
  }
  co_await WaitForEndOfFrame();

  if (cameraRenderTurret) cameraRenderTurret->GetTransform()->SetLocalPosition({0, 0.025f, -0.94f});
  if (model_) GameObject::Destroy(model_);
  model_ = GameObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->Rotation());
  model_->SetActive(true);
  if (weaponRootTurret) model_->GetTransform()->SetParent(weaponRootTurret, true);
  PullPopupEveryWhere();
  co_await WaitForEndOfFrame();

  co_await WaitForEndOfFrame();

  Scale(iconRender, 1.0f);
  // Unlike a weapon, which is posed in the same step as its creation, a turret gets its arsenal
  // placement two waits later, when the image returns to full scale.
  Pose(model_, false);
  if (Titiletxt) Titiletxt->SetText(Upper(UITextContent::GetI2(Str("ui_Popup_buyTurret"))));
  Place(iconRender, {-2, -34.226f, 0});
  Size(iconRender, {1048.547f, 524.5983f});
  if (itemNameTxt) itemNameTxt->SetText(turret->Name);
  UpdateTypeWeapon(turret->Id);
  co_await WaitForEndOfFrame();

  if (EffectBuyItemTurret && cameraRenderTurret) {
    const Ref<Transform>& eye = cameraRenderTurret->GetTransform();
    // The distance is shorter than for a weapon: from a camera at z -0.94, 0.3 ahead is z -0.64,
    // so the effect plays between the camera and the group's origin.
    EffectBuyItemTurret->GetTransform()->SetPositionAndRotation(eye->Position() + eye->Forward() * 0.3f,
                                                                eye->Rotation());
    EffectBuyItemTurret->SetActive(true);
  }
  co_await WaitForEndOfFrame();

  SetActive(AnimObj, true);
  SetActive(AnimObj1, true);
  if (CloseButtton) CloseButtton->GetGameObject()->SetActive(true);
  // The common y is -34.226. Turrets 2, 3 and 5 are raised to -15 and turret 4 is lowered to -49;
  // any other id stays where it was put above.
  if (turret->Id == 2 || turret->Id == 3 || turret->Id == 5) Place(iconRender, {-2, -15, 0});
  if (turret->Id == 4) Place(iconRender, {-2, -49, 0});
  LoadMixer(model_);
  co_await ShowEffect();
}

// The left and right effects start one frame apart. The sound plays only if a clip is set, and
// effectShown_ turns true last, after everything else has started.
Routine C_LPopupBuyWeapon::ShowEffect() {
  co_await WaitForEndOfFrame();
  SetActive(leftEffect, true);
  co_await WaitForEndOfFrame();
  SetActive(rightEffect, true);
  if (themeAudio && themeAudio->Clip()) themeAudio->Play();
  effectShown_ = true;
}

// Sets the light for the model according to the layers open around the popup. The first branch
// that fits decides, so the order of the tests matters: the daily gift opened over the main menu
// is lit by the first branch, not by the last. If no branch fits, the lights stay as the template
// made them, which is off.
void C_LPopupBuyWeapon::PullPopupEveryWhere() {
  const bool shownWeapon = static_cast<bool>(weapon);
  if (Open(LayerType::Of<E_LArsenalWeapon>()) || Open(LayerType::Of<E_LPopupDailyGift>()) ||
      Open(LayerType::Of<E_LMailBox>()) || Open(LayerType::Of<E_LShopCash>()) ||
      Open(LayerType::Of<E_LArsenal_New>())) {
    if (shownWeapon) {
      Switch(DirectionalLightWeapon, true);
      Turn(DirectionalLightWeapon, {25, 0, 0});
    } else {
      Switch(DirectionalLightTurret, true);
    }
  } else if (Open(LayerType::Of<E_LArsenal>()) && Open(LayerType::Of<E_LCampaign>())) {
    // This test must stay ahead of the one for the campaign alone, which would also fit here and
    // would switch the weapon light on instead of off.
    Switch(shownWeapon ? DirectionalLightWeapon : DirectionalLightTurret, false);
  } else if (Open(LayerType::Of<E_LArsenalTurret>())) {
    Switch(DirectionalLightTurret, true);
  } else if (Open(LayerType::Of<E_LCampaign>()) || Open(LayerType::Of<E_LCampaignRank>())) {
    Switch(DirectionalLightWeapon, true);
    if (!shownWeapon && DirectionalLightTurret) {
      Switch(DirectionalLightTurret, true);
      // Only a turret gets this intensity and angle; a weapon shown over the campaign has its
      // light switched on and nothing else changed.
      DirectionalLightTurret->SetIntensity(3.5f);
      Turn(DirectionalLightTurret, {25, 0, 0});
    }
  } else if (Open(LayerType::Of<E_LMainMenu>())) {
    Switch(DirectionalLightWeapon, true);
    if (DirectionalLightWeapon) DirectionalLightWeapon->SetIntensity(1);
  }
}

void C_LPopupBuyWeapon::UpdateTypeWeapon(int32_t id) {
  // A negative id leaves the label as it is, and so does a weapon that belongs to none of the
  // three classes below. The classes are tried in order and the first match gives the text.
  if (id < 0 || !TypeWeapontxt) return;
  // A turret is a turret, whatever weapon shares its id; a weapon of neither Shorehold class is
  // one of the VIP guns.
  if (!weapon)
    TypeWeapontxt->SetText(UITextContent::GetI2(Str("ui_turret")));
  else if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(id))
    TypeWeapontxt->SetText(UITextContent::GetI2(Str("ui_machine_gun")));
  else if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(id))
    TypeWeapontxt->SetText(UITextContent::GetI2(Str("BAZOOKA")));
  else if (ConfigDataHelper::IsShoreHoldVipWeapon(id))
    TypeWeapontxt->SetText(Upper(UITextContent::GetI2(Str("ui_arsenal_vip_gun"))));
}

void C_LPopupBuyWeapon::LoadMixer(const Ref<GameObject>& model) {
  // The turret's sounds follow the player's sound-effect volume.
  Ref<SoundManager> sound = SoundManager::Instance;
  if (!model || !sound || !sound->soundMixerMaster) return;
  Ref<WeaponAnimationEvent> events = model->GetComponentInChildren<WeaponAnimationEvent>(true);
  if (!events) return;
  // The component is searched for among inactive children too and is enabled here; its audio
  // source is optional.
  events->SetEnabled(true);
  if (events->WeaponAudioSource) events->WeaponAudioSource->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

// ---- template and route --------------------------------------------------------------------------

namespace {

using T = LayerTemplates;

Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, int fontSize) {
  Ref<Text> t = T::AddText(parent, name, Str(""));
  T::Place(t->GetGameObject(), at, {600, 60});
  T::Style(t, fontSize, Color::White());
  return t;
}

Ref<GameObject> Part(const Ref<GameObject>& parent, const std::string& name, bool active) {
  Ref<GameObject> g = GameObject::Create(name);
  g->GetTransform()->SetParent(parent->GetTransform(), false);
  g->SetActive(active);
  return g;
}

Ref<::Light> LightPart(const Ref<GameObject>& parent, const std::string& name) {
  // A light starts switched off, so PullPopupEveryWhere decides whether it shines.
  Ref<GameObject> g = Part(parent, name, false);
  Ref<::Light> l = g->AddComponent<::Light>();
  l->SetType(LightType::Directional);
  return l;
}

// Both routes share the layer type and the host and differ in their names, in their operations and
// in what they ask of the server.
RouteSpec BuyWeapon(bool forTurret) {
  RouteSpec r{};
  r.name = forTurret ? "PopupBuyTurret" : "PopupBuyWeapon";
  r.layerName = "E_LPopupBuyWeapon";
  r.type = LayerType::Of<E_LPopupBuyWeapon>();
  r.host = HostOf<C_LPopupBuyWeapon>("C_LPopupBuyWeapon");
  r.showOperations = {forTurret ? "ShowPopupBuyTurret" : "ShowPopupBuyWeapon"};
  r.hideOperation = forTurret ? "HidePopupBuyTurret" : "HidePopupBuyWeapon";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"BuyAmmoSuccess"}};
  r.queries = {{"GetAccount"}, {"BuyAmmo"}, {"GetLayer"}};
  if (!forTurret) {
    r.forwards.push_back({"ShowDownloadAssetBundleStatus"});
    r.queries.push_back({"GetFileInfos"});
    r.queries.push_back({"EquipWeapon"});
  } else {
    // A turret shown has nothing to equip, so the equip call and the package check after it are
    // never asked.
    r.unowned = {"EquipWeapon", "GetFileInfos"};
  }
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}};
  // The numbers are positions in the arguments of the show operation: 0 is the weapon or turret, 1
  // the key of the button's caption and 2 the action run on close.
  r.passIn = {{forTurret ? "SetTurret" : "SetWeapon", {0}}, {"SetTextButton", {1}}, {"SetOKAction", {2}}};
  r.layerCreate = true;
  // The turret form still announces its end (after its own link to the notice is gone).
  r.layerDestroy = forTurret;
  return r;
}

}  // namespace

void BuyWeaponScreens::RegisterTemplate() {
  const std::string path = T::PathOf("E_LPopupBuyWeapon");
  // A second registration under the same path is skipped, so calling this again does no harm.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LPopupBuyWeapon");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_LPopupBuyWeapon> c = root->AddComponent<C_LPopupBuyWeapon>();
    // Below the top bar's band: the bar stays shown on the screen under the popup.
    c->Titiletxt = Label(root, "Title", {0, 395}, 44);
    c->itemNameTxt = Label(root, "Name", {0, 345}, 34);
    c->TypeWeapontxt = Label(root, "Type", {0, 305}, 26);
    Ref<GameObject> image = RectTransform::Create("ModelImage", root->GetTransform());
    c->RawImageCanvas = image->AddComponent<Canvas>();
    c->iconRender = RectTransform::Create("Render", image->GetTransform())->AddComponent<RawImage>();
    // The image stays disabled until InitRawImage has given it a texture; the loading coroutines
    // enable it straight after that.
    c->iconRender->SetEnabled(false);
    // The two render set-ups: a root for the model, a camera and a light each.
    c->groupRenderWeapon = Part(root, "RenderWeapon", false);
    c->weaponRootWeapon = Part(c->groupRenderWeapon, "WeaponRoot", true)->GetTransform();
    c->cameraRender = Part(c->groupRenderWeapon, "Camera", true)->AddComponent<Camera>();
    c->DirectionalLightWeapon = LightPart(c->groupRenderWeapon, "Light");
    c->EffectBuyItem = Part(c->groupRenderWeapon, "EffectBuyItem", false);
    c->groupRenderTurret = Part(root, "RenderTurret", false);
    c->weaponRootTurret = Part(c->groupRenderTurret, "TurretRoot", true)->GetTransform();
    c->cameraRenderTurret = Part(c->groupRenderTurret, "Camera", true)->AddComponent<Camera>();
    c->DirectionalLightTurret = LightPart(c->groupRenderTurret, "Light");
    c->EffectBuyItemTurret = Part(c->groupRenderTurret, "EffectBuyItem", false);
    // The effects and animation parts start inactive because the loading coroutines reveal them
    // step by step once the model stands.
    c->leftEffect = Part(root, "LeftEffect", false);
    c->rightEffect = Part(root, "RightEffect", false);
    c->AnimObj = Part(root, "Anim", false);
    c->AnimObj1 = Part(root, "Anim1", false);
    c->themeAudio = root->AddComponent<AudioSource>();
    c->E_OfflineMode = Part(root, "OfflineMode", false);
    Ref<GameObject> loading = RectTransform::Create("AssetBundleLoading", root->GetTransform());
    c->assetBundleLoading = loading->AddComponent<AssetBundleLoading>();
    c->CloseButtton = T::AddButton(root, "btn_Close", Str(""));
    T::Place(c->CloseButtton->GetGameObject(), {0, -420}, {300, 90});
    c->buttontext = Label(c->CloseButtton->GetGameObject(), "Caption", {0, 0}, 30);
    RectTransform::Of(c->buttontext->GetTransform().Get())->Stretch();
    // Equip stands where close stands and is shown only where a given weapon is equipped from
    // the popup (over the mail box and the daily gift); a bought weapon is equipped already.
    c->EquipButtton = T::AddButton(root, "btn_Equip", Upper(UITextContent::GetI2(Str("EQUIP"))));
    T::Place(c->EquipButtton->GetGameObject(), {0, -420}, {300, 90});
    T::Style(c->EquipButtton->GetComponentInChildren<Text>(true), 30, Color::White());
    c->EquipButtton->GetGameObject()->SetActive(false);
    Ref<E_LPopupBuyWeapon> entity = root->AddComponent<E_LPopupBuyWeapon>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

void BuyWeaponScreens::Register() {
  // The router is given pointers to the routes, so they are static: their addresses must stay
  // valid after this function returns.
  static const RouteSpec weaponRoute = BuyWeapon(false);
  static const RouteSpec turretRoute = BuyWeapon(true);
  RegisterTemplate();
  MenuRoutes::Add(&weaponRoute);
  MenuRoutes::Add(&turretRoute);
}
