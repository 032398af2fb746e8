// What follows a bot's death: the kill report and its score, the units a destroyed carrier took
// with it, reviving, hiding for reuse, releasing held bots, reseating soldiers, and the round
// manager's test for bots still to fight.
#include <algorithm>
#include <map>

#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/flow/UIRemotePlayerInfo.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/assets/Assets.h"
#include "framework/VMF_FileHelper.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "ui/texts/UITextContent.h"

namespace M = Korvane::ConfigData::Models;

// Turns a local death into the same call a reported one uses. The bot is identified by its
// profile's CurrentHouseID, the field GetBotNetwork searches. The result is false only for a null
// bot; one already dead still answers true.
bool BotManager::BotDieLocal(const Bot& bot, int shooterID, bool shooterIsPlayer, int waitHidenTime) {
  if (!bot) return false;
  // A life ends once: a second death report of the same life changes nothing.
  if (bot->Dead) return true;
  Ref<EnemyStats> kind = bot->Kind();
  BotDieNetwork(bot->Profile ? bot->Profile->CurrentHouseID : 0, 0, shooterID, shooterIsPlayer,
                bot->Profile ? bot->Profile->Weapon : 0, bot->Profile ? bot->Profile->Name : Str(""),
                kind ? kind->TimeReSpawn : 0, waitHidenTime);
  return true;
}

