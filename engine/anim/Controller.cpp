/*
 * Builds animator graphs by name and flattens them for stepping. Builder calls look names up by
 * hash, store indices and raise the controller's revision through Touch. Compiled compares that
 * revision and the override version with those of the last build and calls Recompile when either
 * differs. The flat graph holds plain pointers to transitions and clips, so it relies on the
 * controller and its override set to keep them alive. An override set shares the base controller's
 * graph and changes only what Resolve answers.
 */
#include "engine/anim/Controller.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace {
ArgumentError UnknownState(std::string_view layer, std::string_view state) {
  return ArgumentError("Layer " + std::string(layer) + " has no state " + std::string(state) + ".", "state");
}
}  // namespace

// ---- transitions ----

AnimatorStateTransition& AnimatorStateTransition::Add(AnimatorConditionMode mode, std::string_view parameter,
                                                      float threshold) {
  // Parameters must be added before the conditions that test them; a transition with no owning
  // controller is treated as if the name were unknown.
  int index = owner_ ? owner_->FindParameter(Animator::StringToHash(parameter)) : -1;
  if (index < 0) throw ArgumentError("The controller has no parameter " + std::string(parameter) + ".", "parameter");
  // The index stays right because parameters are only ever appended. Repeated calls add further
  // conditions to the same transition.
  conditions.push_back({mode, index, threshold, owner_->Parameters()[static_cast<size_t>(index)].type});
  // Animators remember, per graph stamp, that no condition transition held (see LayerRun), so a
  // new condition needs a new stamp to be noticed.
  owner_->Touch();
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::If(std::string_view p) {
  return Add(AnimatorConditionMode::If, p, 0);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string_view p) {
  return Add(AnimatorConditionMode::IfNot, p, 0);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string_view p, float threshold) {
  return Add(AnimatorConditionMode::Greater, p, threshold);
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string_view p, float threshold) {
  return Add(AnimatorConditionMode::Less, p, threshold);
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string_view p, int value) {
  // Integers up to 16,777,216 in size pass through float exactly.
  return Add(AnimatorConditionMode::Equals, p, static_cast<float>(value));
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string_view p, int value) {
  return Add(AnimatorConditionMode::NotEqual, p, static_cast<float>(value));
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
  // The negated test refuses NaN as well; 0 is allowed.
  if (!(normalizedTime >= 0)) throw ArgumentOutOfRangeError("normalizedTime", "An exit time cannot be negative.");
  hasExitTime = true;
  exitTime = normalizedTime;
  // The flag decides whether Recompile files the transition under onExitTime or onConditions, so
  // the graph has to be rebuilt.
  if (owner_) owner_->Touch();
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::CanTransitionToSelf(bool can) {
  canTransitionToSelf = can;
  if (owner_) owner_->Touch();
  return *this;
}

// ---- layers ----

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClipRef motion, float speed) {
  int hash = Animator::StringToHash(stateName);
  // FindState matches full paths too, so in a layer "Base" that has "Idle", a state named
  // "Base.Idle" is also refused.
  if (FindState(hash) >= 0) throw DuplicateKeyError("Layer " + name + " already has a state " + stateName + ".");
  AnimatorState st;
  // Taken before stateName is moved away below. It uses the layer's name as it is now; a later
  // rename would not reach this hash.
  st.fullPathHash = Animator::StringToHash(name + "." + stateName);
  st.name = std::move(stateName);
  st.nameHash = hash;
  st.motion = std::move(motion);
  st.speed = speed;
  states.push_back(std::move(st));
  if (owner_) owner_->Touch();
  // The deque only grows at its end, so the reference stays valid when more states are added.
  return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddTransition(std::string_view from, std::string_view to) {
  // Both names are resolved before anything is appended, so an unknown one leaves the transitions
  // unchanged. Short names and full paths both work.
  int f = FindState(from), t = FindState(to);
  if (f < 0) throw UnknownState(name, from);
  if (t < 0) throw UnknownState(name, to);
  AnimatorStateTransition& tr = transitions.emplace_back();
  tr.from = f;
  tr.to = t;
  // Gives the chained condition calls access to the controller's parameters and to Touch.
  tr.owner_ = owner_;
  if (owner_) owner_->Touch();
  return tr;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string_view to) {
  int t = FindState(to);
  if (t < 0) throw UnknownState(name, to);
  AnimatorStateTransition& tr = transitions.emplace_back();
  tr.from = AnimatorStateTransition::kAnyState;
  tr.to = t;
  tr.owner_ = owner_;
  if (owner_) owner_->Touch();
  return tr;
}

void AnimatorControllerLayer::SetDefaultState(std::string_view stateName) {
  int s = FindState(stateName);
  if (s < 0) throw UnknownState(name, stateName);
  // Stored as an index, which appending more states does not shift.
  defaultState = s;
  if (owner_) owner_->Touch();
}

int AnimatorControllerLayer::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
  return FindState(Animator::StringToHash(stateName));
}

// ---- controllers ----

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
  int hash = Animator::StringToHash(name);
  if (FindParameter(hash) >= 0) throw DuplicateKeyError("The controller already has a parameter " + name + ".");
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.nameHash = hash;
  p.type = type;
  parameters_.push_back(std::move(p));
  Touch();
  // Unlike layers and states, parameters live in a vector: the next AddParameter may reallocate it
  // and invalidate this reference.
  return parameters_.back();
}
AnimatorControllerParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Float);
  // Set after AddParameter's Touch; the flat graph carries no parameter defaults.
  p.defaultFloat = defaultValue;
  return p;
}
AnimatorControllerParameter& AnimatorController::AddInt(std::string name, int defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Int);
  p.defaultInt = defaultValue;
  return p;
}
AnimatorControllerParameter& AnimatorController::AddBool(std::string name, bool defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
  p.defaultBool = defaultValue;
  return p;
}
AnimatorControllerParameter& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
  AnimatorControllerLayer& l = layers_.emplace_back();
  l.name = std::move(name);
  l.defaultWeight = defaultWeight;
  // The controller cannot be copied, so this back pointer stays correct for its lifetime.
  l.owner_ = this;
  Touch();
  return l;
}

