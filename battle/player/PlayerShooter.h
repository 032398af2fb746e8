#pragma once
// The local player's hitscan shooting: one camera ray per pellet with random spread, the hit
// zone by the collider's tag, the enemy's armour against the weapon's piercing, the damage entry
// of the bot, the battle statistics, and the pickups a shot touches. The weapons decide when a
// shot happens; explosions reuse the hit routine. Main loop only.
#include <cstdint>
#include <vector>

#include "base/Seam.h"
#include "battle/MessageKinds.h"
#include "battle/player/RigLinks.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

class BotNetwork;
class LocalWeapon;
class PlayerInventory;

// The kill feed's score line for the player's last kill. Served by the battle screen's kill feed;
// with none there is no line to show.
class KillFeedScore : public Seam<KillFeedScore> {
 public:
  virtual ~KillFeedScore() = default;
  virtual void SetScore(int32_t score) = 0;
  // Whether the line may show the score.
  virtual void SetShown(bool canShow) = 0;
};

class PlayerShooter : public Component, public BattleMessageKinds {
 public:
  using Weapon = Korvane::ConfigData::Models::Weapon;
  using WeaponData = Korvane::ConfigData::Models::WeaponData;
  using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;

  // What one hit did, for the caller.
  struct HitOutcome {
    bool isKillMySelf = false;
    bool killed = false;
    bool isFriend = false;
    bool armor = false;
    bool killTop1 = false;
    uint8_t victimLevel = 1;
    bool notCarry = true;
    int32_t botType = 0;
    bool revenge = false;
  };
  // What a hit is, from the caller.
  struct HitRequest {
    int32_t dam = 0;
    int32_t damReliability = 0;
    Ref<Collider> target;
    bool isPiercingDamage = false;
    DamageSlot slot = DamageSlot::Body;
    Ref<Weapon> weapon;
    Vector3 bulletEnd;
    bool killLocal = false;
    bool shooterIsPlayer = true;
    int32_t shooterID = -1;
    bool isSniper = true;
    bool isSilense = false;
    bool isMoreDamage = false;
    int32_t PiercingArmorPower = 0;
    bool isBullet = true;
  };

  std::vector<AudioClipRef> SoundHitPickup;
  float force = 500;
  float damage = 50;
  float range = 100;
  int32_t PiercingArmorPower = 0;
  int maskWall = 0;
  int maskBody = 0;
  int32_t projectilecount = 1;
  Ref<Transform> cameraTransform;
  Ref<Transform> currentmuzzle;
  Ref<GameObject> impactShoreHold;
  Ref<GameObject> impactblood;
  // The impacts of the bonus plane's bullet effects: Break, Electric, Fire.
  std::vector<Ref<GameObject>> impactEffect;
  Ref<PlayerInventory> playerinventory;
  float ThermalRemain = 0;
  float ThermalPickupRemain = 0;
  // Thermal vision is on; the scene had fog when it was switched on.
  bool IsUsingThermal = false;
  bool sceneUsingFog = false;
  Ref<Transform> HeadTransform;
  int32_t HitChain = 0;
  int32_t HeadshotChain = 0;
  int32_t EyeshotChain = 0;
  int32_t HeartshotChain = 0;
  int32_t BirdshotChain = 0;
  bool aimClick = false;
  int32_t moreDamage = 0;
  // Kills within this many seconds of the last one chain.
  float killChainTimeout = 10;
  int32_t killChain = 0;
  float lastKillTime = 0;
  // Places a bullet-camera round at the screen centre when there is no muzzle.
  Ref<Camera> MainCamera;
  // The bullet camera's rounds: by damage boost (5, 10), else by the weapon's fly type (1 to 3),
  // each with a look for weapon skills that add damage (the "2" ones).
  Ref<GameObject> line5prefab, line10prefab, lineprefab, lineprefab2, line2prefab, line2prefab2, line3prefab,
      line3prefab2;
  // Battle time of the last bullet camera of an ordinary kill (0: none yet).
  float TimeShow = 0;
  // Where a silenced weapon's round starts, under the muzzle.
  Vector3 silenceOffset{-0.4f, 0, 0};

