#include "battle/flow/PlayerManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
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
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    client->OnJoinedBattle.AddListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    linked_ = true;
  }
}

void PlayerManager::OnDisable() {
  if (!linked_) return;
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->OnJoinedBattle.RemoveListener(Bind<&PlayerManager::OnJoinedBattle>(this));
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
