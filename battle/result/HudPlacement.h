#pragma once
// Placing a battle-screen widget only when it moves: every transform setter marks the transform
// changed, and the screen works the pose and hit rectangle out again under every changed
// transform, so a marker or arrow that stays put must not set its place again each frame. A
// memo remembers what the widget last put on its rectangle; while neither the rectangle nor its
// parent has been written since, the rectangle still holds it, and reading it back (which works
// the parent's rectangle out) is not needed either.
#include <cstdint>

#include "battle/flow/ViewMemo.h"
#include "engine/ui/RectTransform.h"

class PlaceMemo {
 public:
  // The anchored position becomes `at` unless it holds `at` already.
  void Anchor(RectTransform& rect, Vector2 at) {
    Check(rect);
    if (hasAt_ && at.x == at_.x && at.y == at_.y) return;
    rect.SetAnchoredPosition(at);
    at_ = at;
    hasAt_ = true;
    Keep(rect);
  }
  // The local rotation becomes `degrees` about the screen's normal unless it is that already.
  void TurnZ(Transform& t, float degrees) {
    // A local rotation is the transform's own value: while the transform itself has not been
    // written, it still holds the turn whatever its parent did.
    if (hasAngle_ && degrees == angle_ && t.Version() == version_) return;
    Check(t);
    if (hasAngle_ && degrees == angle_) return;
    t.SetLocalRotation(Quaternion::Euler(0, 0, degrees));
    angle_ = degrees;
    hasAngle_ = true;
    Keep(t);
  }
  // The anchored position as this memo last put it, while the rectangle still holds it.
  bool LastAnchored(const Transform& t, Vector2& at) {
    Check(t);
    if (!hasAt_) return false;
    at = at_;
    return true;
  }

 private:
  // A write from elsewhere since the last call leaves nothing known.
  void Check(const Transform& t) {
    if (!Holds(t)) hasAt_ = hasAngle_ = false;
  }
  bool Holds(const Transform& t) const {
    const Transform* parent = t.ParentPtr();
    return t.Version() == version_ && (parent ? parent->Version() : 0) == parentVersion_;
  }
  void Keep(const Transform& t) {
    version_ = t.Version();
    const Transform* parent = t.ParentPtr();
    parentVersion_ = parent ? parent->Version() : 0;
  }
  uint64_t version_ = 0, parentVersion_ = 0;
  Vector2 at_;
  float angle_ = 0;
  bool hasAt_ = false, hasAngle_ = false;
};
