// Blasts through real overlap queries: the ring table at its edges, one hit per enemy however
// many of its colliders lie inside, the enemies' blast that resolves a frame later where it
// stands then, who a blast may hurt, the bonus effects' damage factors, and the bomber whose death
// blows up around it.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/player/CameraShake.h"
#include "battle/projectile/RocketEffect.h"

namespace battle_test {
namespace {

using ProjectileExplosionTest = ProjectileFixture;

constexpr float kHead = 1.65f;  // the soldier's first collider, which an enemy's damage is measured at

TEST_F(ProjectileExplosionTest, ThePlayersBlastFallsOffOverItsRings) {
  // Base 100, rings of radius 2 (+50) and 6 (+0) scaled by 1.5 into a search of 9: inside the
  // first ring the full damage and bonus, in the outer ring a linear fall-off to 0 at its edge,
  // beyond every ring but inside the search the base damage, beyond the search nothing.
  struct Row {
    Vector3 offset;  // from the centre, along the axes so that the distances are exact
    int expected;
  };
  const Row rows[] = {{{1, 0, 0}, 150}, {{-3, 0, 0}, 50}, {{0, 0, 6}, 0}, {{0, 0, -8}, 100}, {{9.6f, 0, 0}, 0}};
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  const Vector3 center{0, kHead, 40};
  std::vector<Ref<BotNetwork>> bots;
  for (const Row& r : rows) bots.push_back(Bot(manager, center + r.offset - Vector3{0, kHead, 0}));
  Ref<GameObject> copy = Take(ProjectileTemplates::kRocketExplosion);
  copy->GetTransform()->SetPosition(center);
  Ref<explosionForce> blast = copy->GetComponent<explosionForce>();
  blast->SetWeapon(launcher);
  blast->SetData(Rings({Ring(2, 50), Ring(6, 0)}), 1.5f, {}, {});
  blast->SetShooter(true, 1, 0, ::EffectType::None);
  blast->SetWeaponDamage(100);
  EXPECT_FLOAT_EQ(blast->radius, 9);
  auto sink = StartTrace();
  blast->Init();
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(rows[i].offset.Magnitude());
    EXPECT_EQ(bots[i]->GetTransform()->Find("Head")->Position(), center + rows[i].offset);
    EXPECT_EQ(1000 - bots[i]->Health, rows[i].expected);
  }
  // Each bot's head and body both lie in the search, yet each enemy takes one hit.
  EXPECT_EQ(Events(sink, "hit").size(), 3u);
  (void)rig;
}

// A bonus rocket's blast with an effect table takes its effect's damage factor, except a frozen
// one on the armoured tank that frost does not weaken; without a table the damage stands.
TEST_F(ProjectileExplosionTest, ABonusRocketsBlastTakesItsEffectsDamageFactor) {
  auto table = std::make_shared<RocketEffect>();
  table->rocketEffectDatas = {{::EffectType::Flame, nullptr, Color::White(), 1.5f, 0, 0, 1},
                              {::EffectType::Frozen, nullptr, Color::White(), 2, 0, 0, 1}};
  struct Row {
    const char* name;
    bool withTable;
    ::EffectType effect;
    const char* model;
    int expected;
  };
  const Row rows[] = {{"flame", true, ::EffectType::Flame, "enemy_rifleman", 150},
                      {"frozen", true, ::EffectType::Frozen, "enemy_rifleman", 200},
                      {"frozen on the armoured tank", true, ::EffectType::Frozen, "Tank_Panzer-IB", 100},
                      {"no table", false, ::EffectType::Flame, "enemy_rifleman", 100}};
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<BotNetwork> bot = Bot(manager, {0, 0, 40});
    bot->Kind()->Model = r.model;
    Ref<GameObject> copy = Take(ProjectileTemplates::kRocketExplosion);
    copy->GetTransform()->SetPosition({0, kHead, 40});
    Ref<explosionForce> blast = copy->GetComponent<explosionForce>();
    blast->SetWeapon(launcher);
    blast->SetData(Rings({}), 1, {}, {});
    blast->SetShooter(true, 1, 0, r.effect);
    blast->SetWeaponDamage(100);
    if (r.withTable) blast->rocketEffectData = table;
    blast->Init();
    EXPECT_EQ(1000 - bot->Health, r.expected);
    Destroy(bot->GetGameObject());
    engine.Step();
  }
  (void)rig;
}

TEST_F(ProjectileExplosionTest, AnEnemyBlastResolvesAFrameLaterWhereItStandsThen) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> whereStarted = Bot(manager, {20, 0, 20});
  Ref<BotNetwork> whereMoved = Bot(manager, {-20, 0, 20});
  Ref<GameObject> copy = Take(ProjectileTemplates::kEnemyExplosion);
  copy->GetTransform()->SetPosition({20, kHead, 20});
  copy->GetComponent<ExplosionSetting>()->StartExplosion(80, 4.0f);
  EXPECT_EQ(whereStarted->Health, 1000) << "nothing happens in the frame it starts";
  copy->GetTransform()->SetPosition({-20, kHead, 21});
  engine.Step();
  EXPECT_EQ(whereStarted->Health, 1000);
  EXPECT_EQ(whereMoved->Health, 920) << "the same damage everywhere inside the radius";
  (void)rig;
}

