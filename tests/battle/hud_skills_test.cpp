// The weapon skills bar on the fixed frame clock: a weapon's skills lay out the toggles, medals
// add charges, an armed skill swaps the fire picture and spends one charge for each shot answer
// that carries its effect, the last charge disarms it, a thermal skill only reports its switch,
// an explosion skill asks for the weapon button, and pickups show their effect objects.
#include <gtest/gtest.h>

#include <string>

#include "BotsFixture.h"
#include "battle/hud/UISkill.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UiDriver.h"

namespace battle_test {
namespace {

using SkillType = UISkill::SkillType;
namespace M = Korvane::ConfigData::Models;

// The fixture builds a skills bar by hand, activates it and then sends it a weapon's skill config
// through one of its sockets, which lays out the toggles. From there a test gives charges through
// the add socket, arms a skill by switching its toggle with the UI driver, and asks the effect
// sockets what a shot would get. The answers, the charges left, the pictures and the toggle state
// show what the bar did. SwitchLog collects the two events the bar sends outwards, the thermal
// switch and the weapon button request.
struct SwitchLog {
  std::vector<bool> thermal;
  int weaponClicks = 0;
  void OnThermal(bool on) { thermal.push_back(on); }
  void OnWeapon() { ++weaponClicks; }
};

// A level whose effects are `effects`, in order.
Ref<M::WeaponSkillRequire> SkillLevel(std::vector<Ref<M::SkillEffect>> effects) {
  // A level built from no effects still has a list, only an empty one; the thermal skill below
  // uses such levels because its work does not come from effects.
  auto level = New<M::WeaponSkillRequire>();
  level->SkillEffects = NewList<Ref<M::SkillEffect>>();
  for (auto& e : effects) level->SkillEffects->push_back(e);
  return level;
}
// A scale of 0 stands for an effect that does not scale damage, which the Bird skill relies on.
Ref<M::SkillEffect> Scale(float s) {
  auto e = New<M::SkillEffect>();
  e->DamageScale = s;
  return e;
}

// The bar's per-skill lists run in parallel: the entry at index i in each belongs to the skill
// whose enum value is i + 1. Adding a skill to the fixture means extending all of them together.
class SkillsBarTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Ref<GameObject> g = RectTransform::Create("UISkill", canvas->GetTransform());
    // The bar is inactive while its lists are filled, so activation code never sees them half
    // built.
    g->SetActive(false);
    bar = g->AddComponent<UISkill>();
    // Sprites are compared by pointer, so this one is kept to recognise the fire button's own
    // picture after a skill is disarmed.
    fireNormal = std::make_shared<UiSprite>();
    bar->sourceImage = RectTransform::Create("Fire", g->GetTransform())->AddComponent<Image>();
    bar->sourceImage->sprite = fireNormal;
    bar->sourceFireImage = {RectTransform::Create("Fire2", g->GetTransform())->AddComponent<Image>()};
    for (int i = 0; i < 12; ++i) {
      const std::string n = std::to_string(i + 1);
      Ref<GameObject> t = RectTransform::Create("Skill" + n, g->GetTransform());
      // Toggles stand at x = 0, 100, 200 and so on, while the free places below have negative x
      // and y = 50, so a position tells whether a toggle was moved or left alone.
      t->GetTransform()->SetPosition({100.0f * i, 0, 0});
      auto toggle = t->AddComponent<Toggle>();
      toggle->targetGraphic = t->AddComponent<Image>();
      bar->skillImages.push_back(toggle);
      Ref<Image> active = RectTransform::Create("Active" + n, t->GetTransform())->AddComponent<Image>();
      // Each skill gets a sprite object of its own, so a pointer match on the fire button
      // identifies exactly which skill is armed.
      active->sprite = std::make_shared<UiSprite>();
      active->GetGameObject()->SetActive(false);
      bar->skillActiveImages.push_back(active);
      bar->skillTexts.push_back(RectTransform::Create("Count" + n, t->GetTransform())->AddComponent<Text>());
      bar->subObjects.push_back(RectTransform::Create("Sub" + n, t->GetTransform()));
      bar->canvasGroups.push_back(t->AddComponent<CanvasGroup>());
      Ref<GameObject> symbol = RectTransform::Create("Symbol" + n, g->GetTransform());
      bar->symbols.push_back(symbol);
      bar->symbolSkillAmounts.push_back(
          RectTransform::Create("Progress" + n, symbol->GetTransform())->AddComponent<Text>());
      Ref<GameObject> picture = RectTransform::Create("Picture" + n, symbol->GetTransform());
      bar->symbolSkillImages.push_back(picture->AddComponent<Image>());
      bar->symbolSkillAnimators.push_back(picture->AddComponent<Animator>());
      for (auto* sprites : {&bar->NoActives, &bar->Actives, &bar->Uses})
        sprites->push_back(std::make_shared<UiSprite>());
    }
    for (int i = 0; i < 4; ++i) {
      Ref<GameObject> place = RectTransform::Create("Place" + std::to_string(i), g->GetTransform());
      place->GetTransform()->SetPosition({-100.0f * (i + 1), 50, 0});
      bar->skillPositions.push_back(place->GetTransform().As<RectTransform>());
      Ref<GameObject> effect = RectTransform::Create("Effect" + std::to_string(i), g->GetTransform());
      // The effect objects start hidden, so the pickup test knows that anything visible was shown
      // by a socket call.
      effect->SetActive(false);
      bar->SkillEffect.push_back(effect);
    }
    g->SetActive(true);
    bar->SocketO_ThermalClicked.AddListener(VelmorFW::EventDriven::Bind<&SwitchLog::OnThermal>(&log));
    bar->SocketO_SetWeaponClicked.AddListener(VelmorFW::EventDriven::Bind<&SwitchLog::OnWeapon>(&log));

