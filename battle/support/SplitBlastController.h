#pragma once
// The split blast on the player's weapon: while the view looks down at the ground within its
// allowed pitch and an enemy is near, holding a fire button charges the panel; a full charge fires
// one shell at the ground point the view aims at (one shell on its way at a time). Where it lands
// the shell bursts into pairs of explosions spreading sideways, more and wider the higher the
// accessory's quality. Main loop only.
#include "battle/support/SpecialAccessoryBase.h"
#include "engine/math/Math.h"

class SpecialAccessoryUI;

class SplitBlastBullet : public Component {
 public:
  Ref<GameObject> explosionSource;
  // The visible shell, hidden when it bursts.
  Ref<GameObject> bulletBody;
  int32_t splitBlastQuality = 0;
  float explosionDamage = 0;
  // Flight progress, 0 to 1.
  float countTime = 0;
  float bulletSpeedUp = 0;
  float distanceToTarget = 0;
  bool isAttackDone = false;
  Vector3 target;
  int layerMask = (1 << 0) | (1 << 4);

  void SetupParameterBullet(int32_t quality, float damage, float distance, float speed, Vector3 landing);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ReleaseBullet();
  Routine SplitBlastExplode();
  void SymmetrySpawnExplosion(Vector3 explosionPosition, Vector3 oppositionExplosionPosition);
};

class SplitBlastController : public SpecialAccessoryBase {
 public:
  Ref<GameObject> splitBlastBulletSource;
  Ref<Transform> attackPosition;
  Ref<SpecialAccessoryUI> ui_Source;
  int layerMask = (1 << 0) | (1 << 4);
  bool isAttacking = false;
  int32_t explosionDamage = 0;
  int32_t splitBlastQuality = 0;
  float bulletSpeedUp = 0;
  float cooldownTime = 0;
  float holdFireTime = 0;
  // The steepest allowed downward view, degrees.
  float xValueRadianMax = 0;
  // An enemy must be closer than this to the launcher.
  float maxValueCheckHaveBot = 0;
  // The view's pitch at set-up and now, degrees, positive looking down.
  float xRadianCameraOnEnable = 0;
  float xRadianCameraChange = 0;
  Ref<Transform> cameraTransform;
  Ref<SpecialAccessoryAttributes> specialAccessoryAttributes;
  Ref<SpecialAccessoryUI> specialAccessoryUI;

  bool HaveBotInRange() const;
  // A launcher with its launch point, shell and charge panel templates under parent, inactive:
  // hand it the accessory, then activate it, as the accessory spawner does.
  static Ref<SplitBlastController> Build(const Ref<Transform>& parent);
  // The shell: its body and the enemies' blast (back in the pool well after its burst).
  static constexpr const char* kShellTemplate = "Effects/SplitBlastShell";

 protected:
  // Resolves the record on the first frame, with no wait, and sets the launcher up.
  void Start() override;
  void Update() override;

 private:
  void GetParameterOfConfig();
  void SplitBlastAttack();
  Routine ShellOnItsWay(float seconds);
};
