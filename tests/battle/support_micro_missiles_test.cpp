// The micro-missile launcher: the X key past the cooldown opens its lids, takes the enemies in the
// middle half of the view within range, nearest first, and fires its salvo 0.1 s apart; the lids
// close after the salvo, or at once without a target.
#include <gtest/gtest.h>

#include <vector>

#include "AccessoryFixture.h"
#include "battle/support/MicroMissle.h"
#include "engine/render/Camera.h"

namespace battle_test {
namespace {

constexpr float kOpen = 0.3f;
constexpr float kRange = 60;

class MicroMissileTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    Stats(11).health = 1000000;
    Stats(12).health = 1000000;
    camera = Camera::Main();
    ASSERT_TRUE(camera);
    RunSeconds(1);  // the view settles on its field of view
  }
  // The launcher on the rig: two lids on their y axis, open at 0.3 and closed at 0.
  Ref<MicroMissle> Launcher(Ref<BM::AccessoryInfo> info = nullptr) {
    Ref<MicroMissle> m = MicroMissle::Build(rig->GetTransform(), kRange);
    m->accessoryInfo = std::move(info);
    m->GetGameObject()->SetActive(true);
    return m;
  }
  // The point at a viewport position and depth of the view.
  Vector3 InView(float x, float depth) const { return camera->ViewportToWorldPoint({x, 0.5f, depth}); }
  float LidY(const Ref<MicroMissle>& m) const { return m->topObj[0]->GetTransform()->LocalPosition().y; }

  struct Launch {
    float at;
    const Transform* target;
  };
  std::vector<Launch> Launches(float seconds, float start) {
    std::vector<Launch> out;
    for (int f = static_cast<int>(seconds / kFrame); f > 0; --f) {
      engine.Step();
      for (const Ref<RocketMove>& r : NewRounds()) out.push_back({Time::TimeSinceStart() - start, r->target.Get()});
    }
    return out;
  }
  Ref<Camera> camera;
};

TEST_F(MicroMissileTest, SixRocketsAlternateBetweenTheNearerAndTheFartherTargetThenTheLidsClose) {
  Ref<MicroMissle> m = Launcher();
  engine.Step();
  EXPECT_FLOAT_EQ(LidY(m), 0);  // closed while it waits
  Ref<BotNetwork> nearer = Standing(11, InView(0.5f, 20));
  Ref<BotNetwork> farther = Standing(11, InView(0.4f, 40));
  RunSeconds(5);
  NewRounds();
  const float start = Time::TimeSinceStart();
  Press(KeyCode::X);
  const std::vector<Launch> launches = Launches(1.5f, start);
  ASSERT_EQ(launches.size(), 6u);
  for (size_t i = 0; i < launches.size(); ++i) {
    EXPECT_EQ(launches[i].target, (i % 2 == 0 ? nearer : farther)->legal.Get()) << i;
    if (i > 0) {
      EXPECT_NEAR(launches[i].at - launches[i - 1].at, 0.1f, 1.5f * kFrame) << i;
    }
  }
  // Each rocket is the player's homing snake rocket with the built-in damage.
  for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>()) {
    if (r->type != RocketMove::ObjectType::SnakeRoket) continue;
    EXPECT_TRUE(r->isPlayerShoot);
    EXPECT_EQ(r->damage, 60);
    EXPECT_EQ(r->radious, 3);
  }
  EXPECT_FLOAT_EQ(LidY(m), kOpen);
  // The lids start closing 1.5 s after the last rocket's pause, 2.1 s after the first rocket.
  RunSeconds(launches[0].at + 2.1f - 1.5f - 2 * kFrame);
  EXPECT_FLOAT_EQ(LidY(m), kOpen);
  RunSeconds(0.2f + 3 * kFrame);
  EXPECT_FLOAT_EQ(LidY(m), 0);
}

