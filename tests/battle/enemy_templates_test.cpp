// Every soldier model builds a working template, and a model whose data or built template is not
// sound is refused with an error that names it.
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
    // An ASSERT leaves the test at once, so the lines below can follow these pointers; the models
    // after the failing one then go unchecked.
    ASSERT_TRUE(hub && hub->state && hub->shooter && hub->health && hub->legal);
    EXPECT_EQ(hub->state->firstState, BotTemplates::SoldierGraph()->firstState);
    EXPECT_EQ(bot->GetComponent<NavMeshAgent>()->radius, model.agentRadius);
    // Bits 0 and 9 make 1 + 512 = 513. Layer 9 is the one the Head and Body parts must be on
    // further down, so the mask and the parts have to change together.
    EXPECT_EQ(hub->shooter->layerHit, (1 << 0) | (1 << 9));
    EXPECT_NEAR(hub->shooter->Muzzle->LocalPosition().y, model.muzzleHeight, 1e-5);
    // The sizes must agree before the loop indexes both lists with one i; the built weak points
    // keep the order of the model's data.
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
  // Each row spoils one thing in a default model. The next test registers default models with only
  // a grenade or rocket changed and has them accepted, so a refusal here comes from the spoiled
  // field.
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
         // The two positions differ, 1 against 1.2 in height, so the repeated name alone has to
         // cause the refusal.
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
    // The counter gives enemy_broken0 to enemy_broken3, so the name searched for in the error and
    // in the template list belongs to this row alone.
    model.model = "enemy_broken" + std::to_string(n++);
    c.spoil(model);
    try {
      BotTemplates::RegisterSoldier(model);
      ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(model.model), std::string::npos) << e.what();
    }
    // A refusal must leave no entry behind under the model's key.
    EXPECT_FALSE(Templates::Contains("Bot/" + model.model));
  }
}

// A soldier's template is built when first asked for; what it built is checked then, so a round
// that no template provides is still refused by name, and a battle that never sends the soldier
// builds nothing.
TEST_F(TemplatesTest, ASoldierWhoseBuiltTemplateIsNotSoundIsRefusedWhenFirstBuilt) {
  struct {
    const char* why;
    void (*spoil)(SoldierModel&);
  } cases[] = {
      {"a grenade no template throws", [](SoldierModel& m) { m.grenade = "Effects/NoSuchGrenade"; }},
      {"a rocket no template fires", [](SoldierModel& m) { m.rocket = "Effects/NoSuchRocket"; }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SoldierModel model;
    model.model = "enemy_unbuilt" + std::to_string(n++);
    c.spoil(model);
    // This call stands outside the try: an exception here fails the test, because the unknown
    // round may only come to light in Instantiate.
    BotTemplates::RegisterSoldier(model);
    EXPECT_TRUE(Templates::Contains("Bot/" + model.model));
    try {
      Templates::Instantiate("Bot/" + model.model);
      ADD_FAILURE() << "built";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(model.model), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace battle_test