    // Head scales damage; Eye slows; Bird poisons after an effect with no scale; Heart is thermal;
    // Fire explodes.
    auto config = New<M::WeaponSkillConfig>();
    config->SkillConfigs = NewMap<SkillType, List<Ref<M::WeaponSkillRequire>>>();
    // The position in the vector is the level number that tests later pass when adding a skill,
    // counted from 0: for Head, level 0 scales damage by 1.5 and level 1 by 2.
    auto levels = [&](SkillType t, std::vector<Ref<M::WeaponSkillRequire>> l) {
      auto list = NewList<Ref<M::WeaponSkillRequire>>();
      for (auto& level : l) list->push_back(level);
      config->SkillConfigs->Set(t, list);
    };
    levels(SkillType::Head, {SkillLevel({Scale(1.5f)}), SkillLevel({Scale(2)})});
    auto slow = New<M::SkillEffect>();
    slow->SkillSlow = New<M::SkillSlow>(0.5f, 2);
    levels(SkillType::Eye, {SkillLevel({slow})});
    auto poison = New<M::SkillEffect>();
    poison->SkillPoison = New<M::SkillPoison>(10, 3);
    // The poison sits second on purpose: the bar has to look past an effect that lacks what was
    // asked for instead of stopping at the first.
    levels(SkillType::Bird, {SkillLevel({Scale(0), poison})});
    levels(SkillType::Heart, {SkillLevel({}), SkillLevel({})});
    auto blast = New<M::SkillEffect>();
    blast->SkillExplosion = New<M::SkillExplosion>(2.5f, 1);
    levels(SkillType::Fire, {SkillLevel({blast})});
    // These lists tell the bar which kind a skill is. Head is in none of them and so acts as a
    // plain damage skill.
    config->ThermalSkills = NewList<SkillType>({SkillType::Heart});
    config->SlowSkills = NewList<SkillType>({SkillType::Eye});
    config->PoisonSkills = NewList<SkillType>({SkillType::Bird});
    config->ExplosionSkills = NewList<SkillType>({SkillType::Fire});
    // This call hands over the config and triggers the layout, so each test begins with the
    // toggles already placed and no charges.
    bar->SocketO_WeaponSkillConfig.Call(config);
  }
  // Enum values start at 1 and the lists at 0. A value of 0 would wrap around to a huge index, so
  // only real skills may be passed.
  Ref<Toggle> ToggleOf(SkillType t) const { return bar->skillImages[static_cast<size_t>(t) - 1]; }
  std::string CountOf(SkillType t) const {
    return std::string(bar->skillTexts[static_cast<size_t>(t) - 1]->GetText().ValueOr(""));
  }
  Ref<UiSprite> ActivePicture(SkillType t) const { return bar->skillActiveImages[static_cast<size_t>(t) - 1]->sprite; }

  Ref<GameObject> canvas;
  Ref<UISkill> bar;
  Ref<UiSprite> fireNormal;
  SwitchLog log;
  UiDriver driver;
};

