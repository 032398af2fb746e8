// The bot manager's registry, its per-frame step, and the house, way-point, target and aim queries
// over its bots.
#include "battle/flow/BotManager.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/EnemyHealthBar.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/download/AssetsManager.h"

namespace {
using Stats = Ref<BotManager::EnemyStats>;

// Returning a reference avoids copying the counted reference in the walks over all bots. A bot
// without a state gets the static null, so the result can be tested but must not be dereferenced
// untested. It points into the bot's state, so take a copy if it has to outlive that state.
const Stats& KindOf(const Ref<BotNetwork>& b) {
  static const Stats none;
  return b && b->state ? b->state->enemyStats : none;
}

// The bot's object exists, its AI and statistics exist and it is not dead.
bool Live(const Ref<BotNetwork>& b) { return b && b->GetGameObject() && KindOf(b) && !b->Dead; }

// Dereferences without a test, so callers run Live or HostileAlive first.
bool ActiveAndEnabled(const Ref<BotNetwork>& b) { return b->IsActiveAndEnabled(); }

// Hostile and alive: state and statistics exist, not an ally, not dead.
bool HostileAlive(const Ref<BotNetwork>& b) { return Live(b) && !KindOf(b)->IsFriend; }

bool In(int type, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), type) != codes.end();
}
}  // namespace

// Looks the manager up again whenever the cached reference is empty, so it can still answer null
// in a scene that holds no manager. The result refers to the static itself, which OnDestroy and
// Reset change under anyone who keeps it.
const Ref<BotManager>& BotManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<BotManager>();
  return _Instance;
}

void BotManager::Awake() {
  // The battle HUD's hub, whose end-of-game message and panels the manager links to, arrives with
  // the HUD; until then the outgoing messages have no forwards.
}

void BotManager::Update() { BotStateUpdater.Publish(); }

// Runs on a disable as well as before destruction, so a manager that is switched off and on again
// comes back with no bots, no hidden or held ones, no cached templates and no spawn list. The
// counters such as spawnCount keep their values.
void BotManager::OnDisable() {
  Bots.clear();
  BotHides.clear();
  BotActiveAfterDies.clear();
  botResource.clear();
  spawnConfig = nullptr;
}

// Clears the cache only if it still names this manager; a newer one that has already taken the
// place stays registered.
void BotManager::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

Ref<Korvane::ConfigData::Models::BotConfig> BotManager::BotConfig() const { return ConfigDataHelper::GetBotConfig(); }

// The assets manager has the final word when it exists, even if it finds nothing; the built-in
// resources are read only in its absence.
Ref<GameObject> BotManager::GetBotPrefabByName(const std::string& botName) {
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) return assets->GetBotPrefabByName(botName);
  return Resources::Load("Bot/" + botName);
}

// Loaded at the first ask and kept. A failed load leaves the field null, so the next ask tries
// again.
Ref<GameObject> BotManager::HealBarBossSource() {
  if (!healBarBossSource) healBarBossSource = GetBotPrefabByName("HealthBarBoss");
  return healBarBossSource;
}

// ---- houses and way points by kind

#define SHOREHOLD_HOUSES(name, test, activeTest) \
  BotManager::Houses BotManager::name() const {  \
    Houses out = NewList<Ref<MapHouse>>();       \
    for (const Bot& b : Bots) {                  \
      if (!Live(b)) continue;                    \
      const auto& k = KindOf(b);                 \
      if (!(test) || !(activeTest)) continue;    \
      out->push_back(b->House);                  \
    }                                            \
    return out;                                  \
  }
// The move variant keeps bots whose MoveType equals the argument exactly; there is no wildcard
// value as in DropTakenSoldierHouses. The test arguments are pasted in as text and rely on the
// names b and k, and Live has run before them, so they may dereference both freely.
#define SHOREHOLD_HOUSES_MOVE(name, test, activeTest)                    \
  BotManager::Houses BotManager::name(int moveType) const {              \
    Houses out = NewList<Ref<MapHouse>>();                               \
    for (const Bot& b : Bots) {                                          \
      if (!Live(b)) continue;                                            \
      const auto& k = KindOf(b);                                         \
      if (!(test) || k->MoveType != moveType || !(activeTest)) continue; \
      out->push_back(b->House);                                          \
    }                                                                    \
    return out;                                                          \
  }

