/*
 * Flies torpedo bombers, their scripted formation and a jet through the engine frame by frame, and
 * checks when they attack, how they hold formation and how they die. The base fixture adds bot
 * statistics and spawns planes; the fixtures for the formation and the jet build on it. Rather
 * than wait for a whole flight path, the tests write a mover's state and destination, let some
 * frames pass and then read flags, distances and projectile counts. Shots are counted through a
 * listener on the bot's Fire message, and damage is read from the player's health.
 */
#include <algorithm>

#include "../AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/AircraftMe262Move.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "enemies/air/SwordfishMove.h"

namespace enemies_test {
namespace {

using S = TorpedoBomberMove::state;
using Leg = PlaneMoveController::GetCurrentPos;
using VelmorFW::EventDriven::Bind;

// Counts a bot's shots (its Fire message) and the kills the bot manager reports.
class ShotCounter : public Component {
 public:
  int shots = 0;
  int kills = 0;
  void OnFire() { ++shots; }
  void OnKill(int, int, bool, bool) { ++kills; }
};

class TorpedoBomberTest : public AirFixture {
 protected:
  static constexpr int32_t kSwordfish = 150, kTbf = 151, kFormation = 152, kJet = 153;

  void SetUp() override {
    AirFixture::SetUp();
    // The formation has no entry here, because its load differs from test to test;
    // AddFormationStats adds it before the spawn.
    for (auto [id, model] :
         {std::pair{kSwordfish, "enemy_swordfish"}, std::pair{kTbf, "enemy_tbf"}, std::pair{kJet, "enemy_me262"}}) {
      auto s = FixtureRifleman();
      s->Id = id;
      s->BotName = model;
      s->Model = model;
      s->Type = 9;
      // The tests choose their hits by this number: 600 kills at once, while 249 needs earlier
      // damage before it can kill.
      s->health = 500;
      s->moveSpeed = 0;  // the template's speed
      // Five percent of 500 is 25 health. The jet test goes below it with 480 damage, which leaves
      // 20, and then waits 12 s, longer than the 10 s set in the next line.
      s->lowHealthPercent = 0.05f;
      s->timeToExplosion = 10;
      s->NotRespawn = true;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
  }

  // A formation whose bot carries `planes` torpedo bombers.
  void AddFormationStats(int planes) {
    auto& all = *config->BotStats;
    // Any earlier formation entry is taken out first, so a test can ask for another number of
    // planes in each row and the id still has a single entry.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& r) { return r->Id == kFormation; }), all.end());
    auto s = FixtureRifleman();
    s->Id = kFormation;
    s->BotName = "enemy_swordfish_formation";
    s->Model = "enemy_swordfish_formation";
    s->Type = 9;
    s->moveSpeed = 0;
    s->TimeSpawn = 0;
    s->NotRespawn = true;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kSwordfish, planes)});
    s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(s);
  }

  Ref<BotNetwork> SpawnAt(int32_t id, Vector3 at, float yaw = 180) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    // A failed spawn is passed on as null, so the caller's ASSERT_TRUE reports it and the lines
    // below do not touch a missing bot.
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    // Eight frames of 1/60 s are about 0.13 s, just past that set-up time. With fewer frames a
    // test would write its state into a mover that has yet to set itself up.
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }

  static Ref<TorpedoBomberMove> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<TorpedoBomberMove>(); }
  // Torpedoes (homing rounds) in flight.
  static int TorpedoesInFlight() {
    int n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }
  // Starts the run of the kind the weights give from the run's start point.
  void BeginRun(const Ref<BotNetwork>& bot, float gunWeight) {
    // A weight of 1 gives {1, 0} and so a gun run for certain, and 0 gives {0, 1}, a torpedo run;
    // no random choice is left. AttackTypePecent is emptied below, so nothing stored there under
    // earlier weights can decide the run.
    bot->Kind()->FireStyle = NewArray<float>({gunWeight, 1 - gunWeight});
    Ref<TorpedoBomberMove> mover = Mover(bot);
    mover->AttackTypePecent.clear();
    mover->currentState = S::ToGunAttackPos;
    // With its destination at its own position the plane counts as arrived, and the next frames
    // choose the run.
    mover->des.destination = bot->GetTransform()->Position();
    engine.RunFrames(3);
  }
};

