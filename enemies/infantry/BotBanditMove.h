#pragma once
// The bandits. BotBanditMove carries a rifle and a bazooka and uses them in turn, rifle first: he
// walks to a destination of his house, turns to the player, fires a rifle burst or one bazooka
// rocket, and swaps weapons (3.2 s) while he walks to the next destination; a stop reached before
// the swap has ended waits for it. BotBanditChangeParent moves the weapon models between his hands
// and his back, on his orders and on the swap clips' events. BotBanditMoveAnim rides and attacks
// from its carrier as the root-motion base does, and nothing more. Main loop only.
#include "enemies/infantry/BanditStanceMove.h"
#include "enemies/infantry/BotEffects.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"

class BotBanditChangeParent : public Component {
 public:
  Ref<Transform> LeftHand, RightHand, Spine;
  Ref<Transform> Gun, GunBasePosR, GunBasePosS, GunBasePosL;
  Ref<Transform> Bazoka, BazokaBasePosS, BazokaBasePosR, BazokaBasePosL;
  Ref<Animator> ator;

  void OnStartAttackGun();
  void OnStartAttackBazoka();
  void PutGunToRightHand() { Put(Gun, RightHand, GunBasePosR); }
  void PutGunToSpine() { Put(Gun, Spine, GunBasePosS); }
  void PutBazokaToRightHand() { Put(Bazoka, RightHand, BazokaBasePosR); }
  void PutBazokatoSpine() { Put(Bazoka, Spine, BazokaBasePosS); }
  // The swap clips' events: where each weapon goes depends on the way layer 1's clip plays.
  void ChangeGunToLeftHand();
  void ChangeGunToRightHand();
  void ChangeGunToSpine();
  void ChangeBazokaToLeftHand();
  void ChangeBazokaToRightHand();
  void ChangeBazokaToRightHandSpine();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  // The weapon under the bone at the placement's local pose; nothing when one is missing.
  static void Put(const Ref<Transform>& weapon, const Ref<Transform>& bone, const Ref<Transform>& placement);
  bool PlayingForward() const;
};

class BotBanditMove : public BanditStanceMove {
 public:
  Ref<GameObject> rocketSource;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> muzzleGun;
  Ref<Transform> muzzleBazoka;
  Ref<BotBanditChangeParent> botBanditChangeWeaponParent;
  std::shared_ptr<RuntimeAnimatorController> animatorOverride;
  Ref<BotSounds> botSounds;
  Ref<GameObject> bzkEffect;
  float AttackTime = 1;
  int attacktTimes = 0;
  bool IsAttackGun = true;
  bool ChangeBazokaDone = true;

  void OnOutParentDone() override { SetUpperBody(1); }
  void OnCalculatePathSuccess() override { SetAnimFloat(frontBackHash, IsAttackGun ? 1 : -1); }
  void OnStopMove() override;
  void OnDead(bool isDead) override;

  // Per-frame actions.
  void RotaToTarget();
  void RotaToTargetGun();
  void RotaBazokaToTarget();

 protected:
  void OnEnable() override;

 private:
  void ShowMuzzle(bool on);
  Routine GunAttackStart();
  Routine GunAttackAction();
  Routine SetPlayerDamage();
  Routine BazokaAttackStart();
  Routine BazokaAttackAction();
  Routine SwapDone();
  void FireBazooka();
};

class BotBanditMoveAnim : public HumanMoveBase_Plus {
 public:
  int ShootTypeHash = 0, MovingHash = 0, DeadHash = 0;
};