// Ends one life: the bot is marked through DieNetwork, its return or hiding is scheduled, and then
// the kill is counted. An unknown id does nothing, and a bot without statistics dies with no
// follow-up.
void BotManager::BotDieNetwork(int botID, int, int shooterID, bool shooterIsPlayer, int nextWeapon, const Str& nextName,
                               int time, int waitHidenTime) {
  Bot bot = GetBotNetwork(botID);
  if (!bot) return;
  bot->DieNetwork(shooterID, shooterIsPlayer, nextWeapon, nextName);
  Ref<EnemyStats> kind = bot->Kind();
  if (!kind) return;
  BattleTrace::Kill(botID, kind->Type, bot->DeadByExplosion != 0 ? "explosion" : (shooterIsPlayer ? "player" : "bot"));
  try {
    // NotHide matters only for a kind that does not respawn. With both flags set, neither routine
    // starts here and the body stays where it is.
    if (!kind->NotRespawn)
      StartCoroutine(WaitAndSwap(bot, 0, nextName, nextWeapon, time, true, 0));
    else if (!kind->NotHide)
      StartCoroutine(WaitAndHide(bot, true, true, static_cast<float>(waitHidenTime)));
    // Held bots are released before the boss's death is published, so listeners find that release
    // already started.
    if (kind->IsABoss()) {
      ShowActiveBot(bot);
      SocketO_BossDie.Publish(kind);
    }
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  // Allies stop here: their death returns no share of the live count and brings no score or kill
  // report.
  if (kind->IsFriend) return;
  // Kept apart from the block above, so a failure while scheduling the respawn is logged and the
  // kill still counts.
  try {
    ReleaseLiveCount(bot);
    KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, shooterIsPlayer, kind->Slowmotion > 0, true,
            bot->DeadByExplosion != 0);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

// The single path for counting a kill, shared by real deaths, by units lost with their carrier and
// by KillBotError. The order is score, kill message, achievement, slow motion, then the quest
// record.
void BotManager::KillBot(int botType, int botId, int point, float achivementPoint, bool shooterIsPlayer,
                         bool slowmotion, bool checkSlowmotion, bool deadByExplosion) {
  // Types 35 and 36 publish only the star message: no score, no achievement and no quest record.
  if (botType == 35 || botType == 36) {
    SocketO_BotDieStar.Publish(botType, botId, shooterIsPlayer, deadByExplosion);
    return;
  }
  // The score counts only while the result is unsent, and before the kill is published, so a
  // listener that ends the battle on this kill already sees it in the score it sends.
  std::shared_ptr<BattleCounts> counts = BattleCounts::Current();
  if (!counts || !counts->Kept() || !counts->Sent())
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) {
      medals->UpdateBattleScore(1);
      Ref<ExtendedPlayerData> player = Config::PlayerData;
      // The kill's point value counts only in this ranked mode; the battle score above rises by
      // one per kill in any mode.
      if (player && player->ModeType == Korvane::ConfigData::Enums::ModeType::RankShoreHoldSolo)
        medals->UpdateRankBattleScore(point);
    }
  SocketO_BotDie.Publish(botType, botId, shooterIsPlayer, deadByExplosion);
  // One achievement message or the other goes out, never both. The newer one carries the
  // achievement points and leaves out types 20 and 22.
  if (!useNewAchivement)
    SocketO_CheckAchievement2.Publish(botType, botId, deadByExplosion);
  else if (botType != 20 && botType != 22)
    SocketO_CheckAchievement3.Publish(achivementPoint, botType, deadByExplosion);
  if (checkSlowmotion) SocketO_CheckSlowmotion.Publish(botType, botId, shooterIsPlayer);
  if (slowmotion) SocketO_ShowSlowmotion.Publish();
  // The quest record uses a type derived from the kind's Id, which need not equal the botType
  // published above.
  HandleScore(true, VMF_Helper::GetBotTypeForQuest(botId));
}

void BotManager::HandleScore(bool killed, int botType) {
  std::shared_ptr<BattleCounts> stats = BattleCounts::Current();
  // Nothing is recorded unless the battle keeps counts, so OnKillInfoAdd stays silent as well.
  if (!stats || !stats->Kept()) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Without player data the weapon is recorded as -1.
  int weapon = player ? player->GetCurrentWeaponId() : -1;
  auto info = New<M::KillInfo>();
  info->WeaponID = weapon;
  info->Kill = 1;
  info->KillBotTypeWithWeapon = NewMap<int32_t, int32_t>();
  info->KillBotType = NewMap<int32_t, int32_t>();
  if (killed) {
    // The value marks the weapon class rather than a number of kills: 1 for a primary weapon, 2
    // for any other. KillBotType below holds the real count of 1.
    info->KillBotTypeWithWeapon->Set(botType, ConfigDataHelper::IsShoreHoldPrimaryWeapon(weapon) ? 1 : 2);
    info->KillBotType->Set(botType, 1);
  }
  stats->AddKill(info);
  if (killed) Config::OnKillInfoAdd.Invoke(info);
}

// Reports as killed the units a destroyed carrier still had aboard. Amount and WeightCount
// multiply: 2 batches of an entry with weight 3 make 6 kills. They go out as player kills by
// explosion, with both slow-motion flags off.
void BotManager::KillBot(const List<Ref<CarryAttribute>>& temp) {
  if (!temp) return;
  List<Ref<EnemyStats>> all = ConfigDataHelper::GetBotStats();
  // Every batch still to leave is owed, as the round's kill table counts each batch of a carrier.
  for (const auto& attribute : *temp) {
    if (!attribute || !attribute->BotStatConfig) continue;
    for (int batch = 0; batch < attribute->Amount; ++batch)
      for (const auto& entry : *attribute->BotStatConfig) {
        if (!entry) continue;
        Ref<EnemyStats> kind = entry->GetEnemyStats(entry->StatId, all);
        for (int c = 0; c < entry->WeightCount; ++c) {
          if (kind) KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
          // A carry list in the spawn entry's BotExtend replaces the one in the kind's own
          // statistics, so only one of the two is walked. It is followed even when the entry's
          // kind cannot be found, since it does not depend on that kind.
          if (entry->BotExtend && entry->BotExtend->CarryAttributes) {
            for (const auto& inner : *entry->BotExtend->CarryAttributes) {
              if (!inner || !inner->BotStatConfig) continue;
              for (const auto& carried : *inner->BotStatConfig) {
                if (!carried) continue;
                Ref<EnemyStats> carriedKind = carried->GetEnemyStats(carried->StatId, all);
                for (int w = 0; w < carried->WeightCount; ++w) {
                  if (carriedKind)
                    KillBot(carriedKind->Type, carriedKind->Id, carriedKind->Point, carriedKind->AchivementPoint, true,
                            false, false, true);
                  if (carried->BotExtend && carried->BotExtend->CarryAttributes)
                    KillBotOnOnCarryAttributes(carried->BotExtend->CarryAttributes);
                  else if (carriedKind)
                    KillBotOnOnCarryAttributes(carriedKind->CarryAttributes);
                }
              }
            }
          } else if (kind) {
            KillBotOnOnCarryAttributes(kind->CarryAttributes);
          }
        }
      }
  }
}

// The last level of the descent: it reports the listed units but does not look at what they carry
// in turn, which keeps the walk finite. A null list is accepted, so callers pass CarryAttributes
// on unchecked.
void BotManager::KillBotOnOnCarryAttributes(const List<Ref<CarryAttribute>>& attributes) {
  if (!attributes) return;
  List<Ref<EnemyStats>> all = ConfigDataHelper::GetBotStats();
  for (const auto& attribute : *attributes) {
    if (!attribute || !attribute->BotStatConfig) continue;
    for (int batch = 0; batch < attribute->Amount; ++batch)
      for (const auto& entry : *attribute->BotStatConfig) {
        if (!entry) continue;
        Ref<EnemyStats> kind = entry->GetEnemyStats(entry->StatId, all);
        if (!kind) continue;
        for (int c = 0; c < entry->WeightCount; ++c)
          KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
      }
  }
}

// Counts a bot that failed as a kill, cargo included, so that the kill tally can still move on.
// Failures 1 to 9 and the 11th are counted this way, the 10th only starts the clean-up prompt, and
// from the 12th on nothing happens.
void BotManager::KillBotError(const Ref<EnemyStats>& kind) {
  int n = ++killBotErrorAmount;
  if (n > 11) return;
  if (n == 10) {
    StartCoroutine(ShowPopupCleanBot());
    return;
  }
  if (!kind) return;
  KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
  if (kind->CarryAttributes) KillBot(VMF_Helper::Clone(kind->CarryAttributes));
}

Routine BotManager::ShowPopupCleanBot() {
  // The field wait5s holds seven seconds, so the prompt appears seven seconds after the tenth
  // failure.
  co_await wait5s;
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->ShowPopupConfirmWithAction.Publish(UITextContent::UpdateDataLastest(),
                                               VelmorFW::EventDriven::Bind<&BotManager::CleanBot>(this));
}

// Empties the stored bot data before the scene load starts, so whatever the next scene needs has
// to be fetched afresh. Clearing IsPlayed comes before the load as well.
void BotManager::CleanBot() {
  VMF_FileHelper::DeleteFile(Str("bot1"));
  VMF_FileHelper::DeleteFile(Str("bot2"));
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) assets->CleanBotCache();
  if (Ref<VMF_AssetBundleManager> bundles = VMF_AssetBundleManager::Instance()) bundles->Clean();
  Config::IsPlayed = false;
  SceneManager::LoadSceneAsync("scene_Feature");
}

