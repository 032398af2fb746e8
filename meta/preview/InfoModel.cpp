/*
 * Brings a menu item's model onto a screen, either from a template at hand or after its package
 * has downloaded. InitBundle and InitFromPool set currentId and then call Build at once or
 * StartDownload, whose progress handlers call Build when the value reaches 1. A template may
 * arrive in a later frame, so Build compares the id it was started for with currentId before it
 * makes itemClone and hands it to Place. PackageWait does just the listening part, for one item at
 * a time.
 */
#include "meta/preview/InfoModel.h"

#include <utility>

#include "battle/pool/ObjectPool.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "meta/preview/Render3D.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;

// Asking for the id already waited for leaves the running listener alone, so a screen can call
// this repeatedly without being registered twice.
void PackageWait::Wait(int32_t id, const MenuModelSource::Listener& progress) {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (!source || source->HavePackage(kind_, id)) return progress(1.0f);
  if (id_ == id) return;
  Stop(progress);
  id_ = id;
  source->AddListener(kind_, id_, progress);
}

// `progress` must bind the same operation and object as the one given to Wait, because it names
// the listener to remove. id_ returns to -1 even without a source, so a later Wait for the same
// item registers again.
void PackageWait::Stop(const MenuModelSource::Listener& progress) {
  if (id_ < 0) return;
  if (std::shared_ptr<MenuModelSource> source = MenuModelSource::Active()) source->RemoveListener(kind_, id_, progress);
  id_ = -1;
}

bool InfoModel::HavePackage(int32_t id) const {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  return source && source->HavePackage(kind_, id);
}

// Without an ObjectPool_Item the model keeps its template's local pose, which SetParent with false
// preserves. Placed runs last, so an override finds the model parented, posed and active.
void InfoModel::Place(const Ref<Transform>& parent, bool listPose) {
  if (!itemClone || !parent) return;
  const Ref<Transform>& t = itemClone->GetTransform();
  t->SetParent(parent, false);
  if (Ref<ObjectPool_Item> item = itemClone->GetComponent<ObjectPool_Item>()) {
    t->SetLocalPosition(listPose ? item->GetPositionArsenal() : item->GetPositionAccessory());
    t->SetLocalEulerAngles(listPose ? item->GetRotationArsenal() : item->GetRotationAccessory());
    t->SetLocalScale(listPose ? item->GetScaleArsenal() : item->GetScaleAccessory());
  }
  itemClone->SetActive(true);
  parent->GetGameObject()->SetActive(true);
  Placed();
}

void InfoModel::SetUpModelAccessory(const Ref<Transform>& parent) { Place(parent, false); }
void InfoModel::SetUpModelArsenal(const Ref<Transform>& parent) { Place(parent, true); }

// Clearing pendingParent_ covers a template still on its way: if it arrives while this object
// lives, it is no longer put under the owner's parent.
void InfoModel::Release() {
  StopListening();
  pendingParent_ = {};
}

// The removal has to match what StartDownload registered, so listening_ tells which of the two
// handlers it was and listeningId_ under which id.
void InfoModel::StopListening() {
  if (listening_ == Way::None) return;
  if (std::shared_ptr<MenuModelSource> source = MenuModelSource::Active()) {
    if (listening_ == Way::Accessory)
      source->RemoveListener(kind_, listeningId_, Bind<&InfoModel::AccessoryDonwloadProgress>(this));
    else
      source->RemoveListener(kind_, listeningId_, Bind<&InfoModel::ArsenalDonwloadProgress>(this));
  }
  listening_ = Way::None;
}

// Listens to the current item's package and starts its download unless one runs; a start that
// fails without network shows the offline sign.
void InfoModel::StartDownload(Way way) {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (!source) return;
  if (way == Way::Accessory)
    source->AddListener(kind_, currentId, Bind<&InfoModel::AccessoryDonwloadProgress>(this));
  else
    source->AddListener(kind_, currentId, Bind<&InfoModel::ArsenalDonwloadProgress>(this));
  listening_ = way;
  listeningId_ = currentId;
  // A download that is already running is only listened to, and the offline sign stays as it was.
  if (source->HaveDownload(kind_, currentId)) return;
  const bool started = source->Download(kind_, currentId);
  const bool offline = !started && ConfigDataHelper::NoInternet();
  if (E_OfflineMode) E_OfflineMode->SetActive(offline);
  if (offline && E_OfflineMode && moveOfflineSign) E_OfflineMode->GetTransform()->SetLocalPosition(offlineSignAt);
}

