#include "battle/flow/PlayerManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/hud/UIControlLinks.h"
#include "battle/hud/UIManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/player/InfoExtensions.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInfo.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/physics/CharacterController.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;

void PlayerManager::Awake() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    player->PvPWin = false;
    player->PvEWin = false;
  }
  LocalPlayerKilledBy = "";
  KillerId = -1;
  // The battle screen's panels are linked to each other before the player manager links to them.
  hub_ = GetComponent<UIManager>();
  if (hub_) hub_->HandleUITime();
}

void PlayerManager::OnEnable() {
  // The scene wakes object by object: the main mode may not have woken yet.
  mode_ = FindObjectOfType<ShoreHold::ModeShoreHoldManager>(true);
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    // The main mode takes its turret position and round 0 before the player is made.
    if (mode_) client->OnJoinedBattle.AddListener(Bind<&JoinCall::Call>(&mode_->SocketO_OnJoinedBattle));
    client->OnJoinedBattle.AddListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    client->OnHealthChanged.AddListener(Bind<&PlayerManager::OnHealthChanged>(this));
    linked_ = true;
  }
  if (mode_) SocketO_LocalSpawn.AddListener(Bind<&SpawnCall::Call>(&mode_->SocketO_LocalSpawn));
  if (hub_) SocketO_LocalSpawn.AddListener(Bind<&SpawnCall::Call>(&hub_->SocketO_LocalPlayerSpawn));
  LinkGameOver(true);
}

void PlayerManager::LinkGameOver(bool link) {
  // The main mode's game-over screen reads the kills, the time and the round from the main mode.
  if (link) gameOver_ = FindObjectOfType<UIGameOverShoreHold>(true);
  if (!mode_ || !gameOver_) return;
  using Mode = ShoreHold::ModeShoreHoldManager;
  if (link) {
    gameOver_->SocketI_GetTotalBotKilled.Register(
        Bind<&Mode::Query<Mode::KillTable>::Call>(&mode_->SocketO_GetTotalBotKilled));
    gameOver_->SocketI_GetTime.Register(Bind<&Mode::Query<int32_t>::Call>(&mode_->SocketO_GetTime));
    gameOver_->SocketI_GetRound.Register(
        Bind<&Mode::Query<std::pair<int32_t, int32_t>>::Call>(&mode_->SocketO_GetRound));
    return;
  }
  gameOver_->SocketI_GetTotalBotKilled.UnRegister();
  gameOver_->SocketI_GetTime.UnRegister();
  gameOver_->SocketI_GetRound.UnRegister();
  gameOver_ = nullptr;
}

void PlayerManager::OnDisable() {
  LinkGameOver(false);
  if (mode_) SocketO_LocalSpawn.RemoveListener(Bind<&SpawnCall::Call>(&mode_->SocketO_LocalSpawn));
  if (hub_) SocketO_LocalSpawn.RemoveListener(Bind<&SpawnCall::Call>(&hub_->SocketO_LocalPlayerSpawn));
  if (linked_) {
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
      if (mode_) client->OnJoinedBattle.RemoveListener(Bind<&JoinCall::Call>(&mode_->SocketO_OnJoinedBattle));
      client->OnJoinedBattle.RemoveListener(Bind<&PlayerManager::OnJoinedBattle>(this));
      client->OnHealthChanged.RemoveListener(Bind<&PlayerManager::OnHealthChanged>(this));
    }
  }
  mode_ = nullptr;
  linked_ = false;
}

void PlayerManager::OnDestroy() {
  // The references go with the player they name.
  if (!myPlayer || !_localPlayer) {
    myPlayer = nullptr;
    _localPlayer = nullptr;
  }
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
  // A gun position: the body does not walk.
  if (_localPlayer && _localPlayer->PlayerController) {
    _localPlayer->PlayerController->SetEnabled(false);
    if (Ref<CharacterController> body = player->GetComponent<CharacterController>()) body->SetCenter(Vector3::Zero());
  }
  LocalAddListener(_localPlayer);
}

void PlayerManager::LocalAddListener(const Ref<LocalPlayer>& lc) {
  if (!lc) return;
  UIControlLinks::Connect(lc);
  // The battle screen's panels link here as they join the scene; a scene without them still plays.
  SocketO_LocalSpawn.Publish(myPlayer);
  Config::IsPlayed = true;
}

Str PlayerManager::AccountLabel() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return Str("");
  return Str("Lv." + std::to_string(player->AccountLevel) + " " + std::string(player->AccountName.ValueOr("")));
}

void PlayerManager::OnHealthChanged(const Netwrok::HealthChangeEvent& e) {
  try {
    Ref<Transform> victim, shooter;
    bool dead = true;
    Ref<LocalPlayer> local = _localPlayer;
    if (myPlayer && local && local->PlayerInfo) {
      const int32_t id = local->PlayerInfo->SocketO_PlayerID.Get();
      if (id == e.shooterId) shooter = myPlayer;
      if (id == e.victimId && local->PlayerHealth) {
        const int32_t previous = local->PlayerHealth->SocketO_HealthValue.Get();
        victim = e.currentHealth < previous ? myPlayer : Ref<Transform>();
        local->PlayerHealth->UpdateHealth(e.shooterId, e.currentHealth);
        dead = local->PlayerHealth->SocketO_IsDead.Get();
      }
    }
    Ref<BotManager> bots = BotManager::Instance();
    if (e.currentHealth < 1) {
      if (!victim) return;
      Str killer = "";
      int32_t weapon = 0;
      if (shooter && shooter == myPlayer) {
        killer = AccountLabel();
        if (Ref<ExtendedPlayerData> player = Config::PlayerData) weapon = player->GetCurrentWeaponId();
      } else if (e.shooterId >= 1 && bots) {
        Ref<BotNetwork> bot = bots->GetBotNetwork(e.shooterId);
        if (!bot) return;
        if (bot->Profile) {
          weapon = bot->Profile->Weapon;
          killer = bot->Profile->Name;
        }
      }
      if (Ref<Korvane::ConfigData::Models::Weapon> record =
              ConfigDataHelper::data ? ConfigDataHelper::GetWeaponById(weapon) : nullptr) {
        LocalPlayerKilledBy = record->Name;
        WeaponId = weapon;
        KillerId = e.shooterId;
      }
      if (e.shooterId != static_cast<int32_t>(KilledBy::Wins)) {
        BattleActivity entry;
        entry.shooter = killer;
        entry.weaopnId = weapon;
        entry.victim = AccountLabel();
        entry.isHeadShot = e.damageSlot == DamageSlot::Head || e.damageSlot == DamageSlot::WallHead;
        entry.distance = 1;
        entry.isDead = dead;
        SocketO_BattleActivity2.Publish(entry);
      }
      return;
    }
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if ((!shooter || shooter == myPlayer) && player && player->IsPVEMode() && bots) {
      Ref<BotNetwork> bot = bots->GetBotNetwork(e.shooterId);
      if (!bot) return;
      shooter = bot->GetTransform();
    }
    if (victim && victim == myPlayer) SocketO_PlayerBeShot.Publish(victim, shooter);
  } catch (const std::exception&) {
    // A failing notice publishes nothing further.
  }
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
