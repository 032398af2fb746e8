/*
 * Turns one press of the trigger into pellets and carries each through to damage, pickups, decals,
 * medals and battle counts. Fire loops over FireBullet, which spreads the aim, casts a ray (or
 * takes one already traced), sorts the hit into body, wall or neither, and passes a body hit to
 * HandleHit. HandleHit applies wall piercing, armour and the scales of the enemy's kind, then
 * deals the damage and advances the hit chains. Hits that may be pickups go through CheckPickup to
 * the handlers, which publish amounts on sockets. OnEnable and OnDisable must stay mirrored, since
 * the other components reach this one through those sockets.
 */
#include "battle/player/PlayerShooter.h"
#include "battle/flow/FlowSeams.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/D_PlayerLeaderboard.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/RemoteWeapon.h"
#include "battle/flow/StateController.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/DropPickups.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInventory.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Render.h"
#include "framework/SoundManager.h"
#include "services/app/KorvaneAnalytics.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;
using DamageSlot = PlayerShooter::DamageSlot;

namespace {
// How every tag that a hit collects at once begins.
constexpr std::string_view kAutoPickupTagStart = "bonus";
// And every tutorial marker.
constexpr std::string_view kTutorialMarkerTagStart = "lightning";

// A shot's counts: the seam is looked up once when the shot starts, since its look-up takes a
// lock that each of the shot's pellets would otherwise pay. Whether the counts are kept is still
// asked at each use: a pellet may end the battle.
const std::shared_ptr<BattleCounts>* shotCounts = nullptr;

// Holds the counts for a shot's pellets while it lives; an inner shot's go when it ends.
class ShotCounts {
 public:
  // The pointer set here leads into this object, so the object has to stay in place on the stack
  // until its destructor restores the outer one. That is why copying is deleted.
  ShotCounts() : counts_(BattleCounts::Current()), outer_(shotCounts) { shotCounts = &counts_; }
  ~ShotCounts() { shotCounts = outer_; }
  ShotCounts(const ShotCounts&) = delete;
  ShotCounts& operator=(const ShotCounts&) = delete;

