#pragma once
// The left hand of a character model on its weapon: on every inverse-kinematics pass of the
// model's animator the left hand is held on its grip point and the left elbow pulled toward its
// hint, at full weight. It works only while enabled: a bot hanging under a canopy or a glider has
// it switched off and gets it back once it has landed. While the character is down but not out
// the hand is left to the animation. Main loop only.
#include <string_view>

#include "engine/loop/Engine.h"

class ModelPlayerMainMenu : public Component {
 public:
  // The animator parameter through which a clip can lower the hand's weight.
  static constexpr std::string_view kReductionParameter = "IKLeftHandReduction";

  Ref<Transform> weaponRoot;
  Ref<Animator> animator;
  Ref<Transform> LeftElbowIKHint;
  Ref<Transform> LeftHandIK;
  int IKLeftHandReductionHash = 0;
  bool IKLHHashExisted = false;
  bool IKLHHashControlled = false;
  bool IsDBNO = false;

  void OnPlayerDBNO(bool isDBNO) { IsDBNO = isDBNO; }
  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

  // The character model component among `character`'s own and its children's (inactive ones
  // too: a bot being hidden is already inactive), switched on or off; nothing without one.
  static void Switch(const Ref<GameObject>& character, bool on);

 protected:
  void Awake() override;
};
