#pragma once
// The seams through which the battle's flow, the enemies and the player's rig call up into the
// folders above them: the battle's wiring (a new battle's reset, the player manager's links to the
// battle screen and the main mode), the rig, the battle screen (the aim links of an enemy's tag),
// the counts the result sends (kills, shots, the star checks) and the drops. Each is served by the
// folder it reaches, from the start of the program that links it; with nothing installed the call
// has nothing to reach and does nothing.
#include <cstdint>
#include <optional>

#include "base/Base.h"
#include "base/Seam.h"
#include "config/gen/Forward.h"
#include "engine/math/Math.h"

class BotNetwork;
class Collider;
class EnemyHealth;
class GameObject;
class LocalPlayer;
class PlayerManager;
class Transform;
class UIRemotePlayerInfo;
namespace Netwrok {
class GameClient;
struct HealthChangeEvent;
}  // namespace Netwrok

// Every static state a battle keeps back to its start when a battle scene starts, so two battles
// in one process never see each other's state. Served by the battle's wiring (BattleContext).
class BattleReset : public Seam<BattleReset> {
 public:
  virtual ~BattleReset() = default;
  virtual void Begin() = 0;
};

// The player manager's links to the battle screen's hub, the main mode and its game-over screen,
// and to the rig it spawns. Served by the battle's wiring.
class PlayerManagerLinks : public Seam<PlayerManagerLinks> {
 public:
  virtual ~PlayerManagerLinks() = default;
  // As the manager wakes: the hub beside it links the panels first.
  virtual void Awake(PlayerManager& manager) = 0;
  // As it is enabled, before it listens to the client itself: the main mode (which may not have
  // woken yet) joins first, to take its turret position and round 0 before the player is made.
  virtual void JoinFirst(PlayerManager& manager, Netwrok::GameClient* client) = 0;
  // The rest of its links as it is enabled (true) or disabled (false).
  virtual void Link(PlayerManager& manager, bool link, Netwrok::GameClient* client) = 0;
  // The spawned rig's links to the battle screen.
  virtual void Connect(const Ref<LocalPlayer>& player) = 0;
};

// What the flow and the enemies do with the local player's rig. Served by the rig; every
// operation takes the rig the player manager holds, which may be null.
class PlayerRig : public Seam<PlayerRig> {
 public:
  virtual ~PlayerRig() = default;
  // The rig of a newly made player object.
  virtual Ref<LocalPlayer> RigOf(const Ref<GameObject>& player) = 0;
  // Keeps a newly made rig at its gun position: the body does not walk.
  virtual void Hold(const Ref<LocalPlayer>& rig, const Ref<GameObject>& player) = 0;
  virtual Ref<Transform> TransformOf(const Ref<LocalPlayer>& rig) = 0;
  // The bullet effect the rig's shots carry now (0 for none).
  virtual int32_t CurrentEffect(const Ref<LocalPlayer>& rig) = 0;
  // A flame's burn on the rig's health.
  virtual void TakeFlame(const Ref<LocalPlayer>& rig, int32_t shooterId, int32_t health, float time) = 0;
  // The rig's part of the battle client's health notice: whether the rig fired the shot and, when
  // it was hit, its health updated: hurt when it went down, dead as the rig tells after it.
  struct HealthNotice {
    bool shooter = false;
    bool hurt = false;
    bool dead = true;
  };
  virtual HealthNotice OnHealthChanged(const Ref<LocalPlayer>& rig, const Netwrok::HealthChangeEvent& e) = 0;
  // Whether the rig has its shooter, through which blasts hit.
  virtual bool HasShooter(const Ref<LocalPlayer>& rig) = 0;
  // A blast's hit on a collider, handled as a hit of the player's own that kills.
  virtual void BlastHit(const Ref<LocalPlayer>& rig, const Ref<Collider>& target, int32_t damage, bool piercing) = 0;
  // Shakes the rig's view for a blast at a point, when the ammunition asks for it and the rig is
  // closer than its shake distance; a larger violence gives a smaller shake.
  virtual void ShakeView(const Ref<LocalPlayer>& rig, Vector3 at,
                         const Ref<Korvane::ConfigData::Models::AmmoAttribute>& data) = 0;
};

