#pragma once
// The animated components of the running engine, in the order they first woke (internals).
#include <cstdint>

#include "engine/core/detail/SequencedList.h"

class AnimatedComponent;

struct AnimationSystem {
  SequencedList<AnimatedComponent> components;
  int64_t nextSeq = 0;
};

struct EngineState;

namespace engine_detail {
AnimationSystem& Animations(EngineState& s);
void StepAnimation(EngineState& s, AnimationSystem& sys);
}  // namespace engine_detail
