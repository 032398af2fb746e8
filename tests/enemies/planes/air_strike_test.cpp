// Two air pieces on the fixture map that are not aircraft movers: the jammer that swaps a player's
// rocket for one that veers off to the ground, and the friendly carpet-bomb strike with its bomb
// line in front of the player, its releases, its end, and what it does with short designer lists.
#include <gtest/gtest.h>

#include <string>

#include "../AirFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/scene/BattleTraceReader.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/FighterDropBombGroup.h"
#include "engine/nav/NavMesh.h"

namespace enemies_test {
namespace {

// Records the battle trace in memory, so the tests can count launched projectiles from its flight
// records without having to find the objects in the scene.
class AirStrikeTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
  }
  // Undoes the set-up in reverse: tracing stops while the fixture's world still exists.
  void TearDown() override {
    BattleTrace::Stop();
    AirFixture::TearDown();
  }
  // Parses all the lines held in the sink on each call, so counts add up over a test until the
  // lines are cleared.
  std::vector<TraceEvent> Flights() const {
    return BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), "flight");
  }
  Ref<Transform> Player() const { return TUtilities::TargetTrans(); }

  std::shared_ptr<MemoryTraceSink> sink;
};

// ---- jammer

class JammerTest : public AirStrikeTest {
 protected:
  // The mover is switched off so the fighter keeps its place, which makes the rocket's distance
  // depend on PlaceRocket alone.
  void SetUp() override {
    AirStrikeTest::SetUp();
    // A fighter held still 40 in front of the player, 15 up, carrying the jammer.
    bot = SpawnAircraft("enemy_fighter");
    ASSERT_TRUE(bot);
    bot->GetComponent<AirPlaneMoveBase>()->SetEnabled(false);
    bot->GetTransform()->SetPositionAndRotation(Player()->Position() + Vector3(0, 15, 40), Quaternion::Euler(0, 90, 0));
    jammer = bot->GetGameObject()->AddComponent<JammingRadarRocket>();
    // Adding the component to an active object leaves it enabled, so it is switched off while its
    // references and distances are filled in and on again once they are complete.
    jammer->SetEnabled(false);
    jammer->botNet = bot;
    jammer->legalPoint = bot->legal;
    jammer->legalParent = bot->legal->Parent();
    jammer->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
    jammer->minDistanceToEvade = 5;
    jammer->maxDistanceToEvade = 40;
    jammer->SetEnabled(true);
    // A bare transform without any flight of its own: the tests move it by hand, and it counts as
    // gone once its object is inactive.
    rocket = GameObject::Create("PlayerRocket")->GetTransform();
  }
  // Offsets along one axis, so the argument is the exact distance to the fighter: 60 lies outside
  // the 5 to 40 evading range, 30 inside.
  void PlaceRocket(float distance) { rocket->SetPosition(bot->GetTransform()->Position() + Vector3(0, 0, distance)); }
  size_t Swaps() const {
    size_t n = 0;
    for (const TraceEvent& e : Flights())
      if (e.data["bot"] == bot->Id() && e.data["kind"].get<int>() == 8) ++n;
    return n;
  }

  Ref<BotNetwork> bot;
  Ref<JammingRadarRocket> jammer;
  Ref<Transform> rocket;
};