TEST_F(ProjectileExplosionTest, OnlyABlastThatIsNotThePlayersHurtsThePlayer) {
  Ref<LocalPlayer> rig = MakeRig();
  const Vector3 atPlayer = rig->GetTransform()->Position() + Vector3{1, 1, 0};
  // The player's own blast first: it leaves the player whole.
  Ref<GameObject> own = Take(ProjectileTemplates::kRocketExplosion);
  own->GetTransform()->SetPosition(atPlayer);
  Ref<explosionForce> mine = own->GetComponent<explosionForce>();
  mine->SetData(Rings({Ring(3, 0)}), 1, {}, {});
  mine->SetShooter(true, 1, 0, ::EffectType::None);
  mine->SetWeaponDamage(100);
  mine->Init();
  EXPECT_EQ(InfoExtensions::GetHealth(), 1000);
  // An enemy's blast through the battle utilities, set off by a bot of id 5.
  TUtilities::SpawmExplosion(Templates::Get(ProjectileTemplates::kEnemyExplosion), 100, 3, atPlayer, false, 5, false,
                             50, 20, 1);
  engine.Step();
  EXPECT_LT(InfoExtensions::GetHealth(), 1000);
}

TEST_F(ProjectileExplosionTest, AnEnemysRingRadiusIsCutToWholeUnits) {
  // Ring radius 7.9 searches within 7: a bot whose head is 7.5 away is not found.
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Stats(11).RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({Ring(7.9f, 60)});
  Ref<BotNetwork> bomber = Bot(manager, {0, 0, 60});
  Ref<BotNetwork> near = Bot(manager, {6.5f, 0, 30});
  Ref<BotNetwork> far = Bot(manager, {-7.5f, 0, 30});
  TUtilities::SpawmExplosion(Templates::Get(ProjectileTemplates::kEnemyExplosion), bomber, {0, kHead, 30}, 0, true,
                             false, bomber->Id(), 0, 2);
  engine.Step();
  EXPECT_EQ(1000 - near->Health, 120) << "the ring's damage times the multiplier";
  EXPECT_EQ(far->Health, 1000);
  (void)rig;
}

TEST_F(ProjectileExplosionTest, ABomberShotDeadBlowsUpAFrameLaterAroundIt) {
  // The bomber's death blast by its areas, measured from where it fell: a rifleman 2 away takes
  // the inner area's 150, one 5 away 60 x (1 - 5/8), one 9 away is beyond the search; the player
  // 3 away is inside the player's outer area of 4: 60 x (1 - 3/4).
  config->BotStats->push_back(FixtureBomber());
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  const Vector3 at{0, 0, 3};
  Ref<BotNetwork> bomber = SpawnOne(manager, 15, at);
  ASSERT_TRUE(bomber && bomber->explosion) << "the bomber's template carries its blast";
  struct Row {
    Vector3 offset;
    int expected;
  };
  const Row rows[] = {{{2, 0, 0}, 150}, {{-5, 0, 0}, 22}, {{0, 0, 9}, 0}};
  std::vector<Ref<BotNetwork>> bots;
  for (const Row& r : rows) bots.push_back(Bot(manager, at + r.offset));
  auto sink = StartTrace();
  AimAt(rig, bomber->GetTransform()->Find("Body")->Position());
  rig->PlayerShooter->Fire(0, weapon, false, 1);
  ASSERT_TRUE(bomber->Dead);
  EXPECT_TRUE(Events(sink, "explosion").empty()) << "nothing in the frame it died";
  engine.Step();
  ASSERT_EQ(Events(sink, "explosion").size(), 1u);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(rows[i].offset.Magnitude());
    EXPECT_EQ(1000 - bots[i]->Health, rows[i].expected);
  }
  EXPECT_EQ(InfoExtensions::GetHealth(), InfoExtensions::maxHealth - 15);
  engine.Step();
  EXPECT_EQ(Events(sink, "explosion").size(), 1u) << "one death, one blast";
}

TEST_F(ProjectileExplosionTest, ABomberThatStillHasAttacksDiesWithoutABlast) {
  auto stats = FixtureBomber();
  stats->MaxAttack = 2;
  config->BotStats->push_back(stats);
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> bomber = SpawnOne(manager, 15, {0, 0, 3});
  Ref<BotNetwork> near = Bot(manager, {1, 0, 3});
  auto sink = StartTrace();
  bomber->BotTakeDamage(true, 1, 10, false);
  ASSERT_TRUE(bomber->Dead);
  RunSeconds(0.2f);
  EXPECT_TRUE(Events(sink, "explosion").empty());
  EXPECT_EQ(near->Health, 1000);
  (void)rig;
}

TEST_F(ProjectileExplosionTest, ACloseBlastShakesThePlayersView) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<CameraShake> shake = rig->GetGameObject()->GetComponentInChildren<CameraShake>();
  ASSERT_TRUE(shake);
  auto ammo = Rings({Ring(1, 0)});
  ammo->ShakeCamera = true;
  ammo->CameraShakeViolence = 4;
  ammo->MaxDistanceShake = 30;
  for (float distance : {40.0f, 20.0f}) {
    Ref<GameObject> copy = Take(ProjectileTemplates::kRocketExplosion);
    copy->GetTransform()->SetPosition({0, 0, distance});
    Ref<explosionForce> blast = copy->GetComponent<explosionForce>();
    blast->SetData(ammo, 1, {}, {});
    blast->Init();
  }
  EXPECT_EQ(shake->Starts(), 1) << "only the blast within the shake distance";
  EXPECT_FLOAT_EQ(shake->PositionRange().x, 0.25f);
}

}  // namespace
}  // namespace battle_test
