#include <algorithm>
#include <cmath>

#include "../PistonFighterFixture.h"
#include "battle/projectile/Explosion.h"
#include "enemies/air/HeliMove.h"
#include "enemies/air/HeliSHMove.h"
#include "enemies/rotor/RotorTemplates.h"

namespace enemies_test {
namespace {

using SH = HeliSHMove::HeliSHState;
using HS = HeliMove::HeliState;

// The older attack helicopters' world: a statistics record per model (ids 2100 on, kind 9, 500
// health, the template's speed, smoking at 20 %, 7 damage on other bots, a blast ring, a shot interval
// of 10 hundredths for the diving gun) and no soldiers of the round to muddle the player's health.
class StrafingHelicopterTest : public PistonFighterFixture {
 protected:
  static int32_t HeliId(const std::string& model) {
    const auto& all = StrafingHelicopterTemplates::Models();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].frame.model == model) return 2100 + static_cast<int32_t>(i);
    return -1;
  }

  void SetUp() override {
    PistonFighterFixture::SetUp();
    for (const StrafingHelicopterModel& m : StrafingHelicopterTemplates::Models()) {
      auto s = AircraftStats(HeliId(m.frame.model), m.frame.model);
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->attackRate = 10;
      s->damageOnBot = 7;
      auto ring = New<BM::RadiusDamageArea>();
      ring->Radius = kBlastRadius;
      ring->PVEDamage = kBlastDamage;
      s->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({ring});  // the wreck's and the kamikaze's blast
      config->BotStats->push_back(s);
    }
    for (const Ref<BotNetwork>& b : LiveBots()) Manager()->HideBot(b, false, 0);
    engine.RunFrames(2);
  }

  Ref<BotNetwork> SpawnHeli(const std::string& model, Vector3 at, float yaw) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), HeliId(model), at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);  // the circling mover's set-up runs 0.1 s after enabling
    return bot;
  }
  // Waits for the bot manager to take a dead bot out of the battle, so that its next life starts
  // clean; a living bot is hidden at once.
  void AwaitGone(const Ref<BotNetwork>& bot) {
    if (bot->Dead) RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 15);
    Manager()->HideBot(bot, false, 0);
    engine.RunFrames(2);
  }
  static float Flat(Vector3 v) { return std::hypot(v.x, v.z); }
  static float Now() { return Time::TimeSinceLevelLoad(); }
};

// ---- the circling strafer

TEST_F(StrafingHelicopterTest, TheStraferFliesToAQuarterPointArcsAboutThePlayerAndLeavesAlongItsHeading) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_sh", {0, 40, 250}, 180);
  ASSERT_TRUE(bot);
  Ref<HeliSHMove> m = bot->GetComponent<HeliSHMove>();
  Ref<Transform> t = bot->GetTransform();
  const Vector3 player = Player();
  ASSERT_EQ(m->heliSHState, SH::MoveToPlayer);
  // A point a quarter of a circle round the player from where the helicopter is, 80 out, 5 up.
  EXPECT_NEAR(Flat(m->destination - player), m->attackDistance, 0.01f);
  EXPECT_NEAR(m->destination.y, player.y + m->attackHight, 0.01f);
  EXPECT_NEAR(Vector3::Angle((m->destination - player) * 1, (t->Position() - player) * 1), 90, 3);
  EXPECT_EQ(m->des.destination, m->destination);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(RunUntil([&] { return m->heliSHState == SH::Attack; }, 40));
    const float arcStart = Now();
    const float radius = Flat(t->Position() - player);
    const bool left = m->resultAngle > 0;
    EXPECT_EQ(m->moveAroundVector.y, left ? -1 : 1);
    float widest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          widest = std::max(widest, std::fabs(Flat(t->Position() - player) - radius));
          return m->heliSHState != SH::Attack;
        },
        10));
    EXPECT_LT(widest, 0.05f) << "the arc keeps its distance";
    // Its length is counted once per state decision, every third frame.
    EXPECT_NEAR(Now() - arcStart, 3 * m->attackDuration, 4 * kFrame);
    ASSERT_EQ(m->heliSHState, SH::MoveToStartPos);
    const float heading = t->EulerAngles().y * 0.017453292f;
    const Vector3 start = m->destination - player;
    // (the heading of the decision, one frame's turn ago)
    EXPECT_NEAR(start.x, m->startPosDistance * std::cos(heading), 2.5f);
    EXPECT_NEAR(start.z, m->startPosDistance * std::sin(heading), 2.5f);
    EXPECT_NEAR(start.y, m->startPosHight, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return m->heliSHState == SH::MoveToPlayer; }, 30));
    // A new side for the next pass, and the attack point drawn again from where the helicopter is
    // about 5.4 s later.
    const Vector3 first = m->destination;
    EXPECT_NEAR(Flat(first - player), m->attackDistance, 0.01f);
    const float back = Now();
    ASSERT_TRUE(RunUntil([&] { return !(m->destination == first); }, 7));
    EXPECT_NEAR(Now() - back, m->startPosDistance / 28, 2 * kFrame);
    EXPECT_NEAR(Flat(m->destination - player), m->attackDistance, 0.01f);
  }
}

