/*
 * Declares a scene component that gives out houses, with its list getters and their cache fields
 * both generated from one table. A row added there yields a getter and a field here and a getter
 * body in the source file, so the three cannot drift apart. The public pickers return an empty
 * reference when their list has no houses, and callers have to test for it.
 */
#pragma once
// The battle scene's registry of the current map's houses: one cached list per kind of place,
// read from the map's configuration on first use, and the pickers that give a bot a house. The
// registry stores no occupancy: each pick asks the bot manager which houses live bots hold.
#include <functional>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

// clang-format off
// The house lists of the registry: property, configuration query.
#define SHOREHOLD_SPAWN_LISTS(X) \
  X(houses, GetMapHouseWithModeConfig) \
  X(FriendPosition, GetFriendPosition) \
  X(MovePosition, GetMovePosition) \
  X(TankPosition, GetTankPosition) \
  X(DronePosition, GetDronePosition) \
  X(FlyPosition, GetFlyPosition) \
  X(SwimPosition, GetSwimPosition) \
  X(AirlinePosition, GetAirlinePosition) \
  X(AirplanePosition, GetAirplanePosition) \
  X(AirdropPosition, GetAirdropPosition) \
  X(FlamePosition, GetFlamePosition) \
  X(FlowFlamePosition, GetFlowFlamePosition) \
  X(ThrowerFlamePosition, GetThrowerFlamePosition) \
  X(BallFlamePosition, GetBallFlamePosition) \
  X(SpecialFlamePosition, GetSpecialFlamePosition) \
  X(He111Position, GetHe111Position) \
  X(HeavyPosition, GetHeavyPosition) \
  X(BattleShipPosition, GetBattleShipPosition) \
  X(ArmorRocketPosition, GetArmorRocketPosition) \
  X(HeliTransportPosition, GetHeliTransportPosition) \
  X(FlameTankPosition, GetFlameTankPosition) \
  X(JeepCarPosition, GetJeepCarPosition) \
  X(BTRPosition, GetBTRPosition) \
  X(StuGIVPPosition, GetStuGIVPPosition) \
  X(VehicleBossPositition, GetVehicleBossPositition) \
  X(SuicidePosition, GetSuicidePosition) \
  X(StaticPosition, GetStaticPosition) \
  X(StaticDropPosition, GetStaticDropPosition) \
  X(SwimmingCarPosition, GetSwimmingCarPosition) \
  X(BoeingCarryPosition, GetBoeingCarryPosition) \
  X(HeliCarryPosition, GetHeliCarryPosition) \
  X(TankDesantPosition, GetTankDesantPosition) \
  X(RoadKillScumPositions, GetRoadKillScumPosition) \
  X(MechPositions, GetMechPosition) \
  X(ContainerPositions, GetContainerPosition)
// clang-format on

class SpawnManager : public Component {
 public:
  using MapHouse = Korvane::ConfigData::Models::MapHouse;
  using House = Ref<MapHouse>;
  using Houses = List<House>;

  // The registry of the loaded battle scene (looked up when none is kept or it was destroyed).
  static Ref<SpawnManager> Instance();
  // Only forgets the kept reference; the component itself lives on, and the next Instance call
  // searches the scene again.
  static void Reset() { instance_ = nullptr; }

// Declares one loading getter per table row, under the name in the row's first column.
#define SHOREHOLD_SPAWN_PROPERTY(property, query) Houses property();
  SHOREHOLD_SPAWN_LISTS(SHOREHOLD_SPAWN_PROPERTY)
#undef SHOREHOLD_SPAWN_PROPERTY

  int GetHouseAmount();
  // isDuplicate is an output and is overwritten on every call. True means no free house was found
  // and the result may be shared with another bot.
  House GetClosestHouseSpawn(Vector3 myPosition, bool& isDuplicate);
  // When isDuplicate comes back true, the house may also be of a move type other than the one
  // asked for.
  House GetClosestHouseSpawn(Vector3 myPosition, int moveType, bool& isDuplicate);
  // bestDistSqr is a squared distance: pass 100 for a radius of 10.
  static Houses ClosestHouse(const Houses& tars, Vector3 myPosition, float bestDistSqr);

