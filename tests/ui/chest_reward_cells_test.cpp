// The older chest-reward popup on the booted menus: the chest's model on its stage, the reward
// cells laid out one by one once the chest has opened, and OK handing the rewards over once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/popups/PopupChestRewardCells.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// Stands in for the opener of the popup. The count tells whether the action given to the popup
// ran, and how often.
struct OkLog {
  int ran = 0;
  void Ok() { ++ran; }
};

// Each test gets a fresh fixture, so it boots its own menus and its log starts at zero.
class ChestRewardCells : public ::testing::Test {
 protected:
  // The stack is emptied and the last layer's name cleared, so the popup is opened over no other
  // layer.
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  // `n` gold rewards of 100, 200, ... so the cells can be told apart.
  static ChestRewardList Gold(int n) {
    // Gold(0) gives an empty list, not a null one.
    ChestRewardList list = NewList<Ref<CM::RewardItem>>();
    for (int i = 1; i <= n; ++i) {
      Ref<CM::RewardItem> item = New<CM::RewardItem>();
      item->RewardType = RewardType::Currency;
      item->ItemId = 1;
      item->Quantity = 100 * i;
      list->push_back(item);
    }
    return list;
  }

  // Goes through the router as a real opener would. The result is null when the layer did not
  // open. The 0.05 s spent here counts towards the popup's own timing, so a test's later waits
  // start from there.
  Ref<C_LPopupChestReward> Show(ChestRewardList rewards, const char* model, int64_t batch = 0) {
    Ref<ChestReward> record = New<ChestReward>();
    record->rewards = std::move(rewards);
    record->content = Str("From the chest");
    record->chestModel = Str(model);
    record->OnClickOkBtn = Action(Bind<&OkLog::Ok>(log));
    record->batchId = batch;
    d.Router().ShowPopupChestReward(record);
    // The OK button is wired on the layer's first frame.
    d.Advance(0.05f);
    Ref<E_LPopupChestReward> layer = d.Layer<E_LPopupChestReward>();
    return layer ? layer->C_LPopupChestReward : nullptr;
  }

  // Closes an open popup by its OK; a closed layer is gone at the end of its frame.
  void CloseAll() {
    // Pressed only when the popup is up, since the first round of a loop has none to close. A
    // failed ASSERT here leaves this helper only, and the calling test runs on.
    if (Open() != 0) d.Press("layer:E_LPopupChestReward/btn_Ok");
    d.Advance(0.05f);
    ASSERT_EQ(Open(), 0u);
  }

  // Counts by name rather than answering yes or no, so a second popup stacked over the first would
  // show as 2.
  size_t Open() {
    size_t n = 0;
    for (const std::string& name : d.StackNames()) n += name == "E_LPopupChestReward";
    return n;
  }

  MenuDriver d{Packaged()};
  std::shared_ptr<OkLog> log = std::make_shared<OkLog>();
};

TEST_F(ChestRewardCells, TheCellsComeInOrderOneEveryHalfSecondOnceTheChestHasOpened) {
  Ref<C_LPopupChestReward> popup = Show(Gold(3), "GoldChest");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->contentText->GetText().ValueOr(""), "From the chest");
  d.Advance(4.0f);
  EXPECT_TRUE(popup->e_ItemRewards.empty()) << "the chest is still opening";
  // With the 0.05 s in Show, the checks fall at 4.35, 4.85 and 5.35 s. The exact count at each one
  // fails for a cell that comes early as well as for one that comes late.
  const float after[] = {0.3f, 0.5f, 0.5f};
  for (size_t shown = 1; shown <= 3; ++shown) {
    d.Advance(after[shown - 1]);
    ASSERT_EQ(popup->e_ItemRewards.size(), shown);
  }
  for (size_t i = 0; i < 3; ++i) {
    const Ref<C_ItemReward>& cell = popup->e_ItemRewards[i];
    // Quantities 100, 200, 300 in cells 0, 1, 2 prove that the cells keep the list's order.
    EXPECT_EQ(cell->RewardItem->Quantity, 100 * static_cast<int>(i + 1));
    EXPECT_EQ(cell->rewardtypeID, 17) << "every cell carries the accessory mark";
    EXPECT_TRUE(cell->GetTransform()->Parent() == popup->ItemRewardParent);
  }
  EXPECT_EQ(popup->rewardLayout->spacing.x, 80.0f);
}

