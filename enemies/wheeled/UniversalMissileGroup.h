#pragma once
// The missile group: a placeholder bot that turns into a convoy. 0.1 s after it is enabled it
// spawns a missile truck and two armoured cars at the fixed points its position table gives for
// the current map and gun position, hands each its two attack positions (the cars the same two in
// opposite orders), makes the cars partners, and then kills itself; the three fight on alone.
// Main loop only.
#include <optional>
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

// The roles of a position table's points.
enum class UniversalPosType : int32_t {
  SpawmTruckPos = 0,
  SpawmSherpaRWSPos1 = 1,
  SpawmSherpaRWSPos2 = 2,
  SherpaRWSAttackPos1 = 3,
  SherpaRWSAttackPos2 = 4,
  TruckAttackPos1 = 5,
  TruckAttackPos2 = 6,
};
inline constexpr int32_t kUniversalPosTypes = 7;

// The battle maps; each value's name is the name of the map's scene.
enum class MapName : int32_t {
  Default = 0,
  scene_ShoreHold1 = 1,
  scene_ShoreHold2 = 2,
  scene_ShoreHold3 = 3,
  scene_ShoreHold4 = 4,
  scene_ShoreHold5 = 5,
  scene_ShoreHold6 = 6,
  scene_ShoreHold7 = 7,
};

// The player's gun positions on a map: one more than the battle's 0-based turret index.
enum class TurretIndex : int32_t {
  Default = 0,
  TurretPos0 = 1,
  TurretPos1 = 2,
  TurretPos2 = 3,
  TurretPos3 = 4,
  TurretPos4 = 5,
  TurretPos5 = 6,
  TurretPos6 = 7,
  TurretPos7 = 8,
  TurretPos8 = 9,
  TurretPos9 = 10,
  TurretPos10 = 11,
  TurretPos11 = 12,
  TurretPos12 = 13,
};

struct UniversalMovePos {
  std::string description;  // a note for the designers
  UniversalPosType PosType = UniversalPosType::SpawmTruckPos;
  Vector3 pos{0, 0, 0};

  UniversalMovePos() = default;
  UniversalMovePos(UniversalPosType PosTypeIn, Vector3 posIn) : PosType(PosTypeIn), pos(posIn) {}
};

// One map and gun position's points: by default one of each role, all at the origin.
struct UniversalMapMove : IMapValue {
  MapName mapName = MapName::Default;
  TurretIndex turretIndex = TurretIndex::Default;
  std::vector<UniversalMovePos> listPosMove;

  UniversalMapMove();
  int32_t GetMapName() const override { return static_cast<int32_t>(mapName); }
  int32_t GetTurretIndex() const override { return static_cast<int32_t>(turretIndex); }
  // The first point of the role; none when the entry lacks it.
  std::optional<Vector3> Find(UniversalPosType type) const;
  // The first role the entry lacks; none when it holds all of them.
  std::optional<UniversalPosType> MissingType() const;
};

class UniversalMissileGroup : public Component {
 public:
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // The hit that takes the placeholder out once its vehicles are out.
  static constexpr int kPlaceholderKill = 1000000;

  Ref<BotNetwork> botNet;
  std::vector<UniversalMapMove> ListMapMove{UniversalMapMove{}};
  UniversalMapMove CurrentMap;
  List<Ref<CarryAttribute>> carryAttributes;

  // The point of the role in the chosen entry; none when the entry lacks it, and then the vehicle
  // appears where the placeholder stands, or picks its own stops.
  std::optional<Vector3> GetPosOnMap(UniversalPosType universalPosType) const;
  void SpawmBot();
  void OnAllChilDead();

 protected:
  void OnEnable() override;
  Routine Init();
};
