/*
 * Plays a rocket shooter's animations and launches his rocket after a short wind-up. SpawmBazoka
 * triggers the animation and starts the routine that waits, checks he is still alive and calls
 * FireBazoka. The phase is stored only in the animator's Phase2 flag, so without an animator he
 * stays in the first phase.
 */
#include "enemies/infantry/BlueOnATVMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/infantry/ATVRiders.h"

using VelmorFW::EventDriven::Bind;

void BlueOnATVMove::OnEnable() {
  if (ator) {
    ator->Play("WinBZK_Idle");
    // A trigger left pending from an earlier life would otherwise fire as soon as he is enabled
    // again.
    ator->ResetTrigger("StartFire");
    ator->ResetTrigger("Dead");
    ator->SetBool("Phase2", false);
  }
  StartCoroutine(Init());
}

void BlueOnATVMove::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&BlueOnATVMove::OnDead>(this));
  listening_ = false;
}

Routine BlueOnATVMove::Init() {
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&BlueOnATVMove::OnDead>(this));
    listening_ = true;
  }
}

void BlueOnATVMove::SetPhase2(bool isPhase2) {
  if (ator) ator->SetBool("Phase2", isPhase2);
}

bool BlueOnATVMove::Phase2() const { return ator && ator->GetBool("Phase2"); }

void BlueOnATVMove::SpawmBazoka() {
  if (ator) ator->SetTrigger("StartFire");
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(SpawmBazokaCoroutine());
}

Routine BlueOnATVMove::SpawmBazokaCoroutine() {
  const float w = Phase2() ? 0.1f : 0.5f;
  // The gaze settles 0.1 s before the shot: 0.4 s of a 0.5 s wait, or at once in the second phase.
  if (botIKSc) botIKSc->SetLookAt(true, std::clamp(w - 0.1f, 0.0f, 1.0f));
  co_await WaitForSeconds(w);
  if (botNet && !botNet->Dead) FireBazoka();
}

void BlueOnATVMove::FireBazoka() {
  if (!target && PlayerManager::myPlayer) target = PlayerManager::myPlayer;
  if (!target) return;
  const Vector3 from = muzzle ? muzzle->Position() : GetTransform()->Position();
  const Quaternion rota = muzzle ? muzzle->Rotation() : GetTransform()->Rotation();
  TUtilities::SpwamRocket(rocketSource, target, botNet, from, rota, false, true,
                          static_cast<int32_t>(RocketMove::ObjectType::Rocket), kRocketSpeed, -1, 1);
  // In the second phase the gaze stays on the player between shots.
  if (!Phase2() && botIKSc) botIKSc->SetLookAt(false, 1.5f);
}

void BlueOnATVMove::OnDead(bool) {
  if (ator) ator->SetTrigger("Dead");
  // Detached with his world position kept, so the body no longer follows whatever carried him.
  GetTransform()->SetParent(Ref<Transform>(), true);
}
