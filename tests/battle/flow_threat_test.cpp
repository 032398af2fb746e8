// The pellets of one held shot share the bot manager's check of its bots: each pellet still sees
// what plain code changed since the one before (a bot that moved, a muzzle or AI linked anew, a
// bot leaving or joining the list), and a shot after the frame's destroys sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "BotsFixture.h"
#include "battle/flow/ThreatScan.h"

namespace battle_test {
namespace {

class ThreatTest : public BotsFixture {
 protected:
  // A battle whose round holds `count` riflemen, all spawned at once, one frame in.
  void StartWithRiflemen(int count) {
    Stats(11).TimeSpawn = 0;
    (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, count)});
    StartBattle();
    engine.Step();
  }
};

// What the rows below change between two pellets, and where they aim.
struct Rig {
  Ref<BotManager> manager;
  Ref<BotNetwork> bot;
  Ref<StateController> ai;
  Ref<EnemyShooter> shooter;
  Ref<Transform> muzzle;
  Ref<Transform> spare;  // a node off the bot, far from its muzzle's line
  Vector3 oldMuzzle;
};

Vector3 MuzzleNow(Rig& r) { return r.bot->shooter->Muzzle->Position(); }
Vector3 OldMuzzle(Rig& r) { return r.oldMuzzle; }
Vector3 Spare(Rig& r) { return r.spare->Position(); }

void Nothing(Rig&) {}
void StepAside(Rig& r) {
  r.oldMuzzle = MuzzleNow(r);
  r.bot->GetTransform()->SetPosition(r.bot->GetTransform()->Position() + Vector3{20, 0, 0});
}
void PointMuzzleAtSpare(Rig& r) { r.bot->shooter->Muzzle = r.spare; }
// The spare node is a root without children: a lone transform, as a tracer is.
void MoveSpare(Rig& r) {
  r.oldMuzzle = Spare(r);
  r.spare->SetPosition(r.spare->Position() + Vector3{0, 0, 25});
}
void PointMuzzleBack(Rig& r) { r.bot->shooter->Muzzle = r.muzzle; }
void UnlinkAi(Rig& r) { r.bot->state = nullptr; }
void LinkAi(Rig& r) { r.bot->state = r.ai; }
void UnlinkShooter(Rig& r) { r.ai->Shooter = nullptr; }
void LinkShooter(Rig& r) { r.ai->Shooter = r.shooter; }
void LeaveList(Rig& r) { r.manager->Bots.Erase(r.bot); }
void JoinList(Rig& r) { r.manager->Bots.push_back(r.bot); }

TEST_F(ThreatTest, EachPelletOfAHeldShotSeesWhatChangedSinceTheLastOne) {
  StartWithRiflemen(2);
  ASSERT_EQ(LiveBots().size(), 2u);
  Ref<Transform> player = PlayerManager::myPlayer;
  ASSERT_TRUE(player);
  Rig rig{Manager(),
          LiveBots()[0],
          LiveBots()[0]->state,
          LiveBots()[0]->state->Shooter,
          LiveBots()[0]->shooter->Muzzle,
          nullptr,
          {}};
  ASSERT_TRUE(rig.shooter);
  rig.spare = GameObject::Create("Spare")->GetTransform();
  rig.spare->SetPosition(player->Position() + Vector3{-30, 2, 5});
  const Vector3 from = player->Position();
  struct {
    const char* name;
    void (*change)(Rig&);
    Vector3 (*aim)(Rig&);
    bool surprised;
  } rows[] = {
      {"the first pellet, along the muzzle", Nothing, MuzzleNow, true},
      {"the bot stepped aside: its old place", StepAside, OldMuzzle, false},
      {"the bot stepped aside: its new place", Nothing, MuzzleNow, true},
      {"the muzzle is another node: the old one's line", PointMuzzleAtSpare, OldMuzzle, false},
      {"the muzzle is another node: its own line", Nothing, Spare, true},
      {"that lone muzzle node moved: its old place", MoveSpare, OldMuzzle, false},
      {"that lone muzzle node moved: its new place", Nothing, Spare, true},
      {"the muzzle is back", PointMuzzleBack, MuzzleNow, true},
      {"the AI is unlinked", UnlinkAi, MuzzleNow, false},
      {"the AI is linked again", LinkAi, MuzzleNow, true},
      {"the AI's shooter is unlinked", UnlinkShooter, MuzzleNow, false},
      {"the AI's shooter is linked again", LinkShooter, MuzzleNow, true},
      {"the bot left the list", LeaveList, MuzzleNow, false},
      {"the bot joined the list again", JoinList, MuzzleNow, true},
  };
  const BotManager::Shot shot(Manager());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    rig.ai->isSurprising = false;
    rig.ai->threatenBy = nullptr;
    row.change(rig);
    const Vector3 aim = row.aim(rig);
    Manager()->ThreatenBot(player, from + (aim - from).Normalized() * 10);
    EXPECT_EQ(rig.ai->isSurprising, row.surprised);
    if (row.surprised) {
      EXPECT_EQ(rig.ai->threatenBy.Get(), player.Get());
    }
  }
}

