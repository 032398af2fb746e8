#pragma once
// The 3D item preview and its controls. Render3D draws one weapon, armour, turret or ammunition
// model into its own render texture: it fetches the template (downloading its package when
// needed, with the download bar), takes an instance from the object pool and poses it from the
// instance's ObjectPool_Item. Each request carries a generation number, so a template that arrives
// for an item no longer shown is dropped; the preview holds at most one model and destroys it when
// it shows another (an instance it posed and fitted goes to no other screen).
#include <cstdint>
#include <memory>
#include <string>

#include "base/Base.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/Records.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_VoidMessage.h"
#include "meta/preview/MenuModels.h"
#include "services/download/AssetBundleLoading.h"

class Camera;
class RenderTexture;

namespace meta_detail {
namespace CM = Korvane::ConfigData::Models;
}  // namespace meta_detail

// The pose data of a pooled menu model. Poses are set per template; the silencer variants apply
// while the model's silencer part is switched on.
class ObjectPool_Item : public PooledComponent {
 public:
  Vector3 PositionMainMenu, RotationMainMenu, ScaleMainMenu = Vector3::One();
  Vector3 PositionArsenal, RotationArsenal, ScaleArsenal = Vector3::One();
  Vector3 PositionArsenalSilencer, RotationArsenalSilencer, ScaleArsenalSilencer = Vector3::One();
  Vector3 PositionAccessory, RotationAccessory, ScaleAccessory = Vector3::One();
  Vector3 PositionAccessorySilencer, RotationAccessorySilencer, ScaleAccessorySilencer = Vector3::One();
  Ref<GameObject> silencerObj;

  Vector3 GetPositionArsenal() const { return Silenced() ? PositionArsenalSilencer : PositionArsenal; }
  Vector3 GetRotationArsenal() const { return Silenced() ? RotationArsenalSilencer : RotationArsenal; }
  Vector3 GetScaleArsenal() const { return Silenced() ? ScaleArsenalSilencer : ScaleArsenal; }
  Vector3 GetPositionAccessory() const { return Silenced() ? PositionAccessorySilencer : PositionAccessory; }
  Vector3 GetRotationAccessory() const { return Silenced() ? RotationAccessorySilencer : RotationAccessory; }
  Vector3 GetScaleAccessory() const { return Silenced() ? ScaleAccessorySilencer : ScaleAccessory; }

  // Authoring tools: capture the current local pose into the named pose.
  void GetMainMenuTransform() { Capture(PositionMainMenu, RotationMainMenu, ScaleMainMenu); }
  void GetArsenalTransform() { Capture(PositionArsenal, RotationArsenal, ScaleArsenal); }
  void GetArsenalSilencerTransform() {
    Capture(PositionArsenalSilencer, RotationArsenalSilencer, ScaleArsenalSilencer);
  }
  void GetAccessoryTransform() { Capture(PositionAccessory, RotationAccessory, ScaleAccessory); }
  void GetAccessorySilencerTransform() {
    Capture(PositionAccessorySilencer, RotationAccessorySilencer, ScaleAccessorySilencer);
  }
  // Puts the object to the part-view silencer pose.
  void SetArsenalNormalPosition();

 private:
  bool Silenced() const { return silencerObj && silencerObj->ActiveSelf(); }
  void Capture(Vector3& position, Vector3& rotation, Vector3& scale) const;
};

// The camera stop of a weapon part: where the part screens put the camera, and its field of view.
class WeaponAccessoryViewer : public Component {
 public:
  Vector3 Position{1.3f, 0.0f, 0.02f};
  float FieldOfView = 60;
};

class Render3D : public Component {
 public:
  template <class... A>
  using Event = VelmorFW::EventDriven::TED_VoidMessage<A...>;

  Ref<Transform> weaponRoot;
  Ref<Camera> cameraRender;
  Ref<RawImage> iconRender;
  Ref<Text> weaponNameTxt;
  Ref<GameObject> renderGroupObj;
  Ref<GameObject> E_OfflineMode;
  Ref<Button> myButton;
  bool ActiveOnEnable = false;
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<meta_detail::CM::WeaponInfo> weaponInDB;
  Ref<meta_detail::CM::Weapon> weaponInSD;
  Ref<meta_detail::CM::ArmorInfo> armorInDB;
  Ref<meta_detail::CM::Armor> armorInSD;
  Ref<meta_detail::CM::TurretInfo> turretInDB;
  Ref<meta_detail::CM::Turret> turretInSD;
  int32_t ammoId = 0;
  int32_t ammoType = 9;
  Ref<Event<Ref<meta_detail::CM::Weapon>, Ref<meta_detail::CM::WeaponInfo>>>
      SocketO_ShowArsenalAccessoryWithWeaponInfo =
          New<Event<Ref<meta_detail::CM::Weapon>, Ref<meta_detail::CM::WeaponInfo>>>();
  Ref<Event<Ref<meta_detail::CM::Armor>, Ref<meta_detail::CM::ArmorInfo>>> SocketO_ShowArsenalShieldWithArmorInfo =
      New<Event<Ref<meta_detail::CM::Armor>, Ref<meta_detail::CM::ArmorInfo>>>();
  Ref<Event<Ref<meta_detail::CM::Turret>, Ref<meta_detail::CM::TurretInfo>>> SocketO_ShowArsenalTurretWithTurretInfo =
      New<Event<Ref<meta_detail::CM::Turret>, Ref<meta_detail::CM::TurretInfo>>>();