// Walks through one evasion in time. Counted from its start, the swap has not happened at 0.25 s
// and has by 0.35 s; the aim point is still detached at about 1.75 s and back on its parent by
// about 1.9 s.
TEST_F(JammerTest, ARocketInsideTheEvadingDistancesIsSwappedAfterAFifthOfASecondAndTheAimPointReturns) {
  PlaceRocket(60);
  bot->SocketO_OnIsTargetOfRocket.Publish(rocket);
  RunSeconds(0.2f);
  EXPECT_FALSE(jammer->isEvading) << "still beyond the evading distance";
  PlaceRocket(30);
  engine.Step();
  ASSERT_TRUE(jammer->isEvading);
  const Ref<Transform>& jam = bot->GetTransform();
  EXPECT_FALSE(bot->legal->Parent());
  EXPECT_NEAR(bot->legal->Position().y, jam->Position().y + 10, 1e-3f) << "a decoy 10 above";
  // The square root of 200 with a height of 10 leaves 10 sideways as well, since 100 + 100 = 200.
  EXPECT_NEAR(Vector3::Distance(bot->legal->Position(), jam->Position()), std::sqrt(200.0f), 1e-3f);
  // The replacement's destination is on the mesh, on the side away from the player.
  NavMeshHit onMesh;
  EXPECT_TRUE(NavMesh::SamplePosition(jammer->finalDesOnLand, onMesh, 0.1f, NavMesh::AllAreas));
  // The fighter is yawed 90 degrees, so its local x runs along the line to the player. Opposite
  // signs therefore put the landing point on the far side.
  EXPECT_NE(jam->InverseTransformPoint(jammer->finalDesOnLand).x > 0,
            jam->InverseTransformPoint(Player()->Position()).x > 0);

  RunSeconds(0.25f);
  EXPECT_TRUE(rocket->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Swaps(), 0u);
  RunSeconds(0.1f);
  EXPECT_FALSE(rocket->GetGameObject()->ActiveSelf()) << "the player's rocket is gone";
  EXPECT_EQ(Swaps(), 1u);
  // The evading flag clears on the frame after the swap, once the jammer sees that the rocket is
  // inactive.
  engine.Step();
  EXPECT_FALSE(jammer->isEvading) << "the watched rocket is forgotten";
  RunSeconds(1.4f);
  EXPECT_FALSE(bot->legal->Parent());
  RunSeconds(0.15f);
  EXPECT_EQ(bot->legal->Parent().Get(), jammer->legalParent.Get());
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero());
}

// The rocket vanishes while the swap is pending. The waits add up to 0.5 s, past the moment of the
// swap, and then 2 s, past the return of the aim point, so both outcomes are settled when checked.
TEST_F(JammerTest, ARocketGoneBeforeTheSwapIsNotReplacedAndTheAimPointStillReturns) {
  PlaceRocket(30);
  bot->SocketO_OnIsTargetOfRocket.Publish(rocket);
  engine.Step();
  ASSERT_TRUE(jammer->isEvading);
  rocket->GetGameObject()->SetActive(false);
  RunSeconds(0.5f);
  EXPECT_EQ(Swaps(), 0u);
  EXPECT_FALSE(jammer->isEvading);
  RunSeconds(1.5f);
  EXPECT_EQ(bot->legal->Parent().Get(), jammer->legalParent.Get());
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero());
}

// ---- carpet-bomb strike

class BombStrikeTest : public AirStrikeTest {
 protected:
  // A strike 60 in front of the player and 30 up, not yet enabled, with its designer's lists.
  Ref<FighterDropBombGroup> MakeStrike(int releasePoints, int landPoints, int bombs) {
    Ref<GameObject> root = GameObject::Create("Strike");
    // Inactive before the component is added, so its start-up waits until the test activates the
    // root with the lists and distances filled in.
    root->SetActive(false);
    auto strike = root->AddComponent<FighterDropBombGroup>();
    // The fighters hang from this carrier while the impact points hang from the root, so moving
    // the carrier leaves the bomb line where it was laid.
    Ref<GameObject> carrier = GameObject::Create("Formation", root->GetTransform());
    strike->moveObj = carrier->GetTransform();
    strike->rotaBodys = NewArray<Ref<Transform>>();
    strike->startBombPos = NewArray<Ref<Transform>>();
    for (int i = 0; i < releasePoints; ++i) {
      Ref<Transform> fighter = GameObject::Create("Fighter", carrier->GetTransform())->GetTransform();
      fighter->SetLocalPosition({0, 0, 6.0f * static_cast<float>(i)});
      strike->rotaBodys->push_back(fighter);
      // The bombs leave pointing along the flight, down at the point 50 ahead and 30 below.
      Ref<Transform> release = GameObject::Create("Release", fighter)->GetTransform();
      release->SetLocalRotation(Quaternion::LookRotation(Vector3(-50, -30, 0)));
      strike->startBombPos->push_back(release);
    }
    strike->bombLandPos = NewArray<Ref<Transform>>();
    for (int i = 0; i < landPoints; ++i)
      strike->bombLandPos->push_back(GameObject::Create("Impact", root->GetTransform())->GetTransform());
    strike->bombSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
    strike->distanceDropBomb = 60;
    strike->maxHeight = 30;
    strike->numberBombDrop = bombs;
    // The curves run to 30 s, the length of the whole flight.
    strike->heightFlyCurve = AnimationCurve{{0, 0}, {30, 4}};
    strike->bodyRotaCurve = AnimationCurve{{0, 0}, {30, 90}};
    strike->headRotaCurve = AnimationCurve{{0, 0}, {30, 0}};
    return strike;
  }
  // Counts flights of kind 1 credited to the player, which keeps the fixture's enemy fire out of
  // the total.
  size_t Bombs() const {
    size_t n = 0;
    for (const TraceEvent& e : Flights())
      if (e.data["kind"].get<int>() == 1 && e.data["byPlayer"].get<bool>()) ++n;
    return n;
  }
};