 private:
  std::shared_ptr<BattleCounts> counts_;
  const std::shared_ptr<BattleCounts>* outer_;
};

// The battle's counts when the battle keeps them; `hold` keeps them alive outside a shot.
BattleCounts* KeptCounts(std::shared_ptr<BattleCounts>& hold) {
  // Inside a shot the look-up is not repeated, even when the shot began without counts, and `hold`
  // stays untouched. The raw pointer then lives only as long as the ShotCounts object does.
  if (shotCounts) {
    BattleCounts* counts = shotCounts->get();
    return counts && counts->Kept() ? counts : nullptr;
  }
  hold = BattleCounts::Current();
  return hold && hold->Kept() ? hold.get() : nullptr;
}

// The battle's counts, when the battle keeps them.
std::shared_ptr<BattleCounts> Counts() {
  // Unlike KeptCounts this hands out a shared owner, so the counts outlive whatever the caller
  // does with them, at the price of an atomic count.
  std::shared_ptr<BattleCounts> counts = shotCounts ? *shotCounts : BattleCounts::Current();
  return counts && counts->Kept() ? counts : nullptr;
}
// The id under which the player's damage is dealt to bots. Hits on the player itself use
// InfoExtensions::GetLocalPlayerID instead.
constexpr int kLocalPlayerId = 1;
// Recorded in the score when a shot carries no weapon.
constexpr int32_t kDefaultWeaponId = 26;

// The mask holds one bit per layer: mask 12 (bits 2 and 3) takes layers 2 and 3 and refuses layer
// 4.
bool InMask(int mask, int layer) { return (mask & (1 << layer)) == (1 << layer); }

// The zone of a tag for the shot's own ray; false for a tag that takes no hit.
bool ZoneOfTag(const std::string& tag, bool throughWall, DamageSlot& slot, bool& scaled) {
  scaled = true;
  if (tag == "Head")
    slot = throughWall ? DamageSlot::WallHead : DamageSlot::Head;
  else if (tag == "Eye")
    slot = throughWall ? DamageSlot::WallEye : DamageSlot::Eye;
  else if (tag == "Heart")
    slot = throughWall ? DamageSlot::WallHeart : DamageSlot::Heart;
  else if (tag == "Body" || tag == "chicken")
    slot = throughWall ? DamageSlot::WallBody : DamageSlot::Body;
  else if (tag == "AutoPodium")
    slot = throughWall ? DamageSlot::WallAutopodium : DamageSlot::Autopodium;
  else if (tag == "Bird")
    slot = throughWall ? DamageSlot::WallBird : DamageSlot::Bird;
  else if (tag == "WeakPoint" || tag == "Enemy") {
    // These two tags borrow the body slot but skip its damage scale. HandleHit applies the weak
    // point's own scale later, so scaling here as well would count twice.
    slot = throughWall ? DamageSlot::WallBody : DamageSlot::Body;
    scaled = false;
  } else
    return false;
  return true;
}

// What a ray of the player's ended on, for the trace: a zone of a body, a wall, or nothing.
std::string_view ShotOutcome(const RaycastHit* hit, bool body, bool wall) {
  // Head and Eye both read as "head". A body hit whose tag has no zone falls through to the wall
  // flag, so from the own ray it is traced as "miss".
  if (body && hit) {
    const std::string& tag = hit->collider->GetGameObject()->Tag();
    if (tag == "Head" || tag == "Eye") return "head";
    if (tag == "WeakPoint") return "weak";
    DamageSlot slot{};
    bool scaled = true;
    if (ZoneOfTag(tag, false, slot, scaled)) return "body";
  }
  return wall ? "wall" : "miss";
}

// Truncates toward zero: Percent(50, 25) is 12, not 13.
int32_t Percent(int32_t power, int32_t value) {
  return TruncToInt32(static_cast<float>(power) / 100.0f * static_cast<float>(value));
}

// Armour of a zone: the damage after it, at least 1.
int32_t AfterArmor(int32_t dam, int32_t armor, int32_t power) {
  // The power is the percentage of the armour that is ignored. Damage 40 against armour 30 at
  // power 50 gives 40 - 30 + 15 = 25; at power 100 the armour cancels out, and above 100 it adds
  // damage.
  return std::max(1, dam - armor + Percent(power, armor));
}

// Gives the first weak point with this name, or null when the stats or their list are missing.
// HandleHit looks it up by the name of the struck node, so node names and configured names must
// match.
Ref<M::WeakPointAttribute> WeakPointNamed(const Ref<M::EnemyStats>& stats, const Str& name) {
  if (!stats || !stats->Weaknesses) return nullptr;
  for (const Ref<M::WeakPointAttribute>& w : *stats->Weaknesses)
    if (w && w->Name == name) return w;
  return nullptr;
}

// The bonus plane's bullet effect on one pellet's damage: Fire scales it, Break may.
int32_t WithBonusEffect(int32_t dam) {
  // Without the bonus component, or under another effect, the damage passes unchanged. The random
  // number is drawn only under Break, so other effects do not advance the battle's random
  // sequence.
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  if (!bonus) return dam;
  if (bonus->CurrentEffect == BulletEffect::Fire)
    return RoundToInt(bonus->BulletFireScaleDamage * static_cast<float>(dam));
  if (bonus->CurrentEffect == BulletEffect::Break &&
      BattleRandom::Source().NextDouble() < static_cast<double>(bonus->MutipleDamageRate)) {
    bonus->isMutipleDamage = true;
    return RoundToInt(bonus->BulletBreakScaleDamage * static_cast<float>(dam));
  }
  return dam;
}

// An Electric effect carries a hit on to the enemies near the hit point, each taking the chain's
// share of the shot's base damage.
void ElectricChain(const RaycastHit& hit, float damage, const std::vector<Ref<GameObject>>& impactEffect) {
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  // Read in place: every pellet that hits anything comes here.
  const Ref<BotManager>& bots = BotManager::Instance();
  if (!bonus || bonus->CurrentEffect != BulletEffect::Electric || !bots || !hit.collider) return;
  // Kinds the chain never reaches.
  constexpr int32_t kSpared[] = {159, 171};
  // The enemy that was struck has already taken the pellet itself; comparing its transform with
  // this root keeps it out of the chain.
  const Ref<Transform> hitRoot = hit.collider->GetTransform()->Root();
  // Worked out from the base damage handed in, before any zone scale or armour: a damage of 50
  // with a scale of 0.5 sends 25 to each enemy reached.
  const int32_t chainDamage = RoundToInt(damage * bonus->BulletElectricScaleDamage);
  // A kill by the chain may change the list: walk a copy.
  const std::vector<Ref<BotNetwork>> list = bots->Bots;
  for (const Ref<BotNetwork>& bot : list) {
    // This test also guards the reference taken on the next line, which needs both the state and
    // its stats.
    if (!bot || bot->Dead || !bot->state || !bot->state->enemyStats) continue;
    const Ref<M::EnemyStats>& stats = bot->state->enemyStats;
    if (stats->IsFriend || std::find(std::begin(kSpared), std::end(kSpared), stats->Id) != std::end(kSpared)) continue;
    const Vector3 aim = bot->legal ? bot->legal->Position() : bot->GetTransform()->Position();
    if (!TUtilities::CheckDistance(aim, hit.point, static_cast<float>(bonus->ElectricEffectArena))) continue;
    if (bot->GetTransform() == hitRoot) continue;
    if (Ref<ObjectPool> pool = ObjectPool::Instance()) {
      if (Ref<GameObject> chain = bonus->ElectricChain ? pool->PopFromPool(bonus->ElectricChain) : nullptr)
        if (Ref<LineRenderer> line = chain->GetComponentInChildren<LineRenderer>())
          line->SetPositions({aim, hit.point});
      // The second entry of the effect list is the one shown on a chained enemy; a shorter list
      // shows none, and the damage is dealt all the same.
      if (impactEffect.size() >= 2 && impactEffect[1])
        if (Ref<GameObject> impact = pool->PopFromPool(impactEffect[1])) impact->GetTransform()->SetPosition(aim);
    }
    bot->BotTakeDamageArmor(true, kLocalPlayerId, chainDamage, true);
  }
}
}  // namespace

