// The bonus plane in a main-mode battle on the fixture map: the scene places its manager and HUD,
// the bot manager keeps one plane hidden from the start, the first plane of a round comes at the
// window's start, and shooting it down runs its effect through the battle: the HUD icon, the
// announcement and the tint, the damage numbers, the machine gun's looks and tracers, all back to
// the ordinary ones once the effect's time is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../battle/ModeFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/IconBulletEffect.h"
#include "battle/hud/UIHPDrop.h"
#include "battle/player/BulletTrail.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/ScriptedGunner.h"
#include "battle/pool/ObjectPool.h"
#include "battle/scene/BattleScene.h"
#include "enemies/air/AircraftBulletEffectManager.h"
#include "enemies/air/Aircraft_SkyrookMove.h"
#include "enemies/planes/BonusPlaneScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace enemies_test {
namespace {

using namespace battle_test;

constexpr int32_t kSkyrook = 170;

class BonusBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    auto plane = FixtureRifleman();
    plane->Id = kSkyrook;
    plane->BotName = BonusPlaneScene::kModel;
    plane->Model = BonusPlaneScene::kModel;
    plane->Type = 9;
    plane->health = 100;
    plane->moveSpeed = 0;
    plane->TimeSpawn = 0;
    config->BotStats->push_back(plane);
    Stats(11).health = 1000000;
    // A goal of 60 gives round 0 from 6 to 15 planes; the round does not clear while they come.
    (*Level()->FightRounds)[0]->BotKilled = NewMap<int32_t, int32_t>();
    (*Level()->FightRounds)[0]->BotKilled->Set(0, 60);
    config->FeatureConfig->UseUIHPDrop = true;
    CarryMachineGun();
    BattleScene::Register();
    BonusPlaneScene::Register();
  }

  std::vector<Ref<BotNetwork>> Planes() const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == kSkyrook) out.push_back(b);
    return out;
  }
  std::vector<Ref<BotNetwork>> Riflemen() const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == 11) out.push_back(b);
    return out;
  }
  Ref<LocalMachine> Gun() const {
    Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
    return rig && rig->PlayerInventory ? rig->PlayerInventory->currentWeapon.As<LocalMachine>() : nullptr;
  }
  // Which of `looks` are shown.
  static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& looks) {
    std::vector<bool> out;
    for (const Ref<GameObject>& look : looks) out.push_back(look && look->ActiveSelf());
    return out;
  }
  // The names of the tracers in flight.
  static std::vector<std::string> Tracers() {
    std::vector<std::string> out;
    for (const Ref<BulletTrail>& t : EngineObject::FindObjectsOfType<BulletTrail>())
      out.push_back(t->GetGameObject()->Name());
    return out;
  }
  static bool AnyNamed(const std::vector<std::string>& names, const std::string& part) {
    for (const std::string& n : names)
      if (n.find(part) != std::string::npos) return true;
    return false;
  }
  // Hits the first live rifleman `hits` times for `damage`, one a frame; the numbers shown.
  int32_t HitRifleman(const Ref<UIHPDrop>& drops, int hits, int damage) {
    const int32_t before = drops->Count();
    for (int i = 0; i < hits; ++i) {
      std::vector<Ref<BotNetwork>> live = Riflemen();
      if (live.empty()) break;
      live.front()->BotTakeDamage(true, 1, damage, true);
      engine.Step();
    }
    return drops->Count() - before;
  }
};

