// The tank-and-plane group: the heavy tank that throws mines at its stops (or fires a curving rocket
// below half health) and is healed by repair kits, the supply plane that drops the kits onto the
// tank's route and fires rocket salvos, and the placeholder bot whose health is the sum of both.
#include <gtest/gtest.h>

#include <cmath>

#include "../CarrierFixture.h"
#include "../TankFixture.h"
#include "battle/projectile/Landmines.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/tracked/Bf109z_Tiger133_GroupMove.h"
#include "enemies/tracked/FirstAidBox.h"
#include "enemies/tracked/Tank_Tiger133_Group_Move.h"
#include "engine/nav/NavMeshObstacle.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Records, carry lists, live-bot searches and the kill log all go by these ids. The tank has none
// here, since its id is looked up from its model with TankId.
constexpr int32_t kMine = 130, kPlane = 131, kKit = 132, kGroup = 133;
constexpr const char* kTankModel = "enemy_tiger_133_group";

// The health values a hub publishes.
struct HealthLog {
  // One entry for each event, so a test can tell a single publication from none or from a repeated
  // one.
  std::vector<int> values;
  void OnHealth(int health) { values.push_back(health); }
};

class TankPlaneGroupTest : public TankFixture {
 protected:
  // Builds one carry entry for each id, in the order given, each spawning a single bot. Passing no
  // ids gives an empty list, not null.
  static List<Ref<BM::CarryAttribute>> Carry(std::initializer_list<int32_t> ids) {
    auto list = NewList<Ref<BM::CarryAttribute>>();
    for (int32_t id : ids) {
      auto a = New<BM::CarryAttribute>();
      a->Amount = 1;
      a->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(id, 1)});
      list->push_back(a);
    }
    return list;
  }

  // A weak point that breaks off when spent.
  static Ref<BM::WeakPointAttribute> Breakable(const char* name) {
    // The 10 matches the damage Break deals, so one hit spends the point. Change one and the other
    // has to follow.
    Ref<BM::WeakPointAttribute> w = Weakness(name, 10);
    w->Hide = true;
    return w;
  }

  // The records form a chain: the group carries the tank and the plane, the tank carries the mine
  // and the plane carries the kit. All of it has to stand before the first spawn, and a test that
  // wants another chain changes the record before it spawns.
  void SetUp() override {
    TankFixture::SetUp();
    auto tank = Stats(kTankModel);
    // With 100 health the points of damage in the tests read directly as per cent; the low-health
    // bound just below then lies at 30.
    tank->health = 100;
    tank->lowHealthPercent = 0.3f;
    tank->Weaknesses =
        NewList<Ref<BM::WeakPointAttribute>>({Breakable("weak_mine_tube_0"), Breakable("weak_mine_tube_1")});
    tank->CarryAttributes = Carry({kMine});
    auto mine = FixtureRifleman();
    mine->Id = kMine;
    mine->Model = "enemy_landmine";
    mine->Type = 1;
    mine->health = 50;
    mine->AmmoAttribute = FixtureBlastAmmo(3, 80, 5, 40);
    config->BotStats->push_back(mine);
    auto plane = FixtureRifleman();
    plane->Id = kPlane;
    plane->Model = "enemy_bf109z_supply";
    plane->Type = 9;
    plane->health = 200;
    plane->moveSpeed = 0;
    plane->CarryAttributes = Carry({kKit});
    config->BotStats->push_back(plane);
    auto kit = FixtureRifleman();
    kit->Id = kKit;
    kit->Model = "enemy_repair_kit";
    kit->Type = 37;
    kit->health = 50;
    kit->moveSpeed = 8;
    kit->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>({Breakable("ParachuteColli"), Breakable("TP_ReapirKit")});
    config->BotStats->push_back(kit);
    auto group = FixtureJeep();
    group->Id = kGroup;
    group->Model = "enemy_bf109z_tiger133_group";
    // A stand-by figure: the group's health is later replaced by the sum of its members, so 1 must
    // not show up in the 300 the sum test expects.
    group->health = 1;
    group->CarryAttributes = Carry({TankId(kTankModel), kPlane});
    config->BotStats->push_back(group);
    // Runs after all records are added, so that none of them keeps a spawn delay that would shift
    // the timings the tests measure.
    for (auto& s : *config->BotStats) s->TimeSpawn = 0;
    // The wide ground every dive needs, outside the navigation mesh.
    Ref<GameObject> far = GameObject::Create("FarGround");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the landing
    // points used here.
    far->GetTransform()->SetPosition({0, -0.5f, 0});
    far->AddComponent<BoxCollider>()->SetSize({4000, 1, 4000});
    KeepThePlayerAlive();
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(Bind<&KillLog::OnBotDie>(kills));
  }

  // A group tank standing at `at` in the vehicle house, whose ring it drives once its set-up runs.
  Ref<Tank_Tiger133_Group_Move> SpawnLoneTank(Vector3 at = kStart) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), TankId(kTankModel), at);
    if (!bot) return nullptr;
    // The house is given after the spawn, so the ring the tank took when it was enabled is not
    // this one and is set again by hand below. Three corners also mean three landing slots for the
    // plane's kits.
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    Ref<Tank_Tiger133_Group_Move> tank = bot->GetComponent<Tank_Tiger133_Group_Move>();
    // The ring a tank enabled in that house reads.
    tank->listDestination = bot->House->BotDestinations;
    return tank;
  }
  // A tank that keeps standing: a tank waits for its release while it has a parent.
  Ref<Tank_Tiger133_Group_Move> SpawnStandingTank(Vector3 at) {
    Ref<Tank_Tiger133_Group_Move> tank = SpawnLoneTank(at);
    if (!tank) return nullptr;
    holder = GameObject::Create("Holder");
    // The second argument keeps the world position, so the tank stays at the given place. The
    // parent has to be set before the frames below, or the tank would set off.
    tank->GetTransform()->SetParent(holder->GetTransform(), true);
    engine.RunFrames(8);
    return tank;
  }
  Ref<ParachuteBf109z> SpawnKit(Vector3 at, Vector3 landing, const Ref<Tank_Tiger133_Group_Move>& tank) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kKit, at);
    if (!bot) return nullptr;
    bot->GetTransform()->SetPosition(at);
    Ref<ParachuteBf109z> kit = bot->GetComponent<ParachuteBf109z>();
    // Landing point and tank are handed over right after the spawn, before a frame runs, because
    // the kit's glide and its marker read them a little later. The tank may be null for a kit that
    // is to repair nobody.
    kit->onLandPos = landing;
    kit->tankSc = tank;
    return kit;
  }
  // The group, its tank placed in the vehicle house (the fixture map has no tank houses).
  Ref<Bf109z_Tiger133_GroupMove> SpawnGroup() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kGroup, {0, 0, 60});
    if (!bot) return nullptr;
    Ref<Bf109z_Tiger133_GroupMove> group = bot->GetComponent<Bf109z_Tiger133_GroupMove>();
    // The wait ends at 0.2 s at the latest, before the plane appears at 0.3 s. The tank must have
    // its route by then, since the plane takes its drop points from it; replacing the list later
    // would leave the two apart.
    if (!RunUntil([&] { return static_cast<bool>(group->tankSc); }, 0.2f)) return nullptr;
    Ref<BotNetwork> tank = group->tankNetwork;
    tank->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    tank->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    group->tankSc->listDestination = tank->House->BotDestinations;
    engine.RunFrames(24);  // the plane at 0.3 s, the health at 0.4 s
    return group;
  }
  std::vector<Ref<BotNetwork>> LiveOf(int32_t id) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == id) out.push_back(b);
    return out;
  }
  // The active rockets of `kind` fired by `owner`.
  static std::vector<Ref<RocketMove>> Rockets(const Ref<BotNetwork>& owner, RocketMove::ObjectType kind) {
    // Rockets that have finished stay in the scene as inactive objects, so activity is tested as
    // well as owner and kind.
    std::vector<Ref<RocketMove>> out;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      if (r->bot == owner && r->type == kind && r->GetGameObject()->ActiveInHierarchy()) out.push_back(r);
    return out;
  }
  static Ref<BM::WeakPointAttribute> WeakPoint(const Ref<BotNetwork>& bot, const char* name) {
    // Looks in the bot's own record and gives null for an unknown name. Break hands the result
    // straight on, so the names used in tests must be those listed in SetUp.
    for (const auto& w : *bot->Kind()->Weaknesses)
      if (w->Name == Str(name)) return w;
    return nullptr;
  }
  void Break(const Ref<BotNetwork>& bot, const char* name) {
    bot->BotTakeDamage(WeakPoint(bot, name), 1, 10, bot->GetTransform()->Position(), false);
    // One frame, so that the broken part is shown before the caller looks at it.
    engine.Step();
  }
  Vector3 Player() const { return PlayerManager::myPlayer->GetTransform()->Position(); }

  std::shared_ptr<KillLog> kills;
  Ref<GameObject> holder;
};