TEST_F(SkillsBarTest, TheWeaponsSkillsLayOutTheToggles) {
  for (SkillType t : {SkillType::Head, SkillType::Eye, SkillType::Bird, SkillType::Heart, SkillType::Fire}) {
    const size_t i = static_cast<size_t>(t) - 1;
    EXPECT_FALSE(ToggleOf(t)->interactable) << i;
    // A skill that is on the weapon but has no charges is dimmed and cannot be switched, yet its
    // symbol stays visible.
    EXPECT_FLOAT_EQ(bar->canvasGroups[i]->Alpha(), 0.1f) << i;
    EXPECT_TRUE(bar->symbols[i]->ActiveSelf()) << i;
    EXPECT_EQ(CountOf(t), "0") << i;
  }
  EXPECT_FALSE(bar->symbols[4]->ActiveSelf()) << "Revenger is not on the weapon";
  // Head and Fire move to the first two free places; Eye, Bird and Heart stay.
  EXPECT_EQ(ToggleOf(SkillType::Head)->GetTransform()->Position(), bar->skillPositions[0]->Position());
  EXPECT_EQ(ToggleOf(SkillType::Fire)->GetTransform()->Position(), bar->skillPositions[1]->Position());
  // x = 100 is the place the fixture gave index 1, so Eye has not moved.
  EXPECT_EQ(ToggleOf(SkillType::Eye)->GetTransform()->Position(), Vector3(100, 0, 0));
  EXPECT_EQ(bar->skillIndex, UISkill::kNone);
}

TEST_F(SkillsBarTest, AnArmedSkillSpendsAChargePerAnswerWithItsEffectAndTheLastDisarmsIt) {
  // 1 is the neutral answer, which leaves damage unchanged when multiplied in.
  EXPECT_EQ(bar->SocketO_GetDamageScale.Call(), 1) << "nothing armed";
  bar->SocketO_SkillAdd.Call(SkillType::Head, 2, 1);
  EXPECT_EQ(CountOf(SkillType::Head), "2");
  // The toggle was locked at zero charges, so this succeeds only if adding charges unlocked it. It
  // is a fatal check because nothing below means anything with the skill unarmed.
  ASSERT_TRUE(driver.Set(ToggleOf(SkillType::Head), true));
  EXPECT_EQ(bar->skillIndex, static_cast<int32_t>(SkillType::Head));
  EXPECT_EQ(bar->sourceImage->sprite, ActivePicture(SkillType::Head));
  EXPECT_EQ(bar->sourceFireImage[0]->sprite, ActivePicture(SkillType::Head));
  // Level 1 doubles; a slow is not Head's kind and spends nothing.
  EXPECT_FALSE(bar->SocketO_GetSkillSlow.Call());
  EXPECT_EQ(bar->Charges(SkillType::Head), 2);
  // The skill was added at level 1, so the answer is that level's 2 and not level 0's 1.5. Each
  // answer takes one charge: 2 to 1 here, then 1 to 0 on the next call.
  EXPECT_EQ(bar->SocketO_GetDamageScale.Call(), 2);
  EXPECT_EQ(bar->Charges(SkillType::Head), 1);
  EXPECT_EQ(bar->SocketO_GetDamageScale.Call(), 2);
  // The last charge switched the toggle off: disarmed, the fire button's own picture back.
  EXPECT_FALSE(ToggleOf(SkillType::Head)->IsOn());
  EXPECT_FALSE(ToggleOf(SkillType::Head)->interactable);
  EXPECT_EQ(bar->skillIndex, UISkill::kNone);
  EXPECT_EQ(bar->sourceImage->sprite, fireNormal);
  EXPECT_EQ(bar->SocketO_GetDamageScale.Call(), 1);
}

TEST_F(SkillsBarTest, ALevelWithoutTheAskedEffectSpendsNothingAndTheFirstMatchingEffectAnswers) {
  bar->SocketO_SkillAdd.Call(SkillType::Bird, 1, 0);
  ASSERT_TRUE(driver.Set(ToggleOf(SkillType::Bird), true));
  // Bird's level holds a scale of 0 and then a poison. The damage question finds no usable scale,
  // answers the neutral 1 and keeps the charge; the poison question then reaches the second effect
  // and spends it.
  EXPECT_EQ(bar->SocketO_GetDamageScale.Call(), 1) << "its one scale is 0";
  EXPECT_EQ(bar->Charges(SkillType::Bird), 1);
  Ref<M::SkillPoison> poison = bar->SocketO_GetSkillPoison.Call();
  ASSERT_TRUE(poison);
  EXPECT_EQ(poison->Health, 10);
  EXPECT_EQ(bar->Charges(SkillType::Bird), 0);
  // Eye's slow answers only while Eye is armed.
  bar->SocketO_SkillAdd.Call(SkillType::Eye, 1, 0);
  // Eye has a charge but its toggle is off, so having charges is not enough to get an answer.
  EXPECT_FALSE(bar->SocketO_GetSkillSlow.Call());
  ASSERT_TRUE(driver.Set(ToggleOf(SkillType::Eye), true));
  Ref<M::SkillSlow> slow = bar->SocketO_GetSkillSlow.Call();
  ASSERT_TRUE(slow);
  EXPECT_FLOAT_EQ(slow->Down, 0.5f);
}

