#pragma once
// Three small widgets around the crosshair. `UIReloaderLine` is the arc that shows how full the
// magazine of the weapon in hand is (red at 45 % or less, green above) and refills during a
// machine-gun reload while the crosshair is hidden. `UIBulletDropHit` plays a hit marker, with a
// sound, when a shot of the player hits at a point on screen. `UIBulletTrail` is the panel of the
// bullet camera: its skip button shows while the camera runs, the leaderboard, the controls and
// the main mode's panel fade out meanwhile, and the skip switches the camera off. The first two
// hang themselves on the local player's rig when it spawns. Main loop only.
#include <memory>
#include <vector>

#include "base/Random.h"
#include "battle/MessageKinds.h"
#include "battle/player/HudRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class UICrosshairItem;

class UIReloaderLine : public Component, public BattleMessageKinds {
 public:
  Ref<Image> reloadLineImg;
  Ref<Image> circalfillcolor;
  Ref<RectTransform> circleContainer;
  Call<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;
  Call<float> SocketO_MachineGunReload;
  float maxAmmo = -1;
  bool realoading = false;
  Vector3 circleContainerEulerAngles;
  Ref<UICrosshairItem> uICrosshairItem;

  UIReloaderLine() = default;
  UIReloaderLine(const UIReloaderLine& other);

  void HandleUpdateAmmo(int32_t weaponId, int32_t currentAmmo, int32_t amountAmmo, bool reload);
  void HandleMachineGunReload(float seconds);
  float Fill() const;
  void OnLocalSpawn(Ref<Transform> player);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Draw(float fill);
  void ShowCrosshair(bool show);
  Routine Refill(float seconds);
  void LinkRig(bool on);
  HudRig rig_;
  bool rigLinked_ = false;
  bool spawnLinked_ = false;
  WaitForEndOfFrame endOfFrame_;
};

class UIBulletDropHit : public Component, public BattleMessageKinds {
 public:
  Ref<Animator> bulletDropHitAnimator;
  Ref<AudioSource> myAudio;
  std::vector<AudioClipRef> myClips;
  Ref<Camera> mainCamera;
  Vector3 viewportPoint;
  int hit = Animator::StringToHash("hit");
  Call<Vector3> SocketO_BulletDropHit;

  UIBulletDropHit() = default;
  UIBulletDropHit(const UIBulletDropHit& other);

  void OnBulletDropHit(Vector3 bulletEnd);
  // Called by the hit animation: one of the clips, chosen by the marker's own source (seeded from
  // the battle's seed), so a sound never moves the battle's own random draws.
  void PlaySoundHit();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
  void OnLocalSpawn(Ref<Transform> player);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LinkRig(bool on);
  HudRig rig_;
  bool rigLinked_ = false;
  bool spawnLinked_ = false;
  std::unique_ptr<Random> soundPick_;
};

class UIBulletTrail : public Component {
 public:
  Ref<Button> skipButton;
  Ref<CanvasGroup> uiLeaderBoard, uiControl, uiShoreHold;

  UIBulletTrail() = default;
  UIBulletTrail(const UIBulletTrail& other);

  void OnEnableBothCam(bool on);
  void OnHideUI(bool hide);
  void SkipClicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool linked_ = false;
};
