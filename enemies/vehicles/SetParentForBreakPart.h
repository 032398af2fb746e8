#pragma once
// A part that flies loose in world space when it is enabled and is put back at its place on the
// vehicle after a fixed time, and again every that many seconds after. It is loose again only
// when it is enabled again.
#include "engine/loop/Engine.h"

class SetParentForBreakPart : public Component {
 public:
  Ref<Transform> parentTrans;
  float timeBackHome = 5;
  Vector3 originPos;
  float countTime = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};