// The points start at twice the bomb count and step by 4, and the last one mirrors the first: ten
// bombs run 20, 16 down to -12, then -20. Depth repeats 0, -4, 4, 8, -8, except that the last
// point is at 0. A request for 2 bombs is raised to 3, giving 6, 2, -6.
TEST_F(BombStrikeTest, TheBombLineRunsFromThePlayersRightToLeftWithItsDepthZigzag) {
  struct Row {
    int bombs, land;
    std::vector<Vector2> points;  // (along the strike's x, depth) of each laid point
  } rows[] = {
      {10, 10, {{20, 0}, {16, -4}, {12, 4}, {8, 8}, {4, -8}, {0, 0}, {-4, -4}, {-8, 4}, {-12, 8}, {-20, 0}}},
      {2, 5, {{6, 0}, {2, -4}, {-6, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bombs);
    Ref<FighterDropBombGroup> strike = MakeStrike(5, row.land, row.bombs);
    // Activation lays out the line at once; no engine step comes before the checks.
    strike->GetGameObject()->SetActive(true);
    EXPECT_EQ(strike->numberBombDrop, static_cast<int>(row.points.size()));
    EXPECT_EQ(strike->distanceFighterDropBomb, 50) << "raised to the height + 20";
    const Ref<Transform>& self = strike->GetTransform();
    const Ref<Transform> player = Player();
    EXPECT_LT(Vector3::Distance(self->Position(), player->Position() + player->Forward() * 60 + Vector3(0, 30, 0)),
              1e-3f);
    for (size_t i = 0; i < row.points.size(); ++i) {
      SCOPED_TRACE(i);
      const Ref<Transform>& node = (*strike->bombLandPos)[i];
      // Measured in the strike's own space, so the expected numbers hold whichever way the player
      // faces.
      const Vector3 local = self->InverseTransformPoint(node->Position());
      EXPECT_TRUE(node->GetGameObject()->ActiveSelf());
      EXPECT_NEAR(local.x, row.points[i].x, 1e-3f);
      EXPECT_NEAR(local.z, row.points[i].y, 1e-3f);
      EXPECT_NEAR(local.y, 0, 1e-3f);
    }
    // The second row supplies five impact points and uses three, so the last two must be hidden.
    for (size_t i = row.points.size(); i < strike->bombLandPos->size(); ++i)
      EXPECT_FALSE((*strike->bombLandPos)[i]->GetGameObject()->ActiveSelf()) << "a spare point stays hidden";
    strike->GetGameObject()->SetActive(false);
  }
}

// Runs a full strike with complete lists, with no release points and with too few impact points.
// Short lists must log an error and still let the strike fly to its end: without release points
// nothing falls, and four impact points limit ten bombs to four.
TEST_F(BombStrikeTest, EachBombLeavesWithinFiftyUnitsOfItsPointAndTheStrikeEndsAfterThirtySeconds) {
  struct Row {
    int release, land;
    size_t bombs;
    bool logged;
  } rows[] = {{5, 10, 10, false}, {0, 10, 0, true}, {5, 4, 4, true}};
  InfoExtensions::SetProtect(1000);  // the fixture's riflemen must not end the battle over these 90 s
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.release << " release points, " << row.land << " impact points");
    int errors = 0;
    auto previous = Debug::SetHandler([&](LogLevel level, const std::string& message) {
      if (level == LogLevel::Error && message.find("FighterDropBombGroup") != std::string::npos) ++errors;
    });
    // Drops the flights of the previous row, so Bombs counts this strike alone.
    sink->lines.clear();
    Ref<FighterDropBombGroup> strike = MakeStrike(row.release, row.land, 10);
    strike->GetGameObject()->SetActive(true);
    const float startY = strike->GetTransform()->Position().y;
    int released = 0, frames = 0;
    bool closeAtRelease = true, onGround = true;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Compares the strike's counter with the test's own, so a release is examined on the
          // frame it shows up, while the carrier is still near the point. The bomb number doubles
          // as the index of its impact point.
          if (strike->countBombDrop > released) {
            const Ref<Transform>& node = (*strike->bombLandPos)[released];
            // Released as the carrier came within 50 of the point (it has flown on one frame since).
            const float horizontal = Vector3::Distance(TUtilities::SetPosY(strike->moveObj->Position(), 0),
                                                       TUtilities::SetPosY(node->Position(), 0));
            closeAtRelease = closeAtRelease && horizontal <= 50 && horizontal > 48;
            // The points are laid at the strike's own height, 30 above the player, so being more
            // than 20 lower shows that this one has been moved down.
            onGround = onGround && node->Position().y < startY - 20;
            ++released;
          }
          ++frames;
          // The strike ends by deactivating its own root object, which stops the run.
          return !strike->GetGameObject()->ActiveSelf();
        },
        31));
    Debug::SetHandler(previous);
    EXPECT_NEAR(frames * kFrame, 30, 3 * kFrame) << "1500 units at 50 a second";
    EXPECT_EQ(static_cast<size_t>(released), row.bombs);
    EXPECT_EQ(Bombs(), row.bombs) << "bombs of the player's";
    EXPECT_TRUE(closeAtRelease);
    EXPECT_TRUE(onGround) << "each point drops onto the ground below it when its bomb leaves";
    EXPECT_EQ(errors > 0, row.logged);
  }
}

