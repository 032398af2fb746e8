#pragma once
// The battle scene's component that creates the local player when the battle is joined and keeps
// the references to it that the rest of the battle uses (the target of every enemy). Until the
// battle HUD lands, it also starts the bots once the player stands in the battle.
#include <vector>

#include "battle/player/LocalPlayer.h"
#include "engine/loop/Engine.h"
#include "framework/TED_VoidMessage.h"

class PlayerManager : public Component {
 public:
  static inline Ref<Transform> myPlayer;
  static inline Ref<LocalPlayer> _localPlayer;
  static inline Str LocalPlayerKilledBy = "";
  static inline int32_t WeaponId = 0;
  static inline int32_t KillerId = -1;

  Ref<GameObject> localPlayer;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<Transform>> SocketO_LocalSpawn;

  void OnJoinedBattle(bool newRoom);
  void SpawnOnNetwork();
  static Ref<GameObject> GetLocalPlayerPrefab();
  static Ref<LocalPlayer> GetLocalPlayer() { return _localPlayer; }
  // The players bots can target: the local player alone.
  static std::vector<Ref<Transform>> GetPlayerByTransform();
  static bool IsPlayer(const Ref<Transform>& node);
  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Where the player stands: the scene's marker of the level's turret position.
  Vector3 SpawnPosition() const;
  bool linked_ = false;
};