TEST_F(TorpedoBomberTest, TheFireStyleWeightsChooseAGunRunOrATorpedoRunWithTheBombDoorsOpening) {
  struct Row {
    float gunWeight;
    S run;
    float doorRoll;  // the left door's roll 2 s into the run
  } rows[] = {{1, S::ToTarget, 0}, {0, S::ToDropBomb, -75}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gunWeight);
    Ref<BotNetwork> bot = SpawnAt(kSwordfish, {0, 45, 350});
    ASSERT_TRUE(bot);
    BeginRun(bot, row.gunWeight);
    EXPECT_EQ(Mover(bot)->currentState, row.run);
    engine.RunFrames(125);
    // The angle is folded to the range around zero before it is compared, because an Euler angle
    // of -75 can also read as 285. The right door must mirror the left one.
    EXPECT_NEAR(TUtilities::ConvertAngle180(Mover(bot)->doorDropBombL->LocalEulerAngles().z), row.doorRoll, 0.5f);
    EXPECT_NEAR(TUtilities::ConvertAngle180(Mover(bot)->doorDropBombR->LocalEulerAngles().z), -row.doorRoll, 0.5f);
  }
}

TEST_F(TorpedoBomberTest, AGunRunAimsAboveThePlayerBurstsOnceWithinEightyAndEndsOnTheOtherSide) {
  struct Row {
    int32_t id;
    float aimHeight;
  } rows[] = {{kSwordfish, 8}, {kTbf, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    Ref<BotNetwork> bot = SpawnAt(row.id, {60, 45, 300});
    ASSERT_TRUE(bot);
    Ref<TorpedoBomberMove> mover = Mover(bot);
    auto counter = bot->GetGameObject()->AddComponent<ShotCounter>();
    bot->Fire.AddListener(Bind<&ShotCounter::OnFire>(counter));
    BeginRun(bot, 1);
    ASSERT_EQ(mover->currentState, S::ToTarget);
    // The height of the aim point is compared relative to the player: 8 above for one model and 5
    // for the other, so each keeps a setting of its own.
    EXPECT_NEAR(mover->des.destination.y - Player().y, row.aimHeight, 1e-3f);
    const int healthBefore = InfoExtensions::GetHealth();
    ASSERT_TRUE(RunUntil([&] { return mover->attackOnCurrentTurn; }, 30));
    // The loop stops on the first frame with the flag set, so the distance may lie below the limit
    // by no more than about one frame's flight. The 3 units allow for that and reject a late
    // burst.
    EXPECT_LT(mover->distance, mover->disStartGunAttack);
    EXPECT_GT(mover->distance, mover->disStartGunAttack - 3);
    const bool rightOfPlayer = TUtilities::IsRight(*TUtilities::TargetTrans()->Root(), *bot->GetTransform());
    ASSERT_TRUE(RunUntil([&] { return mover->currentState != S::ToTarget; }, 10));
    EXPECT_EQ(mover->currentState, S::ToBehindAfterAttack);
    EXPECT_FALSE(mover->attackOnCurrentTurn);
    // The pull-away point lies on the other side of the player from where the run ended.
    const bool nowRight = TUtilities::IsRight(*TUtilities::TargetTrans()->Root(), *bot->GetTransform());
    EXPECT_NE(TUtilities::IsRight(*TUtilities::TargetTrans()->Root(), mover->des.destination), nowRight)
        << "the run began on the " << (rightOfPlayer ? "right" : "left");
    engine.RunFrames(90);  // the burst's hit lands 0.3 s after it starts
    EXPECT_EQ(counter->shots, 1);
    EXPECT_LT(InfoExtensions::GetHealth(), healthBefore);
  }
}

TEST_F(TorpedoBomberTest, ATorpedoRunLaunchesOneTorpedoWithinSeventyFiveAndReloadsOnlyAtTheAfterRunPoint) {
  Ref<BotNetwork> bot = SpawnAt(kTbf, {-40, 45, 300});
  ASSERT_TRUE(bot);
  Ref<TorpedoBomberMove> mover = Mover(bot);
  BeginRun(bot, 0);
  ASSERT_EQ(mover->currentState, S::ToDropBomb);
  EXPECT_NEAR(mover->des.destination.y - Player().y, mover->attackBombHight, 1e-3f);
  const int before = TorpedoesInFlight();
  ASSERT_TRUE(RunUntil([&] { return mover->attackOnCurrentTurn; }, 30));
  EXPECT_LT(mover->distance, mover->dropBombDis);
  EXPECT_GT(mover->distance, mover->dropBombDis - 3);
  // One more round than before, with the torpedo under the plane hidden at the same moment: the
  // object at bombStartPos shows whether the plane is loaded.
  EXPECT_EQ(TorpedoesInFlight(), before + 1);
  EXPECT_FALSE(mover->bombStartPos->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return mover->currentState != S::ToDropBomb; }, 10));
  EXPECT_EQ(mover->currentState, S::ToBehindAfterAttack);
  EXPECT_FALSE(mover->bombStartPos->GetGameObject()->ActiveSelf()) << "still unloaded on the way out";
  // Moving the destination to the plane itself ends the way out at once. The reload must come with
  // this arrival, which is why the torpedo was checked as still hidden just before.
  mover->des.destination = bot->GetTransform()->Position();
  engine.RunFrames(3);
  EXPECT_EQ(mover->currentState, S::AroundPos);
  EXPECT_TRUE(mover->bombStartPos->GetGameObject()->ActiveSelf());
}

