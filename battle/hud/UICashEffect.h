#pragma once
// The cash pickup effect of the battle screen: a cash icon flies from its start point to the cash
// counter, and then both counters show the cash picked up in this battle. It hears the local
// player's cash pickups once the player stands up. Main loop only.
#include <cstdint>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "battle/player/HudRig.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class Animator;

class UICashEffect : public Component, public BattleMessageKinds {
 public:
  // The flying cash icon.
  Ref<Animator> myAnimator;
  Ref<Text> myCash, myCash2;
  // Where the icon flies to, and where it starts.
  Ref<RectTransform> movePoint;
  Ref<RectTransform> currentPoint;
  Call<Vector3, int32_t> SocketO_PickupCash;

  UICashEffect() = default;
  UICashEffect(const UICashEffect&) = delete;

  // Starts one flight; the position and amount are not used (the counters show the battle's total).
  void PickupCash(Vector3 position, int32_t obj);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine effect();
  void OnLocalSpawn(Ref<Transform> player);
  void LinkRig(bool on);
  HudRig rig_;
  bool rigLinked_ = false, spawnLinked_ = false;
};