  void ActiveRender(bool enable);
  void InitWeaponFromPool(Ref<meta_detail::CM::Weapon> item, Ref<meta_detail::CM::WeaponInfo> itemInfo);
  void InitWeaponFromPool(int32_t itemId);
  void InitArmorFromPool(Ref<meta_detail::CM::Armor> item, Ref<meta_detail::CM::ArmorInfo> itemInfo);
  void InitArmorFromPool(int32_t itemId);
  void InitTurretFromPool(Ref<meta_detail::CM::Turret> item, Ref<meta_detail::CM::TurretInfo> itemInfo);
  void InitTurretFromPool(int32_t itemId);
  void InitAmmoFromPool(int32_t itemId, int32_t ammoKind);
  void InitAmmoFromPool(int32_t weaponId, const Ref<meta_detail::CM::Ammo>& ammo);

  const std::shared_ptr<RenderTexture>& RenderTextureOf() const { return renderTexture_; }
  int AntiAliasing() const { return antiAliasing_; }
  // The model shown now, or none.
  const Ref<GameObject>& Model() const { return model_; }

  // Progress of the item's package download (internal; bound to the source's listeners).
  void WeaponDonwloadProgress(float progress) { OnProgress(MenuModelKind::Weapon, progress); }
  void ArmorDonwloadProgress(float progress) { OnProgress(MenuModelKind::Armor, progress); }
  void TurretDonwloadProgress(float progress) { OnProgress(MenuModelKind::Turret, progress); }
  void AmmoDonwloadProgress(float progress) { OnProgress(MenuModelKind::Ammo, progress); }
  void HandleButtonClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateTexture();
  void Show(MenuModelKind kind, int32_t id);
  void OnProgress(MenuModelKind kind, float progress);
  void LoadModel();
  void Complete(uint64_t generation, Ref<GameObject> prefab);
  // Destroys every model under the root.
  void ClearModels();
  // The progress handler of a kind; `hold` keeps the widget's memory while the source has it.
  MenuModelSource::Listener ListenerOf(MenuModelKind kind, bool hold);

  std::shared_ptr<MenuModelSource> source_;
  std::shared_ptr<RenderTexture> renderTexture_;
  int antiAliasing_ = 1;
  Ref<GameObject> model_;
  MenuModelKind kind_ = MenuModelKind::Weapon;
  int32_t id_ = 0;
  uint64_t generation_ = 0;
  // The downloads this widget listens to, so it stops listening when it goes.
  std::vector<std::pair<MenuModelKind, int32_t>> listening_;
};

// A touch area that reports drags (scaled by Sensitive) for turning a model, the end of a drag or
// a plain lift, and a long press after holdTime seconds.
class UISimpleTouchPad : public UiBehaviour,
                         public IPointerDownHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IPointerUpHandler,
                         public IPointerExitHandler {
 public:
  float holdTime = 1;
  float Sensitive = 0.5f;
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Vector2>> OnFingerDrag =
      New<VelmorFW::EventDriven::TED_VoidMessage<Vector2>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> OnFingerUp = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> OnDragEnd = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> OnLongPress = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  Vector2 InputTouch;
  int touchID = 0;
  Vector2 position, lastPosition;
  bool isDrag = false;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 private:
  void LongPress();
};

// A marker that follows a scene node on screen; it stays where it was while the node is behind
// the camera.
class TargetIndicator : public Component {
 public:
  Ref<Camera> mainCamera;
  Vector2 positionCorrection{0, 10};
  Ref<RectTransform> targetCanvas;
  Ref<RectTransform> healthBar;
  Ref<Transform> objectToFollow;
  Ref<RectTransform> node1, node2;

  void SetTargetIndicatorData(Ref<Transform> targetTransform, Ref<RectTransform> healthBarPanel,
                              Ref<Camera> cameraRender);
  void SetPos(float posY);
  void SetNode(bool top);
  void Reposition();

 protected:
  void Update() override { Reposition(); }
};