TEST_F(TorpedoBomberTest, TheThreeHitBurstLandsThreeEqualThirdsOfOneDrawAFifthOfASecondApart) {
  Ref<BotNetwork> bot = SpawnAt(kSwordfish, {0, 45, 300});
  ASSERT_TRUE(bot);
  Ref<TorpedoBomberMove> mover = Mover(bot);
  // Seating the plane at its present local position keeps its own flight and attack runs out of
  // the test, so the shots counted belong to the burst started by hand below.
  mover->SetAirPlaneOnGroup(bot->GetTransform()->LocalPosition());  // holds still
  bot->Kind()->damageMinPercent = 30;
  bot->Kind()->damageMaxPercent = 60;
  auto counter = bot->GetGameObject()->AddComponent<ShotCounter>();
  bot->Fire.AddListener(Bind<&ShotCounter::OnFire>(counter));
  mover->muzzle->SetActive(true);
  mover->StartCoroutine(mover->GunAttackGroup());
  std::vector<int> losses;
  std::vector<float> times;
  int health = InfoExtensions::GetHealth();
  for (int frame = 1; frame <= 150; ++frame) {
    engine.Step();
    // A frame is recorded when the shot count has grown, and the loss is read in that same frame,
    // so the shot message and its damage have to arrive together. The expected hits are at 0.5,
    // 0.7 and 0.9 s; the 150 frames last 2.5 s and also cover the muzzle's switch-off at 1.9 s.
    if (counter->shots > static_cast<int>(times.size())) {
      times.push_back(static_cast<float>(frame) * kFrame);
      losses.push_back(health - InfoExtensions::GetHealth());
      health = InfoExtensions::GetHealth();
    }
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 0.5f, 2 * kFrame);
  EXPECT_NEAR(times[1] - times[0], 0.2f, 2 * kFrame);
  EXPECT_NEAR(times[2] - times[1], 0.2f, 2 * kFrame);
  // Equal losses show one draw split in three, since separate draws would differ. A draw of 45,
  // for example, gives three hits of 15 before the armour is taken off.
  EXPECT_EQ(losses[0], losses[1]);
  EXPECT_EQ(losses[1], losses[2]);
  // A third of a draw from 30 to 60, less the turret's armour.
  EXPECT_GE(losses[0], 10 - TUtilities::GetDamageReduce(0, 0));
  EXPECT_LE(losses[0], 20 - TUtilities::GetDamageReduce(0, 0));
  EXPECT_FALSE(mover->muzzle->ActiveSelf()) << "hidden 1 s after the last hit";
}

