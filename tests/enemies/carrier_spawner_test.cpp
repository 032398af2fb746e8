// The troop spawners: riders put out one at a time at the door, the riders never put out scored
// as killed when the carrier dies mid-drop, a pooled carrier starting from its new statistics,
// and riders seated on a carrier jumping at its stop or dying with it; the doors that replace the
// unloading: their pace, which riders they let jump, and how a death ends them.
#include "CarrierFixture.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"

namespace enemies_test {
namespace {

struct DoneLog {
  std::vector<float> at;
  void Done() { at.push_back(Time::TimeSinceStart()); }
};

class SpawnerTest : public CarrierFixture {
 protected:
  // The troop jeep at kStart with a door spawner behind it; the spawner's set-up has run.
  template <class Spawner = SpawmBotBase>
  Ref<Spawner> DoorSpawner(Ref<BotNetwork>& jeep, int32_t statId = kTroopJeep) {
    jeep = SpawnJeep(kStart, statId);
    Ref<GameObject> door = GameObject::Create("Door", jeep->GetTransform());
    door->GetTransform()->SetLocalPosition({0, 0, -3});
    auto spawner = jeep->GetGameObject()->AddComponent<Spawner>();
    spawner->spawmPos = door->GetTransform();
    RunSeconds(0.2f);
    return spawner;
  }
  // Riders of the jeep's kind out of the door so far.
  int Out(int32_t statId) const { return statId == kTroopJeep ? static_cast<int>(Heavies().size()) : Living(kRider); }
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

// A root-motion rider jumps under the spawner's override and is let go when his jump is over; one
// killed during it stays where he fell.
TEST_F(SpawnerTest, ARootMotionRiderIsLetGoAfterHisJumpUnlessHeDiedDuringIt) {
  Ref<BotNetwork> jeep;
  Ref<SpawmBotBase> spawner = DoorSpawner(jeep, kBanditJeep);
  auto jump = std::make_shared<AnimatorOverrideController>(SoldierAnimator::Controller());
  spawner->overrideController2 = jump;
  spawner->SpawmBot(ActionChain::Action());
  engine.Step();
  std::vector<Ref<BotNetwork>> out;
  for (const Ref<BotNetwork>& b : LiveBots())
    if (b->Kind()->Id == kRider) out.push_back(b);
  ASSERT_EQ(out.size(), 1u);
  Ref<HumanMoveBase_Plus> first = out[0]->GetComponent<HumanMoveBase_Plus>();
  EXPECT_EQ(first->ator->RuntimeController(), jump);
  EXPECT_TRUE(first->GetTransform()->Parent()) << "on the door during the jump";
  RunSeconds(1);
  EXPECT_FALSE(first->GetTransform()->Parent());
  EXPECT_NE(first->ator->RuntimeController(), jump);
  // The second dies on the door: he is not let go.
  ASSERT_TRUE(RunUntil([&] { return Living(kRider) == 2; }, 1));
  Ref<BotNetwork> second;
  for (const Ref<BotNetwork>& b : LiveBots())
    if (b->Kind()->Id == kRider && b != out[0]) second = b;
  ASSERT_TRUE(second);
  Kill(second);
  RunSeconds(1.2f);
  EXPECT_EQ(second->GetComponent<HumanMoveBase_Plus>()->ator->RuntimeController(), jump);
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

// The doors that replace the unloading, with walking soldiers (the troop jeep) and root-motion
// riders (the bandit jeep), timedelay 1: when each rider is out, when the callback comes, and
// whether the unloading counts as done.
TEST_F(SpawnerTest, ReplacedDoorsPutRidersOutAtTheirOwnPace) {
  struct Row {
    const char* name;
    bool tracked;  // the tracked carrier's door, else the test door
    int32_t jeep;
    std::vector<float> out;
    float done;
    bool spawmed;
  };
  const Row rows[] = {
      // A second first, then timedelay and 0.5 s a rider, and a second after the last.
      {"tracked, walking", true, kTroopJeep, {1, 2.5f, 4}, 6.5f, false},
      // Root-motion riders are not let jump: they stand on the door for the same pace.
      {"tracked, root motion", true, kBanditJeep, {1, 2.5f}, 5, false},
      // Only root-motion riders jump; the others stand on the door 0.5 s apart.
      {"test door, walking", false, kTroopJeep, {0, 0.5f, 1}, 1.5f, true},
      {"test door, root motion", false, kBanditJeep, {0, 1.5f}, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<BotNetwork> jeep;
    Ref<SpawmBotBase> spawner = row.tracked ? Ref<SpawmBotBase>(DoorSpawner<Xe_M113_SpawnBot>(jeep, row.jeep))
                                            : Ref<SpawmBotBase>(DoorSpawner<SpawnBot_Test>(jeep, row.jeep));
    auto done = std::make_shared<DoneLog>();
    std::vector<float> out;
    // The riders of the rows before stay in the battle.
    const int before = Out(row.jeep);
    const float start = Time::TimeSinceStart();
    spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
    for (int f = 0; f < 8 * 60 && done->at.empty(); ++f) {
      while (Out(row.jeep) - before > static_cast<int>(out.size())) out.push_back(Time::TimeSinceStart() - start);
      engine.Step();
    }
    ASSERT_EQ(out.size(), row.out.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], row.out[i], 2 * kFrame) << i;
    ASSERT_EQ(done->at.size(), 1u);
    EXPECT_NEAR(done->at[0] - start, row.done, 2 * kFrame);
    EXPECT_EQ(spawner->GetSpawmState(), row.spawmed);
  }
}

TEST_F(SpawnerTest, TheTrackedCarriersDeathEndsItsUnloadingWithoutACallback) {
  Ref<BotNetwork> jeep;
  auto spawner = DoorSpawner<Xe_M113_SpawnBot>(jeep);
  auto done = std::make_shared<DoneLog>();
  spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  ASSERT_TRUE(RunUntil([&] { return Heavies().size() == 1; }, 2));
  jeep->BotTakeDamage(true, 1, 10000, false);
  RunSeconds(8);
  EXPECT_EQ(Heavies().size(), 1u);
  EXPECT_TRUE(done->at.empty());
  EXPECT_FALSE(spawner->GetSpawmState());
}

TEST_F(SpawnerTest, ARiderKilledDuringHisJumpEndsTheTestDoorsUnloading) {
  Ref<BotNetwork> jeep;
  auto spawner = DoorSpawner<SpawnBot_Test>(jeep, kBanditJeep);
  auto done = std::make_shared<DoneLog>();
  spawner->SpawmBot(VelmorFW::EventDriven::Bind<&DoneLog::Done>(done));
  engine.Step();
  ASSERT_EQ(Living(kRider), 1);
  for (const Ref<BotNetwork>& b : LiveBots())
    if (b->Kind()->Id == kRider) Kill(b);
  RunSeconds(4);
  EXPECT_EQ(Living(kRider), 0) << "no rider after the one who died";
  EXPECT_TRUE(done->at.empty());
  EXPECT_FALSE(spawner->GetSpawmState());
  EXPECT_FALSE(jeep->Dead);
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