// The moments of one pass: the muzzles shown, the bullets announced and the player's hit.
struct PassWatch {
  Ref<HeliSHShoot> gun;
  std::shared_ptr<ShotLog> fire;
  float shownAt = -1, hiddenAt = -1, hitAt = -1, otherShown = -1;
  void Look(float now) {
    const Ref<Transform>& side = gun->isLeft ? gun->muzzleLeft : gun->muzzleRight;
    const Ref<Transform>& other = gun->isLeft ? gun->muzzleRight : gun->muzzleLeft;
    if (side->GetGameObject()->ActiveSelf() && shownAt < 0) shownAt = now;
    if (!side->GetGameObject()->ActiveSelf() && shownAt >= 0 && hiddenAt < 0) hiddenAt = now;
    if (other->GetGameObject()->ActiveSelf()) otherShown = now;
    if (gun->isHitedTarget && hitAt < 0) hitAt = now;
  }
};

TEST_F(StrafingHelicopterTest, EachPassFiresTheInwardDoorGunForThreeSecondsAndHitsThePlayerOnce) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_sh", {-60, 40, 250}, 180);
  ASSERT_TRUE(bot);
  Ref<HeliSHMove> m = bot->GetComponent<HeliSHMove>();
  PassWatch watch{bot->GetComponent<HeliSHShoot>(), Shots(bot)};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(RunUntil([&] { return m->heliSHState == SH::Attack; }, 40));
    const float arcStart = Now();
    const int health = InfoExtensions::GetHealth();
    watch.fire->at.clear();
    watch.shownAt = watch.hiddenAt = watch.hitAt = watch.otherShown = -1;
    RunUntil(
        [&] {
          watch.Look(Now());
          return false;
        },
        5);
    EXPECT_EQ(watch.gun->isLeft, m->resultAngle > 0) << "the gun of the player's side";
    EXPECT_NEAR(watch.shownAt - arcStart, 1, 2 * kFrame);
    EXPECT_NEAR(watch.hiddenAt - watch.shownAt, 3, 2 * kFrame);
    EXPECT_LT(watch.otherShown, 0) << "the outer gun stays silent";
    // One hit on the player: 4 or 5 raw, less the turret's armour of 2.
    ASSERT_GE(watch.hitAt, watch.shownAt);
    EXPECT_LE(watch.hitAt, watch.hiddenAt);
    const int lost = health - InfoExtensions::GetHealth();
    EXPECT_TRUE(lost == 2 || lost == 3) << lost;
    // Every bullet that met something was announced, on the shot clock, and none after the hit.
    ASSERT_FALSE(watch.fire->at.empty());
    EXPECT_NEAR(watch.fire->at.back(), watch.hitAt, 0.5f * kFrame);
    for (float at : watch.fire->at) {
      const float steps = (at - watch.shownAt) / m->attackRate;
      EXPECT_NEAR(steps, std::round(steps), 0.1f) << at - watch.shownAt;
    }
    ASSERT_TRUE(RunUntil([&] { return m->heliSHState != SH::Attack; }, 3));
  }
}

