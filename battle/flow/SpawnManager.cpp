/*
 * Hands out houses from the map's lists, loading each list on first use and preferring houses that
 * no live bot holds. The getters for particular bot kinds mostly go through one shared picker and
 * differ in the list, the fixed-index rule and the question put to the bot manager. The
 * closest-house searches work on pointers in reused scratch lists, from which the bot manager
 * drops taken houses. When nothing is free, a pick falls back to a house that may be in use, so
 * bots can share one.
 */
#include "battle/flow/SpawnManager.h"

#include <algorithm>
#include <numeric>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "framework/RandomExtensions.h"

using House = SpawnManager::House;
using Houses = SpawnManager::Houses;

namespace {
// Compares the records by identity, not by content: the taken list must refer to the same house
// objects as the map list. A null list means nothing is taken.
bool Contains(const Houses& taken, const House& h) {
  if (!taken) return false;
  for (const House& t : *taken)
    if (t.Get() == h.Get()) return true;
  return false;
}
// Treats a null list as an empty one, so callers need a single test for both.
int Count(const Houses& list) { return list ? static_cast<int>(list->size()) : 0; }
}  // namespace

Ref<SpawnManager> SpawnManager::Instance() {
  if (!instance_) instance_ = FindObjectOfType<SpawnManager>();
  return instance_;
}

void SpawnManager::Awake() { instance_ = GetComponent<SpawnManager>(); }

void SpawnManager::OnDestroy() {
  // Clears the kept reference only if it still points here; a newer registry may have awakened
  // before this one is destroyed, and it must stay.
  if (instance_.Get() == this) instance_ = nullptr;
}