// The battle screen's controls that an enemy's overhead tag and its weak points follow (aiming,
// the local player's death). Served by the battle screen.
class BotTagControls : public Seam<BotTagControls> {
 public:
  virtual ~BotTagControls() = default;
  virtual void Link(UIRemotePlayerInfo& tag) = 0;
  // The weak points' meshes show while the player aims.
  virtual void LinkHealth(EnemyHealth& health) = 0;
  // Whether the player aims now (false without controls).
  virtual bool Aiming() = 0;
};

// An enemy's skill-effect widget (its slow and poison marks): the battle screen's damage layer
// gives the bot its icons, and the widget is hidden as the bot comes back. Served by the battle
// screen; both take a bot whose UITakeSkillInfo is set.
class BotSkillWidget : public Seam<BotSkillWidget> {
 public:
  virtual ~BotSkillWidget() = default;
  virtual void LinkSource(BotNetwork& bot) = 0;
  virtual void Hide(BotNetwork& bot) = 0;
};

// The counts of the battle the result sends: the flow counts kills and checks stars against them,
// the player's rig counts its shots, damage and pickups. Served by the result's statistics; every
// operation but Kept, Begin and SendResult needs statistics kept.
class BattleCounts : public Seam<BattleCounts> {
 public:
  using KillInfo = Korvane::ConfigData::Models::KillInfo;
  virtual ~BattleCounts() = default;
  // Whether the battle keeps statistics.
  virtual bool Kept() = 0;
  // Whether the kept statistics have been sent as the battle's result.
  virtual bool Sent() = 0;
  // New statistics for the battle.
  virtual void Begin() = 0;
  // The death camera's send: new statistics when none are kept (without their rocket count seam),
  // then sent as the battle's result unless a send has been made already (done, on its way, or
  // failed and offered again by the statistics' own retry).
  virtual void SendResult() = 0;
  virtual void AddKill(const Ref<KillInfo>& info) = 0;
  virtual int32_t GetTimePlayed() = 0;
  virtual bool PassPickupRocket(int32_t value) = 0;
  virtual bool PassFireRocketNormal(int32_t value) = 0;
  virtual bool PassFireRocketFollow(int32_t value) = 0;
  virtual bool PassUsingSupporter(int32_t key, int32_t value) = 0;
  virtual bool PassAchievemntStar(int32_t key, int32_t value) = 0;
  virtual bool PassFullAchievemntStar() = 0;
  virtual void AddShot(int32_t weaponId, int32_t shot, int32_t shotOnTarget, int32_t damage) = 0;
  virtual void AddShotTarget(bool isOnTarget) = 0;
  virtual void AddDamage(int32_t effectiveDamage, int32_t outputDamage) = 0;
  virtual void UpdatePickup() = 0;
  virtual void UpdatePickupRocket() = 0;
  virtual void AddSupporter(int32_t usingSupporterType) = 0;
};

// The world yaw of the turret component on a transform or above it, in degrees; nothing without
// one. Served by the main mode's turrets; the enemies' angles to the player's gun read it.
class TurretHeading : public Seam<TurretHeading> {
 public:
  virtual ~TurretHeading() = default;
  virtual std::optional<float> WorldYaw(const Ref<Transform>& target) = 0;
};

// The pickups dropped in the battle, as the flow, the enemies and the player's rig add to them.
// Served by the battle's drop manager; with none there is nothing to add to.
class BattleDrops : public Seam<BattleDrops> {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  virtual ~BattleDrops() = default;
  // The reward an enemy's reward table gives for a hit.
  virtual void RewardHit(const Ref<EnemyStats>& kind, Vector3 position, float damage) = 0;
  // A crate an air drop brought joins the first supply package's drops (none without packages).
  virtual void JoinSupplyDrop(const Ref<GameObject>& crate) = 0;
  // The pickup template of the health booster; null for none.
  virtual Ref<GameObject> HealthBooster() = 0;
  // A dropped health booster joins the first drop group (none without groups).
  virtual void JoinDrops(const Ref<GameObject>& booster) = 0;
};
