#pragma once
// The reward popup and the level-up popup that derives from it.
//
// The reward popup shows reward lists as cells and hands each list to the item processing when it
// closes (AddItemProcess, once per list). It works on its own copies of the records it is given,
// so neither its validation nor a doubling touches the records the caller (or the configuration)
// holds. The doubling by rewarded video is one step over the lists shown when the server confirmed
// it: a list that arrives later is shown and handed on as it is.
//
// The level-up popup shows the level ladder and, when closed, hands its rewards to a reward
// popup (with the doubling offer when every reward can be doubled) instead of to the item
// processing itself.
#include <memory>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/screens/popups/LevelRewardList.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class AudioSource;
class C_ItemReward;
class Button;
class GameObject;
class Text;
class Transform;

using RewardList = List<Ref<services_detail::CM::RewardItem>>;

class SocketO_LPopupReward : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupReward : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupReward : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LPopupReward, StackQuery::GetLayer>;
  using AdXAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::AdXRewardResponseData>;

  // One list as it was handed in, validated, with where it came from.
  struct Batch {
    RewardList rewards;
    bool isLocal = true;
    bool doubled = false;
  };

  Ref<SocketI_LPopupReward> SocketI = New<SocketI_LPopupReward>();
  Ref<SocketO_LPopupReward> SocketO = New<SocketO_LPopupReward>();
  Ref<Button> btn_Close, btn_Ok, btn_Ok2, adBtn;
  Ref<Text> textAdmobDoubleReward, contentText, noteText;
  Ref<Transform> ItemRewardParent;
  // Shown on the double-reward button while a video loads (or failed to).
  Ref<GameObject> adSpinner;
  Ref<AudioSource> CashSound, GoldSound, ItemSound;
  Array<Ref<Text>> levelTxt = NewArray<Ref<Text>>();
  int32_t accountLevel = 1;
  // The lists shown, oldest first; Reward is the newest one.
  std::vector<Batch> batches;
  RewardList Reward = NewList<Ref<services_detail::CM::RewardItem>>();
  bool IsLocal = true;
  bool x2Reward = false;
  float timeStart = 0;
  Action OkAction;
  // The cells of every list shown, in order.
  std::vector<Ref<C_ItemReward>> e_ItemRewards;
  float HandleAdBtnTimeClick = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  virtual void SetLevel(int32_t level);
  virtual void SetContent(Str content);
  virtual void SetNote(Str note);
  // A list validated into copies and shown (after the lists already shown).
  virtual void SetReward(RewardList list);
  // Doubles every list shown so far that is not doubled yet, and their cells.
  virtual void X2Reward();
  virtual void InitReward(const RewardList& list);
  virtual Routine InitRewardAsync(RewardList list, size_t firstCell);
  // Copies of the items worth showing: quantities of 1 or more, level items whatever their
  // quantity, and a weapon below 1 as its cash price times the quantity's size.
  virtual RewardList ValidateReward(const RewardList& list);
  // A single gold or cash reward sounds its coin a moment after the popup fills (gold 0.2 s,
  // cash 0.25 s); a single level or ticket the item sound at once; several items the item sound
  // once each, 0.5 s apart. Nothing sounds once the popup is gone.
  virtual void PlaySound(const RewardList& list);
  virtual void CancelButtonClicked();
  void SetIsLocal(bool isLocal) { IsLocal = isLocal; }
  void SetX2Reward(bool show);
  void SetOKAction(Action action) { OkAction = std::move(action); }

  // The double-reward button: a rewarded video, then the doubling request.
  void HandleAdBtnClicked();
  // The ad notices (any thread) and their work on the main loop: the button's label and spinner
  // follow the video's loading; a rewarded video asks for the doubling.
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnVideoRewarded();
  void OnVideoRequestMain();
  void OnVideoLoadedMain();
  void OnVideoFailedToLoadMain();
  void OnVideoRewardedMain();
  // Tells the game server, on a worker, that a video of this kind was offered (a tap) or watched.
  static void LogAsyncCall(int32_t type, bool isClick);
  void FreeGoldBackgroundProcessReward();
  void OnGetAdRewardFreeGoldSuccess(AdXAnswer answer);
  void OnGetAdRewardFreeGoldError();

 protected:
  void AdsAddListener();
  void AdsRemoveListener();
  void CreateCell(const Ref<services_detail::CM::RewardItem>& item);
  Routine PlaySoundAsync(RewardList list);
  Routine PlayAfter(Ref<AudioSource> play, Ref<AudioSource> stop, float delay);
  Routine LoadedAfterRequest();
  bool adsListening_ = false;
};

class C_LPopupLevelUp : public C_LPopupReward {
 public:
  using StackAsks = StackQueries<C_LPopupLevelUp, StackQuery::GetLayer>;
  Ref<LevelRewardScrollView> levelRewardScrollView;
  // The cells last given to the list.
  std::vector<LevelRewardCellDto> levelRewardCellData;
  std::shared_ptr<LevelRewardScrollViewContext> levelRewardontext = std::make_shared<LevelRewardScrollViewContext>();

  // The OK button shows.
  void OnComponentAwake() override;
  // No reward cells: after timeStart the ladder.
  Routine InitRewardAsync(RewardList list, size_t firstCell) override;
  // Hands the rewards to a reward popup, doubled on offer when every item can be.
  void CancelButtonClicked() override;
  void ShowLevelReward();
};

class E_LPopupReward : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupReward> C_LPopupReward;
  void SocketLink() override;
  static void RegisterTemplate();
};

class E_LPopupLevel : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupLevelUp> C_LPopupLevelUp;
  void SocketLink() override;
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
