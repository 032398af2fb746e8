// The boss panels in a main-mode battle offline, whose round 1 brings an officer as its boss: the
// warning flashes when it spawns, its name and health bar follow 5.95 s later and track its
// health, and its death hides the bar and shows the "Main Boss" kill banner with the player's
// weapon for 4 s.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIBossWarning.h"
#include "battle/hud/UIKillmarkManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "services/download/AssetsManager.h"

namespace battle_test {
namespace {

// Plays one boss fight through its panels: the test kills bots until the officer appears, then
// follows the warning, the health bar and the kill banner as they show. The steps share one battle
// and one game clock, so later checks rest on the state that earlier ones leave. A separate table
// test covers BossCategory, which turns an enemy's flags into the banner's text and slot.
class BossBannersTest : public ModeFixture {};

TEST_F(BossBannersTest, TheWarningFollowsTheBossAndItsDeathShowsTheKillBanner) {
  CarryMachineGun();
  Ref<GameObject> assets = GameObject::Create("Assets");
  assets->AddComponent<AssetsManager>();
  EngineObject::DontDestroyOnLoad(assets);
  Resources::RegisterSprite("Weapons/Symbol/Weapon1",
                            std::make_shared<Sprite>("Weapons/Symbol/Weapon1", nullptr, Rect(0, 0, 8, 8)));
  StartModeBattle();
  Ref<UIBossWarning> warning = EngineObject::FindObjectOfType<UIBossWarning>(true);
  Ref<UIKillBoss> banner = EngineObject::FindObjectOfType<UIKillBoss>(true);
  Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance();
  ASSERT_TRUE(warning && banner && marks);
  auto bossAlive = [&]() -> Ref<BotNetwork> {
    for (const Ref<BotNetwork>& bot : LiveBots())
      if (bot->Kind() && bot->Kind()->IsBoss) return bot;
    return nullptr;
  };
  // Round 0's riflemen fall; round 1 brings the officer.
  float next = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The boss is looked for before damage is dealt, so this loop leaves the officer unhurt.
        // Until then the first live bot takes 10000 damage, at most once a second of game time.
        if (bossAlive()) return true;
        if (Time::TimeSinceStart() >= next) {
          next = Time::TimeSinceStart() + 1;
          std::vector<Ref<BotNetwork>> live = LiveBots();
          if (!live.empty()) live.front()->BotTakeDamage(true, 1, 10000, false);
        }
        return false;
      },
      120));
  Ref<BotNetwork> boss = bossAlive();
  engine.Step();
  EXPECT_TRUE(warning->BossWarningIconObj->ActiveSelf());
  EXPECT_EQ(warning->boss, boss);
  // Asks for an alpha of 0.3 first, so the value of 1 checked after the wait cannot be just an
  // untouched starting value.
  marks->ShowAlpha(0.3f);
  RunSeconds(UIBossWarning::kFirstWait + UIBossWarning::kWarningSeconds + 0.05f);
  EXPECT_FALSE(warning->BossWarningIconObj->ActiveSelf());
  EXPECT_TRUE(warning->BossHealthBarObj->ActiveSelf());
  EXPECT_EQ(warning->BossNameTxt->GetText(), "Officer");
  EXPECT_EQ(warning->maxHealth, static_cast<float>(boss->Health));
  EXPECT_FLOAT_EQ(warning->HPSliderController->Value(), 1);
  EXPECT_EQ(marks->uiKillMarkCanvasGroup->Alpha(), 1);

  const int32_t full = boss->Health;
  boss->BotTakeDamage(true, 1, full / 2, false);
  // No frame runs after the hit, so the bar has to follow the damage at once. The expected value
  // comes from the health left, not from an assumed half.
  EXPECT_NEAR(warning->HPSliderController->Value(), static_cast<float>(boss->Health) / static_cast<float>(full), 1e-4f);
  ASSERT_FALSE(boss->Dead);

  // The name text's parent is the object checked as shown or hidden; index 0 matches the slot
  // BossCategory gives "Main Boss".
  Ref<GameObject> shown = banner->nameBossTxt[0]->GetTransform()->Parent()->GetGameObject();
  EXPECT_FALSE(shown->ActiveSelf());
  boss->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  EXPECT_FALSE(warning->BossHealthBarObj->ActiveSelf());
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(banner->nameBossTxt[0]->GetText(), "Main Boss");
  EXPECT_EQ(banner->nameBossTxt[1]->GetText(), "Main Boss");
  ASSERT_TRUE(banner->iconWeaponImg->sprite);
  EXPECT_EQ(banner->iconWeaponImg->sprite->name, "Weapons/Symbol/Weapon1");
  RunSeconds(UIKillBoss::kShowSeconds + 0.05f);
  EXPECT_FALSE(shown->ActiveSelf());
  EngineObject::Destroy(assets);
}

TEST(BossCategory, TheFirstFlagSetDecidesTheBanner) {
  namespace M = Korvane::ConfigData::Models;
  struct Case {
    // Member pointers let a row pick its flags. A row naming the same flag twice sets just that
    // one; IsBigBoss with IsSpecialBoss sets two and expects "Big Boss", slot 2.
    bool M::EnemyStats::*a;
    bool M::EnemyStats::*b;
    const char* text;
    int32_t slot;
  } cases[] = {{&M::EnemyStats::IsSubBoss, &M::EnemyStats::IsSubBoss, "Sub Boss", 1},
               {&M::EnemyStats::IsBigBoss, &M::EnemyStats::IsSpecialBoss, "Big Boss", 2},
               {&M::EnemyStats::IsUncannyBoss, &M::EnemyStats::IsUncannyBoss, "Uncanny Boss", 6},
               {&M::EnemyStats::IsBoss, &M::EnemyStats::IsOccultBoss, "Main Boss", 0}};
  for (const Case& c : cases) {
    M::EnemyStats stats;
    stats.*c.a = true;
    stats.*c.b = true;
    BossCategory category = BossCategory::Of(stats);
    EXPECT_EQ(category.text, c.text);
    EXPECT_EQ(category.slot, c.slot);
  }
  // With no flag set there is no banner slot, which is reported as -1.
  EXPECT_EQ(BossCategory::Of(M::EnemyStats()).slot, -1);
}

}  // namespace
}  // namespace battle_test
