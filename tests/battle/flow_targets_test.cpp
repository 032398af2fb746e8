// The bot manager's target and aim queries over its live bots: which bots count as hostile
// targets, which aim point the aim assist keeps, how far the auto aim reaches, how the fire
// assist's radius follows the screen and the aiming camera, and the counts.
#include <gtest/gtest.h>

#include <vector>

#include "BotsFixture.h"
#include "engine/render/Camera.h"

namespace battle_test {
namespace {

class TargetsTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    manager = MakeManager();
    looker = GameObject::Create("Eye")->GetTransform();  // at the origin, looking along +z
    PlayerManager::myPlayer = looker;
  }
  void TearDown() override {
    Screen::SetResolution(1920, 1080);
    PlayerManager::myPlayer = nullptr;
    BotsFixture::TearDown();
  }
  // A rifleman at `at`, its kind's type and id as given, with its aim point at its position.
  Ref<BotNetwork> MakeBot(Vector3 at, int type = 0, int id = 11) {
    Ref<BotNetwork> bot = SpawnOne(manager, 11, at);
    bot->GetTransform()->SetPosition(at);
    bot->Kind()->Type = type;
    bot->Kind()->Id = id;
    bot->legal->SetPosition(at);
    return bot;
  }
  // A child point of the bot at the world position `at`.
  static Ref<Transform> Point(const Ref<BotNetwork>& bot, Vector3 at) {
    Ref<Transform> t = GameObject::Create("point")->GetTransform();
    t->SetParent(bot->GetTransform(), false);
    t->SetPosition(at);
    return t;
  }
  Ref<BotManager> manager;
  Ref<Transform> looker;
};

TEST_F(TargetsTest, HostileTargetsLeaveOutAlliesTheDeadTheFarAndTheUntargetable) {
  Ref<BotNetwork> plain = MakeBot({0, 0, 40});
  Ref<BotNetwork> ally = MakeBot({1, 0, 40});
  ally->Kind()->IsFriend = true;
  Ref<BotNetwork> far = MakeBot({0, 0, 151});
  Ref<BotNetwork> id35 = MakeBot({2, 0, 40}, 0, 35);
  Ref<BotNetwork> rocket = MakeBot({3, 0, 40}, 35, 3);
  Ref<BotNetwork> dead = MakeBot({4, 0, 40});
  dead->Dead = true;
  Ref<BotNetwork> high = MakeBot({5, 10, 40});  // a soldier 10 above the player
  Ref<BotNetwork> hidden = MakeBot({6, 0, 40});
  hidden->GetGameObject()->SetActive(false);

  std::vector<Ref<BotNetwork>> hostile = manager->GetBotNetNotFriend();
  EXPECT_EQ(hostile, (std::vector<Ref<BotNetwork>>{plain, high}));
  EXPECT_EQ(manager->HeliSupportSoldierTarget({}),
            (std::vector<Ref<Transform>>{plain->legal, far->legal, id35->legal}));
  EXPECT_EQ(manager->GetFriendAmount(), 1);
  // Every active live bot counts, allies too; by kind only those of the kind.
  EXPECT_EQ(manager->EnemyAmount(), 6);
  EXPECT_EQ(manager->EnemyAmount(35), 1);
  EXPECT_EQ(manager->FindClosestEnemySlow({0, 0, 40}, 4.5f), (std::vector<Ref<BotNetwork>>{plain, ally, id35}));
}

TEST_F(TargetsTest, AimAssistKeepsAPointOnlyForOneCloserOnBothAxes) {
  Ref<BotNetwork> bot = MakeBot({0, 0, 30}, 0, 3);
  Ref<Transform> first = Point(bot, {1, 2, 30});
  Ref<Transform> nearerInXOnly = Point(bot, {0.5f, 3, 30});
  Ref<Transform> nearerInBoth = Point(bot, {0.5f, 1, 30});
  Ref<Transform> legal;
  bot->legals = {first, nearerInXOnly};
  EXPECT_EQ(manager->GetBestEnemyForAimAssist(looker, 5, legal), bot);
  EXPECT_EQ(legal, first);
  bot->legals = {first, nearerInXOnly, nearerInBoth};
  manager->GetBestEnemyForAimAssist(looker, 5, legal);
  EXPECT_EQ(legal, nearerInBoth);
  EXPECT_FALSE(manager->GetBestEnemyForAimAssist(looker, 0.9f, legal));
  EXPECT_FALSE(legal);
  bot->Kind()->Id = 11;  // statistics past 10 only for the flying kinds 15, 29 and 37
  EXPECT_FALSE(manager->GetBestEnemyForAimAssist(looker, 5, legal));
  bot->Kind()->Type = 29;
  EXPECT_EQ(manager->GetBestEnemyForAimAssist(looker, 5, legal), bot);
}

