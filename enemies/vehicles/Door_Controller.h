#pragma once
// Swings a pair of doors about one axis with tweens. About x both doors take the same angle; about
// y or z the second door mirrors the first. Enabling and disabling shut them at once.
#include "engine/loop/Engine.h"

class Door_Controller : public Component {
 public:
  enum class OpenStyle { rotaX = 0, rotaY = 1, rotaZ = 2 };

  OpenStyle styleDoor = OpenStyle::rotaY;
  Ref<Transform> Door1;
  Ref<Transform> Door2;
  float rotateValueTo = 0;  // degrees when open
  float defaultValue = 0;   // degrees when shut

  // Cancels the doors' tweens and puts them shut; the other two angles keep their values.
  void SetDefault();
  void SetDoors(bool isOpen, float time);

 protected:
  void OnEnable() override { SetDefault(); }
  void OnDisable() override { SetDefault(); }
};
