#pragma once
// One day of a seven-day row: a day of the quest screen's big-quest week, or a gift day of the
// daily gift popup (its daily-gift mode). It shows the day's first reward, whether it can be
// claimed today, is done, or comes tomorrow, and hands its claim to its owner. Main loop only.
#include <cstdint>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ui/shell/RouterSets.h"

class Button;
class C_ItemReward;
class C_LPopupDailyGift;
class GameObject;
class Image;
class Renderer;
class Text;

class BigQuestScrollViewCell : public Component {
 public:
  using QuestRecord = Ref<services_detail::CM::QuestPlayer>;

  Ref<Image> RewardIconImg;
  Ref<Text> RewardTxt;
  Ref<Button> ClaimBtn;
  Ref<GameObject> DoneObj, TomorrowObj, border, panel, panelOnSelect, borderOnSelect, effectDay7;
  Ref<Text> rewardNameTxt;
  std::vector<Ref<Text>> dayText;
  // The day needs a rewarded video before its claim (a setting of the cell's template).
  bool watchAd = false;
  // The cell belongs to the quest screen's big-quest row (it claims through that screen) rather
  // than to the daily gift popup.
  bool useLQuest = true;
  Ref<::C_LPopupDailyGift> C_LPopupDailyGift;
  Ref<C_ItemReward> currencyReward, weaponReward;
  Ref<GameObject> currencyFxObj, weaponFXObj, claimFXObj;
  Ref<Text> networkErrorTxt;
  QuestRecord questPlayer;
  // The day's reward is a weapon or a turret, which only the server grants.
  bool needNetwork = false;
  // The renderers of the cell's effects, drawn in front of the popup's canvas.
  std::vector<Ref<Renderer>> ParticleS;

  using Rewards = List<Ref<services_detail::CM::RewardItem>>;

  void SetDataBigQuest(QuestRecord record);
  // `offline`: the day's gift is the offline database's, either a day it granted or, not claimed
  // yet, a day it is to grant.
  void SetDataDailyGift(QuestRecord record, int32_t dayId, bool useBackupReward, bool offline);
  // The gift a day shows: a claimed day what it paid (its backup gift where `useBackupReward`),
  // a day to come what its claim is to pay, from the offline gifts where `offline`.
  static Rewards DailyGiftOfDay(int32_t index, bool claimed, bool useBackupReward, bool offline);
  // Keeps the first popup it is given.
  void SetCLPopupDailyGift(Ref<::C_LPopupDailyGift> popup);
  void EnableNetworkError(bool on);
  void ShowComeTomorrow();
  void SetOderParticles(int order);
  void ClaimClicked();

  // A day cell with all its parts, under `parent` (the template of the daily gift's day cells, or a day of
  // the quest screen's big-quest row).
  static Ref<BigQuestScrollViewCell> Create(const Ref<GameObject>& parent, const std::string& name,
                                            bool forQuestScreen);

 protected:
  void Start() override;
  void OnDestroy() override;
};
