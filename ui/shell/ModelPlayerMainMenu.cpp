/*
 * Applies the left hand's IK from transforms read afresh on every pass, so a moving grip or hint
 * is followed. Awake settles whether the reduction parameter exists, and OnAnimatorIK, also
 * reachable by name through CallOperation, uses that result.
 */
#include "ui/shell/ModelPlayerMainMenu.h"

void ModelPlayerMainMenu::Awake() {
  IKLeftHandReductionHash = Animator::StringToHash(kReductionParameter);
  IKLHHashExisted = animator && animator->HasParameter(IKLeftHandReductionHash);
  // The engine's clips drive no animator parameter from a curve, so the parameter never lowers
  // the hand's weight here.
  IKLHHashControlled = false;
}

void ModelPlayerMainMenu::OnAnimatorIK(int) {
  if (!IsActiveAndEnabled() || IsDBNO || !animator || !LeftHandIK || !LeftElbowIKHint) return;
  // Both flags must hold before the parameter is read: a value of 0.3 would then give 0.7. With
  // Awake's false the weight is 1.
  const float w = IKLHHashExisted && IKLHHashControlled ? 1 - animator->GetFloat(IKLeftHandReductionHash) : 1;
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, w);
  animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, w);
  animator->SetIKPosition(AvatarIKGoal::LeftHand, LeftHandIK->Position());
  animator->SetIKRotation(AvatarIKGoal::LeftHand, LeftHandIK->Rotation());
  animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, w);
  animator->SetIKHintPosition(AvatarIKHint::LeftElbow, LeftElbowIKHint->Position());
}

bool ModelPlayerMainMenu::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<ModelPlayerMainMenu> table{{"OnAnimatorIK", &ModelPlayerMainMenu::OnAnimatorIK}};
  // The base class gets the name only when the table's call returns false.
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void ModelPlayerMainMenu::Switch(const Ref<GameObject>& character, bool on) {
  if (!character) return;
  if (Ref<ModelPlayerMainMenu> model = character->GetComponentInChildren<ModelPlayerMainMenu>(true))
    model->SetEnabled(on);
}
