// The damage layer on the fixed frame clock: the hit flash and its arrow, the low-health warning,
// the slow, poison and pickup icons with their countdowns, the icon look-up the enemy markers use,
// the floating damage numbers, and the layer linked to the player's hits in a real battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDamageEffect.h"
#include "battle/player/UIItemLoading.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class DamageEffectTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    screen = RectTransform::Create("BattleScreen", nullptr);
    effect = UIDamageEffect::CreatePanel(screen->GetTransform());
    engine.Step();
  }
  bool IconOn(size_t slot) const { return effect->uiTakeSkillInfos[slot]->GetGameObject()->ActiveSelf(); }
  float IconFill(size_t slot) const { return effect->uiTakeSkillInfos[slot]->sp_ItemLoading->FillAmount(); }

  Ref<GameObject> screen;
  Ref<UIDamageEffect> effect;
};

TEST_F(DamageEffectTest, TheWarningComesAtThirtyPercentHealth) {
  const std::pair<float, bool> cases[] = {{0.31f, false}, {0.3f, true}, {0.1f, true}, {1, false}};
  for (auto [health, low] : cases) {
    effect->SocketO_HealthVal.Call(health);
    EXPECT_EQ(effect->lowHPWarning->ActiveSelf(), low) << health;
    EXPECT_EQ(effect->_lowHealthEff->GetGameObject()->ActiveSelf(), low) << health;
    EXPECT_FLOAT_EQ(effect->currentHp, health);
  }
}