TEST_F(TorpedoBomberTest, AMemberRidesItsSlotUntilShotDownThenAGunKillDivesAndARocketKillExplodesInPlace) {
  struct Row {
    int killingHit;
    S afterDeath;
  } rows[] = {{249, S::OnDive}, {600, S::OnDead}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.killingHit);
    Ref<GameObject> leader = GameObject::Create("Leader");
    leader->GetTransform()->SetPosition({0, 60, 250});
    Ref<BotNetwork> bot = SpawnAt(kSwordfish, {9, 60, 250});
    ASSERT_TRUE(bot);
    Ref<TorpedoBomberMove> mover = Mover(bot);
    // The parent is set with the world position kept. The leader stands unrotated at (0, 60, 250)
    // and the plane at (9, 60, 250), so its local position is already the slot (9, 0, 0).
    bot->GetTransform()->SetParent(leader->GetTransform(), true);
    mover->SetAirPlaneOnGroup({9, 0, 0});
    engine.RunFrames(120);
    EXPECT_EQ(mover->currentState, S::OnGroup);
    EXPECT_LT(Vector3::Distance(bot->GetTransform()->LocalPosition(), {9, 0, 0}), 1e-3f);
    // 249 alone cannot end 500 health, so 300 goes first and leaves 200. That first hit is itself
    // a large one, yet the plane still dives: the size of the hit that kills decides the kind of
    // death.
    if (row.killingHit < 250) bot->BotTakeDamage(true, 1, 300, false);
    bot->BotTakeDamage(true, 1, row.killingHit, false);
    ASSERT_TRUE(bot->Dead);
    EXPECT_FALSE(bot->GetTransform()->Parent()) << "it leaves the formation";
    EXPECT_FALSE(mover->isGroupAirPlane);
    EXPECT_EQ(mover->currentState, row.afterDeath);
    // A dead member ignores the leader's orders.
    mover->attackOnCurrentTurn = true;
    const int torpedoes = TorpedoesInFlight();
    mover->SetAttackGun();
    mover->SetAttackBazoka();
    EXPECT_FALSE(mover->attackOnCurrentTurn);
    EXPECT_EQ(TorpedoesInFlight(), torpedoes);
    EXPECT_FALSE(mover->muzzle->ActiveSelf());
    if (row.afterDeath == S::OnDive) {
      ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnDead; }, 10)) << "the ground ends the dive";
    }
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
  }
}

TEST_F(TorpedoBomberTest, ADiveThatNeverMeetsTheGroundExplodesAfterTheDiveTimeLimit) {
  Ref<BotNetwork> bot = SpawnAt(kSwordfish, {0, 45, 300});
  ASSERT_TRUE(bot);
  Ref<TorpedoBomberMove> mover = Mover(bot);
  // With this mask the dive finds no ground, so the time limit is the one thing left to end it.
  mover->groundMask = 1 << 20;  // nothing lies on this layer
  bot->Kind()->NotHide = true;
  // Three hits of 200 take 500 health to 300, to 100 and to death. The last one is small enough to
  // count as gunfire, which is needed for a dive.
  bot->BotTakeDamage(true, 1, 200, false);
  bot->BotTakeDamage(true, 1, 200, false);
  bot->BotTakeDamage(true, 1, 200, false);
  ASSERT_EQ(mover->currentState, S::OnDive);
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition is checked once a frame and so doubles as a frame counter. The three
        // frames of tolerance cover the steps at the start and the end of the dive.
        ++frames;
        return mover->currentState == S::OnDead;
      },
      mover->maxDiveTime + 1));
  EXPECT_NEAR(frames * kFrame, mover->maxDiveTime, 3 * kFrame);
  EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
}

// ---- the scripted formation

class SwordfishFormationTest : public TorpedoBomberTest {
 protected:
  Ref<BotNetwork> SpawnFormation(int planes, Vector3 at = {0, 60, 250}, float yaw = 180) {
    // The entry must exist before the spawn, because the formation's bot brings its planes with it
    // from these statistics.
    AddFormationStats(planes);
    Ref<BotNetwork> bot = SpawnOne(Manager(), kFormation, at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);
    return bot;
  }
  static Ref<SwordFishBehaviour> Leader(const Ref<BotNetwork>& bot) { return bot->GetComponent<SwordFishBehaviour>(); }
};

