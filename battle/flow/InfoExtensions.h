#pragma once
// The local player's battle state: health, the last shooter, the zone of the last hit and a
// protection window after a respawn, kept as a small property dictionary. After every change the
// whole dictionary is handed to the battle client, which turns it into a health-change event.
// Main loop only.
#include <cstdint>
#include <map>
#include <string>

#include "base/Seam.h"
#include "config/gen/Forward.h"
#include "framework/Delegate.h"

// The help a player near death gets: a share of the damage taken. Served by the player's
// near-death controller; with none there is no help.
class NearDeathHelp : public Seam<NearDeathHelp> {
 public:
  virtual ~NearDeathHelp() = default;
  virtual bool Helping() = 0;
  // The share of a hit's damage taken at this share of full health (0..1).
  virtual float GetPercentDamageGet(float currentPercentHp) = 0;
};

// Shooter marks stored under "s".
enum class KilledBy : int8_t {
  Win = -21,
  Wins = -20,
  EndGame = -30,
  Flame = -40,
  KillMyself = -5,
  Lightning = -10,
  ErrorHit = -11,
};

// The keys of the player's property dictionary.
struct PunPlayerInfos {
  static constexpr const char* PlayerHealthProp = "h";
  static constexpr const char* PlayerShootProp = "s";
  static constexpr const char* DamageSlotProp = "d";
  static constexpr const char* PlayerKillProp = "k";
  static constexpr const char* PlayerDeathProp = "k1";
};

// Keys in the order first written; values are whole numbers (the slot as its number).
using PlayerProperties = std::map<std::string, int32_t>;

class InfoExtensions {
 public:
  using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;
  using KilledAction = VelmorFW::EventDriven::Delegate<void()>;
  using Publisher = VelmorFW::EventDriven::Delegate<void(const PlayerProperties&)>;

  static inline int32_t maxHealth = 100;
  static inline float protectedTime = 0;
  static inline PlayerProperties CustomProperties;

  static std::string GetNickName();
  static int32_t GetLevel();
  static int32_t GetRankPoint();
  static int32_t GetLocalPlayerID() { return 1; }

  static void SetDefaultStats(int32_t health, bool live);
  // Hands the dictionary to the battle client (nobody is told while none is there).
  static void SetCustomProperties();
  static void Respawn(float percent);
  static void SetProtect(float time);
  static void HealthRegen(float amount);
  static int32_t GetHealth();
  static int32_t GetDeath();
  static int32_t LocalDeath() { return GetDeath(); }
  static void TakeDamage(int32_t shooterId, int32_t amount, DamageSlot damageSlot, KilledAction killedAction);
  static void ForceTakeDamage(int32_t shooterId, int32_t amount, DamageSlot damageSlot, KilledAction killedAction);
  static DamageSlot GetDamageSlot();
  static int32_t GetShooterId();
  static void LocalWin();
  static void LocalTakeDamage(int32_t shooterId, int32_t amount, DamageSlot slot);
  static int32_t GetKill();
  static bool IsDead();

  // The battle client registers where the dictionary goes; an empty one drops publishes.
  static void SetPublisher(Publisher publisher) { publisher_ = std::move(publisher); }
  static void ClearPublisher(const Publisher& publisher) {
    if (publisher_ == publisher) publisher_ = Publisher();
  }
  // A new battle starts from the initial values.
  static void Reset();

 private:
  static void Write(const char* key, int32_t value) { CustomProperties[key] = value; }
  static int32_t Read(const char* key, int32_t absent);
  static inline Publisher publisher_;
};