TEST_F(ThreatTest, AShotAfterTheFramesDestroysSkipsTheBotsThatLostTheirParts) {
  StartWithRiflemen(3);
  std::vector<Ref<BotNetwork>> bots = LiveBots();
  ASSERT_EQ(bots.size(), 3u);
  for (const Ref<BotNetwork>& b : bots) b->state->aiActive = false;  // they stand where they were aimed at
  Ref<Transform> player = PlayerManager::myPlayer;
  const Vector3 from = player->Position();
  std::vector<Vector3> aims;
  for (const Ref<BotNetwork>& b : bots)
    aims.push_back(from + (b->shooter->Muzzle->Position() - from).Normalized() * 10);
  std::vector<Ref<StateController>> ais;
  for (const Ref<BotNetwork>& b : bots) ais.push_back(b->state);
  {
    const BotManager::Shot shot(Manager());
    for (const Vector3& aim : aims) Manager()->ThreatenBot(player, aim);
    // Destroying waits for the end of the frame: the shot still sees the parts.
    EngineObject::Destroy(bots[0]->shooter->Muzzle->GetGameObject());
    EngineObject::Destroy(Ref<Component>(bots[1]->shooter));
    for (const Ref<StateController>& ai : ais) ai->isSurprising = false;
    Manager()->ThreatenBot(player, aims[0]);
    Manager()->ThreatenBot(player, aims[1]);
    EXPECT_TRUE(ais[0]->isSurprising);
    EXPECT_TRUE(ais[1]->isSurprising);
  }
  engine.Step();
  for (const Ref<StateController>& ai : ais) ai->isSurprising = false;
  const BotManager::Shot shot(Manager());
  for (const Vector3& aim : aims) Manager()->ThreatenBot(player, aim);
  EXPECT_FALSE(ais[0]->isSurprising) << "its muzzle is gone";
  EXPECT_FALSE(ais[1]->isSurprising) << "its shooter is gone";
  EXPECT_TRUE(ais[2]->isSurprising);
}

