/*
 * Picks the position table for the current map, waits briefly, then spawns the convoy from the
 * placeholder's carry list, entry 0 for the truck and entry 1 for the cars. The table must be
 * chosen before the coroutine starts, since every point is looked up in CurrentMap. A missing
 * point is passed along as an empty optional, which each step replaces with a fallback. Every way
 * out of SpawmBot ends in OnAllChilDead, which removes the placeholder.
 */
#include "enemies/wheeled/UniversalMissileGroup.h"

#include "enemies/common/VehicleGroupKit.h"
#include "enemies/wheeled/SherpaRWSMove.h"
#include "enemies/wheeled/Xe_TruckUniversalMissileMove.h"

UniversalMapMove::UniversalMapMove() {
  for (int32_t t = 0; t < kUniversalPosTypes; ++t)
    listPosMove.emplace_back(static_cast<UniversalPosType>(t), Vector3{0, 0, 0});
}

// An empty result means the role is absent; a point left at the origin counts as present and is
// used as it is.
std::optional<Vector3> UniversalMapMove::Find(UniversalPosType type) const {
  for (const UniversalMovePos& p : listPosMove)
    if (p.PosType == type) return p.pos;
  return std::nullopt;
}

std::optional<UniversalPosType> UniversalMapMove::MissingType() const {
  for (int32_t t = 0; t < kUniversalPosTypes; ++t)
    if (!Find(static_cast<UniversalPosType>(t))) return static_cast<UniversalPosType>(t);
  return std::nullopt;
}

void UniversalMissileGroup::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!ListMapMove.empty()) {
    // The pointers keep the order of ListMapMove, so the index that comes back can be applied to
    // that list directly.
    std::vector<const IMapValue*> maps;
    for (const UniversalMapMove& m : ListMapMove) maps.push_back(&m);
    CurrentMap = ListMapMove[static_cast<size_t>(TUtilities::GetCurrentMap(maps))];
  }
  StartCoroutine(Init());
}

Routine UniversalMissileGroup::Init() {
  co_await WaitForSeconds(0.1f);
  // The placeholder stands for the convoy only until it is out: it shows no enemy marker.
  if (botNet) botNet->hidenRedMask = true;
  SpawmBot();
}

std::optional<Vector3> UniversalMissileGroup::GetPosOnMap(UniversalPosType universalPosType) const {
  return CurrentMap.Find(universalPosType);
}

namespace {
// One member of the convoy at `at`, or, without a point, where the placeholder stands (the bot
// manager put it at a spawn place of the battle).
Ref<BotNetwork> SpawnAt(const Ref<VehicleGroupKit::BotSpawnConfig>& config, const std::optional<Vector3>& at,
                        Vector3 placeholder) {
  const Vector3 where = at.value_or(placeholder);
  Ref<BotNetwork> bot = VehicleGroupKit::SpawnMember(config, where);
  // Sets the position once more, so the vehicle stands on the requested point wherever the spawn
  // left it.
  if (bot) bot->GetTransform()->SetPosition(where);
  return bot;
}

// Both attack positions, or none, and then the vehicle picks its own stops.
std::vector<Vector3> AttackPair(const std::optional<Vector3>& first, const std::optional<Vector3>& second) {
  // Half a pair is treated as none, so a vehicle never gets a single attack position.
  if (!first || !second) return {};
  return {*first, *second};
}
}  // namespace

void UniversalMissileGroup::SpawmBot() {
  using T = UniversalPosType;
  const Vector3 here = GetTransform()->Position();
  List<Ref<VehicleGroupKit::BotSpawnConfig>> trucks =
      TUtilities::GetListBotInCarryAttributesItem(botNet, 0, carryAttributes);
  if (!trucks || trucks->empty()) {
    // A placeholder left alive would hold its round open unseen: it goes all the same.
    Debug::Log("missile group: no missile truck in its carry list");
    OnAllChilDead();
    return;
  }
  if (Ref<BotNetwork> truck = SpawnAt(trucks->front(), GetPosOnMap(T::SpawmTruckPos), here))
    if (auto move = truck->GetComponent<Xe_TruckUniversalMissileMove>())
      move->SetAttackPos(AttackPair(GetPosOnMap(T::TruckAttackPos1), GetPosOnMap(T::TruckAttackPos2)));

  List<Ref<VehicleGroupKit::BotSpawnConfig>> cars =
      TUtilities::GetListBotInCarryAttributesItem(botNet, 1, carryAttributes);
  // The truck is already out at this point and stays; only the cars are left out.
  if (!cars || cars->size() < 2) {
    Debug::Log("missile group: fewer than two cars in its carry list");
    OnAllChilDead();
    return;
  }
  const std::optional<Vector3> attack1 = GetPosOnMap(T::SherpaRWSAttackPos1);
  const std::optional<Vector3> attack2 = GetPosOnMap(T::SherpaRWSAttackPos2);
  Ref<BotNetwork> carA = SpawnAt((*cars)[0], GetPosOnMap(T::SpawmSherpaRWSPos1), here);
  Ref<SherpaRWSMove> moveA = carA ? carA->GetComponent<SherpaRWSMove>() : Ref<SherpaRWSMove>();
  if (moveA) moveA->SetAttackPos(AttackPair(attack1, attack2));
  Ref<BotNetwork> carB = SpawnAt((*cars)[1], GetPosOnMap(T::SpawmSherpaRWSPos2), here);
  Ref<SherpaRWSMove> moveB = carB ? carB->GetComponent<SherpaRWSMove>() : Ref<SherpaRWSMove>();
  if (moveB) moveB->SetAttackPos(AttackPair(attack2, attack1));
  // Linked only after both spawns, as each needs the other's transform; if either car or its move
  // component is missing, neither gets a partner.
  if (moveA && moveB) {
    moveA->Car2 = carB->GetTransform();
    moveB->Car2 = carA->GetTransform();
  }
  OnAllChilDead();
}

void UniversalMissileGroup::OnAllChilDead() {
  // The Dead test makes a repeated call harmless.
  if (!botNet || botNet->Dead) return;
  // Health is cut to 10 first, so the single hit of 1000000 far exceeds it whatever the bot
  // started with.
  botNet->Health = 10;
  botNet->BotTakeDamage(true, 1, kPlaceholderKill, false);
}
