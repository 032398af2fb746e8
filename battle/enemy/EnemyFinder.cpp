/*
 * Picks whom a bot targets and where a patrolling bot goes next. The search is throttled by a
 * cooldown, gives hostile bots the player, and spreads friendly bots over hostile soldiers, then
 * vehicles, then fliers. The patrol decision is polled while a leg runs; on arrival it stops the
 * navigation agent, writes a new way point index into the controller and clears the old path.
 */
#include "battle/enemy/EnemyFinder.h"

#include <algorithm>

#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "config/gen/battle_maps.h"

void EnemyFinder::Setup(const Ref<StateController>& state) {
  controller = state;
  cooldown = 0;
}

// The cooldown grows by the frame time of each refused call, so the interval passes only while the
// bot keeps asking: with 0.5 s and frames of 0.1 s, about five calls return null before one
// searches. Null can also mean that a friendly bot found nobody. Without stats an unforced call is
// refused every time.
Ref<Transform> EnemyFinder::FindTarget(bool forceSearch) {
  if (!controller) return {};
  const auto& stats = controller->enemyStats;
  if (!forceSearch && (!stats || cooldown < stats->searchInterval)) {
    cooldown += Time::DeltaTime();
    return {};
  }
  cooldown = 0;
  bool friendly = stats && stats->IsFriend;
  controller->targetIsPlayer = !friendly;
  if (!friendly) return PlayerManager::myPlayer;

  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return {};
  std::vector<Ref<BotNetwork>> hostile = manager->GetBotNetNotFriend();
  if (hostile.empty()) return {};
  std::vector<Ref<Transform>> taken = manager->GetFriendTargets();
  int allies = manager->GetFriendAmount();
  // Drops targets that friends already hold, but only while candidates outnumber the allies: with
  // 3 candidates and 2 allies the held ones go, with 2 and 2 sharing is allowed. The list comes by
  // value, so the erase stays local.
  auto pick = [&](std::vector<Ref<Transform>> candidates) -> Ref<Transform> {
    if (static_cast<int>(candidates.size()) > allies && !taken.empty())
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                      [&](const Ref<Transform>& c) {
                                        return std::find(taken.begin(), taken.end(), c) != taken.end();
                                      }),
                       candidates.end());
    if (candidates.empty()) return {};
    return candidates[BattleRandom::Source().Range(0, static_cast<int>(candidates.size()))];
  };
  if (Ref<Transform> t = pick(manager->HeliSupportSoldierTarget(hostile))) return t;
  if (Ref<Transform> t = pick(manager->HeliSupportVehicleTarget(hostile))) return t;
  if (Ref<Transform> t = pick(manager->HeliSupportFlyTarget(hostile))) return t;
  // No kind gave a candidate, so any hostile bot will do, held by a friend or not.
  return hostile[BattleRandom::Source().Range(0, static_cast<int>(hostile.size()))]->legal;
}

bool PatrolStopDecision::Decide(StateController& controller) {
  Ref<EnemyNavMesh> nav = controller.NavMeshController();
  if (!nav) return false;
  // A running turn drives through points of its own, and reaching one of those must not count as
  // the end of the leg.
  if (!nav->CanStopByDistance() || nav->coroutineRunning) {
    // A bot that speaks calls out once it is half-way along the leg measured at its start.
    const Ref<EnemyVoice>& voice = controller.voice;
    if (voice && voice->isVoice && nav->IsOnNavMesh()) {
      if (!setFullDistance) {
        setFullDistance = true;
        // A leg of 40 gives a threshold of 20, and the message goes out once when 20 or less
        // remain. Both flags then stay set until an arrival clears them.
        fullDistance = nav->GetRemainingDistance() * 0.5f;
      }
      if (!halfDistance && nav->GetRemainingDistance() <= fullDistance) {
        halfDistance = true;
        controller.SocketO_GetHalfDistance.Publish();
      }
    }
    return false;
  }
  halfDistance = false;
  setFullDistance = false;
  fullDistance = 0;
  nav->StopAgent();
  int next = controller.nextWayPoint;
  const std::vector<Vector3>& points = controller.wayPointList;
  const auto& stats = controller.enemyStats;
  int count = static_cast<int>(points.size());
  // With a single way point or no search distance the index stays as it is, and the leg still ends
  // with true.
  if (count > 1 && stats && stats->distanceFindPoint > 0) {
    Vector3 current = (next >= 0 && next < count) ? points[next] : Vector3::Zero();
    bool aroundPlayer = stats->IsTank() || stats->IsVehicleNoTank() || stats->IsDrone() || stats->IsSwimmingCar() ||
                        stats->IsFlamer() || stats->IsHeavy();
    std::vector<Vector3> legal;
    Ref<Transform> player = PlayerManager::myPlayer;
    Vector3 me = controller.GetTransform()->Position();
    for (const Vector3& p : points) {
      // Compared by position, so other way points lying on the current one are skipped with it.
      if (p == current) continue;
      if (aroundPlayer) {
        if (player && Vector3::Distance(p, player->Position()) < stats->operatingRadius) legal.push_back(p);
      } else if (Vector3::Distance(p, me) < stats->distanceFindPoint) {
        legal.push_back(p);
      }
    }
    // A lone candidate is not used; the draw below decides instead. The position is turned back
    // into an index by equality, so of coinciding points the lowest index wins.
    if (legal.size() > 1) {
      Vector3 chosen = legal[BattleRandom::Source().Range(0, static_cast<int>(legal.size()))];
      for (int i = 0; i < count; ++i)
        if (points[i] == chosen) {
          next = i;
          break;
        }
    }
    if (next == controller.nextWayPoint) {
      Ref<BotManager> manager = BotManager::Instance();
      List<int32_t> taken;
      if (manager) {
        if (stats->IsTank())
          taken = manager->GetTankWayPoints();
        else if (stats->IsVehicleNoTank())
          taken = manager->GetVehicleNoTankWayPoints();
        else if (stats->IsHelicopter())
          taken = manager->GetHelicopterWayPoints();
        else if (stats->IsDrone())
          taken = manager->GetDroneWayPoints();
        else if (stats->IsAircraft())
          taken = manager->GetAircraftWayPoints();
        else if (stats->IsAirplane())
          taken = manager->GetAirplanetWayPoints();
        else if (stats->IsSwimmingCar())
          taken = manager->GetSwimmingCarWayPoints();
      }
      bool grouped = stats->IsTank() || stats->IsVehicleNoTank() || stats->IsSwimmingCar() || stats->IsDrone() ||
                     stats->IsAirplane() || stats->IsAircraft() || stats->IsHelicopter();
      if (grouped) {
        // Without a list the bot's own point stands in, so the draw has to leave it.
        if (!taken || taken->empty()) taken = NewList<int32_t>({controller.nextWayPoint});
        // The list may hold duplicates, so fewer entries than way points proves a free index and
        // lets the loop end: with 5 points and {0, 2, 2} it can draw 1, 3 or 4. Otherwise the bot
        // keeps its index.
        if (static_cast<int>(taken->size()) < count) {
          int drawn;
          do drawn = BattleRandom::Source().Range(0, count);
          while (std::find(taken->begin(), taken->end(), drawn) != taken->end());
          next = drawn;
        }
      } else {
        int drawn;
        // Ends because `count` is above 1 here, which leaves another index to draw.
        do drawn = BattleRandom::Source().Range(0, count);
        while (drawn == controller.nextWayPoint);
        next = drawn;
      }
    }
  }
  controller.nextWayPoint = next;
  nav->ResetPath();
  return true;
}