TEST_F(TankPlaneGroupTest, ARepairAddsAFifthOfTheFullHealthCappedAndOnlyBelowFullHealth) {
  Ref<Tank_Tiger133_Group_Move> tank = SpawnStandingTank(kStart);
  ASSERT_TRUE(tank);
  const Ref<BotNetwork>& hub = tank->botNet;
  auto log = std::make_shared<HealthLog>();
  hub->SocketO_HealthChanged.AddListener(Bind<&HealthLog::OnHealth>(log));
  struct Case {
    int full, before, after;
    bool heals;
  };
  // A fifth of 100 is 20: 40 becomes 60, and 95 would become 115 but stops at 100. For a full
  // health of 103 a fifth is 20.6, and the expected 70 shows that the fraction is cut off, not
  // rounded to 21.
  for (const Case& c :
       {Case{100, 40, 60, true}, Case{100, 95, 100, true}, Case{100, 100, 100, false}, Case{103, 50, 70, true}}) {
    hub->Kind()->health = c.full;
    hub->Health = c.before;
    // The flag stays set after a repair, so without the reset a refused repair would look like a
    // successful one.
    tank->isHealing = false;
    log->values.clear();
    // A tank that no group spawned heals as well; only the group's sum is left out.
    tank->OnHeal();
    EXPECT_EQ(hub->Health, c.after) << c.before << " of " << c.full;
    EXPECT_EQ(tank->isHealing, c.heals) << c.before << " of " << c.full;
    EXPECT_EQ(log->values, c.heals ? std::vector<int>{c.after} : std::vector<int>{}) << c.before << " of " << c.full;
    // The effect is checked just for a repair, because it may still be showing from the case
    // before.
    if (c.heals) {
      EXPECT_TRUE(tank->healingEffect->ActiveSelf());
    }
  }
  // Undoes the 103 of the last case; what follows is that a dead tank is not repaired.
  hub->Kind()->health = 100;
  hub->BotTakeDamage(false, 0, 1000, false);
  ASSERT_TRUE(hub->Dead);
  tank->isHealing = false;
  const int dead = hub->Health;
  tank->OnHeal();
  EXPECT_EQ(hub->Health, dead);
  EXPECT_FALSE(tank->isHealing);
}

