/*
 * Fills one day cell from a quest record and routes its claim. There are two ways in:
 * SetDataBigQuest writes an icon, a name and an amount, while SetDataDailyGift picks the gift
 * through DailyGiftOfDay and hands it to one of two reward widgets. Both keep the record in
 * questPlayer, which ClaimClicked later reads for its ids. Create decides which of the two kinds a
 * cell is and leaves the parts of the other kind null, so the fill methods test a part before
 * using it.
 */
#include "ui/screens/quests/BigQuestCell.h"

#include <string>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/Quest.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using RewardType = CE::RewardType;

namespace {

// Tolerates a missing part, since a cell built for one owner lacks parts of the other.
void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// A copy of a configured reward, so what the cell hands on never reaches the configuration.
Ref<CM::RewardItem> CopyOf(const Ref<CM::RewardItem>& item) { return item ? New<CM::RewardItem>(*item) : nullptr; }

}  // namespace

void BigQuestScrollViewCell::Start() {
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&BigQuestScrollViewCell::ClaimClicked>(SelfRef(this)));
}

void BigQuestScrollViewCell::OnDestroy() {
  if (ClaimBtn) ClaimBtn->onClick.RemoveAllListeners();
  C_LPopupDailyGift = nullptr;
}

void BigQuestScrollViewCell::SetDataBigQuest(QuestRecord record) {
  // A null record is stored too: the visuals stay as they were, but ClaimClicked then has nothing
  // to claim.
  questPlayer = std::move(record);
  if (!questPlayer) return;
  // The button follows Done and the mark follows AlreadyClaimRewards; the two flags are applied
  // independently.
  if (ClaimBtn) ClaimBtn->GetGameObject()->SetActive(questPlayer->Done);
  Show(DoneObj, questPlayer->AlreadyClaimRewards);
  Ref<CM::QuestReward> reward = ConfigDataHelper::GetBigQuestRewardByIndex(questPlayer->ID, 0);
  // Without a first reward the icon, amount and name keep what they showed before, while the
  // button and the mark above are already up to date.
  if (!reward || !reward->Rewards || reward->Rewards->empty() || !reward->Rewards->front()) return;
  const Ref<CM::RewardItem>& first = reward->Rewards->front();
  if (RewardIconImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    RewardIconImg->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(first, 0) : nullptr);
  }
  // The amount written is QuantityMin; the item's Quantity is not consulted here.
  if (RewardTxt) RewardTxt->SetText(Str(std::to_string(first->QuantityMin)));
  // What the amount counts, under its icon, as every reward cell names its item.
  if (rewardNameTxt) rewardNameTxt->SetText(ConfigDataHelper::GetNameItemByRewardItem(first));
}

BigQuestScrollViewCell::Rewards BigQuestScrollViewCell::DailyGiftOfDay(int32_t index, bool claimed,
                                                                       bool useBackupReward, bool offline) {
  // Both look-ups for an unclaimed day take this argument; its value is not used afterwards.
  bool pass = false;
  if (!claimed)
    return offline ? ConfigDataHelper::GetDailyGiftOfflineRewardByIndex(index, 0, pass)
                   : ConfigDataHelper::GetDailyGiftRewardByIndex(index, 0, pass);
  if (!offline) return ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(index, useBackupReward);
  // A day the offline database granted, read as it reads its offline gifts.
  const auto& gifts = ConfigDataHelper::GetGameConfig()->DailyGiftConfig;
  const Map<int32_t, Rewards>& offlineGifts = gifts->OfflineRewards;
  // The index is checked against the offline gifts even when the backup gift is wanted. With 7
  // offline gifts, indices up to 6 go on and index 7 gives an empty list.
  if (!offlineGifts || index >= offlineGifts->Count()) return NewList<Ref<CM::RewardItem>>();
  const Map<int32_t, Rewards>& days = useBackupReward ? gifts->BackupRewards : offlineGifts;
  const Rewards* day = days ? days->Find(index) : nullptr;
  // This branch never returns null: an absent day, or a day whose list is null, becomes a new
  // empty list.
  return day && *day ? *day : NewList<Ref<CM::RewardItem>>();
}

