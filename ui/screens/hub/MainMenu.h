#pragma once
// The main menu, the hub the player lands on after the start-up and after every battle: its
// feature buttons, the badges on them, and the account view it refreshes when it is made (one
// query at a time, each given at most 15 s of game time). A daily-gift answer may open the daily
// gift or a welcome-back reward by itself. While a full screen covers it the menu hides its own
// content. Main loop only; the router's change notices may arrive on worker threads and are handed
// to the main loop.
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/SignalRHub.h"
#include "ui/screens/hub/OfferScrollViewCell.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketO_LMainMenu : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LMainMenu
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LMainMenuRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_PARTS 2
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LMainMenu : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LMainMenu
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketI_LMainMenuRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LMainMenu : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LMainMenu, StackQuery::GetLayer, StackQuery::GetLastLayer>;
  template <class R>
  using Answer = shell_detail::RowNames::RecordAnswer<R>;
  using AccountAnswer = Answer<services_detail::RS::GetAccountResponseData>;
  using QuestAnswer = Answer<services_detail::RS::GetQuestsResponseData>;
  using MailNewsAnswer = Answer<services_detail::RS::GetMailNewsResponseData>;
  using MailRewardsAnswer = Answer<services_detail::RS::GetMailRewardResponseData>;
  using MailPurchasesAnswer = Answer<services_detail::RS::GetMailPurchaseResponseData>;
  using DailyGiftAnswer = Answer<services_detail::RS::GetDailyGiftResponseData>;
  using Friends = List<Ref<services_detail::CM::PlayerInfoLeaderboard>>;
  using Tickets = List<Ref<services_detail::CM::TicketInfo>>;
  using MailLists = std::vector<List<Ref<services_detail::CM::MailNews>>>;
  using Events = List<Ref<services_detail::CM::EventData>>;
  using EventRef = Ref<services_detail::CM::EventData>;

  Ref<SocketI_LMainMenu> SocketI = New<SocketI_LMainMenu>();
  Ref<SocketO_LMainMenu> SocketO = New<SocketO_LMainMenu>();

  // Buttons and badges of the layout.
  Ref<Button> QuestBtn, MailBtn, FriendBtn, LeaderboardBtn, SettingBtn, dailyGiftBtn, dailyquestBtn, GearBtn, BattleBtn,
      BackpackBtn, InviteBtn;
  Ref<GameObject> QuestNtfImg, MailNtfImg, FriendNtfImg, ArsenalNtfImg, InviteNtfImg, DailyQuestNtfImg, BackpackNtfImg,
      DailyGiftNtfImg, DailyQNtfImg2;
  // The menu's own content, hidden while a full screen covers it.
  Ref<GameObject> ContentObj;
  // The soldier as the character camera draws him (the asset manager's shared picture).
  Ref<RawImage> CharacterImage;
  // The chest preview: the menu's own camera draws into its own picture, which the image shows;
  // pressing the chest opens the wooden battle chest.
  Ref<RawImage> ChestImage;
  Ref<Button> ChestButton;
  std::shared_ptr<RenderTexture> ChestRenderTexture;
  Ref<Camera> m_Camera;
  // The column that slides out while the character camera moves, the tutorial's overlay and the
  // chest object it is layered against.
  Ref<RectTransform> UI_Control;
  Ref<GameObject> PanelTUT, ChestMainMenu;

  // Cached answers.
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  Ref<services_detail::RS::GetQuestsResponseData> MainQuest, DailyQuest;
  Ref<services_detail::RS::GetDailyGiftResponseData> DailyGiftResponseData;
  Ref<services_detail::RS::GetFriendResponseData> GetFriendResponseData;
  Ref<services_detail::RS::GetMailNewsResponseData> MailNews;
  Ref<services_detail::RS::GetMailRewardResponseData> MailRewards;
  Ref<services_detail::RS::GetMailPurchaseResponseData> MailPurchases;
  Ref<services_detail::RS::GetProfileResponseData> ProfileInfo;
  Ref<services_detail::RS::GetChestResponseData> ChestInfo;

  // The offers: the events the server runs for the account, and the carousel over them (one panel
  // shown at a time, turning by itself every kOfferTurnSeconds). A panel without an event is a
  // free one (free gold, remove-ads).
  Events GoldEvents, SpecialEvents, WeaponEvents;
  Ref<services_detail::RS::PiggyBankEventDetail> PiggyBankEvent;
  bool HaveAdsEndGame = false;
  int32_t eventIndex = -1;
  static constexpr float kOfferTurnSeconds = 15;
  // What the carousel's cell shows now: its position, the panel count and the panel's event.
  struct OfferPanel {
    int32_t index = -1;
    int32_t count = 0;
    EventRef event;
  };
  OfferPanel shownOffer;
  // The carousel's one cell, its page dots and the context the cell talks through.
  Ref<OfferScrollViewCell> offerScrollViewCell;
  Ref<EventPanelNoti> eventPanelNoti;
  std::shared_ptr<OfferScrollViewContext> offerContext;
  // The last free-gold answer.
  Ref<services_detail::RS::ClaimRewardsResponseData> FreeGoldReward;

  bool seenQFirstTime = false;
  List<Ref<services_detail::CM::InviteCycle>> inviteCycleList;
  int32_t tutConfig = 1;
  // Covering screens open above the menu, and overlay screens (which keep it visible); they
  // never count below zero.
  int32_t layerStack = 0;
  int32_t specialLayerStack = 0;
  // The covering screens shown while an overlay is open, and the last covering screen counted.
  int32_t layerStackOfSpecialLayerStack = 0;
  std::weak_ptr<E_VMF_UI_Layer> lastLayerReCreate;

  // The query-done flags of the entry sequence.
  bool isGetAccountDone = false, isGetMailPurchasesDone = false, isGetChestDone = false, isGetTicketDone = false,
       isGetMailNewsDone = false, isGetMailRewardsDone = false, isGetDefeatDone = false,
       isGetShoreholdProcessDone = false, isGetProfileDone = false, isGetPlayerOfferDone = false,
       isGetDailyGiftDone = false, isGetDailyQuestDone = false, isGetFriendDone = false;
  float callApiTime = 0;
  float maxCallTime = 15;
  // The entry sequence has run to its end (once per start).
  bool entryDone = false;
  // The queries the entry sequence asked, in order (for the benchmark's peer and for reports).
  std::vector<std::string> asked;

  // Shared by every menu of the run: a menu made after a battle shows these badges without asking.
  static inline bool mailNtf = false, questNtf = false, friendNtf = false, friendAllNtf = false;
  static void ResetClassState();

  // A news mail about a newer version tells the ticker (its entity links it).
  VelmorFW::EventDriven::TED_VoidMessage<bool> ShowNewVersion;
  // The chat part a layer above may place on the menu listens to these: its set-up (account id,
  // chat type) and the global tab brought back when the menu shows again.
  VelmorFW::EventDriven::TED_VoidMessage<Str, int32_t> InitValueRequire;
  VelmorFW::EventDriven::TED_VoidMessage<bool> ShowAllChat;
  // The battle panel, when one is open, scrolls back to its chosen map (after the campaign map).
  VelmorFW::EventDriven::TED_VoidMessage<> ReUpdateSelected;
  // The chat part set up on the global conversation.
  void ShowChatNtf();
  // The chat part back on the global conversation.
  void ShowChatMessage();

  // The stored day markers.
  static constexpr const char* kLoginDateKey = "loginDateTime";
  static constexpr const char* kQuestSeenKey = "QuestAlreadySeen";
  // Whether a stored day marker names today's date (an unreadable one does not).
  static bool IsToday(const Str& stored);
  static Str Today();

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- buttons
  void QuestClicked();
  void MailClicked();
  void LeaderboarClicked();
  void FriendClicked();
  void DailyGiftBtnClicked();
  void DailyQuestBtnClicked();
  void SettingClicked();
  void GearClicked();
  void BackpackClicked();
  void InviteFriendBtnClicked();
  // The same screens as the top bar's profile button and the embedded chat's line open.
  void ProfileClicked();
  void ChatClicked();
  // Opens nothing: the router's entry for it is empty.
  void BattleClicked();
  void CrateClicked();
  // The promotion package of `temp` (none unless a layout sets it), and a product handed to the
  // store.
  void PromotionPackageClicked();
  void OnBuyProduct(int32_t product);
  Ref<services_detail::CM::IAPProduct> temp;

  // ---- covering screens
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  // The chest preview stops drawing and its picture is released.
  void OnReleaseRenderTexture();
  // At creation and after every graphics-quality change: the character picture at the quality's
  // size.
  void OnGraphicChanged();

  // ---- the entry sequence and the badges
  Routine CallApiAsync();
  void ShowQuestNtf(const std::vector<Ref<services_detail::RS::GetQuestsResponseData>>& quests);
  void ShowMailNtf(const MailLists& lists);
  void ShowFriendNtf();
  void ShowTicketNtf(const Tickets& tickets);
  // After the quest screen: the daily quests asked again (unless after a battle, when the badge is
  // redrawn from what is known); after the backpack: the tickets asked again.
  void GetQuest();
  void GetTicketInfo();
  void OnGetDailyGiftSuccess(const DailyGiftAnswer& answer);
  // Offers to link a game-services account when the account is linked to none of this title's
  // (false when it stops early).
  bool LinkSocial();
  void CheckFirstLogin();
  void CheckFirstSeenQ();
  void SetFirstSeenQ();

  // The router's change notices (any thread).
  void OnMailNewsResponseDataChange(MailNewsAnswer answer);
  void OnMailRewardsResponseDataChange(MailRewardsAnswer answer);
  void OnMailPurchasesResponseDataChange(MailPurchasesAnswer answer);
  void OnMainQuestChange(QuestAnswer answer);
  void OnDailyQuestChange(QuestAnswer answer);
  void OnBigQuestChange();
  void OnFriendChange(Friends friends, Ref<services_detail::CM::PlayerInfoLeaderboard> one, bool all);
  void OnTicketChange(Tickets tickets);
  void OnDailyGiftChanged(Ref<services_detail::RS::GetDailyGiftResponseData> record);
  void OnGetProfileAndEvent();
  // An invite reward was claimed: the invite badge goes.
  void OnInviteClaimedChange();
  void GetInvite();
  // The first invite cycles of the configuration, as many as a row shows (read once).
  List<Ref<services_detail::CM::InviteCycle>> InviteCycleList();
  void OnHideFeature(int32_t n);
  // The tutorial's steps: the overlay shown or hidden, and layered against the chest and the
  // arsenal button.
  void OnTutEvent(int32_t n);
  void OnTutEvent2(int32_t n);
  // The column slides out (500 to the right) or back.
  void MoveUI_Control(bool moveOut);

  // ---- offers
  // Whether an event that started at `start` and lasts `lifeTimeHour` hours has ended on the
  // server's clock (0 hours: never; one that starts more than 10 s from now counts as ended).
  static bool IsExpired(DateTime start, float lifeTimeHour);
  // The stored key of the player's "don't show again" choice for the event, and the choice.
  static std::string DontShowKey(const services_detail::CM::EventData& event);
  static bool IsDontShowAgain(const EventRef& event);
  static bool CheckShowOffer(const Events& events);
  static bool CheckShowOffer2(const Events& events);
  // The carousel: a step right (cancelling the pending turn), a step either way, a swipe.
  void ShowEvent();
  void ShowEvent(bool left);
  void SwipeLeft(bool isLeft);
  // Drops the ended events, then steps the carousel.
  void ShowDailyEventNtf();
  void OnGetPlayerOfferSuccess(const Answer<services_detail::RS::GetEventsResponseData>& answer);
  // The arsenal button's badge: a weapon event runs or a weapon the player could buy is on sale.
  void ShowArsenalNtf();
  bool IsSaleOff(const Ref<services_detail::CM::Weapon>& weapon) const;
  bool HandleWeaponError(const Ref<services_detail::CM::Weapon>& weapon) const;
  // The Christmas guns the account does not own (none when the event is off).
  List<int32_t> NoelShowPopupNewFeed() const;
  void OnGoldEventDataChange(Events events);
  void OnSpecialEventDataChange(Events events);
  void OnWeaponEventDataChange(Events events);
  void OnPiggyBankEventDataChange(Ref<services_detail::RS::PiggyBankEventDetail> detail);
  // The carousel's page dots.
  void SetEventPanleNoti(int32_t index, int32_t total);
  // The carousel context's panel buttons: free gold after a rewarded video, the free crate, the
  // slot machine; and what it hands on to the router.
  void FreeGoldRewardClicked();
  void FreeCrateRewardClicked();
  void SlotMachineClicked();
  void ForwardCashShop(ShopTab::Tabs tab, int32_t item);
  void ForwardBuyProduct(int32_t product);
  void ForwardArsenal(int32_t weapon);
  // The price text of a real-money product by its store id.
  Str PriceText(Str productId);
  // After any rewarded video of the app (any thread): the free gold, unless another screen in
  // front of the menu asked for the video.
  void OnVideoRewarded();
  void OnVideoRewardedMain();
  // Whether another screen is in front of the menu: the menu's content is hidden, or the stack
  // holds one of the screens that ask for rewarded videos of their own.
  bool OtherLayer();
  void FreeGoldBackgroundProcessReward();
  void OnGetAdRewardFreeGoldSuccess(Answer<services_detail::RS::ClaimRewardsResponseData> answer);

  // The badges of the menu now, by name ("mail", "quest", "daily gift", "daily quest new",
  // "friend", "backpack").
  std::vector<std::string> Badges() const;

 private:
  struct Main;
  template <class R>
  void Ask(bool C_LMainMenu::*flag, const char* name, R (*call)(const Ref<SocketI_LMainMenu>&),
           void (C_LMainMenu::*then)(const R&));
  bool Wait(bool C_LMainMenu::*flag) const;
  bool Guarded(bool network);
  static bool TooEarly();
  bool Offline();
  bool ConditionShowPopup();
  bool MenuOnTop();
  void ShowContent(bool on);
  void CountOverOverlay(const Ref<E_VMF_UI_Layer>& layer);
  void ReacquireCharacterPicture();
  void AfterTopCheck();
  void OnAccount(const AccountAnswer& answer);
  void OnMailPurchases(const MailPurchasesAnswer& answer);
  void OnMailNewsAnswer(const MailNewsAnswer& answer);
  void OnMailRewardsAnswer(const MailRewardsAnswer& answer);
  void OnTicket(const Answer<services_detail::RS::GetTicketResponseData>& answer);
  void OnDailyQuest(const QuestAnswer& answer);
  void OnFriend(const Answer<services_detail::RS::GetFriendResponseData>& answer);
  template <class R>
  void Ignore(const R&) {}
  void MailBadgeFromCache();
  void OnChest(const Answer<services_detail::RS::GetChestResponseData>& answer);
  void OnProfile(const Answer<services_detail::RS::GetProfileResponseData>& answer);
  EventRef ChestPanel();
  bool OwnsWeapon(int32_t id) const;
  bool AnyLayerOpen(std::initializer_list<LayerType> types);

  void LinkOffers();
  void UnlinkOffers();
  static void LogAd(bool isClick);

  Coroutine entry_;
  bool videoLinked_ = false;
  TweenHandle topCheck_;
  TweenHandle offerTurn_;
};

