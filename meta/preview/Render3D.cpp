/*
 * Shows one item model in its own render texture, with the touch pad and marker used around it. An
 * Init overload leads to Show, which clears the old model and either calls LoadModel or listens to
 * the download, whose OnProgress calls LoadModel at the end; Complete then hangs a pooled instance
 * under weaponRoot. These steps share kind_, id_ and generation_, since a template may arrive
 * after the next request. UISimpleTouchPad publishes pointer events as drags, lifts and long
 * presses, and TargetIndicator projects a scene node onto a panel.
 */
#include "meta/preview/Render3D.h"

#include <algorithm>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// ---- ObjectPool_Item

void ObjectPool_Item::SetArsenalNormalPosition() {
  const Ref<Transform>& t = GetTransform();
  t->SetLocalPosition(PositionAccessorySilencer);
  t->SetLocalEulerAngles(RotationAccessorySilencer);
  t->SetLocalScale(ScaleAccessorySilencer);
}

void ObjectPool_Item::Capture(Vector3& position, Vector3& rotation, Vector3& scale) const {
  // These are local values, relative to the parent, which is also how Complete applies a pose
  // under weaponRoot.
  const Ref<Transform>& t = GetTransform();
  position = t->LocalPosition();
  rotation = t->LocalEulerAngles();
  scale = t->LocalScale();
}

// ---- Render3D

void Render3D::Awake() {
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&Render3D::HandleButtonClick>(GetComponent<Render3D>()));
  // Without this flag the texture is not made until the first Show.
  if (ActiveOnEnable) {
    CreateTexture();
    if (renderGroupObj) renderGroupObj->SetActive(true);
  }
}

void Render3D::OnDestroy() {
  if (myButton)
    myButton->onClick.RemoveListener(UiCall<>::Bind<&Render3D::HandleButtonClick>(GetComponent<Render3D>()));
  if (source_)
    for (auto [kind, id] : listening_) source_->RemoveListener(kind, id, ListenerOf(kind, false));
  listening_.clear();
  // The camera and the icon let go of the texture before the widget drops its own reference.
  if (cameraRender && cameraRender->TargetTexture()) cameraRender->SetTargetTexture(nullptr);
  if (iconRender) iconRender->texture = nullptr;
  renderTexture_.reset();
  ++generation_;  // late templates find nothing to do
}

void Render3D::ActiveRender(bool enable) {
  if (renderGroupObj) renderGroupObj->SetActive(enable);
}

void Render3D::CreateTexture() {
  // Show calls this for every item, but the texture is made once; a configuration size that
  // changes later does not reach it.
  if (renderTexture_) return;
  int size = Config::GetRenderTextureSizeAmmo();
  renderTexture_ = std::make_shared<RenderTexture>(size, size, Config::GetRenderTextureDepth(), "Render3D");
  antiAliasing_ = Config::GetAntiAliasing();
  renderTexture_->Create();
  if (cameraRender) cameraRender->SetTargetTexture(renderTexture_);
  if (iconRender) iconRender->texture = New<UiTexture>(UiTexture{renderTexture_->Name(), size, size});
}

void Render3D::InitWeaponFromPool(Ref<meta_detail::CM::Weapon> item, Ref<meta_detail::CM::WeaponInfo> itemInfo) {
  weaponInSD = std::move(item);
  weaponInDB = std::move(itemInfo);
  // A null item still goes through Show with id 0, which clears the model shown before.
  InitWeaponFromPool(weaponInSD ? weaponInSD->Id : 0);
}

void Render3D::InitWeaponFromPool(int32_t itemId) { Show(MenuModelKind::Weapon, itemId); }

void Render3D::InitArmorFromPool(Ref<meta_detail::CM::Armor> item, Ref<meta_detail::CM::ArmorInfo> itemInfo) {
  armorInSD = std::move(item);
  armorInDB = std::move(itemInfo);
  InitArmorFromPool(armorInSD ? armorInSD->Id : 0);
}

void Render3D::InitArmorFromPool(int32_t itemId) { Show(MenuModelKind::Armor, itemId); }

