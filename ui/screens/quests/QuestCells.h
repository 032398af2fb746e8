#pragma once
// The quest screen's lists: the recycling quest list with its main and daily cells, and the
// level-reward list with its cells. A cell shows one quest (name, description, progress as
// done/target, its first reward and an action button that claims or leads where the quest is
// done) and hands its presses to the list's context. Main loop only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/RecyclingScrollView.h"
#include "framework/Delegate.h"
#include "ui/screens/popups/LevelRewardList.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Animator;
class Button;
class C_ItemReward;
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct UiSprite;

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
  // The icon of the first reward.
  Ref<Image> RewardIconImg;
  // The button caption's colour (element 1) and the button's pictures (0: go, 1: claim).
  std::vector<Color> ListColor;
  std::vector<Ref<UiSprite>> SourceImages;
  // Plays the scroll state at the cell's place in the list, held there.
  Ref<Animator> animator;
  // Fades and scales the cell in as its record is first shown.
  Ref<::CanvasGroup> CanvasGroup;
  // Seconds the scale-in takes.
  float timeScale = 1;
  // Cells placed before this sibling index start hidden and scale in.
  int32_t indexDontRun = 7;
  int32_t scrollTriggerHash = ScrollHash();
  PopupConfirmEnum popupConfirmEnum = PopupConfirmEnum::JoinBattle;
  Action okAction;
  bool isClaim = false;
  // A copy of the last record shown.
  std::optional<MainQuestCellDto> currentItemData;
  int32_t currentItemId = -1;

  void UpdateContent(const MainQuestCellDto& record) override;
  void UpdatePosition(float place) override;
  void ClaimClicked();
  static int32_t ScrollHash();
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
  // Sets the bar to `value`: a frame after the record is shown (filling from empty, and the cell
  // scaling in), or at once on a cell that is not active.
  void ShowBar(float value);
  // The target of the record shown (0 without one).
  int32_t target_ = 0;

 private:
  Routine FillBar();
  float barValue_ = 0;
  Coroutine fill_;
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

// The look the quest templates give a cell's action button: its caption colours and its go,
// claim and done pictures.
void QuestButtonLook(const Ref<MainQuestScrollViewCell>& cell);

class MainQuestScrollView : public ScrolledRecordList<MainQuestCellDto, MainQuestScrollViewContext> {
 public:
  void UpdateData(std::vector<MainQuestCellDto> records, std::shared_ptr<MainQuestScrollViewContext> context);
};
