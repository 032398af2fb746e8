// The bot manager's spawning: the first spawn of a battle, each later round's list, the timed
// spawn task with its cap on live bots, and the core that makes or reuses one bot per record.
#include <cmath>

#include "battle/enemy/EnemyMove.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/enemy/EnemyRotation.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "battle/flow/ThreatScan.h"
#include "battle/flow/UIRemotePlayerInfo.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "framework/VMF_Helper.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;

namespace {
// A spawned bot's own weak points: they hold the bot's live state, so no two bots (nor the
// configuration) share them.
void OwnWeakPoints(M::EnemyStats& copy) {
  // A kind without weak points keeps its null list; an existing list is replaced by a new one.
  if (!copy.Weaknesses) return;
  auto own = NewList<Ref<M::WeakPointAttribute>>();
  own->reserve(copy.Weaknesses->size());
  // A null entry stays null in its place, so an index into the list means the same weak point
  // before and after the copy.
  for (const auto& w : *copy.Weaknesses)
    own->push_back(w ? New<M::WeakPointAttribute>(*w) : Ref<M::WeakPointAttribute>());
  copy.Weaknesses = own;
}

// Missing player data counts as not being in this mode. SpawnBotAsync asks it after each pass to
// choose how the pass is paced.
bool IsMainMode() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player && player->IsShoreHoldMode();
}
}  // namespace

// With no player data the battle is not treated as a tutorial, so the start spawn runs.
void BotManager::OnJoinedBattle() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!(player && player->IsTutorialMode())) SpawnBotOnStart();
}

// Gives the template that bots of a model are cloned from, loading it at most once per successful
// lookup. A failed lookup is not stored, so the next call for that model asks again and may still
// return null.
Ref<GameObject> BotManager::TemplateOf(const std::string& model) {
  auto it = botResource.find(model);
  if (it != botResource.end() && it->second) return it->second;
  Ref<GameObject> prefab = GetBotPrefabByName(model);
  if (prefab) {
    prefab->SetActive(false);
    botResource[model] = prefab;
  }
  return prefab;
}

void BotManager::SpawnBotOnStart() {
  // The start spawn runs once: the flag is raised before any work, and a second call returns here
  // without touching listeners, templates or the list.
  if (IsSpawnBotOnStart) return;
  BotStateUpdater.RemoveAllListener();
  IsSpawnBotOnStart = true;
  // Stands for the untimed case. When the list turns out to need the timed task, SpawnBotAsync
  // lowers the flag and raises it again after its last record.
  SpawnBotOnStartDone = true;
  botResource.clear();
  if (Ref<GameObject> fallback = GetBotPrefabByName("Bot_Taliban")) {
    fallback->SetActive(false);
    botResource["Bot_Taliban"] = fallback;
  }
  // A battle with bonus planes keeps one of them built and hidden, ready for reuse when the first
  // is due.
  if (BonusBulletEffect* bonus = BonusBulletEffect::Installed())
    if (Ref<BotNetwork> plane = TUtilities::SpawmBotByID(bonus->aircraftID)) {
      plane->Dead = true;
      HideBot(plane, false, 0);
    }
  // An empty list stands in first, so spawnConfig is not null even without a client or a list for
  // round 0.
  spawnConfig = NewList<Ref<BotSpawnConfig>>();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  // Spawning counts the entries' counters down as it hands out roles, so it is given a clone of
  // the round's list.
  if (client)
    if (SpawnList round0 = client->GetBotStatConfig(0)) spawnConfig = VMF_Helper::Clone(round0);
  StartSpawn(spawnConfig, client ? client->GetBotLimit(0) : 0);
}

// Starts the spawn of the given round's list under that round's bot limit. A null list becomes an
// empty one, which spawns nothing; without a client the limit is 0, which SpawnBotAsync reads as
// no cap.
void BotManager::HideAll(const SpawnList& list, int roundIndex) {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  StartSpawn(list ? list : NewList<Ref<BotSpawnConfig>>(), client ? client->GetBotLimit(roundIndex) : 0);
}

