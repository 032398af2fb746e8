#pragma once
// The running tweens (engine internals).
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tween.h"

enum class TweenKind : uint8_t {
  Value,
  Move,
  MoveLocal,
  MoveLocalAxis,
  EulerLocal,
  EulerWorld,
  RotateLocalAxis,
  RotLocal,
  RotWorld,
  Scale,
  Timer
};

struct TweenState {
  int id = 0;
  TweenKind kind = TweenKind::Value;
  Ref<GameObject> target;
  const GameObject* listedAs = nullptr;  // the target's address when made (its entry in `listed`)
  bool hasTarget = false;
  float duration = 0, delay = 0;
  Ease ease = kDefaultEase;
  int plays = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  double created = 0;
  bool started = false, done = false;
  int axis = 0;
  RotateMode rotateMode = RotateMode::Shortest;
  float fFrom = 0, fTo = 0;
  Vector3 vFrom, vTo;
  Quaternion qFrom, qTo;
  std::function<void(float)> onValue, onUpdate;
  std::function<void()> onComplete;
};

struct TweenSystem {
  std::vector<std::shared_ptr<TweenState>> tweens;
  // Per target object, how many entries of `tweens` (running or ended, not yet removed) were made
  // on it. The address is only compared, never followed. A screen kills its objects' tweens at every
  // redraw while hundreds of others run: a target with none listed is answered without a search.
  std::unordered_map<const GameObject*, int> listed;
  int nextId = 0;
};

struct EngineState;

namespace engine_detail {
TweenSystem& Tweens(EngineState& s);
void StepTweens(EngineState& s, TweenSystem& sys);
}  // namespace engine_detail
