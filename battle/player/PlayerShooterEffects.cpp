#include "battle/player/PlayerShooter.h"

using VelmorFW::EventDriven::Bind;

// The rocket effects of the rocket pickups: a new pickup replaces a running effect.

namespace {
constexpr float kRocketEffectSeconds = 30;
constexpr int32_t kElectricity = 1, kFrozen = 2, kFlame = 3;
}  // namespace

void PlayerShooter::StartRocketEffect(int32_t effect) {
  EffectTime = kRocketEffectSeconds;
  effectType = effect;
}

void PlayerShooter::OnGetRocketElectrics(int32_t) { StartRocketEffect(kElectricity); }
void PlayerShooter::OnGetRocketSlows(int32_t) { StartRocketEffect(kFrozen); }
void PlayerShooter::OnGetRocketExplosions(int32_t) { StartRocketEffect(kFlame); }

void PlayerShooter::Update() {
  if (EffectTime <= 0) return;
  EffectTime -= Time::DeltaTime();
  if (EffectTime <= 0) SocketO_OnEndRocketBuster.Publish();
}
