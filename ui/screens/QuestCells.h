#pragma once
// The quest screen's lists: the recycling quest list with its main and daily cells, and the
// level-reward list with its cells. A cell shows one quest (name, description, progress as
// done/target, its first reward and an action button that claims or leads where the quest is
// done) and hands its presses to the list's context. Main loop only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/RecyclingScrollView.h"
#include "framework/Delegate.h"
#include "ui/screens/PopupReward.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class C_ItemReward;
class GameObject;
class Image;
class Text;

struct MainQuestCellDto {
  Ref<services_detail::CM::QuestPlayer> QuestPlayer;
  MainQuestCellDto() = default;
  explicit MainQuestCellDto(Ref<services_detail::CM::QuestPlayer> quest) : QuestPlayer(std::move(quest)) {}
};

struct MainQuestScrollViewContext {
  using QuestAction = VelmorFW::EventDriven::Delegate<void(int32_t, int32_t, int32_t)>;
  QuestAction OnClaim, OnChange;
  Action OnUnlock;
  VelmorFW::EventDriven::Delegate<void(PopupConfirmEnum, Action)> OnShowPopupConfirm;
  VelmorFW::EventDriven::Delegate<void(Str)> OnShowPopupOk;
};

class MainQuestScrollViewCell : public RecyclingCell<MainQuestCellDto, MainQuestScrollViewContext> {
 public:
  Ref<Image> ProgressBarImg;
  Ref<Text> NameTxt, ContenTxt, RewardTxt, StatusTxt, ClaimTxt;
  Ref<Button> ClaimBtn;
  float timeScale = 1;
  PopupConfirmEnum popupConfirmEnum = PopupConfirmEnum::JoinBattle;
  Action okAction;
  bool isClaim = false;
  // A copy of the last record shown.
  std::optional<MainQuestCellDto> currentItemData;
  int32_t currentItemId = -1;

  void UpdateContent(const MainQuestCellDto& record) override;
  void ClaimClicked();
  // The button's caption for a quest kind; sets the dialog it opens and the item it names.
  Str GetNameByType(int32_t questType, int32_t infoType, int32_t itemId);
  // The reward amount shown for a quest's first reward.
  static Str GetRewardAmount(const Ref<services_detail::CM::RewardItem>& reward,
                             const Ref<services_detail::CM::QuestPlayer>& quest);

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual bool Daily() const { return false; }
  // Shows the copy; false when the configuration lacks the quest.
  bool ShowRecord();
  // The target of the record shown (0 without one).
  int32_t target_ = 0;
};

class DailyQuestScrollViewCell : public MainQuestScrollViewCell {
 public:
  Ref<Button> FindBtn, ChangeBtn, AdBtn;
  float HandleAdBtnTimeClick = -1;

  void UpdateContent(const MainQuestCellDto& record) override;
  void ChangeClicked();
  void HandleAdBtnClicked();

 protected:
  void Start() override;
  void OnDestroy() override;
  bool Daily() const override { return true; }
};

class MainQuestScrollView : public RecyclingScrollView<MainQuestCellDto, MainQuestScrollViewContext> {
 public:
  void UpdateData(std::vector<MainQuestCellDto> records, std::shared_ptr<MainQuestScrollViewContext> context);
  // Scrolls so that the cell of that record leads.
  void UpdateSelection(int index);
};

struct LevelRewardScrollViewContext {};

class LevelRewardScrollViewCell : public RecyclingCell<LevelRewardCellDto, LevelRewardScrollViewContext> {
 public:
  Ref<Text> ContenTxt;
  Ref<GameObject> BlockImg;
  std::vector<Ref<C_ItemReward>> RewardIconImg;
  std::optional<LevelRewardCellDto> currentItemData;

  void UpdateContent(const LevelRewardCellDto& record) override;
};

class LevelRewardScrollView : public RecyclingScrollView<LevelRewardCellDto, LevelRewardScrollViewContext> {
 public:
  void UpdateData(std::vector<LevelRewardCellDto> records, std::shared_ptr<LevelRewardScrollViewContext> context);
  void UpdateSelection(int index);
};