TEST_F(TankPlaneGroupTest, HalfHealthIsStillThePhaseOfMinesAndTheSmokeComesAndGoesWithTheHealth) {
  Ref<Tank_Tiger133_Group_Move> tank = SpawnStandingTank(kStart);
  ASSERT_TRUE(tank);
  const Ref<BotNetwork>& hub = tank->botNet;
  auto effect = tank->GetComponent<Tank_Tiger133_Group_Effect>();
  struct Step {
    int damage;  // negative: a repair
    int health;
    bool phase2, smoke;
  };
  // The steps run on one tank. 100 - 50 gives 50, still the first phase; one point more gives 49
  // and the second. 49 - 19 gives 30, where the smoke starts, bound included. The repair of 20
  // brings back 50 and clears both, and 50 - 21 gives 29, which sets both again.
  for (const Step& s : {Step{50, 50, false, false}, Step{1, 49, true, false}, Step{19, 30, true, true},
                        Step{-1, 50, false, false}, Step{21, 29, true, true}}) {
    // The size of a negative entry does not matter: the repair is 20 whatever it says.
    if (s.damage < 0)
      tank->OnHeal();
    else
      hub->BotTakeDamage(false, 0, s.damage, false);
    engine.Step();
    EXPECT_EQ(hub->Health, s.health);
    EXPECT_EQ(tank->isPhase2, s.phase2) << "at " << s.health;
    EXPECT_EQ(effect->StepShown(AirPlaneEffectBase::kDamaged), s.smoke) << "at " << s.health;
  }
}