#define SHOREHOLD_SPAWN_PROPERTY_BODY(property, query)         \
  Houses SpawnManager::property() {                            \
    if (!property##_) property##_ = ConfigDataHelper::query(); \
    return property##_;                                        \
  }
// Writes one getter per row. For the first row, houses() fills houses_ from
// GetMapHouseWithModeConfig when it is null and returns it. An empty list counts as loaded and is
// kept, while a null result makes the next call query again.
SHOREHOLD_SPAWN_LISTS(SHOREHOLD_SPAWN_PROPERTY_BODY)
#undef SHOREHOLD_SPAWN_PROPERTY_BODY

House SpawnManager::RandomOf(const Houses& list) {
  // The upper bound of Range is exclusive, so the draw is a valid index: with three houses it
  // gives 0, 1 or 2.
  int n = Count(list);
  if (n == 0) return {};
  return (*list)[BattleRandom::Source().Range(0, n)];
}

// Tries three things in order: the house asked for by index, a random free house of the right move
// type, then a random house of the whole list. A fixed index is honoured even if another bot holds
// that house. Index 0 means no request, so the first house is reached only by a random draw. The
// last resort ignores both occupancy and move type.
House SpawnManager::PickUnduplicated(const Houses& list, int houseIndex, int moveType, FixedIndex rule,
                                     const Taken& taken) {
  int n = Count(list);
  switch (rule) {
    case FixedIndex::A:
      if (n == 0) return {};
      // An index past the end is not an error here: with five houses, index 7 falls through to the
      // random pick.
      if (houseIndex != 0 && houseIndex < n) return (*list)[houseIndex];
      break;
    case FixedIndex::B:
      if (houseIndex != 0) {
        // The caller keeps the index below the count; one at or past it picks instead.
        if (!list) return {};
        if (houseIndex < n) return (*list)[houseIndex];
      }
      break;
    case FixedIndex::C:
      if (houseIndex != 0) {
        // This rule refuses a fixed index on a list of fewer than two houses, and otherwise clamps
        // it: with four houses, index 9 gives the last one, at place 3. A list of one house can
        // still supply it when the index is 0.
        if (n < 2) return {};
        return (*list)[std::clamp(houseIndex, 0, n - 1)];
      }
      break;
  }
  // The loop below dereferences the list, and rules B and C can arrive here with an empty one.
  if (n == 0) return {};
  // Asked once, and only now, so that a fixed pick does not query the bot manager and the loop
  // compares against a single answer.
  Houses takenSet = taken ? taken() : Houses();
  std::vector<House> free;
  for (const House& h : *list)
    if (h && !Contains(takenSet, h) && (moveType < 0 || h->MoveType == moveType)) free.push_back(h);
  if (!free.empty()) return free[BattleRandom::Source().Range(0, static_cast<int>(free.size()))];
  // Every suitable house is taken, or none has the move type; sharing a house is preferred to
  // returning none.
  return RandomOf(list);
}

int SpawnManager::GetHouseAmount() {
  try {
    // The first call may run the configuration query, so a failure there is reported as zero
    // houses.
    return Count(houses());
  } catch (const std::exception&) {
    return 0;
  }
}

namespace {
// Houses by their places in a list the caller holds: a placement picks among them without
// copying references into lists of its own.
using Places = std::vector<const House*>;

// The limit is a squared distance, which spares a square root: 50 means a little over 7 units.
// Only the first spawn point is measured, and a house without spawn points is never near.
bool IsNear(const House& h, Vector3 myPosition, float bestDistSqr) {
  if (!h || !h->SpawnPoints || h->SpawnPoints->empty()) return false;
  Vector3 first = VelmorExtensions::ToVector3((*h->SpawnPoints)[0]);
  return (first - myPosition).SqrMagnitude() < bestDistSqr;
}

// The k-th place of `tars` near the position (k from 0), or null; `count` gets how many are near.
const House* NthNear(const Places& tars, Vector3 myPosition, float bestDistSqr, int k, int* count = nullptr) {
  const House* found = nullptr;
  int n = 0;
  for (const House* h : tars) {
    if (!IsNear(*h, myPosition, bestDistSqr)) continue;
    // A k of -1 matches nothing, which turns the call into a plain count.
    if (n == k) {
      found = h;
      // Without a count to fill, the search can stop here; with one it must go on to the end of
      // the list.
      if (!count) return found;
    }
    ++n;
  }
  if (count) *count = n;
  return found;
}

// The candidate and open lists of a house search, kept between searches so that each placement
// and each hide does not allocate them anew (a search never starts another one).
struct HouseSearch {
  // These point into a list owned elsewhere, so the searching method has to hold that list until
  // it has copied its result out.
  Places candidates, open;
  // Placement runs on the main thread; never freed, as a battle may still be torn down while the
  // program's statics go.
  static HouseSearch& Scratch() {
    static auto* scratch = new HouseSearch();
    // Both lists are emptied on every request, so a second search started before the first has
    // finished would wipe the first one's places.
    scratch->candidates.clear();
    scratch->open.clear();
    return *scratch;
  }
};

House RandomOfPlaces(const Places& list) {
  if (list.empty()) return {};
  return *list[BattleRandom::Source().Range(0, static_cast<int>(list.size()))];
}
}  // namespace

// Returns every house within the limit in list order, not the single closest one. The result is
// never null; a null input gives an empty list.
Houses SpawnManager::ClosestHouse(const Houses& tars, Vector3 myPosition, float bestDistSqr) {
  Houses near = NewList<House>();
  if (!tars) return near;
  for (const House& h : *tars)
    if (IsNear(h, myPosition, bestDistSqr)) near->push_back(h);
  return near;
}

// Takes the first free house within about 7 units in list order, or else the first free house at
// any distance; it does not look for the smallest distance. Houses of move type 10 are left out.
// If none is free, it sets isDuplicate and draws from all candidates, which gives an empty
// reference when there are none.
House SpawnManager::GetClosestHouseSpawn(Vector3 myPosition, bool& isDuplicate) {
  isDuplicate = false;
  Houses all = houses();
  HouseSearch& search = HouseSearch::Scratch();
  Places& candidates = search.candidates;
  Places& open = search.open;
  if (all)
    for (const House& h : *all)
      if (h && h->MoveType != 10) candidates.push_back(&h);
  // Works on a copy because taken houses are dropped from it, while the full candidate list is
  // still needed for the fallback.
  open.assign(candidates.begin(), candidates.end());
  if (Ref<BotManager> manager = BotManager::Instance()) manager->DropTakenSoldierHouses(open, -1);
  if (!open.empty()) {
    const House* near = NthNear(open, myPosition, 50, 0);
    return near ? *near : *open[0];
  }
  isDuplicate = true;
  return RandomOfPlaces(candidates);
}

// Picks at random among the free houses of the given move type that are near, or takes the first
// free one when none is near. Houses of move type 10 take part only when that type is asked for.
// If no house of the type is free, the fallback draws from the whole candidate list, so the result
// may have another move type, and isDuplicate is set even if that house is unoccupied.
House SpawnManager::GetClosestHouseSpawn(Vector3 myPosition, int moveType, bool& isDuplicate) {
  isDuplicate = false;
  Houses all = houses();
  if (!all) return {};
  HouseSearch& search = HouseSearch::Scratch();
  Places& base = search.candidates;
  Places& open = search.open;
  for (const House& h : *all)
    if (h && (moveType == 10 || h->MoveType != 10)) base.push_back(&h);
  for (const House* h : base)
    if ((*h)->MoveType == moveType) open.push_back(h);
  if (Ref<BotManager> manager = BotManager::Instance()) manager->DropTakenSoldierHouses(open, moveType);
  if (!open.empty()) {
    int near = 0;
    // Counts first, then a second pass fetches the drawn one: with three near, the draw is 0, 1 or
    // 2. This avoids building another list, and the open list must not change between the passes.
    NthNear(open, myPosition, 50, -1, &near);
    return near == 0 ? *open[0] : *NthNear(open, myPosition, 50, BattleRandom::Source().Range(0, near));
  }
  isDuplicate = true;
  return RandomOfPlaces(base);
}

// ---- allies and plain picks

House SpawnManager::GetMovePostionForFriend() { return RandomOf(FriendPosition()); }

// Has no fixed index or move type. It draws among the houses no ally holds, and from the whole
// list once all are held.
House SpawnManager::GetMovePostionForFriendUnduplicate() {
  Houses list = FriendPosition();
  if (Count(list) == 0) return {};
  Ref<BotManager> manager = BotManager::Instance();
  Houses taken = manager ? manager->GetFriendHouses() : Houses();
  std::vector<House> free;
  for (const House& h : *list)
    if (!Contains(taken, h)) free.push_back(h);
  if (!free.empty()) return free[BattleRandom::Source().Range(0, static_cast<int>(free.size()))];
  return RandomOf(list);
}

// Draws a house first and then one of its hide positions. The zero vector stands for no result, so
// a caller cannot tell it from a real point at the origin.
Vector3 SpawnManager::GetRandomHidePointForFriend() {
  House h = GetMovePostionForFriend();
  if (!h || !h->HouseHidePositions || h->HouseHidePositions->empty()) return Vector3::Zero();
  const auto& hides = *h->HouseHidePositions;
  return VelmorExtensions::ToVector3(hides[BattleRandom::Source().Range(0, static_cast<int>(hides.size()))]->Hide);
}

House SpawnManager::GetDronePostion() {
  Houses list = DronePosition();
  int n = Count(list);
  if (n == 0) return {};
  int index = BattleRandom::Source().Range(0, n);
  House h = (*list)[index];
  // The one change the registry makes to the map's records: the drone movers and the enemies'
  // destination pickers tell a drone's house by this index, whatever the map numbered it.
  if (h) h->HouseIndex = index;
  return h;
}

// This pick and the next two ignore occupancy, so two bots may be given the same house.
House SpawnManager::GetFlyPostionForHelicopter() { return RandomOf(FlyPosition()); }
House SpawnManager::GetAirdropPostionForAircraft() { return RandomOf(AirdropPosition()); }
House SpawnManager::GetHeliCarryPostion() { return RandomOf(HeliCarryPosition()); }

// Gives different houses until the list runs out and then repeats them in the same order: five
// from a list of three, shuffled to 2, 0, 1, come out as 2, 0, 1, 2, 0. A null list gives null,
// while an empty list or a count of zero or less gives an empty one.
Houses SpawnManager::GetAirlinePostionForAircraftUnDuplicate(int numberHouseGet) {
  Houses list = AirlinePosition();
  if (!list) return {};
  Houses out = NewList<House>();
  int n = Count(list);
  if (numberHouseGet <= 0 || n == 0) return out;
  Array<int32_t> order = New<ArrayOf<int32_t>>(std::vector<int32_t>(n));
  std::iota(order->begin(), order->end(), 0);
  RandomExtensions::Shuffle(order);
  for (int i = 0; i < numberHouseGet; ++i) out->push_back((*list)[(*order)[i % n]]);
  return out;
}

// ---- unduplicated pickers

#define SHOREHOLD_TAKEN(query)                  \
  [this] {                                      \
    Ref<BotManager> m = BotManager::Instance(); \
    return m ? m->query() : Houses();           \
  }
// The move type is captured when the picker is called, but the bot manager is looked up only when
// the question is asked. Without a manager, nothing counts as taken.
#define SHOREHOLD_TAKEN_MOVE(query, moveType)   \
  [this, moveType] {                            \
    Ref<BotManager> m = BotManager::Instance(); \
    return m ? m->query(moveType) : Houses();   \
  }

// The move type comes first here, while the shared picker takes the index first. Both are plain
// integers, so a swap would compile unnoticed.
House SpawnManager::GetTankPostionUnDuplicate(int mt, int hi) {
  return PickUnduplicated(TankPosition(), hi, mt, FixedIndex::B, SHOREHOLD_TAKEN_MOVE(GetTankHouses, mt));
}
// The one picker with rule C: an index beyond the list gives its last house instead of a random
// one.
House SpawnManager::GetMovePostionForVehicleUnDuplicate(int mt, int hi) {
  return PickUnduplicated(MovePosition(), hi, mt, FixedIndex::C, SHOREHOLD_TAKEN_MOVE(GetVehicleHouses, mt));
}
House SpawnManager::GetSwimPostionForBoatUnduplicate(int mt, int hi) {
  return PickUnduplicated(SwimPosition(), hi, mt, FixedIndex::B, SHOREHOLD_TAKEN_MOVE(GetBoatHouses, mt));
}
// The -1 switches the move type filter off, so any free house of the list qualifies.
House SpawnManager::GetAirlinePostionForAircraft(int hi) {
  return PickUnduplicated(AirlinePosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetAircraftHouses));
}
House SpawnManager::GetAirplanePostionForAircraft(int hi) {
  return PickUnduplicated(AirplanePosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetAirplaneHouses));
}
House SpawnManager::GetSuicidePositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(SuicidePosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetSuicideHouses, mt));
}
// The taken houses are asked for without a move type, yet the free ones are still filtered by it.
House SpawnManager::GetBoeingCarryPostionUnduplicate(int mt, int hi) {
  return PickUnduplicated(BoeingCarryPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN(GetBoeingCarryAnimatorHouses));
}
House SpawnManager::GetTankDesantPostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(TankDesantPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetTankDesantHouses, mt));
}
House SpawnManager::GetRoadKillScumPostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(RoadKillScumPositions(), hi, mt, FixedIndex::A,
                          SHOREHOLD_TAKEN_MOVE(GetRoadKillScumHouses, mt));
}
House SpawnManager::GetMechPostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(MechPositions(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetMechHouses, mt));
}
House SpawnManager::GetStaticPostionUnDuplicate(int hi) {
  return PickUnduplicated(StaticPosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetStaticHouses));
}
House SpawnManager::GetStaticDropPostionUnDuplicate(int hi) {
  return PickUnduplicated(StaticDropPosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetStaticDropHouses));
}
House SpawnManager::GetSwimmingCarPostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(SwimmingCarPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetSwimmingCarHouses, mt));
}
House SpawnManager::GetFlamePostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(FlamePosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetFlameHouses, mt));
}
House SpawnManager::GetFlowFlamePostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(FlowFlamePosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetFlowFlameHouses, mt));
}
House SpawnManager::GetThrowerFlamePostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(ThrowerFlamePosition(), hi, mt, FixedIndex::A,
                          SHOREHOLD_TAKEN_MOVE(GetThrowerFlameHouses, mt));
}
House SpawnManager::GetBallFlamePostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(BallFlamePosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetBallFlameHouses, mt));
}
House SpawnManager::GetSpecialFlamePostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(SpecialFlamePosition(), hi, mt, FixedIndex::A,
                          SHOREHOLD_TAKEN_MOVE(GetSpecialFlameHouses, mt));
}
House SpawnManager::GetHe111PostionUnDuplicate(int hi) {
  return PickUnduplicated(He111Position(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetHe111Houses));
}
House SpawnManager::GetHeavyPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(HeavyPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetHeavyHouses, mt));
}
House SpawnManager::GetBattleShipPositionUnDuplicate(int hi) {
  return PickUnduplicated(BattleShipPosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetBattleShipHouses));
}
House SpawnManager::GetArmorRocketPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(ArmorRocketPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetArmorRocketHouses, mt));
}
// As with the Boeing carry picker, the move type narrows the choice but is not passed to the
// occupancy query.
House SpawnManager::GetHeliTransportPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(HeliTransportPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN(GetHeliTransportHouses));
}
House SpawnManager::GetFlameTankPositionUnDuplicate(int hi) {
  return PickUnduplicated(FlameTankPosition(), hi, -1, FixedIndex::A, SHOREHOLD_TAKEN(GetFlameTankHouses));
}
House SpawnManager::GetJeepCarPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(JeepCarPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetJeepCarHouses, mt));
}
House SpawnManager::GetBTRPPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(BTRPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetBTRHouses, mt));
}
House SpawnManager::GetStuGIVPPositionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(StuGIVPPosition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetStuGIVPHouses, mt));
}
House SpawnManager::GetVehicleBossPosititionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(VehicleBossPositition(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetStuGIVPHouses, mt));
}
House SpawnManager::GetContainerPostionUnDuplicate(int hi, int mt) {
  return PickUnduplicated(ContainerPositions(), hi, mt, FixedIndex::A, SHOREHOLD_TAKEN_MOVE(GetContainerHouses, mt));
}
#undef SHOREHOLD_TAKEN
#undef SHOREHOLD_TAKEN_MOVE