void Render3D::InitTurretFromPool(Ref<meta_detail::CM::Turret> item, Ref<meta_detail::CM::TurretInfo> itemInfo) {
  turretInSD = std::move(item);
  turretInDB = std::move(itemInfo);
  InitTurretFromPool(turretInSD ? turretInSD->Id : 0);
}

void Render3D::InitTurretFromPool(int32_t itemId) { Show(MenuModelKind::Turret, itemId); }

void Render3D::InitAmmoFromPool(int32_t itemId, int32_t ammoKind) {
  ammoId = itemId;
  // Must be set before Show, which may reach LoadModel within the same call, where ammoType
  // selects the template.
  ammoType = ammoKind;
  Show(MenuModelKind::Ammo, itemId);
}

void Render3D::InitAmmoFromPool(int32_t weaponId, const Ref<meta_detail::CM::Ammo>& ammo) {
  // Null ammunition leaves the current preview untouched, unlike a null weapon, armour or turret.
  if (!ammo) return;
  InitAmmoFromPool(weaponId, static_cast<int32_t>(ammo->AmmoType));
  // The name is set here because Complete writes none for ammunition.
  if (weaponNameTxt) weaponNameTxt->SetText(ammo->Name);
}

MenuModelSource::Listener Render3D::ListenerOf(MenuModelKind kind, bool hold) {
  // The operation is generic because it gets either a shared handle, for adding a listener, or the
  // plain pointer, for removing one in OnDestroy. The switch is needed since the bound method is a
  // template argument and so must be fixed at compile time.
  auto bind = [&](auto op) -> MenuModelSource::Listener {
    if (hold) return op(GetComponent<Render3D>().Shared());
    return op(this);
  };
  switch (kind) {
    case MenuModelKind::Weapon:
      return bind([](auto p) { return Bind<&Render3D::WeaponDonwloadProgress>(p); });
    case MenuModelKind::Armor:
      return bind([](auto p) { return Bind<&Render3D::ArmorDonwloadProgress>(p); });
    case MenuModelKind::Turret:
      return bind([](auto p) { return Bind<&Render3D::TurretDonwloadProgress>(p); });
    default:
      return bind([](auto p) { return Bind<&Render3D::AmmoDonwloadProgress>(p); });
  }
}

void Render3D::Show(MenuModelKind kind, int32_t id) {
  CreateTexture();
  if (renderGroupObj) renderGroupObj->SetActive(true);
  ClearModels();
  // The root stays hidden until Complete has posed the new model.
  if (weaponRoot) weaponRoot->GetGameObject()->SetActive(false);
  kind_ = kind;
  id_ = id;
  // Raised before any early return, so a template still on its way for the previous item is
  // dropped even if this request loads nothing.
  ++generation_;
  // The source is kept once found, so OnDestroy removes the listeners from the same object they
  // were added to.
  if (!source_) source_ = MenuModelSource::Active();
  if (!source_) return;
  if (source_->HavePackage(kind, id)) {
    if (E_OfflineMode && kind != MenuModelKind::Armor) E_OfflineMode->SetActive(false);
    LoadModel();
    return;
  }
  std::pair<MenuModelKind, int32_t> key{kind, id};
  // One listener per kind and id: showing weapons 5, 7 and 5 again adds two, not three. It is
  // added before Download, so progress reported during that call arrives too.
  if (std::find(listening_.begin(), listening_.end(), key) == listening_.end()) {
    source_->AddListener(kind, id, ListenerOf(kind, true));
    listening_.push_back(key);
  }
  if (source_->HaveDownload(kind, id)) return;
  bool started = source_->Download(kind, id);
  if (kind == MenuModelKind::Armor || !E_OfflineMode) return;
  // The offline sign needs both conditions: a download that did not start for another reason does
  // not show it.
  E_OfflineMode->SetActive(!started && ConfigDataHelper::NoInternet());
}

void Render3D::OnProgress(MenuModelKind kind, float progress) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) assetBundleLoading->SetValue(progress);
  if (progress != 1.0f) return;
  if (assetBundleLoading) assetBundleLoading->HideThis();
  // The finished package serves the item of its kind shown now; an item left meanwhile is not
  // brought back.
  if (kind == kind_ && !model_) LoadModel();
}

