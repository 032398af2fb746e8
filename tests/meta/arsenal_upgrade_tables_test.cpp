// The upgrade screens' attribute tables: a row's bars and gain text in the step and maximum modes,
// the weapon table's row maxima in the full show and the redraw, and the supporter rows by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/UpgradeAttributes.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/RequestResponeHandler.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

// The row display: at the last level (no gain) the texts are empty and the step bar is the current
// bar; past its maximum a row draws scale / value; the maximum mode shows the way to the top.
TEST(UpgradeRows, BarsAndGainTextsByMode) {
  struct Row {
    const char* what;
    float current, added, max, scale;
    bool maxMode;
    const char* label;
    float currentFill, gainFill;
  };
  const Row rows[] = {
      {"last level, step", 40, 0, 40, 100, false, "40<color=#00FF16></color>/40", 0.4f, 0.4f},
      {"last level, maximum", 40, 0, 40, 100, true, "40<color=#00FF16></color>/40", 0.4f, 0.4f},
      {"step", 20, 5, 40, 100, false, "20<color=#00FF16>+5</color>/40", 0.2f, 0.25f},
      {"maximum", 20, 5, 40, 100, true, "20<color=#00FF16>+20</color>/40", 0.2f, 0.4f},
      {"a falling value", 1.5f, -0.25f, 1, 2, false, "1.5<color=#00FF16>-0.25</color>/1", 2 / 1.5f, 2 / 1.25f},
      {"rounded to three decimals", 0.12345f, 0.1f, 1, 1, true, "0.123<color=#00FF16>+0.877</color>/1", 0.123f, 1},
  };
  for (const Row& r : rows) {
    UpgradeRows::Texts t = UpgradeRows::Compute(r.current, r.added, r.max, r.scale, r.maxMode, false);
    EXPECT_EQ(t.label, r.label) << r.what;
    EXPECT_FLOAT_EQ(t.currentFill, r.currentFill) << r.what;
    EXPECT_FLOAT_EQ(t.gainFill, r.gainFill) << r.what;
  }
  EXPECT_EQ(UpgradeRows::Compute(7, 0, 7, 10, false, true).label, "7") << "a value-only row";
}

Ref<CM::WeaponUpgradeLevelInfo> Step(float damage, float fireRate) {
  auto g = New<CM::GunAttribute>();
  g->PVEDamage = damage;
  g->FiringRate = fireRate;
  auto s = New<CM::WeaponUpgradeLevelInfo>();
  s->GunAttribute = g;
  return s;
}

// A machine gun's row maxima: the full show adds every step to the base values, the redraw to the
// current values, so they agree at level 0 and the redraw's are higher by the reached steps later.
TEST(WeaponUpgradeTable, RowMaximaInTheFullShowAndTheRedraw) {
  Engine engine;
  auto weapon = New<CM::Weapon>();
  weapon->Name = Str("carbine");
  weapon->GunAttribute = New<CM::GunAttribute>();
  weapon->GunAttribute->PVEDamage = 10;
  weapon->GunAttribute->FiringRate = 2;
  weapon->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>({Step(5, 1), Step(6, 0), Step(7, 1)});
  Ref<WeaponUpgradeAttributes> table = GameObject::Create("Table")->AddComponent<WeaponUpgradeAttributes>();
  table->itemName = GameObject::Create("Name")->AddComponent<Text>();
  struct Row {
    int32_t level;
    float damage, added, fullMax, redrawMax;
  };
  const Row rows[] = {{0, 10, 5, 28, 28}, {2, 21, 7, 28, 39}, {3, 28, 0, 28, 46}};
  for (const Row& r : rows) {
    auto record = New<WeaponCellDto>();
    record->Level = r.level;
    table->UpdateContent(record, weapon, false, true);
    EXPECT_FLOAT_EQ(table->damgeAttribute.currentValue, r.damage) << r.level;
    EXPECT_FLOAT_EQ(table->damgeAttribute.addedValue, r.added) << r.level;
    EXPECT_FLOAT_EQ(table->damgeAttribute.maxValue, r.fullMax) << r.level;
    table->ReShowInfo(false, true);
    EXPECT_FLOAT_EQ(table->damgeAttribute.maxValue, r.redrawMax) << r.level;
  }
  EXPECT_EQ(table->itemName->GetText().ValueOr(""), "CARBINE");
}