TEST_F(TankPlaneGroupTest, AtAStopEachIntactTubeThrowsTwoMinesBesideThePlayerThenTheTankDrivesOn) {
  struct Case {
    int broken;
    size_t mines;
  };
  for (const Case& c : {Case{0, 4}, Case{1, 2}, Case{2, 0}}) {
    SCOPED_TRACE(c.broken);
    // Mines left from the case before would be counted with this one's, so every live bot is put
    // away first.
    for (const Ref<BotNetwork>& b : LiveBots()) Manager()->HideBot(b, false, 0);
    engine.RunFrames(2);
    Ref<Tank_Tiger133_Group_Move> tank = SpawnLoneTank();
    ASSERT_TRUE(tank);
    engine.RunFrames(8);
    for (int i = 0; i < c.broken; ++i) Break(tank->botNet, i == 0 ? "weak_mine_tube_0" : "weak_mine_tube_1");
    // Tubes are broken in the order of their names, so index i here is the tube whose weak point
    // was just spent. Its parent's second child takes the place of the intact tube.
    for (int i = 0; i < c.broken; ++i) {
      EXPECT_FALSE(tank->mineTube[static_cast<size_t>(i)]->ActiveSelf());
      EXPECT_TRUE(
          tank->mineTube[static_cast<size_t>(i)]->GetTransform()->Parent()->GetChild(1)->GetGameObject()->ActiveSelf());
    }
    // Below half health the tank would fire a rocket instead of throwing mines, so breaking tubes
    // must not have brought it there.
    ASSERT_FALSE(tank->isPhase2);
    // The first stop lays the gun on the player first; the mines follow 1 s later.
    ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaGunToTarget"); }, 15));
    ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaGunToTarget"); }, 5));
    // A little past the 1 s delay, so all the mines of the stop are out while they can still be
    // counted together.
    engine.RunFrames(static_cast<int>(1.05f / kFrame));
    std::vector<Ref<BotNetwork>> mines = LiveOf(kMine);
    ASSERT_EQ(mines.size(), c.mines);
    const Ref<Transform> player = tank->target;
    // Uses the player's own axes: a positive x puts the tank on his right, whichever way he faces.
    const bool right = player->InverseTransformPoint(tank->GetTransform()->Position()).x > 0;
    for (const Ref<BotNetwork>& m : mines) {
      const Vector3 landing = m->GetComponent<Landmines>()->listPos2.back();
      // On the tank's side of the player's facing, 0 to 44 degrees off it, 10 out.
      EXPECT_NEAR(Flat(landing, player->Position()), 10, 0.05f);
      const Vector3 local = player->InverseTransformPoint(landing);
      EXPECT_EQ(local.x >= -0.01f, right);
      // At the widest angle, 44 degrees, a point 10 away still lies about 7.2 ahead of the player,
      // so z is positive over the whole fan.
      EXPECT_GT(local.z, 0);
    }
    EXPECT_EQ(tank->destinationID, 0);
    const float stop = Time::TimeSinceStart();
    ASSERT_TRUE(RunUntil([&] { return tank->destinationID == 1; }, 5));
    // Holds for the case without mines too: a tank with no tube left waits out the stop just as
    // long.
    EXPECT_NEAR(Time::TimeSinceStart() - stop, 4, 0.1f);
    EXPECT_TRUE(tank->IsInvoking("StartToFire"));
  }
}