TEST_F(BombStrikeTest, TheBombsKillAnEnemyOnTheLineAndTheFighterModelsFollowTheirCurves) {
  Ref<FighterDropBombGroup> strike = MakeStrike(5, 10, 10);
  strike->GetGameObject()->SetActive(true);
  // Index 5 is the point at 0 along the line and 0 in depth. It is read before the run, and its
  // height is replaced by 0 for the spawn.
  const Vector3 middle = (*strike->bombLandPos)[5]->Position();
  RunSeconds(8);
  Ref<BotNetwork> soldier = SpawnOne(Manager(), kRifle, TUtilities::SetPosY(middle, 0));
  ASSERT_TRUE(soldier);
  RunSeconds(0.5f);
  EXPECT_FALSE(soldier->Dead) << "no bomb has come down yet";
  // The soldier is alive at 8.5 s and has to be dead by 10 s, which brackets the bomb's arrival.
  RunSeconds(1.5f);
  EXPECT_TRUE(soldier->Dead);
  const Ref<Transform>& fighter = (*strike->rotaBodys)[0];
  EXPECT_NEAR(fighter->LocalPosition().y, strike->heightFlyCurve.Evaluate(strike->countTime), 1e-4f);
  // Euler angles may read 0 to 360, so the roll is wrapped before it is compared with the curve.
  EXPECT_NEAR(TUtilities::ConvertAngle180(fighter->LocalEulerAngles().z),
              strike->bodyRotaCurve.Evaluate(strike->countTime), 1e-2f);
}

TEST_F(BombStrikeTest, AFighterModelRollsByRealTimeEvenWhileTheGameIsPaused) {
  Ref<GameObject> model = GameObject::Create("FighterModel");
  auto roll = model->AddComponent<FighterDropBomb>();
  roll->rotaBody = GameObject::Create("Body", model->GetTransform())->GetTransform();
  // Ten degrees a second.
  roll->rotaCurve = AnimationCurve{{0, 0, 10, 10}, {3000, 30000, 10, 10}};
  Time::SetTimeScale(0);
  // Half a second passes before the first reading, so the check compares two moments of a roll
  // already under way.
  RunSeconds(0.5f);
  const float before = roll->rotaBody->LocalEulerAngles().z;
  RunSeconds(1);
  // The time scale is global, so it is put back before the check.
  Time::SetTimeScale(1);
  // Wrapping the difference covers a roll past 360: from 355 to 5 gives -350, which becomes 10.
  EXPECT_NEAR(TUtilities::ConvertAngle180(roll->rotaBody->LocalEulerAngles().z - before), 10, 0.3f);
}

}  // namespace
}  // namespace enemies_test
