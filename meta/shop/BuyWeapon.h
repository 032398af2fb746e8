#pragma once
// The popup of a weapon or turret just obtained (bought, or claimed as a gift or a mail reward):
// its menu model rendered into an image (its package downloaded first when needed), its name and
// class, a short effect with the theme sound, a close button that runs the opener's action, and an
// equip button that equips the weapon on the server and then makes sure its first-person package
// is on the device. The light on the model follows the screens open underneath.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "meta/preview/MenuModels.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class AssetBundleLoading;
class AudioSource;
class Button;
class Camera;
class Canvas;
class Light;
class ParticleSystemRenderer;
class RawImage;
class RenderTexture;
class Text;

class SocketI_LArsenalBuyWeapon : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalBuyWeapon
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LArsenalBuyWeaponRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LArsenalBuyWeapon : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalBuyWeapon
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LArsenalBuyWeaponRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace buy_weapon {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace CM = ::Korvane::ConfigData::Models;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;
// The weapon and the turret whose menu models come with the program, not from a package.
constexpr int32_t kPackagedWeapon = 26;
constexpr int32_t kPackagedTurret = 1;
}  // namespace buy_weapon

class C_LPopupBuyWeapon : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LPopupBuyWeapon, StackQuery::GetLayer>;
  using EquipAnswer = buy_weapon::Answer<buy_weapon::RS::EquipWeaponResponseData>;

  Ref<SocketI_LArsenalBuyWeapon> SocketI = New<SocketI_LArsenalBuyWeapon>();
  Ref<SocketO_LArsenalBuyWeapon> SocketO = New<SocketO_LArsenalBuyWeapon>();
  Ref<Text> itemNameTxt;
  Ref<Transform> weaponRootWeapon, weaponRootTurret;
  Ref<GameObject> groupRenderWeapon, groupRenderTurret;
  Ref<Camera> cameraRender, cameraRenderTurret;
  Ref<RawImage> iconRender;
  Ref<Text> TypeWeapontxt, Titiletxt, buttontext;
  Ref<GameObject> leftEffect, rightEffect;
  Ref<Light> DirectionalLightWeapon, DirectionalLightTurret;
  Ref<Button> CloseButtton, EquipButtton;
  Ref<AudioSource> themeAudio;
  Ref<GameObject> EffectBuyItem, EffectBuyItemTurret;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<GameObject> AnimObj, AnimObj1;
  Ref<GameObject> E_OfflineMode;
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<Canvas> RawImageCanvas;
  std::vector<Ref<ParticleSystemRenderer>> particleSystemRenderers;
  Ref<buy_weapon::CM::Weapon> weapon;
  Ref<buy_weapon::CM::Turret> turret;
  Action OkAction;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;
  void OnLayerDestroy(Ref<E_VMF_UI_Layer>) {}

  void SetWeapon(Ref<buy_weapon::CM::Weapon> value) { weapon = std::move(value); }
  void SetTurret(Ref<buy_weapon::CM::Turret> value) { turret = std::move(value); }
  void SetTextButton(Str key);
  void SetOKAction(Action action) { OkAction = std::move(action); }

  void ClosePopupBuyWeapon();
  void EquipWeapon();

  void InitPopupBuyWeapon();
  void InitWeapon();
  void InitTurret();
  void InitWeaponModel();
  void InitTurretModel();
  void InitRawImage();
  void ReleaseRenderTexture();
  Routine LoadWeaponDone(Ref<GameObject> prefab);
  Routine LoadTurretDone(Ref<GameObject> prefab);
  Routine ShowEffect();
  void DonwloadWeaponProgress(float value);
  void DonwloadTurretProgress(float value);
  void PullPopupEveryWhere();
  void UpdateTypeWeapon(int32_t id);
  void LoadMixer(const Ref<GameObject>& model);
  static void SetActive(const Ref<GameObject>& obj, bool active);

  void HandleEquipWeapon(int32_t weaponID);
  void OnEquipWeaponSuccess(EquipAnswer answer);
  void OnEquipWeaponRefused(EquipAnswer answer);
  void OnEquipWeaponError();
  void CheckAssetBundle(const Str& assetName, bool status);

  // The model shown now, or none.
  const Ref<GameObject>& Model() const { return model_; }
  // Whether the effect sequence has run to its end.
  bool EffectShown() const { return effectShown_; }

 private:
  // A model delivered from its package, loaded while the popup is open.
  struct ModelArrival {
    std::weak_ptr<C_LPopupBuyWeapon> popup;
    bool turret = false;
    void Deliver(Ref<GameObject> prefab);
  };
  bool Open(LayerType type) const;
  void FetchModel(MenuModelKind kind, int32_t id);
  Ref<GameObject> model_;
  int32_t equipping_ = 0;
  // The item whose download progress the popup hears (id 0: none).
  std::pair<MenuModelKind, int32_t> listening_{MenuModelKind::Weapon, 0};
  bool effectShown_ = false;
};

// The buy popup in the menus: its template and its two routes (ShowPopupBuyWeapon with a weapon,
// the turret command with a turret, each with the button's text and the close action).
struct BuyWeaponScreens {
  static void Register();
  static void RegisterTemplate();
};
