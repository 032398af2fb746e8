/*
 * Runs a controller's state graph, with one current state and clock per layer and one set of
 * parameters shared by the layers. Setters write parameters; StepAnimation() then takes each layer
 * through condition transitions, clock, root motion, events, pose and exit-time transitions, with
 * an IK pass at the end. params_ and layers_ run parallel to the graph's lists and are fitted
 * again when the graph grows. paramsRevision_ lets a step skip condition tests whose answer cannot
 * have changed, and epoch_ ends a step whose ground an event callback has pulled away.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/math/NameHash.h"

namespace {
using ParamType = AnimatorControllerParameterType;

// Writes a parameter's value; whether its bits changed.
template <class T>
bool Changed(T& slot, T value) {
  // Comparing bits makes a repeated NaN count as unchanged, while going from 0 to -0 counts as a
  // change.
  if (std::memcmp(&slot, &value, sizeof(T)) == 0) return false;
  slot = value;
  return true;
}
}  // namespace

int Animator::StringToHash(std::string_view name) { return NameHash(name); }

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

Animator::Animator(std::shared_ptr<RuntimeAnimatorController> controller) {
  SetRuntimeController(std::move(controller));
}

// The copy uses the same controller but starts at the default parameters, states and layer
// weights, not at the other animator's current ones.
Animator::Animator(const Animator& other)
    : AnimatedComponent(other),
      controller_(other.controller_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      applyRootMotion_(other.applyRootMotion_),
      keepStateOnDisable_(other.keepStateOnDisable_) {
  ResetParameters();
  ResetLayers();
}

// Parameter values carry over where hash and type both match: a Float keeps its value if the new
// graph has a Float of that hash, but starts at the default if it is an Int there. Layers restart
// in their default states.
void Animator::SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller) {
  struct Kept {
    int hash;
    ParamType type;
    ParamValue value;
  };
  std::vector<Kept> kept;
  // Must run before controller_ is replaced, because a slot in params_ has a meaning only through
  // the old graph's list.
  if (const AnimatorController* g = GraphOrNull()) {
    const auto& ps = g->Parameters();
    // Parameters added to the old graph since the last fit have no slot yet, hence the second
    // bound.
    for (size_t i = 0; i < ps.size() && i < params_.size(); ++i)
      kept.push_back({ps[i].nameHash, ps[i].type, params_[i]});
  }
  controller_ = std::move(controller);
  ResetParameters();
  if (const AnimatorController* g = GraphOrNull()) {
    const auto& ps = g->Parameters();
    for (size_t i = 0; i < ps.size(); ++i) {
      for (const Kept& k : kept)
        if (k.hash == ps[i].nameHash && k.type == ps[i].type) params_[i] = k.value;
    }
  }
  ++paramsRevision_;
  ResetLayers();
  ++epoch_;
}

void Animator::ResetParameters() {
  ++paramsRevision_;
  params_.clear();
  const AnimatorController* g = GraphOrNull();
  if (!g) return;
  // Slot i belongs to parameter i of the graph. Triggers use the bool field.
  for (const auto& p : g->Parameters()) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::ResetLayers() {
  layers_.clear();
  if (GraphOrNull()) FitLayers();
}

// Needs a controller. Layers already running keep their state, clock and weight; surplus ones are
// cut off and new ones appended.
void Animator::FitLayers() {
  const auto& layers = GraphOrNull()->Layers();
  if (layers_.size() > layers.size()) layers_.resize(layers.size());
  while (layers_.size() < layers.size()) {
    const auto& l = layers[layers_.size()];
    LayerRun r;
    // Out-of-range defaults are pulled in: 5 with three states becomes 2. A layer without states
    // gets -1, which the step skips.
    r.state = l.states.empty() ? -1 : std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
    r.weight = l.defaultWeight;
    layers_.push_back(r);
  }
  // A layer that had no states when it was fitted starts in its default state once it has one.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].state < 0 && !layers[i].states.empty()) layers_[i].state = layers[i].defaultState;
}

// Only appends, so existing values survive: with 2 slots and 4 parameters, slots 2 and 3 are added
// at their defaults. Needs a controller.
void Animator::FitParameters() {
  const auto& ps = GraphOrNull()->Parameters();
  if (params_.size() < ps.size()) ++paramsRevision_;
  while (params_.size() < ps.size()) {
    const auto& p = ps[params_.size()];
    params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

// Does no checks: the controller must be set and both indexes valid. A null result means the state
// has no clip.
const AnimationClip* Animator::ClipOf(int layer, int state) const {
  return controller_->Compiled().layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
}

double Animator::StateClipLength(int layer, int state) const {
  return controller_->Compiled().layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clipLength;
}

// The slot index, or -1 when the hash is unknown or the type differs. That is why SetFloat() on a
// Bool does nothing and GetFloat() on it returns 0.
int Animator::Param(int hash, ParamType type) const {
  const AnimatorController* g = GraphOrNull();
  if (!g) return -1;
  int i = g->FindParameter(hash);
  if (i < 0 || g->Parameters()[static_cast<size_t>(i)].type != type) return -1;
  return i;
}

// Parameters added to a controller after it was bound start at their defaults.
#define SHOREHOLD_ANIM_FIT() FitParameters()

void Animator::SetFloat(int hash, float value) {
  int i = Param(hash, ParamType::Float);
  if (i < 0) return;
  SHOREHOLD_ANIM_FIT();
  // Writing the same value again leaves the revision alone, so layers that found no transition
  // need not test again.
  if (Changed(params_[static_cast<size_t>(i)].f, value)) ++paramsRevision_;
}
float Animator::GetFloat(int hash) const {
  int i = Param(hash, ParamType::Float);
  if (i < 0) return 0;
  // A const getter cannot fit params_, so a parameter without a slot yet reads its default from
  // the graph.
  if (static_cast<size_t>(i) >= params_.size()) return GraphOrNull()->Parameters()[static_cast<size_t>(i)].defaultFloat;
  return params_[static_cast<size_t>(i)].f;
}
void Animator::SetBool(int hash, bool value) {
  int i = Param(hash, ParamType::Bool);
  if (i < 0) return;
  SHOREHOLD_ANIM_FIT();
  if (Changed(params_[static_cast<size_t>(i)].b, value)) ++paramsRevision_;
}
bool Animator::GetBool(int hash) const {
  int i = Param(hash, ParamType::Bool);
  if (i < 0) return false;
  if (static_cast<size_t>(i) >= params_.size()) return GraphOrNull()->Parameters()[static_cast<size_t>(i)].defaultBool;
  return params_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(int hash, int value) {
  int i = Param(hash, ParamType::Int);
  if (i < 0) return;
  SHOREHOLD_ANIM_FIT();
  if (Changed(params_[static_cast<size_t>(i)].i, value)) ++paramsRevision_;
}
int Animator::GetInteger(int hash) const {
  int i = Param(hash, ParamType::Int);
  if (i < 0) return 0;
  if (static_cast<size_t>(i) >= params_.size()) return GraphOrNull()->Parameters()[static_cast<size_t>(i)].defaultInt;
  return params_[static_cast<size_t>(i)].i;
}
void Animator::SetTrigger(int hash) {
  int i = Param(hash, ParamType::Trigger);
  if (i < 0) return;
  SHOREHOLD_ANIM_FIT();
  // Stays set until a transition that names it in a condition is taken, or ResetTrigger() clears
  // it. Setting it twice before that counts once.
  if (Changed(params_[static_cast<size_t>(i)].b, true)) ++paramsRevision_;
}
void Animator::ResetTrigger(int hash) {
  int i = Param(hash, ParamType::Trigger);
  if (i < 0) return;
  SHOREHOLD_ANIM_FIT();
  if (Changed(params_[static_cast<size_t>(i)].b, false)) ++paramsRevision_;
}
#undef SHOREHOLD_ANIM_FIT

bool Animator::HasParameter(int hash) const {
  const AnimatorController* g = GraphOrNull();
  return g && g->FindParameter(hash) >= 0;
}
int Animator::ParameterCount() const {
  const AnimatorController* g = GraphOrNull();
  return g ? static_cast<int>(g->Parameters().size()) : 0;
}

// Conditions are joined by "and"; a transition without conditions holds.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    size_t i = static_cast<size_t>(c.parameter);
    // Also rejects a negative index, which the cast turns into a huge one.
    if (i >= params_.size()) return false;
    const ParamValue& v = params_[i];
    // Ints are compared as floats, exact up to 16,777,216 in size.
    const float number = c.type == ParamType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Indexes must be valid. clipTime is in clip seconds, not normalized, and fresh makes the next
// step count an event right at that time.
void Animator::EnterState(int layer, int state, double clipTime) {
  LayerRun& L = layers_[static_cast<size_t>(layer)];
  L.state = state;
  L.time = clipTime;
  L.fresh = true;
}

// Clears just the triggers this transition tests; others stay set. As layers share parameters, a
// trigger used by layer 0 is gone when layer 1 is tested in the same step.
void Animator::Take(int layer, const AnimatorStateTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    size_t i = static_cast<size_t>(c.parameter);
    if (i < params_.size() && c.type == ParamType::Trigger && Changed(params_[i].b, false)) ++paramsRevision_;
  }
  // Time the old state ran past its exit point is dropped; the new one starts at 0.
  EnterState(layer, t.to, 0);
}

void Animator::StepAnimation(float scaledDelta, float unscaledDelta) {
  if (!controller_) return;
  const AnimatorController& g = controller_->Graph();
  const CompiledAnimatorGraph& cg = controller_->Compiled();
  deltaPosition_ = Vector3::Zero();
  // A graph edited after binding: fit the run-time state to it.
  if (fittedStamp_ != cg.stamp) {
    FitLayers();
    FitParameters();
    fittedStamp_ = cg.stamp;
  }

  const double dt = static_cast<double>(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) *
                    static_cast<double>(speed_);
  // An event may play a state, swap the controller or edit the graph: the rest of the step then
  // stops, since what it was walking is gone.
  const uint64_t epoch = epoch_, stamp = cg.stamp;
  // controller_ is tested before its stamp because a callback may have set it to null.
  auto valid = [&] { return epoch_ == epoch && controller_ && controller_->Compiled().stamp == stamp; };
  const size_t layerCount = layers_.size();
  bool anyIk = false;
  for (size_t li = 0; li < layerCount; ++li) {
    const CompiledAnimatorLayer& cl = cg.layers[li];
    LayerRun& L = layers_[li];
    if (L.state < 0) continue;
    // 1. condition transitions, from any state first. The answer depends on nothing but the
    // parameters' values, the graph and the state: while those three are as when none held, none
    // holds.
    if (L.quietRevision != paramsRevision_ || L.quietStamp != stamp || L.quietState != L.state) {
      const AnimatorStateTransition* taken = nullptr;
      for (const AnimatorStateTransition* t : cl.fromAnyState) {
        // Without canTransitionToSelf the current state is passed over; otherwise a Bool left true
        // would restart it on each step. The first match in list order wins.
        if ((t->to != L.state || t->canTransitionToSelf) && ConditionsHold(*t)) {
          taken = t;
          break;
        }
      }
      if (!taken) {
        for (const AnimatorStateTransition* t : cl.states[static_cast<size_t>(L.state)].onConditions) {
          if (ConditionsHold(*t)) {
            taken = t;
            break;
          }
        }
      }
      if (taken) {
        // At most one condition transition per layer and step. The state entered is the one whose
        // clock moves below, so it already advances in this step.
        Take(static_cast<int>(li), *taken);
      } else {
        L.quietRevision = paramsRevision_;
        L.quietStamp = stamp;
        L.quietState = L.state;
      }
    }

    // 2. the clock and the events met on the way.
    const AnimatorControllerLayer& layer = g.Layers()[li];
    anyIk = anyIk || layer.ikPass;
    const CompiledAnimatorState& cs = cl.states[static_cast<size_t>(L.state)];
    // The clock counts clip seconds and is not wrapped for loops. A 0.02 s step at animator speed
    // 2 and state speed 0.5 adds 0.02; a negative speed runs it backwards.
    const double from = L.time,
                 to = L.time + dt * static_cast<double>(layer.states[static_cast<size_t>(L.state)].speed);
    const bool includeFrom = L.fresh;
    L.fresh = false;
    // Stored before the events fire, so a Play() from a callback has the last word.
    L.time = to;
    const AnimationClip* clip = cs.clip;
    if (li == 0 && applyRootMotion_ && clip) {
      const double length = cs.clipLength;
      // A loop counts the whole way, even across its end. Otherwise both ends are clamped: in a 1
      // s clip, going from 0.9 to 1.2 moves the object for 0.1 s, and later steps not at all.
      double moved = cs.loop ? to - from : std::clamp(to, 0.0, length) - std::clamp(from, 0.0, length);
      if (moved != 0) {
        Vector3 local = clip->RootVelocity() * static_cast<float>(moved);
        const Ref<Transform>& tr = GetTransform();
        // The root velocity is in the object's own space, so its current rotation turns it into a
        // world offset.
        deltaPosition_ = tr->Rotation() * local;
        tr->SetPosition(tr->Position() + deltaPosition_);
      }
    }
    if (clip && !FireEvents(*clip, clip->GetWrapMode(), from, to, includeFrom, valid)) return;
    // Poses of layers with no weight do not show.
    if (clip && (li == 0 || layers_[li].weight > 0)) ApplyPose(*clip, clip->GetWrapMode(), to);

    // 3. exit-time transitions.
    if (cs.onExitTime.empty()) continue;
    const double length = cs.clipLength;
    // A clip of length 0 counts as played through once: both values are 1.
    const double prevNorm = length > 0 ? from / length : 1.0, norm = length > 0 ? to / length : 1.0;
    for (const AnimatorStateTransition* t : cs.onExitTime) {
      const double exit = t->exitTime;
      bool reached;
      // In a loop, an exit time below 1 is met once per turn, when it is crossed. With exit 0.75,
      // going from 1.7 to 1.8 takes the floor from 0 to 1 and is a hit; 1.8 to 1.9 is not. The
      // includeFrom part catches a state entered exactly at its exit time, such as 0.
      if (cs.loop && exit < 1) {
        reached = norm >= prevNorm &&
                  (std::floor(norm - exit) > std::floor(prevNorm - exit) || (includeFrom && prevNorm == exit));
      } else {
        // Stays true once passed, so the transition can still be taken in a later step when its
        // conditions come to hold. In the looping case above, they must hold in the step of the
        // crossing.
        reached = norm >= exit;
      }
      if (reached && ConditionsHold(*t)) {
        // The pose was applied above, so the new state first shows in the next step.
        Take(static_cast<int>(li), *t);
        break;
      }
    }
  }
  if (!anyIk) return;
  // A second loop, so the IK callbacks run after the layers have been posed. The argument is the
  // layer's index.
  for (size_t li = 0; li < layerCount; ++li) {
    if (!g.Layers()[li].ikPass) continue;
    if (!Dispatch(AnimationEvent{0, "OnAnimatorIK", OperationArg(static_cast<int>(li))}) || !valid()) return;
  }
}

// A negative layer searches the layers in order and takes the first that has the state. An unknown
// state or layer logs a warning and changes nothing.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  const AnimatorController* g = GraphOrNull();
  if (!g) {
    Debug::LogWarning("Animator on " + Name() + " has no controller to play a state of.");
    return;
  }
  const int layerCount = static_cast<int>(g->Layers().size());
  // The graph may have gained layers since the last step, and layers_ is indexed by graph layer
  // below.
  FitLayers();
  int li = -1, si = -1;
  if (layer >= 0) {
    if (layer < layerCount) {
      li = layer;
      si = g->Layers()[static_cast<size_t>(layer)].FindState(stateHash);
    }
  } else {
    for (int i = 0; i < layerCount && si < 0; ++i) {
      si = g->Layers()[static_cast<size_t>(i)].FindState(stateHash);
      li = i;
    }
  }
  if (si < 0) {
    Debug::LogWarning("Animator on " + Name() + ": no state with hash " + std::to_string(stateHash) +
                      (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + ".");
    return;
  }
  LayerRun& L = layers_[static_cast<size_t>(li)];
  // Negative infinity means "start from 0 unless already there": a state that is running keeps its
  // clock, and epoch_ stays, so a step in progress goes on.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (L.state == si) return;
    EnterState(li, si, 0);
  } else {
    // 0.5 on a 4 s clip enters at 2 s.
    EnterState(li, si, static_cast<double>(normalizedTime) * StateClipLength(li, si));
  }
  // When called from an event, this ends the running step, so later layers do not advance in it.
  ++epoch_;
}

bool Animator::HasState(int layer, int stateHash) const {
  const AnimatorController* g = GraphOrNull();
  if (!g || layer < 0 || layer >= static_cast<int>(g->Layers().size())) return false;
  return g->Layers()[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

int Animator::LayerCount() const {
  const AnimatorController* g = GraphOrNull();
  return g ? static_cast<int>(g->Layers().size()) : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimatorController* g = GraphOrNull();
  if (!g) return info;
  // A bad layer throws only when there is a controller; without one the caller gets the default
  // info.
  if (layer < 0 || layer >= LayerCount())
    throw ArgumentOutOfRangeError("layer", "Animator on " + Name() + " has no layer " + std::to_string(layer) + ".");
  if (static_cast<size_t>(layer) >= layers_.size()) return info;
  const LayerRun& L = layers_[static_cast<size_t>(layer)];
  if (L.state < 0) return info;
  const AnimatorState& st = g->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(L.state)];
  const AnimationClip* clip = ClipOf(layer, L.state);
  // A state without a clip is reported as 1 s long.
  const double length = clip ? clip->Length() : 1.0;
  info.shortNameHash = st.nameHash;
  info.fullPathHash = st.fullPathHash;
  // Not wrapped: 5 s into a 2 s loop gives 2.5.
  info.normalizedTime = static_cast<float>(length > 0 ? L.time / length : 1.0);
  // The time the state takes at its own speed: a 2 s clip at speed -2 reports 1. The animator's
  // overall speed is left out, and at speed 0 the clip's length is reported.
  info.length = static_cast<float>(st.speed != 0 ? length / std::fabs(st.speed) : length);
  info.speed = st.speed;
  info.loop = clip && clip->IsLooping();
  return info;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const AnimatorController* g = GraphOrNull();
  if (!g) return -1;
  for (size_t i = 0; i < g->Layers().size(); ++i)
    if (g->Layers()[i].name == layerName) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= LayerCount())
    throw ArgumentOutOfRangeError("layer", "Animator on " + Name() + " has no layer " + std::to_string(layer) + ".");
  return GraphOrNull()->Layers()[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount())
    throw ArgumentOutOfRangeError("layer", "Animator on " + Name() + " has no layer " + std::to_string(layer) + ".");
  if (static_cast<size_t>(layer) >= layers_.size())
    return GraphOrNull()->Layers()[static_cast<size_t>(layer)].defaultWeight;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount())
    throw ArgumentOutOfRangeError("layer", "Animator on " + Name() + " has no layer " + std::to_string(layer) + ".");
  FitLayers();
  // Layer 0 is posed whatever its weight, so setting it to 0 does not hide that layer.
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Puts parameters, states, clocks, layer weights and IK back to their defaults but keeps the
// controller and speed. Called from an event, it ends the running step.
void Animator::Rebind() {
  ResetParameters();
  ResetLayers();
  ik_ = AnimatorIKRecord{};
  deltaPosition_ = Vector3::Zero();
  ++epoch_;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  ik_.lookAtWeight = Mathf::Clamp01(weight);
  ik_.bodyWeight = Mathf::Clamp01(bodyWeight);
  ik_.headWeight = Mathf::Clamp01(headWeight);
  ik_.eyesWeight = Mathf::Clamp01(eyesWeight);
  ik_.clampWeight = Mathf::Clamp01(clampWeight);
}

void Animator::OnEnable() {
  AnimatedComponent::OnEnable();
  // wasDisabled_ is set by OnDisable(), so parameters and states set before the first enable
  // survive it. A later enable starts afresh unless keepStateOnDisable_ is set.
  if (wasDisabled_ && !keepStateOnDisable_) Rebind();
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  AnimatedComponent::OnDisable();
  wasDisabled_ = true;
}