// Restores a bot's fighting state; it does not place the bot or switch its object on, which
// WaitAndSwap does beforehand. The reference must not be null.
void BotManager::Respawn(const Bot& bot) {
  Ref<EnemyStats> kind = bot->Kind();
  if (kind) bot->Health = kind->health;
  if (bot->UIPlayerInfo) bot->UIPlayerInfo->SocketO_HealthChange.Call(bot->Health);
  std::shared_ptr<BotSkillWidget> skillWidget = BotSkillWidget::Current();
  if (bot->UITakeSkillInfo && skillWidget) skillWidget->Hide(*bot);
  if (bot->state) {
    bot->state->isAttacking = false;
    bot->state->SetEnabled(true);
    bot->state->aiActive = true;
  }
  // The flags are reset before IsDead is published, so a listener that reads the bot back sees it
  // alive.
  bot->Dead = false;
  bot->DeadByExplosion = 0;
  bot->IsDead.Publish(false);
  // The tag of a bot that comes back shows as the player aims now, not as when it died.
  if (bot->UIPlayerInfo)
    if (std::shared_ptr<BotTagControls> controls = BotTagControls::Current())
      bot->UIPlayerInfo->SocketO_Aim.Call(controls->Aiming());
  Ref<EnemyNavMesh> nav = bot->state ? bot->state->NavMeshController() : Ref<EnemyNavMesh>();
  // Only an agent that is not already moving is sent to the house's attack point, so a move under
  // way is not replaced.
  if (nav && !nav->IsMove && bot->House && bot->House->AttackPoint)
    nav->SetMoveDestination(VelmorExtensions::ToVector3(bot->House->AttackPoint), false, false);
}