// The turret table: armour and durability now, the next level's gain (none at the top) and the
// top level's value; the power gain is the next level's or, in maximum mode, all that remains. A
// level past the configured entries leaves the table as it was.
TEST(TurretUpgradeTable, RowsAndPowerGainByLevel) {
  Engine engine;
  auto turret = New<CM::Turret>();
  turret->Name = Str("bastion");
  turret->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
  for (auto [reduce, health] : {std::pair{10, 100}, {15, 140}, {25, 200}}) {
    auto param = New<CM::TurretParam>();
    param->Reduce = reduce;
    param->Health = health;
    auto entry = New<CM::TurretUpgradeInfo>();
    entry->TurretParam = param;
    turret->UpgradeInfos->push_back(entry);
  }
  Ref<TurretUpgradeAttributes> table = GameObject::Create("Table")->AddComponent<TurretUpgradeAttributes>();
  table->itemName = GameObject::Create("Name")->AddComponent<Text>();
  table->powerValue = GameObject::Create("Power")->AddComponent<Text>();
  table->addedCombatPowerValue = GameObject::Create("Gain")->AddComponent<Text>();
  const auto power = [](float armour, float durability) {
    return ArsenalHelpper::GetDefensePoint({armour, durability});
  };
  struct Row {
    int32_t level;
    float armour, addedArmour, durability, addedDurability;
  };
  const Row rows[] = {{0, 10, 5, 100, 40}, {1, 15, 10, 140, 60}, {2, 25, 0, 200, 0}};
  const DateTime past = RequestResponeHandler::UtcNow().AddHours(-1);
  for (const Row& r : rows) {
    auto record = New<TurretCellDto>(3, true, CE::TurretState::None, r.level, past, 0, false, true);
    table->UpdateContent(record, turret, false, false);
    EXPECT_FLOAT_EQ(table->armorAttribute.currentValue, r.armour) << r.level;
    EXPECT_FLOAT_EQ(table->armorAttribute.addedValue, r.addedArmour) << r.level;
    EXPECT_FLOAT_EQ(table->armorAttribute.maxValue, 25) << r.level;
    EXPECT_FLOAT_EQ(table->durabilityAttribute.currentValue, r.durability) << r.level;
    EXPECT_FLOAT_EQ(table->durabilityAttribute.addedValue, r.addedDurability) << r.level;
    EXPECT_FLOAT_EQ(table->durabilityAttribute.maxValue, 200) << r.level;
    EXPECT_EQ(table->powerValue->GetText().ValueOr(""), std::to_string(power(r.armour, r.durability)));
    EXPECT_EQ(table->addedCombatPowerValue->GetText().ValueOr(""),
              "+" + std::to_string(power(r.addedArmour, r.addedDurability)))
        << r.level;
    table->ReShowInfo(false, true);
    EXPECT_EQ(table->addedCombatPowerValue->GetText().ValueOr(""),
              "+" + std::to_string(power(25, 200) - power(r.armour, r.durability)))
        << r.level;
  }
  EXPECT_EQ(table->itemName->GetText().ValueOr(""), "BASTION");
  table->UpdateContent(New<TurretCellDto>(3, true, CE::TurretState::None, 5, past, 0, false, true), turret, false,
                       false);
  EXPECT_FLOAT_EQ(table->armorAttribute.currentValue, 25) << "a level without its entry changes nothing";
  table->OnMaxUpgradeSuccess();
  EXPECT_FALSE(table->addedCombatPowerValue->GetGameObject()->ActiveSelf());
}

Ref<CM::Supporter> TableSupporterOf(CE::BoosterType type) {
  auto s = New<CM::Supporter>();
  s->Name = Str("medic");
  s->BoosterType = type;
  s->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
  for (int32_t i = 0; i < 3; ++i) {
    auto a = New<CM::SupporterAttribute>();
    a->Amount = 2 + 3 * i;
    a->Damage = 100 + 10 * i;
    auto entry = New<CM::SupporterUpgradeInfo>();
    entry->SupporterAttribute = a;
    s->UpgradeInfos->push_back(entry);
  }
  return s;
}

// Each kind shows its rows side by side across the grid; a kind outside the table keeps the rows
// of the supporter before. A row's gain is the next level's value less this level's, its maximum
// the top level's.
TEST(SupporterUpgradeTable, RowsAndValuesByKind) {
  Engine engine;
  using T = SupporterUpgradeAttributes;
  Ref<GameObject> g = RectTransform::Create("Table");
  Ref<T> table = g->AddComponent<T>();
  Ref<GameObject> grid = RectTransform::Create("Grid", g->GetTransform());
  RectTransform::Of(grid->GetTransform().Get())->SetSizeDelta({530, 100});
  table->layoutGroup = grid->AddComponent<GridLayoutGroup>();
  table->layoutGroup->spacing = {10, 0};
  table->layoutGroup->cellSize = {50, 80};
  for (size_t i = 0; i < T::kRowCount; ++i) table->listAttributes[i] = GameObject::Create("Row" + std::to_string(i));
  struct Row {
    CE::BoosterType type;
    std::vector<int> rows;
  };
  const Row rows[] = {
      {CE::BoosterType::RepairKit, {T::kHealthRegen, T::kAmount, T::kCooldown}},
      {CE::BoosterType::NapalmStrike, {T::kAmount, T::kCooldown, T::kDamage, T::kQuantity, T::kExplosion}},
      {CE::BoosterType::Airdrop, {T::kHealthRegen, T::kAmount, T::kCooldown, T::kRocketQuantity}},
      {CE::BoosterType::Finder, {T::kHealthRegen, T::kAmount, T::kCooldown, T::kRocketQuantity}},
  };
  for (const Row& r : rows) {
    auto record = New<SupporterCellDto>();
    record->Level = 1;
    table->UpdateContent(record, TableSupporterOf(r.type), false, false);
    for (int i = 0; i < T::kRowCount; ++i)
      EXPECT_EQ(table->listAttributes[static_cast<size_t>(i)]->ActiveSelf(),
                std::find(r.rows.begin(), r.rows.end(), i) != r.rows.end())
          << static_cast<int>(r.type) << " row " << i;
    const auto k = static_cast<float>(r.rows.size());
    EXPECT_FLOAT_EQ(table->layoutGroup->cellSize.x, (530 - 10 * (k + 1)) / k) << static_cast<int>(r.type);
    EXPECT_FLOAT_EQ(table->layoutGroup->cellSize.y, 80);
  }
  const T::Value& amount = table->values[T::kAmount];
  EXPECT_FLOAT_EQ(amount.current, 5);
  EXPECT_FLOAT_EQ(amount.added, 3);
  EXPECT_FLOAT_EQ(amount.max, 8);
  EXPECT_FLOAT_EQ(table->attributes[T::kAmount].maxValue, 8);
}

}  // namespace
}  // namespace meta_test
