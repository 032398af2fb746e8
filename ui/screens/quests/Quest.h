#pragma once
// The quest screen: four tabs (main quests, sub quests, daily quests with the seven-day big-quest
// row, level rewards). It loads the player's quest lists through the router, splits and sorts
// them into the recycling lists, claims finished quests (one claim of a kind in flight at a
// time), starts the change of a daily quest through the change-quest popup, claims the day's big
// quest and lights the dots of the tabs with something to claim. Rewards are shown as copies
// with the server's quantities: the configured tables never change. Main loop; the data
// manager's change notices and the video notice are moved to the main loop.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class BigQuestScrollViewCell;
class Button;
class GameObject;
class LevelRewardScrollView;
class MainQuestScrollView;
struct MainQuestScrollViewContext;
struct LevelRewardScrollViewContext;
class Slider;
class Text;
class Toggle;

class SocketO_LQuest : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LQuest : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LQuest : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LQuest, StackQuery::GetLayer>;
  using Quests = Ref<services_detail::RS::GetQuestsResponseData>;
  using QuestsAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetQuestsResponseData>;
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimQuestResponseData>;
  using ChangeAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData>;
  using AccountAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetAccountResponseData>;

  Ref<SocketI_LQuest> SocketI = New<SocketI_LQuest>();
  Ref<SocketO_LQuest> SocketO = New<SocketO_LQuest>();
  Ref<MainQuestScrollView> mainQuestScrollView, subQuestScrollView, dailyQuestScrollView;
  Ref<LevelRewardScrollView> levelRewardScrollView;
  std::vector<Ref<BigQuestScrollViewCell>> bigQuestScrollViews;
  Ref<Toggle> mainQuestToggle, subQuestToggle, dailyQuestToggle, levelRewardToggle;
  Ref<GameObject> mainQuestPnl, subQuestPnl, dailyQuestPnl, levelRewardPnl;
  Ref<GameObject> MainQuestNtfImg, SubQuestNtfImg, DailyQuestNtfImg;
  Ref<Text> dailyQuestCountDownText, levelText;
  Ref<Slider> levelSlider;
  Ref<Button> levelButton;
  Quests PlayerQuest, MainQuest, SubQuest, DailyQuest;
  Ref<services_detail::RQ::ClaimQuestRequestData> ClaimMainQuestRQ, ClaimDailyQuestRQ, ClaimBigQuestRQ;
  Ref<services_detail::RQ::ChangeDailyQuestRequestData> ChangeDailyQuestRQ;
  Ref<services_detail::RS::GetAccountResponseData> Data;
  std::shared_ptr<MainQuestScrollViewContext> mainQuestContext, subQuestContext, dailyQuestContext;
  std::shared_ptr<LevelRewardScrollViewContext> levelRewardontext;
  bool firstLoad_MainQuest = true, firstLoad_SubQuest = true, firstLoad_DailyQuest = true;

  C_LQuest();
  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ShowMainQuest(bool on);
  void ShowSubQuest(bool on);
  void ShowDailyQuest(bool on);
  void ShowLevelReward(bool on);
  void ScrollToLevel();
  void OnPlayerQuestChange(QuestsAnswer answer);
  void OnDailyQuestChange(QuestsAnswer answer);
  void HandleClaimMainQuest(int32_t id, int32_t infoId, int32_t attributeId);
  void HandleClaimDailyQuest(int32_t id, int32_t infoId, int32_t attributeId);
  void HandlChangeDailyQuest(int32_t id, int32_t infoId, int32_t attributeId);
  void HandleShowPopupConfirm(PopupConfirmEnum kind, Action action);
  void HandleClaimBigQuest(int32_t day);
  void OnVideoRewarded();

  // The main list's order: finished first (higher attribute first), then by progress (higher
  // first, ties by lower attribute). The sub list's: finished first (higher attribute first),
  // then by the attribute's view order (higher first), ties by higher progress.
  static void SortMain(std::vector<Ref<services_detail::CM::QuestPlayer>>& quests);
  static void SortSub(std::vector<Ref<services_detail::CM::QuestPlayer>>& quests);

  // The answers, on the main loop.
  void ApplyPlayerQuest(const QuestsAnswer& answer);
  void ApplyDailyQuest(const QuestsAnswer& answer);
  void OnMainClaimed(ClaimAnswer answer);
  void OnDailyClaimed(ClaimAnswer answer);
  void OnBigClaimed(ClaimAnswer answer);
  void OnChanged(ChangeAnswer answer);

 private:
  void InitAccountInfo();
  void GetPlayerQuestData();
  void GetDailyQuestData();
  void FillMain();
  void FillSub();
  void FillDaily();
  void Fill(const Ref<MainQuestScrollView>& list, const Quests& quests,
            const std::shared_ptr<MainQuestScrollViewContext>& context, bool& firstLoad);
  void ShowQuestNtf();
  void ShowBigQuestNtf();
  void ShowBigQuest();
  void VideoRewardedOnMain();
  void ShowTab(const Ref<GameObject>& panel);

  Coroutine countDown_;
  bool adsSubscribed_ = false;
};

class E_LQuest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LQuest> C_LQuest;
  void SocketLink() override;
  static void RegisterTemplate();
};
