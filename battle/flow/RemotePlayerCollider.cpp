/*
 * Rescales hit colliders when the player's rank crosses the configured Top, and sets them back to
 * 1 when it crosses back. The rank arrives through SocketO_TopChanged, which is registered only
 * while the component is enabled.
 */
#include "battle/flow/RemotePlayerCollider.h"

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

Ref<Korvane::ConfigData::Models::HitBoxConfig> RemotePlayerCollider::GetHitBoxConfig() {
  return ConfigDataHelper::GetPVPHitBoxConfig();
}

void RemotePlayerCollider::OnEnable() { SocketO_TopChanged.Register(Bind<&RemotePlayerCollider::OnTopChanged>(this)); }
void RemotePlayerCollider::OnDisable() { SocketO_TopChanged.UnRegister(); }

void RemotePlayerCollider::OnTopChanged(int top) {
  Ref<Korvane::ConfigData::Models::HitBoxConfig> config = GetHitBoxConfig();
  if (!config) return;
  bool pass = config->Top > static_cast<float>(top);
  // Only a crossing does any work: with Top at 100, going from 99 to 50 changes nothing, while 100
  // restores scale 1.
  if (pass == isPass) return;
  isPass = pass;
  for (const Ref<Collider>& c : allColliders) {
    if (!c) continue;
    float f = 1;
    if (pass) {
      const std::string& tag = c->Tag();
      if (tag == "Head")
        f = config->Head;
      else if (tag == "Heart")
        f = config->Heart / config->Body;
      else if (tag == "Eye")
        f = config->Eye / config->Head;
      else if (tag == "Body")
        f = config->Body;
      else if (tag == "AutoPodium")
        f = config->Autopodium;
      else if (tag == "Bird")
        f = config->Bird;
    }
    c->GetTransform()->SetLocalScale(Vector3::One() * f);
  }
}