// Picks between spawning everything in this call and running the timed task. One record with
// TimeSpawn of 1 or more, or with a delay, sends the whole list to the task; only there does the
// cap apply.
void BotManager::StartSpawn(const SpawnList& list, int cap) {
  std::vector<Ref<EnemyStats>> allStat = GetAllStat(list);
  // Templates are fetched up front, so a bot that comes due later finds its model in the cache.
  // Records without a model are passed over, as SpawnBotCore gives them its default.
  for (const auto& record : allStat)
    if (record && !record->Model.IsNullOrEmpty()) TemplateOf(record->Model.Value());
  bool timed = false;
  for (const auto& record : allStat)
    if (record && (record->TimeSpawn >= 1 || record->TimeSpawnDelay > 0)) timed = true;
  if (timed)
    StartCoroutine(SpawnBotAsync(allStat, list, cap));
  else
    SpawnBotCore(allStat, list, {}, SpawnType::None, {}, false, 2);
}

// Turns the spawn entries into one record per bot: an entry with WeightCount 3 gives three
// separate copies. An entry whose id has no base stats gives nulls instead, which keep their slots
// so that positions counted per record still line up.
std::vector<Ref<BotManager::EnemyStats>> BotManager::GetAllStat(const SpawnList& list) {
  std::vector<Ref<EnemyStats>> out;
  if (!list || list->empty()) return out;
  int arrayIndex = GetBotArrayIndex();
  for (size_t i = 0; i < list->size(); ++i) {
    const Ref<BotSpawnConfig>& entry = (*list)[i];
    if (!entry || entry->WeightCount == 0) continue;
    Ref<EnemyStats> base = ConfigDataHelper::GetBotStatById(entry->StatId);
    // Two sources may adjust the base stats: the bot array's overlay and the entry's own
    // BotExtend. When both exist, BotExtend is merged into the overlay; when only BotExtend
    // exists, it serves as the overlay.
    Ref<EnemyStats> overlay = ConfigDataHelper::GetBotStatFromBotArrayConfig(entry->StatId, arrayIndex);
    if (overlay && entry->BotExtend)
      overlay->Extend(entry->BotExtend, false);
    else if (!overlay)
      overlay = entry->BotExtend;
    for (int c = 0; c < entry->WeightCount; ++c) {
      if (!base) {
        out.push_back(nullptr);
        continue;
      }
      // Each bot needs its own copy, because SpawnBotCore later writes friend, boss and other
      // flags into the record.
      Ref<EnemyStats> copy = New<EnemyStats>(*base);
      if (overlay) copy->Extend(overlay, true);
      // Must follow the overlay, which can bring in a weak point list of its own that would
      // otherwise stay shared.
      OwnWeakPoints(*copy);
      // Remembers which entry the record came from, so two entries with the same StatId keep their
      // counters apart.
      copy->spawnConfigIndex = static_cast<int32_t>(i);
      out.push_back(copy);
    }
  }
  return out;
}

// In the rank mode the index is one above the current score, so a score of 4 reads array 5.
// Otherwise the client's id decides, or 0 without a client.
int BotManager::GetBotArrayIndex() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsShoreHoldRankMode()) return player->CurrentRankShoreHoldScore + 1;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  return client ? client->GetShoreHoldId() : 0;
}

std::string BotManager::GetBotNextName(const Ref<EnemyStats>& stats) {
  if (stats && !stats->BotName.IsNullOrEmpty()) return stats->BotName.Value();
  return "BOT";
}

