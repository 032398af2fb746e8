// Every soldier model builds a working template, and a model whose data is not sound is refused
// with an error that names it.
#include <gtest/gtest.h>

#include <string>

#include "BotsFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/EnemyNavMesh.h"

namespace battle_test {
namespace {

using TemplatesTest = BotsFixture;

TEST_F(TemplatesTest, EverySoldierModelBuildsItsParts) {
  for (const SoldierModel& model : BotTemplates::Soldiers()) {
    SCOPED_TRACE(model.model);
    Ref<GameObject> bot = Templates::Instantiate("Bot/" + model.model);
    ASSERT_TRUE(bot);
    Ref<BotNetwork> hub = bot->GetComponent<BotNetwork>();
    ASSERT_TRUE(hub && hub->state && hub->shooter && hub->health && hub->legal);
    EXPECT_EQ(hub->state->firstState, BotTemplates::SoldierGraph()->firstState);
    EXPECT_EQ(bot->GetComponent<NavMeshAgent>()->radius, model.agentRadius);
    EXPECT_EQ(hub->shooter->layerHit, (1 << 0) | (1 << 9));
    EXPECT_NEAR(hub->shooter->Muzzle->LocalPosition().y, model.muzzleHeight, 1e-5);
    ASSERT_EQ(hub->health->Weaknesses.size(), model.weakPoints.size());
    for (size_t i = 0; i < model.weakPoints.size(); ++i) {
      EXPECT_EQ(hub->health->Weaknesses[i]->GetGameObject()->Name(), model.weakPoints[i].name);
      EXPECT_TRUE(hub->health->Weaknesses[i]->CompareTag("WeakPoint"));
    }
    for (const char* part : {"Head", "Body"}) {
      Ref<Transform> t = bot->GetTransform()->Find(part);
      ASSERT_TRUE(t) << part;
      EXPECT_EQ(t->GetGameObject()->Layer(), 9);
      EXPECT_TRUE(t->GetGameObject()->CompareTag(part));
    }
  }
}

TEST_F(TemplatesTest, AModelWithUnsoundDataIsRefusedByName) {
  struct {
    const char* why;
    void (*spoil)(SoldierModel&);
  } cases[] = {
      {"a weak point without a name",
       [](SoldierModel& m) {
         m.weakPoints = {{"", {0, 1, 0}, 0.2f}};
       }},
      {"a weak point listed twice",
       [](SoldierModel& m) {
         m.weakPoints = {{"pack", {0, 1, 0}, 0.2f}, {"pack", {0, 1.2f, 0}, 0.2f}};
       }},
      {"a weak point named like a part",
       [](SoldierModel& m) {
         m.weakPoints = {{"Head", {0, 1, 0}, 0.2f}};
       }},
      {"no agent size", [](SoldierModel& m) { m.agentRadius = 0; }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SoldierModel model;
    model.model = "enemy_broken" + std::to_string(n++);
    c.spoil(model);
    try {
      BotTemplates::RegisterSoldier(model);
      ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(model.model), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Templates::Contains("Bot/" + model.model));
  }
}

}  // namespace
}  // namespace battle_test