// The packaged template of the item when the app carries one, else its package's, now or in a
// later frame.
void InfoModel::Build(bool pooled) {
  std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  if (!source || !source->HavePackage(kind_, currentId)) return;
  const int32_t id = currentId;
  std::weak_ptr<InfoModel> weak = weak_from_this();
  // Holds the object weakly, so a template that comes after its end is dropped. If item 5 is asked
  // for and then item 7, the template of 5 finds currentId at 7 and makes nothing.
  auto made = [weak, id, pooled](Ref<GameObject> prefab) {
    std::shared_ptr<InfoModel> self = weak.lock();
    if (!self || !prefab || self->currentId != id) return;
    if (pooled) {
      if (Ref<ObjectPool> pool = ObjectPool::Instance()) self->itemClone = pool->PopFromPool(prefab, false, true, {});
    } else {
      self->itemClone = AssetsManager::InstantiatePrefab(prefab);
    }
    // Taking the parent out of pendingParent_ makes this placement happen once. `pooled` also
    // selects the pose: list for pooled copies, close-up for fresh ones.
    if (Ref<Transform> parent = std::exchange(self->pendingParent_, {})) self->Place(parent, pooled);
  };
  if (IsPackagedMenuModel(kind_, id))
    made(source->Packaged(kind_, id, 0));
  else
    source->FromPackage(kind_, id, made);
}

Ref<GameObject> InfoModel::InitBundle(int32_t id, const Ref<Transform>& parent) {
  if (id == currentId && itemClone) return nullptr;
  StopListening();
  if (assetBundleLoading) assetBundleLoading->HideThis();
  currentId = id;
  if (HavePackage(id)) {
    pendingParent_ = parent;
    Build(false);
    if (E_OfflineMode) E_OfflineMode->SetActive(false);
    return itemClone;
  }
  // Placed where it was asked for once the download has brought it.
  pendingParent_ = parent;
  StartDownload(Way::Accessory);
  return itemClone;
}

void InfoModel::InitFromPool(int32_t id, const Ref<Transform>& parent, bool activeOnly) {
  if (id == currentId) return;
  StopListening();
  if (assetBundleLoading) assetBundleLoading->HideThis();
  currentId = id;
  itemClone = {};
  if (parent) {
    Ref<ObjectPool> pool = ObjectPool::Instance();
    // Goes from the last child down, since a child the pool takes out of the parent would shift
    // those behind it. With three children the order is 2, 1, 0.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
      Ref<GameObject> child = parent->GetChild(i)->GetGameObject();
      if (pool && (!activeOnly || child->ActiveSelf())) pool->PushToPool(child, true);
    }
    VMF_Helper::Disable(parent);
  }
  if (HavePackage(id)) {
    pendingParent_ = parent;
    Build(true);
    if (E_OfflineMode) E_OfflineMode->SetActive(false);
    return;
  }
  StartDownload(Way::Arsenal);
  // The bar starts at 0 only while the offline sign is off, so the two do not show together.
  if (assetBundleLoading && !(E_OfflineMode && E_OfflineMode->ActiveSelf())) assetBundleLoading->SetValue(0);
}

void InfoModel::AccessoryDonwloadProgress(float value) {
  if (!assetBundleLoading) return;
  assetBundleLoading->SetValue(value);
  // Smaller values just move the bar. Build checks the package once more before it asks for a
  // template.
  if (value != 1.0f) return;
  assetBundleLoading->HideThis();
  Build(false);
}

void InfoModel::ArsenalDonwloadProgress(float value) {
  if (!assetBundleLoading) return;
  assetBundleLoading->SetValue(value);
  if (value != 1.0f) return;
  assetBundleLoading->HideThis();
  Build(true);
}