void PlayerShooter::OnEnable() {
  SocketO_Aim.Register(Bind<&PlayerShooter::OnAim>(this));
  SocketO_ShowBulletCam.Register(Bind<&PlayerShooter::OnShowBulletCam>(this));
  SocketO_RotateTowards.Register(Bind<&PlayerShooter::RotateTowards>(this));
  SocketO_GetPlayerShooter.Register(Bind<&PlayerShooter::GetPlayerShooter>(this));
  SocketO_PickupRocketElectrics.AddListener(Bind<&PlayerShooter::OnGetRocketElectrics>(this));
  SocketO_ToggleThermal.Register(Bind<&PlayerShooter::ToggleThermal>(this));
  SocketO_PickupThermal.Register(Bind<&PlayerShooter::OnPickupThermal>(this));
  SocketO_PickupRocketSlows.AddListener(Bind<&PlayerShooter::OnGetRocketSlows>(this));
  SocketO_PickupRocketExplosions.AddListener(Bind<&PlayerShooter::OnGetRocketExplosions>(this));
  if (playerinventory) playerinventory->SocketO_InitWeapon.AddListener(Bind<&PlayerShooter::OnInitWeapon>(this));
  // The source that was listened to is remembered, so that OnDisable can take this listener off
  // that same one.
  if (std::shared_ptr<DropPickups> drops = DropPickups::Current()) dropManager_ = drops->Listen(*this);
}

void PlayerShooter::OnDisable() {
  SocketO_Aim.UnRegister();
  SocketO_ShowBulletCam.UnRegister();
  SocketO_RotateTowards.UnRegister();
  SocketO_GetPlayerShooter.UnRegister();
  SocketO_PickupRocketElectrics.RemoveListener(Bind<&PlayerShooter::OnGetRocketElectrics>(this));
  SocketO_ToggleThermal.UnRegister();
  SocketO_PickupThermal.UnRegister();
  SocketO_PickupRocketSlows.RemoveListener(Bind<&PlayerShooter::OnGetRocketSlows>(this));
  SocketO_PickupRocketExplosions.RemoveListener(Bind<&PlayerShooter::OnGetRocketExplosions>(this));
  if (playerinventory) playerinventory->SocketO_InitWeapon.RemoveListener(Bind<&PlayerShooter::OnInitWeapon>(this));
  // Null here means OnEnable found no drops to listen to. Clearing the field afterwards keeps a
  // second disable from removing the listener again.
  if (dropManager_)
    if (std::shared_ptr<DropPickups> drops = DropPickups::Current()) drops->Unlisten(*this, dropManager_);
  dropManager_ = nullptr;
}

Ref<PlayerShooter> PlayerShooter::GetPlayerShooter() { return GetGameObject()->GetComponent<PlayerShooter>(); }

void PlayerShooter::OnAim(bool on) {
  aimClick = on;
  // The argument is ignored by RotateTowards, which just sets the head back to its neutral local
  // rotation, so null is enough.
  if (on) RotateTowards(nullptr);
}

void PlayerShooter::RotateTowards(const Ref<Transform>&) {
  if (HeadTransform) HeadTransform->SetLocalRotation(Quaternion::Identity());
}

void PlayerShooter::FireEvent() {
  SocketO_Fire.Publish();
  SocketO_CheckFire.Publish(1);
}

void PlayerShooter::UpdateData(float newDamage, float newRange, float newForce, int32_t projectileCount,
                               float thermalTime, float, int32_t piercingArmorPower) {
  force = newForce;
  damage = newDamage;
  range = newRange;
  projectilecount = projectileCount;
  // The weapon's thermal time is replaced while the time from pickups is kept apart, so a weapon
  // change does not lose what was collected. With 10 from the weapon and 5 picked up, 15 is
  // published.
  ThermalRemain = thermalTime;
  PiercingArmorPower = piercingArmorPower;
  SocketO_UpdateThermal.Publish(ThermalRemain + ThermalPickupRemain);
}

void PlayerShooter::ToggleThermal(bool on) {
  IsUsingThermal = on;
  if (on) {
    // Fog is switched off only where the scene had it on, and the flag remembers that. A second
    // call with true finds the fog already off and leaves the flag alone, so a later false still
    // restores it.
    if (RenderSettings::Fog()) {
      sceneUsingFog = true;
      RenderSettings::SetFog(false);
    }
  } else if (sceneUsingFog) {
    // The flag stays: the fog was the scene's own.
    RenderSettings::SetFog(true);
  }
}

void PlayerShooter::OnPickupThermal(float time) {
  ThermalPickupRemain += time;
  SocketO_UpdateThermal.Publish(ThermalRemain + ThermalPickupRemain);
}

void PlayerShooter::OnInitWeapon(const Ref<LocalWeapon>& weapon) {
  auto machine = std::dynamic_pointer_cast<LocalMachine>(weapon.Shared());
  // Weapons of another kind leave the effects of the last machine in place.
  if (!machine) return;
  impactShoreHold = machine->effectHitByGun.hitNorman;
  impactblood = machine->effectHitByGun.hitBlood;
}

