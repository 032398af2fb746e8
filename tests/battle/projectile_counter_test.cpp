// The enemies' answers to the player's homing rocket, with the real launcher, rocket and pool:
// an interceptor volley when the rocket comes near, its uses and cooldown, and flares that drag
// the lock point and with it the rocket's aim away from the enemy.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "battle/projectile/CounterMeasures.h"

namespace battle_test {
namespace {

class ProjectileCounterTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    Stats(11).Type = 4;  // a kind rockets lock on to
    if (!Templates::Contains("Test/Flare"))
      Templates::Register("Test/Flare", [] {
        Ref<GameObject> flare = GameObject::Create("Flare");
        flare->AddComponent<ObjectPool_Effect>();
        return flare;
      });
  }
  // The rig with its launcher, an enemy 40 ahead, a little off the line, given time to listen.
  void Stand() {
    rig = MakeLauncherRig(5);
    manager = MakeManager();
    bot = Bot(manager, {6, 0, 40});
  }
  void FireOnce() {
    InputScript::SetButton("Fire2", true);
    engine.Step();
    InputScript::SetButton("Fire2", false);
  }
  static Array<Ref<Transform>> Points(const Ref<BotNetwork>& bot, std::initializer_list<Vector3> locals) {
    Array<Ref<Transform>> points = NewArray<Ref<Transform>>();
    for (Vector3 local : locals) {
      Ref<GameObject> p = GameObject::Create("LaunchPoint", bot->GetTransform());
      p->GetTransform()->SetLocalPosition(local);
      points->push_back(p->GetTransform());
    }
    return points;
  }

  Ref<LocalPlayer> rig;
  Ref<BotManager> manager;
  Ref<BotNetwork> bot;
};

TEST_F(ProjectileCounterTest, AnInterceptorVolleyMeetsTheRocketOnceItIsNear) {
  Stand();
  auto prevent = bot->GetGameObject()->AddComponent<PreventPlayerRocket>();
  prevent->botNet = bot;
  prevent->listRocketPos = Points(bot, {{-1, 2, 0}, {1, 2, 0}});
  prevent->miniRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  prevent->distanceStartPrevent = 30;
  RunSeconds(0.2f);
  auto sink = StartTrace();
  FireOnce();
  EXPECT_EQ(prevent->TimesPrevent, 9) << "the notice used one intervention";
  EXPECT_TRUE(Events(sink, "flight").empty()) << "the rocket is still farther than 30";
  ASSERT_TRUE(RunUntil([&] { return Events(sink, "flight").size() == 2; }, 1.5f));
  std::vector<TraceEvent> volley = Events(sink, "flight");
  for (const TraceEvent& e : volley) {
    EXPECT_EQ(e.data["kind"].get<int>(), 4) << "interceptors are mini rockets";
    EXPECT_FALSE(e.data["byPlayer"].get<bool>());
  }
  EXPECT_NEAR(volley[1].t - volley[0].t, 0.05, 0.02) << "one after the other";
  // A second rocket inside the cooldown is not answered.
  RunSeconds(1.2f);
  FireOnce();
  EXPECT_EQ(prevent->TimesPrevent, 9);
}

TEST_F(ProjectileCounterTest, FlaresDragTheLockPointAndTheRocketWithIt) {
  Stand();
  // The release point lies beyond the enemy and above its line, close enough to the rocket's
  // heading for it to follow.
  const Vector3 flarePoint{9, 8, 60};
  auto flares = bot->GetGameObject()->AddComponent<FlareAvoidRocketPlayer>();
  flares->botNet = bot;
  flares->ListFlarePos = Points(bot, {flarePoint - bot->GetTransform()->Position()});
  flares->FlareSource = Templates::Get("Test/Flare");
  flares->numberRockets = 1;
  RunSeconds(0.2f);
  auto sink = StartTrace();
  FireOnce();
  EXPECT_TRUE(flares->preventRocketed) << "the rocket came from behind the enemy's nose";
  RunSeconds(0.6f);
  EXPECT_LT((bot->legal->Position() - flarePoint).Magnitude(), 0.01f) << "the lock point sits on the flare";
  RunSeconds(5);
  ASSERT_EQ(Events(sink, "explosion").size(), 1u);
  EXPECT_EQ(bot->Health, 1000) << "the rocket chased the flare";
}

}  // namespace
}  // namespace battle_test