TEST_F(SwordfishFormationTest, TheSpawnerSeatsEachPlaneInItsSlotLastEntryFirstAndCreditsPlanesBeyondSix) {
  struct Row {
    int planes;
    std::vector<Vector3> slotsInChildOrder;  // the last entry is spawned, and so parented, first
  } rows[] = {
      {1, {{0, 0, 9}}},
      {3, {{9, 0, 0}, {-9, 0, 0}, {0, 0, 9}}},
      {7, {{-18, 0, -18}, {18, 0, -18}, {0, 0, -9}, {9, 0, 0}, {-9, 0, 0}, {0, 0, 9}}},
  };
  auto counter = GameObject::Create("Kills")->AddComponent<ShotCounter>();
  Manager()->SocketO_BotDie.AddListener(Bind<&ShotCounter::OnKill>(counter));
  float x = -300;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.planes);
    // The planes shot down at the end of the row before were reported to this same counter, so it
    // starts again from zero.
    counter->kills = 0;
    // Each formation well clear of the blasts of the one before.
    Ref<BotNetwork> formation = SpawnFormation(row.planes, {x += 200, 60, 250});
    // Seven planes in six slots give one kill, and the smaller formations give none. The credit
    // must already be there right after the spawn, before any member is hit.
    EXPECT_EQ(counter->kills, row.planes - static_cast<int>(row.slotsInChildOrder.size())) << "planes without a slot";
    ASSERT_TRUE(formation);
    Ref<SwordFishBehaviour> leader = Leader(formation);
    Ref<Transform> root = formation->GetTransform();
    ASSERT_EQ(root->ChildCount(), static_cast<int>(row.slotsInChildOrder.size()));
    ASSERT_EQ(leader->listSwordFish.size(), row.slotsInChildOrder.size());
    for (size_t i = 0; i < row.slotsInChildOrder.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_LT(Vector3::Distance(root->GetChild(static_cast<int>(i))->LocalPosition(), row.slotsInChildOrder[i]),
                1e-3f);
      EXPECT_TRUE(leader->listSwordFish[i]->GetTransform() == root->GetChild(static_cast<int>(i)));
      EXPECT_EQ(leader->listSwordFish[i]->currentState, S::OnGroup);
    }
    // The first carried entry is spawned last.
    Ref<SwordfishFlyAsGroup> spawner = formation->GetComponent<SwordfishFlyAsGroup>();
    EXPECT_LT(Vector3::Distance(spawner->botOb->GetTransform()->LocalPosition(), {0, 0, 9}), 1e-3f);
    // The members ride along as the leader flies its path.
    const Vector3 before = root->GetChild(0)->Position();
    // In half a second the world position must change by more than 5 units while the local one
    // stays in its slot, which shows that the members are carried by the leader and do not fly on
    // their own.
    engine.RunFrames(30);
    EXPECT_GT(Vector3::Distance(root->GetChild(0)->Position(), before), 5);
    EXPECT_LT(Vector3::Distance(root->GetChild(0)->LocalPosition(), row.slotsInChildOrder[0]), 1e-3f);
    for (const Ref<SwordfishMove>& m : leader->listSwordFish) m->botNet->BotTakeDamage(true, 1, 600, false);
  }
}

TEST_F(SwordfishFormationTest, FacingTheGunWithinFiveDegreesFiresOneBurstPerMemberAndTurnsForBehindThreeTenthsLater) {
  Ref<BotNetwork> formation = SpawnFormation(3);
  ASSERT_TRUE(formation);
  Ref<SwordFishBehaviour> leader = Leader(formation);
  std::vector<Ref<ShotCounter>> counters;
  for (const Ref<SwordfishMove>& m : leader->listSwordFish) {
    counters.push_back(m->GetGameObject()->AddComponent<ShotCounter>());
    m->botNet->Fire.AddListener(Bind<&ShotCounter::OnFire>(counters.back()));
  }
  // On the final approach, 100 units out, heading straight at the gun.
  Ref<Transform> t = formation->GetTransform();
  const Vector3 gun = leader->turretTrans->Position();
  t->SetPosition(gun + Vector3(0, 40, 95));
  // Looking straight at the gun makes the angle zero, well within the five degrees, so a single
  // step has to give the volley. The leg is set last, with the pose ready for it.
  t->LookAt(gun);
  leader->currentPos = Leg::FirePos;
  engine.Step();
  ASSERT_TRUE(leader->listSwordFish.front()->attackOnCurrentTurn)
      << "the volley comes on the first frame facing the gun";
  int framesToBehind = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++framesToBehind;
        return leader->currentPos == Leg::BehindPos2;
      },
      1));
  // 0.3 s is 18 frames. The limits, half a frame below and two and a half above, accept 18 to 20
  // frames.
  EXPECT_GE(framesToBehind * kFrame, 0.3f - kFrame / 2);
  EXPECT_LE(framesToBehind * kFrame, 0.3f + 2.5f * kFrame);
  EXPECT_TRUE(leader->Shoot);
  EXPECT_FALSE(leader->isDropBoom);
  engine.RunFrames(60);
  // Another second has passed since the leader turned away. One shot for each member shows that
  // the volley was not repeated on the way out.
  for (const Ref<ShotCounter>& c : counters) EXPECT_EQ(c->shots, 1);
  EXPECT_EQ(leader->currentPos, Leg::BehindPos2);
}

