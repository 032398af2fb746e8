#pragma once
// The level ladder's list: one cell per level of the level-up reward table, each showing its
// level, its rewards and whether the account has reached it. The quest screen's level tab and the
// level-up popup both show it. Main loop only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"

class C_ItemReward;
class GameObject;
class Text;

// A recycling list moved by a scroll position controller: the controller knows the record count
// and reports each position it passes through, and a selection scrolls there in
// `scrollToDuration` seconds (at once without a controller).
template <class Record, class Context>
class ScrolledRecordList : public RecyclingScrollView<Record, Context> {
 public:
  Ref<ScrollPositionController> scrollPositionController;
  float scrollToDuration = 0.4f;

  // Scrolls so that the cell of that record leads.
  void UpdateSelection(int index) {
    index = index < 0 ? 0 : index;
    if (scrollPositionController && scrollPositionController->ScrollTo(index, scrollToDuration)) return;
    this->UpdatePosition(static_cast<float>(index));
  }
  void OnScrollPosition(float position) { this->UpdatePosition(position); }

 protected:
  void CountRecords() {
    if (scrollPositionController) scrollPositionController->SetTotalCount(static_cast<int>(this->Items().size()));
  }
  void Start() override {
    if (scrollPositionController)
      scrollPositionController->OnValueChanged.AddListener(
          UiCall<float>::template Bind<&ScrolledRecordList::OnScrollPosition>(SelfRef(this)));
  }
  void OnDestroy() override {
    if (scrollPositionController && !scrollPositionController->IsDestroyed())
      scrollPositionController->OnValueChanged.RemoveListener(
          UiCall<float>::template Bind<&ScrolledRecordList::OnScrollPosition>(SelfRef(this)));
    RecyclingScrollView<Record, Context>::OnDestroy();
  }
};

// The level ladder's cell: a level and the account's level.
struct LevelRewardCellDto {
  int32_t Level = 0;
  int32_t AccountLevel = 0;
};

struct LevelRewardScrollViewContext {};

class LevelRewardScrollViewCell : public RecyclingCell<LevelRewardCellDto, LevelRewardScrollViewContext> {
 public:
  Ref<Text> ContenTxt;
  Ref<GameObject> BlockImg;
  std::vector<Ref<C_ItemReward>> RewardIconImg;
  std::optional<LevelRewardCellDto> currentItemData;

  void UpdateContent(const LevelRewardCellDto& record) override;
  // The cell template under `parent`, `width` wide: the level's label, the reached mark and four
  // reward slots.
  static Ref<LevelRewardScrollViewCell> CreateTemplate(const Ref<GameObject>& parent, const std::string& name,
                                                       float width);
};

class LevelRewardScrollView : public ScrolledRecordList<LevelRewardCellDto, LevelRewardScrollViewContext> {
 public:
  void UpdateData(std::vector<LevelRewardCellDto> records, std::shared_ptr<LevelRewardScrollViewContext> context);
  // The ladder's cells: levels 1 to `levels`, each knowing the account's level.
  static std::vector<LevelRewardCellDto> Ladder(size_t levels, int32_t accountLevel);
};
