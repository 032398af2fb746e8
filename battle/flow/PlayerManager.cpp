#include "battle/flow/PlayerManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/result/PlayerStats.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

void PlayerManager::Awake() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    player->PvPWin = false;
    player->PvEWin = false;
  }
  LocalPlayerKilledBy = "";
  KillerId = -1;
}

void PlayerManager::OnEnable() {
  // The scene wakes object by object: the main mode may not have woken yet.
  mode_ = FindObjectOfType<ShoreHold::ModeShoreHoldManager>(true);
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    // The main mode takes its turret position and round 0 before the player is made.
    if (mode_) client->OnJoinedBattle.AddListener(Bind<&JoinCall::Call>(&mode_->SocketO_OnJoinedBattle));
    client->OnJoinedBattle.AddListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    linked_ = true;
  }
  if (mode_) SocketO_LocalSpawn.AddListener(Bind<&SpawnCall::Call>(&mode_->SocketO_LocalSpawn));
}

void PlayerManager::OnDisable() {
  if (mode_) SocketO_LocalSpawn.RemoveListener(Bind<&SpawnCall::Call>(&mode_->SocketO_LocalSpawn));
  if (linked_) {
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
      if (mode_) client->OnJoinedBattle.RemoveListener(Bind<&JoinCall::Call>(&mode_->SocketO_OnJoinedBattle));
      client->OnJoinedBattle.RemoveListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    }
  }
  mode_ = nullptr;
  linked_ = false;
}

void PlayerManager::OnJoinedBattle(bool) { SpawnOnNetwork(); }

Ref<GameObject> PlayerManager::GetLocalPlayerPrefab() { return Resources::Load("Player/LocalPlayer"); }

Vector3 PlayerManager::SpawnPosition() const {
  Ref<GameObject> markers = GameObject::Find("TurretSpawnPoints");
  if (!markers || markers->GetTransform()->ChildCount() == 0) return Vector3::Zero();
  int index = ConfigDataHelper::TurretIndex;
  Ref<Transform> t = markers->GetTransform();
  return t->GetChild(index >= 0 && index < t->ChildCount() ? index : 0)->Position();
}

void PlayerManager::SpawnOnNetwork() {
  PlayerStats::Begin();
  localPlayer = GetLocalPlayerPrefab();
  if (!localPlayer) return;
  Ref<GameObject> player = Instantiate(localPlayer, SpawnPosition(), Quaternion::Identity());
  _localPlayer = player->GetComponent<LocalPlayer>();
  myPlayer = player->GetTransform();
  SocketO_LocalSpawn.Publish(myPlayer);
  // The battle HUD starts the bots once the player stands in the battle; until it lands, the
  // player manager does.
  if (Ref<BotManager> bots = BotManager::Instance()) bots->OnJoinedBattle();
}

std::vector<Ref<Transform>> PlayerManager::GetPlayerByTransform() { return {myPlayer}; }

bool PlayerManager::IsPlayer(const Ref<Transform>& node) { return node && myPlayer && node.Get() == myPlayer.Get(); }

void PlayerManager::Reset() {
  myPlayer = nullptr;
  _localPlayer = nullptr;
  LocalPlayerKilledBy = "";
  WeaponId = 0;
  KillerId = -1;
}
