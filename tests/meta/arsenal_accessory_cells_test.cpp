// The accessory grid cell's stars and colours and the level pip row with its next-level pip and
// selection marker.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/AccessoryCells.h"

namespace meta_test {
namespace {

// Reuses one cell for a series of records, so each UpdateContent must also undo what the previous
// record left lit. ShowLevelUpgrade takes no level of its own and marks stars on top of the record
// shown last, so the order of the calls matters.
TEST(AccessoryCells, StarsShowTheLevelAndTheLevelsAFeedingWouldAdd) {
  Engine engine;
  AccessoryInventoryScrollCellContent cell;
  auto image = [] { return RectTransform::Create("i")->AddComponent<Image>(); };
  // The star lists run in parallel: index i is the same star position in each of them.
  for (int i = 0; i < 5; ++i) {
    cell.starYellow.push_back(GameObject::Create("lit"));
    cell.starGray.push_back(image());
    cell.star.push_back(image());
    cell.starGreen.push_back(image());
    cell.starBlack.push_back(image());
  }
  cell.backgroundImg = image();
  cell.backgroundColor = {Color(0, 0, 0), Color(0, 0, 1), Color(1, 0, 1), Color(1, 1, 0)};
  auto record = [](int32_t level, int32_t quality) {
    auto r = New<AccessoryCellDto>();
    r->Level = level;
    r->AccessoryDetail = New<AccessoryDetail>(static_cast<AccessoryQuality>(quality), nullptr);
    return r;
  };
  struct Level {
    int32_t level, grey;
  } levels[] = {{5, 0}, {7, 0}, {2, 3}, {0, 5}};
  // Grey stars fill up what the level leaves of five, never below zero: level 2 leaves 3, level 7
  // leaves 0. Dropping from 7 to 2 checks that they come back.
  for (const Level& c : levels) {
    cell.UpdateContent(record(c.level, 1));
    int grey = 0;
    for (const auto& g : cell.starGray) grey += g->GetGameObject()->ActiveSelf();
    EXPECT_EQ(grey, c.grey) << c.level;
  }
  EXPECT_EQ(cell.backgroundImg->color.b, 1.0f);
  // Quality 4 is one past the four-entry table, so the blue of quality 1 stays. This record also
  // sets the level 2 that the upgrade cases below start from.
  cell.UpdateContent(record(2, 4));
  EXPECT_EQ(cell.backgroundImg->color.r, 0.0f) << "a quality outside the table keeps the colour";

  struct Upgrade {
    int32_t next;
    bool green[5], dark[5];
  } upgrades[] = {{0, {false, false, true, false, false}, {false, false, false, true, true}},
                  {5, {false, false, true, true, true}, {false, false, false, false, false}}};
  for (const Upgrade& c : upgrades) {
    // Stars 0 and 1 are already reached and get neither mark. An argument of 0 still turns star 2
    // green and leaves 3 and 4 dark, while 5 turns 2 to 4 green.
    cell.ShowLevelUpgrade(c.next);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(cell.starGreen[i]->GetGameObject()->ActiveSelf(), c.green[i]) << c.next << " " << i;
      EXPECT_EQ(cell.starBlack[i]->GetGameObject()->ActiveSelf(), c.dark[i]) << c.next << " " << i;
    }
  }
}

TEST(AccessoryCells, ThePipRowShowsReachedLevelsAndAnimatesTheNextUnlessLocked) {
  Engine engine;
  Ref<AccessoryLevel> row = GameObject::Create("row")->AddComponent<AccessoryLevel>();
  const Color reached(0, 1, 0), locked(0.5f, 0.5f, 0.5f);
  row->stateColors = {reached, locked};
  row->Checkmark = GameObject::Create("check");
  for (int i = 0; i < 5; ++i) {
    // Pip and marker share a slot parent, because SetMaxLevel hides the whole slot and not just
    // the pip.
    Ref<GameObject> slot = RectTransform::Create("slot", row->GetTransform());
    Ref<GameObject> pip = RectTransform::Create("pip", slot->GetTransform());
    row->levels.push_back(pip->AddComponent<Image>());
    pip->AddComponent<Animator>();
    row->selects.push_back(RectTransform::Create("mark", slot->GetTransform())->AddComponent<Image>());
  }
  row->SetMaxLevel(4);
  EXPECT_FALSE(row->levels[4]->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(row->levels[3]->GetTransform()->Parent()->GetGameObject()->ActiveSelf());

  struct Case {
    bool locked;
    bool shown[5];
    bool animated[5];
    Color colour;
  } cases[] = {{false, {true, true, true, true, false}, {false, false, false, true, false}, reached},
               {true, {true, true, true, false, false}, {false, false, false, false, false}, locked}};
  for (const Case& c : cases) {
    // Level 3 shows pips 0 to 2 and, when unlocked, pip 3 as the animated next one. The locked
    // case runs second on the same row, so pip 3 and its animator must be switched off again.
    row->EnableLevel(3, true, false, c.locked);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(row->levels[i]->Enabled(), c.shown[i]) << c.locked << " " << i;
      EXPECT_EQ(row->levels[i]->GetComponent<Animator>()->Enabled(), c.animated[i]) << c.locked << " " << i;
    }
    EXPECT_EQ(row->levels[0]->color.r, c.colour.r);
    EXPECT_EQ(row->levels[0]->color.g, c.colour.g);
  }
  // The loop ended on a locked row, so it is unlocked again before the marker's colour is checked.
  row->EnableLevel(3, true, false, false);
  row->SelectLevel(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row->selects[i]->Enabled(), i == 2);
  EXPECT_EQ(row->selects[2]->color.r, 1.0f);
  EXPECT_EQ(row->selects[2]->color.g, 0.0f) << "red on an unlocked row";
}

}  // namespace
}  // namespace meta_test
