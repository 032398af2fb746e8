#pragma once
// The daily quest popup: the day's four daily quests in four fixed cells, the big chest that
// opens once three of them are done, the time left until the daily reset and a dot for
// something to do. It claims daily quests (one claim in flight), opens the chest, and unlocks a
// locked quest after a rewarded video it asked for. Rewards are handed out as copies with the
// server's quantities. Main loop; the notices and the video's reward reach it there.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class C_ItemReward;
class CanvasGroup;
class DailyQuestScrollViewCell;
class GameObject;
class Image;
class Text;
class Toggle;
class Animator;
struct MainQuestScrollViewContext;
struct UiSprite;

class SocketO_LPopupDailyQuest : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupDailyQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupDailyQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupDailyQuest : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupDailyQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupDailyQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The big chest: the day's chest rewards, progress out of three, and its claim button, which
// hands the press to its owner. Its animator stands locked until three quests are done and the
// chest not yet opened.
class DailyQuestRewardScrollView : public Component {
 public:
  Ref<Button> ClaimBtn, InfoBtn, xbutton;
  Ref<Text> ClaimBtnTxt, StatusTxt, DescriptionTxt, youwillrecevied;
  Ref<Image> ProgressBarImg, ClaimBtnIMG;
  Ref<UiSprite> ClaimBtnIMGDone;
  Ref<GameObject> OtherInfoObj, ScrollViewObj, RawImage;
  std::vector<Ref<C_ItemReward>> ItemRewards;
  Ref<Animator> chestAnimator;
  const int lockHash, unlockHash;
  Action OnClaimBtnClicked;
  bool AlreadyClaim = false, Claimable = false;

  DailyQuestRewardScrollView();

  void SetDataBigQuest(Ref<services_detail::CM::QuestPlayer> record);
  void HandleClaimBtnClicked();
  void HandleInfoBtnClicked();
  void HandleXbuttonClicked();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetChestTrigger(int hash);
  Ref<UiSprite> claimSprite_;
};

class C_LPopupDailyQuest : public VMF_UIComponent {
 public:
  using Quests = Ref<services_detail::RS::GetQuestsResponseData>;
  using QuestsAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetQuestsResponseData>;
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimQuestResponseData>;
  using AccountAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  static constexpr const char* kLoginDateKey = "loginDateTime";

  Ref<SocketI_LPopupDailyQuest> SocketI = New<SocketI_LPopupDailyQuest>();
  Ref<SocketO_LPopupDailyQuest> SocketO = New<SocketO_LPopupDailyQuest>();
  Ref<Button> hideBtn, hideBtn2, hideBtn3;
  Ref<Toggle> myToggle, otherToggle;
  Ref<::DailyQuestRewardScrollView> DailyQuestRewardScrollView;
  std::vector<Ref<DailyQuestScrollViewCell>> DailyQuestScrollViewCells;
  Ref<Text> dailyQuestCountDownText;
  Ref<GameObject> DailyQuestNtfImg;
  Ref<GameObject> BackgroundPanel, OpenChestObj, Dim, ThisObj;
  Ref<CanvasGroup> canvasGroupObj;
  Quests DailyQuest;
  Ref<services_detail::RQ::ClaimQuestRequestData> ClaimDailyQuestRQ;
  Ref<services_detail::RS::GetAccountResponseData> Data;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void HandleMyToggleChanged(bool on);
  void HandleClaimDailyQuest(int32_t id, int32_t infoId, int32_t attributeId);
  void HandleChangeDailyQuest(int32_t, int32_t, int32_t) {}
  void HandleShowPopupConfirm(PopupConfirmEnum kind, Action action);
  void HandleShowPopupOk(Str text);
  void HandleClaimBtnClicked();
  void OnDailyQuestChange(QuestsAnswer answer);
  void OnRewardedVideo();
  void HideThis();
  void HideOpenChest();
  void ActiveModelChest();

  // The answers, on the main loop.
  void ApplyDailyQuest(const QuestsAnswer& answer);
  void ApplyAccount(const AccountAnswer& answer);
  void OnDailyClaimed(ClaimAnswer answer);
  void OnBigClaimed(ClaimAnswer answer);

  // The first check of the day: true (and today stored) unless the stored date is today.
  static bool OnShowDailyQuest();
  // Chest rewards as shown: items of quantity 1 or more, levels whatever their quantity, a
  // weapon below 1 paid as its cash price times the quantity's size; others dropped.
  static List<Ref<services_detail::CM::RewardItem>> ValidateReward(
      const List<Ref<services_detail::CM::RewardItem>>& list);
  // Quests that count toward the chest: claimed or done.
  int32_t CountDone() const;

 private:
  void GetAccountInfo();
  void GetDailyQuestData();
  void ShowQuestNtf();
  void ShowBigQuestNtf();
  void ShowFirstOpenQuestNtf();
  void ShowDailyQuest();
  void ShowBigQuest();
  void RewardedOnMain();

  std::vector<std::shared_ptr<MainQuestScrollViewContext>> contexts_;
  bool adsSubscribed_ = false;
};

class E_LPopupDailyQuest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupDailyQuest> C_LPopupDailyQuest;
  void SocketLink() override {}
  static void RegisterTemplate();
};