TEST_F(MicroMissileTest, OnlyEnemiesInTheMiddleHalfOfTheViewWithinRangeAndNotStaticAreTargets) {
  Stats(12).Type = 20;
  struct Row {
    const char* what;
    float x, depth;
    int32_t stat;
    bool target;
  };
  const Row rows[] = {
      {"left of the middle half", 0.24f, 30, 11, false},
      {"right of the middle half", 0.76f, 30, 11, false},
      {"just inside the middle half", 0.26f, 30, 11, true},
      {"beyond the range", 0.5f, kRange + 1, 11, false},
      {"a static object", 0.5f, 30, 12, false},
  };
  for (const Row& row : rows) {
    Ref<MicroMissle> m = Launcher();
    Ref<BotNetwork> bot = Standing(row.stat, InView(row.x, row.depth));
    RunSeconds(5);
    NewRounds();
    Press(KeyCode::X);
    const std::vector<Launch> launches = Launches(1, Time::TimeSinceStart());
    EXPECT_EQ(!launches.empty(), row.target) << row.what;
    manager->HideBot(bot, false, 0);
    EngineObject::Destroy(m->GetGameObject());
    RunSeconds(2);
  }
  // An enemy exactly at the range limit of the launcher is a target.
  Ref<MicroMissle> m = Launcher();
  engine.Step();
  const Vector3 from = m->GetTransform()->Position();
  const Vector3 ahead = (InView(0.5f, 30) - from).Normalized();
  Ref<BotNetwork> atLimit = Standing(11, from + ahead * kRange);
  RunSeconds(5);
  NewRounds();
  Press(KeyCode::X);
  const float d = Vector3::Distance(atLimit->GetTransform()->Position(), from);
  EXPECT_FALSE(Launches(1, Time::TimeSinceStart()).empty()) << d;
}

TEST_F(MicroMissileTest, APressWithinTheCooldownOrWithoutATargetFiresNothingAndTheNextWorksThreeSecondsLater) {
  Ref<MicroMissle> m = Launcher();
  RunSeconds(2);
  Press(KeyCode::X);  // inside the 5 s cooldown: nothing moves
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(LidY(m), 0);
  RunSeconds(3);
  // No enemy on screen: the lids open, take nothing and close again.
  Press(KeyCode::X);
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(LidY(m), kOpen);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(LidY(m), 0);
  // An enemy steps into view: the next press works 3 s after the last one, not before.
  Standing(11, InView(0.5f, 20));
  RunSeconds(2);
  NewRounds();
  Press(KeyCode::X);
  EXPECT_TRUE(Launches(1, Time::TimeSinceStart()).empty());
  RunSeconds(0.5f);
  Press(KeyCode::X);
  EXPECT_EQ(Launches(1, Time::TimeSinceStart()).size(), 6u);
}

TEST_F(MicroMissileTest, TheRecordSetsTheSalvoAndACooldownAboveFiftySecondsNeverComes) {
  Item({1}, [](int32_t, BM::SpecialAccessoryAttributes& a) {
    a.FireTimePerTurn = 3;
    a.CooldownTime = 2;
    a.FireRange = 80;
    a.ammoAttribute = Rings({Ring(4.7f, 90)});
  });
  Ref<MicroMissle> m = Launcher(Equipped(1));
  Ref<BotNetwork> bot = Standing(11, InView(0.5f, 70));
  RunSeconds(2);
  NewRounds();
  Press(KeyCode::X);
  const std::vector<Launch> launches = Launches(1, Time::TimeSinceStart());
  EXPECT_EQ(launches.size(), 3u);
  EXPECT_EQ(m->radius, 4);
  EXPECT_FLOAT_EQ(m->dmgConfig, 90);

  Item({1}, [](int32_t, BM::SpecialAccessoryAttributes& a) { a.CooldownTime = 60; });
  EngineObject::Destroy(m->GetGameObject());
  m = Launcher(Equipped(1));
  RunSeconds(62);
  Press(KeyCode::X);
  EXPECT_FLOAT_EQ(LidY(m), 0);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(LidY(m), 0);
  EXPECT_LT(m->countTimeCooldown, 50.1f);
}

}  // namespace
}  // namespace battle_test
