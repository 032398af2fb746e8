// Soldiers on helicopters: an attack turn rolls one hit once it has lasted 1.5 s, a shorter one
// none.
#include "../CarrierFixture.h"
#include "enemies/infantry/BotOnHelicopter.h"

namespace enemies_test {
namespace {

// Builds a rider by hand on a spawned rifleman, so that a test can start and end its attack turns
// directly.
class HelicopterRiderTest : public CarrierFixture {
 protected:
  template <class Rider>
  Ref<Rider> Seat() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kRifle, {20, 6, 30});
    Ref<GameObject> o = bot->GetGameObject();
    // Inactive while the rider is added and wired, so that activation finds botNet, weapon and
    // muzzle already set.
    o->SetActive(false);
    auto rider = o->AddComponent<Rider>();
    rider->botNet = bot;
    rider->weapon = GameObject::Create("Gun", o->GetTransform())->GetTransform();
    rider->muzzle = GameObject::Create("Flash", rider->weapon);
    rider->muzzle->SetActive(false);
    o->SetActive(true);
    RunSeconds(0.2f);
    return rider;
  }
};

TEST_F(HelicopterRiderTest, AnAttackTurnRollsOneHitOnceItHasLastedOneAndAHalfSeconds) {
  // Health far beyond what the rolled hits could use up, so the player outlasts both turns.
  InfoExtensions::maxHealth = 1 << 30;
  InfoExtensions::SetDefaultStats(1 << 30, true);
  auto rider = Seat<BotOnBellOH>();
  Tally rolls;
  rider->botNet->Fire.AddListener(VelmorFW::EventDriven::Bind<&Tally::On>(&rolls));
  // 1.4 s falls just short of the mark; 3.0 s is twice 1.5 s yet still expects one roll, so the
  // roll must not repeat within a turn.
  for (auto [turn, expected] : {std::pair{1.4f, 0}, std::pair{3.0f, 1}}) {
    rolls.n = 0;
    rider->SetBotAttack(true, 0);
    RunSeconds(turn);
    rider->SetBotAttack(false, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(rolls.n, expected) << turn << " s";
  }
  // The listener holds a pointer to the local tally, so it goes before the tally does.
  rider->botNet->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&Tally::On>(&rolls));
}

}  // namespace
}  // namespace enemies_test