TEST_F(TankPlaneGroupTest, BelowHalfHealthAnEvenStopFiresOneCurvingRocketAndTheBarrelsFireEveryTwoSeconds) {
  Ref<Tank_Tiger133_Group_Move> tank = SpawnLoneTank();
  ASSERT_TRUE(tank);
  engine.RunFrames(8);
  // 100 - 60 leaves 40. The hit comes before the first stop, whose index 0 is even and so calls
  // for the curving rocket.
  tank->botNet->BotTakeDamage(false, 0, 60, false);
  engine.Step();
  ASSERT_TRUE(tank->isPhase2);
  ASSERT_TRUE(RunUntil([&] { return !Rockets(tank->botNet, RocketMove::ObjectType::CurveRocket).empty(); }, 20));
  const std::vector<Ref<RocketMove>> rockets = Rockets(tank->botNet, RocketMove::ObjectType::CurveRocket);
  ASSERT_EQ(rockets.size(), 1u);
  ASSERT_EQ(rockets[0]->listPos.size(), 3u);
  EXPECT_LT(Vector3::Distance(rockets[0]->listPos[0], tank->rocketLaunchPos->Position()), 0.5f);
  // Worked out anew from where the player is now, so the comparison holds only if he has not moved
  // since the launch.
  const Vector3 aim = TUtilities::GetPosAroundTarget(*PlayerManager::myPlayer->GetTransform(), 0, 3, -1);
  EXPECT_LT(Vector3::Distance(rockets[0]->listPos[2], aim), 0.01f);
  EXPECT_TRUE(LiveOf(kMine).empty());
  ASSERT_TRUE(RunUntil([&] { return tank->destinationID == 1; }, 2));
  const float moved = Time::TimeSinceStart();
  ASSERT_TRUE(RunUntil([&] { return !Rockets(tank->botNet, RocketMove::ObjectType::Rocket).empty(); }, 3));
  // Counted from the moment the tank takes its next destination, not from the rocket. The first
  // volley then has one straight rocket for each barrel.
  EXPECT_NEAR(Time::TimeSinceStart() - moved, 2.5f, 0.05f);
  EXPECT_EQ(Rockets(tank->botNet, RocketMove::ObjectType::Rocket).size(), tank->fireStartPos.size());
}

TEST_F(TankPlaneGroupTest, TheGroupsHealthIsTheSumOfItsMembersAndItDiesToThePlayerWhenBothAreGone) {
  Ref<Bf109z_Tiger133_GroupMove> group = SpawnGroup();
  ASSERT_TRUE(group);
  ASSERT_TRUE(group->tankSc && group->aircraftSc);
  Ref<Tank_Tiger133_Group_Move> tank = group->tankSc;
  Ref<BF109zGroupMove> plane = group->aircraftSc;
  EXPECT_EQ(tank->groupSc, group);
  EXPECT_EQ(plane->groupSc, group);
  // The plane drops along the tank's own route, which is why there must be one slot for each
  // corner of it.
  EXPECT_EQ(plane->kitOnLandPos, tank->listDestination);
  ASSERT_FALSE(tank->listDestination->empty());
  EXPECT_EQ(plane->listAidKitOnLand.size(), tank->listDestination->size());
  EXPECT_FALSE(plane->isTankDead);
  EXPECT_TRUE(group->botNet->hidenRedMask);
  const Ref<BotNetwork> hub = group->botNet;
  // 100 of the tank plus 200 of the plane. The hit of 30 gives 270, the repair of 20 gives 290,
  // and the tank's death takes its remaining 90, not the 5000 dealt, and leaves the plane's 200.
  EXPECT_EQ(hub->Health, 300);
  tank->botNet->BotTakeDamage(true, 1, 30, false);
  EXPECT_EQ(hub->Health, 270);
  tank->OnHeal();
  EXPECT_EQ(hub->Health, 290);
  tank->botNet->BotTakeDamage(true, 1, 5000, false);
  EXPECT_EQ(hub->Health, 200);
  EXPECT_FALSE(hub->Dead);
  // The sum follows within the damage call, but the plane is given a few frames to learn of the
  // tank's death.
  engine.RunFrames(15);
  EXPECT_TRUE(plane->isTankDead) << "the tank's death ends the kit drops";
  plane->botNet->BotTakeDamage(true, 1, 5000, false);
  EXPECT_TRUE(hub->Dead);
  ASSERT_EQ(kills->Of(kGroup), 1);
  // The second field of a logged kill is the bot's id and the third tells whether the player made
  // it. The members' kills are in the log too and are passed over.
  for (const auto& k : kills->kills) {
    if (std::get<1>(k) == kGroup) {
      EXPECT_TRUE(std::get<2>(k)) << "the group is the player's kill";
    }
  }
}

TEST_F(TankPlaneGroupTest, AGroupWithNothingToSpawnLeavesTheBattleWithoutAKill) {
  // This Stats goes by id, unlike the one taking a model name. The list is empty, not null, and is
  // set before the spawn because the group reads it as it starts.
  BotsFixture::Stats(kGroup).CarryAttributes = NewList<Ref<BM::CarryAttribute>>();
  Ref<BotNetwork> bot = SpawnOne(Manager(), kGroup, {0, 0, 60});
  ASSERT_TRUE(bot);
  engine.RunFrames(30);
  EXPECT_FALSE(bot->GetGameObject()->ActiveInHierarchy()) << "an unkillable placeholder would hold its round";
  // Leaving must not go through a death, or the kill log would hold an entry.
  EXPECT_EQ(kills->Of(kGroup), 0);
}