  Void<int32_t> SocketO_PickupWeapon;
  Value<Ref<WeaponData>> SocketI_WeaponData;
  Void<Vector3, int32_t> SocketO_PickupCash;
  Void<int32_t, bool> SocketO_PickupHealthKits;
  Void<int32_t, bool> SocketO_PickupBandages;
  Void<int32_t, bool> SocketO_PickupFinders;
  Void<int32_t> SocketO_PickupRockets;
  Void<int32_t> SocketO_PickupRocketExplosions;
  Void<int32_t> SocketO_PickupRocketSlows;
  Void<int32_t> SocketO_PickupRocketElectrics;
  Void<int32_t> SocketO_PickupGrenades;
  Void<int32_t> SocketO_Pickup5Damage;
  Void<int32_t> SocketO_Pickup10Damage;
  Void<int32_t> SocketO_PickupHeadArmor;
  Void<int32_t> SocketO_PickupBodyArmor;
  Void<int32_t> SocketO_PickupRHArmor;
  Void<int32_t> SocketO_PickupRBArmor;
  Void<int32_t> SocketO_PickupWallPiercing;
  Void<int32_t> SocketO_PickupArmorPiercing;
  Void<int32_t, int32_t> SocketO_PickupTicket;
  // The weapon's skills; the battle rig gives them no owner, so no skill applies there.
  Query<Ref<Korvane::ConfigData::Models::SkillPoison>> SocketI_GetSkillPoison;
  Query<Ref<Korvane::ConfigData::Models::SkillSlow>> SocketI_GetSkillSlow;
  Query<float> SocketI_GetSkillExplosion;
  Query<float> SocketI_GetDamageScale;
  Query<int32_t> SocketI_GetMoreDamage;
  Query<int32_t> SocketI_GetWallPiercing;
  Query<int32_t> SocketI_GetArmorPiercing;
  Query<float> SocketI_GetInaccuracy;
  Void<> SocketO_Fire;
  Void<int32_t> SocketO_CheckFire;
  Void<Vector3> SocketO_ShowEndPoint;
  Call<bool> SocketO_Aim;
  Call<Ref<Transform>> SocketO_RotateTowards;
  Call<Ref<WeaponData>> SocketO_WeaponChanged;
  Query<Ref<PlayerShooter>> SocketO_GetPlayerShooter;
  Void<float> SocketO_RocketLauncherFire;
  Void<Vector3> SocketO_BulletDropHit;
  Void<float> SocketO_UpdateThermal;
  Query<Ref<Transform>> SocketI_GetLegal;
  Void<> SocketO_OnEndRocketBuster;
  Call<bool> SocketO_ToggleThermal;
  Call<float> SocketO_PickupThermal;
  Call<DamageSlot, Ref<Collider>> SocketO_ShowBulletCam;

  // Thermal vision clears the scene's fog while it is on and gives it back when switched off.
  void ToggleThermal(bool on);
  // Thermal time from a pickup, added to the weapon's; the screen counts it down.
  void OnPickupThermal(float time);

  // The rocket effect of a rocket pickup: 30 s of Electricity, Frozen or Flame on the player's
  // rockets (stored as the effect's number: 0 none, 1 electricity, 2 frozen, 3 flame).
  float EffectTime = 0;
  int32_t effectType = 0;
  void OnGetRocketElectrics(int32_t timeEffective);
  void OnGetRocketSlows(int32_t timeEffective);
  void OnGetRocketExplosions(int32_t timeEffective);
  // The running rocket effect, or 0 once its time is spent.
  int32_t GetCurrentEffect() const { return EffectTime > 0 ? effectType : 0; }