// Runs in passes of about a second, each going over the records not yet spawned. The arguments are
// taken by value because the routine outlives the call that started it.
Routine BotManager::SpawnBotAsync(std::vector<Ref<EnemyStats>> allStat, SpawnList list, int cap) {
  // The number marks the bots of this task. ReleaseLiveCount compares it, so a bot left from an
  // earlier task does not lower the new task's total.
  int task = ++spawnTask_;
  // Only real records are counted: the loop skips nulls, so counting them would keep the task
  // running forever.
  int remaining = 0;
  for (const auto& r : allStat)
    if (r) ++remaining;
  totalBot = 0;
  int timer = 0, delayTimer = 0;
  SpawnBotOnStartDone = false;
  std::vector<bool> spawned(allStat.size(), false);
  while (remaining >= 1) {
    bool limitBlocked = true;
    float passStart = Time::TimeSinceStart();
    int checked = 0;
    for (size_t i = 0; i < allStat.size(); ++i) {
      const Ref<EnemyStats>& record = allStat[i];
      if (!record || spawned[i]) continue;
      // One frame passes for each record looked at, which spreads the spawning of a long list.
      co_await WaitForNextFrame();
      // With a cap of 10 and 9 counted, a record of amount 2 is passed over, but a later one of
      // amount 1 can still go. Capped records do not use up the pass limit below.
      if (cap != 0 && totalBot + record->BotAmount > cap) continue;
      // A pass ends after ten records are checked without a spawn. A spawn restarts the count and
      // is itself the first, leaving nine more.
      if (checked > 9) break;
      limitBlocked = false;
      // Due at its second (or later, when a cap or the pass limit held it back), at once when
      // negative; a record without a time follows its delay, counted from the last spawn, once
      // the record before it (if any) has spawned.
      bool previousSpawned = i == 0 || !allStat[i - 1] || spawned[i - 1];
      // The timers count passes from 0, so a TimeSpawn of 1 is not due in the first pass. A record
      // with neither time nor delay is due at once and does not wait for the one before it.
      bool due = record->TimeSpawn < 0 || (record->TimeSpawn >= 1 && record->TimeSpawn <= timer) ||
                 (record->TimeSpawn == 0 &&
                  (record->TimeSpawnDelay == 0 || (delayTimer >= record->TimeSpawnDelay && previousSpawned)));
      if (due) {
        // The waiting has been done here, so the core is told to ignore TimeSpawn; otherwise it
        // would wait that time a second time.
        std::vector<Bot> made = SpawnBotCore({record}, list, {}, SpawnType::None, {}, true, 2);
        // The record is finished even when no bot could be made, so a missing template cannot hold
        // the task open.
        --remaining;
        spawned[i] = true;
        delayTimer = 0;
        totalBot += record->BotAmount;
        // The stamp must come after SpawnBotCore, which clears liveCountAmount. It is what
        // ReleaseLiveCount later gives back to the cap.
        for (const Bot& b : made) {
          b->liveCountAmount = record->BotAmount;
          b->liveCountTask = task;
        }
        checked = 0;
      }
      ++checked;
    }
    if (IsMainMode()) {
      co_await wait1s;
    } else {
      // The pass's own duration is taken off the second: after 0.3 s it waits 0.7 s, and after 1.2
      // s it goes on at once.
      float left = passStart + 1.0f - Time::TimeSinceStart();
      if (left > 0) co_await WaitForSeconds(left);
    }
    // The clocks stand still while every waiting record is blocked by the cap, so a full
    // battlefield does not let later records pile up as overdue.
    if (!limitBlocked) {
      ++timer;
      ++delayTimer;
    }
  }
  SpawnBotOnStartDone = true;
}

// Gives a bot's share back to the cap. The amount is then cleared, so a second call for the same
// life changes nothing; bots spawned outside the timed task carry 0 and change nothing either.
void BotManager::ReleaseLiveCount(const Bot& bot) {
  if (bot->liveCountTask == spawnTask_ && bot->liveCountAmount > 0) {
    totalBot -= bot->liveCountAmount;
    if (totalBot < 0) totalBot = 0;
  }
  bot->liveCountAmount = 0;
}

// Spawns a single bot from one entry. It sets WeightCount to 1 on the caller's own entry, and
// returns a null bot when there is no entry or nothing could be made.
BotManager::Bot BotManager::SpawnBot(const Ref<BotSpawnConfig>& entry, Vector3 position, SpawnType spawnType,
                                     const Ref<Transform>& parent) {
  if (!entry) return {};
  entry->WeightCount = 1;
  std::vector<Bot> made =
      SpawnBot(NewList<Ref<BotSpawnConfig>>({entry}), position, 0, spawnType, parent, List<Vector3>(), 2);
  return made.empty() ? Bot() : made.front();
}

std::vector<BotManager::Bot> BotManager::SpawnBot(const SpawnList& list, Vector3 position, int spawnRadius,
                                                  SpawnType spawnType, const Ref<Transform>& parent,
                                                  const List<Vector3>& positions, float radiusBoatType) {
  SpawnList copy = list ? VMF_Helper::Clone(list) : NewList<Ref<BotSpawnConfig>>();
  std::vector<Ref<EnemyStats>> allStat = GetAllStat(copy);
  if (allStat.empty()) return {};
  List<Vector3> at = positions;
  // The position (0, -1, 0) is a marker meaning "use the positions passed in". For any other, one
  // point per record is computed around it, nulls included, so index k fits both lists.
  if (!(position == Vector3{0, -1, 0}))
    at = VMF_Helper::GetPositionAroundObjects(static_cast<int32_t>(allStat.size()), position,
                                              static_cast<float>(spawnRadius));
  return SpawnBotCore(allStat, copy, at, spawnType, parent, false, radiusBoatType);
}

