/*
 * Turns health events from the bot into stage changes and a timed bleed, once for the whole enemy
 * and once per named weak point. Start reads the thresholds and the burn-out time from the enemy's
 * statistics, and OnEnable subscribes the handler. Each handler picks the stage, starts a bleed
 * coroutine on entering the burning stage and stops it at zero health. The bleed deals its damage
 * back through the bot, so a handler can run inside the coroutine that caused it; the stored
 * handle is therefore emptied around each blow.
 */
#include "battle/enemy/EnemyDeathEffect.h"

#include <cmath>

#include "battle/enemy/EnemyExplosion.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

namespace {
// Dealt when all ticks have passed and the enemy is still alive.
constexpr int kFinalBlow = 10000;

// An empty result makes both Start methods return early and keep their fields as they are.
Ref<M::EnemyStats> StatsOf(const Ref<BotNetwork>& bot) {
  return bot && bot->state ? bot->state->enemyStats : Ref<M::EnemyStats>();
}

// A share of 0 in the statistics counts as not set, and the component's own share applies.
float ThresholdShare(const M::EnemyStats& stats, float own) {
  return stats.lowHealthPercent != 0 ? stats.lowHealthPercent : own;
}

// What each whole-second tick takes, so that the health lasts the burn-out time.
int32_t TickDamage(int32_t health, float timeToExplosion) {
  // The 1 makes up for the truncation: 100 health over 3 s gives 33 + 1 = 34, and three ticks take
  // 102. Callers rule out a time of 0 first.
  return TruncToInt32(static_cast<float>(health) / timeToExplosion) + 1;
}
}  // namespace

// ---- the stages ---------------------------------------------------------------------------------

bool DamageStages::Burning() const {
  // The burning object's active flag doubles as the record that a bleed has begun, so no separate
  // flag exists.
  return steps.size() > kBurning && steps[kBurning] && steps[kBurning]->ActiveSelf();
}

void DamageStages::HandleHealthChanged(int32_t health) {
  auto show = [this](size_t i, bool on) {
    if (i < steps.size() && steps[i]) steps[i]->SetActive(on);
  };
  auto animate = [this](bool on) {
    for (const Ref<Animator>& a : myAnimator)
      if (a) a->SetEnabled(on);
  };
  // With lowHealth 20, a health of 21 is intact, 20 down to 1 is burning, and 0 is destroyed. With
  // lowHealth 0 the burning stage is never reached.
  if (health > lowHealth) {
    show(kBurning, false);
    show(kDestroyed, false);
    show(kIntact, true);
    animate(true);
  } else if (health > 0) {
    // The intact object and the animators are left untouched, so burning is shown on top of the
    // intact model.
    show(kBurning, true);
    show(kDestroyed, false);
  } else {
    show(kBurning, false);
    show(kDestroyed, true);
    show(kIntact, false);
    animate(false);
  }
}

// ---- the whole enemy ----------------------------------------------------------------------------

void EnemyDeathEffect::Start() {
  Ref<M::EnemyStats> stats = StatsOf(bot);
  if (!stats) return;
  timeToExplosion = stats->timeToExplosion;
  // Truncated, so 99 health with a share of 0.2 gives a threshold of 19.
  lowHealth = TruncToInt32(static_cast<float>(stats->health) * ThresholdShare(*stats, lowHealthPercent));
}

void EnemyDeathEffect::OnEnable() {
  if (!bot) return;
  bot->SocketO_HealthChanged.AddListener(Bind<&EnemyDeathEffect::OnHealthChanged>(this));
  listening_ = true;
}

void EnemyDeathEffect::OnDisable() {
  // listening_ records that OnEnable really added the listener; without a bot there is none to
  // remove.
  if (listening_ && bot) bot->SocketO_HealthChanged.RemoveListener(Bind<&EnemyDeathEffect::OnHealthChanged>(this));
  listening_ = false;
  bleed_.Reset();
  // Back to intact, ready for the next use of the copy.
  try {
    // One above the threshold is the lowest health that counts as intact. An exception while
    // switching the objects must not escape from disabling.
    HandleHealthChanged(lowHealth + 1);
  } catch (const std::exception&) {
  }
}

void EnemyDeathEffect::OnHealthChanged(int health) {
  if (health > lowHealth) {
    HandleHealthChanged(health);
    return;
  }
  if (health > 0) {
    // Burning() has to be asked before HandleHealthChanged shows the burning object; the other way
    // round the bleed would never start.
    if (!Burning() && IsActiveAndEnabled()) bleed_ = StartCoroutine(Bleed());
    HandleHealthChanged(health);
    return;
  }
  // When the blow comes from the bleed itself the handle is already empty, so the running
  // coroutine is not stopped here.
  if (bleed_) StopCoroutine(bleed_);
  bleed_.Reset();
  HandleHealthChanged(health);
  // An empty mover, or one that is not an IVehicleStopper, is simply passed over.
  if (auto* mover = dynamic_cast<IVehicleStopper*>(moveSc.Get())) mover->StopMove();
}