  // A shot was fired (the fire cycle's announcement).
  void FireEvent();
  void FireEvent(float time) { SocketO_RocketLauncherFire.Publish(time); }
  // One shot of `projectileHave` pellets (below 1: the weapon's pellet count).
  void Fire(float inaccuracy, const Ref<Weapon>& weapon, bool silence, int32_t projectileHave);
  // One pellet along the camera with its own spread.
  void FireBullet(float inaccuracy, const Ref<Weapon>& weapon, bool silence);
  // One bullet whose flight the caller traced (a bullet-drop round at its landing): its hit, whether
  // it stopped on a wall, whether it may deal damage and where it ended. A `bulletEnd` of (0, 0, 0)
  // is the own-ray pellet above.
  void FireBullet(float inaccuracy, const Ref<Weapon>& weapon, bool silence, const RaycastHit& raycastHit,
                  bool IsHitWall, bool canDealDamage, Vector3 bulletEnd);
  // Applies one hit; true when it damaged an enemy.
  bool HandleHit(const HitRequest& hit, HitOutcome& out);
  // The medal task of a kill: keeps the kill chain and the zone chains and leaves the kill feed's
  // score for this kill in the battle screen. Waits while the bullet camera is on.
  Routine ShowMedal(Ref<Collider> m_TargetCollider, bool isPiercingDamage, bool isFriend, bool isRevenger,
                    bool killTop1, bool killTop2, bool killTop3, DamageSlot slot, int32_t victimLevel);
  // The poison skill's death callback: the medal task of a poison kill.
  void BotDeadCallBack(const Ref<BotNetwork>& botNetwork);
  // Kill-mark and medal display hooks: this battle shows neither, the mark lasts one frame.
  using MedalType = Korvane::ConfigData::Enums::MedalType;
  Routine ShowKillMark(MedalType medalType, bool isShow, MedalType medalType2);
  void ShowMedal(MedalType medalType, bool showMedal, float bonusScore, int32_t distance, int32_t victimLevel,
                 int32_t damage);
  // The bullet camera for a kill of the player's shot: true when a round was started. The ordinary
  // form keeps to one camera per configured interval and to the configured distances; a boss kill
  // is followed whenever the weapon and the distance allow it.
  bool ShowBulletCam(DamageSlot slot, Vector3 endPoint, bool isBot, bool isSilence, bool isMoreDamage,
                     const Ref<Weapon>& weapon);
  bool ShowBulletCam(Vector3 endPoint, int32_t botId, bool isSilence, bool isMoreDamage, const Ref<Weapon>& weapon);
  // Switches the bullet camera on and sends a round from the muzzle (or the screen centre) to the
  // target; false, with the camera left off, when there is no round to send.
  bool DrawBulletTrail(Vector3 target, bool silence, bool isMoreDamage, int32_t botId, int32_t flyType);
  Ref<GameObject> GetPrefabByType(int32_t moreDamage, int32_t flyType, bool isMoreDamage) const;
  // The command to follow a collider: the interval starts over and a camera without a weapon is
  // asked for, which is refused.
  void OnShowBulletCam(DamageSlot slot, const Ref<Collider>& collider);
  // Records one pellet in the battle statistics.
  void HandleScore(bool isPlayer, bool canDealDamage, bool killed, int32_t dam, int32_t weaponId);
  // A pooled impact where a shot stopped on a wall, facing the player; none on surfaces that take
  // no mark or beyond 300 without aiming.
  void DrawDecal(const RaycastHit& hit, Vector3 bulletEnd);
  // A pooled impact where a bullet hit an enemy: blood on flesh kinds away from weak points, the
  // ordinary impact otherwise.
  void DrawImpactBlood(Vector3 hit, int32_t botType, bool IsWeekPoint, bool isBullet);
  // The impact variant of the running bonus bullet effect, or the given one.
  Ref<GameObject> ChangeEffect(const Ref<GameObject>& OldEffect) const;
  // The active weapon's shot values.
  void UpdateData(float damage, float range, float force, int32_t projectileCount, float thermalTime,
                  float projectileDelay, int32_t piercingArmorPower);
  // Hands back the remaining thermal time.
  void UpdateData(float& thermalTime) const { thermalTime = ThermalRemain; }
  // The first weapon's impact templates.
  void OnInitWeapon(const Ref<LocalWeapon>& weapon);
  void OnAim(bool on);
  void RotateTowards(const Ref<Transform>& obj);
  Ref<PlayerShooter> GetPlayerShooter();
  // A shot's hit on a pickup: the pickup's message, the statistics, the pool. True when collected.
  bool CheckPickup(int32_t& pickupUserId, const RaycastHit& hit);
  // The tag dispatch: true when the tag names a pickup. Also the drop manager's AutoPickup listener.
  bool OnAutoPickup(const Str& objTag, const Ref<GameObject>& pickupObject, int32_t value);
  void OnPickupTicket(int32_t itemId, int32_t amount) { SocketO_PickupTicket.Publish(itemId, amount); }
  void OnPickupBooster(int32_t boosterType, int32_t amount);
  void OnPickupAmmo(int32_t itemId, int32_t amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<Korvane::ConfigData::Models::BulletTrailConfig> BulletCamConfig(Vector3 endPoint, const Ref<Weapon>& weapon,
                                                                      float& distance) const;
  void StartRocketEffect(int32_t effect);
  void HandlePickupHP(const Ref<GameObject>& hitobj, bool bigHP, int32_t value);
  // Rockets of a kind: the object back to the pool, the amount it carried.
  int32_t TakePickup(const Ref<GameObject>& obj, int32_t value);
  void HandlePickupCash(const Ref<GameObject>& hitobj, int32_t value);
  void HandlePickItemInTut(const Ref<GameObject>& hitobj, int32_t direction);
  // The drop manager heard while enabled.
  Ref<Component> dropManager_;
};
