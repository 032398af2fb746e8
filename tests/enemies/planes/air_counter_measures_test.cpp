// The attack plane's and the two dive bombers' answers to a player's homing rocket that has taken
// them as its target: which rocket each answers, whether the answer spends one of the ten defences,
// and when the next answer may come.
#include <gtest/gtest.h>

#include "../BomberFixture.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/Ju87StukaMove.h"
#include "enemies/air/Stuka_Move_Script.h"

namespace {

using namespace enemies_test;

class CounterMeasureTest : public BomberFixture {
 protected:
  void SetUp() override {
    BomberFixture::SetUp();
    rocket = GameObject::Create("PlayerRocket")->GetTransform();
  }
  // The rocket `distance` from the aircraft, `angle` degrees off its nose, then noticed by the aircraft.
  void Aim(const Ref<BotNetwork>& bot, float angle, float distance) {
    const Ref<Transform>& t = bot->GetTransform();
    rocket->SetPosition(t->Position() + Quaternion::AngleAxis(angle, t->Up()) * t->Forward() * distance);
    bot->SocketO_OnIsTargetOfRocket.Publish(rocket);
    engine.Step();
  }
  static bool Watching(const Ref<AircraftPreventRocket>& guard) {
    return guard->preventAction.Contains("CheckInterceptRocket");
  }

  Ref<Transform> rocket;
};

TEST_F(CounterMeasureTest, TheAttackPlaneRollsForARocketAtItsNoseAndFiresOneSalvoALifeAtOnesFromTheSide) {
  struct Row {
    float angle;
    int32_t defencesSpent;
    bool salvoFired;
  };
  for (Row row : {Row{20, 0, false}, Row{60, 1, true}}) {
    SCOPED_TRACE(row.angle);
    Ref<BotNetwork> bot = SpawnAircraft("enemy_a10_warthog");
    ASSERT_TRUE(bot);
    auto guard = bot->GetComponent<A10WarthogPreventRocket>();
    ASSERT_TRUE(guard && guard->a10WarthogMove && guard->miniRocketSource);
    const int32_t before = guard->TimesPrevent;
    Aim(bot, row.angle, 50);
    EXPECT_EQ(guard->TimesPrevent, before - row.defencesSpent);
    EXPECT_EQ(guard->preventRocketed, row.salvoFired);
    EXPECT_FALSE(Watching(guard));
    bot->GetGameObject()->SetActive(false);
  }
  // A second rocket from the side in the same life spends a defence and gets no salvo: the first
  // one's salvo is still the life's only one.
  Ref<BotNetwork> bot = SpawnAircraft("enemy_a10_warthog");
  auto guard = bot->GetComponent<A10WarthogPreventRocket>();
  const int32_t before = guard->TimesPrevent;
  Aim(bot, 60, 50);
  RunSeconds(guard->delayTime + 0.5f);
  Aim(bot, 60, 50);
  EXPECT_EQ(guard->TimesPrevent, before - 2);
  EXPECT_TRUE(guard->preventRocketed);
  // A new life may fire its salvo again.
  bot->GetGameObject()->SetActive(false);
  bot->GetGameObject()->SetActive(true);
  EXPECT_FALSE(guard->preventRocketed);
}

TEST_F(CounterMeasureTest, TheDiveBomberRollsForARocketFromTheSideAndLetsOneFromAheadComeButSpendsADefence) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka");
  ASSERT_TRUE(bot);
  auto guard = bot->GetComponent<Stuka_prevent_roket>();
  ASSERT_TRUE(guard && guard->StukaMove);
  const int32_t before = guard->TimesPrevent;
  Aim(bot, 10, 50);
  EXPECT_EQ(guard->TimesPrevent, before - 1);
  EXPECT_FALSE(guard->preventRocketed);
  EXPECT_FALSE(Watching(guard));

  RunSeconds(guard->delayTime + 0.5f);
  Aim(bot, 60, 50);
  EXPECT_EQ(guard->TimesPrevent, before - 1) << "the roll gives its defence back";
  EXPECT_TRUE(guard->preventRocketed);
  // Rolling, it lets the next rocket from the side come, until the roll's time is over.
  RunSeconds(guard->StukaMove->rotaToEvadeTime - 0.2f);
  EXPECT_TRUE(guard->preventRocketed);
  RunSeconds(0.4f);
  EXPECT_FALSE(guard->preventRocketed);
}

TEST_F(CounterMeasureTest, TheOtherDiveBomberWatchesARocketWhileItMayNotDodgeAndDodgesAsSoonAsItMay) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), kJu87, {0, 40, 200});
  ASSERT_TRUE(bot);
  bot->GetTransform()->SetPositionAndRotation({0, 40, 200}, Quaternion::Euler(0, 180, 0));
  engine.RunFrames(8);
  auto dodge = bot->GetComponent<Ju87StukaDodge>();
  ASSERT_TRUE(dodge && dodge->ju87StukaMove);
  // The mover's states decide every frame whether it may dodge: held still, the test decides.
  dodge->ju87StukaMove->SetEnabled(false);
  dodge->ju87StukaMove->canDodgeRocket = false;
  const int32_t before = dodge->TimesPrevent;
  Aim(bot, 0, 50);
  engine.RunFrames(3);
  EXPECT_TRUE(Watching(dodge));
  EXPECT_FALSE(dodge->isDodgeRocket);
  EXPECT_EQ(dodge->TimesPrevent, before - 1);

  dodge->ju87StukaMove->canDodgeRocket = true;
  engine.Step();
  EXPECT_TRUE(dodge->isDodgeRocket);
  EXPECT_FALSE(Watching(dodge));
  EXPECT_EQ(dodge->TimesPrevent, before - 1) << "the dodge is the defence the notice spent";
}

}  // namespace