TEST_F(BonusBattleTest, APlaneComesAtTheRoundsWindowAndItsDowningRunsItsEffectThroughTheBattle) {
  StartModeBattle();
  engine.Step();
  Ref<AircraftBulletEffectManager> bonus = AircraftBulletEffectManager::Instance();
  ASSERT_TRUE(bonus);
  ASSERT_EQ(bonus->bulletEffectIcon.size(), 3u);
  // One plane waits hidden from the start, ready for reuse.
  Ref<BotNetwork> waiting;
  for (const Ref<BotNetwork>& b : Manager()->BotHides)
    if (b && b->Kind() && b->Kind()->Id == kSkyrook) waiting = b;
  ASSERT_TRUE(waiting);
  EXPECT_FALSE(waiting->GetGameObject()->ActiveSelf());
  EXPECT_EQ(bonus->show, 0);

  // The gun shows its ordinary look 0.3 s after it is drawn.
  ASSERT_TRUE(RunUntil([&] { return Gun() != nullptr; }, 2));
  Ref<LocalMachine> gun = Gun();
  RunSeconds(0.4f);
  EXPECT_EQ(Shown(gun->EffectOnGunList), (std::vector<bool>{true, false, false, false}));

  // The first plane of round 0 comes 20 s into the round: the one that waited.
  ASSERT_TRUE(RunUntil([&] { return !recorder->newRounds.empty(); }, 30));
  const float roundStart = recorder->newRounds.front().second;
  ASSERT_TRUE(RunUntil([&] { return !Planes().empty(); }, 25));
  EXPECT_NEAR(Time::TimeSinceStart() - roundStart, 20, 0.1f);
  Ref<BotNetwork> bot = Planes().front();
  EXPECT_EQ(bot.Get(), waiting.Get());
  EXPECT_EQ(bonus->show, 1);
  EXPECT_EQ(bonus->canvasGroup->Alpha(), 1);

  Ref<UIHPDrop> drops = EngineObject::FindObjectOfType<UIHPDrop>(true);
  ASSERT_TRUE(drops);
  ASSERT_FALSE(drops->TextPool.empty());
  ASSERT_FALSE(Riflemen().empty());

  // Shot down, it grants Break for the effect time.
  RunSeconds(1);
  bot->GetComponent<Aircraft_SkyrookMove>()->bulletEffect = BulletEffect::Break;
  bot->BotTakeDamage(true, 1, 10000, false);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Break);
  EXPECT_EQ(bonus->kill, 1);
  const float effectStart = Time::TimeSinceStart();
  EXPECT_EQ(bonus->bulletEffectIcon[0]->canvasGroup->Alpha(), 1);
  EXPECT_EQ(bonus->bulletEffectIcon[1]->canvasGroup->Alpha(), 0);
  EXPECT_EQ(Shown(bonus->bulletEffectIconMain), (std::vector<bool>{true, false, false}));
  ASSERT_TRUE(bonus->currentColor);
  EXPECT_TRUE(bonus->currentColor->ActiveSelf());
  EXPECT_EQ(Shown(gun->EffectOnGunList), (std::vector<bool>{false, true, false, false}));

  // Every hit shows its damage; a critical one in bold, once.
  EXPECT_EQ(HitRifleman(drops, 10, 57), 10);
  const TextForm& plain = drops->TextPool[static_cast<size_t>(drops->Count()) % drops->TextPool.size()];
  EXPECT_EQ(plain.TextHP->GetText(), "57");
  EXPECT_EQ(plain.TextHP->fontStyle, FontStyle::Normal);
  bonus->isMutipleDamage = true;
  EXPECT_EQ(HitRifleman(drops, 1, 74), 1);
  const TextForm& bold = drops->TextPool[static_cast<size_t>(drops->Count()) % drops->TextPool.size()];
  EXPECT_EQ(bold.TextHP->GetText(), "74");
  EXPECT_EQ(bold.TextHP->fontStyle, FontStyle::Bold);
  EXPECT_FALSE(bonus->isMutipleDamage);

  // The announcement goes after 3 s, the effect stays.
  RunSeconds(effectStart + 3.1f - Time::TimeSinceStart());
  EXPECT_EQ(Shown(bonus->bulletEffectIconMain), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Break);

  // The gun fires the effect's muzzle fire and tracers.
  Ref<ScriptedGunner> gunner = PlayerManager::_localPlayer->GetGameObject()->AddComponent<ScriptedGunner>();
  gunner->Configure(7, 0, false);
  ASSERT_TRUE(RunUntil([&] { return AnyNamed(Tracers(), "Break"); }, 4));
  EXPECT_EQ(Shown(gun->FireEffectList), (std::vector<bool>{false, true, false, false}));
  EXPECT_FALSE(gun->startFireEffect->ActiveSelf());

  // The effect ends after its time: the looks, the numbers and the HUD return to the ordinary.
  RunSeconds(effectStart + bonus->effectTime - 0.1f - Time::TimeSinceStart());
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Break);
  RunSeconds(0.3f);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::None);
  EXPECT_FALSE(bonus->currentColor->ActiveSelf());
  EXPECT_EQ(bonus->bulletEffectIcon[0]->canvasGroup->Alpha(), 0);
  EXPECT_EQ(Shown(gun->EffectOnGunList), (std::vector<bool>{false, false, false, false}));
  ASSERT_TRUE(RunUntil([&] { return !AnyNamed(Tracers(), "Break"); }, 6));
  ASSERT_TRUE(RunUntil([&] { return gun->FireEffectList[0]->ActiveSelf(); }, 4));
  EXPECT_EQ(Shown(gun->FireEffectList), (std::vector<bool>{true, false, false, false}));
  Destroy(gunner);
  engine.Step();
  const int32_t shown = HitRifleman(drops, 200, 57);
  EXPECT_GT(shown, 200 / 5 - 20);
  EXPECT_LT(shown, 200 / 5 + 20);
  const TextForm& after = drops->TextPool[static_cast<size_t>(drops->Count()) % drops->TextPool.size()];
  EXPECT_EQ(after.TextHP->GetText(), "");
}

// The statistics may file the bonus plane under any kind: the scene's manager sends the one
// named by its template, and the bot manager keeps that one waiting.
TEST_F(BonusBattleTest, TheManagerSendsTheKindTheStatisticsGiveTheBonusPlanesTemplate) {
  constexpr int32_t kFiledAs = 1138;
  for (const Ref<BM::EnemyStats>& s : *config->BotStats)
    if (s && s->Id == kSkyrook) s->Id = kFiledAs;
  StartModeBattle();
  engine.Step();
  Ref<AircraftBulletEffectManager> bonus = AircraftBulletEffectManager::Instance();
  ASSERT_TRUE(bonus);
  EXPECT_EQ(bonus->aircraftID, kFiledAs);
  bool waiting = false;
  for (const Ref<BotNetwork>& b : Manager()->BotHides)
    waiting = waiting || (b && b->Kind() && b->Kind()->Id == kFiledAs);
  EXPECT_TRUE(waiting);
}