// Brings a dead or held-back bot into play: wait, switch off, wait out the respawn time, seat it
// in a house, switch on, revive. The bot can be destroyed during any wait, so the reference is
// tested again after each one.
Routine BotManager::WaitAndSwap(Bot bot, int, Str nextName, int nextWeapon, int time, bool updatePosition,
                                int houseIndexInConfig) {
  if (!bot) co_return;
  if (bot->Profile) {
    // An empty name or a weapon of -1 means keep the present one; the retry below and
    // ShowActiveBot depend on that.
    if (!nextName.IsNullOrEmpty()) bot->Profile->Name = nextName;
    if (nextWeapon != -1) bot->Profile->Weapon = nextWeapon;
  }
  co_await wait2s;
  if (!bot) co_return;
  bot->GetGameObject()->SetActive(false);
  // A time of 0 stands for ten seconds. The two seconds already waited come on top, so 0 gives
  // about 12 seconds in all and 5 gives about 7.
  co_await WaitForSeconds(time == 0 ? 10.0f : static_cast<float>(time));
  if (!bot) co_return;
  bot->GetTransform()->SetParent(Ref<Transform>(), true);
  // A bot its spawner has already stood on a spawn point of its house keeps that house.
  if (updatePosition || !bot->House) bot->UpdateHouse(updatePosition, houseIndexInConfig);
  bot->GetGameObject()->SetActive(true);
  bot->UpdateProfile(updatePosition);
  // No house was found, so the bot goes dark again and a new round is started. A time of 0 becomes
  // 1 here, otherwise each retry would wait the ten-second default. Respawn is not reached, so the
  // bot is not revived until it has a house.
  if (!bot->House) {
    bot->GetGameObject()->SetActive(false);
    StartCoroutine(WaitAndSwap(bot, -1, Str(""), -1, time == 0 ? 1 : time, true, 0));
    co_return;
  }
  co_await WaitForNextFrame();
  if (!bot) co_return;
  Respawn(bot);
  Announce(bot, false);
  TracePlacement(bot);
}

Routine BotManager::WaitAndHide(Bot bot, bool isWaiting, bool addHide, float waitTime) {
  // The hide belongs to the life it was asked for: a bot hidden sooner by someone else and reused
  // meanwhile (a new id from the spawn) is not taken out of its new life.
  const int life = bot ? bot->Id() : 0;
  if (isWaiting) co_await wait5s;
  // wait5s has already used seven seconds, so only the rest is waited: 10 gives 7 + 3, while 7 or
  // less adds nothing.
  if (waitTime > 7) co_await WaitForSeconds(waitTime - 7);
  HideNow(bot, life, addHide);
}