// The pellets of one held shot keep what they learnt of the bots between them: the angle limit
// still holds exactly at its edge, and a shooter that moved between pellets is seen from where it
// stands now.
TEST_F(ThreatTest, TheAngleLimitHoldsAtItsEdgeAndFollowsAShooterThatMoved) {
  StartWithRiflemen(1);
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  bot->state->aiActive = false;
  Ref<StateController> ai = bot->state;
  Ref<Transform> player = PlayerManager::myPlayer;
  const float half = ConfigDataHelper::GetBotConfig()->ThreatenAngleShot / 2.0f;
  ASSERT_GT(half, 1.0f);
  const Vector3 muzzle = bot->shooter->Muzzle->Position();
  // The line turned by `degrees` away from the muzzle, about an axis across it.
  auto turned = [&](Vector3 from, float degrees) {
    const Vector3 d = (muzzle - from).Normalized();
    const Vector3 across = Vector3::Cross(d, Vector3::Up()).Normalized();
    return from + (Quaternion::AngleAxis(degrees, across) * d) * 10;
  };
  const Vector3 start = player->Position();
  const BotManager::Shot shot(Manager());
  struct {
    float off;  // degrees beyond the limit (below 0: inside it)
    bool surprised;
  } rows[] = {{-half, true},      {-0.002f, true},     {0.002f, false}, {0.1f, false},
              {90 - half, false}, {180 - half, false}, {-0.02f, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.off);
    ai->isSurprising = false;
    Manager()->ThreatenBot(player, turned(start, half + row.off));
    EXPECT_EQ(ai->isSurprising, row.surprised);
  }
  // The shooter steps aside between two pellets: the old direct line, carried along, now passes
  // the muzzle by more than the limit, and the new direct line meets it.
  const Vector3 side = Vector3::Cross((muzzle - start).Normalized(), Vector3::Up()).Normalized();
  const float step = 2.0f * (muzzle - start).Magnitude() * std::tan(half / 57.29578f);
  player->SetPosition(start + side * step);
  ai->isSurprising = false;
  Manager()->ThreatenBot(player, player->Position() + (muzzle - start));
  EXPECT_FALSE(ai->isSurprising) << "the old line, seen from the new place";
  Manager()->ThreatenBot(player, turned(player->Position(), 0));
  EXPECT_TRUE(ai->isSurprising) << "the new direct line";
  player->SetPosition(start);
}

