#pragma once
// The invite-reward screen: the invite cycles of the configuration (a number of invited friends
// that earns a reward) with their claim, and a free gold reward for watching a rewarded video.
// The video's reward reaches this screen only by the ticket it asked for, so one video never pays
// another screen as well.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "services/app/AdmobManager.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// The account screens keep to a namespace of their own: the menus' tests name their fakes alike.
namespace account_screens {

class SocketI_LInviteReward : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LInviteReward
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_LInviteRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LInviteReward : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LInviteReward
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_LInviteRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LInviteReward;

// One cycle row.
class InviteScrollViewCell : public Component {
 public:
  Ref<Image> RewardIconImg;
  Ref<Text> ProgressTxt;  // its layout text is the progress format, "{0}"
  Ref<Text> RewardTxt;
  Ref<Button> ClaimBtn;
  Ref<GameObject> DoneObj;
  Ref<account_screens::C_LInviteReward> C_LInviteReward;
  Ref<services_detail::CM::InviteCycle> inviteCycle;

  void SetData(const Ref<services_detail::CM::InviteCycle>& cycle, bool claim, bool done, int32_t progress);
  void Enable(bool enable);
  void ClaimClicked();
  // The progress shown for the player's invite count: never below 0 nor above the cycle's target.
  static int32_t ShownProgress(const services_detail::CM::InviteCycle& cycle, bool done, int32_t progress);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Str format_;
};

class C_LInviteReward : public VMF_UIComponent {
 public:
  Ref<SocketI_LInviteReward> SocketI = New<SocketI_LInviteReward>();
  Ref<SocketO_LInviteReward> SocketO = New<SocketO_LInviteReward>();
  std::vector<Ref<InviteScrollViewCell>> InviteScrollViewCells;
  Ref<Button> InviteButton;
  Ref<Button> CloseButton;
  Ref<Button> CrateBtn;
  Ref<GameObject> CrateLoading;
  Ref<services_detail::RS::GetAccountResponseData> Data;
  Ref<services_detail::RS::ClaimRewardsResponseData> FreeGoldReward;

  // The first ShowPerRow cycles of the configuration, computed once.
  const List<Ref<services_detail::CM::InviteCycle>>& InviteCycleList();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ShowQuestInvite();
  void HandleClaimInvite(int32_t inviteCycleId);
  void CrateClicked();
  void ShowAdmob(int32_t adCount);
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnAccountDataChange();
  void Invite() {}
  void Close();

  // The claim's answer, on the main loop.
  void OnClaimAnswer(int32_t cycleId,
                     const SocketI_UIManager::RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData>& answer);
  void OnClaimFailed();

 private:
  void ShowLoadingMark();
  void HideLoadingMark();
  void ClaimFreeGold();
  void Listen(bool on);
  List<Ref<services_detail::CM::InviteCycle>> cycles_;
  bool listening_ = false;
};

class E_LInviteReward : public E_VMF_UI_Layer {
 public:
  Ref<account_screens::C_LInviteReward> C_LInviteReward;
  void SocketLink() override { C_LInviteReward = GetComponent<account_screens::C_LInviteReward>(); }
  void SocketUnlink() override {}
};

}  // namespace account_screens
