/*
 * Shows a bot's health as a bar that comes and goes with its health changes. OnEnable reads the
 * limits from the bot's kind and starts SetUp, which later subscribes OnHealthChanged; that method
 * sets visibility and fill and starts the hide timer. OnDisable unsubscribes and resets the bar,
 * with listening_ recording whether there is a subscription to remove. The model list at the end
 * works on its own.
 */
#include "battle/flow/EnemyHealthBar.h"

#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

void EnemyHealthBar::Awake() {
  if (Ref<Camera> camera = Camera::Main()) mainCameraTransform = camera->GetTransform();
  myTransform = GetTransform();
  if (healthBarRenderer) {
    healthBarRenderer->SetEnabled(false);
    healthBarRenderer->GetPropertyBlock(matBlock);
  }
}

void EnemyHealthBar::OnEnable() {
  if (bot && bot->state && bot->state->enemyStats) {
    const auto& kind = bot->state->enemyStats;
    // A kind with 0 health counts as 100, which keeps the division in OnHealthChanged away from
    // zero.
    maxHealth = kind->health != 0 ? kind->health : 100;
    // The fraction is cut to a whole number: 0.25 of 150 gives 37.
    if (kind->lowHealthPercent != 0) lowHealth = TruncToInt32(kind->lowHealthPercent * static_cast<float>(maxHealth));
  }
  StartCoroutine(SetUp());
}

Routine EnemyHealthBar::SetUp() {
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  if (!bot) co_return;
  bot->SocketO_HealthChanged.AddListener(Bind<&EnemyHealthBar::OnHealthChanged>(this));
  listening_ = true;
  const auto& kind = bot->state ? bot->state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
  if (kind && (kind->IsBoss || kind->IsSpecialBoss)) {
    bot->SocketO_HealthChanged.RemoveListener(Bind<&EnemyHealthBar::OnHealthChanged>(this));
    listening_ = false;
    if (healthBarRenderer) healthBarRenderer->SetEnabled(false);
  }
}

void EnemyHealthBar::OnDisable() {
  try {
    if (bot && listening_) bot->SocketO_HealthChanged.RemoveListener(Bind<&EnemyHealthBar::OnHealthChanged>(this));
    listening_ = false;
    // A value above the maximum counts as undamaged, so this hides the bar and stops its
    // coroutines.
    OnHealthChanged(maxHealth + 1);
  } catch (const std::exception&) {
  }
}

bool EnemyHealthBar::IsShown() const { return healthBarRenderer && healthBarRenderer->Enabled(); }

Ref<Transform> EnemyHealthBar::GetHealBarTrans() const {
  return healthBarRenderer ? healthBarRenderer->GetTransform() : Ref<Transform>();
}

void EnemyHealthBar::OnHealthChanged(int currentHealth) {
  bool shown = currentHealth != 0 && currentHealth < maxHealth;
  if (healthBarRenderer) healthBarRenderer->SetEnabled(shown);
  // Stopping the earlier timer makes the three seconds count from the latest change.
  StopAllCoroutines();
  // With lowHealth 37, a bar at 60 gets a timer, while at 37 it stays if ShowHealBarOnLowHeal is
  // set.
  if (shown && IsActiveAndEnabled() && (currentHealth > lowHealth || !ShowHealBarOnLowHeal)) StartCoroutine(Hide());
  newHealthPercentage = static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
  matBlock.SetFloat("_Fill", newHealthPercentage);
  if (healthBarRenderer) healthBarRenderer->SetPropertyBlock(matBlock);
}

Routine EnemyHealthBar::Hide() {
  co_await wait3Seconds;
  if (healthBarRenderer) healthBarRenderer->SetEnabled(false);
}

void EnemyHealthBar::Update() {
  if (!IsShown() || Time::FrameCount() % 3 != 0 || !mainCameraTransform || !myTransform) return;
  Vector3 d = (myTransform->Position() - mainCameraTransform->Position()).Normalized();
  Vector3 up = Vector3::Cross(d, mainCameraTransform->Right());
  myTransform->SetRotation(Quaternion::LookRotation(d, up));
}

void ListBotModelWrapper::ActiveModel(const std::string& modelName) const {
  // A name that matches no model switches them all off.
  for (const Ref<GameObject>& m : models)
    if (m) m->SetActive(m->Name() == modelName);
}

Ref<Animator> ListBotModelWrapper::GetAnimator() const {
  for (const Ref<GameObject>& m : models)
    if (m && m->ActiveInHierarchy()) return m->GetComponent<Animator>();
  return {};
}
