/*
 * Spawns the local player when the battle is joined, then turns health notices into kill-feed
 * entries or shot events. OnEnable subscribes to the client, the join leads through SpawnOnNetwork
 * to LocalAddListener, and OnHealthChanged works with the static player references set on that
 * path. OnDisable undoes the subscriptions. The statics outlive the component: OnDestroy drops the
 * references only once the player is gone, while Reset clears them at once.
 */
#include "battle/flow/PlayerManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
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
  if (std::shared_ptr<PlayerManagerLinks> links = PlayerManagerLinks::Current()) links->Awake(*this);
}

void PlayerManager::OnEnable() {
  std::shared_ptr<PlayerManagerLinks> links = PlayerManagerLinks::Current();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  // JoinFirst runs before this component's own listeners are added and Link after them; both get a
  // null client when there is none.
  if (links) links->JoinFirst(*this, client.Get());
  if (client) {
    client->OnJoinedBattle.AddListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    client->OnHealthChanged.AddListener(Bind<&PlayerManager::OnHealthChanged>(this));
    linked_ = true;
  }
  if (links) links->Link(*this, true, client.Get());
}

void PlayerManager::OnDisable() {
  std::shared_ptr<PlayerManagerLinks> links = PlayerManagerLinks::Current();
  // The client is asked for only if OnEnable subscribed to it, so listeners that were never added
  // are not removed.
  Ref<Netwrok::GameClient> client = linked_ ? Netwrok::GameClient::Instance() : nullptr;
  if (links) links->Link(*this, false, client.Get());
  if (client) {
    client->OnJoinedBattle.RemoveListener(Bind<&PlayerManager::OnJoinedBattle>(this));
    client->OnHealthChanged.RemoveListener(Bind<&PlayerManager::OnHealthChanged>(this));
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

void PlayerManager::SpawnOnNetwork() {
  // The counts begin before the prefab is loaded, so they start even when the load fails and
  // nothing is spawned.
  if (std::shared_ptr<BattleCounts> stats = BattleCounts::Current()) stats->Begin();
  localPlayer = GetLocalPlayerPrefab();
  if (!localPlayer) return;
  // Made at the origin, unturned: the main mode seats the player on his turret as he spawns.
  Ref<GameObject> player = Instantiate(localPlayer, Vector3::Zero(), Quaternion::Identity());
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  // With no rig service this stays null and LocalAddListener returns at once: the body exists, but
  // no spawn is published.
  _localPlayer = rig ? rig->RigOf(player) : nullptr;
  // Set before LocalAddListener, which publishes this reference to the spawn listeners.
  myPlayer = player->GetTransform();
  // A gun position: the body does not walk.
  if (rig) rig->Hold(_localPlayer, player);
  LocalAddListener(_localPlayer);
}

void PlayerManager::LocalAddListener(const Ref<LocalPlayer>& lc) {
  if (!lc) return;
  if (std::shared_ptr<PlayerManagerLinks> links = PlayerManagerLinks::Current()) links->Connect(lc);
  // The battle screen's panels link here as they join the scene; a scene without them still plays.
  SocketO_LocalSpawn.Publish(myPlayer);
  Config::IsPlayed = true;
}

// Level 12 with the nickname Ann gives "Lv.12 Ann"; without player data the label is empty.
Str PlayerManager::AccountLabel() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return Str("");
  return Str("Lv." + std::to_string(player->AccountLevel) + " " + std::string(player->AccountName.ValueOr("")));
}

void PlayerManager::OnHealthChanged(const Netwrok::HealthChangeEvent& e) {
  try {
    Ref<Transform> victim, shooter;
    // This default does not reach an entry: victim is set only in the block that also overwrites
    // dead.
    bool dead = true;
    Ref<LocalPlayer> local = _localPlayer;
    std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
    if (myPlayer && local && rig) {
      const PlayerRig::HealthNotice notice = rig->OnHealthChanged(local, e);
      if (notice.shooter) shooter = myPlayer;
      if (notice.hurt) victim = myPlayer;
      dead = notice.dead;
    }
    Ref<BotManager> bots = BotManager::Instance();
    // Health below 1 is the fatal branch. It ends in a return, so a killing hit adds to the kill
    // feed but raises no PlayerBeShot.
    if (e.currentHealth < 1) {
      if (!victim) return;
      Str killer = "";
      int32_t weapon = 0;
      // The rig naming the player as his own shooter is tested first; otherwise ids from 1 up are
      // looked up as bots. Negative marks such as Flame (-40) match neither and leave the killer's
      // name empty and the weapon 0.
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
      // The three killer fields change together, and only when a weapon record is found; otherwise
      // they keep their previous values.
      if (Ref<Korvane::ConfigData::Models::Weapon> record =
              ConfigDataHelper::data ? ConfigDataHelper::GetWeaponById(weapon) : nullptr) {
        LocalPlayerKilledBy = record->Name;
        WeaponId = weapon;
        KillerId = e.shooterId;
      }
      // The Wins mark (-20) ends the player's health without a kill, so it adds no entry to the
      // feed.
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
    // In PvE the attacker is looked up as a bot even if the rig named the player himself. An id
    // without a bot ends the notice here, with no shot event.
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

// Two null references do not count as a match.
bool PlayerManager::IsPlayer(const Ref<Transform>& node) { return node && myPlayer && node.Get() == myPlayer.Get(); }

void PlayerManager::Reset() {
  myPlayer = nullptr;
  _localPlayer = nullptr;
  LocalPlayerKilledBy = "";
  WeaponId = 0;
  KillerId = -1;
}