void PlayerShooter::Fire(float inaccuracy, const Ref<Weapon>& weapon, bool silence, int32_t projectileHave) {
  // A count below 1 means the caller has no number of its own, and the one stored by UpdateData is
  // used.
  int32_t pellets = projectileHave >= 1 ? projectileHave : projectilecount;
  // Both guards are named objects on purpose: they must live until the last pellet is done, and an
  // unnamed temporary would end on its own line.
  const BotManager::Shot shot(BotManager::Instance());
  const ShotCounts counts;
  for (int32_t i = 0; i < pellets; ++i) FireBullet(inaccuracy, weapon, silence);
}

void PlayerShooter::FireBullet(float inaccuracy, const Ref<Weapon>& weapon, bool silence) {
  // The zero bullet end tells the full version that nothing was traced yet and that it must cast
  // its own ray.
  FireBullet(inaccuracy, weapon, silence, RaycastHit{}, false, false, Vector3::Zero());
}

void PlayerShooter::FireBullet(float inaccuracy, const Ref<Weapon>& weapon, bool silence, const RaycastHit& raycastHit,
                               bool IsHitWall, bool canDealDamage, Vector3 bulletEnd) {
  if (!cameraTransform) return;
  const Vector3 origin = cameraTransform->Position();
  Vector3 aim = cameraTransform->Forward();
  // When a sight point is given, the shot goes from the camera through that point instead of
  // straight along the camera.
  if (Ref<Transform> legal = SocketI_GetLegal.Call()) aim = (legal->Position() - origin).Normalized();

  // The spread is a random point in the unit circle, scaled by both factors. With m = 2,
  // inaccuracy 0.5 and the point (0.6, -0.4), the aim turns by 0.6 about Right and by -0.4 about
  // Up. Either factor at 0 gives a shot without spread.
  const float m = SocketI_GetInaccuracy.Call();
  const auto circle = BattleRandom::Source().InsideUnitCircle();
  const Vector3 dir = Quaternion::AngleAxis(m * circle.y * inaccuracy, Vector3::Up()) *
                      (Quaternion::AngleAxis(m * circle.x * inaccuracy, Vector3::Right()) * aim);

  const float damageScale = SocketI_GetDamageScale.Call();
  moreDamage = SocketI_GetMoreDamage.Call();

  // The full range is the end for a shot that meets nothing; the hit branches below shorten it.
  Vector3 end = origin + dir * range;
  bool throughWall = false, mayDamage = false, wallHit = false;
  RaycastHit hit;
  const bool traced = bulletEnd != Vector3::Zero();
  const bool any = traced ? static_cast<bool>(raycastHit.collider) : Physics::Raycast(origin, dir, hit, range);
  int32_t pickupUser = 0;
  if (traced) {
    hit = raycastHit;
    end = bulletEnd;
    // For a traced bullet both flags are needed: a wall alone blocks it, and a body without a wall
    // is a direct hit that uses the plain damage slots.
    throughWall = IsHitWall && canDealDamage;
    mayDamage = canDealDamage && any;
    wallHit = IsHitWall && any;
    // A traced bullet that can do damage skips the pickup test; one that cannot may still collect
    // what it ended on.
    if (!mayDamage && any) CheckPickup(pickupUser, hit);
  } else if (any) {
    // A layer in neither mask does no damage, draws no decal and leaves the end at full range, yet
    // the hit still counts for the electric chain below.
    const int layer = hit.collider->GetGameObject()->Layer();
    if (InMask(maskWall, layer)) {
      throughWall = false;
      end = hit.point;
      CheckPickup(pickupUser, hit);
      mayDamage = false;
      wallHit = true;
    }
    // The body test runs after the wall test: a layer in both ends as a body hit through a wall.
    if (InMask(maskBody, layer)) {
      // Set for every body hit of the own ray, so ZoneOfTag picks the through-wall slots and
      // HandleHit applies the weapon's wall power.
      throughWall = true;
      end = hit.point;
      CheckPickup(pickupUser, hit);
      mayDamage = true;
      wallHit = false;
    }
  }

  // Read in place: a copy of either reference costs every pellet a pair of atomic counts.
  if (const Ref<ExtendedPlayerData>& player = Config::PlayerData; player && player->IsPVEMode())
    if (const Ref<BotManager>& bots = BotManager::Instance()) bots->ThreatenBot(GetTransform(), end);

  if (BattleTrace::On()) BattleTrace::Shot(true, 0, origin, end, ShotOutcome(any ? &hit : nullptr, mayDamage, wallHit));

  int32_t statDamage = 0;
  HitOutcome out;
  if (mayDamage) {
    end = hit.point;
    // The push follows the aim before spread, not the direction the pellet really flew.
    if (Ref<Rigidbody> body = hit.Rigidbody()) body->AddForceAtPosition(aim * force, hit.point);
    // A fraction is dropped before the extra damage is added: 30.7 with 5 more gives 35, and a
    // scale of 1.5 then gives 52. A scale of 0 means none is set and leaves the damage alone.
    int32_t damReliability = TruncToInt32(damage) + moreDamage;
    if (damageScale != 0) damReliability = TruncToInt32(damageScale * static_cast<float>(damReliability));
    DamageSlot slot{};
    bool scaled = true;
    // Stands when the tag has no zone. Such a hit is counted as on target but never reaches
    // HandleHit, so the chains neither grow nor end.
    statDamage = damReliability;
    if (ZoneOfTag(hit.collider->GetGameObject()->Tag(), throughWall, slot, scaled)) {
      int32_t dam = scaled ? TruncToInt32(ConfigDataHelper::GetDamageScale(slot) * static_cast<float>(damReliability))
                           : damReliability;
      // The bonus comes after the zone scale and before armour, so it multiplies the zone's damage
      // and armour is taken from the raised number.
      dam = WithBonusEffect(dam);
      HitRequest request;
      request.dam = dam;
      request.damReliability = damReliability;
      request.target = hit.collider;
      request.isPiercingDamage = throughWall;
      request.slot = slot;
      request.weapon = weapon;
      request.bulletEnd = hit.point;
      request.isSilense = silence;
      request.isMoreDamage = damageScale > 1;
      request.PiercingArmorPower = PiercingArmorPower;
      HandleHit(request, out);
      statDamage = dam;
    }
  } else {
    // A pellet that hits no body ends every chain, so with several pellets one stray is enough to
    // break them.
    HitChain = HeadshotChain = EyeshotChain = HeartshotChain = 0;
    if (wallHit) DrawDecal(hit, end);
  }
  // Runs for any collider, walls included: a shot into a wall close to enemies still reaches them
  // under the Electric effect.
  if (any) ElectricChain(hit, damage, impactEffect);
  if (!out.isKillMySelf) HandleScore(false, mayDamage, out.killed, statDamage, weapon ? weapon->Id : kDefaultWeaponId);
  if (mayDamage || wallHit) SocketO_ShowEndPoint.Publish(end);
}