// Carries each record through one sequence: find its entry, get a bot, set it up while inactive,
// place or hold it, then wake and link it. Records that yield no bot are left out, so the result
// can be shorter than allStat and its indexes need not match.
std::vector<BotManager::Bot> BotManager::SpawnBotCore(const std::vector<Ref<EnemyStats>>& allStat,
                                                      const SpawnList& list, const List<Vector3>& positions,
                                                      SpawnType spawnType, const Ref<Transform>& parent,
                                                      bool ignoreTimeSpawn, float radiusBoatType) {
  std::vector<Bot> result;
  for (size_t k = 0; k < allStat.size(); ++k) {
    const Ref<EnemyStats>& record = allStat[k];
    if (!record) continue;
    // 1. the spawn entry of the record
    Ref<BotSpawnConfig> entry;
    if (list) {
      // The stored index is trusted only if it is in range and the StatId agrees. Otherwise the
      // first entry with that id is used, or none.
      int at = record->spawnConfigIndex;
      if (at >= 0 && at < static_cast<int>(list->size()) && (*list)[at] && (*list)[at]->StatId == record->Id)
        entry = (*list)[at];
      else
        for (const auto& e : *list)
          if (e && e->StatId == record->Id) {
            entry = e;
            break;
          }
    }
    // 2.-3. a hidden bot of the model, or a new one
    std::string model = record->Model.ValueOr("");
    if (model.empty()) model = "Bot_Taliban";
    Bot bot;
    bool reused = false;
    for (auto it = BotHides.begin(); it != BotHides.end(); ++it) {
      const Bot& hidden = *it;
      if (hidden && hidden->Kind() && hidden->Kind()->Model == std::string_view(model)) {
        // The bot is copied out before the erase, which ends the reference to the list element.
        // The loop must then stop, as its iterator is no longer valid.
        bot = hidden;
        BotHides.erase(it);
        Respawn(bot);
        reused = true;
        break;
      }
    }
    if (!bot) {
      Ref<GameObject> prefab = TemplateOf(model);
      if (!prefab) {
        KillBotError(record);
        continue;
      }
      Ref<GameObject> made = Instantiate(prefab);
      bot = made->GetComponent<BotNetwork>();
      if (!bot) {
        // A clone without the bot component is of no use and is destroyed, so it does not stay in
        // the scene.
        Destroy(made);
        KillBotError(record);
        continue;
      }
    }
    // 4. boat units are released from their carrier, aircraft units jump with a parachute
    if (spawnType == SpawnType::Boat) {
      if (Ref<ICarrierLeaver> own = bot->GetGameObject()->GetComponent<ICarrierLeaver>())
        own->SetMoveOutEnemyCarry();
      else
        EnemyMove::Of(*bot->GetGameObject())->SetMove();
    } else if (spawnType == SpawnType::Aircraft) {
      Ref<EnemyParachute> jump = bot->GetGameObject()->GetComponent<EnemyParachute>();
      // A reused bot may already have the component from an earlier jump, so it is added only when
      // missing.
      if (!jump) jump = bot->GetGameObject()->AddComponent<EnemyParachute>();
      jump->SetJump();
    }
    // 5. held back, under the parent when there is one
    Ref<GameObject> object = bot->GetGameObject();
    // The object stays inactive until step 10, so identity, role and weapon are set before it
    // appears.
    object->SetActive(false);
    if (parent) {
      Ref<Transform> t = bot->GetTransform();
      // Under a parent the positions are local offsets: a car's bots take theirs from the list,
      // and several boat bots are scattered around the centre. Without a parent, step 10 uses the
      // same list as world positions.
      t->SetParent(parent, false);
      t->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
      if (spawnType == SpawnType::Car && positions && k < positions->size()) t->SetLocalPosition((*positions)[k]);
      if (spawnType == SpawnType::Boat && allStat.size() > 1)
        t->SetLocalPosition(VMF_Helper::GetPositionAroundObject(Vector3::Zero(), radiusBoatType));
    }
    // 6. identity
    if (!bot->Profile) bot->Profile = New<BotNetwork::BotNetProfile>();
    bot->Profile->Weapon = 0;
    // Ids start past the local player's id 1: the rest of the battle reads a shooter id of 1 as
    // the player (the death screen says "Suicide By", a kill by 1 regains the player's health), so
    // the first bot numbered 1 would be taken for the player. A shooter id above 1 names a bot.
    bot->Profile->CurrentHouseID = ++spawnCount + 1;
    bot->Profile->Name = Str(GetBotNextName(record));
    bot->state->enemyStats = record;
    record->NotRespawn = true;
    bot->liveCountAmount = 0;
    // 7. a follower starts at the player's firing position
    if (bot->HaveFollow())
      bot->OnLocalPlayerSwap(botAnimatorSpawnPoint ? botAnimatorSpawnPoint->Position() : SocketO_GetSpawnPoint.Call());
    // 8. the entry's counters
    bool place = true;
    // The counters are shared by all records of the entry and go to the first bots that come. With
    // five bots and a FriendCount of 2, the first two are friends and the other three are not,
    // whatever their stats said.
    if (entry) {
      if (entry->FindPlayerCount > 0) {
        record->findPlayerOnly = true;
        entry->FindPlayerCount -= 1;
      }
      Ref<EnemyNavMesh> nav = bot->state->NavMeshController();
      if (entry->IdleCount > 0 && nav) {
        nav->IsMove = false;
        entry->IdleCount -= 1;
      }
      if (entry->FriendCount >= 1) {
        record->IsFriend = true;
        entry->FriendCount -= 1;
      } else {
        record->IsFriend = false;
      }
      // Both arrays must keep the same order, since one index picks a counter and its flag. The
      // order is also the priority.
      int32_t* counts[] = {&entry->BossCount,       &entry->SubBossCount,      &entry->BigBossCount,
                           &entry->OccultBossCount, &entry->AssassinBossCount, &entry->SpecialBossCount,
                           &entry->UncannyBossCount};
      bool* flags[] = {&record->IsBoss,         &record->IsSubBoss,     &record->IsBigBoss,    &record->IsOccultBoss,
                       &record->IsAssassinBoss, &record->IsSpecialBoss, &record->IsUncannyBoss};
      int role = -1;
      // A bot takes at most one role. With one boss and one sub-boss due, the first bot is the
      // boss, the second the sub-boss, and the third has all seven flags cleared.
      for (int r = 0; r < 7 && role < 0; ++r)
        if (*counts[r] > 0) role = r;
      for (int r = 0; r < 7; ++r) *flags[r] = r == role;
      if (role >= 0) *counts[role] -= 1;
      place = entry->ActiveAfterDie < 0 && entry->NeedPoint == 0;
    }
    // 9. weapon by kind
    int type = record->Type;
    int weapon = 0;
    if (type == 0 || type == 2 || type == 6)
      weapon = 7;
    else if (type == 1)
      weapon = 23;
    else if (type == 3)
      weapon = record->IsFriend ? 40 : 25;
    else if (type == 5 || type == 7)
      weapon = 25;
    bot->Profile->Weapon = weapon;
    // 10. placed now, later, or held until another bot dies
    if (!place) {
      // A held bot stays inactive, but still goes through the steps below and is listed with the
      // others.
      BotActiveAfterDies.push_back(bot);
    } else {
      int houseIndex = entry ? entry->HouseIndex : 0;
      // Stays true only when neither a parent nor a given position has settled the place; the
      // update calls receive it.
      bool updatePosition = true;
      if (positions && k < positions->size() && !parent) {
        bot->GetTransform()->SetPosition((*positions)[k]);
        // A static drop prefers the spawn points of a house the spawn manager offers. Without one,
        // it keeps the position just set.
        if (record->IsStaticDropObject())
          if (Ref<SpawnManager> spawn = SpawnManager::Instance())
            if (Ref<MapHouse> house = spawn->GetStaticDropPostionUnDuplicate(houseIndex);
                house && house->SpawnPoints && !house->SpawnPoints->empty())
              bot->GetTransform()->SetPosition(VelmorExtensions::ToVector3(house->SpawnPoints));
        updatePosition = false;
      } else if (parent) {
        updatePosition = false;
      }
      if (!ignoreTimeSpawn && record->TimeSpawn != 0) {
        StartCoroutine(WaitAndSwap(bot, 0, Str(""), -1, record->TimeSpawn, updatePosition, houseIndex));
      } else {
        bot->UpdateHouse(updatePosition, houseIndex);
        object->SetActive(true);
        bot->UpdateProfile(updatePosition);
        Ref<EnemyNavMesh> nav = bot->state->NavMeshController();
        if (parent) {
          // A failure to set the destination is swallowed, so it cannot stop the spawn of this bot
          // or the rest of the list.
          try {
            if (nav && bot->House && bot->House->AttackPoint)
              nav->SetMoveDestination(VelmorExtensions::ToVector3(bot->House->AttackPoint), true, false);
          } catch (const std::exception&) {
          }
        } else if (nav) {
          // The agent is switched on before the code asks whether it stands on the mesh. If it
          // does not, the bot is at least turned toward its attack point.
          nav->EnableNavMeshAgent(true);
          if (bot->House && bot->House->AttackPoint) {
            nav->movePoint = VelmorExtensions::ToVector3(bot->House->AttackPoint);
            if (!nav->IsOnNavMesh()) nav->TurnAround(nav->movePoint, false);
          }
        }
        Announce(bot, true);
        bot->state->aiActive = true;
        TracePlacement(bot);
      }
    }
    // 11. the AI wakes
    bot->state->DoAwake();
    // 12. the overhead tag follows the player's aim and death, and asks the bot for its stars and
    // health; a reused bot keeps the links of its first life. A tag that cannot be wired costs
    // the bot nothing but its tag.
    if (bot->UIPlayerInfo) {
      try {
        LinkTag(bot, record, !reused);
      } catch (const std::exception& e) {
        Debug::LogError(e.what());
      }
    }
    // 13. the weak points show while the player aims; the skill marks take the battle screen's icons
    if (!reused) LinkScreen(bot);
    // Only a new bot is appended, so a second life does not list the same bot twice.
    if (!reused) Bots.push_back(bot);
    result.push_back(bot);
  }
  return result;
}

