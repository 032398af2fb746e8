// The hitscan shot through real rays: what each zone hands the bot after the weapon's wall and
// armour power and the kind's scales, the spread of seeded pellets, and a wall that takes the shot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "RigFixture.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/battle_tuning.h"

namespace battle_test {
namespace {

using PlayerShooterTest = RigFixture;

// One shot at one zone: what is changed on the enemy kind and the weapon record, and the health it
// must cost.
struct ZoneCase {
  const char* name;
  const char* tag;                            // the part shot at ("Head" and "Body" are the template's)
  // Null leaves the fixture's rifleman as it is.
  std::function<void(BM::EnemyStats&)> kind;  // changes to the kind before the bot is made
  int wallPower;                              // the weapon record's
  int armorPower;                             // the weapon record's, in percent
  bool secondary;                             // the weapon counts as the main mode's rocket launcher
  int expected;                               // health the shot takes
};

// The order is zone scale, wall power, armour, kind scale, rounding. Head armour 20 at 50 %
// piercing counts as 10: 60 * 2.5 - 10 = 140. Wall power 40 gives 60 * 0.4 - 5 = 19, while 0 and
// 100 both leave the full 55. The kind's body scale comes after the armour: (60 - 5) * 1.5 = 82.5,
// rounded up to 83, and the rocket launcher's likewise: 55 * 2 = 110. Armour larger than the hit
// still lets 1 through.
TEST_F(PlayerShooterTest, EachZoneHandsTheBotItsDamage) {
  // 60 a round; zone scales head 2.5, body 1, autopodium 0.8, eye 3.5, heart 3, bird 2; the
  // rifleman's body armour is 5. Every body hit of the own ray counts as through a wall.
  const ZoneCase cases[] = {
      {"head, no armour", "Head", nullptr, 0, 0, false, 150},
      {"head armour 20 against 50 % piercing", "Head", [](BM::EnemyStats& s) { s.armorHead = 20; }, 0, 50, false, 140},
      {"body armour", "Body", nullptr, 0, 0, false, 55},
      {"body scale rounds up after armour", "Body", [](BM::EnemyStats& s) { s.BodyScaleDamage = 1.5f; }, 0, 0, false,
       83},
      {"chicken is a body", "chicken", nullptr, 0, 0, false, 55},
      {"eye", "Eye", [](BM::EnemyStats& s) { s.armorEye = 4; }, 0, 0, false, 206},
      {"heart", "Heart", nullptr, 0, 0, false, 180},
      {"bird", "Bird", nullptr, 0, 0, false, 120},
      {"autopodium", "AutoPodium", [](BM::EnemyStats& s) { s.armorAutopodium = 3; }, 0, 0, false, 45},
      {"an enemy tag without weak points takes the body armour", "Enemy", nullptr, 0, 0, false, 55},
      {"a weak point the kind does not list: no scale, no armour", "WeakPoint",
       [](BM::EnemyStats& s) {
         auto w = New<BM::WeakPointAttribute>();
         // The part shot at is named WeakPoint, so this entry does not match it; if its scale of 2
         // were applied, the hit would take 120 instead of 60.
         w->Name = "listed";
         w->DamageScale = 2;
         s.Weaknesses = NewList<Ref<BM::WeakPointAttribute>>({w});
       },
       0, 0, false, 60},
      {"an armoured zone takes at least 1", "Body", [](BM::EnemyStats& s) { s.armorBody = 500; }, 0, 0, false, 1},
      {"wall power 40 scales a direct body hit before armour", "Body", nullptr, 40, 0, false, 19},
      {"wall power 100 leaves it whole", "Body", nullptr, 100, 0, false, 55},
      {"the rocket launcher's kind scale", "Body", [](BM::EnemyStats& s) { s.BazookaScaleDamage = 2; }, 0, 0, true,
       110},
      {"the kind scale is for rocket launchers only", "Body", [](BM::EnemyStats& s) { s.BazookaScaleDamage = 2; }, 0, 0,
       false, 55},
      {"an unknown tag takes nothing", "Untagged", nullptr, 0, 0, false, 0},
  };
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each row keeps one row's changes to the kind out of the next.
    Ref<BM::EnemyStats> fresh = FixtureRifleman();
    // Far above the largest expected hit of 206, so the bot survives and the health lost is the
    // whole damage.
    fresh->health = 1000;
    if (c.kind) c.kind(*fresh);
    (*config->BotStats)[0] = fresh;
    // Weapon, shooter and config are shared by all rows, so each row writes all of these values,
    // zeros included.
    weapon->PiercingWallPower = c.wallPower;
    weapon->GunAttribute->PiercingArmorPower = c.armorPower;
    rig->PlayerShooter->PiercingArmorPower = 0;
    // The row marks the weapon as the rocket launcher by listing 1, and otherwise leaves an empty
    // list, not a null one.
    config->WeaponTypeConfig->ShoreHoldSecondaries = c.secondary ? NewList<int32_t>({1}) : NewList<int32_t>();
    // Spawned only after the kind's record is in place, so that the bot is made with this row's
    // values.
    Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 12});
    // Head and body already exist on the bot; any other zone is added 1.2 to its side, away from
    // the body, and carries the row's tag as both name and tag.
    Ref<Transform> part = std::string(c.tag) == "Head"   ? bot->GetTransform()->Find("Head")
                          : std::string(c.tag) == "Body" ? bot->GetTransform()->Find("Body")
                                                         : AddPart(bot, c.tag, c.tag, {1.2f, 1.0f, 0})->GetTransform();
    const int before = bot->Health;
    AimAt(rig, part->Position());
    // No inaccuracy and a single pellet, so the ray goes exactly where AimAt pointed the camera.
    rig->PlayerShooter->Fire(0, weapon, false, 1);
    EXPECT_EQ(before - bot->Health, c.expected);
    Destroy(bot->GetGameObject());
    // A frame between the rows lets the destroyed bot go before the next one is spawned on the
    // same spot.
    engine.Step();
  }
}

