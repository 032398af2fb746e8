// The troop spawners: riders put out one at a time at the door, the riders never put out scored
// as killed when the carrier dies mid-drop, a pooled carrier starting from its new statistics,
// and riders seated on a carrier jumping at its stop or dying with it.
#include "CarrierFixture.h"

namespace enemies_test {
namespace {

struct DoneLog {
  std::vector<float> at;
  void Done() { at.push_back(Time::TimeSinceStart()); }
};

class SpawnerTest : public CarrierFixture {
 protected:
  // The troop jeep at kStart with a door spawner behind it; the spawner's set-up has run.
  Ref<SpawmBotBase> DoorSpawner(Ref<BotNetwork>& jeep) {
    jeep = SpawnJeep(kStart, kTroopJeep);
    Ref<GameObject> door = GameObject::Create("Door", jeep->GetTransform());
    door->GetTransform()->SetLocalPosition({0, 0, -3});
    auto spawner = jeep->GetGameObject()->AddComponent<SpawmBotBase>();
    spawner->spawmPos = door->GetTransform();
    RunSeconds(0.2f);
    return spawner;
  }
  std::vector<Ref<BotNetwork>> Heavies() const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind()->Id == kHeavy) out.push_back(b);
    return out;
  }
};

TEST_F(SpawnerTest, RidersLeaveTheDoorOneAtATimeAndTheMoverIsCalledBackOnce) {
  Ref<BotNetwork> jeep;
  Ref<SpawmBotBase> spawner = DoorSpawner(jeep);
  ASSERT_EQ(spawner->listBotID->size(), 3u);
  auto done = std::make_shared<DoneLog>();
  std::vector<float> out;
  const float start = Time::TimeSinceStart();
  spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  for (int f = 0; f < 5 * 60 && done->at.empty(); ++f) {
    if (static_cast<int>(Heavies().size()) > static_cast<int>(out.size()))
      out.push_back(Time::TimeSinceStart() - start);
    engine.Step();
  }
  // timedelay 1 plus 0.5 s per rider: out at 0, 1.5 and 3 s; the callback 1.5 s after the last.
  ASSERT_EQ(out.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], 1.5f * static_cast<float>(i), 2 * kFrame) << i;
  ASSERT_EQ(done->at.size(), 1u);
  EXPECT_NEAR(done->at[0] - start, 4.5f, 2 * kFrame);
  EXPECT_TRUE(spawner->GetSpawmState());
  EXPECT_EQ(spawner->countBotSpawm, 3);
  RunSeconds(1);
  EXPECT_EQ(done->at.size(), 1u);
  EXPECT_TRUE(kills->kills.empty());
}

TEST_F(SpawnerTest, ACarrierKilledMidDropScoresItsUndeliveredRidersAndNeverCallsBack) {
  Ref<BotNetwork> jeep;
  Ref<SpawmBotBase> spawner = DoorSpawner(jeep);
  auto done = std::make_shared<DoneLog>();
  spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  ASSERT_TRUE(RunUntil([&] { return Heavies().size() == 1; }, 1));
  RunSeconds(0.5f);
  jeep->BotTakeDamage(true, 1, 10000, false);
  ASSERT_TRUE(jeep->Dead);
  // Two riders never left: both scored as the player's explosion kills, and nothing else.
  EXPECT_EQ(kills->Of(kHeavy), 2);
  for (const auto& k : kills->kills)
    if (std::get<1>(k) == kHeavy) {
      EXPECT_TRUE(std::get<2>(k));
      EXPECT_TRUE(std::get<3>(k));
    }
  // The walk goes on over the rest without spawning, then ends without a callback.
  RunSeconds(4);
  EXPECT_EQ(Heavies().size(), 1u);
  EXPECT_TRUE(spawner->GetSpawmState());
  EXPECT_TRUE(done->at.empty());
  EXPECT_EQ(kills->Of(kHeavy), 2);
}

TEST_F(SpawnerTest, APooledCarrierWhoseNewLifeCarriesNothingStartsEmpty) {
  Ref<BotNetwork> jeep;
  Ref<SpawmBotBase> spawner = DoorSpawner(jeep);
  ASSERT_EQ(spawner->listBotID->size(), 3u);
  // The next life's statistics carry no riders.
  jeep->GetGameObject()->SetActive(false);
  jeep->Kind()->CarryAttributes = nullptr;
  jeep->GetGameObject()->SetActive(true);
  RunSeconds(0.2f);
  EXPECT_TRUE(spawner->listBotID->empty());
  auto done = std::make_shared<DoneLog>();
  spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  // Nothing to unload: called back at once, not marked unloaded, and its death owes nobody.
  EXPECT_EQ(done->at.size(), 1u);
  EXPECT_FALSE(spawner->GetSpawmState());
  RunSeconds(2);
  EXPECT_TRUE(Heavies().empty());
  jeep->BotTakeDamage(true, 1, 10000, false);
  EXPECT_EQ(kills->Of(kHeavy), 0);
}