// The controls are linked in the first life only, but the value sockets and the default health are
// set each time, as a reused bot may carry a record with different health.
void BotManager::LinkTag(const Bot& bot, const Ref<EnemyStats>& record, bool firstLife) {
  Ref<UIRemotePlayerInfo> tag = bot->UIPlayerInfo;
  if (firstLife)
    if (std::shared_ptr<BotTagControls> controls = BotTagControls::Current()) controls->Link(*tag);
  tag->SocketI_PlayerStar.Register(Bind<&BotNetwork::KindStar>(bot.Get()));
  tag->SocketI_HealthValue.Register(Bind<&BotNetwork::CurrentHealth>(bot.Get()));
  tag->SocketO_DefaultHealth.Call(record->health);
}

void BotManager::LinkScreen(const Bot& bot) {
  if (bot->health)
    if (std::shared_ptr<BotTagControls> controls = BotTagControls::Current()) controls->LinkHealth(*bot->health);
  if (bot->UITakeSkillInfo)
    if (std::shared_ptr<BotSkillWidget> widget = BotSkillWidget::Current()) widget->LinkSource(*bot);
}

void BotManager::TracePlacement(const Bot& bot) {
  bool reuse = bot->placedBefore;
  // Set even while tracing is off, so a trace switched on later still tells a reuse from a first
  // placement.
  bot->placedBefore = true;
  if (!BattleTrace::On()) return;
  Ref<EnemyStats> kind = bot->Kind();
  Ref<Transform> t = bot->GetTransform();
  if (reuse)
    BattleTrace::Reuse(bot->Id(), kind ? kind->Type : -1, kind ? kind->Id : 0, kind ? kind->Model.ValueOr("") : "",
                       t->Position());
  else
    BattleTrace::Spawn(bot->Id(), kind ? kind->Type : -1, kind ? kind->Id : 0, kind ? kind->Model.ValueOr("") : "",
                       t->Position(), t->EulerAngles().y, bot->House ? bot->House->HouseIndex : -1);
  BattleTrace::Track(bot->Id(), t);
}

