/*
 * Holds the missile group's position table and builds the placeholder bot that carries it.
 * Registration checks the table for missing roles first, then registers a builder and looks at the
 * built object for its group component. The group is given only a hub, an aim point and the table;
 * no body or collider is added to it here.
 */
#include "enemies/models/MissileGroupTemplates.h"

#include "enemies/common/TemplateKit.h"

namespace {
// Gives the name used in the error for an incomplete table. The switch has no default, so a
// compiler can warn when a new role is left out; a value outside the cases gives "?".
const char* RoleName(UniversalPosType type) {
  switch (type) {
    case UniversalPosType::SpawmTruckPos:
      return "SpawmTruckPos";
    case UniversalPosType::SpawmSherpaRWSPos1:
      return "SpawmSherpaRWSPos1";
    case UniversalPosType::SpawmSherpaRWSPos2:
      return "SpawmSherpaRWSPos2";
    case UniversalPosType::SherpaRWSAttackPos1:
      return "SherpaRWSAttackPos1";
    case UniversalPosType::SherpaRWSAttackPos2:
      return "SherpaRWSAttackPos2";
    case UniversalPosType::TruckAttackPos1:
      return "TruckAttackPos1";
    case UniversalPosType::TruckAttackPos2:
      return "TruckAttackPos2";
  }
  return "?";
}

// A table missing a role would send its vehicle nowhere; it is refused when registered.
void CheckTables(const MissileGroupModel& m) {
  // An empty table is refused separately because the loop below would pass it without looking at
  // anything.
  if (m.tables.empty()) TemplateKit::Fail(m.model, "the position table has no entry");
  for (size_t i = 0; i < m.tables.size(); ++i)
    if (const std::optional<UniversalPosType> missing = m.tables[i].MissingType())
      TemplateKit::Fail(m.model, "position table entry " + std::to_string(i) + " has no " + RoleName(*missing));
}

Ref<GameObject> BuildGroup(const MissileGroupModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  hub->legal = TemplateKit::Part(root->GetTransform(), "legal", {0, 1, 0});
  hub->hidenRedMask = true;
  auto group = root->AddComponent<UniversalMissileGroup>();
  group->botNet = hub;
  group->ListMapMove = m.tables;
  return root;
}

// Turns seven points into the role and position pairs of one table entry. All arguments are of the
// same type, so a swapped pair still compiles and passes the check for missing roles; keep the
// order truck, two cars, two car attack points, two truck attack points.
UniversalMapMove Entry(Vector3 truck, Vector3 car1, Vector3 car2, Vector3 carAttack1, Vector3 carAttack2,
                       Vector3 truckAttack1, Vector3 truckAttack2) {
  UniversalMapMove e;
  e.listPosMove = {{UniversalPosType::SpawmTruckPos, truck},
                   {UniversalPosType::SpawmSherpaRWSPos1, car1},
                   {UniversalPosType::SpawmSherpaRWSPos2, car2},
                   {UniversalPosType::SherpaRWSAttackPos1, carAttack1},
                   {UniversalPosType::SherpaRWSAttackPos2, carAttack2},
                   {UniversalPosType::TruckAttackPos1, truckAttack1},
                   {UniversalPosType::TruckAttackPos2, truckAttack2}};
  return e;
}
}  // namespace

// Built once on the first call; the reference stays valid for the rest of the program.
const std::vector<MissileGroupModel>& MissileGroupTemplates::Groups() {
  static const std::vector<MissileGroupModel> groups = [] {
    MissileGroupModel group;
    group.model = "enemy_universal_missile_group";
    // One entry, used on every map and gun position: the convoy forms up in the open vehicle
    // lane, the truck behind the cars, and the cars cross between the lane's far ends.
    group.tables = {Entry({35, 0, 28}, {35, 0, 24}, {41, 0, 24}, {35, 0, 42}, {48, 0, 28}, {35, 0, 15}, {35, 0, 42})};
    return std::vector<MissileGroupModel>{group};
  }();
  return groups;
}

// A name that is already registered returns at once, so a second model with the same name is
// ignored and its table is not checked. The builder captures its own copy of the model, because it
// can outlive the caller's.
void MissileGroupTemplates::RegisterGroup(const MissileGroupModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckTables(model);
  Templates::Register(name, [model] { return BuildGroup(model); });
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<UniversalMissileGroup>()) TemplateKit::Fail(model.model, "no group component");
}