TEST_F(SpawnerTest, AtvRidersAreSeatedAtSetUpJumpInTwoWavesAndReportAfterTheLast) {
  Ref<BotNetwork> atv = SpawnAtv();
  Ref<OshkoshMATVSpawmBot> riders = AtvRiders(atv);
  RunSeconds(0.2f);
  ASSERT_EQ(riders->listBotValue.size(), 4u);
  for (const auto& r : riders->listBotValue) {
    EXPECT_TRUE(r.botTrans->Parent()) << "seated";
    EXPECT_TRUE(r.botNet->GetComponent<OnBotSitOnATVDead>());
  }
  // Both families ride: the walking soldiers in the ATV pose, the older riders with agents off.
  int walking = 0;
  for (const auto& r : riders->listBotValue) {
    if (r.humanMove) {
      ++walking;
      EXPECT_FALSE(r.humanMove->botAgent->Enabled());
    } else {
      EXPECT_FALSE(r.botNav && r.botNav->Enabled());
    }
  }
  EXPECT_EQ(walking, 2);

  auto done = std::make_shared<DoneLog>();
  const float start = Time::TimeSinceStart();
  const std::vector<SpawmBotIdleOnVehicle::BotValue> seated = riders->listBotValue;
  riders->BotJumpOut(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  ASSERT_TRUE(RunUntil([&] { return !done->at.empty(); }, 4));
  // The second wave started 0.7 s after the first; the report 1.7 s after that.
  EXPECT_NEAR(done->at[0] - start, 2.4f, 2 * kFrame);
  RunSeconds(4);
  for (const auto& r : seated) {
    EXPECT_FALSE(r.botTrans->Parent()) << "off the vehicle";
    EXPECT_FALSE(r.botNet->GetComponent<OnBotSitOnATVDead>()) << "no longer watched";
  }
  EXPECT_TRUE(riders->listBotValue.empty());
}

TEST_F(SpawnerTest, ASeatedRiderShotDropsOffAndTheRestDieWithTheirVehicle) {
  Ref<BotNetwork> atv = SpawnAtv();
  Ref<OshkoshMATVSpawmBot> riders = AtvRiders(atv);
  RunSeconds(0.2f);
  ASSERT_EQ(riders->listBotValue.size(), 4u);
  const SpawmBotIdleOnVehicle::BotValue shot = riders->listBotValue[0];
  const Vector3 seat = shot.botTrans->Position();
  Kill(shot.botNet);
  EXPECT_FALSE(shot.botTrans->Parent());
  EXPECT_LT(Vector3::Distance(shot.botTrans->Position(), seat + OnBotSitOnATVDead::kDropOffset), 1e-3f);

  const std::vector<SpawmBotIdleOnVehicle::BotValue> seated = riders->listBotValue;
  atv->BotTakeDamage(true, 1, 10000, false);
  RunSeconds(0.1f);
  for (size_t i = 1; i < seated.size(); ++i) {
    if (seated[i].humanMove) {
      EXPECT_TRUE(seated[i].botNet->Dead) << i;
    }
    EXPECT_FALSE(seated[i].botTrans->Parent()) << i;
  }
}

// A new life of the vehicle takes the riders left on its seats out of the battle first.
TEST_F(SpawnerTest, RidersLeftOnThePooledVehiclesSeatsAreHiddenAtItsNextLife) {
  Ref<BotNetwork> atv = SpawnAtv();
  Ref<OshkoshMATVSpawmBot> riders = AtvRiders(atv);
  RunSeconds(0.2f);
  const std::vector<SpawmBotIdleOnVehicle::BotValue> first = riders->listBotValue;
  ASSERT_EQ(first.size(), 4u);
  atv->GetGameObject()->SetActive(false);
  atv->GetGameObject()->SetActive(true);
  for (const auto& r : first) {
    EXPECT_FALSE(r.botTrans->Parent());
    EXPECT_FALSE(r.botNet->GetGameObject()->ActiveSelf());
  }
  RunSeconds(0.2f);
  EXPECT_EQ(riders->listBotValue.size(), 4u);
  for (const auto& r : riders->listBotValue) EXPECT_TRUE(r.botNet->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace enemies_test
