/*
 * Shows one of several shield forms and swaps them for a wreck when the bot dies.
 * ShowFragmentShield switches the aim points, health bar and visible fragment together. The death
 * listener is added a short delay after enabling and removed on disabling, with listening_
 * recording whether it is in place.
 */
#include "enemies/vehicles/FragmentShieldScript.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"

using VelmorFW::EventDriven::Bind;

void FragmentShieldScript::OnEnable() {
  myTrans = GetTransform();
  // A pooled shield's new life shows no wreck of its last.
  if (Step2) Step2->SetActive(false);
  Invoke("Listen", kListenDelay);
}

void FragmentShieldScript::OnDisable() {
  // Cancelled before the listener is removed, so that a pending Listen cannot add it back.
  CancelInvoke("Listen");
  StopListening();
}

void FragmentShieldScript::Listen() {
  // The flag keeps a second call from adding the listener twice, which would run the death
  // handling twice.
  if (!botNetwork || listening_) return;
  botNetwork->IsDead.AddListener(Bind<&FragmentShieldScript::OnBotDead>(this));
  listening_ = true;
}

void FragmentShieldScript::StopListening() {
  if (!botNetwork || !listening_) return;
  botNetwork->IsDead.RemoveListener(Bind<&FragmentShieldScript::OnBotDead>(this));
  listening_ = false;
}

void FragmentShieldScript::ShowFragmentShield(int inputType) {
  // Any value other than 0 or 1 takes the third set of points and the third bar position, but a
  // fragment shows only if its index equals inputType.
  const std::vector<Ref<Transform>>& points = inputType == 0   ? listFireAissistPosion0
                                              : inputType == 1 ? listFireAissistPosion1
                                                               : listFireAissistPosion2;
  if (botNetwork) botNetwork->fireAssistCheckPos = points;
  if (healthBar) healthBar->SetLocalPosition(inputType == 0 ? kHealthBar0 : inputType == 1 ? kHealthBar1 : kHealthBar2);
  for (size_t i = 0; i < listFragment.size(); ++i)
    if (listFragment[i]) listFragment[i]->SetActive(static_cast<int>(i) == inputType);
}

void FragmentShieldScript::OnBotDead(bool isDead) {
  if (!isDead) return;
  // Falls back to the component's own transform when OnEnable has not yet stored it.
  const Vector3 at = (myTrans ? myTrans : GetTransform())->Position();
  for (const Ref<GameObject>& fragment : listFragment) {
    // A burst with no damage and no reach: only seen.
    TUtilities::SpawmExplosion(explosionSource, 0, 0, at, false, TUtilities::ShooterId(botNetwork), false, 50, 20, 1);
    if (fragment) fragment->SetActive(false);
  }
  if (!Step2) return;
  Vector3 ground;
  TUtilities::FindPosOnNav(at, kWreckSearch, ground);
  Ref<Transform> wreck = Step2->GetTransform();
  // The wreck is placed and set upright while still hidden, so it does not flash up at its old
  // position.
  wreck->SetPosition(ground);
  wreck->SetRotation(Quaternion::Identity());
  Step2->SetActive(true);
}

bool FragmentShieldScript::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<FragmentShieldScript> table{{"Listen", &FragmentShieldScript::Listen}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