// Returns true only when a living bot took the hit. A hit on the local player is told through
// `out` alone, so callers must read `out` and not just the result.
bool PlayerShooter::HandleHit(const HitRequest& hit, HitOutcome& out) {
  out.isKillMySelf = false;
  const Ref<Weapon>& weapon = hit.weapon;
  // Without a weapon both powers are 100, meaning no loss through walls and armour ignored. For a
  // sniper shot each power is raised to at least the value from its socket.
  int32_t wallPower = weapon ? weapon->PiercingWallPower : 100;
  if (hit.isSniper) wallPower = std::max(wallPower, SocketI_GetWallPiercing.Call());
  // The request's own power wins when it is not 0; otherwise the weapon's attribute counts, and a
  // weapon without one ignores no armour.
  int32_t armorPower = hit.PiercingArmorPower != 0
                           ? hit.PiercingArmorPower
                           : (weapon ? (weapon->GunAttribute ? weapon->GunAttribute->PiercingArmorPower : 0) : 100);
  if (hit.isSniper) armorPower = std::max(armorPower, SocketI_GetArmorPiercing.Call());

  // The damage is changed step by step: wall power, zone armour, the scales of the kind, then the
  // bot's total scale. Most steps truncate, so another order would give other numbers.
  int32_t dam = hit.dam;
  // Every body hit of the own ray carries the through-wall flag, so the wall power scales direct
  // hits too; a power of 0 leaves the damage unscaled.
  if (wallPower != 0 && hit.isPiercingDamage) dam = Percent(wallPower, dam);

  bool result = false;
  int32_t healthBefore = 0;
  int32_t rank = -1;
  bool cameraShown = false;
  Ref<BotNetwork> bot;
  Ref<GameObject> victim = hit.target ? hit.target->GetGameObject() : Ref<GameObject>();
  if (hit.killLocal && victim) {
    // The player sits in its turret, under the turret's spawn points: its own object is a parent of
    // the collider struck, not the scene root.
    Ref<LocalPlayer> local = victim->GetComponentInParent<LocalPlayer>();
    Ref<PlayerHealth> health = local ? local->PlayerHealth : Ref<PlayerHealth>();
    if (health && health->SocketO_HealthValue.Get() >= 0) {
      healthBefore = InfoExtensions::GetHealth();
      if (Ref<ExtendedPlayerData> player = Config::PlayerData)
        if (player->IsTutorialMode() && healthBefore - dam <= 0) dam = healthBefore - dam - 1;
      const int32_t shooter = hit.shooterIsPlayer ? InfoExtensions::GetLocalPlayerID() : hit.shooterID;
      InfoExtensions::TakeDamage(shooter, dam, hit.slot, {});
      int32_t now = InfoExtensions::GetHealth();
      if (BattleTrace::On() && now != healthBefore) BattleTrace::PlayerDamage(shooter, healthBefore - now, now);
      // The second test asks that the health was not already below 0 before this hit: from 20 a
      // damage of 50 leaves -30, and -30 + 50 is 20, so this hit killed.
      out.killed = now <= 0 && now + dam >= 0;
      // True for any hit of the player on itself, deadly or not; FireBullet then leaves the shot
      // out of the score.
      out.isKillMySelf = hit.shooterIsPlayer;
      out.victimLevel = static_cast<uint8_t>(InfoExtensions::GetLevel());
      out.armor = true;
    }
  }
  // Colliders sit on parts of the body, so the bot is searched for upwards from the part struck.
  if (victim) bot = victim->GetComponentInParent<BotNetwork>();
  Ref<M::EnemyStats> stats = bot ? bot->Kind() : Ref<M::EnemyStats>();
  if (bot) {
    // A bot's shot does not hurt the bot itself, and friends are spared unless the request may
    // also hit the player. Both return before any blood is drawn.
    if (!hit.shooterIsPlayer && !hit.isSniper && hit.shooterID == bot->Id()) return false;
    if (stats && stats->IsFriend && !hit.killLocal) return false;
    // A bot already dead takes nothing more, but blood is still drawn on it below and the result
    // stays false.
    if (bot->Health >= 1 && !bot->Dead) {
      healthBefore = bot->Health;
      const std::string& tag = victim->Tag();
      Ref<M::WeakPointAttribute> weakPoint;
      auto zone = [&](int32_t armor) {
        dam = AfterArmor(dam, armor, armorPower);
        out.armor = armor > 0;
      };
      const M::EnemyStats empty;
      const M::EnemyStats& s = stats ? *stats : empty;
      if (tag == "Head")
        zone(s.armorHead);
      else if (tag == "Eye")
        zone(s.armorEye);
      else if (tag == "Body" || tag == "chicken") {
        zone(s.armorBody);
        // Rounded up, unlike the other scales: 30 at a scale of 0.25 is 7.5 and becomes 8. A scale
        // of 0 or less is taken as not set.
        if (s.BodyScaleDamage > 0) dam = static_cast<int32_t>(std::ceil(s.BodyScaleDamage * static_cast<float>(dam)));
      } else if (tag == "Heart")
        zone(s.armorHeart);
      else if (tag == "Bird")
        zone(s.armorBird);
      else if (tag == "AutoPodium")
        zone(s.armorAutopodium);
      else if (tag == "WeakPoint" || tag == "Enemy") {
        // A kind without a weakness list falls back on body armour. With a list but no entry for
        // this node, the damage goes on without armour and the hit counts against the bot's whole
        // health.
        if (!s.Weaknesses) {
          zone(s.armorBody);
        } else if ((weakPoint = WeakPointNamed(stats, victim->Name()))) {
          // Here the scale comes before armour. Damage 40, scale 1.5, armour 20 and power 50 give
          // 60 + 10 - 20 = 50.
          dam = std::max(1, TruncToInt32(weakPoint->DamageScale * static_cast<float>(dam)) +
                                Percent(armorPower, weakPoint->Armor) - weakPoint->Armor);
          out.armor = weakPoint->Armor > 0;
        }
      } else {
        out.armor = false;
      }
      // A scale of 0 means not set and 1 changes nothing, so both skip the weapon look-up.
      if (hit.shooterIsPlayer && s.BazookaScaleDamage != 0 && s.BazookaScaleDamage != 1 && weapon &&
          ConfigDataHelper::IsShoreHoldSecondaryWeapon(weapon->Id))
        dam = TruncToInt32(s.BazookaScaleDamage * static_cast<float>(dam));
      // The floor of 1 was applied earlier, so a small scale may still bring the damage to 0: 1 at
      // 0.5 truncates to 0.
      dam = TruncToInt32(bot->totalDamageScale * static_cast<float>(dam));
      // A forecast made before the damage is dealt, because the bullet camera must start while the
      // bot still stands, and slow and poison go only to a bot that will survive.
      out.killed = weakPoint ? bot->IsBossDead(weakPoint, dam) : dam >= bot->Health;
      if (hit.shooterIsPlayer) {
        // Read before the damage, so the medals go by the place the bot held when it was hit.
        rank = BattleBoardRanks::PlaceOf(bot->Id(), false);
        const Ref<Korvane::ConfigData::Models::SkillSlow> slow = SocketI_GetSkillSlow.Call();
        const Ref<Korvane::ConfigData::Models::SkillPoison> poison = SocketI_GetSkillPoison.Call();
        if (out.killed) {
          cameraShown = stats && stats->IsABoss()
                            ? ShowBulletCam(hit.bulletEnd, stats->Id, hit.isSilense, hit.isMoreDamage, weapon)
                            : ShowBulletCam(hit.slot, hit.bulletEnd, true, hit.isSilense, hit.isMoreDamage, weapon);
        } else {
          if (slow) bot->BotTakeSlow(slow);
          if (poison) bot->BotTakePoison(poison, Bind<&PlayerShooter::BotDeadCallBack>(this));
        }
      }
      const int32_t shooter = hit.shooterIsPlayer ? kLocalPlayerId : hit.shooterID;
      if (weakPoint)
        bot->BotTakeDamage(weakPoint, kLocalPlayerId, dam, hit.bulletEnd, true);
      else
        bot->BotTakeDamage(hit.shooterIsPlayer, shooter, dam, true);
      // Checks the forecast against the real health, with the same test as for the player: 30 less
      // 45 leaves -15, and -15 + 45 is not below 0.
      if (bot->Health <= 0 && bot->Health + dam >= 0) {
        out.killed = true;
        // Clearing the id makes the revenge count once for this bot.
        if (PlayerManager::KillerId == bot->Id()) {
          PlayerManager::KillerId = -1;
          out.revenge = true;
        }
      }
      out.victimLevel = static_cast<uint8_t>(s.Level);
      result = true;
    }
  }
  // The bullet camera shows the hit itself.
  if (!cameraShown && bot && stats && weapon) DrawImpactBlood(hit.bulletEnd, stats->Type, false, hit.isBullet);
  // Everything below is for the player's hits that took effect, which also means `bot` is not null
  // from here on.
  if (!result || !hit.shooterIsPlayer) return result;
  SocketO_BulletDropHit.Publish(hit.bulletEnd);
  if (!out.isKillMySelf) ++HitChain;
  if (out.killed && out.isKillMySelf) {
    HitChain = HeadshotChain = EyeshotChain = HeartshotChain = 0;
  } else if (out.killed) {
    out.notCarry = bot->carry ? bot->carry->isNotCarry : false;
    out.botType = stats ? stats->Type : 0;
    out.killTop1 = rank == 0;
    StartCoroutine(ShowMedal(hit.target, hit.isPiercingDamage, out.isFriend, out.revenge, out.killTop1, rank == 1,
                             rank == 2, hit.slot, out.victimLevel));
  } else {
    // A hit that does not kill ends the chains of zone kills but keeps HitChain, which counts hits
    // in a row.
    HeadshotChain = EyeshotChain = HeartshotChain = 0;
  }
  // Damage beyond the health that was left is not counted: 50 dealt to a bot with 30 adds 30. The
  // shot's base damage goes in beside it.
  if (std::shared_ptr<BattleCounts> battle = Counts())
    battle->AddDamage(std::min(healthBefore, dam), TruncToInt32(damage));
  return true;
}