// Tells the listeners that a bot has appeared. In the tutorial the respawn message goes out first
// for a first placement and after the spawn and star messages for a later one.
void BotManager::Announce(const Bot& bot, bool firstPlacement) {
  Ref<EnemyStats> kind = bot->Kind();
  if (!kind) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  bool tutorial = player && player->IsTutorialMode();
  if (firstPlacement && tutorial) SocketO_BotReSpawn.Publish(bot);
  // Bosses and friends are always announced here; other bots only when warnings are on and
  // ConditionShowWarning accepts their kind.
  if (kind->IsABoss() || (SocketO_GetWarning.Call() && ConditionShowWarning(bot, true)) || kind->IsFriend) {
    SocketO_BossSpawn.Publish(bot->GetTransform());
    SocketO_BotSpawn.Publish(bot->GetTransform());
  }
  if (kind->Id != 1 && kind->Id != 2) {
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
      // On a first placement the star request needs a health bar; later ones go without that
      // check. A kind that meets both conditions sends both requests.
      bool anchored = !firstPlacement || bot->healthBar;
      if (client->IsBotKilled1(kind->Id) && anchored) SocketO_BotRequestStarSpawn.Publish(bot, 1);
      if (client->IsBotKilled2(kind->Id) && anchored) SocketO_BotRequestStarSpawn.Publish(bot, 2);
    }
  }
  if (!firstPlacement && tutorial) SocketO_BotReSpawn.Publish(bot);
  if (bot->HaveEnemyRotationOffset()) SocketO_BotAnimatorSpawn.Publish(bot->GetEnemyRotationOffset());
}

