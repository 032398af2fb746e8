// The pack preview's accessory roll: the quality rules by chest kind and item position, line types
// and values, and the name of a paired special line on one accessory.
#include <gtest/gtest.h>

#include <utility>

#include "meta/preview/AccessoryRoll.h"

namespace meta_test {
namespace {

// Draws qualities repeatedly and holds them to the rule for the chest kind and position. The seed
// is fixed, so a failure repeats, and one generator runs through all rounds, so the draws go on
// instead of starting over.
TEST(AccessoryRoll, QualityFollowsTheChestKindAndTheItemPosition) {
  Random random(7);
  for (int round = 0; round < 50; ++round) {
    for (ChestPackType chest : {ChestPackType::Normal, ChestPackType::SilverChest}) {
      EXPECT_EQ(AccessoryRoll::GetRandomAccessory(chest, 0, random)->AccessoryDetail->Quality,
                AccessoryQuality::Common);
    }
    for (int32_t i = 4; i < 30; ++i) {
      EXPECT_NE(AccessoryRoll::GetRandomQualityByChestType(ChestPackType::LegendaryChest, i, random),
                AccessoryQuality::Common);
    }
    AccessoryQuality gold = AccessoryRoll::GetRandomQualityByChestType(ChestPackType::GoldChest, 1, random);
    // Both qualities are allowed here, so the check accepts either and does not count how often
    // each comes.
    EXPECT_TRUE(gold == AccessoryQuality::Common || gold == AccessoryQuality::Rare);
    // A kind cast from the bare number 9 still gets an answer, Common, at a position where a
    // legendary chest never gives it.
    EXPECT_EQ(AccessoryRoll::GetRandomQualityByChestType(static_cast<ChestPackType>(9), 5, random),
              AccessoryQuality::Common);
  }
}

TEST(AccessoryRoll, RolledRecordsCarryTheirTypesIdsLevelsAndLines) {
  Random random(11);
  for (int round = 0; round < 300; ++round) {
    // Walks positions 0 to 29 ten times over. From position 4 on the quality is above Common, so
    // the richer line counts below get exercised.
    Ref<AccessoryCellDto> cell = AccessoryRoll::GetRandomAccessory(ChestPackType::LegendaryChest, round % 30, random);
    EXPECT_GE(cell->Level, 1);
    EXPECT_LE(cell->Level, 5);
    // Each type has its own block of a hundred ids, for example 200 to 299 for a magazine. A type
    // not listed gives -1 and stops the test at the assertion.
    int32_t low = cell->Type == AccessoryTabType::Suppessor            ? 100
                  : cell->Type == AccessoryTabType::FlashLight         ? 0
                  : cell->Type == AccessoryTabType::Magazine           ? 200
                  : cell->Type == AccessoryTabType::Charm              ? 300
                  : cell->Type == AccessoryTabType::SpecialAccessories ? 500
                                                                       : -1;
    ASSERT_GE(low, 0);
    EXPECT_GE(cell->ID, low);
    EXPECT_LE(cell->ID, low + 99);
    EXPECT_TRUE(cell->ObjectID.IsNull()) << "a preview record is never a server key";
    const auto& lines = *cell->AccessoryDetail->Attributes;
    size_t count = lines.size();
    // The ranges of Epic and Legendary overlap at 3 lines, so the count alone does not tell the
    // quality.
    switch (cell->AccessoryDetail->Quality) {
      case AccessoryQuality::Common:
        EXPECT_EQ(count, 1u);
        break;
      case AccessoryQuality::Rare:
        EXPECT_EQ(count, 2u);
        break;
      case AccessoryQuality::Epic:
        EXPECT_TRUE(count == 2 || count == 3);
        break;
      case AccessoryQuality::Legendary:
        EXPECT_TRUE(count == 3 || count == 4);
        break;
    }
    for (const auto& line : lines) {
      auto type = static_cast<int32_t>(line->attributeType);
      EXPECT_GE(type, 0);
      EXPECT_LE(type, 5) << "the spread line is never drawn";
      // A line of type 0 carries no amount, so its value stays 0, whereas the other types need at
      // least 1.
      if (type == 0) {
        EXPECT_EQ(line->value, 0);
      } else {
        EXPECT_GE(line->value, 1);
        EXPECT_LE(line->value, 99);
      }
    }
  }
}

TEST(AccessoryRoll, AChestPreviewRollsOneRecordPerItemOfItsKindAtItsPosition) {
  Random random(5);
  const std::pair<ChestPackType, size_t> kinds[] = {{ChestPackType::Normal, 2},
                                                    {ChestPackType::SilverChest, 3},
                                                    {ChestPackType::GoldChest, 4},
                                                    {ChestPackType::LegendaryChest, 30}};
  for (int round = 0; round < 20; ++round) {
    for (const auto& [kind, count] : kinds) {
      ArsenalHelpper::Cells cells = ArsenalHelpper::GetRandomAccessoriesByChestType(kind, random);
      // Must be an assertion: the checks below index the list up to this count.
      ASSERT_EQ(cells->size(), count);
      if (kind != ChestPackType::GoldChest && kind != ChestPackType::LegendaryChest) {
        EXPECT_EQ((*cells)[0]->AccessoryDetail->Quality, AccessoryQuality::Common);
      }
      // The item's index serves as its position in the roll, so the rule for positions from 4 on
      // has to show up in the finished list as well.
      if (kind == ChestPackType::LegendaryChest) {
        for (size_t i = 4; i < count; ++i)
          EXPECT_NE((*cells)[i]->AccessoryDetail->Quality, AccessoryQuality::Common) << "item " << i;
      }
    }
  }
}

TEST(AccessoryRoll, APairedLineIsNamedByItsTypeLineOnTheAccessory) {
  using T = AccessoryAttributeType;
  auto lines = NewList<Ref<NAttribute::AccessoryAttribute>>();
  lines->push_back(New<NAttribute::AccessoryAttribute>(T::IncreaseDamageType, 3.0f));
  lines->push_back(New<NAttribute::AccessoryAttribute>(T::IncreaseDamageValue, 12.0f));
  AccessoryDetail detail(AccessoryQuality::Epic, lines);
  // Asked for the value line, the lookup finds its type line on the same accessory and returns
  // that line's name.
  EXPECT_EQ(AccessoryRoll::GetIncreaseValueAttributeNameByIncreaseType(detail, T::IncreaseDamageValue),
            "IncreaseDamageType");
  // This accessory has no type line to pair with a critical damage value.
  EXPECT_EQ(AccessoryRoll::GetIncreaseValueAttributeNameByIncreaseType(detail, T::CriticalDamageValue), "null");
  // Passing the type half itself gives the question marks, a different answer from the missing
  // partner's "null".
  EXPECT_EQ(AccessoryRoll::GetIncreaseValueAttributeNameByIncreaseType(detail, T::IncreaseDamageType), "?????");
  // A default-built detail gives the same answer as a missing partner.
  EXPECT_EQ(AccessoryRoll::GetIncreaseValueAttributeNameByIncreaseType(AccessoryDetail(), T::IncreaseDamageValue),
            "null");
}

}  // namespace
}  // namespace meta_test
