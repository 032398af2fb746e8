/*
 * Checks the small timed and health-driven helpers that enemy kinds share, each on an object built
 * inside its own test. A component that stores the frame number of each callback is bound as the
 * handler, so a test advances the engine or deals damage and then reads those lists. Times are the
 * stored frame minus the starting frame, multiplied by the frame length. The last test needs no
 * callbacks: it sets a death effect's objects by hand and checks which are shown after a reset.
 */
#include "VehiclesFixture.h"
#include "enemies/common/HealthBands.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/common/TurnThenAct.h"
#include "enemies/infantry/BotEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

namespace enemies_test {
namespace {
using VelmorFW::EventDriven::Bind;

// Records when its operations run.
class Recorder : public Component {
 public:
  std::vector<int> shots;
  std::vector<int> done;
  std::vector<int> low, half, hurt;
  void Shot(int index) {
    shots.push_back(Time::FrameCount());
    // The shot is already stored here, so the first one must arrive with index 0, the next with 1,
    // and so on without gaps.
    EXPECT_EQ(index, static_cast<int>(shots.size()) - 1);
  }
  void Done() { done.push_back(Time::FrameCount()); }
  void Low() { low.push_back(Time::FrameCount()); }
  void Half() { half.push_back(Time::FrameCount()); }
  void Hurt() { hurt.push_back(Time::FrameCount()); }
};

using KitTest = VehiclesFixture;

TEST_F(KitTest, APartTurnsAtItsRateAndActsOnceOnArrival) {
  Ref<GameObject> turret = GameObject::Create("Turret");
  auto turn = turret->AddComponent<TurnThenAct>();
  auto log = turret->AddComponent<Recorder>();
  const int start = Time::FrameCount();
  turn->TurnTo({10, 0, 0}, 90, 3, Bind<&Recorder::Done>(log));  // 90 degrees to the right
  engine.RunFrames(90);
  // Exactly one entry proves that arrival does not act again on later frames, and guards the index
  // below.
  ASSERT_EQ(log->done.size(), 1u);
  // The turn ends once within 3 degrees of its goal, so 87 of the 90 degrees are covered at 90
  // degrees a second: about 0.97 s.
  EXPECT_NEAR((log->done[0] - start) * kFrame, 87.0f / 90, 2 * kFrame);
  EXPECT_NEAR(turret->GetTransform()->EulerAngles().y, 90, 3);
  EXPECT_FALSE(turn->isTurning);
}

TEST_F(KitTest, ASalvoWaitsFiresItsShotsApartWaitsAndFinishes) {
  Ref<GameObject> gun = GameObject::Create("Gun");
  auto log = gun->AddComponent<Recorder>();
  const int start = Time::FrameCount();
  log->StartCoroutine(SalvoTask({0.5f, 3, 0.2f, 1}, Bind<&Recorder::Shot>(log), Bind<&Recorder::Done>(log)));
  engine.RunFrames(130);
  ASSERT_EQ(log->shots.size(), 3u);
  ASSERT_EQ(log->done.size(), 1u);
  const float expected[] = {0.5f, 0.7f, 0.9f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR((log->shots[i] - start) * kFrame, expected[i], 1.5f * kFrame) << i;
  // The last shot falls at 0.5 + 2 * 0.2 = 0.9 s, and the closing wait of 1 s follows it.
  EXPECT_NEAR((log->done[0] - start) * kFrame, 1.9f, 1.5f * kFrame);

  // Duration times rate is rounded down, 3.5 * 1 giving 3, but never below one shot, even for a
  // zero or negative rate.
  const struct {
    float duration, rate;
    int shots;
  } turns[] = {{3, 1, 3}, {3.5f, 1, 3}, {0.5f, 1, 1}, {3, 0, 1}, {3, -1, 1}};
  for (const auto& t : turns)
    EXPECT_EQ(SalvoPlan::ShotsPerTurn(t.duration, t.rate), t.shots) << t.duration << "/" << t.rate;
}

TEST_F(KitTest, HealthBandsRunAtTheirShareOncePerLifeOrOnEveryChange) {
  Ref<BotNetwork> bot = SpawnJeep();  // 1000 health
  auto log = bot->GetGameObject()->AddComponent<Recorder>();
  auto bands = bot->GetGameObject()->AddComponent<HealthBands>();
  // The first flag excludes the share itself, so 500 of 1000 does not count; the second limits the
  // band to one run.
  bands->Add(0.5f, true, true, Bind<&Recorder::Half>(log));
  bands->Add(0.3f, false, true, Bind<&Recorder::Low>(log));
  bands->Add(0.9f, false, false, Bind<&Recorder::Hurt>(log));
  bot->BotTakeDamage(true, 1, 50, false);   // 950: in no band
  bot->BotTakeDamage(true, 1, 450, false);  // 500: not below a half
  EXPECT_TRUE(log->half.empty());
  EXPECT_EQ(log->hurt.size(), 1u);
  bot->BotTakeDamage(true, 1, 1, false);
  bot->BotTakeDamage(true, 1, 199, false);  // 300: at 30 %
  bot->BotTakeDamage(true, 1, 10, false);
  EXPECT_EQ(log->half.size(), 1u);
  EXPECT_EQ(log->low.size(), 1u);
  // Runs at 500, 499, 300 and 290; 950 is still above the 900 limit.
  EXPECT_EQ(log->hurt.size(), 4u);
}

// The smallest death-step effect a kind could make.
class StepsOnly : public BotEffectBase<CarMoveBase> {
 public:
  void DeadStep() override {}
  void OnHealthChange(int) override {}
};

TEST_F(KitTest, AnEffectStartsIntactWhateverItsLastLifeShowedAndSkipsStepsItLacks) {
  Ref<GameObject> root = GameObject::Create("Effect");
  auto effect = root->AddComponent<StepsOnly>();
  auto part = [&](const char* name) { return GameObject::Create(name, root->GetTransform()); };
  effect->bodyRoot = part("Body");
  effect->deadAtor = part("Wreck");
  // The second step has no effect object and the third no animated one, so the reset must pass
  // over nulls.
  effect->steps = {{part("Smoke"), part("Dent")}, {nullptr, part("Crack")}, {part("Fire"), nullptr}};
  // What a last life left: the wreck and every step shown, the body hidden.
  effect->bodyRoot->SetActive(false);
  effect->OnStep1();
  for (const EffectBase& s : effect->steps)
    for (const Ref<GameObject>& o : {s.effectObj, s.atorObj})
      if (o) o->SetActive(true);
  effect->DeActiveAllSteps();
  EXPECT_TRUE(effect->bodyRoot->ActiveSelf());
  EXPECT_FALSE(effect->deadAtor->ActiveSelf());
  for (const EffectBase& s : effect->steps)
    for (const Ref<GameObject>& o : {s.effectObj, s.atorObj})
      if (o) {
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
      }
  // After the reset the first step can be shown again, and it leaves the third hidden.
  effect->OnStep1();
  EXPECT_TRUE(effect->steps[0].effectObj->ActiveSelf());
  EXPECT_FALSE(effect->steps[2].effectObj->ActiveSelf());
}

}  // namespace
}  // namespace enemies_test