void PlayerShooter::HandleScore(bool isPlayer, bool canDealDamage, bool killed, int32_t dam, int32_t weaponId) {
  std::shared_ptr<BattleCounts> hold;
  BattleCounts* battle = KeptCounts(hold);
  // A killing shot is not recorded here at all, neither as a target hit nor for the weapon.
  if (!battle || killed) return;
  battle->AddShotTarget(canDealDamage);
  // Unless the target is a player the last three numbers are 0: a call with (false, true, false,
  // 80, 26) records weapon 26 with 0, 0, 0.
  battle->AddShot(weaponId, isPlayer ? 1 : 0, isPlayer && canDealDamage ? 1 : 0, isPlayer ? dam : 0);
}

// ---- pickups ------------------------------------------------------------------------------------

bool PlayerShooter::CheckPickup(int32_t& pickupUserId, const RaycastHit& hit) {
  // The collider's own link, read in place: no listener runs before the last read of it.
  const Ref<GameObject>& node = hit.collider->GetGameObject();
  // The node's own text, read in place: a Str made of it would copy it for every pellet.
  const std::string& tag = node->Tag();
  bool collected = false;
  if (tag == "Pickup") {
    Ref<RemoteWeapon> dropped = node->GetComponent<RemoteWeapon>();
    // An id of 0 stands for a node without a dropped weapon on it, and it is published all the
    // same.
    pickupUserId = dropped ? dropped->userId : 0;
    SocketO_PickupWeapon.Publish(pickupUserId);
    if (std::shared_ptr<BattleCounts> battle = Counts()) {
      battle->AddShotTarget(true);
      battle->UpdatePickup();
    }
  } else {
    pickupUserId = 0;
  }
  // Every pellet's hit comes here, and nearly none is a pickup: the root is looked up only for a
  // tag OnAutoPickup may collect.
  collected = (tag.starts_with(kAutoPickupTagStart) || tag.starts_with(kTutorialMarkerTagStart)) &&
              OnAutoPickup(tag, node->GetTransform()->Root()->GetGameObject(), 0);
  // With no sounds set nothing plays and no random number is drawn.
  if (collected && !SoundHitPickup.empty())
    SoundManager::PlaySound(
        SoundHitPickup[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(SoundHitPickup.size())))],
        1);
  // True only for the pickups collected at once. A "Pickup" node reports itself through
  // pickupUserId and the socket and gives false here.
  return collected;
}

