#pragma once
// The main menu's offer carousel cell: it draws whichever panel the menu hands it (the chest
// timer, free gold, remove-ads, a shop event, a Christmas gun or the piggy bank) and owns no list
// of its own. Its buttons and timers reach the rest of the system only through the carousel
// context, whose messages the menu links. Main loop only; the ad manager's video notice is handed
// to the main loop.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScrollView.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/ServiceTypes.h"
#include "ui/shell/ScreenTypes.h"

class C_ItemReward;

// One panel of the carousel: its position in the menu's list and its event (none for the free
// gold and remove-ads panels).
struct OfferCellDto {
  int32_t index = 0;
  Ref<services_detail::CM::EventData> eventData;
  OfferCellDto() = default;
  OfferCellDto(int32_t i, Ref<services_detail::CM::EventData> e) : index(i), eventData(std::move(e)) {}
};

// What the cell asks of and tells the menu.
class OfferScrollViewContext {
 public:
  int32_t SelectedIndex() const { return selectedIndex; }
  void SetSelectedIndex(int32_t v) {
    if (v != selectedIndex) selectedIndex = v;
  }

  int32_t selectedIndex = 0;
  VelmorFW::EventDriven::TED_VoidMessage<> ShowDailyEventNtf, ShowFreeGoldReward, ShowFreeCrateReward, ShowSlotMachine;
  // The price text of a real-money product by its store id (empty when none is known).
  VelmorFW::EventDriven::TED_ReturnMessage<Str, Str> GetPriceText;
  VelmorFW::EventDriven::TED_VoidMessage<ShopTab::Tabs, int32_t> ShowCashShop;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> BuyProduct, ShowArsenal;
  VelmorFW::EventDriven::TED_VoidMessage<bool> SwipeLeft;

  // Drops every listener and owner.
  void Dispose();
};

class OfferScrollViewCell : public RecyclingCell<OfferCellDto, OfferScrollViewContext> {
 public:
  OfferScrollViewCell();
  OfferScrollViewCell(const OfferScrollViewCell& other) = default;

  Ref<GameObject> FreeGoldGO;
  Ref<Button> FreeGoldButton;
  Ref<Text> ViewAdsTxt;
  Ref<GameObject> RemoveAdsObj;
  Ref<Button> removeAdsButton;
  Ref<Text> priceTxtID10;
  Ref<GameObject> RemoveAdsObjID25;
  Ref<Button> removeAdsButtonID25;
  Ref<Text> priceTxtID25;
  Ref<GameObject> NoelObj;
  std::vector<Ref<Button>> buyNoelButton;
  Ref<Text> saleNoelTxt;
  Ref<Image> iconNoelImg;
  Ref<Text> countDownNoelTxt, currentPriceNoelTxt, oldPriceNoelTxt, titleTxt;
  Ref<GameObject> FreeCrateGO;
  Ref<Button> FreeCrateButton;
  std::vector<Ref<GameObject>> FreeCrateNameTxt;
  Ref<Text> FreeCrateCountDownTxt;
  Ref<Image> FreeCrateCountDownImg;
  Ref<Animator> FreeCrateAnimator;
  std::vector<Ref<GameObject>> FreeCrates;
  Ref<Image> DailyEventBGImg, DailyEventIconImg;
  Ref<Text> DailyEventTitleTxt, DailyEventContentTxt, DailyEventContent2Txt, DailyEventPriceTxt, DailyEventCountDownTxt;
  Ref<GameObject> DailyEventGO;
  Ref<Button> BuyButton, ViewButton;
  Ref<Animator> animator;
  // The way to the slot machine, on every panel of the carousel.
  Ref<Button> slotMachineButton;
  Ref<GameObject> RewardsGO;
  std::vector<Ref<C_ItemReward>> ItemRewards;
  int32_t scrollTriggerIdle = 0, scrollTriggerRun = 0, scrollTriggerAdLock = 0, scrollTriggerHash = 0;
  std::shared_ptr<OfferScrollViewContext> context;
  OfferCellDto currentItemData;

  void SetContext(OfferScrollViewContext* c) override;
  void SetContext(std::shared_ptr<OfferScrollViewContext> c);
  void UpdateContent(const OfferCellDto& item) override;
  void UpdatePosition(float position) override;

  void FreeGoldButtonClicked();
  void FreeCrateButtonClicked();
  void RemoveAdsButtonClicked();
  void SlotMachineButtonClicked();
  void SwipeLeft();
  void SwipeRight();
  void ShowDailyEventNtf();
  void ShowCoutDown();
  void ShowFreeCrateNtf();
  void OnVideoLoaded();
  void OnVideoLoadedMain();
  // The event panel's two buttons and the Christmas gun's, by the panel shown.
  void ViewPressed();
  void BuyPressed();
  void NoelPressed();

  // The builder of the cell's layout under `parent` (the carousel's frame).
  static Ref<OfferScrollViewCell> Create(const Ref<GameObject>& parent);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetActiveRemoveAds();
  void UpdateNoelEvent(const services_detail::CM::EventData& e);
  void CheckIsEventNoel(int32_t weaponId);
  void UpdatePiggyBank(const services_detail::CM::EventData& e);
  void FillEventPanel(const services_detail::CM::EventData& e);
  void EventAction(bool buy);
  void StopCountDowns();
  Str PriceOf(int32_t productId) const;
  void SetCrateShown(int32_t kind, bool stopAtKind);

  Coroutine countDown_;
  bool adsLinked_ = false;
};

// The carousel's page dots: one per panel, the current one lit; a single panel shows none.
class EventPanelNoti : public UiBehaviour {
 public:
  Ref<GameObject> cellItem;
  std::vector<Ref<Image>> ListCellItem;
  void SetEventPanelNoti(int32_t CurrentPanle, int32_t TotalPanel);
};