  // May return a house another ally already holds; the variant below avoids that while a free one
  // is left.
  House GetMovePostionForFriend();
  House GetMovePostionForFriendUnduplicate();
  Vector3 GetRandomHidePointForFriend();
  // Changes the record it returns: its HouseIndex becomes its place in the drone list.
  House GetDronePostion();
  House GetFlyPostionForHelicopter();
  House GetAirdropPostionForAircraft();
  House GetHeliCarryPostion();
  // The result has exactly numberHouseGet entries unless the list is missing or empty or the
  // number is not positive. Entries repeat once the number exceeds the houses available.
  Houses GetAirlinePostionForAircraftUnDuplicate(int numberHouseGet);

  // The pickers from here on take a house index where 0 means no preference. Mind the argument
  // order: this one and the next two take the move type first, while most of the later ones take
  // the index first.
  House GetTankPostionUnDuplicate(int moveType, int houseIndex);
  House GetMovePostionForVehicleUnDuplicate(int moveType, int houseIndex);
  House GetSwimPostionForBoatUnduplicate(int moveType, int houseIndex);
  House GetAirlinePostionForAircraft(int houseIndex);
  House GetAirplanePostionForAircraft(int houseIndex);
  House GetSuicidePositionUnDuplicate(int houseIndex, int moveType);
  // Takes the move type first, unlike the pickers around it.
  House GetBoeingCarryPostionUnduplicate(int moveType, int houseIndex);
  House GetTankDesantPostionUnDuplicate(int houseIndex, int moveType);
  House GetRoadKillScumPostionUnDuplicate(int houseIndex, int moveType);
  House GetMechPostionUnDuplicate(int houseIndex, int moveType);
  // Has no move type parameter, so houses of every move type are eligible.
  House GetStaticPostionUnDuplicate(int houseIndex);
  House GetStaticDropPostionUnDuplicate(int houseIndex);
  House GetSwimmingCarPostionUnDuplicate(int houseIndex, int moveType);
  House GetFlamePostionUnDuplicate(int houseIndex, int moveType);
  House GetFlowFlamePostionUnDuplicate(int houseIndex, int moveType);
  House GetThrowerFlamePostionUnDuplicate(int houseIndex, int moveType);
  House GetBallFlamePostionUnDuplicate(int houseIndex, int moveType);
  House GetSpecialFlamePostionUnDuplicate(int houseIndex, int moveType);
  House GetHe111PostionUnDuplicate(int houseIndex);
  House GetHeavyPositionUnDuplicate(int houseIndex, int moveType);
  House GetBattleShipPositionUnDuplicate(int houseIndex);
  House GetArmorRocketPositionUnDuplicate(int houseIndex, int moveType);
  House GetHeliTransportPositionUnDuplicate(int houseIndex, int moveType);
  House GetFlameTankPositionUnDuplicate(int houseIndex);
  House GetJeepCarPositionUnDuplicate(int houseIndex, int moveType);
  House GetBTRPPositionUnDuplicate(int houseIndex, int moveType);
  House GetStuGIVPPositionUnDuplicate(int houseIndex, int moveType);
  House GetVehicleBossPosititionUnDuplicate(int houseIndex, int moveType);
  House GetContainerPostionUnDuplicate(int houseIndex, int moveType);

 protected:
  // Makes this component the one Instance returns, replacing any kept before.
  void Awake() override;
  void OnDestroy() override;

 private:
  // Says how a non-zero house index is treated. A and B use it when it is below the count and
  // otherwise fall back to a random pick; C clamps it into the list, but returns nothing if the
  // list has fewer than two houses.
  enum class FixedIndex { A, B, C };
  using Taken = std::function<Houses()>;
  // The unduplicated pick; moveType < 0 means the picker does not filter by move type.
  House PickUnduplicated(const Houses& list, int houseIndex, int moveType, FixedIndex rule, const Taken& taken);
  // Gives an empty reference for a null or empty list and pays no heed to occupancy.
  static House RandomOf(const Houses& list);

// One cache per table row, null until its getter first runs. Nothing here clears them, so the
// lists last as long as the component.
#define SHOREHOLD_SPAWN_FIELD(property, query) Houses property##_;
  SHOREHOLD_SPAWN_LISTS(SHOREHOLD_SPAWN_FIELD)
#undef SHOREHOLD_SPAWN_FIELD
  static inline Ref<SpawnManager> instance_;
};
