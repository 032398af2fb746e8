#pragma once
// The reward sequence after a boss kill: the rewards the drop manager grants for the boss are
// revealed one by one in reward slots, then a gift flies into the backpack icon. Announcements
// that come while a sequence plays wait and play in order; one that comes while the panel is
// inactive shows nothing. The panel hides itself when it wakes and listens from its first active
// frame on, so it plays only once the screen shows it. Main loop only.
#include <cstdint>
#include <deque>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class C_ItemReward;
class C_ItemRewardSound;

class UIKillBossReward : public Component, public BattleMessageKinds {
 public:
  using RewardItem = Korvane::ConfigData::Models::RewardItem;
  using Rewards = List<Ref<RewardItem>>;
  static constexpr float kFirstWait = 3, kRevealStep = 0.5f;

  float timeHideReward = 2, timeShowFly = 2, timeWaitFly = 1, timeFly = 1;
  std::vector<Ref<GameObject>> itemTransforms;
  std::vector<Ref<C_ItemReward>> itemRewards;
  // One per slot, on the slot: its source plays the reward's clip as the slot is revealed.
  std::vector<Ref<C_ItemRewardSound>> itemRewardSounds;
  Ref<Transform> endGiftPoint, endBagPoint;
  Ref<Animator> bagAnimator;
  Ref<GameObject> Effect_Item_Fly;
  bool playing = false;
  // Sequence starts waiting for the one that plays, oldest first.
  std::deque<Rewards> ExecuteOnMainThread;
  Call<Vector3, int32_t> SocketO_PickupCash;
  // Sent when the rewards are about to be revealed.
  Void<> SocketO_HideWarning;

  // The code-built panel of the battle screen with `slots` reward slots.
  static Ref<GameObject> CreatePanel(int slots = 4);

  void OnKillBossReward(Vector3 position, Rewards rewards, float scale);
  // A cash reward of `obj`.
  void PickupCash(Vector3 position, int32_t obj);
  void Dispose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Announce(Rewards rewards);
  void RunNext();
  bool Shown() const;
  Routine Sequence(Rewards rewards);
  Routine Reveal(int32_t count);
  Routine Fly();
  void Done();
  bool linked_ = false;
};