// Each tag here starts with kAutoPickupTagStart or kTutorialMarkerTagStart, which a hit checks
// before it looks for the root.
bool PlayerShooter::OnAutoPickup(const Str& tag, const Ref<GameObject>& object, int32_t value) {
  if (tag == "bonushp")
    HandlePickupHP(object, false, value);
  else if (tag == "bonushp2")
    HandlePickupHP(object, true, value);
  else if (tag == "bonusrocket") {
    // An amount of 0 publishes nothing, though the node is gone by then and the tag still counts
    // as collected, so the sound plays.
    if (int32_t n = TakePickup(object, value)) {
      SocketO_PickupRockets.Publish(n);
      if (std::shared_ptr<BattleCounts> battle = Counts()) battle->UpdatePickupRocket();
    }
  } else if (tag == "bonusrocketelectric") {
    if (int32_t n = TakePickup(object, value)) SocketO_PickupRocketElectrics.Publish(n);
  } else if (tag == "bonusrocketslow") {
    if (int32_t n = TakePickup(object, value)) SocketO_PickupRocketSlows.Publish(n);
  } else if (tag == "bonusrocketexplosion") {
    if (int32_t n = TakePickup(object, value)) SocketO_PickupRocketExplosions.Publish(n);
  } else if (tag == "bonuscash")
    HandlePickupCash(object, value);
  else if (tag == "lightning1")
    HandlePickItemInTut(object, 1);
  else if (tag == "lightning2")
    HandlePickItemInTut(object, -1);
  else
    return false;
  return true;
}