TEST_F(TargetsTest, FindLegalTakesTheAimPointNearestTheViewUnderNinetyDegreesTheFirstOnATie) {
  Ref<BotNetwork> bot = MakeBot({0, 0, 30});
  bot->legals.clear();
  EXPECT_EQ(bot->FindLegal(looker), bot->legal) << "no list: the one aim point";
  Ref<Transform> wide = Point(bot, {30, 0, 30});  // 45 degrees off the view
  Ref<Transform> near = Point(bot, {10, 0, 30});  // about 18 degrees
  Ref<Transform> sameAngle = Point(bot, {-10, 0, 30});
  Ref<Transform> behind = Point(bot, {0, 0, -30});
  bot->legals = {Ref<Transform>(), wide, near, sameAngle, behind};
  EXPECT_EQ(bot->FindLegal(looker), near);
  bot->legals = {sameAngle, near};
  EXPECT_EQ(bot->FindLegal(looker), sameAngle);
  bot->legals = {behind, Point(bot, {30, 0, -1})};  // 180 and just past 90 degrees
  EXPECT_FALSE(bot->FindLegal(looker));
  EXPECT_FALSE(bot->FindLegal(Ref<Transform>()));
}

TEST_F(TargetsTest, AutoAimReachesTheAngleTimesRootTwoAndKeepsTheNearest) {
  Ref<BotNetwork> inside = MakeBot({14.1f, 0, 50});
  EXPECT_EQ(manager->GetBestEnemyForAutoAim(looker, 10), inside);
  inside->GetTransform()->SetPosition({14.2f, 0, 50});
  inside->legal->SetPosition({14.2f, 0, 50});
  EXPECT_FALSE(manager->GetBestEnemyForAutoAim(looker, 10));
  Ref<BotNetwork> nearer = MakeBot({3, 4, 60});
  Ref<BotNetwork> tie = MakeBot({4, 3, 70});
  EXPECT_EQ(manager->GetBestEnemyForAutoAim(looker, 10), nearer);
  tie->Kind()->Type = 20;  // static objects are never aimed at
  nearer->Kind()->Type = 22;
  EXPECT_FALSE(manager->GetBestEnemyForAutoAim(looker, 10));
}

TEST_F(TargetsTest, FireAssistRadiusFollowsTheScreenWidthAndAZoomedCamera) {
  manager->checkDistance = true;
  Ref<BotNetwork> bot = MakeBot({7, 0, 40});
  Ref<BotNetwork> helicopter = MakeBot({0, 0, 40}, 6);
  Ref<BotNetwork> otherHelicopter = MakeBot({1, 0, 40}, 7);
  struct Row {
    int width;
    float fieldOfView;  // 0: no aiming camera
    bool reached;
  } rows[] = {{1920, 0, true}, {960, 0, false}, {960, 40, true}, {960, 60, false}};
  Ref<Camera> zoom = GameObject::Create("Zoom")->AddComponent<Camera>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width + row.fieldOfView);
    Screen::SetResolution(row.width, 1080);
    manager->CurentAimCam = row.fieldOfView > 0 ? zoom : Ref<Camera>();
    if (row.fieldOfView > 0) zoom->SetFieldOfView(row.fieldOfView);
    std::vector<Ref<BotNetwork>> found = manager->BestEnemyForFireAssist(looker, 8);
    std::vector<Ref<BotNetwork>> expected = {otherHelicopter};
    if (row.reached) expected.insert(expected.begin(), bot);
    EXPECT_EQ(found, expected);
    ASSERT_EQ(bot->fireAssistDatas.size(), 1u);
    EXPECT_FLOAT_EQ(bot->fireAssistDatas[0].distanceToCrossHair, 7);
  }
}

}  // namespace
}  // namespace battle_test
