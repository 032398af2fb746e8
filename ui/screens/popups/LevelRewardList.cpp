/*
 * Turns a range of levels into list cells. Ladder makes one pair of level and account level per
 * step, UpdateData hands the pairs to the recycling list, and UpdateContent draws a pair, looking
 * that level's rewards up in the configuration. A cell remembers the pair it last drew and skips
 * an equal one. CreateTemplate builds the label, mark and slots that UpdateContent fills.
 */
#include "ui/screens/popups/LevelRewardList.h"

#include <utility>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Graphic.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;

void LevelRewardScrollViewCell::UpdateContent(const LevelRewardCellDto& record) {
  if (currentItemData && currentItemData->Level == record.Level && currentItemData->AccountLevel == record.AccountLevel)
    return;
  currentItemData = record;
  // With an account level of 2, levels 1 and 2 switch BlockImg off and level 3 switches it on.
  if (BlockImg) BlockImg->SetActive(record.AccountLevel < record.Level);
  if (ContenTxt) ContenTxt->SetText(UITextContent::StringFormat(UITextContent::LevelReawrd(), {record.Level}));
  Ref<CM::LevelUpReward> reward = ConfigDataHelper::GetLevelUpRewardByLevel(record.Level);
  // A missing record or list counts as zero items, so a reused cell hides the slots its last level
  // filled.
  const size_t items = reward && reward->Rewards ? reward->Rewards->size() : 0;
  for (size_t i = 0; i < 4 && i < RewardIconImg.size(); ++i) {
    const Ref<C_ItemReward>& slot = RewardIconImg[i];
    if (!slot) continue;
    slot->GetGameObject()->SetActive(i < items);
    if (i < items) slot->SetItem(New<CM::RewardItem>(*(*reward->Rewards)[i]), Str(""), 0);
  }
}

void LevelRewardScrollView::UpdateData(std::vector<LevelRewardCellDto> records,
                                       std::shared_ptr<LevelRewardScrollViewContext> context) {
  SetContext(std::move(context));
  UpdateContents(std::move(records));
  // Comes last because the count is read from Items(), which UpdateContents has just been given.
  CountRecords();
}

std::vector<LevelRewardCellDto> LevelRewardScrollView::Ladder(size_t levels, int32_t accountLevel) {
  std::vector<LevelRewardCellDto> records;
  records.reserve(levels);
  for (size_t i = 0; i < levels; ++i) records.push_back({static_cast<int32_t>(i) + 1, accountLevel});
  return records;
}

Ref<LevelRewardScrollViewCell> LevelRewardScrollViewCell::CreateTemplate(const Ref<GameObject>& parent,
                                                                         const std::string& name, float width) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  T::Place(g, {0, 0}, {width, 150});
  Ref<LevelRewardScrollViewCell> cell = g->AddComponent<LevelRewardScrollViewCell>();
  cell->ContenTxt = T::AddText(g, "ContenTxt", Str(""));
  T::Place(cell->ContenTxt->GetGameObject(), {-width / 2 + 200, 0}, {300, 60});
  cell->BlockImg = RectTransform::Create("BlockImg", g->GetTransform());
  for (int i = 0; i < 4; ++i) {
    Ref<C_ItemReward> slot = E_ItemReward::Create(g->GetTransform(), "RewardIconImg" + std::to_string(i), 0);
    // A weapon's picture keeps to its slot: the ladder's slots are far smaller than a card.
    slot->SetSize = false;
    // The slots sit at -200, -20, 160 and 340, which leaves 20 between neighbours.
    T::Place(slot->GetGameObject(), {-200.0f + 180.0f * static_cast<float>(i), 0}, {160, 140});
    cell->RewardIconImg.push_back(slot);
  }
  return cell;
}