// The menu's one-line news ticker: other players' slot-machine wins announced by the realtime hub
// (at most ten waiting, each added 3 s after it arrives) and, when none waits, the standing notice
// of a newer version; the line changes every `delay` seconds. The names come from outside, so the
// line shows its text as it stands, without markup.
class C_SpinHelper : public VMF_UIComponent {
 public:
  Ref<Text> gameNewFeed;
  float delay = 25;
  std::vector<std::string> loadingTextStatesNewFeed;
  Str gameNewFeedValue = Str("");

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ShowNewVersion(bool newer);
  // A win announced by the hub (any thread).
  void OnSpinReward(Str name, int32_t gold);
  // Whether a win arriving now is kept: at most ten wait and the ticker is active.
  bool Accepts() const;
  void AddNotice(const std::string& text);

 private:
  Routine Rotate();
  std::shared_ptr<SignalRHub> hub_;
};

class E_LMainMenu : public E_VMF_UI_Layer {
 public:
  Ref<::C_LMainMenu> C_LMainMenu;
  Ref<::C_SpinHelper> C_SpinHelper;
  void SocketLink() override;
  void SocketUnlink() override;
  // The menu's template: buttons, badges and content root.
  static void RegisterTemplate();
  // A companion of a layer above the menus (a 3D preview) puts its objects under the menu's
  // content when the template is built; main loop only, before the menu scene loads. A builder
  // already listed is not added again.
  using PartBuilder = void (*)(const Ref<GameObject>& content);
  static void AddPart(PartBuilder build);
  // The same for a companion that sits on the menu's layer itself: the component it returns (none
  // for nothing) is driven by the menu's entity, after the menu's own components.
  using DrivenPartBuilder = Ref<VMF_UIComponent> (*)(const Ref<GameObject>& content);
  static void AddPart(DrivenPartBuilder build);
  // Where the soldier stands on the menu, left of the battle panel: the menu's picture of him and
  // the previews drawn there share it.
  static inline const Vector2 kSoldierAt{-250, 100};
  static inline const Vector2 kSoldierSize{600, 260};
};