TEST_F(BonusBattleTest, ABattleWithoutTheMainModeHasNoBonusPlanes) {
  mainMode = false;
  StartBattle();
  engine.Step();
  engine.Step();
  EXPECT_FALSE(AircraftBulletEffectManager::Instance());
  for (const Ref<BotNetwork>& b : Manager()->BotHides) EXPECT_NE(b->Kind()->Id, kSkyrook);
  RunSeconds(25);
  EXPECT_TRUE(Planes().empty());
}

// ---- the machine guns' tracers under an effect

class EffectTracerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    for (const char* name : {"TracerPlain", "TracerBreak", "TracerElectric", "TracerFire"}) {
      Ref<GameObject> t = GameObject::Create(name);
      t->AddComponent<BulletTrail>();
      t->SetActive(false);
      tracers.push_back(t);
    }
    lineprefab = GameObject::Create("TracerLine");
    lineprefab->AddComponent<BulletTrail>();
    lineprefab->SetActive(false);
    bonus = GameObject::Create("BonusPlanes")->AddComponent<AircraftBulletEffectManager>();
  }
  // The name of the tracer `gun` draws, or "" for none.
  static std::string Drawn(LocalMachine& gun) {
    gun.DrawBulletTrail({0, 0, 50});
    std::string name;
    for (const Ref<BulletTrail>& t : EngineObject::FindObjectsOfType<BulletTrail>()) {
      name = t->GetGameObject()->Name();
      Destroy(t->GetGameObject());
    }
    return name;
  }

  std::vector<Ref<GameObject>> tracers;
  Ref<GameObject> lineprefab;
  Ref<AircraftBulletEffectManager> bonus;
};

TEST_F(EffectTracerTest, AGunTakesTheRunningEffectsTracerAndOnlyTheSingleMuzzleOneNeedsItsOwnLine) {
  enum class Kind { Machine, Twin, MultiBarrel };
  struct Case {
    const char* name;
    Kind kind;
    bool line;
    size_t looks;  // how many effect tracers the gun lists
    BulletEffect effect;
    bool manager;
    const char* expected;  // a part of the tracer's name, "" for none
  };
  const Case cases[] = {
      {"no effect: the ordinary entry", Kind::Machine, true, 4, BulletEffect::None, true, "TracerPlain"},
      {"fire", Kind::Machine, true, 4, BulletEffect::Fire, true, "TracerFire"},
      {"an effect past the list: its own line", Kind::Machine, true, 2, BulletEffect::Fire, true, "TracerLine"},
      {"no manager: its own line", Kind::Machine, true, 4, BulletEffect::Break, false, "TracerLine"},
      {"a single muzzle without its line draws none", Kind::Machine, false, 4, BulletEffect::Fire, true, ""},
      {"twin muzzles without a line: the effect's", Kind::Twin, false, 4, BulletEffect::Electric, true,
       "TracerElectric"},
      {"twin muzzles, no line, no manager: none", Kind::Twin, false, 4, BulletEffect::Fire, false, ""},
      {"multi-barrel without a line: the effect's", Kind::MultiBarrel, false, 4, BulletEffect::Break, true,
       "TracerBreak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bonus->GetGameObject()->SetActive(c.manager);
    bonus->CurrentEffect = c.effect;
    Ref<GameObject> object = GameObject::Create("Gun");
    object->SetActive(false);
    Ref<Transform> muzzle = GameObject::Create("Muzzle", object->GetTransform())->GetTransform();
    Ref<LocalMachine> gun;
    if (c.kind == Kind::Machine) {
      gun = object->AddComponent<LocalMachine>();
    } else if (c.kind == Kind::Twin) {
      Ref<LocalMachine2> twin = object->AddComponent<LocalMachine2>();
      twin->muzzles2 = {muzzle, muzzle};
      gun = twin;
    } else {
      Ref<LocalMiniGun2> multi = object->AddComponent<LocalMiniGun2>();
      multi->muzzles2 = {muzzle};
      gun = multi;
    }
    gun->muzzle = muzzle;
    if (c.line) gun->lineprefab = lineprefab;
    gun->EffectBullet.assign(tracers.begin(), tracers.begin() + static_cast<std::ptrdiff_t>(c.looks));
    const std::string drawn = Drawn(*gun);
    if (*c.expected == 0)
      EXPECT_EQ(drawn, "");
    else
      EXPECT_NE(drawn.find(c.expected), std::string::npos) << drawn;
    Destroy(object);
    engine.Step();
  }
}

}  // namespace
}  // namespace enemies_test