TEST_F(DamageEffectTest, AHitFlashesUpAndDownAndPointsTheArrowAtTheShooter) {
  effect->SpeedFlash = 4;
  Ref<GameObject> player = GameObject::Create("Player");
  Ref<GameObject> shooter = GameObject::Create("Shooter");
  shooter->GetTransform()->SetPosition({-5, 0, 0});
  EXPECT_FALSE(effect->GetActive());
  effect->SocketO_PlayerBeShot.Call(player->GetTransform(), shooter->GetTransform());
  EXPECT_TRUE(effect->GetActive());
  // A player looking along +z hit from its left: the arrow turns a quarter counter-clockwise.
  EXPECT_NEAR(effect->Direction->LocalEulerAngles().z, 90, 1e-3f);
  // Rising at 4 a second: full after 15 frames, then falling back to nothing in about 15 more.
  engine.RunFrames(6);
  EXPECT_NEAR(effect->ImageDamageEffects[0]->color.a, 0.4f, 1e-4f);
  engine.RunFrames(9);
  EXPECT_FLOAT_EQ(effect->_alpha, 1);
  EXPECT_FALSE(effect->_isUp);
  engine.RunFrames(14);
  EXPECT_TRUE(effect->_isFlash);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(effect->ImageDamageEffects[1]->color.a, 0);
  EXPECT_FALSE(effect->_isFlash);
  EXPECT_TRUE(effect->_isUp);
  // Without the shooter the flash still comes; the arrow stays.
  effect->SocketO_PlayerBeShot.Call(player->GetTransform(), nullptr);
  EXPECT_TRUE(effect->_isFlash);
  EXPECT_NEAR(effect->Direction->LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(DamageEffectTest, SlowsAndPoisonsTakeTheirSlotPairsAndCountDown) {
  // A slow without a speed drop: slot 0, then its pair 3 while 0 runs, then a second countdown
  // on 3 while both run.
  effect->SocketO_TakeSlow.Call(0, 2);
  EXPECT_TRUE(IconOn(0));
  EXPECT_FALSE(IconOn(3));
  effect->SocketO_TakeSlow.Call(0, 4);
  EXPECT_TRUE(IconOn(3));
  effect->SocketO_TakeSlow.Call(0, 4);
  RunSeconds(1);
  EXPECT_NEAR(IconFill(0), 0.5f, 0.02f);
  EXPECT_NEAR(IconFill(3), 0.5f, 0.03f) << "two countdowns of 4 s lower one fill";
  RunSeconds(1.05f);
  EXPECT_FALSE(IconOn(0)) << "its countdown switches it off";
  EXPECT_FALSE(IconOn(3));
  // With a speed drop the slow takes slots 1 and 4, a poison 2 and 5.
  effect->SocketO_TakeSlow.Call(0.5f, 3);
  effect->SocketO_TakePoison.Call(1, 1, 3);
  EXPECT_TRUE(IconOn(1));
  EXPECT_TRUE(IconOn(2));
  EXPECT_FALSE(IconOn(0));
  // Death stops the icons at once.
  effect->SocketO_LocalPlayerDead.Call(true);
  EXPECT_FALSE(IconOn(1));
  EXPECT_FALSE(IconOn(2));
  EXPECT_FALSE(effect->GetActive());
}

TEST_F(DamageEffectTest, APickupRestartsOnItsOwnIconAndOutlivesDeath) {
  const auto& icons = effect->uiGetSkillInfos;
  effect->SocketO_PickupHealthWithTime.Call(100, 4);
  ASSERT_TRUE(icons[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(icons[0]->EqualSource(effect->skillSources[4]));
  RunSeconds(2);
  effect->SocketO_PickupHealthWithTime.Call(100, 4);
  EXPECT_FALSE(icons[1]->GetGameObject()->ActiveSelf()) << "the same icon restarts";
  EXPECT_FLOAT_EQ(icons[0]->sp_ItemLoading->FillAmount(), 1);
  effect->SocketO_PickupBodyArmorWithTime.Call(50, 2);
  EXPECT_TRUE(icons[1]->EqualSource(effect->skillSources[5]));
  // Both icons busy: a zoom pickup shows nothing.
  effect->SocketO_PickupZoomXWithTime.Call(2, 5);
  EXPECT_FALSE(icons[0]->EqualSource(effect->skillSources[3]));
  EXPECT_FALSE(icons[1]->EqualSource(effect->skillSources[3]));
  effect->SocketO_LocalPlayerDead.Call(true);
  RunSeconds(2.1f);
  EXPECT_FALSE(icons[1]->GetGameObject()->ActiveSelf()) << "the armour's 2 s ended";
  EXPECT_TRUE(icons[0]->GetGameObject()->ActiveSelf()) << "the health countdown goes on after death";
  RunSeconds(2);
  EXPECT_FALSE(icons[0]->GetGameObject()->ActiveSelf());
}

TEST_F(DamageEffectTest, EnemyMarkersBorrowThePoisonAndSlowIcons) {
  const std::tuple<EffectSkillType, float, size_t> cases[] = {
      {EffectSkillType::Poison, 0, 0}, {EffectSkillType::Slow, 0, 1}, {EffectSkillType::Slow, 0.3f, 2}};
  for (auto [type, arg, source] : cases)
    EXPECT_EQ(effect->SocketO_GetSourceByType.Call(type, arg), effect->skillSources[source]) << source;
  EXPECT_EQ(effect->SocketO_GetSourceByType.Call(static_cast<EffectSkillType>(7), 0), nullptr);
}

TEST_F(DamageEffectTest, DamageNumbersShowAtLeastOneAndFade) {
  Ref<GameObject> eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  Ref<GameObject> canvas = RectTransform::Create("DamageCanvas", screen->GetTransform());
  canvas->GetTransform().As<RectTransform>()->SetSizeDelta({1920, 1080});
  canvas->SetActive(false);
  auto render = canvas->AddComponent<UIDamageRender>();
  render->canvasDamage = canvas->GetTransform().As<RectTransform>();
  auto text = RectTransform::Create("number", canvas->GetTransform())->AddComponent<Text>();
  render->DamageRenderers = {text};
  render->velocityOverLifetime = AnimationCurve({{0, 10}, {1, 10}});
  canvas->SetActive(true);
  engine.Step();
  EXPECT_FLOAT_EQ(text->color.a, 0);
  Ref<GameObject> target = GameObject::Create("Target");
  target->GetTransform()->SetPosition({0, 0, 10});
  // One text: every call reuses it.
  for (auto [amount, shown] : {std::pair<float, const char*>{0.4f, "1"}, {12.5f, "12.5"}, {40, "40"}}) {
    render->SocketO_DamageRender.Call(target->GetTransform(), amount);
    EXPECT_EQ(text->GetText().ValueOr(""), shown) << amount;
  }
  const Vector2 start = text->GetTransform().As<RectTransform>()->AnchoredPosition();
  engine.Step();
  EXPECT_LT(text->color.a, 1);
  EXPECT_GT(text->GetTransform().As<RectTransform>()->AnchoredPosition().y, start.y) << "it drifts up";
  RunSeconds(1.1f);
  EXPECT_LE(render->CurrentRendererColors[0].a, 0);
}

// In a battle the layer hears the player manager's hits on the local player.
class DamageEffectBattleTest : public BotsFixture {};

TEST_F(DamageEffectBattleTest, TheBattleScreensLayerFlashesOnAHitOnThePlayer) {
  StartBattle();
  Ref<UIDamageEffect> effect = EngineObject::FindObjectOfType<UIDamageEffect>(true);
  ASSERT_TRUE(effect);
  Ref<PlayerManager> players = EngineObject::FindObjectOfType<PlayerManager>(true);
  ASSERT_TRUE(players);
  engine.Step();
  EXPECT_FALSE(effect->_isFlash);
  Ref<GameObject> shooter = GameObject::Create("Shooter");
  players->SocketO_PlayerBeShot.Publish(PlayerManager::myPlayer, shooter->GetTransform());
  EXPECT_TRUE(effect->_isFlash);
  EXPECT_TRUE(effect->GetActive());
}

// The icons a slowed or poisoned enemy's mark shows, and the marks' widget.
struct SkillMarks {
  std::vector<std::shared_ptr<Sprite>> slow, poison;
  void OnSlow(Ref<Transform>, std::shared_ptr<Sprite> icon, int) { slow.push_back(icon); }
  void OnPoison(Ref<Transform>, std::shared_ptr<Sprite> icon, Ref<BM::SkillPoison>) { poison.push_back(icon); }
};

// An enemy whose template carries a skill-effect widget takes the layer's icons for its slow and
// poison marks, and comes back with its widget off; one without a widget has no icons. An enemy's
// weak points show while the player aims.
TEST_F(DamageEffectBattleTest, AMarkedEnemysSlowAndPoisonTakeTheLayersIcons) {
  using VelmorFW::EventDriven::Bind;
  StartBattle();
  engine.Step();
  Ref<UIDamageEffect> effect = EngineObject::FindObjectOfType<UIDamageEffect>(true);
  ASSERT_TRUE(effect);
  Ref<BotManager> manager = Manager();
  // A rifleman template with a widget over his head, as a kind of its own.
  if (!Templates::Contains("Bot/enemy_rifleman_marked"))
    Templates::Register("Bot/enemy_rifleman_marked", [] {
      Ref<GameObject> g = Templates::Instantiate("Bot/enemy_rifleman");
      Ref<UITakeSkillInfo> widget = GameObject::Create("SkillMark", g->GetTransform())->AddComponent<UITakeSkillInfo>();
      g->GetComponent<BotNetwork>()->UITakeSkillInfo = widget;
      return g;
    });
  Ref<BM::EnemyStats> markedKind = FixtureRifleman();
  markedKind->Id = 13;
  markedKind->Model = "enemy_rifleman_marked";
  config->BotStats->push_back(markedKind);
  Ref<BotNetwork> bot = SpawnOne(manager, 13, {0, 0, 30});
  Ref<BotNetwork> unmarked = SpawnOne(manager, 11, {4, 0, 30});
  ASSERT_TRUE(bot && bot->UITakeSkillInfo);
  ASSERT_FALSE(unmarked->UITakeSkillInfo);
  auto marks = std::make_shared<SkillMarks>();
  manager->SocketO_BotTakeSkill.AddListener(Bind<&SkillMarks::OnSlow>(marks));
  manager->SocketO_BotTakePoison.AddListener(Bind<&SkillMarks::OnPoison>(marks));
  for (float down : {0.0f, 0.4f}) bot->BotTakeSlow(New<BM::SkillSlow>(down, 3.0f));
  auto poison = New<BM::SkillPoison>();
  poison->Time = 1;
  bot->BotTakePoison(poison, nullptr);
  unmarked->BotTakeSlow(New<BM::SkillSlow>(0.4f, 3.0f));
  EXPECT_EQ(marks->slow,
            (std::vector<std::shared_ptr<Sprite>>{effect->skillSources[1], effect->skillSources[2], nullptr}));
  EXPECT_EQ(marks->poison, (std::vector<std::shared_ptr<Sprite>>{effect->skillSources[0]}));
  bot->UITakeSkillInfo->GetGameObject()->SetActive(true);
  manager->Respawn(bot);
  EXPECT_FALSE(bot->UITakeSkillInfo->GetGameObject()->ActiveSelf()) << "a bot comes back without its marks";

  // The weak points' meshes show only through the scope. The bot has had its first frame, as any
  // bot has by the time the player aims at it.
  Ref<MeshRenderer> mesh = GameObject::Create("WeakMesh", bot->GetTransform())->AddComponent<MeshRenderer>();
  mesh->SetEnabled(false);
  bot->health->MeshRenderers = {mesh};
  engine.Step();
  Ref<UIControl> controls = EngineObject::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(controls);
  controls->SocketO_Aim.Publish(true);
  EXPECT_TRUE(mesh->Enabled());
  controls->SocketO_Aim.Publish(false);
  EXPECT_FALSE(mesh->Enabled());
}

}  // namespace
}  // namespace battle_test
