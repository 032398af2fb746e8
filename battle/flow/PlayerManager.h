#pragma once
// The battle scene's component that creates the local player when the battle is joined, links
// the player's rig to the battle screen's panels that the scene has, turns the battle client's
// health notices into the rig's health, kill-feed entries and player-was-shot events, and keeps
// the references to the player that the rest of the battle uses (the target of every enemy).
// As it wakes it has the battle HUD hub beside it link the panels first.
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_VoidMessage.h"

class LocalPlayer;
namespace ShoreHold {
class ModeShoreHoldManager;
}
class UIGameOverShoreHold;
class UIManager;

namespace Netwrok {
struct HealthChangeEvent;
}

// One kill-feed entry.
struct BattleActivity {
  Str shooter;
  int32_t weaopnId = 0;
  Str victim;
  bool isHeadShot = false;
  int32_t distance = 1;
  bool isDead = false;
};

class PlayerManager : public Component {
 public:
  static inline Ref<Transform> myPlayer;
  static inline Ref<LocalPlayer> _localPlayer;
  static inline Str LocalPlayerKilledBy = "";
  static inline int32_t WeaponId = 0;
  static inline int32_t KillerId = -1;

  Ref<GameObject> localPlayer;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<Transform>> SocketO_LocalSpawn;
  VelmorFW::EventDriven::TED_VoidMessage<BattleActivity> SocketO_BattleActivity2;
  // The victim, and the shooter when it is known.
  VelmorFW::EventDriven::TED_VoidMessage<Ref<Transform>, Ref<Transform>> SocketO_PlayerBeShot;

  void OnJoinedBattle(bool newRoom);
  // The battle scene has no tutorial manager of its own: always false.
  bool GetTutorialManager() const { return false; }
  void SpawnOnNetwork();
  // Links the rig to the battle screen; nothing for an empty rig.
  void LocalAddListener(const Ref<LocalPlayer>& lc);
  void OnHealthChanged(const Netwrok::HealthChangeEvent& e);
  static Ref<GameObject> GetLocalPlayerPrefab();
  static Ref<LocalPlayer> GetLocalPlayer() { return _localPlayer; }
  // The players bots can target: the local player alone.
  static std::vector<Ref<Transform>> GetPlayerByTransform();
  static bool IsPlayer(const Ref<Transform>& node);
  static void Reset();
  // The player's name in kill reports: "Lv." + level + " " + nickname.
  static Str AccountLabel();
  // The player's name in kill reports: "Lv." + level + " " + nickname.

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using JoinCall = VelmorFW::EventDriven::TED_CallMessage<bool>;
  using SpawnCall = VelmorFW::EventDriven::TED_CallMessage<Ref<Transform>>;
  // The battle's wiring links the main mode, its game-over screen and the hub through these.
  friend struct PlayerManagerWiring;
  bool linked_ = false;
  Ref<ShoreHold::ModeShoreHoldManager> mode_;
  Ref<UIGameOverShoreHold> gameOver_;
  Ref<UIManager> hub_;
};
