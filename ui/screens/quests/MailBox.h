#pragma once
// The mail box: three tabs (news, rewards, purchases), each a list of expandable mail rows,
// unopened mails first and then newest first, with a badge while a tab holds a mail not yet read
// (news) or not yet claimed (rewards, purchases). A row reads its mail when first expanded and
// claims its items with its button; claims are refused while the device is offline.
//
// The mail records belong to the data manager, whose workers change their flags. The mail box
// works on copies taken under the data manager's store lock (when a list arrives and when a list
// notice is published) and applies the changed flags to its own copies on the main loop, so a
// row never reads a record a worker is writing. Main loop unless said otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/math/Math.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class ContentSizeFitter;
class GameObject;
class RectTransform;
class Text;
class Toggle;
class Image;

class SocketO_LMailBox : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LMailBox
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LMailBoxRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_MailBox : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_MailBox
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_MailBoxRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LMailBox;

// What the three row kinds share: the head that expands and collapses the row, the title, time
// and body texts, the unread dot and the title colours of a lit and a dim row.
class MailScrollViewRow : public VMF_UIComponent {
 public:
  Ref<Button> ToggleBtn;
  Ref<Text> TitleTxt, TimeTxt, ContentTxt;
  Ref<::ContentSizeFitter> ContentSizeFitter;
  Ref<Image> ntfImg;
  std::vector<Color> htmlColor{Color(1, 0.85f, 0.3f, 1), Color(0.7f, 0.7f, 0.7f, 1)};
  bool isActive = false;
  std::weak_ptr<C_LMailBox> box;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;
  // The rows are copies the box makes at run time, outside the components its entity drives:
  // they take their create and destroy steps from the engine's own hooks, so that their buttons
  // answer presses.
  void Start() override { OnComponentCreate(); }
  void OnDestroy() override { OnComponentDestroy(); }

  // Collapses the other rows of this list and expands this one, or collapses it when it was
  // expanded.
  void ToggleClicked();
  // Expanded when `forceActive` is false and the row was collapsed; collapsed otherwise.
  void ViewContent(bool forceActive);
  void SetActiveColor(bool active, bool ntf);

  static constexpr float kWidth = 1372, kCollapsed = 132;

 protected:
  virtual bool Opened() const = 0;
  virtual bool HasMail() const = 0;
  virtual void OnExpanded() = 0;
  virtual float ExpandedHeight() const = 0;
  // The first news row scrolls its list to 0, the others' first rows to -10.
  virtual bool FirstRowAtZero() const { return false; }
  Ref<C_LMailBox> Box() const;
};

class C_MailNewScrollViewRow : public MailScrollViewRow {
 public:
  Ref<Button> updateBtn;
  Ref<services_detail::CM::MailNews> MailNews;

  void OnComponentCreate() override;
  void OnComponentDestroy() override;
  void SetMailNew(Ref<services_detail::CM::MailNews> mail);
  void ShowMailNewsHUD();
  void HandleUpdateBtnClicked();

 protected:
  bool Opened() const override;
  bool HasMail() const override;
  void OnExpanded() override;
  float ExpandedHeight() const override;
  bool FirstRowAtZero() const override { return true; }
};

// The reward and purchase rows: reward cells, a claim button and a done mark.
class MailClaimRow : public MailScrollViewRow {
 public:
  Ref<Button> ClaimBtn;
  Ref<RectTransform> ItemRewardParent;
  Ref<GameObject> ObjDone;
  Ref<services_detail::CM::MailReward> MailReward;

  void OnComponentCreate() override;
  void OnComponentDestroy() override;
  // A cell per item; `skipEmpty` leaves out items whose quantity and minimum are both below 1.
  void InitReward(const List<Ref<services_detail::CM::RewardItem>>& items, bool skipEmpty);
  // `claimed`: the claim button is shown exactly when not, the done mark exactly when.
  void SetActiveButton(bool claimed);
  virtual void ClaimClicked() = 0;

 protected:
  bool Opened() const override;
  bool HasMail() const override;
  void OnExpanded() override;
  virtual void ReadMail() = 0;
};

class C_MailRewardScrollViewRow : public MailClaimRow {
 public:
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData>;
  void SetMailReward(Ref<services_detail::CM::MailReward> mail);
  void ShowMailRewardHUD();
  void ClaimClicked() override;
  void OnClaimed(ClaimAnswer answer);

 protected:
  void ReadMail() override;
  float ExpandedHeight() const override { return 590; }
};

class C_MailPurchaseScrollViewRow : public MailClaimRow {
 public:
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData>;
  // The merged items of the last claim, and the next one to consider for a showcase.
  List<Ref<services_detail::CM::RewardItem>> Rewards;
  int32_t countRewward = 0;