TEST_F(SkillsBarTest, AThermalSkillReportsItsSwitchAndLeavesTheFireButtonAlone) {
  // The amount of 5 is ignored for a thermal skill, whose count comes from the time left instead.
  bar->SocketO_SkillAdd.Call(SkillType::Heart, 5, 1);
  EXPECT_EQ(bar->Charges(SkillType::Heart), 0) << "a medal raises only its level";
  // The time left is cut down to whole seconds for the count, so 3.7 gives 3.
  bar->SocketO_UpdateThermal.Call(3.7f);
  EXPECT_EQ(bar->Charges(SkillType::Heart), 3);
  EXPECT_EQ(CountOf(SkillType::Heart), "3");
  ASSERT_TRUE(driver.Set(ToggleOf(SkillType::Heart), true));
  // Comparing the whole list checks the number and order of reports too, so a repeated "on" would
  // fail.
  EXPECT_EQ(log.thermal, std::vector<bool>{true});
  EXPECT_EQ(bar->skillIndex, UISkill::kNone);
  EXPECT_EQ(bar->sourceImage->sprite, fireNormal);
  // The last part second still counts as time left: the view stays on and can be switched.
  bar->SocketO_UpdateThermal.Call(0.4f);
  EXPECT_EQ(CountOf(SkillType::Heart), "0");
  EXPECT_TRUE(ToggleOf(SkillType::Heart)->IsOn());
  EXPECT_TRUE(ToggleOf(SkillType::Heart)->interactable);
  EXPECT_EQ(log.thermal, std::vector<bool>{true});
  bar->SocketO_UpdateThermal.Call(0);
  EXPECT_FALSE(ToggleOf(SkillType::Heart)->IsOn());
  // The bar switched the toggle off by itself, and that must be reported just like a switch by the
  // player.
  EXPECT_EQ(log.thermal, (std::vector<bool>{true, false}));
  EXPECT_EQ(bar->Charges(SkillType::Heart), 0);
}

TEST_F(SkillsBarTest, AnExplosionSkillAsksForTheWeaponButtonAndAnswersItsScale) {
  bar->SocketO_SkillAdd.Call(SkillType::Fire, 1, 0);
  ASSERT_TRUE(driver.Set(ToggleOf(SkillType::Fire), true));
  EXPECT_EQ(log.weaponClicks, 1);
  // A caller can ask whether an explosion is armed before the shot; the charge goes only when the
  // scale itself is fetched.
  EXPECT_TRUE(bar->SocketO_HaveSkillExplosion.Call());
  EXPECT_EQ(bar->Charges(SkillType::Fire), 1) << "asking whether spends nothing";
  EXPECT_FLOAT_EQ(bar->SocketO_GetSkillExplosion.Call(), 2.5f);
  EXPECT_EQ(bar->Charges(SkillType::Fire), 0);
  // The single charge is gone and the skill disarmed, so the answer falls back to the neutral 1.
  EXPECT_FLOAT_EQ(bar->SocketO_GetSkillExplosion.Call(), 1);
}

TEST_F(SkillsBarTest, PickupsShowTheirEffectObjectsAndResetsHideThem) {
  // The steps run in order on one bar, and `shown` is the state of all four objects after the
  // step, including what earlier steps left visible.
  struct Step {
    void (*act)(UISkill&);
    std::vector<bool> shown;
  };
  // Index 0 follows ammo, 1 the zoom, 2 the head armour and 3 the body armour. Reloading hides
  // only the first and closing the zoom only the second, while one armour reset hides both armour
  // objects. No frames run between steps, so the 10 passed as a time never runs out here.
  const Step steps[] = {
      {[](UISkill& b) { b.SocketO_PickupAmmo.Call(5); }, {true, false, false, false}},
      {[](UISkill& b) { b.SocketO_PickupZoomXWithTime.Call(2, 10); }, {true, true, false, false}},
      {[](UISkill& b) { b.SocketO_PickupHeadArmorWithTime.Call(1, 10); }, {true, true, true, false}},
      {[](UISkill& b) { b.SocketO_PickupBodyArmorWithTime.Call(1, 10); }, {true, true, true, true}},
      {[](UISkill& b) { b.SocketO_WeaponReload.Call(); }, {false, true, true, true}},
      {[](UISkill& b) { b.SocketO_ZoomXClose.Call(); }, {false, false, true, true}},
      {[](UISkill& b) { b.SocketO_ResetArmor.Call(); }, {false, false, false, false}},
  };
  for (size_t s = 0; s < std::size(steps); ++s) {
    steps[s].act(*bar);
    // The step and object index are printed on failure, since the loop would otherwise not show
    // which combination was wrong.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->SkillEffect[i]->ActiveSelf(), steps[s].shown[i]) << s << " " << i;
  }
}

}  // namespace
}  // namespace battle_test
