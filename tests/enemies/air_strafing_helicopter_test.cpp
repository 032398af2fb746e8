#include <algorithm>
#include <cmath>

#include "PistonFighterFixture.h"
#include "battle/projectile/Explosion.h"
#include "enemies/air/HeliMove.h"
#include "enemies/air/HeliSHMove.h"
#include "enemies/models/StrafingHelicopterTemplates.h"

namespace enemies_test {
namespace {

using SH = HeliSHMove::HeliSHState;
using HS = HeliMove::HeliState;

// The older attack helicopters' world: a statistics record per model (ids 2100 on, kind 9, 500
// health, the template's speed, smoking at 20 %, 7 damage on other bots, a shot interval of 10
// hundredths for the diving gun) and no soldiers of the round to muddle the player's health.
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
      auto s = FixtureRifleman();
      s->Id = HeliId(m.frame.model);
      s->BotName = m.frame.model;
      s->Model = m.frame.model;
      s->Type = 9;
      s->health = 500;
      s->moveSpeed = 0;
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->attackRate = 10;
      s->damageOnBot = 7;
      s->TimeSpawn = 0;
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

}  // namespace
}  // namespace enemies_test