void Render3D::LoadModel() {
  uint64_t generation = generation_;
  bool packaged = kind_ == MenuModelKind::Ammo || IsPackagedMenuModel(kind_, id_);
  if (packaged) {
    Ref<GameObject> prefab = source_->Packaged(kind_, id_, ammoType);
    // Ammunition without a template still shows the root; Complete returns on the null prefab and
    // adds no model.
    if (kind_ == MenuModelKind::Ammo && weaponRoot && !prefab) weaponRoot->GetGameObject()->SetActive(true);
    Complete(generation, prefab);
    return;
  }
  // A weak handle: the template may come after the widget is gone.
  std::weak_ptr<Component> weak = weak_from_this();
  // The generation is captured by value, so the callback compares the number of its own request
  // with the one current when it runs.
  source_->FromPackage(kind_, id_, [weak, generation](Ref<GameObject> prefab) {
    std::shared_ptr<Component> alive = weak.lock();
    if (!alive || alive->IsDestroyed()) return;
    static_cast<Render3D*>(alive.get())->Complete(generation, std::move(prefab));
  });
}

void Render3D::Complete(uint64_t generation, Ref<GameObject> prefab) {
  if (IsDestroyed() || generation != generation_ || !prefab || !weaponRoot) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  Ref<GameObject> instance = pool->PopFromPool(prefab, false, true, {});
  if (!instance) return;
  // Two loads can share a generation, for example when a download reports its end while a template
  // for the same request is pending. The later one then replaces the earlier instance here.
  ClearModels();  // never two models
  model_ = instance;
  const Ref<Transform>& t = instance->GetTransform();
  t->SetParent(weaponRoot, false);
  // A model without pose data keeps the local pose it came with.
  if (Ref<ObjectPool_Item> item = instance->GetComponent<ObjectPool_Item>()) {
    t->SetLocalPosition(item->GetPositionArsenal());
    t->SetLocalEulerAngles(item->GetRotationArsenal());
    t->SetLocalScale(item->GetScaleArsenal());
  }
  weaponRoot->GetGameObject()->SetActive(true);
  if (!weaponNameTxt) return;
  switch (kind_) {
    case MenuModelKind::Weapon:
      // The stored record may belong to an earlier item: after weapon 5 with its record, a call
      // with bare id 7 finds 5 != 7 and looks the name up. Turrets and armour have no such lookup,
      // so the text then stays as it was.
      if (Ref<meta_detail::CM::Weapon> w =
              weaponInSD && weaponInSD->Id == id_ ? weaponInSD : ConfigDataHelper::GetWeaponById(id_))
        weaponNameTxt->SetText(w->Name);
      break;
    case MenuModelKind::Turret:
      if (turretInSD && turretInSD->Id == id_) weaponNameTxt->SetText(turretInSD->Name);
      break;
    case MenuModelKind::Armor:
      if (armorInSD && armorInSD->Id == id_) weaponNameTxt->SetText(UITextContent::GetI2(armorInSD->Name));
      break;
    default:
      break;
  }
}

void Render3D::ClearModels() {
  model_ = nullptr;
  if (!weaponRoot) return;
  // Counting down keeps the remaining indices valid if a child leaves the list as it is destroyed.
  for (int i = weaponRoot->ChildCount() - 1; i >= 0; --i) Destroy(weaponRoot->GetChild(i)->GetGameObject());
}

void Render3D::HandleButtonClick() {
  // An event needs both the item and its info, so a preview filled only by bare ids, or with
  // ammunition, publishes nothing.
  if (weaponInSD && weaponInDB) {
    SocketO_ShowArsenalAccessoryWithWeaponInfo->Publish(weaponInSD, weaponInDB);
  } else if (armorInSD && armorInDB) {
    SocketO_ShowArsenalShieldWithArmorInfo->Publish(armorInSD, armorInDB);
  } else if (turretInSD && turretInDB) {
    SocketO_ShowArsenalTurretWithTurretInfo->Publish(turretInSD, turretInDB);
  }
}

// ---- UISimpleTouchPad

