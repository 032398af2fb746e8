#pragma once
// The local player's life: the last health the battle state reported, the hurt and death sounds,
// death with the killer's id, revival, and burning over time. Health values only ever come from
// the battle state (the player manager forwards its changes to UpdateHealth). Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/player/RigLinks.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class PlayerHealth : public Component, public BattleMessageKinds {
 public:
  // Position 0 is the burning sound.
  std::vector<AudioClipRef> SoundTurretTakeDamage;
  std::vector<AudioClipRef> SoundDead;
  int32_t maxHealth = 100;
  int32_t currentHealth = 100;
  bool isDead = false;
  int32_t shooterId = 0;

  Value<int32_t> SocketO_HealthValue;
  Value<bool> SocketO_IsDead;
  Void<int32_t> SocketO_HealthChange;
  Call<> SocketO_OutOfRescue;
  Void<bool> SocketO_Dead;
  Void<bool> SocketO_DBNO;
  Void<int32_t> SocketO_KilledBy;
  Call<> SocketO_Moving;
  Call<int32_t> SocketO_NewRound;
  Void<std::string> SocketO_Warning;

  // Every health change of the battle state, with its shooter id.
  virtual void UpdateHealth(int32_t shooterId, int32_t newHealth);
  virtual void OnOutOfRescue();
  // Announces every change.
  virtual bool ConditionPublish(int32_t shooterId);
  // `health` damage per second for `time` seconds (a started second counts), through the battle state.
  void OnTakeDamageFlame(int32_t shooterId, int32_t health, float time);
  // Alive and full again for a new round of the versus modes.
  void OnNewRound(int32_t round);

  int32_t GetHealth() { return currentHealth; }
  void SetHealth(int32_t value) { currentHealth = value; }
  bool GetDead() { return isDead; }
  void OnMoving() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayHurtSound();
  Routine Burn(int32_t shooter, int32_t health, float time);
};