AnimatorControllerLayer& AnimatorController::Layer(int index) {
  if (index < 0 || index >= static_cast<int>(layers_.size()))
    throw ArgumentOutOfRangeError("index", "The controller has no layer " + std::to_string(index) + ".");
  return layers_[static_cast<size_t>(index)];
}

std::vector<AnimationClipRef> AnimatorController::AnimationClips() const {
  // A linear search over a vector keeps the order of first use. Clips are compared by pointer, and
  // overrides are not applied.
  std::vector<AnimationClipRef> out;
  for (const auto& l : layers_)
    for (const auto& s : l.states)
      if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
  return out;
}

// ---- the flattened graph ----

const CompiledAnimatorGraph& RuntimeAnimatorController::Recompile() const {
  const AnimatorController& g = Graph();
  // One counter for all controllers, so graphs of two controllers never share a stamp. It starts
  // at 1, leaving 0 free as an animator's initial "not fitted yet" value.
  static uint64_t nextStamp = 0;
  CompiledAnimatorGraph out;
  out.stamp = ++nextStamp;
  for (const AnimatorControllerLayer& l : g.Layers()) {
    CompiledAnimatorLayer& cl = out.layers.emplace_back();
    for (const AnimatorState& st : l.states) {
      CompiledAnimatorState& cs = cl.states.emplace_back();
      cs.clip = Resolve(st.motion.get());
      // Without a clip the state still needs a length for its clock, so one second stands in.
      cs.clipLength = cs.clip ? cs.clip->Length() : 1.0;
      cs.loop = cs.clip && cs.clip->IsLooping();
    }
    // Runs after the states are in place because it indexes them. Appending keeps the order added,
    // which is the order transitions are tried in. The stored pointers survive later additions to
    // the deque.
    for (const AnimatorStateTransition& t : l.transitions) {
      if (t.from == AnimatorStateTransition::kAnyState) {
        cl.fromAnyState.push_back(&t);
      } else if (t.from >= 0 && static_cast<size_t>(t.from) < cl.states.size()) {
        auto& list = t.hasExitTime ? cl.states[static_cast<size_t>(t.from)].onExitTime
                                   : cl.states[static_cast<size_t>(t.from)].onConditions;
        list.push_back(&t);
      }
    }
  }
  // Replaced only once the build is complete, so an exception on the way leaves the previous graph
  // and its recorded revision. Pointers into the old graph's vectors are invalid from here on.
  compiled_ = std::move(out);
  compiledRevision_ = g.Revision();
  compiledVersion_ = Version();
  return compiled_;
}

// ---- override sets ----

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<AnimatorController> base, std::string name)
    : RuntimeAnimatorController(std::move(name), base.get()), base_(std::move(base)) {
  if (!base_) throw ArgumentNullError("base");
  version_ = 1;
}

void AnimatorOverrideController::Set(std::string_view originalClipName, AnimationClipRef clip) {
  if (clip) {
    // Names are not checked against the graph; one that matches no clip has no effect.
    overrides_.insert_or_assign(std::string(originalClipName), std::move(clip));
  } else if (auto it = overrides_.find(originalClipName); it != overrides_.end()) {
    overrides_.erase(it);
  }
  // Makes the next Compiled call resolve the clips again, before a replaced clip's old pointer can
  // be handed out.
  ++version_;
}

AnimationClipRef AnimatorOverrideController::Get(std::string_view originalClipName) const {
  auto it = overrides_.find(originalClipName);
  return it == overrides_.end() ? nullptr : it->second;
}

const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* original) const {
  // A state without a clip cannot be given one by an override.
  if (!original || overrides_.empty()) return original;
  // Matching is by name, so distinct clips with the same name are all replaced by the one
  // override.
  auto it = overrides_.find(original->Name());
  // The entry is never null, since Set erases on null, and overrides_ owns the clip behind the
  // returned pointer.
  return it == overrides_.end() ? original : it->second.get();
}