TEST_F(TankPlaneGroupTest, AtItsGunAttackPointThePlaneDropsAKitIntoEachFreeSlotAndFiresASalvoThreeSecondsLater) {
  Ref<Bf109z_Tiger133_GroupMove> group = SpawnGroup();
  ASSERT_TRUE(group && group->aircraftSc);
  Ref<BF109zGroupMove> plane = group->aircraftSc;
  const size_t slots = plane->listAidKitOnLand.size();
  ASSERT_EQ(slots, 3u);
  // A kit of an earlier pass still lies at the third landing point.
  Ref<GameObject> lying = GameObject::Create("LyingKit");
  // An empty object is enough: the slot counts as taken because it refers to something, not
  // because of what lies there.
  plane->listAidKitOnLand[2] = lying;
  ASSERT_TRUE(RunUntil([&] { return plane->currentState == BF109zGroupMove::state::ToBehindAfterAttack; }, 60));
  ASSERT_TRUE(RunUntil([&] { return LiveOf(kKit).size() == 1; }, 0.1f));
  ASSERT_TRUE(plane->listAidKitOnLand[0]);
  Ref<ParachuteBf109z> first = plane->listAidKitOnLand[0]->GetComponent<ParachuteBf109z>();
  // Slot and landing point share an index, so the kit in slot 0 comes down at the first corner of
  // the route.
  EXPECT_EQ(first->onLandPos, VelmorExtensions::ToVector3((*plane->kitOnLandPos)[0]));
  EXPECT_EQ(first->tankSc, group->tankSc);
  // The salvo: one straight rocket per launch node, each aimed 1 or 2 units off the player.
  ASSERT_TRUE(RunUntil([&] { return !Rockets(plane->botNet, RocketMove::ObjectType::Rocket).empty(); }, 3.3f));
  const std::vector<Ref<RocketMove>> salvo = Rockets(plane->botNet, RocketMove::ObjectType::Rocket);
  EXPECT_EQ(salvo.size(), plane->rocketStartPos.size());
  for (const Ref<RocketMove>& rocket : salvo) {
    const Ref<Transform> t = rocket->GetTransform();
    const Vector3 to = Player() - t->Position();
    // Takes away the part of the way to the player that runs along the rocket's flight and leaves
    // the distance by which its straight line passes him. Aimed 2 off him, it can miss by no more
    // than 2, and 0.05 is tolerance.
    const Vector3 off = to - t->Forward() * Vector3::Dot(to, t->Forward());
    EXPECT_LE(off.Magnitude(), 2.05f);
  }
  // The turns at 5 and 10 s: the second slot is free, the third still holds its kit.
  ASSERT_TRUE(RunUntil([&] { return LiveOf(kKit).size() == 2; }, 2.1f));
  EXPECT_TRUE(plane->listAidKitOnLand[1]);
  // Starts at about 5 s and runs past the turn at 10 s, so a kit wrongly sent to the taken slot
  // would be seen.
  engine.RunFrames(static_cast<int>(6.1f / kFrame));
  EXPECT_EQ(LiveOf(kKit).size(), 2u);
  EXPECT_EQ(plane->listAidKitOnLand[2], lying);
  // Three turns take the index from 0 through 1 and 2 and back to 0. Were it to stay on a taken
  // slot, it would read 2 here.
  EXPECT_EQ(plane->checkKitOnLandId, 0) << "the slot advances on every turn, a skipped one too";
}