TEST_F(PlayerShooterTest, SeededPelletsStayInsideTheSpreadCone) {
  Ref<LocalPlayer> rig = MakeRig();
  AimAt(rig, {3, 5, 40});
  // Read after AimAt, since this is the axis the pellets are measured against.
  const Vector3 aim = Eye(rig)->Forward();
  const float inaccuracy = 4;
  // Fires one volley of eight pellets and returns their directions, taken from the end points of
  // the traced shots. They are normalised because pellets may stop at different ranges.
  auto pellets = [&] {
    auto sink = StartTrace();
    rig->PlayerShooter->Fire(inaccuracy, weapon, false, 8);
    BattleTrace::Stop();
    std::vector<Vector3> dirs;
    for (const TraceEvent& e : Events(sink, "shot")) {
      const auto& from = e.data["from"];
      const auto& to = e.data["to"];
      dirs.push_back(Vector3(to[0].get<float>() - from[0].get<float>(), to[1].get<float>() - from[1].get<float>(),
                             to[2].get<float>() - from[2].get<float>())
                         .Normalized());
    }
    return dirs;
  };
  BattleRandom::Seed(7);
  std::vector<Vector3> first = pellets();
  // The same seed again, so the second volley has to repeat the first pellet by pellet.
  BattleRandom::Seed(7);
  std::vector<Vector3> second = pellets();
  // Both sizes are asserted before the loop, which uses one index for both lists.
  ASSERT_EQ(first.size(), 8u);
  ASSERT_EQ(second.size(), 8u);
  float widest = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    const float off = Vector3::Angle(aim, first[i]);
    // The inaccuracy is the largest angle off the aim in degrees; the 0.05 allows for float error.
    EXPECT_LE(off, inaccuracy + 0.05f);
    widest = std::max(widest, off);
    EXPECT_LT(Vector3::Angle(first[i], second[i]), 0.01f) << "one seed, one spread";
  }
  // Without this, eight pellets flying straight down the aim would pass the cone check as well.
  EXPECT_GT(widest, 0.5f) << "the pellets spread";
}