  void SetMailRewardIAP(Ref<services_detail::CM::MailRewardIAP> mail);
  void ShowMailRewardHUD();
  void ClaimClicked() override;
  void OnClaimed(ClaimAnswer answer);
  // Shows the next weapon or turret of the claim, 0.3 s after the dialog before it closed.
  void OnClickOkBtn();

 protected:
  void ReadMail() override;
  float ExpandedHeight() const override;

 private:
  void ShowNextShowcase();
};

class C_LMailBox : public VMF_UIComponent {
 public:
  using NewsData = Ref<services_detail::RS::GetMailNewsResponseData>;
  using RewardsData = Ref<services_detail::RS::GetMailRewardResponseData>;
  using PurchasesData = Ref<services_detail::RS::GetMailPurchaseResponseData>;

  Ref<SocketI_MailBox> SocketI = New<SocketI_MailBox>();
  Ref<SocketO_LMailBox> SocketO = New<SocketO_LMailBox>();
  Ref<Toggle> NewsToggle, RewardsToggle, PurchaseToggle;
  Ref<GameObject> ScrollView_MailNew, ScrollView_MailReward, ScrollView_MailPurchase;
  Ref<RectTransform> MailNewScrollViewRowParent, MailRewardScrollViewRowParent, MailPurchaseScrollViewRowParent;
  Ref<GameObject> MailNewScrollViewRow, MailRewardScrollViewRow, MailPurchaseScrollViewRow;
  Ref<GameObject> MailNewNtfImg, MailRewardNtfImg, MailPurchaseNtfImg;
  // The mail box's own copies of the latest lists (none until they arrive).
  NewsData MailNews;
  RewardsData MailRewards;
  PurchasesData MailPurchases;
  std::vector<Ref<C_MailNewScrollViewRow>> ListMailNews;
  std::vector<Ref<C_MailRewardScrollViewRow>> ListMailRewards;
  std::vector<Ref<C_MailPurchaseScrollViewRow>> ListMailPurchases;
  bool IsInitMailNew = false, IsInitMailReward = false, IsInitMailPurchase = false;
  int32_t tabType = 1;
  Ref<RectTransform> maskObj, maskParent;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ShowMailNews(bool isActive);
  void ShowMailRewards(bool isActive);
  void ShowMailPurchase(bool isActive);
  void OnShowTab(int32_t tab);
  void ShowMailNewsNtf();
  void ShowMailRewardNtf();
  void ShowMailPurchaseNtf();

  // Unopened first, then newest first; equal mails keep their order.
  template <class Mail>
  static void SortDescending(std::vector<Ref<Mail>>& mails);

  // The list notices, on the publishing thread: a copy of the flags is taken there and applied
  // on the main loop.
  void OnMailNewsResponseDataChange(shell_detail::RowNames::RecordAnswer<services_detail::RS::GetMailNewsResponseData>);
  void OnMailRewardsResponseDataChange(
      shell_detail::RowNames::RecordAnswer<services_detail::RS::GetMailRewardResponseData>);
  void OnMailPurchaseResponseDataChange(
      shell_detail::RowNames::RecordAnswer<services_detail::RS::GetMailPurchaseResponseData>);

  // The list answers (copies), on the main loop.
  void OnGetMailNewSuccess(NewsData data);
  void OnGetMailRewardSuccess(RewardsData data);
  void OnGetMailPurchaseSuccess(PurchasesData data);
  // The flags a notice carried, by mail id: opened, read.
  struct Flags {
    Str id;
    bool opened = false, read = false;
  };
  void ApplyFlags(int32_t tab, const std::vector<Flags>& flags);

  // The claim gate: false (and the network-error notice) while the device is offline.
  bool ClaimAllowed();

 private:
  void GetMailNews();
  void GetMailRewards();
  void GetMailPurchases();
  void InitMailNew(const NewsData& data);
  void InitMailReward(const RewardsData& data);
  void InitMailPurchase(const PurchasesData& data);
  void InitMailPurchase(const Ref<services_detail::CM::MailRewardIAP>& mail, bool setAsFirstSibling);
  template <class Row>
  Ref<Row> MakeRow(const Ref<GameObject>& source, const Ref<RectTransform>& parent);
  void InitScaleMask();
  void ShowList(int32_t tab);
};

class E_LMailBox : public E_VMF_UI_Layer {
 public:
  Ref<::C_LMailBox> C_LMailBox;
  void SocketLink() override;
  static void RegisterTemplate();
};

// The receive time as the rows write it.
std::string MailTimeText(const DateTime& utc);
