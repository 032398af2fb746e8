#pragma once
// The chest-reward popup: a chest opens, its rewards are revealed one large card per tap, then a
// summary of every card; OK runs the opener's action, asks for the profile again and hands the
// rewards to the item processing.
//
// The popup is the one owner of that hand-over. Each record the router shows carries a batch id;
// a batch reaches the item processing once, however often OK is pressed or the record is shown
// again, so no opener has to apply a chest's rewards itself.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

using ChestRewardList = List<Ref<services_detail::CM::RewardItem>>;

// Batch ids of chest rewards: a fresh one for every set of rewards a chest gave, and the record
// of those already handed to the item processing (any thread).
struct ChestRewardBatches {
  // A new id, never 0.
  static int64_t Next();
  // True the first time for an id; 0 (a record without a batch) is never remembered.
  static bool Claim(int64_t batch);
};

// Copies of the chest rewards worth showing: quantities of 1 or more, levels whatever their
// quantity, and a weapon below 1 (one the player owns) as its cash price times the quantity's
// size; every other reward below 1 is left out. Null gives null.
ChestRewardList ValidateChestReward(const ChestRewardList& list);

class SocketO_LPopupChestReward_New : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupChestReward_New
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupChestReward_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its one query, GetLayer, is the base set's.
class SocketI_LPopupChestReward_New : public SocketI_Layer {};

// One reward card: the reward's name, amount and, for an accessory, its quality and stars. A
// card reveals itself a moment after it is shown, then lets the next card be asked for.
class ChestCard_Info : public Component {
 public:
  Ref<Text> nameTxt, quantityTxt;
  // The reward's picture (a ticket shows its model under `ticketParent`, the picture's place when
  // there is none); `typeCard` 0 for a summary card, else the large card.
  Ref<Image> iconImg;
  Ref<Transform> ticketParent;
  int32_t typeCard = 0;
  // One child per accessory quality, lowest first; an accessory's card shows its own.
  Ref<GameObject> qualityIconGroup;
  Ref<GameObject> cardInfoObj, starGroup;
  std::vector<Ref<GameObject>> stars;
  Ref<services_detail::CM::RewardItem> reward;
  // How long the reveal takes before the next card may be asked for.
  float revealSeconds = 0.5f;
  // Raised by the reveal: whether the next-card button may be pressed.
  VelmorFW::EventDriven::TED_VoidMessage<bool> ButtonActive;

  void SetRewardInfo(const Ref<services_detail::CM::RewardItem>& item);
  void ShowIcon(const services_detail::CM::RewardItem& item);
  void ActiveButtonNextCard(int32_t a);
  void ActiveInfomation(int32_t a);
  Routine Reveal();
  void OnDisable() override;
};

class C_LPopupChestReward_New : public VMF_UIComponent {
 public:
  Ref<SocketO_LPopupChestReward_New> SocketO = New<SocketO_LPopupChestReward_New>();
  Ref<SocketI_LPopupChestReward_New> SocketI = New<SocketI_LPopupChestReward_New>();
  Ref<Button> btn_Ok, nextCardBtn;
  Ref<Text> contentText, RewardRemainTxt, modelText;
  Ref<Transform> cardParent, summaryRow0, summaryRow1;
  ChestRewardList Reward = NewList<Ref<services_detail::CM::RewardItem>>();
  bool IsLocal = false;
  Action OkAction;
  Str chestModel;
  int64_t batch = 0;
  int32_t countReward = 0, totalReward = 0;
  // Seconds of the chest's opening before the first card.
  float timeStart = 4.5f;
  std::vector<Ref<ChestCard_Info>> listCardInfo;
  Ref<ChestCard_Info> shownCard;
  // Whether every card has been revealed and the summary shown.
  bool summaryShown = false;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetOKAction(Action action) { OkAction = std::move(action); }
  void SetIsLocal(bool isLocal) { IsLocal = isLocal; }
  void SetBatch(int64_t id) { batch = id; }
  void SetNote(Str note);
  // The chest's model: its opening time before the cards.
  void SetModel(Str name);
  // A null or empty list is ignored; otherwise the cards start again with these rewards.
  void SetReward(ChestRewardList list);
  void InitReward(const ChestRewardList& list);
  // The next large card, or the summary after the last one (also the next-card button).
  void InitCardModel();
  void ActiveNextCardButtion(bool on);
  // OK: the opener's action, the profile read, the rewards handed over once per batch, closed.
  void CancelButtonClicked();
  void OnTutEvent(int32_t step);

  // The large card shown one reward at a time, and each card of the summary.
  static constexpr Vector2 kLargeCard{440, 520};
  static constexpr Vector2 kSummaryCard{240, 280};

  // The opening time of a chest model before its cards.
  static float OpeningSeconds(const Str& model);

 private:
  Routine InitCardsUIReward(ChestRewardList list);
  void AddSummaryCard(const ListVec<Ref<services_detail::CM::RewardItem>>& list, size_t i);
  Routine InitCardsReward(ChestRewardList list);
  Routine ShowUIReward();
  Ref<ChestCard_Info> MakeCard(const Ref<Transform>& parent, const Ref<services_detail::CM::RewardItem>& item,
                               Vector2 size);
  // The last batch handed over by this popup (the id 0 batch is guarded by this flag alone).
  bool handedOver_ = false;
};

class E_LPopupChestReward_New : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupChestReward_New> C_LPopupChestReward_New;
  void SocketLink() override;
  static void RegisterTemplate();
};
