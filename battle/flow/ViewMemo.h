#pragma once
// Work of a battle-screen widget that depends only on the camera and on what the widget follows,
// kept while neither has changed. Every transform write takes the next value of the process-wide
// change counter, so a pose worked out at stamp S still holds while no transform up the chain has
// a version above S. The screen tracks up to a hundred enemies whose markers, arrows and bars
// mostly stand still between frames; these memos give the same values the full work would, from
// the same inputs, without doing it again.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/ActivityStamp.h"
#include "engine/render/Camera.h"

// Whether some transform up the chain of `t` was written after `stamp`.
inline bool PoseChangedSince(const Transform* t, uint64_t stamp) { return t && t->ChainVersion() > stamp; }

// The object `r` refers to while it is alive (present and not destroyed), else null: a frame
// step that reads one reference several times checks it once.
template <class T>
T* LiveOrNull(const Ref<T>& r) {
  T* p = r.Get();
  return p && !p->IsDestroyed() ? p : nullptr;
}

// What a frame step found behind N references (which of them are alive, which objects are
// active or enabled), kept while nothing anywhere has been activated, deactivated, enabled,
// disabled, awoken or destroyed since and the references still point where they did. A screen
// of a hundred markers whose targets stay up reads none of those objects again frame after frame.
// The step resolves its references afresh whenever this does not hold, and keeps what it found
// before doing work that may change activity (which then moves the stamp on for the next frame).
// A reference found alive is used through its address (the key), so `Found` holds only flags
// and what is reached through those objects.
template <size_t N, class Found>
class ActivityMemo {
 public:
  using Keys = std::array<const void*, N>;
  // What was found for `refs`, while it still holds; else null.
  const Found* Get(const Keys& refs) const {
    return has_ && stamp_ == ActivityStamp::Now() && refs == refs_ ? &found_ : nullptr;
  }
  const Found& Keep(const Keys& refs, const Found& found) {
    refs_ = refs;
    found_ = found;
    stamp_ = ActivityStamp::Now();
    has_ = true;
    return found_;
  }
  // Nothing has changed activity since the last Keep: what it found still stands.
  bool Current() const { return stamp_ == ActivityStamp::Now(); }

 private:
  Keys refs_{};
  uint64_t stamp_ = 0;
  Found found_{};
  bool has_ = false;
};

// A transform's world position: a root's is its local position, read here without a call.
inline Vector3 WorldPositionOf(const Transform& t) { return t.ParentPtr() ? t.Position() : t.LocalPosition(); }

// Exact equality: the engine's own operator== allows a small distance.
inline bool SamePoint(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// What a projection reads from its camera, taken once: a screen full of widgets projects through
// one camera that none of them moves, so a frame's widgets can share one reading.
struct CameraView {
  const Camera* camera = nullptr;
  float fov = 0, aspect = 0;
  uint64_t poseVersion = 0;  // the chain version of the camera's transform
  static CameraView Of(const Camera& c) {
    const Transform* t = c.GetTransform().Get();
    return {&c, c.FieldOfView(), c.Aspect(), t ? t->ChainVersion() : 0};
  }
  // The same with the camera's transform already at hand.
  static CameraView Of(const Camera& c, const Transform& t) {
    return {&c, c.FieldOfView(), c.Aspect(), t.ChainVersion()};
  }
};

// A camera's viewport point of one world point.
class ProjectionMemo {
 public:
  Vector3 Viewport(const Camera& camera, Vector3 world) { return Viewport(CameraView::Of(camera), world); }
  // The same from a reading of the camera that still holds.
  Vector3 Viewport(const CameraView& view, Vector3 world) {
    if (!has_ || view.camera != camera_ || !SamePoint(world, world_) || view.fov != fov_ || view.aspect != aspect_ ||
        view.poseVersion > stamp_) {
      // Throws as the camera does for an unusable field of view; nothing is kept then.
      has_ = false;
      hasReading_ = false;
      viewport_ = view.camera->WorldToViewportPoint(world);
      camera_ = view.camera;
      world_ = world;
      fov_ = view.fov;
      aspect_ = view.aspect;
      stamp_ = Transform::ChangeCounter();
      has_ = true;
    }
    return viewport_;
  }
  // The same for a reading numbered by whoever takes it, the number staying the same exactly
  // while the reading does (a frame's eye shared by many widgets): one comparison then stands
  // for the camera's.
  Vector3 Viewport(const CameraView& view, uint64_t reading, Vector3 world) {
    if (hasReading_ && reading == reading_ && SamePoint(world, world_)) return viewport_;
    const Vector3 v = Viewport(view, world);
    reading_ = reading;
    hasReading_ = true;
    return v;
  }

 private:
  const Camera* camera_ = nullptr;
  Vector3 world_, viewport_;
  float fov_ = 0, aspect_ = 0;
  uint64_t stamp_ = 0, reading_ = 0;
  bool has_ = false, hasReading_ = false;
};

// A world-space widget turned to face a camera: the turn is due again only once the widget, the
// camera or a parent of either has moved since the last turn (the turn itself is a write, so the
// stamp is taken after it).
class FacingMemo {
 public:
  bool Due(const Transform& widget, const Transform& camera) const {
    return !has_ || &widget != widget_ || &camera != camera_ || PoseChangedSince(&widget, stamp_) ||
           PoseChangedSince(&camera, stamp_);
  }
  void Turned(const Transform& widget, const Transform& camera) {
    widget_ = &widget;
    camera_ = &camera;
    stamp_ = Transform::ChangeCounter();
    has_ = true;
  }

 private:
  const Transform* widget_ = nullptr;
  const Transform* camera_ = nullptr;
  uint64_t stamp_ = 0;
  bool has_ = false;
};