Routine EnemyDeathEffect::Bleed() {
  if (timeToExplosion == 0 || !bot) co_return;
  // Fixed once from the health at the start, so further hits shorten the burn. For 50 health over
  // 5 s, each tick takes 11: four leave 6 and the fifth finishes it.
  const int32_t d = TickDamage(bot->Health, timeToExplosion);
  for (int i = 0; static_cast<float>(i) < timeToExplosion; ++i) {
    co_await WaitForSeconds(1.0f);
    // The blow that ends the enemy comes from this task: it must not be stopped from inside it.
    Coroutine self = bleed_;
    bleed_.Reset();
    bot->BotTakeDamage(true, bot->Id(), d, false);
    if (bot->Dead) co_return;
    // Put back between ticks so that a killing hit from elsewhere can still stop the bleed.
    bleed_ = self;
  }
  // The last tick restored the handle, so it is emptied again before the final blow.
  bleed_.Reset();
  bot->BotTakeDamage(true, bot->Id(), kFinalBlow, false);
}

// ---- each weak point ----------------------------------------------------------------------------

void EnemyWeakpointDeathEffect::Start() {
  Ref<M::EnemyStats> stats = StatsOf(bot);
  if (!stats) return;
  timeToExplosion = stats->timeToExplosion;
  const float share = ThresholdShare(*stats, lowHealthPercent);
  for (WeakPointDeathEffectItem& item : WeakPointDeathEffectItems) {
    if (!stats->Weaknesses) break;
    // The first weak point with the item's name sets its threshold; an item without a match keeps
    // the one it had.
    for (const Ref<WeakPointAttribute>& w : *stats->Weaknesses)
      if (w && w->Name.ValueOr("") == item.Name) {
        item.lowHealth = TruncToInt32(static_cast<float>(w->MaxHealth) * share);
        break;
      }
  }
  if (EnemyExplosions.empty() || !stats->RadiusDamageAreas || stats->RadiusDamageAreas->empty()) return;
  // Without ammo and with a flat damage of 0, these blasts shake no view and take their damage
  // from the areas alone.
  for (const Ref<EnemyExplosion>& e : EnemyExplosions)
    if (e) e->Init(stats->RadiusDamageAreas, true, nullptr, 0);
}

void EnemyWeakpointDeathEffect::OnEnable() {
  if (!bot) return;
  bot->SocketO_WeakpointChanged.AddListener(Bind<&EnemyWeakpointDeathEffect::OnWeakpointChanged>(this));
  listening_ = true;
}

void EnemyWeakpointDeathEffect::OnDisable() {
  if (listening_ && bot)
    bot->SocketO_WeakpointChanged.RemoveListener(Bind<&EnemyWeakpointDeathEffect::OnWeakpointChanged>(this));
  listening_ = false;
  try {
    for (WeakPointDeathEffectItem& item : WeakPointDeathEffectItems) {
      item.bleed.Reset();
      item.HandleHealthChanged(item.lowHealth + 1);
    }
  } catch (const std::exception&) {
  }
}

void EnemyWeakpointDeathEffect::OnWeakpointChanged(Ref<WeakPointAttribute> weakPoint) {
  if (!weakPoint) return;
  const std::string name = weakPoint->Name.ValueOr("");
  for (size_t k = 0; k < WeakPointDeathEffectItems.size(); ++k) {
    WeakPointDeathEffectItem& item = WeakPointDeathEffectItems[k];
    if (item.Name != name) continue;
    const int32_t h = weakPoint->CurrentHealth;
    // The blast shares the item's index; an item beyond the end of EnemyExplosions breaks without
    // one.
    if (item.IsLowHealth(h) && h < 1) {
      if (item.bleed) StopCoroutine(item.bleed);
      item.bleed.Reset();
      if (k < EnemyExplosions.size() && EnemyExplosions[k]) EnemyExplosions[k]->SetIsDead(true);
    }
    // Tested before the stage changes, as for the whole enemy. The coroutine gets the index and
    // looks the item up anew after each wait, so it holds no reference into the vector.
    if (item.IsLowHealth(h) && h >= 1 && !item.Burning() && IsActiveAndEnabled())
      item.bleed = StartCoroutine(Bleed(weakPoint, k));
    item.HandleHealthChanged(h);
    return;
  }
}

Routine EnemyWeakpointDeathEffect::Bleed(Ref<WeakPointAttribute> weakPoint, size_t item) {
  if (timeToExplosion == 0 || !bot) co_return;
  const int32_t d = TickDamage(weakPoint->CurrentHealth, timeToExplosion);
  for (int i = 0; static_cast<float>(i) < timeToExplosion; ++i) {
    co_await WaitForSeconds(1.0f);
    // A tick that breaks the weak point must not stop this task from inside it.
    Coroutine self = WeakPointDeathEffectItems[item].bleed;
    WeakPointDeathEffectItems[item].bleed.Reset();
    bot->BotTakeDamage(weakPoint, bot->Id(), d, Vector3::Zero(), false);
    // The weak point's health is read again after the blow; once it is broken the handle stays
    // empty.
    if (weakPoint->CurrentHealth < 1 || bot->Dead) co_return;
    WeakPointDeathEffectItems[item].bleed = self;
  }
  // Unlike the whole enemy, a weak point that outlasts its ticks gets no final blow.
  WeakPointDeathEffectItems[item].bleed.Reset();
}

// ---- the weak point's pulse ---------------------------------------------------------------------

void WeakPointBlink::Update() {
  countTime += Time::DeltaTime();
  // Only the fraction of the time counts: 2.25 s samples the gradient at 0.25. The wrap from 1 to
  // 0 is smooth only if the gradient's two ends match.
  if (matRenderer) matRenderer->GetMaterial()->SetColor("_Color", WeakPointColor.Evaluate(std::fmod(countTime, 1.0f)));
}