TEST_F(StrafingHelicopterTest, AGunKillDivesToTheGroundInBoundedTimeARocketKillExplodesAtOnceAndBothSilenceTheGun) {
  struct Row {
    const char* what;
    int killingHit;
    bool dives;
  } rows[] = {{"gunfire", 249, true}, {"rocket", 600, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_sh", {0, 40, 250}, 180);
    ASSERT_TRUE(bot);
    Ref<HeliSHMove> m = bot->GetComponent<HeliSHMove>();
    Ref<HeliSHShoot> gun = bot->GetComponent<HeliSHShoot>();
    std::shared_ptr<ShotLog> fire = Shots(bot);
    // Killed while its gun is firing.
    ASSERT_TRUE(RunUntil([&] { return m->heliSHState == SH::Attack; }, 40));
    RunSeconds(1.1f);
    ASSERT_TRUE(gun->muzzleLeft->GetGameObject()->ActiveSelf() || gun->muzzleRight->GetGameObject()->ActiveSelf());
    if (row.killingHit < 500) bot->BotTakeDamage(true, 1, 500 - row.killingHit, false);
    bot->BotTakeDamage(true, 1, row.killingHit, false);
    ASSERT_TRUE(bot->Dead);
    const size_t fired = fire->at.size();
    EXPECT_EQ(m->heliSHState, SH::OnDead);
    EXPECT_EQ(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck), !row.dives) << "a rocket kill explodes at once";
    const Vector3 at = bot->GetTransform()->Position();
    float lowest = at.y;
    ASSERT_TRUE(RunUntil(
        [&] {
          lowest = std::min(lowest, bot->GetTransform()->Position().y);
          return Effect(bot)->StepShown(AirPlaneEffectBase::kWreck);
        },
        m->maxDiveTime));
    if (row.dives) {
      EXPECT_LT(lowest, 5) << "the dive ends on the ground";
    } else {
      EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), at), 0.01f) << "no fall after a rocket";
    }
    RunSeconds(1);
    EXPECT_FALSE(gun->muzzleLeft->GetGameObject()->ActiveSelf() || gun->muzzleRight->GetGameObject()->ActiveSelf());
    EXPECT_EQ(fire->at.size(), fired) << "a dead helicopter fires no more";
    AwaitGone(bot);
  }
  // A pooled helicopter comes back from its death on the approach.
  Ref<BotNetwork> again = SpawnHeli("enemy_heli_sh", {0, 40, 250}, 180);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetComponent<HeliSHMove>()->heliSHState, SH::MoveToPlayer);
  EXPECT_FALSE(again->GetComponent<HeliSHMove>()->diving);
  ASSERT_TRUE(RunUntil([&] { return again->GetComponent<HeliSHMove>()->heliSHState == SH::Attack; }, 40));
  // Taken out of the battle while its gun fires, it comes back with both guns quiet.
  RunSeconds(1.1f);
  Ref<HeliSHShoot> gun = again->GetComponent<HeliSHShoot>();
  auto firing = [&] {
    return gun->muzzleLeft->GetGameObject()->ActiveSelf() || gun->muzzleRight->GetGameObject()->ActiveSelf();
  };
  ASSERT_TRUE(firing());
  AwaitGone(again);
  ASSERT_EQ(SpawnHeli("enemy_heli_sh", {0, 40, 250}, 180).Get(), again.Get());
  EXPECT_FALSE(firing());
}

// ---- the hit routine both guns share

