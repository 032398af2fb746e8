// The hub's 3D view: the selected item's model, built once per tab and list place and afterwards
// only hidden and shown, drawn by a render camera whose pivot follows the model's centre; the
// picture slides out and the next model in on every change of selection, a drag turns the model
// with inertia, and a drag held on fades the interface out around the model until it ends.
#include <algorithm>
#include <cmath>
#include <memory>

#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;

namespace {

// Where the picture waits off screen while one model slides out and the next in.
constexpr float kSlideOut = -1500;
// OnSelectedItemRenderer uses this one duration both for the slide-out and for its pause before
// the next model, so changing it keeps the two in step.
constexpr float kSlideTime = 0.3f;
// The drag that must go on before the interface fades around the model.
constexpr float kSoloAfter = 0.05f;

// A null list, a negative index or one past the end gives null, which lets GetCurrentItemLevel
// fall back to level 1 while a tab's cells are not built yet.
template <class T>
Ref<T> At(const List<Ref<T>>& list, int32_t index) {
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

bool InCache(const std::vector<Ref<GameObject>>& cache, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(cache.size());
}

// The fade starts from the group's present alpha, and a fade already running on the object is
// killed first, so reversing halfway does not jump or leave two tweens writing the same value. The
// callback holds the group weakly because the group may be destroyed before the tween ends.
void Fade(const Ref<CanvasGroup>& group, float to, float time) {
  if (!group) return;
  Tween::Kill(group->GetGameObject());
  std::weak_ptr<CanvasGroup> weak = group.Shared();
  Tween::Value(group->GetGameObject(), group->Alpha(), to, time, [weak](float a) {
    if (auto g = weak.lock()) g->SetAlpha(a);
  }).SetEase(Ease::Linear);
}

// Alpha and input are separate: a group faded to 0 keeps both flags as they were, so callers that
// hide a group switch its input here as well.
void TakeInput(const Ref<CanvasGroup>& group, bool on) {
  if (!group) return;
  group->blocksRaycasts = on;
  group->interactable = on;
}

// The template of an item's menu model: the app's own for the items it carries, else from the
// item's package on the device; none when it has none.
Ref<GameObject> ModelTemplate(MenuModelKind kind, int32_t id) {
  // A packaged item falls through to the package lookup below when no source is active or the
  // source has no template for it, so being packaged does not by itself decide the answer.
  if (IsPackagedMenuModel(kind, id))
    if (std::shared_ptr<MenuModelSource> source = MenuModelSource::Active())
      if (Ref<GameObject> own = source->Packaged(kind, id, 0)) return own;
  Ref<AssetsManager> m = AssetsManager::Instance();
  if (!m) return nullptr;
  MenuModelTemplates::RegisterPackageFactories();
  // Each kind other than Turret is looked up as a weapon here. Supporters therefore do not come
  // through this function; InstantiaSupporterRenderer asks the manager itself.
  return kind == MenuModelKind::Turret ? m->GetBundlePrefabFmTurretById(id) : m->GetBundlePrefabFmWeaponById(id);
}

Ref<GameObject> WeaponTemplate(int32_t id) { return ModelTemplate(MenuModelKind::Weapon, id); }

}  // namespace

// ---- builders ----------------------------------------------------------------------------------

void C_LArsenal_New::InstantiateItemRenderer(int32_t itemId, int32_t index, bool firstUpdate) {
  if (InitItemRenderer) (this->*InitItemRenderer)(itemId, index, firstUpdate);
}

// The builders below pass plain numbers from 0 to 4, which are cast to ArsenalTabType here and
// also index listItemRenderer, so the enum's values, the builders and the order of the roots must
// agree. The result points at the member vector itself, so a coroutine holding it sees changes
// made while it waits. Tabs without models, such as AccessoryInventory, give null.
std::vector<Ref<GameObject>>* C_LArsenal_New::RendererCache(int32_t tab) {
  switch (static_cast<ArsenalTabType>(tab)) {
    case ArsenalTabType::Machinegun:
      return &listMachineGunRenderer;
    case ArsenalTabType::Bazoka:
      return &listBazokaRenderer;
    case ArsenalTabType::VipGun:
      return &listVipGunRenderer;
    case ArsenalTabType::Turret:
      return &listTurretRenderer;
    case ArsenalTabType::Suporter:
      return &listSupportRenderer;
    default:
      return nullptr;
  }
}

// When the device does not have the weapon's model the picture is left alone, but the weapon is
// still selected, so its details can be shown without a model.
void C_LArsenal_New::InstantiaMachineGunRenderer(int32_t weaponId, int32_t index, bool firstUpdate) {
  if (AssetsManager::HaveFmWeapon(weaponId)) {
    Ref<GameObject> prefab = WeaponTemplate(weaponId);
    // A model that cannot be loaded changes nothing, the selection included.
    if (!prefab) return;
    StartCoroutine(OnSelectedItemRenderer(index, prefab, 0, firstUpdate));
  }
  SelectWeapon(index);
}

// This builder only changes the model. It does not call SelectWeapon as the machine gun and VIP
// gun builders do.
void C_LArsenal_New::InstantiaBazokaRenderer(int32_t weaponId, int32_t index, bool firstUpdate) {
  if (!AssetsManager::HaveFmWeapon(weaponId)) return;
  if (Ref<GameObject> prefab = WeaponTemplate(weaponId))
    StartCoroutine(OnSelectedItemRenderer(index, prefab, 1, firstUpdate));
}

void C_LArsenal_New::InstantiaVipGunRenderer(int32_t weaponId, int32_t index, bool firstUpdate) {
  if (AssetsManager::HaveFmWeapon(weaponId)) {
    Ref<GameObject> prefab = WeaponTemplate(weaponId);
    if (!prefab) return;
    StartCoroutine(OnSelectedItemRenderer(index, prefab, 2, firstUpdate));
  }
  SelectWeapon(index);
}

void C_LArsenal_New::InstantiaTurretRenderer(int32_t turretId, int32_t index, bool firstUpdate) {
  if (!AssetsManager::HaveFmTurret(turretId)) return;
  if (Ref<GameObject> prefab = ModelTemplate(MenuModelKind::Turret, turretId))
    StartCoroutine(OnSelectedItemRenderer(index, prefab, 3, firstUpdate));
}

void C_LArsenal_New::InstantiaSupporterRenderer(int32_t supporterId, int32_t index, bool firstUpdate) {
  Ref<AssetsManager> m = AssetsManager::Instance();
  if (!m || !AssetsManager::HaveFmSupporter(supporterId)) return;
  if (Ref<GameObject> prefab = m->GetBundlePrefabFmSupporterById(supporterId))
    StartCoroutine(OnSelectedItemRenderer(index, prefab, 4, firstUpdate));
}

// Replaces the shown model in order: slide the picture out, wait for it, build or show the model
// of this index, then place the model and the camera pivot. With firstUpdate the duration is 0, so
// the picture jumps out and nothing is waited for.
Routine C_LArsenal_New::OnSelectedItemRenderer(int32_t index, Ref<GameObject> prefab, int32_t tab, bool firstUpdate) {
  const float d = firstUpdate ? 0.0f : kSlideTime;
  std::vector<Ref<GameObject>>* cache = RendererCache(tab);
  if (!cache) co_return;
  // Another cell: the picture slides out and the model shown until now goes when it is out.
  if (index != lastSelectedIndex && InCache(*cache, lastSelectedIndex) &&
      (*cache)[static_cast<size_t>(lastSelectedIndex)]) {
    Ref<GameObject> previous = (*cache)[static_cast<size_t>(lastSelectedIndex)];
    if (rawImage) {
      const float y = rawImage->AnchoredPosition().y;
      std::weak_ptr<RectTransform> picture = rawImage.Shared();
      std::weak_ptr<GameObject> shown = previous.Shared();
      Tween::Kill(rawImage->GetGameObject());
      if (d <= 0) {
        rawImage->SetAnchoredPosition({kSlideOut, y});
        previous->SetActive(false);
      } else {
        // Only x moves; y is captured at the start so the picture keeps its height. Both captures
        // are weak, since the picture or the old model may be gone before the slide is over.
        Tween::Value(rawImage->GetGameObject(), rawImage->AnchoredPosition().x, kSlideOut, d,
                     [picture, y](float x) {
                       if (auto p = picture.lock()) p->SetAnchoredPosition({x, y});
                     })
            .SetEase(Ease::InCubic)
            .OnComplete([shown] {
              // The old model is hidden only when the slide is complete. Hiding it at the start
              // would empty the picture while it is still on screen.
              if (auto g = shown.lock()) g->SetActive(false);
            });
      }
    } else {
      previous->SetActive(false);
    }
  }
  if (d > 0) co_await WaitForSeconds(d);
  // The index is tested after the wait, not before, because the cache may have been cleared or
  // shortened meanwhile.
  if (!InCache(*cache, index)) co_return;
  // This reference into the vector is taken after the last co_await. Held across a wait it could
  // dangle if the vector were resized.
  Ref<GameObject>& slot = (*cache)[static_cast<size_t>(index)];
  const Ref<GameObject> root = static_cast<size_t>(tab) < listItemRenderer.size() ? listItemRenderer[tab] : nullptr;
  if (!slot) {
    slot = root ? EngineObject::Instantiate(prefab, root->GetTransform()) : EngineObject::Instantiate(prefab);
    // The level is applied only when the model is first built; a model taken from the cache is
    // shown again with the look it already has.
    const int32_t level = GetCurrentItemLevel(index);
    if (Ref<ViewItemController> view = slot->GetComponent<ViewItemController>()) view->SetMeshRenderer(level);
    if (Ref<C_TPSAccessoryPath> path = slot->GetComponent<C_TPSAccessoryPath>()) path->ChangeAtor(level);
  } else if (!slot->ActiveSelf()) {
    slot->SetActive(true);
  }
  // Until this line lastSelectedIndex still names the previous model, which the slide-out above
  // depends on. A return before it leaves both indexes on that model.
  lastTabSelectedIndex = lastSelectedIndex = index;
  SetUpModelAccessory(slot, root, ViewItemType::OnArsenalNormal);
  SetUpCameraAccessory(slot, cameraRotation);
}

void C_LArsenal_New::SetUpModelAccessory(const Ref<GameObject>& itemRenderer, const Ref<GameObject>& parent,
                                         ViewItemType viewType) {
  if (!itemRenderer) return;
  if (parent) itemRenderer->GetTransform()->SetParent(parent->GetTransform(), false);
  if (Ref<ViewItemController> view = itemRenderer->GetComponent<ViewItemController>()) {
    view->SetItemPosition(viewType);
    view->SetRawImagePosition(rawImage, true);
  }
}

// The pivot goes to the model's TT transform when its path component has one, else to the model's
// own transform. A model without that component leaves centerItemFollow null, and
// OnComponentUpdate then does not ease the pivot back to it.
void C_LArsenal_New::SetUpCameraAccessory(const Ref<GameObject>& itemRenderer, const Ref<GameObject>& pivot) {
  if (!itemRenderer || !pivot) return;
  centerItemFollow = itemRenderer->GetComponent<C_TPSAccessoryPath>();
  Ref<Transform> center =
      centerItemFollow && centerItemFollow->TT ? centerItemFollow->TT : itemRenderer->GetTransform();
  PlacePivot(center);
  centerTrans = center;
}

void C_LArsenal_New::PlacePivot(const Ref<Transform>& center) {
  if (!cameraRotation || !center) return;
  const Ref<Transform>& p = cameraRotation->GetTransform();
  p->SetEulerAngles(center->EulerAngles());
  p->SetPosition(center->Position());
  // The pivot is moved 7% of the way from the centre to the camera: with the camera 10 units away
  // it ends 0.7 units from the centre. The camera's position is read after the pivot has been
  // turned and moved, so a camera placed under the pivot is measured where it now stands.
  if (cameraRender) p->SetPosition(Vector3::Lerp(center->Position(), cameraRender->GetTransform()->Position(), 0.07f));
}

// ---- placements for the screens shown over the hub ---------------------------------------------------

void C_LArsenal_New::SetUpCameraOnInventory(const Ref<GameObject>& itemRenderer) {
  if (!itemRenderer) return;
  Ref<AccessoryPositionController> place = itemRenderer->GetComponent<AccessoryPositionController>();
  Ref<Transform> center = place ? place->centerTrans : nullptr;
  if (!center) {
    // Without a marked centre the model's own transform serves, so the pivot still has a place to
    // go and the missing mark is only logged.
    center = itemRenderer->GetTransform();
    Debug::LogError("Chưa gắn vị trí view của camera trong phụ kiện");
  }
  if (place) place->SetRawImagePosition(rawImage);
  PlacePivot(center);
  centerTrans = center;
}

// Acts on the model last shown in the current tab, and does nothing if that model was never built.
// A null picture changes the model's place and the pivot but leaves the picture alone.
void C_LArsenal_New::SetItemRendererPostion(ViewItemType viewType, const Ref<RectTransform>& picture) {
  std::vector<Ref<GameObject>>* cache = RendererCache(static_cast<int32_t>(currentTab));
  if (!cache || !InCache(*cache, lastSelectedIndex)) return;
  const Ref<GameObject> model = (*cache)[static_cast<size_t>(lastSelectedIndex)];
  if (!model) return;
  Ref<ViewItemController> view = model->GetComponent<ViewItemController>();
  if (view) view->SetItemPosition(viewType);
  SetUpCameraAccessory(model, cameraRotation);
  if (view && picture) view->SetRawImageOnUpgrade(picture);
}

void C_LArsenal_New::SetParentRendererGroup(const Ref<GameObject>& parent) {
  if (!RendererGroup || !parent || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
  RendererGroup->GetTransform()->SetParent(parent->GetTransform(), true);
}

void C_LArsenal_New::SetRawImageOnArsenalUpgrade(const Ref<GameObject>& itemRenderer,
                                                 const Ref<RectTransform>& picture) {
  if (!itemRenderer) return;
  if (Ref<ViewItemController> view = itemRenderer->GetComponent<ViewItemController>())
    view->SetRawImageOnUpgrade(picture);
}

void C_LArsenal_New::SetCameraAnimatorSpeed(float speed) {
  if (cameraAtor) cameraAtor->SetSpeed(speed);
}

void C_LArsenal_New::HideObjWithAlpha(const Ref<CanvasGroup>& objCanvas) {
  if (!objCanvas) return;
  objCanvas->SetAlpha(0);
  TakeInput(objCanvas, false);
}

void C_LArsenal_New::DeActiveItemRenderOnSupporter() {
  if (lastSelectedIndex >= 0 && static_cast<size_t>(lastSelectedIndex) < listItemRenderer.size())
    if (const Ref<GameObject>& root = listItemRenderer[static_cast<size_t>(lastSelectedIndex)]) root->SetActive(false);
  if (listItemRenderer[0]) listItemRenderer[0]->SetActive(true);
}

// Reads the cells of currentTab, so the index must be a place in that tab's list. A missing cell
// or a tab without items counts as level 1.
int32_t C_LArsenal_New::GetCurrentItemLevel(int32_t itemIndex) const {
  const DateTime now = RequestResponeHandler::UtcNow();
  switch (currentTab) {
    case ArsenalTabType::Machinegun:
    case ArsenalTabType::Bazoka:
    case ArsenalTabType::VipGun: {
      const List<Ref<WeaponCellDto>>& cells = currentTab == ArsenalTabType::Machinegun ? cellMachineGun
                                              : currentTab == ArsenalTabType::Bazoka   ? cellRocketLauncher
                                                                                       : cellVipGun;
      Ref<WeaponCellDto> cell = At(cells, itemIndex);
      return cell ? cell->GetLevel(now) : 1;
    }
    case ArsenalTabType::Turret: {
      Ref<TurretCellDto> cell = At(cellTurretData, itemIndex);
      return cell ? cell->GetLevel(now) : 1;
    }
    case ArsenalTabType::Suporter: {
      Ref<SupporterCellDto> cell = At(cellSupporter, itemIndex);
      return cell ? cell->GetLevel(now) : 1;
    }
    default:
      return 1;
  }
}

// ---- tab switching -------------------------------------------------------------------------------

void C_LArsenal_New::HideShownModel(int32_t tab) {
  // The model is only switched off and stays in its cache, so returning to it needs no new
  // instance.
  std::vector<Ref<GameObject>>* cache = RendererCache(tab);
  if (cache && InCache(*cache, lastTabSelectedIndex))
    if (const Ref<GameObject>& shown = (*cache)[static_cast<size_t>(lastTabSelectedIndex)]) shown->SetActive(false);
}

Routine C_LArsenal_New::HideRootLater(int32_t tab) {
  // Half a second is longer than the 0.3 second slide, so a slide-out begun with the tab switch
  // has ended before its root disappears.
  co_await WaitForSeconds(0.5f);
  // Switched on again meanwhile: it stays.
  if (tabToggles[tab] && tabToggles[tab]->IsOn()) co_return;
  if (const Ref<GameObject>& root = listItemRenderer[tab]) root->SetActive(false);
}

// ---- frame, drag, solo view ------------------------------------------------------------------------

void C_LArsenal_New::OnComponentUpdate() {
  const float dt = Time::DeltaTime();
  if (cameraRender) {
    const float f = cameraRender->FieldOfView();
    // Each frame covers a part of the remaining distance: from 60 towards 40 with dt 0.02 and
    // ZoomSpeed 5 the part is 0.1, giving 58. The cap at 1 makes a very long frame land on the
    // target instead of passing it.
    cameraRender->SetFieldOfView(f + (weaponNextField - f) * std::min(1.0f, dt * ZoomSpeed));
  }
  // While a drag is on, the collected movement shrinks by _lerpRate every frame and what remains
  // turns the pivot: at a rate of 0.1, 10 becomes 9, then 8.1. Horizontal movement goes to the y
  // angle and vertical movement to z. Two touches suspend the turning.
  if (cameraRotation && !isLookAt && Input::TouchCount() != 2) {
    _xRotation *= 1 - _lerpRate;
    _yYRotation *= 1 - _lerpRate;
    const Ref<Transform>& p = cameraRotation->GetTransform();
    const Vector3 e = p->EulerAngles();
    p->SetEulerAngles({e.x, e.y + _xRotation, e.z - _yYRotation});
  }
  if (cameraRotation && isLookAt && centerItemFollow) {
    Ref<Transform> center = centerTrans ? centerTrans : centerItemFollow->TT;
    if (center) {
      const Ref<Transform>& p = cameraRotation->GetTransform();
      p->SetPosition(Vector3::Lerp(p->Position(), center->Position(), std::min(1.0f, dt * ZoomSpeed)));
      const float turn = std::min(1.0f, dt * transitionSpeed);
      const Vector3 from = p->EulerAngles(), to = center->EulerAngles();
      // LerpAngle goes the short way round, so 350 to 10 passes through 0 and not through 180. The
      // y angle returns to the model's only when isTapToGun is set; otherwise the turn the player
      // gave it by dragging stays.
      p->SetEulerAngles({Mathf::LerpAngle(from.x, to.x, turn),
                         isTapToGun ? Mathf::LerpAngle(from.y, to.y, turn) : from.y,
                         Mathf::LerpAngle(from.z, to.z, turn)});
    }
  }
  // Entered once per drag: entering again would restart the fade from where it stands.
  if (canViewSolo && !OnViewSolo && countTimeViewSolo >= kSoloAfter && tabTypeGroupCanvas &&
      tabTypeGroupCanvas->Alpha() == 1.0f) {
    // The layer stack is asked because another screen may lie over the hub; the interface fades
    // only when the hub is on top. Otherwise canViewSolo stays set and the test is repeated next
    // frame.
    const Str last =
        AskStack<StackQuery::GetLastLayer>(*this) ? AskStack<StackQuery::GetLastLayer>(*this)->Call() : Str();
    if (last == Str("E_LArsenal_New")) {
      canViewSolo = false;
      OnViewSoloSlown(true);
    }
  }
}

void C_LArsenal_New::OnFingerDrag(Vector2 delta) {
  canViewSolo = true;
  // Every call adds one frame's time, so at 0.02 seconds a frame the third call brings 0.06 and
  // passes kSoloAfter, while a shorter touch never starts the fade.
  countTimeViewSolo += Time::DeltaTime();
  isLookAt = false;
  isTapToGun = false;
  if (cameraAtor) cameraAtor->SetSpeed(0);
  _xRotation += delta.x;
  // lockRotationY drops the vertical part of the drag, and the model can still be turned sideways.
  if (!centerItemFollow || !centerItemFollow->lockRotationY) _yYRotation += delta.y;
}

void C_LArsenal_New::OnDragEnd() {
  isLookAt = true;
  if (cameraAtor) cameraAtor->SetSpeed(1);
  canViewSolo = false;
  countTimeViewSolo = 0;
  // A drag too short to have entered the solo view ends without any fade.
  if (OnViewSolo) OnViewSoloSlown(false);
}

// The interface leaves in half a second and returns in one. Input comes back at once when the
// return begins, but a new solo view must wait until the tab group's alpha has reached exactly 1
// again.
void C_LArsenal_New::OnViewSoloSlown(bool view) {
  OnViewSolo = view;
  const float a = view ? 0.0f : 1.0f;
  const float t = view ? 0.5f : 1.0f;
  const bool weaponTab = currentTab == ArsenalTabType::Machinegun || currentTab == ArsenalTabType::VipGun;
  const bool ammoTab = currentTab == ArsenalTabType::Bazoka || currentTab == ArsenalTabType::VipGun;
  const bool hasAmmo = currentWeaponSelected && currentWeaponSelected->AmmoInfos;
  const bool launcher = currentWeaponSelected && ArsenalHelpper::RatedAsLauncher(*currentWeaponSelected);
  const bool owned = currentWeaponCellDtoSelected && currentWeaponCellDtoSelected->IsPurchase;
  // The slots as the right panel shows them: for an owned weapon rated as a machine gun.
  const bool slots = weaponTab && !launcher && owned;
  // An owned VIP gun with ammo that is not rated as a launcher meets both this test and the one
  // for slots, so both groups fade. A group the weapon does not show must be left out, because the
  // fade back to 1 would bring it up.
  const bool ammo = ammoTab && hasAmmo && owned;
  if (currentTab != ArsenalTabType::AccessoryInventory) {
    const bool input = a == 1.0f;
    TakeInput(tabTypeGroupCanvas, input);
    if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->BlockRaycaster(a);
    TakeInput(scrollViewCanvas, input);
    if (slots) TakeInput(accessoryGroupCanvas, input);
    if (ammo) TakeInput(buyAmmoCanvas, input);
    Fade(tabTypeGroupCanvas, a, t);
    if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->SetCanvasRigthPanel(a, t);
    Fade(scrollViewCanvas, a, t);
    if (slots) Fade(accessoryGroupCanvas, a, t);
    if (ammo) Fade(buyAmmoCanvas, a, t);
  }
  // The top bar follows in every tab, the accessory inventory included. The cast loses nothing,
  // since the alpha is exactly 0 or 1 here.
  SocketO->ShowTopBarAlpha->Publish(static_cast<int32_t>(a));
}