TEST_F(PlayerShooterTest, AWallInFrontOfTheBotTakesTheShot) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // Set before the spawn, and high enough that the open shot cannot kill the bot and cut the
  // measured damage short.
  Stats(11).health = 1000;
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 12});
  Ref<GameObject> wall = GameObject::Create("Cover");
  wall->GetTransform()->SetPosition({0, 1, 6});
  // Centred at z 6 and 0.5 thick, so its near face is at 5.75, which is where the covered shot
  // must end.
  wall->AddComponent<BoxCollider>()->SetSize({3, 3, 0.5f});
  auto sink = StartTrace();
  // The covered pass comes first and costs nothing; the open pass then hits the same bot with only
  // the wall switched off, so the wall alone explains the difference. The open shot takes 60 - 5 =
  // 55.
  for (bool covered : {true, false}) {
    SCOPED_TRACE(covered ? "covered" : "open");
    wall->SetActive(covered);
    const int before = bot->Health;
    AimAt(rig, bot->GetTransform()->Find("Body")->Position());
    rig->PlayerShooter->Fire(0, weapon, false, 1);
    EXPECT_EQ(before - bot->Health, covered ? 0 : 55);
    // One trace runs through both passes, so the last event is the shot just fired.
    const nlohmann::json to = Events(sink, "shot").back().data["to"];
    EXPECT_NEAR(to[2].get<float>(), covered ? 5.75f : 11.7f, 0.1f) << "the shot ends where it stopped";
  }
}

// What a shot's or the drop manager's pickups handed over.
struct PickupsSeen {
  std::vector<int32_t> cash, rockets, grenades, tutorial;
  std::vector<std::pair<int32_t, int32_t>> tickets, healthKits, finders, bandages;
  void OnCash(Vector3, int32_t value) { cash.push_back(value); }
  void OnRockets(int32_t n) { rockets.push_back(n); }
  void OnGrenades(int32_t n) { grenades.push_back(n); }
  void OnTutorial(int32_t direction) { tutorial.push_back(direction); }
  void OnTicket(int32_t id, int32_t n) { tickets.push_back({id, n}); }
  // The flag is ignored and the second number is a fixed 0, so these lists have the same type as
  // the tickets and a row can state all of them as pairs.
  void OnHealthKits(int32_t n, bool) { healthKits.push_back({n, 0}); }
  void OnFinders(int32_t n, bool) { finders.push_back({n, 0}); }
  void OnBandages(int32_t n, bool) { bandages.push_back({n, 0}); }
  // Assigns into the same object, because the listeners stay bound to it; a new object would no
  // longer receive anything.
  void Clear() { *this = PickupsSeen(); }
  // Tutorial markers are not bound here: they are announced by the medal manager, not by the
  // shooter, so the test that needs them adds that listener itself.
  static void Listen(PlayerShooter& shooter, const std::shared_ptr<PickupsSeen>& seen) {
    using VelmorFW::EventDriven::Bind;
    shooter.SocketO_PickupCash.AddListener(Bind<&PickupsSeen::OnCash>(seen));
    shooter.SocketO_PickupRockets.AddListener(Bind<&PickupsSeen::OnRockets>(seen));
    shooter.SocketO_PickupGrenades.AddListener(Bind<&PickupsSeen::OnGrenades>(seen));
    shooter.SocketO_PickupTicket.AddListener(Bind<&PickupsSeen::OnTicket>(seen));
    shooter.SocketO_PickupHealthKits.AddListener(Bind<&PickupsSeen::OnHealthKits>(seen));
    shooter.SocketO_PickupFinders.AddListener(Bind<&PickupsSeen::OnFinders>(seen));
    shooter.SocketO_PickupBandages.AddListener(Bind<&PickupsSeen::OnBandages>(seen));
  }
};

