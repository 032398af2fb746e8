#include "battle/hud/UICashEffect.h"

#include <string>

#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/RigLinks.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void UICashEffect::OnEnable() {
  SocketO_PickupCash.Register(Bind<&UICashEffect::PickupCash>(this));
  if (!spawnLinked_) spawnLinked_ = HudRig::FollowSpawns(Bind<&UICashEffect::OnLocalSpawn>(this), true);
  if (!rigLinked_ && PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
}

void UICashEffect::OnDisable() { SocketO_PickupCash.UnRegister(); }

void UICashEffect::OnDestroy() {
  LinkRig(false);
  if (spawnLinked_) HudRig::FollowSpawns(Bind<&UICashEffect::OnLocalSpawn>(this), false);
  spawnLinked_ = false;
}

void UICashEffect::OnLocalSpawn(Ref<Transform>) {
  LinkRig(false);
  rig_ = HudRig::Current();
  LinkRig(true);
}

void UICashEffect::LinkRig(bool on) {
  if (on == rigLinked_ || !rig_) return;
  if (on)
    RigLinks::Event(rig_.shooter->SocketO_PickupCash, SocketO_PickupCash);
  else
    RigLinks::Unlink(rig_.shooter->SocketO_PickupCash, SocketO_PickupCash);
  rigLinked_ = on;
  if (!on) rig_ = {};
}

void UICashEffect::PickupCash(Vector3, int32_t) {
  if (IsActiveAndEnabled()) StartCoroutine(effect());
}

Routine UICashEffect::effect() {
  if (!myAnimator) co_return;
  Ref<GameObject> icon = myAnimator->GetGameObject();
  icon->SetActive(true);
  if (currentPoint) icon->GetTransform()->SetLocalPosition(currentPoint->LocalPosition());
  if (movePoint) Tween::Move(icon, movePoint->Position(), 1);
  co_await WaitForSeconds(1.35f);
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) {
    const std::string cash = std::to_string(medals->GetFarmCash());
    for (const Ref<Text>& counter : {myCash, myCash2})
      if (counter) counter->SetText(cash);
  }
  icon->SetActive(false);
}