TEST_F(StrafingHelicopterTest, ABulletOnAnAllyDamagesItUnlessTheGunOnlyLooksForThePlayerAndAHitOnThePlayerEndsThePass) {
  Ref<BotNetwork> heli = SpawnHeli("enemy_heli_sh", {0, 40, 250}, 180);
  Ref<BotNetwork> rifleman = SpawnOne(Manager(), kRifle, {30, 0, 60});
  ASSERT_TRUE(heli && rifleman);
  // The guns' bullets spare the enemy's own side: only the player's allies take them.
  rifleman->Kind()->IsFriend = true;
  engine.RunFrames(2);
  Ref<HeliSHShoot> gun = heli->GetComponent<HeliSHShoot>();
  std::shared_ptr<ShotLog> fire = Shots(heli);
  auto rayAt = [&](Vector3 point) {
    RaycastHit hit;
    const Vector3 from = point + Vector3(0, 30, 0);
    EXPECT_TRUE(Physics::Raycast(from, Vector3(0, -1, 0), hit, 60, gun->layerHit));
    return hit;
  };
  const RaycastHit onRifleman = rayAt(rifleman->GetTransform()->Position() + Vector3(0, 1, 0));
  const RaycastHit onPlayer = rayAt(Player() + Vector3(0, 1, 0));
  ASSERT_TRUE(onRifleman.collider && onPlayer.collider);
  ASSERT_TRUE(onPlayer.collider->CompareTag("Player"));
  struct Row {
    const char* what;
    bool findPlayerOnly, latched;
    int riflemanLoses, announced;
  } rows[] = {{"an ally of the player in the line of fire", false, false, 7, 1},
              {"a gun that only looks for the player", true, false, 0, 1},
              {"after the pass's hit on the player", false, true, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    heli->Kind()->findPlayerOnly = row.findPlayerOnly;
    gun->isHitedTarget = row.latched;
    const int before = rifleman->Health;
    fire->at.clear();
    gun->ProcessBulletsHit(onRifleman);
    EXPECT_EQ(before - rifleman->Health, row.riflemanLoses);
    EXPECT_EQ(static_cast<int>(fire->at.size()), row.announced);
  }
  // The first bullet on the player hits; the rest of the pass does nothing, not even announced.
  heli->Kind()->findPlayerOnly = false;
  gun->isHitedTarget = false;
  const int health = InfoExtensions::GetHealth();
  fire->at.clear();
  for (int i = 0; i < 3; ++i) gun->ProcessBulletsHit(onPlayer);
  const int lost = health - InfoExtensions::GetHealth();
  EXPECT_TRUE(lost == 2 || lost == 3) << lost;
  EXPECT_EQ(fire->at.size(), 1u);
  // In the tutorial a hit that would end the player leaves the player's health alone.
  player->ModeType = Korvane::ConfigData::Enums::ModeType::Tutorial;
  InfoExtensions::SetDefaultStats(2, true);
  gun->isHitedTarget = false;
  gun->ProcessBulletsHit(onPlayer);
  EXPECT_GE(InfoExtensions::GetHealth(), 1);
}

// ---- the standalone diving helicopter

TEST_F(StrafingHelicopterTest, TheDiverRunsInDivesWithOneGunRunAndClimbsOutToAStartPointRoundThePlayer) {
  struct Row {
    const char* what;
    bool shield;  // a plate tagged as the player in front of the gun position, in the dive's line of fire
  } rows[] = {{"bullets on the ground", false}, {"bullets on the player's shield", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<GameObject> shield;
    if (row.shield) {
      shield = GameObject::Create("Shield");
      shield->SetTag("Player");
      shield->SetLayer(12);
      shield->GetTransform()->SetPosition(Player() + Vector3(0, -2, 3));
      shield->AddComponent<BoxCollider>()->SetSize({12, 16, 0.5f});
    }
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_dive", {0, 40, 300}, 180);
    ASSERT_TRUE(bot);
    Ref<HeliMove> m = bot->GetComponent<HeliMove>();
    Ref<HeliShoot> gun = bot->GetComponent<HeliShoot>();
    Ref<Transform> t = bot->GetTransform();
    EXPECT_FLOAT_EQ(m->attackRate, 0.1f) << "the statistics' interval in hundredths";
    std::shared_ptr<ShotLog> fire = Shots(bot);
    const int health = InfoExtensions::GetHealth();
    ASSERT_TRUE(RunUntil([&] { return m->heliState == HS::AttackTarget; }, 20));
    EXPECT_LE(Vector3::Distance(t->Position(), Player()), m->attackDistance + 1);
    EXPECT_NEAR(TUtilities::ConvertAngle180(t->EulerAngles().x), 0, 0.01f) << "levelled on its heading";
    EXPECT_NEAR(TUtilities::ConvertAngle180(t->EulerAngles().z), 0, 0.01f);
    EXPECT_TRUE(gun->isReadySuicide);
    const float dive = Now();
    float shownAt = -1, hiddenAt = -1, hitAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool shown = gun->muzzle->GetGameObject()->ActiveSelf();
          if (shown && shownAt < 0) shownAt = Now();
          if (!shown && shownAt >= 0 && hiddenAt < 0) hiddenAt = Now();
          if (gun->isHitedTarget && hitAt < 0) hitAt = Now();
          return m->heliState == HS::MoveBackStartPos;
        },
        5));
    // Lined up for 1.5 s, firing for 1.5 s, 0.5 s more before the climb-out.
    EXPECT_NEAR(shownAt - dive, 1.5f, 2 * kFrame);
    EXPECT_NEAR(hiddenAt - shownAt, 1.5f, 2 * kFrame);
    EXPECT_NEAR(Now() - dive, 3.5f, 3 * kFrame);
    EXPECT_FALSE(gun->isHitedTarget) << "the latch is cleared at the end of the run";
    ASSERT_FALSE(fire->at.empty());
    EXPECT_NEAR(fire->at.front() - shownAt, m->attackRate, 1.5f * kFrame) << "the first shot one interval in";
    for (size_t i = 1; i < fire->at.size(); ++i)
      EXPECT_NEAR(fire->at[i] - fire->at[i - 1], m->attackRate, 0.5f * kFrame);
    const int lost = health - InfoExtensions::GetHealth();
    if (row.shield) {
      ASSERT_GE(hitAt, shownAt);
      EXPECT_NEAR(fire->at.back(), hitAt, 0.5f * kFrame) << "nothing announced after the hit";
      EXPECT_TRUE(lost == 2 || lost == 3) << lost;
    } else {
      EXPECT_LT(hitAt, 0);
      EXPECT_EQ(lost, 0);
      EXPECT_EQ(fire->at.size(), 15u) << "a shot every 0.1 s while the gun shows, each on the ground";
    }
    // The climb-out ends within 3 units of its start point; the next one is drawn 150 out at 45 to
    // 135 degrees, 20 up.
    const Vector3 start = m->startPos;
    ASSERT_TRUE(RunUntil([&] { return m->heliState == HS::MoveToPlayer; }, 20));
    EXPECT_LE(Vector3::Distance(t->Position(), start), 3 + m->moveSpeed * kFrame);
    const Vector3 rel = m->startPos - Player();
    EXPECT_NEAR(Flat(rel), m->startPosDistance, 0.01f);
    EXPECT_NEAR(rel.y, m->startPosHight, 0.01f);
    const float bearing = std::atan2(rel.z, rel.x) / 0.017453292f;
    EXPECT_GE(bearing, m->minAngle - 0.01f);
    EXPECT_LE(bearing, m->maxAngle + 0.01f);
    ASSERT_TRUE(RunUntil([&] { return m->heliState == HS::AttackTarget; }, 20)) << "and the next run";
    AwaitGone(bot);
    if (shield) GameObject::Destroy(shield);
    engine.RunFrames(1);
  }
}

