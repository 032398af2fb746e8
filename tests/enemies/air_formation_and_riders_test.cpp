// The torpedo-bomber formation's own bot leaving the battle once its last plane is down.
#include "AirFixture.h"
#include "CarrierFixture.h"
#include "battle/flow/GameClient.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "enemies/air/SwordfishMove.h"

namespace enemies_test {
namespace {

// A plane kind and a formation kind whose one load is a single plane, so shooting that plane down
// leaves the formation empty.
class FormationExitTest : public AirFixture {
 protected:
  static constexpr int32_t kPlane = 150, kFormation = 152, kOfficer = 12;

  void SetUp() override {
    AirFixture::SetUp();
    auto plane = AircraftStats(kPlane, "enemy_swordfish");
    plane->NotRespawn = true;
    plane->lowHealthPercent = 0.05f;
    plane->timeToExplosion = 10;
    config->BotStats->push_back(plane);
    auto formation = AircraftStats(kFormation, "enemy_swordfish_formation");
    formation->NotRespawn = true;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kPlane, 1)});
    formation->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(formation);
    // Both come by the clock, each taking one share of a cap of one.
    for (int32_t id : {kFormation, kOfficer}) {
      Stats(id).TimeSpawn = 1;
      Stats(id).BotAmount = 1;
    }
    // The log hears deaths through the manager's SocketO_BotDie, so a bot that leaves without that
    // event stays at 0 in it.
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&KillLog::OnBotDie>(kills));
  }
  std::vector<Ref<BotNetwork>> Live(int32_t id) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == id) out.push_back(b);
    return out;
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(FormationExitTest, AFormationWhoseLastPlaneIsDownGivesBackItsShareOfTheCapWithoutAKill) {
  (*client->myFightConfig->FightRounds)[0]->BotLimit = 1;
  Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kFormation, 1), FixtureSpawn(kOfficer, 1)}), 0);
  ASSERT_TRUE(RunUntil([&] { return !Live(kFormation).empty(); }, 3));
  Ref<BotNetwork> formation = Live(kFormation).front();
  formation->GetTransform()->SetPositionAndRotation({0, 60, 250}, Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(Manager()->totalBot, 1);
  // Longer than the officer's spawn time of 1 s, so its absence afterwards comes from the full cap
  // and not from the clock.
  RunSeconds(2.5f);
  ASSERT_TRUE(Live(kOfficer).empty()) << "the cap holds the officer back while the formation flies";
  Ref<SwordFishBehaviour> leader = formation->GetComponent<SwordFishBehaviour>();
  ASSERT_TRUE(leader);
  // Load amount 1 times one plane gives 1; the assert also keeps front() below valid.
  ASSERT_EQ(leader->listSwordFish.size(), 1u);
  // Taken before the hit, while the formation still exists: a Ref to a destroyed object compares
  // equal to null, which is how its removal is seen below.
  Ref<GameObject> root = formation->GetGameObject();
  leader->listSwordFish.front()->botNet->BotTakeDamage(true, 1, 600, false);
  engine.RunFrames(2);
  EXPECT_TRUE(root == nullptr) << "the formation's object is gone";
  // The share and the kill are checked apart: the count must fall from 1 to 0 while the log gains
  // the plane alone.
  EXPECT_EQ(Manager()->totalBot, 0);
  EXPECT_EQ(kills->Of(kFormation), 0) << "the formation itself is no kill";
  EXPECT_EQ(kills->Of(kPlane), 1);
  EXPECT_TRUE(RunUntil([&] { return !Live(kOfficer).empty(); }, 2.5f)) << "its freed share lets the officer come";
}

}  // namespace
}  // namespace enemies_test