// No angle is below a limit of 0, one below it or none: a pellet on the muzzle's line alarms
// nobody, and a later pellet of the same shot with a true limit still sees what moved meanwhile.
TEST_F(ThreatTest, NoLimitAlarmsNobodyAndTheShotsNextTrueLimitSeesWhatMovedMeanwhile) {
  StartWithRiflemen(1);
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  bot->state->aiActive = false;
  Ref<StateController> ai = bot->state;
  Ref<Transform> player = PlayerManager::myPlayer;
  const float half = ConfigDataHelper::GetBotConfig()->ThreatenAngleShot / 2.0f;
  ASSERT_GT(half, 1.0f);
  const Vector3 from = player->Position();
  const Vector3 before = bot->shooter->Muzzle->Position();
  ThreatScan scan;
  scan.BeginShot();
  for (float none : {0.0f, -half, std::nanf("")}) {
    SCOPED_TRACE(none);
    ai->isSurprising = false;
    scan.Threaten(Manager()->Bots, player, before, none);
    EXPECT_FALSE(ai->isSurprising);
  }
  bot->GetTransform()->SetPosition(bot->GetTransform()->Position() + Vector3{20, 0, 0});
  scan.Threaten(Manager()->Bots, player, before, 0);
  const Vector3 after = bot->shooter->Muzzle->Position();
  ASSERT_GT(Vector3::Angle(before - from, after - from), 2 * half);
  struct {
    const char* name;
    Vector3 aim;
    bool surprised;
  } rows[] = {{"where the muzzle was", before, false}, {"where it is", after, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ai->isSurprising = false;
    scan.Threaten(Manager()->Bots, player, row.aim, half);
    EXPECT_EQ(ai->isSurprising, row.surprised);
  }
  scan.EndShot();
}

// A later shot, frames after the last one, decides as a check of the bots made afresh would,
// whatever changed in between: the bot manager may keep its last check only while nothing was
// destroyed, freed or switched off meanwhile, and still sees links and the list changed.
struct Between {
  Ref<BotNetwork> bot;
  Ref<Transform> spare;  // a node far off every line
  Ref<BotManager> manager;
};

void NoChange(Between&) {}
void Deactivate(Between& b) { b.bot->GetGameObject()->SetActive(false); }
void DestroyBot(Between& b) { EngineObject::Destroy(b.bot->GetGameObject()); }
void DisableAi(Between& b) { b.bot->state->SetEnabled(false); }
void DestroyShooter(Between& b) { EngineObject::Destroy(Ref<Component>(b.bot->shooter)); }
void DestroyMuzzle(Between& b) { EngineObject::Destroy(b.bot->shooter->Muzzle->GetGameObject()); }
void RelinkMuzzle(Between& b) { b.bot->shooter->Muzzle = b.spare; }
void UnlinkAiOf(Between& b) { b.bot->state = nullptr; }
void UnlinkShooterOf(Between& b) { b.bot->state->Shooter = nullptr; }
void Unlist(Between& b) { b.manager->Bots.Erase(b.bot); }

TEST_F(ThreatTest, AShotFramesLaterDecidesAsAFreshCheckWhateverChangedBetween) {
  struct {
    const char* name;
    void (*change)(Between&);
    bool surprised;  // the changed bot, when its AI is still there to tell
  } rows[] = {
      {"nothing changed", NoChange, true},
      {"the bot was deactivated", Deactivate, true},
      {"the bot was destroyed", DestroyBot, false},
      {"its AI was disabled", DisableAi, true},
      {"its shooter was destroyed", DestroyShooter, false},
      {"its muzzle was destroyed", DestroyMuzzle, false},
      {"its muzzle is another node", RelinkMuzzle, false},
      {"its hub lost its AI", UnlinkAiOf, false},
      {"its AI lost its shooter", UnlinkShooterOf, false},
      {"it left the list", Unlist, false},
  };
  constexpr size_t kRows = sizeof(rows) / sizeof(rows[0]);
  StartWithRiflemen(static_cast<int>(kRows));
  std::vector<Ref<BotNetwork>> bots = LiveBots();
  ASSERT_EQ(bots.size(), kRows);
  for (const Ref<BotNetwork>& b : bots) b->state->aiActive = false;  // they stand where they were aimed at
  Ref<Transform> player = PlayerManager::myPlayer;
  ASSERT_TRUE(player);
  const Vector3 from = player->Position();
  const float half = ConfigDataHelper::GetBotConfig()->ThreatenAngleShot / 2.0f;
  std::vector<Ref<StateController>> ais;
  std::vector<Vector3> aims;
  for (const Ref<BotNetwork>& b : bots) {
    ais.push_back(b->state);
    aims.push_back(from + (b->shooter->Muzzle->Position() - from).Normalized() * 10);
  }
  Ref<Transform> spare = GameObject::Create("Spare")->GetTransform();
  spare->SetPosition(from + Vector3{-30, 40, -50});
  // Who is surprised after `shoot`, by bot; a bot whose AI is gone reads false.
  auto surprisedBy = [&](auto shoot) {
    for (const Ref<StateController>& ai : ais)
      if (ai) ai->isSurprising = false;
    shoot();
    std::vector<bool> out;
    for (const Ref<StateController>& ai : ais) out.push_back(ai && ai->isSurprising);
    return out;
  };
  for (size_t i = 0; i < kRows; ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::vector<bool> before = surprisedBy([&] {
      const BotManager::Shot shot(Manager());
      Manager()->ThreatenBot(player, aims[i]);
    });
    EXPECT_TRUE(before[i]) << "before the change";
    Between between{bots[i], spare, Manager()};
    rows[i].change(between);
    engine.Step();
    engine.Step();
    const std::vector<bool> after = surprisedBy([&] {
      const BotManager::Shot shot(Manager());
      Manager()->ThreatenBot(player, aims[i]);
    });
    const std::vector<bool> fresh = surprisedBy([&] { ThreatScan().Threaten(Manager()->Bots, player, aims[i], half); });
    EXPECT_EQ(after, fresh);
    EXPECT_EQ(after[i], rows[i].surprised);
  }
}

// The threat check keeps a bot's links while the link count stands still, so every way of
// writing a link must move it (the one moved from included), and reading must not.
struct Node {
  int id = 0;
};

TEST(BotLinkTest, EveryWriteMovesTheCountAndNoReadDoes) {
  const Ref<Node> a(std::make_shared<Node>(Node{1}));
  const Ref<Node> b(std::make_shared<Node>(Node{2}));
  BotLink<Node> link = a;
  BotLink<Node> other = b;
  struct {
    const char* name;
    void (*op)(BotLink<Node>& link, BotLink<Node>& other, const Ref<Node>& b);
    bool writes;
  } rows[] = {
      {"a Ref assigned", [](BotLink<Node>& l, BotLink<Node>&, const Ref<Node>& v) { l = v; }, true},
      {"null assigned", [](BotLink<Node>& l, BotLink<Node>&, const Ref<Node>&) { l = nullptr; }, true},
      {"a link copied in", [](BotLink<Node>& l, BotLink<Node>& o, const Ref<Node>&) { l = o; }, true},
      {"a link moved in", [](BotLink<Node>& l, BotLink<Node>& o, const Ref<Node>&) { l = std::move(o); }, true},
      {"reset", [](BotLink<Node>& l, BotLink<Node>&, const Ref<Node>&) { l.Reset(); }, true},
      {"moved out of", [](BotLink<Node>& l, BotLink<Node>&, const Ref<Node>&) { BotLink<Node> t(std::move(l)); }, true},
      {"read",
       [](BotLink<Node>& l, BotLink<Node>& o, const Ref<Node>& v) {
         const Ref<Node> copy = l;
         EXPECT_EQ(static_cast<bool>(l), l.Get() != nullptr);
         EXPECT_EQ(l == v, l.Address() == v.Address());
         EXPECT_EQ(l == o, l.Value() == o.Value());
         EXPECT_EQ(copy.Address(), l.Address());
       },
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    link = a;
    other = b;
    const uint64_t before = BotLinks::Version();
    row.op(link, other, b);
    EXPECT_EQ(BotLinks::Version() != before, row.writes);
  }
  link = other = b;
  EXPECT_EQ(link->id, 2);
}

// The later pellets take the bot list as unchanged while its version is the one they last found
// it equal at: every change must give it a version no list has had (a failed one included), and
// reading must not.
TEST(VersionedListTest, EveryChangeGivesAVersionNoListHadAndNoReadDoes) {
  using List = VersionedList<int>;
  struct {
    const char* name;
    void (*op)(List& list, const List& other);
    bool changes;
  } rows[] = {
      {"appended", [](List& l, const List&) { l.push_back(7); }, true},
      {"an entry erased", [](List& l, const List&) { EXPECT_EQ(l.Erase(2), 1u); }, true},
      {"entries erased by a test", [](List& l, const List&) { EXPECT_EQ(l.EraseIf([](int v) { return v < 3; }), 2u); },
       true},
      {"a test that throws halfway",
       [](List& l, const List&) {
         EXPECT_THROW(l.EraseIf([](int v) -> bool {
           if (v == 2) throw std::runtime_error("halfway");
           return true;
         }),
                      std::runtime_error);
       },
       true},
      {"cleared", [](List& l, const List&) { l.clear(); }, true},
      {"another list assigned", [](List& l, const List& o) { l = o; }, true},
      {"read",
       [](List& l, const List&) {
         const std::vector<int>& items = l;
         EXPECT_EQ(items.size(), l.size());
         EXPECT_EQ(std::count(l.begin(), l.end(), 2), 1);
         EXPECT_EQ(l[0], l.Items()[0]);
         EXPECT_FALSE(l.empty());
       },
       false},
  };
  std::vector<uint64_t> seen;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    List list;
    list.push_back(1);
    list.push_back(2);
    list.push_back(3);
    const List other = list;
    EXPECT_NE(other.Version(), list.Version()) << "a copy is a list of its own";
    const uint64_t before = list.Version();
    seen.push_back(before);
    seen.push_back(other.Version());
    row.op(list, other);
    EXPECT_EQ(list.Version() != before, row.changes);
    if (row.changes) seen.push_back(list.Version());
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "no two states share a version";
}

}  // namespace
}  // namespace battle_test
