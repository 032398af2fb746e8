#pragma once
// The crosshair at the centre of the battle screen. `UIDynamicCrosshair` shows the crosshair
// template the weapon in hand names and widens it with the weapon's spread: each counted shot
// widens it and rest narrows it again; a rifle's also widens while the player walks, a rocket
// launcher's and a machine gun's while the view turns. `UICrosshairItem` holds the scales a
// template's arms and centre take while the player aims through the scope. The crosshair hangs
// itself on the controls' aim press and, when the local player spawns, on the rig's shots and
// weapon changes. Main loop only.
#include <string>

#include "battle/MessageKinds.h"
#include "battle/player/HudRig.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"

class UIControl;

class UICrosshairItem : public Component {
 public:
  Ref<RectTransform> TopRectTransform, BottomRectTransform, RightRectTransform, LeftRectTransform,
      OriginalRectTransform;
  Vector3 TopScale = Vector3::One(), BottomScale = Vector3::One(), RightScale = Vector3::One(),
          LeftScale = Vector3::One(), OriginalScale = Vector3::One();

  UICrosshairItem() = default;
  UICrosshairItem(const UICrosshairItem& other);

  // Each part takes its aim scale.
  void AimScale();
  // Each part goes back to (1, 1, 1).
  void NornalScale();
};

class UIDynamicCrosshair : public Component, public BattleMessageKinds {
 public:
  using Weapon = Korvane::ConfigData::Models::Weapon;
  using WeaponData = Korvane::ConfigData::Models::WeaponData;
  using CrosshairType = Korvane::ConfigData::Enums::CrosshairType;
  // The template name of a weapon that shows no crosshair.
  static constexpr const char* None = "None";

  Ref<GameObject> staticCrosshair;
  Ref<GameObject> CurrentCrosshair;
  Ref<UICrosshairItem> crosshairItem;
  float minSpread = 45;
  float maxSpread = 250;
  float maxSpreadTemp = 250;
  float spreadPerSecond = 150;
  float decreaseSpeed = 1;
  float shootScale = 1, runScale = 1.5f, walkScale = 0.5f;
  float FiringRate = 0;
  float m_NextShoot = 0;
  float spread = 0;
  float spreading = 0;
  float move = 0, moveMod = 0;
  float hor = 0, ver = 0, touchX = 0, touchY = 0;
  CrosshairType crosshairType{};

  Call<int32_t> SocketO_ChangeWeapon;
  Call<Ref<WeaponData>> SocketO_WeaponChanged;
  Call<> SocketO_ChangeWeaponClicked;
  Call<> SocketO_Fire;
  Call<bool> SocketO_Aim;

  UIDynamicCrosshair() = default;
  UIDynamicCrosshair(const UIDynamicCrosshair& other);

  void InitWeaponCrosshair(const Ref<Weapon>& weaponDetail);
  void OnFire();
  void OnWeaponChanged(Ref<WeaponData> weaponData);
  void HandleChangeWeapon(int32_t obj);
  void ChangeWeaponClicked();
  void HandleAimClicked(bool obj);
  // The current crosshair's rectangle, taken from it the first time it is asked for.
  Ref<RectTransform> CrosshairRectTransform();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MovementAndRotation();
  void Movement();
  void SetSize(float size);
  Routine DelayChangeCrosshair();
  // The rig's shots and weapon changes reach the crosshair while the rig stands.
  void OnLocalSpawn(Ref<Transform> player);
  void LinkRig(bool on);
  void LinkScreen(bool on);
  Ref<RectTransform> m_CrosshairRectTransform;
  HudRig rig_;
  bool rigLinked_ = false;
  bool screenLinked_ = false;
};