bool BotManager::ConditionShowWarning(const Bot& bot, bool forShow) const {
  if (!bot) return false;
  // With forShow the active check is skipped, which lets a bot be judged regardless of whether its
  // object is active.
  if (!forShow && !bot->GetGameObject()->ActiveInHierarchy()) return false;
  Ref<EnemyStats> k = bot->Kind();
  if (bot->Dead || !k) return false;
  if (k->IsStaticObject() || k->IsStaticDropObject() || k->IsAirDrop() || k->IsBoat() || k->IsTankDesant())
    return false;
  for (int t : {9, 16, 18, 19, 20, 21, 35, 36, 43})
    if (k->Type == t) return false;
  return true;
}

void BotManager::ThreatenBot(const Ref<Transform>& shootFrom, Vector3 shootPoint) {
  if (!shootFrom) return;
  // The shot counts when its node's root is the live player's node; the root is found up the
  // parent links, without a reference made to it for each pellet.
  const Transform* root = shootFrom.Get();
  while (root->ParentPtr()) root = root->ParentPtr();
  if (!PlayerManager::myPlayer || root != PlayerManager::myPlayer.Get()) return;
  ThreatScan& scan = Threats();
  // The pellets of one shot share the configured angle: the configuration is read at the first.
  float half = 0;
  // Half the configured angle is kept for the shot, so 30 degrees becomes 15 to either side.
  // Without a configuration 0 is kept.
  if (!scan.ShotAngle(half)) {
    const Ref<Korvane::ConfigData::Models::BotConfig> config = BotConfig();
    half = config ? config->ThreatenAngleShot / 2.0f : 0;
    scan.KeepShotAngle(half);
  }
  scan.Threaten(Bots, shootFrom, shootPoint, half);
}

ThreatScan& BotManager::Threats() {
  if (!threats_) threats_ = std::make_shared<ThreatScan>();
  return *threats_;
}

// The pair of constructor and destructor brackets one shot, so EndShot also runs when the scope is
// left early. A null manager makes both do nothing.
BotManager::Shot::Shot(Ref<BotManager> manager) : manager_(std::move(manager)) {
  if (manager_) manager_->Threats().BeginShot();
}

BotManager::Shot::~Shot() {
  if (manager_) manager_->Threats().EndShot();
}

void BotManager::HideBot(const Bot& botBeHide, bool isWaiting, float waitTime) {
  // A hide without a wait is done at once, as its routine would do it when started, without
  // making one; an inactive manager starts none, as before.
  if (!isWaiting && !(waitTime > 7) && !IsDestroyed() && GetGameObject() && GetGameObject()->ActiveInHierarchy()) {
    // An exception is logged and does not reach the caller, so a failed hide cannot break off the
    // caller's own work.
    try {
      HideNow(botBeHide, botBeHide ? botBeHide->Id() : 0, true);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
    return;
  }
  StartCoroutine(WaitAndHide(botBeHide, isWaiting, true, waitTime));
}
