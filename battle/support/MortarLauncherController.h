#pragma once
// The mortar on the player's weapon. Its HUD panel counts the cooldown down; in the last four
// seconds and once it is over, a target marker follows the ground point the view aims at, and
// when the cooldown is over and an enemy stands inside the marker the barrels rise and lob
// 2 x quality shells at random points within two units of it, all in one frame. Main loop only.
#include <vector>

#include "battle/support/SpecialAccessoryBase.h"

class C_RangeDamage;
class CanvasGroup;
class Image;
class MotarLauncherAtkAnimation;
class Text;

// The mortar's cooldown panel: a fill from full to empty, the last seconds as text and a border
// lit while the mortar is ready.
class MortarLauncer_UI : public Component {
 public:
  Ref<Image> fillImage;
  Ref<CanvasGroup> boderHighlight;
  Ref<Text> countTimeTxt;
  float cooldownTime = 10;
  float countTime = 0;
  bool isCountingDone = false;
  bool isStartCountdown = false;

  // The panel enabled last, else the first in the loaded scenes.
  static Ref<MortarLauncer_UI> Instance();
  static void Reset() { _Instance = nullptr; }
  bool GetIsCountingDone() const { return isCountingDone; }
  bool StartCountdown() const { return isStartCountdown; }
  // Starts a new cooldown and dims the border.
  void SetIsCountingDone();
  void SetCooldownTime(float seconds) { cooldownTime = seconds; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void FadeBorder(float to);
  static inline Ref<MortarLauncer_UI> _Instance;
};

class MortarLauncherController : public SpecialAccessoryBase {
 public:
  Ref<GameObject> mortarRocketSource;
  Ref<GameObject> rangeDamageSource;
  Ref<GameObject> muzzleSmoke;
  Ref<GameObject> mortarLauncher_UI;
  float bulletSpeedUp = 18;
  int layerMask = (1 << 0) | (1 << 4);
  Ref<MotarLauncherAtkAnimation> motarLauncherAtkAnimation;
  float cooldownTime = 0;
  // The flight time of the last shell fired.
  float bulletSpeed = 0;
  float mortarLauncherDamage = 0;
  float firingRate = 0;
  float spreadArena = 0;
  float fireRange = 0;
  bool isAttack = false;
  Ref<Transform> cameraTransform;
  std::vector<Ref<Transform>> attackPositions;
  Ref<GameObject> rangeDamage;
  Ref<C_RangeDamage> c_rangeDamage;
  Ref<SpecialAccessoryAttributes> specialAccessoryAttributes;
  // The HUD panel made at set-up.
  Ref<MortarLauncer_UI> mortarLauncerUi;

  void ShowMuzzleFlash(const Ref<Transform>& muzzle);
  // A mortar with six barrels, its shell, marker and HUD templates under parent, inactive: hand it
  // the accessory, then activate it, as the accessory spawner does.
  static Ref<MortarLauncherController> Build(const Ref<Transform>& parent);
  // The HUD panel's template: a fill, a countdown text and a border.
  static constexpr const char* kHudTemplate = "UI/MortarLauncherHud";

 protected:
  // Resolves the record on the first frame, with no wait, and sets the mortar up.
  void Start() override;
  void Update() override;

 private:
  void ShowMarker(bool on);
  Routine MortalLauncherAttack();
};