TEST_F(ChestRewardCells, MoreThanSevenRewardsCloseTheGapsAndAnEmptyListLaysOutNothing) {
  struct Row {
    int rewards;
    float spacing;
  } rows[] = {{7, 80.0f}, {8, 0.0f}, {0, 80.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rewards);
    CloseAll();
    Ref<C_LPopupChestReward> popup = Show(Gold(row.rewards), "SilverChest");
    ASSERT_TRUE(popup);
    // Set by hand before any cell comes, so 80 at the end means the popup left the gap alone and 0
    // means it closed it.
    popup->rewardLayout->spacing = {80, 0};
    // Long enough for the last cell at one each half second: with 8 rewards it is due by about
    // 7.85 s, and this wait ends at 8.55 s.
    d.Advance(4.5f + 0.5f * static_cast<float>(row.rewards));
    EXPECT_EQ(popup->e_ItemRewards.size(), static_cast<size_t>(row.rewards));
    EXPECT_EQ(popup->rewardLayout->spacing.x, row.spacing);
    // Counting the children too catches cells left under the parent that the popup's own list no
    // longer holds.
    EXPECT_EQ(popup->ItemRewardParent->ChildCount(), row.rewards);
  }
}

TEST_F(ChestRewardCells, EachChestNameBringsItsModelOntoTheStageAndAnUnknownOneNone) {
  struct Row {
    const char* model;
    bool shown;
    float scale;
  } rows[] = {{"BronzeChest", true, 0.5f},
              {"LegendaryChest", true, 0.1754f},
              {"IronChest", true, 0.5f},
              {"QuestChest", false, 0},
              {"", false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    CloseAll();
    Ref<C_LPopupChestReward> popup = Show(Gold(1), row.model);
    ASSERT_TRUE(popup);
    // An ASSERT, because the child is fetched by index below.
    ASSERT_EQ(popup->chestParent->ChildCount(), row.shown ? 1 : 0);
    if (!row.shown) continue;
    Ref<Transform> chest = popup->chestParent->GetChild(0);
    // The names that bring a model all bring the same object; in these rows only the scale
    // differs, 0.1754 for the legendary chest against 0.5.
    EXPECT_EQ(chest->GetGameObject()->Name(), "Chest3");
    EXPECT_TRUE(chest->GetGameObject()->GetComponent<PopupChestLV>());
    EXPECT_FLOAT_EQ(chest->LocalScale().x, row.scale);
    EXPECT_FLOAT_EQ(chest->LocalPosition().y, 0.45f);
    EXPECT_FLOAT_EQ(chest->LocalPosition().z, 0.385f);
  }
}

TEST_F(ChestRewardCells, OkRunsTheOpenersActionHandsTheRewardsOverOnceAndCloses) {
  // One batch number serves all the shows in this test, as the hand-over is expected once per
  // batch and not once per popup.
  const int64_t batch = ChestRewardBatches::Next();
  ChestRewardList rewards = Gold(2);
  Ref<C_LPopupChestReward> popup = Show(rewards, "GoldChest", batch);
  ASSERT_TRUE(popup);
  // Asked again while open: the open popup stays the only one.
  Show(Gold(1), "SilverChest", batch);
  EXPECT_EQ(Open(), 1u);
  // The second request carried another list, yet the open popup still holds the first.
  EXPECT_TRUE(popup->Reward == rewards);

  // The spies are made anew for each press, so their counts start at zero. They sit on the
  // messages of the popup passed in, which must be the one now open.
  auto press = [&](Ref<C_LPopupChestReward> shown, int expectedHandOvers) {
    Spy handed(Message(SetOf(shown->SocketO), "AddItemProcess"));
    Spy profile(Message(SetOf(shown->SocketO), "GetProfileAndEvent"));
    ASSERT_TRUE(d.Press("layer:E_LPopupChestReward/btn_Ok"));
    EXPECT_EQ(handed.Count(), expectedHandOvers);
    EXPECT_EQ(profile.Count(), 1);
    EXPECT_EQ(Open(), 0u);
  };
  press(popup, 1);
  EXPECT_EQ(log->ran, 1);
  // The same chest shown again hands nothing over a second time.
  press(Show(Gold(2), "GoldChest", batch), 0);
  // The opener's action runs on each OK, even when the batch has already been handed over.
  EXPECT_EQ(log->ran, 2);
}

TEST_F(ChestRewardCells, TheTutorialLiftsTheOkButtonAndTheFirstCellAboveItsPanelAfterSevenSeconds) {
  Ref<C_LPopupChestReward> popup = Show(Gold(3), "GoldChest");
  ASSERT_TRUE(popup);
  popup->OnTutEvent(8);
  // The panel is still down at about 6.5 s and up at 7.5 s. All three cells are out by 5.35 s, so
  // the first one is there to be lifted.
  d.Advance(6.5f);
  EXPECT_FALSE(popup->PanelTUT->ActiveSelf());
  d.Advance(1.0f);
  EXPECT_TRUE(popup->PanelTUT->ActiveSelf());
  EXPECT_TRUE(popup->btn_Ok->GetTransform()->Parent() == popup->TutParentItem);
  ASSERT_FALSE(popup->e_ItemRewards.empty());
  EXPECT_TRUE(popup->e_ItemRewards[0]->GetTransform()->Parent() == popup->TutParentItem);
  // Exactly two: the button and the first cell. The other cells are not lifted.
  EXPECT_EQ(popup->TutParentItem->ChildCount(), 2);
  popup->OnTutEvent(999);
  EXPECT_FALSE(popup->PanelTUT->ActiveSelf());
}

TEST_F(ChestRewardCells, AChestModelTakesTheLookOfItsLevelWithLevelsAboveThreeLookingAsThree) {
  // Built by hand, apart from the popup, so each renderer and material can be set and checked
  // directly.
  Ref<GameObject> model = GameObject::Create("Chest");
  Ref<PopupChestLV> chest = model->AddComponent<PopupChestLV>();
  chest->SkinnedChestLv = GameObject::Create("Skin", model->GetTransform())->AddComponent<MeshRenderer>();
  chest->Quad4 = GameObject::Create("Quad4", model->GetTransform())->AddComponent<MeshRenderer>();
  chest->Quad5 = GameObject::Create("Quad5", model->GetTransform())->AddComponent<MeshRenderer>();
  for (int level = 0; level < 4; ++level) {
    // Each material is named after its slot, so the name read back from a renderer tells which
    // slot was used.
    chest->skinMaterials[level] = std::make_shared<Material>(nullptr, "skin" + std::to_string(level));
    chest->quadMaterials[level] = std::make_shared<Material>(nullptr, "quad" + std::to_string(level));
  }
  // Level 1 has no skin of its own: that renderer keeps the look it had.
  chest->skinMaterials[1] = nullptr;
  // The order of the rows matters: type 1 expects skin0 only because type 0 was set just before
  // it. Type 7 takes slot 3, the last one.
  struct Row {
    int32_t type;
    const char* skin;
    const char* quad;
  } rows[] = {{0, "skin0", "quad0"}, {1, "skin0", "quad1"}, {2, "skin2", "quad2"}, {7, "skin3", "quad3"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    chest->SetupMaterial(row.type);
    EXPECT_EQ(chest->SkinnedChestLv->SharedMaterial()->Name(), row.skin);
    EXPECT_EQ(chest->Quad4->SharedMaterial()->Name(), row.quad);
    EXPECT_EQ(chest->Quad5->SharedMaterial()->Name(), row.quad);
  }
  EngineObject::Destroy(model);
}

}  // namespace
}  // namespace ui_test