namespace {
// Gives 0 when the node or its component is missing. TakePickup then grants nothing, while the
// health pickup goes on to its configured or built-in amounts.
int32_t CustomValueOf(const Ref<GameObject>& object) {
  Ref<ObjectPool_Pickup> pickup = object ? object->GetComponent<ObjectPool_Pickup>() : Ref<ObjectPool_Pickup>();
  return pickup ? pickup->CustomValue : 0;
}
void BackToPool(Ref<GameObject> object) {
  if (!object) return;
  // Without a pool the node is only hidden, so it cannot be hit again.
  if (Ref<ObjectPool> pool = ObjectPool::Instance())
    pool->PushToPool(object);
  else
    object->SetActive(false);
}
}  // namespace

void PlayerShooter::HandlePickupHP(const Ref<GameObject>& hitobj, bool bigHP, int32_t value) {
  if (hitobj) {
    // The node's amount must be read before it goes back to the pool, where it may be handed out
    // again. A value given by the caller wins over it.
    if (value == 0) value = CustomValueOf(hitobj);
    BackToPool(hitobj);
  }
  // The node's value and the configured range are percentages of this: 25 of a maximum of 200
  // heals 50. The last fallback is in plain points, and only there does bigHP matter.
  const float maxHealth = static_cast<float>(InfoExtensions::maxHealth);
  int32_t amount = 0;
  // The config is asked for only once its data is loaded; before that the built-in ranges apply.
  Ref<M::PVEConfig> pve = ConfigDataHelper::data ? ConfigDataHelper::GetPVEConfig() : Ref<M::PVEConfig>();
  if (value != 0)
    amount = TruncToInt32(static_cast<float>(value) / 100.0f * maxHealth);
  else if (pve && pve->ShoreHoldHPDrop)
    amount = TruncToInt32(
        static_cast<float>(BattleRandom::Source().Range(pve->ShoreHoldHPDrop->Min, pve->ShoreHoldHPDrop->Max)) /
        100.0f * maxHealth);
  else
    amount = bigHP ? BattleRandom::Source().Range(50, 60) : BattleRandom::Source().Range(20, 30);
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    medals->ShowMedal(MedalType::PickHealthKit, true, 0, amount, 0, 0, Str(""));
  if (std::shared_ptr<BattleCounts> battle = Counts()) battle->AddShotTarget(true);
  InfoExtensions::HealthRegen(static_cast<float>(amount));
}

// Shared by the rocket kinds. It returns the amount and leaves publishing to the caller, since
// each kind has its own socket. The medal and the count are skipped for an amount of 0.
int32_t PlayerShooter::TakePickup(const Ref<GameObject>& obj, int32_t value) {
  if (obj) {
    if (value == 0) value = CustomValueOf(obj);
    BackToPool(obj);
  }
  if (value != 0) {
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
      medals->ShowMedal(MedalType::PickupRocket, true, 0, value, 0, 0, Str(""));
    if (std::shared_ptr<BattleCounts> battle = Counts()) battle->AddShotTarget(true);
  }
  return value;
}

void PlayerShooter::HandlePickupCash(const Ref<GameObject>& hitobj, int32_t value) {
  if (hitobj) {
    if (value == 0) value = CustomValueOf(hitobj);
    // Published while the node still stands where it was hit, because the position is read from
    // it. Without a node no cash is published, but the medal, the count and the analytics event
    // still follow.
    SocketO_PickupCash.Publish(hitobj->GetTransform()->Position(), value);
    BackToPool(hitobj);
  }
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    medals->ShowMedal(MedalType::PickFarmCash, true, 0, 0, value, 0, Str(""));
  if (std::shared_ptr<BattleCounts> battle = Counts()) battle->AddShotTarget(true);
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::PickupCash);
}

void PlayerShooter::HandlePickItemInTut(const Ref<GameObject>& hitobj, int32_t direction) {
  // Tutorial markers are hidden rather than pooled. The direction, 1 or -1 from OnAutoPickup, goes
  // on to listeners through the medal manager and is dropped when there is none.
  if (hitobj) hitobj->SetActive(false);
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    medals->SocketO_PickupItemInTut.Publish(direction);
}

void PlayerShooter::OnPickupBooster(int32_t boosterType, int32_t amount) {
  // Other booster types are ignored without a message.
  if (boosterType == 2)
    SocketO_PickupHealthKits.Publish(amount, true);
  else if (boosterType == 3)
    SocketO_PickupFinders.Publish(amount, true);
  else if (boosterType == 5)
    SocketO_PickupBandages.Publish(amount, true);
}

void PlayerShooter::OnPickupAmmo(int32_t itemId, int32_t amount) {
  // These three items are given out as rockets; every other id counts as grenades, so a new rocket
  // item has to be added here.
  if (itemId == 22 || itemId == 25 || itemId == 28)
    SocketO_PickupRockets.Publish(amount);
  else
    SocketO_PickupGrenades.Publish(amount);
}