// A hit collects the pickup whose tag it struck, with the value its root's pickup carries, and
// shows its medal (a health pack's with the health as its score, the rockets' with their count,
// the cash's with the cash, which the battle's farmed cash takes); a tutorial marker is hidden
// and tells the tutorial its direction. A tag no pickup has collects nothing, even one that
// starts as a pickup's does.
TEST_F(PlayerShooterTest, AHitOnAPickupTagCollectsItsRootsValueAndShowsItsMedal) {
  using VelmorFW::EventDriven::Bind;
  using Medal = Korvane::ConfigData::Enums::MedalType;
  config->MedalConfig = New<BM::MedalConfig>(NewList<Ref<BM::D_Medal>>({}), nullptr);
  for (Medal m : {Medal::PickHealthKit, Medal::PickupRocket, Medal::PickFarmCash})
    config->MedalConfig->medalConfig->push_back(New<BM::D_Medal>(static_cast<uint8_t>(m), "medal", 0, 0, 0, 0, 0));
  Ref<UIBattleMedalManager> medals = GameObject::Create("Medals")->AddComponent<UIBattleMedalManager>();
  Ref<LocalPlayer> rig = MakeRig();
  auto seen = std::make_shared<PickupsSeen>();
  PickupsSeen::Listen(*rig->PlayerShooter, seen);
  medals->SocketO_PickupItemInTut.AddListener(Bind<&PickupsSeen::OnTutorial>(seen));
  const struct {
    const char* tag;
    // Empty for tags that must not queue a medal, which includes the tutorial markers although
    // they do get collected.
    std::optional<Medal> medal;
    int32_t cash, rockets, tutorial;
    bool kept;  // the pickup's object stays active
  } rows[] = {{"bonuscash", Medal::PickFarmCash, 30, 0, 0, false},
              {"bonushp", Medal::PickHealthKit, 0, 0, 0, false},
              {"bonusrocket", Medal::PickupRocket, 0, 30, 0, false},
              {"lightning1", std::nullopt, 0, 0, 1, false},
              {"lightning2", std::nullopt, 0, 0, -1, false},
              {"bonus", std::nullopt, 0, 0, 0, true},
              {"cash", std::nullopt, 0, 0, 0, true},
              {"lightning", std::nullopt, 0, 0, 0, true},
              {"Untagged", std::nullopt, 0, 0, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    Ref<GameObject> crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 1, 8});
    // The value sits on the root, while the tag and collider sit on the child lid, so a hit has to
    // find its way from the lid up to the crate to report 30.
    crate->AddComponent<ObjectPool_Pickup>()->CustomValue = 30;
    Ref<GameObject> lid = GameObject::Create("Lid", crate->GetTransform());
    lid->GetTransform()->SetLocalPosition({0, 0.5f, 0});
    lid->SetLayer(9);
    lid->SetTag(row.tag);
    lid->AddComponent<SphereCollider>()->SetRadius(0.4f);
    seen->Clear();
    // The manager lives through all rows and keeps counting, so each row compares with the numbers
    // from before its own shot.
    const size_t queued = medals->QueuedMedals();
    const int32_t farmed = medals->GetFarmCash();
    AimAt(rig, lid->GetTransform()->Position());
    rig->PlayerShooter->Fire(0, weapon, false, 1);
    // A zero in the row means that no message may arrive at all, not a message with the value 0.
    EXPECT_EQ(seen->cash, row.cash ? std::vector<int32_t>{row.cash} : std::vector<int32_t>{});
    EXPECT_EQ(seen->rockets, row.rockets ? std::vector<int32_t>{row.rockets} : std::vector<int32_t>{});
    EXPECT_EQ(seen->tutorial, row.tutorial ? std::vector<int32_t>{row.tutorial} : std::vector<int32_t>{});
    EXPECT_EQ(medals->QueuedMedals(), queued + (row.medal ? 1 : 0));
    EXPECT_EQ(medals->GetFarmCash(), farmed + row.cash);
    if (row.medal) {
      Ref<BM::D_Medal> tally;
      // Looks up the medal's entry by its id; the entry must be there before its count can be
      // read.
      for (const Ref<BM::D_Medal>& m : *medals->myMedals())
        if (m->Id == static_cast<uint8_t>(*row.medal)) tally = m;
      ASSERT_TRUE(tally);
      // Each medal belongs to exactly one row, so its count is 1 even though the list is kept
      // across rows.
      EXPECT_EQ(tally->Count, 1);
    }
    EXPECT_EQ(crate->ActiveSelf(), row.kept);
    // Crates that were not collected are still active and would stand in the way of the next row's
    // shot.
    Destroy(crate);
    engine.Step();
  }
}

