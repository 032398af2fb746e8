/*
 * Detaches the part on enabling and lets a timer in Update re-attach it at the stored position.
 */
#include "enemies/vehicles/SetParentForBreakPart.h"

void SetParentForBreakPart::OnEnable() {
  Ref<Transform> self = GetTransform();
  // Must be read before the parent is dropped, while it is still relative to that parent.
  originPos = self->LocalPosition();
  self->SetParent(Ref<Transform>{}, true);
}

void SetParentForBreakPart::Update() {
  countTime += Time::DeltaTime();
  if (countTime < timeBackHome) return;
  countTime = 0;
  Ref<Transform> self = GetTransform();
  self->SetParent(parentTrans, false);
  self->SetLocalPosition(originPos);
}
