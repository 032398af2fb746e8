#pragma once
// The drive of a carrier whose own boat or aircraft mover is not in the battle yet: from where it
// stands at its first frame it follows a fixed path (offsets in its own frame then) at a steady speed and
// tells its carrier to unload when it reaches the path's end. A dead carrier stops where it is.
// Main loop only.
#include <vector>

#include "engine/loop/Engine.h"

class BotNetwork;
class EnemyCarry;

class FixedPathCarrierMove : public Component {
 public:
  std::vector<Vector3> path;
  float moveSpeed = 8;
  Ref<BotNetwork> botNet;
  Ref<EnemyCarry> carry;

  // Whether the drop point was reached (the unloading started).
  bool Unloaded() const { return unloaded_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Vector3> points_;
  size_t next_ = 0;
  bool started_ = false;
  bool unloaded_ = false;
};