TEST_F(SwordfishFormationTest, ATorpedoSalvoNeedsTheDropLegEightyUnitsAndTheGunAheadAndComesOncePerPass) {
  struct Row {
    Leg leg;
    float distance;
    float bearing;  // of the gun from the leader's heading
    bool salvo;
  } rows[] = {
      {Leg::DropPos, 60, 30, true},
      {Leg::AttackPos1, 60, 30, false},
      {Leg::DropPos, 100, 30, false},
      {Leg::DropPos, 60, 150, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.leg) * 1000 + row.distance + row.bearing);
    Ref<BotNetwork> formation = SpawnFormation(2);
    ASSERT_TRUE(formation);
    Ref<SwordFishBehaviour> leader = Leader(formation);
    Ref<Transform> t = formation->GetTransform();
    const Vector3 gun = leader->turretTrans->Position();
    const Vector3 heading = Quaternion::Euler(0, row.bearing, 0) * Vector3::Forward();
    // The leader is set back from the gun along the chosen bearing and keeps an identity rotation,
    // so the gun appears at that bearing. For 30 degrees and 60 units it lies 30 to the right and
    // about 52 ahead.
    t->SetPosition(gun - heading * row.distance);
    t->SetRotation(Quaternion::Identity());
    leader->currentPos = row.leg;
    const int before = TorpedoesInFlight();
    engine.Step();
    EXPECT_EQ(leader->isDropBoom, row.salvo);
    EXPECT_EQ(TorpedoesInFlight(), before + (row.salvo ? 2 : 0));
    if (row.salvo) {
      // The same pass does not drop again.
      t->SetPosition(gun - heading * row.distance);
      leader->currentPos = Leg::DropPos;
      engine.Step();
      EXPECT_EQ(TorpedoesInFlight(), before + 2);
    }
    for (const Ref<SwordfishMove>& m : leader->listSwordFish) m->botNet->BotTakeDamage(true, 1, 600, false);
    // The next row counts its own torpedoes only.
    ASSERT_TRUE(RunUntil([&] { return TorpedoesInFlight() == 0; }, 15));
  }
}

TEST_F(SwordfishFormationTest, MembersBankWithTheLeadersTurnAndLevelOnRebalance) {
  Ref<BotNetwork> formation = SpawnFormation(1);
  ASSERT_TRUE(formation);
  Ref<SwordFishBehaviour> leader = Leader(formation);
  Ref<Transform> t = formation->GetTransform();
  Ref<SwordfishMove> member = leader->listSwordFish.front();
  auto roll = [&] { return TUtilities::ConvertAngle180(member->GetTransform()->LocalEulerAngles().z); };
  member->GetTransform()->SetLocalRotation(Quaternion::Identity());
  // A point far to the leader's right asks for the full 30 degrees, to its right: a negative roll.
  leader->RotateBodyZ(t->Position() + t->Right() * 100);
  // One call covers 0.008 of the way to the wanted roll: from 0 towards -30 that is -0.24 degrees.
  // The call to the left then covers the same share of the 30.24 degrees up to +30 and ends just
  // above zero. The share is per call, so the bank builds up over many frames.
  EXPECT_NEAR(roll(), -30 * 0.008f, 1e-3f);
  const float banked = roll();
  leader->RotateBodyZ(t->Position() - t->Right() * 100 + t->Forward() * 1);
  EXPECT_NEAR(roll(), banked + (30 - banked) * 0.008f, 1e-3f);
  const float back = roll();
  leader->Rebalance();
  // Levelling uses the same share with zero as its goal, which leaves 99.2 percent of the roll
  // after one call.
  EXPECT_NEAR(roll(), back * (1 - 0.008f), 1e-4f);
}

