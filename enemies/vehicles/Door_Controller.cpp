/*
 * Sets or tweens two doors to a shut or open angle. SetDefault places them at once through
 * SetAxis, while SetDoors moves them over time through TweenAxis; both pass the second door's
 * angle through Mirror, and a missing door is skipped.
 */
#include "enemies/vehicles/Door_Controller.h"

#include "battle/enemy/TUtilities.h"
#include "engine/tween/Tween.h"

namespace {
void SetAxis(const Ref<Transform>& door, Door_Controller::OpenStyle style, float value) {
  if (!door) return;
  // Reads all three angles back so that only the chosen axis changes.
  Vector3 e = door->LocalEulerAngles();
  switch (style) {
    case Door_Controller::OpenStyle::rotaX:
      e.x = value;
      break;
    case Door_Controller::OpenStyle::rotaY:
      e.y = value;
      break;
    case Door_Controller::OpenStyle::rotaZ:
      e.z = value;
      break;
  }
  door->SetLocalEulerAngles(e);
}

void TweenAxis(const Ref<Transform>& door, Door_Controller::OpenStyle style, float value, float time) {
  if (!door) return;
  switch (style) {
    case Door_Controller::OpenStyle::rotaX:
      TUtilities::RotateLocalX(door, value, time);
      break;
    case Door_Controller::OpenStyle::rotaY:
      TUtilities::RotateLocalY(door, value, time);
      break;
    case Door_Controller::OpenStyle::rotaZ:
      TUtilities::RotateLocalZ(door, value, time);
      break;
  }
}

// The second door mirrors the first except about x.
float Mirror(Door_Controller::OpenStyle style, float value) {
  return style == Door_Controller::OpenStyle::rotaX ? value : -value;
}
}  // namespace

void Door_Controller::SetDefault() {
  // A tween still running would move the door away again after it is placed.
  for (const Ref<Transform>& door : {Door1, Door2})
    if (door) Tween::Kill(door->GetGameObject());
  SetAxis(Door1, styleDoor, defaultValue);
  SetAxis(Door2, styleDoor, Mirror(styleDoor, defaultValue));
}

void Door_Controller::SetDoors(bool isOpen, float time) {
  // With rotateValueTo at 90, opening about y sends the doors to 90 and -90, and about x both to
  // 90.
  const float v = isOpen ? rotateValueTo : defaultValue;
  TweenAxis(Door1, styleDoor, v, time);
  TweenAxis(Door2, styleDoor, Mirror(styleDoor, v), time);
}
