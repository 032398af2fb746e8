#pragma once
// An armour-fragment shield that an armoured car stands in front of itself: a bot of its own whose
// car picks one of three layouts for it (the fragment shown, the points the player's fire assist
// checks, where its health bar floats). When it dies, each fragment bursts harmlessly where the
// shield stands and is hidden, and its wreck (the second stage) takes its place on the nearest
// ground. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"

class BotNetwork;

class FragmentShieldScript : public Component {
 public:
  // The shield listens for its death this long after it is enabled (its hub is ready by then).
  static constexpr float kListenDelay = 0.1f;
  // How far from the shield its wreck looks for ground.
  static constexpr float kWreckSearch = 5;
  // The health bar's local position in layouts 0, 1 and 2 (2 also for any other layout).
  static constexpr Vector3 kHealthBar0{-0.78f, 6.44f, 0.69f};
  static constexpr Vector3 kHealthBar1{1.5f, 3.6f, -1.25f};
  static constexpr Vector3 kHealthBar2{-1.15f, 3.43f, -0.15f};

  Ref<BotNetwork> botNetwork;
  Ref<GameObject> Step2;
  std::vector<Ref<GameObject>> listFragment;
  std::vector<Ref<Transform>> listFireAissistPosion0;
  std::vector<Ref<Transform>> listFireAissistPosion1;
  std::vector<Ref<Transform>> listFireAissistPosion2;
  Ref<Transform> healthBar;
  Ref<GameObject> explosionSource;
  Ref<Transform> myTrans;

  // Layout `inputType`: only the fragment of that index is shown (none past the list or below 0),
  // the hub's fire-assist points become the layout's and the health bar moves to its place.
  void ShowFragmentShield(int inputType);
  // The shield's death (only when isDead): the bursts, the fragments hidden, the wreck placed.
  void OnBotDead(bool isDead);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen();
  void StopListening();
  bool listening_ = false;
};