void BigQuestScrollViewCell::SetDataDailyGift(QuestRecord record, int32_t dayId, bool useBackupReward, bool offline) {
  // Unlike SetDataBigQuest, a null record leaves the cell entirely untouched, the old record
  // included.
  if (!record) return;
  questPlayer = std::move(record);
  const bool done = questPlayer->Done;
  if (ClaimBtn) ClaimBtn->GetGameObject()->SetActive(done);
  Show(DoneObj, questPlayer->AlreadyClaimRewards);
  // The reward is looked up by the record's ID; dayId serves just for the caption further down.
  const Rewards rewards = DailyGiftOfDay(questPlayer->ID, questPlayer->AlreadyClaimRewards, useBackupReward, offline);
  // A day without a gift stops here: its button and done mark are set, but the frames, effects and
  // day caption are not.
  if (!rewards || rewards->empty() || !rewards->front()) return;
  Ref<CM::RewardItem> first = CopyOf(rewards->front());
  // Turrets and weapons use one widget and everything else the other. The two are switched in
  // opposition, so that a cell filled again does not show both.
  const bool gear = first->RewardType == RewardType::Turret || first->RewardType == RewardType::Weapon;
  if (gear) {
    if (weaponReward) {
      weaponReward->GetGameObject()->SetActive(true);
      weaponReward->SetItemValue(first);
    }
    if (currencyReward) currencyReward->GetGameObject()->SetActive(false);
    Show(currencyFxObj, false);
    Show(weaponFXObj, done);
    needNetwork = true;
  } else {
    if (currencyReward) {
      currencyReward->GetGameObject()->SetActive(true);
      currencyReward->SetItemValue(first);
    }
    if (weaponReward) weaponReward->GetGameObject()->SetActive(false);
    Show(weaponFXObj, false);
    Show(currencyFxObj, done);
  }
  // Two looks share the cell: the selected border and panel for a day that is done, the plain pair
  // otherwise. Each pair is set from the same flag, so exactly one look is on.
  Show(borderOnSelect, done);
  Show(panelOnSelect, done);
  Show(border, !done);
  Show(panel, !done);
  // The effect is not tied to a seventh day here: it is lit on whichever cell has it while the
  // rewards are unclaimed.
  Show(effectDay7, !questPlayer->AlreadyClaimRewards);
  const Str day = UITextContent::GetDay(dayId);
  for (const Ref<Text>& t : dayText)
    if (t) t->SetText(day);
}

void BigQuestScrollViewCell::SetCLPopupDailyGift(Ref<::C_LPopupDailyGift> popup) {
  if (!C_LPopupDailyGift) C_LPopupDailyGift = std::move(popup);
}

void BigQuestScrollViewCell::EnableNetworkError(bool on) {
  if (!networkErrorTxt) return;
  networkErrorTxt->SetEnabled(on);
  // Off, it leaves the cell altogether: nothing reads a lost connection beside a working claim.
  networkErrorTxt->GetGameObject()->SetActive(on);
}

void BigQuestScrollViewCell::ShowComeTomorrow() { Show(TomorrowObj, true); }

void BigQuestScrollViewCell::SetOderParticles(int order) {
  for (const Ref<Renderer>& r : ParticleS)
    if (r) r->SetSortingOrder(order);
}

void BigQuestScrollViewCell::ClaimClicked() {
  if (!questPlayer) return;
  if (useLQuest) {
    // The quest screen is found by walking up the parents, so a cell of that row needs no
    // reference to its owner. Outside such a screen the press does nothing.
    if (Ref<C_LQuest> screen = GetComponentInParent<C_LQuest>()) screen->HandleClaimBigQuest(questPlayer->ID);
    return;
  }
  // The reference can outlast the popup's destruction, so holding one is not enough and the
  // destroyed state is tested as well.
  if (C_LPopupDailyGift && !C_LPopupDailyGift->IsDestroyed())
    C_LPopupDailyGift->HandleClaimDailyGiftQuest(questPlayer->ID, questPlayer->QuestInfoID, needNetwork, watchAd);
}