void BotManager::HideNow(const Bot& bot, int life, bool addHide) {
  // The life number guards the hide: if the bot's id has changed since the request, the call does
  // nothing.
  if (!bot || !bot->GetGameObject() || bot->Id() != life) return;
  // A bot that leaves the battle hidden, alive or not, no longer holds a share of the spawn cap
  // (a dead one gave its share back when it died).
  ReleaseLiveCount(bot);
  if (BattleTrace::On()) {
    BattleTrace::Hide(bot->Id());
    BattleTrace::Untrack(bot->Id());
  }
  // The house must be given up before SetNewHouse runs below, so that it no longer counts as held
  // by this bot.
  bot->House = nullptr;
  bot->GetTransform()->SetParent(Ref<Transform>(), true);
  bot->GetGameObject()->SetActive(false);
  // The search keeps a bot from entering the reuse list twice, which could hand the same object to
  // two spawns.
  if (addHide && std::find(BotHides.begin(), BotHides.end(), bot) == BotHides.end()) BotHides.push_back(bot);
  Ref<EnemyStats> kind = bot->Kind();
  // Only a soldier's departure frees a house worth reseating others for. A failure there is
  // swallowed, as the hide itself is complete.
  if (kind && kind->IsSoldier()) {
    try {
      SetNewHouse();
    } catch (const std::exception&) {
    }
  }
}

// Withdraws a living bot: after the wait it walks to a hiding place and is hidden on arrival. If
// it dies during the wait the routine ends, leaving the body to the handling that follows a death.
Routine BotManager::WaitMoveAndHide(Bot bot, Vector3 movePoint, bool isWaiting, bool addHide, float waitTime) {
  int waited = 0;
  // Waits in whole seconds so a death is noticed early; a waitTime of 2.5 therefore takes three
  // steps.
  while (static_cast<float>(waited) < waitTime) {
    co_await wait1s;
    ++waited;
    if (!bot || bot->Dead) co_return;
  }
  if (!bot || bot->Dead || !bot->GetGameObject()->ActiveInHierarchy()) co_return;
  Ref<EnemyNavMesh> nav = bot->state ? bot->state->NavMeshController() : Ref<EnemyNavMesh>();
  // Attack and AI are switched off before the move is ordered, so the bot's own decisions do not
  // compete with the walk to cover.
  if (bot->state) {
    bot->state->isAttacking = false;
    bot->state->aiActive = false;
  }
  if (nav) {
    Vector3 point = movePoint;
    // The first hide position of the bot's house is preferred, and movePoint serves when any link
    // in that chain is missing.
    if (bot->House && bot->House->HouseHidePositions && !bot->House->HouseHidePositions->empty() &&
        (*bot->House->HouseHidePositions)[0] && (*bot->House->HouseHidePositions)[0]->Hide)
      point = VelmorExtensions::ToVector3((*bot->House->HouseHidePositions)[0]->Hide);
    nav->SetMoveDestination(point, true, false);
    // The predicate reads the routine's own reference through a plain pointer: g++ 12 can destroy
    // a temporary of a co_await expression twice, which a captured reference would not survive.
    const Ref<EnemyNavMesh>* agent = &nav;
    co_await WaitUntil([agent] { return !*agent || (*agent)->CanStopByDistance(); });
  }
  co_await WaitAndHide(bot, isWaiting, addHide, 0);
}

// Releases bots held back until a soldier of a given kind dies. Each spawn entry whose
// ActiveAfterDie matches the dead kind's Id frees at most one held bot, so two matching entries
// can free two. The result tells whether any was freed.
bool BotManager::ShowActiveBot(const Bot& dead) {
  if (!spawnConfig || BotActiveAfterDies.empty()) return false;
  Ref<EnemyStats> deadKind = dead ? dead->Kind() : Ref<EnemyStats>();
  if (!deadKind || !deadKind->IsSoldier()) return false;
  bool released = false;
  try {
    for (const auto& entry : *spawnConfig) {
      if (!entry || entry->ActiveAfterDie != deadKind->Id) continue;
      for (auto it = BotActiveAfterDies.begin(); it != BotActiveAfterDies.end(); ++it) {
        Ref<EnemyStats> k = (*it) ? (*it)->Kind() : Ref<EnemyStats>();
        if (k && k->Id == entry->StatId) {
          // The reference is copied before the erase, which invalidates the iterator; the break
          // then leaves the loop before the iterator is used again.
          Bot held = *it;
          BotActiveAfterDies.erase(it);
          StartCoroutine(WaitAndSwap(held, 0, Str(""), -1, entry->RespawnAfterDie, true, 0));
          released = true;
          break;
        }
      }
    }
  } catch (const std::exception&) {
  }
  return released;
}