TEST_F(TankPlaneGroupTest, AKitThatReachesTheTankRepairsItAndIsUsedUpUnlessTheTankIsAtFullHealth) {
  struct Case {
    int before, after;
    bool usedUp;
  };
  for (const Case& c : {Case{40, 60, true}, Case{95, 100, true}, Case{100, 100, false}}) {
    SCOPED_TRACE(c.before);
    for (const Ref<BotNetwork>& b : LiveBots()) Manager()->HideBot(b, false, 0);
    engine.RunFrames(2);
    // The log is shared by the cases, and the check of its first entry further down needs it to
    // start empty.
    kills->kills.clear();
    const Vector3 at{35, 0, 28};
    Ref<Tank_Tiger133_Group_Move> tank = SpawnStandingTank(at);
    ASSERT_TRUE(tank);
    // Written straight to the field, so neither a hit nor a health event comes before the repair.
    tank->botNet->Health = c.before;
    // The kit glides in from 20 units short of its landing point, 2 units beside the tank.
    Ref<ParachuteBf109z> kit = SpawnKit(at + Vector3(2, 10, -20), at + Vector3(2, 0, 0), tank);
    ASSERT_TRUE(kit);
    const Ref<BotNetwork> crate = kit->botNet;
    // The kit's marker takes the tank from the parachute once the plane has set it.
    Ref<FirstAidBox> marker = crate->GetComponent<FirstAidBox>();
    // The two looks, at 0.45 s and 0.55 s, fix the hand-over to the marker at about half a second
    // after the spawn.
    engine.RunFrames(static_cast<int>(0.45f / kFrame));
    EXPECT_FALSE(marker->tankSc);
    engine.RunFrames(static_cast<int>(0.1f / kFrame));
    EXPECT_EQ(marker->tankSc, tank);
    EXPECT_FALSE(marker->obstacle->Carving());
    // Long enough for the kit to glide in, land and be used, so the checks below see the final
    // state.
    engine.RunFrames(static_cast<int>(5.5f / kFrame));
    EXPECT_EQ(tank->botNet->Health, c.after);
    EXPECT_FALSE(tank->isHealing) << "the kit clears the flag of the repair it made";
    EXPECT_EQ(crate->Dead, c.usedUp);
    if (c.usedUp) {
      ASSERT_EQ(kills->Of(kKit), 1);
      EXPECT_FALSE(std::get<2>(kills->kills.front())) << "a used kit is no kill of the player's";
    } else {
      // A tank at full health refuses the repair, and the kit stays whole on the ground instead of
      // being spent for nothing.
      EXPECT_TRUE(kit->onGround);
      EXPECT_TRUE(kit->bodyObj->ActiveSelf());
    }
  }
}

TEST_F(TankPlaneGroupTest, AKitWhoseCanopyIsShotHighBreaksOnLandingLowItLandsIntactAndAShotKitBreaksAtOnce) {
  struct Case {
    float height;
    const char* part;
    bool broken;
  };
  for (const Case& c :
       {Case{22, "ParachuteColli", true}, Case{10, "ParachuteColli", false}, Case{22, "TP_ReapirKit", true}}) {
    SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(c.height));
    kills->kills.clear();
    const Vector3 landing{-30, 0, 30};
    // The kit starts straight above its landing point and has no tank, so nothing can use it up
    // and its end depends on the shot alone.
    Ref<ParachuteBf109z> kit = SpawnKit(landing + Vector3(0, c.height, 0), landing, nullptr);
    ASSERT_TRUE(kit);
    const Ref<BotNetwork> crate = kit->botNet;
    engine.RunFrames(12);  // it glides from 0.1 s on
    const Vector3 shot = kit->GetTransform()->Position();
    Break(crate, c.part);
    if (std::string(c.part) == "TP_ReapirKit") {
      EXPECT_TRUE(crate->Dead);
      EXPECT_TRUE(kit->breakObj->ActiveSelf());
    } else {
      // The bound is 15 above the landing point, measured where the kit was when hit, not where it
      // started: from 22 it is still higher after the short glide, from 10 it is lower.
      EXPECT_EQ(kit->isFallDead, shot.y - landing.y >= 15);
    }
    // Either end will do, since a kit doomed by a high shot may die as it touches down, and one
    // shot in the crate is dead already.
    ASSERT_TRUE(RunUntil([&] { return kit->onGround || crate->Dead; }, 10));
    engine.Step();
    EXPECT_EQ(crate->Dead, c.broken);
    // The intact body must be hidden exactly when the kit is broken, so both directions are
    // checked at once.
    EXPECT_EQ(!kit->bodyObj->ActiveSelf(), c.broken);
    EXPECT_LT(Flat(kit->GetTransform()->Position(), shot), 0.3f) << "it fell straight down";
    for (const auto& k : kills->kills) EXPECT_FALSE(std::get<2>(k)) << "a broken kit is no kill of the player's";
    Manager()->HideBot(crate, false, 0);
    engine.RunFrames(2);
  }
}

}  // namespace
}  // namespace enemies_test