TEST_F(StrafingHelicopterTest, TheDiverFallsToTheGroundOnAnyDeathAndPlaysItsDeathThereInEveryLife) {
  struct Row {
    const char* what;
    int killingHit;
  } rows[] = {{"gunfire", 249}, {"rocket", 600}, {"gunfire in a second life", 249}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_dive", {0, 40, 300}, 180);
    ASSERT_TRUE(bot);
    Ref<HeliMove> m = bot->GetComponent<HeliMove>();
    EXPECT_EQ(m->heliState, HS::MoveToPlayer);
    ASSERT_TRUE(RunUntil([&] { return m->heliShoot->muzzle->GetGameObject()->ActiveSelf(); }, 20));
    const size_t sounds = m->audioSource->OneShotLog().size();
    if (row.killingHit < 500) bot->BotTakeDamage(true, 1, 500 - row.killingHit, false);
    bot->BotTakeDamage(true, 1, row.killingHit, false);
    ASSERT_TRUE(bot->Dead);
    // The same frame: the sound of the explosion, smoke and fire, the gun off.
    EXPECT_EQ(m->heliState, HS::OnDead);
    EXPECT_EQ(m->audioSource->OneShotLog().size(), sounds + 1);
    EXPECT_TRUE(m->deadStep1->ActiveSelf());
    EXPECT_FALSE(m->heliShoot->Enabled());
    EXPECT_FALSE(m->heliShoot->muzzle->GetGameObject()->ActiveSelf());
    const float ground = m->groundPosHit.point.y;
    const float fall = (bot->GetTransform()->Position().y - ground) / 30;
    const float died = Now();
    ASSERT_TRUE(RunUntil([&] { return m->isDead; }, fall + 0.5f));
    EXPECT_NEAR(Now() - died, fall, 2 * kFrame) << "30 units a second straight down";
    engine.Step();
    EXPECT_NEAR(bot->GetTransform()->Position().y, ground + 10, 0.01f);
    EXPECT_TRUE(m->ator->GetBool("IsDead"));
    EXPECT_TRUE(m->ator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_TRUE(m->isPlayDead);
    AwaitGone(bot);
  }
}

TEST_F(StrafingHelicopterTest, AKamikazeOpensTheDistanceUnlessLinedUpThenFliesIntoThePlayerAndBlowsUp) {
  struct Row {
    const char* what;
    const char* model;
    HS hitIn;        // the state in which the low-health hit lands
    bool stretches;  // opens the distance to the stand-off first
    bool kamikaze;
  } rows[] = {{"lined up on a run", "enemy_heli_kamikaze", HS::AttackTarget, false, true},
              {"climbing out close by", "enemy_heli_kamikaze", HS::MoveBackStartPos, true, true},
              {"without the suicide option", "enemy_heli_dive", HS::AttackTarget, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli(row.model, {0, 40, 300}, 180);
    ASSERT_TRUE(bot);
    Ref<HeliMove> m = bot->GetComponent<HeliMove>();
    ASSERT_TRUE(RunUntil([&] { return m->heliState == row.hitIn; }, 20));
    engine.RunFrames(5);
    if (row.hitIn == HS::AttackTarget) {
      ASSERT_TRUE(m->heliShoot->isReadySuicide);
    }
    bot->BotTakeDamage(true, 1, 450, false);  // 50 of 500 left, under the 20 % mark
    ASSERT_FALSE(bot->Dead);
    EXPECT_TRUE(m->deadStep1->ActiveSelf()) << "smoke";
    if (!row.kamikaze) {
      EXPECT_EQ(m->heliState, row.hitIn);
      ASSERT_TRUE(RunUntil([&] { return m->heliState == HS::MoveToPlayer; }, 30)) << "it keeps making runs";
      AwaitGone(bot);
      continue;
    }
    ASSERT_EQ(m->heliState, HS::OnSuicide);
    EXPECT_EQ(m->isStretchDistance, row.stretches);
    EXPECT_FLOAT_EQ(m->horizonAngleSpeed, m->savehorizonAngleSpeed + m->horizonAngleSpeedAddOnSuicide);
    // A later hit under the mark changes nothing.
    bot->BotTakeDamage(true, 1, 10, false);
    EXPECT_EQ(m->heliState, HS::OnSuicide);
    float farthest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          farthest = std::max(farthest, Vector3::Distance(bot->GetTransform()->Position(), Player()));
          return bot->Dead;
        },
        30));
    EXPECT_TRUE(m->deadBecauseSuicide);
    EXPECT_LE(Vector3::Distance(bot->GetTransform()->Position(), Player()), 3 + m->moveSpeed * kFrame);
    if (row.stretches) {
      EXPECT_GE(farthest, static_cast<float>(m->distanceSuicide)) << "the stand-off first";
    }
    // The wreck blows up on the ground under it.
    ASSERT_TRUE(RunUntil([&] { return m->isPlayDead; }, 3));
    const Vector3 ground = m->groundPosHit.point;
    bool blast = false;
    for (const Ref<explosionForce>& e : GameObject::FindObjectsOfType<explosionForce>())
      blast |=
          e->GetGameObject()->ActiveInHierarchy() && Vector3::Distance(e->GetTransform()->Position(), ground) < 0.5f;
    EXPECT_TRUE(blast);
    AwaitGone(bot);
  }
}

}  // namespace
}  // namespace enemies_test
