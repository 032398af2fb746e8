#pragma once
// Animator controllers built in code: parameters, layers with weights, states with a clip and a
// speed, transitions on conditions and/or exit time (from one state or from any state), and
// override sets that swap clips by the original clip's name.
//
//   auto c = std::make_shared<AnimatorController>("Soldier");
//   c->AddParameter("JumpOutBoat", AnimatorControllerParameterType::Trigger);
//   AnimatorControllerLayer& base = c->AddLayer("Base Layer");
//   base.AddState("Idle", idleClip);          // the first state is the default state
//   base.AddState("JumpOut", jumpClip);
//   base.AddTransition("Idle", "JumpOut").If("JumpOutBoat");
//   base.AddTransition("JumpOut", "Idle").ExitTime(1.0f);
//   base.AddAnyStateTransition("Dead").Equals("DeadType", 7);
//
// Transitions are instant: the target state starts at once.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

enum class AnimatorControllerParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // "<layer>.<state>"
  AnimationClipRef motion;
  float speed = 1;
};

class AnimatorController;

struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  // For transitions from any state: whether it may restart the state it targets.
  bool canTransitionToSelf = false;

  // Conditions name a parameter of the controller; an unknown name throws ArgumentError.
  AnimatorStateTransition& If(std::string_view parameter);
  AnimatorStateTransition& IfNot(std::string_view parameter);
  AnimatorStateTransition& Greater(std::string_view parameter, float threshold);
  AnimatorStateTransition& Less(std::string_view parameter, float threshold);
  AnimatorStateTransition& Equals(std::string_view parameter, int value);
  AnimatorStateTransition& NotEqual(std::string_view parameter, int value);
  // Taken once the state's normalized time reaches `normalizedTime` (each loop, for a looping
  // state and a value below 1), and the conditions hold.
  AnimatorStateTransition& ExitTime(float normalizedTime);
  AnimatorStateTransition& CanTransitionToSelf(bool can);

 private:
  friend struct AnimatorControllerLayer;
  AnimatorStateTransition& Add(AnimatorConditionMode mode, std::string_view parameter, float threshold);
  const AnimatorController* owner_ = nullptr;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  // Layers with an IK pass raise "OnAnimatorIK" (with the layer index) on the object's
  // components after each animation step.
  bool ikPass = false;
  int defaultState = 0;
  std::deque<AnimatorState> states;
  // Stable addresses: the builder hands out references.
  std::deque<AnimatorStateTransition> transitions;

  // A duplicate state name throws DuplicateKeyError.
  AnimatorState& AddState(std::string stateName, AnimationClipRef motion, float speed = 1);
  // Unknown state names throw ArgumentError.
  AnimatorStateTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorStateTransition& AddAnyStateTransition(std::string_view to);
  void SetDefaultState(std::string_view stateName);
  // The index of a state by short name or hash, or -1.
  int FindState(int hash) const;
  int FindState(std::string_view stateName) const;

 private:
  friend class AnimatorController;
  const AnimatorController* owner_ = nullptr;
};

// The graph flattened for stepping: per state its clip (overrides applied) and its transitions.
struct CompiledAnimatorState {
  const AnimationClip* clip = nullptr;
  double clipLength = 1;  // a state without a clip runs on a one-second clock
  bool loop = false;
  std::vector<const AnimatorStateTransition*> onConditions, onExitTime;
};
struct CompiledAnimatorLayer {
  std::vector<CompiledAnimatorState> states;
  std::vector<const AnimatorStateTransition*> fromAnyState;
};
struct CompiledAnimatorGraph {
  // Unique per build, so an animator can tell that the graph changed under it.
  uint64_t stamp = 0;
  std::vector<CompiledAnimatorLayer> layers;
};

// What an animator plays: a controller, or an override set over one.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  const std::string& Name() const { return name_; }
  // Rebuilt when the graph or the overrides changed since the last call (defined below).
  const CompiledAnimatorGraph& Compiled() const;
  // The state graph.
  virtual const AnimatorController& Graph() const = 0;
  // The clip to play for a state whose own clip is `original`.
  virtual const AnimationClip* Resolve(const AnimationClip* original) const = 0;
  // Bumped whenever Resolve's answer may change.
  virtual uint64_t Version() const = 0;

 protected:
  // `graph` is what Graph() answers, for ever.
  RuntimeAnimatorController(std::string name, const AnimatorController* graph)
      : name_(std::move(name)), graph_(graph) {}
  // What Version() answers, kept here so that the check at each animator step reads it in place.
  uint64_t version_ = 0;

 private:
  const CompiledAnimatorGraph& Recompile() const;
  std::string name_;
  const AnimatorController* graph_;
  mutable CompiledAnimatorGraph compiled_;
  mutable uint64_t compiledRevision_ = 0, compiledVersion_ = 0;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : RuntimeAnimatorController(std::move(name), this) {}
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  // A duplicate name throws DuplicateKeyError.
  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
  AnimatorControllerParameter& AddFloat(std::string name, float defaultValue = 0);
  AnimatorControllerParameter& AddInt(std::string name, int defaultValue = 0);
  AnimatorControllerParameter& AddBool(std::string name, bool defaultValue = false);
  AnimatorControllerParameter& AddTrigger(std::string name);
  const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
  // The index of a parameter by hash, or -1.
  int FindParameter(int hash) const;

  AnimatorControllerLayer& AddLayer(std::string name, float defaultWeight = 1);
  const std::deque<AnimatorControllerLayer>& Layers() const { return layers_; }
  AnimatorControllerLayer& Layer(int index);

  // Every distinct clip the states play, in state order.
  std::vector<AnimationClipRef> AnimationClips() const;

  const AnimatorController& Graph() const override { return *this; }
  const AnimationClip* Resolve(const AnimationClip* original) const override { return original; }
  uint64_t Version() const override { return 0; }

  // Bumped by every builder call (from 1).
  uint64_t Revision() const { return revision_; }
  void Touch() const { ++revision_; }

 private:
  mutable uint64_t revision_ = 1;
  std::vector<AnimatorControllerParameter> parameters_;
  std::deque<AnimatorControllerLayer> layers_;
};

// The graph of a base controller with some clips replaced, by the replaced clip's name.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  // A null base throws ArgumentNullError.
  explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> base, std::string name = "Override");

  const std::shared_ptr<AnimatorController>& Base() const { return base_; }
  // Null restores the original clip.
  void Set(std::string_view originalClipName, AnimationClipRef clip);
  AnimationClipRef Get(std::string_view originalClipName) const;

  const AnimatorController& Graph() const override { return *base_; }
  const AnimationClip* Resolve(const AnimationClip* original) const override;
  uint64_t Version() const override { return version_; }

 private:
  std::shared_ptr<AnimatorController> base_;
  std::map<std::string, AnimationClipRef, std::less<>> overrides_;
};

inline const CompiledAnimatorGraph& RuntimeAnimatorController::Compiled() const {
  if (compiledRevision_ == graph_->Revision() && compiledVersion_ == version_) return compiled_;
  return Recompile();
}
