#pragma once
// The model an item's information panel places: a fresh copy at the close-up pose for the detail
// screens, or a pooled copy at the list pose for the list cells. Without its package on the device
// the download starts (the offline sign shows when it cannot start) and the model is built when
// the download ends; a list cell then places it, a detail screen's model goes where it was asked. A model that arrives
// for an item no longer current is dropped.
#include <cstdint>
#include <memory>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "meta/preview/MenuModels.h"
#include "services/download/AssetBundleLoading.h"

// A detail screen's wait for its model's package, one item at a time. The screen's download
// handler is bound afresh (operation and object) at each call and never kept here, so the wait
// holds no reference to its screen.
class PackageWait {
 public:
  explicit PackageWait(MenuModelKind kind) : kind_(kind) {}
  // Nothing to wait for (no package store, or the package on the device): `progress` runs with 1
  // at once. Otherwise it hears the download of `id`'s package; a wait for another item ends first,
  // and the same item again waits on.
  void Wait(int32_t id, const MenuModelSource::Listener& progress);
  // The download is no longer heard (nothing when none is).
  void Stop(const MenuModelSource::Listener& progress);

 private:
  MenuModelKind kind_;
  int32_t id_ = -1;
};

class InfoModel : public std::enable_shared_from_this<InfoModel> {
 public:
  explicit InfoModel(MenuModelKind kind) : kind_(kind) {}
  virtual ~InfoModel() = default;

  // ---- display (wired by the owner's scene; either may be absent)
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<GameObject> E_OfflineMode;
  // Where the offline sign sits when it shows; unset: where the scene put it.
  bool moveOfflineSign = false;
  Vector3 offlineSignAt;

  int32_t currentId = -1;
  Ref<GameObject> itemClone;

  // A fresh model under `parent` at the close-up pose, now or once its download has brought it;
  // none when `id` is placed already.
  Ref<GameObject> InitBundle(int32_t id, const Ref<Transform>& parent);
  // A pooled model under `parent` at the list pose; the parent's earlier models go back to the
  // pool (`activeOnly`: only those shown) and the rest are hidden. The same id again does nothing.
  void InitFromPool(int32_t id, const Ref<Transform>& parent, bool activeOnly);
  // Places the model built after a download.
  void SetUpModelAccessory(const Ref<Transform>& parent);
  void SetUpModelArsenal(const Ref<Transform>& parent);
  bool HavePackage(int32_t id) const;
  // The owner is going: no download reaches the model any more.
  void Release();
  void AccessoryDonwloadProgress(float value);
  void ArsenalDonwloadProgress(float value);

 protected:
  // After a model is placed (the supporters pose theirs for their level).
  virtual void Placed() {}

 private:
  enum class Way { None, Accessory, Arsenal };
  void Build(bool pooled);
  void Place(const Ref<Transform>& parent, bool listPose);
  void StopListening();
  void StartDownload(Way way);

  MenuModelKind kind_;
  Way listening_ = Way::None;
  int32_t listeningId_ = -1;
  // Where a model still to come is placed, and at which pose.
  Ref<Transform> pendingParent_;
};