std::vector<BotManager::Bot> BotManager::GetSoldier() const {
  std::vector<Bot> out;
  try {
    for (const Bot& b : Bots)
      if (b && b->GetGameObject() && !b->Dead && b->IsActiveAndEnabled() && b->Kind() && b->Kind()->IsSoldier() &&
          !b->Kind()->IsFriend)
        out.push_back(b);
  } catch (const std::exception&) {
    // On a failure the answer is an empty list rather than a partial one.
    out.clear();
  }
  return out;
}

bool BotManager::FewerSoldiersThan(int limit, std::vector<Bot>* soldiers) const {
  // Cleared up front, so a false answer leaves the caller's list empty.
  if (soldiers) soldiers->clear();
  auto isSoldier = [](const Bot& ref) {
    const BotNetwork* bot = ref.Get();
    if (!bot) return false;
    const BotNetwork& b = *bot;
    if (b.Dead || b.IsDestroyed() || !b.GetGameObject() || !b.IsActiveAndEnabled() || !b.state) return false;
    const Ref<EnemyStats>& k = b.state.Get()->enemyStats;
    return k && k.Get()->IsSoldier() && !k.Get()->IsFriend;
  };
  // One walk: the soldiers' places are noted as they are counted, and only copied once the count
  // stays under the limit, so that while the limit is reached (the usual case in a full round)
  // nothing is copied. The walk calls nothing that could change the list.
  static thread_local std::vector<const Bot*> seen;
  seen.clear();
  for (const Bot& ref : Bots)
    if (isSoldier(ref)) {
      // Stops at the soldier that would reach the limit: with limit 3, two soldiers give true and
      // a third ends the walk with false.
      if (static_cast<int>(seen.size()) + 1 >= limit) return false;
      seen.push_back(&ref);
    }
  if (soldiers) {
    soldiers->reserve(seen.size());
    for (const Bot* ref : seen) soldiers->push_back(*ref);
  }
  return true;
}

// Reseats soldiers after one has left, in two passes: first those sharing a house, then those left
// in thinly held groups. It acts only while there are fewer soldiers than houses, since otherwise
// no house can be spare.
void BotManager::SetNewHouse() {
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  // One walk of the bot list: each hide of a soldier asks this.
  std::vector<Bot> soldiers;
  if (!spawn || !FewerSoldiersThan(spawn->GetHouseAmount(), &soldiers) || soldiers.empty()) return;
  for (const Bot& s : soldiers) {
    // Soldiers in houses of move type 10 are never reseated, here or in the grouping below.
    if (!s->IsDuplicateHouse || s->Dead || (s->House && s->House->MoveType == 10)) continue;
    bool duplicate = false;
    s->House = spawn->GetClosestHouseSpawn(s->GetTransform()->Position(), duplicate);
    s->IsDuplicateHouse = duplicate;
    s->UpdateWayPoint();
    // The AI starts over only when the soldier got a house of its own; one that still shares keeps
    // its current state.
    if (!duplicate && s->state) s->state->ResetState();
  }
  // From 40 soldiers on, the regrouping is skipped.
  if (soldiers.size() > 39) return;
  std::map<int, std::vector<Bot>> groups;
  for (const Bot& s : soldiers)
    if (!s->Dead && s->House && s->House->MoveType != 10) groups[s->House->HouseIndex / 3].push_back(s);
  std::vector<Bot> collected;
  for (const auto& [index, members] : groups)
    if (members.size() <= 2) collected.insert(collected.end(), members.begin(), members.end());
  if (collected.empty()) return;
  // All collected houses are released before the first search. Releasing them one at a time would
  // leave houses of soldiers still waiting their turn listed as held.
  for (const Bot& s : collected) s->House = nullptr;
  for (const Bot& s : collected) {
    bool duplicate = false;
    s->House = spawn->GetClosestHouseSpawn(s->GetTransform()->Position(), duplicate);
    s->IsDuplicateHouse = duplicate;
    s->UpdateWayPoint();
  }
}