// What the drop manager hands out without a shot reaches the shooter's messages as the shot
// pickups do: ammunition by its id, boosters by their kind, tickets, rewards picked up at once.
TEST_F(PlayerShooterTest, TheDropManagersPickupsReachTheShootersMessages) {
  // Created before the rig, so the drop manager already exists when the shooter starts up.
  Ref<BoosterDropManager> drops = GameObject::Create("Drops")->AddComponent<BoosterDropManager>();
  Ref<LocalPlayer> rig = MakeRig();
  auto seen = std::make_shared<PickupsSeen>();
  PickupsSeen::Listen(*rig->PlayerShooter, seen);
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  // Each row names one message and everything the shooter may pass on for it. Ammunition with id
  // 25 arrives as rockets and id 7 as grenades; booster kinds 2, 3 and 5 arrive as health kits,
  // finders and bandages, while kind 4 reaches none of these lists.
  const struct {
    const char* name;
    // Kept as a function so that it runs only after the lists have been cleared for its row.
    std::function<void()> publish;
    std::vector<int32_t> rockets, grenades;
    Pairs tickets, healthKits, finders, bandages;
  } rows[] = {
      {"rocket ammunition", [&] { drops->PickupAmmo.Publish(25, 4); }, {4}, {}, {}, {}, {}, {}},
      {"other ammunition", [&] { drops->PickupAmmo.Publish(7, 4); }, {}, {4}, {}, {}, {}, {}},
      {"health kits", [&] { drops->PickupBooster.Publish(2, 2); }, {}, {}, {}, {{2, 0}}, {}, {}},
      {"finders", [&] { drops->PickupBooster.Publish(3, 1); }, {}, {}, {}, {}, {{1, 0}}, {}},
      {"bandages", [&] { drops->PickupBooster.Publish(5, 3); }, {}, {}, {}, {}, {}, {{3, 0}}},
      {"a double reward", [&] { drops->PickupBooster.Publish(4, 1); }, {}, {}, {}, {}, {}, {}},
      {"a ticket", [&] { drops->PickupTicket.Publish(6, 2); }, {}, {}, {{6, 2}}, {}, {}, {}},
      {"rockets picked up at once",
       [&] { drops->AutoPickup.Publish(Str("bonusrocket"), nullptr, 3); },
       {3},
       {},
       {},
       {},
       {},
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    seen->Clear();
    row.publish();
    // All six lists are compared in every row, so a message that also ends up in a wrong list
    // fails too.
    EXPECT_EQ(seen->rockets, row.rockets);
    EXPECT_EQ(seen->grenades, row.grenades);
    EXPECT_EQ(seen->tickets, row.tickets);
    EXPECT_EQ(seen->healthKits, row.healthKits);
    EXPECT_EQ(seen->finders, row.finders);
    EXPECT_EQ(seen->bandages, row.bandages);
  }
  // A disabled shooter hears nothing more.
  rig->PlayerShooter->SetEnabled(false);
  seen->Clear();
  // The same message as in the first row, where it arrived as 4 rockets, so an empty list now is
  // due to the disabled shooter.
  drops->PickupAmmo.Publish(25, 4);
  EXPECT_TRUE(seen->rockets.empty());
}

}  // namespace
}  // namespace battle_test