// These lists have one entry per matching bot, not per house: three soldiers in one house list it
// three times, and a bot without a house adds a null. Callers must allow for both.
SHOREHOLD_HOUSES(GetSoldierHouses, k->IsSoldier(), true)

void BotManager::DropTakenSoldierHouses(std::vector<const Ref<MapHouse>*>& open, int moveType) const {
  // Once per placement over the bots: one test of each reference (the Live test, unrolled). With
  // more soldiers than houses the first few soldiers usually hold them all.
  // The house is looked at first: a bot without one (hidden, or dead and hidden) or with one that
  // is no longer open can take nothing away, so its object, AI and statistics are not read.
  for (const Bot& ref : Bots) {
    // Tested before each bot, so the walk ends as soon as the last open house has been taken, and
    // an empty list on entry costs nothing.
    if (open.empty()) return;
    const BotNetwork* bot = ref.Get();
    if (!bot) continue;
    const BotNetwork& b = *bot;
    const MapHouse* h = b.House.Get();
    if (!h) continue;
    // Houses are compared by object identity, so two records with equal contents count as
    // different houses.
    auto at = std::find_if(open.begin(), open.end(), [h](const Ref<MapHouse>* o) { return o->Get() == h; });
    if (at == open.end()) continue;
    // Cheap flags come first, and these tests must precede the read of enemyStats below, which
    // dereferences the state.
    if (b.IsDestroyed() || b.Dead || !b.GetGameObject() || !b.state) continue;
    const Stats& k = b.state.Get()->enemyStats;
    if (!k) continue;
    const EnemyStats& kind = *k.Get();
    // A negative moveType accepts any soldier. With moveType 2, a soldier whose MoveType is 3
    // leaves its house open, while with -1 the same soldier takes it.
    if (!kind.IsSoldier() || (moveType >= 0 && kind.MoveType != moveType)) continue;
    // Nothing before the first match holds the house.
    open.erase(std::remove_if(at, open.end(), [h](const Ref<MapHouse>* o) { return o->Get() == h; }), open.end());
  }
}
// The last argument decides whether a switched-off bot still holds its house. Kinds passed with
// true keep theirs while inactive, as long as they are not dead; kinds passed with
// ActiveAndEnabled give it up as soon as the component is off.
SHOREHOLD_HOUSES(GetFriendHouses, k->IsFriend, true)
SHOREHOLD_HOUSES(GetAircraftHouses, k->IsAircraft() || k->IsAircraft2(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES(GetAirplaneHouses, k->IsAirplane(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES(GetBoeingCarryAnimatorHouses, k->IsBoeingCarryAnimator(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES(GetStaticHouses, k->IsStaticObject(), true)
SHOREHOLD_HOUSES(GetHe111Houses, k->IsHe111(), true)
SHOREHOLD_HOUSES(GetBattleShipHouses, k->IsBattleShip(), true)
SHOREHOLD_HOUSES(GetHeliTransportHouses, k->IsHeliTransport(), true)
SHOREHOLD_HOUSES(GetFlameTankHouses, k->IsFlameTank(), true)
SHOREHOLD_HOUSES(GetStaticDropHouses, k->IsStaticDropObject(), true)
SHOREHOLD_HOUSES_MOVE(GetSoldierHouses, k->IsSoldier(), true)
SHOREHOLD_HOUSES_MOVE(GetTankHouses, k->IsTank(), true)
SHOREHOLD_HOUSES_MOVE(GetVehicleHouses, k->IsVehicle(), true)
SHOREHOLD_HOUSES_MOVE(GetBoatHouses, k->IsBoat(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES_MOVE(GetTankDesantHouses, k->IsTankDesant(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES_MOVE(GetRoadKillScumHouses, k->IsRoadKillScumPositition(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES_MOVE(GetMechHouses, k->IsMechPositition(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES_MOVE(GetContainerHouses, k->IsContainer(), ActiveAndEnabled(b))
SHOREHOLD_HOUSES_MOVE(GetFlameHouses, k->IsFlamer(), true)
SHOREHOLD_HOUSES_MOVE(GetFlowFlameHouses, k->IsFlowFlamer(), true)
SHOREHOLD_HOUSES_MOVE(GetThrowerFlameHouses, k->IsThrowerFlamer(), true)
SHOREHOLD_HOUSES_MOVE(GetBallFlameHouses, k->IsBallFlamer(), true)
SHOREHOLD_HOUSES_MOVE(GetSpecialFlameHouses, k->IsSpecialFlamer(), true)
SHOREHOLD_HOUSES_MOVE(GetHeavyHouses, k->IsHeavy(), true)
SHOREHOLD_HOUSES_MOVE(GetArmorRocketHouses, k->IsArmorRocket(), true)
SHOREHOLD_HOUSES_MOVE(GetJeepCarHouses, k->IsJeepCar(), true)
SHOREHOLD_HOUSES_MOVE(GetBTRHouses, k->IsBTRP(), true)
SHOREHOLD_HOUSES_MOVE(GetStuGIVPHouses, k->IsStuGIVP(), true)
SHOREHOLD_HOUSES_MOVE(GetSuicideHouses, k->IsSuicideAttack() || k->IsCarSuicide(), true)
SHOREHOLD_HOUSES_MOVE(GetSwimmingCarHouses, k->IsSwimmingCar(), true)
#undef SHOREHOLD_HOUSES
#undef SHOREHOLD_HOUSES_MOVE

#define SHOREHOLD_WAY_POINTS(name, test, liveTest) \
  List<int32_t> BotManager::name() const {         \
    List<int32_t> out = NewList<int32_t>();        \
    for (const Bot& b : Bots) {                    \
      if (!(liveTest)) continue;                   \
      const auto& k = KindOf(b);                   \
      if (!(test)) continue;                       \
      out->push_back(b->state->nextWayPoint);      \
    }                                              \
    return out;                                    \
  }
SHOREHOLD_WAY_POINTS(GetTankWayPoints, k->IsTank(), b && b->GetGameObject() && KindOf(b))
SHOREHOLD_WAY_POINTS(GetVehicleNoTankWayPoints, k->IsVehicleNoTank(), Live(b))
SHOREHOLD_WAY_POINTS(GetHelicopterWayPoints, k->IsHelicopter(), Live(b))
SHOREHOLD_WAY_POINTS(GetDroneWayPoints, k->IsDrone(), Live(b))
SHOREHOLD_WAY_POINTS(GetAircraftWayPoints, k->IsAircraft(), Live(b) && ActiveAndEnabled(b))
SHOREHOLD_WAY_POINTS(GetAirplanetWayPoints, k->IsAirplane(), Live(b) && ActiveAndEnabled(b))
SHOREHOLD_WAY_POINTS(GetSwimmingCarWayPoints, k->IsSwimmingCar(), Live(b))
#undef SHOREHOLD_WAY_POINTS

// ---- targets and aim assistance

int BotManager::GetFriendAmount() const {
  int n = 0;
  for (const Bot& b : Bots)
    if (Live(b) && KindOf(b)->IsFriend) ++n;
  return n;
}

// Allies are reported by their chaseTarget, not by the legal point that the enemy queries return.
// The state needs no test of its own, because Live already found statistics inside it.
std::vector<Ref<Transform>> BotManager::GetFriendTargets() const {
  std::vector<Ref<Transform>> out;
  for (const Bot& b : Bots)
    if (Live(b) && KindOf(b)->IsFriend) out.push_back(b->state->chaseTarget);
  return out;
}

// The shared filter behind GetBotNetNotFriend and, through it, GetBotNotFriend. It wants a living,
// active, non-allied bot near the local player, and without a local player it rejects all bots.
bool BotManager::ConditionBotNotFriend(const Bot& x) const {
  if (!x || !x->state || !KindOf(x)) return false;
  const auto& k = KindOf(x);
  // The number 35 is excluded both as an Id and as a Type; these are separate fields, so neither
  // test covers the other.
  if (k->Id == 35 || k->IsFriend || In(k->Type, {8, 9, 21, 19, 20, 22, 35}) || x->Dead) return false;
  Ref<Transform> player = PlayerManager::myPlayer;
  // The limit is inclusive: a bot exactly 150 away passes, one at 150.1 does not.
  if (!player || Vector3::Distance(x->GetTransform()->Position(), player->Position()) > 150) return false;
  return x->GetGameObject()->ActiveInHierarchy();
}

std::vector<BotManager::Bot> BotManager::GetBotNetNotFriend() const {
  std::vector<Bot> out;
  for (const Bot& b : Bots)
    if (ConditionBotNotFriend(b)) out.push_back(b);
  return out;
}

std::vector<Ref<Transform>> BotManager::GetBotNotFriend() const {
  std::vector<Ref<Transform>> out;
  for (const Bot& b : GetBotNetNotFriend()) out.push_back(b->legal);
  return out;
}

namespace {
// HostileAlive runs before the test, so the lambdas passed in may use the bot's statistics and
// object without checking them. The legal reference is copied untested, so an entry can be null.
// Results keep the order of the input list.
template <class Test>
std::vector<Ref<Transform>> LegalsOf(const std::vector<Ref<BotNetwork>>& bots, Test test) {
  std::vector<Ref<Transform>> out;
  for (const Ref<BotNetwork>& b : bots)
    if (HostileAlive(b) && test(b)) out.push_back(b->legal);
  return out;
}
bool ActiveInScene(const Ref<BotNetwork>& b) { return b->GetGameObject()->ActiveInHierarchy(); }
}  // namespace

// Targets swaps an empty listBots for the whole registry. A caller whose own filter found nothing
// therefore searches all bots instead of getting an empty answer.
std::vector<Ref<Transform>> BotManager::RocketBossTarget(const std::vector<Bot>& listBots) const {
  return LegalsOf(Targets(listBots), [](const Bot& b) {
    return In(KindOf(b)->Type, {5, 15, 18, 32, 33, 37, 45}) && ActiveInScene(b);
  });
}
std::vector<Ref<Transform>> BotManager::RocketAirCraftTarget(const std::vector<Bot>& listBots) const {
  return LegalsOf(Targets(listBots), [](const Bot& b) {
    return In(KindOf(b)->Type, {15, 16, 21, 29, 37, 43}) && ActiveInScene(b);
  });
}
// Works by exclusion, unlike its neighbours: a type code not named here is a target by default, so
// a newly added type turns up in this list without any edit.
std::vector<Ref<Transform>> BotManager::HeliSupportTarget() const {
  return LegalsOf(Bots, [](const Bot& b) {
    return !In(KindOf(b)->Type, {8, 9, 15, 20, 21, 22, 29, 35, 37}) && ActiveInScene(b);
  });
}
// Works by inclusion: a new type code stays out until it is added to the list.
std::vector<Ref<Transform>> BotManager::HeliSupportVehicleTarget(const std::vector<Bot>& listBots) const {
  return LegalsOf(Targets(listBots), [](const Bot& b) {
    return In(KindOf(b)->Type, {4, 5, 11, 18, 23, 34, 38, 39, 41, 42, 45}) && ActiveInScene(b);
  });
}
std::vector<Ref<Transform>> BotManager::HeliSupportSoldierTarget(const std::vector<Bot>& listBots) const {
  Ref<Transform> player = PlayerManager::myPlayer;
  // Soldiers must stand less than 10 above the player: with the player at height 3, one at 12 is
  // kept and one at 13 is not. Without a player the ceiling is infinite and height does not
  // matter.
  float ceiling = player ? player->Position().y + 10 : Mathf::Infinity;
  return LegalsOf(Targets(listBots), [ceiling](const Bot& b) {
    return In(KindOf(b)->Type, {0, 3, 10, 24, 25, 26, 27, 28, 30, 47}) && b->GetTransform()->Position().y < ceiling &&
           ActiveInScene(b);
  });
}
std::vector<Ref<Transform>> BotManager::HeliSupportFlyTarget(const std::vector<Bot>& listBots) const {
  return LegalsOf(Targets(listBots), [](const Bot& b) {
    return In(KindOf(b)->Type, {14, 15, 29, 37, 43}) && ActiveInScene(b);
  });
}

namespace {
// The aim points of the live bots near a point that pass a test.
template <class Test>
std::vector<Ref<Transform>> LegalsNear(const std::vector<Ref<BotNetwork>>& bots, Vector3 center, float radius,
                                       Test test) {
  // Live does not look at sides, so the test must tell allies from enemies itself. The radius is
  // inclusive and measured in three dimensions, so height difference counts too.
  std::vector<Ref<Transform>> out;
  for (const Ref<BotNetwork>& b : bots)
    if (Live(b) && test(b) && ActiveInScene(b) && Vector3::Distance(b->GetTransform()->Position(), center) <= radius)
      out.push_back(b->legal);
  return out;
}
}  // namespace

std::vector<Ref<Transform>> BotManager::GetBoat() const {
  Ref<Transform> player = PlayerManager::myPlayer;
  if (!player) return {};
  return LegalsNear(Bots, player->Position(), 200,
                    [](const Bot& b) { return !KindOf(b)->IsFriend && KindOf(b)->IsBoat(); });
}
std::vector<Ref<Transform>> BotManager::GetFriendHelicopters(Vector3 center, float radius) const {
  return LegalsNear(Bots, center, radius,
                    [](const Bot& b) { return KindOf(b)->IsFriend && KindOf(b)->IsHelicopter(); });
}

// Asks each bot for a point through FindLegal with the given transform, instead of taking its
// fixed legal point.
std::vector<Ref<Transform>> BotManager::GetBotLockTarget(const Ref<Transform>& currentPosition) const {
  std::vector<Ref<Transform>> out;
  for (const Bot& b : Bots)
    if (HostileAlive(b) && KindOf(b)->IsLockTarget() && ActiveAndEnabled(b))
      out.push_back(b->FindLegal(currentPosition));
  return out;
}

// Returns all active, living bots inside the radius in list order, not just the nearest. The limit
// is a squared distance, so pass 100 for a reach of 10; a bot exactly at the limit is left out.
// Statistics are not consulted, so allies are included.
std::vector<BotManager::Bot> BotManager::FindClosestEnemySlow(Vector3 position, float bestDistSqr) const {
  std::vector<Bot> out;
  for (const Bot& b : Bots)
    if (b && !b->Dead && b->GetGameObject()->ActiveInHierarchy() &&
        (b->GetTransform()->Position() - position).SqrMagnitude() < bestDistSqr)
      out.push_back(b);
  return out;
}

int BotManager::EnemyAmount() const {
  int n = 0;
  for (const Bot& b : Bots)
    if (b && !b->Dead && b->GetGameObject()->ActiveInHierarchy()) ++n;
  return n;
}

// A bot without statistics is skipped here, although the overload without a type counts it.
int BotManager::EnemyAmount(int type) const {
  int n = 0;
  for (const Bot& b : Bots)
    if (b && !b->Dead && b->GetGameObject()->ActiveInHierarchy() && KindOf(b) && KindOf(b)->Type == type) ++n;
  return n;
}

int BotManager::VehicleAmount() const {
  int n = 0;
  for (const Bot& b : Bots)
    if (b && !b->Dead && b->GetGameObject()->ActiveInHierarchy() && KindOf(b) && KindOf(b)->IsVehicle()) ++n;
  return n;
}

BotManager::Bot BotManager::GetBestEnemyForAimAssist(const Ref<Transform>& looker, float targetRadius,
                                                     Ref<Transform>& legal) const {
  legal = nullptr;
  if (!looker) return {};
  // The acceptance box shrinks to each accepted point, and a later point must beat it on both
  // axes. From a radius of 5, a point at (3, 4) is taken and the box becomes 3 by 4; then (1, 4.5)
  // fails on y, while (2, 1) wins.
  float bx = targetRadius, by = targetRadius;
  Bot best;
  for (const Bot& b : Bots) {
    if (!HostileAlive(b) || !b->GetGameObject()->ActiveInHierarchy()) continue;
    const auto& k = KindOf(b);
    // Kinds with an Id above 10 take part only when their type is 15, 29 or 37; kinds up to 10
    // always do.
    if (k->Id > 10 && !In(k->Type, {15, 29, 37})) continue;
    for (const Ref<Transform>& point : b->legals) {
      if (!point) continue;
      // In the looker's own space x and y are the offsets sideways and upwards from its forward
      // line, so smaller values mean closer to the aim.
      Vector3 p = looker->InverseTransformPoint(point->Position());
      if (Mathf::Abs(p.x) < bx && Mathf::Abs(p.y) < by) {
        best = b;
        legal = point;
        bx = Mathf::Abs(p.x);
        by = Mathf::Abs(p.y);
      }
    }
  }
  return best;
}

BotManager::Bot BotManager::GetBestEnemyForAutoAim(const Ref<Transform>& looker, float maxAngle) const {
  if (!looker) return {};
  // Equals maxAngle times the square root of two, so 10 gives about 14.14, the half-diagonal of a
  // square with half-side 10. It is compared with an offset in the looker's local units and then
  // tightens to the best offset found so far.
  float limit = Mathf::Sqrt(2 * maxAngle * maxAngle);
  Bot best;
  // An exception part way ends the search but keeps the best bot found up to then.
  try {
    for (const Bot& b : Bots) {
      if (!HostileAlive(b) || !b->GetGameObject()->ActiveInHierarchy() || In(KindOf(b)->Type, {20, 22})) continue;
      // A bot without aim colliders is judged by its single legal point, and without that point it
      // cannot be chosen.
      if (!b->colliderAutoAim) {
        if (!b->legal) continue;
        Vector3 p = looker->InverseTransformPoint(b->legal->Position());
        float c = Mathf::Sqrt(p.x * p.x + p.y * p.y);
        if (c < limit) {
          best = b;
          limit = c;
        }
        continue;
      }
      for (const Ref<Collider>& col : b->colliderAutoAim->colliders) {
        if (!col) continue;
        // Finds the collider's surface point nearest the aim: first the point on the looker's line
        // closest to the collider's centre, then the spot on the collider closest to that.
        // Measuring to the centre instead would put large targets at a disadvantage.
        Vector3 q = TUtilities::GetNearestPointOnLine(*looker, col->GetTransform()->Position());
        Vector3 n = col->ClosestPoint(q);
        Vector3 p = looker->InverseTransformPoint(n);
        float c = Mathf::Sqrt(p.x * p.x + p.y * p.y);
        if (c < limit) {
          best = b;
          // Written whenever a collider improves the search, so bots that were best for a while
          // are changed too. Read nearestPoint only from the bot that is returned.
          b->colliderAutoAim->nearestPoint = n;
          limit = c;
        }
      }
    }
  } catch (const std::exception&) {
  }
  return best;
}

std::vector<BotManager::Bot> BotManager::BestEnemyForFireAssist(const Ref<Transform>& looker, float radius) {
  std::vector<Bot> out;
  if (!looker) return out;
  // The radius is given for a screen 1920 wide and scaled to the real width: 100 becomes 50 on a
  // screen 960 wide. A narrow field of view, below 50, doubles it, giving 100 again.
  float R = static_cast<float>(Screen::Width()) / 1920.0f * radius;
  if (CurentAimCam && CurentAimCam->FieldOfView() < 50) R *= 2;
  // The count is fixed at the start and the size is tested again on each turn, so bots added
  // meanwhile wait for the next call and a shrinking list is not overrun.
  size_t count = Bots.size();
  for (size_t i = 0; i < count && i < Bots.size(); ++i) {
    Bot b = Bots[i];
    if (!HostileAlive(b) || !b->GetGameObject()->ActiveInHierarchy() || In(KindOf(b)->Type, {6, 19})) continue;
    if (checkDistance) {
      if (!b->legal) continue;
      Vector3 p = looker->InverseTransformPoint(b->legal->Position());
      // Stored before the range test, so a bot that misses the box still has its old entry
      // replaced. The score is the sum of both offsets: (3, -4) gives 7.
      b->fireAssistDatas = {BotNetwork::FireAssistData{b->legal, Mathf::Abs(p.x) + Mathf::Abs(p.y)}};
      if (Mathf::Abs(p.x) < R && Mathf::Abs(p.y) < R) out.push_back(b);
      continue;
    }
    // Searches for the camera on the object named "Anim" only while none is held or the held one
    // is inactive. If the search finds nothing, the previous reference stays.
    if (!CurentAimCam || !CurentAimCam->GetGameObject()->ActiveInHierarchy())
      for (const Ref<Camera>& c : Camera::AllCameras())
        if (c && c->GetGameObject()->Name() == "Anim") {
          CurentAimCam = c;
          break;
        }
    // Cleared before the camera test, so a bot skipped for want of a camera keeps no points from
    // an earlier call.
    b->fireAssistDatas.clear();
    if (!CurentAimCam) continue;
    float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
    for (const Ref<Transform>& point : b->fireAssistCheckPos) {
      // A point behind the looker must be dropped here, since projecting it can still give
      // coordinates inside the screen.
      if (!point || looker->InverseTransformPoint(point->Position()).z <= 0) continue;
      Vector3 v = CurentAimCam->WorldToViewportPoint(point->Position());
      // Turns viewport fractions into pixels from the screen's centre: at width 1920, x of 0.75
      // gives 1440 - 960 = 480. The test below is a circle, so with y centred that point passes
      // for R 500 and fails for R 400.
      Vector2 d{v.x * W - W * 0.5f, v.y * H - H * 0.5f};
      if (d.Magnitude() < R) b->fireAssistDatas.push_back({point, d.Magnitude()});
    }
    // A bot is listed once however many of its points fall inside the circle; the points and their
    // distances are left in fireAssistDatas.
    if (!b->fireAssistDatas.empty()) out.push_back(b);
  }
  return out;
}