// Tells whether the round still has something to fight. With no bots the answer is no; with no
// kill table, any bot at all is enough.
bool BotManager::HaveBot(const Map<int32_t, int32_t>& BotKilled) const {
  if (Bots.empty()) return false;
  if (!BotKilled || BotKilled->Empty()) return true;
  int kind = 0;
  // Only the first type with a positive count is looked for, and the type stays 0 when no count is
  // positive.
  for (auto e : *BotKilled)
    if (e.Value > 0) {
      kind = e.Key;
      break;
    }
  for (const Bot& b : Bots) {
    try {
      if (!b) continue;
      bool alive = !b->Dead && b->GetGameObject()->ActiveInHierarchy();
      Ref<EnemyStats> k = b->Kind();
      if (alive && k && k->Type == kind) return true;
      // A living bot that can still bring others keeps the round open whatever its own type, and
      // so does a starting spawn that has not finished. The catch is inside the loop, so one
      // failing bot does not hide the rest.
      if (alive && b->HaveBotSpawn) return true;
      if (!SpawnBotOnStartDone) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

void BotManager::ShowWarning() {
  for (const Bot& b : Bots) try {
      if (ConditionShowWarning(b, false)) SocketO_BotSpawn.Publish(b->GetTransform());
    } catch (const std::exception&) {
    }
}

void BotManager::KillAll() {
  // Walks a copy, because damage can kill a bot and what follows a death may change Bots during
  // the loop.
  std::vector<Bot> snapshot = Bots;
  for (const Bot& b : snapshot) {
    Ref<EnemyStats> k = b ? b->Kind() : Ref<EnemyStats>();
    if (!k || k->Id == 35 || k->Id == 12 || k->IsFriend || k->IsStaticObject() || k->IsStaticDropObject() ||
        k->IsAirDrop() || b->Dead)
      continue;
    b->BotTakeDamage(true, 1, 10000, false);
  }
}

// Finds a bot by its profile's CurrentHouseID, not by its kind. The value -40 is a special request
// answered by the first living flame bot.
BotManager::Bot BotManager::GetBotNetwork(int botID) const {
  if (Bots.empty()) return {};
  if (botID == -40) return GetBotFlame();
  // Each kill asks this: one test of each reference and of its profile's id; only a bot with the
  // id is asked whether it is destroyed.
  for (const Bot& b : Bots) {
    const BotNetwork* bot = b.Get();
    if (!bot) continue;
    const auto* profile = bot->Profile.Get();
    if (profile && profile->CurrentHouseID == botID && !bot->IsDestroyed()) return b;
  }
  return {};
}

// The id here is the kind's Id from the statistics, shared by all bots of that kind, so the first
// one in the list is returned, dead or alive.
BotManager::Bot BotManager::GetBotNetworkById(int botID) const {
  if (Bots.empty()) return {};
  for (const Bot& b : Bots)
    if (b && b->Kind() && b->Kind()->Id == botID) return b;
  return {};
}

// Takes the first suitable bot in list order, so repeated calls give the same one until the list
// or its state changes.
BotManager::Bot BotManager::GetRandomBot() const {
  try {
    for (const Bot& b : Bots)
      if (b && !b->Dead && b->IsActiveAndEnabled() && b->Kind() && !b->Kind()->IsFriend &&
          !b->Kind()->DontShowBulletCam())
        return b;
  } catch (const std::exception&) {
  }
  return {};
}

// Serves the special id in GetBotNetwork. Any of the five flame kinds will do, and allies are not
// excluded.
BotManager::Bot BotManager::GetBotFlame() const {
  try {
    for (const Bot& b : Bots) {
      Ref<EnemyStats> k = b ? b->Kind() : Ref<EnemyStats>();
      if (k && !b->Dead &&
          (k->IsFlamer() || k->IsFlowFlamer() || k->IsThrowerFlamer() || k->IsSpecialFlamer() || k->IsBallFlamer()))
        return b;
    }
  } catch (const std::exception&) {
  }
  return {};
}
