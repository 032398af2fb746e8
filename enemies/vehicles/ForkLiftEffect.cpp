/*
 * Links a vehicle's health and death events to its looks. Enabling listens for death at once and,
 * through the delayed InitBot, for broken weak points; disabling takes both listeners off again.
 */
#include "enemies/vehicles/ForkLiftEffect.h"

#include <array>
#include <string_view>

#include "battle/enemy/TUtilities.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr std::array<std::string_view, 3> kStageNames{"Oil_Low1", "Oil_Low2", "Oil_Low3"};
constexpr int32_t kShooterBot = 1;
constexpr int32_t kDeathByExplosion = 1;
}  // namespace

void ForkLiftEffect::OnEnable() {
  Invoke("InitBot", 0.1f);
  if (botnet) botnet->IsDead.AddListener(Bind<&ForkLiftEffect::OnDead>(this));
}

void ForkLiftEffect::InitBot() {
  if (enemyHealth) enemyHealth->OffWeakPoint.AddListener(Bind<&ForkLiftEffect::OnWeakPointBreak>(this));
  // The wreck parts are hidden on each enabling, so stages shown in an earlier life do not carry
  // over.
  for (const Ref<GameObject>& part : deadStep)
    if (part) part->SetActive(false);
}

void ForkLiftEffect::OnDisable() {
  // Without this, a vehicle disabled within the first 0.1 s could still add its listener
  // afterwards.
  CancelInvoke("InitBot");
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&ForkLiftEffect::OnWeakPointBreak>(this));
  if (botnet) botnet->IsDead.RemoveListener(Bind<&ForkLiftEffect::OnDead>(this));
}

void ForkLiftEffect::OnWeakPointBreak(Ref<Transform> obj) {
  if (!obj) return;
  TUtilities::SpawmExplosion(explosion, botnet, obj->Position(), 0, true, false, kShooterBot, kDeathByExplosion, 1);
  const std::string_view name = obj->GetGameObject()->Name();
  // The name's place in kStageNames is also the index into deadStep; other names only explode.
  for (size_t i = 0; i < kStageNames.size(); ++i)
    if (name == kStageNames[i] && i < deadStep.size() && deadStep[i]) deadStep[i]->SetActive(true);
}

void ForkLiftEffect::OnDead(bool obj) {
  if (obj && killjoyAnim) killjoyAnim->SetTrigger("Dead");
}

bool ForkLiftEffect::CallOperation(std::string_view name, const OperationArg& arg) {
  // The entry matches the name given to Invoke; names not in the table go on to Component.
  static const OperationTable<ForkLiftEffect> table{{"InitBot", &ForkLiftEffect::InitBot}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