Ref<BigQuestScrollViewCell> BigQuestScrollViewCell::Create(const Ref<GameObject>& parent, const std::string& name,
                                                           bool forQuestScreen) {
  using T = LayerTemplates;
  Ref<GameObject> root = RectTransform::Create(name, parent->GetTransform());
  T::Place(root, {0, 0}, {200, 260});
  Ref<BigQuestScrollViewCell> cell = root->AddComponent<BigQuestScrollViewCell>();
  auto part = [&](const char* n) {
    Ref<GameObject> g = RectTransform::Create(n, root->GetTransform());
    // Parts start hidden, so an unfilled cell shows no mark, frame or effect.
    g->SetActive(false);
    return g;
  };
  cell->border = part("border");
  cell->panel = part("panel");
  cell->borderOnSelect = part("borderOnSelect");
  cell->panelOnSelect = part("panelOnSelect");
  cell->effectDay7 = part("effectDay7");
  cell->DoneObj = part("DoneObj");
  cell->TomorrowObj = part("TomorrowObj");
  cell->currencyFxObj = part("currencyFxObj");
  cell->weaponFXObj = part("weaponFXObj");
  // The three effects get their renderers here and are listed in ParticleS, which is the list
  // SetOderParticles walks.
  for (const Ref<GameObject>& fx : {cell->effectDay7, cell->currencyFxObj, cell->weaponFXObj})
    cell->ParticleS.push_back(fx->AddComponent<ParticleSystemRenderer>());
  Ref<Text> day = T::AddText(root, "dayText", Str(""));
  T::Place(day->GetGameObject(), {0, 110}, {190, 36});
  T::Style(day, 24, Color::White());
  cell->dayText = {day};
  if (forQuestScreen) {
    // A day of the week's row: its frame, the day's reward (its icon, what it is and how much)
    // between the day and its claim, and the claimed mark in the claim's place.
    Ref<Image> frame = T::AddPanel(root, "Frame", Color(0.16f, 0.2f, 0.28f, 1));
    RectTransform::Of(frame->GetTransform().Get())->Stretch();
    // UI siblings are drawn in order, so the frame moves to the front of the child list to lie
    // behind the parts made before it.
    frame->GetTransform()->SetSiblingIndex(0);
    cell->RewardIconImg = T::AddPanel(root, "RewardIconImg", Color::White());
    // Heights are measured from the cell's centre. The icon spans 85 to 5, the name -2 to -32, the
    // amount -32 to -62, and the claim button -70 to -130, which is the bottom edge of the
    // 260-high cell.
    T::Place(cell->RewardIconImg->GetGameObject(), {0, 45}, {80, 80});
    cell->rewardNameTxt = T::AddText(root, "rewardNameTxt", Str(""));
    T::Place(cell->rewardNameTxt->GetGameObject(), {0, -17}, {180, 30});
    T::Style(cell->rewardNameTxt, 20, Color::White());
    cell->RewardTxt = T::AddText(root, "RewardTxt", Str(""));
    T::Place(cell->RewardTxt->GetGameObject(), {0, -47}, {180, 30});
    T::Style(cell->RewardTxt, 22, Color(0.95f, 0.75f, 0.2f, 1));
    Ref<Text> claimed = T::AddText(cell->DoneObj, "Text", ButtonContent::Claimed());
    T::Place(cell->DoneObj, {0, -100}, {180, 60});
    RectTransform::Of(claimed->GetTransform().Get())->Stretch();
    T::Style(claimed, 22, Color(0.4f, 0.85f, 0.4f, 1));
  } else {
    cell->currencyReward = E_ItemReward::Create(root->GetTransform(), "currencyReward", 0);
    cell->weaponReward = E_ItemReward::Create(root->GetTransform(), "weaponReward", 0);
    // The day's reward between its day and its claim button.
    for (const Ref<C_ItemReward>& reward : {cell->currencyReward, cell->weaponReward}) {
      // The widget spans 80 to -70, so its lower edge meets the top of the claim button. Both
      // widgets take the same place because just one is shown at a time.
      T::Place(reward->GetGameObject(), {0, 5}, {180, 150});
      for (const Ref<Text>& t : {reward->NameTxt, reward->QuanlityTxt}) T::Style(t, 22, Color::White());
    }
    cell->weaponReward->GetGameObject()->SetActive(false);
  }
  cell->ClaimBtn = T::AddButton(root, "ClaimBtn", UITextContent::GetI2(Str("CLAIM")));
  T::Place(cell->ClaimBtn->GetGameObject(), {0, -100}, {180, 60});
  cell->ClaimBtn->GetGameObject()->SetActive(false);
  cell->networkErrorTxt = T::AddText(root, "networkErrorTxt", PopupContent::code_PopupContent_NetworkError_new());
  T::Place(cell->networkErrorTxt->GetGameObject(), {0, 0}, {190, 60});
  cell->EnableNetworkError(false);
  // Set last from the caller's choice; ClaimClicked uses it to pick the claim's route.
  cell->useLQuest = forQuestScreen;
  return cell;
}