void UISimpleTouchPad::OnPointerDown(PointerEventData& e) {
  isDrag = false;
  // The latest finger down owns the pad; drags and lifts of the others are ignored from here on.
  touchID = e.pointerId;
  Invoke("LongPress", holdTime);
}

void UISimpleTouchPad::OnBeginDrag(PointerEventData& e) {
  if (e.pointerId != touchID) return;
  isDrag = true;
  // Without this the first step would be measured from where the previous drag ended.
  lastPosition = e.position;
}

void UISimpleTouchPad::OnDrag(PointerEventData& e) {
  if (e.pointerId != touchID) return;
  position = e.position;
  // The step since the last event, not since the start: from (100, 40) to (120, 30) with Sensitive
  // 0.5 gives (10, -5).
  InputTouch = Vector2{(position.x - lastPosition.x) * Sensitive, (position.y - lastPosition.y) * Sensitive};
  OnFingerDrag->Publish(InputTouch);
  lastPosition = position;
}

void UISimpleTouchPad::OnPointerUp(PointerEventData& e) {
  // Comes before the id check, so the lift of any finger ends the wait for a long press.
  CancelInvoke("LongPress");
  if (e.pointerId != touchID) return;
  if (isDrag) {
    OnDragEnd->Publish();
  } else {
    // LongPress leaves isDrag alone, so a lift after a long press without a drag also publishes
    // OnFingerUp.
    OnFingerUp->Publish();
  }
}

void UISimpleTouchPad::OnPointerExit(PointerEventData&) { CancelInvoke("LongPress"); }

void UISimpleTouchPad::LongPress() { OnLongPress->Publish(); }

bool UISimpleTouchPad::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<UISimpleTouchPad> table{{"LongPress", &UISimpleTouchPad::LongPress}};
  // Names the table does not know go on to the base class.
  return table.Call(this, name, arg) || UiBehaviour::CallOperation(name, arg);
}

// ---- TargetIndicator

void TargetIndicator::SetTargetIndicatorData(Ref<Transform> targetTransform, Ref<RectTransform> healthBarPanel,
                                             Ref<Camera> cameraRender) {
  // A null panel keeps the one set before, whereas a null target or camera replaces the old one
  // and so stops the marker from moving.
  if (healthBarPanel) targetCanvas = std::move(healthBarPanel);
  healthBar = GetComponent<RectTransform>();
  objectToFollow = std::move(targetTransform);
  Reposition();
  GetGameObject()->SetActive(true);
  mainCamera = std::move(cameraRender);
}

void TargetIndicator::Reposition() {
  if (!mainCamera || !objectToFollow || !targetCanvas || !healthBar) return;
  const Ref<Transform>& eye = mainCamera->GetTransform();
  Vector3 toTarget = objectToFollow->Position() - eye->Position();
  // Behind the camera: the marker keeps its last place.
  if (Vector3::Angle(eye->Forward(), toTarget) >= 90.0f) return;
  Vector3 v = mainCamera->WorldToViewportPoint(objectToFollow->Position());
  float w = targetCanvas->Width(), h = targetCanvas->Height();
  // Viewport x runs from 0 to 1 across the view, and subtracting half the width measures it from
  // the middle: 0.75 on a panel 1000 wide gives 250, plus the correction. The bar takes only x and
  // keeps its height, while node2 follows on both axes.
  float x = positionCorrection.x + v.x * w - w * 0.5f;
  healthBar->SetAnchoredPosition(Vector2{x, healthBar->AnchoredPosition().y});
  if (node2) node2->SetAnchoredPosition(Vector2{x, positionCorrection.y + v.y * h - h * 0.5f});
}

void TargetIndicator::SetPos(float posY) {
  // Zero means no change. The height set here lasts, since Reposition writes back the bar's
  // current y.
  if (posY != 0 && healthBar) healthBar->SetAnchoredPosition(Vector2{healthBar->AnchoredPosition().x, posY});
}

void TargetIndicator::SetNode(bool top) {
  if (!node1) return;
  Vector2 p = node1->AnchoredPosition();
  node1->SetAnchoredPosition(Vector2{p.x, p.y * (top ? 1.0f : -1.0f)});
}