TEST_F(SwordfishFormationTest, TheFormationFliesOnWithItsLastMemberAndGoesWhenThatOneDies) {
  Ref<BotNetwork> formation = SpawnFormation(2);
  ASSERT_TRUE(formation);
  Ref<SwordFishBehaviour> leader = Leader(formation);
  Ref<GameObject> root = formation->GetGameObject();
  // The list is copied so that the test keeps its own references to both members, whatever the
  // leader does with its list.
  std::vector<Ref<SwordfishMove>> members = leader->listSwordFish;
  members[0]->botNet->BotTakeDamage(true, 1, 600, false);
  engine.RunFrames(30);
  ASSERT_FALSE(root == nullptr);
  EXPECT_EQ(formation->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(leader->listSwordFish.size(), 2u) << "the dead stay listed";
  const Vector3 before = formation->GetTransform()->Position();
  engine.RunFrames(30);
  EXPECT_GT(Vector3::Distance(formation->GetTransform()->Position(), before), 5);
  members[1]->botNet->BotTakeDamage(true, 1, 600, false);
  engine.RunFrames(2);
  // The reference was taken while the formation was alive. Comparing it with nullptr asks whether
  // the object has been destroyed, which is how the test can still ask about a leader that is
  // gone.
  EXPECT_TRUE(root == nullptr) << "the leader's object is gone";
}

// ---- the jet

class JetTest : public TorpedoBomberTest {
 protected:
  static Ref<AircraftMe262Move> Jet(const Ref<BotNetwork>& bot) { return bot->GetComponent<AircraftMe262Move>(); }
  static float Trail(const Ref<AircraftMe262Move>& jet) { return jet->SmokeTrail1->Time(); }
};

TEST_F(JetTest, ARunOpensTheDoorsBombsAtSeventyFiveFiresAtSixtyAndEndsAtThirtyWithASecondBomb) {
  Ref<BotNetwork> bot = SpawnAt(kJet, {0, 45, 350});
  ASSERT_TRUE(bot);
  Ref<AircraftMe262Move> jet = Jet(bot);
  auto counter = bot->GetGameObject()->AddComponent<ShotCounter>();
  bot->Fire.AddListener(Bind<&ShotCounter::OnFire>(counter));
  bot->Kind()->FireStyle = NewArray<float>({1, 0});
  jet->AttackTypePecent.clear();
  // The same steps as BeginRun, written out for the mover type that the jet carries: new weights,
  // an emptied table, and a destination at the plane itself so that the run is chosen at once.
  jet->currentState = S::ToGunAttackPos;
  jet->des.destination = bot->GetTransform()->Position();
  engine.RunFrames(3);
  ASSERT_EQ(jet->currentState, S::ToTarget) << "a gun weight of 1 makes every run the bomb-and-gun run";
  EXPECT_NEAR(jet->des.destination.y - Player().y, 5, 1e-3f);
  const int before = TorpedoesInFlight();
  const int healthBefore = InfoExtensions::GetHealth();
  ASSERT_TRUE(RunUntil([&] { return jet->BomDropOncurrentTurn; }, 30));
  // The run passes three distances in order: the first bomb at 75, the gun at 60 and the end at
  // 30. Each check allows up to 3 units below its limit for the frame in which it was noticed.
  EXPECT_GT(jet->distance, jet->dropBombDis - 3);
  EXPECT_EQ(TorpedoesInFlight(), before + 1);
  EXPECT_FALSE(jet->attackOnCurrentTurn) << "the bomb leaves before the gun fires";
  EXPECT_NEAR(TUtilities::ConvertAngle180(jet->doorDropBombL->LocalEulerAngles().z), -100, 1) << "open within 1 s";
  ASSERT_TRUE(RunUntil([&] { return jet->attackOnCurrentTurn; }, 10));
  EXPECT_LT(jet->distance, 60);
  EXPECT_GT(jet->distance, 57);
  EXPECT_TRUE(jet->muzzle->ActiveSelf());
  engine.RunFrames(2);
  for (const Ref<Transform>& flash : jet->muzzleFlash)
    EXPECT_GT(Vector3::Dot(flash->Forward(), (Player() - flash->Position()).Normalized()), 0.999f);
  ASSERT_TRUE(RunUntil([&] { return jet->currentState != S::ToTarget; }, 10));
  EXPECT_EQ(jet->currentState, S::ToBehindAfterAttack);
  EXPECT_EQ(TorpedoesInFlight(), before + 2) << "the run ends within 75: a second bomb";
  EXPECT_FALSE(jet->muzzle->ActiveSelf());
  EXPECT_FALSE(jet->airplaneAct.Contains("LookatMuzzles"));
  // The trails grow by 0.01 s a frame, so 80 frames reach 0.8 s, and the longer run shows that
  // they stop there.
  EXPECT_FLOAT_EQ(Trail(jet), 0.8f) << "a run of more than 80 frames grows the trails to their longest";
  engine.RunFrames(125);
  EXPECT_NEAR(TUtilities::ConvertAngle180(jet->doorDropBombL->LocalEulerAngles().z), 0, 0.5f) << "shut in 2 s";
  EXPECT_EQ(counter->shots, 1);
  EXPECT_LT(InfoExtensions::GetHealth(), healthBefore);
  // On the way to the next run the trails shrink back by a hundredth of a second a frame.
  jet->currentState = S::ToGunAttackPos;
  // The destination is put 2000 units ahead so that the jet stays in this state for all 81 frames.
  // From 0.8 s, 40 frames leave 0.4 s; the next 41 would give -0.01 s, so the final zero also
  // shows that the length does not go negative.
  jet->des.destination = bot->GetTransform()->Position() + bot->GetTransform()->Forward() * 2000;
  engine.RunFrames(40);
  EXPECT_NEAR(Trail(jet), 0.4f, 0.02f);
  engine.RunFrames(41);
  EXPECT_FLOAT_EQ(Trail(jet), 0);
}

TEST_F(JetTest, ASeatedJetIsNoFormationMemberKeepsItsFlashOnOrdersAndNeverBlowsUpByTime) {
  struct Row {
    int killingHit;
    S afterDeath;
  } rows[] = {{249, S::OnDive}, {600, S::OnDead}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.killingHit);
    Ref<BotNetwork> bot = SpawnAt(kJet, {0, 60, 250});
    ASSERT_TRUE(bot);
    Ref<AircraftMe262Move> jet = Jet(bot);
    EXPECT_FALSE(bot->GetComponent<GroupAirPlane>()) << "a leader cannot order it";
    jet->SetAirPlaneOnGroup(bot->GetTransform()->LocalPosition());
    jet->SetAttackGun();
    // Four seconds is more than the time after which the three-hit burst of a torpedo bomber hides
    // its flash, so the flash still showing here is a real difference of the jet.
    engine.RunFrames(240);
    EXPECT_EQ(jet->currentState, S::OnGroup);
    EXPECT_TRUE(jet->muzzle->ActiveSelf()) << "only a solo run hides the flash";
    // Low on health: the damaged look, and no burning down however long it waits.
    bot->BotTakeDamage(true, 1, 480, false);
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kDamaged));
    engine.RunFrames(60 * 12);
    ASSERT_FALSE(bot->Dead);
    // With 20 health left either hit kills, so here too the size of the hit alone separates the
    // dive from the explosion in place.
    bot->BotTakeDamage(true, 1, row.killingHit, false);
    ASSERT_TRUE(bot->Dead);
    EXPECT_EQ(jet->currentState, row.afterDeath);
    const int torpedoes = TorpedoesInFlight();
    jet->SetAttackBazoka();
    EXPECT_EQ(TorpedoesInFlight(), torpedoes) << "a dead member does not launch";
    if (row.afterDeath == S::OnDive) {
      ASSERT_TRUE(RunUntil([&] { return jet->currentState == S::OnDead; }, 10)) << "the ground ends the dive";
    }
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
  }
}

}  // namespace
}  // namespace enemies_test
