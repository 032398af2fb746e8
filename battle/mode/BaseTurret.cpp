/*
 * Builds the player's turret and answers where it stands and faces. RegisterTemplates stores one
 * builder per turret name, and BuildTurret assembles the nested pivots when a builder runs.
 * SetTurretOffset and GetRandomPointForHelicopter choose by the map name in Config::PlayerData, so
 * that must be set first. TurretYaw is installed during static initialization and serves callers
 * that know only TurretHeading.
 */
#include "battle/mode/BaseTurret.h"

#include "battle/flow/FlowSeams.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

namespace ShoreHold {

namespace {
class TurretYaw : public TurretHeading {
 public:
  std::optional<float> WorldYaw(const Ref<Transform>& target) override {
    // The target may be a pivot or another child, so the turret is sought among its parents. No
    // target or no turret gives no heading, as opposed to a heading of 0.
    Ref<BaseTurret> turret = target ? target->GetComponentInParent<BaseTurret>() : Ref<BaseTurret>();
    if (!turret) return std::nullopt;
    return turret->GetTransform()->EulerAngles().y;
  }
};
// The comma expression runs Install for its effect and yields true only to give the variable a
// value.
[[maybe_unused]] const bool g_served = (TurretHeading::Install(std::make_shared<TurretYaw>()), true);
}  // namespace

void BaseTurret::SetTurretOffset() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  std::string map = player ? player->MapName.ValueOr("") : std::string();
  // The first matching entry wins; with no match the local position stays as it was.
  for (const OffsetInfo& info : offsetInfos)
    if (info.mapName == map && info.TurretIndex == ConfigDataHelper::TurretIndex) {
      GetTransform()->SetLocalPosition(info.position);
      return;
    }
}

Ref<Transform> BaseTurret::GetRandomPointForHelicopter() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  std::string map = player ? player->MapName.ValueOr("") : std::string();
  size_t entry = 0;
  const std::string prefix = "scene_ShoreHold";
  // Only the exact prefix plus one digit counts: "scene_ShoreHold3" gives entry 2, while
  // "scene_ShoreHold12" is too long and keeps entry 0, like every other map name.
  if (map.size() == prefix.size() + 1 && map.compare(0, prefix.size(), prefix) == 0 && map.back() >= '1' &&
      map.back() <= '7')
    entry = static_cast<size_t>(map.back() - '1');
  return entry < RandomPointForHelicopter.size() ? RandomPointForHelicopter[entry] : RandomPointForBooster;
}

namespace {
Ref<Transform> Child(const Ref<Transform>& parent, const char* name, Vector3 at) {
  Ref<GameObject> g = GameObject::Create(name);
  g->GetTransform()->SetParent(parent, false);
  g->GetTransform()->SetLocalPosition(at);
  return g->GetTransform();
}

// A turret: the yaw pivot carries the pitch pivot, which carries the seat of the rig; the seat is
// the turret's origin, so the player's eye stays where the map put the gun position.
Ref<GameObject> BuildTurret(int id) {
  Ref<GameObject> root = GameObject::Create("Turret" + std::to_string(id));
  auto turret = root->AddComponent<BaseTurret>();
  turret->RotationX = Child(root->GetTransform(), "RotationX", Vector3::Zero());
  turret->RotationY = Child(turret->RotationX, "RotationY", Vector3::Zero());
  turret->GunSpawnPoint = Child(turret->RotationY, "GunSpawnPoint", Vector3::Zero());
  // The booster point and the model hang from the root, not from the pivots, so they do not turn
  // with the aim.
  turret->RandomPointForBooster = Child(root->GetTransform(), "RandomPointForBooster", Vector3(0, 0, 6));
  turret->HideOject = Child(root->GetTransform(), "Model", Vector3::Zero())->GetGameObject();
  return root;
}
}  // namespace

void BaseTurret::RegisterTemplates() {
  for (int id = 1; id <= 3; ++id) {
    std::string name = "Turrets/FP/Turret" + std::to_string(id);
    // The check makes repeated calls harmless. The id is captured by value, since the builder runs
    // after the loop variable is gone.
    if (!Templates::Contains(name)) Templates::Register(name, [id] { return BuildTurret(id); });
  }
}

}  // namespace ShoreHold
